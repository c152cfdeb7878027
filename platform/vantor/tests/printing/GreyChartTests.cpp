// The optical-brightener grey chart from a main chart printed on the
// instrument framework's virtual press (its paper carries a brightener seen
// under M0 and not under M2): four columns of 19 greys, row A matching its
// reference under M2 and row S under M0, with the readings the chart
// predicts for them.

#include "../TestHelpers.h"
#include "ExportedFunctions.h"
#include "Binder.h"
#include "VantorPrinting.h"
#include "science/ColorScience.h"
#include "science/Spectral.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace vantor::test;

namespace {

vdt::binder::Library& virtualPress() {
  static vdt::binder::Library lib("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  return lib;
}

// The press's reading (36 values, 380..730 nm) of CMYK percent under M0 (0)
// or M2 (2).
std::array<double, 36> pressReading(const std::vector<double>& cmyk, int64_t condition) {
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  std::array<double, 36> r{};
  virtualPress().call(VDT_FN(KvSimulatorPrintSpectrum), dots, condition, r.data());
  return r;
}

vantor::science::Lab labOfReading(const double* r) {
  static const vantor::science::Spd d50 = *vantor::science::standardIlluminant(1);
  return vantor::science::spectrumToLab(r, {}, d50, vantor::science::Observer::Cie1931TwoDegree);
}

double de2000(const vantor::science::Lab& a, const vantor::science::Lab& b) {
  return vantor::science::deltaE2000(a, b, 1, 1, 1);
}

KvHandle spectral(const double* values, int n = 36) {
  int64_t err = 0;
  return KvColorCreate(values, n, KV_CS_SPECTRAL, 0, &err);
}

// The main chart: the 917-patch set, printed and read under M0 and M2.
struct MainChart {
  MainChart() {
    int64_t err = 0;
    int32_t count = 0;
    const KvHandle* set = KvChartCreate(7, 0, &count, &err);
    EXPECT_EQ(err, 0);
    targets.assign(set, set + count);
    for (KvHandle t : targets) {
      const std::vector<double> v = coordinates(t);
      m0.push_back(spectral(pressReading(v, 0).data()));
      m2.push_back(spectral(pressReading(v, 2).data()));
    }
  }
  ~MainChart() {
    for (const auto* list : {&targets, &m0, &m2})
      for (KvHandle h : *list)
        KvColorRelease(h);
  }
  std::vector<KvHandle> targets, m0, m2;
};

struct Greys {
  std::vector<std::vector<double>> devices, readings;
};

Greys greyChart(const MainChart& chart, const std::vector<KvHandle>& references, int64_t* error) {
  int32_t count = -1;
  const KvHandle* readings = nullptr;
  const KvHandle* greys = KvOpticalBrightenerValuesCreate(
      chart.m0.data(), chart.m2.data(), static_cast<int32_t>(chart.targets.size()), chart.targets.data(),
      static_cast<int32_t>(references.size()), references.empty() ? nullptr : references.data(), &count, &readings,
      error);
  Greys out;
  for (int32_t i = 0; i < count; ++i) {
    out.devices.push_back(coordinates(greys[i]));
    out.readings.push_back(coordinates(readings[i]));
    KvColorRelease(greys[i]);
    KvColorRelease(readings[i]);
  }
  return out;
}

} // namespace

TEST(GreyChart, FourColumnsFromNoToFullBrightenerCompensation) {
  const MainChart chart;
  // N8 and N6.5 as measured grey standards (flat spectra), N5 and N3.5 as
  // well; their L*a*b* are the columns' aims.
  std::vector<KvHandle> references;
  std::vector<vantor::science::Lab> aims;
  for (double level : {0.5672, 0.3439, 0.1842, 0.0844}) {
    std::array<double, 36> flat;
    flat.fill(level);
    references.push_back(spectral(flat.data()));
    aims.push_back(labOfReading(flat.data()));
  }
  EXPECT_NEAR(aims[0].L, 80, 0.1);
  int64_t err = 0;
  const Greys greys = greyChart(chart, references, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(greys.devices.size(), 76u);
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    double previousB = -1e9;
    for (int row = 0; row < 19; ++row) {
      const size_t k = static_cast<size_t>(column * 19 + row);
      const std::vector<double>& d = greys.devices[k];
      ASSERT_EQ(d.size(), 4u);
      EXPECT_EQ(d[3], 0);  // three-ink greys
      ASSERT_EQ(greys.readings[k].size(), 72u);
      // The predicted readings are what the press prints.
      const auto m2 = pressReading(d, 2), m0 = pressReading(d, 0);
      EXPECT_LT(de2000(labOfReading(greys.readings[k].data()), labOfReading(m2.data())), 0.8) << row;
      EXPECT_LT(de2000(labOfReading(greys.readings[k].data() + 36), labOfReading(m0.data())), 0.8) << row;
      // Row A reads as the reference under M2, row S under M0.
      if (row == 0)
        EXPECT_LT(de2000(labOfReading(m2.data()), aims[static_cast<size_t>(column)]), 1.5);
      if (row == 18)
        EXPECT_LT(de2000(labOfReading(m0.data()), aims[static_cast<size_t>(column)]), 1.5);
      // Compensation makes the greys warmer under M2, row by row.
      const double b = labOfReading(m2.data()).b;
      EXPECT_GT(b, previousB - 0.05) << row;
      previousB = b;
    }
  }
  // Without references the columns aim at the neutrals of L* 80 to 35.
  const Greys plain = greyChart(chart, {}, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(plain.devices.size(), 76u);
  const double lightness[4] = {80, 65, 50, 35};
  for (int column = 0; column < 4; ++column) {
    const vantor::science::Lab a = labOfReading(pressReading(plain.devices[static_cast<size_t>(column * 19)], 2).data());
    EXPECT_LT(de2000(a, {lightness[column], 0, 0}), 1.5) << column;
  }
  for (KvHandle r : references)
    KvColorRelease(r);
}

TEST(GreyChart, BadInputGivesAnErrorAndNoColours) {
  int64_t err = 0;
  std::array<double, 36> white, grey;
  white.fill(0.9);
  grey.fill(0.4);
  const KvHandle paper = color(KV_CS_CMYK, {0, 0, 0, 0}), cyan = color(KV_CS_CMYK, {50, 0, 0, 0});
  const KvHandle labTarget = lab(50, 0, 0);
  const KvHandle s1 = spectral(white.data()), s2 = spectral(grey.data());
  const KvHandle shortSpectrum = spectral(grey.data(), 31);
  const KvHandle targets[] = {paper, cyan}, noPaper[] = {cyan, cyan}, labs[] = {labTarget, labTarget};
  const KvHandle m[] = {s1, s2}, mixed[] = {s1, shortSpectrum}, notSpectral[] = {labTarget, labTarget};
  int32_t count = -1;
  const KvHandle* readings = reinterpret_cast<const KvHandle*>(1);
  const struct {
    const char* what;
    const KvHandle *m0, *m2, *t;
    int32_t n, references;
    int64_t code;
  } cases[] = {
      {"no paper white", m, m, noPaper, 2, 0, KV_ERR_BAD_PARAMETER},
      {"three references", m, m, targets, 2, 3, KV_ERR_BAD_PARAMETER},
      {"readings of two lengths", mixed, mixed, targets, 2, 0, KV_ERR_BAD_PARAMETER},
      {"no patches", m, m, targets, 0, 0, KV_ERR_BAD_PARAMETER},
      {"no M0 readings", nullptr, m, targets, 2, 0, KV_ERR_INVALID_PTR},
      {"L*a*b* readings", notSpectral, notSpectral, targets, 2, 0, KV_ERR_COLORSPACE_MISMATCH},
      {"L*a*b* targets", m, m, labs, 2, 0, KV_ERR_COLORSPACE_NOT_SUPPORTED},
  };
  const KvHandle refs[] = {s2, s2, s2};
  for (const auto& c : cases) {
    err = 0;
    EXPECT_EQ(KvOpticalBrightenerValuesCreate(c.m0, c.m2, c.n, c.t, c.references, c.references ? refs : nullptr,
                                              &count, &readings, &err),
              nullptr)
        << c.what;
    EXPECT_EQ(err, c.code) << c.what;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(readings, nullptr);
  }
  EXPECT_EQ(KvOpticalBrightenerValuesCreate(m, m, 2, targets, 0, nullptr, nullptr, &readings, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  for (KvHandle h : {paper, cyan, labTarget, s1, s2, shortSpectrum})
    KvColorRelease(h);
}
