// A display run of 1,000 patches in each of the four patch roles with five
// flare readings, saved as a display workflow file and opened back.
#include "core/DisplayMeasurementInfo.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "EngineBenchEnvironment.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <memory>
#include <vector>

namespace {

constexpr int kPatchesPerRole = 1000;
constexpr int kFlareReadings = 5;

std::vector<double> spectrumOf(int i) {
  std::vector<double> values;
  for (int k = 0; k < 36; ++k)
    values.push_back(0.05 + 0.9 * double((i * 7 + k * 3) % 100) / 100.0);
  return values;
}

struct DisplayRun {
  DisplayRun() {
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    for (int role = 0; role < 4; ++role) {
      QList<KvCT::Patch> patches;
      for (int i = 0; i < kPatchesPerRole; ++i) {
        KvCT::Patch patch;
        patch.setPatchIndex(i);
        patch.addTargetColor(new KvCT::RgbColorValue(
            std::vector<double>{double((i * 37) % 256), double((i * 59 + role) % 256), double((i * 83) % 256)}));
        if (role >= 2)
          patch.addTargetColor(new KvCT::LabColorValue(std::vector<double>{50.0 + i % 40, i % 30 - 15.0, 10.0},
                                                       KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
        if (role == 2)
          patch.addTargetColor(new KvCT::SpectralColorValue(spectrumOf(i), KvCT::SpectralRange(36, 380.0, 10.0),
                                                            kCalibrationStandardKvGA));
        auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &patch);
        measured->addColorValue(new KvCT::XYZColorValue(std::vector<double>{1.0 + i * 0.05, 2.0 + i * 0.04, 3.0}));
        patch.addMeasuredColor(measured);
        patches.append(patch);
      }
      info.setPatches(role, patches);
    }
    for (int i = 0; i < kFlareReadings; ++i) {
      flare.push_back(std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr));
      flare.back()->addColorValue(new KvCT::XYZColorValue(std::vector<double>{0.2, 0.21 + 0.01 * i, 0.23}));
      pointers.push_back(flare.back().get());
    }
    info.setFlareMeasurements(pointers);
  }
  ~DisplayRun() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  DisplayMeasurementInfo info;
  DisplayProfileOptionsInfo options;
  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> flare;
  std::vector<KvCT::MeasuredColorValue*> pointers;
};

LogStream* benchLog() {
  static LogStream stream(QStringLiteral("DisplayFileBench"));
  return &stream;
}

QString runPath() { return vdt::test::makeTempFolder(QStringLiteral("displayfile")) + QStringLiteral("/run.dwxf"); }

bool save(DisplayRun& run, const QString& path) {
  Cxf3DisplayMeasurementFile file(benchLog());
  return file.save(run.options, run.info, path, true, WorkflowModel::workflowKind());
}

bool openWhole(const QString& path, DisplayMeasurementInfo& info, DisplayProfileOptionsInfo& options) {
  Cxf3DisplayMeasurementFile file(benchLog());
  if (!file.open(path, options, info, Cxf3DisplayMeasurementFile::kWorkflowStep))
    return false;
  for (int role = 0; role < 4; ++role)
    if (info.patches(role).size() != kPatchesPerRole || !info.hasMeasurements(role))
      return false;
  return int(info.flareMeasurements().size()) == kFlareReadings;
}

void BM_SaveDisplayRun(benchmark::State& state) {
  DisplayRun run;
  const QString path = runPath();
  DisplayMeasurementInfo check;
  DisplayProfileOptionsInfo options;
  if (!save(run, path) || !openWhole(path, check, options)) {
    state.SkipWithError("the run does not survive saving");
    return;
  }
  for (auto _ : state) {
    if (!save(run, path)) {
      state.SkipWithError("saving failed");
      return;
    }
  }
  state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_SaveDisplayRun)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

void BM_OpenDisplayRun(benchmark::State& state) {
  const QString path = runPath();
  {
    DisplayRun run;
    if (!save(run, path)) {
      state.SkipWithError("saving failed");
      return;
    }
  }
  WorkFlow::createInstance(WorkflowKind::DisplayProfile);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  for (auto _ : state) {
    auto info = std::make_unique<DisplayMeasurementInfo>();
    DisplayProfileOptionsInfo options;
    if (!openWhole(path, *info, options)) {
      state.SkipWithError("opening failed");
      break;
    }
    // The run's patches go away outside the figure.
    state.PauseTiming();
    info.reset();
    state.ResumeTiming();
  }
  delete WorkFlow::getInstance();
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
BENCHMARK(BM_OpenDisplayRun)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

}  // namespace

int main(int argc, char** argv) {
  enginebench::EngineApplication engine("ondrana_display_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
