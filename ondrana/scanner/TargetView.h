#pragma once
// What the scanner pages that show the scanned target share: the set-up of
// their graphics view and the fitting of the image into it; and the view
// itself, which zooms in fixed steps under the page's zoom slider.

#include <QGraphicsView>
#include <QWidget>

class QGraphicsScene;

class TargetView : public QWidget {
  Q_OBJECT
 public:
  explicit TargetView(QWidget* parent = nullptr);

  // Once, when a page builds its view.
  virtual void setupGraphicsView(QGraphicsScene* scene, QGraphicsView* view);
  // The image (or, without one, the whole scene area), then the scene
  // rectangle, fitted with the aspect ratio kept.
  virtual void fitSceneInView(QGraphicsScene* scene, QGraphicsView* view);
};

class ScanTargetGraphicsView : public QGraphicsView {
  Q_OBJECT
 public:
  static constexpr double kZoomStep = 1.05;
  static constexpr int kZoomLimit = 24;

  explicit ScanTargetGraphicsView(QWidget* parent = nullptr);

  // Zoom steps away from the fitted view; the pages set it back to 0 when
  // they fit the image anew.
  int zoomLevel = 0;

 signals:
  void sgResizeImage();

 public slots:
  void onSliderValueChanged(int value);
};
