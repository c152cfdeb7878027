// The control wedges of print QA: their tables, their layout on the shared
// chart and the wedge chart, their recognition in a measured chart and the
// names of the Japan Color patches.

#include "printqa/ControlWedgeTargets.h"
#include "app/Customization.h"
#include "core/DeviceColorValues.h"
#include "printqa/JapanColorTables.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "VantorChartPlacement.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace wedgetest {

using JapanColorTables::ToneValue;

// Reads the whole log anew on each call. A log that cannot be opened gives an empty list, so the
// counts built on it are then 0.
QStringList logLines() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Counts lines, not occurrences. The file may already hold lines from earlier checks, so a test
// that expects an exact number takes the count before and after the call.
int logCount(const QString& text) {
  int n = 0;
  for (const QString& line : logLines()) n += line.contains(text) ? 1 : 0;
  return n;
}

// The patch's CMYK target in table form. A patch without one gives -1 four times, which no ink
// percentage can equal, so a missing target shows up as a mismatch with a real tone.
ToneValue toneOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(KvCT::KvCS_CMYK, target) || !target) return {-1, -1, -1, -1};
  const std::vector<double>& v = target->coordinates();
  return {v[0], v[1], v[2], v[3]};
}

// A measured chart: the type's targets on the device.
void measuredChart(TestChartInfo& chart, int type, int device) {
  // Reset first, so that nothing from an earlier use of the chart takes part in the recognition.
  // The device matters as much as the patches: the same targets can be a different type on another
  // instrument.
  chart.reset();
  chart.colorSpace = 1;
  chart.setMeasurementDevice(device);
  chart.setCorePatches(ReferenceQASettingsModel::controlWedgeTargets(type));
}

// The QeSorta proof chart as measured: its 1674 chart patches, without the
// five extra positions.
QList<KvCT::Patch> withoutSortaExtras(const QList<KvCT::Patch>& patches) {
  // The extra positions count from 1 and the list from 0, hence i + 1 in the test. 1679 patches go
  // in and 1674 come out, in their old order.
  QList<KvCT::Patch> measured;
  for (int i = 0; i < patches.size(); ++i)
    if (!JapanColorTables::sortaExtraPositions().contains(i + 1)) measured << patches[i];
  return measured;
}

// Laying out a wedge does nothing without a current workflow, so tests that lay one out in print
// QA derive from this fixture.
class PrintQAWorkflow : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkFlow::createInstance(WorkflowKind::PrinterQA);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  }
  void TearDown() override {
    // The workflow and its type are held statically and would reach the next test, so both are put
    // back to Unknown, in the reverse order of SetUp.
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    WorkFlow::createInstance(WorkflowKind::Unknown);
  }
};

}  // namespace wedgetest

using namespace wedgetest;

TEST(ControlWedgeTables, CountsAndPublishedRecords) {
  // Type 17 has a table of 54 tones although it lies outside the types that are laid out. 16, 18
  // and -1 have none and must give an empty list rather than fail.
  const struct {
    int type, count;
  } counts[] = {{0, 84},  {1, 84},  {2, 1650}, {3, 84},  {4, 1617},  {5, 300},   {6, 46},  {7, 46}, {8, 72},
                {9, 72},  {10, 72}, {11, 54},  {12, 54}, {13, 54},   {14, 1674}, {15, 1679}, {17, 54}, {16, 0},
                {-1, 0}, {18, 0}};
  for (const auto& c : counts) EXPECT_EQ(int(ControlWedgeTargets::tones(c.type).size()), c.count) << c.type;
  const auto w84a = ControlWedgeTargets::tones(0);
  // Tones are ordered C, M, Y, K. The table opens with cyan falling in steps, 100, 75, 50, and its
  // last entry, 83, pins the far end, so a shifted or shortened table is noticed.
  EXPECT_EQ(w84a[0], (ToneValue{100, 0, 0, 0}));
  EXPECT_EQ(w84a[1], (ToneValue{75, 0, 0, 0}));
  EXPECT_EQ(w84a[2], (ToneValue{50, 0, 0, 0}));
  EXPECT_EQ(w84a[83], (ToneValue{0, 0, 100, 80}));
  // Every table but the proof charts' holds each colour once, so a
  // measurement finds its patches without doubt.
  for (int type : {0, 2, 3, 4, 5, 6, 8, 11, 17}) {
    // Compares each pair once, since j starts after i. Type 4 runs through the loop too, but a
    // repeated colour is accepted there; in the other listed types it fails with both indices.
    const auto tones = ControlWedgeTargets::tones(type);
    for (size_t i = 0; i < tones.size(); ++i)
      for (size_t j = i + 1; j < tones.size(); ++j)
        if (tones[i] == tones[j] && type != 4) ADD_FAILURE() << type << ": " << i << " and " << j;
  }
}

TEST(JapanColorChart, StripAndChartAgree) {
  // The strip of type 13 is the base order here; the strips of types 11 and 12 are checked as a
  // rearrangement of it.
  const auto strip = JapanColorTables::stripToneValues(13);
  const auto names = JapanColorTables::stripPatchNames(13);
  ASSERT_EQ(strip.size(), 54u);
  EXPECT_EQ(strip[0], (ToneValue{100, 0, 0, 0}));
  EXPECT_EQ(strip[14], (ToneValue{3, 40, 40, 3}));
  EXPECT_EQ(strip[53], (ToneValue{0, 0, 0, 0}));
  EXPECT_EQ(names[13], 256);
  EXPECT_EQ(names[33], 361);
  // The ZaDav/QeTarvo order alternates the halves.
  const auto tarvoStrip = JapanColorTables::stripToneValues(11);
  // Even indices 2k take strip[k] and odd ones 2k + 1 take strip[27 + k]. So index 1 holds
  // strip[27], the start of the second half, and index 52 holds strip[26], the end of the first.
  EXPECT_EQ(tarvoStrip[1], strip[27]);
  EXPECT_EQ(tarvoStrip[52], strip[26]);
  EXPECT_EQ(JapanColorTables::stripToneValues(12), tarvoStrip);
  // A type that is no strip still gets a name list, with 657 second as on strip 11, but its tone
  // list is empty. Callers must therefore not take a filled name list as proof of a strip.
  EXPECT_EQ(JapanColorTables::stripPatchNames(0)[1], 657);
  EXPECT_TRUE(JapanColorTables::stripToneValues(14).empty());
  EXPECT_TRUE(JapanColorTables::stripToneValues(0).empty());
  // The same interleaving as 1-based positions: patch 1 stays at 1, patch 28 goes to 2 and patch
  // 27 to 53.
  for (int j = 1; j <= 54; ++j) EXPECT_EQ(tarvoStrip[size_t(JapanColorTables::stripTarvoPosition(j) - 1)], strip[size_t(j - 1)]);

  // Each strip name is the chart patch of the strip's colour.
  std::map<int, ToneValue> toneOfName;
  for (int index = 1; index <= 1674; ++index)
    toneOfName[JapanColorTables::chartPatchName(index)] = JapanColorTables::chartToneValue(index);
  // A repeated name would overwrite its map entry and shrink the map, so a size of 1674 proves
  // that no two chart indices share a name.
  EXPECT_EQ(toneOfName.size(), 1674u);
  for (int j = 0; j < 54; ++j)
    EXPECT_EQ(toneOfName[names[size_t(j)]], strip[size_t(j)]) << j + 1;
  EXPECT_EQ(toneOfName[254], (ToneValue{10, 10, 30, 0}));
  EXPECT_EQ(toneOfName[329], (ToneValue{0, 40, 40, 0}));

  const struct {
    // Index and name are different numberings: index 1 is named 722, while index 648 carries name
    // 1. At 1618 and 1674 the two happen to agree, so these alone would not reveal a mix-up.
    int index, name;
  } examples[] = {{1, 722}, {2, 1410}, {6, 1453}, {648, 1}, {857, 1367}, {718, 73}, {956, 9}, {20, 649}, {667, 729},
                  {1618, 1618}, {1674, 1674}};
  for (const auto& e : examples) EXPECT_EQ(JapanColorTables::chartPatchName(e.index), e.name) << e.index;
  // This table is ordered by position on the laid-out chart, whereas chartToneValue takes the
  // chart index. The first five positions tell the two orders apart.
  const auto& tarvo = JapanColorTables::tarvoToneValues();
  const ToneValue firstPositions[] = {{0, 100, 20, 60}, {0, 70, 40, 0}, {60, 45, 45, 40}, {85, 20, 0, 0}, {0, 70, 0, 80}};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(tarvo[size_t(p)], firstPositions[p]) << p + 1;
  // The proof chart holds some colours twice, here solid yellow at indices 20 and 760, so a colour
  // alone does not settle the index. That is why types 14 and 15 are not in the uniqueness check
  // above.
  for (int index : {20, 760}) EXPECT_EQ(JapanColorTables::chartToneValue(index), (ToneValue{0, 0, 100, 0}));
  for (int index : {956, 761}) EXPECT_EQ(JapanColorTables::chartToneValue(index), (ToneValue{0, 100, 0, 0}));
  for (int index : {718, 762}) EXPECT_EQ(JapanColorTables::chartToneValue(index), (ToneValue{100, 0, 0, 0}));
  for (int index : {667, 1658}) EXPECT_EQ(JapanColorTables::chartToneValue(index), (ToneValue{100, 100, 100, 0}));
  // Strip patches 49 to 53 stand in one run on the chart, at indices 1653 to 1657.
  for (int j = 49; j <= 53; ++j) EXPECT_EQ(JapanColorTables::chartToneValue(1604 + j), strip[size_t(j - 1)]);

  // The layouts name each index alike; the QeSorta extras are unnamed paper.
  const auto& sortaNames = JapanColorTables::sortaPatchNames();
  // The two layouts place an index at different positions but must give it the same name.
  // Positions count from 1, so 1 is taken off before each lookup. The assertion ends the test at
  // the first disagreement instead of reporting up to 1674 of them.
  for (int index = 1; index <= 1674; ++index)
    ASSERT_EQ(JapanColorTables::tarvoPatchNames()[size_t(JapanColorTables::tarvoPositionOfIndex(index) - 1)],
              sortaNames[size_t(JapanColorTables::sortaPositionOfIndex(index) - 1)]);
  for (int extra : JapanColorTables::sortaExtraPositions()) {
    EXPECT_EQ(sortaNames[size_t(extra - 1)], 0);
    EXPECT_EQ(JapanColorTables::sortaToneValues()[size_t(extra - 1)], (ToneValue{0, 0, 0, 0}));
  }
  // Indices just below and just above 1 to 1674 give 0, the same value the extra paper patches
  // carry, so 0 always reads as "no chart patch".
  EXPECT_EQ(JapanColorTables::chartPatchName(0), 0);
  EXPECT_EQ(JapanColorTables::chartPatchName(1675), 0);
}

TEST(ControlWedgeRecognition, KnownWedgesByCountTargetsAndInstrument) {
  ReferenceQASettingsModel model(nullptr, nullptr, nullptr);
  // Each row gives the table measured, the device, the type chosen so far and the type expected.
  // Count and colours narrow the choice, and the device or the current type decides the rest:
  // table 0 is type 1 on device 12 but 0 on device 3, and table 8 on device 0 is 9 only when 9 is
  // current. Table 13 on device 7 fits no type and gives -1.
  const struct {
    int table, device, current, expected;
  } cases[] = {
      {0, 12, -1, 1},   {0, 3, -1, 0},    {0, 0, 5, 0},     {3, 1, -1, 3},   {8, 0, 9, 9},     {8, 0, 10, 8},
      {9, 0, 9, 9},     {10, 0, -1, 10},  {13, 11, -1, 13}, {13, 7, -1, -1}, {11, 7, -1, 12},  {11, 0, -1, 11},
      {12, 13, -1, 11}, {17, 0, -1, 17},  {6, 0, -1, 6},    {7, 0, -1, -1},  {5, 13, -1, 5},   {4, 13, -1, 4},
      {2, 12, -1, 2},   {14, 7, -1, 14},  {14, 10, -1, 14}, {14, 1, -1, -1}, {14, 12, -1, 15},
  };
  for (const auto& c : cases) {
    TestChartInfo chart;
    measuredChart(chart, c.table, c.device);
    // -5 is no wedge type, so it shows whether the call wrote to the chart: it must survive a
    // result of -1 and be replaced by any other result.
    chart.setControlWedgeType(-5);
    EXPECT_EQ(model.identifyControlWedge(&chart, c.current), c.expected) << c.table << " on " << c.device;
    EXPECT_EQ(chart.getControlWedgeType(), c.expected == -1 ? -5 : c.expected) << c.table;
  }
  // The QeSorta proof chart measured without its extra patches.
  TestChartInfo sorta;
  sorta.setMeasurementDevice(11);
  sorta.setCorePatches(withoutSortaExtras(ReferenceQASettingsModel::controlWedgeTargets(15)));
  // 1674 patches remain once the extras are gone, so the count no longer tells 15 from 14. Device
  // 11 makes it 15; the same patches on device 6 are taken for 14.
  EXPECT_EQ(model.identifyControlWedge(&sorta, -1), 15);
  sorta.setMeasurementDevice(6);
  EXPECT_EQ(ReferenceQASettingsModel::recognizeControlWedge(&sorta, -1), 14);
}

TEST(ControlWedgeRecognition, UnknownWedgesAndBadInput) {
  ReferenceQASettingsModel model(nullptr, nullptr, nullptr);
  // A missing chart gives -1 even though a current type is passed: the current type only decides
  // between candidates and is never a fallback.
  EXPECT_EQ(model.identifyControlWedge(nullptr, 3), -1);

  TestChartInfo chart;
  // Type 4 stays on this chart through the failing calls below. The check after the RGB case
  // relies on it to show that none of them wrote a type.
  chart.setControlWedgeType(4);
  EXPECT_EQ(model.identifyControlWedge(&chart, 4), -1);  // no patches
  // 100 patches: no wedge has them.
  QList<KvCT::Patch> hundred = ReferenceQASettingsModel::controlWedgeTargets(2).mid(0, 100);
  chart.setCorePatches(hundred);
  EXPECT_EQ(model.identifyControlWedge(&chart, 4), -1);
  // A wedge's count with other colours, one patch changed, or RGB targets.
  chart.setCorePatches(ReferenceQASettingsModel::controlWedgeTargets(2).mid(0, 84));
  // 84 is the count of types 0, 1 and 3, but the first 84 colours of table 2 match none of them,
  // so the count alone must not be enough.
  EXPECT_EQ(model.identifyControlWedge(&chart, -1), -1);
  QList<KvCT::Patch> changed = ReferenceQASettingsModel::controlWedgeTargets(0);
  // One wrong colour in 84 is enough to refuse the wedge. The old target is cleared first, so that
  // the patch holds only the new one.
  changed[40].clearTargets();
  changed[40].addTargetColor(KvCT::CmykColorValue(std::vector<double>{1, 2, 3, 4}));
  chart.setCorePatches(changed);
  EXPECT_EQ(model.identifyControlWedge(&chart, -1), -1);
  QList<KvCT::Patch> rgb;
  for (int i = 0; i < 84; ++i) {
    KvCT::Patch patch;
    // RGB targets leave nothing to compare with a CMYK table, so the right count of 84 must still
    // give -1.
    patch.addTargetColor(KvCT::RgbColorValue(i, 0, 0));
    rgb << patch;
  }
  chart.setCorePatches(rgb);
  EXPECT_EQ(model.identifyControlWedge(&chart, -1), -1);
  EXPECT_EQ(chart.getControlWedgeType(), 4);
  // A proof chart with one colour the chart does not hold: one log line.
  QList<KvCT::Patch> proof = ReferenceQASettingsModel::controlWedgeTargets(14);
  proof[7].clearTargets();
  proof[7].addTargetColor(KvCT::CmykColorValue(std::vector<double>{1, 2, 3, 4}));
  chart.setCorePatches(proof);
  chart.setMeasurementDevice(7);
  // Device 7 does recognise an intact proof chart, so the changed colour is the only cause of the
  // -1 here. The difference in counts demands exactly one new line for the one bad patch.
  const int before = logCount(QStringLiteral("Control wedge patch not found in reference. Target: CMYK = { 1 2 3 4 }."));
  EXPECT_EQ(model.identifyControlWedge(&chart, -1), -1);
  EXPECT_EQ(logCount(QStringLiteral("Control wedge patch not found in reference. Target: CMYK = { 1 2 3 4 }.")),
            before + 1);
}

TEST(ControlWedgeRecognition, MatchingCopiesTheReferenceMeasurements) {
  QList<KvCT::Patch> reference = ReferenceQASettingsModel::controlWedgeTargets(8);
  for (int i = 0; i < reference.size(); ++i)
    reference[i].setMeasuredColor(eIlluminationMode(2), new KvCT::LabColorValue(50.0 + i * 0.1, 1, 2, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  // Table 10 holds the colours of table 8 in another order, so a match by position would copy the
  // wrong values. Patch 1 must receive 50.3, the L of reference patch 3.
  QList<KvCT::Patch> wedge = ReferenceQASettingsModel::controlWedgeTargets(10);
  ASSERT_TRUE(ReferenceQASettingsModel::matchControlWedge(wedge, reference, {}));
  KvCT::MeasuredColorValue* value = nullptr;
  ASSERT_TRUE(wedge[1].measuredColor(eIlluminationMode(2), value));
  KvCT::ColorValue* lab = nullptr;
  ASSERT_TRUE(value->color().colorValue(KvCT::KvCS_Lab, lab));
  EXPECT_DOUBLE_EQ(lab->coordinates()[0], 50.0 + 3 * 0.1);  // W72B's second patch is W72A's fourth

  // Too few patches once the exclusions are left out.
  QList<KvCT::Patch> fifty = reference.mid(0, 50);
  // The minimum applies to what is left after the exclusions: 50 - 5 = 45, one below 46, so the
  // call fails although each patch is in the reference. Excluded positions count from 0 here,
  // unlike the 1-based extra positions of the proof chart.
  EXPECT_FALSE(ReferenceQASettingsModel::matchControlWedge(fifty, reference, {0, 1, 2, 3, 4}));
  // At least one line, not exactly one, because the log is not counted before the call.
  EXPECT_GE(logCount(QStringLiteral("Control wedge (45 patches) is smaller than the minimum required (46 patches).")), 1);
  // One miss: false, the others still take their values.
  QList<KvCT::Patch> missing = ReferenceQASettingsModel::controlWedgeTargets(8);
  missing[3].clearTargets();
  missing[3].addTargetColor(KvCT::CmykColorValue(std::vector<double>{2, 2, 2, 2}));
  const int before = logCount(QStringLiteral(": 1. Control wedge patch not found in reference. Target: CMYK = { 2 2 2 2 }."));
  EXPECT_FALSE(ReferenceQASettingsModel::matchControlWedge(missing, reference, {}));
  EXPECT_EQ(logCount(QStringLiteral(": 1. Control wedge patch not found in reference. Target: CMYK = { 2 2 2 2 }.")),
            before + 1);
  // A miss does not stop the search: the last patch has its value and only patch 3 stays empty.
  // The list is thus partly filled after a false, so a caller that needs all or nothing must pass
  // in a copy.
  EXPECT_EQ(missing[71].measuredColorCount(), 1);
  EXPECT_EQ(missing[3].measuredColorCount(), 0);
  // An excluded patch is not looked for.
  QList<KvCT::Patch> excluded = ReferenceQASettingsModel::controlWedgeTargets(8);
  // Puts the colour that was not found back at position 3. With that position excluded, the other
  // 71 patches are enough for a match.
  excluded[3] = missing[3];
  EXPECT_TRUE(ReferenceQASettingsModel::matchControlWedge(excluded, reference, {3}));
  // An empty wedge falls under the minimum count, and an empty reference holds no match for any
  // patch; both return false.
  QList<KvCT::Patch> none;
  EXPECT_FALSE(ReferenceQASettingsModel::matchControlWedge(none, reference, {}));
  EXPECT_FALSE(ReferenceQASettingsModel::matchControlWedge(excluded, none, {}));
  // Exact targets only for the 72-patch test.
  EXPECT_TRUE(ReferenceQASettingsModel::sameCmykTargets(reference, ReferenceQASettingsModel::controlWedgeTargets(9)));
  // The comparison goes position by position, so the same colours in another order do not count as
  // equal. A list of 50 is refused even against itself, since 72 patches are required.
  EXPECT_FALSE(ReferenceQASettingsModel::sameCmykTargets(reference, ReferenceQASettingsModel::controlWedgeTargets(10)));
  EXPECT_FALSE(ReferenceQASettingsModel::sameCmykTargets(fifty, fifty));
}

TEST(ControlWedgeSampleNames, JapanColorPatchesTakeTheirChartNames) {
  QList<KvCT::Patch> strip = ReferenceQASettingsModel::controlWedgeTargets(11);
  ReferenceQASettingsModel::assignSampleNames(11, strip);
  // Solid cyan stands on the chart at indices 718 and 762. The strip takes the name of 718, which
  // is 73.
  EXPECT_EQ(strip[0].location().sampleName(), QStringLiteral("73"));
  EXPECT_EQ(strip[1].location().sampleName(), QStringLiteral("657"));
  QList<KvCT::Patch> sortaStrip = ReferenceQASettingsModel::controlWedgeTargets(13);
  ReferenceQASettingsModel::assignSampleNames(13, sortaStrip);
  EXPECT_EQ(sortaStrip[13].location().sampleName(), QStringLiteral("256"));
  EXPECT_EQ(sortaStrip[53].location().sampleName(), QStringLiteral("1"));
  QList<KvCT::Patch> proof = ReferenceQASettingsModel::controlWedgeTargets(15);
  ReferenceQASettingsModel::assignSampleNames(15, proof);
  // List index 1504 is position 1505 and has the name 0 that the extra paper patches carry. The
  // last patch, position 1679, is chart patch 1674, as all five extras lie before it.
  EXPECT_EQ(proof[1504].location().sampleName(), QStringLiteral("0"));
  EXPECT_EQ(proof[1678].location().sampleName(), QStringLiteral("1674"));
  // Other types and patches beyond the table keep their names.
  QList<KvCT::Patch> other = ReferenceQASettingsModel::controlWedgeTargets(0);
  other[0].location().setSampleName(QStringLiteral("A1"));
  ReferenceQASettingsModel::assignSampleNames(0, other);
  EXPECT_EQ(other[0].location().sampleName(), QStringLiteral("A1"));
  ReferenceQASettingsModel::assignSampleNames(12, other);
  // The names of type 12 are put on an 84-patch list: index 53 still gets one, the paper patch's
  // "1", while index 54 lies beyond the strip and stays unnamed.
  EXPECT_EQ(other[53].location().sampleName(), QStringLiteral("1"));
  EXPECT_EQ(other[54].location().sampleName(), QString());
}

TEST_F(PrintQAWorkflow, EveryLaidOutWedgeIsRecognisedOnItsInstrument) {
  TestChartWrapper wrapper;
  TestChartInfo shared;
  PrinterQAInfo qa;
  ReferenceQASettingsModel model(&wrapper, &shared, &qa);
  // Each row gives the type laid out, the device that must replace device 2, the wedge chart's
  // page count and the type recognised afterwards. Type 7 can be laid out but is not recognised,
  // hence its -1.
  const struct {
    int type, device, pages, recognised;
  } cases[] = {{0, 0, 1, 0},   {1, 13, 1, 1},  {2, 13, 1, 2},   {3, 1, 1, 3},    {4, 13, 1, 4},  {5, 13, 1, 5},
               {8, 0, 1, 8},   {9, 0, 1, 9},   {10, 0, 1, 10},  {11, 0, 1, 11},  {12, 7, 1, 12}, {13, 11, 1, 13},
               {14, 7, 2, 14}, {15, 11, 2, 15}, {7, 0, 1, -1}};
  for (const auto& c : cases) {
    // An instrument no wedge is measured with.
    shared.setMeasurementDevice(2);
    // The shared chart is empty at first and each later type differs from the one before, so the
    // rule that skips a repeated type never applies and each row is really laid out.
    model.loadControlWedge(c.type, false);
    EXPECT_EQ(qa.controlWedgeType, c.type);
    EXPECT_EQ(int(shared.getMeasurementDevice()), c.device) << c.type;
    EXPECT_EQ(model.wedgeChart()->getNumberPatchPages(), c.pages) << c.type;
    TestChartInfo measured;
    measured.setMeasurementDevice(c.device);
    // The layout of type 15 includes the five extra paper patches, but a measurement holds only
    // 1674, so they are dropped to imitate one.
    measured.setCorePatches(c.type == 15 ? withoutSortaExtras(shared.getAllPatches()) : shared.getAllPatches());
    // The type itself is passed as the current one, because types 8 and 9 have equal targets and
    // nothing else would tell them apart.
    EXPECT_EQ(model.identifyControlWedge(&measured, c.type), c.recognised) << c.type;
    // Sample names only for the Japan Color wedges.
    const QString name = shared.getAllPatches().value(0).location().sampleName();
    EXPECT_EQ(name.isEmpty(), c.type < 11) << c.type;
  }
}

// A reader files each reading by its place: every patch of a wedge laid
// out in rows must be located in the cell where the engine prints it from
// the printed chart's list, on the instrument the wedge takes.
TEST_F(PrintQAWorkflow, EveryRowWedgePatchIsLocatedWhereTheEnginePrintsIt) {
  for (int type : {0, 1, 3, 7}) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    TestChartWrapper wrapper;
    TestChartInfo shared;
    PrinterQAInfo qa;
    ReferenceQASettingsModel model(&wrapper, &shared, &qa);
    model.loadControlWedge(type, false);
    const QList<KvCT::Patch>& printed = shared.getCorePatches();
    const int rows = shared.getNumberPatchRows();
    const int columns = shared.getNumberPatchColumns();
    // The patches must fill the grid without a gap. It is an assertion because the loop below
    // hands both the grid and the count to the engine.
    ASSERT_EQ(printed.size(), rows * columns);
    // Taken only after the wedge is laid out, since that may have put another instrument on the
    // shared chart.
    const int layout = TestChartWrapper::instrumentLayoutFor(shared);
    QSet<QPair<int, int>> cells;
    for (int k = 0; k < printed.size(); ++k) {
      KvChartCell cell{};
      // The engine numbers patches and pages from 0, and a result of 1 means that the cell was
      // filled in. Patch locations count pages from 1 but rows and columns from 0, so only the
      // page needs the + 1.
      ASSERT_EQ(KvChartPatchCell(layout, rows, columns, 1, printed.size(), k, &cell), 1) << k;
      const KvCT::PatchLocation& at = printed[k].location();
      EXPECT_EQ(at.page(), cell.page + 1) << k;
      EXPECT_EQ(at.row(), cell.row) << k;
      EXPECT_EQ(at.column(), cell.column) << k;
      cells.insert({at.row(), at.column()});
    }
    // A set drops repeats, so an equal size proves that no two patches share a cell. The page can
    // be left out of the key because these wedges take a single page.
    EXPECT_EQ(cells.size(), printed.size());
    // The wedge keeps its own order and the places of the printed chart.
    const QList<KvCT::Patch>& wedge = model.wedgeChart()->getCorePatches();
    ASSERT_EQ(wedge.size(), printed.size());
    for (const KvCT::Patch& patch : wedge) {
      // Looked up by cell and not by index, since the two charts may list their patches in
      // different orders: on type 7, printed patch 1 is wedge patch 23. What must agree is the
      // colour in each cell.
      const auto it = std::find_if(printed.begin(), printed.end(), [&](const KvCT::Patch& p) {
        return p.location().row() == patch.location().row() && p.location().column() == patch.location().column();
      });
      ASSERT_NE(it, printed.end());
      EXPECT_EQ(toneOf(*it), toneOf(patch));
    }
  }
}

TEST_F(PrintQAWorkflow, LayoutRules) {
  TestChartWrapper wrapper;
  TestChartInfo shared;
  PrinterQAInfo qa;
  ReferenceQASettingsModel model(&wrapper, &shared, &qa);
  // A layout of types 0 to 15 resets the reference chart, so this count tells whether a call laid
  // a wedge out or returned early, which the charts alone may not show.
  QSignalSpy resets(&model, &ReferenceQASettingsModel::sgResetReferenceChart);

  // The instrument stays when it measures the wedge.
  shared.setMeasurementDevice(12);
  model.loadControlWedge(1, false);
  EXPECT_EQ(int(shared.getMeasurementDevice()), 12);
  EXPECT_EQ(shared.getNumberPatchRows(), 3);
  EXPECT_EQ(shared.getNumberPatchColumns(), 28);
  // The 84 patches fill the 3 by 28 grid column by column: index 29 = 9 * 3 + 2, which is row 2 of
  // column 9, both counted from 0.
  EXPECT_EQ(shared.getCorePatches()[29].location().row(), 2);
  EXPECT_EQ(shared.getCorePatches()[29].location().column(), 9);
  EXPECT_EQ(resets.count(), 1);
  // Device 0 clears the legacy layout; device 6 measures the wedge as is.
  shared.setMeasurementDevice(13);
  shared.setUseLegacyTestChart(true);
  model.loadControlWedge(0, false);
  EXPECT_EQ(int(shared.getMeasurementDevice()), 0);
  EXPECT_FALSE(shared.getUseLegacyTestChart());
  shared.setMeasurementDevice(6);
  // Type 0 is already the record's type, so without keepDevice this call would do nothing. With it
  // the wedge is laid out again and device 6 stays.
  model.loadControlWedge(0, true);
  EXPECT_EQ(int(shared.getMeasurementDevice()), 6);

  // The same type again with patches: nothing; forced: laid out again,
  // the device kept.
  shared.setMeasurementDevice(13);
  model.loadControlWedge(4, false);
  const int afterFirst = resets.count();
  // The device is changed between the calls to expose any side effect. The repeated call must
  // leave both it and the reset count alone; the forced one adds a reset yet still keeps device 3.
  shared.setMeasurementDevice(3);
  model.loadControlWedge(4, false);
  EXPECT_EQ(resets.count(), afterFirst);
  EXPECT_EQ(int(shared.getMeasurementDevice()), 3);
  model.loadControlWedge(4, true);
  EXPECT_EQ(resets.count(), afterFirst + 1);
  EXPECT_EQ(int(shared.getMeasurementDevice()), 3);
  EXPECT_EQ(shared.getNumberOfPatches(), 1617);

  // Type 7: two rows measured alternately.
  model.loadControlWedge(7, false);
  // The 46 patches form two rows of 23, so wedge patch 23 opens the second row. As the rows are
  // read alternately, it comes second in the shared chart's list, at index 1.
  EXPECT_EQ(model.wedgeChart()->getCorePatches()[23].location().row(), 1);
  EXPECT_EQ(model.wedgeChart()->getCorePatches()[23].location().column(), 0);
  EXPECT_EQ(toneOf(shared.getCorePatches()[1]), toneOf(model.wedgeChart()->getCorePatches()[23]));
  // Type 6: one page, no patches, the reference reset all the same.
  const int before6 = resets.count();
  // Type 6 lies within 0 to 15, so it runs the whole layout and resets the reference although it
  // places no patches. The types outside that range, tested next, do not emit the reset.
  model.loadControlWedge(6, false);
  EXPECT_EQ(shared.getNumberPatchPages(), 1);
  EXPECT_EQ(model.wedgeChart()->getNumberOfPatches(), 0);
  EXPECT_EQ(resets.count(), before6 + 1);
  // 17 and -1: the layout is cleared and nothing is laid out.
  for (int type : {17, -1}) {
    // A margin is set first so that its return to 0 proves the clearing. The record takes the type
    // even though nothing is laid out, and 17 is treated like -1 although it has a table.
    shared.setPrintMarginLeft(1);
    const int before = resets.count();
    model.loadControlWedge(type, true);
    EXPECT_EQ(qa.controlWedgeType, type);
    EXPECT_EQ(shared.getPaperOrientation(), 1);
    EXPECT_DOUBLE_EQ(shared.getPrintMarginLeftCm(), 0);
    EXPECT_EQ(model.wedgeChart()->getNumberOfPatches(), 0);
    EXPECT_EQ(resets.count(), before);
  }
  // The proof chart for the chart reader: its page in millimetres, whatever
  // the unit the chart shows.
  shared.setDimensionUnit(0);
  model.loadControlWedge(15, false);
  // 188 by 326 mm come back as 18.8 by 32.6 cm. Read in the unit the chart shows, the same numbers
  // would give another page size.
  EXPECT_DOUBLE_EQ(shared.getPageWidthCm(), 18.8);
  EXPECT_DOUBLE_EQ(shared.getPageHeightCm(), 32.6);
  EXPECT_NEAR(shared.getPrintMarginTopCm(), 0.49, 1e-9);
  EXPECT_EQ(shared.getPaperOrientation(), 0);
  EXPECT_EQ(shared.getMeasurementMode(), 2);
  // 35 * 24 = 840 cells a page, so 1679 patches take two pages and leave one cell of the 1680
  // empty.
  EXPECT_EQ(shared.getNumberPatchRows(), 35);
  EXPECT_EQ(shared.getNumberPatchColumns(), 24);
  EXPECT_FALSE(shared.getUsePatchSettingDefaults());
}

TEST(ControlWedgeLayout, OutsidePrintQAPatchesKeepNoNames) {
  WorkFlow::createInstance(WorkflowKind::Unknown);
  TestChartInfo shared;
  PrinterQAInfo qa;
  // Print QA's chart generator is null here, and the strip of type 11 must still be laid out.
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  // Outside print QA the patches keep no names.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, 1);
  model.loadControlWedge(11, false);
  // Shows that the layout did run, so the empty name below comes from the workflow and not from a
  // wedge that was never placed.
  EXPECT_EQ(shared.getNumberOfPatches(), 54);
  EXPECT_EQ(shared.getAllPatches()[0].location().sampleName(), QString());
  // This test does not use the fixture, so it has to put the workflow type back itself.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
