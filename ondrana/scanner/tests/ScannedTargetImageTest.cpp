// Target images of the scanner stand-in's synthetic scans, cropped and
// applied as the load page does it: auto crop (by crop marks or by the
// Tabula logo), the crop marks on the shared scene, the grey-ramp check and
// the patches handed to the scanner workflow.

#include "scanner/HctTargetImages.h"
#include "app/ProgramRegistration.h"
#include "scanner/ImageViewerScene.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerReferenceModel.h"
#include "scanner/TabulaTargetImages.h"
#include "scanner/TargetKinds.h"

#include "scanner/tests/ScanImageSupport.h"
#include "scanner/tests/ScannedTargetSupport.h"
#include "TestPictures.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>

namespace {

using scantargettest::freshScan;
using scantargettest::scanFile;

struct ScannedTarget : ::testing::Test {
  ImageViewerScene scene;
  // The image loaded last, owned by the test or by the workflow.
  TargetImage* target = nullptr;
  std::unique_ptr<TargetImage> owned;

  void SetUp() override {
    scantargettest::useBundledLibraries();
    registerProgramServices();
    WorkFlow::createInstance(WorkflowKind::ScannerProfile);
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { warnings.append(text); });
  }
  void TearDown() override { MessagePresenter::setPresenter({}); }

  // Loads as the load page does: the image into the scene, whose rectangle
  // becomes the image's, and, where the workflow goes on to its reference
  // and build, into the workflow.
  bool load(const QString& path, int type, bool intoWorkflow = false) {
    target = TargetImage::create(path, type);
    owned.reset(intoWorkflow ? nullptr : target);
    if (intoWorkflow)
      ScannerProfileWorkflow::getInstance()->setTargetImage(target);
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

  QSignalSpy complete(target, &TargetImage::sgAutoCropComplete);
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
  shot.save(vdt::test::picturePath(QStringLiteral("scanimage-korvel.png")));
}

TEST_F(ScannedTarget, TurnedScanFailsUntilTurnedBack) {
  ASSERT_TRUE(load(scanFile(2, "turned90"), TargetImage::KorvelReflective));
  QSignalSpy complete(target, &TargetImage::sgAutoCropComplete);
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

TEST_F(ScannedTarget, UpsideDownScanIsCroppedAndFailsTheGreyRampCheck) {
  std::unique_ptr<TargetImage> upright(TargetImage::create(scanFile(2, "8bit"), TargetImage::KorvelReflective));
  ASSERT_TRUE(upright->autoCrop());
  ASSERT_TRUE(load(scanFile(2, "upsidedown"), TargetImage::KorvelReflective));
  // The marks are found where the upright scan's lie, turned.
  ASSERT_TRUE(target->autoCrop());
  QList<QPoint> expected;
  ASSERT_TRUE(target->sortCropPoints(upsideDown(upright->cropPoints, *target->pixmap()), expected));
  ASSERT_EQ(target->cropPoints.size(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_LE((target->cropPoints[i] - expected[i]).manhattanLength(), 6) << i;
  EXPECT_FALSE(apply());
  EXPECT_EQ(target->grayRampState, 0);
  EXPECT_TRUE(warnings.isEmpty());
}

// The small Kodak film: its marks found at its own threshold of 100, its
// grey ramp from clear film to the film's deepest black passes the check,
// and the workflow takes the 240 patches of its field and the 24 steps.
TEST_F(ScannedTarget, Kodak35mmFilmCroppedAtThreshold100AndAppliedWithoutItsExtendedPatches) {
  ASSERT_TRUE(load(scanFile(6, "16bit"), TargetImage::Kodak35mmTransmissive));
  ASSERT_EQ(target->autoCropThreshold(), 100);
  ASSERT_TRUE(target->autoCrop());
  // The test data's scans are at the kind's own resolution: design pixels.
  expectCornersNear({1, 0, 0, 0, 1, 0, 0, 0, 1}, scantargets::makeTarget(6), 2.0);
  ASSERT_TRUE(target->cropPointsFormRectangle());

  ASSERT_TRUE(apply()) << target->grayRampState;
  EXPECT_EQ(target->grayRampState, 2);
  EXPECT_TRUE(warnings.isEmpty());
  EXPECT_EQ(gridSizes(), (QList<int>{240 * 4, 24 * 4}));
  EXPECT_EQ(workflowPatchesWithRgbTargets(), 240 + 24);

  // The ramp as the check read it: from near white to near black, no step
  // lighter than the one before (the densest steps of the film meet in the
  // scanner's flare).
  const QList<QColor> ramp = target->extractColors(target->grayRampCorners, 24, 1);
  ASSERT_EQ(ramp.size(), 24);
  for (int i = 1; i < 24; ++i)
    EXPECT_LE(ramp[i].lightness(), ramp[i - 1].lightness()) << i;
  EXPECT_TRUE(TargetImage::isNeutralNear(ramp.first(), Qt::white, target->grayRampWhiteTolerance()));
  EXPECT_TRUE(TargetImage::isNeutralNear(ramp.last(), Qt::black, 50)) << ramp.last().name().toStdString();
}

// Every film kind of the crop-mark families: found by its marks, checked
// (the IT8 kinds by their grey ramp, the HCT kinds by their lightest cell
// first) and handed to the workflow with the kind's patch count.
TEST_F(ScannedTarget, EveryFilmKindCropsAndPassesItsCheck) {
  const struct {
    int type;
    QList<int> grids;
    int patches;
  } cases[] = {
      {TargetImage::KorvelTransmissive, {264 * 4, 24 * 4}, 288},
      {TargetImage::KodakTransmissive, {240 * 4, 24 * 4}, 264},
      {TargetImage::Kodak35mmTransmissive, {240 * 4, 24 * 4}, 264},
      {TargetImage::Varnholt4x5Transmissive, {264 * 4, 24 * 4}, 288},
      {TargetImage::Varnholt35mmTransmissive, {264 * 4, 24 * 4}, 288},
      {TargetImage::LaserSoft4x5Transmissive, {264 * 4, 24 * 4}, 288},
      {TargetImage::LaserSoft35mmTransmissive, {264 * 4, 24 * 4}, 288},
      {TargetImage::HctTransmissive, {540 * 4}, 638},
      {TargetImage::Hct35mmTransmissive, {540 * 4}, 638},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(load(scanFile(c.type, "8bit"), c.type));
    ASSERT_TRUE(target->autoCrop());
    expectCornersNear({1, 0, 0, 0, 1, 0, 0, 0, 1}, scantargets::makeTarget(c.type), 2.0);
    EXPECT_TRUE(apply()) << target->grayRampState;
    EXPECT_EQ(target->grayRampState, 2);
    EXPECT_EQ(gridSizes(), c.grids);
    EXPECT_EQ(workflowPatchesWithRgbTargets(), c.patches);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
  }
}

// The Korvel film cropped and applied with its reference stored under its
// kind: the workflow's build makes an RGB input profile that LittleCMS
// opens, and that takes clear film to white and the film's deepest step
// near black.
TEST_F(ScannedTarget, KorvelFilmBuildsAnInputProfile) {
  ScannerReferenceModel::storeReferencePath(TargetImage::KorvelTransmissive,
                                            scantargettest::referenceFile(TargetImage::KorvelTransmissive));
  ASSERT_TRUE(load(scanFile(TargetImage::KorvelTransmissive, "16bit"), TargetImage::KorvelTransmissive, true));
  ASSERT_TRUE(target->autoCrop());
  ASSERT_TRUE(apply()) << target->grayRampState;
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  ASSERT_TRUE(workflow->isReadyForProfile()) << scanimagetest::scannerLogText().toStdString();
  const QList<KvCT::Patch> patches = workflow->patches();
  ASSERT_EQ(patches.size(), 288);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("KorvelFilm.icc"));
  int status = -1;
  ASSERT_TRUE(workflow->buildScannerProfile(path, status)) << status;
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(workflow->overexposed());
  double deltaE2000 = -1;
  ASSERT_TRUE(workflow->averageDeltaE2000(deltaE2000));
  EXPECT_LT(deltaE2000, 3.0);

  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigInputClass);
  EXPECT_EQ(cmsGetColorSpace(profile), cmsSigRgbData);
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(profile, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  ASSERT_NE(toLab, nullptr);
  auto lightness = [&](const KvCT::Patch& patch) {
    KvCT::ColorValue* value = nullptr;
    if (!patch.targetColor(KvCT::KvCS_RGB, value) || !value)
      return -1.0;
    const std::vector<double> rgb = value->coordinates();
    const uint8_t in[3] = {uint8_t(std::lround(rgb[0])), uint8_t(std::lround(rgb[1])), uint8_t(std::lround(rgb[2]))};
    cmsCIELab out{};
    cmsDoTransform(toLab, in, &out, 1);
    return out.L;
  };
  // The ramp's ends, after the field's 264 patches.
  EXPECT_GT(lightness(patches[264]), 90.0);
  EXPECT_LT(lightness(patches.last()), 10.0);
  cmsDeleteTransform(toLab);
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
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
  QSignalSpy complete(target, &TargetImage::sgAutoCropComplete);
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
  QSignalSpy complete(target, &TargetImage::sgAutoCropComplete);
  EXPECT_FALSE(target->autoCrop());
  EXPECT_EQ(complete.count(), 1);
  EXPECT_TRUE(target->cropPoints.isEmpty());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains(
      QStringLiteral("Autocrop failed on image. Target=Korvel Tabula 24, File=%1.").arg(scanFile(2, "8bit"))));
}

} // namespace
