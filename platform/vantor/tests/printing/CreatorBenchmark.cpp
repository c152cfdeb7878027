// Build time of a printer profile from 1,617 patches (A2B grid 17, B2A 33),
// on 1, 2, 4, 8 and 15 threads, and of a CMYK device link of 17 grid points
// (83,521 nodes) on 1, 2, 8, 13 and 15 (hold the process to as many cores
// with taskset); then both beside other programs that keep cores busy, on
// one thread and on all cores.

#include "BusyCores.h"
#include "PressModel.h"
#include "creator/ProfileBuilder.h"
#include "links/LinkBuilder.h"
#include "charts/TestChart.h"
#include "targets/TargetGeneration.h"

#include "VantorPrinting.h"
#include "VantorProfiling.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The least of the repetitions (--benchmark_repetitions=3).
double least(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

std::vector<vantor::creator::Sample> printerSamples() {
  const vantor::test::Press press;
  // Type 9's set trimmed to 1,617 patches: an ECI-sized measurement.
  const auto chart = vantor::generateTarget(9, 320, 1617);
  std::vector<vantor::creator::Sample> samples;
  for (const auto& c : chart)
    samples.push_back({{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100}, press(c)});
  return samples;
}

// The build's share of its CPU time spent in the kernel, and that time.
void countCpu(benchmark::State& state, const vantor::test::CpuTimes& before) {
  const vantor::test::CpuTimes after = vantor::test::CpuTimes::now();
  const double user = after.user - before.user, system = after.system - before.system;
  state.counters["cpu_s"] = user + system;
  state.counters["system"] = user + system > 0 ? system / (user + system) : 0;
}

void buildPrinterProfiles(benchmark::State& state, int threads) {
  const std::vector<vantor::creator::Sample> samples = printerSamples();
  char dir[] = "/tmp/vantor-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(dir) + "/bench.icc";
  vantor::creator::BuildSettings settings;
  settings.totalInk = 320;
  settings.aToBGrid = 17;
  settings.bToAGrid = 33;
  vantor::creator::BuildContext context;
  context.threads = threads;
  const vantor::test::CpuTimes before = vantor::test::CpuTimes::now();
  for (auto _ : state) {
    const int64_t status = vantor::creator::buildPrinterProfile(samples, settings, path, context);
    if (status != 0)
      state.SkipWithError("build failed");
  }
  countCpu(state, before);
  unlink(path.c_str());
  rmdir(dir);
}

void BM_BuildPrinterProfile1617(benchmark::State& state) { buildPrinterProfiles(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_BuildPrinterProfile1617)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->ComputeStatistics("min", least);

// A CMYK -> CMYK device link of 17 grid points between two presses, each
// read on a 530-patch chart: the fits of both sides, then every node
// mapped and separated.
void buildDeviceLinks(benchmark::State& state, int threads) {
  const vantor::test::Press input(0.55, 0.7), output(0.3, 0.45);
  vantor::links::Settings settings;
  for (const auto& c : vantor::generateTarget(6, 320, 530)) {
    const vantor::creator::Device d{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100};
    settings.target.samples.push_back({d, input(c)});
    settings.source.samples.push_back({d, output(c)});
  }
  settings.inkLimit = 320;
  settings.grid = 17;
  vantor::creator::BuildContext context;
  context.threads = threads;
  const vantor::test::CpuTimes before = vantor::test::CpuTimes::now();
  for (auto _ : state) {
    const vantor::links::LinkTable table = vantor::links::computeLink(settings, context);
    benchmark::DoNotOptimize(table.nodes.data());
  }
  countCpu(state, before);
}

void BM_BuildDeviceLink17(benchmark::State& state) { buildDeviceLinks(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_BuildDeviceLink17)->Arg(1)->Arg(2)->Arg(8)->Arg(13)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->ComputeStatistics("min", least);

// The two builds beside other programs: `busy` per cent of the cores kept
// busy by one spinning process each (50: seven of fifteen; 200: two on
// every core), on one thread or on every core (`threads` 0). Parallel work
// that waits on a member another program holds up loses to one core here;
// "system" is the share of the build's CPU time spent in the kernel.
void besideBusyCores(benchmark::internal::Benchmark* b) {
  b->ArgNames({"threads", "busy"})
      ->ArgsProduct({{1, 0}, {50, 100, 200}})
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->ComputeStatistics("min", least);
}

void BM_BuildPrinterProfile1617BesideBusyCores(benchmark::State& state) {
  const vantor::test::BusyCores busy(static_cast<int>(state.range(1)));
  buildPrinterProfiles(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BuildPrinterProfile1617BesideBusyCores)->Apply(besideBusyCores);

void BM_BuildDeviceLink17BesideBusyCores(benchmark::State& state) {
  const vantor::test::BusyCores busy(static_cast<int>(state.range(1)));
  buildDeviceLinks(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BuildDeviceLink17BesideBusyCores)->Apply(besideBusyCores);

// The same build as the profiling program runs it: through the exported
// call, with the chart's CxF3 stream embedded, metadata and a progress
// control.
void BM_BuildEmbeddingPrinterProfile1617(benchmark::State& state) {
  const vantor::test::Press press;
  const auto chart = vantor::generateTarget(9, 320, 1617);
  std::vector<KvHandle> targets, readings;
  int64_t err = 0;
  for (const auto& c : chart) {
    const double device[4] = {c[0], c[1], c[2], c[3]};
    const auto lab = press(c);
    const double reading[3] = {lab.L, lab.a, lab.b};
    targets.push_back(KvColorCreate(device, 4, KV_CS_CMYK, 0, &err));
    readings.push_back(KvColorCreate(reading, 3, KV_CS_LAB, 0, &err));
  }
  const KvHandle stream = KvCxf3OpenStream(&err);
  const KvHandle targetGroup = KvUniStringCreate("Target"), readingGroup = KvUniStringCreate("Measurement");
  const auto count = static_cast<int32_t>(chart.size());
  KvCxf3AddColors(stream, targetGroup, targets.data(), count, 0, nullptr, &err);
  KvCxf3AddColors(stream, readingGroup, readings.data(), count, 0, nullptr, &err);
  const KvHandle params = KvProfilePrinterParamsCreate(&err);
  const KvHandle ink = KvInkLimitCreate(KV_CS_CMYK, 320, &err);
  KvProfilePrinterParamsSetInkLimit(params, ink, &err);
  KvProfilePrinterParamsSetTableSizeAToBWithEnum(params, 2, KV_CS_CMYK, &err);  // 17
  KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, 2, &err);              // 33
  KvProfilePrinterParamsSetEnableCxfData(params, 1, &err);
  const KvHandle map = KvNameValueMapCreate(&err);
  const KvHandle key = KvUniStringCreate("CreatorApp"), value = KvUniStringCreate("Ondrana");
  KvNameValueMapAddValue(map, key, value, &err);
  char dir[] = "/tmp/vantor-bench-XXXXXX";
  if (err != 0 || !mkdtemp(dir)) {
    state.SkipWithError("no chart or temporary folder");
    return;
  }
  const std::string file = std::string(dir) + "/bench.icc";
  const KvHandle path = KvUniStringCreate(file.c_str());
  for (auto _ : state) {
    const KvHandle control = KvProgressControlObjectCreate(100, &err);
    const KvHandle profile = KvCxf3CreateProfileAdv(stream, targets.data(), readings.data(), path, count, params,
                                                    map, control, &err);
    if (err != 0 || profile == 0)
      state.SkipWithError("build failed");
    KvDeviceProfileRelease(profile);
    KvProgressControlObjectRelease(control);
  }
  unlink(file.c_str());
  rmdir(dir);
  for (KvHandle h : {path, targetGroup, readingGroup, key, value})
    KvUniStringRelease(h);
  KvNameValueMapRelease(map);
  KvInkLimitRelease(ink);
  KvProfilePrinterParamsRelease(params);
  KvCxf3CloseStream(stream, &err);
  KvReleaseChart(targets.data(), count);
  KvReleaseChart(readings.data(), count);
}
BENCHMARK(BM_BuildEmbeddingPrinterProfile1617)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TargetGeneration2989(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(vantor::generateTarget(9, 400, 2989));
}
BENCHMARK(BM_TargetGeneration2989)->Unit(benchmark::kMillisecond);

// Layout and TIFF pages of a 2,989-patch chart for the chart reader.
void BM_ChartTiffPages2989(benchmark::State& state) {
  vantor::charts::TestChart chart;
  for (const auto& c : vantor::generateTarget(9, 400, 2989))
    chart.patches.push_back({KV_CS_CMYK, {c[0], c[1], c[2], c[3]}});
  chart.space = KV_CS_CMYK;
  chart.layoutType = 13;
  chart.barcode = true;
  chart.name = "Profile 2989 Patches";
  chart.infoFormat = "Chart: %d of %d - Total Patches: 2989";
  char dir[] = "/tmp/vantor-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(dir) + "/chart.tif";
  int pages = 0;
  for (auto _ : state) {
    const auto layout = vantor::charts::layoutOf(chart);
    pages = layout.pages;
    for (int p = 1; p <= layout.pages; ++p)
      if (vantor::charts::writePage(chart, layout, p, 0, vantor::charts::pageFileName(path, p, layout.pages)) != 0)
        state.SkipWithError("write failed");
  }
  for (int p = 1; p <= pages; ++p)
    unlink(vantor::charts::pageFileName(path, p, pages).c_str());
  rmdir(dir);
}
BENCHMARK(BM_ChartTiffPages2989)->Unit(benchmark::kMillisecond);

} // namespace
