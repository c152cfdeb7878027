/*
 * Draws one patch of a chart and opens its viewer on a double click. Both paths fetch the patch
 * anew by collection and index, and do nothing for it when the chart or the entry is gone.
 * Painting picks between measured only, target only and a split of the two, depending on the flag
 * and on whether a measured value exists.
 */
#include "widgets/PatchControlItem.h"

#include "core/Color.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <QPainter>
#include <QPolygonF>

#include <exception>

namespace {

QColor patchControlDisplayColor(KvCT::ColorValue* value) {
  return value ? value->displayRGB(-1) : QColor(Qt::white);
}

// The colour of the measured half: the Lab value's display colour, else the
// first value's, else white.
QColor patchControlMeasuredColor(KvCT::MeasuredColorValue* measured) {
  KvCT::ColorValue* value = nullptr;
  KvCT::LabColorValue* lab = nullptr;
  if (measured->color().colorValue(KvCT::KvCS_Lab, value) && value && value->toLab(lab) && lab)
    return lab->displayRGB(-1);
  // Cleared so that the second lookup is judged by its own result and not by what the Lab lookup
  // left behind.
  value = nullptr;
  if (measured->colorValueByIndex(0, value) && value)
    return value->displayRGB(-1);
  return Qt::white;
}

}  // namespace

// The triangles are fixed here from the size given, and they meet along the diagonal from lower
// left to upper right.
PatchControlItem::PatchControlItem(TestChartInfo* chart, const QString& collection, int index, int width, int height,
                                   QGraphicsItem* parent)
    : QGraphicsItem(parent), chart_(chart), collection_(collection), index_(index), width_(width), height_(height) {
  upperLeft_[0] = QPointF(0, 0);
  upperLeft_[1] = QPointF(0, height);
  upperLeft_[2] = QPointF(width, 0);
  lowerRight_[0] = QPointF(0, height);
  lowerRight_[1] = QPointF(width, 0);
  lowerRight_[2] = QPointF(width, height);
}

KvCT::Patch* PatchControlItem::patch() const {
  if (!chart_)
    return nullptr;
  // Read without detaching the chart's list, which others may share.
  const QList<KvCT::Patch>& patches = chart_->getPatches(collection_, RunningWorkflow::session());
  if (index_ < 0 || index_ >= patches.size())
    return nullptr;
  // Points into the chart's own list, so use it at once and don't keep it: a change to the list
  // can leave it dangling.
  return const_cast<KvCT::Patch*>(&patches.at(index_));
}

QRectF PatchControlItem::boundingRect() const { return QRectF(0, 0, width_, height_); }

const QPen& PatchControlItem::outlinePen() {
  // Width 0 makes the pen cosmetic: one pixel wide at any zoom of the view.
  static const QPen pen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
  return pen;
}

void PatchControlItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Qt does not support exceptions passing through its event handling, so they end here as a log
  // entry. An error with an empty text gets the fixed one.
  try {
    paintPatch(painter);
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    logError(LOG_LOCATION, text.isEmpty() ? QStringLiteral("Unknown exception in PatchControlItem::paint()") : text);
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown exception in PatchControlItem::paint()"));
  }
}

void PatchControlItem::paintPatch(QPainter* painter) {
  KvCT::Patch* const shown = patch();
  if (!shown)
    return;
  painter->setPen(outlinePen());
  KvCT::MeasuredColorValue* measured = nullptr;
  const bool hasMeasured = findMeasuredColorValueOfTypes(shown, printMeasurementSpaces(), measured) && measured;
  const QRectF whole(0, 0, width_, height_);
  // The flag only counts when there is a measurement; without one the item falls through to the
  // target colour.
  if (hasMeasured && showMeasuredOnly_) {
    KvCT::ColorValue* first = nullptr;
    // If this finds nothing, the pointer stays null and the patch is painted white.
    measured->colorValueByIndex(0, first);
    painter->setBrush(patchControlDisplayColor(first));
    painter->drawRect(whole);
    return;
  }
  KvCT::ColorValue* target = nullptr;
  const QColor targetColor = shown->targetColor(target) ? patchControlDisplayColor(target) : QColor(Qt::white);
  if (!hasMeasured) {
    painter->setBrush(targetColor);
    painter->drawRect(whole);
    return;
  }
  painter->setBrush(targetColor);
  // Target first, measured second, so the measured half's outline lies on top along the shared
  // diagonal.
  painter->drawPolygon(upperLeft_, 3);
  painter->setBrush(patchControlMeasuredColor(measured));
  painter->drawPolygon(lowerRight_, 3);
}

void PatchControlItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  if (KvCT::Patch* const shown = patch())
    shown->triggerPatchViewerDialog();
  QGraphicsItem::mouseDoubleClickEvent(event);
}
