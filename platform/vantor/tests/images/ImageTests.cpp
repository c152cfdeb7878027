// Engine images: reading TIFF, PNG and JPEG files, saving, resizing, their
// colours and profiles, conversion to a printer and the print preview.

#include "profiling/ProfilingFixtures.h"

#include "BadInput.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>

#include <lcms2.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace vantor::test;

namespace {

// The brace lists in the tests fill this by position, so the order of the fields matters:
// {PHOTOMETRIC_RGB, 3, 16} is three samples of 16 bits. With no values given it is plain 8-bit
// RGB, interleaved, in strips and without resolution.
struct TiffLayout {
  uint16_t photometric = PHOTOMETRIC_RGB;
  uint16_t stored = 3;  // samples stored per pixel (with extra samples)
  // Whole bytes are expected, because the writer takes bits / 8 as the size of a sample; the tests
  // use 8 and 16.
  uint16_t bits = 8;
  uint16_t planar = PLANARCONFIG_CONTIG;
  bool tiled = false;
  float ppi = 0;  // 0: no resolution tags
};

// A TIFF written with libtiff directly; `pixels` holds `stored` samples a
// pixel (bits / 8 bytes each, native order).
void writeTestTiff(const std::string& path, uint32_t w, uint32_t h, const TiffLayout& l,
                   const std::vector<uint8_t>& pixels, const std::vector<uint8_t>& icc = {}) {
  // A failed ASSERT leaves this helper, not the test that called it; the test goes on and fails at
  // the first check that needs the file.
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, l.bits);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, l.stored);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, l.planar);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, l.photometric);
  // LZW is lossless, so the tests can compare pixels byte for byte.
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  if (l.photometric == PHOTOMETRIC_SEPARATED)
    TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
  // The colour channels the photometric stands for: 1 for grey, 4 for CMYK, otherwise 3. Whatever
  // `stored` has beyond that is not colour.
  const uint16_t colour = l.photometric == PHOTOMETRIC_MINISBLACK ? 1 : l.photometric == PHOTOMETRIC_SEPARATED ? 4 : 3;
  // One extra sample is declared, so `stored` may be one more than the colour channels: 4 for RGB,
  // 5 for CMYK. libtiff checks the number of extras against the samples per pixel, which is why
  // that tag is set first.
  if (l.stored > colour) {
    const uint16_t alpha[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, alpha);
  }
  // TIFFSetField is variadic and reads the length as a uint32_t, so the size_t has to be cast;
  // nothing would convert it on the way.
  if (!icc.empty())
    TIFFSetField(t, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(icc.size()), icc.data());
  if (l.ppi > 0) {
    TIFFSetField(t, TIFFTAG_XRESOLUTION, l.ppi);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, l.ppi);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
  const size_t bytes = l.bits / 8;
  // The distance from one pixel to the next in `pixels`: 3 for 8-bit RGB, 6 for 16-bit RGB.
  // Callers must supply w * h times this many bytes.
  const size_t pixelBytes = l.stored * bytes;
  if (l.tiled) {
    // TIFF wants tile sides that are multiples of 16. This branch is tested before the planar one
    // and writes sample plane 0, so tiled layouts have to be interleaved.
    const uint32_t tile = 16;
    TIFFSetField(t, TIFFTAG_TILEWIDTH, tile);
    TIFFSetField(t, TIFFTAG_TILELENGTH, tile);
    std::vector<uint8_t> block(tile * tile * pixelBytes);
    for (uint32_t y = 0; y < h; y += tile)
      for (uint32_t x = 0; x < w; x += tile) {
        // Tiles at the right and bottom edge are written whole but filled in part: at a width of
        // 35 the tile at x = 32 has 3 real columns. Clearing the block keeps the pixels of the
        // tile before out of the padding.
        std::fill(block.begin(), block.end(), 0);
        for (uint32_t j = 0; j < tile && y + j < h; ++j)
          for (uint32_t i = 0; i < tile && x + i < w; ++i)
            std::memcpy(&block[(j * tile + i) * pixelBytes], &pixels[((y + j) * w + x + i) * pixelBytes], pixelBytes);
        ASSERT_GE(TIFFWriteTile(t, block.data(), x, y, 0, 0), 0);
      }
  } else if (l.planar == PLANARCONFIG_SEPARATE) {
    // Holds one row of a single sample, since separate planes store all the first samples, then
    // all the second ones and so on.
    std::vector<uint8_t> row(w * bytes);
    // The planes are the outer loop and rows go upwards within them, because libtiff cannot jump
    // back inside a compressed strip.
    for (uint16_t s = 0; s < l.stored; ++s)
      for (uint32_t y = 0; y < h; ++y) {
        // Picks sample s out of the interleaved input: for 8-bit RGB and s = 2, pixel 4 of the
        // first row comes from byte 4 * 3 + 2 = 14.
        for (uint32_t x = 0; x < w; ++x)
          std::memcpy(&row[x * bytes], &pixels[(y * w + x) * pixelBytes + s * bytes], bytes);
        ASSERT_GE(TIFFWriteScanline(t, row.data(), y, s), 0);
      }
  } else {
    // The rows are already in file order and go out straight from the input. The const_cast is
    // there because TIFFWriteScanline takes a non-const buffer.
    for (uint32_t y = 0; y < h; ++y)
      ASSERT_GE(TIFFWriteScanline(t, const_cast<uint8_t*>(&pixels[y * w * pixelBytes]), y, 0), 0);
  }
  // Closing writes out what is pending, including the tag directory, so the file can be read once
  // this helper has returned.
  TIFFClose(t);
}

// The standard fixes the sequence of mt19937 for a given seed, so a failure repeats with the same
// bytes everywhere. Noise also makes swapped channels or shifted rows visible, which a flat
// picture would hide.
std::vector<uint8_t> randomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v)
    b = static_cast<uint8_t>(gen() & 0xff);
  return v;
}

// LittleCMS puts the creation time into the header of a new profile, so two calls can differ in
// their bytes. The tests keep one result for both writing and comparing.
std::vector<uint8_t> srgbProfile() { return saved(cmsCreate_sRGBProfile()); }

// The image's pixels through its row pointers.
std::vector<uint8_t> imagePixels(KvHandle image) {
  // The size and the sample count come back as 0 for a handle that is no image, which leaves the
  // result empty; `err` is not looked at here.
  int64_t err = 0;
  const int32_t w = KvVantorImageGetWidth(image, &err), h = KvVantorImageGetHeight(image, &err);
  const int32_t n = KvVantorImageGetSamplesPerPixel(image, &err);
  std::vector<uint8_t> out;
  for (int32_t y = 0; y < h; ++y) {
    // The pointer is asked for row by row, so nothing is assumed about how far apart rows lie in
    // memory.
    const uint8_t* row = KvVantorImageGetRowPointer(image, y, &err);
    // An image with an unreadable row gives an empty vector, not a partial one, so the comparison
    // in the test fails plainly.
    if (!row)
      return {};
    // Just the w * n sample bytes are copied, one byte a sample, and any padding behind them stays
    // out. The cast makes the product a size_t.
    out.insert(out.end(), row, row + static_cast<size_t>(w) * n);
  }
  return out;
}

// Returns 0 on failure with the reason in `err`, which is cleared first so that it belongs to this
// call. The caller releases the image with KvVantorImageClear.
KvHandle openImage(const std::string& path, int64_t& err) {
  const Str p(path);
  err = 0;
  return KvVantorImageCreateFromFile(p.h, 0, &err);
}

// Reads the profile with libtiff alone, so that what the engine wrote is checked by something
// other than the engine. A file that cannot be opened and a file without a profile both give an
// empty vector.
std::vector<uint8_t> tiffProfile(const std::string& path) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t)
    return {};
  uint32_t n = 0;
  void* data = nullptr;
  std::vector<uint8_t> icc;
  // The data belongs to the open TIFF, so it is copied before TIFFClose frees it.
  if (TIFFGetField(t, TIFFTAG_ICCPROFILE, &n, &data) == 1)
    icc.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + n);
  TIFFClose(t);
  return icc;
}

// The embedded profile by way of the engine.
std::vector<uint8_t> extractedProfile(const std::string& image, const std::string& dir, int64_t& err) {
  // The output name is the same for every call with one folder, so a later extraction replaces an
  // earlier one.
  const Str in(image), out(dir + "/extracted.icc");
  err = 0;
  // On failure the file is not read, since one left by an earlier successful call could pass for
  // the result.
  if (!KvPixelMapExtractProfileFromImage(in.h, out.h, &err))
    return {};
  return fileBytes(dir + "/extracted.icc");
}

// CIEDE2000 with all three weights at 1, on two L*a*b* triples. The colour handles are made for
// the call and released before it returns.
double deltaE2000(const double* a, const double* b) {
  int64_t err = 0;
  const KvHandle ha = lab(a[0], a[1], a[2]), hb = lab(b[0], b[1], b[2]);
  const double d = KvCalculateDeltaE2000(ha, hb, 1, 1, 1, &err);
  KvColorRelease(ha);
  KvColorRelease(hb);
  // An error becomes a huge difference, so a check for a small one fails instead of passing on a
  // meaningless number.
  return err == 0 ? d : 1e9;
}

} // namespace

TEST(EngineImages, TiffWithProfileRoundTripsPixelsAndProfileBytes) {
  const std::string dir = tempFolder("images");
  // Odd sides bring out mistakes in row length: a row takes 37 * 3 = 111 bytes, which is no
  // multiple of 4.
  const uint32_t w = 37, h = 21;
  const std::vector<uint8_t> pixels = randomBytes(w * h * 3, 7), icc = srgbProfile();
  writeTestTiff(dir + "/in.tif", w, h, {}, pixels, icc);
  int64_t err = 0;
  const KvHandle image = openImage(dir + "/in.tif", err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageGetWidth(image, &err), 37);
  EXPECT_EQ(KvVantorImageGetHeight(image, &err), 21);
  EXPECT_EQ(KvVantorImageGetSamplesPerPixel(image, &err), 3);
  EXPECT_EQ(KvVantorImageGetColorSpace(image, &err), KV_CS_RGB);
  EXPECT_EQ(KvVantorImageGetICCProfileSize(image, &err), static_cast<int64_t>(icc.size()));
  EXPECT_EQ(imagePixels(image), pixels);

  const Str out(dir + "/out.tif");
  ASSERT_EQ(KvVantorImageSaveAsTiff(image, out.h, &err), 1);
  ASSERT_EQ(err, 0);
  // The profile in the saved file is checked twice, here through libtiff and below through the
  // engine's own extraction.
  EXPECT_EQ(tiffProfile(dir + "/out.tif"), icc);
  const KvHandle again = openImage(dir + "/out.tif", err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(imagePixels(again), pixels);
  EXPECT_EQ(extractedProfile(dir + "/out.tif", dir, err), icc);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageClear(image), 1);
  EXPECT_EQ(KvVantorImageClear(again), 1);
  // A second release of the same handle is answered with 0 and does no harm to the process.
  EXPECT_EQ(KvVantorImageClear(again), 0);
}

TEST(EngineImages, TiffLayoutsReadAsTheirColourSamples) {
  struct Case {
    const char* name;
    TiffLayout layout;
    int samples;
    int32_t space;
  };
  // `samples` is what the engine should report, `layout.stored` what lies in the file; they differ
  // in the two cases with alpha.
  const Case cases[] = {
      {"grey", {PHOTOMETRIC_MINISBLACK, 1}, 1, KV_CS_GREY},
      {"cmyk", {PHOTOMETRIC_SEPARATED, 4}, 4, KV_CS_CMYK},
      {"rgb with alpha", {PHOTOMETRIC_RGB, 4}, 3, KV_CS_RGB},
      {"rgb planes", {PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_SEPARATE}, 3, KV_CS_RGB},
      {"rgb tiles", {PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_CONTIG, true}, 3, KV_CS_RGB},
      {"cmyk tiles with alpha", {PHOTOMETRIC_SEPARATED, 5, 8, PLANARCONFIG_CONTIG, true}, 4, KV_CS_CMYK},
  };
  const std::string dir = tempFolder("layouts");
  // Neither side is a multiple of the 16-pixel tile, so the tiled cases have partly filled tiles
  // at the right and at the bottom: 3 by 2 tiles for 35 x 19.
  const uint32_t w = 35, h = 19;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> stored = randomBytes(w * h * c.layout.stored, 3);
    writeTestTiff(dir + "/l.tif", w, h, c.layout, stored);
    std::vector<uint8_t> expected;
    // Keeps the first `samples` of each stored pixel. For RGB with alpha, pixel 2 gives bytes 8 to
    // 10 and byte 11 is dropped. The colours are expected unchanged although alpha is random, so
    // blending with it would fail here.
    for (size_t i = 0; i < w * h; ++i)
      expected.insert(expected.end(), stored.begin() + i * c.layout.stored,
                      stored.begin() + i * c.layout.stored + c.samples);
    int64_t err = 0;
    const KvHandle image = openImage(dir + "/l.tif", err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(KvVantorImageGetSamplesPerPixel(image, &err), c.samples);
    EXPECT_EQ(KvVantorImageGetColorSpace(image, &err), c.space);
    EXPECT_EQ(KvVantorImageGetICCProfileSize(image, &err), 0);
    EXPECT_EQ(imagePixels(image), expected);
    // What is saved reads back the same.
    const Str out(dir + "/saved.tif");
    // The same path is written again in each round, and the reopened image must hold the colour
    // samples without the alpha.
    ASSERT_EQ(KvVantorImageSaveAsTiff(image, out.h, &err), 1);
    const KvHandle again = openImage(dir + "/saved.tif", err);
    EXPECT_EQ(KvVantorImageGetColorSpace(again, &err), c.space);
    EXPECT_EQ(imagePixels(again), expected);
    KvVantorImageClear(image);
    KvVantorImageClear(again);
  }
}

TEST(EngineImages, PngAndJpegAreReadWithTheirProfile) {
  const std::string dir = tempFolder("qtimages");
  const std::vector<uint8_t> icc = srgbProfile();
  QImage picture(40, 24, QImage::Format_RGB888);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x)
      picture.setPixel(x, y, x < 20 ? qRgb(200, 40, 30) : qRgb(20, 90, 160));
  // Qt keeps the profile bytes it is given and embeds them when saving, which lets the test ask
  // for exactly `icc` back.
  picture.setColorSpace(QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char*>(icc.data()),
                                                               static_cast<int>(icc.size()))));
  ASSERT_TRUE(picture.save(QString::fromStdString(dir + "/p.png"), "PNG"));
  // Quality 100 keeps the loss small enough for the tolerance of 4 used below; the PNG is lossless
  // and compared exactly.
  ASSERT_TRUE(picture.save(QString::fromStdString(dir + "/p.jpg"), "JPEG", 100));
  // Qt saves this format as a one-channel PNG, so it must arrive as one grey sample and not be
  // widened to RGB.
  QImage grey(16, 8, QImage::Format_Grayscale8);
  grey.fill(117);
  ASSERT_TRUE(grey.save(QString::fromStdString(dir + "/g.png"), "PNG"));

  int64_t err = 0;
  const KvHandle png = openImage(dir + "/p.png", err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageGetColorSpace(png, &err), KV_CS_RGB);
  EXPECT_EQ(extractedProfile(dir + "/p.png", dir, err), icc);
  const std::vector<uint8_t> pngPixels = imagePixels(png);
  ASSERT_EQ(pngPixels.size(), 40u * 24 * 3);
  // The first pixel lies in the left colour and the last one in the right, so this also shows the
  // order of the channels and that no row is missing at the end.
  EXPECT_EQ(std::vector<uint8_t>(pngPixels.begin(), pngPixels.begin() + 3), (std::vector<uint8_t>{200, 40, 30}));
  EXPECT_EQ(std::vector<uint8_t>(pngPixels.end() - 3, pngPixels.end()), (std::vector<uint8_t>{20, 90, 160}));

  const KvHandle jpeg = openImage(dir + "/p.jpg", err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageGetWidth(jpeg, &err), 40);
  EXPECT_EQ(KvVantorImageGetHeight(jpeg, &err), 24);
  EXPECT_EQ(extractedProfile(dir + "/p.jpg", dir, err), icc);
  const std::vector<uint8_t> jpegPixels = imagePixels(jpeg);
  ASSERT_EQ(jpegPixels.size(), 40u * 24 * 3);
  const uint8_t expected[3] = {200, 40, 30};
  // The pixel at column 5, row 5 starts at byte 3 * 205 = 615. It is well away from the colour
  // edge at column 20, where JPEG smears the two colours into each other.
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(jpegPixels[3 * (5 * 40 + 5) + c], expected[c], 4);

  const KvHandle g = openImage(dir + "/g.png", err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageGetSamplesPerPixel(g, &err), 1);
  EXPECT_EQ(KvVantorImageGetColorSpace(g, &err), KV_CS_GREY);
  EXPECT_EQ(imagePixels(g), std::vector<uint8_t>(16 * 8, 117));
  for (KvHandle h : {png, jpeg, g})
    KvVantorImageClear(h);
}

TEST(EngineImages, BadFilesGiveTheirCodeAndNoImage) {
  const std::string dir = tempFolder("badimages");
  const std::vector<uint8_t> pixels = randomBytes(8 * 8 * 3, 1);
  writeTestTiff(dir + "/good.tif", 8, 8, {}, pixels);
  std::vector<uint8_t> good = fileBytes(dir + "/good.tif");
  // libtiff puts the directory behind the pixel data, so the first 40 bytes hold a valid TIFF
  // header that points past the end. The file is recognised as a TIFF and then fails in reading.
  writeBytes(dir + "/cut.tif", std::vector<uint8_t>(good.begin(), good.begin() + 40));
  writeBytes(dir + "/text.tif", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  writeBytes(dir + "/empty.png", {});
  // Two bytes a sample make 6 bytes a pixel, hence 8 * 8 * 6.
  writeTestTiff(dir + "/deep.tif", 8, 8, {PHOTOMETRIC_RGB, 3, 16}, randomBytes(8 * 8 * 6, 2));
  // With 16 bits a channel in memory, Qt writes a 16-bit PNG.
  QImage deep(8, 8, QImage::Format_RGBX64);
  deep.fill(Qt::red);
  ASSERT_TRUE(deep.save(QString::fromStdString(dir + "/deep.png"), "PNG"));
  QImage png(8, 8, QImage::Format_RGB888);
  png.fill(Qt::blue);
  ASSERT_TRUE(png.save(QString::fromStdString(dir + "/good.png"), "PNG"));
  std::vector<uint8_t> pngBytes = fileBytes(dir + "/good.png");
  // The front half still starts with the PNG signature, so this is expected to be a reading error
  // and not an unknown format.
  pngBytes.resize(pngBytes.size() / 2);
  writeBytes(dir + "/cut.png", pngBytes);

  // The empty name and "." both lead to the folder itself, which exists but cannot be opened as a
  // file. A wrong signature and an empty file count as a wrong format, a good signature with
  // broken contents as a reading error.
  const struct {
    std::string file;
    int64_t code;
  } cases[] = {
      {"missing.tif", KV_ERR_FILE_OPEN},
      {"", KV_ERR_FILE_OPEN},
      {".", KV_ERR_FILE_OPEN},
      {"cut.tif", KV_ERR_IMAGE_READING},
      {"cut.png", KV_ERR_IMAGE_READING},
      {"text.tif", KV_ERR_IMAGE_INVALID_FILE_FORMAT},
      {"empty.png", KV_ERR_IMAGE_INVALID_FILE_FORMAT},
      {"deep.tif", 46},
      {"deep.png", 46},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    int64_t err = 0;
    EXPECT_EQ(openImage(c.file.empty() || c.file == "." ? dir + "/" + c.file : dir + "/" + c.file, err), 0);
    EXPECT_EQ(err, c.code);
    // Converting or extracting from it fails the same way and writes
    // nothing (the deep pictures just have no profile to give).
    const Str in(dir + "/" + c.file), profile(resourceProfile("CMYK-Profile.icc")), out(dir + "/out.tif");
    EXPECT_EQ(KvImageTransform(in.h, profile.h, out.h, &err), 0);
    EXPECT_EQ(err, c.code);
    // All rounds share this output path, so one refused conversion that wrote something would show
    // here.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/out.tif")));
    EXPECT_TRUE(extractedProfile(dir + "/" + c.file, dir, err).empty());
    // Extraction does not stop at the depth of 16 bits: it gets as far as finding no profile and
    // gives 100, the code that an untagged 8-bit file gets too.
    EXPECT_EQ(err, c.code == 46 ? 100 : c.code);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/extracted.icc")));
  }
  int64_t err = 0;
  const Str good8(dir + "/good.tif");
  // The file is good, so the refusal comes from the second argument alone.
  EXPECT_EQ(KvVantorImageCreateFromFile(good8.h, 1, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvVantorImageCreateFromFile(0, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

// The limits of Vantor.h, which the scanner pages share, hold from the
// file's header: a small file claiming a picture beyond them is out of
// range (not a damaged file) for every reader, without being decoded; a
// 16-bit PNG is refused for its depth from its header too.
TEST(EngineImages, PicturesBeyondTheLimitsAreRefusedFromTheirHeaderAsOutOfRange) {
  const std::string dir = tempFolder("limits");
  // Returns the full path, so the table below can create its files while it is being filled. The
  // QFile closes when the lambda ends, which puts the bytes on disk before anything reads them.
  const auto write = [&dir](const std::string& name, const QByteArray& bytes) {
    QFile f(QString::fromStdString(dir + "/" + name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir + "/" + name;
  };
  // Size is judged before depth: the first file breaks both rules and must report its size. 8193 *
  // 8192 is 8192 pixels over the area limit. 32768 x 2 has a tiny area but is one over the side
  // limit. 32767 * 2048 = 67106816 stays just below the area limit of 67108864.
  const struct {
    std::string file;
    int64_t code;
  } cases[] = {
      {write("deep large.png", vdt::test::pngClaimingSize(10000, 10000, 16)), KV_ERR_OUT_OF_RANGE},
      {write("large.png", vdt::test::pngClaimingSize(8193, 8192)), KV_ERR_OUT_OF_RANGE},
      {write("wide.png", vdt::test::pngClaimingSize(32768, 2)), KV_ERR_OUT_OF_RANGE},
      {write("large.tif", vdt::test::tiffClaimingSize(8193, 8192)), KV_ERR_OUT_OF_RANGE},
      {write("tall.tif", vdt::test::tiffClaimingSize(2, 40000)), KV_ERR_OUT_OF_RANGE},
      {write("deep.png", vdt::test::pngClaimingSize(64, 64, 16)), KV_ERR_BAD_VALUE},
      // At the limits the file is read, and found damaged.
      {write("at limit.png", vdt::test::pngClaimingSize(8192, 8192)), KV_ERR_IMAGE_READING},
      {write("at limit.tif", vdt::test::tiffClaimingSize(32767, 2048)), KV_ERR_IMAGE_READING},
  };
  // Ties the sizes in the table to the limits in the header: if a limit is changed, this stops
  // compiling and the table has to be worked out again.
  static_assert(KV_IMAGE_MAX_PIXELS == 8192 * 8192 && KV_IMAGE_MAX_SIDE == 32767);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    int64_t err = 0;
    EXPECT_EQ(openImage(c.file, err), 0);
    EXPECT_EQ(err, c.code);
    const Str in(c.file), profile(resourceProfile("CMYK-Profile.icc")), out(dir + "/out.tif");
    err = 0;
    EXPECT_EQ(KvImageTransform(in.h, profile.h, out.h, &err), 0);
    EXPECT_EQ(err, c.code);
    // Room for eight L*a*b* triples, the count that the extraction test sets again when it ends.
    // The name hides the fixture's lab() inside this loop.
    double lab[3 * 8] = {};
    err = 0;
    EXPECT_EQ(KvExtractColorsFromImage(in.h, lab, &err), 0);
    EXPECT_EQ(err, c.code);
  }
  int64_t err = 0;
  EXPECT_EQ(KvVantorImageCreateAndSetup(32768, 1, 3, KV_CS_RGB, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  // The longest side allowed is accepted. With 2 rows of one sample it needs just 65534 bytes.
  const KvHandle largest = KvVantorImageCreateAndSetup(32767, 2, 1, KV_CS_GREY, &err);
  EXPECT_NE(largest, 0);
  KvVantorImageClear(largest);
}

TEST(EngineImages, WrongHandlesAndArgumentsAreRefused) {
  int64_t err = 0;
  // A live handle of another kind, which must be told apart from one that is not valid at all: it
  // gives a type mismatch, while 0 and a released handle give an invalid handle.
  const KvHandle colour = lab(50, 0, 0);
  const KvHandle image = KvVantorImageCreateAndSetup(4, 3, 3, KV_CS_RGB, &err);
  ASSERT_EQ(err, 0);
  const KvHandle released = KvVantorImageCreateAndSetup(4, 3, 1, KV_CS_GREY, &err);
  KvVantorImageClear(released);
  const std::string dir = tempFolder("handles");
  const Str path(dir + "/x.tif");
  for (const auto& [h, code] : {std::pair<KvHandle, int64_t>{0, KV_ERR_INVALID_HANDLE},
                                {released, KV_ERR_INVALID_HANDLE},
                                {colour, KV_ERR_TYPE_MISMATCH}}) {
    // The other arguments are valid in each call of this loop, so the code can only come from the
    // handle. `err` is cleared before each call that takes it, so that a code left by the one
    // before cannot satisfy the check.
    SCOPED_TRACE(h);
    err = 0;
    EXPECT_EQ(KvVantorImageGetWidth(h, &err), 0);
    EXPECT_EQ(err, code);
    err = 0;
    EXPECT_EQ(KvVantorImageGetHeight(h, &err), 0);
    EXPECT_EQ(err, code);
    err = 0;
    EXPECT_EQ(KvVantorImageGetSamplesPerPixel(h, &err), 0);
    EXPECT_EQ(err, code);
    err = 0;
    EXPECT_EQ(KvVantorImageGetColorSpace(h, &err), KV_CS_NONE);
    EXPECT_EQ(err, code);
    err = 0;
    EXPECT_EQ(KvVantorImageGetICCProfileSize(h, &err), 0);
    EXPECT_EQ(err, code);
    err = 0;
    EXPECT_EQ(KvVantorImageGetRowPointer(h, 0, &err), nullptr);
    EXPECT_EQ(err, code);
    err = 0;
    EXPECT_EQ(KvVantorImageResize(h, 0, 2, 2, &err), 0);
    EXPECT_EQ(err, code);
    err = 0;
    EXPECT_EQ(KvVantorImageSaveAsTiff(h, path.h, &err), 0);
    EXPECT_EQ(err, code);
    EXPECT_EQ(KvVantorImageClear(h), 0);
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/x.tif")));

  // The sample count has to fit the colour space: 4 for RGB and 2 for grey are refused, and L*a*b*
  // is refused even with its 3. The last row has 10^10 pixels, a number that does not fit into 32
  // bits, and must still be found too large.
  const struct {
    int32_t w, h, n, space;
    int64_t code;
  } setups[] = {
      {0, 3, 3, KV_CS_RGB, KV_ERR_OUT_OF_RANGE},      {4, -1, 3, KV_CS_RGB, KV_ERR_OUT_OF_RANGE},
      {4, 3, 4, KV_CS_RGB, KV_ERR_COLORSPACE_MISMATCH}, {4, 3, 2, KV_CS_GREY, KV_ERR_COLORSPACE_MISMATCH},
      {4, 3, 3, KV_CS_LAB, KV_ERR_COLORSPACE_MISMATCH}, {100000, 100000, 1, KV_CS_GREY, KV_ERR_OUT_OF_RANGE},
  };
  for (const auto& s : setups) {
    err = 0;
    EXPECT_EQ(KvVantorImageCreateAndSetup(s.w, s.h, s.n, s.space, &err), 0);
    EXPECT_EQ(err, s.code);
  }
  // Height comes before width here, as in KvVantorImageResize, while KvVantorImageCreateAndSetup
  // takes the width first.
  for (const auto& [mode, h, w, code] : {std::tuple<int32_t, int32_t, int32_t, int64_t>{1, 2, 2, KV_ERR_BAD_PARAMETER},
                                         {0, 0, 2, KV_ERR_OUT_OF_RANGE},
                                         {0, 2, -5, KV_ERR_OUT_OF_RANGE}}) {
    err = 0;
    EXPECT_EQ(KvVantorImageResize(image, mode, h, w, &err), 0);
    EXPECT_EQ(err, code);
  }
  // With a height of 3 the valid rows are 0 to 2, so these are the nearest ones outside on both
  // sides.
  for (int32_t row : {-1, 3}) {
    err = 0;
    EXPECT_EQ(KvVantorImageGetRowPointer(image, row, &err), nullptr);
    EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  }
  // A save into a folder that is not there fails and leaves nothing.
  const Str nowhere(dir + "/no/such/folder/x.tif");
  EXPECT_EQ(KvVantorImageSaveAsTiff(image, nowhere.h, &err), 0);
  EXPECT_NE(err, 0);
  // The refused resizes and the failed save have left the image usable and at its old size.
  EXPECT_EQ(KvVantorImageGetWidth(image, &err), 4);
  KvVantorImageClear(image);
  KvColorRelease(colour);
}

TEST(EngineImages, NewImagesAreWhiteAndResizeAveragesAreas) {
  int64_t err = 0;
  const KvHandle cmyk = KvVantorImageCreateAndSetup(3, 2, 4, KV_CS_CMYK, &err);
  // White is 0 in CMYK, where it means no ink, and 255 in RGB below.
  EXPECT_EQ(imagePixels(cmyk), std::vector<uint8_t>(3 * 2 * 4, 0));
  EXPECT_EQ(KvVantorImageGetICCProfileSize(cmyk, &err), 0);
  const KvHandle rgb = KvVantorImageCreateAndSetup(4, 2, 3, KV_CS_RGB, &err);
  EXPECT_EQ(imagePixels(rgb), std::vector<uint8_t>(4 * 2 * 3, 255));
  // A checkerboard of 0 and 200 averages to 100.
  for (int32_t y = 0; y < 2; ++y) {
    // Writing through the row pointer changes the image itself, which is how the picture for the
    // resize is made.
    uint8_t* row = KvVantorImageGetRowPointer(rgb, y, &err);
    for (int x = 0; x < 4; ++x)
      std::fill(row + x * 3, row + x * 3 + 3, static_cast<uint8_t>((x + y) % 2 ? 200 : 0));
  }
  // Going from 4 x 2 to 2 x 1, each new pixel covers a block of 2 x 2 with two zeros and two 200s:
  // 400 / 4 = 100. Picking the nearest pixel would give 0 or 200 instead.
  ASSERT_EQ(KvVantorImageResize(rgb, 0, 1, 2, &err), 1);
  EXPECT_EQ(KvVantorImageGetWidth(rgb, &err), 2);
  EXPECT_EQ(KvVantorImageGetHeight(rgb, &err), 1);
  EXPECT_EQ(imagePixels(rgb), std::vector<uint8_t>(2 * 3, 100));
  KvVantorImageClear(cmyk);
  KvVantorImageClear(rgb);

  // A picture of 2000 x 500 to the preview's 1000 x 250 keeps its profile
  // and its flat colour.
  const std::string dir = tempFolder("resize");
  std::vector<uint8_t> flat(2000 * 500 * 3);
  for (size_t i = 0; i < flat.size(); i += 3) {
    flat[i] = 12;
    flat[i + 1] = 140;
    flat[i + 2] = 250;
  }
  const std::vector<uint8_t> icc = srgbProfile();
  writeTestTiff(dir + "/big.tif", 2000, 500, {}, flat, icc);
  const KvHandle big = openImage(dir + "/big.tif", err);
  ASSERT_EQ(KvVantorImageResize(big, 0, 250, 1000, &err), 1);
  EXPECT_EQ(KvVantorImageGetWidth(big, &err), 1000);
  EXPECT_EQ(KvVantorImageGetHeight(big, &err), 250);
  EXPECT_EQ(KvVantorImageGetICCProfileSize(big, &err), static_cast<int64_t>(icc.size()));
  const std::vector<uint8_t> small = imagePixels(big);
  // The average of equal values must be that value exactly, in the first pixel and in the last,
  // where a step beyond the edge would mix in something else.
  EXPECT_EQ(std::vector<uint8_t>(small.begin(), small.begin() + 3), (std::vector<uint8_t>{12, 140, 250}));
  EXPECT_EQ(std::vector<uint8_t>(small.end() - 3, small.end()), (std::vector<uint8_t>{12, 140, 250}));
  KvVantorImageClear(big);
}

TEST(ImageColours, TwentyFlatBlocksGiveTwentyColoursMostFrequentFirst) {
  // Block i is (20 - i) columns of 8 pixels wide: sizes differ, so the order
  // is the order of the blocks.
  const std::string dir = tempFolder("extract");
  // The factors are odd, so within these 20 steps no channel value comes twice and all blocks
  // differ. Block 1 is (73, 157, 251).
  std::vector<std::array<int, 3>> colours;
  for (int i = 0; i < 20; ++i)
    colours.push_back({(i * 53 + 20) % 256, (i * 97 + 60) % 256, (i * 151 + 100) % 256});
  // The widths in columns run from 20 down to 1, which is 210 columns of 8 pixels, 1680 in all.
  int width = 0;
  for (int i = 0; i < 20; ++i)
    width += (20 - i) * 8;
  QImage picture(width, 30, QImage::Format_RGB888);
  // x0 moves on by the width of the block just drawn, so it has to be changed before i is. Block 0
  // is 160 pixels wide and block 19 is 8.
  for (int i = 0, x0 = 0; i < 20; x0 += (20 - i) * 8, ++i)
    for (int x = x0; x < x0 + (20 - i) * 8; ++x)
      for (int y = 0; y < 30; ++y)
        picture.setPixel(x, y, qRgb(colours[i][0], colours[i][1], colours[i][2]));
  ASSERT_TRUE(picture.save(QString::fromStdString(dir + "/blocks.png"), "PNG"));

  // What each block is, by LittleCMS: sRGB to L*a*b* D50.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile(), labProfile = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(srgb, TYPE_RGB_8, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  // LittleCMS transforms do not need their profiles once they are created, so these can be closed
  // before the first use.
  cmsCloseProfile(srgb);
  cmsCloseProfile(labProfile);

  // The count is a setting kept between calls and not an argument of the extraction, so it holds
  // for later tests as well; the end of this test sets it to 8.
  ASSERT_EQ(KvSetMaximumColorCountForImageExtraction(20), 1);
  // Three doubles a colour. The start value of -1 is no valid L*, so an entry that was not written
  // is found out.
  std::vector<double> found(60, -1);
  int64_t err = 0;
  const Str path(dir + "/blocks.png");
  ASSERT_EQ(KvExtractColorsFromImage(path.h, found.data(), &err), 1);
  ASSERT_EQ(err, 0);
  // Found colour i is compared with block i and not with the nearest block, so a wrong order fails
  // as well as a wrong colour.
  for (int i = 0; i < 20; ++i) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(colours[i][0]), static_cast<uint8_t>(colours[i][1]),
                            static_cast<uint8_t>(colours[i][2])};
    cmsCIELab expected;
    cmsDoTransform(toLab, rgb, &expected, 1);
    const double e[3] = {expected.L, expected.a, expected.b};
    EXPECT_LE(deltaE2000(&found[i * 3], e), 1.0) << "block " << i;
  }
  cmsDeleteTransform(toLab);

  // More colours than the picture has: refused, nothing written.
  ASSERT_EQ(KvSetMaximumColorCountForImageExtraction(21), 1);
  // The buffer has room for all 21 colours, and its -7 values show that a refused call does not
  // store the 20 it could find.
  std::vector<double> more(63, -7);
  EXPECT_EQ(KvExtractColorsFromImage(path.h, more.data(), &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(more, std::vector<double>(63, -7));
  // Counts out of range are refused and the last one stays.
  EXPECT_EQ(KvSetMaximumColorCountForImageExtraction(0), 0);
  EXPECT_EQ(KvSetMaximumColorCountForImageExtraction(257), 0);
  ASSERT_EQ(KvSetMaximumColorCountForImageExtraction(3), 1);
  // Room for exactly three colours, to match the count just set; the caller has to keep the two in
  // step.
  std::vector<double> three(9, 0);
  EXPECT_EQ(KvExtractColorsFromImage(path.h, three.data(), &err), 1);
  EXPECT_EQ(KvExtractColorsFromImage(path.h, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  const Str missing(dir + "/none.png");
  EXPECT_EQ(KvExtractColorsFromImage(missing.h, three.data(), &err), 0);
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  // Later extractions in this process would otherwise go on with a count of 3.
  KvSetMaximumColorCountForImageExtraction(8);
}

TEST(ImageColours, TransformToAPrinterMatchesLittleCms) {
  const std::string dir = tempFolder("transform");
  const uint32_t w = 24, h = 16;
  // `pixels` serves both as the contents of the file and as the input of the reference transform
  // below, so both start from the same bytes.
  const std::vector<uint8_t> pixels = randomBytes(w * h * 3, 11), icc = srgbProfile();
  writeTestTiff(dir + "/tagged.tif", w, h, {}, pixels, icc);
  writeTestTiff(dir + "/untagged.tif", w, h, {}, pixels);
  writeTestTiff(dir + "/deep.tif", w, h, {PHOTOMETRIC_RGB, 3, 16}, randomBytes(w * h * 6, 5), icc);
  const std::string printerPath = resourceProfile("CMYK-Profile.icc");
  const std::vector<uint8_t> printer = fileBytes(printerPath);
  ASSERT_FALSE(printer.empty());

  // Starts at -1 so that the 0 checked below must have been written by the call.
  int64_t status = -1;
  const Str in(dir + "/tagged.tif"), profile(printerPath), out(dir + "/cmyk.tif");
  ASSERT_EQ(KvImageTransform(in.h, profile.h, out.h, &status), 1);
  ASSERT_EQ(status, 0);

  cmsHPROFILE srgb = cmsOpenProfileFromMem(icc.data(), static_cast<cmsUInt32Number>(icc.size()));
  cmsHPROFILE cmyk = cmsOpenProfileFromMem(printer.data(), static_cast<cmsUInt32Number>(printer.size()));
  // The reference: from the embedded profile to the printer, perceptual intent, no flags.
  cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, cmyk, TYPE_CMYK_8, INTENT_PERCEPTUAL, 0);
  ASSERT_NE(t, nullptr);
  std::vector<uint8_t> expected(w * h * 4);
  cmsDoTransform(t, pixels.data(), expected.data(), w * h);
  cmsDeleteTransform(t);
  cmsCloseProfile(srgb);
  cmsCloseProfile(cmyk);

  int64_t err = 0;
  const KvHandle result = openImage(dir + "/cmyk.tif", err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageGetColorSpace(result, &err), KV_CS_CMYK);
  // Compared without tolerance, so the engine has to use the same intent and flags as the
  // reference; another choice would change the inks.
  EXPECT_EQ(imagePixels(result), expected);
  EXPECT_EQ(tiffProfile(dir + "/cmyk.tif"), printer);
  KvVantorImageClear(result);

  // Refusals by number, and an existing output is left as it was.
  writeBytes(dir + "/kept.tif", {1, 2, 3});
  const Str kept(dir + "/kept.tif"), untagged(dir + "/untagged.tif"), deep(dir + "/deep.tif");
  // A picture without a profile is refused with 100; no sRGB is assumed for it.
  EXPECT_EQ(KvImageTransform(untagged.h, profile.h, kept.h, &status), 0);
  EXPECT_EQ(status, 100);
  EXPECT_EQ(KvImageTransform(deep.h, profile.h, kept.h, &status), 0);
  EXPECT_EQ(status, 46);
  const Str notAProfile(dir + "/tagged.tif");
  EXPECT_EQ(KvImageTransform(in.h, notAProfile.h, kept.h, &status), 0);
  EXPECT_EQ(status, KV_ERR_OPEN_PROFILE);
  // This one does open as a profile, but it describes L*a*b* and no printer, so its code differs
  // from that of a file that is no profile.
  const Str labProfile(resourceProfile("labpreview.icc"));
  EXPECT_EQ(KvImageTransform(in.h, labProfile.h, kept.h, &status), 0);
  EXPECT_EQ(status, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(fileBytes(dir + "/kept.tif"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(extractedProfile(dir + "/untagged.tif", dir, err), std::vector<uint8_t>{});
  EXPECT_EQ(err, 100);
  // The profile of a deep picture comes out all the same.
  EXPECT_EQ(extractedProfile(dir + "/deep.tif", dir, err), icc);
  EXPECT_EQ(err, 0);
}

namespace {

// The two axes of a black curve: k[i] and l[i] belong together and both have `count` entries. A
// count of 0 means that there is no curve.
struct PreviewSetup {
  std::vector<double> k, l;
  int32_t count = 0;
};

PreviewSetup presetCurve() {
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t count = 0;
  PreviewSetup s;
  // This call reports success as 0, unlike the many here that return 1. The points are copied out,
  // so the result does not depend on the engine's own arrays; after a failure the count stays 0
  // and the caller's ASSERT_GT stops the test.
  if (KvBlackGenerationGetPresetBlackCurve(3, &k, &l, &count, 30, 100) == 0 && count > 1) {
    s.k.assign(k, k + count);
    s.l.assign(l, l + count);
    s.count = count;
  }
  return s;
}

// A grey ramp (white on top) left, a saturated blue right, sRGB-tagged.
std::string previewPicture(const std::string& dir) {
  const uint32_t w = 20, h = 12;
  std::vector<uint8_t> px(w * h * 3);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      // Runs from 255 in row 0 to exactly 0 in row 11, so both ends of the scale are present. Row
      // 1 gives 255 - 255 / 11 = 255 - 23 = 232.
      const uint8_t v = static_cast<uint8_t>(255 - 255 * y / (h - 1));
      // Columns 0 to 9 are grey and columns 10 to 19 are blue, the same blue in every row.
      const bool grey = x < w / 2;
      px[(y * w + x) * 3] = grey ? v : 20;
      px[(y * w + x) * 3 + 1] = grey ? v : 60;
      px[(y * w + x) * 3 + 2] = grey ? v : 200;
    }
  writeTestTiff(dir + "/preview.tif", w, h, {}, px, srgbProfile());
  return dir + "/preview.tif";
}

} // namespace

TEST(ImagePreview, SeparationAndProofOfAnImage) {
  const std::string dir = tempFolder("imgpreview");
  int64_t err = 0;
  const KvHandle image = openImage(previewPicture(dir), err);
  ASSERT_EQ(err, 0);
  const Str labPath(resourceProfile("labpreview.icc")), cmykPath(resourceProfile("cmykPreview.icc"));
  // The separation goes to the printer's inks and so needs the CMYK profile. The proof below is
  // built without one and gives a picture for the screen.
  const KvHandle separation =
      KvGetPrintPreviewTransformPerceptualCMYKWithVantorImage(labPath.h, cmykPath.h, image, &err);
  ASSERT_EQ(err, 0);
  const KvHandle proof = KvGetPrintPreviewTransformPerceptualLabWithVantorImage(labPath.h, image, &err);
  ASSERT_EQ(err, 0);
  const PreviewSetup curve = presetCurve();
  ASSERT_GT(curve.count, 1);

  // Made as RGB on purpose: applying the separation turns the output into a CMYK image with the
  // printer's profile. It must have the size of the input, as the refusals below show.
  const KvHandle inks = KvVantorImageCreateAndSetup(20, 12, 3, KV_CS_RGB, &err);
  ASSERT_EQ(KvApplyPrintPreviewWithVantorImage(separation, image, inks, 2, 3, 4, 300, 50, 50, 0, 50, curve.count,
                                               curve.k.data(), curve.l.data(), &err),
            1);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageGetSamplesPerPixel(inks, &err), 4);
  EXPECT_EQ(KvVantorImageGetColorSpace(inks, &err), KV_CS_CMYK);
  EXPECT_EQ(KvVantorImageGetICCProfileSize(inks, &err),
            static_cast<int64_t>(fileBytes(resourceProfile("cmykPreview.icc")).size()));
  // The row pointers are fetched after the call, because the output has changed from 3 to 4
  // samples a pixel by then. The first pixel of row 0 is white and that of row 11 is black.
  const uint8_t* top = KvVantorImageGetRowPointer(inks, 0, &err);
  const uint8_t* bottom = KvVantorImageGetRowPointer(inks, 11, &err);
  for (int c = 0; c < 4; ++c)
    EXPECT_LE(top[c], 3) << "white paper takes no ink " << c;
  EXPECT_GT(bottom[3], 128) << "black takes black ink";
  int total = 0;
  for (int c = 0; c < 4; ++c)
    total += bottom[c];
  // A limit of 300 percent over four inks of 255 each is 765; the 8 leaves room for rounding.
  EXPECT_LE(total, 300 * 255 / 100 + 8) << "the ink limit holds";
  // Column 19 lies in the blue half; at 4 samples a pixel it starts at byte 76. Index 2 is yellow,
  // the ink that blue needs least.
  const uint8_t* blue = top + 19 * 4;
  EXPECT_GT(blue[0], blue[2]) << "blue is mostly cyan";
  EXPECT_GT(blue[1], blue[2]) << "and magenta";

  // The proof with neutral settings keeps the picture; no saturation greys it.
  const KvHandle screen = KvVantorImageCreateAndSetup(20, 12, 3, KV_CS_RGB, &err);
  ASSERT_EQ(KvApplyPrintPreviewWithVantorImage(proof, image, screen, 2, 3, 4, 300, 50, 50, 0, 50, curve.count,
                                               curve.k.data(), curve.l.data(), &err),
            1);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvVantorImageGetColorSpace(screen, &err), KV_CS_RGB);
  const std::vector<uint8_t> in = imagePixels(image), shown = imagePixels(screen);
  ASSERT_EQ(in.size(), shown.size());
  for (size_t i = 0; i < in.size(); ++i)
    EXPECT_NEAR(in[i], shown[i], 2) << i;
  // The same call with the saturation at 0 instead of the neutral 50, written over the proof just
  // checked.
  ASSERT_EQ(KvApplyPrintPreviewWithVantorImage(proof, image, screen, 2, 3, 4, 300, 0, 50, 0, 50, curve.count,
                                               curve.k.data(), curve.l.data(), &err),
            1);
  const uint8_t* dull = KvVantorImageGetRowPointer(screen, 0, &err) + 19 * 3;
  // The blue of the picture has blue minus red = 200 - 20 = 180; a duller colour brings the two
  // closer together.
  EXPECT_LT(dull[2] - dull[0], 200 - 20) << "less saturation, less chroma";

  // The image may be its own output.
  const KvHandle copy = openImage(dir + "/preview.tif", err);
  // The pixels grow from 3 to 4 samples, 720 to 960 bytes for this picture, while input and output
  // are the same handle.
  EXPECT_EQ(KvApplyPrintPreviewWithVantorImage(separation, copy, copy, 2, 3, 4, 300, 50, 50, 0, 50, curve.count,
                                               curve.k.data(), curve.l.data(), &err),
            1);
  EXPECT_EQ(KvVantorImageGetSamplesPerPixel(copy, &err), 4);

  // Refusals leave the output as it was.
  const KvHandle other = KvVantorImageCreateAndSetup(5, 5, 3, KV_CS_RGB, &err);
  // A curve of a single point; at least two are needed.
  const double one[1] = {0};
  // Each row spoils one thing in a call that is otherwise accepted: the output size, the black
  // type, the curve, the saturation, the kind of the transform handle or the output handle. NAN
  // has a code of its own, since it compares as neither below nor above a range.
  const struct {
    KvHandle transform, output;
    int32_t blackType, count;
    double saturation;
    const double *k, *l;
    int64_t code;
  } refusals[] = {
      {separation, other, 2, curve.count, 50, curve.k.data(), curve.l.data(), KV_ERR_BAD_PARAMETER},
      {separation, screen, 4, curve.count, 50, curve.k.data(), curve.l.data(), KV_ERR_BAD_PARAMETER},
      {separation, screen, 2, 1, 50, one, one, KV_ERR_BAD_PARAMETER},
      {separation, screen, 2, curve.count, 50, nullptr, curve.l.data(), KV_ERR_INVALID_PTR},
      {separation, screen, 2, curve.count, 101, curve.k.data(), curve.l.data(), KV_ERR_OUT_OF_RANGE},
      {separation, screen, 2, curve.count, NAN, curve.k.data(), curve.l.data(), KV_ERR_BAD_VALUE},
      {image, screen, 2, curve.count, 50, curve.k.data(), curve.l.data(), KV_ERR_TYPE_MISMATCH},
      {separation, 0, 2, curve.count, 50, curve.k.data(), curve.l.data(), KV_ERR_INVALID_HANDLE},
  };
  // What `screen` holds here is the greyed proof. Most of the refused calls aim at it, and it is
  // compared once after all of them.
  const std::vector<uint8_t> before = imagePixels(screen);
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.code);
    err = 0;
    EXPECT_EQ(KvApplyPrintPreviewWithVantorImage(r.transform, image, r.output, r.blackType, 3, 4, 300, r.saturation,
                                                 50, 0, 50, r.count, r.k, r.l, &err),
              0);
    EXPECT_EQ(err, r.code);
  }
  EXPECT_EQ(imagePixels(screen), before);
  // A CMYK picture needs its profile; a printer that is no CMYK profile is refused.
  const KvHandle bare = KvVantorImageCreateAndSetup(4, 4, 4, KV_CS_CMYK, &err);
  EXPECT_EQ(KvGetPrintPreviewTransformPerceptualCMYKWithVantorImage(labPath.h, cmykPath.h, bare, &err), 0);
  EXPECT_EQ(err, 100);
  // The same wrong kind of profile has two codes depending on its role: a CMYK file in the place
  // of the L*a*b* profile is a mismatch, an L*a*b* file in the place of the printer is not
  // supported.
  EXPECT_EQ(KvGetPrintPreviewTransformPerceptualLabWithVantorImage(cmykPath.h, image, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_EQ(KvGetPrintPreviewTransformPerceptualCMYKWithVantorImage(labPath.h, labPath.h, image, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  // The file-based preview refuses the proof, which has no printer.
  const Str picture(dir + "/preview.tif"), o(dir + "/o.tif");
  const double k3[3] = {0, 50, 100}, l3[3] = {100, 50, 0};
  // `err` sits in the middle of the arguments here, and the result is read from it alone. One path
  // serves as every output, so a single check shows that nothing was written.
  KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(proof, picture.h, o.h, o.h, o.h, o.h, o.h, 0, 3, 4, 4, k3,
                                                         l3, &err, 300, 50, 50, 0, 50);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/o.tif")));

  for (KvHandle h : {image, inks, screen, copy, other, bare})
    KvVantorImageClear(h);
  // Preview transforms have a release function of their own and are not released with the images.
  EXPECT_EQ(KvPrintPreviewTransformRelease(separation), 1);
  EXPECT_EQ(KvPrintPreviewTransformRelease(proof), 1);
}

namespace {

// What embedding a profile has to leave alone. `lines` holds decoded rows, so files can be
// compared even if they were compressed differently.
struct TiffTags {
  std::vector<std::vector<uint8_t>> lines;
  std::string description;
  float dpi = 0;
};

// A file that does not open gives the empty struct, so callers compare against contents and not
// against a return code.
TiffTags tiffTags(const std::string& path) {
  TiffTags tags;
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t)
    return tags;
  uint32_t h = 0;
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  // The text belongs to the open TIFF, so it is copied into the string before the file is closed.
  const char* text = nullptr;
  if (TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text) && text)
    tags.description = text;
  // libtiff leaves the variable alone if the tag is missing, so dpi stays 0, and the resolution
  // test takes that 0 as "no tag".
  TIFFGetField(t, TIFFTAG_XRESOLUTION, &tags.dpi);
  // Rows are read in order from the top, as compressed strips require, and from plane 0, which is
  // the whole picture for interleaved files.
  for (uint32_t y = 0; y < h; ++y) {
    tags.lines.emplace_back(static_cast<size_t>(TIFFScanlineSize(t)));
    TIFFReadScanline(t, tags.lines.back().data(), y, 0);
  }
  TIFFClose(t);
  return tags;
}

} // namespace

TEST(EngineImages, EmbeddingAProfileKeepsThePixelsAndReplacesTheFileInPlace) {
  const std::string dir = tempFolder("embed");
  // A CMYK chart page: resolution and patch-grid description to keep.
  std::vector<KvHandle> colours;
  // Six different inks, for example 10, 90, 5, 20 for i = 1.
  for (int i = 0; i < 6; ++i)
    colours.push_back(color(KV_CS_CMYK, {i * 10.0, 100 - i * 10.0, i * 5.0, 20}));
  int64_t err = 0;
  const KvHandle chart = KvTestChartGeneratorCreate(colours.data(), 6, &err);
  // The chart is saved after these handles are released, so it must not depend on them.
  for (KvHandle c : colours)
    KvColorRelease(c);
  const std::string page = dir + "/page.tif";
  const Str pagePath(page);
  ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, pagePath.h, 0, &err), 1);
  KvTestChartGeneratorRelease(chart);
  const TiffTags before = tiffTags(page);
  // The page starts without a profile, so the one found later can only come from the embedding.
  ASSERT_TRUE(tiffProfile(page).empty());

  const std::string printer = resourceProfile("CMYK-Profile.icc");
  const Str profile(printer);
  // Input and output are the same path: the engine has to be done with the source before the new
  // file takes its place.
  ASSERT_EQ(KvImageEmbedProfile(pagePath.h, profile.h, pagePath.h, &err), 1);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(tiffProfile(page), fileBytes(printer));
  const TiffTags after = tiffTags(page);
  EXPECT_EQ(after.lines, before.lines);
  EXPECT_EQ(after.description, before.description);
  EXPECT_FLOAT_EQ(after.dpi, before.dpi);
  // Another file: the source stays as it is.
  const Str copy(dir + "/copy.tif");
  ASSERT_EQ(KvImageEmbedProfile(pagePath.h, profile.h, copy.h, &err), 1);
  // The page has this profile already. Embedding it once more gives an identical file, so the
  // profile is replaced and not added a second time.
  EXPECT_EQ(fileBytes(dir + "/copy.tif"), fileBytes(page));

  // Refusals write nothing: a profile of another colour space, a file that
  // is no profile, a picture that is no TIFF, a missing picture.
  const std::vector<uint8_t> embedded = fileBytes(page);
  {
    QFile f(QString::fromStdString(dir + "/garbage.icc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a profile at all, only some words");
  }
  {
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString(dir + "/picture.png")));
  }
  struct Case {
    std::string image, profile;
    int64_t code;
  };
  // The output is the good page in each case, and it has to survive. The PNG is paired with an RGB
  // profile, so that its format is the one thing wrong with it.
  const Case cases[] = {{page, resourceProfile("sRGB-Profile.icc"), KV_ERR_COLORSPACE_MISMATCH},
                        {page, dir + "/garbage.icc", KV_ERR_OPEN_PROFILE},
                        {dir + "/picture.png", resourceProfile("sRGB-Profile.icc"), KV_ERR_IMAGE_INVALID_FILE_FORMAT},
                        {dir + "/missing.tif", printer, KV_ERR_FILE_OPEN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image + " " + c.profile);
    const Str in(c.image), p(c.profile), out(page);
    EXPECT_EQ(KvImageEmbedProfile(in.h, p.h, out.h, &err), 0);
    EXPECT_EQ(err, c.code);
    EXPECT_EQ(fileBytes(page), embedded);
  }
}

// A resolution tag no scan has (40000 ppi) is left out of the file a
// profile is embedded into; one within the limits is kept.
TEST(EngineImages, EmbeddingLeavesOutAResolutionBeyondAnyScans) {
  const std::string dir = tempFolder("resolution");
  const std::string printer = resourceProfile("sRGB-Profile.icc");
  // Both file names are used again in each round, so a round also overwrites the output of the one
  // before.
  for (const float ppi : {40000.0f, 32767.0f, 300.0f}) {
    SCOPED_TRACE(ppi);
    const std::string path = dir + "/scan.tif";
    // All but the resolution stays at the defaults, 8-bit RGB, which fits the sRGB profile that is
    // embedded.
    TiffLayout layout;
    layout.ppi = ppi;
    writeTestTiff(path, 2, 2, layout, randomBytes(2 * 2 * 3, 5));
    const Str in(path), profile(printer), out(dir + "/embedded.tif");
    int64_t err = 0;
    ASSERT_EQ(KvImageEmbedProfile(in.h, profile.h, out.h, &err), 1);
    ASSERT_EQ(err, 0);
    // The expected value follows the engine's constant, so a changed limit moves this check along
    // with it. 0 means that tiffTags found no resolution tag, not that a resolution of 0 was
    // written.
    EXPECT_FLOAT_EQ(tiffTags(dir + "/embedded.tif").dpi, ppi > float(KV_IMAGE_MAX_RESOLUTION) ? 0.0f : ppi);
  }
}
