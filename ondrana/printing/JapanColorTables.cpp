/*
 * Holds a 1674-patch proof chart and a 54-patch control strip as tone values and patch names, and
 * tells which positions of a layout belong to each criteria set. The chart is computed once, on
 * first use, from fixed patches and a generated rest. Patches are identified by a 1-based index;
 * tarvoPositionOfIndex and sortaPositionOfIndex turn it into a 1-based position in one of two
 * layouts. The wedge number picks the layout: 11 to 13 for the strip, 14 for the QeTarvo chart and
 * 15 for the QeSorta chart. The criteria sets are stored as indexes and converted by positionsOf.
 */
#include "JapanColorTables.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace JapanColorTables {
namespace {

constexpr int kIsoPatchCount = 1617;
constexpr int kTarvoRows = 31;
constexpr int kTarvoColumns = 54;
constexpr int kStripPatchCount = 54;
// Equals kTarvoRows * kTarvoColumns, 31 * 54, so that the QeTarvo layout has no empty place. A
// change to one of the three needs the others changed too.
constexpr int kChartPatchCount = 1674;

// The name is also the key under which buildChart enters the tone values, so each name may occur
// only once in the strip.
struct StripPatch {
  ToneValue tone;
  int name;
};

// The control strip in strip order. Each patch carries the name of the
// chart patch of its tone values, patches 14 and 34 too (256, 361): the
// names 254 and 329 that older strip tables give them belong to chart
// patches of other colours, 329 to strip patch 30 as well.
const StripPatch kStrip[kStripPatchCount] = {
    {{100, 0, 0, 0}, 73},     {{70, 0, 0, 0}, 55},      {{40, 0, 0, 0}, 37},     {{20, 0, 0, 0}, 19},
    {{0, 100, 0, 0}, 9},      {{0, 70, 0, 0}, 7},       {{0, 40, 0, 0}, 5},      {{0, 20, 0, 0}, 3},
    {{0, 0, 100, 0}, 649},    {{0, 0, 70, 0}, 487},     {{0, 0, 40, 0}, 325},    {{0, 0, 20, 0}, 163},
    {{85, 20, 0, 0}, 66},     {{10, 30, 30, 0}, 256},   {{3, 40, 40, 3}, 1465},  {{55, 85, 10, 0}, 134},
    {{10, 85, 55, 0}, 422},   {{85, 55, 10, 0}, 150},   {{85, 10, 55, 0}, 470},  {{40, 40, 40, 0}, 365},
    {{20, 20, 20, 0}, 183},   {{0, 0, 0, 10}, 1362},    {{0, 0, 0, 20}, 1360},   {{0, 0, 0, 30}, 1358},
    {{0, 0, 0, 40}, 946},     {{0, 0, 0, 70}, 1354},    {{0, 0, 0, 100}, 1260},  {{0, 100, 100, 0}, 657},
    {{0, 70, 70, 0}, 493},    {{0, 40, 40, 0}, 329},    {{0, 20, 20, 0}, 165},   {{100, 0, 100, 0}, 721},
    {{70, 0, 70, 0}, 541},    {{40, 0, 40, 0}, 361},    {{20, 0, 20, 0}, 181},   {{100, 100, 0, 0}, 81},
    {{70, 70, 0, 0}, 61},     {{40, 40, 0, 0}, 41},     {{20, 20, 0, 0}, 21},    {{55, 10, 85, 0}, 614},
    {{10, 55, 85, 0}, 582},   {{20, 55, 70, 0}, 510},   {{40, 70, 20, 40}, 984}, {{70, 20, 40, 40}, 1012},
    {{40, 70, 0, 60}, 1084},  {{70, 40, 0, 60}, 1088},  {{70, 70, 70, 0}, 547},  {{100, 100, 100, 0}, 729},
    {{8, 6, 6, 0}, 1653},     {{15, 11, 11, 0}, 1654},  {{23, 18, 17, 0}, 1655}, {{32, 25, 25, 0}, 1656},
    {{60, 52, 52, 0}, 1657},  {{0, 0, 0, 0}, 1}};

// The strip patch (1-based) at a ZaDav/QeTarvo position (1-based).
int stripPatchOfTarvoPosition(int position) { return position % 2 ? (position + 1) / 2 : 27 + position / 2; }

// The proof chart: the name and tone values of every index. The chart's
// fixed points (paper, primaries, the strip's colours under their names,
// the first QeTarvo positions) are set; every other name gets tone values
// of its own from a grid of 10 % steps, distinct from each other and from
// the fixed ones.
struct ChartDefinition {
  std::vector<int> nameOfIndex;        // [index - 1]
  std::vector<ToneValue> toneOfIndex;  // [index - 1]
  // These four are ordered by position, at [position - 1]. The sorta pair is five entries longer
  // than the tarvo pair.
  std::vector<ToneValue> tarvoTones, sortaTones;
  std::vector<int> tarvoNames, sortaNames;
};

// Works in three steps: a name for each index, tone values for each name, then both copied to the
// layout positions. It runs inside the initialisation of chartDefinition's static, so it must not
// call a function that reads chartDefinition, such as chartToneValue.
ChartDefinition buildChart() {
  ChartDefinition chart;
  // Names of indexes 1 to 1617: the fixed pairs, the rest a fixed
  // arrangement of the names left.
  const std::map<int, int> fixedNames = {{1, 722},    {2, 1410},  {3, 873},   {4, 427},   {5, 579},   {6, 1453},
                                         {648, 1},    {857, 1367}, {718, 73},  {956, 9},   {20, 649},  {667, 729},
                                         {760, 1500}, {761, 1501}, {762, 1502}, {31, 1503}, {62, 1504}, {93, 1505},
                                         {124, 66},   {155, 1506}};
  chart.nameOfIndex.assign(kChartPatchCount, 0);
  std::set<int> usedNames;
  for (const auto& [index, name] : fixedNames) {
    chart.nameOfIndex[size_t(index - 1)] = name;
    usedNames.insert(name);
  }
  // Both lists must come out equally long, as the loop below pairs them. That holds while the
  // fixed pairs use distinct names and both numbers lie within 1 to 1617; the 20 pairs leave 1597
  // of each.
  std::vector<int> freeIndexes, freeNames;
  for (int i = 1; i <= kIsoPatchCount; ++i) {
    if (!fixedNames.count(i)) freeIndexes.push_back(i);
    if (!usedNames.count(i)) freeNames.push_back(i);
  }
  const int free = int(freeIndexes.size());
  // A stride with no common factor with the count makes the walk reach each free name exactly
  // once. For 1597 the 37 already fits: index 7, the first free one, gets freeNames[11], which is
  // name 14, and index 8 gets freeNames[48], name 51.
  int stride = 37;
  while (std::gcd(stride, free) != 1) ++stride;
  for (int j = 0; j < free; ++j)
    chart.nameOfIndex[size_t(freeIndexes[size_t(j)] - 1)] = freeNames[size_t((qint64(j) * stride + 11) % free)];
  // The last 57 indexes, 1618 to 1674, are named by their own number.
  for (int i = kIsoPatchCount + 1; i <= kChartPatchCount; ++i) chart.nameOfIndex[size_t(i - 1)] = i;

  // Tone values by name.
  std::map<int, ToneValue> toneOfName;
  for (const StripPatch& patch : kStrip) toneOfName[patch.name] = patch.tone;
  toneOfName[254] = {10, 10, 30, 0};
  // Some of these repeat a strip colour on purpose under a second name: 1367 is paper like name 1,
  // 1500 to 1502 are the solids of 649, 9 and 73, and 1658 equals 729. The paper, primary and grey
  // balance sets rely on these pairs.
  toneOfName[1367] = {0, 0, 0, 0};
  toneOfName[1500] = {0, 0, 100, 0};
  toneOfName[1501] = {0, 100, 0, 0};
  toneOfName[1502] = {100, 0, 0, 0};
  toneOfName[1503] = {0, 100, 20, 60};
  toneOfName[1504] = {0, 70, 40, 0};
  toneOfName[1505] = {60, 45, 45, 40};
  toneOfName[1506] = {0, 70, 0, 80};
  toneOfName[1658] = {100, 100, 100, 0};
  std::vector<ToneValue> fixedTones;
  // Taken before the loop below adds generated tones, so it holds the fixed ones alone.
  for (const auto& entry : toneOfName) fixedTones.push_back(entry.second);
  auto isFixed = [&](const ToneValue& tone) {
    return std::find(fixedTones.begin(), fixedTones.end(), tone) != fixedTones.end();
  };
  // 11 levels of C, M and Y, 6 of K.
  constexpr int kGrid = 11 * 11 * 11 * 6;
  // The step of 7 shares no factor with the 7986 cells, so no cell returns before all have been
  // visited, and the names need far fewer. That keeps the generated tones distinct without
  // comparing them. Name 2 takes cell 12: 12 % 11 = 1 and 12 / 11 = 1, giving C 10, M 10, Y 0, K
  // 0.
  int cell = 5;
  for (int name = 1; name <= kChartPatchCount; ++name) {
    if (toneOfName.count(name)) continue;
    ToneValue tone{};
    do {
      cell = (cell + 7) % kGrid;
      tone = {10.0 * (cell % 11), 10.0 * (cell / 11 % 11), 10.0 * (cell / 121 % 11), 20.0 * (cell / 1331)};
    } while (isFixed(tone));
    toneOfName[name] = tone;
  }
  chart.toneOfIndex.resize(kChartPatchCount);
  // By now each name from 1 to 1674 has an entry, so the lookup does not insert an empty one.
  for (int i = 0; i < kChartPatchCount; ++i) chart.toneOfIndex[size_t(i)] = toneOfName[chart.nameOfIndex[size_t(i)]];

  chart.tarvoTones.resize(kChartPatchCount);
  chart.tarvoNames.resize(kChartPatchCount);
  // The five extra positions are not reached by the loop below and keep these values: tone values
  // of zero and name 0.
  chart.sortaTones.assign(kChartPatchCount + 5, ToneValue{0, 0, 0, 0});
  chart.sortaNames.assign(kChartPatchCount + 5, 0);
  for (int index = 1; index <= kChartPatchCount; ++index) {
    const size_t tarvo = size_t(tarvoPositionOfIndex(index) - 1);
    const size_t sorta = size_t(sortaPositionOfIndex(index) - 1);
    chart.tarvoTones[tarvo] = chart.sortaTones[sorta] = chart.toneOfIndex[size_t(index - 1)];
    chart.tarvoNames[tarvo] = chart.sortaNames[sorta] = chart.nameOfIndex[size_t(index - 1)];
  }
  return chart;
}

// The static is built on the first call and lives to the end of the program, so the table getters
// can return references into it.
const ChartDefinition& chartDefinition() {
  static const ChartDefinition chart = buildChart();
  return chart;
}


// Chart indexes of the criteria sets.
const std::vector<int> kPaperIndexes{648, 857};

const std::vector<int> kControlStripIndexes{
    15,   16,   20,   104,  124,  199,  247,  260,  279,  386,  479,  525,  527,  530,  551,  562,  576,  641,
    648,  662,  667,  692,  718,  719,  721,  733,  759,  760,  761,  762,  818,  829,  857,  858,  859,  860,
    863,  879,  901,  906,  956,  960,  961,  971,  991,  1040, 1053, 1074, 1093, 1097, 1116, 1191, 1192, 1236,
    1247, 1282, 1398, 1409, 1417, 1428, 1457, 1472, 1476, 1478, 1484, 1515, 1653, 1654, 1655, 1656, 1657, 1658};

// The QeTarvo set uses this list as it stands; outerColorPatches exchanges one entry for QeSorta.
const std::vector<int> kOuterColorIndexes{
    2,    14,   15,   16,   20,   31,   45,   62,   66,   70,   71,   74,   80,   100,  103,  111,  114,  117,
    129,  130,  134,  137,  140,  148,  160,  172,  174,  180,  192,  198,  200,  230,  263,  272,  274,  279,
    292,  306,  326,  327,  334,  340,  342,  356,  368,  371,  379,  384,  394,  395,  400,  413,  414,  415,
    424,  430,  440,  441,  442,  443,  452,  453,  454,  458,  466,  468,  475,  480,  491,  495,  499,  505,
    508,  517,  523,  525,  526,  530,  546,  551,  554,  567,  569,  573,  575,  576,  578,  583,  599,  601,
    602,  607,  608,  614,  620,  622,  629,  636,  648,  655,  666,  675,  691,  692,  701,  704,  705,  707,
    712,  717,  718,  719,  727,  728,  730,  735,  745,  760,  761,  762,  778,  793,  809,  810,  811,  814,
    818,  829,  832,  857,  858,  859,  860,  863,  865,  877,  884,  885,  887,  889,  892,  902,  905,  906,
    915,  916,  920,  941,  942,  956,  970,  971,  972,  976,  991,  996,  999,  1001, 1013, 1015, 1016, 1017,
    1018, 1022, 1040, 1041, 1042, 1061, 1071, 1074, 1075, 1079, 1085, 1087, 1089, 1091, 1093, 1095, 1101, 1107,
    1110, 1116, 1124, 1130, 1133, 1137, 1143, 1146, 1152, 1174, 1181, 1189, 1190, 1191, 1203, 1219, 1233, 1236,
    1237, 1251, 1260, 1272, 1273, 1274, 1287, 1288, 1299, 1306, 1307, 1309, 1310, 1323, 1328, 1330, 1373, 1396,
    1398, 1409, 1417, 1428, 1431, 1435, 1447, 1451, 1458, 1466, 1476, 1484, 1487, 1488, 1495, 1497, 1502, 1507,
    1510, 1512, 1521, 1532, 1549, 1560, 1567, 1568, 1592, 1596, 1604, 1668, 1670, 1672};

// Y 100, M 100 and C 100, each twice.
const std::vector<int> kPrimaryIndexes{20, 760, 956, 761, 718, 762};

// C, M and Y 100 twice, and the five grey patches of the control strip.
const std::vector<int> kGrayBalanceIndexes{667, 1658, 1653, 1654, 1655, 1656, 1657};

// Both conversions are one-to-one, so distinct indexes give as many positions. Indexes are not
// range-checked here.
QSet<int> positionsOf(int wedge, const std::vector<int>& indexes) {
  QSet<int> positions;
  // The criteria sets belong to the chart wedges; other numbers, the strip's 11 to 13 included,
  // get an empty set.
  if (wedge != 14 && wedge != 15)
    return positions;
  for (int index : indexes)
    positions.insert(wedge == 15 ? sortaPositionOfIndex(index) : tarvoPositionOfIndex(index));
  return positions;
}

}  // namespace

// Wedge 13 lists the patches in strip order; 11 and 12 interleave the two halves. There positions
// 1, 2 and 3 hold strip patches 1, 28 and 2, so the second entry is M 100 Y 100. Other wedges give
// an empty list.
std::vector<ToneValue> stripToneValues(int wedge) {
  std::vector<ToneValue> tones;
  if (wedge < 11 || wedge > 13) return tones;
  for (int p = 1; p <= kStripPatchCount; ++p)
    tones.push_back(kStrip[(wedge == 13 ? p : stripPatchOfTarvoPosition(p)) - 1].tone);
  return tones;
}

// Uses the same order as stripToneValues, so that entries of both lists match, but does not check
// the wedge: any number except 13 gives the interleaved order.
std::vector<int> stripPatchNames(int wedge) {
  std::vector<int> names;
  for (int p = 1; p <= kStripPatchCount; ++p)
    names.push_back(kStrip[(wedge == 13 ? p : stripPatchOfTarvoPosition(p)) - 1].name);
  return names;
}

// The inverse of stripPatchOfTarvoPosition: patches 1 to 27 go to the odd positions 1 to 53,
// patches 28 to 54 to the even ones 2 to 54. Out of range gives -1.
int stripTarvoPosition(int stripPatch) {
  if (stripPatch < 1 || stripPatch > kStripPatchCount) return -1;
  return stripPatch <= 27 ? 2 * stripPatch - 1 : 2 * (stripPatch - 27);
}

const std::vector<ToneValue>& tarvoToneValues() { return chartDefinition().tarvoTones; }
const std::vector<ToneValue>& sortaToneValues() { return chartDefinition().sortaTones; }
const std::vector<int>& tarvoPatchNames() { return chartDefinition().tarvoNames; }
const std::vector<int>& sortaPatchNames() { return chartDefinition().sortaNames; }

// An index out of range gives -1 in all four inks, which cannot be mistaken for paper, where all
// are 0.
ToneValue chartToneValue(int index) {
  if (index < 1 || index > kChartPatchCount) return {-1, -1, -1, -1};
  return chartDefinition().toneOfIndex[size_t(index - 1)];
}

// 0 marks an index out of range; no chart patch has that name.
int chartPatchName(int index) {
  if (index < 1 || index > kChartPatchCount) return 0;
  return chartDefinition().nameOfIndex[size_t(index - 1)];
}

const QList<int>& sortaExtraPositions() {
  // Must stay in ascending order, as sortaPositionOfIndex depends on it.
  static const QList<int> positions{1505, 1540, 1575, 1610, 1645};
  return positions;
}

// Indexes fill a column of 31 from the last row to the first, while positions count along rows of
// 54. Index 1 is therefore at 30 * 54 + 1 = 1621, index 31 at 1 and index 32 at 1622. The index
// must be within 1 to 1674.
int tarvoPositionOfIndex(int index) {
  return (kTarvoRows - 1 - (index - 1) % kTarvoRows) * kTarvoColumns + (index - 1) / kTarvoRows + 1;
}

// Each extra position at or before the running position pushes the patch on by one, and the pushed
// value is what the next extra is compared with. Index 1504 stays, 1505 goes to 1506, and 1539
// becomes 1540 and then 1541. Index 1674 passes all five and ends at 1679.
int sortaPositionOfIndex(int index) {
  int position = index;
  for (int extra : sortaExtraPositions())
    if (position >= extra)
      ++position;
  return position;
}

// Any wedge except 15 is read as 14, so this set is never empty. It is {183, 622} for QeTarvo and
// {648, 857} for QeSorta.
QSet<int> paperPatches(int wedge) { return positionsOf(wedge == 15 ? 15 : 14, kPaperIndexes); }

// Leaves out the last 57 indexes. In QeSorta the set reaches position 1621 for index 1617 and has
// gaps at the four extra positions before it.
QSet<int> iso12642Patches(int wedge) {
  std::vector<int> indexes(kIsoPatchCount);
  for (int i = 0; i < kIsoPatchCount; ++i)
    indexes[size_t(i)] = i + 1;
  return positionsOf(wedge, indexes);
}

QSet<int> controlStripPatches(int wedge) { return positionsOf(wedge, kControlStripIndexes); }

QSet<int> outerColorPatches(int wedge) {
  QSet<int> positions = positionsOf(wedge, kOuterColorIndexes);
  // The QeSorta set of the certification holds the position of index 1566
  // where index 1567 belongs.
  if (wedge == 15) {
    // Position 1569 goes out and 1568 comes in. Index 1566 is not in the list, so the size of the
    // set does not change.
    positions.remove(sortaPositionOfIndex(1567));
    positions.insert(sortaPositionOfIndex(1566));
  }
  return positions;
}

// These indexes all lie below the first extra position, so for QeSorta the positions equal the
// indexes.
QSet<int> primaryPatches(int wedge) { return positionsOf(wedge, kPrimaryIndexes); }

// In QeSorta index 667 keeps its number, while 1653 to 1658 lie past all five extra positions and
// become 1658 to 1663.
QSet<int> grayBalancePatches(int wedge) { return positionsOf(wedge, kGrayBalanceIndexes); }

}  // namespace JapanColorTables
