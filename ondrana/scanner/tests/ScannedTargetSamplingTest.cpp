// The scans of the scanner stand-in, as the scanner pages read them: the
// processor finds the crop marks where they are drawn and the sampling gives
// the colours the stand-in's own reading of the patches gives.

#include "scanner/ImagePatchesColorExtractor.h"
#include "scanner/ImageProcessor.h"

#include "scanner/tests/ScannedTargetSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace scantargets;
using scantargettest::scanFile;
using scantargettest::standInMean;


// Each test opens a scan with ImageProcessor and holds it against a second source: the geometry
// makeTarget draws, the mean standInMean takes from the same file, or an uncompressed scan of the
// same target. Four corners go into extractColors in the target's own order, and its colours come
// back row by row, so one index names the same patch in the result and in target.patches. Channels
// are compared as fractions of full scale, which lets 8 and 16 bit files share a tolerance.
TEST(ScannedTargetSampling, It8ScanCroppedAndSampledLikeTheStandInReadsIt) {
  for (const char* variant : {"16bit", "8bit"}) {
    const Target target = makeTarget(2);
    ImageProcessor image(scanFile(2, variant));
    ASSERT_TRUE(image.isValid()) << variant;
    EXPECT_EQ(image.bitsPerComponent(), std::string(variant) == "16bit" ? 16 : 8);
    EXPECT_FALSE(image.isCompressedTiff());
    double x = 0, y = 0;
    ASSERT_TRUE(image.resolution(x, y));
    EXPECT_EQ(x, target.kind->ppi);
    EXPECT_EQ(y, target.kind->ppi);

    QList<QPoint> corners;
    ASSERT_TRUE(image.autoCrop(corners, 150)) << variant;
    ASSERT_EQ(corners.size(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[i].x(), target.corners[i].x, 2.0) << variant << i;
      EXPECT_NEAR(corners[i].y(), target.corners[i].y, 2.0) << variant << i;
    }

    const QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractColors(
        12, 22, corners[0], corners[1], corners[2], corners[3], image);
    ASSERT_EQ(colours.size(), 264);
    const Picture picture = readTiff(scanFile(2, variant).toStdString());
    double worst = 0;
    for (int i = 0; i < 264; ++i) {
      const TargetPatch& patch = target.patches[static_cast<size_t>(i)];
      // Pins the numbering that the comparison below relies on: with 22 columns, row 2 column 1
      // gives (2 - 1) * 22 + 1 - 1 = 22, the first colour of the second row.
      EXPECT_EQ((patch.row - 1) * 22 + patch.column - 1, i);
      const Rgb want = standInMean(picture, patch.centre, target.sampleHalf);
      const double got[3] = {colours[i].redF(), colours[i].greenF(), colours[i].blueF()};
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::fabs(got[c] - want[c]));
    }
    // The scan's noise is 0.2 % of full scale a pixel.
    EXPECT_LT(worst * 255, 0.6) << variant;
  }
}

TEST(ScannedTargetSampling, LzwScanIsCompressedAndStillDecodes) {
  ImageProcessor image(scanFile(2, "lzw"));
  ASSERT_TRUE(image.isValid());
  EXPECT_TRUE(image.isCompressedTiff());
  ImageProcessor plain(scanFile(2, "8bit"));
  // LZW is lossless, so the colours must be equal, not just near. The third point is the last
  // valid pixel, which makes the decoding hold up to the final row.
  for (const QPoint& p : {QPoint(10, 10), QPoint(500, 300), QPoint(plain.width() - 1, plain.height() - 1)})
    EXPECT_EQ(image.pixelColor(p), plain.pixelColor(p));
}

TEST(ScannedTargetSampling, TabulaFieldSampledToItsOuterEdges) {
  const Target target = makeTarget(0);
  ImageProcessor image(scanFile(0, "16bit"));
  ASSERT_TRUE(image.isValid());
  image.edgeMode = true;
  QPoint c[4];
  // The drawn corners are used here instead of autoCrop's. They are rounded because a bare cast
  // would truncate, taking 10.7 to 10 and shifting the sampled field.
  for (int i = 0; i < 4; ++i)
    c[i] = QPoint(static_cast<int>(std::lround(target.corners[i].x)), static_cast<int>(std::lround(target.corners[i].y)));
  const QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractColors(4, 6, c[0], c[1], c[2], c[3], image);
  ASSERT_EQ(colours.size(), 24);
  const Picture picture = readTiff(scanFile(0, "16bit").toStdString());
  for (int i = 0; i < 24; ++i) {
    const TargetPatch& patch = target.patches[static_cast<size_t>(i)];
    const Rgb want = standInMean(picture, patch.centre, target.sampleHalf);
    EXPECT_NEAR(colours[i].redF(), want[0], 0.6 / 255) << i;
    EXPECT_NEAR(colours[i].greenF(), want[1], 0.6 / 255) << i;
    EXPECT_NEAR(colours[i].blueF(), want[2], 0.6 / 255) << i;
  }
}

}  // namespace
