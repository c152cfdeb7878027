/*
 * Checks how the engine wrapper reads and stops a progress control, how the builds end when no
 * control can be made, and what the log of build inputs contains. The control tests load a fake
 * engine that is told beforehand which values and codes to answer. The main log and the fake's
 * counters are compared with values noted just before a step, so earlier entries do not matter.
 * The log tests use the built engine and a fresh current folder for each test.
 */
#include "build/ProfileBuilds.h"
#include "engine/tests/ChartParamsTestSupport.h"
#include "ExportedFunctions.h"
#include "engine/tests/EngineTestSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "core/LightingInfo.h"
#include "engine/VantorSDKWrapper.h"

#include <QDir>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The variable has to be set before the reset, which drops the library in use so that the next
// call loads the fake one. The last argument of FakeSetProgress is the code for creating a
// control; it is 0 here, so controls can be made.
void useFakeProgress(int32_t value, int64_t readError = 0, int64_t stopError = 0) {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_PROGRESS_ENGINE, 1);
  vdt::binder::vantor().reset();
  vdt::binder::vantor().call<void(int32_t, int64_t, int64_t, int64_t)>("FakeSetProgress", value, readError,
                                                                        stopError, int64_t(0));
}
// The engine's code is dropped, so a test that depends on the control checks the handle for 0
// itself.
int64_t fakeControl() {
  int64_t err = 0;
  return vdt::binder::vantor().call(VDT_FN(KvProgressControlObjectCreate), 100, &err);
}
// Tests compare this count with one taken before the stop and do not expect a fixed number.
int fakeStopCount() { return vdt::binder::vantor().call<int32_t()>("FakeStopCount"); }

// The technology table is installed first, so no test gets the wrapper without it.
VantorSDKWrapper* wrapper() {
  enginetest::installTechnologyTable();
  return VantorSDKWrapper::instance();
}

struct ClampCase {
  // What the fake answers to a read; a nonzero code beside it makes that read fail.
  int32_t engineValue;
  int64_t readError;
  int lastValue;
  int expected;
};

// Printed by value, so the test names carry no padding bytes.
void PrintTo(const ClampCase& c, std::ostream* out) {
  *out << "engine " << c.engineValue << " (code " << c.readError << "), last " << c.lastValue;
}

class ProgressClamp : public ::testing::TestWithParam<ClampCase> {};

// A reading counts only if the read succeeded and the value lies between the last one and 100;
// otherwise the last value is repeated. So 57 after 40 gives 57, while 30 and 120 after 40 both
// give 40.
TEST_P(ProgressClamp, NeverFallsAndNeverPassesTheMaximum) {
  const ClampCase c = GetParam();
  useFakeProgress(c.engineValue, c.readError);
  const int64_t control = fakeControl();
  // With a handle of 0 the wrapper would answer -1, and the case would test something else.
  ASSERT_NE(control, 0);
  EXPECT_EQ(wrapper()->progressValue(control, c.lastValue), c.expected);
}

// The case of 101 after 0 expects 0 and not 100: a value beyond the maximum is dropped, not cut
// down to it.
INSTANTIATE_TEST_SUITE_P(Readings, ProgressClamp,
                         ::testing::Values(ClampCase{0, 0, 0, 0}, ClampCase{57, 0, 40, 57}, ClampCase{100, 0, 99, 100},
                                           ClampCase{120, 0, 40, 40}, ClampCase{101, 0, 0, 0},
                                           ClampCase{30, 0, 40, 40}, ClampCase{-3, 0, 0, 0},
                                           // a failing read repeats the last value
                                           ClampCase{70, 5, 40, 40}, ClampCase{70, 5, 0, 0}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) {
                           const ClampCase& c = info.param;
                           // Test names may hold only letters and digits and must differ, so the
                           // sign is spelled out, as in engineMinus3Last0. The last value keeps
                           // the two failing reads of 70 apart.
                           return "engine" + std::string(c.engineValue < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(c.engineValue)) + (c.readError ? "Failing" : "") + "Last" +
                                  std::to_string(c.lastValue);
                         });

// The fake would answer 50, so -1 shows that no reading was taken. Handle 0 gives -1 even with a
// last value of 30, unlike a failed read, which repeats the last value.
TEST(BuildProgress, WithoutAControlEveryReadIsMinusOne) {
  useFakeProgress(50);
  VantorSDKWrapper* w = wrapper();
  EXPECT_EQ(w->profileBuildProgress(), -1);
  EXPECT_EQ(w->optimizationProgress(), -1);
  EXPECT_EQ(w->progressValue(0, 30), -1);
}

// A stop with nothing to stop answers true, but it reaches neither the engine nor the log, so both
// counts must stay as they were.
TEST(BuildProgress, StopsWithoutAControlAreAcceptedSilently) {
  useFakeProgress(50);
  VantorSDKWrapper* w = wrapper();
  const int logged = enginetest::mainLog().size();
  const int stops = fakeStopCount();
  EXPECT_TRUE(w->cancelProfileBuild());
  EXPECT_TRUE(w->cancelProfileBuild(0));
  EXPECT_TRUE(w->cancelProfileOptimization());
  EXPECT_EQ(fakeStopCount(), stops);
  EXPECT_EQ(enginetest::mainLog().size(), logged);
  // The kept stop would end the next build of this process at its start.
  w->clearPendingBuildCancel();
}

// The engine's stop count rises by one in both cases, which shows that a refused stop was really
// sent and that false comes from the engine's code 8.
TEST(BuildProgress, AStopIsLoggedAsAnErrorLineWhetherTakenOrRefused) {
  struct {
    int64_t stopError;
    bool accepted;
    const char* text;
  } const cases[] = {
      {0, true, " : Sending <Cancel profile build> command successful"},
      {8, false, " : Sending <Cancel profile build> command failed"},
  };
  for (const auto& c : cases) {
    // The stop code is set anew for each case, and the control is made afterwards so that it
    // belongs to the engine just loaded.
    useFakeProgress(20, 0, c.stopError);
    const int64_t control = fakeControl();
    const int logged = enginetest::mainLog().size();
    const int stops = fakeStopCount();
    EXPECT_EQ(wrapper()->cancelProfileBuild(control), c.accepted);
    EXPECT_EQ(fakeStopCount(), stops + 1);
    const QStringList log = enginetest::mainLog();
    // Exactly one line may be added, and the assertion also protects the reads of the last line
    // below.
    ASSERT_EQ(log.size(), logged + 1);
    // Only the level at the start and the text at the end are compared; what stands between them
    // is left open.
    EXPECT_TRUE(log.last().startsWith(QLatin1String("ERROR"))) << log.last().toStdString();
    EXPECT_TRUE(log.last().endsWith(QLatin1String(c.text))) << log.last().toStdString();
  }
}

// A control the engine will not make ends every build before its document:
// the text is logged as an information line, the result is false and no
// control is left behind.
TEST(BuildProgress, AControlThatCannotBeMadeFailsTheBuild) {
  useFakeProgress(0);
  // The helper above leaves the creation code at 0, so it is set to 9 here, the code expected in
  // the logged text.
  vdt::binder::vantor().call<void(int32_t, int64_t, int64_t, int64_t)>("FakeSetProgress", 0, int64_t(0), int64_t(0),
                                                                        int64_t(9));
  VantorSDKWrapper* w = wrapper();
  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting{int32_t(1)};
  REZInfo rez;
  // The folder is new, so a file found at this path afterwards could only come from one of the
  // builds.
  const QString path = vdt::test::makeTempFolder(QStringLiteral("nocontrol")) + QStringLiteral("/p.icc");
  const QString failure = QStringLiteral(" -> Failed to create progress control. Error Code: 9");
  struct {
    const char* name;
    // The three builds take different arguments, and the wrapping gives them one form. The printer
    // case passes one blank patch, because an empty list would end the build with code 27 and not
    // through the missing control.
    std::function<bool(int&)> build;
    bool framed;  // with the START and Done lines
  } const cases[] = {
      {"printer", [&](int& err) { return ProfileBuilds::createPrinterProfile(path, settings, lighting, chart, {KvCT::Patch()}, WorkflowSession{}, err); },
       true},
      {"REZ", [&](int& err) { return ProfileBuilds::createREZPrinterProfile(path, chart, settings, lighting, rez, WorkflowSession{}, err); }, false},
      {"film", [&](int& err) { return ProfileBuilds::createTransmissiveProfile(path, chart, settings, lighting, WorkflowSession{}, err); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one log, so each notes its length and later looks only at the lines added
    // after it.
    const int logged = enginetest::mainLog().size();
    const int live = vdt::binder::vantor().call<int32_t()>("FakeLiveControls");
    int err = 0;
    EXPECT_FALSE(c.build(err));
    const QStringList log = enginetest::mainLog().mid(logged);
    // The printer build logs its START line, the failure and its Done line, and the other two log
    // the failure alone. The failure is therefore at index 1 or 0.
    ASSERT_EQ(log.size(), c.framed ? 3 : 1) << log.join('\n').toStdString();
    const QString line = log[c.framed ? 1 : 0];
    EXPECT_TRUE(line.startsWith(QLatin1String("INFO  ")) && line.endsWith(failure)) << line.toStdString();
    if (c.framed) {
      EXPECT_EQ(log[0], QStringLiteral("INFO  START profile creation in createPrinterProfile()"));
      EXPECT_EQ(log[2], QStringLiteral("INFO  Done with createPrinterProfile()"));
    }
    EXPECT_EQ(w->profileBuildProgress(), -1);
    // The count of live controls must be what it was before the build, so that nothing half-made
    // is left in the engine.
    EXPECT_EQ(vdt::binder::vantor().call<int32_t()>("FakeLiveControls"), live);
    EXPECT_FALSE(QFileInfo::exists(path));
  }
}

// The log is written into the process's current folder; each case runs in
// a fresh one and goes back afterwards.
class BuildLogFolder : public ::testing::Test {
 protected:
  // The built engine replaces the fake one that an earlier test may have loaded. The old folder is
  // noted before the change, since TearDown has to go back to it.
  void SetUp() override {
    enginetest::useBuiltEngine();
    previous_ = QDir::currentPath();
    folder_ = vdt::test::makeTempFolder(QStringLiteral("buildlog"));
    ASSERT_TRUE(QDir::setCurrent(folder_));
  }
  void TearDown() override { QDir::setCurrent(previous_); }
  // The file ends with a line break, so the split gives one empty entry after the last line; the
  // expected line counts include it. The bytes are read as Latin-1, the encoding in which the
  // umlaut of the profile name is expected.
  QStringList logLines() const {
    return QString::fromLatin1(vdt::test::readFile(folder_ + QStringLiteral("/creating_profile_log.txt")))
        .split(QLatin1Char('\n'));
  }
  QString previous_;
  QString folder_;
};

// The defaults come first so that they do not overwrite the values set after them. A curve point
// is given as K and then L, so these two points appear in the log as K values 0 and 42.5 and L
// values 100 and 30. The three white point coordinates differ, so swapped ones would show.
void fillLogSettings(ProfileSettingsInfo& settings) {
  settings.setDefaults(true);
  settings.setBlackCurvePoints({BlackCoordinate(0, 100), BlackCoordinate(42.5, 30)});
  settings.setSaturation(55);
  // The log is expected to show 45: the fraction is cut off, not rounded up to 46.
  settings.setGeometry(45.9);
  settings.whitePointType = 2;
  settings.whitePoint.setCoordinates({95.5, -0.25, 2});
}

TEST_F(BuildLogFolder, WritesTheInputsLineByLine) {
  QList<KvCT::Patch> patches;
  patches << chartparams::readPatch(chartparams::makeValue(KvCT::KvCS_CMYK, {10, 20, 30, 40}), -1, -1)
          << chartparams::readPatch(chartparams::makeValue(KvCT::KvCS_CMYK, {0, 0, 0, 100}), -1, -1);
  chartparams::addReading(patches[0], eIlluminationM2, {chartparams::makeValue(KvCT::KvCS_Lab, {50, 1, -2})});
  chartparams::addReading(patches[1], eIlluminationM2, {chartparams::makeValue(KvCT::KvCS_Lab, {12, 0.5, 0})});
  ProfileSettingsInfo settings;
  fillLogSettings(settings);

  // The target colour count is written as it is passed, 1617, and is independent of the two
  // patches, which are counted on a line of their own.
  ProfileBuilds::writeProfileBuildLog(QString::fromLatin1("Gl\xe4nzend"), settings, 1617, patches);

  // A patch line holds the four inks and then the three Lab values, each followed by a tab, so the
  // line ends with one.
  const QStringList expected = {
      QString::fromLatin1("ProfileName = Gl\xe4nzend"),
      QStringLiteral("ColorSpace = %1").arg(settings.deviceColorSpace()),
      QStringLiteral("Number of Target Colors = 1617"),
      QStringLiteral("Intelligent Black = 1"),
      QStringLiteral("Black Type = 0"),
      QStringLiteral("Black Curve Type = 4"),
      QStringLiteral("Max Black = 100.000000"),
      QStringLiteral("Black Start = 30"),
      QStringLiteral("Black Width = 50"),
      QStringLiteral("Ink Limit = 300.000000"),
      QStringLiteral("Smoothness= 50.000000"),
      QStringLiteral("Contrast= 50.000000"),
      QStringLiteral("Saturation= 55.000000"),
      QStringLiteral("Neutralize Gray = 0.000000"),
      QStringLiteral("num KL values= 2"),
      QStringLiteral("K values =  0.000000 42.500000"),
      QStringLiteral("L values=  100.000000 30.000000"),
      QStringLiteral("White Point Type = 2"),
      QStringLiteral("White Point L = 95.500000"),
      QStringLiteral("White Point a = -0.250000"),
      QStringLiteral("White Point b = 2.000000"),
      QString(),
      QStringLiteral("Geometry = 45"),
      QStringLiteral("ICC Version = 4"),
      QStringLiteral("Number of Patches = 2"),
      QStringLiteral("[0] -> 10.000000\t20.000000\t30.000000\t40.000000\t50.000000\t1.000000\t-2.000000\t"),
      QStringLiteral("[1] -> 0.000000\t0.000000\t0.000000\t100.000000\t12.000000\t0.500000\t0.000000\t"),
      QString(),
  };
  EXPECT_EQ(logLines(), expected);
}

TEST_F(BuildLogFolder, AnEarlierLogIsEmptiedAndMissingReadingsEndIt) {
  // The old content is much longer than the new log, so a file that was overwritten but not
  // emptied would keep a tail of it.
  vdt::test::writeFile(folder_ + QStringLiteral("/creating_profile_log.txt"), QByteArray(5000, 'x'));
  struct {
    bool withTarget;
    const char* lastLine;
  } const cases[] = {{false, "Error getting targets from patches"},
                     {true, "Error getting M2 measurements from patches"}};
  ProfileSettingsInfo settings;
  fillLogSettings(settings);
  for (const auto& c : cases) {
    QList<KvCT::Patch> patches;
    // The first case has no target and the second has a target but no M2 reading. The targets are
    // looked for first, so each case reaches its own message.
    patches << chartparams::readPatch(
        c.withTarget ? chartparams::makeValue(KvCT::KvCS_CMYK, {1, 2, 3, 4}) : nullptr, 0.5, -1);
    ProfileBuilds::writeProfileBuildLog(QStringLiteral("p"), settings, 1, patches);
    const QStringList lines = logLines();
    // There are 25 lines of settings up to the patch count at index 24, then the message at index
    // 25 and the empty entry after the last line break.
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines[0], QStringLiteral("ProfileName = p"));
    EXPECT_EQ(lines[24], QStringLiteral("Number of Patches = 1"));
    EXPECT_EQ(lines[25], QLatin1String(c.lastLine));
  }
}

// The coordinate counts of the first patch set the columns; a later colour
// with more coordinates is read into its own room and cut to them.
TEST_F(BuildLogFolder, ALaterPatchWithMoreInksKeepsTheFirstPatchesColumns) {
  QList<KvCT::Patch> patches;
  patches << chartparams::readPatch(chartparams::makeValue(KvCT::KvCS_CMYK, {1, 2, 3, 4}), -1, -1)
          << chartparams::readPatch(chartparams::makeValue(KvCT::KvCS_8Color, {5, 6, 7, 8, 9, 10, 11, 12}), -1, -1);
  chartparams::addReading(patches[0], eIlluminationM2, {chartparams::makeValue(KvCT::KvCS_Lab, {50, 1, -2})});
  chartparams::addReading(patches[1], eIlluminationM2, {chartparams::makeValue(KvCT::KvCS_Lab, {40, 0, 0})});
  ProfileSettingsInfo settings;
  fillLogSettings(settings);
  ProfileBuilds::writeProfileBuildLog(QStringLiteral("p"), settings, 2, patches);
  const QStringList lines = logLines();
  ASSERT_EQ(lines.size(), 28);
  // The first patch sets four ink columns, so 5 to 8 are kept, 9 to 12 are left out, and the three
  // Lab values follow directly.
  EXPECT_EQ(lines[26],
            QStringLiteral("[1] -> 5.000000\t6.000000\t7.000000\t8.000000\t40.000000\t0.000000\t0.000000\t"));
}

// A folder of that name makes opening the file fail whatever rights the test runs with. That it is
// still a folder afterwards shows that it was not replaced.
TEST_F(BuildLogFolder, AnUnwritableFolderWritesNothing) {
  QDir(folder_).mkdir(QStringLiteral("creating_profile_log.txt"));  // a folder in the file's place
  ProfileSettingsInfo settings;
  fillLogSettings(settings);
  ProfileBuilds::writeProfileBuildLog(QStringLiteral("p"), settings, 0, {});
  EXPECT_TRUE(QFileInfo(folder_ + QStringLiteral("/creating_profile_log.txt")).isDir());
}

} // namespace
