// The cost of judging a large chart: the sixteen tests at three levels with
// the row order, filling the results view's two lists, and printing the
// report of a large chart.
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "PrintDialogs.h"
#include "PrintJob.h"
#include "PrinterSetup.h"
#include "ValidationReport.h"
#include "Preferences.h"
#include "QCGroup.h"
#include "SanitizerDefaults.h"
#include "VerificationResults.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDomDocument>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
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
    // 7919 shares no factor with 2,000, so n takes each value from 0 to 1999 once and no name
    // repeats. For i = 1, n is 1919: row 47 gives the letter V, 1919 / 1040 is not zero and adds
    // an A, and 1919 % 40 + 1 is 40, so the patch is VA40.
    d->Name = QString(QChar('A' + n / 40 % 26)) + (n / 1040 ? "A" : "") + QString::number(n % 40 + 1);
    // Runs from 0 to 9.6, so patches fall on both sides of each of the tolerances 3, 5 and 7 that
    // allTests sets.
    d->DeltaE76 = d->DeltaECMC = d->DeltaE94 = d->DeltaE2000 = (n % 97) / 10.0;
    d->DeltaH = (n % 31) / 10.0;
    d->DeltaCh = (n % 23) / 10.0;
    // The Lab pairs differ by 0.5 in lightness only. The differences stored above are not computed
    // from them.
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
  // Three names for three levels: each tolerance string below starts with one figure per level, in
  // this order.
  e.setAttribute("ToleranceSetNames", "A,B,C");
  // Tests 9 and 12 are quantiles and carry their fraction, 0.95, after the three levels.
  for (int t = 0; t < QC::kTestCount; ++t)
    e.setAttribute(QC::testAttributes()[t], t == 9 || t == 12 ? "3,5,7,0.95" : "3,5,7");
  e.setAttribute("InGamutIDs", "A1,A2,A3,B1,B2,B3,C1,C2,C3,D1,D2,D3");
  return e;
}

void BM_TestsAndRowOrder(benchmark::State& state) {
  const auto patches = bigChart();
  QDomDocument doc;
  // Built once outside the loop, so reading the tolerances is not part of the time. The 4 is the
  // instrument layout type.
  QC qc(allTests(doc), patches, 4, "", "");
  for (auto _ : state) {
    for (int level = 0; level < 3; ++level)
      for (int t = 0; t < QC::kTestCount; ++t) {
        double actual = 0, tolerance = 0;
        bool rounded = false;
        // DoNotOptimize keeps the compiler from dropping a call whose result nobody reads.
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
  // Closing flushes the file, so the entries are on disk before Preferences::Initialize.
  defaults.close();
  Preferences::Initialize("VIZi3");
  QDomDocument doc;
  QDomElement root = doc.createElement("Tolerances");
  doc.appendChild(root);
  // allTests makes its element the root of the document it is given, and doc already has
  // Tolerances as its root. The set is therefore built in a document of its own and copied in,
  // attributes included.
  QDomDocument one;
  root.appendChild(doc.importNode(allTests(one), true));
  const QString file = folder.path() + "/Big.qet";
  QFile out(file);
  out.open(QIODevice::WriteOnly);
  out.write(doc.toByteArray());
  // The group below is made from this path, so the file must be complete and closed first.
  out.close();
  const auto group = std::make_shared<QCGroup>(file, patches, 4);
  // Declared after the folder, so the view is destroyed before the folder is removed.
  VerificationResults view;
  for (auto _ : state)
    view.SetTargetGroup(group);
}
BENCHMARK(BM_FillResultsView)->Unit(benchmark::kMillisecond);

// The report of a 1,617-patch chart laid out and drawn into a 600 dpi PDF:
// run over the set, then every page into one print job.
void BM_ReportToPdf(benchmark::State& state) {
  constexpr int kReportPatches = 1617;
  auto patches = bigChart();
  // Drops the last 383 patches of the scrambled order, so the missing places are scattered over
  // the rows and are not simply the last ones.
  patches.resize(kReportPatches);
  QTemporaryDir folder;
  QDir().mkpath(folder.path() + "/graphics/verification");
  QImage logo(400, 126, QImage::Format_RGB32);
  logo.fill(QColor(20, 90, 160));
  // The logo is saved and the folder override set before the graphics library is set up again.
  logo.save(folder.path() + "/graphics/verification/VerdantoLogo.png");
  Extensions::setResourceFolderOverride(folder.path());
  GraphicsLibrary::Reset();
  GraphicsLibrary::Setup();
  QDomDocument doc;
  QC qc(allTests(doc), patches, 4, "", "");
  Reports::PrinterSetup setup;
  setup.Printer().setOutputFormat(QPrinter::PdfFormat);
  // At the 600 dpi set below, a Letter page is 5100 by 6600 dots. Margins of 150 dots on each side
  // leave 4800 by 6300.
  setup.Printer().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
  setup.Printer().setResolution(600);
  setup.MaxHorizontalResolution = setup.MaxVerticalResolution = -1;
  const QString file = folder.path() + "/report.pdf";
  int pages = 0;
  for (auto _ : state) {
    // A new report in each pass, so the whole layout is timed along with the drawing.
    ValidationReport report;
    if (!report.Run(&qc, &setup)) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop.
      state.SkipWithError("the report did not run");
      break;
    }
    auto printer = Reports::JobPrinter(setup, file);
    // The job works on the printer by reference, so the printer is declared first and outlives it.
    Reports::PrintJob job(*printer);
    job.AddDocument(report.Document());
    if (!job.Finish()) {
      state.SkipWithError("the PDF was not written");
      break;
    }
    pages = report.Document().PageCount();
  }
  state.counters["pages"] = pages;
  // The temporary folder goes when this function returns, so the override and the graphics library
  // are moved off it first.
  Extensions::setResourceFolderOverride(QString());
  GraphicsLibrary::Reset();
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace

// The view needs the application object, made before and destroyed after
// everything the benchmarks make.
int main(int argc, char** argv) {
  // A private home and skin: the benchmarks touch no user files.
  QTemporaryDir home;
  // Set before QApplication is made, because Qt reads its platform and paths from the environment.
  // The offscreen platform needs no display.
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    qputenv(v, home.path().toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication takes its own options out of argv first; the benchmark library then parses what
  // remains.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
