// The search of a profile folder the asset tree and the profile pickers run
// whenever a workflow opens: 300 printer profiles, half of them our own.
#include "../../../tests/support/EngineBenchEnvironment.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/WorkspaceUtilities.h"

#include <benchmark/benchmark.h>

namespace {

QString profileFolderOf300() {
  // Built by the first call and kept for the run, so both variants of the benchmark search the
  // same folder.
  static const QString folder = [] {
    const QString source = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
    const QString own = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {{"CreatorApp", "Ondrana"}},
                                                 0, QStringLiteral("own.icc"));
    const QString target = vdt::test::makeTempFolder(QStringLiteral("search"));
    // Odd numbers copy the own profile and even ones the other, which makes 150 of each.
    for (int i = 0; i < 300; ++i)
      QFile::copy(i % 2 ? own : source, target + QStringLiteral("/printer-%1.icc").arg(i));
    return target;
  }();
  return folder;
}

void BM_FindProfiles300(benchmark::State& state) {
  const QString folder = profileFolderOf300();
  // Called ahead of the loop, so that whatever a first call sets up stays out of the timing.
  VantorSDKWrapper::instance();
  const bool ownOnly = state.range(0) != 0;
  for (auto _ : state) {
    // A new map for each pass, so no pass starts with the profiles of the one before.
    ProfileMap profiles;
    const int found =
        WorkspaceUtilities::findProfiles(folder, {kProfileKindCmykPrinter, kProfileKindDeviceLink}, profiles, ownOnly, true);
    benchmark::DoNotOptimize(found);
    if (found != (ownOnly ? 150 : 300))
      state.SkipWithError("wrong number of profiles");
  }
}
// Argument 0 counts all 300 profiles, argument 1 just the 150 own ones.
BENCHMARK(BM_FindProfiles300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("ondrana_workflow_benchmarks", argc, argv); }
