// The gamut viewer's costs on the real engine with the bundle's own CMYK
// printer profile: adding one profile (two boundaries, every vertex colour,
// two transforms), an intent change of four profiles (again, and the first
// to an intent), and what one move of the lightness slider costs (the
// 50 x 50 plane and four outlines).
#include "EngineBenchEnvironment.h"

#include "Extensions.h"
#include "GamutSliceView.h"
#include "KvProfileRef.h"
#include "ProfileGL.h"
#include "Vantor.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

KvProfileRefPtr genericCmyk() {
  static KvProfileRefPtr profile = [] {
    const QString resources = enginebench::application().resources;
    Extensions::setResourceFolderOverride(resources);
    return std::make_shared<KvProfileRef>(resources + QStringLiteral("/profiles/VDT Generic CMYK Profile.icc"));
  }();
  return profile;
}

void AddOneCmykProfile(benchmark::State& state) {
  const KvProfileRefPtr profile = genericCmyk();
  int64_t vertices = 0;
  for (auto _ : state) {
    ProfileTransformInfo info(profile, 0);
    vertices = info.GetOpenGLProfile()->faces.size() * 3;
    benchmark::DoNotOptimize(info.GetOpenGLGroup());
  }
  state.counters["vertex colours"] = double(vertices);
}
BENCHMARK(AddOneCmykProfile)->Unit(benchmark::kMillisecond);

void IntentChangeOfFourProfiles(benchmark::State& state) {
  const KvProfileRefPtr profile = genericCmyk();
  QVector<ProfileTransformInfoPtr> shown;
  for (int i = 0; i < 4; ++i)
    shown.append(std::make_shared<ProfileTransformInfo>(profile, 0));
  int intent = 1;
  for (auto _ : state) {
    for (const auto& info : shown) {
      info->setRenderingIntent(intent);
      benchmark::DoNotOptimize(info->GetOpenGLGroup());
    }
    intent = 1 - intent;
  }
}
BENCHMARK(IntentChangeOfFourProfiles)->Unit(benchmark::kMillisecond);

// The first change to an intent: four profiles the engine has not seen
// under it (copies of the CMYK profile, each with its own profile ID), so
// no boundary kept from an earlier change serves them.
void FirstIntentChangeOfFourProfiles(benchmark::State& state) {
  QFile source(genericCmyk()->GetLocation());
  if (!source.open(QIODevice::ReadOnly)) {
    state.SkipWithError("the CMYK profile cannot be read");
    return;
  }
  QByteArray bytes = source.readAll();
  QTemporaryDir folder;
  uint32_t copy = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QVector<ProfileTransformInfoPtr> shown;
    for (int i = 0; i < 4; ++i) {
      ++copy;
      // Header bytes 84 to 99 hold the profile ID, which no reading checks.
      std::memcpy(bytes.data() + 84, &copy, sizeof copy);
      const QString path = folder.filePath(QStringLiteral("copy%1.icc").arg(copy));
      QFile out(path);
      if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        state.SkipWithError("a copy of the profile cannot be written");
        return;
      }
      out.close();
      shown.append(std::make_shared<ProfileTransformInfo>(std::make_shared<KvProfileRef>(path), 0));
    }
    state.ResumeTiming();
    for (const auto& info : shown) {
      info->setRenderingIntent(1);
      benchmark::DoNotOptimize(info->GetOpenGLGroup());
    }
  }
}
BENCHMARK(FirstIntentChangeOfFourProfiles)->Unit(benchmark::kMillisecond);

void SliderMovePlaneAndFourOutlines(benchmark::State& state) {
  const KvProfileRefPtr profile = genericCmyk();
  QVector<ProfileTransformInfoPtr> shown;
  for (int i = 0; i < 4; ++i)
    shown.append(std::make_shared<ProfileTransformInfo>(profile, 0));
  GamutSliceView view;
  view.resize(389, 408);
  double L = 20;
  for (auto _ : state) {
    view.setLuminance(L);
    view.CacheImageForLuminance();
    for (const auto& info : shown)
      benchmark::DoNotOptimize(info->GetGamutBoundayForLuminanceSlice(L));
    L = L >= 90 ? 20 : L + 1;
  }
}
BENCHMARK(SliderMovePlaneAndFourOutlines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("gamut_benchmarks", argc, argv); }
