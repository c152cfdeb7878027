#pragma once
// What the REZ page's tests do on its grey chart: find a cell by letter and
// column, and release the mouse over a place as a click ends.
#include "widgets/PatchGraphicsItems.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QString>

namespace rezscenetest {

inline PatchWithLabel* cellAt(QGraphicsScene& scene, const QString& letter, int column) {
  for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
    if (auto* cell = dynamic_cast<PatchWithLabel*>(item))
      if (cell->getLabel() == letter && cell->getColumnIndex() == column) return cell;
  return nullptr;
}

inline void releaseAt(QGraphicsScene& scene, const QPointF& at) {
  QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
  event.setScenePos(at);
  event.setButton(Qt::LeftButton);
  QCoreApplication::sendEvent(&scene, &event);
}

// A click on the cell of the letter in the column; false when there is none.
inline bool clickCell(QGraphicsScene& scene, const QString& letter, int column) {
  PatchWithLabel* cell = cellAt(scene, letter, column);
  if (!cell) return false;
  releaseAt(scene, cell->scenePos() + QPointF(4, 4));
  return true;
}

}  // namespace rezscenetest
