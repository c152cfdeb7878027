// The monitor adjusted over DDC/CI: the DDC library's codes as the program
// reads them, and whole dispilot runs on the virtual monitor behind the
// offscreen screen, the colorimeter reading what the page paints. The
// controller comes from the creator the program registers at start.
#include "displayhardware/QuillonDDCWrapper.h"
#include "ExportedFunctions.h"
#include "displayhardware/QuillonDisplayController.h"
#include "instruments/ZaDavDeviceController.h"

#include "displayhardware/tests/DispilotRunSupport.h"
#include "TestPictures.h"

#include <QImage>

#include <cmath>

namespace {

using DispilotOverDdc = dispilottest::DispilotRun;

TEST(QuillonDDCCodes, LibraryCodesMapToTheProgramsAndOnlyAdjustmentsCount) {
  struct Case {
    int library;
    int program;
    bool adjusted;
  };
  const Case cases[] = {{-5, 0, false}, {0, 0, false},  {1, 1, true},  {2, 2, false},   {3, 3, false},
                        {4, 11, false}, {5, 4, false},  {6, 5, false}, {7, 6, false},   {8, 7, false},
                        {9, 8, true},   {10, 9, true},  {11, 10, true}, {12, 0, false}, {1000, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(QuillonDDCWrapper::mapResult(c.library), c.program) << "library code " << c.library;
    EXPECT_EQ(QuillonDDCWrapper::isAdjusted(QuillonDDCWrapper::mapResult(c.library)), c.adjusted)
        << "library code " << c.library;
  }
}

TEST_F(DispilotOverDdc, ADdcPanelIsAdjustedTo120AndD65) {
  ASSERT_EQ(vcp(0x10), 75);
  EXPECT_NEAR(modelWhite()[0], 180, 3);
  BaseDisplayController* controller = controllerOfDisplay();
  auto* ddc = qobject_cast<QuillonDisplayController*>(controller);
  ASSERT_NE(ddc, nullptr);
  QSignalSpy patches(model, &DisplayDDCPageModel::sgDisplayPatchForDDC);
  // The page as the user sees it while the library's third patch is up.
  QImage seen;
  QObject::connect(model, &DisplayDDCPageModel::sgDisplayPatchForDDC, view.get(), [&] {
    if (patches.size() == 3)
      seen = view->grab().toImage();
  });
  ASSERT_TRUE(runPage(controller));
  ASSERT_EQ(done->size(), 1);
  EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), CalibrationAdjusted);
  ASSERT_FALSE(seen.isNull());
  seen.save(vdt::test::picturePath(QStringLiteral("ddc-dispilot-run.png")));
  EXPECT_GE(seen.width(), screen.width()) << "the page covers the screen";
  EXPECT_EQ(seen.height(), screen.height());
  EXPECT_TRUE(view->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(options->ddcFailed);
  EXPECT_FALSE(options->monitorInterfaceUsed);
  EXPECT_TRUE(back->isEmpty());
  EXPECT_GT(patches.size(), 2);
  EXPECT_LE(patches.size(), 40);
  EXPECT_LT(vcp(0x10), 75) << "the luminance control was lowered";
  EXPECT_LT(vcp(0x1A), 100) << "the blue gain was lowered towards D65";
  const std::array<double, 3> after = modelWhite();
  EXPECT_NEAR(after[0], 120, 0.02 * 120);
  EXPECT_LE(std::hypot(after[1] - 0.3127, after[2] - 0.3290), 0.003);
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(ddc->worker()->isRunning());
  EXPECT_FALSE(ddc->isCalibratorConnected());

  // A second run on the same controller connects once again and reaches
  // the page with every patch it asks for.
  QSignalSpy sent(ddc, &BaseDisplayController::sgDisplayPatchForDDC);
  patches.clear();
  done->clear();
  ASSERT_TRUE(runPage(controller));
  ASSERT_EQ(done->size(), 1);
  EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), CalibrationAdjusted);
  EXPECT_EQ(patches.size(), sent.size()) << "each patch reaches the page once";
}

TEST_F(DispilotOverDdc, ARunGoesThroughItsOwnControllerWhenAnotherDisplaysWasReadiedSince) {
  BaseDisplayController* controller = controllerOfDisplay();
  ASSERT_TRUE(controller->attachObservers());
  // The controller of another display, readied after this one.
  QuillonDisplayController other(options, KorvelDevice::kQed3DeviceIdentifier());
  ASSERT_TRUE(other.attachObservers());
  QSignalSpy asked(&other, &BaseDisplayController::sgDisplayPatchForDDC);
  ASSERT_TRUE(runPage(controller));
  ASSERT_EQ(done->size(), 1);
  EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), CalibrationAdjusted);
  EXPECT_TRUE(asked.isEmpty());
}

// The handheld in emission, left on its measuring step by the measurement
// page, stays there when the controller joins it as a listener: its
// calibration and mode kept, the controller adjusts the panel with its
// readings.
TEST_F(DispilotOverDdc, TheHandheldInEmissionAdjustsThePanelAsTheColorimeterDoes) {
  instrtest::attach("Za Dav 3");
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav 3", true);
  instrtest::runUntilIdle();
  DeviceSettings::instance()->setDefaultDisplayDeviceName(kZaDav3SADeviceName);
  auto* handheld = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice("Za Dav 3"));
  ASSERT_NE(handheld, nullptr);
  // The measurement page's part, a page listening: emission, then the
  // measuring step. As the page does, it goes on from step 200 only once
  // the handheld is in emission: the mode's answer goes on by itself.
  handheld->addListener(view.get());
  ASSERT_TRUE(runUntil([&] { return handheld->isAvailable(); }));
  handheld->selectMode(KorvelDevice::kKvDeviceModeSpotEmission());
  ASSERT_TRUE(runUntil([&] {
    if (handheld->currentStep() == 200 && handheld->mode() == KorvelDevice::kKvDeviceModeSpotEmission())
      handheld->proceed();
    return handheld->currentStep() == 3;
  })) << handheld->currentStep() << " " << handheld->mode();
  handheld->removeListener(view.get());
  BaseDisplayController* controller = controllerOfDisplay();
  ASSERT_TRUE(runPage(controller));
  ASSERT_EQ(done->size(), 1) << boxes.join('\n').toStdString();
  EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), CalibrationAdjusted);
  EXPECT_TRUE(back->isEmpty());
  EXPECT_EQ(handheld->currentStep(), 3) << "the handheld is still ready to measure";
  EXPECT_EQ(handheld->calibrationStatus(), 1) << "its calibration is kept";
  EXPECT_LT(vcp(0x10), 75);
  EXPECT_NEAR(modelWhite()[0], 120, 0.02 * 120);
}

TEST_F(DispilotOverDdc, AnInstrumentOffTheMonitorSendsThePageBackAndNeverPassesAsAdjusted) {
  instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), -100000, -100000);
  options->ddcFailed = false;
  QSignalSpy leave(view.get(), &BaseDeviceView::sgChangePage);
  ASSERT_TRUE(runPage(controllerOfDisplay()));
  EXPECT_EQ(back->size(), 1);
  // The run's own end comes after and no longer reaches the page.
  runUntil([] { return false; }, 200);
  EXPECT_TRUE(done->isEmpty());
  EXPECT_TRUE(options->ddcFailed);
  EXPECT_TRUE(model->hadInstrumentError());
  ASSERT_EQ(leave.size(), 1);
  EXPECT_EQ(leave.front().at(0).value<ePageAction>(), PageActionBack);
}

TEST_F(DispilotOverDdc, AMonitorWithoutDdcIsNotPossible) {
  ASSERT_EQ(VmAttach(0, "Plain Panel"), VM_OK);
  auto* controller = qobject_cast<QuillonDisplayController*>(controllerOfDisplay());
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(runPage(controller));
  ASSERT_EQ(done->size(), 1);
  EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), CalibrationNotPossible);
  EXPECT_TRUE(options->ddcFailed);
  EXPECT_TRUE(controller->isDdcReady()) << "the library is ready; the monitor is not supported";
  EXPECT_EQ(controller->monitorCheckCode(), QuillonDDCWrapper::NotSupported);
  EXPECT_FALSE(controller->worker()->isRunning());
}

TEST_F(DispilotOverDdc, AReadingThatNeverComesFailsTheRunInBoundedTime) {
  DisplayTimings shortWait = DisplayTimings::current();
  shortWait.readingTimeoutMs = 50;
  DisplayTimings::setCurrent(shortWait);
  // A controller over an instrument that is not there: no reading comes.
  auto controller = std::make_unique<QuillonDisplayController>(options, "NoSuchInstrument");
  ASSERT_TRUE(runPage(controller.get()));
  ASSERT_EQ(done->size(), 1);
  EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), CalibrationAdjustmentFailed);
  EXPECT_TRUE(options->ddcFailed);
  EXPECT_FALSE(controller->worker()->isRunning());
}

TEST_F(DispilotOverDdc, AControllerDestroyedDuringARunStopsItsWorker) {
  auto controller = std::make_unique<QuillonDisplayController>(options, KorvelDevice::kQed3DeviceIdentifier());
  QThread* worker = controller->worker();
  QSignalSpy patches(model, &DisplayDDCPageModel::sgDisplayPatchForDDC);
  model->setController(controller.get());
  view->activate();
  ASSERT_TRUE(runUntil([&] { return patches.size() >= 3; }));
  EXPECT_TRUE(worker->isRunning());
  // The worker waits for, or is about to ask for, a reading: it is woken
  // and stopped, never terminated.
  controller.reset();
  EXPECT_EQ(model->controller(), nullptr);
  view->hide();
}

}  // namespace
