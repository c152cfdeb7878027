// Finishing a print-QA measurement of the control wedge: readings of another
// print are refused before anything of them is committed, unless the user
// already confirmed them as the chart when the page asked.
#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include "engine/tests/EngineTestSupport.h"

#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Patch 0 read as a spectrum of a light grey, patch 1 as a mid grey
// L*a*b*, patch 2 unread; every target a deep blue. Measured in KvGA, to be
// finished in another standard.
TestChartInfo greyReadingsOfBlueTargets() {
  TestChartInfo chart;
  std::vector<double> values;
  for (int i = 0; i < 36; ++i) values.push_back(0.4 + 0.005 * i);
  KvCT::Patch spectral;
  spectral.addMeasuredColor(eIlluminationM2,
                            new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0),
                                                         kCalibrationStandardKvGA));
  KvCT::Patch lab;
  lab.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(50, 1, 2, 1, 0));
  QList<KvCT::Patch> patches{spectral, lab, KvCT::Patch()};
  for (KvCT::Patch& patch : patches) patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{100, 100, 0, 0}));
  chart.setCorePatches(patches);
  chart.setMeasurementState(1, WorkflowKind::PrinterQA);
  chart.setTargetCalibration(2);
  return chart;
}

class PrintQAFinalize : public ::testing::Test {
 protected:
  void SetUp() override {
    // The targets' colours are estimated by the engine.
    enginetest::useBuiltEngine();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
    printerQA.controlWedgeType = 1;
    ReferenceQASettingsModel::setInstance(&qa);
  }
  void TearDown() override {
    ReferenceQASettingsModel::setInstance(nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  int readPatches() {
    int n = 0;
    for (const KvCT::Patch& patch : chart.getCorePatches()) n += patch.measuredColorCount() > 0 ? 1 : 0;
    return n;
  }

  TestChartInfo chart = greyReadingsOfBlueTargets();
  PrinterQAInfo printerQA;
  ReferenceQASettingsModel qa{nullptr, &chart, &printerQA};
};

}  // namespace

// Readings refused as another print's leave everything as it was before the
// finish: no conversion committed or announced, no wedge announced. When
// the user already confirmed them as the chart, they are kept and finished;
// the confirmation holds for that finish only.
TEST_F(PrintQAFinalize, AWrongChartIsRefusedBeforeAnythingIsCommittedUnlessTheUserConfirmedIt) {
  MeasurementModel model(nullptr, &chart);
  QSignalSpy calibration(&model, &MeasurementModel::sgSetMeasurementCalibration);
  int wedges = 0;
  QObject::connect(&model, &MeasurementModel::sgControlWedgeMeasurementDropped, [&] { ++wedges; });

  EXPECT_FALSE(model.finalizeMeasurement());
  EXPECT_TRUE(model.refusal().startsWith(QStringLiteral("The measured colors differ significantly")))
      << model.refusal().toStdString();
  EXPECT_EQ(calibration.count(), 0);
  EXPECT_EQ(chart.getCalibrationStandard(), 1);
  EXPECT_EQ(wedges, 0);
  EXPECT_EQ(readPatches(), 0);

  chart = greyReadingsOfBlueTargets();
  model.confirmChartColours();
  ASSERT_TRUE(model.finalizeMeasurement()) << model.refusal().toStdString();
  EXPECT_TRUE(model.refusal().isEmpty());
  EXPECT_EQ(readPatches(), 2);
  ASSERT_EQ(calibration.count(), 1);
  EXPECT_EQ(chart.getCalibrationStandard(), 2);
  EXPECT_EQ(wedges, 1);

  // A later finish of readings the user did not confirm is refused again.
  EXPECT_FALSE(model.finalizeMeasurement());
  EXPECT_EQ(readPatches(), 0);
}

// Readings that cannot all be compared with the wedge's colours are refused
// with a word of why, not taken as the wedge's (a comparison that failed
// passed before); targets of more inks than the estimate knows have no
// colour to compare with and no longer count as a perfect match: the wedge
// is judged by its other patches, and a wedge of such targets only is taken
// as it always was.
TEST_F(PrintQAFinalize, ReadingsThatCannotAllBeComparedAreRefusedWithWhy) {
  const QString why = QStringLiteral("The measured colors could not be compared with those of the control wedge");
  const QString differ = QStringLiteral("The measured colors differ significantly from those of the control wedge");
  const struct {
    const char* what;
    std::function<void(QList<KvCT::Patch>&)> change;
    const QString& refusal;  // empty: taken
  } cases[] = {
      {"a reading without a target", [](QList<KvCT::Patch>& patches) { patches[1].clearTargets(); }, why},
      {"six inks beside a four that matches",
       [](QList<KvCT::Patch>& patches) {
         patches[1].clearTargets();
         KvCT::ColorValue* six = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_6Color);
         six->setCoordinates({100, 100, 0, 0, 10, 20});
         patches[1].addTargetColor(six);  // the patch owns it
       },
       QString()},
      {"six inks beside a four that differs",
       [](QList<KvCT::Patch>& patches) {
         patches[0].clearTargets();
         patches[0].addTargetColor(KvCT::CmykColorValue(std::vector<double>{100, 100, 0, 0}));
         patches[1].clearTargets();
         KvCT::ColorValue* six = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_6Color);
         six->setCoordinates({100, 100, 0, 0, 10, 20});
         patches[1].addTargetColor(six);
       },
       differ},
      {"six inks only",
       [](QList<KvCT::Patch>& patches) {
         for (KvCT::Patch& patch : patches) {
           patch.clearTargets();
           KvCT::ColorValue* six = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_6Color);
           six->setCoordinates({100, 100, 0, 0, 10, 20});
           patch.addTargetColor(six);
         }
       },
       QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    chart = greyReadingsOfBlueTargets();
    // The light grey's patch matches its target: alone it would pass.
    chart.getCorePatches()[0].clearTargets();
    chart.getCorePatches()[0].addTargetColor(KvCT::CmykColorValue(std::vector<double>{0, 0, 0, 0}));
    c.change(chart.getCorePatches());
    MeasurementModel model(nullptr, &chart);
    QSignalSpy calibration(&model, &MeasurementModel::sgSetMeasurementCalibration);
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(model.finalizeMeasurement()) << model.refusal().toStdString();
      EXPECT_TRUE(model.refusal().isEmpty());
      EXPECT_GT(readPatches(), 0);
      continue;
    }
    EXPECT_FALSE(model.finalizeMeasurement());
    EXPECT_TRUE(model.refusal().startsWith(c.refusal)) << model.refusal().toStdString();
    EXPECT_EQ(calibration.count(), 0);
    EXPECT_EQ(readPatches(), 0);
  }
}
