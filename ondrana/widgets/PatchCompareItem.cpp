/*
 * Paints two triangles whose colours are looked up afresh in the model at each paint, so nothing
 * is cached between repaints. The stored row and the data set's column find the patch, the
 * analysis gives the measurement condition, and the measured value under that condition gives the
 * colour. Any gap on this path ends in white. Hover events only flip a flag and ask for a repaint.
 */
#include "widgets/PatchCompareItem.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "widgets/PatchCells.h"
#include "widgets/WidgetHooks.h"

#include <QPainter>
#include <QPen>

namespace {

// Shares of the item's side: the split square, the hover outline and the
// annotation frame.
constexpr double kCompareSquareShare = 0.87;
constexpr double kCompareHoverShare = 0.81;
constexpr double kCompareFrameShare = 0.93;
// The converters' default measurement condition (M2).
constexpr int kCompareDefaultCondition = 2;

// Uses one offset for both axes, so it centres within a square item: width 25 and side 20.25 give
// an offset of 2.375.
QRectF compareCentredSquare(double width, double side) {
  const double offset = (width - side) / 2;
  return QRectF(offset, offset, side, side);
}

}  // namespace

PatchCompareItem::PatchCompareItem(int width, int height, QGraphicsItem* parent)
    : QGraphicsItem(parent), width_(width), height_(height) {
  setAcceptHoverEvents(true);
}

QRectF PatchCompareItem::boundingRect() const { return QRectF(0, 0, width_, height_); }

// Neither pointer is tracked, so both models must outlive their use here. The row is a plain
// number and does not follow inserted or removed rows; call this again when they move.
void PatchCompareItem::setModelRow(QAbstractItemModel* model, DataAnalysisModel* analysis, int row) {
  model_ = model;
  analysis_ = analysis;
  row_ = row;
  if (WidgetHooks::compareModelData) setData(kModelDataKey, WidgetHooks::compareModelData(model));
  setData(kRowDataKey, row);
}

int PatchCompareItem::illuminationMode(DataAnalysisModel* analysis, int role) {
  return WidgetHooks::compareIlluminationMode ? WidgetHooks::compareIlluminationMode(analysis, role)
                                              : kCompareDefaultCondition;
}

// Columns count from 0 and roles from 1, so data set A is column 0 with role 1, and B is column 1
// with role 2.
QColor PatchCompareItem::dataSetColor(int column, int role) const {
  if (!model_)
    return Qt::white;
  KvCT::Patch* patch = PatchCells::patchAt(model_, model_->index(row_, column));
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch || !patch->measuredColor(eIlluminationMode(illuminationMode(analysis_, role)), measured))
    return Qt::white;
  // Data set B also shows a value kept only as XYZ; data set A does not.
  // Light (a display's or the room's) is drawn from its colour against the
  // display's white: its emitted spectrum, taken as a surface's reflectance,
  // comes out black.
  const eIlluminationMode condition = measured->measurementCondition();
  const bool light = condition == eIlluminationEmissive || condition == eIlluminationAmbient;
  ColorSpaceList spaces = light ? ColorSpaceList() : colorSpaceList(KvCT::KvCS_Spectral);
  if (column == 1)
    spaces.append(KvCT::KvCS_XYZ);
  spaces.append(KvCT::KvCS_Lab);
  KvCT::ColorValue* value = nullptr;
  // None of the listed colour spaces being present counts as no measurement.
  if (!findColorValueOfTypes(measured, spaces, value) || !value)
    return Qt::white;
  return value->displayRGB(-1);
}

QColor PatchCompareItem::dataSetAColor() const { return dataSetColor(0, 1); }

QColor PatchCompareItem::dataSetBColor() const { return dataSetColor(1, 2); }

void PatchCompareItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const double w = width_;
  const double side = kCompareSquareShare * w;
  // For width 25 the side is 21.75 and the offset 2.625. The corners therefore lie at 2.625 and
  // 21.75 on both axes, with side used as the far coordinate rather than as a length. The two
  // triangles share the diagonal from lower left to upper right.
  const double offset = (w + 2 - side) / 2;
  upperLeft_[0] = QPointF(offset, offset);
  upperLeft_[1] = QPointF(offset, side);
  upperLeft_[2] = QPointF(side, offset);
  lowerRight_[0] = QPointF(offset, side);
  lowerRight_[1] = QPointF(side, offset);
  lowerRight_[2] = QPointF(side, side);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(Qt::black));
  painter->setBrush(dataSetAColor());
  painter->drawPolygon(lowerRight_, 3);
  painter->setBrush(dataSetBColor());
  painter->drawPolygon(upperLeft_, 3);

  // Without clearing the brush, the outlines below would be filled with data set B's colour and
  // hide the halves.
  painter->setBrush(Qt::NoBrush);
  if (hovered_) {
    // The hover outline takes the annotation colour when there is one, else white. It is drawn
    // inside the frame, so both can be seen together.
    QPen pen(hasFrame_ ? frameColor_ : QColor(Qt::white), 4);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->drawRect(compareCentredSquare(w, kCompareHoverShare * w));
  }
  if (hasFrame_) {
    QPen pen(frameColor_, 2);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->drawRect(compareCentredSquare(w, kCompareFrameShare * w));
  }
  painter->restore();
}

void PatchCompareItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  hovered_ = true;
  update();
  QGraphicsItem::hoverEnterEvent(event);
}

void PatchCompareItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  hovered_ = false;
  update();
  QGraphicsItem::hoverLeaveEvent(event);
}
