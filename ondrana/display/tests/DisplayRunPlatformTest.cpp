// A profiling run of the panel where the desktop has video-card ramps (X11
// with RandR gamma, under Xvfb) and where it has none (the minimal
// platform, as on Wayland). Each suite runs in one process of its platform
// (CMake registers them).

#include "display/tests/DisplayRunSupport.h"
#include "displayprofile/DisplayInstructionPageView.h"

#include "workflow/tests/LogLines.h"
#include "Screens.h"
#include "VideoCardRamps.h"
#include "VirtualMonitor.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace displayrun;
using vdt::desktop::VideoCardRamps;

namespace displayrunplatform {

class DisplayRunX11 : public DisplayRun {};
class DisplayRunMinimal : public DisplayRun {};

}  // namespace displayrunplatform

using namespace displayrunplatform;

TEST_F(DisplayRunX11, TheScreensRampHoldsTheNewProfilesCurves) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ASSERT_TRUE(VideoCardRamps::onX11());
  QSignalSpy built(loop, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first().at(0).toInt(), 0);
  EXPECT_TRUE(options.profileInstalled);
  std::vector<uint16_t> curves, ramp;
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(loop->temporaryProfilePath(), curves));
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, ramp), VideoCardRamps::Status::Ok);
  EXPECT_EQ(ramp, curves);

  // Taken away again, as a run on a screen that had none leaves it: no
  // profile file, none announced to other programs, linear ramps.
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(loop->temporaryProfilePath(), 0, error))
      << error.toStdString();
  ASSERT_FALSE(VideoCardRamps::screenProfileProperty(0).isEmpty());
  ASSERT_TRUE(QFileInfo::exists(vdt::desktop::screens().value(0).profilePath));
  ASSERT_TRUE(DisplayProfileUtil::removeProfile(0, error)) << error.toStdString();
  EXPECT_TRUE(VideoCardRamps::screenProfileProperty(0).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(vdt::desktop::screens().value(0).profilePath));
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, ramp), VideoCardRamps::Status::Ok);
  for (size_t i = 0; i < ramp.size(); ++i)
    ASSERT_LE(std::abs(int(ramp[i]) - int((i % 256) * 257)), 1) << i;
  // A second time there is nothing to take away, and no fault in that.
  EXPECT_TRUE(DisplayProfileUtil::removeProfile(0, error)) << error.toStdString();
}

TEST_F(DisplayRunX11, TheInstrumentReadsTheCurvesTheScreenHoldsAfterANewStartAndTheLoginsLoader) {
  ASSERT_TRUE(VideoCardRamps::onX11());
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(loop->temporaryProfilePath(), 0, error))
      << error.toStdString();
  const QString output = vdt::desktop::screens().value(0).name;
  // What the instrument reads in the middle of the screen for a grey level.
  const QPoint middle = screen.center();
  auto emitted = [&](double level) {
    std::array<double, 3> xyz{};
    EXPECT_EQ(VmModelXYZ(0, level, level, level, middle.x(), middle.y(), xyz.data()), VM_OK);
    return xyz;
  };
  auto expectSame = [](const std::array<double, 3>& seen, const std::array<double, 3>& wanted, const char* what) {
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(seen[i], wanted[i], 1e-6 * std::max(1.0, wanted[i])) << what << " " << i;
  };
  const std::array<double, 3> calibratedWhite = emitted(255), calibratedGrey = emitted(128);
  std::array<uint16_t, 256> identity{};
  for (int i = 0; i < 256; ++i)
    identity[size_t(i)] = uint16_t(i * 257);

  // The program started again: its own copy of the card's curves starts
  // linear, the screen's CRTC still holds the calibration.
  ASSERT_EQ(VmSetRamps(0, identity.data(), identity.data(), identity.data(), 256), VM_OK);
  expectSame(emitted(255), calibratedWhite, "white after a new start");
  expectSame(emitted(128), calibratedGrey, "grey after a new start");

  // A new session starts with linear curves: the panel's own light.
  std::vector<uint16_t> linear;
  for (int ch = 0; ch < 3; ++ch)
    linear.insert(linear.end(), identity.begin(), identity.end());
  ASSERT_EQ(VideoCardRamps::set(output, linear), VideoCardRamps::Status::Ok);
  // The monitor asks the server again within a fraction of a second.
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return std::abs(emitted(255)[1] - calibratedWhite[1]) > 5.0; }, 2000))
      << "the instrument still reads the calibrated white under linear curves";

  // The login's calibration loader, a process of its own, loads the
  // installed profile's curves: the instrument reads them here.
  QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
  session.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  QProcess loader;
  loader.setProcessEnvironment(session);
  loader.start(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/MacOS/load-calibration"), QStringList());
  ASSERT_TRUE(loader.waitForFinished(60000));
  ASSERT_EQ(loader.exitCode(), 0) << loader.readAllStandardError().toStdString();
  vdt::test::runEventsUntil([&] { return std::abs(emitted(255)[1] - calibratedWhite[1]) < 0.01; }, 2000);
  expectSame(emitted(255), calibratedWhite, "white after the loader");
  expectSame(emitted(128), calibratedGrey, "grey after the loader");
  ASSERT_TRUE(DisplayProfileUtil::removeProfile(0, error)) << error.toStdString();
}

TEST_F(DisplayRunMinimal, TheCurvesCannotBeSetAndNothingIsClaimed) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("minimal"));
  QSignalSpy built(loop, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  host->showOnScreen(0, false, false);
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  // This platform shows no painted patch: the instrument reads the same light
  // for black and white, so the instruction page's screen test would hold the
  // run; the page is passed on as its Next would.
  auto* instruction = qobject_cast<DisplayInstructionPageView*>(host->currentPage());
  ASSERT_NE(instruction, nullptr);
  emit instruction->sgChangePage(PageActionNext, WorkflowModel::workflowKind());
  instruction->hidePage();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !built.isEmpty(); }, 60000)) << boxes.join('\n').toStdString();
  EXPECT_EQ(built.first().at(0).toInt(), 82);
  EXPECT_TRUE(logFileText("DisplayLogger.txt")
                  .contains(QStringLiteral("Failed to apply luts from profile: %1 to display index: 0")
                                .arg(loop->temporaryProfilePath())));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 20000)) << boxes.join('\n').toStdString();
  EXPECT_FALSE(done.first().at(0).toBool());
}
