/*
 * Answers which tone values, names and patch sets belong to the measuring positions of the Japan
 * Color strip (wedges 11 to 13) and of the proof chart (14 and 15). Chart data is kept by index,
 * and the position functions of the measuring order turn an index into a QeTarvo or QeSorta
 * position. The chart lists are built once, on first use, and then shared by the functions that
 * read chart tones and names. The patch sets start as fixed index lists, which positionsOf()
 * translates for the wedge on each call.
 */
#include "printqa/JapanColorTables.h"

#include "printqa/JapanColorStrip.h"

#include <iterator>
#include <vector>

namespace JapanColorTables {
namespace {

constexpr int kIsoPatchCount = 1617;
constexpr int kStripPatchCount = 54;
constexpr int kChartPatchCount = 1674;

// The strip patch (1-based) at a ZaDav/QeTarvo position (1-based).
int stripPatchOfTarvoPosition(int position) { return position % 2 ? (position + 1) / 2 : 27 + position / 2; }

// The proof chart's names and tone values by index, made with the other
// print-QA reference data by ondrana_make_printqa_references (tools/).
#include "printerqa/JapanColorChart.inc"

struct ChartDefinition {
  std::vector<int> nameOfIndex;        // [index - 1]
  std::vector<ToneValue> toneOfIndex;  // [index - 1]
  std::vector<ToneValue> tarvoTones, sortaTones;
  std::vector<int> tarvoNames, sortaNames;
};

ChartDefinition buildChart() {
  static_assert(std::size(kChartNames) == kChartPatchCount && std::size(kChartTones) == kChartPatchCount);
  ChartDefinition chart;
  chart.nameOfIndex.assign(std::begin(kChartNames), std::end(kChartNames));
  chart.toneOfIndex.assign(std::begin(kChartTones), std::end(kChartTones));
  chart.tarvoTones.resize(kChartPatchCount);
  chart.tarvoNames.resize(kChartPatchCount);
  // The five positions that no index maps to keep the zero tone and the name 0 given here, so this
  // fill has to come before the loop.
  chart.sortaTones.assign(kChartPatchCount + 5, ToneValue{0, 0, 0, 0});
  chart.sortaNames.assign(kChartPatchCount + 5, 0);
  for (int index = 1; index <= kChartPatchCount; ++index) {
    // The position functions must return values from 1 up to the size of the list, because the
    // results are used as subscripts without a check.
    const size_t tarvo = size_t(tarvoPositionOfIndex(index) - 1);
    const size_t sorta = size_t(sortaPositionOfIndex(index) - 1);
    chart.tarvoTones[tarvo] = chart.sortaTones[sorta] = chart.toneOfIndex[size_t(index - 1)];
    chart.tarvoNames[tarvo] = chart.sortaNames[sorta] = chart.nameOfIndex[size_t(index - 1)];
  }
  return chart;
}

// The first caller builds the static, once even with several threads. It lives until the program
// ends, so the references returned by tarvoToneValues() and its siblings stay valid.
const ChartDefinition& chartDefinition() {
  static const ChartDefinition chart = buildChart();
  return chart;
}


// Chart indexes of the criteria sets.
const std::vector<int> kPaperIndexes{648, 857};

// These are 72 indexes in ascending order against 54 patches in the strip, so the place of an
// entry here does not tell its strip patch.
const std::vector<int> kControlStripIndexes{
    15,   16,   20,   104,  124,  199,  247,  260,  279,  386,  479,  525,  527,  530,  551,  562,  576,  641,
    648,  662,  667,  692,  718,  719,  721,  733,  759,  760,  761,  762,  818,  829,  857,  858,  859,  860,
    863,  879,  901,  906,  956,  960,  961,  971,  991,  1040, 1053, 1074, 1093, 1097, 1116, 1191, 1192, 1236,
    1247, 1282, 1398, 1409, 1417, 1428, 1457, 1472, 1476, 1478, 1484, 1515, 1653, 1654, 1655, 1656, 1657, 1658};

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

QSet<int> positionsOf(int wedge, const std::vector<int>& indexes) {
  QSet<int> positions;
  // Without this check any other id would fall through to QeTarvo positions.
  if (wedge != 14 && wedge != 15)
    return positions;
  for (int index : indexes)
    positions.insert(wedge == 15 ? sortaPositionOfIndex(index) : tarvoPositionOfIndex(index));
  return positions;
}

}  // namespace

std::vector<ToneValue> stripToneValues(int wedge) {
  std::vector<ToneValue> tones;
  if (wedge < 11 || wedge > 13) return tones;
  // Position 1 reads patch (1 + 1) / 2 = 1, position 2 reads patch 27 + 1 = 28, the first of the
  // second half, and position 3 reads patch 2.
  for (int p = 1; p <= kStripPatchCount; ++p)
    tones.push_back(kStrip[(wedge == 13 ? p : stripPatchOfTarvoPosition(p)) - 1].tone);
  return tones;
}

// Unlike stripToneValues() this does not check the id, so names can come back for a wedge whose
// tone values are empty.
std::vector<int> stripPatchNames(int wedge) {
  std::vector<int> names;
  for (int p = 1; p <= kStripPatchCount; ++p)
    names.push_back(kStrip[(wedge == 13 ? p : stripPatchOfTarvoPosition(p)) - 1].name);
  return names;
}

// The inverse of stripPatchOfTarvoPosition(): patch 27 gives 2 * 27 - 1 = 53 and patch 28 gives 2
// * (28 - 27) = 2. A patch outside 1 to 54 gives -1.
int stripTarvoPosition(int stripPatch) {
  if (stripPatch < 1 || stripPatch > kStripPatchCount) return -1;
  return stripPatch <= 27 ? 2 * stripPatch - 1 : 2 * (stripPatch - 27);
}

const std::vector<ToneValue>& tarvoToneValues() { return chartDefinition().tarvoTones; }
const std::vector<ToneValue>& sortaToneValues() { return chartDefinition().sortaTones; }
const std::vector<int>& tarvoPatchNames() { return chartDefinition().tarvoNames; }
const std::vector<int>& sortaPatchNames() { return chartDefinition().sortaNames; }

ToneValue chartToneValue(int index) {
  // No percentage is negative, so -1 marks a bad index clearly, while zeros would read as
  // unprinted paper.
  if (index < 1 || index > kChartPatchCount) return {-1, -1, -1, -1};
  return chartDefinition().toneOfIndex[size_t(index - 1)];
}

int chartPatchName(int index) {
  if (index < 1 || index > kChartPatchCount) return 0;
  return chartDefinition().nameOfIndex[size_t(index - 1)];
}

// Other ids are passed on as 14, so this set is never empty, unlike the sets below.
QSet<int> paperPatches(int wedge) { return positionsOf(wedge == 15 ? 15 : 14, kPaperIndexes); }

QSet<int> iso12642Patches(int wedge) {
  // The set is the plain run of indexes 1 to 1617; the last 57 of the chart, 1618 to 1674, stay
  // out.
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
    // The index list holds 1567 but not 1566, so the exchange leaves the size of the set
    // unchanged. Wedge 14 keeps 1567.
    positions.remove(sortaPositionOfIndex(1567));
    positions.insert(sortaPositionOfIndex(1566));
  }
  return positions;
}

QSet<int> primaryPatches(int wedge) { return positionsOf(wedge, kPrimaryIndexes); }

QSet<int> grayBalancePatches(int wedge) { return positionsOf(wedge, kGrayBalanceIndexes); }

}  // namespace JapanColorTables
