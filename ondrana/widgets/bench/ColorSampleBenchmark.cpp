// Repainting a chart of 1,617 colour samples offscreen, split target and
// measured: the screen colours were worked out when the samples were made.
#include "widgets/ColorSample.h"
#include "core/DeviceColorValues.h"
#include "EngineBenchEnvironment.h"
#include "core/LabColorValue.h"
#include "core/Patch.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Fills 33 full rows of 49.
constexpr int kChartSamples = 1617;
constexpr int kSampleSide = 20;
constexpr int kSamplesPerRow = 49;

void BM_RepaintChartSamples(benchmark::State& state) {
  QGraphicsScene scene;
  for (int i = 0; i < kChartSamples; ++i) {
    KvCT::Patch patch;
    // The remainders keep each channel within 0 to 255: sample 40 gets red 280 % 256 = 24. The odd
    // factors make the colours repeat only after 256 samples.
    patch.addTargetColor(new KvCT::RgbColorValue((i * 7) % 256, (i * 13) % 256, (i * 17) % 256));
    // Lightness runs from 5 to 94, the other two coordinates from -60 to 59.
    patch.addMeasuredColor(eIlluminationM0,
                           new KvCT::LabColorValue(5 + (i * 7) % 90, -60 + (i * 13) % 120, -60 + (i * 17) % 120,
                                                   KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
    auto* sample = new ColorSample(patch, kSampleSide);
    // The pitch is 30, a gap of 10 between samples: sample 50 lands in column 1 of row 1, at (30,
    // 30).
    sample->setPos((i % kSamplesPerRow) * (kSampleSide + 10), (i / kSamplesPerRow) * (kSampleSide + 10));
    // The scene takes ownership and deletes the samples with itself.
    scene.addItem(sample);
  }
  const QRectF area = scene.itemsBoundingRect();
  QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
  // Only this loop is timed; building the samples and the image stays outside it.
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), area);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RepaintChartSamples)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  enginebench::EngineApplication engine("ondrana_color_sample_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
