/*
 * Keeps flag and colour in step, so clearing also resets the colour to invalid.
 */
#include "widgets/AnnotationData.h"

AnnotationData::AnnotationData(QObject* parent) : QObject(parent) {}

void AnnotationData::setColor(const QColor& color) {
  color_ = color;
  hasColor_ = true;
}

void AnnotationData::clearColor() {
  color_ = QColor();
  hasColor_ = false;
}
