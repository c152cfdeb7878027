/*
 * Checks what VantorSDKWrapper makes of the engine's display queries, using the scripted fake
 * engine. A test passes useFakeDisplays its records and an error code, then reads the list and,
 * where it matters, the display log and the number of handles the fake still holds. A test that
 * needs a technology table installs it before it asks for the wrapper's instance.
 */
#include "settings/DeviceProfileRecordManager.h"
#include "engine/tests/EngineTestSupport.h"
#include "app/ProgramRegistration.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

namespace {
// Records are "name|deviceName|hardwareId|id|fourK", separated by ';'. The error is reported along
// with the displays, not instead of them, so a test can combine a code with a filled list.
void useFakeDisplays(const char* records, int64_t error, bool laptop2016 = false) {
  // The technology keys come from the selector the program's start hands the
  // list.
  registerProgramServices();
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_DISPLAY_ENGINE, 1);
  vdt::binder::vantor().reset();
  // The script is kept in the loaded library's own variables, so it is sent after the reset. The
  // signature is spelled out here and has to match FakeSetDisplays, which takes the flag as an
  // int32_t.
  vdt::binder::vantor().call<void(const char*, int64_t, int32_t)>("FakeSetDisplays", records, error,
                                                                  laptop2016 ? 1 : 0);
}
// Counts display handles and strings together; 0 means that the wrapper gave both kinds back.
int liveFakeHandles() { return vdt::binder::vantor().call<int32_t()>("FakeLiveHandles"); }
} // namespace

TEST(DisplayList, UnnamedDisplaysAreNumberedAcrossNameAndDeviceName) {
  enginetest::installTechnologyTable();
  // One counter serves both fields: the first display takes 1 and 2, "Studio" has both names and
  // takes none, and the third goes on with 3 and 4.
  useFakeDisplays("||hw|1|0;Studio|dev|hw|2|0;||hw|3|0", 0);
  for (int round = 0; round < 2; ++round) {  // the numbers restart with every list
    const QList<DisplayInfo> list = VantorSDKWrapper::instance()->displayList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, QStringLiteral("Display 1"));
    EXPECT_EQ(list[0].deviceName, QStringLiteral("Display 2"));
    EXPECT_EQ(list[1].name, QStringLiteral("Studio"));
    EXPECT_EQ(list[1].deviceName, QStringLiteral("dev"));
    EXPECT_EQ(list[2].name, QStringLiteral("Display 3"));
    EXPECT_EQ(list[2].deviceName, QStringLiteral("Display 4"));
    EXPECT_EQ(list[1].displayId, 2);
    // The fake derives these: the adapter is the id times ten, the serial number is "SN" and the
    // id, and the first record is the primary display.
    EXPECT_EQ(list[1].adapterId, 20);
    EXPECT_EQ(list[1].serialNumber, QStringLiteral("SN2"));
    EXPECT_EQ(list[1].manufacturerId, QStringLiteral("MAN"));
    EXPECT_EQ(list[1].refreshRate, 60u);
    EXPECT_TRUE(list[0].isPrimary);
    EXPECT_FALSE(list[2].isPrimary);
    // Neither the empty table nor a stored choice knows it.
    EXPECT_EQ(list[0].technologyType, QStringLiteral("Generic Type 9"));
  }
  EXPECT_EQ(liveFakeHandles(), 0);
  EXPECT_EQ(VantorSDKWrapper::instance()->adapterIdForDisplayId(3), 30);
  // No record has the id 7, and an unknown id gives -1.
  EXPECT_EQ(VantorSDKWrapper::instance()->adapterIdForDisplayId(7), -1);
  EXPECT_EQ(VantorSDKWrapper::instance()->displayCount(), 3);
  const QStringList log = enginetest::displayLog();
  // Both rounds may write lines, so only a lower bound is checked; it has to hold before the first
  // two lines are read.
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log[0], QStringLiteral("INFO  Display technology type (from calibration matrix) for display name: "
                                   "[Display 1] Technology Type: [Generic Type 9]"))
      << log[0].toStdString();
  EXPECT_EQ(log[1], QStringLiteral("INFO  Display refresh rate for display name: [Display 1] Refresh Rate: [60]"))
      << log[1].toStdString();
}

TEST(DisplayList, CloneModeCodeStillListsTheDisplays) {
  enginetest::installTechnologyTable();
  // The code 105 comes with two displays here, and the list is kept. The same code without
  // displays counts as a failure in the next test.
  useFakeDisplays("A|a|x|1|0;B|b|y|2|0", 105);
  const QList<DisplayInfo> list = VantorSDKWrapper::instance()->displayList();
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].name, QStringLiteral("B"));
  const QStringList log = enginetest::displayLog();
  ASSERT_EQ(log.size(), 5);  // the error, then a technology and a refresh line per display
  EXPECT_TRUE(log[0].endsWith(QLatin1String(" : PR_CLONE_MODE_ERROR while getting display list: 105"))) << log[0].toStdString();
  EXPECT_EQ(liveFakeHandles(), 0);
}

TEST(DisplayList, FailedOrEmptyListsGiveNothing) {
  const struct {
    const char* records;
    int64_t error;
  } table[] = {{"", 105}, {"", 0}, {"A|a|x|1|0", 73}};
  // The first two rows have no display, so they fail with code 105 and with code 0 alike. The
  // third has one, but code 73 rejects the whole list.
  for (const auto& row : table) {
    useFakeDisplays(row.records, row.error);
    EXPECT_TRUE(VantorSDKWrapper::instance()->displayList().isEmpty()) << row.error;
    const QStringList log = enginetest::displayLog();
    ASSERT_FALSE(log.isEmpty());
    // Earlier rows may have left lines in the same log, so only the last one is compared.
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" : Error in getting display list: %1").arg(row.error)))
        << log.last().toStdString();
    // Matters most for the third row, where the fake did hand out a display handle and the error
    // path has to release it.
    EXPECT_EQ(liveFakeHandles(), 0);
  }
}

TEST(DisplayList, ModelKeys) {
  // The laptop flag is on. The first display has the 4k mark too, yet its name "Color LCD"
  // decides. "Other" has only the 4k mark, and "color lcd" meets neither check, so it keeps its
  // own id.
  useFakeDisplays("Color LCD|x|plain|1|1;Color LCD|y|plain|2|0;Other|z|plain|3|1;color lcd|w|plain|4|0", 0, true);
  QList<DisplayInfo> list = VantorSDKWrapper::instance()->displayList();
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list[0].hardwareId, QStringLiteral("MacBookPro"));  // the laptop check wins
  EXPECT_EQ(list[1].hardwareId, QStringLiteral("MacBookPro"));
  EXPECT_EQ(list[2].hardwareId, QStringLiteral("iMac 4k"));
  EXPECT_EQ(list[3].hardwareId, QStringLiteral("plain"));  // case-sensitive name
  // With the laptop flag off, the same name no longer changes the id.
  useFakeDisplays("Color LCD|x|plain|1|0", 0, false);
  list = VantorSDKWrapper::instance()->displayList();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].hardwareId, QStringLiteral("plain"));
}

// The selector the customisation made answers from the product's table by
// model key, else from the display's stored choice, else with the default.
TEST(DisplayList, TechnologyTypesFromTheTableOrTheStoredChoice) {
  // A row with only a Type answers "Generic Type" and that number; a row with an InternalKey
  // answers that key instead, so Type 3 does not show.
  enginetest::installTechnologyTable(
      "<DisplayList><Display Key=\"studio-hw\" Type=\"22\" Name=\"Studio\"/>"
      "<Display Key=\"iMac 4k\" Type=\"3\" InternalKey=\"WAC1057\"/></DisplayList>");
  // Stored under the display's name, "Side", whose hardware id has no row in the table.
  DeviceProfileRecordManager::instance()->setDisplayValue(QStringLiteral("CalibrationMatrix"),
                                                          QStringLiteral("Generic Type 5"), QStringLiteral("Side"));
  // "Big" reports big-hw, which the table lacks. Its 4k mark turns the id into "iMac 4k", and that
  // key has a row.
  useFakeDisplays("Studio|a|STUDIO-HW|1|0;Side|b|side-hw|2|0;Other|c|other-hw|3|0;Big|d|big-hw|4|1", 0);
  const QList<DisplayInfo> list = VantorSDKWrapper::instance()->displayList();
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list[0].technologyType, QStringLiteral("Generic Type 22"));  // the table ignores case
  EXPECT_EQ(list[1].technologyType, QStringLiteral("Generic Type 5"));   // stored for that display's name
  EXPECT_EQ(list[2].technologyType, QStringLiteral("Generic Type 9"));
  EXPECT_EQ(list[3].hardwareId, QStringLiteral("iMac 4k"));
  EXPECT_EQ(list[3].technologyType, QStringLiteral("WAC1057"));  // asked with the model key
  // Filtering drops the refresh rate lines and leaves one line per display, so index 1 is "Side".
  const QStringList lines =
      enginetest::displayLog().filter(QStringLiteral("Display technology type (from calibration matrix)"));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[1], QStringLiteral("INFO  Display technology type (from calibration matrix) for display name: "
                                     "[Side] Technology Type: [Generic Type 5]"));
  EXPECT_EQ(liveFakeHandles(), 0);
}
