// The verification-target builder on 2,000 pasted rows, on the real engine:
// the paste, and Build with its preview and the editor's five patch lists.
#include "EngineBenchEnvironment.h"
#include "Extensions.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "VerificationBuilder.h"
#include "kvListBox.h"

#include <QApplication>
#include <QLineEdit>
#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct BuilderBenchEnvironment {
  BuilderBenchEnvironment() : engine("custom_standard_benchmarks") {
    // The defaults entries and the resource folder are both in place before
    // Preferences::Initialize runs.
    engine.defaults("<entry key=\"workflowbackgroundcolor\" value=\"52,57,66\"/>\n"
                    "<entry key=\"workflowbackgroundcolordark\" value=\"36,40,47\"/>\n"
                    "<entry key=\"highlightcolor\" value=\"0,200,0\"/>\n");
    Extensions::setResourceFolderOverride(engine.resources);
    Preferences::Initialize("VIZi3");
  }
  enginebench::EngineApplication engine;
};

BuilderBenchEnvironment& builderEnvironment() {
  // Built on the first call and then shared, so the engine starts when a benchmark first asks for
  // it, not while the program loads.
  static BuilderBenchEnvironment env;
  return env;
}

// 2,000 rows of a measured table, as a spreadsheet copies them.
QString pastedTable(int rows) {
  // Plain arithmetic on i gives the same text on every run. For i = 1 the row reads P2, 1, 7, 13,
  // 3, 21, -59, -55, separated by tabs.
  QString text;
  for (int i = 0; i < rows; ++i)
    text += QStringLiteral("P%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\r\n")
                .arg(i + 1)
                .arg(i % 101)
                .arg((i * 7) % 101)
                .arg((i * 13) % 101)
                .arg((i * 3) % 41)
                .arg(20 + (i % 75))
                .arg((i % 120) - 60)
                .arg(((i * 5) % 120) - 60);
  return text;
}

void BM_BuilderPasteBuildAndLists2000(benchmark::State& state) {
  builderEnvironment();
  VerificationBuilder& builder = VerificationBuilder::instance();
  const QString table = pastedTable(2000);
  // 40 rows by 50 columns make 2,000 places, one for each pasted row.
  builder.TheRowCount->setText(QStringLiteral("40"));
  builder.theColumnCount->setText(QStringLiteral("50"));
  for (auto _ : state) {
    builder.pasteText(table);
    builder.BevelButton1_Action();
  }
  // The builder is one shared object, so a paste that added to the earlier rows instead of
  // replacing them would fail here too once the loop has run more than once.
  if (builder.TheValues->RowCount() != 2000)
    state.SkipWithError("the paste did not give 2,000 rows");
}
BENCHMARK(BM_BuilderPasteBuildAndLists2000)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(5));

// The paste alone, for comparison.
void BM_BuilderPaste2000(benchmark::State& state) {
  // The environment has to stand before the builder is first asked for.
  builderEnvironment();
  VerificationBuilder& builder = VerificationBuilder::instance();
  // Made outside the loop, so formatting the text is not timed.
  const QString table = pastedTable(2000);
  for (auto _ : state)
    builder.pasteText(table);
}
BENCHMARK(BM_BuilderPaste2000)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(5));

}  // namespace
