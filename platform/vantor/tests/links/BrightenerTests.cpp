// Brightener correction: the share a paper's brightener adds under
// ultraviolet, put onto the readings without it, less what the neutral
// grey references show to be the instrument's own difference.

#include "TestHelpers.h"
#include "VantorProfiling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace vantor::test;

namespace {

// Checks the brightener correction on made-up spectra of 36 values, 380 to 730 nm in steps of 10.
// Readings turns spectra into colour handles and frees them at the end of a test. correct passes
// the readings with ultraviolet (m0), those without (m2) and the grey pairs to the engine, and
// copies the result into plain vectors. The tests compare these with values worked out by hand,
// and the last one calls the engine directly with input it must refuse.
std::vector<double> flatSpectrum(double v) { return std::vector<double>(36, v); }

// A paper with a brightener: its emission around 440 nm.
std::vector<double> withBrightener(const std::vector<double>& base, double strength) {
  // The emission is a bell curve that peaks at index 6, 440 nm, with the full strength. At 420 and
  // 460 nm about 61 % of it is left, and at 600 nm practically nothing. A strength of 0 returns
  // base unchanged.
  std::vector<double> v = base;
  for (int i = 0; i < 36; ++i)
    v[i] += strength * std::exp(-0.5 * std::pow((380 + 10 * i - 440) / 20.0, 2));
  return v;
}

// Owns the handles it creates, so they must stay unreleased elsewhere and the struct must not be
// copied, or they would be released twice. It has to outlive every call that uses them.
struct Readings {
  std::vector<KvHandle> handles;
  KvHandle add(const std::vector<double>& v) {
    handles.push_back(color(KV_CS_SPECTRAL, v));
    return handles.back();
  }
  ~Readings() {
    for (KvHandle h : handles)
      KvColorRelease(h);
  }
};

struct Corrected {
  std::vector<std::vector<double>> spectra;
  // Starts at -1 so that a call which never sets its error code can't pass for a success.
  int64_t err = -1;
};

Corrected correct(const std::vector<KvHandle>& m0, const std::vector<KvHandle>& m2,
                  const std::vector<KvHandle>& greys, const std::vector<int32_t>& indices) {
  Corrected c;
  int32_t n = -1;
  // The greys come in pairs, the reading with ultraviolet first and the one without second, hence
  // half their number as the count.
  const KvHandle* out = KvOpticalBrightenerSpectralValuesCreate(
      m0.data(), m2.data(), static_cast<int32_t>(m0.size()), static_cast<int32_t>(greys.size() / 2),
      greys.data(), &n, indices.data(), static_cast<int32_t>(indices.size()), &c.err);
  if (out) {
    // The values are read out before KvReleaseChart gives up the returned handles. On failure out
    // is null and spectra stays empty, so tests check err before indexing.
    for (int32_t i = 0; i < n; ++i)
      c.spectra.push_back(coordinates(out[i]));
    KvReleaseChart(out, n);
  }
  return c;
}

} // namespace

TEST(BrightenerCorrection, WithoutABrightenerTheReadingStaysAsMeasured) {
  Readings r;
  const std::vector<double> paper = withBrightener(flatSpectrum(0.8), 0.0);
  std::vector<double> cyan(36);
  for (int i = 0; i < 36; ++i)
    cyan[i] = 0.1 + 0.6 * std::exp(-0.5 * std::pow((380 + 10 * i - 480) / 40.0, 2));
  const std::vector<KvHandle> m0 = {r.add(paper), r.add(cyan)}, m2 = {r.add(paper), r.add(cyan)};
  // Grey references N8 and N5 that show an instrument difference of 3 %.
  std::vector<double> n8 = flatSpectrum(0.57), n5 = flatSpectrum(0.19);
  std::vector<double> n8uv = n8, n5uv = n5;
  for (double& v : n8uv)
    v *= 1.03;
  for (double& v : n5uv)
    v *= 1.03;
  const std::vector<KvHandle> greys = {r.add(n8uv), r.add(n8), r.add(n5uv), r.add(n5)};
  // Runs once without greys and once with them. An index counts grey pairs, so 0 is N8 and 1 is
  // N5, and -1 names no pair.
  for (const auto& indices : {std::vector<int32_t>{}, std::vector<int32_t>{0, -1, 1, -1}}) {
    const Corrected c = correct(m0, m2, indices.empty() ? std::vector<KvHandle>{} : greys, indices);
    ASSERT_EQ(c.err, 0);
    ASSERT_EQ(c.spectra.size(), 2u);
    // With the greys, the paper's share would be 0.8 - 0.8 * 1.03 = -0.024. A negative share is
    // dropped, not subtracted, so the reading comes back exactly as measured.
    EXPECT_EQ(c.spectra[0], paper);
    EXPECT_EQ(c.spectra[1], cyan);
  }
}

TEST(BrightenerCorrection, TheBrightenersShareIsAddedLessTheInstrumentsOwn) {
  Readings r;
  const std::vector<double> m2paper = flatSpectrum(0.85);
  const std::vector<double> m0paper = withBrightener(m2paper, 0.1);
  const std::vector<KvHandle> m0 = {r.add(m0paper)}, m2 = {r.add(m2paper)};
  // No grey references: the whole difference is the brightener's.
  Corrected plain = correct(m0, m2, {}, {});
  ASSERT_EQ(plain.err, 0);
  // Adding the whole difference to the reading without ultraviolet gives the reading with it.
  for (int i = 0; i < 36; ++i)
    EXPECT_NEAR(plain.spectra[0][i], m0paper[i], 1e-12) << i;
  // Greys that read 2 % higher with ultraviolet: that much of every
  // patch's difference is the instrument's.
  std::vector<double> grey = flatSpectrum(0.36), greyUv = flatSpectrum(0.36 * 1.02);
  const std::vector<KvHandle> greys = {r.add(greyUv), r.add(grey)};
  Corrected c = correct(m0, m2, greys, {-1, 0});
  ASSERT_EQ(c.err, 0);
  for (int i = 0; i < 36; ++i) {
    // At 440 nm this is 0.95 - 0.85 * 1.02 = 0.083, so the result is 0.933. At 600 nm it is 0.85 -
    // 0.867, below zero, and the reading stays at 0.85.
    const double share = m0paper[i] - m2paper[i] * 1.02;
    EXPECT_NEAR(c.spectra[0][i], share > 0 ? m2paper[i] + share : m2paper[i], 1e-12) << i;
  }
  EXPECT_GT(c.spectra[0][6], m2paper[6] + 0.05);  // 440 nm
  EXPECT_DOUBLE_EQ(c.spectra[0][22], m2paper[22]);  // 600 nm
}

TEST(BrightenerCorrection, BadInputIsRefused) {
  Readings r;
  const KvHandle a = r.add(flatSpectrum(0.5)), b = r.add(flatSpectrum(0.4));
  const KvHandle labColor = lab(50, 0, 0);
  // 18 values from 380 nm in steps of 20 reach 720 nm, so this reading is valid on its own and
  // only its wavelengths disagree with the others.
  const KvHandle coarse = color(KV_CS_SPECTRAL, std::vector<double>(18, 0.5));
  int64_t e = 0;
  KvColorSetSpectralParams(coarse, 380, 20, &e);
  int32_t n = 0;
  const struct {
    const char* what;
    std::function<const KvHandle*(int64_t*)> call;
    int64_t code;
  } cases[] = {
      {"no patches",
       [&](int64_t* err) { return KvOpticalBrightenerSpectralValuesCreate(&a, &b, 0, 0, nullptr, &n, nullptr, 0, err); },
       KV_ERR_BAD_PARAMETER},
      {"null readings",
       [&](int64_t* err) {
         return KvOpticalBrightenerSpectralValuesCreate(nullptr, &b, 1, 0, nullptr, &n, nullptr, 0, err);
       },
       KV_ERR_INVALID_PTR},
      {"null count",
       [&](int64_t* err) {
         return KvOpticalBrightenerSpectralValuesCreate(&a, &b, 1, 0, nullptr, nullptr, nullptr, 0, err);
       },
       KV_ERR_INVALID_PTR},
      {"not spectral",
       [&](int64_t* err) {
         return KvOpticalBrightenerSpectralValuesCreate(&labColor, &b, 1, 0, nullptr, &n, nullptr, 0, err);
       },
       KV_ERR_COLORSPACE_MISMATCH},
      {"other wavelengths",
       [&](int64_t* err) {
         return KvOpticalBrightenerSpectralValuesCreate(&a, &coarse, 1, 0, nullptr, &n, nullptr, 0, err);
       },
       KV_ERR_SPECTRAL_PARAMS_MISMATCH},
      {"grey index past the greys",
       [&](int64_t* err) {
         const KvHandle greys[2] = {a, b};
         // One pair of greys leaves 0 as the only valid index, so 1 is the first one past the end.
         const int32_t idx[1] = {1};
         return KvOpticalBrightenerSpectralValuesCreate(&a, &b, 1, 1, greys, &n, idx, 1, err);
       },
       KV_ERR_OUT_OF_RANGE},
      {"five references",
       [&](int64_t* err) {
         const KvHandle greys[2] = {a, b};
         // Each index is valid by itself; it is their number that is refused.
         const int32_t idx[5] = {0, 0, 0, 0, 0};
         return KvOpticalBrightenerSpectralValuesCreate(&a, &b, 1, 1, greys, &n, idx, 5, err);
       },
       KV_ERR_BAD_PARAMETER},
      {"released reading",
       [&](int64_t* err) {
         const KvHandle gone = color(KV_CS_SPECTRAL, flatSpectrum(0.3));
         // Released before the call, so the engine is handed a handle that was once valid.
         KvColorRelease(gone);
         return KvOpticalBrightenerSpectralValuesCreate(&gone, &b, 1, 0, nullptr, &n, nullptr, 0, err);
       },
       KV_ERR_INVALID_HANDLE},
  };
  for (const auto& c : cases) {
    int64_t err = 0;
    // Set to 99 to show that a refused call resets the count to 0. The null count case never
    // passes n, so there the 99 must survive.
    n = 99;
    EXPECT_EQ(c.call(&err), nullptr) << c.what;
    EXPECT_EQ(err, c.code) << c.what;
    EXPECT_EQ(n, c.what == std::string("null count") ? 99 : 0) << c.what;
  }
  // These two were made outside Readings, so they are released by hand.
  KvColorRelease(labColor);
  KvColorRelease(coarse);
}
