// A display profiling run through the main frame with the dispilot step: the
// virtual "DDC Panel" is adjusted over DDC/CI first, then measured and
// profiled; an instrument off the monitor never lets the run pass as
// adjusted.
#include "display/tests/DisplayRunSupport.h"
#include "display/DisplayControllers.h"

#include "app/Customization.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "settings/DisplaySelector.h"
#include "displayhardware/QuillonDisplayController.h"
#include "engine/VantorSDKWrapper.h"

#include <QTest>

namespace {

class DispilotDisplayRun : public displayrun::DisplayRun {
 protected:
  void SetUp() override {
    ::setenv("VDT_QUILLONDDC_LIBRARY", VDT_FRAMEWORKS_DIR "/libQuillonDDC.so", 1);
    vdt::binder::quillonDDC().reset();
    DisplayRun::SetUp();
    // The monitor controllers work over the process's options, as the
    // frame's pages do in the program.
    *DisplayProfileOptionsInfo::instance() = options;
    DisplayProfileOptionsInfo::instance()->displayIndex = options.displayIndex;
    listed = DisplaySelector::instance()->displays();
    DisplayInfo panel;
    panel.name = QStringLiteral("DDC Panel");
    panel.displayIndex = options.displayIndex;
    DisplaySelector::instance()->setDisplays({panel});
    DisplayControllers::rebuild(nullptr);
  }
  void TearDown() override {
    DisplaySelector::instance()->setDisplays(listed);
    DisplayControllers::rebuild(nullptr);
    DisplayRun::TearDown();
  }
  int vcp(int code) {
    int32_t current = -1, maximum = -1;
    EXPECT_EQ(VmGetVcp(0, code, &current, &maximum), VM_OK);
    return current;
  }
  // The run from the instruction page with the dispilot step.
  void startWithDispilot() {
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    options.pageFlagA = true;
    host->showOnScreen(0, true, false);
    ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
    ASSERT_TRUE(pressNext());
  }

  QList<DisplayInfo> listed;
};

TEST_F(DispilotDisplayRun, TheAdjustedPanelGoesOnToItsProfile) {
  ASSERT_EQ(vcp(0x10), 75);
  ASSERT_NE(qobject_cast<QuillonDisplayController*>(DisplayControllers::forWindow(nullptr)), nullptr);
  QSignalSpy built(loop, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  QSignalSpy results(models->ddcPageModel(), &DisplayDDCPageModel::sgCalibrationDone);
  QSignalSpy backs(models->ddcPageModel(), &DisplayDDCPageModel::sgDDCError);
  options.ddcFailed = true;
  startWithDispilot();
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionAmbientView", 30000)) << boxes.join('\n').toStdString();
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results.front().at(0).value<eCalibrationResult>(), CalibrationAdjusted);
  EXPECT_TRUE(backs.isEmpty());
  EXPECT_FALSE(options.ddcFailed) << "adjusted";
  EXPECT_LT(vcp(0x10), 75);
  EXPECT_LT(vcp(0x1A), 100);
  setDiffuser("ambient");
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 5000));
  EXPECT_TRUE(done.first().at(0).toBool()) << boxes.join('\n').toStdString();
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first().at(0).toInt(), 0);
  // The profile's white, through its curves, is the target's.
  const double X = options.measuredWhite.X(), Y = options.measuredWhite.Y(), Z = options.measuredWhite.Z();
  const double d = X + 15 * Y + 3 * Z;
  const double e = -2 * 0.3127 + 12 * 0.3290 + 3;
  EXPECT_LE(std::hypot(4 * X / d - 4 * 0.3127 / e, 9 * Y / d - 9 * 0.3290 / e), 0.002);
  EXPECT_NEAR(Y, 120.0, 1.2);
}

// Dispilot's calibration offers no button: Esc stops it as the patches'
// Cancel stops them, and the run ends unmeasured.
TEST_F(DispilotDisplayRun, EscStopsTheCalibration) {
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  startWithDispilot();
  ASSERT_TRUE(waitForPage("DisplayDDCPageView", 10000));
  // Once the adjustment is under way.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return vcp(0x1A) != 100 || vcp(0x10) != 75; }, 20000));
  QTest::keyClick(host, Qt::Key_Escape);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 5000)) << "Esc left the calibration on";
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_FALSE(host->isVisible());
}

TEST_F(DispilotDisplayRun, AnInstrumentOffTheMonitorEndsTheRunUnadjusted) {
  placeInstrument(QPoint(-100000, -100000));
  QSignalSpy complete(host, &FullScreenStackedWidget::sgProcessComplete);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  // The instruction page cannot be passed with the instrument away: the
  // dispilot page is reached from it directly.
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.pageFlagA = true;
  options.ddcFailed = false;
  auto* controller = qobject_cast<QuillonDisplayController*>(DisplayControllers::forWindow(nullptr));
  ASSERT_NE(controller, nullptr);
  DisplayDDCPageModel* model = models->ddcPageModel();
  model->setController(controller);
  QSignalSpy results(model, &DisplayDDCPageModel::sgCalibrationDone);
  QSignalSpy back(model, &DisplayDDCPageModel::sgDDCError);
  auto* page = qobject_cast<DisplayDDCPageView*>(factory->createDispilotPageView());
  ASSERT_NE(page, nullptr);
  page->activate();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !back.isEmpty() || !results.isEmpty(); }, 20000));
  EXPECT_EQ(back.size(), 1);
  vdt::test::runEventsUntil([&] { return !controller->worker()->isRunning(); }, 5000);
  for (const QList<QVariant>& result : results)
    EXPECT_NE(result.at(0).value<eCalibrationResult>(), CalibrationAdjusted);
  EXPECT_TRUE(options.ddcFailed || DisplayProfileOptionsInfo::instance()->ddcFailed);
  EXPECT_EQ(vcp(0x10), 75) << "nothing was changed";
}

}  // namespace
