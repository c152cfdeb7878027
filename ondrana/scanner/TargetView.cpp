/*
 * Sets up the graphics view of a scanner page, fits the scene into it, and turns zoom slider
 * positions into scaling. The zoom is relative: each slider change scales the view's present
 * transform by the difference from zoomLevel, so that field must agree with the transform.
 */
#include "scanner/TargetView.h"

#include "scanner/ImageViewerScene.h"

#include <QGraphicsScene>

TargetView::TargetView(QWidget* parent) : QWidget(parent) {}

void TargetView::setupGraphicsView(QGraphicsScene* scene, QGraphicsView* view) {
  view->setInteractive(true);
  view->setAlignment(Qt::AlignCenter);
  view->setFrameStyle(0);
  view->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
  scene->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
  scene->setSceneRect(0, 0, 10000, 10000);
  view->setScene(scene);
  view->setRenderHints(QPainter::Antialiasing);
}

void TargetView::fitSceneInView(QGraphicsScene* scene, QGraphicsView* view) {
  QRectF area(0, 0, 10000, 10000);
  if (auto* viewer = qobject_cast<ImageViewerScene*>(scene)) {
    const QRect image = viewer->imageRect();
    // An empty QRect has right below left, which keeps the whole scene area. QRect's right and
    // bottom are inclusive, hence the + 1: an image from 0 to 599 is 600 wide.
    if (image.right() >= image.left() && image.bottom() >= image.top())
      area = QRectF(image.left(), image.top(), image.right() - image.left() + 1, image.bottom() - image.top() + 1);
  }
  view->fitInView(area, Qt::KeepAspectRatio);
  view->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
}

ScanTargetGraphicsView::ScanTargetGraphicsView(QWidget* parent) : QGraphicsView(parent) { setAcceptDrops(true); }

void ScanTargetGraphicsView::onSliderValueChanged(int value) {
  // Going from level 1 to 3 gives two steps, a factor of 1.05 x 1.05 = 1.1025.
  const int steps = value - zoomLevel;
  if (zoomLevel == 0)
    emit sgResizeImage();
  if (steps > 0 && zoomLevel < kZoomLimit) {
    for (int i = 0; i < steps; ++i)
      scale(kZoomStep, kZoomStep);
  } else if (steps < 0 && zoomLevel > -kZoomLimit) {
    for (int i = 0; i < -steps; ++i)
      scale(1 / kZoomStep, 1 / kZoomStep);
  }
  zoomLevel = value;
}
