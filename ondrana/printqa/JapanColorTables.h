#pragma once
// The patch sets on which the Japan Color proof evaluation is computed, as
// 1-based positions in the measuring layout of the wedge: id 14 measures the
// proof chart in the QeTarvo layout (31 rows of 54 patches, each column read
// bottom to top), id 15 in the QeSorta layout (1679 positions, five of them
// extra patches outside the chart). Every other wedge id has empty sets.

#include "core/PrintQAMeasuringOrder.h"

#include <QList>
#include <QSet>

#include <vector>

namespace JapanColorTables {

// C, M, Y and K in percent.
struct ToneValue {
  double c, m, y, k;
  bool operator==(const ToneValue& o) const { return c == o.c && m == o.m && y == o.y && k == o.k; }
};

// The strip's 54 tone values in the measuring order of the wedge: for 11
// and 12 in ZaDav/QeTarvo order (the two halves of the strip alternate),
// for 13 in strip order; empty for every other id.
std::vector<ToneValue> stripToneValues(int wedge);
// The strip's 54 patch names: for 13 in strip order, for every other id in
// ZaDav/QeTarvo order.
std::vector<int> stripPatchNames(int wedge);
// The ZaDav/QeTarvo position (1 to 54) of a strip patch (1 to 54).
int stripTarvoPosition(int stripPatch);

// The proof chart by position: tone values and names in the QeTarvo layout
// (1674) and the QeSorta layout (1679; the five extra positions carry
// unprinted paper and the name 0).
const std::vector<ToneValue>& tarvoToneValues();
const std::vector<ToneValue>& sortaToneValues();
const std::vector<int>& tarvoPatchNames();
const std::vector<int>& sortaPatchNames();
// The tone values and the name of a chart index (1 to 1674).
ToneValue chartToneValue(int index);
int chartPatchName(int index);

// The five extra QeSorta positions, in ascending order, and the QeTarvo and
// QeSorta positions of a chart index (1 to 1674).
using PrintQAMeasuringOrder::sortaExtraPositions;
using PrintQAMeasuringOrder::sortaPositionOfIndex;
using PrintQAMeasuringOrder::tarvoPositionOfIndex;

// The paper patches: for 15 in the QeSorta layout, for every other id in the
// QeTarvo layout.
QSet<int> paperPatches(int wedge);
QSet<int> iso12642Patches(int wedge);
QSet<int> controlStripPatches(int wedge);
QSet<int> outerColorPatches(int wedge);
QSet<int> primaryPatches(int wedge);
QSet<int> grayBalancePatches(int wedge);

}  // namespace JapanColorTables
