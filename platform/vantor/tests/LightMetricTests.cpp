// Light metrics: colour temperature of a reflectance under illuminant E,
// the CIE 13.3 colour rendering index and illuminance, against the CIE's
// own illuminants from the data folder.

#include "TestHelpers.h"
#include "TestSupport.h"
#include "VantorProfiling.h"
#include "science/CieTables.h"
#include "science/LightMetrics.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>

using namespace vantor::test;

namespace {

// The columns of a 5 nm data file by header name (wavelength included).
std::map<std::string, std::vector<double>> lightColumns(const QString& relative) {
  QFile f(vdt::test::sharedDataPath(relative));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
  std::map<std::string, std::vector<double>> columns;
  std::vector<std::string> names;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith('#') || line.trimmed().isEmpty())
      continue;
    const QList<QByteArray> fields = line.trimmed().split(',');
    if (names.empty()) {
      for (const QByteArray& n : fields)
        names.push_back(n.toStdString());
      continue;
    }
    for (int i = 0; i < fields.size() && i < static_cast<int>(names.size()); ++i)
      columns[names[i]].push_back(fields[i].toDouble());
  }
  return columns;
}

// 36 values, 380..730 nm every 10 nm, of a 5 nm column from 380 nm.
std::vector<double> tenNanometre(const std::vector<double>& fiveNm) {
  std::vector<double> out;
  for (int i = 0; i < 36; ++i)
    out.push_back(fiveNm.at(static_cast<size_t>(2 * i)));
  return out;
}

std::vector<double> illuminant10nm(const std::string& name) {
  return tenNanometre(lightColumns(QStringLiteral("colorimetry/illuminants_5nm.csv")).at(name));
}

} // namespace

TEST(LightMetrics, CompiledTestColourSamplesMatchTheDataFile) {
  const auto columns = lightColumns(QStringLiteral("colorimetry/cie13.3_tcs_5nm.csv"));
  ASSERT_EQ(columns.at("wavelength").size(), 81u);
  for (int s = 0; s < vantor::science::kTestColorSampleCount; ++s) {
    char name[8];
    std::snprintf(name, sizeof name, "TCS%02d", s + 1);
    const auto& column = columns.at(name);
    for (int i = 0; i < 81; ++i)
      EXPECT_EQ(vantor::science::kTestColorSamples[s][i], column[i]) << name << " row " << i;
  }
}

TEST(LightMetrics, ColourTemperatureOfD65SeenAsAReflectance) {
  int64_t err = -1;
  const std::vector<double> d65 = illuminant10nm("D65");
  const std::vector<double> scaled = [&] {
    std::vector<double> v = d65;
    for (double& x : v)
      x /= 120;  // a reflectance, 0..1; the scale does not move the chromaticity
    return v;
  }();
  EXPECT_NEAR(KvGetColorTempFromSpectralReflectance(scaled.data(), &err), 6504, 15);
  EXPECT_EQ(err, 0);
  // The perfect white under illuminant E sits at E's own 5455 K.
  const std::vector<double> white(36, 1.0);
  err = -1;
  EXPECT_NEAR(KvGetColorTempFromSpectralReflectance(white.data(), &err), 5455, 10);
  EXPECT_EQ(err, 0);
}

// Ra of the CIE illuminants on their full 5 nm tables: CIE 15 tabulates
// F2 64, F7 90 and F11 83; daylight and A are their own references.
TEST(LightMetrics, ColourRenderingIndexOnTheFullCieTables) {
  const auto columns = lightColumns(QStringLiteral("colorimetry/illuminants_5nm.csv"));
  const struct {
    const char* name;
    double ra;
  } cases[] = {{"D65", 100}, {"D50", 100}, {"A", 100}, {"F2", 64}, {"F7", 90}, {"F11", 83}};
  for (const auto& c : cases) {
    const auto& light = columns.at(c.name);
    const auto cri = vantor::science::colorRendering({light.data(), 81, 380, 5});
    ASSERT_TRUE(cri.has_value()) << c.name;
    EXPECT_NEAR(cri->ra, c.ra, 1.0) << c.name;
  }
}

// The same through the engine's function, 36 values every 10 nm from
// 380 nm. Those samples miss the mercury lines of the fluorescent lamps
// (435.8 and 546.1 nm, in the 5 nm tables at 435 and 545 nm), which moves
// their index up by a few points.
TEST(LightMetrics, ColourRenderingIndexOfTheCieIlluminants) {
  const struct {
    const char* name;
    double ra, tolerance;
  } cases[] = {{"D65", 100, 0.5}, {"D50", 100, 0.5}, {"A", 100, 0.5}, {"F2", 64, 3}, {"F7", 90, 3}, {"F11", 83, 4}};
  for (const auto& c : cases) {
    const std::vector<double> light = illuminant10nm(c.name);
    int64_t err = -1;
    EXPECT_NEAR(KvGetCRIFromSpectral(light.data(), 0, 0, &err), c.ra, c.tolerance) << c.name;
    EXPECT_EQ(err, 0) << c.name;
    // The usual range said outright gives the same.
    err = -1;
    EXPECT_NEAR(KvGetCRIFromSpectral(light.data(), 380, 10, &err), c.ra, c.tolerance) << c.name;
    EXPECT_EQ(err, 0);
  }
}

TEST(LightMetrics, ColourRenderingOnAnotherRangeOfTheGrid) {
  // 36 values every 5 nm from 400 nm: F7 on 400..575 nm is a different light,
  // but its rendering is computed; a step off the grid is refused.
  const auto f7 = lightColumns(QStringLiteral("colorimetry/illuminants_5nm.csv")).at("F7");
  std::vector<double> part(f7.begin() + 4, f7.begin() + 40);
  int64_t err = -1;
  const double ra = KvGetCRIFromSpectral(part.data(), 400, 5, &err);
  EXPECT_EQ(err, 0);
  EXPECT_LT(ra, 100);
  err = 0;
  KvGetCRIFromSpectral(part.data(), 380, 7, &err);
  EXPECT_EQ(err, KV_ERR_SPECTRAL_PARAMS_MISMATCH);
  err = 0;
  KvGetCRIFromSpectral(part.data(), 700, 10, &err);  // runs past 780 nm
  EXPECT_EQ(err, KV_ERR_SPECTRAL_PARAMS_MISMATCH);
}

TEST(LightMetrics, IlluminanceAgreesWithTheEmissiveFunction) {
  const std::vector<double> d65 = illuminant10nm("D65");
  std::vector<double> irradiance;
  for (double v : d65)
    irradiance.push_back(v * 0.01);  // W m^-2 nm^-1
  int64_t err = -1, err2 = -1;
  const double lux = KvGetLUXFromSpectral(irradiance.data(), &err);
  EXPECT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(lux, KvGetLUXFromEmissiveSpectral31Or36(irradiance.data(), 1, 36, &err2));
  // By hand: 683 lm/W x sum of E y-bar x 10 nm.
  const auto ybar = lightColumns(QStringLiteral("colorimetry/cie1931_2deg_cmf_5nm.csv")).at("y_bar");
  double sum = 0;
  for (int i = 0; i < 36; ++i)
    sum += irradiance[i] * ybar[2 * i];
  EXPECT_NEAR(lux, 683 * sum * 10, 1e-9 * lux);
  // Twice the light, twice the lux.
  for (double& v : irradiance)
    v *= 2;
  EXPECT_NEAR(KvGetLUXFromSpectral(irradiance.data(), &err), 2 * lux, 1e-9 * lux);
}

TEST(LightMetrics, BadInputGivesAnErrorNotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> withNan(36, 0.5);
  withNan[7] = nan;
  const std::vector<double> dark(36, 0.0);
  std::vector<double> negative(36, 0.5);
  negative[3] = -0.2;
  const struct {
    const char* what;
    std::function<double(int64_t*)> call;
    int64_t code;
  } cases[] = {
      {"null reflectance", [](int64_t* e) { return KvGetColorTempFromSpectralReflectance(nullptr, e); },
       KV_ERR_INVALID_PTR},
      {"NaN reflectance", [&](int64_t* e) { return KvGetColorTempFromSpectralReflectance(withNan.data(), e); },
       KV_ERR_BAD_VALUE},
      {"black reflectance", [&](int64_t* e) { return KvGetColorTempFromSpectralReflectance(dark.data(), e); },
       KV_ERR_BAD_VALUE},
      {"negative reflectance",
       [&](int64_t* e) { return KvGetColorTempFromSpectralReflectance(negative.data(), e); }, KV_ERR_BAD_VALUE},
      {"null light", [](int64_t* e) { return KvGetCRIFromSpectral(nullptr, 0, 0, e); }, KV_ERR_INVALID_PTR},
      {"NaN light", [&](int64_t* e) { return KvGetCRIFromSpectral(withNan.data(), 0, 0, e); }, KV_ERR_BAD_VALUE},
      {"no light", [&](int64_t* e) { return KvGetCRIFromSpectral(dark.data(), 0, 0, e); }, KV_ERR_OUT_OF_RANGE},
      {"negative light", [&](int64_t* e) { return KvGetCRIFromSpectral(negative.data(), 0, 0, e); },
       KV_ERR_BAD_VALUE},
      {"null irradiance", [](int64_t* e) { return KvGetLUXFromSpectral(nullptr, e); }, KV_ERR_INVALID_PTR},
      {"NaN irradiance", [&](int64_t* e) { return KvGetLUXFromSpectral(withNan.data(), e); }, KV_ERR_BAD_VALUE},
  };
  for (const auto& c : cases) {
    int64_t err = 0;
    EXPECT_EQ(c.call(&err), 0.0) << c.what;
    EXPECT_EQ(err, c.code) << c.what;
  }
  // A null error address is allowed.
  EXPECT_EQ(KvGetLUXFromSpectral(nullptr, nullptr), 0.0);
}

TEST(LightMetrics, ALightOffTheReferenceRangeHasNoRenderingIndex) {
  // All power at 450 nm: no colour temperature in the reference range.
  std::vector<double> blue(36, 0.0);
  blue[7] = 1;
  int64_t err = 0;
  EXPECT_EQ(KvGetCRIFromSpectral(blue.data(), 0, 0, &err), 0.0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
}
