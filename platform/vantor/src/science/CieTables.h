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

} // namespace vantor::science
