#include "core/ColorValue.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "formats/cxf3/tests/OutsideDocuments.h"
#include "formats/cxf3/tests/StructureDamages.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/REZInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "workflow/tests/LogLines.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/PatchCollection.h"
#include "core/ProfileSettingsInfo.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "core/MeasuredColor.h"
#include "settings/Utilities.h"
#include "transmissive/LightBoxProcessing.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <iostream>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

using namespace cxftest;
using namespace filmtest;

namespace {

QString filmFile(const QString& name) { return vdt::test::makeTempFolder(QStringLiteral("cxffilm")) + "/" + name; }

bool labOf(const KvCT::Patch& patch, std::vector<double>& lab) {
  for (int i = 0; i < patch.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (patch.measuredColorByIndex(i, measured) && measured && measured->colorValue(KvCT::KvCS_Lab, value)) {
      lab = value->coordinates();
      return true;
    }
  }
  return false;
}


QString savedFilmChart(const QString& name, TestChartInfo& chart, RecordedLog& log) {
  const QString file = filmFile(name);
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setSession(WorkflowModel::session());
  document.setPath(file);
  EXPECT_TRUE(document.saveChart(chart));
  return file;
}

bool loadFilmFile(const QString& file, TestChartInfo& chart, int step, RecordedLog& log) {
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setSession(WorkflowModel::session());
  document.setPath(file);
  return document.load(chart, toStep(step));
}

// The eight film lists by the short names the step tables use, in the order
// of eightKinds().
std::array<QString, 8> filmKindNames() {
  return {KvCT::kPatchKindCore,          KvCT::kPatchKindSecondChart,         KvCT::kPatchKindLightTable,
          KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindEmissiveSpot,        KvCT::kPatchKindReflectiveBackspot,
          KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindViewingEmissiveSpot};
}

// One step's lists that hold targets and that hold measurements.
struct FilmStepLists {
  int step;
  QStringList targets;
  QStringList measurements;
};

}  // namespace

// ---- Which lists a step reads --------------------------------------------------

TEST(Cxf3TransmissiveSteps, TargetsAndMeasurementsByStep) {
  const auto [C, S2, LT, RS, ES, RB, VR, VE] = filmKindNames();
  const QStringList first{C, LT, RS, ES, RB};
  const QStringList eight = eightKinds();
  const QStringList all = KvCT::PatchCollection().getKinds();
  using Row = FilmStepLists;
  const Row rows[] = {
      {59, first, {}},
      {60, first, {LT, RS, ES}},
      {61, first, first},
      {62, first, first},
      {63, first + QStringList{S2}, first},
      {64, first + QStringList{S2}, first + QStringList{S2}},
      {65, eight, eight},
      {66, eight, all},
      {67, eight, all},
      {68, {C, LT, RS, RB, VR, VE}, all},
      {69, {C, LT}, all},
      {70, {C, LT, RS, RB}, all},
      {71, {C, LT, RS, RB}, all},
      {72, {C, LT, RS, RB}, all},
      {73, eight, all},
      {76, eight, all},
  };
  for (const Row& row : rows)
    for (const QString& kind : all) {
      EXPECT_EQ(Cxf3TransmissiveMeasurementFile1_1::stepHasTargets(toStep(row.step), kind), row.targets.contains(kind))
          << "step " << row.step << " targets of " << kind.toStdString();
      EXPECT_EQ(Cxf3TransmissiveMeasurementFile1_1::stepHasMeasurements(toStep(row.step), kind),
                row.measurements.contains(kind))
          << "step " << row.step << " measurements of " << kind.toStdString();
    }
}

// A chart saved once, loaded in each step: the lists that come back with
// targets and with measurements. Steps whose attribute reading yields no
// list counts (62, 66, 74, 75) are left to the chart record.
TEST(Cxf3TransmissiveSteps, SaveThenLoadPerStep) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  const QString file = savedFilmChart(QStringLiteral("steps.mxf"), chart, log);
  EXPECT_EQ(schemaErrors(file), "");
  int version = 0;
  std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> opened(Cxf3TransmissiveMeasurementFile1_1::open(file, version));
  ASSERT_TRUE(opened);
  EXPECT_EQ(version, 3);

  const auto [C, S2, LT, RS, ES, RB, VR, VE] = filmKindNames();
  const QStringList first{C, LT, RS, ES, RB};
  using Row = FilmStepLists;
  const Row rows[] = {
      {59, first, {}},
      {60, first, {LT, RS, ES}},
      {61, first, first},
      {63, first + QStringList{S2}, first},
      {64, first + QStringList{S2}, first + QStringList{S2}},
      {65, eightKinds(), eightKinds()},
      {67, eightKinds(), eightKinds()},
      {68, {C, LT, RS, RB, VR, VE}, {C, LT, RS, RB, VR, VE}},
      {69, {C, LT}, {C, LT}},
      {70, {C, LT, RS, RB}, {C, LT, RS, RB}},
      {72, {C, LT, RS, RB}, {C, LT, RS, RB}},
      {73, eightKinds(), eightKinds()},
  };
  for (const Row& row : rows) {
    TestChartInfo loaded;
    // A list the step does not read is emptied in the caller's chart.
    loaded.setPatches(repeated(4, {}), VE);
    ASSERT_TRUE(loadFilmFile(file, loaded, row.step, log)) << "step " << row.step;
    for (const QString& kind : eightKinds()) {
      const QList<KvCT::Patch>& list = loaded.getCollectionPatches(kind);
      const std::string what = "step " + std::to_string(row.step) + " " + kind.toStdString();
      if (!row.targets.contains(kind)) {
        EXPECT_TRUE(list.isEmpty()) << what;
        continue;
      }
      ASSERT_EQ(list.size(), chart.getCollectionPatches(kind).size()) << what;
      EXPECT_TRUE(hasTarget(list)) << what;
      EXPECT_EQ(isMeasured(list), row.measurements.contains(kind)) << what;
    }
    // The calibration comes with the first measurements read.
    if (!row.measurements.isEmpty())
      EXPECT_EQ(loaded.getAnchorCalibration(), kCalibrationStandardKvGA) << row.step;
    EXPECT_EQ(loaded.getTitle(), QStringLiteral("steps"));
  }

  // Step 65 gives every spectrum back as written.
  TestChartInfo all;
  ASSERT_TRUE(loadFilmFile(file, all, 65, log));
  const QList<KvCT::Patch>& core = all.getCollectionPatches(C);
  const QList<KvCT::Patch>& written = chart.getCollectionPatches(C);
  for (int i : {0, 17, int(written.size()) - 1}) {
    const Spectrum a = spectrumOf(core.at(i), eIlluminationEmissive), b = spectrumOf(written.at(i), eIlluminationEmissive);
    ASSERT_EQ(a.size(), b.size());
    for (size_t band = 0; band < a.size(); ++band)
      EXPECT_NEAR(a[band], b[band], 1e-6 * std::max(1.0, std::fabs(b[band])));
  }
  EXPECT_EQ(spectrumOf(all.getCollectionPatches(VE).first(), eIlluminationAmbient).size(), 36u);
  EXPECT_EQ(spectrumOf(all.getCollectionPatches(RB).first(), eIlluminationM1).size(), 36u);
  EXPECT_EQ(all.getMediaType(), 1);
  EXPECT_TRUE(all.getViewingLightboxMeasurementsUsed());
}

// ---- The light source as the white of the L*a*b* values -------------------------

// A clear film patch passes the whole light, the others a flat half and a
// flat fifth of it. Relative to the light source (and adapted to D50) their
// L*a*b* is neutral with L* = 116 f^(1/3) - 16: 100, 76.07 and 51.84; seen
// against D50 instead, the warm light would make them strongly yellow.
TEST(Cxf3TransmissiveLab, ChartReadingsAreSeenAgainstTheLightSource) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  const Spectrum light = warmLight();
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterTransmissiveProfile);
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  QList<KvCT::Patch> core;
  for (double part : {1.0, 0.5, 0.2})
    core.append(filmPatch({0, 0, 0, 100 * (1 - part)}, {{eIlluminationEmissive, scaled(light, part)}}));
  chart.setPatches(core, KvCT::kPatchKindCore);
  chart.setPatches(repeated(2, {{eIlluminationEmissive, scaled(light, 0.25)}}), KvCT::kPatchKindLightTable);
  chart.setPatches(repeated(2, {{eIlluminationM0, flat(0.8)}, {eIlluminationM1, flat(0.8)}}),
                   KvCT::kPatchKindReflectiveSpot);
  // The box with the light's own spot reading, as the handheld reads it, and
  // without (the box alone, as the table reads it).
  const QString boxAlone = savedFilmChart(QStringLiteral("box alone.mxf"), chart, log);
  chart.setPatches(repeated(1, {{eIlluminationEmissive, light}}), KvCT::kPatchKindEmissiveSpot);
  const QString file = savedFilmChart(QStringLiteral("lab.mxf"), chart, log);

  TestChartInfo loaded;
  ASSERT_TRUE(loadFilmFile(file, loaded, 61, log));
  const double expectedL[] = {100.0, 116.0 * std::cbrt(0.5) - 16.0, 116.0 * std::cbrt(0.2) - 16.0};
  const QList<KvCT::Patch>& read = loaded.getCollectionPatches(KvCT::kPatchKindCore);
  ASSERT_EQ(read.size(), 3);
  for (int i = 0; i < 3; ++i) {
    std::vector<double> lab;
    ASSERT_TRUE(labOf(read.at(i), lab)) << i;
    EXPECT_NEAR(lab[0], expectedL[i], 0.05) << i;
    EXPECT_NEAR(lab[1], 0.0, 0.05) << i;
    EXPECT_NEAR(lab[2], 0.0, 0.05) << i;
  }
  // The light box is seen against the light's spot reading, as its page
  // measures it, not against the chart's clear patch: a quarter of it, in
  // every step that reads the box.
  std::vector<double> lab;
  ASSERT_TRUE(labOf(loaded.getCollectionPatches(KvCT::kPatchKindLightTable).first(), lab));
  EXPECT_NEAR(lab[0], 116.0 * std::cbrt(0.25) - 16.0, 0.05);
  // Spot readings are not seen against the light: their L*a*b* is the one the
  // calibration step gives a reflectance, a flat 0.8 under D50.
  ASSERT_TRUE(labOf(loaded.getCollectionPatches(KvCT::kPatchKindReflectiveSpot).first(), lab));
  EXPECT_NEAR(lab[0], 116.0 * std::cbrt(0.8) - 16.0, 0.05);

  TestChartInfo lightBoxStep;
  ASSERT_TRUE(loadFilmFile(file, lightBoxStep, 60, log));
  ASSERT_TRUE(labOf(lightBoxStep.getCollectionPatches(KvCT::kPatchKindLightTable).first(), lab));
  EXPECT_NEAR(lab[0], 116.0 * std::cbrt(0.25) - 16.0, 0.05);
  EXPECT_NEAR(lab[2], 0.0, 0.05);
  EXPECT_FALSE(isMeasured(lightBoxStep.getCollectionPatches(KvCT::kPatchKindCore)));
  // Without the light's spot the box's first reading is its white, in the
  // chart's step as in the box's.
  for (const int step : {61, 60}) {
    TestChartInfo alone;
    ASSERT_TRUE(loadFilmFile(boxAlone, alone, step, log));
    ASSERT_TRUE(labOf(alone.getCollectionPatches(KvCT::kPatchKindLightTable).first(), lab)) << step;
    EXPECT_NEAR(lab[0], 100.0, 0.05) << step;
    EXPECT_NEAR(lab[2], 0.0, 0.05) << step;
  }
}

// ---- Placeholders --------------------------------------------------------------

TEST(Cxf3TransmissivePlaceholders, AChartWithoutListsSavesOnlyTheUndefinedTarget) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo empty;
  empty.colorSpace = 1;
  const QString file = savedFilmChart(QStringLiteral("empty.mxf"), empty, log);
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  EXPECT_TRUE(text.contains("TargetNotYetDefined"));
  EXPECT_FALSE(text.contains("_Target"));
  EXPECT_FALSE(text.contains("_Measurement"));
  EXPECT_TRUE(text.contains("Media_Type"));
  EXPECT_EQ(schemaErrors(file), "");
}

// Every list is written in the record's colour space; a record that says
// RGB over CMYK lists is refused, the list named in the log.
TEST(Cxf3TransmissivePlaceholders, AListOfAnotherColourSpaceIsRefusedAndNamed) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, false);
  chart.colorSpace = 0;
  const QString file = filmFile(QStringLiteral("other-space.mxf"));
  QFile::remove(file);
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setSession(WorkflowModel::session());
  document.setPath(file);
  EXPECT_FALSE(document.saveChart(chart));
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_TRUE(logFileText("Logger.txt").contains(
      QLatin1String("Error saving the Core targets in the chart's colour space (0).")));
}

TEST(Cxf3TransmissivePlaceholders, ListsWithoutTargetsStillReadTheirMeasurements) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterTransmissiveProfile);
  QList<KvCT::Patch> light = repeated(3, {{eIlluminationEmissive, warmLight()}});
  const QString file = filmFile(QStringLiteral("untargeted.mxf"));
  {
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    ASSERT_TRUE(document.addCustomAttributes({{QStringLiteral("NumberLightTablePatches"), QStringLiteral("3")},
                                              {QStringLiteral("numberCorePatches"), QStringLiteral("2")}}));
    ASSERT_TRUE(document.addUndefinedTarget());
    ASSERT_TRUE(document.save(eIlluminationEmissive, QStringLiteral("LightTable_Measurement"), light, chart));
    ASSERT_TRUE(document.write());
  }
  TestChartInfo loaded;
  ASSERT_TRUE(loadFilmFile(file, loaded, 60, log));
  const QList<KvCT::Patch>& read = loaded.getCollectionPatches(KvCT::kPatchKindLightTable);
  ASSERT_EQ(read.size(), 3);
  EXPECT_EQ(read.first().targetCount(), 0);
  EXPECT_EQ(spectrumOf(read.last(), eIlluminationEmissive), warmLight());
  // The chart has a count but neither targets nor measurements here.
  EXPECT_TRUE(loaded.getCollectionPatches(KvCT::kPatchKindCore).isEmpty());
}

TEST(Cxf3TransmissivePlaceholders, UnmeasuredListsLoadAsTargetsWithAMessage) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 0, false, false);
  const QString file = savedFilmChart(QStringLiteral("targets.mxf"), chart, log);
  EXPECT_TRUE(log.has(QStringLiteral("No measurements to save.")));
  TestChartInfo loaded;
  ASSERT_TRUE(loadFilmFile(file, loaded, 61, log));
  EXPECT_TRUE(hasTarget(loaded.getCollectionPatches(KvCT::kPatchKindCore)));
  EXPECT_FALSE(isMeasured(loaded.getCollectionPatches(KvCT::kPatchKindCore)));
  EXPECT_TRUE(log.has(QStringLiteral("No measurements found for Core")));
}

// A film step's save in which one list was not measured (in that run) saves
// the others' readings and that list's targets: the log names the list and
// does not call the save one with no measurements.
TEST(Cxf3TransmissivePlaceholders, AListWithoutReadingsIsNamedAndTheSaveIsNoFailure) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  const QString unread = KvCT::kPatchKindViewingEmissiveSpot;
  chart.setPatches(repeated(1, {}), unread);
  chart.updateAllPatches();
  const QString file = savedFilmChart(QStringLiteral("one-unread.mxf"), chart, log);
  EXPECT_EQ(schemaErrors(file), "");
  EXPECT_FALSE(log.has(QStringLiteral("No measurements to save.")));
  EXPECT_TRUE(log.has(QStringLiteral("The %1 list holds no readings").arg(unread)));
  TestChartInfo loaded;
  ASSERT_TRUE(loadFilmFile(file, loaded, 65, log));
  for (const QString& kind : eightKinds()) {
    SCOPED_TRACE(kind.toStdString());
    EXPECT_TRUE(hasTarget(loaded.getCollectionPatches(kind)));
    EXPECT_EQ(isMeasured(loaded.getCollectionPatches(kind)), kind != unread);
  }
}

// ---- Workflow files --------------------------------------------------------------

TEST(Cxf3TransmissiveWorkflow, WorkflowFileRoundTripsEveryList) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTarvoTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  MeasurementModel model(nullptr, &chart);
  const QString file = filmFile(QStringLiteral("workflow.wxf"));
  QMap<QString, QString> attributes{{QStringLiteral("Media_Type"), QStringLiteral("kept by the caller")},
                                    {QStringLiteral("WorkflowStep"), QStringLiteral("65")}};
  {
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    ASSERT_TRUE(document.saveWorkflow(model, attributes));
  }
  EXPECT_EQ(attributes.value(QStringLiteral("Media_Type")), QStringLiteral("kept by the caller"));
  EXPECT_TRUE(attributes.contains(QStringLiteral("NumberLightTablePatches")));
  EXPECT_EQ(schemaErrors(file), "");

  TestChartInfo loadedChart;
  MeasurementModel loadedModel(nullptr, &loadedChart);
  QMap<QString, QString> read;
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setSession(WorkflowModel::session());
  document.setPath(file);
  ASSERT_TRUE(document.loadWorkflowAtStep(loadedModel, read, Step::TransmissiveBacklight));
  EXPECT_EQ(read.value(QStringLiteral("WorkflowStep")), QStringLiteral("65"));
  for (const QString& kind : eightKinds()) {
    EXPECT_EQ(loadedChart.getCollectionPatches(kind).size(), chart.getCollectionPatches(kind).size())
        << kind.toStdString();
    EXPECT_TRUE(isMeasured(loadedChart.getCollectionPatches(kind))) << kind.toStdString();
  }
}

TEST(Cxf3TransmissiveWorkflow, AnUnmeasuredWorkflowFileHoldsThePlaceholderMeasurement) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, false, false);
  MeasurementModel model(nullptr, &chart);
  const QString file = filmFile(QStringLiteral("unmeasured.wxf"));
  QMap<QString, QString> attributes;
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setSession(WorkflowModel::session());
  document.setPath(file);
  ASSERT_TRUE(document.saveWorkflow(model, attributes));
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  EXPECT_TRUE(text.contains("MeasurementNotYetDefined"));
  EXPECT_TRUE(text.contains("Core_Target"));
  TestChartInfo loadedChart;
  MeasurementModel loadedModel(nullptr, &loadedChart);
  Cxf3TransmissiveMeasurementFile1_1 reader(&log.stream);
  reader.setSession(WorkflowModel::session());
  reader.setPath(file);
  ASSERT_TRUE(reader.loadWorkflowAtStep(loadedModel, attributes, Step::TransmissiveMeasurement1));
  EXPECT_TRUE(hasTarget(loadedChart.getCollectionPatches(KvCT::kPatchKindCore)));
  // Workflow mode reads quietly.
  EXPECT_FALSE(log.has(QStringLiteral("No measurements found for")));
}

// A workflow saved with a list measured in part keeps the readings there
// are with their places, as a printer chart's workflow does, and reopens with
// them; where none of the list's readings can be kept, the save fails and
// says which list.
TEST(Cxf3TransmissiveWorkflow, AListMeasuredInPartKeepsItsReadingsWithTheirPlaces) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  QList<KvCT::Patch>& second = chart.getSecondChartPatches();
  const int count = second.size();
  ASSERT_GT(count, 3);
  const QSet<int> unmeasured{1, count - 1};
  for (int place : unmeasured)
    second[place].clearMeasurements();
  const QList<KvCT::Patch> written = second;
  MeasurementModel model(nullptr, &chart);
  const QString file = filmFile(QStringLiteral("in part.wxf"));
  const auto save = [&](MeasurementModel& from) {
    QMap<QString, QString> attributes{{QStringLiteral("WorkflowStep"), QStringLiteral("64")}};
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    try {
      return document.saveWorkflow(from, attributes);
    } catch (const Exception&) {
      return false;
    }
  };
  ASSERT_TRUE(save(model));

  TestChartInfo loadedChart;
  MeasurementModel loadedModel(nullptr, &loadedChart);
  {
    QMap<QString, QString> read;
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    ASSERT_TRUE(document.loadWorkflowAtStep(loadedModel, read, Step::TransmissiveMeasurement2));
  }
  const QList<KvCT::Patch>& loaded = loadedChart.getSecondChartPatches();
  ASSERT_EQ(loaded.size(), count);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loaded[i].measuredColorCount() > 0, !unmeasured.contains(i));
    const Spectrum expected = spectrumOf(written[i], eIlluminationEmissive);
    const Spectrum read = spectrumOf(loaded[i], eIlluminationEmissive);
    ASSERT_EQ(read.size(), expected.size());
    for (size_t band = 0; band < read.size(); ++band)
      EXPECT_NEAR(read[band], expected[band], 1e-6 * std::max(1.0, std::abs(expected[band]))) << band;
  }

  // Readings of two conditions, one on each measured patch: no condition
  // holds them all, so none would be kept.
  const QByteArray before = vdt::test::readFile(file);
  QList<KvCT::Patch> mixed = repeated(1, {{eIlluminationM0, flat(0.5)}});
  mixed += repeated(1, {{eIlluminationM1, flat(0.6)}});
  mixed += repeated(1, {});
  chart.setPatches(mixed, KvCT::kPatchKindReflectiveSpot);
  chart.updateAllPatches();
  EXPECT_FALSE(save(model));
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("ReflectiveSpot readings could not be saved")))
      << logFileText("Logger.txt").toStdString();
  EXPECT_EQ(vdt::test::readFile(file), before) << "nothing is written over the file";
}

// ---- Bad files -------------------------------------------------------------------

TEST(Cxf3TransmissiveBadFiles, FactoriesRefuseOtherVersions) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  const QString file = filmFile("a.mxf");
  EXPECT_THROW(Cxf3TransmissiveMeasurementFile1_1::create(file, 2), Exception);
  EXPECT_EQ(Cxf3TransmissiveMeasurementFile1_1::create(file, 0), nullptr);
  std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> made(Cxf3TransmissiveMeasurementFile1_1::create(file, 3));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->path(), file);

  // A file only the engine wrote (1.0) is refused as the film kind.
  RecordedLog log;
  const QString plainFile = filmFile(QStringLiteral("plain.cxf"));
  {
    CxfIO plain(&log.stream);
    const int64_t color = makeColor({1.0, 2.0, 3.0, 4.0}, 9);
    ASSERT_TRUE(plain.addColors(QStringLiteral("Target"), &color, 1, 0));
    releaseColors(&color, 1);
    ASSERT_TRUE(plain.writeFile(plainFile));
  }
  int version = -1;
  EXPECT_THROW(Cxf3TransmissiveMeasurementFile1_1::open(plainFile, version), Exception);
}

TEST(Cxf3TransmissiveBadFiles, DamagedFilesLeaveTheChartUntouched) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  const QString good = savedFilmChart(QStringLiteral("good.mxf"), chart, log);
  const QByteArray bytes = vdt::test::readFile(good);

  TestChartInfo caller;
  caller.setPatches(repeated(5, {{eIlluminationEmissive, warmLight()}}), KvCT::kPatchKindLightTable);
  const auto untouched = [&]() {
    return caller.getCollectionPatches(KvCT::kPatchKindLightTable).size() == 5 &&
           caller.getCollectionPatches(KvCT::kPatchKindCore).isEmpty();
  };
  const QString damaged = filmFile(QStringLiteral("damaged.mxf"));
  for (int length : {0, 40, int(bytes.size() / 3), int(bytes.size() / 2), int(bytes.size()) - 20}) {
    vdt::test::writeFile(damaged, bytes.left(length));
    EXPECT_FALSE(loadFilmFile(damaged, caller, 65, log)) << length;
    EXPECT_TRUE(untouched()) << length;
  }
  QStringList boxes;
  MessagePresenter::setPresenter(
      [&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  // A list whose target group is missing: the count says it is there, and
  // the refusal names both.
  QByteArray renamed = bytes;
  renamed.replace("SecondChart_Target", "SecondChart_Tarxet");
  vdt::test::writeFile(damaged, renamed);
  EXPECT_FALSE(loadFilmFile(damaged, caller, 65, log));
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().contains(QStringLiteral("0 targets (\"SecondChart_Target\")")) &&
              boxes.first().contains(QStringLiteral("\"NumberSecondChartPatches\" = \"24\"")))
      << boxes.first().toStdString();
  boxes.clear();
  EXPECT_TRUE(untouched());

  // Readings whose spectra start past the chart's range hold no value of it:
  // the file is refused, saying so, and not written over.
  for (const char* start : {"800", "1e300"}) {
    SCOPED_TRACE(start);
    QByteArray past = bytes;
    past.replace("Spectrum StartWL=\"380\"", "Spectrum StartWL=\"" + QByteArray(start) + "\"");
    ASSERT_NE(past, bytes);
    vdt::test::writeFile(damaged, past);
    EXPECT_FALSE(loadFilmFile(damaged, caller, 65, log));
    EXPECT_TRUE(log.has(QStringLiteral("is damaged and was not read")));
    EXPECT_TRUE(log.has(QString::fromLatin1(std::string_view(start) == "800" ? "lies outside the chart's range"
                                                                             : "has no valid StartWL")));
    EXPECT_TRUE(untouched());
    EXPECT_EQ(vdt::test::readFile(damaged), past);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("\"damaged.mxf\" is damaged and was not read"))) <<
        boxes.first().toStdString();
    boxes.clear();
  }
  MessagePresenter::setPresenter({});
}

// ---- Building a film profile --------------------------------------------------------

namespace {

struct FilmBuild {
  WorkflowKind workflowType;
  int mediaType;
  bool viewingBox;
};

bool buildFilmProfile(const FilmBuild& build, TestChartInfo& chart, const QString& path, int& err,
                      RecordedLog& log, int64_t* paramsAfter = nullptr, ProfileSettingsInfo* given = nullptr) {
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  LightingInfo lighting(int32_t(1));
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setSession(WorkflowModel::session());
  document.setPath(path);
  err = -7;
  const bool built = document.saveProfile(path, chart, given ? given : &settings, &lighting, 0, &err);
  if (paramsAfter)
    *paramsAfter = document.profileParams();
  return built;
}

}  // namespace

TEST(Cxf3TransmissiveProfile, FilmProfilesBuildAndReadBack) {
  loadFilmEngines();
  const FilmBuild builds[] = {{WorkflowKind::PrinterTransmissiveProfile, 0, false},
                              {WorkflowKind::PrinterTransmissiveProfile, 1, false},
                              {WorkflowKind::PrinterTarvoTransmissiveProfile, 1, true},
                              {WorkflowKind::PrinterTarvoTransmissiveProfile, 2, true}};
  for (const FilmBuild& build : builds) {
    FilmWorkflow workflow(build.workflowType);
    RecordedLog log;
    TestChartInfo chart;
    fillFilmChart(chart, build.mediaType, build.viewingBox);
    const QString path = filmFile(QStringLiteral("film-%1-%2.icc").arg(toNumber(build.workflowType)).arg(build.mediaType));
    QFile::remove(path);
    int err = 0;
    ASSERT_TRUE(buildFilmProfile(build, chart, path, err, log)) << toNumber(build.workflowType) << "/" << build.mediaType;
    EXPECT_EQ(err, 0);
    ASSERT_TRUE(QFile::exists(path));
    QMap<QString, QString> meta;
    VantorSDKWrapper::instance()->profileMetaData(path, meta);
    EXPECT_EQ(meta.value(QStringLiteral("CreatorApp")), QStringLiteral("Ondrana"));
    EXPECT_TRUE(VantorSDKWrapper::instance()->isTransparencyProfile(path));
    EXPECT_TRUE(VantorSDKWrapper::instance()->isOptimizableProfile(path));

    int version = -1;
    std::unique_ptr<Cxf3TransmissiveProfileFile> profile(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
    ASSERT_TRUE(profile);
    EXPECT_EQ(version, 3);
    int space = -1;
    ASSERT_TRUE(profile->profileColorSpace(space));
    EXPECT_EQ(space, 9);
    // The embedded data holds every list of the build.
    TestChartInfo back;
    ASSERT_TRUE(profile->load(back, Step::TransmissiveBacklight));
    for (const QString& kind : eightKinds())
      EXPECT_EQ(back.getCollectionPatches(kind).size(), chart.getCollectionPatches(kind).size()) << kind.toStdString();
    EXPECT_EQ(back.getTitle(), QFileInfo(path).completeBaseName());

    TestChartInfo aToB;
    ASSERT_TRUE(profile->loadFromAToB(aToB, 1));
    EXPECT_EQ(aToB.getCollectionPatches(KvCT::kPatchKindCore).size(), 328);
    EXPECT_EQ(aToB.getSelectedMeasurementCondition(), 1);
  }
}

// The clear film is nearly neutral where no ink is: the profile's white
// through its A2B table.
TEST(Cxf3TransmissiveProfile, ClearFilmWhiteIsTheLightThroughTheFilmBase) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 0, false);
  const QString path = filmFile(QStringLiteral("clear.icc"));
  int err = 0;
  ASSERT_TRUE(buildFilmProfile({WorkflowKind::PrinterTransmissiveProfile, 0, false}, chart, path, err, log));
  int version = 0;
  std::unique_ptr<Cxf3TransmissiveProfileFile> profile(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  ASSERT_TRUE(profile);
  TestChartInfo aToB;
  ASSERT_TRUE(profile->loadFromAToB(aToB, 2));
  const QList<KvCT::Patch>& patches = aToB.getCollectionPatches(KvCT::kPatchKindCore);
  double lightest = 0;
  double darkest = 100;
  for (const KvCT::Patch& patch : patches) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* lab = nullptr;
    ASSERT_TRUE(patch.measuredColor(eIlluminationM2, measured));
    ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
    lightest = std::max(lightest, lab->coordinates()[0]);
    darkest = std::min(darkest, lab->coordinates()[0]);
  }
  EXPECT_GT(lightest, 80.0);
  EXPECT_LT(darkest, 40.0);
}

TEST(Cxf3TransmissiveProfile, BuildsThatCannotBeMadeSayWhy) {
  loadFilmEngines();
  RecordedLog log;
  int err = 0;
  {
    FilmWorkflow workflow(WorkflowKind::PrinterProfileOptimization);
    TestChartInfo chart;
    fillFilmChart(chart, 0, false);
    EXPECT_FALSE(buildFilmProfile({WorkflowKind::PrinterProfileOptimization, 0, false}, chart, filmFile("no.icc"), err, log));
    EXPECT_EQ(err, 1);
  }
  {
    FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
    TestChartInfo chart;
    fillFilmChart(chart, 0, false);
    chart.setPatches({}, KvCT::kPatchKindEmissiveSpot);
    EXPECT_FALSE(buildFilmProfile({WorkflowKind::PrinterTransmissiveProfile, 0, false}, chart, filmFile("no-light.icc"), err, log));
  }
  {
    // A translucent film needs the back side's readings.
    FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
    TestChartInfo chart;
    fillFilmChart(chart, 1, false);
    chart.setPatches(repeated(2, {{eIlluminationM0, flat(0.3)}}), KvCT::kPatchKindReflectiveBackspot);
    const QString path = filmFile("no-backside.icc");
    EXPECT_FALSE(buildFilmProfile({WorkflowKind::PrinterTransmissiveProfile, 1, false}, chart, path, err, log));
    EXPECT_FALSE(QFile::exists(path));
  }
  {
    // A chart patch without its light-box reading.
    FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
    TestChartInfo chart;
    fillFilmChart(chart, 0, false);
    QList<KvCT::Patch> second = chart.getCollectionPatches(KvCT::kPatchKindSecondChart);
    second.append(filmPatch({5, 5, 5, 5}, {}));
    chart.setPatches(second, KvCT::kPatchKindSecondChart);
    EXPECT_FALSE(buildFilmProfile({WorkflowKind::PrinterTransmissiveProfile, 0, false}, chart, filmFile("unmeasured.icc"), err, log));
  }
}

// Readings the table's film build cannot do without: the build fails, makes
// no profile and says which in one ERROR line of the program's log.
TEST(Cxf3TransmissiveProfile, MissingTableReadingsAreLoggedOnceEach) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTarvoTransmissiveProfile);
  struct Case {
    QString kind;
    bool viewingBox;
    const char* line;
  };
  const Case cases[] = {
      {KvCT::kPatchKindViewingEmissiveSpot, true, "the ViewingEmissiveSpot readings of the light source are missing."},
      {KvCT::kPatchKindLightTable, false, "kvBacklightMeasuredColors() failed."},
      {KvCT::kPatchKindViewingReflectiveSpot, true, "the reflective readings of the substrate are missing."},
      {KvCT::kPatchKindReflectiveBackspot, false, "the reflective readings of the substrate are missing."},
  };
  const auto errorLines = [] {
    QStringList lines;
    for (const QString& line : logFileText("Logger.txt").split(QLatin1Char('\n')))
      if (line.contains(QLatin1String("ERROR"))) lines << line;
    return lines;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.toStdString());
    RecordedLog log;
    TestChartInfo chart;
    fillFilmChart(chart, 1, c.viewingBox);
    const int size = chart.getCollectionPatches(c.kind).size();
    chart.setPatches(repeated(size, {}), c.kind);
    chart.updateAllPatches();
    const QString path = filmFile(QStringLiteral("table-missing.icc"));
    QFile::remove(path);
    const int before = errorLines().size();
    int err = 0;
    EXPECT_FALSE(buildFilmProfile({WorkflowKind::PrinterTarvoTransmissiveProfile, 1, c.viewingBox}, chart, path, err, log));
    EXPECT_NE(err, 0);
    EXPECT_FALSE(QFile::exists(path));
    const QStringList lines = errorLines().mid(before);
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.first().contains(QLatin1String(c.line))) << lines.first().toStdString();
  }
}

// Settings the engine refuses end the build, and the parameters the wrapper
// released on that failure are no longer the document's.
TEST(Cxf3TransmissiveProfile, RefusedSettingsLeaveNoReleasedParameters) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 0, false);
  ProfileSettingsInfo refused;
  refused.setDeviceColorSpace(1);
  refused.setBlackWidth(1000);
  int err = 0;
  int64_t params = -1;
  const QString path = filmFile("refused.icc");
  EXPECT_FALSE(buildFilmProfile({WorkflowKind::PrinterTransmissiveProfile, 0, false}, chart, path, err, log, &params, &refused));
  EXPECT_EQ(params, 0);
  EXPECT_FALSE(QFile::exists(path));
}

TEST(Cxf3TransmissiveProfile, AProfileWithoutCxfDataStillGivesItsChart) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 0, false);
  const QString path = filmFile(QStringLiteral("bare.icc"));
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  settings.setEnableCxfData(false);
  LightingInfo lighting(int32_t(1));
  int err = 0;
  {
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    ASSERT_TRUE(document.saveProfile(path, chart, &settings, &lighting, 0, &err));
  }
  int version = 0;
  std::unique_ptr<Cxf3TransmissiveProfileFile> profile(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  ASSERT_TRUE(profile);
  EXPECT_EQ(version, 1);
  TestChartInfo aToB;
  ASSERT_TRUE(profile->loadFromAToB(aToB, 0));
  EXPECT_EQ(aToB.getCollectionPatches(KvCT::kPatchKindCore).size(), 328);

  // Not a profile at all.
  const QString notProfile = filmFile(QStringLiteral("not.icc"));
  vdt::test::writeFile(notProfile, "not a profile");
  EXPECT_EQ(Cxf3TransmissiveProfileFile::openFromProfile(notProfile, version), nullptr);
}

// The progress control handed in follows the build, and a stop through it
// ends the build with the engine's code.
TEST(Cxf3TransmissiveProfile, TheProgressControlFollowsAndStopsTheBuild) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  LightingInfo lighting(int32_t(1));
  for (bool stop : {false, true}) {
    TestChartInfo chart;
    fillFilmChart(chart, 0, false);
    int64_t err = 0;
    const int64_t control = engine().call(VDT_FN(KvProgressControlObjectCreate), 100, &err);
    ASSERT_NE(control, 0);
    if (stop)
      engine().call(VDT_FN(KvProgressControlStopProcess), control, &err);
    const QString path = filmFile(stop ? QStringLiteral("stopped.icc") : QStringLiteral("followed.icc"));
    int buildErr = -7;
    bool built = false;
    {
      Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
      document.setSession(WorkflowModel::session());
      built = document.saveProfile(path, chart, &settings, &lighting, control, &buildErr);
    }
    if (stop) {
      EXPECT_FALSE(built);
      EXPECT_EQ(buildErr, 53);
      EXPECT_FALSE(QFile::exists(path));
      EXPECT_TRUE(log.has(QStringLiteral("KvCxf3CreateProfileWithBacklightAdv with error code: 53")));
    } else {
      EXPECT_TRUE(built);
      EXPECT_EQ(buildErr, 0);
      EXPECT_EQ(engine().call(VDT_FN(KvProgressControlGetCurrentValue), control, &err), 100);
    }
    engine().call(VDT_FN(KvProgressControlObjectRelease), control);
  }
}

// Textile film seen in the viewing light box takes that light as measured
// under the ambient condition: without that reading there is no light source.
TEST(Cxf3TransmissiveProfile, TextileInTheViewingBoxNeedsTheAmbientReading) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTarvoTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 2, true);
  chart.setPatches(repeated(1, {{eIlluminationEmissive, coolLight()}}), KvCT::kPatchKindViewingEmissiveSpot);
  int err = 0;
  EXPECT_FALSE(buildFilmProfile({WorkflowKind::PrinterTarvoTransmissiveProfile, 2, true}, chart, filmFile("textile.icc"), err, log));
  chart.setPatches(repeated(1, {{eIlluminationAmbient, coolLight()}}), KvCT::kPatchKindViewingEmissiveSpot);
  EXPECT_TRUE(buildFilmProfile({WorkflowKind::PrinterTarvoTransmissiveProfile, 2, true}, chart, filmFile("textile.icc"), err, log));
  EXPECT_EQ(err, 0);
}

// In the measure-print-chart workflow a list whose targets cannot be written
// still has its measurements written, and the save goes on.
TEST(Cxf3TransmissivePlaceholders, MeasurePrintChartKeepsMeasurementsOfUntargetedLists) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::MeasureChart);
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::MeasureChart);
  QList<KvCT::Patch> untargeted;
  for (int i = 0; i < 2; ++i) {
    KvCT::Patch patch;
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &patch);
    measured->addColorValue(newValue(KvCT::KvCS_Spectral, warmLight()));
    patch.addMeasuredColor(measured);
    untargeted.append(patch);
  }
  chart.setPatches(untargeted, KvCT::kPatchKindLightTable);
  chart.setPatches(repeated(2, {{eIlluminationM0, flat(0.8)}}), KvCT::kPatchKindReflectiveSpot);
  const QString file = savedFilmChart(QStringLiteral("mpc.mxf"), chart, log);
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  EXPECT_FALSE(text.contains("LightTable_Target"));
  EXPECT_TRUE(text.contains("Emissive_LightTable_Measurement"));
  EXPECT_TRUE(text.contains("ReflectiveSpot_Target"));
  EXPECT_TRUE(text.contains("M0_ReflectiveSpot_Measurement"));

  // Outside that workflow the same chart is refused.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setSession(WorkflowModel::session());
  document.setPath(filmFile(QStringLiteral("refused.mxf")));
  EXPECT_FALSE(document.saveChart(chart));
}

// The ICC profile page reads a film file in the current step and starts the
// settings and lighting from the engine's defaults.
TEST(Cxf3TransmissiveWorkflow, ChartWithDefaultSettingsLoadsInTheCurrentStep) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  WorkflowModel workflowModel(nullptr, nullptr, nullptr);
  workflowModel.setCurrentStep(Step::TransmissiveLightSource);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, false);
  const QString file = savedFilmChart(QStringLiteral("defaults.mxf"), chart, log);
  WorkFlow::getInstance()->setMeasurementCondition(0, 2);

  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  settings.setBlackWidth(1000);
  LightingInfo lighting(6504.0);
  TestChartInfo loaded;
  Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
  document.setPath(file);
  document.setSession(WorkflowModel::session());
  // The page clears the workflow's condition once the chart is read.
  bool chartRead = false;
  ASSERT_TRUE(document.loadChartWithDefaultSettings(loaded, &settings, &lighting, [&chartRead] {
    chartRead = true;
    WorkFlow::getInstance()->clearMeasurementCondition(0);
  }));
  EXPECT_TRUE(chartRead);
  // Step 60: the light box is measured, the chart not yet.
  EXPECT_TRUE(isMeasured(loaded.getCollectionPatches(KvCT::kPatchKindLightTable)));
  EXPECT_FALSE(isMeasured(loaded.getCollectionPatches(KvCT::kPatchKindCore)));
  EXPECT_EQ(WorkFlow::getInstance()->measurementCondition(0), -1);
  EXPECT_NE(settings.blackWidth(), 1000);

  TestChartInfo untouched;
  Cxf3TransmissiveMeasurementFile1_1 missing(&log.stream);
  missing.setPath(filmFile(QStringLiteral("missing.mxf")));
  missing.setSession(WorkflowModel::session());
  chartRead = false;
  EXPECT_FALSE(missing.loadChartWithDefaultSettings(untouched, &settings, &lighting, [&chartRead] { chartRead = true; }));
  EXPECT_FALSE(chartRead);
  EXPECT_TRUE(log.has(QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::load() failed.")));
}

// ---- The caller's session ------------------------------------------------------

// A workflow file holds the list of the page it was saved on as its single
// chart: the caller's session names the page, whatever workflow runs.
TEST(Cxf3TransmissiveSession, AWorkflowFileHoldsTheListOfThePageOfTheCallersSession) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true, false);
  MeasurementModel model(nullptr, &chart);
  const int coreCount = chart.getCollectionPatches(KvCT::kPatchKindCore).size();
  const int lightCount = chart.getCollectionPatches(KvCT::kPatchKindLightTable).size();
  ASSERT_GT(coreCount, 0);
  ASSERT_GT(lightCount, 0);
  ASSERT_NE(coreCount, lightCount);
  const auto savedTargets = [&](const WorkflowSession& session, const QString& name) {
    const QString file = filmFile(name);
    QMap<QString, QString> attributes;
    {
      Cxf3TransmissiveMeasurementFile1_1 writer(&log.stream);
      writer.setSession(session);
      writer.setPath(file);
      EXPECT_TRUE(writer.saveWorkflow(model, attributes));
    }
    Cxf3TransmissiveMeasurementFile1_1 reader(&log.stream);
    reader.setPath(file);
    QList<KvCT::Patch> targets;
    EXPECT_TRUE(reader.parse());
    EXPECT_TRUE(reader.readTargets(targets));
    return targets.size();
  };
  EXPECT_EQ(savedTargets({WorkflowKind::PrinterTransmissiveProfile, Step::TransmissiveTestChart1},
                         QStringLiteral("chart-page.wxf")),
            coreCount);
  EXPECT_EQ(savedTargets({WorkflowKind::PrinterTransmissiveProfile, Step::TransmissiveLightSource},
                         QStringLiteral("light-page.wxf")),
            lightCount);
  // Outside the film pages the chart's own patches are written.
  EXPECT_EQ(savedTargets({WorkflowKind::PrinterProfilePro, Step::Measurement}, QStringLiteral("printer-page.wxf")),
            chart.getAllPatches().size());
}

// An export of a film chart whose second chart is measured in part writes
// all its readings or nothing: it fails and leaves the earlier file as it
// was, where it once wrote the targets alone. Measured whole, the second
// chart reopens on step 64 with every reading.
TEST(Cxf3TransmissiveExport, ASecondChartMeasuredInPartIsNotWrittenWithoutItsReadings) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  const QList<KvCT::Patch> whole = chart.getSecondChartPatches();
  ASSERT_GT(whole.size(), 3);
  ASSERT_TRUE(chart.hasMeasuredColors(whole));
  const QString file = filmFile(QStringLiteral("second.tm2xf"));
  const auto exported = [&] {
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    document.setReadingsWhole(true);
    return document.saveChart(chart);
  };
  ASSERT_TRUE(exported());
  const QByteArray before = vdt::test::readFile(file);

  QList<KvCT::Patch>& second = chart.getSecondChartPatches();
  for (int i = second.size() - 3; i < second.size(); ++i)
    second[i].clearMeasurements();
  ASSERT_TRUE(chart.hasAnyMeasuredColor(second));
  EXPECT_FALSE(exported());
  EXPECT_EQ(vdt::test::readFile(file), before) << "nothing is written over the file";
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("SecondChart readings could not be saved whole")));

  TestChartInfo loaded;
  ASSERT_TRUE(loadFilmFile(file, loaded, 64, log));
  ASSERT_EQ(loaded.getSecondChartPatches().size(), whole.size());
  EXPECT_TRUE(loaded.hasMeasuredColors(loaded.getSecondChartPatches()));
}

// A chart or light-box file written while a chart is measured in part (the
// page's Export over the first chart read to its third row): it is written,
// and gives back every list, the chart's readings on their patches and the
// patches not read without a reading.
TEST(Cxf3TransmissiveExport, AFileWrittenOverAChartMeasuredInPartKeepsItsReadingsByPlace) {
  loadFilmEngines();
  FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  RecordedLog log;
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  QList<KvCT::Patch>& core = chart.getCorePatches();
  const int count = core.size();
  ASSERT_GT(count, 20);
  const QSet<int> unmeasured{1, 12, count - 1};
  for (int place = 15; place < count; ++place)
    core[place].clearMeasurements();
  for (int place : unmeasured)
    core[place].clearMeasurements();
  const QList<KvCT::Patch> written = core;
  const QList<KvCT::Patch> lightBox = chart.getLightTablePatches();
  const QString file = filmFile(QStringLiteral("Bare.t1xf"));
  {
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    ASSERT_TRUE(document.saveChart(chart)) << logFileText("Logger.txt").toStdString();
  }
  TestChartInfo loaded;
  ASSERT_TRUE(loadFilmFile(file, loaded, 65, log));
  const QList<KvCT::Patch>& read = loaded.getCorePatches();
  ASSERT_EQ(read.size(), count);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(read[i].measuredColorCount() > 0, written[i].measuredColorCount() > 0);
    const Spectrum expected = spectrumOf(written[i], eIlluminationEmissive);
    const Spectrum back = spectrumOf(read[i], eIlluminationEmissive);
    ASSERT_EQ(back.size(), expected.size());
    for (size_t band = 0; band < back.size(); ++band)
      EXPECT_NEAR(back[band], expected[band], 1e-6 * std::max(1.0, std::abs(expected[band]))) << band;
  }
  ASSERT_EQ(loaded.getLightTablePatches().size(), lightBox.size());
  EXPECT_TRUE(loaded.hasMeasuredColors(loaded.getLightTablePatches()));
}

// ---- Damaged workflow documents ----------------------------------------------------

namespace {

// The film workflow the program holds, with every film list of its chart,
// and the film workflow document its writer makes of it and its reader
// reads back over it.
class FilmWorkflowFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    loadFilmEngines();
    workflow = std::make_unique<FilmWorkflow>(WorkflowKind::PrinterTransmissiveProfile);
    model = std::make_unique<MeasurementModel>(nullptr, &chart);
    // Save and Load Workflow reach the chart through the program's printer
    // measurement and REZ models, as the program's start registers them.
    rezModel = std::make_unique<REZParametersModel>(nullptr, nullptr, &chart, &rez);
    gMeasurementModel = model.get();
    gREZParametersModel = rezModel.get();
    questions.acceptWith(-1, kCalibrationStandardKvGA);
    settings.setDefaults(true);
    settings.setDeviceColorSpace(1);
    printerFiles = std::make_unique<CreateProfileWorkflowModel>(&chart, &rez, &settings, &lighting, model.get(),
                                                                CxfWrapper::instance());
    workflowFiles = std::make_unique<WorkflowModel>(nullptr, nullptr, printerFiles.get());
  }
  void TearDown() override {
    workflowFiles.reset();
    printerFiles.reset();
    gMeasurementModel = nullptr;
    gREZParametersModel = nullptr;
    rezModel.reset();
    model.reset();
    workflow.reset();
  }

  // Save Workflow on the step, as the program's button does; true when the
  // file was written.
  bool saveTheWorkflow(const QString& file, Step step) {
    workflowFiles->setCurrentStep(step);
    QList<bool> saved;
    const QMetaObject::Connection heard =
        QObject::connect(workflowFiles.get(), &WorkflowModel::sgWorkflowSaved, [&saved](bool s) { saved << s; });
    workflowFiles->onSaveWorkFlow(file);
    QObject::disconnect(heard);
    return !saved.isEmpty() && saved.last();
  }

  // Drops the file on the workflow model, as Load Workflow does; true when
  // the workflow read it.
  bool loadTheWorkflow(const QString& file) {
    QList<bool> loaded;
    const QMetaObject::Connection heard =
        QObject::connect(workflowFiles.get(), &WorkflowModel::sgWorkflowLoaded, [&loaded](bool read) { loaded << read; });
    workflowFiles->onWorkflowDropped(file);
    QObject::disconnect(heard);
    return !loaded.isEmpty() && loaded.last();
  }

  // The chart's eight film lists as read: each patch's target and readings.
  QString modelSummary() {
    QStringList lists;
    for (const QString& kind : eightKinds())
      lists << kind + QLatin1Char(':') + structuredamage::readingsSummary(chart.getCollectionPatches(kind));
    return lists.join(QStringLiteral(" / "));
  }

  // Every list measured; in part, the first chart from its sixth patch on
  // and two patches of the second chart unread.
  void fillMeasured(bool inPart) {
    chart.reset();
    fillFilmChart(chart, 1, true);
    if (!inPart)
      return;
    QList<KvCT::Patch>& core = chart.getCorePatches();
    for (int i = 5; i < core.size(); ++i)
      core[i].clearMeasurements();
    QList<KvCT::Patch>& second = chart.getSecondChartPatches();
    second[1].clearMeasurements();
    second[second.size() - 1].clearMeasurements();
    chart.updateAllPatches();
  }

  // A workflow unlike any the tests write: another medium, nothing measured.
  void holdAnotherWorkflow() {
    chart.reset();
    fillFilmChart(chart, 0, false, false);
  }

  void writeWorkflow(const QString& file) {
    QMap<QString, QString> attributes{{QStringLiteral("WorkflowStep"), QStringLiteral("65")}};
    Cxf3TransmissiveMeasurementFile1_1 document(KvCT::ColorToolsLogger::getStream(0));
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    EXPECT_TRUE(document.saveWorkflow(*model, attributes));
  }

  // Reads the document over the held workflow in the step that reads every
  // list; true when it was taken.
  bool readWorkflow(const QString& file) {
    QMap<QString, QString> attributes;
    Cxf3TransmissiveMeasurementFile1_1 document(KvCT::ColorToolsLogger::getStream(0));
    document.setSession(WorkflowModel::session());
    document.setPath(file);
    return document.loadWorkflowAtStep(*model, attributes, Step::TransmissiveBacklight);
  }

  // The sound file read over the held workflow, then each damaged copy of
  // it (`keptAside` names the kinds a test leaves out, with its reason):
  // refused whole with one box that names the file, the held workflow as it
  // was and the copy as written, or read to the same lists as the sound file.
  void expectEachDamageRefusedWholeOrReadAlike(const QString& file, const QString& copyName,
                                               const std::function<bool(const QString&)>& read,
                                               const std::function<bool(const QString&)>& keptAside = {}) {
    const QByteArray sound = vdt::test::readFile(file);
    holdAnotherWorkflow();
    const QString held = modelSummary();
    messages.texts.clear();
    ASSERT_TRUE(read(file)) << messages.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    const QString saved = modelSummary();
    ASSERT_NE(saved, held);

    const std::vector<structuredamage::DamagedCopy> copies = structuredamage::damagedCopies(sound, 3);
    ASSERT_GT(copies.size(), 100u);
    const QString copy = filmFile(copyName);
    int refused = 0;
    for (const structuredamage::DamagedCopy& damaged : copies) {
      SCOPED_TRACE(damaged.what.toStdString());
      if (keptAside && keptAside(damaged.what))
        continue;
      holdAnotherWorkflow();
      vdt::test::writeFile(copy, damaged.text);
      messages.texts.clear();
      if (read(copy)) {
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(modelSummary() == saved) << "read to other lists";
        continue;
      }
      ++refused;
      const QString shown = messages.texts.join(QLatin1Char('\n'));
      EXPECT_EQ(messages.texts.size(), 1) << shown.toStdString();
      // A later version's stamp is told as such, not as damage.
      EXPECT_TRUE(shown.contains(QStringLiteral("\"%1\" is damaged and was not read").arg(copyName)) ||
                  shown.contains(QStringLiteral("\"%1\" was written by a newer version").arg(copyName)))
          << shown.toStdString();
      EXPECT_TRUE(modelSummary() == held) << "the held workflow changed";
      EXPECT_EQ(vdt::test::readFile(copy), damaged.text);
    }
    std::cout << copies.size() << " damaged copies, " << refused << " refused" << std::endl;
  }

  std::unique_ptr<FilmWorkflow> workflow;
  TestChartInfo chart;
  REZInfo rez;
  std::unique_ptr<MeasurementModel> model;
  std::unique_ptr<REZParametersModel> rezModel;
  cxfimporttest::ScriptedQuestions questions;
  cxfimporttest::RecordedMessages messages;
  ProfileSettingsInfo settings;
  LightingInfo lighting{int32_t(1)};
  std::unique_ptr<CreateProfileWorkflowModel> printerFiles;
  std::unique_ptr<WorkflowModel> workflowFiles;
};

}  // namespace

// The program's own film workflow document (both film charts, the light box,
// the spot and back-side readings and the viewing light box's one-patch
// lists), measured whole and in part, damaged in its structure: one copy per
// element dropped and per attribute emptied or changed, every kind the
// document holds. Each copy is refused whole with one box that names the
// file, leaving the held workflow as it was and the copy as written, or it
// reads to the same lists as the sound document.
TEST_F(FilmWorkflowFiles, EveryDamageOfTheFilmDocumentIsRefusedWholeOrReadsTheSameLists) {
  for (bool inPart : {false, true}) {
    SCOPED_TRACE(inPart ? "measured in part" : "measured whole");
    fillMeasured(inPart);
    const QString file = filmFile(inPart ? QStringLiteral("in part.wxf") : QStringLiteral("whole.wxf"));
    writeWorkflow(file);
    expectEachDamageRefusedWholeOrReadAlike(file, QStringLiteral("damaged.wxf"),
                                            [this](const QString& path) { return readWorkflow(path); });
  }
}

namespace {

// Each patch's target and its spectra by condition, the L*a*b* a reader
// works out of them left aside.
QString spectraOf(const QList<KvCT::Patch>& patches) {
  QStringList out;
  for (const KvCT::Patch& patch : patches) {
    QStringList values;
    KvCT::ColorValue* target = nullptr;
    if (patch.targetCount() > 0 && patch.targetColorByIndex(0, target) && target)
      for (double v : target->coordinates())
        values << QString::number(v, 'g', 10);
    for (int condition : {0, 1, 2, 3, 5, 6}) {
      const Spectrum spectrum = spectrumOf(patch, eIlluminationMode(condition));
      if (spectrum.empty())
        continue;
      values << QStringLiteral("M%1").arg(condition);
      for (double v : spectrum)
        values << QString::number(v, 'g', 10);
    }
    out << values.join(QLatin1Char(' '));
  }
  return out.join(QLatin1Char('|'));
}

}  // namespace

// Save Workflow keeps the whole record on every step (the first chart,
// measured in part or not yet, the light box, the second chart, the chart on
// the last steps): Load Workflow reads each file back, without a word, with
// every list by value and place, where it once kept the list of its step
// alone and dropped the others' readings.
TEST_F(FilmWorkflowFiles, SaveWorkflowOnEachStepKeepsEveryList) {
  struct Case {
    Step step;
    bool measured;
  };
  const Case cases[] = {{Step::TransmissiveTestChart1, false},
                        {Step::TransmissiveLightSource, true},
                        {Step::TransmissiveMeasurement1, true},
                        {Step::TransmissiveMeasurement2, true},
                        {Step::TransmissiveIccProfile, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toNumber(c.step));
    chart.reset();
    if (c.measured)
      fillMeasured(true);
    else
      fillFilmChart(chart, 1, false, false);
    QMap<QString, QString> written;
    for (const QString& kind : eightKinds())
      written.insert(kind, spectraOf(chart.getCollectionPatches(kind)));
    const QString file = filmFile(QStringLiteral("Film step %1.pwxf").arg(toNumber(c.step)));
    messages.texts.clear();
    ASSERT_TRUE(saveTheWorkflow(file, c.step)) << messages.texts.join(QLatin1Char('\n')).toStdString();
    holdAnotherWorkflow();
    ASSERT_TRUE(loadTheWorkflow(file)) << messages.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    for (const QString& kind : eightKinds()) {
      SCOPED_TRACE(kind.toStdString());
      EXPECT_TRUE(spectraOf(chart.getCollectionPatches(kind)) == written.value(kind)) << "the list read is another";
    }
  }
}

namespace {

// Every L*a*b* the patch's readings hold.
std::vector<std::vector<double>> labsOf(const KvCT::Patch& patch) {
  std::vector<std::vector<double>> labs;
  for (int i = 0; i < patch.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColorByIndex(i, measured) || !measured)
      continue;
    for (int j = 0; j < measured->colorValueCount(); ++j) {
      KvCT::ColorValue* value = nullptr;
      if (measured->colorValueByIndex(j, value) && value && value->colorSpace() == KvCT::KvCS_Lab)
        labs.push_back(value->coordinates());
    }
  }
  return labs;
}

using Place = std::tuple<int, int, int>;

std::map<Place, std::vector<std::vector<double>>> labsByPlace(const QList<KvCT::Patch>& patches) {
  std::map<Place, std::vector<std::vector<double>>> labs;
  for (const KvCT::Patch& patch : patches)
    labs[{patch.location().page(), patch.location().row(), patch.location().column()}] = labsOf(patch);
  return labs;
}

}  // namespace

// The light box as the handheld's page lays it: each scan reading of the box
// marked against the light's own spot reading and stored on its place. Save
// Workflow on the light-box step and on the first chart's, then Load
// Workflow of each file: every light-box reading shows the L*a*b* it had
// before, by place, where the reader once took the first chart's clear patch
// as the box's white (L* far above 100 for a box read a little dimmer than
// its spot).
TEST_F(FilmWorkflowFiles, ALightBoxReadingKeepsItsLabThroughSaveAndLoadWorkflow) {
  for (const Step step : {Step::TransmissiveLightSource, Step::TransmissiveMeasurement1}) {
    SCOPED_TRACE(toNumber(step));
    fillMeasured(false);
    const Spectrum light = warmLight();
    // The box's template: one row of three patches, each on its place.
    QList<KvCT::Patch> template_ = repeated(3, {});
    for (int column = 0; column < template_.size(); ++column) {
      template_[column].location().setPage(1);
      template_[column].location().setRow(0);
      template_[column].location().setColumn(column);
    }
    chart.setPatches(template_, KvCT::kPatchKindLightTable);
    KvCT::ColorValue* spot = nullptr;
    ASSERT_TRUE(LightBoxProcessing::referenceSpectrum(chart, KvCT::kPatchKindEmissiveSpot, spot));
    const double levels[] = {0.97, 1.0, 0.93};
    int i = 0;
    for (const KvCT::Patch& patch : QList<KvCT::Patch>(chart.getLightTablePatches())) {
      auto* value = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
      value->addColorValue(newValue(KvCT::KvCS_Spectral, scaled(light, levels[i++])));
      KvCT::MeasuredColor reading;
      reading.setMeasuredColorValue(value);
      Utilities::markMeasurementEmissive(reading, *spot);
      ASSERT_EQ(LightBoxProcessing::storeMeasurement(chart, KvCT::kPatchKindLightTable, reading,
                                                     patch.location().page(), patch.location().row(),
                                                     patch.location().column()),
                LightBoxProcessing::Store::Stored);
    }
    chart.updateAllPatches();
    const auto held = labsByPlace(chart.getLightTablePatches());
    ASSERT_EQ(held.size(), 3u);
    for (const auto& [place, labs] : held) {
      ASSERT_EQ(labs.size(), 1u);
      ASSERT_LT(labs.front()[0], 100.01);
    }

    const QString file = filmFile(QStringLiteral("Light box %1.pwxf").arg(toNumber(step)));
    messages.texts.clear();
    ASSERT_TRUE(saveTheWorkflow(file, step))
        << workflowFiles->saveRefusal().toStdString() << messages.texts.join(QLatin1Char('\n')).toStdString();
    holdAnotherWorkflow();
    ASSERT_TRUE(loadTheWorkflow(file)) << messages.texts.join(QLatin1Char('\n')).toStdString();
    const auto read = labsByPlace(chart.getLightTablePatches());
    ASSERT_EQ(read.size(), held.size());
    for (const auto& [place, labs] : held) {
      const auto [page, row, column] = place;
      SCOPED_TRACE(testing::Message() << "page " << page << " row " << row << " column " << column);
      ASSERT_TRUE(read.count(place));
      const auto& back = read.at(place);
      ASSERT_EQ(back.size(), labs.size());
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(back.front()[c], labs.front()[c], 0.01) << "L*a*b* coordinate " << c;
    }
  }
}

// A film workflow file of an earlier version, which wrote the counts of every
// film list beside the one list it holds (the files kept here were written
// so, of the chart the tests fill measured in part): the first chart's file
// reads that chart without a word and no film list; one of the light box,
// which it read as the chart, is refused, naming the counts.
TEST_F(FilmWorkflowFiles, AWorkflowFileOfAnEarlierVersionReadsItsChartOrIsRefused) {
  const auto earlier = [](const char* kept, const QString& name) {
    const QString file = filmFile(name);
    QFile::remove(file);
    EXPECT_TRUE(QFile::copy(QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/") + QLatin1String(kept), file));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file;
  };
  fillMeasured(true);
  const QString written = spectraOf(chart.getCorePatches());
  const QString chartFile = earlier("film-workflow-earlier-chart.pwxf", QStringLiteral("Earlier chart.pwxf"));
  ASSERT_TRUE(vdt::test::readFile(chartFile).contains("NumberLightTablePatches=\"3\""));
  holdAnotherWorkflow();
  messages.texts.clear();
  ASSERT_TRUE(loadTheWorkflow(chartFile)) << messages.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(spectraOf(chart.getCorePatches()) == written);
  for (const QString& kind : eightKinds())
    if (kind != KvCT::kPatchKindCore)
      EXPECT_TRUE(chart.getCollectionPatches(kind).isEmpty()) << kind.toStdString();
  // Its readings show the L*a*b* that Save Workflow and Load Workflow of
  // them show: against the light the file holds, its chart's first
  // reading, never as light of their own (L* far above 100).
  const auto labsInOrder = [this] {
    std::vector<std::vector<std::vector<double>>> labs;
    for (const KvCT::Patch& patch : chart.getCorePatches())
      labs.push_back(labsOf(patch));
    return labs;
  };
  const auto shown = labsInOrder();
  ASSERT_FALSE(shown.empty());
  const QString again = filmFile(QStringLiteral("Earlier chart saved again.pwxf"));
  ASSERT_TRUE(saveTheWorkflow(again, Step::TransmissiveMeasurement1)) << messages.texts.join(QLatin1Char('\n')).toStdString();
  holdAnotherWorkflow();
  ASSERT_TRUE(loadTheWorkflow(again)) << messages.texts.join(QLatin1Char('\n')).toStdString();
  const auto reread = labsInOrder();
  ASSERT_EQ(reread.size(), shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "patch " << i + 1);
    ASSERT_EQ(reread[i].size(), shown[i].size());
    if (shown[i].empty())
      continue;
    ASSERT_EQ(shown[i].size(), 1u);
    EXPECT_LT(shown[i].front()[0], 100.01);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(reread[i].front()[c], shown[i].front()[c], 0.01) << "L*a*b* coordinate " << c;
  }

  const QString lightBoxFile = earlier("film-workflow-earlier-light-box.pwxf", QStringLiteral("Earlier light box.pwxf"));
  const QByteArray text = vdt::test::readFile(lightBoxFile);
  holdAnotherWorkflow();
  const QString held = modelSummary();
  messages.texts.clear();
  EXPECT_FALSE(loadTheWorkflow(lightBoxFile));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts.first().contains(QStringLiteral("3 targets (\"Target\") for the chart's 227 patches")))
      << messages.texts.first().toStdString();
  EXPECT_EQ(modelSummary(), held);
  EXPECT_EQ(vdt::test::readFile(lightBoxFile), text);
}

// The film workflow file of Save Workflow on the first chart's step (measured
// in part), the light box's and the second chart's (measured in part),
// damaged in its structure: one copy per element
// dropped and per attribute emptied or changed. Load Workflow refuses each
// copy whole with one box that names the file, leaving the held workflow as
// it was and the copy as written, or reads it to the same lists as the sound
// file. Save Workflow writes the whole record on each of these steps, one
// document but for its creation dates and the number of the step it was
// saved on, so the first step's copies stand for all three.
TEST_F(FilmWorkflowFiles, EveryDamageOfItsStructureIsRefusedWholeOrReadsTheSameModel) {
  const auto undated = [](QByteArray text) {
    static const QRegularExpression date(QStringLiteral("<cc:CreationDate>[^<]*</cc:CreationDate>"));
    static const QRegularExpression step(QStringLiteral(" TransmissiveWorkflowStep=\"[0-9]+\""));
    return QString::fromUtf8(text).remove(date).remove(step);
  };
  QString first;
  for (Step step : {Step::TransmissiveMeasurement1, Step::TransmissiveLightSource, Step::TransmissiveMeasurement2}) {
    SCOPED_TRACE(toNumber(step));
    fillMeasured(true);
    const QString file = filmFile(QStringLiteral("sound.pwxf"));
    ASSERT_TRUE(saveTheWorkflow(file, step));
    EXPECT_TRUE(vdt::test::readFile(file).contains(
        QStringLiteral(" TransmissiveWorkflowStep=\"%1\"").arg(toNumber(step)).toUtf8()))
        << "the file does not name the step it was saved on";
    if (!first.isEmpty()) {
      EXPECT_EQ(undated(vdt::test::readFile(file)), first) << "the step's file is another document";
      continue;
    }
    first = undated(vdt::test::readFile(file));
    // The list's one condition without its calibration standard is the file
    // the writer makes of readings in no known standard: it reads them in
    // none, as it should.
    expectEachDamageRefusedWholeOrReadAlike(
        file, QStringLiteral("damaged.pwxf"), [this](const QString& path) { return loadTheWorkflow(path); },
        [](const QString& what) {
          return what.startsWith(QLatin1String("drop ")) && what.contains(QLatin1String("/cc:MeasurementSpec"));
        });
  }
}

// A film workflow document of another writer, its objects named otherwise
// and placed by their SampleID tags, in any order, reads to the lists of the
// program's own; a reading tagged with a patch that has no target, or with
// another reading's, is refused and named.
TEST_F(FilmWorkflowFiles, ADocumentOfAnotherWriterIsPlacedByItsObjectsLinks) {
  fillMeasured(false);
  const QString file = filmFile(QStringLiteral("another writer.wxf"));
  writeWorkflow(file);
  const QByteArray sound = vdt::test::readFile(file);
  holdAnotherWorkflow();
  ASSERT_TRUE(readWorkflow(file));
  const QString saved = modelSummary();
  const QString copy = filmFile(QStringLiteral("outside.wxf"));
  const auto read = [&](const QByteArray& text) {
    holdAnotherWorkflow();
    return outsidedocs::readCopy(
        copy, text, messages.texts, [&](const QString& path) { return readWorkflow(path); },
        [&] { return modelSummary(); });
  };
  // The first film chart's readings against its light box.
  outsidedocs::expectPlacedByTheirLinks(sound, saved, QStringLiteral("Emissive_Core_Measurement"),
                                        QStringLiteral("outside.wxf"), read);
}
