// The first- and second-generation handheld pages in real conversations
// with the simulated instruments: the program's own controller from the
// registry, a page of CMYK patches on the virtual print, the simulated user
// scanning each row as the page prepares it (twice, forward and backward, in
// dual scan), and the readings filed against the press's colours.
#include "measurement/tests/HandheldTestSupport.h"
#include "ExportedFunctions.h"

#include "engine/tests/EngineTestSupport.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/WorkflowSettings.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "measurement/ZaDavGen2MeasurementView.h"
#include "measurement/ZaDavMeasurementView.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <memory>
#include <vector>

namespace handheldconversation {

constexpr int kRows = 3;
constexpr int kColumns = 5;

// The ink coverage (0..1) of a place.
std::array<double, 4> inksAt(int row, int column) {
  return {0.1 + 0.2 * column, 0.15 * row + 0.05 * column, 0.8 - 0.15 * column, row == 2 ? 0.3 : 0.0};
}

cmsCIELab pressLab(const std::array<double, 4>& inks, int condition) {
  double lab[3] = {0, 0, 0};
  instrtest::kvCall(VDT_FN(KvSimulatorPrintLab), inks.data(), int64_t(condition), lab);
  return {lab[0], lab[1], lab[2]};
}

class OlderHandheldConversation : public handheldtest::SimulatedHandheld {
 protected:
  void SetUp() override {
    handheldtest::SimulatedHandheld::SetUp();
    enginetest::useBuiltEngine();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    // The simulated user scans as a user would.
    instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), true);
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    // The page's inks row after row; the chart's patches in a handheld
    // chart's own order, strip after strip interleaved (patch k on row
    // k mod rows, column k div rows), as the model lays them out again
    // when a view opens.
    std::vector<double> cmyk;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const std::array<double, 4> inks = inksAt(r, c);
        cmyk.insert(cmyk.end(), inks.begin(), inks.end());
      }
    QList<KvCT::Patch> patches;
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        const std::array<double, 4> inks = inksAt(r, c);
        KvCT::Patch patch;
        patch.location().setPage(1);
        patch.location().setRow(r);
        patch.location().setColumn(c);
        patch.addTargetColor(KvCT::CmykColorValue(
            std::vector<double>{inks[0] * 100, inks[1] * 100, inks[2] * 100, inks[3] * 100}));
        patches.append(patch);
      }
    ASSERT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorAddPage), int64_t(kRows),
                                int64_t(kColumns), cmyk.data()),
              0);
    chart.colorSpace = 1;
    chart.setNumberPatchRows(kRows);
    chart.setNumberPatchColumns(kColumns);
    chart.setCorePatches(patches);
  }
  void TearDown() override {
    instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), false);
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    handheldtest::SimulatedHandheld::TearDown();
  }

  // Every patch holds readings under the conditions, each within ΔE00 0.5
  // of the press.
  void expectPressColours(const std::vector<int>& conditions) {
    const QList<KvCT::Patch>& core = chart.getCorePatches();
    ASSERT_EQ(core.size(), kRows * kColumns);
    for (const KvCT::Patch& patch : core)
      for (int condition : conditions) {
        KvCT::MeasuredColorValue* reading = nullptr;
        KvCT::LabColorValue lab;
        ASSERT_TRUE(patch.measuredColor(eIlluminationMode(condition), reading) && reading &&
                    reading->convertToDefaultLab(lab))
            << patch.location().row() << " " << patch.location().column() << " condition " << condition;
        const std::vector<double>& v = lab.coordinates();
        const cmsCIELab read{v[0], v[1], v[2]};
        const cmsCIELab printed = pressLab(inksAt(patch.location().row(), patch.location().column()), condition);
        EXPECT_LE(cmsCIE2000DeltaE(&read, &printed, 1, 1, 1), 0.5)
            << patch.location().row() << " " << patch.location().column() << " condition " << condition;
      }
  }

  TestChartInfo chart;
  MeasurementModel model{nullptr, &chart};
};

}  // namespace handheldconversation

using namespace handheldconversation;

TEST_F(OlderHandheldConversation, SecondGenerationScansEachRowForwardAndBackward) {
  chart.setMeasurementDevice(4);
  chart.setMeasurementMode(2);
  instrtest::attach("Za Dav 2");
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav", true);
  pump();
  ZaDavGen2MeasurementView view(&model);
  QSignalSpy green(&view, &MeasurementViewBase::sgWorkflowStepSetGreen);
  view.resize(900, 700);
  view.show();
  for (int i = 0; i < 60 && green.isEmpty(); ++i) instrtest::runSimulatorFor(1000);
  ASSERT_EQ(green.count(), 1) << view.form()._messageLabel->text().toStdString();
  EXPECT_EQ(view.form()._messageLabel->text(),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  expectPressColours({0, 1, 2});
  EXPECT_TRUE(boxes.empty());
  view.hide();
}

TEST_F(OlderHandheldConversation, FirstGenerationScansEachRowOnce) {
  chart.setMeasurementDevice(3);
  chart.setMeasurementMode(1);
  instrtest::attach("Za Dav 1");
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav", true);
  pump();
  ZaDavMeasurementView view(&model);
  QSignalSpy green(&view, &MeasurementViewBase::sgWorkflowStepSetGreen);
  view.resize(900, 700);
  view.show();
  pump();
  // The first row by the instrument's button; the user goes on by itself.
  instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav");
  for (int i = 0; i < 60 && green.isEmpty(); ++i) instrtest::runSimulatorFor(1000);
  ASSERT_EQ(green.count(), 1) << view.form()._messageLabel->text().toStdString();
  expectPressColours({0});
  view.hide();
}

// At the shipped tolerance the first-generation page refuses the third row
// scanned where the first is due, keeping none of its readings, and takes
// the first row when it comes; the user then goes on by itself.
TEST_F(OlderHandheldConversation, AWrongRowIsRefusedAndTheRightOneTakenAtTheShippedTolerance) {
  chart.setMeasurementDevice(3);
  chart.setMeasurementMode(1);
  instrtest::attach("Za Dav 1");
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav", true);
  instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), false);
  pump();
  ZaDavMeasurementView view(&model);
  QSignalSpy green(&view, &MeasurementViewBase::sgWorkflowStepSetGreen);
  view.resize(900, 700);
  view.show();
  pump();
  auto scanRow = [](int64_t row) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 0, row, 0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav");
    pump();
  };
  scanRow(2);
  QLabel* message = view.form()._messageLabel;
  EXPECT_EQ(message->text(), QStringLiteral("Error: Reference colors do not match measured values. Make sure you "
                                            "are scanning row 1 and try again "));
  for (const KvCT::Patch& patch : chart.getCorePatches())
    EXPECT_EQ(patch.measuredColors().count(), 0) << patch.location().row() << " " << patch.location().column();

  instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), true);
  scanRow(0);
  for (int i = 0; i < 60 && green.isEmpty(); ++i) instrtest::runSimulatorFor(1000);
  ASSERT_EQ(green.count(), 1) << message->text().toStdString();
  expectPressColours({0});
  view.hide();
}
