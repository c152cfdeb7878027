#pragma once
// CIE tables compiled into the library (see CieTables.cpp for their sources):
// 81 samples from 380 nm to 780 nm every 5 nm.

namespace vantor::science {

constexpr int kCieSamples = 81;
constexpr int kCieFirstNm = 380;
constexpr int kCieLastNm = 780;
constexpr int kCieStepNm = 5;

extern const double kCmf2X[kCieSamples], kCmf2Y[kCieSamples], kCmf2Z[kCieSamples];
extern const double kCmf10X[kCieSamples], kCmf10Y[kCieSamples], kCmf10Z[kCieSamples];
extern const double kIlluminantA[kCieSamples], kIlluminantD50[kCieSamples],
    kIlluminantD65[kCieSamples], kIlluminantF2[kCieSamples], kIlluminantF7[kCieSamples],
    kIlluminantF11[kCieSamples];
extern const double kDaylightS0[kCieSamples], kDaylightS1[kCieSamples], kDaylightS2[kCieSamples];

// ISO 5-3 density weightings (spectral products, linear, peak 100): 50
// samples from 340 nm to 830 nm every 10 nm, one row per column of
// data/colorimetry/iso5-3_density_10nm.csv in its order: visual, type 1,
// type 2, then blue, green, red of status A, M, T, E and I.
constexpr int kDensitySamples = 50;
constexpr int kDensityFirstNm = 340;
constexpr int kDensityStepNm = 10;
constexpr int kDensityColumns = 18;
extern const double kDensityWeights[kDensityColumns][kDensitySamples];

// The test colour samples of the colour rendering index (CIE 13.3), spectral
// radiance factors 0..1 on the 5 nm grid: one row per sample, TCS01..TCS08.
constexpr int kTestColorSampleCount = 8;
extern const double kTestColorSamples[kTestColorSampleCount][kCieSamples];

} // namespace vantor::science
