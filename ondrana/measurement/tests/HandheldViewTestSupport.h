#pragma once
// A chart of patches at known places for the handheld views: pages, rows and
// columns as the layout gives them, with CMYK targets.

#include "measurement/tests/MeasurementViewTestSupport.h"

#include "core/DeviceColorValues.h"
#include "core/PatchCollection.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <vector>

namespace handheldtest {

// The target of the n-th patch placed at (page, row, column).
using TargetMaker = std::function<void(KvCT::Patch& patch, int n, int page, int row, int column)>;

// rowsPerPage rows of `columns` places per page; `patches` patches filled
// row by row from page 1, so the last row may be short. CMYK targets unless
// a maker gives others.
inline void fillChart(TestChartInfo& chart, const QList<int>& rowsPerPage, int columns, int patches,
                      const TargetMaker& target = {}) {
  chart.colorSpace = 1;
  int maxRows = 0;
  for (int rows : rowsPerPage) maxRows = std::max(maxRows, rows);
  chart.setNumberPatchRows(maxRows);
  chart.setNumberPatchColumns(columns);
  chart.setLayoutValues(rowsPerPage);
  QList<KvCT::Patch> list;
  int placed = 0;
  for (int page = 1; page <= rowsPerPage.size() && placed < patches; ++page)
    for (int row = 0; row < rowsPerPage[page - 1] && placed < patches; ++row)
      for (int column = 0; column < columns && placed < patches; ++column, ++placed) {
        KvCT::Patch patch = measurementviewtest::placedPatch(page, row, column);
        if (target) {
          target(patch, placed, page, row, column);
        } else {
          const KvCT::CmykColorValue cmyk(std::vector<double>{double(placed % 100), double((placed * 7) % 100),
                                                              double((placed * 13) % 100), 0.0});
          patch.addTargetColor(cmyk);
        }
        list.append(patch);
      }
  chart.setPatches(list, KvCT::kPatchKindCore);
}

}  // namespace handheldtest
