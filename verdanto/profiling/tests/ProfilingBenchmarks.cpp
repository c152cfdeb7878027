// Speed of the review of an engine-built profile, of the session file and of
// the build-settings page's separation preview (run by hand on a Release
// build).
#include "Binder.h"
#include "Extensions.h"
#include "Preferences.h"
#include "ProfileConfiguration.h"
#include "ProfileReview.h"
#include "kvSessionData.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "profiling_benchmarks";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of its own: nothing of the user's is read or written.
    static QTemporaryDir home;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
      qputenv(var, home.path().toUtf8());
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    auto* a = new QApplication(argc, argv);
    Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"));
    Preferences::Initialize("VIZi3");
    return a;
  }();
  return *instance;
}

KvProfileRefPtr engineProfile() {
  // The generic CMYK profile of the bundle is built by this engine (from the
  // simulated press, creator "kvcm").
  return std::make_shared<KvProfileRef>(
      QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles/VDT Generic CMYK Profile.icc"));
}

QVector<kvMeasuredPatchPtr> patches(int count) {
  QVector<kvMeasuredPatchPtr> out;
  for (int i = 0; i < count; ++i) {
    const double v = (i % 101);
    auto source = std::make_shared<KvColorRef>(QVector<double>{v, 100 - v, v / 2, double(i % 7) * 10}, 9);
    auto patch = std::make_shared<kvMeasuredPatch>(i + 1, source, nullptr, QColor(0, 0, 0), false);
    patch->setMeasuredValue(std::make_shared<KvColorRef>(QVector<double>{100 - v * 0.8, v * 0.3, -v * 0.2}, 1),
                            QColor(255, 255, 255), nullptr);
    out << patch;
  }
  return out;
}

void ReviewSetProfile(benchmark::State& state) {
  app();
  ProfileReview page;
  const KvProfileRefPtr profile = engineProfile();
  for (auto _ : state)
    page.SetProfile(profile);
  state.counters["colours"] = page.reviewColours.size();
  state.counters["plotSteps"] = page.BG_Settings->L.size();
}
BENCHMARK(ReviewSetProfile)->Unit(benchmark::kMillisecond);

void SessionWrite2989(benchmark::State& state) {
  app();
  const auto list = patches(2989);
  const kvSessionData session(&list, 10, 95, 320, 50, 3, 4);
  QTemporaryDir dir;
  const QString file = dir.filePath("session.xml");
  for (auto _ : state)
    session.SaveToFile(file);
}
BENCHMARK(SessionWrite2989)->Unit(benchmark::kMillisecond);

void SessionRead2989(benchmark::State& state) {
  app();
  const auto list = patches(2989);
  QTemporaryDir dir;
  const QString file = dir.filePath("session.xml");
  kvSessionData(&list, 10, 95, 320, 50, 3, 4).SaveToFile(file);
  for (auto _ : state) {
    kvSessionData read(file);
    benchmark::DoNotOptimize(read.measuredPatches.size());
  }
}
BENCHMARK(SessionRead2989)->Unit(benchmark::kMillisecond);

// One preview computation of the 250 x 190 sample picture, as the delay's
// end runs it (target: under 300 ms).
void PreviewUpdate(benchmark::State& state) {
  app();
  ProfileConfiguration page;
  page.Event_Open();
  page.Timer2->stop();
  int curve = 0;
  for (auto _ : state) {
    // A new black curve each round, as an edit would bring.
    page.blackCurveType->setListIndex(curve++ % 5);
    page.DoUpdatePreview();
  }
  page.Timer2->stop();
  state.counters["width"] = page.separation[0]->getPicture().width();
  state.counters["height"] = page.separation[0]->getPicture().height();
}
BENCHMARK(PreviewUpdate)->Unit(benchmark::kMillisecond);

} // namespace
