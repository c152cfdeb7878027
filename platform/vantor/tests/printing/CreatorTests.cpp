// Printer profiles from a simulated press: accuracy of both directions, ink
// limit, black generation, the callback protocol, cancelling and bad input.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "CreatorFixture.h"
#include "creator/PrinterModel.h"
#include "creator/ProfileBuilder.h"
#include "profiles/Profile.h"
#include "TestSupport.h"
#include "science/ColorScience.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <random>

using namespace vantor::test;
using vantor::Cmyk;
using vantor::science::Lab;
using vantor::science::deltaE2000;

namespace {

std::string tempPath(const char* name) {
  return (vdt::test::makeTempFolder("profiles") + "/" + name).toStdString();
}

std::vector<Cmyk> randomInLimit(int n, double tac, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<Cmyk> out;
  while (static_cast<int>(out.size()) < n) {
    Cmyk c{u(rng), u(rng), u(rng), u(rng)};
    if (c[0] + c[1] + c[2] + c[3] <= tac)
      out.push_back(c);
  }
  return out;
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (double d : v)
    sum += d;
  return sum / v.size();
}

// The mean ΔE 2000 between the profile's prediction and the press.
double meanError(const ProfileCheck& check, const Press& press, const std::vector<Cmyk>& colours) {
  std::vector<double> errors;
  for (const Cmyk& c : colours)
    errors.push_back(deltaE2000(check.lab(c), press(c), 1, 1, 1));
  return mean(errors);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

int folderEntries(const std::string& file) {
  QDir dir(QString::fromStdString(file.substr(0, file.find_last_of('/'))));
  return static_cast<int>(dir.entryList(QDir::Files | QDir::Hidden).size());
}

} // namespace

TEST(ProfileCreator, ReproducesTheSimulatedPress) {
  const Press press;
  const double tac = 320;
  Patches patches = pressPatches(vantor::generateTarget(8, tac, 1379), press);
  const std::string path = tempPath("press.icc");
  Reports reports;
  Separation s;
  s.totalInk = static_cast<int>(tac);
  ASSERT_EQ(build(patches, path, s, reports), 0);
  EXPECT_EQ(reports.begins, 1);
  EXPECT_EQ(reports.ends, 1);
  EXPECT_TRUE(reports.ordered);
  ASSERT_FALSE(reports.progress.empty());
  EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end()));
  EXPECT_DOUBLE_EQ(reports.progress.back(), 1.0);

  ProfileCheck check(path);
  ASSERT_TRUE(check.ok());
  EXPECT_EQ(cmsGetDeviceClass(check.profile()), cmsSigOutputClass);
  EXPECT_EQ(cmsGetColorSpace(check.profile()), cmsSigCmykData);
  EXPECT_EQ(cmsGetEncodedICCversion(check.profile()) >> 24, 4u);
  const QByteArray bytes = vdt::test::readFile(QString::fromStdString(path));
  EXPECT_EQ(bytes.mid(80, 4), QByteArray("kvcm"));
  for (cmsTagSignature t : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigBToA0Tag, cmsSigBToA1Tag,
                            cmsSigBToA2Tag, cmsSigMediaWhitePointTag, cmsSigProfileDescriptionTag})
    EXPECT_TRUE(cmsIsTag(check.profile(), t));
  // The engine's own profile reader sees an engine-made printer profile with
  // its measurement data.
  {
    Str p(path);
    int64_t err = 0;
    EXPECT_TRUE(KvProfileContainsDataTag(p.h, &err));
    KvHandle profile = KvProfileFromPathCreate(p.h, &err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(take(KvProfileGetCreator(profile, &err)), "kvcm");
    EXPECT_EQ(take(KvProfileGetDescription(profile, &err)), "press");
    EXPECT_EQ(take(KvProfileGetDeviceClass(profile, &err)), "prtr");
    EXPECT_EQ(KvProfileGetColorSpace(profile, &err), KV_CS_CMYK);
    KvProfileRelease(profile);
  }
  // wtpt is the measured paper.
  auto* wtpt = static_cast<cmsCIEXYZ*>(cmsReadTag(check.profile(), cmsSigMediaWhitePointTag));
  ASSERT_NE(wtpt, nullptr);
  const Lab paper = press({0, 0, 0, 0});
  const vantor::science::Xyz w = vantor::science::labToXyz(paper);
  EXPECT_NEAR(wtpt->Y * 100, w.Y, 0.05);

  // Device to PCS on held-out colours.
  std::vector<double> forward;
  for (const Cmyk& c : randomInLimit(1000, tac, 11))
    forward.push_back(deltaE2000(check.lab(c), press(c), 1, 1, 1));
  EXPECT_LE(mean(forward), 0.5);
  EXPECT_LE(percentile(forward, 0.95), 1.5);
  RecordProperty("A2B1MeanDE00", std::to_string(mean(forward)));
  RecordProperty("A2B1P95DE00", std::to_string(percentile(forward, 0.95)));

  // PCS to device to press, for colours the press can print.
  std::vector<double> round;
  double worstInk = 0;
  for (const Cmyk& c : randomInLimit(1000, tac, 12)) {
    const Lab target = press(c);
    const Cmyk sep = check.cmyk(target);
    worstInk = std::max(worstInk, sep[0] + sep[1] + sep[2] + sep[3]);
    round.push_back(deltaE2000(press(sep), target, 1, 1, 1));
  }
  const double roundMean = mean(round);
  EXPECT_LE(roundMean, 1.0);
  RecordProperty("RoundTripMeanDE00", std::to_string(roundMean));
  RecordProperty("WorstInk", std::to_string(worstInk));
  EXPECT_LE(worstInk, tac + 0.5);
  // Perceptual output keeps the limit as well.
  ProfileCheck perceptual(path, INTENT_PERCEPTUAL);
  for (const Lab& l : {Lab{50, 90, 90}, Lab{5, 0, 0}, Lab{30, -80, -60}, Lab{0, 0, 0}}) {
    const Cmyk sep = perceptual.cmyk(l);
    EXPECT_LE(sep[0] + sep[1] + sep[2] + sep[3], tac + 0.5);
  }
}

namespace {

// Absolute Lab (D50) of CMYK (percent) printed on the simulated instruments'
// press and read under a measurement condition (M1 unless told) without
// noise; the instrument framework is loaded by path, as the programs load it.
Lab virtualPress(const Cmyk& cmyk, int64_t condition = 1) {
  static vdt::binder::Library korvel("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  double lab[3] = {0, 0, 0};
  korvel.call(VDT_FN(KvSimulatorPrintLab), dots, condition, lab);
  return {lab[0], lab[1], lab[2]};
}

} // namespace

// An ECI-sized chart (1,617 patches, 300 % ink) read on the virtual press:
// the profile predicts colours no patch holds, and its separations print
// what they aim at.
TEST(ProfileCreator, HeldOutColoursOfTheVirtualPress) {
  const double tac = 300;
  const auto chart = vantor::generateTarget(9, tac, 1617);
  Patches patches;
  for (const Cmyk& c : chart)
    addPatch(patches, c, virtualPress(c));
  const std::string path = tempPath("virtual-press.icc");
  Reports reports;
  Separation s;
  s.totalInk = static_cast<int>(tac);
  s.tableSize = 2;  // A2B 17, B2A 33
  ASSERT_EQ(build(patches, path, s, reports), 0);
  ProfileCheck check(path);
  ASSERT_TRUE(check.ok());

  std::vector<double> forward;
  for (const Cmyk& c : randomInLimit(1000, tac, 41))
    forward.push_back(deltaE2000(check.lab(c), virtualPress(c), 1, 1, 1));
  const double forwardMean = mean(forward);
  const double p95 = percentile(forward, 0.95), worst = percentile(forward, 1.0);
  EXPECT_LE(forwardMean, 0.22);
  EXPECT_LE(p95, 0.44);
  EXPECT_LE(worst, 0.9);

  double round = 0;
  const auto printable = randomInLimit(1000, tac, 42);
  for (const Cmyk& c : printable) {
    const Lab target = virtualPress(c);
    round += deltaE2000(virtualPress(check.cmyk(target)), target, 1, 1, 1);
  }
  round /= printable.size();
  EXPECT_LE(round, 0.41);
  RecordProperty("A2B1MeanDE00", std::to_string(forwardMean));
  RecordProperty("A2B1P95DE00", std::to_string(p95));
  RecordProperty("A2B1MaxDE00", std::to_string(worst));
  RecordProperty("RoundTripMeanDE00", std::to_string(round));
  std::printf("held out: A2B mean %.4f p95 %.4f max %.4f, B2A round trip mean %.4f\n", forwardMean, p95, worst, round);
}

TEST(ProfileCreator, BlackFollowsCurveStartAndGcr) {
  const Press press;
  struct Build {
    int curve;
    double start, gcr;
    int version;
    std::string path;
  };
  std::vector<Build> builds = {{0, 10, 50, 4, ""}, {7, 10, 50, 2, ""}, {3, 10, 0, 4, ""},
                               {3, 10, 100, 4, ""}, {3, 60, 50, 4, ""}};
  int n = 0;
  for (Build& b : builds) {
    Patches patches = pressPatches(vantor::generateTarget(5, 300, 328), press);
    b.path = tempPath(("black" + std::to_string(n++) + ".icc").c_str());
    Separation s;
    s.curveType = b.curve;
    s.blackStart = b.start;
    s.gcr = b.gcr;
    s.totalInk = 300;
    s.tableSize = 0;
    s.version = b.version;
    Reports reports;
    ASSERT_EQ(build(patches, b.path, s, reports), 0);
  }
  auto black = [&](int i, const Lab& lab) {
    ProfileCheck check(builds[i].path, INTENT_RELATIVE_COLORIMETRIC);
    return check.cmyk(lab)[3];
  };
  // A heavier curve puts more black into neutrals.
  for (double L : {30.0, 50.0, 70.0})
    EXPECT_GT(black(1, {L, 0, 0}), black(0, {L, 0, 0}) + 5) << L;
  // More GCR keeps more black in colours off the grey axis.
  EXPECT_GT(black(3, {50, 12, 12}), black(2, {50, 12, 12}) + 5);
  EXPECT_GE(black(3, {50, 0, 0}), black(2, {50, 0, 0}) - 0.5);
  // No black in light neutrals before the black start.
  EXPECT_LT(black(4, {85, 0, 0}), 0.5);
  EXPECT_GT(black(0, {20, 0, 0}), 20);

  // The version 2 profile is a version 2 file that reproduces the press too.
  ProfileCheck v2(builds[1].path);
  ASSERT_TRUE(v2.ok());
  EXPECT_EQ(cmsGetEncodedICCversion(v2.profile()) >> 24, 2u);
  EXPECT_LT(meanError(v2, press, randomInLimit(200, 300, 5)), 0.8);
}

TEST(ProfileCreator, BadInputEndsWithAFailureAndLeavesTheOldFile) {
  const Press press;
  const auto chart = vantor::generateTarget(0, 400, 50);
  struct Case {
    const char* what;
    std::function<void(Patches&)> spoil;
    std::string path;
  };
  const std::string goodPath = tempPath("kept.icc");
  const Case cases[] = {
      {"no patches", [](Patches& p) { p.targets.clear(); p.measurements.clear(); }, goodPath},
      {"unknown colour", [](Patches& p) { KvColorRelease(p.measurements[3]); p.measurements[3] = 0; }, goodPath},
      {"RGB target", [](Patches& p) { KvColorRelease(p.targets[2]); p.targets[2] = color(KV_CS_RGB, {1, 2, 3}); }, goodPath},
      {"CMYK measured", [](Patches& p) { KvColorRelease(p.measurements[2]); p.measurements[2] = color(KV_CS_CMYK, {1, 2, 3, 4}); }, goodPath},
      {"L out of range", [](Patches& p) { KvColorRelease(p.measurements[1]); p.measurements[1] = color(KV_CS_LAB, {300, 0, 0}); }, goodPath},
      {"ink above 100", [](Patches& p) { KvColorRelease(p.targets[1]); p.targets[1] = color(KV_CS_CMYK, {120, 0, 0, 0}); }, goodPath},
      {"unwritable folder", [](Patches&) {}, "/nonexistent-folder/x.icc"},
  };
  vdt::test::writeFile(QString::fromStdString(goodPath), "old");
  for (const Case& c : cases) {
    Patches patches = pressPatches(chart, press);
    c.spoil(patches);
    Reports reports;
    const int64_t status = build(patches, c.path, Separation{}, reports);
    EXPECT_NE(status, 0) << c.what;
    EXPECT_GT(status, -100) << c.what;  // a build started and ended
    EXPECT_EQ(reports.begins, 1) << c.what;
    EXPECT_EQ(reports.ends, 1) << c.what;
    EXPECT_EQ(vdt::test::readFile(QString::fromStdString(goodPath)), QByteArray("old")) << c.what;
  }
  EXPECT_EQ(folderEntries(goodPath), 1);  // no temporary files left behind
}

TEST(ProfileCreator, UnusableArgumentsAreRefusedWithoutCallbacks) {
  Reports reports;
  currentReports() = &reports;
  const KvProfileCreatorCallbacks record = callbackRecord();
  Str path(tempPath("x.icc"));
  KvHandle one = color(KV_CS_CMYK, {0, 0, 0, 0});
  EXPECT_EQ(KvProfileCreatorCreate(&one, &one, path.h, 1, nullptr), 0);
  EXPECT_EQ(KvProfileCreatorCreate(&one, &one, path.h, -1, &record), 0);
  EXPECT_EQ(KvProfileCreatorCreate(nullptr, &one, path.h, 1, &record), 0);
  EXPECT_EQ(KvProfileCreatorCreate(&one, &one, one, 1, &record), 0);  // path not a string
  KvHandle creator = KvProfileCreatorCreate(&one, &one, path.h, 1, &record);
  ASSERT_GT(creator, 0);
  EXPECT_FALSE(KvProfileCreatorBuildProfileAsync(creator, 0));
  EXPECT_FALSE(KvProfileCreatorBuildProfileAsync(creator, one));
  EXPECT_FALSE(KvProfileCreatorIsRunning(creator));
  EXPECT_FALSE(KvProfileCreatorIsDone(creator));
  EXPECT_FALSE(KvProfileCreatorOptimizeProfileAsync(creator, 0));
  EXPECT_FALSE(KvProfileCreatorBuildProfileAsync(0, 0));
  KvProfileCreatorCancel(0);
  EXPECT_FALSE(KvProfileCreatorIsCancelled(12345));
  EXPECT_TRUE(KvProfileCreatorRelease(creator));
  EXPECT_FALSE(KvProfileCreatorRelease(creator));
  KvColorRelease(one);
  EXPECT_EQ(reports.begins + reports.ends + static_cast<int>(reports.progress.size()), 0);
}

TEST(ProfileCreator, CancelEndsTheBuildWithoutAProfile) {
  const Press press;
  Patches patches = pressPatches(vantor::generateTarget(8, 320, 1379), press);
  const std::string path = tempPath("cancelled.icc");
  Reports reports;
  currentReports() = &reports;
  Str out(path);
  const KvProfileCreatorCallbacks record = callbackRecord();
  KvHandle creator = KvProfileCreatorCreate(patches.targets.data(), patches.measurements.data(), out.h,
                                            static_cast<int32_t>(patches.targets.size()), &record);
  Separation s;
  s.tableSize = 3;
  KvHandle params = makeParams(s);
  ASSERT_TRUE(KvProfileCreatorBuildProfileAsync(creator, params));
  EXPECT_FALSE(KvProfileCreatorBuildProfileAsync(creator, params));  // one build per creator
  KvProfilePrinterParamsRelease(params);
  EXPECT_TRUE(KvProfileCreatorIsRunning(creator));
  KvProfileCreatorCancel(creator);
  EXPECT_TRUE(KvProfileCreatorIsCancelled(creator));
  ASSERT_TRUE(waitForEnd(reports));
  EXPECT_EQ(reports.status, KV_BUILD_CANCELLED);
  EXPECT_EQ(reports.ends, 1);
  EXPECT_TRUE(KvProfileCreatorIsDone(creator));
  EXPECT_FALSE(KvProfileCreatorIsRunning(creator));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  EXPECT_EQ(folderEntries(path), 0);
  KvProfileCreatorRelease(creator);
}

// A stop request in the middle of a build (the model's fit, the B2A
// tables' inversion on every thread) ends it within 200 ms, without a file.
TEST(ProfileCreator, StopInTheMiddleEndsTheBuildWithin200ms) {
  const Press press;
  const auto chart = vantor::generateTarget(9, 320, 1617);
  const struct {
    const char* stage;
    double progress;  // the build has reported this much
  } cases[] = {{"fit", 0.0}, {"separations", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    Patches patches = pressPatches(chart, press);
    const std::string path = tempPath((std::string("stopped-") + c.stage + ".icc").c_str());
    Reports reports;
    currentReports() = &reports;
    Str out(path);
    const KvProfileCreatorCallbacks record = callbackRecord();
    KvHandle creator = KvProfileCreatorCreate(patches.targets.data(), patches.measurements.data(), out.h,
                                              static_cast<int32_t>(patches.targets.size()), &record);
    Separation s;
    s.tableSize = 2;  // A2B 17, B2A 33
    KvHandle params = makeParams(s);
    ASSERT_TRUE(KvProfileCreatorBuildProfileAsync(creator, params));
    KvProfilePrinterParamsRelease(params);
    {
      std::unique_lock l(reports.m);
      ASSERT_TRUE(reports.cv.wait_for(l, std::chrono::seconds(120), [&] {
        return reports.ends > 0 || (!reports.progress.empty() && reports.progress.back() >= c.progress);
      }));
      ASSERT_EQ(reports.ends, 0) << "the build ended before it was stopped";
    }
    const auto stopped = std::chrono::steady_clock::now();
    KvProfileCreatorCancel(creator);
    ASSERT_TRUE(waitForEnd(reports));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(reports.endedAt - stopped);
    EXPECT_LE(took.count(), 200);
    RecordProperty(std::string("StopMs_") + c.stage, std::to_string(took.count()));
    EXPECT_EQ(reports.status, KV_BUILD_CANCELLED);
    EXPECT_TRUE(reports.ordered);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(folderEntries(path), 0);
    KvProfileCreatorRelease(creator);
  }
}

// A colour a little more saturated than two inks print is best matched with
// the others held at none: the solve ends at that separation, so solving again from
// its answer changes nothing.
TEST(ProfileCreator, ASeparationWithAnInkAtNoneIsSolvedToItsEnd) {
  using vantor::creator::Device;
  const Press press;
  const auto model = vantor::creator::sampledModel(
      [&](const Device& d) { return press({d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100}); }, 9);
  vantor::creator::InkRules rules;
  rules.totalLimit = 3.2;
  int onBound = 0;
  for (int pair = 0; pair < 3; ++pair)
    for (double t = 0; t <= 100; t += 25) {
      Cmyk c{0, 0, 0, 0};
      c[pair] = 60;
      c[(pair + 1) % 3] = t * 0.6;
      const Lab edge = press(c);
      const Lab target{edge.L, edge.a * 1.1, edge.b * 1.1};
      Device first{0.3, 0.25, 0.25, 0.2};
      const double err = vantor::creator::invert(model, target, 0.0, rules, first);
      Device again = first;
      const double errAgain = vantor::creator::invert(model, target, 0.0, rules, again);
      onBound += first[0] <= 0 || first[1] <= 0 || first[2] <= 0 || first[3] <= 0;
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(again[i], first[i], 2e-4) << "inks " << pair << "/" << t << " ink " << i;
      EXPECT_GE(errAgain, err - 1e-3) << "inks " << pair << "/" << t;
    }
  EXPECT_GT(onBound, 0);
}

// The grid work is shared among threads: one thread or many, a build writes
// the same bytes (but for the time it was made).
TEST(ProfileCreator, SameBytesOnOneThreadAsOnMany) {
  using vantor::creator::BuildContext;
  using vantor::creator::BuildSettings;
  using vantor::creator::Sample;
  const Press press;
  auto sampleOf = [&](const Cmyk& c) { return Sample{{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100}, press(c)}; };
  std::vector<Sample> cmyk, rgb;
  for (const Cmyk& c : vantor::generateTarget(5, 300, 328))
    cmyk.push_back(sampleOf(c));
  for (int r = 0; r <= 100; r += 20)
    for (int g = 0; g <= 100; g += 20)
      for (int b = 0; b <= 100; b += 20)
        rgb.push_back(sampleOf({double(r), double(g), double(b), 0}));
  // An orange ink as a filter over the print.
  vantor::creator::ExtraInks orange;
  orange.count = 1;
  std::vector<Sample> withOrange = cmyk;
  orange.amounts.assign(cmyk.size(), {0, 0, 0, 0});
  auto filtered = [&](const Cmyk& c, double amount) {
    const vantor::science::Xyz x = vantor::science::labToXyz(press(c));
    const double t[3] = {0.9, 0.45, 0.08};
    auto f = [&](int i) { return 1 - amount * (1 - t[i]); };
    return vantor::science::xyzToLab({x.X * f(0), x.Y * f(1), x.Z * f(2)});
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 1; i <= 40; ++i) {
    const double amount = i <= 10 ? i / 10.0 : u(rng);
    const Cmyk c = i <= 10 ? Cmyk{0, 0, 0, 0} : Cmyk{u(rng) * 60, u(rng) * 60, u(rng) * 60, 0};
    withOrange.push_back({{c[0] / 100, c[1] / 100, c[2] / 100, 0}, filtered(c, amount)});
    orange.amounts.push_back({amount, 0, 0, 0});
  }
  BuildSettings settings;
  settings.aToBGrid = 9;
  settings.bToAGrid = 17;
  settings.totalInk = 300;
  settings.description = "Threads";  // not each file's name
  BuildSettings rgbSettings = settings;
  rgbSettings.rgb = true;
  // An optimisation of the CMYK profile from every fourth patch read on the
  // press after it drifted.
  const std::string source = tempPath("source.icc");
  ASSERT_EQ(vantor::creator::buildPrinterProfile(cmyk, settings, source, BuildContext{}), 0);
  const Press drifted(0.75, 0.85);
  std::vector<Sample> driftedChart;
  for (size_t i = 0; i < cmyk.size(); i += 4) {
    const vantor::creator::Device& d = cmyk[i].device;
    driftedChart.push_back({d, drifted({d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100})});
  }
  const struct {
    const char* what;
    std::function<int64_t(const std::string&, const BuildContext&)> build;
  } cases[] = {
      {"CMYK", [&](const std::string& p, const BuildContext& x) { return vantor::creator::buildPrinterProfile(cmyk, settings, p, x); }},
      {"RGB", [&](const std::string& p, const BuildContext& x) { return vantor::creator::buildPrinterProfile(rgb, rgbSettings, p, x); }},
      {"CMYK and orange",
       [&](const std::string& p, const BuildContext& x) { return vantor::creator::buildExtraInkProfile(withOrange, orange, settings, p, x); }},
      {"optimisation",
       [&](const std::string& p, const BuildContext& x) {
         return vantor::creator::optimizePrinterProfile(driftedChart, source, p, x);
       }},
  };
  for (const auto& c : cases) {
    QByteArray first;
    for (int threads : {1, 8}) {
      // Each in a folder of its own under one name, which an optimised
      // profile takes as its description.
      const std::string path = tempPath((std::string(c.what) + ".icc").c_str());
      BuildContext context;
      context.threads = threads;
      ASSERT_EQ(c.build(path, context), 0) << c.what << " on " << threads;
      QByteArray bytes = vdt::test::readFile(QString::fromStdString(path));
      ASSERT_GT(bytes.size(), 128) << c.what;
      bytes.replace(24, 12, QByteArray(12, '\0'));  // the header's creation time
      bytes.replace(84, 16, QByteArray(16, '\0'));  // the profile ID, whose digest covers that time
      if (first.isEmpty())
        first = bytes;
      else if (bytes != first) {
        int at = 0;
        while (at < std::min(bytes.size(), first.size()) && bytes[at] == first[at])
          ++at;
        ADD_FAILURE() << c.what << ": " << threads << " threads differ from one from byte " << at << " of "
                      << first.size();
      }
    }
  }
}

// A profile is saved in one pass into a growing stream: the bytes are the
// ones LittleCMS's own save to memory gives.
TEST(ProfileCreator, SavedBytesAreLittleCmsOwn) {
  const Press press;
  std::vector<vantor::creator::Sample> samples;
  for (const Cmyk& c : vantor::generateTarget(5, 300, 328))
    samples.push_back({{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100}, press(c)});
  vantor::creator::BuildSettings settings;
  settings.aToBGrid = 5;
  settings.bToAGrid = 9;
  const std::string path = tempPath("saved.icc");
  ASSERT_EQ(vantor::creator::buildPrinterProfile(samples, settings, path, {}), 0);
  const QByteArray file = vdt::test::readFile(QString::fromStdString(path));
  cmsHPROFILE printer = cmsOpenProfileFromMem(file.constData(), static_cast<cmsUInt32Number>(file.size()));
  ASSERT_NE(printer, nullptr);
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  for (cmsHPROFILE h : {printer, srgb}) {
    cmsUInt32Number size = 0;
    ASSERT_TRUE(cmsSaveProfileToMem(h, nullptr, &size));
    std::vector<uint8_t> expected(size);
    ASSERT_TRUE(cmsSaveProfileToMem(h, expected.data(), &size));
    EXPECT_EQ(vantor::serializeProfile(h), expected);
  }
  cmsCloseProfile(srgb);
  cmsCloseProfile(printer);
}

// The table tags are made ahead, each table once, and copied into the
// file: their bytes are those LittleCMS writes for the same tables, and the
// tags that hold one table hold the same bytes. Version 4 and 2, 16 and 8
// bits.
TEST(ProfileCreator, TableTagsHoldTheBytesLittleCmsWritesForThem) {
  const Press press;
  std::vector<vantor::creator::Sample> samples;
  for (const Cmyk& c : vantor::generateTarget(5, 300, 328))
    samples.push_back({{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100}, press(c)});
  struct Case {
    int version, bits;
  };
  for (const Case& k : {Case{4, 16}, Case{2, 16}, Case{2, 8}}) {
    SCOPED_TRACE("version " + std::to_string(k.version) + ", " + std::to_string(k.bits) + " bits");
    vantor::creator::BuildSettings settings;
    settings.version = k.version;
    settings.tableBits = k.bits;
    settings.aToBGrid = 5;
    settings.bToAGrid = 9;
    vantor::creator::BuildContext context;
    context.threads = 3;
    const std::string path = tempPath("tables.icc");
    ASSERT_EQ(vantor::creator::buildPrinterProfile(samples, settings, path, context), 0);
    const QByteArray file = vdt::test::readFile(QString::fromStdString(path));
    cmsHPROFILE printer = cmsOpenProfileFromMem(file.constData(), static_cast<cmsUInt32Number>(file.size()));
    ASSERT_NE(printer, nullptr);
    auto raw = [&](cmsTagSignature tag) {
      const cmsUInt32Number size = cmsReadRawTag(printer, tag, nullptr, 0);
      std::vector<uint8_t> bytes(size);
      cmsReadRawTag(printer, tag, bytes.data(), size);
      return bytes;
    };
    // LittleCMS's own bytes for a table as it reads it from the file.
    auto cooked = [&](cmsTagSignature tag) {
      cmsHPROFILE alone = cmsCreateProfilePlaceholder(nullptr);
      cmsSetEncodedICCversion(alone, cmsGetEncodedICCversion(printer));
      cmsSetDeviceClass(alone, cmsGetDeviceClass(printer));
      cmsSetColorSpace(alone, cmsGetColorSpace(printer));
      cmsSetPCS(alone, cmsGetPCS(printer));
      const cmsPipeline* read = static_cast<const cmsPipeline*>(cmsReadTag(printer, tag));
      EXPECT_NE(read, nullptr);
      cmsPipeline* table = read ? cmsPipelineDup(read) : nullptr;
      // LittleCMS reads an 8-bit table into a pipeline that would be saved
      // with 16 bits; the file says which it holds.
      if (table)
        cmsPipelineSetSaveAs8bitsFlag(table, raw(tag).at(3) == '1');
      EXPECT_TRUE(table && cmsWriteTag(alone, tag, table));
      if (table)
        cmsPipelineFree(table);
      cmsUInt32Number size = 0;
      EXPECT_TRUE(cmsSaveProfileToMem(alone, nullptr, &size));
      std::vector<uint8_t> saved(size);
      EXPECT_TRUE(cmsSaveProfileToMem(alone, saved.data(), &size));
      cmsCloseProfile(alone);
      const cmsUInt32Number rawSize = cmsReadRawTag(printer, tag, nullptr, 0);
      // The one tag follows the header and its one-entry tag table.
      return saved.size() >= 144 + rawSize ? std::vector<uint8_t>(saved.begin() + 144, saved.begin() + 144 + rawSize)
                                           : std::vector<uint8_t>{};
    };
    const cmsTagSignature tags[] = {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag,
                                    cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
    for (cmsTagSignature tag : tags) {
      const std::vector<uint8_t> bytes = raw(tag);
      ASSERT_GT(bytes.size(), 32u) << std::hex << tag;
      EXPECT_EQ(bytes, cooked(tag)) << std::hex << tag;
    }
    EXPECT_EQ(raw(cmsSigAToB1Tag), raw(cmsSigAToB0Tag));
    EXPECT_EQ(raw(cmsSigAToB2Tag), raw(cmsSigAToB0Tag));
    EXPECT_EQ(raw(cmsSigBToA2Tag), raw(cmsSigBToA0Tag));
    EXPECT_NE(raw(cmsSigBToA1Tag), raw(cmsSigBToA0Tag));
    cmsCloseProfile(printer);
  }
}

namespace {
std::mutex gQueueMutex;
std::deque<std::pair<KvTask, void*>> gQueue;
void queueTask(KvTask task, void* context) {
  std::lock_guard l(gQueueMutex);
  gQueue.push_back({task, context});
}
} // namespace

TEST(ProfileCreator, ReportsReachTheHostThroughItsDispatcher) {
  KvSetCallbackDispatcher(&queueTask);
  const Press press;
  Patches patches = pressPatches(vantor::generateTarget(5, 300, 328), press);
  const std::string path = tempPath("dispatched.icc");
  Reports reports;
  currentReports() = &reports;
  Str out(path);
  const KvProfileCreatorCallbacks record = callbackRecord();
  KvHandle creator = KvProfileCreatorCreate(patches.targets.data(), patches.measurements.data(), out.h,
                                            static_cast<int32_t>(patches.targets.size()), &record);
  Separation s;
  s.tableSize = 0;
  KvHandle params = makeParams(s);
  ASSERT_TRUE(KvProfileCreatorBuildProfileAsync(creator, params));
  KvProfilePrinterParamsRelease(params);
  // The "main thread" runs the queued reports, as an event loop would.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (reports.ends == 0 && std::chrono::steady_clock::now() < deadline) {
    std::pair<KvTask, void*> task{nullptr, nullptr};
    {
      std::lock_guard l(gQueueMutex);
      if (!gQueue.empty()) {
        task = gQueue.front();
        gQueue.pop_front();
      }
    }
    if (task.first)
      task.first(task.second);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  KvSetCallbackDispatcher(nullptr);
  EXPECT_EQ(reports.status, 0);
  EXPECT_TRUE(reports.ordered);
  EXPECT_EQ(reports.begins, 1);
  for (const auto& id : reports.threads)
    EXPECT_EQ(id, std::this_thread::get_id());
  KvProfileCreatorRelease(creator);
}

namespace {

int64_t optimize(Patches& patches, const std::string& source, const std::string& out) {
  Reports reports;
  currentReports() = &reports;
  Str outPath(out), sourcePath(source);
  const KvProfileCreatorCallbacks record = callbackRecord();
  KvHandle creator = KvProfileCreatorCreate(patches.targets.data(), patches.measurements.data(), outPath.h,
                                            static_cast<int32_t>(patches.targets.size()), &record);
  if (!KvProfileCreatorOptimizeProfileAsync(creator, sourcePath.h)) {
    KvProfileCreatorRelease(creator);
    return -101;
  }
  const bool ended = waitForEnd(reports);
  KvProfileCreatorRelease(creator);
  EXPECT_EQ(reports.begins, 1);
  return ended ? reports.status : -102;
}

} // namespace

TEST(ProfileCreator, OptimisationFollowsADriftedPressAndNeverMakesItWorse) {
  const Press original;
  Patches patches = pressPatches(vantor::generateTarget(6, 300, 530), original);
  const std::string base = tempPath("base.icc");
  Separation s;
  s.totalInk = 300;
  s.tableSize = 0;
  Reports reports;
  ASSERT_EQ(build(patches, base, s, reports), 0);

  // The press has drifted: more dot gain. An optimisation chart is measured.
  const Press drifted(0.75, 0.85);
  const auto chart = vantor::generateTarget(5, 300, 328);
  Patches optimisation = pressPatches(chart, drifted);
  const std::string better = tempPath("optimised.icc");
  ASSERT_EQ(optimize(optimisation, base, better), 0);
  const QByteArray bytes = vdt::test::readFile(QString::fromStdString(better));
  EXPECT_EQ(bytes.mid(80, 4), QByteArray("kvcm"));
  const auto heldOut = randomInLimit(300, 300, 21);
  const double before = meanError(ProfileCheck(base), drifted, heldOut);
  const double after = meanError(ProfileCheck(better), drifted, heldOut);
  EXPECT_LT(after, before * 0.5) << before << " -> " << after;
  EXPECT_LT(meanError(ProfileCheck(better), drifted, chart), meanError(ProfileCheck(base), drifted, chart));
  // Separations still reach the drifted press's colours.
  ProfileCheck check(better);
  double round = 0;
  for (const Cmyk& c : heldOut) {
    const Lab target = drifted(c);
    round += deltaE2000(drifted(check.cmyk(target)), target, 1, 1, 1);
  }
  EXPECT_LT(round / heldOut.size(), 1.5);

  // Measurements that the profile already predicts leave it as good as it was.
  Patches same = pressPatches(chart, original);
  const std::string kept = tempPath("kept.icc");
  ASSERT_EQ(optimize(same, base, kept), 0);
  EXPECT_LE(meanError(ProfileCheck(kept), original, chart), meanError(ProfileCheck(base), original, chart) + 1e-6);

  // A profile that is not there ends the run with a failure.
  EXPECT_EQ(optimize(same, tempPath("missing.icc"), tempPath("never.icc")), KV_ERR_OPEN_PROFILE);
}

// The main program's optimisation: a hundred colours of a colour book,
// separated through the generic profile, printed on the virtual press and
// read with an instrument's noise, refine the profile. The readings are
// fitted; everywhere else (a grid over the inks within 300 %, and the
// darkest ink) the refined profile predicts the press at least as well as
// the source, and where no patch is near it is the source. Read under the
// profile's own condition (M1) the chart holds little more than noise; read
// under M0, whose brightener glows less, it shows a difference that holds
// around its patches.
TEST(ProfileCreator, OptimisationCorrectsOnlyWhereTheChartMeasured) {
  const std::string source = VANTOR_PROFILE_DIR "/VDT Generic CMYK Profile.icc";
  const ProfileCheck original(source);
  ASSERT_TRUE(original.ok());
  for (const int64_t condition : {int64_t{0}, int64_t{1}}) {
    SCOPED_TRACE(testing::Message() << "M" << condition);
    std::mt19937 rng(62);
    std::normal_distribution<double> noise(0, 0.06);
    Patches chart;
    std::vector<Cmyk> inks;
    std::vector<Lab> readings;
    for (double L : {25.0, 45.0, 65.0, 85.0})
      for (double a : {-40.0, -20.0, 0.0, 20.0, 40.0})
        for (double b : {-40.0, -20.0, 0.0, 20.0, 40.0}) {
          inks.push_back(original.cmyk({L, a, b}));
          const Lab printed = virtualPress(inks.back(), condition);
          readings.push_back({printed.L + noise(rng), printed.a + noise(rng), printed.b + noise(rng)});
          addPatch(chart, inks.back(), readings.back());
        }
    const std::string optimised = tempPath("optimised.icc");
    ASSERT_EQ(optimize(chart, source, optimised), 0);
    const ProfileCheck refined(optimised);
    ASSERT_TRUE(refined.ok());

    std::vector<double> fit;
    for (size_t i = 0; i < inks.size(); ++i)
      fit.push_back(deltaE2000(refined.lab(inks[i]), readings[i], 1, 1, 1));
    EXPECT_LE(mean(fit), 0.05);

    std::vector<double> was, now;
    double worse = 0;
    Cmyk worstAt{};
    for (const Cmyk& ink : vdt::test::inkGrid(20, 300)) {
      const Lab press = virtualPress(ink, condition);
      was.push_back(deltaE2000(original.lab(ink), press, 1, 1, 1));
      now.push_back(deltaE2000(refined.lab(ink), press, 1, 1, 1));
      if (now.back() - was.back() > worse) {
        worse = now.back() - was.back();
        worstAt = ink;
      }
    }
    ASSERT_EQ(was.size(), 1226u);
    EXPECT_LE(mean(now), mean(was) + 0.02);
    EXPECT_LE(worse, 0.3) << worstAt[0] << "/" << worstAt[1] << "/" << worstAt[2] << "/" << worstAt[3];
    RecordProperty("GridMeanDE00M" + std::to_string(condition),
                   std::to_string(mean(was)) + " -> " + std::to_string(mean(now)));

    // Far from the chart (its patches hold at most 241 % ink and 57 %
    // black) the tables are the source's.
    for (const Cmyk& far : {Cmyk{100, 100, 100, 100}, Cmyk{100, 0, 100, 100}, Cmyk{0, 100, 100, 100}}) {
      const Lab press = virtualPress(far, condition);
      EXPECT_LE(deltaE2000(refined.lab(far), press, 1, 1, 1), deltaE2000(original.lab(far), press, 1, 1, 1) + 0.3);
      EXPECT_LE(deltaE2000(refined.lab(far), original.lab(far), 1, 1, 1), 1e-6) << far[0] << "/" << far[2];
    }

    // Both directions agree about as well as the source's do (the blues at
    // no yellow lie nearer the gamut's edge once M0 is taken into account,
    // where a separation table interpolates less well): the colours the
    // chart printed, separated by the refined profile, are what its A2B
    // predicts. They print closer to them than the source's separations
    // do, and the separations keep the source's ink limit.
    std::vector<double> agreedWas, agreed, printedWas, printedNow;
    for (const Cmyk& ink : inks) {
      const Lab colour = virtualPress(ink, condition);
      const Cmyk sep = refined.cmyk(colour);
      EXPECT_LE(sep[0] + sep[1] + sep[2] + sep[3], 320.5);
      agreed.push_back(deltaE2000(refined.lab(sep), colour, 1, 1, 1));
      agreedWas.push_back(deltaE2000(original.lab(original.cmyk(colour)), colour, 1, 1, 1));
      printedNow.push_back(deltaE2000(virtualPress(sep, condition), colour, 1, 1, 1));
      printedWas.push_back(deltaE2000(virtualPress(original.cmyk(colour), condition), colour, 1, 1, 1));
    }
    EXPECT_LE(mean(agreed), mean(agreedWas) + 0.1);
    EXPECT_LE(mean(printedNow), mean(printedWas));
  }
}

TEST(ProfileCreator, SpectralMeasurementsAreTakenUnderD50) {
  Patches patches;
  for (const Cmyk& c : vantor::generateTarget(6, 300, 530)) {
    patches.targets.push_back(color(KV_CS_CMYK, {c[0], c[1], c[2], c[3]}));
    patches.measurements.push_back(color(KV_CS_SPECTRAL, spectralPress(c)));
  }
  const std::string path = tempPath("spectral.icc");
  Separation s;
  s.totalInk = 300;
  s.tableSize = 0;
  Reports reports;
  ASSERT_EQ(build(patches, path, s, reports), 0);
  ProfileCheck check(path);
  double sum = 0;
  const auto colours = randomInLimit(200, 300, 31);
  for (const Cmyk& c : colours) {
    KvHandle spectrum = color(KV_CS_SPECTRAL, spectralPress(c));
    const Lab l = check.lab(c);
    KvHandle predicted = lab(l.L, l.a, l.b);
    int64_t err = 0;
    sum += KvCalculateDeltaE2000(spectrum, predicted, 1, 1, 1, &err);
    EXPECT_EQ(err, 0);
    KvColorRelease(spectrum);
    KvColorRelease(predicted);
  }
  EXPECT_LT(sum / colours.size(), 1.0);
}

// A variable set of 1,000 patches made within 300 % ink, which holds few
// single-ink patches, read in M2 on the virtual press: the profile predicts
// the press everywhere within that limit, the dark three-colour mixes
// included (the shapers of inks without a measured ramp come from a first
// fit, which gives the grid its resolution there).
TEST(ProfileCreator, AVariableSetWithFewRampPatchesPredictsThePress) {
  const double tac = 300;
  vantor::ChartRequest request;
  request.type = 17;
  request.limitSpace = KV_CS_CMYK;
  request.inkLimit = tac;
  request.darkPercent = 50;
  request.maxCount = 1000;
  const vantor::ChartSet set = vantor::chartSet(request);
  Patches patches;
  for (const std::vector<double>& inks : set.patches) {
    const Cmyk c{inks[0], inks[1], inks[2], inks[3]};
    addPatch(patches, c, virtualPress(c, 2));
  }
  const std::string path = tempPath("variable-set.icc");
  Reports reports;
  Separation s;
  s.totalInk = static_cast<int>(tac);
  ASSERT_EQ(build(patches, path, s, reports), 0);
  ProfileCheck check(path);
  ASSERT_TRUE(check.ok());
  std::vector<double> forward;
  for (const Cmyk& c : randomInLimit(1000, tac, 20261219))
    forward.push_back(deltaE2000(check.lab(c), virtualPress(c, 2), 1, 1, 1));
  const double forwardMean = mean(forward), worst = percentile(forward, 1.0);
  EXPECT_LE(forwardMean, 0.3);
  EXPECT_LE(worst, 1.5);
  RecordProperty("A2B2MeanDE00", std::to_string(forwardMean));
  RecordProperty("A2B2MaxDE00", std::to_string(worst));
  std::printf("variable set of %zu patches: A2B mean %.4f max %.4f\n", set.patches.size(), forwardMean, worst);
}
