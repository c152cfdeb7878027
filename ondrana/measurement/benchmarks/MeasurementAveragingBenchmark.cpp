// Averaging three measurement files of a 2,989-patch CMYK chart, each with
// M0, M1 and M2 spectra, as dropping them together on the measurement page
// does.
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "EngineBenchEnvironment.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kPatches = 2989;
constexpr WorkflowKind kWorkflowType = WorkflowKind::PrinterProfilePro;

// Returns null when the factory has no value for the space, so only the coordinates are guarded
// here.
KvCT::ColorValue* madeValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  if (value) value->setCoordinates(coordinates);
  return value;
}

// One file's chart: the same targets, readings that differ by file.
void fillMeasuredChart(TestChartInfo& chart, double shift) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < kPatches; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    // The remainders keep each ink between 0 and 100. Patch 15 gets 105 % 101 = 4, 195 % 101 = 94,
    // 435 % 101 = 31 and 45. All four depend only on i % 101, so patches 101 apart have the same
    // target.
    patch.addTargetColor(madeValue(KvCT::KvCS_CMYK, {double((i * 7) % 101), double((i * 13) % 101),
                                                     double((i * 29) % 101), double((i * 3) % 101)}));
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
      // The sine term keeps every band between 0.05 + 0.8 * 0.05 = 0.09 and 0.05 + 0.8 * 0.95 =
      // 0.81, while patch, condition and file each move its phase.
      std::vector<double> values;
      for (int band = 0; band < 36; ++band)
        values.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.17 * band + i * 0.9 + int(condition) * 0.3 + shift)));
      auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
      measured->addColorValue(madeValue(KvCT::KvCS_Spectral, values));
      patch.addMeasuredColor(measured);
    }
    patches.append(patch);
  }
  chart.colorSpace = 1;
  chart.setMeasurementDevice(3);
  chart.setPatches(patches, KvCT::kPatchKindCore);
  chart.setCalibrationStandard(kCalibrationStandardKvGA, kWorkflowType);
}

void BM_AverageThreeMeasurementFiles(benchmark::State& state) {
  // The instance made here is deleted after the loop, and the workflow type is set back there too,
  // so the state does not carry over to whatever runs next.
  WorkFlow::createInstance(kWorkflowType);
  WorkflowModel::setWorkflowType(kWorkflowType, 1);
  const QDir folder(vdt::test::makeTempFolder(QStringLiteral("averaging")));
  QStringList paths;
  // The three files differ only by phase shifts of 0, 0.05 and 0.1, so averaging has different
  // readings to combine for the same targets.
  for (int file = 0; file < 3; ++file) {
    TestChartInfo chart;
    fillMeasuredChart(chart, 0.05 * file);
    const QString path = folder.filePath(QStringLiteral("measured%1.mxf").arg(file));
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, true, 3));
    // The writing method is reached through the derived class; a null document also ends as null
    // here and skips the benchmark.
    auto* full = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
    if (!full || !full->saveMeasurementsAndWrite(chart, {})) {
      state.SkipWithError("the measurement files were not written");
      return;
    }
    paths << path;
  }
  TestChartInfo record;
  MeasurementModel model(nullptr, &record);
  for (auto _ : state) {
    QString error;
    // The patch count is checked as well as the result, so a pass that reports success with an
    // incomplete chart does not count as a timing.
    if (!model.averageMeasurementFiles(paths, error) || record.getCorePatches().size() != kPatches) {
      state.SkipWithError(error.isEmpty() ? "averaging failed" : qPrintable(error));
      // Leaving by break rather than return lets the clean-up after the loop run.
      break;
    }
  }
  delete WorkFlow::getInstance();
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
BENCHMARK(BM_AverageThreeMeasurementFiles)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(3.0));

}  // namespace

int main(int argc, char** argv) {
  // Constructed before any benchmark runs and destroyed when main returns, so it outlives all of
  // them, including the Qt objects they make.
  enginebench::EngineApplication engine("ondrana_measurement_averaging_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
