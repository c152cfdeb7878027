// One paint of the measuring canvas at 1200 by 800: a chart-reader page of
// 36 by 36 patches (1296), every patch measured (the triangles) or none
// (the veil), the row glow on, on the real engine's display colours.
#include "EngineBenchEnvironment.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "MeasurementChart.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <QDir>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct DrawBenchEnvironment {
  DrawBenchEnvironment() : engine("measuring_draw_benchmarks") {
    engine.defaults("<entry key=\"highlightcolor\" value=\"0,200,0\"/>\n");
    // Glow pieces of a plausible size, so the selected row's frame is drawn.
    const QString display = engine.resources + "/graphics/measurement display";
    QDir().mkpath(display);
    for (const char* piece : {"TopLeftGlow", "TopRightGlow", "TopGlow", "BottomLeftGlow", "BottomRightGlow",
                              "BottomGlow", "LeftGlow", "RightGlow"}) {
      QImage glow(8, 8, QImage::Format_ARGB32);
      glow.fill(QColor(255, 255, 0, 120));
      glow.save(display + "/" + piece + ".png");
    }
    Extensions::setResourceFolderOverride(engine.resources);
    Preferences::Initialize("VIZi3");
  }
  enginebench::EngineApplication engine;
};

DrawBenchEnvironment& environment() {
  static DrawBenchEnvironment e;
  return e;
}

// The reader's page, measured when asked.
std::shared_ptr<kvChartMeasurementGrid> readerChart(bool measured) {
  constexpr int64_t side = 36;
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int64_t i = 0; i < side * side; ++i) {
    names << QStringLiteral("P%1").arg(i + 1);
    const double c = double(i % 11) * 10, m = double(i % 7) * 15, y = double(i % 5) * 25, k = double(i % 3) * 30;
    sources << std::make_shared<KvColorRef>(QVector<double>{c, m, y, k}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{95 - double(i % 90), m - 40, y - 50},
                                               Vantor::kvColorSpaceLab);
  }
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, side, side,
                                                        Vantor::KvInstrumentLayoutTypes(13), false);
  if (measured) {
    const auto page = chart->getPageAtIndex(0);
    for (const auto& patch : page->placedPatches()) {
      const auto lab = std::make_shared<KvColorRef>(QVector<double>{50, 10, -10}, Vantor::kvColorSpaceLab);
      page->setMeasurementForPatchAtID(patch->getIndex(), lab, QColor(120, 130, 140), KvColorRefPtr());
    }
  }
  return chart;
}

void drawReaderPage(benchmark::State& state) {
  environment();
  const bool measured = state.range(0) != 0;
  MeasurementChart canvas;
  canvas.resize(1200, 800);
  canvas.Event_Open();
  canvas.setNumberOfAveragingPasses(1);
  canvas.setMeasurementGrid(readerChart(measured), -1);
  canvas.setSelectedRow(3);
  QImage target(1200, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter g(&target);
    canvas.doDraw(&g);
    g.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  if (canvas.pageHasData != measured)
    state.SkipWithError("the page was not drawn as measured");
  canvas.Event_Close();
}
BENCHMARK(drawReaderPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
