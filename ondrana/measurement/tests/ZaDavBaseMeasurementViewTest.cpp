// The handheld view base over a scripted second-generation controller found
// through the registry: the step table, the mode buttons, calibration,
// errors in the instrument's words, the REZ check, and the numbering and
// checks of received rows and spots.
#include "measurement/tests/HandheldTestSupport.h"
#include "measurement/tests/HandheldViewTestSupport.h"
#include "measurement/tests/ScriptedHandheld.h"

#include "core/tests/PatchMakers.h"

#include "instruments/DeviceStatusControlBase.h"
#include "core/MeasuredColor.h"
#include "measurement/MeasurementModel.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "widgets/TitleWidget.h"
#include "workflow/WorkflowModel.h"
#include "measurement/ZaDavBaseMeasurementView.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include "core/MeasuredColorValue.h"
#include "instruments/MeasurementColorValues.h"

#include <gtest/gtest.h>

namespace handheldbasetest {

using handheldtest::ScriptedGen2;
using KorvelDevice::Measurement;

// The smallest handheld page: rows are counted and checked, nothing stored.
class BaseView : public ZaDavBaseMeasurementView {
 public:
  explicit BaseView(MeasurementModel* model)
      : ZaDavBaseMeasurementView(model, new ZaDavDeviceStatusControl, new ZaDavCalibration) {}
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& m) override {
    received.push_back(processMeasurementReceived(controller, m));
  }
  bool processMeasurementsReceivedPerRow(const Measurements& m) override { return checkRowPatchCount(m); }
  QColor defaultReferenceColor() override { return Qt::gray; }
  void onControllerReady(DeviceController*) override { ++ready; }
  std::vector<bool> received;
  int ready = 0;
};

// Hand-made readings: a flat spectrum under M0 and M2 each.
Measurement reading(double m0Level, double m2Level) {
  return patchtest::makeMeasurement("Reflective",
                                    {{"Spectral", patchtest::flatSpectrum(m0Level), KorvelDevice::kKvDeviceIlluminationM0(), {}},
                                     {"Spectral", patchtest::flatSpectrum(m2Level), KorvelDevice::kKvDeviceIlluminationM2(), {}}});
}
std::vector<Measurement> readings(size_t count) { return std::vector<Measurement>(count, reading(0.5, 0.5)); }

class HandheldBaseView : public handheldtest::SimulatedHandheld {
 protected:
  void SetUp() override {
    handheldtest::SimulatedHandheld::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    controller = handheldtest::scriptedGen2();
    ASSERT_NE(controller, nullptr);
    handheldtest::fillChart(chart, {2}, 3, 6);
    chart.setMeasurementDevice(4);
    chart.setMeasurementMode(1);
    view = std::make_unique<BaseView>(&model);
    view->resize(900, 700);
  }
  void TearDown() override {
    view.reset();
    KorvelDevice::DeviceController::setControllerMaker(nullptr);
    handheldtest::SimulatedHandheld::TearDown();
  }
  MeasurementForm& ui() { return view->form(); }
  QString message() { return ui()._messageLabel->text(); }

  TestChartInfo chart;
  MeasurementModel model{nullptr, &chart};
  ScriptedGen2* controller = nullptr;
  std::unique_ptr<BaseView> view;
};

}  // namespace handheldbasetest

using namespace handheldbasetest;

TEST_F(HandheldBaseView, ShowsOfflineUntilTheControllerStepsOn) {
  EXPECT_FALSE(ui().calibrateButton->isEnabled());
  EXPECT_EQ(view->registeredController(), nullptr);
  view->show();
  EXPECT_EQ(view->registeredController(), controller);
  EXPECT_TRUE(view->focusTrackingConnected());
  EXPECT_TRUE(ui().measureBtn->isHidden());
  EXPECT_TRUE(ui().dualSpotMode->isHidden());
  EXPECT_EQ(view->ready, 0);

  // 1: connected, the page refreshed and the controller moved on.
  controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
  const int proceeds = controller->proceeds;
  controller->stepTo(1);
  EXPECT_TRUE(view->isDeviceReady());
  EXPECT_TRUE(ui().calibrateButton->isEnabled());
  EXPECT_EQ(view->ready, 1);
  EXPECT_EQ(controller->proceeds, proceeds + 1);

  // 2: calibration needed in the chart's mode.
  controller->stepTo(2);
  EXPECT_EQ(ui().stackedWidget->currentIndex(), int(MeasurementViewBase::kCalibrationPage));
  EXPECT_EQ(ui().calibrationTitleWidget->text(), QStringLiteral("ZaDav 2 device connected. Calibration needed."));
  EXPECT_TRUE(message().isEmpty());

  // 4: calibrated and in the chart's mode: the first row, selected by rows.
  controller->calibration = 1;
  controller->stepTo(4);
  EXPECT_EQ(ui().stackedWidget->currentIndex(), int(MeasurementViewBase::kMeasurementPage));
  EXPECT_EQ(view->scene()->selectionMode(), 0);
  EXPECT_EQ(view->scene()->selectedRow(), 1);
  EXPECT_EQ(message(), QStringLiteral("Measuring row 1 on page 1"));

  // 3 while the instrument scans: the mode is wrong, so the steps restart.
  controller->performed.clear();
  controller->currentMode = KorvelDevice::kKvDeviceModeSpotReflectance();
  controller->stepTo(3);
  EXPECT_EQ(controller->performed, (std::vector<int>{3, 0}));

  // 0: offline again.
  EXPECT_FALSE(view->isDeviceReady());
  EXPECT_FALSE(ui().calibrateButton->isEnabled());
  EXPECT_FALSE(view->scene()->hasSelection());
}

TEST_F(HandheldBaseView, ModeStepsSetTheChartModeOnTheInstrument) {
  view->show();
  controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
  // 201: the calibration cleared without a command, then on.
  controller->next = {999};
  controller->stepTo(201);
  EXPECT_EQ(controller->currentStep(), 999u);
  // 200 with a spot chart: the instrument is asked for spot mode.
  chart.setMeasurementMode(3);
  controller->stepTo(200);
  EXPECT_EQ(controller->wantedMode(), KorvelDevice::kKvDeviceModeSpotReflectance());
  EXPECT_EQ(controller->currentStep(), 200u);
  EXPECT_TRUE(ui().spotMode->isChecked());
  // The same again with the mode in place: the controller moves on.
  controller->currentMode = KorvelDevice::kKvDeviceModeSpotReflectance();
  const int proceeds = controller->proceeds;
  controller->stepTo(200);
  EXPECT_EQ(controller->proceeds, proceeds + 1);
  // 6 with a supported mode that differs: restarted.
  controller->performed.clear();
  controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
  controller->stepTo(6);
  EXPECT_EQ(controller->performed, (std::vector<int>{6, 0}));
}

TEST_F(HandheldBaseView, ModeButtonsAndInstrumentModes) {
  struct Row {
    int mode;
    std::vector<QRadioButton*> shown, hidden;
    QRadioButton* checked;
    std::string device;
  };
  MeasurementForm& f = ui();
  view->show();
  const std::vector<Row> rows = {
      {1, {f.spotMode, f.singleScan}, {f.spotModeM3, f.scanModeM3}, f.singleScan,
       KorvelDevice::kKvDeviceModeScanningReflectance()},
      {2, {}, {f.spotModeM3, f.scanModeM3}, f.dualScan, KorvelDevice::kKvDeviceModeScanningReflectanceDual()},
      {3, {f.spotMode, f.singleScan}, {f.spotModeM3, f.scanModeM3}, f.spotMode,
       KorvelDevice::kKvDeviceModeSpotReflectance()},
      {4, {}, {f.spotModeM3, f.scanModeM3}, f.dualSpotMode, KorvelDevice::kKvDeviceModeSpotReflectanceDual()},
      {5, {f.spotModeM3, f.scanModeM3}, {f.spotMode, f.singleScan}, f.spotModeM3,
       KorvelDevice::kKvDeviceModeSpotM3Reflectance()},
      {6, {f.spotModeM3, f.scanModeM3}, {f.spotMode, f.singleScan}, f.scanModeM3,
       KorvelDevice::kKvDeviceModeScanningM3Reflectance()},
      {0, {}, {}, f.singleScan, ""},
  };
  for (const Row& row : rows) {
    view->showMeasurementModeButtons(row.mode);
    for (QRadioButton* b : row.shown) EXPECT_TRUE(b->isVisible()) << row.mode << " " << b->objectName().toStdString();
    for (QRadioButton* b : row.hidden) EXPECT_TRUE(b->isHidden()) << row.mode << " " << b->objectName().toStdString();
    EXPECT_TRUE(row.checked->isChecked()) << row.mode;
    chart.setMeasurementMode(row.mode);
    EXPECT_EQ(view->desiredMode(), row.device) << row.mode;
    EXPECT_EQ(ZaDavBaseMeasurementView::isSpotMode(row.device), row.mode >= 3 && row.mode <= 5) << row.mode;
    EXPECT_EQ(ZaDavBaseMeasurementView::isScanMode(row.device), row.mode == 1 || row.mode == 2 || row.mode == 6);
  }
  // The radio buttons store their mode on the chart and ask the instrument.
  controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
  view->on_scanModeM3_clicked();
  EXPECT_EQ(chart.getMeasurementMode(), 6);
  EXPECT_EQ(controller->wantedMode(), KorvelDevice::kKvDeviceModeScanningM3Reflectance());
  view->on_singleScan_clicked();
  EXPECT_EQ(chart.getMeasurementMode(), 1);
}

TEST_F(HandheldBaseView, CalibrationStartAndOutcome) {
  view->show();
  QSignalSpy changed(view.get(), &ZaDavBaseMeasurementView::sgDeviceCalibrationChanged);
  view->on_calibrateButton_clicked();
  EXPECT_EQ(controller->sent.back(), "Calibrate");
  view->deviceControllerDidBeginCalibration(controller);
  EXPECT_TRUE(view->isCalibrating());
  EXPECT_FALSE(ui().calibrateButton->isEnabled());
  EXPECT_EQ(ui().calibrationTitleWidget->text(), QStringLiteral("ZaDav device connected. Calibrating..."));
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  view->deviceControllerDidCalibrate(controller, false, 7);
  EXPECT_FALSE(view->isCalibrating());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ui().calibrationTitleWidget->text(),
            QStringLiteral("ZaDav device connected. Calibration failed. Please retry."));
  EXPECT_EQ(ui().calibrateButton->text(), QStringLiteral("Calibrate"));

  const int proceeds = controller->proceeds;
  view->deviceControllerDidBeginCalibration(controller);
  view->deviceControllerDidCalibrate(controller, true, 0);
  EXPECT_EQ(controller->proceeds, proceeds + 1);
  EXPECT_EQ(ui().calibrationTitleWidget->text(), QStringLiteral("ZaDav device connected. Ready to measure."));
  EXPECT_EQ(ui().calibrateButton->text(), QStringLiteral("Re-Calibrate"));
  ASSERT_GE(changed.count(), 2);
  EXPECT_FALSE(changed.at(changed.count() - 2).at(0).toBool());
  EXPECT_TRUE(changed.last().at(0).toBool());
}

// The user leaves the page while the handheld calibrates and comes back
// after it has finished unheard: the row the user then clicks is read with
// Cancel on, and no wait cursor is left over the other pages.
TEST_F(HandheldBaseView, ACalibrationEndedWhileThePageWasHiddenLeavesCancelOn) {
  view->show();
  view->on_calibrateButton_clicked();
  view->deviceControllerDidBeginCalibration(controller);
  ASSERT_TRUE(view->isCalibrating());
  view->hide();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  view->show();
  handheldtest::fillChart(chart, {2}, 3, 6);
  view->drawCurrentPage();
  view->scene()->selectFirst();
  ASSERT_EQ(message(), QStringLiteral("Measuring row 1 on page 1"));
  EXPECT_FALSE(view->isCalibrating());
  EXPECT_TRUE(ui().cancelButton->isEnabled());
}

TEST_F(HandheldBaseView, ErrorsInTheInstrumentsWords) {
  handheldtest::fillChart(chart, {10, 10}, 3, 60);
  view->show();
  view->setCurrentPage(2);
  view->scene()->selectRow(4);
  ASSERT_EQ(view->currentRowNumber(), 14);
  // The row as the page names it, on its page.
  const std::vector<std::pair<int, QString>> texts = {
      {20, "Error: The scan was started before the light source was ready. Press the scan button and wait 2 seconds "
           "before reading the row. Please scan row 4 on page 2 again"},
      {25, "Error reading strip. Make sure the printed target matches the number of columns expected to be measured. "
           "Please rescan row 4 on page 2 again."},
      {27, "Error: An internal error has occurred. Please rescan row 4 on page 2 again."},
      {63, "Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please scan "
           "row 4 on page 2 again."},
      {64, "Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please scan "
           "row 4 on page 2 again."},
      {67, "Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please scan "
           "row 4 on page 2 again."},
      {66, "Error: Incomplete measurement. Please rescan row 4 on page 2 at a slower speed."},
  };
  for (const auto& [code, text] : texts) EXPECT_EQ(view->decodeError(code).toStdString(), text.toStdString()) << code;
  EXPECT_EQ(view->decodeError(4), QStringLiteral("Device failed to change mode"));

  // An instrument error while scanning: the text and three alert sounds.
  controller->stepTo(4, false);
  sounds.clear();
  view->deviceControllerError(controller, 64);
  EXPECT_EQ(message(), texts[4].second);
  EXPECT_EQ(sounds, (std::vector<QString>{"250", "beep", "250", "beep", "250", "beep"}));
  EXPECT_TRUE(ui()._pageBackButton->isEnabled());

  // Diagnostic codes: one box until the instrument is unplugged or the page
  // hidden; the controls stay locked.
  view->deviceControllerError(controller, 28);
  view->deviceControllerError(controller, 65);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("Hardware Error|The internal diagnostic of your ZaDav 2 has discovered a problem "
                                  "with the instrument."));
  EXPECT_FALSE(ui().calibrateButton->isEnabled());
  EXPECT_FALSE(ui()._pageBackButton->isEnabled());
  EXPECT_FALSE(ui().lowResolutionTestChartCheckBox->isEnabled());
  EXPECT_TRUE(view->hardwareErrorShown());
  view->deviceBecameOffline();
  view->deviceControllerError(controller, 62);
  EXPECT_EQ(boxes.size(), 2u);
  view->hide();
  EXPECT_FALSE(view->hardwareErrorShown());
}

TEST_F(HandheldBaseView, RezTakesOnlyASecondGenerationWithTheUvLed) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  EXPECT_TRUE(view->acceptsController(controller));
  controller->uvLed = false;
  EXPECT_FALSE(view->acceptsController(controller));
  view->deviceControllerDidBeginCalibration(controller);
  EXPECT_FALSE(view->isCalibrating());
  controller->uvLed = true;
  controller->secondGeneration = false;
  EXPECT_FALSE(view->acceptsController(controller));
  EXPECT_FALSE(ui().calibrateButton->isEnabled());
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_TRUE(view->acceptsController(controller));
  EXPECT_FALSE(view->acceptsController(nullptr));
}

TEST(HandheldNumbering, ColumnLabels) {
  const std::vector<std::pair<int, QString>> labels = {{0, "A"},   {25, "Z"},  {26, "2A"},
                                                       {27, "2B"}, {51, "2Z"}, {52, "3A"}};
  for (const auto& [index, label] : labels) EXPECT_EQ(ZaDavBaseMeasurementView::columnLabel(index), label) << index;
}

TEST_F(HandheldBaseView, RowCountsFollowThePatchesOfEachRow) {
  // 3 pages of 10, 10 and 7 rows, 12 columns, 322 patches: the chart's last
  // row holds 10.
  // Filled again after the show, which lays the patches out anew.
  handheldtest::fillChart(chart, {10, 10, 7}, 12, 322);
  view->show();
  handheldtest::fillChart(chart, {10, 10, 7}, 12, 322);
  view->drawCurrentPage();
  view->setCurrentPage(3);
  view->scene()->selectRow(7);
  ASSERT_EQ(view->currentRowNumber(), 27);
  ASSERT_EQ(view->currentPage(), 3);
  ASSERT_EQ(chart.getCorePatches().size(), 322);
  ASSERT_EQ(chart.getCorePatches().last().location().row(), 6);
  ASSERT_EQ(chart.getCorePatches().last().location().column(), 9);
  ASSERT_EQ(view->expectedRowPatchCount(6), 10);
  EXPECT_TRUE(view->checkRowPatchCount(readings(10)));
  EXPECT_FALSE(view->checkRowPatchCount(readings(12)));
  EXPECT_EQ(message(), QStringLiteral("Error: Expected to find 10 patches but got 12. Please try scanning row number "
                                      "7 on page 3 again."));
  view->scene()->selectRow(6);
  EXPECT_TRUE(view->checkRowPatchCount(readings(12)));
  sounds.clear();
  EXPECT_FALSE(view->checkRowPatchCount(readings(11)));
  EXPECT_EQ(message(), QStringLiteral("Error: Expected to find 12 patches but got 11. Please try scanning row number "
                                      "6 on page 3 at a slower speed."));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), QStringLiteral("beep")), 3);

  // A short row inside the chart, where a layout leaves places empty.
  view->setCurrentPage(1);
  QList<KvCT::Patch> fewer = chart.getCorePatches();
  fewer.removeAt(5);  // page 1, row 0, column 5
  chart.setPatches(fewer, KvCT::kPatchKindCore);
  view->drawCurrentPage();
  view->scene()->selectRow(1);
  EXPECT_TRUE(view->checkRowPatchCount(readings(11)));
}

TEST_F(HandheldBaseView, SpotsTakeOneReadingAtTheSelectedPatch) {
  handheldtest::fillChart(chart, {2}, 3, 6);
  chart.setMeasurementMode(3);
  view->show();
  view->scene()->setSelectionMode(3);
  view->scene()->selectPatch(1, 1);
  controller->leds.clear();
  EXPECT_FALSE(view->processMeasurementReceivedPerSpot(readings(2)));
  EXPECT_EQ(message(), QStringLiteral("Invalid measurement: Expected to find 1 patches but got 2. Please try scanning "
                                      "row 1 and column A again."));
  EXPECT_EQ(controller->leds, std::vector<int>{2});
  EXPECT_EQ(view->scene()->selectedRow(), 1);
  EXPECT_EQ(view->scene()->selectedColumn(), 1);
  // Another mode than spot or scan is not filed.
  controller->currentMode = "SingleEmission";
  EXPECT_FALSE(view->processMeasurementReceived(controller, readings(1)));
}

TEST_F(HandheldBaseView, MZeroAndMTwoLightnessAgreeWithinSeven) {
  KvCT::MeasuredColor none;
  EXPECT_TRUE(ZaDavBaseMeasurementView::isM0M2LightnessConsistent(none));
  // Flat spectra of 0.50 and 0.46 differ by about 2.3 L*, 0.50 and 0.40 by
  // about 6.1, 0.50 and 0.38 by about 7.5.
  const std::vector<std::pair<double, bool>> cases = {{0.46, true}, {0.40, true}, {0.38, false}, {0.2, false}};
  for (const auto& [m2, consistent] : cases) {
    KvCT::MeasuredColor measured;
    ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(measured, reading(0.5, m2)));
    EXPECT_EQ(ZaDavBaseMeasurementView::isM0M2LightnessConsistent(measured), consistent) << m2;
  }
}

TEST_F(HandheldBaseView, ReadingsConvertAndFindTheirReferences) {
  handheldtest::fillChart(chart, {2}, 3, 5);  // the second row holds two
  view->show();
  handheldtest::fillChart(chart, {2}, 3, 5);
  view->drawCurrentPage();
  QList<KvCT::MeasuredColor> colours;
  ASSERT_TRUE(view->convertMeasurements(readings(3), colours));
  ASSERT_EQ(colours.size(), 3);
  QList<QColor> references, measured;
  ASSERT_TRUE(view->getReferenceAndMeasuredQColors(colours, 1, references, measured));
  ASSERT_EQ(measured.size(), 3);
  ASSERT_EQ(references.size(), 3);
  EXPECT_EQ(references[2], QColor(Qt::gray));  // no patch at row 1, column 2
  EXPECT_NE(references[0], QColor(Qt::gray));
  // A reading written to its place; a place the chart lacks is skipped.
  EXPECT_TRUE(view->updatePatchWithMeasurement(colours[0], 1, 1, 1));
  EXPECT_TRUE(view->updatePatchWithMeasurement(colours[0], 1, 1, 2));
  const QList<KvCT::Patch>& patches = chart.getCorePatches();
  KvCT::MeasuredColorValue* value = nullptr;
  EXPECT_TRUE(patches[4].measuredColor(eIlluminationM0, value) && value);
  EXPECT_FALSE(patches[3].measuredColor(eIlluminationM0, value));
}

// The page hears the instrument while the program is active: focus that
// leaves a button for nowhere inside the active window (the button was
// disabled during a reading) keeps it listening; the program going to the
// background stops it, and coming back registers it again.
TEST_F(HandheldBaseView, ListensWhileTheProgramIsActive) {
  view->show();
  ASSERT_EQ(view->registeredController(), controller);
  QApplication::setActiveWindow(view.get());
  ASSERT_EQ(QApplication::activeWindow(), view.get());
  view->onFocusChanged(ui().calibrateButton, nullptr);
  EXPECT_EQ(view->registeredController(), controller);

  QApplication::setActiveWindow(nullptr);
  view->onFocusChanged(ui().calibrateButton, nullptr);
  EXPECT_EQ(view->registeredController(), nullptr);
  view->onFocusChanged(nullptr, ui().calibrateButton);
  EXPECT_EQ(view->registeredController(), controller);
}
