// The scanner pages' graphics view: its set-up, the fitting of the image
// and the zoom steps of 1.05 under the slider.

#include "scanner/ImageViewerScene.h"
#include "scanner/TargetView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ScanTargetGraphicsView, ZoomStepsFollowTheSlider) {
  const struct {
    int from, to;
    int signals_;
    double factor;  // of the view's scale over the move
  } cases[] = {
      {0, 3, 1, std::pow(1.05, 3)},     // 1.157625, one signal first
      {3, 0, 0, std::pow(1.05, -3)},    // back without a signal
      {10, -24, 0, std::pow(1.05, -34)},  // the limit is tested before the change only
      {24, 30, 0, 1.0},                 // at the upper limit no step up
      {-24, -30, 0, 1.0},
      {-24, -20, 0, std::pow(1.05, 4)},
      {0, -2, 1, std::pow(1.05, -2)},
  };
  for (const auto& c : cases) {
    ScanTargetGraphicsView view;
    view.zoomLevel = c.from;
    QSignalSpy resize(&view, &ScanTargetGraphicsView::sgResizeImage);
    const double before = view.transform().m11();
    view.onSliderValueChanged(c.to);
    EXPECT_EQ(resize.count(), c.signals_) << c.from << " -> " << c.to;
    EXPECT_NEAR(view.transform().m11() / before, c.factor, 1e-12) << c.from << " -> " << c.to;
    EXPECT_NEAR(view.transform().m22() / before, c.factor, 1e-12) << c.from << " -> " << c.to;
    EXPECT_EQ(view.zoomLevel, c.to);
  }
}

TEST(TargetView, SetsUpTheViewAndFitsTheImage) {
  TargetView page;
  ImageViewerScene scene;
  ScanTargetGraphicsView view;
  view.resize(400, 300);
  view.show();
  page.setupGraphicsView(&scene, &view);
  EXPECT_EQ(view.scene(), &scene);
  EXPECT_TRUE(view.isInteractive());
  EXPECT_EQ(view.alignment(), Qt::AlignCenter);
  EXPECT_EQ(view.frameStyle(), 0);
  EXPECT_EQ(view.backgroundBrush().color(), QColor(Qt::transparent));
  EXPECT_EQ(scene.backgroundBrush().color(), QColor(Qt::transparent));
  EXPECT_EQ(scene.sceneRect(), QRectF(0, 0, 10000, 10000));
  EXPECT_EQ(view.renderHints(), QPainter::Antialiasing);
  EXPECT_TRUE(view.acceptDrops());

  // Without an image the whole area, and then the scene rectangle: the
  // same area here.
  page.fitSceneInView(&scene, &view);
  const QRectF shown = view.mapToScene(view.viewport()->rect()).boundingRect();
  EXPECT_LE(shown.top(), 1.0);
  EXPECT_GE(shown.bottom(), 9999.0);

  // With an image, whose scene rectangle the load page sets to the image's,
  // the image fills the view.
  QPixmap picture(800, 400);
  picture.fill(Qt::white);
  scene.setImage(picture);
  scene.setSceneRect(0, 0, 800, 400);
  page.fitSceneInView(&scene, &view);
  const QRectF image = view.mapToScene(view.viewport()->rect()).boundingRect();
  EXPECT_LE(image.left(), 1.0);
  EXPECT_GE(image.right(), 799.0);
  EXPECT_LT(image.width(), 900.0);
}

} // namespace
