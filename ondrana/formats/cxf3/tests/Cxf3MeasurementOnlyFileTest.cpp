/*
 * Writes measurement-only documents to disk, reads them back and compares spectra, workflow
 * attributes and the patch grid. Most tests make a measure-print-chart workflow current, hand its
 * session, attributes and grid to the document through prepare, and only then save or load. The
 * current workflow is process-wide state, so the guard object that sets it up has to stay alive
 * while a prepared document is in use. The last tests turn to refusals: an empty chart, and files
 * that open reports as version 2 or 0 instead of 3.
 */
#include "app/ProgramRegistration.h"
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementOnlyFile1_1.h"
#include "formats/cxf3/CxfIO.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "engine/Exception.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "measurement/MeasurementModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

using namespace cxftest;

namespace {

QString measurementOnlyFile(const QString& name) {
  return vdt::test::makeTempFolder(QStringLiteral("cxfmeasonly")) + "/" + name;
}

QString measurementOnlyText(const QString& file) { return QString::fromUtf8(vdt::test::readFile(file)); }

// The measure-print-chart workflow as the current one, removed after the test.
struct CurrentMeasurePrintChart {
  CurrentMeasurePrintChart(int rows, int columns) {
    registerProgramServices();  // the measure-chart workflows stand with their pages
    WorkFlow::createInstance(WorkflowKind::MeasureChart);
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
    workflow = MeasurePrintChartWorkflow::getInstance();
    // A constructor can't use the fatal gtest assertions, so a missing workflow is left as null
    // here and the tests that depend on the grid assert on it themselves.
    if (workflow) {
      workflow->setNumberPatchRows(rows);
      workflow->setNumberPatchColumns(columns);
      workflow->setNumberPatchPages(1);
    }
  }
  // Deletes whatever workflow is current, not the member pointer, which is only a view of it. The
  // type is then set back so that the next test doesn't start with this kind.
  ~CurrentMeasurePrintChart() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  // What the workflow hands a document of its files: the session, its
  // attributes and its grid.
  void prepare(Cxf3MeasurementFile* document) {
    // The factory shared with other measurement files returns the base type, so the cast finds the
    // setters needed below. A fatal assertion in here leaves prepare only; the calling test
    // carries on.
    auto* measurementOnly = dynamic_cast<Cxf3MeasurementOnlyFile1_1*>(document);
    ASSERT_NE(measurementOnly, nullptr);
    measurementOnly->setSession(WorkflowModel::session());
    QMap<QString, QString> attributes;
    // The map is filled from the workflow as it stands at this call, so rows and columns have to
    // be set before prepare.
    ASSERT_TRUE(WorkFlow::getInstance()->saveCustomAttributes(attributes));
    measurementOnly->setWorkflowAttributes(attributes);
    measurementOnly->setChartGrid(&WorkFlow::layOnCurrentGrid);
  }
  MeasurePrintChartWorkflow* workflow = nullptr;
};

// Uses non-fatal checks because fatal ones can't be used in a function that returns a value. The
// result is not freed here; callers pass it on to addColorValue.
KvCT::ColorValue* measurementOnlyValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  if (value) {
    EXPECT_TRUE(value->setCoordinates(coordinates));
  }
  return value;
}

// Patches without targets, each measured under M1 as a spectrum and L*a*b*.
QList<KvCT::Patch> untargetedMeasuredPatches(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, &patch);
    std::vector<double> spectrum;
    // The cosine keeps each band between 0.1 + 0.7 × 0.05 = 0.135 and 0.1 + 0.7 × 0.95 = 0.765, a
    // plausible reflectance. Adding i shifts the curve from patch to patch, so patches read back
    // in the wrong order would not match.
    for (int band = 0; band < 36; ++band)
      spectrum.push_back(0.1 + 0.7 * (0.5 + 0.45 * std::cos(0.2 * band + i)));
    measured->addColorValue(measurementOnlyValue(KvCT::KvCS_Spectral, spectrum));
    // The colours differ per patch too: patch 0 is (30, 0, 0) and patch 5 is (50, 10, -7.5).
    measured->addColorValue(measurementOnlyValue(KvCT::KvCS_Lab, {30.0 + 4 * i, 2.0 * i, -1.5 * i}));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  return patches;
}

// Gives an empty vector both when the condition wasn't measured and when it has no spectrum, so a
// spectrum lost on the way shows up in the size comparison before the bands are compared.
std::vector<double> spectrumOfPatch(const KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* spectrum = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KvCT::KvCS_Spectral, spectrum) ||
      !spectrum)
    return {};
  return spectrum->coordinates();
}

}  // namespace

TEST(Cxf3MeasurementOnlyFile, MeasurementFactoryAndOwnFactoryMakeOnlyVersionOneOne) {
  useBundledEngine();
  std::unique_ptr<Cxf3MeasurementFile> viaMeasurement(Cxf3MeasurementFile::create("m.mxf", false, 3));
  ASSERT_NE(viaMeasurement, nullptr);
  EXPECT_NE(dynamic_cast<Cxf3MeasurementOnlyFile1_1*>(viaMeasurement.get()), nullptr);
  EXPECT_EQ(viaMeasurement->path(), "m.mxf");
  EXPECT_EQ(viaMeasurement->name(), "");

  std::unique_ptr<Cxf3MeasurementOnlyFile1_1> own(Cxf3MeasurementOnlyFile1_1::create("o.mxf", 3));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->path(), "o.mxf");
  // A refused version is a null result and not an exception. Even 2, which open reports for a
  // readable file, can't be created.
  for (int version : {2, 0, 1, 4, -1}) {
    EXPECT_NO_THROW({
      std::unique_ptr<Cxf3MeasurementOnlyFile1_1> none(Cxf3MeasurementOnlyFile1_1::create("x.mxf", version));
      EXPECT_EQ(none, nullptr) << version;
    });
  }
}

TEST(Cxf3MeasurementOnlyFile, MeasuredWorkflowRoundTripRebuildsTheGridAndValidates) {
  useBundledEngine();
  CurrentMeasurePrintChart current(2, 3);
  ASSERT_NE(current.workflow, nullptr);
  RecordedLog log;
  const QString file = measurementOnlyFile("grid.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  const QList<KvCT::Patch> written = untargetedMeasuredPatches(6);
  chart.setPatches(written, QStringLiteral("Core"));
  MeasurementModel model;
  model.setTestChartInfo(&chart);
  QMap<QString, QString> attributes{{"WorkflowStep", "3"}};
  {
    // The inner scope destroys the writer before the file is examined, so the reader depends on
    // what reached the disk.
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, false, 3));
    ASSERT_NE(writer, nullptr);
    current.prepare(writer.get());
    ASSERT_TRUE(writer->saveWorkflow(model, attributes));
  }
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = measurementOnlyText(file);
  EXPECT_TRUE(text.contains("M1_Measurement_spec"));
  EXPECT_FALSE(text.contains("TargetNotYetDefined"));
  EXPECT_FALSE(text.contains("MeasurementNotYetDefined"));
  EXPECT_TRUE(text.contains("NumberPatchRows"));

  // Another grid in the workflow first: the reload takes the workflow's
  // attributes from the file back.
  current.workflow->setNumberPatchRows(9);
  int version = 0;
  std::unique_ptr<Cxf3MeasurementOnlyFile1_1> reader(Cxf3MeasurementOnlyFile1_1::open(file, version));
  // The version is checked first because it tells why a null document came back.
  ASSERT_EQ(version, 3);
  ASSERT_NE(reader, nullptr);
  current.prepare(reader.get());
  EXPECT_EQ(reader->name(), "grid");
  TestChartInfo loadedChart;
  MeasurementModel loadedModel;
  loadedModel.setTestChartInfo(&loadedChart);
  QMap<QString, QString> read;
  ASSERT_TRUE(reader->loadWorkflow(loadedModel, read));
  EXPECT_EQ(read.value("WorkflowStep"), "3");
  // The workflow held 9 rows when the reader was prepared, and 2 is the value saved with the file:
  // the file's attributes win over those handed in.
  EXPECT_EQ(read.value("NumberPatchRows"), "2");
  const QList<KvCT::Patch> patches = loadedChart.getAllPatches();
  ASSERT_EQ(patches.size(), written.size());
  for (int i = 0; i < patches.size(); ++i) {
    const std::vector<double> expected = spectrumOfPatch(written[i], eIlluminationM1);
    const std::vector<double> actual = spectrumOfPatch(patches[i], eIlluminationM1);
    ASSERT_EQ(actual.size(), expected.size()) << i;
    // The values travel through text in the file, so they are compared within a tolerance and not
    // for equality.
    for (size_t band = 0; band < actual.size(); ++band)
      EXPECT_NEAR(actual[band], expected[band], 1e-6) << i << "/" << band;
  }
}

TEST(Cxf3MeasurementOnlyFile, UnmeasuredWorkflowFileHoldsThePlaceholderAndReopensAsTheGrid) {
  useBundledEngine();
  CurrentMeasurePrintChart current(3, 4);
  ASSERT_NE(current.workflow, nullptr);
  RecordedLog log;
  const QString file = measurementOnlyFile("blank.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  MeasurementModel model;
  model.setTestChartInfo(&chart);
  QMap<QString, QString> attributes;
  {
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> writer(Cxf3MeasurementOnlyFile1_1::create(file, 3));
    current.prepare(writer.get());
    ASSERT_TRUE(writer->saveWorkflow(model, attributes));
  }
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = measurementOnlyText(file);
  EXPECT_TRUE(text.contains("MeasurementNotYetDefined"));
  // Searched without a condition prefix, so a spectral measurement under any condition would be
  // found, not just the M1 one seen in the measured file.
  EXPECT_FALSE(text.contains("_Measurement_spec"));

  int version = 0;
  std::unique_ptr<Cxf3MeasurementOnlyFile1_1> reader(Cxf3MeasurementOnlyFile1_1::open(file, version));
  ASSERT_NE(reader, nullptr);
  current.prepare(reader.get());
  TestChartInfo loadedChart;
  MeasurementModel loadedModel;
  loadedModel.setTestChartInfo(&loadedChart);
  QMap<QString, QString> read;
  ASSERT_TRUE(reader->loadWorkflow(loadedModel, read));
  // No targets are read: the chart is the workflow's grid of 3 × 4 patches.
  EXPECT_EQ(loadedChart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 12);
  KvCT::MeasuredColorValue* measured = nullptr;
  // The placeholder must not come back as a measurement: the patches exist but have no M1 colour.
  EXPECT_FALSE(loadedChart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).first().measuredColor(eIlluminationM1, measured));
}

TEST(Cxf3MeasurementOnlyFile, WithoutMeasurementsTheLoadReadsNone) {
  useBundledEngine();
  CurrentMeasurePrintChart current(1, 2);
  ASSERT_NE(current.workflow, nullptr);
  RecordedLog log;
  const QString file = measurementOnlyFile("skip.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(untargetedMeasuredPatches(2), QStringLiteral("Core"));
  MeasurementModel model;
  model.setTestChartInfo(&chart);
  QMap<QString, QString> attributes;
  {
    // Constructed directly instead of through the factory, so the path has to be set by hand
    // before saving.
    Cxf3MeasurementOnlyFile1_1 writer(&log.stream);
    current.prepare(&writer);
    writer.setPath(file);
    ASSERT_TRUE(writer.saveWorkflow(model, attributes));
  }
  Cxf3MeasurementOnlyFile1_1 reader(&log.stream);
  current.prepare(&reader);
  reader.setPath(file);
  // Has to be set before the load. The two patches still arrive, but without the M1 values that
  // the file contains.
  reader.setWithMeasurements(false);
  TestChartInfo loaded;
  ASSERT_TRUE(reader.loadTestChart(loaded, WorkflowKind::MeasureChart));
  ASSERT_EQ(loaded.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 2);
  KvCT::MeasuredColorValue* measured = nullptr;
  EXPECT_FALSE(loaded.getPatches(QStringLiteral("Core"), WorkflowModel::session()).first().measuredColor(eIlluminationM1, measured));
}

TEST(Cxf3MeasurementOnlyFile, OutsideAWorkflowAChartWithoutMeasurementsIsRefused) {
  useBundledEngine();
  CurrentMeasurePrintChart current(1, 1);
  RecordedLog log;
  // This document never goes through prepare, so it has no session, attributes or grid of its own.
  // A workflow being current elsewhere in the process doesn't make the empty chart acceptable.
  Cxf3MeasurementOnlyFile1_1 document(&log.stream);
  TestChartInfo empty;
  EXPECT_FALSE(document.saveAllMeasurements(empty));
}

TEST(Cxf3MeasurementOnlyFile, VersionOneZeroAndForeignFilesAreNotOpened) {
  useBundledEngine();
  CurrentMeasurePrintChart current(1, 1);
  RecordedLog log;
  const QString plainFile = measurementOnlyFile("plain.mxf");
  {
    CxfIO writer(&log.stream);
    const int64_t color = makeColor({1.0, 2.0, 3.0, 4.0}, 9);
    ASSERT_TRUE(writer.addColors(QStringLiteral("Target"), &color, 1, 0));
    // The handle is released before write, so addColors must have taken what it needs from it by
    // then.
    releaseColors(&color, 1);
    writer.setPath(plainFile);
    ASSERT_TRUE(writer.write());
  }
  int version = 0;
  EXPECT_EQ(Cxf3MeasurementOnlyFile1_1::open(plainFile, version), nullptr);
  EXPECT_EQ(version, 2);

  QString foreign = measurementOnlyText(plainFile);
  // Only the creator text changes, so the different answer below comes from that alone. If the
  // text weren't found, the file would stay as it was and open would report 2 again.
  foreign.replace("Korvel - Vantor", "Another Maker");
  const QString foreignFile = measurementOnlyFile("foreign.mxf");
  vdt::test::writeFile(foreignFile, foreign.toUtf8());
  // Reset to a value that open isn't expected to report, so the 0 below must have been written by
  // the call.
  version = -1;
  EXPECT_EQ(Cxf3MeasurementOnlyFile1_1::open(foreignFile, version), nullptr);
  EXPECT_EQ(version, 0);
}
