// A rebuild of the asset browser for printer profiling (kind 6) on the main
// thread, as after every workflow change: 300 printer profiles in the user's
// profile folder, half of them this program's, and 2,000 workspace files
// spread over the kind's folders.
#include "../../../tests/support/EngineBenchEnvironment.h"
#include "engine/tests/EngineTestSupport.h"
#include "assets/AssetView.h"
#include "assets/AssetsModel.h"
#include "workflow/StringsFactory.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {

using W = WorkspaceUtilities;

// Both profiles are CMYK output profiles, and only the first carries the CreatorApp entry. Odd
// numbers copy that one, so 150 of the 300 are the program's own, the count checked after the
// timing loop.
void fillWorkspace() {
  const QString own = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {{"CreatorApp", "Ondrana"}}, 0,
                                               QStringLiteral("own.icc"));
  const QString other = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  const QString profiles = W::userColorSyncProfilesPath();
  for (int i = 0; i < 300; ++i) QFile::copy(i % 2 ? own : other, profiles + QStringLiteral("printer-%1.icc").arg(i));
  // Folders and extensions are parallel lists indexed by the same k, so they must keep the same
  // length and order. With seven of them, 2,000 files give the first five folders 286 each and the
  // last two 285.
  const QStringList folders = {W::patchSetsPath(1),
                               W::testChartsPath(1),
                               W::measurementsPath(1),
                               W::measureReferenceMeasurementsPath(1),
                               W::lightingParametersPath(),
                               W::profileSettingsPath(1),
                               W::workflowsPath(WorkflowKind::PrinterProfilePro, 1)};
  const QStringList extensions = {".pxf", ".txf", ".mxf", ".rmxf", ".lxf", ".sxf", ".pwxf"};
  for (int i = 0; i < 2000; ++i) {
    const int k = i % folders.size();
    vdt::test::writeFile(folders[k] + QStringLiteral("asset-%1").arg(i) + extensions[k], "x");
  }
}

void BM_AssetViewRebuildKind6(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; the
  // static keeps the files from being written again.
  static const bool filled = [] {
    qputenv("VDT_SYSTEM_ICC_FOLDER", vdt::test::makeTempFolder(QStringLiteral("system-icc")).toUtf8());
    StringsFactory::instance()->loadStrings();
    WorkflowSettings::instance()->setHotFolder({QStringLiteral("None")});
    fillWorkspace();
    return true;
  }();
  benchmark::DoNotOptimize(filled);
  // Fetched here so that any first-use construction stays out of the timed loop.
  VantorSDKWrapper::instance();
  AssetsModel assets;
  AssetView view;
  view.setAssetsModel(&assets);
  // Colour-space index 1 matches the folders that fillWorkspace() fills.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  for (auto _ : state) {
    view.onRebuildAssetView(WorkflowKind::PrinterProfilePro);
    benchmark::DoNotOptimize(view.itemModel()->rowCount());
  }
  // Checked once after the loop, so the check costs no measured time.
  if (view.itemModel()->item(7)->rowCount() != 150) state.SkipWithError("wrong number of profiles");
}
BENCHMARK(BM_AssetViewRebuildKind6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("ondrana_assets_benchmarks", argc, argv); }
