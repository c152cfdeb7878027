/*
 * Gives a chart's core patches their places, with pages counted from 1 and rows and columns from
 * 0. One walk deals the patches out across strips, the other fills pages column by column; both
 * leave the order of the list alone. Only arrange() then has the chart update its full list.
 */
#include "core/PatchStrips.h"

#include "core/Patch.h"
#include "core/TestChartInfo.h"

#include <cmath>

namespace PatchStrips {

void place(KvCT::Patch& patch, int page, int row, int column) {
  KvCT::PatchLocation& location = patch.location();
  location.setPage(page);
  location.setRow(row);
  location.setColumn(column);
}

void placeInStrips(TestChartInfo& chart, int pages, int strips, int perStrip) {
  if (strips <= 0) return;
  QList<KvCT::Patch>& core = chart.getCorePatches();
  const int n = core.size();
  // With 33 patches in 4 strips of 10, 7 places are spare and 7 / 4 = 1 comes off, so strips hold
  // 9; the 3 places still spare fall at the ends of the later strips.
  if (pages == 1 && qint64(strips) * perStrip > n) perStrip -= int((qint64(strips) * perStrip - n) / strips);
  const int rowsPerPage = chart.getNumberPatchRows();
  int row = 0, page = 1, placed = 0;
  // Placing stops once every patch has its place. Strips of a chart whose
  // last page is short may lack more than one patch each, so the count is
  // of the patches placed, not of the strips' places.
  for (int s = 0; s < strips && placed < n; ++s) {
    if (row >= rowsPerPage) {
      row = 0;
      ++page;
    }
    for (int q = 0; q < perStrip; ++q) {
      const qint64 k = s + qint64(q) * strips;
      if (k >= n) break;
      place(core[int(k)], page, row, q);
      ++placed;
    }
    ++row;
  }
}

void placeInReaderColumns(TestChartInfo& chart, int pages, int rows, int columns) {
  if (pages <= 0) return;
  QList<KvCT::Patch>& core = chart.getCorePatches();
  const int n = core.size();
  int skipped = 0, columnsOnPage = columns;
  for (int p = 0; p < pages; ++p) {
    if (p == pages - 1) {
      const qint64 remaining = n - qint64(rows) * columns * (pages - 1);
      // With 25 patches on 2 pages of 4 rows by 5 columns, 5 remain here and need ceil(5 / 4) = 2
      // columns.
      if (remaining < qint64(rows) * columns && rows > 0) columnsOnPage = int(std::ceil(double(remaining) / rows));
    }
    const qint64 base = qint64(p) * rows * columns;
    qint64 b = base;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columnsOnPage; ++c) {
        // A row that ends short adds one to skipped, so this sum is the number of patches placed
        // so far.
        if (b - skipped + c >= n) return;
        const qint64 k = base + r + qint64(c) * rows;
        if (k >= n) {
          ++skipped;
          break;
        }
        place(core[int(k)], p + 1, r, c);
      }
      b += columnsOnPage;
    }
  }
}

void arrange(TestChartInfo& chart, int pages, int strips, int perStrip) {
  placeInStrips(chart, pages, strips, perStrip);
  chart.updateAllPatches();
}

}  // namespace PatchStrips
