#pragma once
// Patch places on a chart's pages in the strips a handheld or a table reads,
// or in the columns a chart reader reads: the measurement pages lay their
// charts out this way, and the print-QA reference and wedge page its wedges.

class TestChartInfo;

namespace KvCT {
class Patch;
}

namespace PatchStrips {

// Sets a patch's page, row and column.
void place(KvCT::Patch& patch, int page, int row, int column);
// Places the chart's core patches strip by strip, `perStrip` to a strip,
// patch k at position k / strips of strip k % strips; the strips fill the
// chart's rows page after page. A single page of more places than patches
// shortens every strip alike. Nothing without strips.
void placeInStrips(TestChartInfo& chart, int pages, int strips, int perStrip);
// placeInStrips, then the chart's full list follows the core patches' places.
void arrange(TestChartInfo& chart, int pages, int strips, int perStrip);
// Places the chart's core patches as a chart reader reads them: page after
// page, each filled column by column, `rows` to a column and `columns` to a
// page; the last page holds only the columns its patches need.
void placeInReaderColumns(TestChartInfo& chart, int pages, int rows, int columns);

}  // namespace PatchStrips
