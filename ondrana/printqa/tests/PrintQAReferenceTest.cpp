// The print-QA reference data (the three reference targets of the
// resources and the wedge tables, made from the profiling engine's targets)
// and the model's handling of wedge and reference measurements.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "printqa/ControlWedgeTargets.h"
#include "printqa/JapanColorTables.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "VantorPrinting.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace qareference {

using JapanColorTables::ToneValue;

// The engine's target of a type, as the tool took it.
std::vector<ToneValue> engineTarget(int32_t type) {
  auto& engine = vdt::binder::vantor();
  int64_t err = 0;
  int32_t count = 0;
  const KvHandle* colors = engine.call(VDT_FN(KvChartCreate), type, KvHandle{0}, &count, &err);
  std::vector<ToneValue> tones;
  // A failed create call or a null array yields an empty vector, so a missing engine target shows
  // up as a failed comparison in the caller.
  for (int32_t i = 0; err == 0 && colors && i < count; ++i) {
    double v[4] = {};
    engine.call(VDT_FN(KvColorGetCoordinates), colors[i], v, &err);
    // The handle is released as soon as its coordinates are copied into v, so nothing after this
    // call may use colors[i].
    engine.call(VDT_FN(KvColorRelease), colors[i]);
    tones.push_back({v[0], v[1], v[2], v[3]});
  }
  return tones;
}

bool holds(const std::vector<ToneValue>& table, const ToneValue& tone) {
  return std::find(table.begin(), table.end(), tone) != table.end();
}

// The type's targets, each read with an L*a*b* under M2 that tells the
// patches apart.
QList<KvCT::Patch> measuredTargets(int type, double lightness) {
  // Patch i gets L* = lightness + i * 0.01, so patch 250 of a set started at 20 reads 22.5. A test
  // can tell from the L* alone which reference patch a reading was taken from.
  QList<KvCT::Patch> patches = ReferenceQASettingsModel::controlWedgeTargets(type);
  for (int i = 0; i < patches.size(); ++i)
    patches[i].setMeasuredColor(eIlluminationMode(2), new KvCT::LabColorValue(lightness + i * 0.01, 1, 2,
                                                                               KvCT::KvIlluminantType(1),
                                                                               KvCT::KvObserverType(0)));
  return patches;
}

// Returns -1 when the patch has no reading under mode 2 or no Lab value. The helper above starts
// at 20 or higher in these tests, so -1 can't be mistaken for a reading.
double lightnessOf(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* value = nullptr;
  KvCT::ColorValue* lab = nullptr;
  if (!patch.measuredColor(eIlluminationMode(2), value) || !value || !value->color().colorValue(KvCT::KvCS_Lab, lab))
    return -1;
  return lab->coordinates()[0];
}

// Each test runs with the process-wide workflow set to printer QA, and TearDown puts both the
// instance and the type back to Unknown so that later tests don't inherit them. The reference file
// is created empty: the tests fill the reference chart themselves through setCorePatches, and the
// path only has to exist.
class PrintQAReference : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkFlow::createInstance(WorkflowKind::PrinterQA);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
    // A fatal assertion in SetUp makes GoogleTest skip the test body but still run TearDown, so
    // the workflow is reset even then.
    ASSERT_TRUE(folder.isValid());
    referencePath = folder.filePath(QStringLiteral("Press reference.mxf"));
    QFile file(referencePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void TearDown() override {
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    WorkFlow::createInstance(WorkflowKind::Unknown);
  }
  QTemporaryDir folder;
  QString referencePath;
  // Models built in the test bodies hold the addresses of these two members, which outlive them
  // because the fixture is destroyed after the body returns.
  TestChartInfo shared;
  PrinterQAInfo qa;
};

}  // namespace qareference

using namespace qareference;

TEST(PrintQAReferenceData, TargetsComeFromTheEngine) {
  const auto& it874 = ControlWedgeTargets::it874();
  EXPECT_EQ(it874, engineTarget(12));
  ASSERT_EQ(it874.size(), 1617u);
  const auto& tc2011 = ControlWedgeTargets::tc2011();
  ASSERT_EQ(tc2011.size(), 1650u);
  // The longer target opens with the whole IT8.7/4 set in the same order and adds 1650 - 1617 = 33
  // patches. std::equal reads 1617 elements from tc2011, so the fatal size check has to come
  // first.
  EXPECT_TRUE(std::equal(it874.begin(), it874.end(), tc2011.begin()));
  EXPECT_EQ(ControlWedgeTargets::p2p25().size(), 300u);

  // The IT8.7/4 reference holds every patch of the 84- and 72-patch wedges;
  // the 54-patch wedge lacks exactly one.
  for (int type : {0, 3, 8, 10})
    for (const ToneValue& t : ControlWedgeTargets::tones(type)) EXPECT_TRUE(holds(it874, t)) << type;
  const auto w54x = ControlWedgeTargets::tones(17);
  EXPECT_EQ(std::count_if(w54x.begin(), w54x.end(), [&](const ToneValue& t) { return !holds(it874, t); }), 1);
  EXPECT_EQ(w54x[0], (ToneValue{100, 0, 0, 60}));
  EXPECT_EQ(w54x[1], (ToneValue{100, 100, 0, 60}));
  EXPECT_EQ(w54x[2], (ToneValue{100, 0, 0, 0}));
  EXPECT_EQ(w54x[53], (ToneValue{80, 70, 70, 100}));

  // The proof chart's ISO 12642-2 part holds the target's colours, but for
  // the colours the chart is known by that the target lacks.
  std::vector<ToneValue> outside;
  // chartToneValue counts from 1, and the ISO 12642-2 part is indexes 1 to 1617. The colours are
  // collected in index order, which depends on how the chart is arranged, so the expectation below
  // doesn't rely on their order.
  for (int index = 1; index <= 1617; ++index)
    if (!holds(it874, JapanColorTables::chartToneValue(index))) outside.push_back(JapanColorTables::chartToneValue(index));
  EXPECT_TRUE(std::is_permutation(outside.begin(), outside.end(),
                                  std::vector<ToneValue>{{3, 40, 40, 3}, {60, 45, 45, 40}}.begin()) &&
              outside.size() == 2)
      << outside.size();
}

TEST(PrintQAReferenceData, WedgeTablesKeepTheirKnownRecords) {
  // Counts positions, not colours: two tables with the same records in another order still differ.
  // It indexes b by the length of a, so b must be at least as long.
  auto differing = [](const std::vector<ToneValue>& a, const std::vector<ToneValue>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] == b[i] ? 0 : 1;
    return n;
  };
  const auto w84a = ControlWedgeTargets::tones(0), w84b = ControlWedgeTargets::tones(3);
  EXPECT_TRUE(std::equal(w84a.begin(), w84a.begin() + 14, w84b.begin()));
  // 56 of 84 positions differ, so 28 agree. The generator copies the first 27 records of one table
  // into the other and gives both the same last record, 27 + 1 = 28.
  EXPECT_EQ(differing(w84a, w84b), 56);
  EXPECT_EQ(w84b[83], (ToneValue{0, 0, 100, 80}));

  const auto w72a = ControlWedgeTargets::tones(8), w72b = ControlWedgeTargets::tones(10);
  const struct {
    const std::vector<ToneValue>* table;
    size_t at;
    ToneValue tone;
  } records[] = {{&w72a, 0, {100, 0, 0, 0}},  {&w72a, 1, {100, 100, 0, 0}}, {&w72a, 2, {100, 100, 100, 0}},
                 {&w72a, 71, {70, 0, 0, 80}}, {&w72b, 0, {100, 0, 0, 0}},   {&w72b, 1, {70, 0, 0, 0}},
                 {&w72b, 2, {40, 0, 0, 0}},   {&w72b, 71, {100, 85, 85, 0}}};
  for (const auto& r : records) EXPECT_EQ((*r.table)[r.at], r.tone) << r.at;
  // Both tables hold the same 72 colours, yet only 72 - 68 = 4 places agree. In the generator's
  // reordering these are the zero-based places 0, 6, 7 and 8.
  EXPECT_EQ(differing(w72a, w72b), 68);
  EXPECT_TRUE(std::is_permutation(w72a.begin(), w72a.end(), w72b.begin()));

  const auto w46a = ControlWedgeTargets::tones(6), w46b = ControlWedgeTargets::tones(7);
  EXPECT_TRUE(std::is_permutation(w46a.begin(), w46a.end(), w46b.begin()));
  const ToneValue firstA[] = {{100, 0, 0, 0}, {40, 0, 0, 0}, {0, 70, 0, 0}, {0, 0, 100, 0}};
  const ToneValue firstB[] = {{100, 0, 0, 0}, {70, 0, 0, 0}, {40, 0, 0, 0}, {0, 100, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(w46a[i], firstA[i]);
    EXPECT_EQ(w46b[i], firstB[i]);
  }
  // The generator lays this table out as two rows of 23, so zero-based record 23 opens the second
  // row.
  EXPECT_EQ(w46b[23], (ToneValue{100, 100, 0, 0}));
  EXPECT_EQ(w46a[45], (ToneValue{100, 85, 85, 0}));
  EXPECT_EQ(w46b[45], (ToneValue{100, 85, 85, 0}));
}

TEST(PrintQAReferenceData, ReferenceFilesAndTheirGeometry) {
  // 25 rows of 12 columns give the 300 patches that p2p25 returns. A change to either number has
  // to keep that product.
  const ChartReaderGeometry p2p = ControlWedgeTargets::p2p25Geometry();
  EXPECT_EQ(p2p.NumberOfRows, 25);
  EXPECT_EQ(p2p.NumberOfColumns, 12);
  EXPECT_FLOAT_EQ(p2p.ChartSizeX, 132.6f);
  EXPECT_FLOAT_EQ(p2p.DistancePaperEdgeToBar, 34.8f);
  EXPECT_FLOAT_EQ(p2p.MarkerPatchDistance, 18.5f);
  // The argument comes back as the row count, while the column count is 33. Here 49 * 33 = 1617,
  // the size of the IT8.7/4 target.
  const ChartReaderGeometry shared = ControlWedgeTargets::sharedGeometry(49);
  EXPECT_EQ(shared.NumberOfRows, 49);
  EXPECT_EQ(shared.NumberOfColumns, 33);
  EXPECT_FLOAT_EQ(shared.ChartSizeX, 221);
  EXPECT_FLOAT_EQ(shared.MarkersDistance, 209);

  // A file that is no CGATS, one with a three-valued target, one absent:
  // no targets, the geometry left alone.
  QTemporaryDir dir;
  const QString garbage = dir.filePath(QStringLiteral("garbage.txt"));
  const QString threeValued = dir.filePath(QStringLiteral("three.txt"));
  auto write = [](const QString& path, const QByteArray& text) {
    QFile f(path);
    // A fatal assertion needs a function returning void, which this lambda is. It leaves the
    // lambda only, so the test itself goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  // The text has 16 characters, and the length of 17 takes in the literal's closing zero byte, so
  // the file ends in a binary byte as well.
  write(garbage, QByteArray("\x01\x02 not a target\n", 17));
  // This file is well-formed CGATS with two identifying fields and three RGB values. It has to be
  // refused for its number of colour values, not for its syntax.
  write(threeValued, "CGATS.17\nNUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tRGB_R\tRGB_G\tRGB_B\n"
                     "END_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n1\tA1\t10\t20\t30\nEND_DATA\n");
  for (const QString& path : {garbage, threeValued, dir.filePath(QStringLiteral("absent.txt"))}) {
    // A fresh geometry for each path keeps one case from hiding a write made by another. The check
    // relies on NumberOfRows starting at 0.
    ChartReaderGeometry geometry;
    EXPECT_FALSE(ControlWedgeTargets::readReferenceTargets(path, &geometry).has_value()) << path.toStdString();
    EXPECT_EQ(geometry.NumberOfRows, 0);
  }
}

TEST(PrintQAReferenceModel, NamesAndStandards) {
  // Two kinds of missing standard are told apart: some types report the text "Not defined", while
  // type 8 reports an empty string.
  const struct {
    int type;
    QString standard;
  } standards[] = {{-1, QStringLiteral("Not defined")},
                   {16, QStringLiteral("Not defined")},
                   {17, QStringLiteral("Not defined")},
                   {8, QString()},
                   {5, QStringLiteral("ISO 12647-7")},
                   {1, QStringLiteral("IDEAlliance ISO12647-7")},
                   {12, QStringLiteral("Japan Color Control Strip")},
                   {15, QStringLiteral("Japan Color Proof Equip/Operation Coated")}};
  for (const auto& s : standards) EXPECT_EQ(ReferenceQASettingsModel::qaStandardName(s.type), s.standard) << s.type;
  TestChartInfo shared;
  PrinterQAInfo qa;
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  // The model reads the wedge type through its pointer on each call, so changing the record is
  // enough and no signal is needed.
  qa.controlWedgeType = 4;
  EXPECT_EQ(model.controlWedgeName(), QStringLiteral("IT8-7-4 Color Control Wedge: QeSorta"));
  EXPECT_EQ(model.qaStandardName(), QStringLiteral("ISO 12647-7"));
  qa.controlWedgeType = 7;
  EXPECT_EQ(model.controlWedgeName(), QString());
}

TEST_F(PrintQAReference, AWedgeMatchedAgainstItsReference) {
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  model.loadControlWedge(1, false);
  // The reference holds the 1617 targets of type 4, read from L* 20 upwards in steps of 0.01.
  model.referenceChart()->setCorePatches(measuredTargets(4, 20));
  QSignalSpy selected(&model, &ReferenceQASettingsModel::sgQAReferenceFileSelected);
  QSignalSpy updated(&model, &ReferenceQASettingsModel::sgUpdateView);
  TestChartInfo* selectedChart = nullptr;
  // The spy counts the emissions, and this connection keeps the chart pointer so that it can be
  // compared with the model's wedge chart.
  QObject::connect(&model, &ReferenceQASettingsModel::sgQAReferenceFileSelected,
                   [&](TestChartInfo* chart) { selectedChart = chart; });

  ASSERT_TRUE(model.setReferenceMeasurement(referencePath));
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selectedChart, model.wedgeChart());
  EXPECT_EQ(updated.count(), 1);
  EXPECT_EQ(qa.referenceFileName, QStringLiteral("Press reference.mxf"));
  EXPECT_EQ(qa.referencePatches.size(), 1617);
  // Each wedge patch carries the reading of the reference patch of its
  // colour.
  const auto it874 = ControlWedgeTargets::it874();
  const auto w84a = ControlWedgeTargets::tones(1);
  const QList<KvCT::Patch> wedge = model.wedgeChart()->getCorePatches();
  ASSERT_EQ(wedge.size(), 84);
  for (int i : {0, 40, 83}) {
    // The expected L* follows from where the wedge colour stands in the IT8.7/4 table: a colour at
    // place 500 must read 20 + 5 = 25. A match one place off would be wrong by 0.01, far more than
    // the tolerance of 1e-9. A colour not found would give place 1617 and fail too.
    const size_t at = size_t(std::find(it874.begin(), it874.end(), w84a[size_t(i)]) - it874.begin());
    EXPECT_NEAR(lightnessOf(wedge[i]), 20 + double(at) * 0.01, 1e-9) << i;
  }
  int modes = 0;
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    KvCT::IlluminationModeList list;
    workflow->illuminationModes(1, list);
    modes = int(list.size());
  });
  // The readings were all set under a single illumination mode, and the workflow must report just
  // that one. Starting modes at 0 makes the check fail if the callback isn't run.
  EXPECT_EQ(modes, 1);

  // No file there: nothing changes.
  EXPECT_FALSE(model.setReferenceMeasurement(folder.filePath(QStringLiteral("gone.mxf"))));
  // The spy keeps counting from the successful call, so a count still at 1 means the failed call
  // emitted nothing.
  EXPECT_EQ(selected.count(), 1);
}

TEST_F(PrintQAReference, AReferenceLackingAWedgeColourChangesNothing) {
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  model.loadControlWedge(1, false);
  QList<KvCT::Patch> reference = measuredTargets(4, 20);
  const ToneValue lacking = ControlWedgeTargets::tones(1)[10];
  // Drops every reference patch whose CMYK target equals wedge record 10. The size of 1616
  // afterwards proves that this colour occurred exactly once.
  reference.erase(std::remove_if(reference.begin(), reference.end(),
                                 [&](const KvCT::Patch& p) {
                                   KvCT::ColorValue* t = nullptr;
                                   p.targetColor(KvCT::KvCS_CMYK, t);
                                   const auto& v = t->coordinates();
                                   return ToneValue{v[0], v[1], v[2], v[3]} == lacking;
                                 }),
                  reference.end());
  ASSERT_EQ(reference.size(), 1616);
  model.referenceChart()->setCorePatches(reference);
  QSignalSpy selected(&model, &ReferenceQASettingsModel::sgQAReferenceFileSelected);
  // The file exists here, unlike in the previous test's failing call, so the refusal comes from
  // the missing colour.
  EXPECT_FALSE(model.setReferenceMeasurement(referencePath));
  EXPECT_EQ(selected.count(), 0);
  EXPECT_TRUE(qa.referenceFileName.isEmpty());
  // Matching is all or nothing: the 83 wedge patches whose colours are still in the reference must
  // stay without a reading too.
  for (const KvCT::Patch& patch : model.wedgeChart()->getCorePatches()) EXPECT_EQ(patch.measuredColorCount(), 0);
}

TEST_F(PrintQAReference, WedgeMeasurementsOfAnotherTypeStartAfresh) {
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  qa.controlWedgeType = 4;
  qa.referenceFileName = QStringLiteral("old.mxf");
  model.referenceChart()->setCorePatches(measuredTargets(4, 20));
  QSignalSpy names(&model, &ReferenceQASettingsModel::sgReferenceChartNameChanged);
  QSignalSpy green(&model, &ReferenceQASettingsModel::sgWorkflowStepSetGreen);

  // The record is of type 4 and the dropped wedge of type 8, so the old reference can't be kept:
  // its file name and patches are cleared before the 72 new patches stand alone.
  KvCT::PatchList_t measured = measuredTargets(8, 60);
  model.onControlWedgeMeasurementDropped(8, measured);
  EXPECT_EQ(qa.controlWedgeType, 8);
  EXPECT_TRUE(qa.referenceFileName.isEmpty());
  EXPECT_EQ(qa.controlWedgePatches.size(), 72);
  EXPECT_EQ(model.wedgeChart()->getCorePatches().size(), 72);
  EXPECT_TRUE(model.referenceChart()->getCorePatches().isEmpty());
  ASSERT_EQ(names.count(), 1);
  EXPECT_EQ(names.first().first().toString(), QString());
  ASSERT_EQ(green.count(), 1);
  // The reference step is reported with false, since the new wedge has no reference yet.
  EXPECT_EQ(green.first().at(0).value<Step>(), Step::PrinterQAReference);
  EXPECT_FALSE(green.first().at(1).toBool());

  // Of the record's type: matched against the record's reference file in
  // the reference-measurements folder.
  QSignalSpy selected(&model, &ReferenceQASettingsModel::sgQAReferenceFileSelected);
  model.referenceChart()->setCorePatches(measuredTargets(4, 20));
  qa.referenceFileName = QStringLiteral("absent reference.mxf");
  KvCT::PatchList_t again = ReferenceQASettingsModel::controlWedgeTargets(8);
  model.onControlWedgeMeasurementDropped(8, again);
  // With the reference file absent nothing is selected, yet the record still takes the 72 dropped
  // patches. The name count stays at 1 because the type equals the record's and no reset is
  // announced.
  EXPECT_EQ(selected.count(), 0);
  EXPECT_EQ(names.count(), 1);
  EXPECT_EQ(qa.controlWedgePatches.size(), 72);
}

TEST_F(PrintQAReference, TheRecordsPatchesAndTheReferenceCondition) {
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  qa.controlWedgePatches = measuredTargets(0, 30);
  qa.referencePatches = measuredTargets(4, 20);
  qa.referenceFileName = QStringLiteral("Press reference.mxf");
  // Both signals write into one list because separate spies would lose their relative order. The
  // view update must come before the reference name.
  QStringList order;
  QObject::connect(&model, &ReferenceQASettingsModel::sgUpdateView, [&] { order << QStringLiteral("view"); });
  QObject::connect(&model, &ReferenceQASettingsModel::sgReferenceChartNameChanged,
                   [&](const QString& name) { order << name; });
  model.onPrinterQAInfoChanged();
  EXPECT_EQ(order, QStringList({QStringLiteral("view"), QStringLiteral("Press reference.mxf")}));
  EXPECT_EQ(model.wedgeChart()->getCorePatches().size(), 84);
  EXPECT_EQ(model.referenceChart()->getCorePatches().size(), 1617);

  // Created only after onPrinterQAInfoChanged, so the single emission counted below belongs to the
  // change of condition.
  QSignalSpy selected(&model, &ReferenceQASettingsModel::sgQAReferenceFileSelected);
  model.setReferenceMeasurementCondition(2);
  EXPECT_EQ(model.referenceMeasurementCondition(), 2);
  EXPECT_EQ(model.referenceChart()->getSelectedMeasurementCondition(), 2);
  // The condition must reach the model, its reference chart and the current workflow. Starting at
  // -1 exposes a callback that didn't run.
  int condition = -1;
  WorkFlow::withCurrent([&](WorkFlow* workflow) { condition = workflow->measurementCondition(1); });
  EXPECT_EQ(condition, 2);
  EXPECT_EQ(selected.count(), 1);
}
