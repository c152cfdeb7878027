// One paint of the measuring canvas at 1200 by 800: a chart-reader page of
// 36 by 36 patches (1296), every patch measured (the triangles) or none
// (the veil), the row glow on, on the real engine's display colours.
#include "Binder.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "MeasurementChart.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

struct DrawBenchEnvironment {
  DrawBenchEnvironment() {
    vdt::test::isolateHome();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
    vdt::binder::vantor().reset();
    static int argc = 1;
    static char name[] = "measuring_draw_benchmarks";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    resources = vdt::test::makeTempFolder("Resources");
    QDir().mkpath(resources + "/profiles");
    const QDir shipped(QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles"));
    for (const QString& file : shipped.entryList(QDir::Files))
      QFile::copy(shipped.filePath(file), resources + "/profiles/" + file);
    QDir().mkpath(resources + "/defaults");
    vdt::test::writeFile(resources + "/defaults/defaults.xml",
                         "<?xml version=\"1.0\"?>\n<dictionary>\n"
                         "<entry key=\"highlightcolor\" value=\"0,200,0\"/>\n</dictionary>\n");
    // Glow pieces of a plausible size, so the selected row's frame is drawn.
    const QString display = resources + "/graphics/measurement display";
    QDir().mkpath(display);
    for (const char* piece : {"TopLeftGlow", "TopRightGlow", "TopGlow", "BottomLeftGlow", "BottomRightGlow",
                              "BottomGlow", "LeftGlow", "RightGlow"}) {
      QImage glow(8, 8, QImage::Format_ARGB32);
      glow.fill(QColor(255, 255, 0, 120));
      glow.save(display + "/" + piece + ".png");
    }
    Extensions::setResourceFolderOverride(resources);
    Preferences::Initialize("VIZi3");
  }
  std::unique_ptr<QApplication> application;
  QString resources;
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
