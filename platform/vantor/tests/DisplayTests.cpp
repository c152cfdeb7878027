// The desktop's screens as the engine's displays (offscreen platform), their
// details and ids, and display-profile bindings.

#include "TestHelpers.h"
#include "TestSupport.h"

#include "Screens.h"
#include "VantorProfiling.h"
#include "core/Handles.h"
#include "displays/Displays.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

using namespace vantor::test;

// Runs against the desktop's own screens, with no FakeDisplays in place. The order matters: the
// lookup that must fail needs no file at screens[0].profilePath, and the later part puts one there
// and leaves it. A file already at that path on entry would break the test.
TEST(DesktopDisplays, ScreensAndTheirProfileFiles) {
  const auto screens = vdt::desktop::screens();
  ASSERT_FALSE(screens.isEmpty());
  int32_t count = 0;
  int64_t err = 0;
  const KvHandle* list = KvGetDisplayList(&count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, screens.size());
  // The handles are copied out of the engine's array, so the release loop at the end works from
  // the test's own copy.
  std::vector<KvHandle> displays(list, list + count);
  EXPECT_EQ(take(KvDisplayInfoGetDisplayName(displays[0], &err)), screens[0].name.toStdString());
  // No profile assigned yet: the callers fall back to sRGB.
  EXPECT_EQ(KvDisplayProfileGetWithMonitorIndex(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_GETTING_DISPLAY_PROFILE);
  // The profile assigned to the screen.
  const QString path = screens[0].profilePath;
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QFile::copy does not create folders, hence the mkpath before it, and it returns false instead
  // of overwriting an existing file.
  ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROFILE_DIR "/sRGB-Profile.icc"), path));
  // err still holds KV_ERR_GETTING_DISPLAY_PROFILE from the lookup above, so it is cleared before
  // the next check for 0.
  err = 0;
  KvHandle p = KvDisplayProfileGetWithMonitorIndex(0, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(take(KvProfileGetDescription(p, &err)), "sRGB IEC61966-2.1");
  EXPECT_EQ(take(KvDisplayProfileGetPathWithMonitorIndex(0, &err)), path.toStdString());
  KvProfileRelease(p);
  for (KvHandle d : displays)
    KvDisplayInfoRelease(d);
}

// ---- Display details, ids and profile bindings ----

namespace {

// Reads the raw bytes, whitespace included. A file that cannot be opened gives an empty vector,
// just as an empty file does; the tests use empty() to show that no profile was written.
std::vector<uint8_t> displayFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The displays a test puts in place of the desktop's, restored on exit.
struct FakeDisplays {
  explicit FakeDisplays(std::vector<vantor::displays::Display> list) {
    // The list is captured by value, so the provider keeps its own copy after the constructor
    // returns and hands out the same displays on each call.
    vantor::displays::setProvider([list] { return list; });
  }
  // This sets an empty provider, not the one that was there before. Two guards alive at once would
  // therefore not nest: the end of the inner one would also remove the outer one's displays.
  ~FakeDisplays() { vantor::displays::setProvider({}); }
};

// err starts at -1, so a call that never writes it counts as a failure. Failure gives an empty
// vector, which the callers catch by asserting the size. The caller has to release the handles.
std::vector<KvHandle> displayList() {
  int32_t count = 0;
  int64_t err = -1;
  const KvHandle* list = KvGetDisplayList(&count, &err);
  return err == 0 ? std::vector<KvHandle>(list, list + count) : std::vector<KvHandle>{};
}

// Maker and model are the same for every fake display, so tests tell them apart by connector name,
// folder and serial. Folder "x/two" and name "DP-2" give the profile path "x/two/DP-2.icc". The
// refresh rate is deliberately not whole, so that rounding shows.
vantor::displays::Display fakeDisplay(const std::string& name, const std::string& folder, const std::string& serial) {
  vantor::displays::Display d;
  d.name = name;
  d.profilePath = folder + "/" + name + ".icc";
  d.manufacturer = "Vendo";
  d.model = "View 27";
  d.serialNumber = serial;
  d.refreshRate = 59.94;
  return d;
}

} // namespace

TEST(DesktopDisplays, OffscreenListGivesIdsIndexAndNames) {
  const auto screens = vdt::desktop::screens();
  ASSERT_FALSE(screens.isEmpty());
  // Counted before the first list is made, so the comparison after both releases holds even if
  // handles from elsewhere are still alive.
  const size_t before = vantor::handles().count(vantor::Kind::DisplayInfo);
  const std::vector<KvHandle> displays = displayList();
  ASSERT_EQ(displays.size(), static_cast<size_t>(screens.size()));
  int64_t err = -1;
  for (size_t i = 0; i < displays.size(); ++i) {
    const auto& s = screens[static_cast<int>(i)];
    const KvHandle d = displays[i];
    EXPECT_EQ(KvDisplayInfoGetAdapterId(d, &err), static_cast<int32_t>(i));
    EXPECT_EQ(err, 0);
    EXPECT_GE(KvDisplayInfoGetDisplayId(d, &err), 0);
    EXPECT_EQ(take(KvDisplayInfoGetDeviceName(d, &err)), s.name.toStdString());
    const std::string hardware = take(KvDisplayInfoGetDisplayHardwareId(d, &err));
    // Only containment is checked, because the id may also carry the maker. An empty model passes
    // too, since find("") returns 0.
    EXPECT_NE(hardware.find(s.model.toStdString()), std::string::npos);
    EXPECT_EQ(take(KvDisplayInfoGetManufacturerId(d, &err)), s.manufacturer.toStdString());
    EXPECT_EQ(take(KvDisplayInfoGetSerialNumberCopy(d, &err)), s.serialNumber.toStdString());
    EXPECT_EQ(KvDisplayInfoGetIsPrimary(d, &err), s.primary ? 1 : 0);
    EXPECT_EQ(KvDisplayInfoGetIsiMac4kOrAbove(d, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(KvDisplayInfoGetFrequency(d, &err), static_cast<uint32_t>(std::lround(s.refreshRate)));
  }
  EXPECT_EQ(KvIs2016OrLaterMacbookPro(), 0);
  // The same display has the same id in the next list.
  const std::vector<KvHandle> again = displayList();
  ASSERT_EQ(again.size(), displays.size());
  // Both lists are still alive here, so the ids are compared through handles from two separate
  // calls.
  EXPECT_EQ(KvDisplayInfoGetDisplayId(again[0], &err), KvDisplayInfoGetDisplayId(displays[0], &err));
  EXPECT_EQ(KvDisplayInfoListRelease(again.data(), static_cast<int32_t>(again.size())), 1);
  EXPECT_EQ(KvDisplayInfoListRelease(displays.data(), static_cast<int32_t>(displays.size())), 1);
  EXPECT_EQ(vantor::handles().count(vantor::Kind::DisplayInfo), before);
  // Released handles are errors, not crashes.
  EXPECT_EQ(KvDisplayInfoGetAdapterId(displays[0], &err), -1);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // The vector still holds the old handle values after the release, so the same list can be
  // offered a second time and must be refused.
  EXPECT_EQ(KvDisplayInfoListRelease(displays.data(), static_cast<int32_t>(displays.size())), 0);
  EXPECT_EQ(KvDisplayInfoListRelease(nullptr, 1), 0);
  // A null array is accepted only with a count of 0, as an empty list; with a count of 1 it is
  // refused.
  EXPECT_EQ(KvDisplayInfoListRelease(nullptr, 0), 1);
}

TEST(DesktopDisplays, IdsFollowMakerModelAndSerial) {
  const std::string dir = vdt::test::makeTempFolder("displays").toStdString();
  // The third display has no serial number: its serial must come back as an empty string with its
  // hardware id still whole.
  FakeDisplays fake({fakeDisplay("DP-1", dir, "A1"), fakeDisplay("DP-2", dir, "B2"), fakeDisplay("HDMI-1", dir, "")});
  std::vector<KvHandle> list = displayList();
  ASSERT_EQ(list.size(), 3u);
  int64_t err = -1;
  const int32_t first = KvDisplayInfoGetDisplayId(list[0], &err);
  EXPECT_NE(first, KvDisplayInfoGetDisplayId(list[1], &err));
  // The id worked out straight from an equal Display must match the one read through the handle.
  // DP-7 below differs in name and profile path, so neither may enter the id.
  EXPECT_EQ(first, vantor::displays::displayId(fakeDisplay("DP-1", dir, "A1")));
  // Moved to another connector, the display keeps its id.
  EXPECT_EQ(first, vantor::displays::displayId(fakeDisplay("DP-7", dir, "A1")));
  EXPECT_EQ(take(KvDisplayInfoGetDisplayHardwareId(list[2], &err)), "Vendo View 27");
  EXPECT_EQ(take(KvDisplayInfoGetSerialNumberCopy(list[2], &err)), "");
  // 59.94 is rounded to the nearest whole number, 60, not cut down to 59.
  EXPECT_EQ(KvDisplayInfoGetFrequency(list[1], &err), 60u);
  EXPECT_EQ(KvDisplayInfoGetAdapterId(list[2], &err), 2);
  EXPECT_EQ(KvDisplayInfoGetIsAppleDisplay(list[2], &err), 0);
  KvDisplayInfoListRelease(list.data(), 3);
}

TEST(DesktopDisplays, EveryDisplayHasAHardwareIdEvenWithoutEdid) {
  const std::string dir = vdt::test::makeTempFolder("displays").toStdString();
  // Each row gives the inputs and the hardware id expected from them. Maker and model are joined
  // with a space only when both are there: "Vendo" with an empty model gives "Vendo", with no
  // trailing space.
  const struct {
    const char* maker;
    const char* model;
    const char* connector;
    const char* standInModel;
    const char* hardwareId;
  } table[] = {
      {"Vendo", "View 27", "HDMI-1", "", "Vendo View 27"},
      {"Vendo", "", "HDMI-1", "", "Vendo"},
      {"", "View 27", "HDMI-1", "", "View 27"},
      // No EDID: the monitor standing in for one, else the connector; the
      // programs key the display's files by the id.
      {"", "", "HDMI-1", "Ideal", "Ideal"},
      {"", "", "HDMI-1", "", "HDMI-1"},
      {"", "", "", "Ideal", "Ideal"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.maker) + "|" + row.model + "|" + row.connector + "|" + row.standInModel);
    vantor::displays::Display d = fakeDisplay(row.connector, dir, "");
    d.manufacturer = row.maker;
    d.model = row.model;
    d.standInModel = row.standInModel;
    // Made inside the loop, so each row's display is removed before the next row installs its own.
    FakeDisplays fake({d});
    std::vector<KvHandle> list = displayList();
    ASSERT_EQ(list.size(), 1u);
    int64_t err = -1;
    EXPECT_EQ(take(KvDisplayInfoGetDisplayHardwareId(list[0], &err)), row.hardwareId);
    EXPECT_EQ(err, 0);
    // The id must also lead back to the display: it is the only one in the list, so index 0 is
    // expected.
    EXPECT_EQ(vantor::displays::findDisplay({d}, row.hardwareId), 0);
    KvDisplayInfoListRelease(list.data(), 1);
  }
}

TEST(DesktopDisplays, MatchBindsADisplayProfileToTheNamedDisplays) {
  const std::string dir = vdt::test::makeTempFolder("displays").toStdString();
  // Each display gets its own folder, so the checks below can show that binding DP-2 writes its
  // file and leaves DP-1 without one.
  FakeDisplays fake({fakeDisplay("DP-1", dir + "/one", "A1"), fakeDisplay("DP-2", dir + "/two", "B2")});
  const std::string profile = VANTOR_PROFILE_DIR "/Korvel_LinearProfile.icc";
  Str path(profile), name("DP-2"), description("Calibrated");
  int64_t err = -1;
  // The address of a single handle serves as an array of names with count 1.
  const KvHandle binding = KvDisplayProfileMatchDisplaysCreate(path.h, &name.h, 1, description.h, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(binding, 0);
  EXPECT_EQ(displayFileBytes(dir + "/two/DP-2.icc"), displayFileBytes(profile));
  EXPECT_TRUE(displayFileBytes(dir + "/one/DP-1.icc").empty());
  // The display now gives that profile.
  const KvHandle p = KvDisplayProfileGetWithMonitorIndex(1, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(take(KvProfileGetDescription(p, &err)), "Korvel Linear Profile");
  KvProfileRelease(p);
  EXPECT_EQ(KvDisplayProfileRelease(binding), 1);
  EXPECT_EQ(KvDisplayProfileRelease(binding), 0);
  // By hardware id too (both displays are of that model).
  Str model("Vendo View 27");
  // A description handle of 0 is accepted, so the description is optional.
  const KvHandle both = KvDisplayProfileMatchDisplaysCreate(path.h, &model.h, 1, 0, &err);
  EXPECT_EQ(err, 0);
  KvDisplayProfileRelease(both);
}

// Each case must give handle 0 and its own error code, and leave DP-1 without a profile file. The
// case with DP-1 followed by an unknown name shows that a known display is not written before a
// later name fails.
TEST(DesktopDisplays, MatchRefusesWhatIsNoDisplayProfileAndChangesNothing) {
  const std::string dir = vdt::test::makeTempFolder("displays").toStdString();
  FakeDisplays fake({fakeDisplay("DP-1", dir, "A1"), fakeDisplay("DP-2", dir, "B2")});
  Str linear(VANTOR_PROFILE_DIR "/Korvel_LinearProfile.icc"), cmyk(VANTOR_PROFILE_DIR "/CMYK-Profile.icc");
  Str missing(dir + "/missing.icc"), dp1("DP-1"), nobody("DVI-9");
  struct Case {
    const char* what;
    KvHandle path;
    std::vector<KvHandle> names;
    int64_t error;
  };
  const Case cases[] = {
      {"printer profile", cmyk.h, {dp1.h}, KV_ERR_NOT_VALID_ICC},
      {"no file", missing.h, {dp1.h}, KV_ERR_OPEN_PROFILE},
      {"unknown display after a known one", linear.h, {dp1.h, nobody.h}, KV_ERR_DISPLAY_NAME},
      {"no displays", linear.h, {}, KV_ERR_BAD_PARAMETER},
      {"not a string", dp1.h + 999, {dp1.h}, KV_ERR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    // Starts at 0, so the expected code can only come from the call itself.
    int64_t err = 0;
    EXPECT_EQ(KvDisplayProfileMatchDisplaysCreate(c.path, c.names.data(), static_cast<int32_t>(c.names.size()), 0, &err),
              0)
        << c.what;
    EXPECT_EQ(err, c.error) << c.what;
    EXPECT_TRUE(displayFileBytes(dir + "/DP-1.icc").empty()) << c.what;
  }
  // A damaged profile file.
  {
    // The inner block closes the stream, which flushes the bytes to disk before the engine opens
    // the file.
    std::ofstream out(dir + "/damaged.icc", std::ios::binary);
    out << std::string(300, 'x');
  }
  Str damaged(dir + "/damaged.icc");
  int64_t err = 0;
  EXPECT_EQ(KvDisplayProfileMatchDisplaysCreate(damaged.h, &dp1.h, 1, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_VALID_ICC);
}

TEST(DesktopDisplays, MakeAndModelNumbersOfADisplay) {
  int32_t count = 0;
  int64_t err = -1;
  const KvHandle* list = KvGetDisplayList(&count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(count, 0);
  const int32_t id = KvDisplayInfoGetDisplayId(list[0], &err);
  // The id is read before this release. The calls below take a display index, not a handle, so
  // only count is still needed.
  KvDisplayInfoListRelease(list, count);
  uint32_t v[5] = {};
  ASSERT_EQ(KvGet_mmod_TagInfo(0, &v[0], &v[1], &v[2], &v[3], &v[4], &err), 1);
  EXPECT_EQ(err, 0);
  // The first number is the display id with its bits taken as unsigned.
  EXPECT_EQ(v[0], static_cast<uint32_t>(id));
  EXPECT_EQ(v[4], 0u);
  // The same display gives the same numbers.
  uint32_t again[5] = {};
  ASSERT_EQ(KvGet_mmod_TagInfo(0, &again[0], &again[1], &again[2], &again[3], &again[4], &err), 1);
  EXPECT_TRUE(std::equal(std::begin(v), std::end(v), std::begin(again)));
  // Valid indexes run from 0 to count - 1, so count is the first one past the end and -1 the first
  // one below.
  EXPECT_EQ(KvGet_mmod_TagInfo(count, &v[0], &v[1], &v[2], &v[3], &v[4], &err), 0);
  EXPECT_EQ(err, KV_ERR_DISPLAY_NAME);
  EXPECT_EQ(KvGet_mmod_TagInfo(-1, &v[0], &v[1], &v[2], &v[3], &v[4], &err), 0);
  EXPECT_EQ(err, KV_ERR_DISPLAY_NAME);
}
