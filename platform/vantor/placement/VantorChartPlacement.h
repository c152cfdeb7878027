#ifndef VANTOR_CHART_PLACEMENT_H
#define VANTOR_CHART_PLACEMENT_H
/*
 * Where the patches of a test chart lie: page, row and column of each patch
 * in chart order. The engine prints its pages by this rule and the main
 * program's chart model reads them by the same rule, so it is kept in one
 * place, header-only and plain C, for both.
 *
 *   rows     patch rows of every page but the last (a one-page chart: the
 *            rows it uses)
 *   columns  patch columns of every page
 *   pages    page count
 *
 * Reader layouts (13 and 14, the chart readers; 15, the chart reader's grey
 * chart; 17, the compact instrument): page after page, each page column
 * after column, each column from the top row down.
 * The proof target (18): page after page, each page row after row, as the
 * target card lies (patch k of a page of C columns: row k div C, column
 * k mod C).
 * Every other layout: the chart is one tall grid cut into pages; each column
 * runs from the top of the first page to the bottom of the last before the
 * next column begins (patch k of a tall grid of S rows: row k mod S of the
 * grid, column k div S).
 * Last page: `rows` for a one-page chart, for the scanning tables (8 to 11)
 * and for the reader layouts; otherwise the rows the patches still need,
 * ceil(patches / columns) less the rows of the pages before it (never below
 * 0). A table's tall grid therefore has rows x pages rows, a handheld's
 * (3 to 6, 16, and the generic layouts -1, 0) ceil(patches / columns).
 * Cells past the last patch stay empty; patches past the last cell lie on
 * no page.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KvChartCell {
  int64_t page;    /* from 0 */
  int64_t row;     /* from 0, within the page */
  int64_t column;  /* from 0 */
} KvChartCell;

static inline int KvChartIsReaderLayout(int32_t layoutType) {
  return layoutType == 13 || layoutType == 14 || layoutType == 15 || layoutType == 17;
}

static inline int KvChartIsRowWiseLayout(int32_t layoutType) { return layoutType == 18; }

static inline int KvChartIsTableLayout(int32_t layoutType) { return layoutType >= 8 && layoutType <= 11; }

/* The rows of the last page. */
static inline int64_t KvChartRowsOnLastPage(int32_t layoutType, int64_t rows, int64_t columns, int64_t pages,
                                            int64_t patchCount) {
  if (pages == 1 || KvChartIsTableLayout(layoutType) || KvChartIsReaderLayout(layoutType))
    return rows;
  if (columns <= 0 || patchCount <= 0)
    return 0;
  {
    const int64_t tall = (patchCount + columns - 1) / columns;
    const int64_t last = tall - rows * (pages - 1);
    return last > 0 ? last : 0;
  }
}

/* The rows of page `page` (from 0). */
static inline int64_t KvChartRowsOnPage(int32_t layoutType, int64_t rows, int64_t columns, int64_t pages,
                                        int64_t patchCount, int64_t page) {
  if (page < 0 || page >= pages)
    return 0;
  return page == pages - 1 ? KvChartRowsOnLastPage(layoutType, rows, columns, pages, patchCount) : rows;
}

/* The cell of patch `index` (from 0) into *cell; returns 1, or 0 (and leaves
   *cell alone) when the patch lies on no page. */
static inline int KvChartPatchCell(int32_t layoutType, int64_t rows, int64_t columns, int64_t pages,
                                   int64_t patchCount, int64_t index, KvChartCell* cell) {
  if (!cell || index < 0 || index >= patchCount || rows < 0 || columns <= 0 || pages <= 0)
    return 0;
  {
    const int64_t last = KvChartRowsOnLastPage(layoutType, rows, columns, pages, patchCount);
    if (KvChartIsReaderLayout(layoutType)) {
      int64_t first = 0, page;
      for (page = 0; page < pages; ++page) {
        const int64_t here = page == pages - 1 ? last : rows;
        const int64_t cells = here * columns;
        if (index < first + cells) {
          cell->page = page;
          cell->column = (index - first) / here;
          cell->row = (index - first) % here;
          return 1;
        }
        first += cells;
      }
      return 0;
    } else if (KvChartIsRowWiseLayout(layoutType)) {
      int64_t page, at;
      if (rows <= 0)
        return 0;
      /* Full pages before the last; the last takes what is left, up to its
         own rows (which may be one more than a page's, as for the tall grid). */
      page = index / (rows * columns);
      if (page > pages - 1)
        page = pages - 1;
      at = index - page * rows * columns;
      if (at / columns >= (page == pages - 1 ? last : rows))
        return 0;
      cell->page = page;
      cell->row = at / columns;
      cell->column = at % columns;
      return 1;
    } else {
      const int64_t above = rows * (pages - 1); /* rows of the pages before the last */
      const int64_t tall = above + last;
      int64_t t;
      if (tall <= 0 || index / tall >= columns)
        return 0;
      t = index % tall;
      cell->column = index / tall;
      if (t < above) {
        cell->page = t / rows;
        cell->row = t % rows;
      } else {
        cell->page = pages - 1;
        cell->row = t - above;
      }
      return 1;
    }
  }
}

#ifdef __cplusplus
}
#endif

#endif
