// Measurement corrections and light metrics of the engine wrapper, against
// the CIE tables of the data folder and profiles written with LittleCMS.
#include "engine/tests/CorrectionTestSupport.h"
#include "ExportedFunctions.h"
#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "engine/VantorSDKWrapper.h"
#include "core/XYZColorValue.h"

#include <QDir>

using namespace corrtest;
using KvCT::LabColorValue;
using KvCT::Patch;
using KvCT::PatchVec;

namespace {

class WrapperCorrections : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    ASSERT_TRUE(vdt::binder::vantor().available());
    // The wrapper reads the display technology table when it is made; with
    // one in place the display log holds only what the tests cause.
    enginetest::installTechnologyTable();
    wrapper = VantorSDKWrapper::instance();
  }
  VantorSDKWrapper* wrapper = nullptr;
};

}  // namespace

// ---- light metrics -----------------------------------------------------------

// Ra of the CIE illuminants sampled every 10 nm from 380 nm: A and daylight
// are their own references; CIE 15 tabulates F2 64, F7 90, F11 83 (the
// 10 nm samples miss the mercury lines, which moves them a few points).
TEST_F(WrapperCorrections, ColourRenderingIndexOfTheCieIlluminants) {
  const struct {
    const char* name;
    double ra, tolerance;
  } cases[] = {{"A", 100, 0.5}, {"D65", 100, 0.5}, {"D50", 100, 0.5}, {"F2", 64, 3}, {"F7", 90, 3}, {"F11", 83, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString errorName;
    EXPECT_NEAR(wrapper->colorRenderingIndex(cieIlluminant(c.name), 0, 0, errorName),
                c.ra, c.tolerance);
    EXPECT_EQ(errorName, QStringLiteral("PR_SUCCESS"));
  }
  // The two further values reach the engine unchanged: a step off its grid
  // is the engine's refusal, named.
  QString errorName;
  wrapper->colorRenderingIndex(cieIlluminant("F7"), 380, 7, errorName);
  EXPECT_EQ(errorName, VantorSDKWrapper::errorCodeName(16));
  EXPECT_NE(errorName, QStringLiteral("PR_SUCCESS"));
}

// A black body at a known temperature, as an emission and as a reflectance
// (seen under the equal-energy light its shape is the black body's own).
TEST_F(WrapperCorrections, ColourTemperatureRoundTripsThroughPlanckianSpectra) {
  for (double kelvin : {2000.0, 2856.0, 4000.0, 5000.0, 6500.0, 9000.0}) {
    SCOPED_TRACE(kelvin);
    QString errorName;
    EXPECT_NEAR(wrapper->colorTemperatureFromEmissive(planckian(kelvin, 2.5), errorName), kelvin, kelvin * 0.01);
    EXPECT_EQ(errorName, QStringLiteral("PR_SUCCESS"));
    errorName.clear();
    EXPECT_NEAR(wrapper->colorTemperatureFromReflectance(planckian(kelvin, 0.9), errorName), kelvin, kelvin * 0.01);
    EXPECT_EQ(errorName, QStringLiteral("PR_SUCCESS"));
  }
  // Illuminant A's tabulated spectrum is Planck's at 2856 K.
  QString errorName;
  EXPECT_NEAR(wrapper->colorTemperatureFromEmissive(cieIlluminant("A"), errorName), 2856, 10);
}

TEST_F(WrapperCorrections, SpectraTheEngineCannotTakeAreRefusedByName) {
  QString errorName;
  // No values: no colour can be made, so -1 and the engine's code.
  EXPECT_EQ(wrapper->colorTemperatureFromEmissive({}, errorName), -1.0);
  EXPECT_NE(errorName, QStringLiteral("PR_SUCCESS"));
  EXPECT_FALSE(errorName.isEmpty());

  // The array-only metrics read 36 values: a shorter spectrum never reaches
  // the engine, a longer one would be misread.
  const QList<double> shortSpectrum = QVector<double>(31, 0.5).toList(), longSpectrum = QVector<double>(81, 0.5).toList();
  for (const QList<double>& spectrum : {shortSpectrum, longSpectrum}) {
    errorName.clear();
    EXPECT_EQ(wrapper->luxFromSpectral(spectrum, errorName), 0.0);
    EXPECT_EQ(errorName, VantorSDKWrapper::errorCodeName(16));
    errorName.clear();
    wrapper->colorTemperatureFromReflectance(spectrum, errorName);
    EXPECT_EQ(errorName, VantorSDKWrapper::errorCodeName(16));
    errorName.clear();
    wrapper->colorRenderingIndex(spectrum, 0, 0, errorName);
    EXPECT_EQ(errorName, VantorSDKWrapper::errorCodeName(16));
  }
  // A negative reflectance is the engine's own refusal.
  QList<double> negative = QVector<double>(36, 0.5).toList();
  negative[3] = -0.2;
  errorName.clear();
  wrapper->colorTemperatureFromReflectance(negative, errorName);
  EXPECT_NE(errorName, QStringLiteral("PR_SUCCESS"));
}

// Illuminance is 683 lm/W times the irradiance weighted by the CIE 1931
// luminous efficiency (y-bar of the data folder).
TEST_F(WrapperCorrections, IlluminanceOfASpectralIrradiance) {
  const auto cmf = dataColumns(QStringLiteral("colorimetry/cie1931_2deg_cmf_5nm.csv"));
  const QList<double> yBar = every10nm(cmf.at("y_bar"));
  QList<double> irradiance;
  double expected = 0;
  const QList<double> d65 = cieIlluminant("D65");
  for (int i = 0; i < 36; ++i) {
    irradiance << d65[i] * 0.004;  // W m^-2 nm^-1
    expected += irradiance.last() * yBar[i];
  }
  expected *= 683.0 * 10.0;
  QString errorName;
  const double lux = wrapper->luxFromSpectral(irradiance, errorName);
  EXPECT_EQ(errorName, QStringLiteral("PR_SUCCESS"));
  EXPECT_NEAR(lux, expected, expected * 1e-6);
  EXPECT_GT(lux, 100.0);
  // Twice the light, twice the illuminance.
  for (double& v : irradiance)
    v *= 2;
  EXPECT_NEAR(wrapper->luxFromSpectral(irradiance, errorName), 2 * lux, lux * 1e-6);
}

// ---- brightener correction ---------------------------------------------------

namespace {

// The instrument reads 2 % more with ultraviolet on neutral greys.
constexpr double kInstrumentBias = 1.02;

std::vector<double> flat(double level) { return std::vector<double>(36, level); }

std::vector<double> scaled(const std::vector<double>& values, double factor) {
  std::vector<double> out;
  for (double v : values)
    out.push_back(v * factor);
  return out;
}

// Grey references N8, N6.5, N5, N3.5: each its M0 then its M2 reading.
QList<Patch> greyReferences() {
  QList<Patch> greys;
  for (double level : {0.6, 0.35, 0.19, 0.09})
    greys << spectralPatch(level * 100, {{eIlluminationM0, scaled(flat(level), kInstrumentBias)},
                                         {eIlluminationM2, flat(level)}});
  return greys;
}

}  // namespace

TEST_F(WrapperCorrections, BrightenerCorrectionChangesOnlyTheBrightenedBands) {
  // Patch 0: paper with brightener, which fluoresces in the blue (the first
  // eight bands, 380..450 nm) only with ultraviolet. Patch 1: a colour
  // without brightener, read with the instrument's own bias only.
  std::vector<double> paperM2 = flat(0.85);
  std::vector<double> paperM0 = scaled(paperM2, kInstrumentBias);
  for (int b = 0; b < 8; ++b)
    paperM0[size_t(b)] += 0.12;
  const std::vector<double> inkM2 = flat(0.4);
  QList<Patch> measuredList{spectralPatch(95, {{eIlluminationM0, paperM0}, {eIlluminationM2, paperM2}}),
                            spectralPatch(60, {{eIlluminationM2, inkM2}, {eIlluminationM0, scaled(inkM2, kInstrumentBias)}})};
  measuredList[1].setPatchIndex(7);
  QList<Patch> greyList = greyReferences();
  QList<Patch> correctedList;
  correctedList << spectralPatch(10, {});  // replaced, not appended to
  PatchVec measured(measuredList), greys(greyList), corrected(correctedList);
  const int indices[4] = {0, 1, 2, 3};

  ASSERT_TRUE(wrapper->getREZCorrectedMeasurements(measured, greys, indices, 4, corrected));
  ASSERT_EQ(correctedList.size(), measuredList.size());
  for (int i = 0; i < correctedList.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(correctedList[i].measuredColorCount(), 1);
    EXPECT_EQ(correctedList[i].mConditionList(), KvCT::IlluminationModeList{eIlluminationM2});
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(correctedList[i].targetColor(KvCT::KvCS_Lab, target));
    EXPECT_EQ(target->coordinates(), (std::vector<double>{i == 0 ? 95.0 : 60.0, 0, 0}));
  }
  EXPECT_EQ(correctedList[1].patchIndex(), 7);
  const std::vector<double> paper = spectralCoordinates(correctedList[0], eIlluminationM2);
  ASSERT_EQ(paper.size(), 36u);
  for (int b = 0; b < 36; ++b) {
    SCOPED_TRACE(b);
    // The brightener's own share is added in the blue; the bias is not.
    EXPECT_NEAR(paper[size_t(b)], b < 8 ? 0.85 + 0.12 : 0.85, 1e-9);
  }
  const std::vector<double> ink = spectralCoordinates(correctedList[1], eIlluminationM2);
  ASSERT_EQ(ink.size(), 36u);
  for (int b = 0; b < 36; ++b)
    EXPECT_NEAR(ink[size_t(b)], 0.4, 1e-9) << b;
  // The measured list is untouched.
  EXPECT_EQ(measuredList[0].measuredColorCount(), 2);
}

// The handheld's readings hold their L*a*b* beside the spectrum, first: the
// correction takes the spectra wherever they stand.
TEST_F(WrapperCorrections, BrightenerCorrectionReadsTheSpectraOfReadingsThatHoldOtherValuesFirst) {
  std::vector<double> paperM2 = flat(0.85);
  std::vector<double> paperM0 = scaled(paperM2, kInstrumentBias);
  for (int b = 0; b < 8; ++b)
    paperM0[size_t(b)] += 0.12;
  Patch paper;
  paper.addTargetColor(LabColorValue(95, 0, 0, 1, 0));
  for (const auto& [condition, spectrum] :
       {std::pair{eIlluminationM0, paperM0}, std::pair{eIlluminationM2, paperM2}}) {
    auto* reading = new KvCT::MeasuredColorValue(condition, &paper);
    ASSERT_TRUE(reading->addColorValue(new LabColorValue(95, 0, -3, 1, 0)));
    ASSERT_TRUE(reading->addColorValue(spectrumValue(spectrum)));
    ASSERT_TRUE(paper.addMeasuredColor(reading));
  }
  QList<Patch> measuredList{paper}, greyList = greyReferences(), correctedList;
  PatchVec measured(measuredList), greys(greyList), corrected(correctedList);
  const int indices[4] = {0, 1, 2, 3};

  ASSERT_TRUE(wrapper->getREZCorrectedMeasurements(measured, greys, indices, 4, corrected));
  ASSERT_EQ(correctedList.size(), 1);
  const std::vector<double> bands = spectralCoordinates(correctedList[0], eIlluminationM2);
  ASSERT_EQ(bands.size(), 36u);
  for (int b = 0; b < 36; ++b)
    EXPECT_NEAR(bands[size_t(b)], b < 8 ? 0.85 + 0.12 : 0.85, 1e-9) << b;
}

TEST_F(WrapperCorrections, BrightenerCorrectionFailuresAreLoggedAndLeaveNoResult) {
  const std::vector<double> m2 = flat(0.5);
  const struct {
    const char* name;
    QList<Patch> measured;
    QList<Patch> greys;
    const char* message;
  } cases[] = {
      {"measured without M0", {spectralPatch(50, {{eIlluminationM2, m2}})}, greyReferences(),
       "VantorSDKWrapper::getREZCorrectedMeasurements(): Error extracting M0 measurements."},
      {"measured without M2", {spectralPatch(50, {{eIlluminationM0, m2}})}, greyReferences(),
       "VantorSDKWrapper::getREZCorrectedMeasurements(): Error extracting M2 measurements."},
      {"greys without readings",
       {spectralPatch(50, {{eIlluminationM0, m2}, {eIlluminationM2, m2}})},
       {spectralPatch(80, {}), spectralPatch(60, {})},
       "VantorSDKWrapper::getREZCorrectedMeasurements(): Error combining gray measurements."},
      // One reading a grey: the engine would read its pair past the array.
      {"greys with one reading",
       {spectralPatch(50, {{eIlluminationM0, m2}, {eIlluminationM2, m2}})},
       {spectralPatch(80, {{eIlluminationM2, m2}}), spectralPatch(60, {{eIlluminationM2, m2}})},
       "VantorSDKWrapper::getREZCorrectedMeasurements(): Error combining gray measurements."},
      // L*a*b* readings are no spectra: the engine refuses them.
      {"L*a*b* readings",
       {[] {
         Patch p;
         p.addMeasuredColor(eIlluminationM0, new LabColorValue(50, 0, 0, 1, 0));
         p.addMeasuredColor(eIlluminationM2, new LabColorValue(50, 0, 0, 1, 0));
         return p;
       }()},
       greyReferences(),
       "VantorSDKWrapper::getREZCorrectedMeasurements(): KvOpticalBrightenerSpectralValuesCreate() failed. Error Code: "},
  };
  const int indices[4] = {0, 1, -1, -1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QList<Patch> measuredList = c.measured, greyList = c.greys, correctedList;
    PatchVec measured(measuredList), greys(greyList), corrected(correctedList);
    const int before = enginetest::mainLog().size();
    EXPECT_FALSE(wrapper->getREZCorrectedMeasurements(measured, greys, indices, 2, corrected));
    EXPECT_TRUE(correctedList.isEmpty());
    const QStringList added = enginetest::mainLog().mid(before);
    ASSERT_EQ(added.size(), 1) << added.join('\n').toStdString();
    EXPECT_TRUE(added[0].startsWith(QLatin1String("ERROR"))) << added[0].toStdString();
    EXPECT_TRUE(added[0].contains(QLatin1String(c.message))) << added[0].toStdString();
  }
}

// ---- printed estimates of device colours --------------------------------------

TEST_F(WrapperCorrections, EstimatedLabNeedsThreeToEightDeviceValues) {
  for (size_t count : {size_t(0), size_t(2), size_t(9)}) {
    LabColorValue lab(1, 2, 3, 1, 0);
    EXPECT_FALSE(wrapper->convertTargetColorToEstimatedLab(std::vector<double>(count, 0.0), lab)) << count;
    EXPECT_EQ(lab.coordinates(), (std::vector<double>{1, 2, 3}));
  }
  EXPECT_TRUE(enginetest::mainLog().isEmpty());
}

TEST_F(WrapperCorrections, EstimatedLabGoesThroughTheBuiltInProfileOfItsKind) {
  ProfilesDirectory* profiles = ProfilesDirectory::instance();
  const struct {
    std::vector<double> device;
    QString profile;
  } cases[] = {
      {{255, 255, 255}, profiles->srgbProfile()},
      {{200, 40, 90}, profiles->srgbProfile()},
      {{0, 0, 0, 0}, profiles->cmykProfile()},
      {{10, 80, 20, 5}, profiles->cmykProfile()},
      {{0, 0, 0, 100, 0}, profiles->cmyk1Profile()},
      {{20, 30, 0, 0, 50, 10}, profiles->cmyk2Profile()},
      {{0, 0, 40, 0, 0, 0, 70}, profiles->cmyk3Profile()},
      {{5, 5, 5, 5, 5, 5, 5, 90}, profiles->cmyk4Profile()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.size());
    LabColorValue estimated;
    ASSERT_TRUE(wrapper->convertTargetColorToEstimatedLab(c.device, estimated));
    // The toolkit's own import through the same profile agrees.
    LabColorValue imported;
    ASSERT_TRUE(imported.importWithProfile(c.profile, c.device));
    EXPECT_NEAR(estimated.L(), imported.L(), 1e-6);
    EXPECT_NEAR(estimated.a(), imported.a(), 1e-6);
    EXPECT_NEAR(estimated.b(), imported.b(), 1e-6);
  }
  LabColorValue white, black;
  ASSERT_TRUE(wrapper->convertTargetColorToEstimatedLab({255, 255, 255}, white));
  EXPECT_NEAR(white.L(), 100, 0.5);
  EXPECT_NEAR(white.a(), 0, 0.5);
  ASSERT_TRUE(wrapper->convertTargetColorToEstimatedLab({0, 0, 0, 100}, black));
  EXPECT_LT(black.L(), 40);
}

// ---- white point written into a profile ------------------------------------

namespace {

QString copiedProfile(const QString& source) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("whitepoint")) + QStringLiteral("/printer.icc");
  EXPECT_TRUE(QFile::copy(source, path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

// Every tag's raw bytes but the media white point's.
std::map<uint32_t, QByteArray> tagsButWhite(const QString& path) {
  std::map<uint32_t, QByteArray> tags;
  cmsHPROFILE profile = cmsOpenProfileFromFile(path.toUtf8().constData(), "r");
  EXPECT_NE(profile, nullptr);
  if (!profile)
    return tags;
  for (cmsInt32Number i = 0; i < cmsGetTagCount(profile); ++i) {
    const cmsTagSignature sig = cmsGetTagSignature(profile, cmsUInt32Number(i));
    if (sig == cmsSigMediaWhitePointTag)
      continue;
    const cmsUInt32Number size = cmsReadRawTag(profile, sig, nullptr, 0);
    QByteArray bytes(int(size), '\0');
    cmsReadRawTag(profile, sig, bytes.data(), size);
    tags[uint32_t(sig)] = bytes;
  }
  cmsCloseProfile(profile);
  return tags;
}

}  // namespace

TEST_F(WrapperCorrections, WhitePointIsWrittenInPlaceAndOnlyThere) {
  const QString path = copiedProfile(ProfilesDirectory::instance()->cmykProfile());
  const auto before = tagsButWhite(path);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(wrapper->setProfileWhitePoint(path, LabColorValue(94.5, 1.2, -3.4, 1, 0)));
  LabColorValue read;
  ASSERT_TRUE(wrapper->getProfileWhitePoint(path, read));
  EXPECT_NEAR(read.L(), 94.5, 0.01);
  EXPECT_NEAR(read.a(), 1.2, 0.02);
  EXPECT_NEAR(read.b(), -3.4, 0.02);
  EXPECT_EQ(tagsButWhite(path), before);
  // The file is still one LittleCMS opens and reads the point from.
  cmsHPROFILE profile = cmsOpenProfileFromFile(path.toUtf8().constData(), "r");
  ASSERT_NE(profile, nullptr);
  const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
  ASSERT_NE(white, nullptr);
  cmsCIELab lab;
  cmsXYZ2Lab(cmsD50_XYZ(), &lab, white);
  EXPECT_NEAR(lab.L, 94.5, 0.01);
  cmsCloseProfile(profile);
}

TEST_F(WrapperCorrections, WhitePointFailureIsLoggedAndAnsweredFalse) {
  const QString missing = vdt::test::makeTempFolder(QStringLiteral("none")) + QStringLiteral("/missing.icc");
  EXPECT_FALSE(wrapper->setProfileWhitePoint(missing, LabColorValue(95, 0, 0, 1, 0)));
  EXPECT_FALSE(QFile::exists(missing));
  const QStringList log = enginetest::mainLog();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith(QLatin1String("INFO"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QLatin1String("VantorSDKWrapperCorrections.cpp:"))) << log[0].toStdString();
}

// ---- display profile queries -----------------------------------------------

namespace {

// A display profile of D65 white (LittleCMS adds the adaptation tag), with
// a luminance tag when asked.
QString displayProfile(double luminance) {
  cmsCIExyY d65{0.3127, 0.3290, 1.0};
  cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&d65, &primaries, curves);
  cmsFreeToneCurve(gamma);
  if (luminance > 0) {
    cmsCIEXYZ lumi{0, luminance, 0};
    cmsWriteTag(profile, cmsSigLuminanceTag, &lumi);
  }
  const QString path = vdt::test::makeTempFolder(QStringLiteral("display")) + QStringLiteral("/display.icc");
  vdt::test::writeFile(path, savedProfileBytes(profile));
  return path;
}

}  // namespace

TEST_F(WrapperCorrections, DisplayProfileTagsAndWhiteXYZ) {
  const QString withLumi = displayProfile(160);
  const QString plain = displayProfile(0);
  EXPECT_TRUE(wrapper->hasLumiTag(withLumi));
  EXPECT_FALSE(wrapper->hasLumiTag(plain));
  EXPECT_TRUE(wrapper->hasChadTag(withLumi));
  // A profile of D50 white needs no adaptation and has none.
  const QString noChad = enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData);
  EXPECT_FALSE(wrapper->hasChadTag(noChad));

  QList<double> xyz{7, 7, 7, 7};
  ASSERT_TRUE(wrapper->profileWhiteXYZ(withLumi, xyz));
  ASSERT_EQ(xyz.size(), 3);
  EXPECT_NEAR(xyz[1], 160, 0.1);
  // The display's own white, scaled to 160: the profile's 'wtpt' is the
  // PCS's D50 (version 4), taken back to D65 through its 'chad'.
  EXPECT_NEAR(xyz[0] / xyz[1], 0.9505, 0.002);
  EXPECT_NEAR(xyz[2] / xyz[1], 1.0891, 0.002);

  QList<double> matrix{1};
  ASSERT_TRUE(wrapper->profileChromaticAdaptation(withLumi, matrix));
  ASSERT_EQ(matrix.size(), 9);
  // The matrix takes the display's D65 white to D50.
  const double d65[3] = {0.95047, 1.0, 1.08883};
  const double d50[3] = {0.9642, 1.0, 0.8249};
  for (int r = 0; r < 3; ++r)
    EXPECT_NEAR(matrix[3 * r] * d65[0] + matrix[3 * r + 1] * d65[1] + matrix[3 * r + 2] * d65[2], d50[r], 0.002) << r;
  EXPECT_TRUE(enginetest::displayLog().isEmpty());

  QList<double> untouched{1, 2, 3};
  EXPECT_FALSE(wrapper->profileWhiteXYZ(plain, untouched));
  EXPECT_EQ(untouched, (QList<double>{1, 2, 3}));
  EXPECT_FALSE(wrapper->profileChromaticAdaptation(noChad, untouched));
  const QString missing = plain + QStringLiteral(".gone");
  EXPECT_FALSE(wrapper->profileChromaticAdaptation(missing, untouched));
  EXPECT_EQ(untouched, (QList<double>{1, 2, 3}));
  const QStringList log = enginetest::displayLog();
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[0].contains(QStringLiteral("Failed to read the Lumi tag from profile - %1. Got error code - ").arg(plain)));
  EXPECT_TRUE(log[1].contains(QStringLiteral("Failed to read Chromatic Adaptation Matrix from ")));
  EXPECT_TRUE(log[2].contains(QStringLiteral("Failed to create KvProfileRef from %1").arg(missing)));
}

TEST_F(WrapperCorrections, TransformBetweenTwoProfiles) {
  ProfilesDirectory* profiles = ProfilesDirectory::instance();
  const int64_t transform = wrapper->createTransformFromProfiles(profiles->srgbProfile(), profiles->labProfile());
  ASSERT_NE(transform, 0);
  auto& engine = vdt::binder::vantor();
  int64_t err = 0;
  const double rgb[3] = {255, 255, 255};
  const int64_t color =
      engine.call(VDT_FN(KvColorCreate), rgb, 3, 5, 0, &err);
  const int64_t lab = engine.call(VDT_FN(KvTransformDoTransform), transform, color, &err);
  ASSERT_EQ(err, 0);
  const QList<double> values = wrapper->colorCoordinates(lab);
  ASSERT_EQ(values.size(), 3);
  EXPECT_NEAR(values[0], 100, 0.5);
  wrapper->releaseColorList({color, lab});
  engine.call(VDT_FN(KvTransformRelease), transform);

  const QString missing = vdt::test::makeTempFolder(QStringLiteral("none")) + QStringLiteral("/missing.icc");
  EXPECT_EQ(wrapper->createTransformFromProfiles(profiles->srgbProfile(), missing), 0);
  EXPECT_EQ(wrapper->createTransformFromProfiles(missing, profiles->labProfile()), 0);
}

// ---- spot-colour clusters --------------------------------------------------------

namespace {

QList<Patch> cmykSpots(const std::vector<std::vector<double>>& colors) {
  QList<Patch> spots;
  for (const auto& cmyk : colors) {
    Patch p;
    auto* value = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    EXPECT_TRUE(value->setCoordinates(cmyk));
    p.addTargetColor(value);
    spots << p;
  }
  return spots;
}

}  // namespace

TEST_F(WrapperCorrections, SpotClustersSurroundEachSpotInItsPrinter) {
  const QString printer = ProfilesDirectory::instance()->cmykProfile();
  QList<Patch> spotList = cmykSpots({{10, 60, 80, 0}, {70, 20, 0, 10}});
  QList<Patch> clusterList = cmykSpots({{1, 1, 1, 1}});  // replaced
  PatchVec spots(spotList), clusters(clusterList);
  ASSERT_TRUE(wrapper->generateSpotColorCorrection(printer, 0, spots, clusters));
  // Mode 0: the spot itself and four neighbours, spot by spot.
  ASSERT_EQ(clusterList.size(), 10);
  for (int s = 0; s < 2; ++s) {
    KvCT::ColorValue* spot = nullptr;
    KvCT::ColorValue* own = nullptr;
    ASSERT_TRUE(spotList[s].targetColor(KvCT::KvCS_CMYK, spot));
    ASSERT_TRUE(clusterList[5 * s].targetColor(KvCT::KvCS_CMYK, own));
    // The spot's own colour first: other ink values perhaps (black can
    // replace grey), but about the colour the spot prints as, within the
    // tables' round trip.
    LabColorValue spotLab, ownLab;
    ASSERT_TRUE(spotLab.importWithProfile(printer, spot->coordinates()));
    ASSERT_TRUE(ownLab.importWithProfile(printer, own->coordinates()));
    EXPECT_LT(spotLab.deltaE(eDeltaE76, ownLab), 5.0) << s;
    for (int n = 1; n < 5; ++n) {
      KvCT::ColorValue* neighbour = nullptr;
      ASSERT_TRUE(clusterList[5 * s + n].targetColor(KvCT::KvCS_CMYK, neighbour));
      int moved = 0;
      for (int ink = 0; ink < 4; ++ink)
        if (std::abs(neighbour->coordinates()[size_t(ink)] - own->coordinates()[size_t(ink)]) > 1e-6) {
          ++moved;
          EXPECT_NEAR(std::abs(neighbour->coordinates()[size_t(ink)] - own->coordinates()[size_t(ink)]), 2.5, 1e-6);
        }
      EXPECT_EQ(moved, 1);
    }
  }
  EXPECT_TRUE(enginetest::mainLog().isEmpty());
}

TEST_F(WrapperCorrections, SpotClusterFailuresAreLoggedAndAnsweredFalse) {
  QList<Patch> spotList = cmykSpots({{10, 60, 80, 0}});
  QList<Patch> clusterList;
  PatchVec spots(spotList), clusters(clusterList);
  EXPECT_FALSE(wrapper->generateSpotColorCorrection(QString(), 0, spots, clusters));
  EXPECT_TRUE(enginetest::mainLog().isEmpty());

  // An L*a*b* profile has no device colour space.
  const QString lab = ProfilesDirectory::instance()->labProfile();
  EXPECT_FALSE(wrapper->generateSpotColorCorrection(lab, 0, spots, clusters));
  QStringList log = enginetest::mainLog();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith(QLatin1String("INFO")));
  EXPECT_TRUE(log[0].contains(
      QStringLiteral("VantorSDKWrapper::generateSpotColorCorrection(): unknown profile colorspace. [%1]").arg(lab)));

  // An RGB spot in a CMYK printer has no target of that space.
  const QString printer = ProfilesDirectory::instance()->cmykProfile();
  QList<Patch> rgbList;
  rgbList << Patch();
  rgbList[0].addTargetColor(KvCT::ColorValue::colorValueFactory(QColor(200, 10, 10), KvCT::DevDependentRGB));
  PatchVec rgbSpots(rgbList);
  EXPECT_FALSE(wrapper->generateSpotColorCorrection(printer, 0, rgbSpots, clusters));
  log = enginetest::mainLog();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[1].endsWith(QLatin1String("VantorSDKWrapper::generateSpotColorCorrection(): "))) << log[1].toStdString();

  // A mode the engine does not know becomes -1, which it refuses.
  EXPECT_FALSE(wrapper->generateSpotColorCorrection(printer, 7, spots, clusters));
  log = enginetest::mainLog();
  ASSERT_EQ(log.size(), 4);
  EXPECT_TRUE(log[2].startsWith(QLatin1String("ERROR")));
  EXPECT_TRUE(log[2].contains(QLatin1String("Error generating spot cluster patches. Error: ")));
  EXPECT_TRUE(log[3].startsWith(QLatin1String("INFO")));
  EXPECT_TRUE(clusterList.isEmpty());
}
