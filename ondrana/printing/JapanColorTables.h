#pragma once
// The patch sets on which the Japan Color proof evaluation is computed, as
// 1-based positions in the measuring layout of the wedge: id 14 measures the
// proof chart in the QeTarvo layout (31 rows of 54 patches, each column read
// bottom to top), id 15 in the QeSorta layout (1679 positions, five of them
// extra patches outside the chart). Every other wedge id has empty sets.

#include <QList>
#include <QSet>

namespace JapanColorTables {

// The five extra QeSorta positions, in ascending order.
const QList<int>& sortaExtraPositions();
// The QeTarvo and QeSorta positions of a chart index (1 to 1674).
int tarvoPositionOfIndex(int index);
int sortaPositionOfIndex(int index);

// The paper patches: for 15 in the QeSorta layout, for every other id in the
// QeTarvo layout.
QSet<int> paperPatches(int wedge);
QSet<int> iso12642Patches(int wedge);
QSet<int> controlStripPatches(int wedge);
QSet<int> outerColorPatches(int wedge);
QSet<int> primaryPatches(int wedge);
QSet<int> grayBalancePatches(int wedge);

}  // namespace JapanColorTables
