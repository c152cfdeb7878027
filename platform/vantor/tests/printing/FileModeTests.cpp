// The files of the printing half (printer profiles built on the worker
// thread, chart pages, separation previews) are ordinary files: 0666 less the
// umask, and the umask is never changed to find that out.

#include "CreatorFixture.h"
#include "TestSupport.h"
#include "UmaskProbe.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <QDir>

#include <tiffio.h>

using namespace vantor::test;
using vdt::test::fileMode;
using vdt::test::ScopedUmask;
using vdt::test::umaskChanges;

namespace {

// Writes an 8 by 4 RGB image in which every sample is 128, the input for the separation preview.
// The function returns void because ASSERT_NE leaves it with a plain return.
void writeRgbSample(const std::string& path) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 8u);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, 4u);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  // One row is 8 pixels of 3 interleaved samples, 24 bytes, which must agree with the width,
  // sample count and contiguous layout set above. The same buffer serves for all 4 rows.
  std::vector<uint8_t> row(8 * 3, 128);
  for (uint32_t y = 0; y < 4; ++y)
    TIFFWriteScanline(t, row.data(), y, 0);
  TIFFClose(t);
}

// QDir::Hidden makes dot files show up too, so a leftover with a hidden name would also break the
// final comparison. Sorting lets the result be compared with a fixed list.
QStringList entries(const std::string& dir) {
  QStringList names = QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden);
  names.sort();
  return names;
}

} // namespace

TEST(PrintingFiles, ProfilesChartsAndPreviewsAreOrdinaryFiles) {
  // 0666 with the bits of 027 cleared is 0640, the mode expected below. The mask is set before the
  // counter is read, so setting it cannot count as a change made by the engine.
  ScopedUmask scoped(027);
  const int changesBefore = umaskChanges();
  const std::string dir = vdt::test::makeTempFolder("modes").toStdString();

  // A printer profile, written by the build's worker thread.
  const Press press;
  Patches patches = pressPatches(vantor::generateTarget(0, 400, 50), press);
  Separation s;
  s.tableSize = 0;
  s.totalInk = 400;
  Reports reports;
  // Fatal on failure, because the preview further down reads press.icc as its CMYK profile.
  ASSERT_EQ(build(patches, dir + "/press.icc", s, reports), 0);
  EXPECT_EQ(fileMode((dir + "/press.icc").c_str()), 0640);

  // A chart page as TIFF and as PDF.
  std::vector<KvHandle> colours;
  for (const auto& p : vantor::generateTarget(0, 400, 50))
    colours.push_back(color(KV_CS_CMYK, {p[0], p[1], p[2], p[3]}));
  int64_t err = 0;
  KvHandle chart = KvTestChartGeneratorCreate(colours.data(), static_cast<int32_t>(colours.size()), &err);
  // The colour handles are released before the chart is checked, so a failed creation does not
  // leak them. The saves below therefore rely on the chart not needing the caller's handles any
  // more.
  for (KvHandle c : colours)
    KvColorRelease(c);
  ASSERT_GT(chart, 0);
  Str tif(dir + "/chart.tif"), pdf(dir + "/chart.pdf"), cgats(dir + "/chart.txt");
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart, tif.h, 0, &err), 1);
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart, pdf.h, 1, &err), 1);
  KvTestChartSave(chart, cgats.h, &err);
  EXPECT_EQ(err, 0);
  KvTestChartGeneratorRelease(chart);
  for (const char* name : {"chart.tif", "chart.pdf", "chart.txt"})
    EXPECT_EQ(fileMode((dir + "/" + name).c_str()), 0640) << name;

  // The five pictures of a separation preview.
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  ASSERT_TRUE(cmsSaveProfileToFile(lab, (dir + "/lab.icc").c_str()));
  cmsCloseProfile(lab);
  writeRgbSample(dir + "/sample.tif");
  Str labPath(dir + "/lab.icc"), cmykPath(dir + "/press.icc"), image(dir + "/sample.tif");
  KvHandle preview = KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(labPath.h, cmykPath.h, image.h, &err);
  ASSERT_EQ(err, 0);
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t n = 0;
  KvBlackGenerationGetPresetBlackCurve(3, &k, &l, &n, 5, 90);
  // The order matters: these become the arguments a to e of the preview call, composite first,
  // then one file per ink.
  const char* names[] = {"comp.tiff", "c_comp.tiff", "m_comp.tiff", "y_comp.tiff", "k_comp.tiff"};
  Str a(dir + "/" + names[0]), b(dir + "/" + names[1]), c(dir + "/" + names[2]), d(dir + "/" + names[3]),
      e(dir + "/" + names[4]);
  KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(preview, image.h, a.h, b.h, c.h, d.h, e.h, 0, 3, 4, 4, k, l,
                                                         &err, 300, 50, 50, 0, 90);
  EXPECT_EQ(err, 0);
  KvPrintPreviewTransformRelease(preview);
  for (const char* name : names)
    EXPECT_EQ(fileMode((dir + "/" + name).c_str()), 0640) << name;

  // Compared while the scoped umask is still in force, so restoring it at the end of the test does
  // not enter the count.
  EXPECT_EQ(umaskChanges(), changesBefore);
  // Nothing but the files asked for: no temporary file stayed behind.
  EXPECT_EQ(entries(dir), QStringList({"c_comp.tiff", "chart.pdf", "chart.tif", "chart.txt", "comp.tiff", "k_comp.tiff", "lab.icc",
                                       "m_comp.tiff", "press.icc", "sample.tif", "y_comp.tiff"}));
}
