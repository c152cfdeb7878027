// The model's calibration start and reset, the optical-brightener test, the
// measurement conditions and the saved printer and paper names.
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "measurement/MeasurementModel.h"
#include "core/PrinterTypes.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Both readings share L* 95 and a* 0, and b* is 0 under M0, so their distance is simply the size
// of m2b.
KvCT::Patch paperPatch(KvCT::ColorValue* target, double m2b) {
  KvCT::Patch patch;
  patch.addTargetColor(target);
  patch.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(95, 0, 0, 1, 0));
  patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(95, 0, m2b, 1, 0));
  return patch;
}

KvCT::ColorValue* cmyk(double c, double m, double y, double k) {
  return new KvCT::CmykColorValue(std::vector<double>{c, m, y, k});
}

// Goes through the factory and sets the coordinates afterwards. Like cmyk() it returns a new
// object that paperPatch() hands on to the patch as its target.
KvCT::ColorValue* rgb(double r, double g, double b) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_RGB);
  value->setCoordinates({r, g, b});
  return value;
}

}  // namespace

TEST(MeasurementModelOperations, BrightenersAreAnM0ToM2DifferenceAboveOneOnThePaper) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  // The paper is the blank patch: no ink in CMYK, the highest sum in RGB. In the first case the
  // tinted patch is 5 apart but does not count, and the blank one at exactly 1.0 is not above the
  // limit. Of two blank patches the first decides, so 0.2 hides the 4 behind it. A single patch
  // without a target makes the answer false even beside a clear paper patch.
  const struct {
    const char* name;
    int colorSpace;
    QList<KvCT::Patch> patches;
    bool expected;
  } cases[] = {
      {"1.0 apart", 1, {paperPatch(cmyk(20, 0, 0, 0), 5), paperPatch(cmyk(0, 0, 0, 0), 1.0)}, false},
      {"1.01 apart", 1, {paperPatch(cmyk(20, 0, 0, 0), 0), paperPatch(cmyk(0, 0, 0, 0), 1.01)}, true},
      {"the first of two blank patches", 1, {paperPatch(cmyk(0, 0, 0, 0), 0.2), paperPatch(cmyk(0, 0, 0, 0), 4)}, false},
      {"RGB: the highest sum", 0, {paperPatch(rgb(250, 255, 255), 0), paperPatch(rgb(255, 255, 255), 3)}, true},
      {"another colour space", 6, {paperPatch(cmyk(0, 0, 0, 0), 4)}, false},
      {"no colour space", -1, {paperPatch(cmyk(0, 0, 0, 0), 4)}, false},
      {"no patches", 1, {}, false},
      {"a patch without a target", 1, {paperPatch(cmyk(0, 0, 0, 0), 4), KvCT::Patch()}, false},
  };
  for (const auto& c : cases) {
    // The colour space is read from the workflow and not from the chart, so it has to be set anew
    // for each case.
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, c.colorSpace);
    TestChartInfo chart;
    chart.setCorePatches(c.patches);
    MeasurementModel model(nullptr, &chart);
    EXPECT_EQ(model.isOpticalBrightenerPresent(), c.expected) << c.name;
  }
  // A paper read without M2.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  KvCT::Patch onlyM0;
  onlyM0.addTargetColor(cmyk(0, 0, 0, 0));
  onlyM0.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(95, 0, 0, 1, 0));
  TestChartInfo chart;
  chart.setCorePatches({onlyM0});
  // One condition alone leaves no difference to form, so the answer is false.
  EXPECT_FALSE(MeasurementModel(nullptr, &chart).isOpticalBrightenerPresent());
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

TEST(MeasurementModelOperations, CalibrationStartsInKvGAAndResetsToNone) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  chart.setCorePatches({paperPatch(cmyk(0, 0, 0, 0), 1)});
  chart.setMeasurementState(1, WorkflowKind::PrinterProfilePro);
  MeasurementModel model(nullptr, &chart);
  QSignalSpy calibration(&model, &MeasurementModel::sgSetMeasurementCalibration);
  // The chart is already in standard 1, so starting changes nothing: no signal goes out and the
  // readings stay.
  model.startMeasurement();
  EXPECT_EQ(calibration.count(), 0);
  EXPECT_TRUE(chart.hasMeasuredColor());

  chart.setMeasurementState(2, WorkflowKind::PrinterProfilePro);
  // From standard 2 the start switches to 1, announces it and drops the readings, which were taken
  // under the other standard.
  model.startMeasurement();
  ASSERT_EQ(calibration.count(), 1);
  // takeFirst() also empties the spy, so the counts after the resets below start from 0 again.
  EXPECT_EQ(calibration.takeFirst().first().toInt(), 1);
  EXPECT_EQ(chart.getCalibrationStandard(), 1);
  EXPECT_FALSE(chart.hasMeasuredColor());

  // With false the reset does nothing. With true it sends -1 and clears both the measured and the
  // target standard.
  model.resetCalibration(false);
  EXPECT_EQ(calibration.count(), 0);
  model.resetCalibration(true);
  ASSERT_EQ(calibration.count(), 1);
  EXPECT_EQ(calibration.first().first().toInt(), -1);
  EXPECT_EQ(chart.getCalibrationStandard(), -1);
  EXPECT_EQ(chart.getTargetCalibration(), -1);
}

TEST(MeasurementModelOperations, ConditionsOfTheFirstPatchAndCustomForREZ) {
  TestChartInfo chart;
  chart.setCorePatches({paperPatch(cmyk(0, 0, 0, 0), 1)});
  MeasurementModel model(nullptr, &chart);
  // The same list goes into each call, so the exact comparisons also show that old entries are
  // replaced and not appended to.
  QList<int> conditions;
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  model.measurementConditions(conditions);
  EXPECT_EQ(conditions, (QList<int>{0, 2}));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  model.measurementConditions(conditions);
  EXPECT_EQ(conditions, (QList<int>{4}));
  TestChartInfo empty;
  MeasurementModel none(nullptr, &empty);
  // The workflow is still REZ here, yet a chart without patches gives an empty list and not the
  // custom condition 4.
  none.measurementConditions(conditions);
  EXPECT_TRUE(conditions.isEmpty());

  for (int type : {5, 22, 23}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    EXPECT_TRUE(MeasurementModel::isBasicWorkflow()) << type;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_FALSE(MeasurementModel::isBasicWorkflow());
  EXPECT_FALSE(model.pageResetPending());
  // The request only raises a flag that can be queried. It is false on a new model and true after
  // the call.
  model.requestPageReset();
  EXPECT_TRUE(model.pageResetPending());
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

TEST(MeasurementModelOperations, PrinterAndPaperNamesAreSavedAndChosen) {
  WorkflowSettings* settings = WorkflowSettings::instance();
  // The settings are one shared instance, so both name lists are emptied before the test and again
  // at its end.
  settings->setPrinterNames({});
  settings->setPaperNames({});
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  QSignalSpy printers(&model, &MeasurementModel::sgUpdatePrinterComboBox);
  QSignalSpy papers(&model, &MeasurementModel::sgUpdatePaperComboBox);

  // Adding a paper does three things at once: it saves the name, makes it the chosen one and sends
  // one signal for the combo box.
  model.addPaper(QStringLiteral("Gloss 250"));
  EXPECT_EQ(model.paperNames(), QStringList{QStringLiteral("Gloss 250")});
  EXPECT_EQ(model.paperName(), QStringLiteral("Gloss 250"));
  EXPECT_EQ(papers.count(), 1);

  model.addPrinter(QStringLiteral("Press A"));
  EXPECT_EQ(printers.count(), 1);
  // Removing the last saved name empties the list but leaves it as the chosen name, as there is no
  // other to move to.
  model.removePrinter(QStringLiteral("Press A"));
  EXPECT_TRUE(model.printerNames().isEmpty());
  EXPECT_EQ(model.printerName(), QStringLiteral("Press A"));
  model.addPrinter(QStringLiteral("Press B"));
  model.addPrinter(QStringLiteral("Press C"));
  model.removePrinter(QStringLiteral("Press B"));
  EXPECT_EQ(model.printerNames(), QStringList{QStringLiteral("Press C")});
  EXPECT_EQ(model.printerName(), QStringLiteral("Press C"));

  // Saved printer names drop empty entries, paper names keep them.
  settings->setPrinterNames({QString(), QStringLiteral("Press D")});
  settings->setPaperNames({QStringLiteral(""), QStringLiteral("Matte")});
  EXPECT_EQ(model.printerNames(), QStringList{QStringLiteral("Press D")});
  EXPECT_EQ(model.paperNames().size(), 2);

  // A null string leaves the chosen name as it was, while the empty but non-null string in the
  // next call clears it.
  model.setPrinterName(QString());
  EXPECT_EQ(model.printerName(), QStringLiteral("Press C"));
  model.setPrinterName(QStringLiteral(""));
  EXPECT_TRUE(model.printerName().isEmpty());

  // Unknown names fall back to different values: -1 for the printer type and 0 for the paper type.
  model.setPrinterType(QStringLiteral("no such process"));
  EXPECT_EQ(chart.getPrinterType(), -1);
  model.setPaperType(QStringLiteral("no such paper"));
  EXPECT_EQ(chart.getPaperType(), 0);
  const auto& processes = PrinterTypes::instance()->getPrintingProcesses();
  ASSERT_FALSE(processes.isEmpty());
  // last() and lastKey() belong to the same map entry, so the name must be stored as its key and
  // translate back to the same name.
  model.setPrinterType(processes.last());
  EXPECT_EQ(chart.getPrinterType(), processes.lastKey());
  EXPECT_EQ(model.printerTypeName(), processes.last());
  settings->setPrinterNames({});
  settings->setPaperNames({});
}

