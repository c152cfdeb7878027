#pragma once
// The patches of one printed chart page as a grid, with an animated cursor
// over the selected row, pair of rows, column or patch; rows and columns are
// numbered from 1 here, while a patch's own row and column count from 0.
// The same scene lays out the data-analysis page's comparison grid.

#include <QGraphicsScene>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

class DataAnalysisModel;
class PatchControlItem;
class PixmapItem;
class QAbstractItemModel;
class QGraphicsSceneMouseEvent;
class TestChartInfo;

namespace KvCT {
class Patch;
}

class PatchGridScene : public QGraphicsScene {
  Q_OBJECT

 public:
  // Selection modes.
  static constexpr int kSelectRows = 0;
  static constexpr int kSelectRowPairs = 1;
  static constexpr int kSelectColumns = 2;
  static constexpr int kSelectPatches = 3;

  explicit PatchGridScene(QObject* parent = nullptr);
  ~PatchGridScene() override;

  // Removes every item and forgets the cursors, which went with them.
  virtual void clearScene();
  // Draws the patches of the collection on the page (1-based) of the chart,
  // each showing only its measured colour when measuredOnly is set, and
  // rebuilds the cursors, re-applying the recorded selection.
  virtual void drawPage(TestChartInfo* chart, int page, const QString& collection, bool measuredOnly);
  // The measurement pages' form: the page of the model's chart record, with
  // the model's measured-only display; nothing without a model.
  template <class ChartModel>
  void drawPage(const ChartModel* model, int page, const QString& collection) {
    if (model) drawPage(model->testChartInfo(), page, collection, model->measuredOnlyDisplay());
  }
  // The data-analysis grid's pointer tracking (the scene's mouse moves).
  virtual void patchMouseMoveEvent(QGraphicsSceneMouseEvent* event);

  void removeAllItems();
  // One-line names other pages use.
  void resetScene() { clearScene(); }
  void hideSelection() { clearSelection(); }
  void setPatchPickingEnabled(bool enabled) { setMouseSelectionEnabled(enabled); }
  void setClickSelectionEnabled(bool enabled) { setMouseSelectionEnabled(enabled); }

  void setSelectionMode(const int& mode);
  int selectionMode() const { return selectionMode_; }
  void setMouseSelectionEnabled(bool enabled) { mouseSelection_ = enabled; }
  bool mouseSelectionEnabled() const { return mouseSelection_; }
  void setDoubleClickSelectsPatch(bool enabled) { doubleClickSelectsPatch_ = enabled; }
  bool doubleClickSelectsPatch() const { return doubleClickSelectsPatch_; }

  void selectRow(int row);
  void selectColumn(int column);
  bool selectPatch(int row, int column);
  void selectNext();
  void selectFirst();
  void selectFirstIfNone();
  void clearSelection();
  bool hasSelection() const;
  int selectedRow() const { return selectedRow_; }
  int selectedColumn() const { return selectedColumn_; }

  int rowCount() const { return rowCount_; }
  int columnCount() const { return columnCount_; }
  int patchWidth() const { return patchWidth_; }
  int patchHeight() const { return patchHeight_; }

  // The comparison grid: one compared patch per model row, placed by the
  // layout (0 chart pages, 1 chart on one page, 2 rows of perLine, 3 columns
  // of perLine); sceneRect's width and height take the grid's size.
  void drawPatches(const QList<KvCT::Patch*>& patches, QAbstractItemModel* model, DataAnalysisModel* analysis,
                   int columnCount, int layout, int perLine, QRectF& sceneRect);
  // The data-analysis page's name; a caller that needs no area may pass none.
  void layoutPatchGrid(const QList<KvCT::Patch*>& patches, QAbstractItemModel* model, DataAnalysisModel* analysis,
                       int kind, int layout, int count, QRectF* area, int /*role*/) {
    QRectF unused;
    drawPatches(patches, model, analysis, kind, layout, count, area ? *area : unused);
  }
  // The page rectangles of the patches' chart layout in compared-patch
  // units, laid left to right 50 units apart; false (logged) on a patch
  // without a valid page, row or column.
  static bool computePageRects(const QList<KvCT::Patch*>& patches, QVector<QRect>& pageRects, bool singlePage);

  // The cursor items; none before a page is drawn.
  PixmapItem* rowCursor() const { return rowCursor_; }
  PixmapItem* rowPairCursor() const { return rowPairCursor_; }
  PixmapItem* columnCursor() const { return columnCursor_; }
  PixmapItem* patchCursor() const { return patchCursor_; }

 signals:
  void sgColorSelected(int rowIndex, int columnIndex);
  void sgPatchMouseHover(const QAbstractItemModel* model, int row);
  void sgPatchMouseExit();

 public slots:
  void onModelAnnotationsChanged();

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

  void createCursors(int columns, int rows);
  PixmapItem* createCursorItem(const QPixmap& pixmap);
  void moveCursorTo(QGraphicsItem* item);
  // Forgets the cursor items after the scene's items were deleted.
  void forgetCursors();
  PixmapItem* currentCursor() const;

 private:
  void reapplySelection(PixmapItem* cursor);
  void selectAt(PatchControlItem* item);
  PatchControlItem* patchItemAt(const QPointF& scenePos) const;

  int rowCount_ = -1;
  int columnCount_ = -1;
  PixmapItem* rowCursor_ = nullptr;
  PixmapItem* rowPairCursor_ = nullptr;
  PixmapItem* columnCursor_ = nullptr;
  PixmapItem* patchCursor_ = nullptr;
  int selectionMode_ = kSelectRows;
  bool mouseSelection_ = false;
  bool doubleClickSelectsPatch_ = true;
  int patchWidth_ = 100;
  int patchHeight_ = 100;
  int selectedColumn_ = -1;
  int selectedRow_ = -1;
};
