// The cost of judging a large chart: the sixteen tests at three levels with
// the row order, and filling the results view's two lists.
#include "Extensions.h"
#include "Preferences.h"
#include "QCGroup.h"
#include "SanitizerDefaults.h"
#include "VerificationResults.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDomDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPatches = 2000;

QVector<kvMeasuredPatchPtr> bigChart() {
  QVector<kvMeasuredPatchPtr> out;
  for (int i = 0; i < kPatches; ++i) {
    auto p = std::make_shared<kvMeasuredPatch>(i + 1);
    auto d = p->getDelta();
    // Rows A.. with 40 columns, in a scrambled order.
    const int n = (i * 7919) % kPatches;
    d->Name = QString(QChar('A' + n / 40 % 26)) + (n / 1040 ? "A" : "") + QString::number(n % 40 + 1);
    d->DeltaE76 = d->DeltaECMC = d->DeltaE94 = d->DeltaE2000 = (n % 97) / 10.0;
    d->DeltaH = (n % 31) / 10.0;
    d->DeltaCh = (n % 23) / 10.0;
    d->referenceLabValues = {double(n % 100), 0, 0};
    d->MeasuredLabValues = {double(n % 100) + 0.5, 0, 0};
    d->SimulationColor = {QColor(n % 256, 100, 50), QColor(50, n % 256, 100)};
    out << p;
  }
  return out;
}

QDomElement allTests(QDomDocument& doc) {
  QDomElement e = doc.createElement("QCDescription");
  doc.appendChild(e);
  e.setAttribute("ToleranceSetNames", "A,B,C");
  for (int t = 0; t < QC::kTestCount; ++t)
    e.setAttribute(QC::testAttributes()[t], t == 9 || t == 12 ? "3,5,7,0.95" : "3,5,7");
  e.setAttribute("InGamutIDs", "A1,A2,A3,B1,B2,B3,C1,C2,C3,D1,D2,D3");
  return e;
}

void BM_TestsAndRowOrder(benchmark::State& state) {
  const auto patches = bigChart();
  QDomDocument doc;
  QC qc(allTests(doc), patches, 4, "", "");
  for (auto _ : state) {
    for (int level = 0; level < 3; ++level)
      for (int t = 0; t < QC::kTestCount; ++t) {
        double actual = 0, tolerance = 0;
        bool rounded = false;
        benchmark::DoNotOptimize(qc.GetTestResult(t, actual, tolerance, rounded, level));
      }
    benchmark::DoNotOptimize(QC::SortToRow(qc.getValues()));
  }
}
BENCHMARK(BM_TestsAndRowOrder)->Unit(benchmark::kMillisecond);

void BM_FillResultsView(benchmark::State& state) {
  const auto patches = bigChart();
  QTemporaryDir folder;
  // The menu bar the view refreshes reads the skin defaults.
  Extensions::setResourceFolderOverride(folder.path());
  QDir().mkpath(folder.path() + "/defaults");
  QFile defaults(folder.path() + "/defaults/defaults.xml");
  defaults.open(QIODevice::WriteOnly);
  defaults.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dictionary>"
                 "<entry key=\"workflowbackgroundcolor\" value=\"52,57,66\"/>"
                 "<entry key=\"workflowbackgroundcolordark\" value=\"36,40,47\"/></dictionary>");
  defaults.close();
  Preferences::Initialize("VIZi3");
  QDomDocument doc;
  QDomElement root = doc.createElement("Tolerances");
  doc.appendChild(root);
  QDomDocument one;
  root.appendChild(doc.importNode(allTests(one), true));
  const QString file = folder.path() + "/Big.qet";
  QFile out(file);
  out.open(QIODevice::WriteOnly);
  out.write(doc.toByteArray());
  out.close();
  const auto group = std::make_shared<QCGroup>(file, patches, 4);
  VerificationResults view;
  for (auto _ : state)
    view.SetTargetGroup(group);
}
BENCHMARK(BM_FillResultsView)->Unit(benchmark::kMillisecond);

} // namespace

// The view needs the application object, made before and destroyed after
// everything the benchmarks make.
int main(int argc, char** argv) {
  // A private home and skin: the benchmarks touch no user files.
  QTemporaryDir home;
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    qputenv(v, home.path().toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
