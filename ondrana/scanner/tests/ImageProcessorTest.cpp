/*
 * Tests the image processor on small image files written for the purpose: what it reads from their
 * headers and pixels, what it refuses, how it rotates and saves, and where it finds the four crop
 * marks. Most tests are tables of cases that write an image into the test's temporary folder, open
 * it in a new ImageProcessor and compare the results. The refusal tests also look for the matching
 * line in the scanner log. Crop tests describe their picture with MarkImage and have writeMarks
 * paint it, so expected corners can be compared with the painted positions to the pixel.
 */
#include "scanner/ImageProcessor.h"
#include "BadInput.h"
#include "scanner/tests/ScanImageSupport.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using scanimagetest::grey;
using scanimagetest::TiffLayout;
using scanimagetest::writeTiff;

// GoogleTest makes a new fixture object for each test, so each gets its own empty folder, and
// QTemporaryDir removes it with its contents afterwards. Cases within one test share the folder
// and therefore need different file names.
class ImageProcessorTest : public ::testing::Test {
 protected:
  QString file(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(ImageProcessorTest, ResolutionAndCompressionFromTheFile) {
  struct Case {
    const char* name;
    TiffLayout layout;
    bool hasResolution;
    double x, y;
    bool compressed;
  };
  // Resolutions come back in whole pixels per inch: 100 per centimetre is 100 x 2.54 = 254, and
  // 299.9 is cut to 299, not rounded to 300. A file without a usable resolution or unit leaves the
  // outputs alone, so the -1 set before the call is still there.
  const Case cases[] = {
      {"inches", {.xres = 300, .yres = 600}, true, 300, 600, false},
      {"centimetres", {.unit = RESUNIT_CENTIMETER, .xres = 100, .yres = 200}, true, 254, 508, false},
      {"fraction", {.xres = 299.9, .yres = 300.2}, true, 299, 300, false},
      {"none", {.xres = 0}, false, -1, -1, false},
      {"no unit", {.unit = RESUNIT_NONE, .xres = 300, .yres = 300}, false, -1, -1, false},
      {"lzw", {.compression = COMPRESSION_LZW}, true, 300, 300, true},
  };
  for (const Case& c : cases) {
    const QString path = file(QString::fromUtf8(c.name) + ".tif");
    ASSERT_TRUE(writeTiff(path, c.layout, [](int, int) { return grey(90); })) << c.name;
    ImageProcessor p(path);
    ASSERT_TRUE(p.isValid()) << c.name;
    double x = -1, y = -1;
    EXPECT_EQ(p.resolution(x, y), c.hasResolution) << c.name;
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
    EXPECT_EQ(p.isCompressedTiff(), c.compressed) << c.name;
    EXPECT_EQ(p.bitsPerComponent(), 8) << c.name;
    // The pixel is checked in each case so that a change in unit or compression cannot quietly
    // alter the decoded colour.
    EXPECT_EQ(p.pixelColor(QPoint(3, 3)), QColor(90, 90, 90)) << c.name;
  }
}

TEST_F(ImageProcessorTest, AFileThatIsNoTiffCountsAsCompressed) {
  QImage png(8, 6, QImage::Format_RGB32);
  png.fill(QColor(10, 200, 30));
  const QString path = file("scan.png");
  ASSERT_TRUE(png.save(path));
  ImageProcessor p(path);
  ASSERT_TRUE(p.isValid());
  EXPECT_TRUE(p.isCompressedTiff());
  double x = 0, y = 0;
  // The caller cannot take "compressed" to mean a TIFF: the PNG is valid and readable, yet has no
  // resolution to offer.
  EXPECT_FALSE(p.resolution(x, y));
  EXPECT_EQ(p.pixelColor(QPoint(7, 5)), QColor(10, 200, 30));
}

// The same pixel is marked in an 8-bit and a 16-bit file. Its green is 128 / 255, about 0.50196,
// in one and 32768 / 65535, about 0.50001, in the other, so dividing by the wrong full scale would
// show.
TEST_F(ImageProcessorTest, PixelsReadAsFractionsOfFullScaleAtTheImagesDepth) {
  const QString p8 = file("8.tif"), p16 = file("16.tif"), rgba = file("rgba.tif");
  ASSERT_TRUE(writeTiff(p8, {.width = 4, .height = 3}, [](int x, int y) {
    return x == 2 && y == 1 ? std::vector<uint32_t>{255, 128, 0} : grey(0);
  }));
  ASSERT_TRUE(writeTiff(p16, {.width = 4, .height = 3, .bits = 16}, [](int x, int y) {
    return x == 2 && y == 1 ? std::vector<uint32_t>{65535, 32768, 0} : grey(0);
  }));
  // The alpha is full, so the colours must come through unchanged. A detour through 8 bits would
  // turn 3000 into 12 x 257 = 3084, which the exact comparison below would catch.
  ASSERT_TRUE(writeTiff(rgba, {.width = 4, .height = 3, .bits = 16, .samples = 4},
                        [](int, int) { return std::vector<uint32_t>{1000, 2000, 3000, 65535}; }));
  ImageProcessor a(p8), b(p16), c(rgba);
  EXPECT_EQ(a.bitsPerComponent(), 8);
  EXPECT_EQ(b.bitsPerComponent(), 16);
  EXPECT_EQ(c.bitsPerComponent(), 16);
  const QColor ca = a.pixelColor(QPoint(2, 1)), cb = b.pixelColor(QPoint(2, 1));
  EXPECT_DOUBLE_EQ(ca.redF(), 1.0);
  EXPECT_DOUBLE_EQ(ca.greenF(), 128 / 255.0);
  EXPECT_DOUBLE_EQ(ca.blueF(), 0.0);
  EXPECT_DOUBLE_EQ(cb.redF(), 1.0);
  EXPECT_DOUBLE_EQ(cb.greenF(), 32768 / 65535.0);
  EXPECT_DOUBLE_EQ(cb.blueF(), 0.0);
  EXPECT_DOUBLE_EQ(ca.alphaF(), 1.0);
  EXPECT_EQ(c.pixelColor(QPoint(0, 0)).rgba64().blue(), 3000);
  // One point just past each side of the 4 x 3 image. Columns end at 3 and rows at 2, so x = 4 and
  // y = 3 are the first positions outside.
  for (const QPoint& outside : {QPoint(-1, 0), QPoint(0, -1), QPoint(4, 0), QPoint(0, 3)})
    EXPECT_FALSE(a.pixelColor(outside).isValid()) << outside.x() << "," << outside.y();
  // The display image is the decoded bitmap itself.
  EXPECT_EQ(b.toImage().size(), QSize(4, 3));
  // The bitmap for display keeps all 16 bits as well; the green value is the one written to the
  // file.
  EXPECT_EQ(b.toImage().pixelColor(2, 1).rgba64().green(), 32768);
}

TEST_F(ImageProcessorTest, OtherSampleLayoutsReadAsTheSameColours) {
  struct Case {
    const char* name;
    TiffLayout layout;
    std::vector<uint32_t> samples;
    QColor expected;
    int bits;
  };
  // Colours are expected multiplied by their alpha. For the unassociated case 200 x 51 / 255 = 40,
  // and likewise 100 gives 20 and 50 gives 10; associated samples are already multiplied and must
  // not be multiplied again. A single grey sample fills all three channels.
  const Case cases[] = {
      {"separate planes", {.bits = 16, .separatePlanes = true}, {65535, 32768, 0}, QColor(QRgba64::fromRgba64(65535, 32768, 0, 65535)), 16},
      {"unassociated alpha", {.samples = 4, .alpha = EXTRASAMPLE_UNASSALPHA}, {200, 100, 50, 51}, QColor(40, 20, 10), 8},
      {"associated alpha", {.samples = 4}, {40, 20, 10, 51}, QColor(40, 20, 10), 8},
      {"grey", {.samples = 1}, {77}, QColor(77, 77, 77), 8},
  };
  for (const Case& c : cases) {
    const QString path = file(QString::fromUtf8(c.name) + ".tif");
    // The whole picture has one colour, so any pixel inside it would do for the comparison.
    ASSERT_TRUE(writeTiff(path, c.layout, [&](int, int) { return c.samples; })) << c.name;
    ImageProcessor p(path);
    ASSERT_TRUE(p.isValid()) << c.name;
    EXPECT_EQ(p.bitsPerComponent(), c.bits) << c.name;
    EXPECT_EQ(p.pixelColor(QPoint(5, 9)), c.expected) << c.name;
  }
}

TEST_F(ImageProcessorTest, AnImageWithoutAFileIsEmptyAndReportsNothing) {
  ImageProcessor p{QString()};
  EXPECT_FALSE(p.isValid());
  EXPECT_EQ(p.bitsPerComponent(), -1);
  // This has to be checked before the missing file is opened below, since that one does write to
  // the log.
  EXPECT_FALSE(scanimagetest::scannerLogText().contains("ERROR"));
  // A file named but not there is a fault.
  ImageProcessor missing(file("missing.tif"));
  EXPECT_TRUE(scanimagetest::scannerLogText().contains("Image source is NULL."));
}

// Opening a bad source does not throw. The object stays usable, and each operation reports failure
// through its own return value, so callers have to look at those.
TEST_F(ImageProcessorTest, BadFilesFailSoftlyWithTheirLogLines) {
  const QString text = file("notes.tif"), flt = file("float.tif"), huge = file("huge.tif");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no image at all");
  }
  ASSERT_TRUE(writeTiff(flt, {.width = 4, .height = 4, .bits = 32}, [](int, int) { return grey(100); }));
  // Only 32768 pixels in all, so it is the side limit of 32767 that refuses this image and not the
  // pixel count.
  ASSERT_TRUE(writeTiff(huge, {.width = 32768, .height = 1}, [](int, int) { return grey(100); }));

  for (const QString& path : {QString(), file("missing.tif"), text, huge}) {
    ImageProcessor p(path);
    EXPECT_FALSE(p.isValid()) << path.toStdString();
    EXPECT_EQ(p.bitsPerComponent(), -1);
    EXPECT_FALSE(p.pixelColor(QPoint(0, 0)).isValid());
    EXPECT_FALSE(p.rotate(90));
    EXPECT_FALSE(p.saveAsTiff(file("out.tif")));
    // The list starts with one point so that the size check afterwards shows that a failed crop
    // leaves the caller's list as it was.
    QList<QPoint> corners{QPoint(1, 1)};
    EXPECT_FALSE(p.autoCrop(corners, 150));
    EXPECT_EQ(corners.size(), 1);
  }
  EXPECT_TRUE(scanimagetest::scannerLogText().contains("Image source is NULL."));
  EXPECT_TRUE(scanimagetest::scannerLogText().contains("is larger than 32767 pixels a side."));

  // Floating-point samples decode but fit no bitmap.
  ImageProcessor f(flt);
  // A valid image is therefore not a promise of readable pixels: 32-bit samples pass isValid, yet
  // pixelColor returns an invalid colour.
  EXPECT_TRUE(f.isValid());
  EXPECT_EQ(f.bitsPerComponent(), 32);
  EXPECT_FALSE(f.pixelColor(QPoint(0, 0)).isValid());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains("Context not created!"));
}

// A small file whose header claims an image far beyond any scan is refused
// from its header, before the gigabytes it claims are allocated.
TEST_F(ImageProcessorTest, AnImageClaimingMorePixelsThanAnyScanIsRefusedBeforeDecoding) {
  // 30000 x 30000 is 900,000,000 pixels, far over the limit, while each side is below 32767, so
  // the pixel count alone decides.
  const QString path = file("claims.tif");
  vdt::test::writeFile(path, vdt::test::tiffClaimingSize(30000, 30000));
  // Guards the test itself: the claim must come from the header, not from a file that really holds
  // that much data.
  ASSERT_LT(QFileInfo(path).size(), 2000);
  vdt::test::ThreadCpuTimer clock;
  clock.start();
  ImageProcessor p(path);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_FALSE(p.isValid());
  EXPECT_EQ(p.width(), 0);
  EXPECT_TRUE(p.toImage().isNull());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains(
      "Image of 30000 x 30000 pixels has more than the 67108864 pixels a scan may have."));
  EXPECT_EQ(p.refusal(), QStringLiteral("Image of 30000 x 30000 pixels has more than the 67108864 pixels a scan may "
                                        "have."));
  // 8192 x 8192 is exactly 67108864 and still allowed; one more column makes 67117056 and is
  // refused. Being a static_assert, it also requires fitsTheLimits to stay constexpr.
  static_assert(ImageProcessor::fitsTheLimits(8192, 8192) && !ImageProcessor::fitsTheLimits(8193, 8192));
}

// The page's limits are the engine's, checked from the header of any kind
// of file: a PNG of 10,000 x 10,000 16-bit pixels is refused before the
// gigabyte and more it unpacks into is taken, and says why.
TEST_F(ImageProcessorTest, TheEnginesLimitsHoldForEveryKindOfFileFromItsHeader) {
  // Ties the two sets of constants together at compile time: changing a limit on one side alone
  // stops the build.
  static_assert(ImageProcessor::kMaxPixels == KV_IMAGE_MAX_PIXELS && ImageProcessor::kMaxSide == KV_IMAGE_MAX_SIDE);
  const struct {
    const char* name;
    QByteArray bytes;
    const char* refusal;
  } cases[] = {
      {"deep.png", vdt::test::pngClaimingSize(10000, 10000, 16),
       "Image of 10000 x 10000 pixels has more than the 67108864 pixels a scan may have."},
      {"wide.png", vdt::test::pngClaimingSize(40000, 2), "Image of 40000 x 2 pixels is larger than 32767 pixels a side."},
      {"tall.tif", vdt::test::tiffClaimingSize(2, 32768), "Image of 2 x 32768 pixels is larger than 32767 pixels a side."},
      {"just over.tif", vdt::test::tiffClaimingSize(8193, 8192),
       "Image of 8193 x 8192 pixels has more than the 67108864 pixels a scan may have."},
  };
  // Each case breaks one limit. 40000 x 2 is only 80000 pixels but has too long a side, while 8193
  // x 8192 has short sides and too many pixels. The same text must reach both the caller and the
  // log.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = file(QString::fromUtf8(c.name));
    vdt::test::writeFile(path, c.bytes);
    ImageProcessor p(path);
    EXPECT_FALSE(p.isValid());
    EXPECT_TRUE(p.toImage().isNull());
    EXPECT_EQ(p.refusal(), QString::fromUtf8(c.refusal));
    EXPECT_TRUE(scanimagetest::scannerLogText().contains(QString::fromUtf8(c.refusal)));
  }
  // A file at the limit is no refusal: it is read (and here found damaged).
  const QString atLimit = file("at limit.png");
  vdt::test::writeFile(atLimit, vdt::test::pngClaimingSize(8192, 8192));
  ImageProcessor p(atLimit);
  EXPECT_FALSE(p.isValid());
  // An empty refusal does not mean that the image was read. It only rules out the size limits, so
  // isValid has to be asked as well.
  EXPECT_TRUE(p.refusal().isEmpty());
}

// A resolution tag beyond any scan's (the 192-byte 2 x 2 fixture says
// 40000/1 ppi) is not used, with a line that says so, and the image reads;
// up to 32767 ppi, in inches or centimetres, a tag is taken.
TEST_F(ImageProcessorTest, AResolutionBeyondAnyScansIsNotUsedAndSaysSo) {
  ImageProcessor fixture(QStringLiteral(VDT_TEST_DATA_DIR "/tests/fixtures/scan-40000ppi.tif"));
  ASSERT_TRUE(fixture.isValid());
  EXPECT_EQ(fixture.width(), 2);
  EXPECT_EQ(fixture.pixelColor(QPoint(1, 1)), QColor(128, 128, 128));
  double x = -1, y = -1;
  EXPECT_FALSE(fixture.resolution(x, y));
  // A refused resolution leaves the output as it was; the -1 is the value set above.
  EXPECT_EQ(x, -1);
  const QString line = QStringLiteral("Resolution of 40000 x 40000 ppi is beyond the 32767 ppi a scan may have; it is "
                                      "not used.");
  EXPECT_EQ(fixture.resolutionRefusal(), line);
  EXPECT_TRUE(scanimagetest::scannerLogText().contains(line));

  // The limit applies after conversion to inches: 12900 per centimetre is 32766 ppi and is taken,
  // while 13000 is 33020 and is not. One axis over the limit drops both, as the case of 32768 by
  // 300 shows.
  const struct {
    const char* name;
    TiffLayout layout;
    bool used;
    double x, y;
  } cases[] = {
      {"highest", {.xres = 32767, .yres = 32767}, true, 32767, 32767},
      {"one over", {.xres = 32768, .yres = 300}, false, -1, -1},
      {"centimetres", {.unit = RESUNIT_CENTIMETER, .xres = 12900, .yres = 100}, true, 32766, 254},
      {"centimetres over", {.unit = RESUNIT_CENTIMETER, .xres = 100, .yres = 13000}, false, -1, -1},
      {"far over", {.xres = 1e9, .yres = 1e9}, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = file(QString::fromUtf8(c.name) + ".tif");
    ASSERT_TRUE(writeTiff(path, c.layout, [](int, int) { return grey(90); }));
    ImageProcessor p(path);
    ASSERT_TRUE(p.isValid());
    x = -1, y = -1;
    EXPECT_EQ(p.resolution(x, y), c.used);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // In these cases the text is empty exactly when the resolution was used, so a page can tell
    // the user why a tag was ignored.
    EXPECT_EQ(p.resolutionRefusal().isEmpty(), c.used);
  }
}

TEST_F(ImageProcessorTest, RotationFillsTheBoundingBoxByNearestSample) {
  const QString path = file("wide.tif");
  // A distinct colour at (100, 50), the rest mid grey.
  ASSERT_TRUE(writeTiff(path, {.width = 2000, .height = 1000, .bits = 16}, [](int x, int y) {
    return x == 100 && y == 50 ? std::vector<uint32_t>{60000, 1000, 2000} : grey(30000);
  }));
  struct Case {
    double degrees;
    QSize size;
    QPoint marked;  // where the distinct pixel lands
  };
  // Positive angles turn clockwise. With W = 2000 and H = 1000, a quarter turn takes (x, y) to (H
  // - 1 - y, x), so (100, 50) lands on (949, 100). At 45 degrees each side of the box is (2000 +
  // 1000) x 0.7071, cut to 2121; the marked position of -1 means that the pixel is not looked for
  // there.
  const Case cases[] = {
      {90, {1000, 2000}, {1000 - 1 - 50, 100}},
      {-90, {1000, 2000}, {50, 2000 - 1 - 100}},
      {180, {2000, 1000}, {2000 - 1 - 100, 1000 - 1 - 50}},
      {45, {2121, 2121}, {-1, -1}},
  };
  for (const Case& c : cases) {
    // The image is opened anew for each angle because rotate changes the processor's own bitmap;
    // reusing it would add up the turns.
    ImageProcessor p(path);
    ASSERT_TRUE(p.rotate(c.degrees)) << c.degrees;
    EXPECT_EQ(QSize(p.width(), p.height()), c.size) << c.degrees;
    EXPECT_EQ(p.bitsPerComponent(), 16);
    if (c.marked.x() >= 0)
      EXPECT_EQ(p.pixelColor(c.marked).rgba64().red(), 60000) << c.degrees;
    // The centre keeps the image's grey; the corners of the 45-degree box
    // lie outside it.
    EXPECT_EQ(p.pixelColor(QPoint(p.width() / 2, p.height() / 2)).rgba64().red(), 30000) << c.degrees;
    // The area that the turned picture does not cover is filled with black.
    if (c.degrees == 45)
      EXPECT_EQ(p.pixelColor(QPoint(0, 0)), QColor(0, 0, 0));
  }
}

TEST_F(ImageProcessorTest, WrittenTiffReadsBackWithoutMetadata) {
  const QString path = file("scan.tif"), out = file("copy.tif"), turned = file("turned.tif");
  // The source is compressed and carries 600 ppi, so the checks on the copy show that neither is
  // passed on. The colour encodes the position, with at most 29000 in red and 38000 in green, so a
  // shifted or swapped pixel is noticed.
  ASSERT_TRUE(writeTiff(path, {.width = 30, .height = 20, .bits = 16, .compression = COMPRESSION_LZW, .xres = 600, .yres = 600},
                        [](int x, int y) { return std::vector<uint32_t>{uint32_t(x * 1000), uint32_t(y * 2000), 7}; }));
  ImageProcessor p(path);
  ASSERT_TRUE(p.saveAsTiff(out));
  ImageProcessor copy(out);
  ASSERT_TRUE(copy.isValid());
  EXPECT_EQ(copy.bitsPerComponent(), 16);
  EXPECT_FALSE(copy.isCompressedTiff());
  double x = 0, y = 0;
  EXPECT_FALSE(copy.resolution(x, y));
  // Compared before the rotation below, while p still holds the unturned picture.
  for (const QPoint& at : {QPoint(0, 0), QPoint(29, 19), QPoint(13, 7)})
    EXPECT_EQ(copy.pixelColor(at), p.pixelColor(at));

  ASSERT_TRUE(p.rotate(90));
  ASSERT_TRUE(p.saveAsTiff(turned));
  ImageProcessor t(turned);
  EXPECT_EQ(QSize(t.width(), t.height()), QSize(20, 30));
  // The source is 20 rows high, so a clockwise quarter turn takes (13, 7) to (20 - 1 - 7, 13) =
  // (12, 13). The reference is the copy, because p itself has been turned by now.
  EXPECT_EQ(t.pixelColor(QPoint(19 - 7, 13)), copy.pixelColor(QPoint(13, 7)));

  // A folder that does not exist: nothing written, false.
  EXPECT_FALSE(p.saveAsTiff(file("no/such/folder/x.tif")));
}

// Crop-mark images: dark ground, a mark pixel in each of the four blocks,
// samples in the file's own scale.
struct MarkImage {
  int width = 600, height = 600;
  int bits = 8;
  QList<QPoint> marks;
  std::vector<uint32_t> ground{20, 20, 20};
  std::vector<uint32_t> mark{200, 190, 180};
  // The colour of the pixel ten rows under each mark. By default it equals the ground, so the mark
  // stands alone.
  std::vector<uint32_t> below{20, 20, 20};
};

// Paints the picture pixel by pixel and returns the path for direct use in an ImageProcessor, or
// an empty string if writing failed.
QString writeMarks(const QString& path, const MarkImage& m) {
  const bool ok = writeTiff(path, {.width = m.width, .height = m.height, .bits = m.bits}, [&](int x, int y) {
    for (const QPoint& p : m.marks) {
      if (p == QPoint(x, y))
        return m.mark;
      // True for y = p.y + 10: a mark at row 100 has its lower pixel at row 110.
      if (p == QPoint(x, y - 10))
        return m.below;
    }
    return m.ground;
  });
  return ok ? path : QString();
}

TEST_F(ImageProcessorTest, CropMarkPixelTest) {
  struct Case {
    const char* name;
    int bits;
    std::vector<uint32_t> mark, below;
    bool found;
  };
  // The first case is a mark that counts, and the next two each spoil one property: red exceeds
  // green by 30 instead of 10, or the pixel ten rows below has a red of 160, above the threshold
  // of 150. In 16 bits, 150 of 255 corresponds to 150 x 257 = 38550, so 40000 passes and 38000
  // does not.
  const Case cases[] = {
      {"bright neutral", 8, {200, 190, 180}, {20, 20, 20}, true},
      {"red minus green 30", 8, {200, 170, 180}, {20, 20, 20}, false},
      {"bright below", 8, {200, 190, 180}, {160, 20, 20}, false},
      {"16-bit 40000", 16, {40000, 40000, 40000}, {5000, 5000, 5000}, true},
      {"16-bit 38000", 16, {38000, 38000, 38000}, {5000, 5000, 5000}, false},
  };
  // Listed top-left, top-right, bottom-left, bottom-right, the order in which autoCrop returns its
  // corners, so the lists can be compared directly.
  const QList<QPoint> marks{{50, 100}, {550, 100}, {50, 400}, {550, 400}};
  for (const Case& c : cases) {
    MarkImage m;
    m.bits = c.bits;
    m.marks = marks;
    m.mark = c.mark;
    m.below = c.below;
    // 5000 of 65535 is about as dark as the 8-bit ground of 20, since 5000 / 257 is about 19.5.
    if (c.bits == 16)
      m.ground = grey(5000);
    ImageProcessor p(writeMarks(file(QString::fromUtf8(c.name) + ".tif"), m));
    QList<QPoint> corners;
    EXPECT_EQ(p.autoCrop(corners, 150), c.found) << c.name;
    // The threshold passed in can be read back from the processor whether or not the marks were
    // found.
    EXPECT_EQ(p.markThreshold, 150);
    if (c.found)
      EXPECT_EQ(corners, marks) << c.name;
    else
      EXPECT_TRUE(corners.isEmpty()) << c.name;
  }
}

TEST_F(ImageProcessorTest, CropBlocksFollowTheImageSize) {
  struct Case {
    const char* name;
    int width, height;
    QList<QPoint> marks;
    bool found;
  };
  // The edges are pinned by pairs of cases one pixel apart: x = 89 is found and 90 is not, 510 is
  // found and 509 is not, and in the short image row 138 is found and 139 is not. In the case of
  // the missing lower mark, (700, 700) lies outside the picture and is never painted, so only
  // three marks exist. One block without a mark is enough to fail the whole crop.
  const Case cases[] = {
      // W = 601: the left blocks are 100 wide and searched up to x = 89;
      // the right blocks start at x = 500 and are searched from x = 510.
      {"left block edge", 601, 600, {{89, 100}, {510, 100}, {89, 400}, {510, 400}}, true},
      {"between the blocks", 601, 600, {{90, 100}, {510, 100}, {89, 400}, {510, 400}}, false},
      {"right block start", 601, 600, {{89, 100}, {509, 100}, {89, 400}, {510, 400}}, false},
      // The lower blocks end 100 rows above the bottom; a lower block
      // without a mark there is searched again to the bottom (an upside-down
      // scan's marks lie close to it).
      {"lower blocks end", 601, 600, {{89, 100}, {510, 100}, {89, 488}, {510, 488}}, true},
      {"below the lower blocks", 601, 600, {{89, 100}, {510, 100}, {89, 489}, {510, 400}}, true},
      {"at the bottom", 601, 600, {{89, 100}, {510, 100}, {89, 580}, {510, 585}}, true},
      {"lower mark missing", 601, 600, {{89, 100}, {510, 100}, {89, 400}, {700, 700}}, false},
      // H = 150: the top blocks are 75 high (searched up to row 64), the
      // lower blocks run from row 75 to the bottom (searched to row 138).
      {"short image", 601, 150, {{89, 64}, {510, 64}, {89, 138}, {510, 138}}, true},
      {"short image, too low", 601, 150, {{89, 64}, {510, 64}, {89, 139}, {510, 138}}, false},
  };
  // Only size and marks vary here; colours and depth keep MarkImage's defaults, which the pixel
  // test above has as its accepted case.
  for (const Case& c : cases) {
    MarkImage m;
    m.width = c.width;
    m.height = c.height;
    m.marks = c.marks;
    ImageProcessor p(writeMarks(file(QString::fromUtf8(c.name) + ".tif"), m));
    QList<QPoint> corners;
    EXPECT_EQ(p.autoCrop(corners, 150), c.found) << c.name;
    if (c.found)
      EXPECT_EQ(corners, c.marks) << c.name;
  }
}

}  // namespace
