#pragma once
// Charts made as the chart selection makes them, their pages written by the
// engine, and those pages read back cell by cell, so that tests can hold the
// printed pages against the chart model.

#include "ChartFixture.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace printtest {

using Cmyk = std::array<double, 4>;  // percent

// The colours of a built-in profiling chart (ink limit 400 in CMYK).
QVector<KvColorRefPtr> profilingColours(Vantor::KvTargetType code);
// n distinct CMYK colours (multiples of 10 %), none of them paper white.
QVector<KvColorRefPtr> distinctColours(int n);

// A generator driven in the chart selection's order: layout, the smallest
// patch size, barcode for the chart reader, name, copyright, unit inches,
// paper, orientation, margins of 0.5.
KvTestChartGeneratorRefPtr makeGenerator(const QVector<KvColorRefPtr>& colours, int32_t layout,
                                         int32_t paperFormat = 2, int32_t orientation = 0);

// The patch grid of a printed page in pixels (150 dpi), as the page names it
// in its description ("patch-grid/1 ... left=X top=Y cell-width=W
// cell-height=H", inches): the chart readers' pages place it by the reader's
// geometry, every other page 0.3 in right of the left margin and the header
// edge below the top margin. Fails the test (and returns nothing) for a page
// that names none.
struct GridRect {
  double left = 0, top = 0, cellWidth = 0, cellHeight = 0;
};
GridRect gridOfPage(const QString& tiff);

// Writes the chart's TIFF pages into the folder; their paths in page order.
QStringList savePages(const kvChartMeasurementGrid& chart, const QString& folder);

// The mean CMYK (percent) of the middle of each of rows x columns cells, row
// by row. Fails the test (and returns nothing) when the file cannot be read.
std::vector<Cmyk> readCells(const QString& tiff, const GridRect& grid, int64_t rows, int64_t columns);

// How the printed pages and the model disagree: patches of the model whose
// printed cell holds another colour, and printed cells with ink where the
// model has no patch.
struct Disagreement {
  int64_t patches = 0;     // non-blank patches on the model's pages
  int64_t misplaced = 0;
  int64_t printedWhereEmpty = 0;
};
Disagreement comparePrinted(const kvChartMeasurementGrid& chart, const QStringList& pages);

Cmyk cmykOf(const KvColorRefPtr& colour);

} // namespace printtest
