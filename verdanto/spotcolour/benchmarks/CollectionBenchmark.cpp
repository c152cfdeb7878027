// The cost of a large collection: opening 1,000 colours with their display
// colours, and one edit of it, which rewrites the whole file.
#include "ColourCollection.h"
#include "Extensions.h"
#include "EngineBenchEnvironment.h"
#include "Vantor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

constexpr int kColours = 1000;

KvColorRefPtr labOf(double L, double a, double b) {
  return std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab);
}

// Written once: a collection of 1,000 colours spread over the Lab space.
QFileInfo bigCollection() {
  static QFileInfo file;
  if (!file.filePath().isEmpty())
    return file;
  ColourCollection c(QStringLiteral("Benchmark"));
  for (int i = 0; i < kColours; ++i)
    c.addNamedColour(std::make_shared<kvNamedColour>(labOf(5 + (i % 90), (i * 37) % 200 - 100.25, (i * 53) % 200 - 99.5),
                                                     QStringLiteral("Colour %1").arg(i), i % 3 == 0),
                     false);
  c.Save(true);
  file = c.getLocation();
  return file;
}

void BM_OpenCollectionWithDisplayColours(benchmark::State& state) {
  const QFileInfo file = bigCollection();
  for (auto _ : state) {
    ColourCollection c(file);
    if (c.Count() != kColours)
      state.SkipWithError("the collection did not open whole");
    benchmark::DoNotOptimize(c.GetItemAtIndex(kColours - 1)->getSimulation());
  }
}
BENCHMARK(BM_OpenCollectionWithDisplayColours)->Unit(benchmark::kMillisecond);

void BM_EditOneColourOfCollection(benchmark::State& state) {
  ColourCollection c(bigCollection());
  int n = 0;
  for (auto _ : state) {
    // As the contents list does: change the stored colour, then save forced.
    c.GetItemAtIndex(n % kColours)->updatelab(labOf(50, n % 100, -(n % 100)));
    c.Save(true);
    ++n;
  }
}
BENCHMARK(BM_EditOneColourOfCollection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // A private home and resource folder: the benchmarks touch no user files.
  enginebench::EngineApplication engine("collection_benchmarks");
  Extensions::setResourceFolderOverride(engine.resources);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
