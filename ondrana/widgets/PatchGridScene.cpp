/*
 * Draws a chart page as patch items on a grid and moves a cursor pixmap over the selected row, row
 * pair, column or patch. drawPage() adds the patches first and then the cursors, because
 * re-applying the recorded selection searches the scene for a matching patch. The select methods
 * record the 1-based row or column and pass the patch found to moveCursorTo(), which places the
 * cursor of the current mode. The scene owns the cursors, so their pointers must be dropped
 * whenever it is cleared. drawPatches() fills the same scene with model rows instead, and mouse
 * moves over those items become hover signals.
 */
#include "widgets/PatchGridScene.h"

#include "widgets/AnnotationData.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "widgets/PatchCells.h"
#include "widgets/PatchCompareItem.h"
#include "widgets/PatchControlItem.h"
#include "widgets/PixmapItem.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "widgets/WidgetHooks.h"
#include "core/RunningWorkflow.h"

#include <QAbstractItemModel>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <mutex>

// Declared at file scope: Q_INIT_RESOURCE names the initialiser of the
// resource file, which must not end up inside a namespace.
static void initPatchGridImages() { Q_INIT_RESOURCE(PatchGridImages); }

namespace {

// Offset of the patch at row 0, column 0 from the scene's origin on both axes. Row and column
// cursors start at 0 instead, so they stick out before the first patch.
constexpr int kPatchGridOrigin = 90;
// The row cursors span the fixed 100-unit columns plus this margin.
constexpr int kPatchGridRowCursorMargin = 200;
constexpr int kPatchGridCursorMs = 100;
constexpr int kPatchGridCompareSide = 25;
constexpr int kPatchGridPageGap = 50;

// Runs the resource initialiser once per process, however many scenes are constructed; the cursor
// pictures are loaded from these resources.
void registerPatchGridImages() {
  static std::once_flag once;
  std::call_once(once, initPatchGridImages);
}

// Converts the patch's 0-based row to the 1-based numbering of the selection. The item's patch()
// must not be null, so callers test it first.
int patchGridRow(const PatchControlItem* item) { return item->patch()->location().row() + 1; }
int patchGridColumn(const PatchControlItem* item) { return item->patch()->location().column() + 1; }

}  // namespace

PatchGridScene::PatchGridScene(QObject* parent) : QGraphicsScene(parent) { registerPatchGridImages(); }

PatchGridScene::~PatchGridScene() = default;

// clear() deletes the cursors along with the other items, so the four pointers have to be reset in
// the same step or currentCursor() would hand out deleted items.
void PatchGridScene::clearScene() {
  clear();
  forgetCursors();
}

void PatchGridScene::forgetCursors() {
  rowCursor_ = nullptr;
  rowPairCursor_ = nullptr;
  columnCursor_ = nullptr;
  patchCursor_ = nullptr;
}

// Takes the patch items out one by one before clearing the rest. removeItem() gives ownership back
// to the caller, which is why the delete follows.
void PatchGridScene::removeAllItems() {
  const QList<QGraphicsItem*> all = items();
  for (QGraphicsItem* item : all) {
    if (auto* patchItem = dynamic_cast<PatchControlItem*>(item)) {
      removeItem(patchItem);
      delete patchItem;
    }
  }
  clearScene();
}

// Adds to what the scene already holds: items of an earlier page stay unless clearScene() or
// removeAllItems() ran before. A null chart leaves scene and counts unchanged.
void PatchGridScene::drawPage(TestChartInfo* chart, int page, const QString& collection, bool measuredOnly) {
  if (!chart)
    return;
  // Read without detaching the chart's list; each item finds its patch in
  // the chart whenever it uses it.
  const QList<KvCT::Patch>& patches = chart->getPatches(collection, RunningWorkflow::session());
  // Both counts must be set before createCursors(), since reapplySelection() compares the recorded
  // selection with them.
  rowCount_ = chart->getNumberOfRowsOnPage(page);
  columnCount_ = chart->getNumberPatchColumns();
  for (int index = 0; index < patches.size(); ++index) {
    const KvCT::PatchLocation& location = patches.at(index).location();
    if (location.page() != page)
      continue;
    auto* item = new PatchControlItem(chart, collection, index, patchWidth_, patchHeight_);
    // With 100-unit patches, column 2 and row 0 land at x = 2 * 100 + 90 = 290 and y = 90.
    item->setPos(patchWidth_ * location.column() + kPatchGridOrigin, patchHeight_ * location.row() + kPatchGridOrigin);
    item->setShowMeasuredOnly(measuredOnly);
    addItem(item);
  }
  createCursors(columnCount_, rowCount_);
}

// Builds the four cursors, all hidden, from one picture stretched to four sizes. Each pointer is
// stored before its reapplySelection() call, because that method recognises the current mode's
// cursor by comparing pointers.
void PatchGridScene::createCursors(int columns, int rows) {
  const QPixmap image(selectionMode_ == kSelectColumns ? QStringLiteral(":/Qeg2style/Vertical-slider-1000-80.png")
                                                       : QStringLiteral(":/Qeg2style/Monster-slider-1000-80.png"));
  // A picture that failed to load gives empty pixmaps; the cursor items still exist, so the
  // selection logic works unchanged.
  const auto scaledTo = [&image](int width, int height) {
    return image.isNull() ? QPixmap() : image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  };
  // Ten columns give 10 * 100 + 200 = 1200 units. The patches then cover 90 to 1090, so the bar
  // starting at x = 0 shows on both sides of them.
  const int rowWidth = columns * 100 + kPatchGridRowCursorMargin;
  rowCursor_ = createCursorItem(scaledTo(rowWidth, 105));
  reapplySelection(rowCursor_);
  rowPairCursor_ = createCursorItem(scaledTo(rowWidth, 210));
  reapplySelection(rowPairCursor_);
  patchCursor_ = createCursorItem(scaledTo(patchWidth_, patchHeight_));
  reapplySelection(patchCursor_);
  // Two extra patch heights let the bar, which starts at y = 0, reach past the first and last
  // rows: ten rows of 100 give 1200 units.
  columnCursor_ = createCursorItem(scaledTo(patchWidth_ + 5, (rows + 2) * patchHeight_));
  reapplySelection(columnCursor_);
}

// The effect belongs to the cursor and the cursor to the scene once added. It starts hidden so
// that the first moveCursorTo() puts it straight in place rather than sliding it from the origin.
PixmapItem* PatchGridScene::createCursorItem(const QPixmap& pixmap) {
  auto* cursor = new PixmapItem(pixmap);
  auto* shadow = new QGraphicsDropShadowEffect;
  shadow->setBlurRadius(5);
  shadow->setOffset(3, 3);
  cursor->setGraphicsEffect(shadow);
  cursor->setVisible(false);
  addItem(cursor);
  return cursor;
}

// Restores the recorded selection on a newly built cursor, and does nothing for cursors of other
// modes. A selection beyond the new page's extent falls back to the first position, and
// sgColorSelected is emitted in that case because the selection changed without the user; a plain
// restore stays silent.
void PatchGridScene::reapplySelection(PixmapItem* cursor) {
  if (cursor != currentCursor())
    return;
  switch (selectionMode_) {
    case kSelectRows:
    case kSelectRowPairs:
      if (selectedRow_ <= 0)
        return;
      if (selectedRow_ - 1 > rowCount_) {
        selectRow(1);
        emit sgColorSelected(selectedRow_, selectedColumn_);
      } else {
        selectRow(selectedRow_);
      }
      return;
    case kSelectColumns:
      if (selectedColumn_ <= 0)
        return;
      if (selectedColumn_ - 1 > columnCount_) {
        selectColumn(1);
        emit sgColorSelected(selectedRow_, selectedColumn_);
      } else {
        selectColumn(selectedColumn_);
      }
      return;
    default:
      if (selectedRow_ <= 0 || selectedColumn_ <= 0)
        return;
      if (selectedRow_ - 1 > rowCount_ || selectedColumn_ - 1 > columnCount_) {
        selectPatch(1, 1);
        emit sgColorSelected(selectedRow_, selectedColumn_);
      } else {
        selectPatch(selectedRow_, selectedColumn_);
      }
      return;
  }
}

// Any mode value other than the three row and column modes counts as patch selection. The result
// is null until createCursors() has run.
PixmapItem* PatchGridScene::currentCursor() const {
  switch (selectionMode_) {
    case kSelectRows:
      return rowCursor_;
    case kSelectRowPairs:
      return rowPairCursor_;
    case kSelectColumns:
      return columnCursor_;
    default:
      return patchCursor_;
  }
}

// Shows the new mode's cursor, hides the others and carries the selection over. Setting the mode
// it already has does nothing. No signal is emitted here, so a caller that needs listeners
// informed must emit itself, as selectAt() does.
void PatchGridScene::setSelectionMode(const int& mode) {
  if (mode == selectionMode_)
    return;
  selectionMode_ = mode;
  PixmapItem* current = currentCursor();
  // The pointers are null before a page is drawn, and the mode can be set that early.
  for (PixmapItem* cursor : {rowCursor_, rowPairCursor_, columnCursor_, patchCursor_})
    if (cursor)
      cursor->setVisible(cursor == current);
  switch (selectionMode_) {
    case kSelectRows:
    case kSelectRowPairs:
      selectRow(selectedRow_);
      break;
    case kSelectColumns:
      selectColumn(selectedColumn_);
      break;
    default:
      // Coming from a row mode there may be no recorded column, so patch selection starts at the
      // row's first column.
      selectPatch(selectedRow_, 1);
      break;
  }
}

// Finds the row by scanning the scene's items, so it depends on the patches having been added. In
// the row modes any patch of the row will do, as moveCursorTo() uses just its y. Without a match
// the selection and cursor stay as they were; the recorded column is left alone either way.
void PatchGridScene::selectRow(int row) {
  const QList<QGraphicsItem*> all = items(Qt::DescendingOrder);
  for (QGraphicsItem* item : all) {
    auto* patchItem = dynamic_cast<PatchControlItem*>(item);
    if (patchItem && patchItem->patch() && patchGridRow(patchItem) == row) {
      selectedRow_ = row;
      moveCursorTo(patchItem);
      return;
    }
  }
}

// Mirrors selectRow(): a patch of the column supplies the x position, and the recorded row is
// kept.
void PatchGridScene::selectColumn(int column) {
  const QList<QGraphicsItem*> all = items(Qt::DescendingOrder);
  for (QGraphicsItem* item : all) {
    auto* patchItem = dynamic_cast<PatchControlItem*>(item);
    if (patchItem && patchItem->patch() && patchGridColumn(patchItem) == column) {
      selectedColumn_ = column;
      moveCursorTo(patchItem);
      return;
    }
  }
}

// Returns false, with the selection untouched, when no patch sits at that position. selectNext()
// relies on this to step over gaps.
bool PatchGridScene::selectPatch(int row, int column) {
  const QList<QGraphicsItem*> all = items(Qt::DescendingOrder);
  for (QGraphicsItem* item : all) {
    auto* patchItem = dynamic_cast<PatchControlItem*>(item);
    if (patchItem && patchItem->patch() && patchGridRow(patchItem) == row && patchGridColumn(patchItem) == column) {
      selectedRow_ = row;
      selectedColumn_ = column;
      moveCursorTo(patchItem);
      return true;
    }
  }
  return false;
}

// Advances the selection, wraps at the end and then emits sgColorSelected, even if nothing could
// be selected.
void PatchGridScene::selectNext() {
  int emissions = 1;
  switch (selectionMode_) {
    case kSelectRows:
      if (rowCount_ > 0)
        selectRow(selectedRow_ < rowCount_ ? selectedRow_ + 1 : 1);
      break;
    case kSelectRowPairs:
      // Moves two rows at a time: with five rows the selection goes 1, 3, 5 and back to 1, since 7
      // exceeds the count.
      if (rowCount_ > 0)
        selectRow(selectedRow_ + 2 <= rowCount_ ? selectedRow_ + 2 : 1);
      break;
    case kSelectColumns:
      if (columnCount_ > 0)
        selectColumn(selectedColumn_ < columnCount_ ? selectedColumn_ + 1 : 1);
      break;
    default: {
      if (rowCount_ <= 0 || columnCount_ <= 0)
        break;
      // Steps over positions without a patch (a short last row), one more
      // emission for each; a grid without any patch at its positions ends
      // after one full cycle, when (1, 1) comes round again.
      int row = selectedRow_;
      int column = selectedColumn_;
      int originVisits = 0;
      // Example with two rows of three columns where row 2 holds one patch: from (2, 1) the
      // positions (2, 2) and (2, 3) fail, (1, 1) succeeds, and emissions ends at 3.
      for (;;) {
        if (row >= rowCount_ && column >= columnCount_) {
          row = 1;
          column = 1;
        } else if (column < columnCount_) {
          ++column;
        } else {
          ++row;
          column = 1;
        }
        // The first arrival at (1, 1) is an ordinary wrap and is still tried; the second proves
        // that the whole grid was searched in vain.
        if (row == 1 && column == 1 && ++originVisits > 1) {
          emissions = 1;
          break;
        }
        if (selectPatch(row, column))
          break;
        ++emissions;
      }
      break;
    }
  }
  // Repeated emissions all carry the final selection, not the skipped positions.
  for (int i = 0; i < emissions; ++i)
    emit sgColorSelected(selectedRow_, selectedColumn_);
}

void PatchGridScene::selectFirst() {
  switch (selectionMode_) {
    case kSelectRows:
    case kSelectRowPairs:
      selectRow(1);
      break;
    case kSelectColumns:
      selectColumn(1);
      break;
    default:
      selectPatch(1, 1);
      break;
  }
  emit sgColorSelected(selectedRow_, selectedColumn_);
}

// A cleared or never made selection has row -1, which is what this tests.
void PatchGridScene::selectFirstIfNone() {
  if (selectedRow_ >= 0)
    return;
  selectFirst();
}

// Hiding the current cursor is enough, because setSelectionMode() keeps the other three hidden.
// Nothing is emitted.
void PatchGridScene::clearSelection() {
  selectedRow_ = -1;
  selectedColumn_ = -1;
  if (PixmapItem* cursor = currentCursor())
    cursor->setVisible(false);
}

// Which index counts depends on the mode: a recorded row alone is no selection in patch mode.
bool PatchGridScene::hasSelection() const {
  switch (selectionMode_) {
    case kSelectRows:
    case kSelectRowPairs:
      return selectedRow_ > 0;
    case kSelectColumns:
      return selectedColumn_ > 0;
    default:
      return selectedRow_ > 0 && selectedColumn_ > 0;
  }
}

// Slides a visible cursor to the item or places a hidden one there at once. Without a cursor the
// selection recorded by the caller still stands and is applied when drawPage() builds the cursors.
void PatchGridScene::moveCursorTo(QGraphicsItem* item) {
  const QPointF target = item->scenePos();
  PixmapItem* cursor = currentCursor();
  // Row cursors keep x = 0 and column cursors y = 0, as they span the page; the patch cursor takes
  // both coordinates.
  QPointF position = target;
  if (selectionMode_ == kSelectRows || selectionMode_ == kSelectRowPairs)
    position = QPointF(0, target.y());
  else if (selectionMode_ == kSelectColumns)
    position = QPointF(target.x(), 0);
  if (cursor) {
    if (cursor->isVisible()) {
      // A new move replaces one still running.
      for (QPropertyAnimation* running : cursor->findChildren<QPropertyAnimation*>())
        running->stop();
      // Parented to the cursor so that findChildren() above can find it on the next move and so
      // that it dies with the cursor. Starting from the present position lets an interrupted slide
      // continue without a jump.
      auto* animation = new QPropertyAnimation(cursor, "pos", cursor);
      animation->setStartValue(cursor->scenePos());
      animation->setEndValue(position);
      animation->setDuration(kPatchGridCursorMs);
      animation->setEasingCurve(QEasingCurve::Linear);
      animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
      cursor->setVisible(true);
      cursor->setPos(position);
    }
  }
  // Device callbacks queued during a measurement run inside this call.
  Utilities::pumpDeviceEvents();
}

// Looks at the topmost item alone, so the result is null when that is something other than a patch
// item, such as a cursor.
PatchControlItem* PatchGridScene::patchItemAt(const QPointF& scenePos) const {
  return dynamic_cast<PatchControlItem*>(itemAt(scenePos, QTransform()));
}

// Records both row and column whatever the mode, so a later mode change has both. The item's patch
// must not be null; the mouse handlers check that.
void PatchGridScene::selectAt(PatchControlItem* item) {
  selectedColumn_ = patchGridColumn(item);
  selectedRow_ = patchGridRow(item);
  moveCursorTo(item);
  emit sgColorSelected(selectedRow_, selectedColumn_);
}

// Hands mouse moves to the virtual tracking method first, then lets the base class process the
// event as usual.
bool PatchGridScene::event(QEvent* event) {
  if (event->type() == QEvent::GraphicsSceneMouseMove)
    patchMouseMoveEvent(static_cast<QGraphicsSceneMouseEvent*>(event));
  return QGraphicsScene::event(event);
}

void PatchGridScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (mouseSelection_) {
    PatchControlItem* item = patchItemAt(event->scenePos());
    if (item && item->patch())
      selectAt(item);
  }
  QGraphicsScene::mouseReleaseEvent(event);
}

void PatchGridScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  if (doubleClickSelectsPatch_) {
    // The mode has to change before selectAt(), which moves the cursor of the current mode. It
    // changes even when the click hits no patch, and independently of mouseSelection_.
    setSelectionMode(kSelectPatches);
    PatchControlItem* item = patchItemAt(event->scenePos());
    if (item && item->patch())
      selectAt(item);
  }
  QGraphicsScene::mouseDoubleClickEvent(event);
}

// ---- Comparison grid

bool PatchGridScene::computePageRects(const QList<KvCT::Patch*>& patches, QVector<QRect>& pageRects,
                                      bool singlePage) {
  // First pass: sizes are counted in cells. The largest row and column index of a page, plus one,
  // give its extent. pageRects should come in empty, because the second pass scales all its
  // entries.
  for (const KvCT::Patch* patch : patches) {
    if (!patch) {
      logError(LOG_LOCATION, QStringLiteral("PatchGridScene::computePageRects(): bad page location %1.").arg(-1));
      return false;
    }
    const KvCT::PatchLocation& location = patch->location();
    const int page = singlePage ? 1 : location.page();
    if (page < 1) {
      logError(LOG_LOCATION, QStringLiteral("PatchGridScene::computePageRects(): bad page location %1.").arg(page));
      return false;
    }
    if (location.row() < 0) {
      logError(LOG_LOCATION,
               QStringLiteral("PatchGridScene::computePageRects(): bad row location %1.").arg(location.row()));
      return false;
    }
    if (location.column() < 0) {
      logError(LOG_LOCATION,
               QStringLiteral("PatchGridScene::computePageRects(): bad column location %1.").arg(location.column()));
      return false;
    }
    if (page > pageRects.size())
      pageRects.resize(page);
    QRect& rect = pageRects[page - 1];
    rect.setHeight(std::max(rect.height(), location.row() + 1));
    rect.setWidth(std::max(rect.width(), location.column() + 1));
  }
  int left = 0;
  // Second pass: cells become scene units and pages line up from the left. A first page of ten
  // columns is 250 wide, so the second starts at 300. A page number without patches keeps zero
  // width but still takes its gap.
  for (QRect& rect : pageRects) {
    rect.setWidth(rect.width() * kPatchGridCompareSide);
    rect.setHeight(rect.height() * kPatchGridCompareSide);
    rect.moveLeft(left);
    left += rect.width() + kPatchGridPageGap;
  }
  return true;
}

void PatchGridScene::drawPatches(const QList<KvCT::Patch*>& patches, QAbstractItemModel* model,
                                 DataAnalysisModel* analysis, int columnCount, int layout, int perLine,
                                 QRectF& sceneRect) {
  // Without model rows the reported size is zero and the scene keeps its present items, as this
  // comes before clearScene().
  const int rows = model ? model->rowCount() : 0;
  if (rows < 1) {
    sceneRect.setWidth(0);
    sceneRect.setHeight(0);
    return;
  }
  clearScene();

  // Line length for when the chart arrangement cannot be used: 30 patches give 5, which makes a
  // roughly square grid.
  const int columnsFallback = int(std::sqrt(float(patches.size())));
  QVector<QRect> rects;
  QList<KvCT::Patch*> referencePatches;
  const QList<KvCT::Patch*>* locations = &patches;
  // Every model row needs its location patch; a shorter list cannot keep the
  // chart arrangement.
  const auto chartFits = [rows](const QList<KvCT::Patch*>& list) { return list.size() >= rows; };
  // Settles the layout before anything is placed. Layout 0 falls back to columns; layout 1 needs
  // reference patches in the PrinterQA workflow and becomes rows in any other. A chart layout that
  // remains has passed computePageRects(), so its patches are non-null and their pages index rects
  // validly.
  if (layout == 0) {
    if (!chartFits(patches) || !computePageRects(patches, rects, false)) {
      layout = 3;
      perLine = columnsFallback;
    }
  } else if (layout == 1) {
    if (RunningWorkflow::kind() == WorkflowKind::PrinterQA) {
      const bool haveReference = WidgetHooks::printQAReferencePatches &&
                                 WidgetHooks::printQAReferencePatches(referencePatches);
      if (haveReference && chartFits(referencePatches) && computePageRects(referencePatches, rects, true)) {
        locations = &referencePatches;
      } else {
        layout = 3;
        perLine = columnsFallback;
      }
    } else {
      layout = 2;
      perLine = columnsFallback + 1;
    }
  }
  const bool chartLayout = layout == 0 || layout == 1;
  // A line holds at least one item.
  perLine = std::max(perLine, 1);

  for (int i = 0; i < rows; ++i) {
    auto* item = new PatchCompareItem(kPatchGridCompareSide, kPatchGridCompareSide);
    for (int c = 0; c < columnCount; ++c) {
      const QModelIndex index = model->index(i, c);
      if (!index.isValid()) {
        logError(LOG_LOCATION,
                 QStringLiteral("PatchGridScene::drawPatches(): index(row=%1, col=%2) is invalid.").arg(i).arg(c));
        // The item is not in the scene yet, so nothing else would free it. Rows already placed
        // stay, and sceneRect keeps the caller's values.
        delete item;
        return;
      }
      AnnotationData* annotation = PatchCells::annotationAt(model, index);
      if (annotation && annotation->hasColor()) {
        // Later columns overwrite earlier ones, so the last coloured annotation of the row sets
        // the frame.
        item->setFrameColor(annotation->color());
        item->setHasFrame(true);
      }
    }
    item->setModelRow(model, analysis, i);
    if (chartLayout) {
      const KvCT::PatchLocation& location = locations->at(i)->location();
      const int page = layout == 1 ? 1 : location.page();
      const QRect& pageRect = rects.at(page - 1);
      item->setPos(location.column() * kPatchGridCompareSide + pageRect.left(), location.row() * kPatchGridCompareSide);
    } else if (layout == 2) {
      // With perLine 6, row 8 lands at x = 50, y = 25; the column layout below swaps the two.
      item->setPos((i % perLine) * kPatchGridCompareSide, (i / perLine) * kPatchGridCompareSide);
    } else {
      item->setPos((i / perLine) * kPatchGridCompareSide, (i % perLine) * kPatchGridCompareSide);
    }
    addItem(item);
  }

  if (chartLayout) {
    int height = 0;
    // Pages stand side by side, so the tallest one sets the height and the last one's right edge
    // the width.
    for (const QRect& rect : rects)
      height = std::max(height, rect.height());
    sceneRect.setWidth(rects.isEmpty() ? 0 : rects.last().right());
    sceneRect.setHeight(height);
  } else {
    const int side = kPatchGridCompareSide * std::max(perLine, rows / perLine);
    sceneRect.setWidth(side);
    sceneRect.setHeight(side);
  }
}

void PatchGridScene::onModelAnnotationsChanged() {
  const QList<QGraphicsItem*> all = items();
  for (QGraphicsItem* item : all) {
    auto* compareItem = dynamic_cast<PatchCompareItem*>(item);
    if (!compareItem)
      continue;
    // Cleared first so that a row whose annotation lost its colour also loses its frame.
    compareItem->setHasFrame(false);
    QAbstractItemModel* model = compareItem->model();
    AnnotationData* annotation =
        model ? PatchCells::annotationAt(model, model->index(compareItem->modelRow(), 0)) : nullptr;
    if (annotation && annotation->hasColor()) {
      compareItem->setFrameColor(annotation->color());
      compareItem->setHasFrame(true);
    }
  }
  update(sceneRect());
}

// Reports the model row under the pointer. Empty space emits the exit signal on every move, not
// just the first, while an item without a model, such as a chart patch, emits nothing.
void PatchGridScene::patchMouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsItem* item = itemAt(event->scenePos(), QTransform());
  if (!item) {
    emit sgPatchMouseExit();
    return;
  }
  // The item keeps its model under the analysis model's own pointer type,
  // which reads back as the QObject it points to.
  auto* model = qobject_cast<const QAbstractItemModel*>(item->data(PatchCompareItem::kModelDataKey).value<QObject*>());
  if (model)
    emit sgPatchMouseHover(model, item->data(PatchCompareItem::kRowDataKey).toInt());
}
