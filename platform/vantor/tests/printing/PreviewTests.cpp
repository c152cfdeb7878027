// Separation preview of a small sample image on a press profile.

#include "CreatorFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <array>

#include <tiffio.h>

using namespace vantor::test;

namespace {

// Left half a grey ramp from white to black, right half one colour (pure
// cyan-blue unless given).
void writeSample(const std::string& path, uint32_t w, uint32_t h, std::array<uint8_t, 3> right = {0, 160, 230}) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  std::vector<uint8_t> row(w * 3);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const bool grey = x < w / 2;
      const uint8_t v = static_cast<uint8_t>(255 - 255 * y / (h - 1));
      row[x * 3] = grey ? v : right[0];
      row[x * 3 + 1] = grey ? v : right[1];
      row[x * 3 + 2] = grey ? v : right[2];
    }
    TIFFWriteScanline(t, row.data(), y, 0);
  }
  TIFFClose(t);
}

std::vector<uint8_t> pixel(const std::string& path, uint32_t x, uint32_t y) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t)
    return {};
  uint32_t w = 0, h = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  std::vector<uint32_t> raster(w * h);
  TIFFReadRGBAImageOriented(t, w, h, raster.data(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(t);
  const uint32_t p = raster[y * w + x];
  return {static_cast<uint8_t>(TIFFGetR(p)), static_cast<uint8_t>(TIFFGetG(p)), static_cast<uint8_t>(TIFFGetB(p))};
}

// A press profile "full.icc" of the simulated press and the L*a*b* profile
// "lab.icc" that every preview starts from, written into the folder.
void writePreviewProfiles(const std::string& dir) {
  const Press press;
  Patches patches = pressPatches(vantor::generateTarget(5, 400, 328), press);
  Separation s;
  s.tableSize = 0;
  s.totalInk = 400;
  Reports reports;
  ASSERT_EQ(build(patches, dir + "/full.icc", s, reports), 0);
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  ASSERT_TRUE(cmsSaveProfileToFile(lab, (dir + "/lab.icc").c_str()));
  cmsCloseProfile(lab);
}

} // namespace

TEST(SeparationPreview, FiveTiffsFollowTheBlackCurve) {
  const std::string dir = vdt::test::makeTempFolder("preview").toStdString();
  ASSERT_NO_FATAL_FAILURE(writePreviewProfiles(dir));
  writeSample(dir + "/1_separation.tif", 40, 30);

  int64_t err = 0;
  Str labPath(dir + "/lab.icc"), cmykPath(dir + "/full.icc"), image(dir + "/1_separation.tif");
  KvHandle preview = KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(labPath.h, cmykPath.h, image.h, &err);
  ASSERT_EQ(err, 0);
  const char* names[] = {"comp.tiff", "c_comp.tiff", "m_comp.tiff", "y_comp.tiff", "k_comp.tiff"};
  auto apply = [&](int curveType, double limit) {
    const double* k = nullptr;
    const double* l = nullptr;
    int32_t n = 0;
    KvBlackGenerationGetPresetBlackCurve(curveType, &k, &l, &n, 5, limit);
    std::vector<double> kc(k, k + n), lc(l, l + n);
    Str a(dir + "/" + names[0]), b(dir + "/" + names[1]), c(dir + "/" + names[2]), d(dir + "/" + names[3]),
        e(dir + "/" + names[4]);
    KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(preview, image.h, a.h, b.h, c.h, d.h, e.h, 0, curveType, 4,
                                                           4, kc.data(), lc.data(), &err, 300, 50, 50, 0, 90);
    return err;
  };
  ASSERT_EQ(apply(7, 100), 0);
  for (const char* n : names)
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir + "/" + n))) << n;
  // A dark grey gets black with the heavy curve; the cyan-blue side gets cyan.
  const auto heavyK = pixel(dir + "/k_comp.tiff", 5, 22);
  ASSERT_EQ(heavyK.size(), 3u);
  const auto cyan = pixel(dir + "/c_comp.tiff", 35, 10);
  const auto magenta = pixel(dir + "/m_comp.tiff", 35, 10);
  const auto yellow = pixel(dir + "/y_comp.tiff", 35, 10);
  EXPECT_LT(cyan[0], 200);  // cyan is the main ink there
  EXPECT_LT(cyan[0], magenta[1]);
  EXPECT_LT(cyan[0], yellow[2]);
  EXPECT_EQ(cyan[1], 255);  // drawn in its tint
  const auto comp = pixel(dir + "/comp.tiff", 35, 10);
  EXPECT_GT(comp[2], comp[0]);  // blue-ish on screen
  ASSERT_EQ(apply(0, 100), 0);
  const auto lightK = pixel(dir + "/k_comp.tiff", 5, 22);
  EXPECT_LT(heavyK[0] + 20, lightK[0]);  // darker grey = more black
  // No black at all with a black limit of 0.
  ASSERT_EQ(apply(3, 0), 0);
  EXPECT_EQ(pixel(dir + "/k_comp.tiff", 5, 22)[0], 255);

  // Bad input: an unwritable output and a curve without its end point.
  Str bad("/nonexistent-folder/comp.tiff");
  const double k2[] = {0, 10, 20}, l2[] = {100, 50, 70};
  KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(preview, image.h, bad.h, bad.h, bad.h, bad.h, bad.h, 0, 3, 4, 4,
                                                         k2, l2, &err, 300, 50, 50, 0, 90);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t n = 0;
  KvBlackGenerationGetPresetBlackCurve(3, &k, &l, &n, 5, 90);
  KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(preview, image.h, bad.h, bad.h, bad.h, bad.h, bad.h, 0, 3, 4, 4,
                                                         k, l, &err, 300, 50, 50, 0, 90);
  EXPECT_EQ(err, KV_ERR_FILE_CREATE);
  EXPECT_TRUE(KvPrintPreviewTransformRelease(preview));
  Str missing(dir + "/missing.tif");
  EXPECT_EQ(KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(labPath.h, cmykPath.h, missing.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  EXPECT_EQ(KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(cmykPath.h, cmykPath.h, image.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
}

// The preview reads saturation and contrast back from the printer
// parameters, on their 0..100 scale with 50 keeping the image's colours:
// more saturation gives a more colourful composite, less a greyer one.
TEST(SeparationPreview, TakesThePrinterParametersSettings) {
  const std::string dir = vdt::test::makeTempFolder("preview-settings").toStdString();
  ASSERT_NO_FATAL_FAILURE(writePreviewProfiles(dir));
  // A muted warm tone (R - B = 50), well inside the press's gamut, so more
  // saturation shows.
  writeSample(dir + "/1_separation.tif", 40, 30, {150, 120, 100});
  int64_t err = 0;
  Str labPath(dir + "/lab.icc"), cmykPath(dir + "/full.icc"), image(dir + "/1_separation.tif");
  KvHandle preview = KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(labPath.h, cmykPath.h, image.h, &err);
  ASSERT_EQ(err, 0);
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t n = 0;
  KvBlackGenerationGetPresetBlackCurve(3, &k, &l, &n, 5, 90);
  const std::vector<double> kc(k, k + n), lc(l, l + n);
  const char* names[] = {"comp.tiff", "c_comp.tiff", "m_comp.tiff", "y_comp.tiff", "k_comp.tiff"};
  Str a(dir + "/" + names[0]), b(dir + "/" + names[1]), c(dir + "/" + names[2]), d(dir + "/" + names[3]),
      e(dir + "/" + names[4]);
  // The composite's spread of R, G and B on the coloured side, through
  // printer parameters holding the settings; -1 when the preview refused.
  auto spread = [&](double saturation, double contrast) {
    KvHandle params = KvProfilePrinterParamsCreate(&err);
    KvProfilePrinterParamsSetSaturation(params, saturation, &err);
    EXPECT_EQ(err, 0) << saturation;
    KvProfilePrinterParamsSetContrast(params, contrast, &err);
    EXPECT_EQ(err, 0) << contrast;
    const double sat = KvProfilePrinterParamsGetSaturation(params, &err);
    const double con = KvProfilePrinterParamsGetContrast(params, &err);
    KvProfilePrinterParamsRelease(params);
    KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(preview, image.h, a.h, b.h, c.h, d.h, e.h, 0, 3, 4, 4,
                                                           kc.data(), lc.data(), &err, 300, sat, con, 0, 90);
    if (err != 0)
      return -1;
    const auto p = pixel(dir + "/comp.tiff", 35, 10);
    return *std::max_element(p.begin(), p.end()) - *std::min_element(p.begin(), p.end());
  };
  const int neutral = spread(50, 50);
  EXPECT_NEAR(neutral, 50, 8);  // 50 keeps the picture's colour
  EXPECT_GT(spread(100, 50), neutral + 20);
  EXPECT_LT(spread(0, 50), neutral - 15);
  // The defaults of new parameters are the neutral settings.
  KvHandle fresh = KvProfilePrinterParamsCreate(&err);
  EXPECT_DOUBLE_EQ(KvProfilePrinterParamsGetSaturation(fresh, &err), 50);
  EXPECT_DOUBLE_EQ(KvProfilePrinterParamsGetContrast(fresh, &err), 50);
  KvProfilePrinterParamsRelease(fresh);
  // Values off the scale are refused, by the parameters and the preview.
  KvHandle params = KvProfilePrinterParamsCreate(&err);
  KvProfilePrinterParamsSetSaturation(params, 150, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  KvProfilePrinterParamsRelease(params);
  KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(preview, image.h, a.h, b.h, c.h, d.h, e.h, 0, 3, 4, 4,
                                                         kc.data(), lc.data(), &err, 300, 50, 101, 0, 90);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_TRUE(KvPrintPreviewTransformRelease(preview));
}
