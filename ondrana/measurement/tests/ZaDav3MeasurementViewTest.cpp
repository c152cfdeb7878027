// The third-generation handheld page: its modes and the question before a
// mode change that loses data, strips filed by the order check's verdict
// (through a scripted controller and a model whose verdict the test sets),
// and real conversations with the simulated instrument: connection,
// calibration, rows scanned, a reversed row, a wrong row and a short row.
#include "measurement/tests/HandheldTestSupport.h"
#include "ExportedFunctions.h"
#include "measurement/tests/HandheldViewTestSupport.h"
#include "measurement/tests/ScriptedHandheld.h"
#include "measurement/tests/UnfinishableModel.h"

#include "core/tests/PatchMakers.h"

#include "instruments/DeviceIdentifiers.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewRegistry.h"
#include "settings/OndranaSettings.h"
#include "widgets/PatchControlItem.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "measurement/ZaDav3MeasurementView.h"
#include "instruments/MeasurementColorValues.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace handheld3test {

using handheldtest::ScriptedGen3;
using KorvelDevice::Measurement;

// The order check's verdict as the test sets it.
class VerdictModel : public measurementtest::UnfinishableModel<MeasurementModel> {
 public:
  using UnfinishableModel::UnfinishableModel;
  int checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured) override {
    if (verdict < 0) return MeasurementModel::checkMeasurementOrder(targets, measured);
    return verdict;
  }
  int verdict = -1;
};

// A flat spectrum of the level and a grey L*a*b* under M0, M1 and M2.
Measurement flatReading(double level) {
  std::vector<patchtest::RepresentationFields> reps;
  for (const std::string& c : {KorvelDevice::kKvDeviceIlluminationM0(), KorvelDevice::kKvDeviceIlluminationM1(),
                               KorvelDevice::kKvDeviceIlluminationM2()}) {
    reps.push_back({"Lab", {100 * level, 0, 0}, c, {}});
    reps.push_back({"Spectral", patchtest::flatSpectrum(level), c, {}});
  }
  return patchtest::makeMeasurement("Reflective", reps);
}

double lightnessOf(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* value = nullptr;
  KvCT::LabColorValue lab;
  if (!patch.measuredColor(eIlluminationM0, value) || !value || !value->convertToDefaultLab(lab)) return -1;
  return lab.coordinates()[0];
}

class ThirdGenerationView : public handheldtest::SimulatedHandheld {
 protected:
  void SetUp() override {
    handheldtest::SimulatedHandheld::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    handheldtest::fillChart(chart, {2}, 4, 8);
    chart.setMeasurementDevice(1);
    chart.setMeasurementMode(1);
  }
  void TearDown() override {
    view.reset();
    KorvelDevice::DeviceController::setControllerMaker(nullptr);
    handheldtest::SimulatedHandheld::TearDown();
  }
  void makeView() {
    view = std::make_unique<ZaDav3MeasurementView>(&model);
    view->resize(900, 700);
  }
  // The page shown over the scripted instrument, calibrated and ready in
  // single scan, on a chart of those pages' rows, columns and patches
  // (laid again once shown: showing lays the chart out anew).
  ScriptedGen3* showReadyOn(const QList<int>& rowsPerPage, int columns, int patches) {
    ScriptedGen3* controller = handheldtest::scriptedGen3();
    if (!controller) return nullptr;
    controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
    controller->calibration = 1;
    handheldtest::fillChart(chart, rowsPerPage, columns, patches);
    makeView();
    view->show();
    handheldtest::fillChart(chart, rowsPerPage, columns, patches);
    view->drawCurrentPage();
    controller->stepTo(4);
    return controller;
  }
  MeasurementForm& ui() { return view->form(); }
  QString message() { return ui()._messageLabel->text(); }

  TestChartInfo chart;
  VerdictModel model{nullptr, &chart};
  std::unique_ptr<ZaDav3MeasurementView> view;
};

}  // namespace handheld3test

using namespace handheld3test;

TEST_F(ThirdGenerationView, ShowsItsOwnModesAndAsksBeforeLosingData) {
  ScriptedGen3* controller = handheldtest::scriptedGen3();
  ASSERT_NE(controller, nullptr);
  chart.setMeasurementMode(2);
  makeView();
  view->show();
  EXPECT_EQ(chart.getMeasurementMode(), 1);  // no dual scan on this page
  EXPECT_EQ(view->registeredController(), controller);
  EXPECT_TRUE(ui().dualScan->isHidden());
  EXPECT_TRUE(ui().dualSpotMode->isHidden());
  EXPECT_TRUE(ui().lowResolutionTestChartCheckBox->isHidden());
  EXPECT_EQ(ui().spotMode->text(), QStringLiteral("Spot (M0,M1,M2 and REZ)"));
  EXPECT_EQ(ui().singleScan->text(), QStringLiteral("Single scan (M0,M1,M2 and REZ)"));
  EXPECT_TRUE(ui().singleScan->isChecked());

  // Not connected: only the buttons go back to single scan.
  view->handleDeviceMeasurementMode(6);
  EXPECT_EQ(chart.getMeasurementMode(), 1);
  EXPECT_TRUE(ui().singleScan->isChecked());
  EXPECT_TRUE(questions.empty());

  // Connected, with a measured patch: crossing into M3 asks first.
  controller->stepTo(4, false);
  controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
  KvCT::MeasuredColor measured;
  ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(measured, flatReading(0.4)));
  ASSERT_TRUE(view->updatePatchWithMeasurement(measured, 1, 0, 0));
  ASSERT_TRUE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
  // The one question over readings no file keeps: Yes keeps them and the
  // mode they were measured in; only No lets them go.
  holdChartInAWorkflow(model);
  answer = true;
  view->handleDeviceMeasurementMode(6);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].endsWith(QLatin1Char('|') + settingQuestion())) << questions[0].toStdString();
  EXPECT_EQ(chart.getMeasurementMode(), 1);
  EXPECT_TRUE(ui().singleScan->isChecked());
  EXPECT_TRUE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
  // Single scan to spot keeps the data without a question.
  view->handleDeviceMeasurementMode(3);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(chart.getMeasurementMode(), 3);
  answer = false;
  view->handleDeviceMeasurementMode(5);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_TRUE(questions[1].endsWith(QLatin1Char('|') + settingQuestion())) << questions[1].toStdString();
  EXPECT_EQ(chart.getMeasurementMode(), 5);
  EXPECT_FALSE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
  EXPECT_EQ(controller->wantedMode(), KorvelDevice::kKvDeviceModeSpotM3Reflectance());
  // Back from spot M3 to spot asks as well, once there is data again.
  ASSERT_TRUE(view->updatePatchWithMeasurement(measured, 1, 0, 0));
  answer = true;
  view->handleDeviceMeasurementMode(3);
  EXPECT_EQ(questions.size(), 3u);
  EXPECT_EQ(chart.getMeasurementMode(), 5);
  EXPECT_TRUE(ui().spotModeM3->isChecked());
}

TEST_F(ThirdGenerationView, StripsAreFiledByTheVerdictOfTheOrderCheck) {
  ScriptedGen3* controller = handheldtest::scriptedGen3();
  ASSERT_NE(controller, nullptr);
  controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
  controller->calibration = 1;
  makeView();
  view->show();
  handheldtest::fillChart(chart, {2}, 4, 8);
  view->drawCurrentPage();
  controller->stepTo(4);
  ASSERT_EQ(view->scene()->selectedRow(), 1);

  // Readings 0.20, 0.30, ... in the order delivered; the verdict says how
  // they lie on the row. Columns get the levels' lightness order.
  struct Case {
    int verdict;
    size_t readings;
    std::vector<int> order;  // index of the reading stored in columns 0..3
  };
  const std::vector<Case> cases = {
      {0, 4, {0, 1, 2, 3}}, {1, 4, {3, 2, 1, 0}}, {2, 5, {1, 2, 3, 4}}, {3, 5, {4, 3, 2, 1}}};
  for (const Case& c : cases) {
    chart.clearChartMeasurements();
    view->drawCurrentPage();
    view->scene()->selectRow(1);
    model.verdict = c.verdict;
    std::vector<Measurement> strip;
    for (size_t i = 0; i < c.readings; ++i) strip.push_back(flatReading(0.2 + 0.1 * double(i)));
    // Five readings of a four-patch row fail the count unless dropped.
    if (c.readings != 4) {
      EXPECT_FALSE(view->processMeasurementsReceivedPerRow(strip)) << c.verdict;
      continue;
    }
    controller->leds.clear();
    sounds.clear();
    ASSERT_TRUE(view->processMeasurementsReceivedPerRow(strip)) << c.verdict;
    EXPECT_EQ(controller->leds, std::vector<int>{1});
    EXPECT_EQ(sounds, (std::vector<QString>{"500", "beep"}));
    const QList<KvCT::Patch>& patches = chart.getCorePatches();
    std::vector<double> levels;
    for (int column = 0; column < 4; ++column) levels.push_back(lightnessOf(patches[column]));
    for (int column = 0; column + 1 < 4; ++column)
      EXPECT_EQ(levels[column] < levels[column + 1], c.order[column] < c.order[column + 1]) << c.verdict;
  }

  // One extra reading first on a row of three: the readings after it fill
  // the row from its start (2) or its end (3); the place without a reading
  // stays unmeasured rather than taking a reading beyond the strip.
  handheldtest::fillChart(chart, {2}, 4, 7);  // the second row holds three
  view->drawCurrentPage();
  view->scene()->selectRow(2);
  for (const int verdict : {2, 3}) {
    chart.clearChartMeasurements();
    view->drawCurrentPage();
    view->scene()->selectRow(2);
    model.verdict = verdict;
    std::vector<Measurement> strip;
    for (int i = 0; i < 3; ++i) strip.push_back(flatReading(0.2 + 0.1 * i));
    ASSERT_TRUE(view->processMeasurementsReceivedPerRow(strip)) << verdict;
    const QList<KvCT::Patch>& patches = chart.getCorePatches();
    const double a = lightnessOf(patches[4]), b = lightnessOf(patches[5]), c = lightnessOf(patches[6]);
    if (verdict == 2) {
      EXPECT_TRUE(a > 0 && b > a && c < 0) << a << " " << b << " " << c;
    } else {
      EXPECT_TRUE(a < 0 && b > c && c > 0) << a << " " << b << " " << c;
    }
  }

  // No match: the reference message with the absolute row and the wrong-row
  // LED with three beeps; nothing stored.
  chart.clearChartMeasurements();
  view->drawCurrentPage();
  model.verdict = 4;
  controller->leds.clear();
  sounds.clear();
  view->scene()->selectRow(1);
  EXPECT_FALSE(view->processMeasurementsReceivedPerRow(std::vector<Measurement>(4, flatReading(0.5))));
  EXPECT_EQ(message(), QStringLiteral("Error: Reference colors do not match measured values. Make sure you are "
                                      "scanning row 1 and try again "));
  EXPECT_EQ(controller->leds, std::vector<int>{3});
  EXPECT_EQ(sounds, (std::vector<QString>{"500", "250", "beep", "250", "beep", "250", "beep"}));
  EXPECT_FALSE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
}

TEST_F(ThirdGenerationView, RezRefusesAnMThreeHeadSilently) {
  ScriptedGen3* controller = handheldtest::scriptedGen3();
  ASSERT_NE(controller, nullptr);
  makeView();
  EXPECT_TRUE(view->acceptsController(controller));
  EXPECT_FALSE(view->acceptsController(handheldtest::scriptedGen2()));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  EXPECT_TRUE(view->acceptsController(controller));  // no head reported
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(view->defaultReferenceColor(), QColor(210, 210, 210, 0));
}

TEST_F(ThirdGenerationView, TalksToTheSimulatedInstrument) {
  instrtest::attach("Za Dav 3");
  pump();
  chart.setMeasurementDevice(0);  // the simulated instrument's aperture
  makeView();
  view->show();
  pump();
  KorvelDevice::DeviceController* controller = view->deviceController();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->currentStep(), 2u);
  EXPECT_EQ(ui().stackedWidget->currentIndex(), int(MeasurementViewBase::kCalibrationPage));
  ASSERT_NE(controller->device(), nullptr);
  // Precision calibration is asked for without a setting; the lamp-restore
  // simulation only with one.
  EXPECT_EQ(controller->device()->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributePrecisionCalibration()),
            "yes");
  EXPECT_TRUE(boxes.empty());

  ui().calibrateBtn->click();
  pump();
  ASSERT_EQ(controller->currentStep(), 4u);
  EXPECT_EQ(ui().calibrateButton->text(), QStringLiteral("Re-Calibrate"));
  EXPECT_EQ(message(), QStringLiteral("Measuring row 1 on page 1"));
  EXPECT_EQ(controller->device()->stringAttributeForKey(
                KorvelDevice::kKvDeviceZaDavAttributeNumberOfPatchesPerLine()),
            "4");

  // The instrument's own errors: an incomplete scan, then a diagnostic code
  // twice, which opens one box.
  const auto failWith = [&](int64_t code) {
    instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), "Za Dav 3", 3, code);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    pump();
  };
  failWith(64);
  EXPECT_EQ(message(), QStringLiteral("Error: Incomplete measurement. Do not release the scan button until the entire "
                                      "row is read. Please scan row 1 again."));
  EXPECT_TRUE(boxes.empty());
  failWith(28);
  failWith(28);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Hardware Error|")));
  EXPECT_FALSE(ui().calibrateButton->isEnabled());
  EXPECT_EQ(view->scene()->selectedRow(), 1);
  view->hide();
  EXPECT_EQ(view->registeredController(), nullptr);
}

TEST_F(ThirdGenerationView, RowsAdvanceTurnThePageAndCompleteTheChart) {
  ScriptedGen3* controller = showReadyOn({2, 2}, 4, 16);
  ASSERT_NE(controller, nullptr);
  controller->serial = "20261220";
  ASSERT_EQ(model.numberOfPages(), 2);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  QSignalSpy confirmation(view.get(), &MeasurementViewBase::sgLaunchConfirmationDialog);
  model.verdict = 0;
  const std::vector<Measurement> strip(4, flatReading(0.5));

  // Page 1: the first row moves the selection on, the last turns the page.
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  EXPECT_EQ(view->scene()->selectedRow(), 2);
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  EXPECT_EQ(message(), QStringLiteral("Page 1 of 2 completed. Continue with test chart page 2"));
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_EQ(view->scene()->selectedRow(), 1);

  // A strip of another instrument kind is not taken.
  view->deviceControllerDidReceiveMeasurement(handheldtest::scriptedGen2(), strip);
  EXPECT_EQ(view->scene()->selectedRow(), 1);

  // Page 2: the last row completes the chart only once every patch is read.
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  EXPECT_EQ(message(), QStringLiteral("Measuring row 2 on page 2"));
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::Measurement);
  EXPECT_TRUE(green.at(0).at(1).toBool());
  EXPECT_EQ(confirmation.count(), 1);
  EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_EQ(chart.getMeasurementDeviceSerialNumber(), 20261220);
  EXPECT_TRUE(chart.hasMeasuredColor());
  EXPECT_TRUE(boxes.empty());
}

namespace handheld3test {

// The rows of the chart that hold a reading.
int measuredRows(TestChartInfo& chart) {
  QSet<QPair<int, int>> rows;
  for (const KvCT::Patch& patch : chart.getCorePatches())
    if (patch.measuredColorCount() > 0) rows.insert({patch.location().page(), patch.location().row()});
  return int(rows.size());
}

// The user's click on the first patch of a row of the page in view.
void clickRow(PatchGridScene& scene, int row) {
  for (QGraphicsItem* item : scene.items()) {
    auto* patch = dynamic_cast<PatchControlItem*>(item);
    if (!patch || !patch->patch() || patch->patch()->location().row() != row - 1 ||
        patch->patch()->location().column() != 0)
      continue;
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setScenePos(patch->sceneBoundingRect().center());
    release.setButton(Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &release);
    return;
  }
  ADD_FAILURE() << "no patch in row " << row;
}

}  // namespace handheld3test

TEST_F(ThirdGenerationView, CancelStopsTheRunKeepsItsRowsAndAPickedRowGoesOn) {
  ScriptedGen3* controller = showReadyOn({4}, 4, 16);
  ASSERT_NE(controller, nullptr);
  model.verdict = 0;
  const std::vector<Measurement> strip(4, flatReading(0.5));
  // Cancel stands beside the calibrate button; the instrument's button
  // measures, so there is no Measure.
  EXPECT_FALSE(ui().cancelButton->isHidden());
  EXPECT_TRUE(ui().measureButton->isHidden());
  EXPECT_TRUE(ui().cancelButton->isEnabled());

  view->deviceControllerDidReceiveMeasurement(controller, strip);
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  ASSERT_EQ(message(), QStringLiteral("Measuring row 3 on page 1"));
  ASSERT_EQ(measuredRows(chart), 2);

  QSignalSpy progress(view.get(), &MeasurementViewBase::sgMeasurementInProgress);
  ui().cancelButton->click();
  EXPECT_EQ(message(), QStringLiteral("Measuring cancelled. The 2 rows measured so far are kept; click a row of the "
                                      "chart to go on measuring."));
  EXPECT_FALSE(view->scene()->hasSelection());
  EXPECT_FALSE(ui().cancelButton->isEnabled());
  ASSERT_EQ(progress.count(), 1);
  EXPECT_FALSE(progress.at(0).at(0).toBool());

  // The next strip the instrument brings is not stored, and the instrument
  // shows it failed; the controller coming round to its ready step again
  // puts no row up either.
  controller->leds.clear();
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  EXPECT_EQ(measuredRows(chart), 2);
  EXPECT_EQ(controller->leds, std::vector<int>{2});
  EXPECT_EQ(message(), QStringLiteral("Measuring is cancelled: the reading was not stored. Click a row of the chart "
                                      "to go on measuring."));
  controller->stepTo(4);
  EXPECT_FALSE(view->scene()->hasSelection());
  EXPECT_EQ(measuredRows(chart), 2);

  // The user picks row 3: measuring goes on there, the kept rows with it;
  // the instrument is offered that row as after any row read.
  controller->sent.clear();
  clickRow(*view->scene(), 3);
  EXPECT_EQ(message(), QStringLiteral("Measuring row 3 on page 1"));
  EXPECT_TRUE(ui().cancelButton->isEnabled());
  EXPECT_EQ(controller->sent, std::vector<std::string>{"PatchesPerLine again 4"});
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  EXPECT_EQ(measuredRows(chart), 3);
  EXPECT_EQ(message(), QStringLiteral("Measuring row 4 on page 1"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ThirdGenerationView, AChartThatCannotBeFinishedIsReportedAndItsStepStaysOpen) {
  ScriptedGen3* controller = showReadyOn({2}, 4, 8);
  ASSERT_NE(controller, nullptr);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  QSignalSpy confirmation(view.get(), &MeasurementViewBase::sgLaunchConfirmationDialog);
  model.verdict = 0;
  model.conversionFails = true;
  const std::vector<Measurement> strip(4, flatReading(0.5));
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  view->deviceControllerDidReceiveMeasurement(controller, strip);
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(confirmation.count(), 0);
  EXPECT_EQ(message(), MeasurementCompletion::failedText());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().endsWith(MeasurementCompletion::failedText()));
}

TEST_F(ThirdGenerationView, TheRegistryFilesItUnderTheThreeHandheldCodes) {
  MeasurementViewRegistry registry(&model);
  auto* view = dynamic_cast<ZaDav3MeasurementView*>(registry.viewForCode(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(registry.viewForCode(1), view);
  EXPECT_EQ(registry.viewForCode(2), view);
  EXPECT_EQ(view->parent(), nullptr);
  chart.setMeasurementDevice(-1);
  EXPECT_EQ(registry.viewForCurrentChart(&model), view);
}
