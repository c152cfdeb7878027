// The settings page's print preview: a slider change on the page renders a
// 1000 x 750 picture anew through the settings, as the user sees it.
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "core/ProfileSettingsInfo.h"
#include "core/ProfilesDirectory.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <vector>

namespace settingspreviewbench {

// A colourful RGB picture carrying the sRGB profile.
bool writePicture(const QString& path, int width, int height) {
  // The profile is read before the TIFF is opened, so a missing profile returns without leaving a
  // picture file behind.
  QFile profile(ProfilesDirectory::instance()->srgbProfile());
  if (!profile.open(QIODevice::ReadOnly))
    return false;
  const QByteArray icc = profile.readAll();
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  if (!tif)
    return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The whole picture is one strip, so the rows are written in order from 0.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
  TIFFSetField(tif, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
  std::vector<uint8_t> row(size_t(width) * 3);
  bool written = true;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer ramps: red rises with x, green with y, and blue falls as red rises. At width 1000,
      // x = 500 gives red 127 and blue 128, and the last column gives red 254 and blue 1.
      row[size_t(x) * 3] = uint8_t(255 * x / width);
      row[size_t(x) * 3 + 1] = uint8_t(255 * y / height);
      row[size_t(x) * 3 + 2] = uint8_t(255 - 255 * x / width);
    }
    // After one failed row the && skips the remaining writes, but the loop still ends normally and
    // the file is closed.
    written = written && TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
  }
  TIFFClose(tif);
  return written;
}

void BM_SliderChangeRefreshesThePreview(benchmark::State& state) {
  QTemporaryDir folder;
  const QString picture = folder.path() + QStringLiteral("/picture.tif");
  // The size has to agree with the 1000 x 750 checked after updateImage().
  if (!writePicture(picture, 1000, 750)) {
    state.SkipWithError("the picture could not be written");
    return;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  ProfileSettingsInfo settings;
  settings.setDefaults(true);
  TestChartInfo chart;
  REZInfo rez;
  PrinterProfileSettingsModel model(nullptr, &settings, &chart, &rez, nullptr);
  model.setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  PrinterProfileSettingsView page(&model);
  page.resize(1100, 900);
  page.updateImage(picture);
  // Read straight after updateImage() with no event loop in between, so the preview has to be
  // ready when that call returns.
  if (page.printPreview().size() != QSize(1000, 750)) {
    state.SkipWithError("the picture was not previewed");
    return;
  }
  float limit = 300;
  for (auto _ : state) {
    // Alternates 280 and 300, starting with 280, so no pass repeats the limit before it. Both are
    // whole numbers that a float holds exactly, which makes the == reliable.
    limit = limit == 300 ? 280 : 300;
    page._inkLimitTss->setData(limit);
    // Emitted by hand after setData(), so a slot that reads the slider finds the new limit already
    // in place.
    emit page._inkLimitTss->dataChanged(limit);
    // The key is read to keep the preview in use. Its value is not compared with the one from the
    // pass before.
    benchmark::DoNotOptimize(page.printPreview().cacheKey());
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
BENCHMARK(BM_SliderChangeRefreshesThePreview)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

} // namespace settingspreviewbench
