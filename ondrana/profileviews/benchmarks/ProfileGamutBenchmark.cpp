// What the profile page pays for a gamut: the engine's boundary of a
// profile made into a description (CMYK and eight inks), and the per-paint
// depth sort of five page gamuts with the order they are drawn in.
#include "core/GamutDescription.h"
#include "profileviews/GamutViewMaths.h"
#include "profileviews/ProfileGamut.h"

#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const bool kEngineChosen = [] {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  return true;
}();

QString profile(const char* name) {
  return QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/") + QLatin1String(name);
}

std::unique_ptr<GamutDescription> describe(const QString& path) {
  float* vertices = nullptr;
  int* faces = nullptr;
  int vertexCount = -1, faceCount = -1;
  extractProfileBoundary(path, QStringLiteral("benchmark"), &vertices, &faces, &vertexCount, &faceCount);
  return std::make_unique<GamutDescription>(vertices, vertexCount, faces, faceCount);
}

void boundaryAndDescription(benchmark::State& state, const char* name) {
  const QString path = profile(name);
  int faces = 0;
  for (auto _ : state) {
    auto gamut = describe(path);
    faces = gamut->faceCount;
    benchmark::DoNotOptimize(gamut->normals);
  }
  state.counters["faces"] = faces;
}

void BoundaryAndDescriptionCmyk(benchmark::State& state) { boundaryAndDescription(state, "CMYK-Profile.icc"); }
BENCHMARK(BoundaryAndDescriptionCmyk)->Unit(benchmark::kMillisecond);

void BoundaryAndDescriptionEightInks(benchmark::State& state) {
  boundaryAndDescription(state, "CMYK_4-Profile.icc");
}
BENCHMARK(BoundaryAndDescriptionEightInks)->Unit(benchmark::kMillisecond);

// Five 1,280-face gamuts sorted for one view, then ordered for drawing.
void PerPaintSortOfFiveGamuts(benchmark::State& state) {
  std::vector<std::unique_ptr<GamutDescription>> gamuts;
  for (const char* name : {"CMYK-Profile.icc", "CMYK_1-Profile.icc", "CMYK_2-Profile.icc", "CMYK_3-Profile.icc",
                           "CMYK_4-Profile.icc"})
    gamuts.push_back(describe(profile(name)));
  gamuts[1]->drawMode = gamuts[2]->drawMode = 7;
  std::vector<GamutViewMaths::GamutRenderItem> order(gamuts.size());
  float modelview[16] = {0.9f, 0.1f, 0.4f, 0, -0.2f, 0.9f, 0.3f, 0, -0.3f, -0.4f, 0.85f, 0, 0, -10, 0, 1};
  float angle = 0;
  for (auto _ : state) {
    // A new view each paint, as a drag gives.
    angle += 0.01f;
    modelview[2] = 0.4f + angle * 1e-3f;
    for (size_t i = 0; i < gamuts.size(); ++i) {
      gamuts[i]->sortFacesByDepth(modelview);
      order[i] = {gamuts[i].get(), gamuts[i]->maxDepth};
    }
    GamutViewMaths::sortRenderOrder(order, int(order.size()));
    benchmark::DoNotOptimize(order.data());
  }
  state.counters["faces"] = double(gamuts.size() * 1280);
}
BENCHMARK(PerPaintSortOfFiveGamuts)->Unit(benchmark::kMicrosecond);

} // namespace
