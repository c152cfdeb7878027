// Printer-profile builds with progress controls, from the simulated
// instruments' virtual press: what the profile carries (CxF3 text,
// metadata, 'chad'), how well it reproduces the readings, stops, RGB and
// film profiles, refinement from new readings and bad input.

#include "../TestHelpers.h"
#include "ExportedFunctions.h"
#include "Binder.h"
#include "TestSupport.h"
#include "VantorProfiling.h"
#include "creator/PrinterModel.h"
#include "creator/Readings.h"
#include "science/ColorScience.h"
#include "targets/TargetGeneration.h"

#include <lcms2.h>

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <atomic>
#include <random>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace vantor::test;
using vantor::Cmyk;
using vantor::science::Lab;

namespace {

vdt::binder::Library& korvel() {
  static vdt::binder::Library lib("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  return lib;
}

// The virtual press's reflectance of CMYK in percent under a measurement
// condition (0 M0, 2 M2).
std::vector<double> printed(const Cmyk& c, int64_t condition = 2) {
  const double ink[4] = {c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100};
  std::vector<double> r(36);
  korvel().call(VDT_FN(KvSimulatorPrintSpectrum), ink, condition, r.data());
  return r;
}

std::string buildPath(const char* name) {
  return (vdt::test::makeTempFolder("builds") + "/" + name).toStdString();
}

bool exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// Lab (D50) of a reflectance seen under a standard illuminant and adapted to
// D50 by Bradford.
Lab seenUnder(const std::vector<double>& r, int illuminantCode) {
  const auto spd = vantor::science::standardIlluminant(illuminantCode);
  vantor::science::Xyz xyz{}, white{};
  vantor::science::spectrumToXyz(r.data(), {380, 10, 36}, *spd, vantor::science::Observer::Cie1931TwoDegree, xyz,
                                 white);
  return vantor::science::xyzToLab(
      vantor::science::adapt(xyz, white, vantor::science::kD50White, vantor::science::Adaptation::Bradford));
}

struct Colors {
  std::vector<KvHandle> h;
  Colors() = default;
  Colors(const Colors&) = delete;
  Colors(Colors&& o) noexcept : h(std::move(o.h)) {}
  ~Colors() {
    for (KvHandle c : h)
      KvColorRelease(c);
  }
  const KvHandle* data() const { return h.data(); }
  int32_t size() const { return static_cast<int32_t>(h.size()); }
};

// A chart of the press read spectrally: CMYK targets and M2 spectra.
struct Chart {
  std::vector<Cmyk> cmyk;
  Colors targets, spectra;
  std::vector<std::vector<double>> reflectance;
};

Chart pressChart(int patches, int64_t condition = 2) {
  Chart c;
  c.cmyk = vantor::generateTarget(9, 320, patches);
  for (const Cmyk& d : c.cmyk) {
    c.targets.h.push_back(color(KV_CS_CMYK, {d[0], d[1], d[2], d[3]}));
    c.reflectance.push_back(printed(d, condition));
    c.spectra.h.push_back(color(KV_CS_SPECTRAL, c.reflectance.back()));
  }
  return c;
}

// The chart as the profiling program hands it over: its stream, with
// parameters that enable CxF3 data, and "CreatorApp" in the metadata.
struct Request {
  KvHandle stream = 0, params = 0, map = 0, control = 0;
  explicit Request(const Chart& chart, int tableSize = 0) {
    int64_t err = 0;
    stream = KvCxf3OpenStream(&err);
    Str group("Target");
    KvCxf3AddColors(stream, group.h, chart.targets.data(), chart.targets.size(), 0, nullptr, &err);
    EXPECT_EQ(err, 0);
    Str readings("Measurement");
    KvCxf3AddColors(stream, readings.h, chart.spectra.data(), chart.spectra.size(), 0, nullptr, &err);
    EXPECT_EQ(err, 0);
    params = KvProfilePrinterParamsCreate(&err);
    KvProfilePrinterParamsSetColorSpace(params, KV_CS_CMYK, &err);
    KvHandle ink = KvInkLimitCreate(KV_CS_CMYK, 320, &err);
    KvProfilePrinterParamsSetInkLimit(params, ink, &err);
    KvInkLimitRelease(ink);
    KvProfilePrinterParamsSetTableSizeAToBWithEnum(params, tableSize, KV_CS_CMYK, &err);
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, tableSize, &err);
    KvProfilePrinterParamsSetEnableCxfData(params, 1, &err);
    EXPECT_EQ(err, 0);
    map = KvNameValueMapCreate(&err);
    Str name("CreatorApp"), value("Ondrana");
    KvNameValueMapAddValue(map, name.h, value.h, &err);
    control = KvProgressControlObjectCreate(100, &err);
  }
  ~Request() {
    KvCxf3CloseStream(stream, nullptr);
    KvProfilePrinterParamsRelease(params);
    KvNameValueMapRelease(map);
    KvProgressControlObjectRelease(control);
  }
  std::string text() const {
    const char* t = nullptr;
    int64_t length = 0, err = 0;
    KvCxf3WriteStream(stream, &t, &length, &err);
    return t ? std::string(t, static_cast<size_t>(length)) : std::string();
  }
};

KvHandle buildProfile(const Request& r, const Chart& chart, const std::string& path, int64_t& err) {
  Str out(path);
  return KvCxf3CreateProfileAdv(r.stream, chart.targets.data(), chart.spectra.data(), out.h, chart.targets.size(),
                                r.params, r.map, r.control, &err);
}

// The profile's device-to-L*a*b* direction, absolute colorimetric.
class Forward {
 public:
  Forward(const std::string& path, cmsUInt32Number format, int intent = INTENT_ABSOLUTE_COLORIMETRIC) {
    profile_ = cmsOpenProfileFromFile(path.c_str(), "r");
    lab_ = cmsCreateLab4Profile(nullptr);
    if (profile_)
      t_ = cmsCreateTransform(profile_, format, lab_, TYPE_Lab_DBL, intent, cmsFLAGS_NOCACHE);
  }
  ~Forward() {
    if (t_)
      cmsDeleteTransform(t_);
    if (profile_)
      cmsCloseProfile(profile_);
    cmsCloseProfile(lab_);
  }
  bool ok() const { return t_ != nullptr; }
  cmsHPROFILE profile() const { return profile_; }
  Lab operator()(std::vector<double> device) const {
    cmsCIELab out;
    cmsDoTransform(t_, device.data(), &out, 1);
    return {out.L, out.a, out.b};
  }

 private:
  cmsHPROFILE profile_ = nullptr, lab_ = nullptr;
  cmsHTRANSFORM t_ = nullptr;
};

double meanDeltaE(const Forward& f, const Chart& chart, int illuminant = 1) {
  double sum = 0;
  for (size_t i = 0; i < chart.cmyk.size(); ++i) {
    const Cmyk& c = chart.cmyk[i];
    sum += vantor::science::deltaE2000(f({c[0], c[1], c[2], c[3]}), seenUnder(chart.reflectance[i], illuminant), 1,
                                       1, 1);
  }
  return sum / static_cast<double>(chart.cmyk.size());
}

std::string textOf(KvHandle s) { return s ? take(s) : std::string(); }

} // namespace

// The done-when build: virtual-print spectra, CxF3 text and "CreatorApp"
// carried byte for byte, the readings reproduced, progress at its maximum.
TEST(AdvancedBuild, CarriesItsDataAndReproducesTheReadings) {
  const Chart chart = pressChart(600);
  Request request(chart);
  const std::string path = buildPath("press.icc");
  int64_t err = -1;
  const KvHandle profile = buildProfile(request, chart, path, err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(profile, 0);
  EXPECT_EQ(KvDeviceProfileRelease(profile), 1);
  EXPECT_EQ(KvProgressControlGetCurrentValue(request.control, &err), 100);

  Str file(path);
  const std::string expected = request.text();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(textOf(KvProfileGetCxfDataBuffer(file.h, &err)), expected);
  EXPECT_EQ(err, 0);
  const KvHandle stream = KvCxf3ProfileOpenStream(file.h, &err);
  ASSERT_EQ(err, 0);
  KvHandle text = 0;
  KvCxf3ProfileGetCxfData(stream, &text, &err);
  EXPECT_EQ(textOf(text), expected);
  KvCxf3CloseStream(stream, &err);

  const KvHandle opened = KvProfileFromPathCreate(file.h, &err);
  ASSERT_EQ(err, 0);
  const KvHandle meta = KvProfileGetMetaDataMap(opened, &err);
  ASSERT_EQ(err, 0);
  Str key("CreatorApp");
  EXPECT_EQ(textOf(KvNameValueMapGetValue(meta, key.h, &err)), "Ondrana");
  KvNameValueMapRelease(meta);
  // Without a viewing illuminant the readings are D50's: no adaptation.
  double chad[9] = {};
  KvProfileGetChromaticAdaptation(opened, chad, &err);
  EXPECT_EQ(err, 0);
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(chad[i], i % 4 == 0 ? 1.0 : 0.0, 1e-4) << i;
  EXPECT_EQ(std::string(textOf(KvProfileGetCreator(opened, &err))), "kvcm");
  KvProfileRelease(opened);

  const Forward forward(path, TYPE_CMYK_DBL);
  ASSERT_TRUE(forward.ok());
  EXPECT_LE(meanDeltaE(forward, chart), 1.0);
}

// Without CxF3 data enabled the profile carries none; the tables stay.
TEST(AdvancedBuild, CxfDataOnlyWhenEnabled) {
  const Chart chart = pressChart(300);
  Request request(chart);
  int64_t err = 0;
  KvProfilePrinterParamsSetEnableCxfData(request.params, 0, &err);
  const std::string path = buildPath("plain.icc");
  const KvHandle profile = buildProfile(request, chart, path, err);
  ASSERT_EQ(err, 0);
  KvDeviceProfileRelease(profile);
  Str file(path);
  EXPECT_EQ(KvProfileGetCxfDataBuffer(file.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
}

// Under a D65 viewing light the spectra are seen in D65 and adapted to D50
// by Bradford, which the 'chad' tag records; version and bit depth follow
// the parameters.
TEST(AdvancedBuild, ViewingIlluminantVersionAndBitDepth) {
  const Chart chart = pressChart(600);
  struct Case {
    int version, bits;
  };
  for (const Case c : {Case{2, 8}, Case{4, 16}}) {
    Request request(chart);
    int64_t err = 0;
    const KvHandle d65 = KvIlluminantCreateForStandard(3, &err);
    const KvHandle view = KvViewingEnvironmentCreateWithIlluminant(d65, &err);
    KvProfilePrinterParamsSetViewIlluminant(request.params, view, &err);
    KvProfilePrinterParamsSetProfileVersion(request.params, c.version, &err);
    KvProfilePrinterParamsSetTableBitDepth(request.params, c.bits, &err);
    ASSERT_EQ(err, 0);
    KvViewingEnvironmentRelease(view);
    KvIlluminantRelease(d65);
    const std::string path = buildPath("d65.icc");
    const KvHandle profile = buildProfile(request, chart, path, err);
    ASSERT_EQ(err, 0) << c.version;
    KvDeviceProfileRelease(profile);

    Str file(path);
    const KvHandle opened = KvProfileFromPathCreate(file.h, &err);
    double chad[9] = {};
    KvProfileGetChromaticAdaptation(opened, chad, &err);
    EXPECT_EQ(err, 0);
    // Bradford from D65 to D50.
    const double bradford[9] = {1.0478, 0.0229, -0.0501, 0.0295, 0.9905, -0.0171, -0.0092, 0.0151, 0.7519};
    for (int i = 0; i < 9; ++i)
      EXPECT_NEAR(chad[i], bradford[i], 2e-3) << i;
    KvProfileRelease(opened);

    const Forward forward(path, TYPE_CMYK_DBL);
    ASSERT_TRUE(forward.ok());
    EXPECT_EQ(static_cast<int>(cmsGetProfileVersion(forward.profile())), c.version);
    const double underD65 = meanDeltaE(forward, chart, 3);
    EXPECT_LE(underD65, c.bits == 8 ? 1.5 : 1.0);
    // It is the readings as seen in D65 that the profile holds, not D50's.
    EXPECT_LT(underD65, meanDeltaE(forward, chart, 1) - 0.2);
  }
}

// A stop through the control, before or during the build, gives 53, no
// handle and no file; a control released meanwhile is no harm.
TEST(AdvancedBuild, StopGives53AndNoFile) {
  const Chart chart = pressChart(600);
  {
    Request request(chart);
    int64_t err = 0;
    KvProgressControlStopProcess(request.control, &err);
    const std::string path = buildPath("stopped.icc");
    EXPECT_EQ(buildProfile(request, chart, path, err), 0);
    EXPECT_EQ(err, KV_ERR_STOPPED_BY_USER);
    EXPECT_FALSE(exists(path));
  }
  {
    Request request(chart, 3);  // the largest tables: time to stop it
    const std::string path = buildPath("stopped-late.icc");
    std::atomic<bool> done{false};
    std::thread stopper([&] {
      int64_t e = 0;
      while (!done && KvProgressControlGetCurrentValue(request.control, &e) < 25)
        std::this_thread::yield();
      KvProgressControlStopProcess(request.control, &e);
    });
    int64_t err = 0;
    const KvHandle profile = buildProfile(request, chart, path, err);
    done = true;
    stopper.join();
    EXPECT_EQ(profile, 0);
    EXPECT_EQ(err, KV_ERR_STOPPED_BY_USER);
    EXPECT_FALSE(exists(path));
    EXPECT_GE(KvProgressControlGetCurrentValue(request.control, &err), 25);
  }
  {
    // The caller lets go of the control while the build runs.
    Request request(chart);
    const std::string path = buildPath("released.icc");
    std::thread releaser([&] {
      int64_t e = 0;
      while (KvProgressControlGetCurrentValue(request.control, &e) < 1 && e == 0)
        std::this_thread::yield();
      KvProgressControlObjectRelease(request.control);
    });
    int64_t err = 0;
    const KvHandle profile = buildProfile(request, chart, path, err);
    releaser.join();
    request.control = 0;
    EXPECT_EQ(err, 0);
    EXPECT_GT(profile, 0);
    KvDeviceProfileRelease(profile);
    EXPECT_TRUE(exists(path));
  }
}

// Bad input: a code, no handle, no file, the old file untouched.
TEST(AdvancedBuild, BadInputGivesCodesAndNoFile) {
  const Chart chart = pressChart(120);
  Request request(chart);
  const std::string path = buildPath("bad.icc");
  Str out(path);
  Colors rgb, five;
  rgb.h.push_back(color(KV_CS_RGB, {10, 20, 30}));
  five.h.push_back(color(KV_CS_5COLOR, {10, 20, 30, 40, 50}));
  std::vector<KvHandle> mixed = chart.targets.h;
  mixed[5] = rgb.h[0];
  std::vector<KvHandle> badReading = chart.spectra.h;
  badReading[3] = 987654321;
  int64_t err = 0;
  const KvHandle rgbParams = KvProfilePrinterParamsCreate(&err);
  KvProfilePrinterParamsSetColorSpace(rgbParams, KV_CS_RGB, &err);
  Str missing("/nonexistent-folder/x.icc"), empty("");
  struct Case {
    const char* what;
    const KvHandle* targets;
    const KvHandle* readings;
    int32_t count;
    KvHandle path, params, control;
    int64_t code;
  };
  const int32_t n = chart.targets.size();
  const Case cases[] = {
      {"no patches", chart.targets.data(), chart.spectra.data(), 0, out.h, request.params, request.control,
       KV_ERR_BAD_PARAMETER},
      {"negative count", chart.targets.data(), chart.spectra.data(), -3, out.h, request.params, request.control,
       KV_ERR_BAD_PARAMETER},
      {"no targets", nullptr, chart.spectra.data(), n, out.h, request.params, request.control, KV_ERR_INVALID_PTR},
      {"mixed spaces", mixed.data(), chart.spectra.data(), n, out.h, request.params, request.control,
       KV_ERR_COLORSPACE_MISMATCH},
      {"RGB parameters", chart.targets.data(), chart.spectra.data(), n, out.h, rgbParams, request.control,
       KV_ERR_COLORSPACE_MISMATCH},
      {"five inks for CMYK parameters", five.data(), chart.spectra.data(), 1, out.h, request.params,
       request.control, KV_ERR_COLORSPACE_MISMATCH},
      {"released reading", chart.targets.data(), badReading.data(), n, out.h, request.params, request.control,
       KV_ERR_INVALID_HANDLE},
      {"control of another kind", chart.targets.data(), chart.spectra.data(), n, out.h, request.params,
       request.map, KV_ERR_TYPE_MISMATCH},
      {"too few patches", chart.targets.data(), chart.spectra.data(), 5, out.h, request.params, request.control,
       KV_ERR_BAD_VALUE},
      {"missing folder", chart.targets.data(), chart.spectra.data(), n, missing.h, request.params,
       request.control, KV_ERR_FILE_CREATE},
      {"empty path", chart.targets.data(), chart.spectra.data(), n, empty.h, request.params, request.control,
       KV_ERR_FILE_CREATE},
  };
  for (const Case& c : cases) {
    err = 0;
    EXPECT_EQ(KvCxf3CreateProfileAdv(request.stream, c.targets, c.readings, c.path, c.count, c.params, request.map,
                                     c.control, &err),
              0)
        << c.what;
    EXPECT_EQ(err, c.code) << c.what;
    EXPECT_FALSE(exists(path)) << c.what;
  }
  KvProfilePrinterParamsRelease(rgbParams);

  // A failed build leaves the file there as it was.
  vdt::test::writeFile(QString::fromStdString(path), "old");
  EXPECT_EQ(KvCxf3CreateProfileAdv(request.stream, chart.targets.data(), chart.spectra.data(), out.h, 5,
                                   request.params, request.map, request.control, &err),
            0);
  EXPECT_EQ(vdt::test::readFile(QString::fromStdString(path)), QByteArray("old"));
}

// An RGB printer: the press driven by 255 - RGB without black.
TEST(AdvancedBuild, RgbPrinter) {
  Chart chart;
  const int steps[] = {0, 40, 80, 128, 170, 210, 255};
  for (int r : steps)
    for (int g : steps)
      for (int b : steps) {
        const Cmyk d{(255 - r) / 2.55, (255 - g) / 2.55, (255 - b) / 2.55, 0};
        chart.cmyk.push_back({double(r), double(g), double(b), 0});
        chart.targets.h.push_back(color(KV_CS_RGB, {double(r), double(g), double(b)}));
        chart.reflectance.push_back(printed(d));
        chart.spectra.h.push_back(color(KV_CS_SPECTRAL, chart.reflectance.back()));
      }
  Request request(chart);
  int64_t err = 0;
  KvProfilePrinterParamsSetColorSpace(request.params, KV_CS_RGB, &err);
  const std::string path = buildPath("rgb.icc");
  const KvHandle profile = buildProfile(request, chart, path, err);
  ASSERT_EQ(err, 0);
  KvDeviceProfileRelease(profile);
  const Forward forward(path, TYPE_RGB_DBL);
  ASSERT_TRUE(forward.ok());
  EXPECT_EQ(cmsGetColorSpace(forward.profile()), cmsSigRgbData);
  double sum = 0;
  for (size_t i = 0; i < chart.cmyk.size(); ++i) {
    const auto& c = chart.cmyk[i];
    sum += vantor::science::deltaE2000(forward({c[0] / 255, c[1] / 255, c[2] / 255}),
                                       seenUnder(chart.reflectance[i], 1), 1, 1, 1);
  }
  EXPECT_LE(sum / static_cast<double>(chart.cmyk.size()), 1.0);

  // Its optimisation chart: RGB, a cube with greys.
  Str file(path);
  const KvHandle* targets = KvOptimizedTargetCreateFromProfile(file.h, 130, &err);
  ASSERT_EQ(err, 0);
  Colors optimisation;
  optimisation.h.assign(targets, targets + 130);
  for (KvHandle t : optimisation.h) {
    EXPECT_EQ(KvColorGetColorSpace(t, &err), KV_CS_RGB);
    for (double v : coordinates(t))
      EXPECT_TRUE(v >= 0 && v <= 255) << v;
  }
}

// CMYK and an orange ink: the press's CMYK under an orange filter whose
// dot gains like the others'.
TEST(AdvancedBuild, ExtraInkPrinter) {
  const auto orange = [](double amount, std::vector<double> r) {
    const double a = amount + 0.4 * amount * (1 - amount);
    for (size_t k = 0; k < r.size(); ++k) {
      const double lambda = 380 + 10.0 * static_cast<double>(k);
      const double t = 0.06 + 0.9 / (1 + std::exp(-(lambda - 575) / 12));  // absorbs below 575 nm
      r[k] *= 1 - a * (1 - t);
    }
    return r;
  };
  Chart chart;
  std::vector<std::array<double, 5>> device;
  for (const Cmyk& c : vantor::generateTarget(9, 300, 500))
    device.push_back({c[0], c[1], c[2], c[3], 0});
  for (int o = 10; o <= 100; o += 10)
    device.push_back({0, 0, 0, 0, double(o)});
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 100);
  for (int i = 0; i < 150; ++i)
    device.push_back({u(rng) * 0.6, u(rng) * 0.6, u(rng) * 0.6, i % 3 == 0 ? u(rng) * 0.5 : 0.0, u(rng)});
  for (const auto& d : device) {
    chart.cmyk.push_back({d[0], d[1], d[2], d[3]});
    chart.reflectance.push_back(orange(d[4] / 100, printed({d[0], d[1], d[2], d[3]})));
    chart.targets.h.push_back(color(KV_CS_5COLOR, {d[0], d[1], d[2], d[3], d[4]}));
    chart.spectra.h.push_back(color(KV_CS_SPECTRAL, chart.reflectance.back()));
  }
  Request request(chart);
  int64_t err = 0;
  KvProfilePrinterParamsSetColorSpace(request.params, KV_CS_5COLOR, &err);
  KvHandle ink = KvInkLimitCreate(KV_CS_5COLOR, 340, &err);
  KvProfilePrinterParamsSetInkLimit(request.params, ink, &err);
  KvInkLimitRelease(ink);
  Str name("Orange");
  KvProfilePrinterParamsSetExtraColorNames(request.params, &name.h, 1, &err);
  const double first[] = {0.3, 1.0}, second[] = {0, 100};
  const KvHandle generation = KvInkGenerationCreate(1, first, second, 2, &err, 0, 50);
  KvProfilePrinterParamsSetExtraColorInkGeneration(request.params, generation, 1, &err);
  KvInkGenerationRelease(generation);
  ASSERT_EQ(err, 0);
  const std::string path = buildPath("orange.icc");
  const KvHandle profile = buildProfile(request, chart, path, err);
  ASSERT_EQ(err, 0);
  KvDeviceProfileRelease(profile);
  EXPECT_EQ(KvProgressControlGetCurrentValue(request.control, &err), 100);

  const cmsUInt32Number fiveInks = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH5) | CHANNELS_SH(5) | BYTES_SH(0);
  const Forward forward(path, fiveInks);
  ASSERT_TRUE(forward.ok());
  EXPECT_EQ(cmsGetColorSpace(forward.profile()), cmsSig5colorData);
  double sum = 0;
  for (size_t i = 0; i < device.size(); ++i) {
    const auto& d = device[i];
    sum += vantor::science::deltaE2000(forward({d[0], d[1], d[2], d[3], d[4]}), seenUnder(chart.reflectance[i], 1), 1,
                                       1, 1);
  }
  EXPECT_LE(sum / static_cast<double>(device.size()), 1.5);
  // The colorant table names the inks.
  const auto* colorants = static_cast<cmsNAMEDCOLORLIST*>(cmsReadTag(forward.profile(), cmsSigColorantTableTag));
  ASSERT_NE(colorants, nullptr);
  ASSERT_EQ(cmsNamedColorCount(colorants), 5u);
  char inkName[cmsMAX_PATH] = {};
  cmsNamedColorInfo(colorants, 4, inkName, nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(inkName, "Orange");

  // Separations: a saturated orange takes the orange ink, a blue none, and
  // both print what they aim at.
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toInks = cmsCreateTransform(lab, TYPE_Lab_DBL, forward.profile(), fiveInks,
                                            INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  ASSERT_NE(toInks, nullptr);
  const Forward relativeForward(path, fiveInks, INTENT_RELATIVE_COLORIMETRIC);
  struct Aim {
    Lab lab;
    bool orangeInk;
  };
  // Colours the printer reaches: an orange of orange ink and a little
  // yellow, a blue of cyan and magenta.
  const Aim aims[] = {{relativeForward({0, 0, 20, 0, 70}), true}, {relativeForward({60, 50, 0, 0, 0}), false}};
  for (const Aim& aim : aims) {
    cmsCIELab in{aim.lab.L, aim.lab.a, aim.lab.b};
    double inks[5];
    cmsDoTransform(toInks, &in, inks, 1);
    if (aim.orangeInk)
      EXPECT_GT(inks[4], 30);
    else
      EXPECT_LT(inks[4], 2);
    EXPECT_LE(inks[0] + inks[1] + inks[2] + inks[3] + inks[4], 341);
    const Lab printedLab = relativeForward({inks[0], inks[1], inks[2], inks[3], inks[4]});
    EXPECT_LT(vantor::science::deltaE2000(printedLab, aim.lab, 1, 1, 1), 2.0)
        << inks[0] << " " << inks[1] << " " << inks[2] << " " << inks[3] << " " << inks[4] << " aim " << aim.lab.L
        << " " << aim.lab.a << " " << aim.lab.b << " got " << printedLab.L << " " << printedLab.a << " "
        << printedLab.b;
  }
  cmsDeleteTransform(toInks);
  cmsCloseProfile(lab);

  // An optimisation chart of the profile: its space, within its ink limit,
  // the orange ink's ramp among it.
  Str file(path);
  const KvHandle* targets = KvOptimizedTargetCreateFromProfile(file.h, 120, &err);
  ASSERT_EQ(err, 0);
  Colors optimisation;
  optimisation.h.assign(targets, targets + 120);
  int orangeAlone = 0;
  for (KvHandle t : optimisation.h) {
    int32_t space = 0;
    space = KvColorGetColorSpace(t, &err);
    ASSERT_EQ(space, KV_CS_5COLOR);
    const std::vector<double> v = coordinates(t);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_LE(v[0] + v[1] + v[2] + v[3] + v[4], 341.0);
    if (v[0] + v[1] + v[2] + v[3] == 0 && v[4] > 0)
      ++orangeAlone;
  }
  EXPECT_GE(orangeAlone, 10);

  // Without the extra ink's solid among the patches it cannot be modelled.
  Chart noSolid;
  for (size_t i = 0; i < device.size(); ++i)
    if (device[i][4] < 95) {
      const auto& d = device[i];
      noSolid.targets.h.push_back(color(KV_CS_5COLOR, {d[0], d[1], d[2], d[3], d[4]}));
      noSolid.spectra.h.push_back(color(KV_CS_SPECTRAL, chart.reflectance[i]));
    }
  const std::string bad = buildPath("orange-bad.icc");
  EXPECT_EQ(buildProfile(request, noSolid, bad, err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  EXPECT_FALSE(exists(bad));
}

// Brightener data: readings with ultraviolet (M0) add the glow the viewing
// light excites; with equal M0 and M2 nothing changes.
TEST(AdvancedBuild, BrightenerCorrection) {
  const Cmyk paper{0, 0, 0, 0};
  const std::vector<double> m0 = printed(paper, 0), m2 = printed(paper, 2);
  std::vector<std::shared_ptr<const vantor::Color>> spectra{
      std::make_shared<const vantor::Color>(KV_CS_SPECTRAL, vantor::Coordinates(m2))};
  const std::vector<vantor::Color> m0s{vantor::Color(KV_CS_SPECTRAL, vantor::Coordinates(m0))};
  const std::vector<vantor::Color> m2s{vantor::Color(KV_CS_SPECTRAL, vantor::Coordinates(m2))};
  vantor::creator::BuildViewing d50;
  auto same = spectra;
  vantor::creator::correctBrighteners(same, m2s, m2s, d50);
  EXPECT_EQ(same[0]->coords.vector(), m2);
  vantor::creator::correctBrighteners(spectra, m0s, m2s, d50);
  const std::vector<double> corrected = spectra[0]->coords.vector();
  // The glow is blue: the corrected paper is bluer than without it and
  // bluer than under the incandescent light of M0 (D50 has more
  // ultraviolet).
  const auto b = [](const std::vector<double>& r) { return seenUnder(r, 1).b; };
  ASSERT_LT(b(m0), b(m2) - 0.5);  // the press's paper has brighteners
  EXPECT_LT(b(corrected), b(m0));
  for (size_t k = 0; k < corrected.size(); ++k)
    EXPECT_GE(corrected[k], m2[k] - 1e-12);

  // Through a build: REZ data with the chart's M0 and M2 make a bluer paper.
  const Chart chart = pressChart(300);
  Colors m0chart;
  for (const Cmyk& c : chart.cmyk)
    m0chart.h.push_back(color(KV_CS_SPECTRAL, printed(c, 0)));
  Request plain(chart), rez(chart);
  int64_t err = 0;
  const KvHandle rezParams = KvProfileREZParamsCreate(&err);
  KvProfileREZParamsSetMeasuredUVSpectrals(rezParams, m0chart.data(), chart.spectra.data(), m0chart.size(), &err);
  KvProfilePrinterParamsSetREZParams(rez.params, rezParams, &err);
  ASSERT_EQ(err, 0);
  KvProfileREZParamsRelease(rezParams);
  const std::string plainPath = buildPath("m2.icc"), rezPath = buildPath("rez.icc");
  KvDeviceProfileRelease(buildProfile(plain, chart, plainPath, err));
  ASSERT_EQ(err, 0);
  KvDeviceProfileRelease(buildProfile(rez, chart, rezPath, err));
  ASSERT_EQ(err, 0);
  const Forward withoutGlow(plainPath, TYPE_CMYK_DBL), withGlow(rezPath, TYPE_CMYK_DBL);
  EXPECT_LT(withGlow({0, 0, 0, 0}).b, withoutGlow({0, 0, 0, 0}).b - 0.5);
}

// A film in a light box: readings of the light through each patch.
TEST(AdvancedBuild, BacklitFilm) {
  const Chart film = pressChart(400);  // the press's reflectances stand for the film's transmittances
  const auto d50 = vantor::science::standardIlluminant(1);
  std::vector<double> box(36);
  for (int k = 0; k < 36; ++k)
    box[static_cast<size_t>(k)] = 2.0 * (*d50)[static_cast<size_t>(2 * k)];  // 10 nm steps of the 5 nm table
  Colors light, through;
  for (int i = 0; i < 3; ++i)
    light.h.push_back(color(KV_CS_SPECTRAL, box));
  for (const auto& t : film.reflectance) {
    std::vector<double> r(36);
    for (size_t k = 0; k < 36; ++k)
      r[k] = t[k] * box[k];
    through.h.push_back(color(KV_CS_SPECTRAL, r));
  }
  Request request(film);
  const std::string path = buildPath("film.icc");
  Str out(path);
  int64_t err = 0;
  const KvHandle profile = KvCxf3CreateProfileWithBacklightAdv(
      request.stream, light.data(), 0, film.targets.data(), through.data(), 0, 1.0, 1, 4, out.h, film.targets.size(),
      light.size(), request.params, request.map, request.control, &err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(profile, 0);
  KvDeviceProfileRelease(profile);
  EXPECT_EQ(KvProgressControlGetCurrentValue(request.control, &err), 100);
  const Forward forward(path, TYPE_CMYK_DBL);
  ASSERT_TRUE(forward.ok());
  EXPECT_LE(meanDeltaE(forward, film), 1.0);  // a D50 light box: the film as the D50 readings
  // The header says transparency for film; a press profile does not.
  const auto transparent = [](const std::string& file) {
    Str at(file);
    int64_t openErr = 0;
    const KvHandle opened = KvProfileFromPathCreate(at.h, &openErr);
    EXPECT_EQ(openErr, 0);
    const uint64_t attributes = KvProfileGetDeviceAttributes(opened, &openErr);
    KvProfileRelease(opened);
    return (attributes & 1u) != 0;
  };
  EXPECT_TRUE(transparent(path));
  const std::string pressPath = buildPath("press-not-film.icc");
  KvDeviceProfileRelease(buildProfile(request, film, pressPath, err));
  ASSERT_EQ(err, 0);
  EXPECT_FALSE(transparent(pressPath));
  Str file(path);
  EXPECT_EQ(textOf(KvProfileGetCxfDataBuffer(file.h, &err)), request.text());

  // Media other than clear (4) or translucent (5), and other reading kinds,
  // are refused.
  const std::string bad = buildPath("film-bad.icc");
  Str badOut(bad);
  for (const auto& [kind, media] : {std::pair{1, 3}, std::pair{2, 4}}) {
    EXPECT_EQ(KvCxf3CreateProfileWithBacklightAdv(request.stream, light.data(), 0, film.targets.data(),
                                                  through.data(), 0, 1.0, kind, media, badOut.h,
                                                  film.targets.size(), light.size(), request.params, request.map,
                                                  request.control, &err),
              0);
    EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  }
  // Readings that are no spectra cannot be divided by the light box.
  Colors labs;
  for (int i = 0; i < film.targets.size(); ++i)
    labs.h.push_back(lab(50, 0, 0));
  EXPECT_EQ(KvCxf3CreateProfileWithBacklightAdv(request.stream, light.data(), 0, film.targets.data(), labs.data(),
                                                0, 1.0, 1, 4, badOut.h, film.targets.size(), light.size(),
                                                request.params, request.map, request.control, &err),
            0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_FALSE(exists(bad));
}

// Refinement: readings of a press that now prints darker move the profile
// toward them; the profile's CxF3 text and the map are carried.
TEST(AdvancedBuild, OptimisationRefinesTowardNewReadings) {
  const Chart chart = pressChart(600);
  Request request(chart);
  const std::string source = buildPath("source.icc");
  int64_t err = 0;
  KvDeviceProfileRelease(buildProfile(request, chart, source, err));
  ASSERT_EQ(err, 0);

  Str sourcePath(source);
  const KvHandle* targets = KvOptimizedTargetCreateFromProfile(sourcePath.h, 200, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(targets, nullptr);
  Colors newTargets, newReadings;
  newTargets.h.assign(targets, targets + 200);
  std::vector<Lab> darker;
  for (KvHandle t : newTargets.h) {
    const std::vector<double> c = coordinates(t);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_LE(c[0] + c[1] + c[2] + c[3], 321.0);
    const Lab l = seenUnder(printed({c[0], c[1], c[2], c[3]}), 1);
    // Darker and a little warmer where there is ink.
    const double ink = (c[0] + c[1] + c[2] + c[3]) / 400;
    darker.push_back({l.L - 3 * std::min(1.0, 2 * ink), l.a + 1.5 * ink, l.b});
    newReadings.h.push_back(lab(darker.back().L, darker.back().a, darker.back().b));
  }
  const std::string refined = buildPath("refined.icc");
  Str out(refined);
  const KvHandle profile = KvProfileCreateOptimizedAdv(sourcePath.h, newTargets.data(), newReadings.data(), out.h,
                                                       newTargets.size(), request.params, request.control,
                                                       request.map, 0, &err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(profile, 0);
  KvDeviceProfileRelease(profile);
  const Forward before(source, TYPE_CMYK_DBL), after(refined, TYPE_CMYK_DBL);
  ASSERT_TRUE(after.ok());
  double errBefore = 0, errAfter = 0;
  for (size_t i = 0; i < newTargets.h.size(); ++i) {
    const std::vector<double> c = coordinates(newTargets.h[i]);
    errBefore += vantor::science::deltaE2000(before(c), darker[i], 1, 1, 1);
    errAfter += vantor::science::deltaE2000(after(c), darker[i], 1, 1, 1);
  }
  EXPECT_LT(errAfter, 0.6 * errBefore);
  Str file(refined);
  EXPECT_EQ(textOf(KvProfileGetCxfDataBuffer(file.h, &err)), request.text());
  const KvHandle opened = KvProfileFromPathCreate(file.h, &err);
  const KvHandle meta = KvProfileGetMetaDataMap(opened, &err);
  Str key("CreatorApp");
  EXPECT_EQ(textOf(KvNameValueMapGetValue(meta, key.h, &err)), "Ondrana");
  KvNameValueMapRelease(meta);
  KvProfileRelease(opened);

  // New readings of the light tones only: the dark ones, which the
  // profile's own readings still cover, stay as they were.
  Colors lightTargets, lightReadings;
  for (size_t i = 0; i < newTargets.h.size(); ++i) {
    const std::vector<double> c = coordinates(newTargets.h[i]);
    if (c[0] + c[1] + c[2] + c[3] > 80)
      continue;
    lightTargets.h.push_back(color(KV_CS_CMYK, c));
    lightReadings.h.push_back(lab(darker[i].L, darker[i].a, darker[i].b));
  }
  ASSERT_GE(lightTargets.size(), 10);
  const std::string partial = buildPath("refined-light.icc");
  Str partialOut(partial);
  KvDeviceProfileRelease(KvProfileCreateOptimizedAdv(sourcePath.h, lightTargets.data(), lightReadings.data(),
                                                     partialOut.h, lightTargets.size(), request.params, 0,
                                                     request.map, 0, &err));
  ASSERT_EQ(err, 0);
  const Forward light(partial, TYPE_CMYK_DBL);
  ASSERT_TRUE(light.ok());
  for (const std::vector<double>& dark : {std::vector<double>{80, 70, 70, 60}, std::vector<double>{60, 0, 100, 40},
                                          std::vector<double>{90, 85, 0, 20}})
    EXPECT_LT(vantor::science::deltaE2000(light(dark), before(dark), 1, 1, 1), 0.5) << dark[0];
  EXPECT_GT(vantor::science::deltaE2000(light({25, 25, 25, 0}), before({25, 25, 25, 0}), 1, 1, 1), 0.5);

  // A stop, a selection the profile's data lacks, and bad arguments.
  const std::string stopped = buildPath("refined-stopped.icc");
  Str stoppedOut(stopped);
  KvProgressControlStopProcess(request.control, &err);
  EXPECT_EQ(KvProfileCreateOptimizedAdv(sourcePath.h, newTargets.data(), newReadings.data(), stoppedOut.h,
                                        newTargets.size(), request.params, request.control, request.map, 0, &err),
            0);
  EXPECT_EQ(err, KV_ERR_STOPPED_BY_USER);
  EXPECT_FALSE(exists(stopped));
  const KvHandle process = KvCxf3ProcessFileParamsCreate(&err);
  Str group("M2_Measurement");
  KvCxf3ProcessFileParamsSetSelectedColorGroupName(process, group.h, &err);
  EXPECT_EQ(KvProfileCreateOptimizedAdv(sourcePath.h, newTargets.data(), newReadings.data(), stoppedOut.h,
                                        newTargets.size(), request.params, 0, request.map, process, &err),
            0);
  EXPECT_EQ(err, KV_ERR_COLORGROUP_ID_NOT_FOUND);
  KvCxf3ProcessFileParamsRelease(process);
  Str nowhere("/nonexistent-folder/none.icc");
  EXPECT_EQ(KvProfileCreateOptimizedAdv(nowhere.h, newTargets.data(), newReadings.data(), stoppedOut.h,
                                        newTargets.size(), request.params, 0, request.map, 0, &err),
            0);
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  EXPECT_EQ(KvProfileCreateOptimizedAdv(sourcePath.h, newTargets.data(), newReadings.data(), stoppedOut.h, 0,
                                        request.params, 0, request.map, 0, &err),
            0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_FALSE(exists(stopped));
}

TEST(AdvancedBuild, OptimisationTargetsBadInput) {
  int64_t err = 0;
  Str nowhere("/nonexistent-folder/none.icc");
  EXPECT_EQ(KvOptimizedTargetCreateFromProfile(nowhere.h, 100, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  const std::string junk = buildPath("junk.icc");
  vdt::test::writeFile(QString::fromStdString(junk), QByteArray(600, 'x'));
  Str junkPath(junk);
  EXPECT_EQ(KvOptimizedTargetCreateFromProfile(junkPath.h, 100, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_NOT_VALID_ICC);
  EXPECT_EQ(KvOptimizedTargetCreateFromProfile(junkPath.h, 0, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvOptimizedTargetCreateFromProfile(0, 100, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

// ---- Film on a light box that falls off towards its edges

namespace {

// What the simulated film of a media passes at CMYK coverage in percent.
std::vector<double> filmPasses(const Cmyk& c, int64_t media) {
  const double d[4] = {c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100};
  std::vector<double> t(36);
  korvel().call(VDT_FN(KvSimulatorFilmSpectrum), d, int64_t(4), media, t.data());
  return t;
}

// A black body of 5000 K on the 10 nm grid, 380 to 730 nm.
std::vector<double> blackBody5000() {
  std::vector<double> s(36);
  for (int i = 0; i < 36; ++i) {
    const double metres = (380.0 + 10.0 * i) * 1e-9;
    s[static_cast<size_t>(i)] = 1e-12 / (std::pow(metres, 5) * (std::exp(1.4388e-2 / (metres * 5000)) - 1.0));
  }
  return s;
}

// L*a*b* of a transmittance seen in a light, relative to the film's base
// seen in it and adapted to D50 (Bradford): the film as its light shows it.
Lab filmSeen(const std::vector<double>& t, const std::vector<double>& base, const std::vector<double>& light) {
  using namespace vantor::science;
  const auto spd = resampleToGrid(light.data(), {380, 10, 36});
  Xyz xyz{}, white{}, baseXyz{};
  spectrumToXyz(t.data(), {380, 10, 36}, *spd, Observer::Cie1931TwoDegree, xyz, white);
  spectrumToXyz(base.data(), {380, 10, 36}, *spd, Observer::Cie1931TwoDegree, baseXyz, white);
  const Xyz scaled{xyz.X / baseXyz.Y * 100, xyz.Y / baseXyz.Y * 100, xyz.Z / baseXyz.Y * 100};
  const Xyz baseWhite{baseXyz.X / baseXyz.Y * 100, 100, baseXyz.Z / baseXyz.Y * 100};
  return xyzToLab(adapt(scaled, baseWhite, kD50White, Adaptation::Bradford));
}

// A colour that says where it lay: its row and column.
KvHandle placed(KvHandle colour, int row, int column) {
  const double at[2] = {double(row), double(column)};
  int64_t err = 0;
  KvColorSetColorLocations(colour, 2, at, &err);
  EXPECT_EQ(err, 0);
  return colour;
}

} // namespace

// The box is brighter in its middle than at its corners (10 %). The bare
// template's readings say where each cell lay, and so do the film chart's:
// each patch is read over the light where it lay, and the profile predicts
// the film as well as on an even box. Without places the box's mean light
// is all there is.
TEST(AdvancedBuild, FilmIsReadOverTheLightBoxWhereItLay) {
  constexpr int64_t kTranslucent = 1;
  constexpr int kColumns = 21, kRows = 20, kTemplateRows = 6, kTemplateColumns = 9;
  std::vector<Cmyk> cmyk = vantor::generateTarget(9, 400, kRows * kColumns);
  const std::vector<double> box = blackBody5000();
  // The box's level at a share of its width and height.
  const auto level = [](double u, double v, double falloff) {
    return 1 - falloff * ((2 * u - 1) * (2 * u - 1) + (2 * v - 1) * (2 * v - 1)) / 2;
  };
  std::mt19937 seeded(4242);
  std::uniform_real_distribution<double> coverage(0.0, 100.0);
  std::vector<Cmyk> held(300);
  for (Cmyk& c : held)
    c = {coverage(seeded), coverage(seeded), coverage(seeded), coverage(seeded)};
  const std::vector<double> base = filmPasses({0, 0, 0, 0}, kTranslucent);
  std::vector<double> boxSurface(36), back(36);
  for (int i = 0; i < 36; ++i) {
    boxSurface[static_cast<size_t>(i)] = 0.80 - 0.04 * i / 35.0;
    back[static_cast<size_t>(i)] = 0.55 - 0.03 * (350.0 - 10.0 * i) / 350.0;
  }
  // The profile's mean CIEDE2000 from the film as its box shows it.
  const auto meanError = [&](double falloff, bool places) {
    Chart film;
    film.cmyk = cmyk;
    for (size_t i = 0; i < cmyk.size(); ++i) {
      film.targets.h.push_back(color(KV_CS_CMYK, {cmyk[i][0], cmyk[i][1], cmyk[i][2], cmyk[i][3]}));
      const int row = int(i) / kColumns, column = int(i) % kColumns;
      const double at = level((column + 0.5) / kColumns, (row + 0.5) / kRows, falloff);
      const std::vector<double> t = filmPasses(cmyk[i], kTranslucent);
      std::vector<double> r(36);
      for (size_t k = 0; k < 36; ++k)
        r[k] = t[k] * box[k] * at;
      const KvHandle reading = color(KV_CS_SPECTRAL, r);
      film.spectra.h.push_back(places ? placed(reading, row, column) : reading);
    }
    Colors light;
    for (int row = 0; row < kTemplateRows; ++row)
      for (int column = 0; column < kTemplateColumns; ++column) {
        const double at = level((column + 0.5) / kTemplateColumns, (row + 0.5) / kTemplateRows, falloff);
        std::vector<double> b(36);
        for (size_t k = 0; k < 36; ++k)
          b[k] = box[k] * at;
        const KvHandle reading = color(KV_CS_SPECTRAL, b);
        light.h.push_back(places ? placed(reading, row, column) : reading);
      }
    const KvHandle front = color(KV_CS_SPECTRAL, boxSurface), backSpot = color(KV_CS_SPECTRAL, back);
    Request request(film, 1);
    int64_t err = 0;
    const KvHandle ink = KvInkLimitCreate(KV_CS_CMYK, 400, &err);
    KvProfilePrinterParamsSetInkLimit(request.params, ink, &err);
    KvInkLimitRelease(ink);
    const std::string path = buildPath(places ? "film-placed.icc" : "film-unplaced.icc");
    Str out(path);
    const KvHandle profile = KvCxf3CreateProfileWithBacklightAdv(
        request.stream, light.data(), front, film.targets.data(), film.spectra.data(), backSpot, 1.0, 1, 5, out.h,
        film.targets.size(), light.size(), request.params, request.map, request.control, &err);
    EXPECT_EQ(err, 0);
    KvDeviceProfileRelease(profile);
    KvColorRelease(front);
    KvColorRelease(backSpot);
    const Forward forward(path, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC);
    EXPECT_TRUE(forward.ok());
    double sum = 0;
    for (const Cmyk& c : held)
      sum += vantor::science::deltaE2000(filmSeen(filmPasses(c, kTranslucent), base, box),
                                         forward({c[0], c[1], c[2], c[3]}), 1, 1, 1);
    return sum / static_cast<double>(held.size());
  };
  const double even = meanError(0, true), fallingOff = meanError(0.10, true), unplaced = meanError(0.10, false);
  RecordProperty("evenBoxMeanDeltaE00", std::to_string(even));
  RecordProperty("fallingOffMeanDeltaE00", std::to_string(fallingOff));
  EXPECT_LT(even, 0.35);
  EXPECT_LT(fallingOff, even + 0.03);
  // Without places the fall-off stays in the readings.
  EXPECT_GT(unplaced, fallingOff + 0.15);
}

// A film's dyes absorb by Beer-Lambert, so its densities add up where its
// L*a*b* curves: the same chart's readings modelled in densities predict
// held-out colours of the film better than modelled in L*a*b*.
TEST(AdvancedBuild, AFilmIsModelledInItsDensities) {
  constexpr int64_t kTranslucent = 1;
  const std::vector<double> box = blackBody5000();
  const std::vector<double> base = filmPasses({0, 0, 0, 0}, kTranslucent);
  const auto seen = [&](const Cmyk& c) { return filmSeen(filmPasses(c, kTranslucent), base, box); };
  std::vector<vantor::creator::Sample> samples;
  for (const Cmyk& c : vantor::generateTarget(9, 400, 420))
    samples.push_back({{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100}, seen(c)});
  using vantor::creator::ModelSpace;
  const auto inLab = vantor::creator::fitModel(samples, {9, 1.0, 0, ModelSpace::Lab});
  const auto inDensities = vantor::creator::fitModel(samples, {9, 1.0, 0, ModelSpace::Density});
  EXPECT_EQ(inDensities.space(), ModelSpace::Density);
  std::mt19937 seeded(4242);
  std::uniform_real_distribution<double> coverage(0.0, 1.0);
  double lab = 0, densities = 0, largest = 0;
  constexpr int kHeld = 300;
  for (int i = 0; i < kHeld; ++i) {
    const vantor::creator::Device d{coverage(seeded), coverage(seeded), coverage(seeded), coverage(seeded)};
    const Lab want = seen({d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100});
    lab += vantor::science::deltaE2000(want, inLab(d), 1, 1, 1) / kHeld;
    const double e = vantor::science::deltaE2000(want, inDensities(d), 1, 1, 1);
    densities += e / kHeld;
    largest = std::max(largest, e);
  }
  EXPECT_LT(densities, 0.3);
  EXPECT_LT(largest, 1.2);
  EXPECT_LT(densities, lab * 0.7);
  // The slope the separations follow is the model's own, in L*a*b*.
  const vantor::creator::Device at{0.4, 0.3, 0.2, 0.1};
  double jac[3][4];
  const Lab centre = inDensities.withJacobian(at, jac);
  for (int ink = 0; ink < 4; ++ink) {
    vantor::creator::Device more = at;
    more[ink] += 1e-4;
    const Lab moved = inDensities(more);
    EXPECT_NEAR((moved.L - centre.L) / 1e-4, jac[0][ink], 0.2 + 0.05 * std::abs(jac[0][ink])) << ink;
    EXPECT_NEAR((moved.a - centre.a) / 1e-4, jac[1][ink], 0.2 + 0.05 * std::abs(jac[1][ink])) << ink;
    EXPECT_NEAR((moved.b - centre.b) / 1e-4, jac[2][ink], 0.2 + 0.05 * std::abs(jac[2][ink])) << ink;
  }
}
