// One discovery of the launcher over a tree of 10,000 folders holding five
// declaring bundles, on the main thread, as each refresh of the strip runs.
#include "../../../../tests/support/SanitizerDefaults.h"
#include "../../../../tests/support/TestSupport.h"
#include "assets/launcher/Launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QString treeOf10000() {
  static const QString root = [] {
    const QString top = vdt::test::makeTempFolder(QStringLiteral("launcher"));
    // 100 folders of 99 folders each, plus the 100 themselves: 10,000.
    for (int i = 0; i < 100; ++i)
      for (int j = 0; j < 99; ++j) QDir().mkpath(QStringLiteral("%1/f%2/g%3").arg(top).arg(i).arg(j));
    for (int k = 0; k < 5; ++k) {
      const QString bundle = QStringLiteral("%1/f%2/g%3/App%4.app/Contents").arg(top).arg(k * 20).arg(k * 7).arg(k);
      QDir().mkpath(bundle);
      vdt::test::writeFile(bundle + "/Info.plist",
                           "<plist><dict><key>LaunchApp</key><true/><key>CFBundleIdentifier</key>"
                           "<string>com.example.app</string></dict></plist>");
    }
    return top;
  }();
  return root;
}

void BM_LauncherScan10000(benchmark::State& state) {
  const QString root = treeOf10000();
  for (auto _ : state) {
    QVector<AppInfo> apps;
    findLaunchableApplications({root}, apps, {}, true);
    if (apps.size() != 5) state.SkipWithError("wrong number of applications");
    benchmark::DoNotOptimize(apps.size());
  }
}
BENCHMARK(BM_LauncherScan10000)->Unit(benchmark::kMillisecond);

} // namespace
