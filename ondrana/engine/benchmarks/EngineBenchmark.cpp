// The engine wrapper on the real engine: the estimated L*a*b* of a CMYK chart
// of 2,989 patches through the built-in CMYK profile, and the separation
// preview of a 1000 x 750 picture.
#include "EngineBenchEnvironment.h"
#include "core/LabColorValue.h"
#include "core/ProfileSettingsInfo.h"
#include "core/ProfilesDirectory.h"
#include "engine/VantorSDKWrapper.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <QFile>
#include <QImage>

#include <cstdint>
#include <vector>

namespace {

// Times two jobs of the shared VantorSDKWrapper: converting CMYK patches to estimated L*a*b*, and
// drawing the separation preview of a ramp picture. Before its timed loop, each benchmark runs a
// plausibility check and skips with an error if that fails, so a call that returns early cannot
// pass for a fast one. The preview benchmarks write their own TIFF, load it into the wrapper and
// release the preview transforms on the way out, because the wrapper instance outlives a single
// run.
constexpr int kChartPatches = 2989;
constexpr int kPictureWidth = 1000;
constexpr int kPictureHeight = 750;

std::vector<std::vector<double>> cmykChart() {
  std::vector<std::vector<double>> chart;
  chart.reserve(kChartPatches);
  // The multipliers spread the inks over 0 to 100 without random numbers, so each run converts the
  // same values. Patch 20 gives 140 % 101 = 39, 260 % 101 = 58, 580 % 101 = 75 and 60. The rows
  // repeat after 101 patches.
  for (int i = 0; i < kChartPatches; ++i)
    chart.push_back({double((i * 7) % 101), double((i * 13) % 101), double((i * 29) % 101), double((i * 3) % 101)});
  return chart;
}

// Paper must come out light and full black dark, or the figures measure a
// failure.
bool estimatedLabWorks(VantorSDKWrapper* wrapper) {
  KvCT::LabColorValue paper, black;
  return wrapper->convertTargetColorToEstimatedLab({0, 0, 0, 0}, paper) &&
         wrapper->convertTargetColorToEstimatedLab({0, 0, 0, 100}, black) && paper.L() > 85 && black.L() < 40;
}

void BM_EstimatedLabOfCmykChart(benchmark::State& state) {
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  if (!estimatedLabWorks(wrapper)) {
    state.SkipWithError("CMYK values get no estimated L*a*b*");
    return;
  }
  const auto chart = cmykChart();
  KvCT::LabColorValue lab;
  for (auto _ : state) {
    for (const auto& device : chart) {
      if (!wrapper->convertTargetColorToEstimatedLab(device, lab)) {
        // The return has to follow: SkipWithError only marks the run as failed and does not leave
        // the loop.
        state.SkipWithError("a patch got no estimated L*a*b*");
        return;
      }
      benchmark::DoNotOptimize(lab.L());
    }
  }
  // Turns the rate into patches per second, as one iteration converts the whole chart.
  state.SetItemsProcessed(state.iterations() * kChartPatches);
}
BENCHMARK(BM_EstimatedLabOfCmykChart)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(3.0));

// An 8-bit RGB TIFF of colour ramps carrying the built-in sRGB profile.
bool writeRampPicture(const QString& path) {
  QFile profileFile(ProfilesDirectory::instance()->srgbProfile());
  if (!profileFile.open(QIODevice::ReadOnly))
    return false;
  const QByteArray icc = profileFile.readAll();
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  if (!tif)
    return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(kPictureWidth));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(kPictureHeight));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
  if (!icc.isEmpty())
    TIFFSetField(tif, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
  std::vector<uint8_t> row(size_t(kPictureWidth) * 3);
  // Without profile bytes no row is written, yet the code still reaches TIFFClose and the function
  // returns false.
  bool written = !icc.isEmpty();
  for (int y = 0; y < kPictureHeight && written; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      // The divisors are the last column and row, so the ramps reach both ends: x = 0 gives red 0
      // and x = 999 gives 255. Blue falls from 255 at the top left to 0 at the bottom right, where
      // x + y = 1748.
      row[size_t(x) * 3] = uint8_t(x * 255 / (kPictureWidth - 1));
      row[size_t(x) * 3 + 1] = uint8_t(y * 255 / (kPictureHeight - 1));
      row[size_t(x) * 3 + 2] = uint8_t(255 - (x + y) * 255 / (kPictureWidth + kPictureHeight - 2));
    }
    written = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
  }
  TIFFClose(tif);
  return written;
}

// The preview must fill the picture at its size and leave a colour in it.
bool previewWorks(VantorSDKWrapper* wrapper, int channel) {
  const ProfileSettingsInfo settings;
  QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  // Starting from black means a picture the wrapper leaves untouched has red 0 at the corner and
  // fails for every channel.
  picture.fill(Qt::black);
  wrapper->updateProfileSettingsPreview(settings, picture, channel);
  if (picture.size() != QSize(kPictureWidth, kPictureHeight))
    return false;
  // The top right pixel of the ramp picture has red 255, green 0 and blue 110, so its expected
  // result is known. The proof only has to keep it clearly red, while an ink channel must give
  // exactly 255.
  const QRgb corner = picture.pixel(kPictureWidth - 1, 0);
  return channel == 0 ? qRed(corner) > 150 : qRed(corner) == 255;
}

// Channel 0 is the colour proof, 1..4 an ink's coverage.
void BM_ProfileSettingsPreview(benchmark::State& state) {
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  const int channel = int(state.range(0));
  const QString path = vdt::test::makeTempFolder(QStringLiteral("preview")) + QStringLiteral("/ramps.tif");
  // The order matters: the file must exist before it is loaded, and the preview check draws from
  // the loaded picture. That check also makes one untimed call with the same default settings and
  // channel as the loop.
  if (!writeRampPicture(path) || !wrapper->loadPrintPreviewImage(path) || !previewWorks(wrapper, channel)) {
    wrapper->releasePrintPreviewTransforms();
    state.SkipWithError("the picture gets no separation preview");
    return;
  }
  const ProfileSettingsInfo settings;
  for (auto _ : state) {
    // Making and blackening a new picture is kept out of the measured time.
    state.PauseTiming();
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    state.ResumeTiming();
    wrapper->updateProfileSettingsPreview(settings, picture, channel);
    benchmark::DoNotOptimize(picture.constBits());
  }
  wrapper->releasePrintPreviewTransforms();
}
BENCHMARK(BM_ProfileSettingsPreview)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

// As above with the saturation moved between two values on every call, as
// the settings page does while a slider is dragged: nothing worked out for
// the call before can be taken over.
void BM_ProfileSettingsPreviewChangingSettings(benchmark::State& state) {
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  const int channel = int(state.range(0));
  const QString path = vdt::test::makeTempFolder(QStringLiteral("preview")) + QStringLiteral("/ramps.tif");
  if (!writeRampPicture(path) || !wrapper->loadPrintPreviewImage(path) || !previewWorks(wrapper, channel)) {
    wrapper->releasePrintPreviewTransforms();
    state.SkipWithError("the picture gets no separation preview");
    return;
  }
  ProfileSettingsInfo settings;
  bool high = false;
  for (auto _ : state) {
    state.PauseTiming();
    // The first call gets 60, the next 40, then 60 again, so neighbouring calls never share a
    // saturation.
    high = !high;
    settings.setSaturation(high ? 60 : 40);
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    state.ResumeTiming();
    wrapper->updateProfileSettingsPreview(settings, picture, channel);
    benchmark::DoNotOptimize(picture.constBits());
  }
  wrapper->releasePrintPreviewTransforms();
}
BENCHMARK(BM_ProfileSettingsPreviewChangingSettings)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

}  // namespace

int main(int argc, char** argv) {
  // Constructed before any benchmark runs and destroyed only when main returns, so it spans every
  // use of the wrapper.
  enginebench::EngineApplication engine("ondrana_engine_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
