// The optimised second chart of a film: a first chart of the instrument
// stand-in's film read in a light box, the targets of correction colours
// and where they land on that film, the ink limit and black generation,
// and the statuses of first charts no film model fits.

#include "../TestHelpers.h"
#include "ExportedFunctions.h"
#include "Binder.h"
#include "TestSupport.h"
#include "VantorPrinting.h"
#include "VantorProfiling.h"
#include "science/ColorScience.h"
#include "science/Adaptation.h"
#include "science/Spectral.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vantor::test;
using vantor::science::Lab;

namespace {

// Simulates a film's transmission with the korvel library, multiplies it by a light box spectrum
// and feeds the result to the second chart call, then judges the returned targets on the same
// simulated film. FirstChart carries device values and their matching spectra. secondChart turns
// them into colour handles and brings the answer back as plain numbers in Second. filmLab gives
// the reference colour for a device value, relative to the bare film. The last test joins both
// charts, builds an ICC profile from them and reads it with lcms2. The library is loaded once, on
// the first call, and shared by the tests.
vdt::binder::Library& filmKorvel() {
  static vdt::binder::Library lib("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  return lib;
}

using Spectrum = std::vector<double>;

// The stand-in's film of media 1 (translucent) for device values 0..1.
Spectrum filmOf(const std::vector<double>& device) {
  // The call fills 36 bands for one device value. If it fails, the expectation is recorded and the
  // zeros set here are returned, because a fatal gtest assertion cannot be used in a function that
  // returns a value.
  Spectrum t(36);
  EXPECT_TRUE(filmKorvel().call(VDT_FN(KvSimulatorFilmSpectrum), device.data(), int64_t(device.size()), int64_t(1), t.data()));
  return t;
}

// A warm light box, 380..730 nm every 10 nm.
Spectrum lightBox() {
  // The light rises linearly with wavelength: band 0 (380 nm) holds 40 and band 35 (730 nm) holds
  // 40 + 60 = 100.
  Spectrum light;
  for (int band = 0; band < 36; ++band)
    light.push_back(40.0 + 60.0 * band / 35.0);
  return light;
}

// Owns the colour handles pushed into h and releases them when it goes out of scope. Copying is
// deleted because two destructors would release the same handles.
struct Handles {
  std::vector<KvHandle> h;
  Handles() = default;
  Handles(const Handles&) = delete;
  ~Handles() {
    for (KvHandle c : h)
      KvColorRelease(c);
  }
  // The pointer holds until h next grows, so a list is filled completely before it is passed to a
  // call.
  const KvHandle* data() const { return h.data(); }
  int32_t size() const { return static_cast<int32_t>(h.size()); }
};

// A first chart: device targets (CMYK percent or RGB 0..255) and the light
// box's light through the film at each.
struct FirstChart {
  // Must be set before the first add, which picks the device scale by it.
  bool rgb = false;
  // Runs parallel to through: the spectrum at index i was read at the device value of index i, so
  // both must grow together.
  std::vector<std::vector<double>> device;  // as the targets hold them
  std::vector<Spectrum> through;
  Spectrum box = lightBox();

  // Scales to the 0..1 that filmOf takes. An RGB value of 63.75 becomes 0.25, and 30 per cent of
  // an ink becomes 0.3. The direction is kept: bare film is 1 in RGB and 0 in CMYK.
  static std::vector<double> unit(const std::vector<double>& d, bool rgb) {
    std::vector<double> u;
    for (double v : d)
      u.push_back(rgb ? v / 255 : v / 100);
    return u;
  }
  // Stores the device value unscaled and, beside it, the film's transmittance multiplied band by
  // band by the box, which is what an instrument would read with the film lying on the light.
  void add(const std::vector<double>& d) {
    device.push_back(d);
    Spectrum t = filmOf(unit(d, rgb));
    for (size_t k = 0; k < t.size(); ++k)
      t[k] *= box[k];
    through.push_back(t);
  }
};

// Each generated CMYK patch is simulated at once through add, so the chart comes back complete
// with its readings.
FirstChart cmykChart(int count) {
  FirstChart chart;
  for (const vantor::Cmyk& c : vantor::generateTarget(9, 300, count))
    chart.add({c[0], c[1], c[2], c[3]});
  return chart;
}

// Each channel steps through 255, 191.25, 127.5, 63.75 and 0, which makes 125 patches. The first
// is 255, 255, 255, the bare film.
FirstChart rgbChart() {
  FirstChart chart;
  chart.rgb = true;
  for (int r = 0; r < 5; ++r)
    for (int g = 0; g < 5; ++g)
      for (int b = 0; b < 5; ++b)
        chart.add({255.0 - 63.75 * r, 255.0 - 63.75 * g, 255.0 - 63.75 * b});
  return chart;
}

// Correction colours: relative L*a*b* from light to dark, neutral and
// chromatic.
std::vector<Lab> correctionColors() {
  std::vector<Lab> out;
  // At chroma 0 each hue gives the same colour, so the neutral is taken for hue 0 alone. Each
  // lightness then yields one neutral and eight hues at chroma 20, 45 colours in all.
  for (double L : {85.0, 70.0, 55.0, 40.0, 28.0})
    for (double h = 0; h < 360; h += 45)
      for (double C : {0.0, 20.0})
        if (C > 0 || h == 0)
          out.push_back({L, C * std::cos(h * M_PI / 180), C * std::sin(h * M_PI / 180)});
  return out;
}

// The status starts at -1 so that a call which never writes it cannot pass for a success.
struct Second {
  int64_t status = -1;
  std::vector<std::vector<double>> targets;
};

// Makes handles for the chart and the wanted colours, runs the call and copies the answer out.
// With chartCode left at -1 the code follows the chart, 18 for RGB and 17 for CMYK. A code given
// by the caller is passed on even when it contradicts the targets, which the error tests rely on.
Second secondChart(const FirstChart& chart, const std::vector<Lab>& wanted, KvHandle black = 0,
                   int32_t chartCode = -1) {
  Handles box, targets, readings, corrections;
  // The light box is handed over as three readings, all equal here. Their number goes to the call
  // as box.size().
  for (int i = 0; i < 3; ++i)
    box.h.push_back(color(KV_CS_SPECTRAL, chart.box));
  for (size_t i = 0; i < chart.device.size(); ++i) {
    targets.h.push_back(color(chart.rgb ? KV_CS_RGB : KV_CS_CMYK, chart.device[i]));
    readings.h.push_back(color(KV_CS_SPECTRAL, chart.through[i]));
  }
  for (const Lab& l : wanted)
    corrections.h.push_back(lab(l.L, l.a, l.b));
  // Starts at -1 so that the zero expected after a failure must have been written by the call.
  int32_t count = -1;
  Second out;
  const KvHandle* made = KvOptimizedBacklightTargetCreate(
      chartCode >= 0 ? chartCode : chart.rgb ? 18 : 17, corrections.data(), corrections.size(), box.data(), 0,
      targets.data(), readings.data(), 0, 1, 4, targets.size(), box.size(), &count, black, &out.status, 1.0);
  if (out.status == 0) {
    EXPECT_NE(made, nullptr);
    // The coordinates are copied before KvReleaseChart gives the handles back.
    for (int32_t i = 0; i < count; ++i)
      out.targets.push_back(coordinates(made[i]));
    EXPECT_TRUE(KvReleaseChart(made, count));
  } else {
    // A failed call must hand out nothing: no chart to release, and a count of zero.
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(count, 0);
  }
  return out;
}

// L*a*b* of the film at a device value, seen in the light box (adapted to
// D50) relative to the film's white.
Lab filmLab(const FirstChart& chart, const std::vector<double>& device) {
  const auto light = vantor::science::resampleToGrid(chart.box.data(), {380, 10, 36});
  // Light through the film becomes XYZ together with the white of the box itself, and both move to
  // D50 by the Bradford method.
  const auto seen = [&](const std::vector<double>& d) {
    const Spectrum t = filmOf(FirstChart::unit(d, chart.rgb));
    vantor::science::Xyz xyz{}, white{};
    vantor::science::spectrumToXyz(t.data(), {380, 10, 36}, *light, vantor::science::Observer::Cie1931TwoDegree,
                                   xyz, white);
    return vantor::science::adapt(xyz, white, vantor::science::kD50White, vantor::science::Adaptation::Bradford);
  };
  // The bare film is the reference: full RGB or no ink at all.
  const auto base = seen(chart.rgb ? std::vector<double>{255, 255, 255} : std::vector<double>{0, 0, 0, 0});
  const auto x = seen(device);
  const auto d50 = vantor::science::kD50White;
  // Scaling each of X, Y and Z by D50 over the bare film puts the bare film at exactly L* 100, a*
  // 0, b* 0.
  return vantor::science::xyzToLab({x.X * d50.X / base.X, x.Y * d50.Y / base.Y, x.Z * d50.Z / base.Z});
}

// Smallest CIEDE2000 difference from one colour to a list. An empty list gives the starting 1e9,
// which fails any tolerance used here.
double nearestDeltaE(const Lab& lab, const std::vector<Lab>& colors) {
  double best = 1e9;
  for (const Lab& c : colors)
    best = std::min(best, vantor::science::deltaE2000(lab, c, 1, 1, 1));
  return best;
}

} // namespace

// The first target returned is the bare film and the rest answer the wanted colours. With 45
// colours wanted, between 23 and 46 targets pass. The quality check simulates each target on the
// film and looks for the nearest wanted colour.
TEST(BacklightTargets, TargetsOfTheFilmLandNearTheirCorrectionColours) {
  const std::vector<Lab> wanted = correctionColors();
  for (const bool rgb : {false, true}) {
    SCOPED_TRACE(rgb ? "RGB" : "CMYK");
    const FirstChart chart = rgb ? rgbChart() : cmykChart(200);
    const Second second = secondChart(chart, wanted);
    ASSERT_EQ(second.status, 0);
    ASSERT_GT(second.targets.size(), wanted.size() / 2);  // most of them lie in the film's gamut
    EXPECT_LE(second.targets.size(), wanted.size() + 1);
    EXPECT_EQ(second.targets.front(), rgb ? std::vector<double>({255, 255, 255}) : std::vector<double>({0, 0, 0, 0}));
    std::vector<double> errors;
    // Starts at 1 because target 0 is the bare film, which is not among the wanted colours and
    // would distort the mean.
    for (size_t i = 1; i < second.targets.size(); ++i)
      errors.push_back(nearestDeltaE(filmLab(chart, second.targets[i]), wanted));
    // The size assertion above guarantees at least one error, so this never divides by zero.
    const double mean = std::accumulate(errors.begin(), errors.end(), 0.0) / errors.size();
    // The stand-in separates RGB with black from the darkest channel, which
    // a model of a 125-patch cube follows less closely.
    EXPECT_LE(mean, rgb ? 2.5 : 1.0);
    EXPECT_LE(*std::max_element(errors.begin(), errors.end()), rgb ? 5.0 : 3.0);
  }
}

TEST(BacklightTargets, KeepsTheFirstChartsInkLimitAndTheBlackGeneration) {
  FirstChart chart;
  for (const vantor::Cmyk& c : vantor::generateTarget(9, 240, 200))
    chart.add({c[0], c[1], c[2], c[3]});
  // The limit is taken from the chart's own heaviest patch instead of the number passed to the
  // generator, so the test holds the call to what the first chart really contains.
  double mostInk = 0;
  for (const auto& d : chart.device)
    mostInk = std::max(mostInk, d[0] + d[1] + d[2] + d[3]);
  // No black at all: the targets use none.
  const double k[] = {0, 0, 0};
  // Black is 0 at L* 0, 50 and 100, so the curve asks for none at any lightness between them.
  const double l[] = {0, 50, 100};
  int64_t err = 0;
  const KvHandle noBlack = KvBlackGenerationCreate(0, 0, k, l, 3, 8, 50, &err);
  ASSERT_EQ(err, 0);
  const Second second = secondChart(chart, correctionColors(), noBlack);
  // The handle is used inside secondChart, so it is released after that call has returned.
  KvBlackGenerationRelease(noBlack);
  ASSERT_EQ(second.status, 0);
  // Without this a nearly empty second chart would pass the loop below without proving anything.
  ASSERT_GT(second.targets.size(), 10u);
  for (const auto& t : second.targets) {
    EXPECT_LE(t[0] + t[1] + t[2] + t[3], mostInk + 0.5);
    EXPECT_LE(t[3], 0.5);
  }
}

// Each case spoils one thing in a fresh copy of a 100-patch chart and expects its own status. The
// chart starts out usable, so the status can be traced to that one change.
TEST(BacklightTargets, FirstChartsNoFilmModelFitsGiveTheirStatus) {
  struct Case {
    const char* name;
    int64_t status;
    std::function<void(FirstChart&)> craft;
  };
  // Index of the first target without ink. It falls back to 0 when there is none.
  const auto whiteAt = [](const FirstChart& c) {
    for (size_t i = 0; i < c.device.size(); ++i)
      if (c.device[i] == std::vector<double>{0, 0, 0, 0})
        return i;
    return size_t(0);
  };
  // Index of the patch with the largest ink sum. The strict comparison keeps the earliest one on a
  // tie.
  const auto mostInked = [](const FirstChart& c) {
    size_t best = 0;
    for (size_t i = 0; i < c.device.size(); ++i)
      if (std::accumulate(c.device[i].begin(), c.device[i].end(), 0.0) >
          std::accumulate(c.device[best].begin(), c.device[best].end(), 0.0))
        best = i;
    return best;
  };
  const std::vector<Case> cases = {
      {"a target read twice, far apart", 127,
       [](FirstChart& c) {
         // Repeats the device value of patch 5 with the reading of patch 40. Both vectors grow by
         // one, since secondChart reads them by the same index.
         c.device.push_back(c.device[5]);
         c.through.push_back(c.through[40]);
       }},
      {"every patch the white's grey", 128,
       [&](FirstChart& c) {
         // Each other patch becomes a scaled copy of the white's spectrum, so the chart holds
         // greys of one shape. The factor runs from 0.05 to 0.86 with the last digit of the index:
         // patch 13 gets 0.05 + 0.27 = 0.32. The white keeps 1.0.
         const Spectrum white = c.through[whiteAt(c)];
         for (size_t i = 0; i < c.through.size(); ++i)
           for (size_t k = 0; k < 36; ++k)
             c.through[i][k] = white[k] * (i == whiteAt(c) ? 1.0 : 0.05 + 0.9 * double(i % 10) / 10);
       }},
      {"no white target", 129,
       [&](FirstChart& c) {
         // Each target without ink gets 3 per cent in its first channel. The readings stay as they
         // were.
         for (auto& d : c.device)
           if (d == std::vector<double>{0, 0, 0, 0})
             d[0] = 3;
       }},
      {"a patch lighter than the white", 130,
       [](FirstChart& c) { c.through[7] = c.box; }},
      {"the white darker than the black", 131,
       [&](FirstChart& c) {
         // Half the light of the most inked patch is darker than anything else in the chart, and
         // it is put where the white's reading belongs.
         Spectrum dark = c.through[mostInked(c)];
         for (double& v : dark)
           v *= 0.5;
         c.through[whiteAt(c)] = dark;
       }},
  };
  const FirstChart chart = cmykChart(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The craft functions change the chart in place, so each case works on its own copy.
    FirstChart crafted = chart;
    c.craft(crafted);
    EXPECT_EQ(secondChart(crafted, correctionColors()).status, c.status);
  }
}

TEST(BacklightTargets, BadArraysAndCountsGive27) {
  const FirstChart chart = cmykChart(100);
  EXPECT_EQ(secondChart(chart, {}).status, KV_ERR_BAD_PARAMETER);          // no correction colours
  EXPECT_EQ(secondChart(chart, correctionColors(), 0, 16).status, KV_ERR_BAD_PARAMETER);  // no such chart
  // Five steps of one ink, 0 to 80 per cent, are too few patches for a film model and are refused
  // as a bad parameter.
  FirstChart few;
  for (int i = 0; i < 5; ++i)
    few.add({20.0 * i, 0, 0, 0});
  EXPECT_EQ(secondChart(few, correctionColors()).status, KV_ERR_BAD_PARAMETER);
  // The count starts at 7 and the status at 0, so the expectations below pass only if the call
  // overwrites both.
  int32_t count = 7;
  int64_t status = 0;
  EXPECT_EQ(KvOptimizedBacklightTargetCreate(17, nullptr, 3, nullptr, 0, nullptr, nullptr, 0, 1, 4, 100, 3, &count, 0,
                                             &status, 1.0),
            nullptr);
  EXPECT_EQ(status, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(count, 0);
  // CMYK targets under the RGB chart code.
  EXPECT_EQ(secondChart(chart, correctionColors(), 0, 18).status, KV_ERR_COLORSPACE_MISMATCH);
}

namespace {

// Both charts of a film as the profiling program reads them: the first
// chart, then the second chart's targets on the same film.
FirstChart withSecondChart(FirstChart chart, const Second& second) {
  // The chart arrives by value, so the caller's first chart stays as it was. add simulates the
  // reading of each new target.
  for (const auto& t : second.targets)
    chart.add(t);
  return chart;
}

// CIEDE2000 of a film profile's relative colorimetric AToB against the
// stand-in's film, over the given device values.
struct FilmProfileFit {
  double mean = 0, max = 0;
  std::string worst;
};

// Compares the profile with the simulated film at each device value and keeps the mean, the
// maximum and a text for the worst one, which the tests print on failure. The devices are in the
// chart's own units, 0..255 or per cent.
FilmProfileFit filmProfileFit(const FirstChart& chart, const std::string& path,
                              const std::vector<std::vector<double>>& devices) {
  cmsHPROFILE icc = cmsOpenProfileFromFile(path.c_str(), "r");
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  FilmProfileFit fit;
  EXPECT_NE(icc, nullptr);
  if (!icc) {
    // The Lab profile was created before the check, so the early return has to close it too.
    cmsCloseProfile(labProfile);
    return fit;
  }
  cmsHTRANSFORM t = cmsCreateTransform(icc, chart.rgb ? TYPE_RGB_DBL : TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL,
                                       INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  EXPECT_NE(t, nullptr);
  for (const auto& d : devices) {
    // For floating point data lcms2 takes RGB as 0..1 but ink as 0..100 per cent, so the RGB
    // values alone are divided.
    std::vector<double> in = d;
    if (chart.rgb)
      for (double& v : in)
        v /= 255;
    cmsCIELab got{};
    cmsDoTransform(t, in.data(), &got, 1);
    const Lab want = filmLab(chart, d);
    const double e = vantor::science::deltaE2000(want, {got.L, got.a, got.b}, 1, 1, 1);
    // Each difference is divided by the number of values as it is added, so the sum ends as the
    // mean and an empty list leaves 0.
    fit.mean += e / double(devices.size());
    if (e > fit.max) {
      fit.max = e;
      std::ostringstream text;
      for (double v : d)
        text << v << " ";
      text << "want " << want.L << "/" << want.a << "/" << want.b << " got " << got.L << "/" << got.a << "/" << got.b;
      fit.worst = text.str();
    }
  }
  cmsDeleteTransform(t);
  cmsCloseProfile(icc);
  cmsCloseProfile(labProfile);
  return fit;
}

// Writes a profile of the chart into a temporary folder and returns its path. Failures are
// recorded but do not stop it, so the caller still gets a path and finds out on opening it.
std::string buildFilmProfile(const FirstChart& chart, const char* name) {
  Handles box, targets, readings;
  for (int i = 0; i < 3; ++i)
    box.h.push_back(color(KV_CS_SPECTRAL, chart.box));
  for (size_t i = 0; i < chart.device.size(); ++i) {
    targets.h.push_back(color(chart.rgb ? KV_CS_RGB : KV_CS_CMYK, chart.device[i]));
    readings.h.push_back(color(KV_CS_SPECTRAL, chart.through[i]));
  }
  int64_t err = 0;
  const KvHandle params = KvProfilePrinterParamsCreate(&err);
  KvProfilePrinterParamsSetColorSpace(params, chart.rgb ? KV_CS_RGB : KV_CS_CMYK, &err);
  // As the profiling program builds: with median smoothing at its default.
  KvProfilePrinterParamsSetUseMedianSmoothing(params, 1, &err);
  KvProfilePrinterParamsSetMedianOverallSmoothing(params, 50, &err);
  EXPECT_EQ(err, 0);
  const KvHandle control = KvProgressControlObjectCreate(100, &err);
  const std::string path = (vdt::test::makeTempFolder("film") + "/" + name).toStdString();
  Str out(path);
  const KvHandle profile = KvCxf3CreateProfileWithBacklightAdv(0, box.data(), 0, targets.data(), readings.data(), 0,
                                                               1.0, 1, 4, out.h, targets.size(), box.size(), params, 0,
                                                               control, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NE(profile, 0);
  KvDeviceProfileRelease(profile);
  KvProfilePrinterParamsRelease(params);
  KvProgressControlObjectRelease(control);
  return path;
}

} // namespace

// A film profile from both charts reaches the film's corners: its solids
// and overprints, and seeded device values neither chart held.
TEST(BacklightTargets, AFilmProfileOfBothChartsReachesTheFilmsCorners) {
  for (const bool rgb : {false, true}) {
    SCOPED_TRACE(rgb ? "RGB" : "CMYK");
    FirstChart first;
    if (rgb) {
      first = rgbChart();
    } else {
      for (const vantor::Cmyk& c : vantor::generateTarget(9, 400, 100))
        first.add({c[0], c[1], c[2], c[3]});
    }
    const Second second = secondChart(first, correctionColors());
    ASSERT_EQ(second.status, 0);
    const FirstChart both = withSecondChart(first, second);
    const std::string path = buildFilmProfile(both, rgb ? "film-rgb.icc" : "film-cmyk.icc");
    const FilmProfileFit readings = filmProfileFit(both, path, both.device);
    std::vector<std::vector<double>> corners;
    const double top = rgb ? 255 : 100;
    // Each bit of the mask stands for one channel at full ink. Mask 5 gives {0, 255, 0} in RGB,
    // which starts from white, and {100, 0, 100, 0} in CMYK, which starts from bare film. Mask 0
    // is left out because it is the bare film itself.
    for (int mask = 1; mask < (rgb ? 8 : 16); ++mask) {
      std::vector<double> d(rgb ? 3 : 4, rgb ? top : 0.0);
      for (size_t c = 0; c < d.size(); ++c)
        if ((mask >> c) & 1)
          d[c] = rgb ? 0.0 : top;
      // Drops just the overprint of all four inks at 400 per cent. Overprints of three inks reach
      // exactly 300 and stay, which leaves 14 CMYK corners.
      if (!rgb && d[0] + d[1] + d[2] + d[3] > 300)
        continue;
      corners.push_back(d);
    }
    const FilmProfileFit atCorners = filmProfileFit(both, path, corners);
    // The fixed seed gives the same device values on each run, so a failure can be repeated.
    std::mt19937 seeded(8529);
    std::uniform_real_distribution<double> unit(0.0, top);
    std::vector<std::vector<double>> heldOut(50, std::vector<double>(rgb ? 3 : 4));
    for (auto& d : heldOut)
      for (double& v : d)
        v = unit(seeded);
    const FilmProfileFit held = filmProfileFit(both, path, heldOut);
    EXPECT_LE(readings.mean, 1.0) << readings.worst;
    // The corners are held to their maximum because one missed corner would hardly show in a mean.
    EXPECT_LE(atCorners.max, 1.0) << atCorners.worst;
    EXPECT_LE(held.mean, 2.0) << held.worst;
    EXPECT_LE(held.max, 5.0) << held.worst;
  }
}
