// A measured CMYK chart of 2,989 patches with 36-band spectra: loaded from
// this program's spectral CGATS, written as CIELab (the engine's
// conversions), and a four-page Tessvane chart description of as many
// patches imported, with Tessvane charts of many pages or many patches a
// page; the QA report of a 1,674-row print-QA comparison.
#include "formats/cgats/CGATSFile.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "core/ColorValue.h"
#include "core/Product.h"
#include "EngineBenchEnvironment.h"
#include "core/Logger.h"
#include "core/TestChartInfo.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "workflow/WorkflowModel.h"
#include "formats/cgats/XMLTessvaneFile.h"
#include "formats/cxf3/CxfFile.h"
#include "formats/cgats/tests/TessvaneCharts.h"
#include "formats/cxf3/tests/SpectralSheets.h"
#include "analysis/DataAnalysisModel.h"
#include "core/LabColorValue.h"
#include "analysis/MeasurementDetailModel.h"
#include "analysis/QADataReportWriter.h"
#include "analysis/StandardCriteria.h"
#include "workflow/WorkFlow.h"

#include <QStandardItemModel>
#include <QTextStream>
#include <deque>

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Must stay equal to kRows times kColumns, because measuredChart() lays the patches out row by
// row: the last one, 2988, lands on row 48 and column 60, the end of the grid. The load and import
// checks compare against this count too.
constexpr int kPatches = 2989;
constexpr int kRows = 49;
constexpr int kColumns = 61;  // 49 × 61 = 2,989

// Builds a colour value of the given space with its coordinates set. When the factory yields
// nothing for the space, the coordinates are skipped and the null is passed on.
KvCT::ColorValue* madeValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  if (value) value->setCoordinates(coordinates);
  return value;
}

// A smooth reflectance, 380..730 nm every 10 nm.
std::vector<double> reflectance(int patch) {
  // The sine term keeps the inner sum between 0.05 and 0.95, so a band lies between 0.09 and 0.81
  // and stays a possible reflectance. The patch number shifts the phase, which gives patches
  // different curves; band 0 of patch 0 is 0.05 + 0.8 × 0.5 = 0.45.
  std::vector<double> values;
  for (int i = 0; i < 36; ++i) values.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.17 * i + patch * 0.9)));
  return values;
}

// Builds the chart in memory with a CMYK target and one M1 spectrum per patch. It holds no L*a*b*
// values, so a writer that puts out CIELab has to work them out from the spectra.
TestChartInfo measuredChart() {
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setNumberPatchRows(kRows);
  chart.setNumberPatchColumns(kColumns);
  chart.setNumberPatchPages(1);
  chart.setCalibrationStandard(1, WorkflowKind::MeasureReferenceChart);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < kPatches; ++i) {
    KvCT::Patch patch;
    patch.location().setPage(1);
    // Integer division and remainder walk the grid along the rows, counted from 0: patch 60 is row
    // 0, column 60, and patch 61 is row 1, column 0.
    patch.location().setRow(i / kColumns);
    patch.location().setColumn(i % kColumns);
    // Since 101 is prime and divides none of the factors, each ink runs through all of 0 to 100
    // percent before it repeats. Patch 1 is 7, 13, 29, 3; patch 101 has the recipe of patch 0
    // again, but with another spectrum.
    patch.addTargetColor(madeValue(KvCT::KvCS_CMYK, {double((i * 7) % 101), double((i * 13) % 101),
                                                     double((i * 29) % 101), double((i * 3) % 101)}));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, &patch);
    measured->addColorValue(madeValue(KvCT::KvCS_Spectral, reflectance(i)));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  return chart;
}

QString benchFolder() { return vdt::test::makeTempFolder(QStringLiteral("cgats")); }

// The chart saved for M1 in the dialect; the file written, empty on failure.
QString savedFile(const QString& folder, TestChartInfo& chart, int dialect) {
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = dialect;
  options.selectedMeasurementCondition = 1;
  const QString path = folder + QStringLiteral("/chart.txt");
  std::unique_ptr<CGATSFile> writer(CGATSFile::saveFile(path, options));
  if (!writer || !writer->saveForCondition(path, chart, 1)) return QString();
  // Callers read the path that outputPath() gives for condition 1, the condition just saved, and
  // not the path handed to the writer.
  return CGATSFile::outputPath(path, 1);
}

// Detects the dialect and loads the file. The result is 0 on success, the reader's own code on
// failure, and -1 when no reader could be made, so callers need test for 0 alone.
int loadInto(const QString& file, TestChartInfo& chart) {
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(file, options));
  return reader ? reader->loadChart(file, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad) : -1;
}

// Times detection and loading together, since loadInto() opens a new reader on each pass. Making
// and saving the chart happen once, before the timed loop.
void BM_LoadSpectralChart(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  TestChartInfo chart = measuredChart();
  const QString file = savedFile(benchFolder(), chart, 0);
  TestChartInfo check;
  // One untimed load proves that the file comes back whole, so that the loop does not time a
  // reader that gives up early. An empty path ends the test before anything is loaded.
  if (file.isEmpty() || loadInto(file, check) != 0 || check.getNumberOfPatches() != kPatches) {
    state.SkipWithError("the spectral chart does not load back");
    return;
  }
  for (auto _ : state) {
    // The chart lives on the heap so that its destruction can be placed inside the paused stretch
    // below; a plain local would be destroyed while the clock runs.
    auto loaded = std::make_unique<TestChartInfo>();
    if (loadInto(file, *loaded) != 0) {
      state.SkipWithError("loading failed");
      return;
    }
    benchmark::DoNotOptimize(loaded->getNumberOfPatches());
    // Freeing the 2,989 patches is kept out of the load time.
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(QFile(file).size());
}
BENCHMARK(BM_LoadSpectralChart)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

// Times the conversion of the spectra and the writing of the file. Every pass overwrites the same
// path from the same chart, so disk writing is part of the figure.
void BM_WriteChartAsCIELab(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  TestChartInfo chart = measuredChart();
  const QString folder = benchFolder();
  for (auto _ : state) {
    if (savedFile(folder, chart, 1).isEmpty()) {
      state.SkipWithError("writing failed");
      return;
    }
  }
}
BENCHMARK(BM_WriteChartAsCIELab)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

// Four pages of 28 rows and 27 columns holding the 2,989 patches.
QByteArray tessvaneDocument() {
  QByteArray pages;
  int left = kPatches;
  for (int page = 1; page <= 4; ++page) {
    // Three pages of 748 leave 2989 - 2244 = 745 for the last. A page has 28 × 27 = 756 positions,
    // so each page also has a few positions without a patch: 8 on the first three and 11 on the
    // fourth.
    const int count = page < 4 ? 748 : left;
    left -= count;
    pages += QStringLiteral("<targetPage totalPatches=\"%1\" Priority=\"%2\" Rows=\"28\" Columns=\"27\" index=\"%3\">\n")
                 .arg(count)
                 .arg(QLatin1String("Row"))
                 .arg(page)
                 .toUtf8();
    // Patch_ID starts again at 1 on each page. The last ink is ten times the page number, so
    // patches with the same ID on different pages still differ: 10 percent on page 1, 40 on page
    // 4.
    for (int i = 0; i < count; ++i)
      pages += QStringLiteral("<patchSpec Patch_ID=\"%1\" deviceValues=\"%2 %3 %4 %5\"/>\n")
                   .arg(i + 1)
                   .arg((i * 7) % 101)
                   .arg((i * 13) % 101)
                   .arg((i * 29) % 101)
                   .arg(page * 10)
                   .toUtf8();
    pages += "</targetPage>\n";
  }
  return "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\" targetName=\"Large chart\">\n"
         "<DrevlinReference InkLimit=\"380\"/>\n"
         "<basePageDescription topMargin=\"0.5\" leftMargin=\"0.5\" bottomMargin=\"0.5\" rightMargin=\"0.5\" "
         "Orientation=\"Portrait\" Width=\"210\"/>\n"
         "<patchSpec patchHeight=\"7\" patchWidth=\"8\" intendedInstrument=\"Qe\"/>\n<pages>\n" +
         pages + "</pages>\n</root>\n";
}

// Times the construction of the importer, which copies the start chart, together with the load.
// The document is written once beforehand.
void BM_ImportTessvaneChart(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  const QString path = benchFolder() + QStringLiteral("/chart.xml");
  {
    // The block closes the file, and so flushes it, before the importer opens the same path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tessvaneDocument()) < 0) {
      state.SkipWithError("the document cannot be written");
      return;
    }
  }
  Logger* log = Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
  TestChartInfo start;
  {
    // As with the spectral chart, one untimed import checks that every patch arrives before any
    // time is taken.
    XMLTessvaneFile check(&start, log, WorkflowModel::session());
    if (!check.load(path) || check.chartInfo().getAllPatches().size() != kPatches) {
      state.SkipWithError("the document does not import whole");
      return;
    }
  }
  for (auto _ : state) {
    // On the heap, so that the importer and the chart it holds are freed while the timer is
    // paused.
    auto file = std::make_unique<XMLTessvaneFile>(&start, log, WorkflowModel::session());
    if (!file->load(path)) {
      state.SkipWithError("import failed");
      return;
    }
    state.PauseTiming();
    file.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportTessvaneChart)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

// Tessvane charts of many pages or many patches a page: the import's cost
// grows with the number of patches, however they are spread over pages.
void BM_ImportTessvanePages(benchmark::State& state, int perPage) {
  // The page count comes from the registered argument and the patches per page from the captured
  // one, so one body serves all three shapes of chart below.
  WorkflowModel::setWorkflowType(WorkflowKind::PatchSetEditor, 1);
  const int pages = int(state.range(0));
  const QString path = benchFolder() + QStringLiteral("/paged.xml");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tessvanecharts::pagedChart(pages, perPage)) < 0) {
      state.SkipWithError("the document cannot be written");
      return;
    }
  }
  Logger* log = Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
  TestChartInfo start;
  for (auto _ : state) {
    // The importer is a local here, so its destruction and the patch count check fall inside the
    // measured time, unlike in the four-page benchmark.
    XMLTessvaneFile file(&start, log, WorkflowModel::session());
    if (!file.load(path) || file.chartInfo().getAllPatches().size() != pages * perPage) {
      state.SkipWithError("the document does not import whole");
      return;
    }
  }
  // The fit is made against the total number of patches, not the number of pages: 30 pages of 400
  // count as 12,000. The cast makes the product a 64-bit one.
  state.SetComplexityN(qint64(pages) * perPage);
}
// 1,500 to 6,000 pages of one patch. Work repeated over all earlier pages for each new page would
// show here as a poor fit to the straight line.
BENCHMARK_CAPTURE(BM_ImportTessvanePages, OnePatchPages, 1)
    ->Arg(1500)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_ImportTessvanePages, PagesOf400Patches, 400)
    ->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// There is one size only, so no growth can be fitted; the time stands beside those of the paged
// charts.
BENCHMARK_CAPTURE(BM_ImportTessvanePages, OnePageOf40000Patches, 40000)->Arg(1)->Unit(benchmark::kMillisecond);

// The report of a Japan Color sized print-QA check: 1,674 rows with their
// swatches, two L*a*b* values, XYZ and the difference, and a summary.
void BM_WriteQAReport(benchmark::State& state) {
  WorkFlow::createInstance(WorkflowKind::PrinterQA);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
  analysis.setSelectedMeasurementCondition(1, eIlluminationM1);
  analysis.setSelectedMeasurementCondition(2, eIlluminationM1);
  // The table stores the addresses of these patches. A deque leaves its elements in place when it
  // grows at the end, where a vector would move them and leave the stored pointers dangling. It is
  // declared before the table, so it also outlives it.
  std::deque<KvCT::Patch> patches;
  QStandardItemModel table;
  for (int i = 0; i < 1674; ++i) {
    QList<QStandardItem*> items;
    // Two patches per row, a reference and a sample, which differ by 0.8 in L* and in nothing
    // else.
    for (double shift : {0.0, 0.8}) {
      KvCT::Patch& patch = patches.emplace_back();
      patch.addTargetColor(madeValue(KvCT::KvCS_CMYK, {double(i % 101), double((i * 7) % 101), 20, 5}));
      patch.addMeasuredColor(eIlluminationM1, new KvCT::LabColorValue(30.0 + (i % 60) + shift, (i % 40) - 20.0,
                                                                       (i % 50) - 25.0, 1, 0));
      auto* item = new QStandardItem;
      item->setData(QVariant::fromValue<QObject*>(&patch), MeasurementDetailModel::kPatchRole);
      items << item;
    }
    auto* difference = new QStandardItem;
    // A made-up difference between 0.8 and 1.6, not calculated from the two patches; the benchmark
    // needs numbers that vary, not true ones.
    difference->setData(0.8 + (i % 9) * 0.1, Qt::DisplayRole);
    items << difference;
    table.appendRow(items);
  }
  StandardCriteria criteria;
  for (int kind : {1, 2, 3, 4, 5, 9})
    criteria.insertTolerance(kind, new DeltaETolerance(QStringLiteral("Criterion %1").arg(kind), 2.0, 3.0));
  for (auto _ : state) {
    // A new string for each pass, so that the report does not grow from one pass to the next.
    QString html;
    QTextStream stream(&html);
    QADataReportWriter writer(&stream);
    writer.qaReport = true;
    writer.criteria = &criteria;
    writer.analysisModel = &analysis;
    writer.deviceColumns = 2;
    writer.writeReport(&table);
    stream.flush();
    benchmark::DoNotOptimize(html.size());
  }
}
BENCHMARK(BM_WriteQAReport)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

using Spectra = std::vector<std::vector<double>>;

// The 62 reflectances written at 10 and at 20 nm by `write` (into a file
// named by `ending`) and read back by `read`, the 20 nm file timed: the mean
// and largest CIEDE2000 (D50, 2 degrees) of its colours against the 10 nm
// file's, beside those of linear interpolation of the same values.
void readTwentyNanometreSpectra(benchmark::State& state, const char* ending,
                                const std::function<QByteArray(const Spectra&, int step)>& write,
                                const std::function<Spectra(const QString& path)>& read) {
  using namespace spectralsheets;
  const Spectra spectra = tenNanometreReflectances();
  const QString folder = benchFolder();
  // Returns the path only when the whole text was written, otherwise an empty string. For the 10
  // nm file a failure then surfaces in the size check below, since the readers return no spectra
  // for a file they cannot load.
  const auto writeFile = [&](const char* name, int step) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(name) + QLatin1String(ending));
    const QByteArray text = write(spectra, step);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? file.fileName() : QString();
  };
  const QString tenPath = writeFile("ten", 10);
  const QString twentyPath = writeFile("twenty", 20);
  const Spectra exact = read(tenPath);
  if (spectra.size() != 62 || exact.size() != spectra.size()) {
    state.SkipWithError("the 10 nm file does not read");
    return;
  }
  // Declared outside the loop because the spectra of the last pass are compared after the timing
  // ends.
  Spectra twenty;
  for (auto _ : state) {
    twenty = read(twentyPath);
    benchmark::DoNotOptimize(twenty.size());
  }
  // Both comparisons use the 10 nm file as read back, not the values in memory, so what the file
  // format itself loses is not counted against the 20 nm reading.
  const Differences sprague = colourDifferences(exact, twenty);
  const Differences linear =
      colourDifferences(exact, resampledFromTwenty(spectra, KvCT::SpectralColorValue::Interpolation::Linear));
  // A negative mean is the sign that no comparison could be made, for example because the spectra
  // do not match up.
  if (sprague.mean < 0 || linear.mean < 0) {
    state.SkipWithError("the colours cannot be compared");
    return;
  }
  state.counters["dE00_mean"] = sprague.mean;
  state.counters["dE00_max"] = sprague.max;
  state.counters["linear_dE00_mean"] = linear.mean;
  state.counters["linear_dE00_max"] = linear.max;
}

// A CGATS sheet of the reflectances (the CIE's test colour samples and
// prints of the simulated press), read as the pages read it.
void BM_ReadTwentyNanometreSheet(benchmark::State& state) {
  readTwentyNanometreSpectra(state, ".ti3", spectralsheets::spectralSheet, [](const QString& path) {
    Spectra out;
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(path, options));
    CGATSHeaderInfo header;
    QList<KvCT::Patch> patches;
    // No function to ask for a measurement condition is passed. Any failure returns an empty list,
    // which the caller notices by its size.
    if (!reader || reader->loadPatches(path, header, patches, {}) != 0) return out;
    for (const KvCT::Patch& patch : patches) out.push_back(spectralsheets::firstSpectrum(patch));
    return out;
  });
}
BENCHMARK(BM_ReadTwentyNanometreSheet)->Unit(benchmark::kMillisecond);

// The same reflectances as a CxF3 document of another program, read as the
// pages read it.
void BM_ReadTwentyNanometreCxf3Document(benchmark::State& state) {
  readTwentyNanometreSpectra(state, ".cxf", spectralsheets::spectralDocument, [](const QString& path) {
    Spectra out;
    CxfFile reader;
    QList<KvCT::Patch> patches;
    // The steps depend on each other in this order: the document is opened, then parsed, and only
    // then asked for its colours. The first that fails ends the chain with an empty result.
    if (!reader.open(path) || !reader.parse() ||
        !reader.getMeasuredColors(QStringLiteral("Measurement"), patches, eIlluminationNone))
      return out;
    for (const KvCT::Patch& patch : patches) out.push_back(spectralsheets::firstSpectrum(patch));
    return out;
  });
}
BENCHMARK(BM_ReadTwentyNanometreCxf3Document)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Built before any benchmark runs and kept until main returns, so the benchmarks run entirely
  // within its lifetime.
  enginebench::EngineApplication engine("ondrana_cgats_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The exit code is 0 even when a benchmark was skipped with an error; such a failure is seen in
  // the printed results.
  return 0;
}
