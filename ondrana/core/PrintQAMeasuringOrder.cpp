/*
 * Turns chart indexes and measuring positions into patch numbers by plain arithmetic, with a
 * constant list as the only stored data.
 */
#include "core/PrintQAMeasuringOrder.h"

namespace PrintQAMeasuringOrder {
namespace {

constexpr int kTarvoRows = 31;
constexpr int kTarvoColumns = 54;
constexpr int kChartPatchCount = 1674;
constexpr int kStripPatchCount = 54;

}  // namespace

const QList<int>& sortaExtraPositions() {
  static const QList<int> positions{1505, 1540, 1575, 1610, 1645};
  return positions;
}

// Index 1 gives 30 * 54 + 0 + 1 = 1621, the start of the last row; index 31 gives 1, and index 32
// gives 1622, the next column.
int tarvoPositionOfIndex(int index) {
  return (kTarvoRows - 1 - (index - 1) % kTarvoRows) * kTarvoColumns + (index - 1) / kTarvoRows + 1;
}

// The extras must ascend, as each shift counts in the next test: 1504 stays, 1505 becomes 1506,
// and 1539 passes two extras to become 1541.
int sortaPositionOfIndex(int index) {
  int position = index;
  for (int extra : sortaExtraPositions())
    if (position >= extra)
      ++position;
  return position;
}

int chartPatchIndex(int position) {
  if (position < 0 || position >= kChartPatchCount) return -1;
  return tarvoPositionOfIndex(position + 1);
}

// Positions 0 to 26 give 1, 3 up to 53; positions 27 to 53 give 2, 4 up to 54.
int wedgePatchIndex(int position) {
  if (position < 0 || position >= kStripPatchCount) return -1;
  return position < kStripPatchCount / 2 ? 2 * position + 1 : 2 * (position - kStripPatchCount / 2) + 2;
}

}  // namespace PrintQAMeasuringOrder
