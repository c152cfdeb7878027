#pragma once
// The table chart page tested alone: the smallest concrete page over the
// abstract one (its instruction page only), a chart record laid out as the
// table's measurement model lays it out, and the simulated PLUS table with
// box 0 lit under a template of the chart's grid.

#include "measurement/tests/TableRunSupport.h"
#include "ExportedFunctions.h"
#include "measurement/tests/UnfinishableModel.h"
#include "formats/cxf3/tests/FilmChartSupport.h"

#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/Patch.h"
#include "instruments/QeTarvoDeviceController.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "transmissive/Tarvo3TransmissiveMeasurementView.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace tablechartpagetest {

class PageUnderTest : public Tarvo3TransmissiveMeasurementView {
 public:
  using Tarvo3TransmissiveMeasurementView::Tarvo3TransmissiveMeasurementView;
  void setupInstructions() override {
    ++instructionSetUps;
    QPixmap picture(400, 300);
    picture.fill(Qt::darkCyan);
    setInstructionPicture(picture);
    form().instructionVideoStillLabel->setPixmap(picture);
    form().instructionLabel->setText(QStringLiteral("Measure the chart on the table."));
    form().secondaryInstructionLabel->setText(QStringLiteral("Click 'Continue' when you are ready to measure."));
    setInstructionVideoName(QStringLiteral("Tarvo_with_LigtBox_and_Chart"));
  }
  // The base's answer, kept.
  int onCornerPositionsSet(KorvelDevice::QeTarvo3DeviceController* controller) override {
    cornerResults.push_back(Tarvo3TransmissiveMeasurementView::onCornerPositionsSet(controller));
    return cornerResults.back();
  }
  int instructionSetUps = 0;
  std::vector<int> cornerResults;
};

// A CMYK patch of the chart.
inline KvCT::Patch cmykPatch(int i) {
  const double percent[4] = {double(i * 37 % 100), double(i * 53 % 100), double(i * 71 % 100), (i % 4) * 10.0};
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::CmykColorValue(percent, 4));
  return patch;
}

class TableChartPage : public ::testing::Test {
 protected:
  static constexpr int kRows = 3, kColumns = 5;
  static constexpr double kCellMm = 20.0;

  void SetUp() override {
    filmtest::loadFilmEngines();
    // The engine's profile checks as a fresh process has them: a refusal by
    // an earlier test in this process holds them back for two seconds.
    VantorSDKWrapper::instance()->onEnableProfileErrorDialogs();
    Utilities::setSoundPlayer([this] { ++alerts; });
    Utilities::setSleeper([](unsigned) {});
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
    steps.setCurrentStep(Step::TarvoTransMeasurement);
    layChart(kRows * kColumns);
  }
  void TearDown() override {
    page.reset();
    instrtest::detachAndSettle();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    Utilities::setSoundPlayer(nullptr);
    Utilities::setSleeper(nullptr);
  }
  // The chart on the grid of the template: its patches, and the light
  // box's blank cells as the patch set makes them.
  void layChart(int patches) {
    QList<KvCT::Patch> list;
    for (int i = 0; i < patches; ++i) list << cmykPatch(i);
    chart.colorSpace = 1;
    chart.setMeasurementDevice(8);
    chart.setNumberPatchRows(kRows);
    chart.setNumberPatchColumns(kColumns);
    chart.setPatchSizeWidthValue(kCellMm);
    chart.setPatchSizeHeightValue(kCellMm);
    chart.setPatches(list, KvCT::kPatchKindCore);
    chart.setPatches(TestChartWrapper::createBlankPatches(chart.getTestChartType(), kRows, kColumns),
                     KvCT::kPatchKindLightTable);
  }
  // The PLUS table attached, calibrated, with the lit box and its template.
  void attachTable() {
    instrtest::attach("Qe Tarvo 3 PLUS");
    instrtest::kvCall(VDT_FN(KvSimulatorSetFirmwareVersion), "Qe Tarvo 3", "263");
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 0, 5000.0,
                                   2000.0, 10.0)));
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxOn), 0, true)));
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxTemplate), kRows, kColumns,
                                   kCellMm)));
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Qe Tarvo 3", true);
    tablerun::pump();
  }
  // The page of the kind, shown.
  void makePage(int kind) {
    page = std::make_unique<PageUnderTest>(&model, kind);
    page->resize(1200, 800);
    page->show();
    tablerun::pump();
  }
  KorvelDevice::QeTarvo3DeviceController* table() { return Tarvo3TransmissiveMeasurementView::tableController(); }

  WorkflowModel steps{nullptr, nullptr, nullptr};
  TestChartInfo chart;
  measurementtest::UnfinishableModel<Tarvo3TransmissiveMeasurementModel> model{nullptr, &chart};
  std::unique_ptr<PageUnderTest> page;
  int alerts = 0;  // alert sounds played (each alert is three)
};

}  // namespace tablechartpagetest
