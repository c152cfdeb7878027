// Colour-space definitions and conversions through them, illuminants,
// viewing conditions, colour temperature and illuminance.

#include "TestHelpers.h"
#include "ExportedFunctions.h"
#include "TestSupport.h"
#include "Binder.h"
#include "colors/Color.h"
#include "science/CieTables.h"
#include "viewing/Viewing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <cmath>
#include <random>

using namespace vantor::test;

namespace {

// Rows of numbers of a data file, without its '#' notes and header line.
std::vector<std::vector<double>> dataRows(const QString& relative) {
  // A file that cannot be opened is reported but does not stop the test here; the result is then
  // empty, and the callers compare the row count before they index.
  QFile f(vdt::test::sharedDataPath(relative));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
  std::vector<std::vector<double>> rows;
  bool header = true;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith('#') || line.trimmed().isEmpty())
      continue;
    // The first line that is neither a note nor blank is the header, wherever it stands after the
    // notes.
    if (header) {
      header = false;
      continue;
    }
    std::vector<double> row;
    // A field that is not a number is read as 0 without an error.
    for (const QByteArray& field : line.split(','))
      row.push_back(field.toDouble());
    rows.push_back(row);
  }
  return rows;
}

// Builds a spectral colour that the caller releases. The start and interval are set only when they
// differ from 380 and 10, so a plain call relies on a new spectral colour having that grid: 36
// values then reach to 730 nm.
KvHandle spectral(const std::vector<double>& values, double start = 380, double interval = 10) {
  KvHandle c = color(KV_CS_SPECTRAL, values);
  int64_t err = 0;
  if (c && (start != 380 || interval != 10))
    KvColorSetSpectralParams(c, start, interval, &err);
  return c;
}

// Converts one colour and takes the result's coordinates over.
std::vector<double> through(KvHandle c, KvHandle definition, int64_t* err = nullptr) {
  // The local error decides the outcome even when the caller asks for none. A failure gives an
  // empty vector and leaves nothing to release.
  int64_t e = 0;
  KvHandle out = KvConvertColorWithColorSpaceDefinition(c, definition, &e);
  if (err)
    *err = e;
  if (e != 0)
    return {};
  auto v = coordinates(out);
  KvColorRelease(out);
  return v;
}

// Changes the stored colour in place, so conversions made before this call and after it see
// different colours under the same handle. With a null white the flag is set alone and the white
// point fields stay as they were.
void markEmissive(KvHandle c, const std::array<double, 3>* white) {
  vantor::handles().modify<vantor::Color>(c, [&](vantor::Color& col) {
    col.emissive = true;
    if (white) {
      col.hasWhitePoint = true;
      std::copy(white->begin(), white->end(), col.whitePoint);
    }
    return 0;
  });
}

// Failure gives NaN, for which comparisons are false, so both EXPECT_NEAR and EXPECT_LT fail on
// it. A plain 0 would pass as a perfect match.
double de2000(const std::vector<double>& a, const std::vector<double>& b) {
  KvHandle ha = lab_(a), hb = lab_(b);
  int64_t err = 0;
  const double d = KvCalculateDeltaE2000(ha, hb, 1, 1, 1, &err);
  KvColorRelease(ha);
  KvColorRelease(hb);
  return err == 0 ? d : NAN;
}

// The caller releases the light. Codes used in these tests are 1 for D50, 3 for D65, 6 and 7 for
// A, and 11 for F2, as TypesNamesAndCurves checks.
KvHandle standardIlluminant(int32_t code) {
  int64_t err = 0;
  return KvIlluminantCreateForStandard(code, &err);
}

// Gives the white on a scale where Y is 100. The temporary XYZ colour is released here, the light
// stays with the caller.
std::vector<double> illuminantWhite(KvHandle il) {
  int64_t err = 0;
  KvHandle xyz = KvComputeIlluminantXYZ(il, &err);
  auto v = coordinates(xyz);
  KvColorRelease(xyz);
  return v;
}

} // namespace

// The shared CIEDE2000 pairs, each colour taken to XYZ and back to L*a*b*
// through definitions, keep their published differences.
TEST(Definitions, SharmaPairsSurviveXyzAndBack) {
  const auto rows = dataRows(QStringLiteral("colorimetry/ciede2000_sharma2005.csv"));
  // The fixed count protects the indexing below. Columns 0 to 2 are the first colour of a pair, 3
  // to 5 the second, and column 6 is the difference.
  ASSERT_EQ(rows.size(), 34u);
  KvHandle toXyz = KvCreateD502degXYZColorSpaceDefinition(), toLab = KvCreateD502degLabColorSpaceDefinition();
  ASSERT_NE(toXyz, 0);
  ASSERT_NE(toLab, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<double> labs[2];
    for (int k = 0; k < 2; ++k) {
      KvHandle c = lab(rows[i][3 * k], rows[i][3 * k + 1], rows[i][3 * k + 2]);
      int64_t err = 0;
      KvHandle x = KvConvertColorWithColorSpaceDefinition(c, toXyz, &err);
      ASSERT_EQ(err, 0);
      EXPECT_EQ(KvColorGetColorSpace(x, &err), KV_CS_XYZ);
      // Lab to XYZ and back uses the same white and observer in both definitions, so the colour
      // must return to itself within 1e-9 before its difference is looked at.
      labs[k] = through(x, toLab, &err);
      ASSERT_EQ(err, 0);
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(labs[k][static_cast<size_t>(j)], rows[i][static_cast<size_t>(3 * k + j)], 1e-9);
      KvColorRelease(x);
      KvColorRelease(c);
    }
    // The tolerance is half a unit in the fourth decimal, so the computed difference has to round
    // to the four-decimal figure.
    EXPECT_NEAR(de2000(labs[0], labs[1]), rows[i][6], 0.5e-4) << "pair " << i + 1;
  }
  KvColorSpaceDefinitionRelease(toXyz);
  KvColorSpaceDefinitionRelease(toLab);
}

TEST(Definitions, LabLchXyzAndYxyRoundTrip) {
  int64_t err = 0;
  KvHandle d50 = standardIlluminant(1);
  KvHandle toLch = KvCreateColorSpaceWithSpaceIllumAndObserver(KV_CS_LCH, d50, 0, &err);
  ASSERT_EQ(err, 0);
  KvHandle toLab = KvCreateD502degLabColorSpaceDefinition();
  KvHandle c = lab(52, 30, -40);
  // a* 30 and b* -40 give a chroma of 50 by the 3-4-5 triangle. The hue lies in the fourth
  // quadrant and must be given as 306.87, not as -53.13.
  const auto lch = through(c, toLch);
  ASSERT_EQ(lch.size(), 3u);
  EXPECT_NEAR(lch[1], 50, 1e-9);
  EXPECT_NEAR(lch[2], 360 - 53.130102354, 1e-6);
  // The computed LCh result is fed back in, so the way back is tested with the library's own hue
  // and not with a rounded one.
  KvHandle l = color(KV_CS_LCH, lch);
  const auto back = through(l, toLab);
  EXPECT_NEAR(back[1], 30, 1e-9);
  EXPECT_NEAR(back[2], -40, 1e-9);
  // Yxy of the D50 white is the white.
  KvHandle yxy = vantor::makeHandle<vantor::Color>(KV_CS_YXY, vantor::Coordinates{100, 96.42 / 278.91, 100 / 278.91});
  const auto white = through(yxy, toLab);
  ASSERT_EQ(white.size(), 3u);
  EXPECT_NEAR(white[0], 100, 1e-9);
  EXPECT_NEAR(white[1], 0, 1e-9);
  EXPECT_NEAR(white[2], 0, 1e-9);
  for (KvHandle h : {c, l, yxy})
    KvColorRelease(h);
  KvColorSpaceDefinitionRelease(toLch);
  KvColorSpaceDefinitionRelease(toLab);
  KvIlluminantRelease(d50);
}

// A spectrum through a definition of another illuminant and observer gives
// what the named-illuminant conversion gives.
TEST(Definitions, IlluminantAndObserverOfTheDefinitionWeightSpectra) {
  // A reflectance with a bump: 0.2 at the far ends, rising to 0.8 at 600 nm, the sample with index
  // 22. It must not be flat, because a flat spectrum is neutral under any light and observer and
  // could not show that the definition's settings are used.
  std::vector<double> r(36);
  for (size_t i = 0; i < r.size(); ++i)
    r[i] = 0.2 + 0.6 * std::exp(-std::pow((380.0 + 10.0 * i - 600.0) / 60.0, 2));
  int64_t err = 0;
  KvHandle expected = KvConvertSpectralToLabWithIlluminant(r.data(), "D65", 10, 380, 730, 10, &err);
  ASSERT_EQ(err, 0);
  KvHandle def = KvCreateD502degLabColorSpaceDefinition();
  KvHandle d65 = standardIlluminant(3);
  // The definition starts as D50 with the 2 degree observer, so both calls are needed to reach the
  // D65 and 10 degree pair of the expected value. With only one of them the results would differ.
  EXPECT_EQ(KvSetColorSpaceDefinitionIlluminant(def, d65, &err), 1);
  EXPECT_EQ(KvSetColorSpaceDefinitionObserverCurve(def, 10, &err), 1);
  KvHandle s = spectral(r);
  const auto got = through(s, def);
  const auto want = coordinates(expected);
  ASSERT_EQ(got.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9);
  EXPECT_EQ(KvSetColorSpaceDefinitionObserverCurve(def, 5, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvColorRelease(s);
  KvColorRelease(expected);
  KvIlluminantRelease(d65);
  KvColorSpaceDefinitionRelease(def);
}

// The whites and the black must hit the ends of the scale exactly, hence the comparison without
// tolerance. The Lab white is relative to D50 and sRGB's white is D65, so equal channels for L*
// 100 also show that the white is adapted; otherwise it would come out tinted.
TEST(Definitions, WhiteGivesFullScaleSrgb) {
  KvHandle srgb = KvCreate_sRGB_ColorSpaceDefinition();
  ASSERT_NE(srgb, 0);
  struct Case {
    const char* what;
    KvHandle color;
    std::array<double, 3> rgb;
  } cases[] = {
      {"perfect reflector", spectral(std::vector<double>(36, 1.0)), {255, 255, 255}},
      {"perfect reflector at 5 nm", spectral(std::vector<double>(81, 1.0), 380, 5), {255, 255, 255}},
      {"L* 100", lab(100, 0, 0), {255, 255, 255}},
      {"black", spectral(std::vector<double>(36, 0.0)), {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto rgb = through(c.color, srgb);
    ASSERT_EQ(rgb.size(), 3u) << c.what;
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(rgb[i], c.rgb[i]) << c.what << " channel " << i;
    KvColorRelease(c.color);
  }
  // Beyond the gamut the channels are clipped to 0..255.
  KvHandle blue = lab(30, 60, -150);
  // This blue is far more saturated than an sRGB display can show, so its blue channel must end
  // exactly at the upper limit.
  const auto clipped = through(blue, srgb);
  ASSERT_EQ(clipped.size(), 3u);
  EXPECT_EQ(clipped[2], 255);
  for (double v : clipped) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 255);
  }
  KvColorRelease(blue);
  // 18 % grey (L* 49.5) is the middle of the sRGB curve: 118.
  KvHandle grey = spectral(std::vector<double>(36, 0.18));
  const auto g = through(grey, srgb);
  // 1.055 · 0.18^(1 / 2.4) - 0.055 = 0.4614, times 255 is 117.65. The tolerance admits that figure
  // as well as a result rounded to 118.
  for (double v : g)
    EXPECT_NEAR(v, 117.7, 0.5);
  KvColorRelease(grey);
  KvColorSpaceDefinitionRelease(srgb);
}

// Density is -log10 of the weighted mean reflectance. For a flat spectrum the weights cancel and
// -log10(0.1) = 1 remains, whatever the kind, so a deviation means weights that are not properly
// normalised.
TEST(Definitions, FlatTenPercentReflectorHasDensityOneInEveryKind) {
  using Creator = KvHandle (*)(int32_t);
  const struct {
    Creator create;
    int32_t space;
  } kinds[] = {
      {KvCreate_ISO_Density_Visual_ColorSpaceDefinition, 21},   {KvCreate_ISO_Density_Type1_ColorSpaceDefinition, 22},
      {KvCreate_ISO_Density_Type2_ColorSpaceDefinition, 23},    {KvCreate_ISO_Density_Status_A_ColorSpaceDefinition, 24},
      {KvCreate_ISO_Density_Status_M_ColorSpaceDefinition, 25}, {KvCreate_ISO_Density_Status_T_ColorSpaceDefinition, 26},
      {KvCreate_ISO_Density_Status_E_ColorSpaceDefinition, 27}, {KvCreate_ISO_Density_Status_I_ColorSpaceDefinition, 28},
  };
  KvHandle flat = spectral(std::vector<double>(36, 0.1));
  // 71 values at 5 nm cover the same 380 to 730 nm as the 36 values at 10 nm, so both samplings
  // must give the same density.
  KvHandle flat5 = spectral(std::vector<double>(71, 0.1), 380, 5);
  for (const auto& k : kinds) {
    KvHandle def = k.create(0);
    ASSERT_NE(def, 0) << k.space;
    for (KvHandle s : {flat, flat5}) {
      int64_t err = 0;
      const KvHandle* out = KvConvertColorsWithColorSpaceDefinition(&s, 1, def, &err);
      ASSERT_EQ(err, 0) << k.space;
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(KvColorGetColorSpace(out[0], &err), k.space);
      const auto d = coordinates(out[0]);
      ASSERT_EQ(d.size(), 3u);
      for (double v : d)
        EXPECT_NEAR(v, 1.0, 1e-12) << k.space;
      KvColorRelease(out[0]);
    }
    KvColorSpaceDefinitionRelease(def);
  }
  KvColorRelease(flat);
  KvColorRelease(flat5);
}

// A cyan ink absorbs red: status T reads a high red density, a low blue one;
// the narrow-band status I separates more than the broad status T.
TEST(Definitions, DensitiesFollowTheInk) {
  // Reflectance is 0.8 below 560 nm, falls by 0.2 per sample (0.6 at 570, 0.4 at 580, 0.2 at 590)
  // and rests at 0.02 from 600 nm on. The densities can therefore run from 0.097 to 1.70.
  std::vector<double> cyan(36);
  for (size_t i = 0; i < cyan.size(); ++i) {
    const double nm = 380.0 + 10.0 * i;
    cyan[i] = nm < 560 ? 0.8 : std::max(0.02, 0.8 - (nm - 560) * 0.02);
  }
  KvHandle s = spectral(cyan);
  KvHandle t = KvCreate_ISO_Density_Status_T_ColorSpaceDefinition(0);
  KvHandle i = KvCreate_ISO_Density_Status_I_ColorSpaceDefinition(0);
  KvHandle v = KvCreate_ISO_Density_Visual_ColorSpaceDefinition(0);
  const auto dt = through(s, t), di = through(s, i), dv = through(s, v);
  ASSERT_EQ(dt.size(), 3u);
  // The coordinates run from blue to red. The blue weighting sees only the flat 0.8 part, so the
  // density is exactly -log10(0.8) = 0.097.
  EXPECT_NEAR(dt[0], -std::log10(0.8), 1e-9);  // blue
  EXPECT_GT(dt[2], 1.0);                       // red
  // The red band of status T reaches further into the slope, where the ink still reflects more,
  // and this lowers its density against status I.
  EXPECT_GT(di[2], dt[2]);
  // Visual density is a single figure, repeated in the three coordinates so that this kind has the
  // same shape as the others.
  EXPECT_EQ(dv[0], dv[1]);
  EXPECT_EQ(dv[1], dv[2]);
  // A black patch reads the floor, not infinity.
  KvHandle black = spectral(std::vector<double>(36, 0.0));
  // The logarithm of zero reflectance is unbounded; the floor of 6.0 corresponds to a reflectance
  // of one millionth.
  for (double d : through(black, t))
    EXPECT_EQ(d, 6.0);
  // Densities come from reflectance spectra only.
  KvHandle x = color(KV_CS_XYZ, {20, 20, 20});
  int64_t err = 0;
  EXPECT_TRUE(through(x, t, &err).empty());
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  // Has to come after the densities above, because it changes s in place. The refusal also
  // changes: an emissive spectrum is a mismatch, while the XYZ colour was an unsupported space.
  markEmissive(s, nullptr);
  EXPECT_TRUE(through(s, t, &err).empty());
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  for (KvHandle h : {s, black, x})
    KvColorRelease(h);
  for (KvHandle h : {t, i, v})
    KvColorSpaceDefinitionRelease(h);
}

// The compiled weightings are the data file's.
TEST(Definitions, DensityWeightingsMatchTheDataFile) {
  const auto rows = dataRows(QStringLiteral("colorimetry/iso5-3_density_10nm.csv"));
  ASSERT_EQ(rows.size(), static_cast<size_t>(vantor::science::kDensitySamples));
  for (size_t r = 0; r < rows.size(); ++r) {
    // The first column is the wavelength, so a row has one field more than there are weightings,
    // and weighting c stands in field c + 1. The compiled table is indexed the other way round,
    // weighting first and wavelength second.
    ASSERT_EQ(rows[r].size(), static_cast<size_t>(vantor::science::kDensityColumns + 1));
    EXPECT_EQ(rows[r][0], vantor::science::kDensityFirstNm + 10.0 * r);
    for (int c = 0; c < vantor::science::kDensityColumns; ++c)
      EXPECT_EQ(rows[r][static_cast<size_t>(c) + 1], vantor::science::kDensityWeights[c][r]) << r << "," << c;
  }
}

TEST(Definitions, ChromaticAdaptationTakesTheWhiteToTheWhite) {
  KvHandle a = standardIlluminant(7);
  // The colour to convert is the white of illuminant A itself. Adapted from A to the D50 of the
  // definition, it must become L* 100 with a* and b* at 0, whichever method is used.
  const auto aWhite = illuminantWhite(a);
  KvHandle white = color(KV_CS_XYZ, aWhite);
  KvHandle def = KvCreateD502degLabColorSpaceDefinition();
  std::vector<double> red[4];
  for (int code = 2; code <= 5; ++code) {
    int64_t err = 0;
    const KvHandle* out =
        KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&white, 1, a, def, code, &err);
    ASSERT_EQ(err, 0) << code;
    const auto l = coordinates(out[0]);
    EXPECT_NEAR(l[0], 100, 1e-6) << code;
    EXPECT_NEAR(l[1], 0, 1e-6) << code;
    EXPECT_NEAR(l[2], 0, 1e-6) << code;
    KvColorRelease(out[0]);
  }
  // Without adaptation the warm white stays warm against D50.
  int64_t err = 0;
  const KvHandle* none = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&white, 1, a, def, 0, &err);
  ASSERT_EQ(err, 0);
  // Relative to D50 the Z of illuminant A is only about 0.43, so b* = 200 · (1 - ∛0.43), roughly
  // 49. The limit of 30 shows clearly that code 0 leaves the colour unadapted.
  EXPECT_GT(coordinates(none[0])[2], 30);
  KvColorRelease(none[0]);
  // Each method moves a saturated colour its own way: Bradford, Sharp,
  // CMCCAT2000 and CAT02 are four different transforms.
  KvHandle r = color(KV_CS_XYZ, {30, 15, 3});
  for (int code = 2; code <= 5; ++code) {
    const KvHandle* out = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&r, 1, a, def, code, &err);
    // Codes 2 to 5 fill slots 0 to 3. A saturated colour is needed for this part, since the white
    // just tested comes out the same under the four methods.
    red[code - 2] = coordinates(out[0]);
    KvColorRelease(out[0]);
  }
  // Compares the six pairs once each by the sum of their a* and b* differences, so two codes that
  // led to the same matrix would be found.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      EXPECT_GT(std::abs(red[i][1] - red[j][1]) + std::abs(red[i][2] - red[j][2]), 1e-3) << i << " " << j;
  KvColorRelease(white);
  KvColorRelease(r);
  KvIlluminantRelease(a);
  KvColorSpaceDefinitionRelease(def);
}

// sRGB's red primary under D65 adapted to D50 by Bradford: the first column
// of the published sRGB D50 matrix (0.4360747, 0.2225045, 0.0139322).
TEST(Definitions, BradfordMovesSrgbRedToItsD50Value) {
  KvHandle d65 = standardIlluminant(3);
  KvHandle def = KvCreateD502degXYZColorSpaceDefinition();
  // The input is the red column of the sRGB matrix for D65, on a scale where white has Y = 100.
  // The expected values are the D50 column times 100, so 0.4360747 becomes 43.60747.
  KvHandle red = color(KV_CS_XYZ, {41.24564, 21.26729, 1.93339});
  int64_t err = 0;
  const KvHandle* out = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&red, 1, d65, def, 2, &err);
  ASSERT_EQ(err, 0);
  const auto v = coordinates(out[0]);
  EXPECT_NEAR(v[0], 43.60747, 0.03);
  EXPECT_NEAR(v[1], 22.25045, 0.03);
  EXPECT_NEAR(v[2], 1.39322, 0.03);
  KvColorRelease(out[0]);
  KvColorRelease(red);
  KvIlluminantRelease(d65);
  KvColorSpaceDefinitionRelease(def);
}

// A reflectance of 1 at all samples returns the white that the weights add up to. Y is exactly 100
// because the sum is scaled by that same total; X and Z are only near the D50 figures.
TEST(Definitions, SpectralToXyzIsTheD50WeightedSum) {
  const std::vector<double> ones(36, 1.0);
  int64_t err = 0;
  KvHandle x = KvConvertSpectralToXyz(ones.data(), 0, 0, 36, &err);
  ASSERT_EQ(err, 0);
  const auto w = coordinates(x);
  EXPECT_NEAR(w[0], 96.42, 0.1);
  EXPECT_EQ(w[1], 100.0);
  EXPECT_NEAR(w[2], 82.5, 0.1);
  KvColorRelease(x);
  EXPECT_EQ(KvConvertSpectralToXyz(ones.data(), 0, 1, 36, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // There really are 50 values behind the pointer, so the refusal is about the count and not about
  // unreadable memory.
  std::vector<double> many(50, 1.0);
  EXPECT_EQ(KvConvertSpectralToXyz(many.data(), 0, 0, 50, &err), 0);
  EXPECT_EQ(err, KV_ERR_NUM_COORDS_MISMATCH);
  EXPECT_EQ(KvConvertSpectralToXyz(nullptr, 0, 0, 36, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}

// Emissive readings: a light is its own white; a display reading is taken
// relative to the display's white and adapted to D50.
TEST(Definitions, EmissiveColoursAreRelativeToTheirWhite) {
  KvHandle d65 = standardIlluminant(3);
  int64_t err = 0;
  KvHandle curve = KvIlluminantGetIlluminantCurve(d65, &err);
  // Takes the curve of D65 as the light's own spectrum. The small factor changes only its
  // strength, which must show in XYZ and must drop out of Lab.
  auto e = coordinates(curve);
  for (double& v : e)
    v *= 0.001;  // W m^-2 nm^-1
  KvHandle light = spectral(e);
  markEmissive(light, nullptr);
  KvHandle toXyz = KvCreateD502degXYZColorSpaceDefinition(), toLab = KvCreateD502degLabColorSpaceDefinition();
  // As XYZ the photometric values: Y is the illuminance of the same numbers.
  const auto xyz = through(light, toXyz);
  ASSERT_EQ(xyz.size(), 3u);
  // Ties two functions together: the Y of an emissive spectrum and the illuminance computed from
  // the same 36 numbers have to be the same figure.
  EXPECT_NEAR(xyz[1], KvGetLUXFromEmissiveSpectral31Or36(e.data(), 1, 36, &err), 1e-9);
  // With no white point given, the light is measured against itself and lands on L* 100. From here
  // on the name lab means this result and hides the helper function, so a later lab(...) call in
  // this test would not compile.
  const auto lab = through(light, toLab);
  EXPECT_NEAR(lab[0], 100, 1e-9);
  EXPECT_NEAR(lab[1], 0, 1e-9);
  EXPECT_NEAR(lab[2], 0, 1e-9);

  // A display white of 120 cd/m2 near D65 and a grey at a fifth of it.
  const std::array<double, 3> white{114.05, 120.0, 130.66};
  KvHandle w = color(KV_CS_XYZ, {white[0], white[1], white[2]});
  KvHandle grey = color(KV_CS_XYZ, {white[0] / 5, white[1] / 5, white[2] / 5});
  KvHandle reading = color(KV_CS_XYZ, {40, 30, 20});
  const KvHandle in[] = {w, grey, reading};
  // The result has one colour per input in the same order, and the white reading is passed twice:
  // as an input and as the reference.
  const KvHandle* out = KvConvertDisplayMeasurmentsToD50Lab(in, 3, w, nullptr, &err);
  ASSERT_EQ(err, 0);
  const auto lw = coordinates(out[0]), lg = coordinates(out[1]), lr = coordinates(out[2]);
  EXPECT_NEAR(lw[0], 100, 1e-9);
  EXPECT_NEAR(lw[1], 0, 1e-9);
  EXPECT_NEAR(lw[2], 0, 1e-9);
  // A fifth of the white gives 116 · ∛0.2 - 16 = 51.84, with no tint because the three values are
  // scaled alike.
  EXPECT_NEAR(lg[0], 116 * std::cbrt(0.2) - 16, 1e-9);
  EXPECT_NEAR(lg[1], 0, 1e-9);
  // The same reading marked emissive with that white, through a definition.
  markEmissive(reading, &white);
  const auto viaDefinition = through(reading, toLab);
  ASSERT_EQ(viaDefinition.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(viaDefinition[i], lr[i], 1e-9);
  for (int i = 0; i < 3; ++i)
    KvColorRelease(out[i]);
  // A white without light cannot be a reference.
  KvHandle dark = color(KV_CS_XYZ, {0, 0, 0});
  // The reference would be divided by, and its Y is 0. The call returns no array at all in this
  // case, so there is nothing to release.
  EXPECT_EQ(KvConvertDisplayMeasurmentsToD50Lab(in, 3, dark, nullptr, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  for (KvHandle h : {curve, light, w, grey, reading, dark})
    KvColorRelease(h);
  KvIlluminantRelease(d65);
  KvColorSpaceDefinitionRelease(toXyz);
  KvColorSpaceDefinitionRelease(toLab);
}

// The simulated press's reflectance spectra, converted here, give the Lab
// values the simulator computes itself.
TEST(Definitions, SimulatedPressSpectraGiveItsLab) {
  // Static, so the library is opened once and stays loaded to the end of the program.
  static vdt::binder::Library korvel("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  KvHandle def = KvCreateD502degLabColorSpaceDefinition();
  // A fixed seed gives the same patches on repeated runs, so the index in a failure message can be
  // looked up again.
  std::mt19937 rng(28);
  std::uniform_real_distribution<double> ink(0, 1);
  std::vector<KvHandle> spectra;
  std::vector<std::array<double, 3>> labs;
  for (int i = 0; i < 200; ++i) {
    // One patch in four carries black ink and the print condition runs through 0, 1 and 2. Since 4
    // and 3 share no factor, black patches occur under all three conditions.
    const double cmyk[4] = {ink(rng), ink(rng), ink(rng), i % 4 == 0 ? ink(rng) : 0.0};
    const int64_t condition = i % 3;
    std::vector<double> r(36);
    std::array<double, 3> l{};
    // The spectrum and the Lab values must come from the same inks and condition, as they are
    // compared pairwise by index after the conversion.
    korvel.call(VDT_FN(KvSimulatorPrintSpectrum), cmyk, condition, r.data());
    korvel.call(VDT_FN(KvSimulatorPrintLab), cmyk, condition, l.data());
    spectra.push_back(spectral(r));
    labs.push_back(l);
  }
  int64_t err = 0;
  const KvHandle* out =
      KvConvertColorsWithColorSpaceDefinition(spectra.data(), static_cast<int32_t>(spectra.size()), def, &err);
  ASSERT_EQ(err, 0);
  for (size_t i = 0; i < spectra.size(); ++i) {
    // Compares by colour difference and not by coordinate, so the limit of 0.1 means the same for
    // light and for saturated patches. It also depends on the results keeping the order of the
    // inputs.
    EXPECT_LT(de2000(coordinates(out[i]), {labs[i][0], labs[i][1], labs[i][2]}), 0.1) << i;
    KvColorRelease(out[i]);
    KvColorRelease(spectra[i]);
  }
  KvColorSpaceDefinitionRelease(def);
}

TEST(Definitions, BadInputGivesErrorCodes) {
  int64_t err = 0;
  KvHandle def = KvCreateD502degLabColorSpaceDefinition();
  KvHandle c = lab(50, 0, 0);
  KvHandle rgb = color(KV_CS_RGB, {1, 2, 3});
  KvHandle d50 = standardIlluminant(1);
  // A colour handle given as the definition is alive but of the wrong kind, which is reported
  // differently from 0, a handle that does not exist.
  EXPECT_EQ(KvConvertColorWithColorSpaceDefinition(c, c, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(KvConvertColorWithColorSpaceDefinition(c, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(KvConvertColorWithColorSpaceDefinition(rgb, def, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(KvCreateColorSpaceWithSpaceIllumAndObserver(KV_CS_RGB, d50, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(KvCreateColorSpaceWithSpaceIllumAndObserver(KV_CS_LAB, d50, 3, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvCreateColorSpaceWithSpaceIllumAndObserver(KV_CS_LAB, c, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(KvSetColorSpaceDefinitionIlluminant(def, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(KvConvertColorsWithColorSpaceDefinition(nullptr, 1, def, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_EQ(KvConvertColorsWithColorSpaceDefinition(&c, 0, def, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // One bad colour fails the whole array and leaves no colour behind.
  const size_t before = vantor::handles().count(vantor::Kind::Color);
  const KvHandle mixed[] = {c, c, rgb};
  EXPECT_EQ(KvConvertColorsWithColorSpaceDefinition(mixed, 3, def, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), before);
  // A spectrum off the tables' grid.
  KvHandle off = spectral(std::vector<double>(36, 0.5), 383, 10);
  EXPECT_TRUE(through(off, def, &err).empty());
  EXPECT_EQ(err, KV_ERR_SPECTRAL_PARAMS_MISMATCH);
  EXPECT_EQ(KvColorSpaceDefinitionRelease(def), 1);
  // The second release reports 0 and the next conversion an invalid handle: a released handle
  // stays dead. This has to stand after the other uses of the definition.
  EXPECT_EQ(KvColorSpaceDefinitionRelease(def), 0);
  EXPECT_EQ(KvConvertColorWithColorSpaceDefinition(c, def, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  for (KvHandle h : {c, rgb, off})
    KvColorRelease(h);
  KvIlluminantRelease(d50);
}

// Checks identity and curve of standard, daylight and custom lights. The code used to create a
// light is not necessarily the type it reports: 6 and 7 both give type 7 with the name A.
TEST(Illuminants, TypesNamesAndCurves) {
  int64_t err = 0;
  const struct {
    int32_t code, type;
    const char* name;
  } standard[] = {{1, 1, "D50"}, {3, 3, "D65"}, {6, 7, "A"}, {7, 7, "A"}, {11, 11, "F2"}};
  for (const auto& s : standard) {
    KvHandle il = standardIlluminant(s.code);
    EXPECT_EQ(KvIlluminantGetType(il, &err), s.type) << s.code;
    EXPECT_EQ(take(KvIlluminantGetName(il, &err)), s.name);
    KvIlluminantRelease(il);
  }
  KvHandle day = KvIlluminantCreateForDaylight(5000, &err);
  EXPECT_EQ(KvIlluminantGetType(day, &err), 5);
  EXPECT_EQ(take(KvIlluminantGetName(day, &err)), "5000 K");
  EXPECT_EQ(KvIlluminantGetCCT(day, &err), 5000);

  // A custom light from a 10 nm spectrum: its curve gives the spectrum back,
  // its name is the one set.
  std::vector<double> s(36);
  // Rises by 3 per sample from 20, so values between the samples are easy to predict and a shift
  // by one sample would show.
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 20 + 3.0 * i;
  KvHandle spectrum = spectral(s);
  KvHandle custom = KvIlluminantCreateForCustom(spectrum, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvIlluminantGetType(custom, &err), 0);
  EXPECT_EQ(take(KvIlluminantGetName(custom, &err)), "Custom");
  Str name("Light box 2");
  EXPECT_EQ(KvIlluminantSetName(custom, name.h, &err), 1);
  EXPECT_EQ(take(KvIlluminantGetName(custom, &err)), "Light box 2");
  KvHandle curve = KvIlluminantGetIlluminantCurve(custom, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(coordinates(curve), s);
  double start = 0, end = 0, interval = 0;
  KvColorGetSpectralParams(curve, &start, &end, &interval, &err);
  EXPECT_EQ(start, 380);
  EXPECT_EQ(end, 730);
  EXPECT_EQ(interval, 10);
  // At 5 nm between the samples: the mean of its neighbours.
  KvHandle fine = KvComputeIlluminantCurve(custom, 385, 395, 5, &err);
  ASSERT_EQ(err, 0);
  // 385 nm lies between 20 and 23 and gives 21.5, 390 nm is the sample 23 itself, and 395 nm lies
  // between 23 and 26 and gives 24.5.
  EXPECT_EQ(coordinates(fine), (std::vector<double>{21.5, 23, 24.5}));

  // D65's curve at 5 nm is the CIE table.
  const auto rows = dataRows(QStringLiteral("colorimetry/illuminants_5nm.csv"));
  KvHandle d65 = standardIlluminant(3);
  KvHandle full = KvComputeIlluminantCurve(d65, 380, 780, 5, &err);
  const auto v = coordinates(full);
  // 380 to 780 nm at 5 nm are 81 values, and the data file must have the same number of rows
  // before they are compared by index. Its field 3 holds D65.
  ASSERT_EQ(v.size(), rows.size());
  for (size_t i = 0; i < v.size(); ++i)
    EXPECT_EQ(v[i], rows[i][3]) << rows[i][0];
  const auto w = illuminantWhite(d65);
  EXPECT_NEAR(w[0], 95.04, 0.01);
  EXPECT_EQ(w[1], 100.0);
  EXPECT_NEAR(w[2], 108.88, 0.01);

  // Refused: a curve off the grid or beyond the tables, a spectrum off the
  // grid, negative or without light, a colour that is no spectrum.
  EXPECT_EQ(KvComputeIlluminantCurve(d65, 380, 730, 7, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvComputeIlluminantCurve(d65, 300, 730, 10, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  KvHandle shifted = spectral(s, 352, 10);
  EXPECT_EQ(KvIlluminantCreateForCustom(shifted, &err), 0);
  EXPECT_EQ(err, KV_ERR_SPECTRAL_PARAMS_MISMATCH);
  KvHandle dark = spectral(std::vector<double>(36, 0.0));
  EXPECT_EQ(KvIlluminantCreateForCustom(dark, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  KvHandle l = lab(50, 0, 0);
  EXPECT_EQ(KvIlluminantCreateForCustom(l, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  // A failed type query returns -1 and not 0, because 0 is the type of a custom light, as checked
  // above.
  EXPECT_EQ(KvIlluminantGetType(l, &err), -1);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(KvIlluminantSetName(custom, l, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  for (KvHandle h : {spectrum, curve, fine, full, shifted, dark, l})
    KvColorRelease(h);
  for (KvHandle h : {day, custom, d65})
    KvIlluminantRelease(h);
}

TEST(Illuminants, ViewingEnvironmentsAndBacklightsKeepTheirLight) {
  int64_t err = 0;
  KvHandle a = standardIlluminant(6);
  Str name("Booth");
  // Renamed before the environment is made, so that the name can be traced: the copy taken out
  // later must report Booth with the type of illuminant A.
  KvIlluminantSetName(a, name.h, &err);
  KvHandle env = KvViewingEnvironmentCreateWithIlluminant(a, &err);
  ASSERT_EQ(err, 0);
  KvIlluminantRelease(a);  // the environment keeps its own copy
  KvHandle copy = KvViewingEnvironmentCreateIlluminantCopy(env, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvIlluminantGetType(copy, &err), 7);
  EXPECT_EQ(take(KvIlluminantGetName(copy, &err)), "Booth");
  EXPECT_NEAR(KvIlluminantGetCCT(copy, &err), 2856, 2);
  EXPECT_EQ(KvViewingEnvironmentRelease(env), 1);
  // The environment is gone now, but the copy taken from it is a light of its own and serves the
  // backlight tests below.
  EXPECT_EQ(KvViewingEnvironmentCreateIlluminantCopy(env, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);

  KvHandle clear = KvViewingBacklightCreateWithIlluminant(copy, &err);
  ASSERT_EQ(err, 0);
  // A medium reflecting 0.6 over white and 0.2 over black lets through
  // sqrt(0.4) of the light box's light.
  KvHandle overWhite = spectral(std::vector<double>(36, 0.6)), overBlack = spectral(std::vector<double>(36, 0.2));
  // Inside this test the name through is a backlight handle and hides the conversion helper of the
  // same name.
  KvHandle through = KvViewingBacklightCreateWithIlluminantAndReflectance(copy, overWhite, overBlack, 1.0, &err);
  ASSERT_EQ(err, 0);
  // The stored light is read directly from the handle table, since the factor sqrt(0.6 - 0.2) =
  // 0.632 is to be checked per sample. The clear backlight, made from the same light, serves as
  // the reference.
  const auto light = vantor::handles().get<vantor::ViewingBacklight>(through)->light;
  const auto box = vantor::handles().get<vantor::ViewingBacklight>(clear)->light;
  for (size_t i = 0; i < light.size(); ++i)
    EXPECT_NEAR(light[i], box[i] * std::sqrt(0.4), 1e-12);
  EXPECT_EQ(KvViewingBacklightCreateWithIlluminantAndReflectance(copy, overWhite, overBlack, 0.0, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  KvHandle l = lab(50, 0, 0);
  EXPECT_EQ(KvViewingBacklightCreateWithIlluminantAndReflectance(copy, l, overBlack, 1.0, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_EQ(KvViewingBacklightCreateWithIlluminant(l, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(KvViewingBacklightRelease(clear), 1);
  EXPECT_EQ(KvViewingBacklightRelease(through), 1);
  EXPECT_EQ(KvViewingBacklightRelease(through), 0);
  for (KvHandle h : {overWhite, overBlack, l})
    KvColorRelease(h);
  KvIlluminantRelease(copy);
}

// Reaches the temperature by three routes: from the white's XYZ, from the light itself and from
// its spectrum. The last has a wider tolerance of 5 K, because that spectrum stops at 730 nm.
TEST(LightMeasures, CorrelatedColourTemperature) {
  int64_t err = 0;
  const struct {
    int32_t code;
    double kelvin;
  } cases[] = {{3, 6504}, {7, 2856}};
  for (const auto& c : cases) {
    KvHandle il = standardIlluminant(c.code);
    const auto w = illuminantWhite(il);
    EXPECT_NEAR(KvGetColorTempFromXYZ(w[0], w[1], w[2], &err), c.kelvin, 2) << c.code;
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(KvIlluminantGetCCT(il, &err), c.kelvin, 2) << c.code;
    // The light's spectrum from 380 to 730 nm, as an instrument gives it.
    KvHandle curve = KvIlluminantGetIlluminantCurve(il, &err);
    EXPECT_NEAR(KvGetColorTempFromSpectralEmissive(curve, &err), c.kelvin, 5) << c.code;
    EXPECT_EQ(err, 0);
    KvColorRelease(curve);
    KvIlluminantRelease(il);
  }
  // Outside Robertson's table (deep red) and without any light.
  EXPECT_EQ(KvGetColorTempFromXYZ(60, 30, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  // Without light X + Y + Z is 0 and there is no chromaticity, which is reported as a bad value. A
  // real chromaticity outside the table is an out-of-range error; the returned temperature is 0 in
  // both cases.
  EXPECT_EQ(KvGetColorTempFromXYZ(0, 0, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  KvHandle l = lab(50, 0, 0);
  EXPECT_EQ(KvGetColorTempFromSpectralEmissive(l, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  KvColorRelease(l);
}

TEST(LightMeasures, IlluminanceOfSpectralIrradiance) {
  int64_t err = 0;
  // 1 W m^-2 nm^-1 everywhere: 683 lm/W x the area under y-bar (106.86 nm).
  const std::vector<double> flat(36, 1.0);
  // The expected value is 683 · 106.86, about 72985 lux. The tolerance corresponds to 0.1 nm of
  // the area under y-bar.
  EXPECT_NEAR(KvGetLUXFromEmissiveSpectral31Or36(flat.data(), 1, 36, &err), 683 * 106.86, 683 * 0.1);
  EXPECT_EQ(err, 0);
  // 400 to 700 nm leaves out the ends of y-bar, 0.04 % of it.
  const double lux31 = KvGetLUXFromEmissiveSpectral31Or36(flat.data(), 1, 31, &err);
  EXPECT_NEAR(lux31 / (683 * 106.86), 0.9996, 0.0002);
  // Monochromatic 555 nm is not on the grid; 560 nm carries y-bar 0.995.
  std::vector<double> line(36, 0.0);
  // Index 18 is 380 + 18 · 10 = 560 nm. A single sample stands for its 10 nm interval, which gives
  // 683 · 0.995 · 0.1 · 10 = 679.6 lux.
  line[18] = 0.1;
  EXPECT_NEAR(KvGetLUXFromEmissiveSpectral31Or36(line.data(), 1, 36, &err), 683 * 0.995 * 0.1 * 10, 1e-9);
  EXPECT_EQ(KvGetLUXFromEmissiveSpectral31Or36(flat.data(), 1, 30, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvGetLUXFromEmissiveSpectral31Or36(flat.data(), 0, 36, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvGetLUXFromEmissiveSpectral31Or36(nullptr, 1, 36, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}

// Colours converted together are released one by one, in any order, and
// each one stays usable until its own release.
TEST(Definitions, ColoursConvertedTogetherLiveOnTheirOwn) {
  KvHandle def = KvCreateD502degXYZColorSpaceDefinition();
  std::vector<KvHandle> in;
  for (int i = 0; i < 5; ++i)
    in.push_back(lab(10.0 * (i + 1), 0, 0));
  int64_t err = 0;
  const KvHandle* out = KvConvertColorsWithColorSpaceDefinition(in.data(), 5, def, &err);
  ASSERT_EQ(err, 0);
  // The handles are copied out of the returned array first, so the later calls do not depend on
  // how long that array stays valid.
  const std::vector<KvHandle> got(out, out + 5);
  EXPECT_TRUE(KvColorRelease(got[2]));
  EXPECT_TRUE(KvColorRelease(got[0]));
  // The copy is made while the fifth colour is alive and read after its release, so it must own
  // its coordinates.
  KvHandle copy = KvColorCopy(got[4], &err);
  EXPECT_TRUE(KvColorRelease(got[4]));
  // The fifth input has L* 50, hence Y = 100 · (66 / 116)³ = 18.42. The second has L* 20 and Y =
  // 100 · (36 / 116)³ = 2.99, and it is read after three of its neighbours have been released.
  EXPECT_NEAR(coordinates(copy)[1], 100 * std::pow((50 + 16) / 116.0, 3), 1e-9);
  EXPECT_NEAR(coordinates(got[1])[1], 100 * std::pow((20 + 16) / 116.0, 3), 1e-9);
  EXPECT_TRUE(KvColorSetSpectralParams(got[3], 380, 10, &err) == 0);  // an XYZ colour: refused, still there
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_TRUE(KvColorRelease(got[1]));
  EXPECT_TRUE(KvColorRelease(got[3]));
  // Releasing the same handle again is answered with false and does not disturb the copy released
  // next.
  EXPECT_FALSE(KvColorRelease(got[3]));
  EXPECT_TRUE(KvColorRelease(copy));
  for (KvHandle h : in)
    KvColorRelease(h);
  KvColorSpaceDefinitionRelease(def);
}
