/*
 * Draws one patch as a square whose fill depends on displayMode. The constructor prepares the two
 * triangles and the display colours, and paint asks two helpers for the target and the measured
 * colour. The helpers leave the passed colour alone when they have nothing to give, so the white
 * set in paint remains. The outline setters change the pen and request a repaint.
 */
#include "widgets/ColorSample.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/ReadingConversion.h"
#include "core/XYZColorValue.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>

ColorSample::ColorSample(const KvCT::Patch& patch, int size, QGraphicsView* /*view*/)
    : patch_(patch), size_(size), pen_(QColor(Qt::black), 5) {
  // The two triangles share the diagonal from bottom left to top right. For size 40 they are
  // (0,0), (0,40), (40,0) and (0,40), (40,0), (40,40).
  upperLeft_[0] = QPointF(0, 0);
  upperLeft_[1] = QPointF(0, size);
  upperLeft_[2] = QPointF(size, 0);
  lowerRight_[0] = QPointF(0, size);
  lowerRight_[1] = QPointF(size, 0);
  lowerRight_[2] = QPointF(size, size);
  // The display colours are worked out once here rather than in the first paint.
  patch_.createAllRGB();
  setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
  setCursor(Qt::ArrowCursor);
}

QRectF ColorSample::boundingRect() const {
  // Fixed margin for the outline, whatever its width.
  return QRectF(-5, -5, size_ + 10, size_ + 10);
}

void ColorSample::setPenWidth(double width) {
  // The untruncated width is kept for penWidth(): after 3.7 it returns 3.7 while the pen draws 3.
  penWidth_ = width;
  pen_.setWidth(int(width));
  update();
}

void ColorSample::setColor(const QColor& color) {
  outlineColor_ = color;
  pen_.setColor(color);
  update();
}

namespace {

bool colorSampleTarget(KvCT::Patch& patch, QColor& fill) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target)
    return false;
  fill = target->displayRGB(-1);
  return true;
}

// The result says whether a measurement exists, not whether color was set. A measurement without a
// first colour value returns true with color unchanged, so the split sample shows a white half.
bool colorSampleMeasured(KvCT::Patch& patch, QColor& color) {
  const std::vector<KvCT::KvColorSpace>& spaces = KvCT::ColorValue::printAndDisplayMeasurementColorSpaces();
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!findMeasuredColorValueOfTypes(&patch, ColorSpaceList(spaces.begin(), spaces.end()), measured) || !measured)
    return false;
  KvCT::ColorValue* first = nullptr;
  if (!measured->colorValueByIndex(0, first) || !first)
    return true;
  const eIlluminationMode condition = measured->measurementCondition();
  if (condition != eIlluminationEmissive && condition != eIlluminationAmbient) {
    color = first->displayRGB(-1);
    return true;
  }
  // Light is drawn from its XYZ against the display's white, whichever
  // instrument read it: a spectrum of light taken as a surface's reflectance
  // comes out black.
  KvCT::ColorValue* xyz = nullptr;
  if (measured->colorValue(KvCT::KvCS_XYZ, xyz) && xyz) {
    color = xyz->displayRGB(-1);
    return true;
  }
  KvCT::XYZColorValue converted;
  // With no stored XYZ, one is derived from the first value; if that fails too, the first value is
  // drawn as it is.
  color = KvCT::emissiveXyzOf(first, converted) ? converted.displayRGB(-1) : first->displayRGB(-1);
  return true;
}

}  // namespace

void ColorSample::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  painter->setOpacity(highlightMatch && !isMatch ? 0.1 : 1.0);

  QColor fill(Qt::white);
  QColor second(Qt::white);
  bool split = false;
  switch (displayMode) {
    case TargetAndMeasured:
      colorSampleTarget(patch_, fill);
      split = colorSampleMeasured(patch_, second);
      break;
    case TargetOnly:
      colorSampleTarget(patch_, fill);
      break;
    case Measured:
      if (!colorSampleMeasured(patch_, fill))
        colorSampleTarget(patch_, fill);
      break;
    default:
      break;
  }

  painter->setPen(pen_);
  painter->setBrush(fill);
  // split is set in TargetAndMeasured mode alone, and a split sample ignores rounded_.
  if (split) {
    painter->drawPolygon(upperLeft_, 3);
    painter->setBrush(second);
    painter->drawPolygon(lowerRight_, 3);
  } else if (!rounded_) {
    painter->drawRect(QRectF(0, 0, size_, size_));
  } else {
    // With Qt::RelativeSize the radii are percentages of half the side: size 40 gives 10 % of 20,
    // a radius of 2.
    painter->drawRoundedRect(QRectF(0, 0, size_, size_), 10, 10, Qt::RelativeSize);
  }
}

void ColorSample::keyPressEvent(QKeyEvent* event) {
  // Consumed so the view does not scroll or switch its drag mode.
  event->accept();
}

void ColorSample::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsItem::mousePressEvent(event);
}

void ColorSample::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsItem::mouseMoveEvent(event);
}

void ColorSample::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsItem::mouseReleaseEvent(event);
}

void ColorSample::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  patch_.triggerPatchViewerDialog();
}
