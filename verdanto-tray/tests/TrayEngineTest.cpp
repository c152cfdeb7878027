// The tray's engine string, display bindings, messages and About window.
#include "TrayFixture.h"
#include "ExportedFunctions.h"

#include "AboutWin.h"
#include "Binder.h"
#include "Errors.h"
#include "TrayLocalize.h"
#include "TrayVantor.h"
#include "kvUniString.h"

#include <QLabel>

using namespace traytest;

namespace {
// Each test gets a new fake engine, so the call records and the counts of live handles start from
// nothing.
struct TrayEngine : ::testing::Test {
  void SetUp() override { useFakeEngine(); }
};
} // namespace

// Zero and negative numbers are no handles. They give an empty text without a call to the engine.
TEST_F(TrayEngine, RefToStringOfNoHandleAsksNothing) {
  for (int64_t h : {int64_t(0), int64_t(-3)}) {
    EXPECT_EQ(tray::kvUniString::RefToString(h), "");
  }
  EXPECT_TRUE(engineCalls("KvUniStringCopyCString").isEmpty());
  EXPECT_TRUE(engineCalls("KvUniStringRelease").isEmpty());
}

TEST_F(TrayEngine, RefToStringReadsAndReleasesOnce) {
  // The temporary is destroyed at the end of this line, so h is merely a number afterwards and
  // must not be read through.
  const int64_t h = tray::kvUniString("Bildschirm \u00FC", false).getHandle();
  // The wrapper above released its own handle; make one the engine hands over.
  const int64_t adopted = vdt::binder::vantor().call(VDT_FN(KvUniStringCreate), "Left panel");
  // RefToString takes over the handle: it copies the text and then releases it, so the caller must
  // not use or release it again.
  EXPECT_EQ(tray::kvUniString::RefToString(adopted), "Left panel");
  EXPECT_EQ(engineCalls("KvUniStringRelease " + QString::number(adopted)).size(), 1);
  EXPECT_GT(h, 0);
  EXPECT_EQ(liveStrings(), 0);
}

TEST_F(TrayEngine, NonAsciiTextSurvivesBothCreations) {
  // Holds characters of one to four bytes in UTF-8. The last one needs two units in UTF-16, where
  // a creation that counts characters wrongly would cut it.
  const QString text = QString::fromUtf8("Écran ¼ 東京 \xF0\x9F\x8E\xA8");
  for (bool wide : {false, true}) {
    tray::kvUniString s(text, wide);
    ASSERT_TRUE(s.isValid());
    EXPECT_EQ(s.GetString(), text) << wide;
  }
  EXPECT_EQ(liveStrings(), 0);
}

// A failure in the engine gives an object with isValid() false, while a null argument is a
// caller's mistake and throws.
TEST_F(TrayEngine, ARefusedCreationLeavesAnInvalidStringThatReleasesNothing) {
  setEngineError("KvUniStringCreate", 1);
  {
    // The inner scope runs the destructor before the recorded calls are read.
    tray::kvUniString s("x", false);
    EXPECT_FALSE(s.isValid());
  }
  EXPECT_TRUE(engineCalls("KvUniStringRelease").isEmpty());
  EXPECT_THROW(tray::kvUniString(std::shared_ptr<tray::kvUniString>()), vdt::shell::MissingObjectException);
  EXPECT_THROW(tray::kvUniString(tray::kvUniString::FileTag{}, QString()), vdt::shell::MissingObjectException);
}

// The list and its wrappers live in the inner scope. The counts after it show that their
// destruction released each handle, and two releases for two displays mean none was released
// twice.
TEST_F(TrayEngine, TheDisplayListInEngineOrderEachHandleReleasedByItsWrapper) {
  addDisplayRecord("Left", 2026, 1, 2, 3, 4, 5);
  addDisplayWithoutProfile("Right");
  {
    auto list = tray::Vantor::getDisplayInfos();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(tray::Vantor::numberOfDisplays, 2);
    EXPECT_EQ(list->at(0)->DisplayName(), "Left");
    EXPECT_EQ(list->at(1)->DisplayName(), "Right");
    auto path = tray::Vantor::KvDisplayProfilePath(0);
    ASSERT_TRUE(path);
    const auto t = tray::Vantor::KvProfileCreationTime(path);
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.second, 5);
    // A display without a profile gives null and sets Error; it does not throw. The null must not
    // be passed on, as the next call shows.
    EXPECT_EQ(tray::Vantor::KvDisplayProfilePath(1), nullptr);
    EXPECT_NE(tray::Vantor::Error, 0);
    EXPECT_THROW(tray::Vantor::KvProfileCreationTime(nullptr), vdt::shell::MissingObjectException);
  }
  EXPECT_EQ(liveDisplays(), 0);
  EXPECT_EQ(liveStrings(), 0);
  EXPECT_EQ(engineCalls("KvDisplayInfoRelease").size(), 2);
}

TEST_F(TrayEngine, ErrorsGiveNoListAndEmptyNames) {
  addDisplayRecord("Left", 2026, 1, 2, 3, 4, 5);
  setEngineError("KvGetDisplayList", 4);
  // A failed call gives no list at all, which keeps it apart from an empty list, meaning that
  // there are no displays.
  EXPECT_FALSE(tray::Vantor::getDisplayInfos().has_value());
  EXPECT_EQ(tray::Vantor::Error, 4);
  // Error 0 lets the function succeed again.
  setEngineError("KvGetDisplayList", 0);
  auto list = tray::Vantor::getDisplayInfos();
  ASSERT_TRUE(list && list->size() == 1);
  setEngineError("KvDisplayInfoGetDisplayName", 9);
  // A failed name gives an empty text and leaves the code in Error, so the caller has to look
  // there to tell it from a display without a name.
  EXPECT_EQ(list->at(0)->DisplayName(), "");
  EXPECT_EQ(tray::Vantor::Error, 9);
}

TEST_F(TrayEngine, AMissingEngineFunctionRaisesAtTheCall) {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/no-such-engine.so", 1);
  // Forgets functions already bound, so that the missing library is noticed. The exception comes
  // at the first call that needs the engine.
  vdt::binder::vantor().reset();
  EXPECT_THROW(tray::Vantor::getDisplayInfos(), vdt::binder::FunctionNotFoundException);
}

// A null language asks for the default text. "{0}" comes back as it is; putting in the display's
// name is left to the caller.
TEST(TrayMessages, EnglishDefaults) {
  const struct {
    QString (*getter)(const QString&);
    const char* english;
  } cases[] = {
      {tray::Localize::klProfileReminder, "Profile Reminder"},
      {tray::Localize::klPreferences, "Preferences"},
      {tray::Localize::klRefreshStatus, "Refresh Status"},
      {tray::Localize::klExit, "Exit"},
      {tray::Localize::klSetupReminderPreferences, "Set Reminder Preferences"},
      {tray::Localize::klNeedsToBeReprofiled, "{0} needs to be re-profiled."},
      {tray::Localize::klProfileDisplay, "Profile Display"},
      {tray::Localize::klDismiss, "Dismiss"},
      {tray::Localize::klRemindMe, "Remind me to re-profile this display every"},
      {tray::Localize::klStartTray, "Start Tray on system startup"},
      {tray::Localize::klProfileReminderTitle, "Profile Reminder:"},
      {tray::Localize::klTrayTitle, "Tray:"},
      {tray::Localize::klWeek, "week"},
      {tray::Localize::kl2Weeks, "2 weeks"},
      {tray::Localize::kl3weeks, "3 weeks"},
      {tray::Localize::kl4Weeks, "4 weeks"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.getter(QString()), c.english);
}

TEST(TrayAbout, VersionLineAndOneWindow) {
  // The third number is shown when it is not 0, and the fifth stands in brackets at the end. A
  // fourth number of 2 adds the build and "(Beta)", so the 15 then appears twice.
  EXPECT_EQ(tray::AboutWin::versionLine({2, 1, 0, 3, 15}), "Version 2.1(15)");
  EXPECT_EQ(tray::AboutWin::versionLine({2, 1, 0, 2, 15}), "Version 2.1  build: 15 (Beta)(15)");
  EXPECT_EQ(tray::AboutWin::versionLine({2, 0, 1, 3, 7}), "Version 2.0.1(7)");
  tray::AboutWin* first = tray::AboutWin::present({2, 1, 0, 3, 15});
  // While the first window exists, present() returns that one and makes no second.
  tray::AboutWin* second = tray::AboutWin::present({2, 1, 0, 3, 15});
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->size(), QSize(600, 124));
  EXPECT_EQ(first->windowTitle(), "About");
  EXPECT_EQ(first->Label1->text(), "Verdanto Tray");
  EXPECT_TRUE(first->Label1->font().bold());
  first->close();
}
