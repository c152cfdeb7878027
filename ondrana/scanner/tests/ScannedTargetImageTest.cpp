// Target images of the scanner stand-in's synthetic scans, cropped and
// applied as the load page does it: auto crop (by crop marks or by the
// Tabula logo), the crop marks on the shared scene, the grey-ramp check and
// the patches handed to the scanner workflow.

#include "HctTargetImages.h"
#include "ImageViewerScene.h"
#include "MessagePresenter.h"
#include "Patch.h"
#include "ScannerProfileWorkflow.h"
#include "TabulaTargetImages.h"
#include "TargetKinds.h"

#include "ScanImageSupport.h"
#include "ScannedTargetSupport.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using scantargettest::freshScan;
using scantargettest::scanFile;

struct ScannedTarget : ::testing::Test {
  ImageViewerScene scene;
  std::unique_ptr<TargetImage> target;

  void SetUp() override {
    scantargettest::useBundledLibraries();
    WorkFlow::createInstance(17);
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { warnings.append(text); });
  }
  void TearDown() override { MessagePresenter::setPresenter({}); }

  // Loads as the load page does: the image into the scene, whose rectangle
  // becomes the image's.
  bool load(const QString& path, int type) {
    target.reset(TargetImage::create(path, type));
    if (!target || !target->pixmap())
      return false;
    show();
    return true;
  }
  // The image, anew after a rotation, in the scene.
  void show() {
    scene.clearImage();
    scene.setImage(*target->pixmap());
    scene.setSceneRect(target->pixmap()->rect());
    scene.setViewMode(2);
  }
  // The crop points as the four marks on the scene, then applied.
  bool apply() {
    scene.removeCropMarks();
    for (const QPoint& p : target->cropPoints)
      scene.addCropMark(p, false);
    target->grayRampState = 2;
    return target->applyCropPoints(&scene);
  }
  // The workflow's patches, each with an RGB target colour.
  int workflowPatchesWithRgbTargets() const {
    const QList<KvCT::Patch>& patches = ScannerProfileWorkflow::getInstance()->patches();
    for (const KvCT::Patch& patch : patches) {
      KvCT::ColorValue* value = nullptr;
      if (!patch.targetColor(KvCT::KvCS_RGB, value) || !value)
        return -1;
    }
    return patches.size();
  }
  QList<int> gridSizes() const {
    QList<int> sizes;
    for (QGraphicsItem* item : scene.items())
      if (item->type() == GridItem::Type)
        sizes.prepend(static_cast<GridItem*>(item)->points().size());
    return sizes;
  }
  void expectCornersNear(const scantargets::Homography& toPicture, const scantargets::Target& drawn,
                         double tolerance) {
    ASSERT_EQ(target->cropPoints.size(), 4);
    for (int i = 0; i < 4; ++i) {
      const scantargets::Point want = scantargets::mapped(toPicture, drawn.corners[static_cast<size_t>(i)]);
      EXPECT_NEAR(target->cropPoints[i].x(), want.x, tolerance) << i;
      EXPECT_NEAR(target->cropPoints[i].y(), want.y, tolerance) << i;
    }
  }

  QStringList warnings;
};

TEST_F(ScannedTarget, KorvelReflectiveAt300ppiCroppedAtItsMarksAndApplied) {
  const auto scan = freshScan(TargetImage::KorvelReflective, 300, 16);
  ASSERT_TRUE(load(scan.path, TargetImage::KorvelReflective));
  double x = 0, y = 0;
  ASSERT_TRUE(target->resolution(x, y));
  EXPECT_EQ(x, 300);
  EXPECT_FALSE(target->isCompressedTiff());

  QSignalSpy complete(target.get(), &TargetImage::sgAutoCropComplete);
  ASSERT_TRUE(target->autoCrop());
  EXPECT_EQ(complete.count(), 1);
  expectCornersNear(scan.scan.toPicture, scan.target, 2.0);
  ASSERT_TRUE(target->cropPointsFormRectangle());

  ASSERT_TRUE(apply());
  EXPECT_TRUE(warnings.isEmpty());
  // The field's 264 outlines and the ramp's 24, and as many patches.
  EXPECT_EQ(gridSizes(), (QList<int>{264 * 4, 24 * 4}));
  EXPECT_EQ(workflowPatchesWithRgbTargets(), 288);
  // The reference of 264 patches takes the field without its extended
  // patches and the ramp.
  QList<KvCT::Patch> fitted = ScannerProfileWorkflow::getInstance()->patches().mid(0, 264);
  TargetImage::removeUnusedPatches(fitted, 1);
  fitted += ScannerProfileWorkflow::getInstance()->patches().mid(264);
  EXPECT_EQ(fitted.size(), 264);
  // As the crop page shows it.
  const QRect shown = target->pixmap()->rect();
  QImage shot(shown.size() / 3, QImage::Format_ARGB32);
  QPainter painter(&shot);
  scene.render(&painter, QRectF(QPointF(), shot.size()), shown);
  painter.end();
  shot.save(QStringLiteral("/tmp/scanimage-korvel.png"));
}

TEST_F(ScannedTarget, TurnedScanFailsUntilTurnedBack) {
  ASSERT_TRUE(load(scanFile(2, "turned90"), TargetImage::KorvelReflective));
  QSignalSpy complete(target.get(), &TargetImage::sgAutoCropComplete);
  EXPECT_FALSE(target->autoCrop());
  EXPECT_EQ(complete.count(), 1);
  EXPECT_TRUE(target->cropPoints.isEmpty());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains(
      QStringLiteral("Autocrop failed on image. Target=Korvel Reflective, File=%1.").arg(scanFile(2, "turned90"))));

  ASSERT_TRUE(target->rotate(-90));
  ASSERT_TRUE(target->autoCrop());
  std::unique_ptr<TargetImage> plain(TargetImage::create(scanFile(2, "8bit"), TargetImage::KorvelReflective));
  ASSERT_TRUE(plain->autoCrop());
  EXPECT_EQ(target->cropPoints, plain->cropPoints);
  show();
  EXPECT_TRUE(apply());
}

// The corners of an upright scan in the same scan turned upside down.
QList<QPoint> upsideDown(const QList<QPoint>& corners, const QPixmap& image) {
  QList<QPoint> turned;
  for (const QPoint& p : corners)
    turned.append(QPoint(image.width() - 1 - p.x(), image.height() - 1 - p.y()));
  return turned;
}

TEST_F(ScannedTarget, MirroredScanFailsTheGreyRampCheckAsReversed) {
  ASSERT_TRUE(load(scanFile(2, "mirrored"), TargetImage::KorvelReflective));
  ASSERT_TRUE(target->autoCrop());
  EXPECT_FALSE(apply());
  EXPECT_EQ(target->grayRampState, 1);
  // The check itself shows nothing: the page chooses the message.
  EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(ScannedTarget, UpsideDownScanWithHandPlacedMarksFailsTheGreyRampCheck) {
  std::unique_ptr<TargetImage> upright(TargetImage::create(scanFile(2, "8bit"), TargetImage::KorvelReflective));
  ASSERT_TRUE(upright->autoCrop());
  ASSERT_TRUE(load(scanFile(2, "upsidedown"), TargetImage::KorvelReflective));
  // The marks search fails on it: the user places the four marks.
  EXPECT_FALSE(target->autoCrop());
  ASSERT_TRUE(target->sortCropPoints(upsideDown(upright->cropPoints, *target->pixmap()), target->cropPoints));
  EXPECT_FALSE(apply());
  EXPECT_EQ(target->grayRampState, 0);
  EXPECT_TRUE(warnings.isEmpty());
}

// The stand-in's film is lighter in its darkest step than the ramp check
// takes for black (77 of 255 against 50), so the test stops before the
// check: the crop at threshold 100 and the 240 + 24 colours.
TEST_F(ScannedTarget, Kodak35mmFilmCroppedAtThreshold100WithoutItsExtendedPatches) {
  ASSERT_TRUE(load(scanFile(6, "16bit"), TargetImage::Kodak35mmTransmissive));
  ASSERT_TRUE(target->autoCrop());
  // The test data's scans are at the kind's own resolution: design pixels.
  expectCornersNear({1, 0, 0, 0, 1, 0, 0, 0, 1}, scantargets::makeTarget(6), 2.0);
  ASSERT_TRUE(target->cropPointsFormRectangle());
  QList<QPoint> outlines;
  ASSERT_TRUE(target->patchOutlines(outlines));
  target->removeUnusedPatchOutlines(outlines, 4);
  EXPECT_EQ(outlines.size(), 240 * 4);
  for (const QPoint& p : target->cropPoints)
    scene.addCropMark(p, false);
  QList<QColor> colors = target->colorsFromCropMarks(scene.items());
  ASSERT_EQ(colors.size(), 264);
  target->removeUnusedColors(colors, 1);
  EXPECT_EQ(colors.size(), 240);
  QList<QPoint> rampOutlines;
  ASSERT_TRUE(target->grayRampOutlines(rampOutlines));
  EXPECT_EQ(rampOutlines.size(), 24 * 4);
  const QList<QColor> ramp = target->extractColors(target->grayRampCorners, 24, 1);
  ASSERT_EQ(ramp.size(), 24);
  for (int i = 1; i < 24; ++i)
    EXPECT_LT(ramp[i].lightness(), ramp[i - 1].lightness()) << i;
  EXPECT_TRUE(TargetImage::isNeutralNear(ramp.first(), Qt::white, target->grayRampWhiteTolerance()));
}

TEST_F(ScannedTarget, HctCellsOutlinedAndSampledTheSameAtEveryApplication) {
  ASSERT_TRUE(load(scanFile(13, "16bit"), TargetImage::HctReflective));
  ASSERT_TRUE(target->autoCrop());
  const QList<QPoint> crop = target->cropPoints;
  ASSERT_TRUE(apply());
  const QList<int> first = gridSizes();
  EXPECT_EQ(first, QList<int>{540 * 4});
  EXPECT_EQ(workflowPatchesWithRgbTargets(), 638);
  QList<QPoint> outlines;
  for (QGraphicsItem* item : scene.items())
    if (item->type() == GridItem::Type)
      outlines = static_cast<GridItem*>(item)->points();
  // The crop page applies the crop again each time it is shown.
  ASSERT_TRUE(apply());
  EXPECT_EQ(target->cropPoints, crop);
  for (QGraphicsItem* item : scene.items())
    if (item->type() == GridItem::Type)
      EXPECT_EQ(static_cast<GridItem*>(item)->points(), outlines);
}

TEST_F(ScannedTarget, HctScannedUpsideDownIsRefused) {
  ASSERT_TRUE(load(scanFile(13, "16bit"), TargetImage::HctReflective));
  ASSERT_TRUE(target->autoCrop());
  const QList<QPoint> upright = target->cropPoints;
  ASSERT_TRUE(target->rotate(180));
  show();
  ASSERT_TRUE(target->sortCropPoints(upsideDown(upright, *target->pixmap()), target->cropPoints));
  EXPECT_FALSE(apply());
  EXPECT_EQ(warnings, QStringList{QStringLiteral("Please rotate and rescan your target before you try again.")});
  // The marks are off, and with them the grid.
  EXPECT_EQ(scene.items().size(), 1);
}

TEST_F(ScannedTarget, Tabula24At150ppiFoundByItsLogo) {
  const auto scan = freshScan(TargetImage::Tabula24, 150, 8);
  ASSERT_TRUE(load(scan.path, TargetImage::Tabula24));
  QSignalSpy complete(target.get(), &TargetImage::sgAutoCropComplete);
  ASSERT_TRUE(target->autoCrop());
  EXPECT_EQ(complete.count(), 1);
  expectCornersNear(scan.scan.toPicture, scan.target, 0.002 * target->pixmap()->width() + 1);
  ASSERT_TRUE(apply());
  EXPECT_EQ(gridSizes(), QList<int>{24 * 4});
  EXPECT_EQ(workflowPatchesWithRgbTargets(), 24);
  // Clearing the crop takes the target colours off again.
  target->clearCropPoints();
  for (const KvCT::Patch& patch : ScannerProfileWorkflow::getInstance()->patches())
    EXPECT_EQ(patch.targetCount(), 0);
}

TEST_F(ScannedTarget, TabulaNotFoundInAnIt8Scan) {
  ASSERT_TRUE(load(scanFile(2, "8bit"), TargetImage::Tabula24));
  QSignalSpy complete(target.get(), &TargetImage::sgAutoCropComplete);
  EXPECT_FALSE(target->autoCrop());
  EXPECT_EQ(complete.count(), 1);
  EXPECT_TRUE(target->cropPoints.isEmpty());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains(
      QStringLiteral("Autocrop failed on image. Target=Korvel Tabula 24, File=%1.").arg(scanFile(2, "8bit"))));
}

} // namespace
