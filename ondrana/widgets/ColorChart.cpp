/*
 * Turns a mouse press on a ColorSample into sgShowPatch with a local copy of its patch, then lets
 * the base scene handle the press.
 */
#include "widgets/ColorChart.h"

#include "widgets/ColorSample.h"
#include "core/Patch.h"

#include <QGraphicsSceneMouseEvent>
#include <QTransform>

ColorChart::ColorChart(QObject* parent) : QGraphicsScene(parent) {}

void ColorChart::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (auto* sample = dynamic_cast<ColorSample*>(itemAt(event->scenePos(), QTransform()))) {
    KvCT::Patch patch(sample->patch());
    emit sgShowPatch(patch);
  }
  QGraphicsScene::mousePressEvent(event);
}
