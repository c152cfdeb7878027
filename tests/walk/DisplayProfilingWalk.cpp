// Display profiling in the display program, run by run, with the user's
// clicks alone: the targets on Display Settings, the instrument and the way
// of adjusting the display on Measurement, the run on the full screen, then
// the profile saved on ICC Profile with its before/after view and results.
#include "DisplayWalk.h"
#include "ExportedFunctions.h"
#include "TestSupport.h"
#include "WhitePoint.h"

#include "app/MainFrame.h"
#include "display/DisplayMeasurementModel.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "measurement/MeasurementWidgetForm.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QStackedWidget>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <array>
#include <functional>
#include <vector>

namespace walk {

namespace {

// D65, as the White Point list names it and as x, y.
const QString kD65 = QStringLiteral("CIE Illuminant D65");
constexpr double kD65x = 0.3127, kD65y = 0.3290;

// The picture the before/after view shows now.
QImage previewShown() {
  auto* preview = DisplayWalk::shown<QLabel>(QStringLiteral("previewLabel"));
  return preview ? preview->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// A run to D65 at 120 cd/m² with the instrument and the way of adjusting
// the display, to the profile saved and checked and its results shown; the
// run's pages go to pages. The handheld is calibrated first.
void profileToD65At120(DisplayWalk& walk, const QString& instrument, bool dispilot, bool manualAdjustment,
                       const QString& profileName, QStringList* pages, QString* profile) {
  ASSERT_NO_FATAL_FAILURE(walk.startProfiling(instrument));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("whitePointComboBox"), kD65));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("120 cd/m²")));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  if (instrument.startsWith(QLatin1String("ZaDav")))
    ASSERT_NO_FATAL_FAILURE(walk.calibrateHandheld());
  ASSERT_NO_FATAL_FAILURE(walk.measure(dispilot, manualAdjustment, pages));
  ASSERT_NO_FATAL_FAILURE(walk.expectChartDrawnAsMeasured());
  ASSERT_NO_FATAL_FAILURE(walk.saveProfile(profileName, profile));
}

// What a user checks once the profile is saved: it is the display's with its
// curves loaded, the white is on target, the results say so.
void expectD65At120(DisplayWalk& walk, const QString& profile) {
  ASSERT_NO_FATAL_FAILURE(walk.expectProfileInstalledWithItsCalibration(profile));
  ASSERT_NO_FATAL_FAILURE(walk.expectProfileFollowsTheMonitor(profile, 0.1, 0.1));
  ASSERT_NO_FATAL_FAILURE(walk.expectWhiteReached(kD65x, kD65y, 120));
  ASSERT_NO_FATAL_FAILURE(walk.showResults(QStringLiteral("x: 0.313, y: 0.329"), QStringLiteral("120 cd/m²")));
}

} // namespace

TEST_F(DisplayWalkDDC, TheColorimeterWithDispilotReachesD65At120) {
  QStringList pages;
  QString profile;
  ASSERT_NO_FATAL_FAILURE(profileToD65At120(*this, QStringLiteral("QeDisplay"), true, false,
                                            QStringLiteral("DDC Panel by colorimeter.icc"), &pages, &profile));
  // The monitor adjusted over DDC first; the colorimeter's diffuser turned
  // onto the lens at the end for the room's light.
  EXPECT_EQ(pages, (QStringList{"QeD3DisplayInstructionPageView", "DisplayDDCPageView",
                                "DisplayMeasureTestPatchesView", "QeD3DisplayInstructionAmbientView"}));
  // Before and after: the picture as the display showed it before the run
  // and as it shows it through the new profile.
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("beforeButton")));
  ASSERT_TRUE(waitUntil([] { return !previewShown().isNull(); }, 10000));
  const QImage before = previewShown();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("afterButton")));
  EXPECT_TRUE(waitUntil([&] { return !previewShown().isNull() && previewShown() != before; }, 10000))
      << "the picture looks the same before and after";
  ASSERT_NO_FATAL_FAILURE(expectD65At120(*this, profile));
  // The help of the ICC Profile step, with the profile saved.
  ASSERT_NO_FATAL_FAILURE(expectHelpForTheStepInView());
}

TEST_F(DisplayWalkDDC, TheHandheldInEmissionWithDispilotReachesD65At120) {
  QStringList pages;
  QString profile;
  ASSERT_NO_FATAL_FAILURE(profileToD65At120(*this, QStringLiteral("ZaDav 3 SA"), true, false,
                                            QStringLiteral("DDC Panel by handheld.icc"), &pages, &profile));
  EXPECT_EQ(pages, (QStringList{"ZaDavDisplayInstructionPageView", "DisplayDDCPageView",
                                "DisplayMeasureTestPatchesView"}));
  ASSERT_NO_FATAL_FAILURE(expectD65At120(*this, profile));
}

TEST_F(DisplayWalkIdeal, TheColorimeterWithManualAdjustmentReachesTheRoomsWhite) {
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  // Ideal's full white is 120 cd/m² at D65; warmer, it gives less.
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("100 cd/m²")));
  // The white of the room's light: the colorimeter's diffuser over the lens,
  // a reading, and the reading kept as the target.
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("whitePointComboBox"), QStringLiteral("Measure...")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("measureButton")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("keepMeasurementButton")));
  // The target as the page shows it.
  QRegularExpressionMatch target;
  ASSERT_TRUE(waitUntil(
      [&] {
        auto* white = shown<QLabel>(QStringLiteral("lblWhitePoint"));
        target = QRegularExpression(QStringLiteral("x: ([0-9.]+)\\s+y: ([0-9.]+)")).match(white ? white->text() : "");
        return shown(QStringLiteral("lblFromMeasurementType")) && target.hasMatch();
      },
      20000))
      << describeScreen();
  const double x = target.captured(1).toDouble(), y = target.captured(2).toDouble();
  // The colour of the room's light, as the colorimeter read it through its
  // diffuser: the simulated room is lit at 5000 K (a black body).
  EXPECT_NEAR(x, 0.3451, 0.001);
  EXPECT_NEAR(y, 0.3516, 0.001);
  ASSERT_NO_FATAL_FAILURE(clickNext());
  QStringList pages;
  ASSERT_NO_FATAL_FAILURE(measure(false, true, &pages));
  ASSERT_NO_FATAL_FAILURE(expectChartDrawnAsMeasured());
  // The diffuser is turned off the lens for the instruction page and onto
  // it again for the last one; the pre-calibration reads the display.
  EXPECT_EQ(pages, (QStringList{"QeD3DisplayInstructionPageView", "DisplayContrastClipTestView",
                                "DisplayMeasurePreCalBrightnessView", "DisplayMeasureTestPatchesView",
                                "QeD3DisplayInstructionAmbientView"}));
  QString profile;
  ASSERT_NO_FATAL_FAILURE(saveProfile(QStringLiteral("Ideal by colorimeter.icc"), &profile));
  ASSERT_NO_FATAL_FAILURE(expectProfileInstalledWithItsCalibration(profile));
  ASSERT_NO_FATAL_FAILURE(expectProfileFollowsTheMonitor(profile, 0.1, 0.1));
  ASSERT_NO_FATAL_FAILURE(expectWhiteReached(x, y, 100));
  ASSERT_NO_FATAL_FAILURE(
      showResults(QStringLiteral("x: %1, y: %2").arg(target.captured(1), target.captured(2)), QStringLiteral("100 cd/m²")));
}

TEST_F(DisplayWalkIdeal, TheHandheldInEmissionWithManualAdjustmentReachesD65At120) {
  // A user finding their way first: the help of Display Settings and of
  // Measurement, then Home back to the landing page, and the run from the
  // start.
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("ZaDav 3 SA")));
  ASSERT_NO_FATAL_FAILURE(expectHelpForTheStepInView());
  ASSERT_NO_FATAL_FAILURE(clickNext());
  // The settled page: Start offered, or Calibrate while the handheld needs
  // it (the Start the page shows before the handheld answers is not yet it).
  ASSERT_TRUE(waitUntil(
      [] {
        auto* start = shown<QAbstractButton>(QStringLiteral("btnStartMeasurement"));
        return currentStep() == 19 && ((start && start->isEnabled()) || shown(QStringLiteral("calibrateButton")));
      },
      20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(expectHelpForTheStepInView());
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  QStringList pages;
  QString profile;
  ASSERT_NO_FATAL_FAILURE(profileToD65At120(*this, QStringLiteral("ZaDav 3 SA"), false, true,
                                            QStringLiteral("Ideal by handheld.icc"), &pages, &profile));
  EXPECT_EQ(pages, (QStringList{"ZaDavDisplayInstructionPageView", "DisplayContrastClipTestView",
                                "DisplayMeasurePreCalBrightnessView", "DisplayMeasureTestPatchesView"}));
  ASSERT_NO_FATAL_FAILURE(expectD65At120(*this, profile));
}

// What the Back or Next button reads now.
QString navigationLabel(const char* name) {
  auto* label = DisplayWalk::shown<QLabel>(QLatin1String(name));
  return label ? label->text() : QString();
}

TEST_F(DisplayWalkFirstRun, AFirstRunLeftWithoutSavingLeavesTheScreenAsItWas) {
  ASSERT_NO_FATAL_FAILURE(expectScreenWithoutProfile());
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  const int firstStep = currentStep();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  // Right after the run, before any Save: the chart's targets as the
  // screen without a profile shows them, and the screen as it was.
  ASSERT_NO_FATAL_FAILURE(expectChartDrawnAsMeasured());
  ASSERT_NO_FATAL_FAILURE(expectScreenWithoutProfile());
  // The user looks at the ICC Profile step and saves nothing. The window
  // manager's close request, and then Home, ask before the finished run is
  // dropped: Yes keeps it, with the window and the step. So do Next and Back
  // where they read "Home"; dismissing the question keeps it too. Home
  // again, and No lets it go; the program then quits (checked by the walks'
  // end).
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 20 && shown(QStringLiteral("createProfileButton")); }, 20000))
      << describeScreen();
  const QString unsaved = QStringLiteral("no profile or measurement file keeps its readings");
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(unsaved, QStringLiteral("DisplayWalkFirstRun.TheCloseAsks"), "the run"));
  EXPECT_EQ(currentStep(), 20);
  const auto homeAsked = answers::message(unsaved, QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *homeAsked; }, 20000))
      << "Home asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QCoreApplication::processEvents();
  EXPECT_EQ(currentStep(), 20);
  EXPECT_TRUE(shown(QStringLiteral("createProfileButton")));

  // The question dismissed keeps the run: Escape on Home's, and the box's
  // own close on the close request's.
  const auto escaped = answers::dismissMessage(unsaved, answers::Dismissal::Escape);
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *escaped; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  EXPECT_EQ(currentStep(), 20);
  const auto boxClosed = answers::dismissMessage(unsaved, answers::Dismissal::Close);
  QCoreApplication::postEvent(frame()->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *boxClosed; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  ASSERT_TRUE(frame()->isVisible()) << "the window went with the run";
  EXPECT_EQ(currentStep(), 20);

  // Next, which reads "Home" on the last step, asks as Home asks, and that
  // one question only: no offer to make the profile first comes before it
  // (the walk's end finds no box it did not expect).
  EXPECT_EQ(navigationLabel("_nextLabel"), QStringLiteral("Home"));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unsaved, QStringLiteral("_nextButton")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(shown(QStringLiteral("createProfileButton")));
  // Back to the first step, where Back reads "Home" and asks too. Display
  // Settings says first that it holds measured data.
  const auto told = answers::message(QStringLiteral("You currently have measured data."), QStringLiteral("OK"));
  while (currentStep() != firstStep) {
    const int step = currentStep();
    ASSERT_NE(navigationLabel("_backLabel"), QStringLiteral("Home")) << "on step " << step;
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_backButton")));
    ASSERT_TRUE(waitUntil([&] { return currentStep() != step; }, 20000)) << describeScreen();
  }
  ASSERT_TRUE(waitUntil([&] { return *told; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(navigationLabel("_backLabel"), QStringLiteral("Home"));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unsaved, QStringLiteral("_backButton")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // Home again, and No lets the run go.
  const auto dropped = answers::message(unsaved, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *dropped; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(expectScreenWithoutProfile());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

namespace {

// The controls Dispilot sets on the monitor behind screen 0: luminance,
// contrast and the three gains.
std::vector<int> monitorSettings() {
  std::vector<int> values;
  for (const int code : {0x10, 0x12, 0x16, 0x18, 0x1A}) {
    int32_t current = -1, maximum = -1;
    vdt::binder::virtualMonitor().call(VDT_FN(VmGetVcp), 0, code, &current, &maximum);
    values.push_back(current);
  }
  return values;
}

// The monitor's controls as they were (before), sending the white it sent
// then (white, XYZ in cd/m2).
void expectTheMonitorAsBefore(const std::vector<int>& before, const std::array<double, 3>& white) {
  EXPECT_EQ(monitorSettings(), before);
  const std::array<double, 3> after = DisplayWalk::emittedWhite();
  EXPECT_NEAR(after[1], white[1], 0.5);
  EXPECT_LE(vdt::test::deltaUv(after, white[0] / (white[0] + white[1] + white[2]),
                               white[1] / (white[0] + white[1] + white[2])),
            0.0005);
}

} // namespace

// Dispilot's calibration with the window manager's close request on the run
// window, answered Cancel after a pause: the calibration waits under the
// question and reads its interrupted step again, then the patches follow to
// the run's end; every reading is of the patch the run showed (the walks'
// reading check), and the monitor reaches the white of the run's targets.
// The run is left unsaved (Home, No): the monitor gets back the settings it
// had before the run, which its profile of before was made at, and sends
// the white it sent then.
TEST_F(DisplayWalkDDC, ACloseCancelledDuringDispilotReadsOnlyItsPatches) {
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  // The user has turned the monitor's brightness up by its own buttons.
  vdt::binder::virtualMonitor().call(VDT_FN(VmSetVcp), 0, 0x10, 100);
  const std::vector<int> before = monitorSettings();
  const std::array<double, 3> white = emittedWhite();
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("whitePointComboBox"), kD65));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("120 cd/m²")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  RunWindowClose close(QStringLiteral("DisplayDDCPageView"));
  ASSERT_NO_FATAL_FAILURE(measure(true, false, nullptr, std::ref(close)));
  ASSERT_TRUE(close.answered()) << "the run ended before its window's close was answered";
  EXPECT_EQ(runReadings().askedUnderAWindow, 0);
  EXPECT_GT(runReadings().answered, close.readingsAtTheAnswer()) << "nothing was read after Cancel";
  ASSERT_NO_FATAL_FAILURE(expectChartDrawnAsMeasured());
  ASSERT_NE(monitorSettings(), before) << "Dispilot left the monitor as it was";

  const auto dropped = answers::message(QStringLiteral("no profile or measurement file keeps its readings"),
                                        QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *dropped; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  expectTheMonitorAsBefore(before, white);
}


// Dispilot stopped while it adjusts the monitor (the run window's close,
// answered OK): the monitor's settings come back with the profile and the
// curves, and the monitor sends the white it sent before the run.
TEST_F(DisplayWalkDDC, ADispilotRunStoppedPutsTheMonitorsSettingsBack) {
  const std::vector<int> before = monitorSettings();
  const std::array<double, 3> white = emittedWhite();
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("whitePointComboBox"), kD65));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("120 cd/m²")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(startRun(true, false));
  // Next on the instruction page, until Dispilot has changed the monitor.
  ASSERT_TRUE(waitUntil(
      [&] {
        QStackedWidget* run = runWindow();
        if (!run)
          return true;
        QWidget* page = run->currentWidget();
        if (page && page->isVisible() && page->inherits("DisplayDDCPageView"))
          return monitorSettings() != before;
        for (auto* next : run->findChildren<QAbstractButton*>(QStringLiteral("nextButton")))
          if (next->isVisible() && next->isEnabled()) {
            click(next);
            break;
          }
        return false;
      },
      120000))
      << describeScreen();
  QStackedWidget* run = runWindow();
  ASSERT_NE(run, nullptr) << "the run ended before Dispilot changed the monitor";
  const auto stopped = answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
  QCoreApplication::postEvent(run->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *stopped && !runWindow(); }, 60000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  // Whatever the adjustment had still under way is over.
  QTest::qWait(worldSpan(5000));
  expectTheMonitorAsBefore(before, white);
  answers::forgetExpected();
}

// Re-Measure over a finished run that no file keeps asks first: Yes keeps
// the run, by count and value, and starts nothing; No lets the run go, and
// the new run, stopped by its window's close, leaves nothing: no reading,
// and no question about readings that are gone.
TEST_F(DisplayWalkIdeal, ReMeasureLetsAnUnsavedRunGoOnlyAfterTheQuestion) {
  // The run of the walk before is left unsaved.
  answers::message(QStringLiteral("no profile or measurement file keeps its readings"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  answers::forgetExpected();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  // Re-Measure, offered once the step is shown again.
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 20; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_backButton")));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* start = shown<QAbstractButton>(QStringLiteral("btnStartMeasurement"));
        return currentStep() == 19 && start && start->isEnabled() && start->text() == QStringLiteral("Re-Measure");
      },
      20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(reMeasureAsksFirst(*this, QStringLiteral("no profile or measurement file keeps its readings"),
                                             displayRunReadings, QStringLiteral("DisplayWalkIdeal.ReMeasureAsks")));
}

// A finished display run on the ICC Profile step, saved nowhere.
TEST_F(DisplayWalkDoors, EveryControlOverAFinishedRunKeepsItOrAsksFirst) {
  // The files the steps' drops get: a profile of the program's, display
  // settings of another white and the measurements of a run before, each
  // written by the program's own writer (this route's pages offer no Load
  // nor Save).
  const QString settings = vdt::test::homeFolder() + QStringLiteral("/Door at D50.dpxf");
  const QString measurements = vdt::test::homeFolder() + QStringLiteral("/Door run.dmxf");
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  auto* white = shown<QComboBox>(QStringLiteral("whitePointComboBox"));
  ASSERT_NE(white, nullptr) << describeScreen();
  const QString runWhite = white->currentText();
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("whitePointComboBox"), QStringLiteral("CIE Illuminant D50")));
  ASSERT_TRUE(frame()->pages().displayProfileOptionsModel->saveDisplaySettings(settings));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("whitePointComboBox"), runWhite));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  ASSERT_TRUE(frame()->pages().displayMeasurementModel->saveMeasurements(measurements));
  DoorOptions doors;
  doors.files = {{shippedProfileInTheHome(QStringLiteral("sRGB-Profile.icc"), QStringLiteral("Door sRGB.icc")), {}},
                 {settings, {}},
                 {measurements, {}}};
  const auto measured = [this] {
    ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_NO_FATAL_FAILURE(measure(false, false));
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([] { return currentStep() == 20 && shown(QStringLiteral("createProfileButton")); }, 20000))
        << describeScreen();
  };
  doors.readingsHeld = displayRunHeld;
  doors.notices << QStringLiteral("You currently have measured data.");
  const QString question = QStringLiteral("no profile or measurement file keeps its readings");
  // Re-Measure on the Measurement step lets the run go at No; the new run
  // cancelled among its patches claims nothing.
  doors.cancelDuringAPass = [this, question](DoorOptions::PassCancelled& pass) {
    pass.heldLetGo = true;
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_displayPatchesMeasurementButton")));
    ASSERT_TRUE(waitUntil([] { return currentStep() == 19; }, 20000)) << describeScreen();
    ASSERT_NO_FATAL_FAILURE(reMeasureCancelledPartWay(*this, question, "DisplayMeasureTestPatchesView", 3));
  };
  everyDoorKeepsTheReadings(measured, 20, question, doors);
}

} // namespace walk
