#pragma once
// The order in which the print-QA control wedges are measured: the Japan
// Color proof chart in the QeTarvo layout (31 rows of 54 patches, each column
// read from the last row up) and in the QeSorta layout (the same with five
// paper patches among them), the strips with their odd patches before the
// even ones. Plain arithmetic on positions, below the print-QA pages and the
// CGATS writer that both follow it.

#include <QList>

namespace PrintQAMeasuringOrder {

// The five extra QeSorta positions (paper), 1-based, in ascending order.
const QList<int>& sortaExtraPositions();
// The QeTarvo and QeSorta positions of a chart index (1 to 1674).
int tarvoPositionOfIndex(int index);
int sortaPositionOfIndex(int index);
// The 1-based chart patch measured at the 0-based position; -1 beyond the
// 1674 patches.
int chartPatchIndex(int position);
// The 1-based strip patch measured at the 0-based position; -1 beyond the
// 54 patches.
int wedgePatchIndex(int position);

}  // namespace PrintQAMeasuringOrder
