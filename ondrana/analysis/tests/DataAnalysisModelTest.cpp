/*
 * Checks the state DataAnalysisModel keeps for role 1 (set A) and role 2 (set B), and the caller's
 * records it works on. Selected conditions and offered choices go both into the model and into the
 * current WorkFlow, which must exist first and counts the roles from 0. The chart and printer QA
 * records stay owned by the test and are read or changed in place; the last test edits them
 * between exports, and the next export follows the change.
 */
#include "analysis/DataAnalysisModel.h"
#include "core/DeviceColorValues.h"
#include "engine/Exception.h"
#include "formats/cgats/IDEAllianceOptionsInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/PrinterQAInfo.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "formats/cgats/XMLIDEAllianceFile.h"
#include "instruments/DeviceSDKWrapper.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <QSignalSpy>

#include <gtest/gtest.h>

// Needs a process without a WorkFlow at this point: both setters pass their value on to it and
// throw when there is none.
TEST(DataAnalysisModel, SelectingAConditionWithoutWorkflowThrows) {
  DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
  EXPECT_THROW(model.setSelectedMeasurementCondition(1, 2), Exception);
  EXPECT_THROW(model.setMeasurementConditionChoices(1, {eIlluminationM1}), Exception);
}

TEST(DataAnalysisModel, SelectedConditionIsRecordedPerRoleInTheWorkflow) {
  WorkFlow* workflow = WorkFlow::createInstance(WorkflowKind::DataAnalysis);
  // No conditions are offered: with the check on, the resolve step would
  // clear the mismatch text at once.
  workflow->setMismatchCheckEnabled(false);
  DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
  QSignalSpy updatedA(&model, &DataAnalysisModel::sgUpdateDataSetA);
  QSignalSpy updatedB(&model, &DataAnalysisModel::sgUpdateDataSetB);
  EXPECT_EQ(model.getSelectedMeasurementCondition(1), -1);
  // Role 0 belongs to neither set and gives 0, whereas a role with nothing selected gives -1.
  EXPECT_EQ(model.getSelectedMeasurementCondition(0), 0);

  model.setSelectedMeasurementCondition(1, 2);
  model.setSelectedMeasurementCondition(2, 1);
  EXPECT_EQ(model.getSelectedMeasurementCondition(1), 2);
  EXPECT_EQ(model.getSelectedMeasurementCondition(2), 1);
  EXPECT_EQ(workflow->measurementCondition(0), 2);
  EXPECT_EQ(workflow->measurementCondition(1), 1);
  EXPECT_EQ(updatedA.count(), 1);
  EXPECT_EQ(updatedB.count(), 1);
  // A has 2 and B has 1, so the workflow holds a mismatch text; setting A to 1 below empties it.
  EXPECT_FALSE(workflow->mismatchMessage.isEmpty());

  // A later selection replaces the recorded one.
  model.setSelectedMeasurementCondition(1, 1);
  EXPECT_EQ(workflow->measurementCondition(0), 1);
  EXPECT_TRUE(workflow->mismatchMessage.isEmpty());

  // Role 3 signals for neither set: A's count of 2 comes from the two selections for role 1.
  model.setSelectedMeasurementCondition(3, 0);
  EXPECT_EQ(updatedA.count(), 2);
  EXPECT_EQ(updatedB.count(), 1);
}

TEST(DataAnalysisModel, ConditionChoicesAreKeptPerRoleAndOfferedToTheWorkflow) {
  WorkFlow* workflow = WorkFlow::createInstance(WorkflowKind::PrinterQA);
  DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
  // Filled beforehand to show that a failed lookup leaves the caller's list as it was.
  KvCT::IlluminationModeList choices{eIlluminationM0};
  EXPECT_FALSE(model.getMeasurementConditionChoices(2, choices));
  EXPECT_EQ(choices, KvCT::IlluminationModeList({eIlluminationM0}));

  model.setMeasurementConditionChoices(1, {eIlluminationM1, eIlluminationM2});
  model.setMeasurementConditionChoices(2, {eIlluminationM2});
  ASSERT_TRUE(model.getMeasurementConditionChoices(2, choices));
  EXPECT_EQ(choices, KvCT::IlluminationModeList({eIlluminationM2}));
  KvCT::IlluminationModeList inWorkflow;
  workflow->illuminationModes(0, inWorkflow);
  EXPECT_EQ(inWorkflow, KvCT::IlluminationModeList({eIlluminationM1, eIlluminationM2}));
  workflow->illuminationModes(1, inWorkflow);
  EXPECT_EQ(inWorkflow, KvCT::IlluminationModeList({eIlluminationM2}));
  EXPECT_TRUE(workflow->haveCommonIlluminationMode());
}

TEST(DataAnalysisModel, CalibrationStandardsLiveInTheChartRecord) {
  TestChartInfo chart;
  DataAnalysisModel model(nullptr, &chart, nullptr, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::DataAnalysis, 1);
  // B is set first, so that a value shared by both sets would show up as 3 instead of 1 once A is
  // set.
  model.setDataSetBCalibrationStandard(1);
  model.setDataSetACalibrationStandard(3);
  EXPECT_EQ(model.getDataSetACalibrationStandard(), 3);
  EXPECT_EQ(model.getDataSetBCalibrationStandard(), 1);
  // Under this kind the two sets share one standard: setting A alone turns B's 1 into 3.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  model.setDataSetACalibrationStandard(3);
  EXPECT_EQ(model.getDataSetBCalibrationStandard(), 3);
}

TEST(DataAnalysisModel, ClearingADataSetKeepsItsChoices) {
  WorkFlow* workflow = WorkFlow::createInstance(WorkflowKind::DataAnalysis);
  DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
  model.getDataSetA().append(KvCT::Patch());
  model.setDataSetAFileName(QStringLiteral("/m/a.mxf"));
  model.setMeasurementConditionChoices(1, {eIlluminationM1});
  model.setSelectedMeasurementCondition(1, 1);
  // Made after the selection above, which signals too, so the one signal counted is from the
  // clearing.
  QSignalSpy updatedA(&model, &DataAnalysisModel::sgUpdateDataSetA);
  model.clearDataSetA();
  EXPECT_TRUE(model.getDataSetA().isEmpty());
  EXPECT_TRUE(model.getDataSetAFileName().isEmpty());
  EXPECT_EQ(model.getSelectedMeasurementCondition(1), -1);
  EXPECT_EQ(updatedA.count(), 1);
  KvCT::IlluminationModeList choices;
  EXPECT_TRUE(model.getMeasurementConditionChoices(1, choices));
  // The workflow keeps what was recorded.
  EXPECT_EQ(workflow->measurementCondition(0), 1);
}

TEST(DataAnalysisModel, ProcessWideInstance) {
  EXPECT_EQ(DataAnalysisModel::instance(), nullptr);
  {
    // The block ends the model's life before the last check: its destructor must reset the
    // instance pointer, or instance() would dangle. setInstance takes no ownership, as the model
    // lives on the stack.
    DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
    DataAnalysisModel::setInstance(&model);
    EXPECT_EQ(DataAnalysisModel::instance(), &model);
  }
  EXPECT_EQ(DataAnalysisModel::instance(), nullptr);
}

TEST(DataAnalysisModel, ClearingThePrinterQAInfoEmptiesItsRecord) {
  PrinterQAInfo printerQA;
  // These values all differ from the cleared ones, so each check below proves a change.
  printerQA.controlWedgeType = 2;
  printerQA.referenceFileName = QStringLiteral("wedge.mxf");
  printerQA.controlWedgePatches.append(KvCT::Patch());
  printerQA.referencePatches.append(KvCT::Patch());
  DataAnalysisModel model(nullptr, nullptr, &printerQA, nullptr);
  model.clearPrinterQAInfo();
  EXPECT_EQ(printerQA.controlWedgeType, -1);
  EXPECT_TRUE(printerQA.referenceFileName.isEmpty());
  EXPECT_TRUE(printerQA.controlWedgePatches.isEmpty());
  EXPECT_TRUE(printerQA.referencePatches.isEmpty());

  // No check follows: the test passes if the call with a null record returns.
  DataAnalysisModel withoutRecord(nullptr, nullptr, nullptr, nullptr);
  withoutRecord.clearPrinterQAInfo();
}

TEST(DataAnalysisModel, QualityReportExportWritesThePrinterQARecord) {
  const auto measuredCyan = [](double l) {
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{100, 0, 0, 0}));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, &patch);
    measured->addColorValue(new KvCT::LabColorValue(std::vector<double>{l, -37, -50}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    patch.addMeasuredColor(measured);
    return patch;
  };
  PrinterQAInfo printerQA;
  // Both patches have the target {100, 0, 0, 0}, which makes them one pair and thus one Sample;
  // the report names it Cyan from the target, as no name is given here.
  printerQA.controlWedgePatches = {measuredCyan(55.5)};
  printerQA.referencePatches = {measuredCyan(55)};
  TestChartInfo chart;
  DataAnalysisModel model(nullptr, &chart, &printerQA, nullptr);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("NewIDEALLianceReport.xml"));
  IDEAllianceOptionsInfo options;
  // The ampersand has to be escaped in the XML, or setContent would fail to parse the report;
  // reading the attribute back gives the plain text again.
  options.companyName = QStringLiteral("Print & Co");
  ASSERT_TRUE(model.exportIDEAllianceReport(path, &options));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QDomDocument document;
  // true turns on namespace processing, without which elementsByTagNameNS would find nothing.
  ASSERT_TRUE(document.setContent(&file, true));
  const QDomNodeList samples = document.elementsByTagNameNS(
      QString::fromLatin1(XMLIDEAllianceFile::kNamespaces[XMLIDEAllianceFile::kQualityReport].uri),
      QStringLiteral("Sample"));
  ASSERT_EQ(samples.size(), 1);
  EXPECT_EQ(samples.item(0).toElement().attribute(QStringLiteral("Name")), QStringLiteral("Cyan"));
  // If the element is missing, item(0) is a null node and the attribute an empty string, so the
  // check fails without a crash.
  EXPECT_EQ(document.elementsByTagName(QStringLiteral("PrintedBy")).item(0).toElement().attribute(
                QStringLiteral("CompanyName")),
            options.companyName);
  // The chart's instrument by the name the print-QA workflow lists it under.
  chart.setMeasurementDevice(eZaDav3Plus);
  const QString named = dir.filePath(QStringLiteral("named.xml"));
  ASSERT_TRUE(model.exportIDEAllianceReport(named, &options));
  QFile namedFile(named);
  ASSERT_TRUE(namedFile.open(QIODevice::ReadOnly));
  QDomDocument namedDocument;
  ASSERT_TRUE(namedDocument.setContent(&namedFile, true));
  const QString instrument =
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA).value(eZaDav3Plus);
  // Needed because an unknown device and a missing attribute both give empty strings, which would
  // then compare equal.
  EXPECT_FALSE(instrument.isEmpty());
  EXPECT_EQ(namedDocument.elementsByTagName(QStringLiteral("MeasurementDevice")).item(0).toElement().attribute(
                QStringLiteral("Model")),
            instrument);

  // A reference of another target makes no report.
  printerQA.referencePatches.first().clearTargets();
  // The reference is now magenta while the wedge stays cyan, so no pair is left; the export
  // returns false and leaves no file behind.
  printerQA.referencePatches.first().addTargetColor(KvCT::CmykColorValue(std::vector<double>{0, 100, 0, 0}));
  EXPECT_FALSE(model.exportIDEAllianceReport(dir.filePath(QStringLiteral("other.xml")), &options));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.xml"))));
}
