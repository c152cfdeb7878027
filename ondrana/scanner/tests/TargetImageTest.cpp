// The target image's rules on small images: crop-point sorting, the
// rectangle test, the grey-ramp check, the patches the Kodak targets lack,
// the HCT cells and outlines, the Tabula grid, rotation into the private
// folder, and the refusals of unusable crop points.

#include "scanner/HctTargetImages.h"
#include "app/ProgramRegistration.h"
#include "scanner/ImagePatchesColorExtractor.h"
#include "scanner/ImageProcessor.h"
#include "scanner/ImageViewerScene.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/TabulaTargetImages.h"
#include "scanner/TargetKinds.h"
#include "workflow/WorkFlow.h"

#include "scanner/tests/ScanImageSupport.h"
#include "scanner/tests/ScannedTargetSupport.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A grey image of a size, written as the scanner's driver writes one.
QString writeGreyImage(int width, int height, const char* name) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("target")) + QStringLiteral("/") + QLatin1String(name);
  scanimagetest::TiffLayout layout;
  layout.width = width;
  layout.height = height;
  // The grey level is the column modulo 256, so all rows are alike and the ramp starts again every
  // 256 pixels. A failed write is reported, yet the path is still returned, so later checks in the
  // same test may fail as well.
  EXPECT_TRUE(scanimagetest::writeTiff(path, layout, [](int x, int) { return scanimagetest::grey(x % 256); }));
  return path;
}

// Written once a size: the kinds only read it.
QString greyImage(int width, int height) {
  // The map is keyed by width and height and lives as long as the process, so tests share one file
  // per size. A test that needs a file name of its own calls writeGreyImage() directly.
  static QMap<QPair<int, int>, QString> written;
  const QPair<int, int> size(width, height);
  if (!written.contains(size))
    written.insert(size, writeGreyImage(width, height, "target.tif"));
  return written.value(size);
}

// The default size of 2000 by 1000 is what the crop points in the tests below are laid out for;
// changing it moves the right and bottom limits they probe. The caller owns the target, while the
// file behind it is shared.
std::unique_ptr<TargetImage> image(int type, int width = 2000, int height = 1000) {
  return std::unique_ptr<TargetImage>(TargetImage::create(greyImage(width, height), type));
}

// Collects the texts of messages for as long as it lives. The presenter holds a pointer to this
// object, so it must not be copied or moved; the destructor installs an empty presenter so that
// the pointer does not outlive it. Create it just before the call under test, so that messages
// from the preparation are not counted.
struct RecordedWarnings {
  QStringList texts;
  RecordedWarnings() {
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { texts.append(text); });
  }
  ~RecordedWarnings() { MessagePresenter::setPresenter({}); }
};

// The expected order is top left, top right, bottom left, bottom right. In the first case the
// points with x 100 and 300 form the left side and those with 1600 and 1700 the right, and within
// a side the smaller y comes first. The limits include the image's size itself: x 2000 passes on a
// 2000 pixel wide image, while y 1001 fails on a height of 1000.
TEST(TargetImage, SortsCropPointsIntoCornerOrder) {
  const auto target = image(TargetImage::KorvelReflective);
  ASSERT_TRUE(target->pixmap());
  using P = QList<QPoint>;
  const struct {
    const char* what;
    P input;
    bool ok;
    P output;
  } cases[] = {
      {"spread", {{300, 900}, {1700, 100}, {100, 100}, {1600, 950}}, true, {{100, 100}, {1700, 100}, {300, 900}, {1600, 950}}},
      {"same smallest x", {{100, 500}, {100, 100}, {1800, 90}, {1700, 900}}, true,
       {{100, 100}, {1800, 90}, {100, 500}, {1700, 900}}},
      {"on the right and bottom edges", {{0, 0}, {2000, 0}, {0, 1000}, {2000, 1000}}, true,
       {{0, 0}, {2000, 0}, {0, 1000}, {2000, 1000}}},
      {"fewer than four", {{10, 10}, {20, 20}}, true, {}},
      {"left of the image", {{-1, 5}, {20, 20}, {30, 30}, {40, 40}}, false, {}},
      {"below the image", {{1, 1001}, {20, 20}, {30, 30}, {40, 40}}, false, {}},
      {"repeated", {{100, 100}, {100, 100}, {30, 30}, {40, 40}}, false, {}},
      {"a fifth", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, false, {}},
      {"none", {}, false, {}},
  };
  for (const auto& c : cases) {
    // The marker point tells an output that was emptied from one that was not touched. Two input
    // points succeed and leave an empty list, while a refused input must leave the marker where it
    // was.
    const P untouched{{7, 7}};
    P output = untouched;
    EXPECT_EQ(target->sortCropPoints(c.input, output), c.ok) << c.what;
    EXPECT_EQ(output, c.ok ? c.output : untouched) << c.what;
  }
  const QString log = scanimagetest::scannerLogText();
  // These lines come from the repeated point, the fifth point and the point left of the image: the
  // log names the point that was refused, not the whole list.
  EXPECT_TRUE(log.contains(QStringLiteral("Error adding track points. point x [100] y [100]")));
  EXPECT_TRUE(log.contains(QStringLiteral("Error adding track points. point x [5] y [5]")));
  EXPECT_TRUE(log.contains(QStringLiteral("Error adding track points. point x [-1] y [5]")));
  EXPECT_TRUE(log.contains(QStringLiteral("Could not sort crop points: no input points.")));
  // The scratch list is empty again after a failure.
  P output;
  EXPECT_TRUE(target->sortCropPoints({{100, 100}, {1900, 100}, {100, 900}, {1900, 900}}, output));
  EXPECT_EQ(output.size(), 4);
}

// Points are given in corner order. In the second case the lower edge climbs 30 over a width of
// 100, about 17 degrees, and fails. In the third the edges are off by 6 to 9 pixels over 600 to
// 1000, less than 0.7 degrees, and pass. Three points are no rectangle.
TEST(TargetImage, RectangleTestWithinTwoDegrees) {
  const auto target = image(TargetImage::KorvelReflective);
  const struct {
    QList<QPoint> points;
    bool rectangle;
  } cases[] = {
      {{{0, 0}, {100, 0}, {0, 50}, {100, 50}}, true},
      {{{0, 0}, {100, 0}, {0, 50}, {100, 80}}, false},
      {{{10, 12}, {1010, 20}, {4, 612}, {1003, 621}}, true},  // slightly turned
      {{{0, 0}, {100, 0}, {0, 50}}, false},
  };
  for (const auto& c : cases) {
    // The points are stored directly, without sortCropPoints(), so the table itself has to keep
    // the corner order.
    target->cropPoints = c.points;
    EXPECT_EQ(target->cropPointsFormRectangle(), c.rectangle) << c.points.size();
  }
}

// Makes 24 evenly spaced colours with both ends exact, since t runs from 0 to 23/23. Values
// between are cut off, not rounded: from 250 to 10 the second step is 239.57 and becomes 239.
QList<QColor> ramp(const QColor& first, const QColor& last) {
  QList<QColor> colors;
  for (int i = 0; i < 24; ++i) {
    const double t = i / 23.0;
    colors.append(QColor(static_cast<int>(first.red() + t * (last.red() - first.red())),
                         static_cast<int>(first.green() + t * (last.green() - first.green())),
                         static_cast<int>(first.blue() + t * (last.blue() - first.blue()))));
  }
  return colors;
}

// A refusal leaves a number in grayRampState: 1 for a reversed ramp, 3 for ends too close in tone,
// 0 for the two cases whose end colours are refused. In the coloured case red and green differ by
// 70, more than the Korvel kind's tolerance of 50.
TEST(TargetImage, GreyRampCheckLeavesItsReason) {
  registerProgramServices();
  WorkFlow::createInstance(WorkflowKind::ScannerProfile);
  const auto target = image(TargetImage::KorvelReflective);
  const QColor light(250, 250, 250), dark(10, 12, 9);
  const struct {
    const char* what;
    QList<QColor> colors;
    bool ok;
    int state;
  } cases[] = {
      {"white to black", ramp(light, dark), true, 2},
      {"reversed", ramp(dark, light), false, 1},
      {"too close in tone", ramp(QColor(200, 200, 200), QColor(120, 120, 120)), false, 3},
      {"equal ends", ramp(QColor(128, 128, 128), QColor(128, 128, 128)), false, 0},
      {"coloured white end", ramp(QColor(250, 180, 250), dark), false, 0},
      {"23 steps", ramp(light, dark).mid(1), false, 2},
  };
  for (const auto& c : cases) {
    // The state starts at 2 for each case, so a 2 afterwards only shows that no other reason was
    // stored. That is why the ramp of 23 steps is refused and still expects 2.
    target->grayRampState = 2;
    EXPECT_EQ(target->checkGrayRamp(c.colors), c.ok) << c.what;
    EXPECT_EQ(target->grayRampState, c.state) << c.what;
  }
  // The same ramp that passed above is refused once another workflow is current: the check depends
  // on the shared workflow as well as on the colours. Tests that need the scanner workflow
  // therefore create it themselves.
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  target->grayRampState = 2;
  EXPECT_FALSE(target->checkGrayRamp(ramp(light, dark)));
}

// The tolerance is inclusive and also limits the spread between channels: with green at 205 the
// spread is 50 and passes, at 204 it is 51 and fails. The colour (200, 210, 205) passes although
// its red is 55 below white; its mean of 205 is exactly 50 below. A neutral grey of 150 is simply
// too far from white.
TEST(TargetImage, NeutralNearItsReference) {
  const struct {
    QColor color, reference;
    int tolerance;
    bool near;
  } cases[] = {
      {{250, 250, 250}, Qt::white, 50, true},   {{200, 210, 205}, Qt::white, 50, true},
      {{150, 150, 150}, Qt::white, 50, false},  {{255, 204, 255}, Qt::white, 50, false},  // |R - G| 51
      {{255, 205, 255}, Qt::white, 50, true},   {{10, 12, 9}, Qt::black, 50, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TargetImage::isNeutralNear(c.color, c.reference, c.tolerance), c.near) << c.color.name().toStdString();
}

TEST(TargetImage, KodakTargetsLoseTheLastThreePatchesOfEightRows) {
  QList<QColor> colors;
  QList<QPoint> outlines;
  // 264 patches are 12 rows of 22. Each colour carries its patch index as its RGB value, and each
  // outline point has the index as x and the corner as y, so what is left after the removal shows
  // where it came from.
  for (int i = 0; i < 264; ++i) {
    colors.append(QColor::fromRgb(static_cast<QRgb>(i)));
    for (int k = 0; k < 4; ++k)
      outlines.append(QPoint(i, k));
  }
  // The loop leaves out the two Tabula kinds, codes 0 and 1, whose fields are not of this size. An
  // empty path is enough, as the removal works on the lists alone.
  for (int type = 2; type <= 15; ++type) {
    std::unique_ptr<TargetImage> kind(TargetImage::create(QString(), type));
    QList<QColor> c = colors;
    QList<QPoint> o = outlines;
    kind->removeUnusedColors(c, 1);
    kind->removeUnusedPatchOutlines(o, 4);
    const bool kodak = type >= 4 && type <= 6;
    // Eight rows lose three patches each, 264 - 24 = 240, and with four corners to a patch the
    // outlines go from 1056 to 960. The other kinds must leave both lists whole.
    ASSERT_EQ(c.size(), kodak ? 240 : 264) << type;
    ASSERT_EQ(o.size(), kodak ? 960 : 1056) << type;
    if (kodak) {
      // Row 1 keeps columns 1 to 19, then row 2 follows.
      EXPECT_EQ(c[18].rgb() & 0xffffff, 18u);
      // Indices 19, 20 and 21 are gone, so position 19 holds patch 22, the first of the second
      // row.
      EXPECT_EQ(c[19].rgb() & 0xffffff, 22u);
      EXPECT_EQ(o[19 * 4], QPoint(22, 0));
      // Rows 9 to 12 are whole.
      EXPECT_EQ(c[8 * 19].rgb() & 0xffffff, 176u);
      EXPECT_EQ(c.last().rgb() & 0xffffff, 263u);
    }
  }
}

TEST(TargetImage, ExtendedIt8PatchListFitsAReferenceOf264) {
  // The reference model's use: 264 field patches and 24 grey ones; the
  // field loses its 24 extended patches.
  QList<KvCT::Patch> field;
  // The index stored in each patch is its place in the full field, which lets the checks below
  // trace the survivors back.
  for (int i = 0; i < 264; ++i) {
    field.append(KvCT::Patch());
    field.last().setPatchIndex(i);
  }
  TargetImage::removeUnusedPatches(field, 1);
  ASSERT_EQ(field.size(), 240);
  // In the shortened rows a patch moves from row * 22 + column to row * 19 + column. Position 152,
  // which is 8 * 19, is the first of the whole rows and holds patch 8 * 22 = 176.
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 19; ++column)
      EXPECT_EQ(field[row * 19 + column].patchIndex(), row * 22 + column);
  EXPECT_EQ(field[152].patchIndex(), 176);
  EXPECT_EQ(field.last().patchIndex(), 263);
  for (int i = 0; i < 24; ++i)
    field.append(KvCT::Patch());
  EXPECT_EQ(field.size(), 264);
}

// The band hangs below the lower crop points and is wider by the kind's margin on both sides. With
// margin 40 and height 85, x goes from 105 to 65 and from 1895 to 1935, and the lower corners lie
// at 800 + 85 = 885 and 810 + 85 = 895, so the band keeps the slant of the crop.
TEST(TargetImage, GreyRampBandBelowTheLowerCropPoints) {
  const auto kodak = image(TargetImage::Kodak35mmTransmissive);
  kodak->cropPoints = {{100, 100}, {1900, 110}, {105, 800}, {1895, 810}};
  ASSERT_TRUE(kodak->computeGrayRampCorners());
  EXPECT_EQ(kodak->grayRampCorners, (QList<QPoint>{{65, 800}, {1935, 810}, {65, 885}, {1935, 895}}));
  QList<QPoint> outlines;
  // Emptied on purpose: grayRampOutlines() has to work out the corners itself when they are not
  // there yet. Once the crop points are cleared as well it has nothing to start from and fails.
  kodak->grayRampCorners.clear();
  ASSERT_TRUE(kodak->grayRampOutlines(outlines));
  EXPECT_EQ(outlines.size(), 24 * 4);
  EXPECT_EQ(kodak->grayRampCorners.size(), 4);
  kodak->clearCropPoints();
  EXPECT_TRUE(kodak->cropPoints.isEmpty());
  EXPECT_TRUE(kodak->grayRampCorners.isEmpty());
  EXPECT_FALSE(kodak->grayRampOutlines(outlines));
}

// The field has 22 rows of 29 cells, 638 in all, and 98 of them are empty, which leaves 540. Each
// point holds its cell number as x and its corner as y.
TEST(TargetImage, HctEmptyCellsLeave540Outlines) {
  QList<QPoint> outlines;
  for (int cell = 0; cell < 638; ++cell)
    for (int k = 0; k < 4; ++k)
      outlines.append(QPoint(cell, k));
  HutchColorHCTReflectiveImage::removeEmptyCellOutlines(outlines);
  ASSERT_EQ(outlines.size(), 540 * 4);
  // From the first row only columns 0, 1, 14, 15, 27 and 28 stay; cell 29 already begins the
  // second row.
  const int firstCells[] = {0, 1, 14, 15, 27, 28, 29};
  for (int i = 0; i < 7; ++i)
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(outlines[i * 4 + k], QPoint(firstCells[i], k)) << i;
  int empty = 0;
  for (int row = 0; row < 22; ++row)
    for (int column = 0; column < 29; ++column)
      empty += HutchColorHCTReflectiveImage::isEmptyCell(row, column);
  EXPECT_EQ(empty, 98);
  // A shorter list loses only the cells it holds.
  QList<QPoint> few{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {3, 0}, {2, 1}, {3, 1}};
  HutchColorHCTReflectiveImage::removeEmptyCellOutlines(few);
  EXPECT_EQ(few.size(), 8);
}

// The outlines are taken from a field 13 pixels inside the crop points, 113 becoming 126 and 1887
// becoming 1874. If that inset were written back to cropPoints, a second call would start from 126
// and shrink the field again, which is why the outlines are fetched twice and compared. The list
// still contains the empty cells, 638 and not 540.
TEST(TargetImage, HctOutlinesLeaveTheCropPointsWhereTheyAre) {
  const auto hct = image(TargetImage::HctReflective);
  const QList<QPoint> crop{{113, 113}, {1887, 113}, {113, 887}, {1887, 887}};
  hct->cropPoints = crop;
  QList<QPoint> first, second;
  ASSERT_TRUE(hct->patchOutlines(first));
  ASSERT_TRUE(hct->patchOutlines(second));
  EXPECT_EQ(hct->cropPoints, crop);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, ImagePatchesColorExtractor::instance()->sampleAreaOutlines(22, 29, {126, 126}, {1874, 126},
                                                                              {126, 874}, {1874, 874}, true));
  EXPECT_EQ(first.size(), 638 * 4);
}

// The request is 22 by 12 for all of these kinds, yet the result has the size of the kind's own
// field. The HCT count still includes the empty cells.
TEST(TargetImage, FixedGridsWhateverTheCallerAsks) {
  const QList<QPoint> corners{{100, 100}, {1900, 100}, {100, 900}, {1900, 900}};
  const struct {
    int type;
    int cells;
  } cases[] = {{TargetImage::HctReflective, 638},
               {TargetImage::Hct35mmTransmissive, 638},
               {TargetImage::Tabula24, 24},
               {TargetImage::TabulaSG, 140},
               {TargetImage::KorvelReflective, 264}};
  for (const auto& c : cases) {
    const auto target = image(c.type);
    EXPECT_EQ(target->extractColors(corners, 22, 12).size(), c.cells) << c.type;
  }
  const auto korvel = image(TargetImage::KorvelReflective);
  // Dropping the first corner leaves three, which yields no colours and one line in the log.
  EXPECT_TRUE(korvel->extractColors(corners.mid(1), 22, 12).isEmpty());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains(
      QStringLiteral("Error [imageColorExtraction] crop points number incorrect. Expected 4 but Got 3")));
}

TEST(TargetImage, TabulaOutlinesReachTheFieldsOuterEdges) {
  const auto tabula = image(TargetImage::Tabula24, 700, 500);
  tabula->cropPoints = {{0, 0}, {600, 0}, {0, 400}, {600, 400}};
  QList<QPoint> outlines;
  ASSERT_TRUE(tabula->patchOutlines(outlines));
  ASSERT_EQ(outlines.size(), 24 * 4);
  // The mean of a cell's four corners, which does not depend on their order.
  auto centre = [&](int cell) {
    QPointF sum;
    for (int k = 0; k < 4; ++k)
      sum += outlines[cell * 4 + k];
    return sum / 4;
  };
  // An even six by four division of 600 by 400 would put the first centre at (50, 50). Here the
  // centres lie 45 from the left and right edges, 47.5 from the top and 43.5 from the bottom, so
  // the vertical values are not mirror images.
  EXPECT_NEAR(centre(0).x(), 45, 1.0);
  EXPECT_NEAR(centre(0).y(), 47.5, 1.0);
  EXPECT_NEAR(centre(23).x(), 555, 1.0);
  EXPECT_NEAR(centre(23).y(), 356.5, 1.0);
}

TEST(TargetImage, RotatingTwiceWritesIntoThePrivateFolder) {
  // This test writes a file of its own because the name matters: each turn puts another "Rotated_"
  // before it.
  const QString loaded = writeGreyImage(300, 200, "scan.tif");
  // A Tabula kind is used because its edge mode is on; with another kind the check of the mode
  // after turning could not show that it was carried over.
  std::unique_ptr<TargetImage> target(TargetImage::create(loaded, TargetImage::TabulaSG));
  ASSERT_TRUE(target->rotate(90));
  ASSERT_TRUE(target->rotate(90));
  EXPECT_EQ(target->originalPath(), loaded);
  const QFileInfo rotated(target->currentPath());
  EXPECT_EQ(rotated.fileName(), QStringLiteral("Rotated_Rotated_scan.tif"));
  EXPECT_TRUE(rotated.exists());
  const QFileInfo folder(rotated.absolutePath());
  EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  // Neither the group nor others may read or write the folder.
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
  // Two quarter turns make a half turn, so the width is 300 again. One turn back gives the upright
  // form, 200 wide.
  EXPECT_EQ(target->pixmap()->width(), 300);
  ASSERT_TRUE(target->rotate(-90));
  EXPECT_EQ(target->pixmap()->width(), 200);
  // The edge mode goes over to the new file's processor.
  EXPECT_TRUE(target->imageProcessor()->edgeMode);

  // A file that cannot be read cannot be turned; nothing changes.
  std::unique_ptr<TargetImage> missing(TargetImage::create(QStringLiteral("/nonexistent/scan.tif"), 2));
  EXPECT_FALSE(missing->rotate(90));
  EXPECT_EQ(missing->currentPath(), QStringLiteral("/nonexistent/scan.tif"));
}

TEST(TargetImage, UnusableCropPointsAreRefusedAndTheMarksTakenOff) {
  scantargettest::useBundledLibraries();
  registerProgramServices();
  WorkFlow::createInstance(WorkflowKind::ScannerProfile);
  ImageViewerScene scene;
  const auto target = image(TargetImage::KorvelReflective);
  scene.setImage(*target->pixmap());
  scene.setSceneRect(target->pixmap()->rect());
  // The lower right corner sits at y 400 instead of 900, so the lower edge leans by about 15
  // degrees. The points are distinct and inside the image, so sorting accepts them and only
  // applyCropPoints() refuses.
  const QList<QPoint> skewed{{100, 100}, {1900, 100}, {100, 900}, {1900, 400}};
  for (int type : {TargetImage::KorvelReflective, TargetImage::HctReflective, TargetImage::Tabula24}) {
    SCOPED_TRACE(type);
    const auto kind = image(type);
    for (const QPoint& p : skewed)
      scene.addCropMark(p, false);
    ASSERT_TRUE(kind->sortCropPoints(skewed, kind->cropPoints));
    RecordedWarnings warnings;
    EXPECT_FALSE(kind->applyCropPoints(&scene));
    EXPECT_EQ(warnings.texts, QStringList{QStringLiteral("The crop points are not valid. Please try again.")});
    EXPECT_FALSE(scene.hasFourCropMarks());
    // The one item left is the picture. The scene serves all three kinds in turn, so marks left
    // behind would also disturb the next pass.
    EXPECT_EQ(scene.items().size(), 1);
  }
}

// A mark off the image makes the extraction fail although the stored crop
// points are sound: no kind hands on a target without its patches.
TEST(TargetImage, FailedExtractionIsRefused) {
  scantargettest::useBundledLibraries();
  registerProgramServices();
  WorkFlow::createInstance(WorkflowKind::ScannerProfile);
  ImageViewerScene scene;
  const QList<QPoint> crop{{100, 100}, {1900, 100}, {100, 900}, {1900, 900}};
  // All four kinds must refuse, but the HCT kind does so without a message, hence its empty list.
  const struct {
    int type;
    QStringList warnings;
  } cases[] = {
      {TargetImage::KorvelReflective, {QStringLiteral("The crop points are not valid. Please try again.")}},
      {TargetImage::KodakReflective, {QStringLiteral("The crop points are not valid. Please try again.")}},
      {TargetImage::Tabula24, {QStringLiteral("The crop points are not valid. Please try again.")}},
      {TargetImage::HctReflective, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto kind = image(c.type);
    scene.clearImage();
    scene.setImage(*kind->pixmap());
    // The scene is wider than the 2000 pixel image, so the mark at x 2500 lies within the scene
    // but off the picture.
    scene.setSceneRect(0, 0, 3000, 1000);
    for (const QPoint& p : {QPoint(100, 100), QPoint(2500, 100), QPoint(100, 900), QPoint(1900, 900)})
      scene.addCropMark(p, false);
    // Set directly and not derived from the marks, so that the stored points form a proper
    // rectangle while the marks do not fit the image.
    kind->cropPoints = crop;
    RecordedWarnings warnings;
    EXPECT_FALSE(kind->applyCropPoints(&scene));
    EXPECT_EQ(warnings.texts, c.warnings);
    // The workflow must not have received patches from a target that was refused.
    EXPECT_TRUE(ScannerProfileWorkflow::getInstance()->patches().isEmpty());
  }
}

} // namespace
