/*
 * Checks how a light source is described as a standard illuminant, a daylight temperature or a
 * measured spectrum, and how that description is written as text and read back. The constructor's
 * argument type picks the kind, and the spectrum then holds 36 samples from 380 to 730 nm, or none
 * where the engine has no data. Text that cannot be parsed is judged by two effects: the last line
 * of the log and the caller's object, which must stay untouched. The last test covers the pair of
 * lights that ViewingConditions sets and clears together.
 */
#include "core/LightingInfo.h"
#include "core/MeasuredColorValue.h"
#include "settings/tests/SettingsTestSupport.h"
#include "settings/ViewingConditions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// D65 from the shared CIE table, 380 to 730 nm by 10 nm.
std::vector<double> cieD65() {
  QFile f(vdt::test::sharedDataPath(QStringLiteral("colorimetry/illuminants_5nm.csv")));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  // indexOf gives -1 for a missing column, and column 0 holds the wavelength, so a usable result
  // is above 0.
  const int column = lines.value(0).trimmed().split(',').indexOf("D65");
  EXPECT_GT(column, 0);
  std::vector<double> values;
  for (const QByteArray& line : lines.mid(1)) {
    const QList<QByteArray> fields = line.trimmed().split(',');
    // A line without a number, such as an empty last line, reads as 0 and falls outside the range
    // below.
    const int nm = fields.value(0).toInt();
    // The table steps by 5 nm, so every second row is taken: (730 - 380) / 10 + 1 = 36 values.
    if (nm >= 380 && nm <= 730 && nm % 10 == 0)
      values.push_back(fields.value(column).toDouble());
  }
  return values;
}

// Returns an empty string when nothing was logged, so a check of the line's end fails cleanly.
// Call it right after the action under test, since a later message would take its place.
QString lastLogLine() {
  const QStringList lines = settingstest::logLines(QStringLiteral("Verdanto DisplayLogger.txt"));
  return lines.isEmpty() ? QString() : lines.last();
}

} // namespace

TEST(LightingInfo, D65EqualsTheCieTable) {
  // The int32_t picks the constructor for illuminant types; a double such as 6500.0 picks the one
  // for daylight temperatures.
  const LightingInfo d65(int32_t(3));
  EXPECT_EQ(d65.kind(), LightingInfo::kStandardIlluminant);
  EXPECT_EQ(d65.illuminantType(), 3);
  // A temperature of -1 means that the light was not described by one.
  EXPECT_DOUBLE_EQ(d65.colorTemperature(), -1.0);
  EXPECT_EQ(d65.name(), QStringLiteral("D65"));
  const std::vector<double> expected = cieD65();
  // The sizes are asserted, not just expected, because the loop below indexes both vectors up to
  // 35.
  ASSERT_EQ(expected.size(), 36u);
  const std::vector<double>& spectrum = d65.spectrum.coordinates();
  ASSERT_EQ(spectrum.size(), 36u);
  for (size_t i = 0; i < 36; ++i)
    EXPECT_NEAR(spectrum[i], expected[i], 1e-6) << 380 + 10 * i << " nm";
  EXPECT_DOUBLE_EQ(d65.spectrum.range().start, 380);
  EXPECT_DOUBLE_EQ(d65.spectrum.range().step, 10);
}

TEST(LightingInfo, StandardIlluminantsTheEngineKnowsAndLacks) {
  struct Case {
    int32_t type;
    const char* name;
    bool hasSpectrum;
  };
  // Name and spectrum are independent of each other: type 6 has a spectrum but no known name,
  // while type 10 is named F1 and has no spectrum.
  const Case cases[] = {{1, "D50", true},   {2, "D55", true},  {4, "D75", true},  {7, "A", true},
                        {9, "E", true},     {11, "F2", true},  {16, "F7", true},  {20, "F11", true},
                        {6, "Unknown", true}, {10, "F1", false}, {12, "F3", false}, {17, "F8", false},
                        {18, "F9", false},  {19, "F10", false}, {21, "F12", false}, {13, "Unknown", false}};
  for (const Case& c : cases) {
    const LightingInfo light(c.type);
    EXPECT_EQ(light.kind(), LightingInfo::kStandardIlluminant) << c.type;
    EXPECT_EQ(light.illuminantType(), c.type);
    EXPECT_EQ(light.name(), QString::fromLatin1(c.name)) << c.type;
    EXPECT_EQ(light.spectrum.coordinates().size(), c.hasSpectrum ? 36u : 0u) << c.type;
  }
}

TEST(LightingInfo, DaylightAndSpectrumKinds) {
  const LightingInfo daylight(6500.0);
  EXPECT_EQ(daylight.kind(), LightingInfo::kDaylight);
  EXPECT_EQ(daylight.illuminantType(), -1);
  EXPECT_DOUBLE_EQ(daylight.colorTemperature(), 6500.0);
  EXPECT_TRUE(daylight.name().isEmpty());
  EXPECT_EQ(daylight.spectrum.coordinates().size(), 36u);
  // Outside the engine's daylight range: the kind stays, the spectrum is empty.
  const LightingInfo refused(2000.0);
  EXPECT_EQ(refused.kind(), LightingInfo::kDaylight);
  EXPECT_TRUE(refused.spectrum.coordinates().empty());

  const KvCT::SpectralColorValue measured(std::vector<double>(36, 0.25), kCalibrationStandardKvGA);
  LightingInfo fromSpectrum(measured);
  EXPECT_EQ(fromSpectrum.kind(), LightingInfo::kSpectrum);
  EXPECT_EQ(fromSpectrum.illuminantType(), -1);
  EXPECT_DOUBLE_EQ(fromSpectrum.colorTemperature(), -1.0);
  EXPECT_EQ(fromSpectrum.spectrum.coordinates(), measured.coordinates());

  const LightingInfo unset;
  EXPECT_EQ(unset.kind(), LightingInfo::kUnset);
  EXPECT_EQ(unset.illuminantType(), -1);
  EXPECT_TRUE(unset.spectrum.coordinates().empty());

  // A copy has a name of its own, so renaming it leaves the source unnamed, while the spectrum
  // values are carried over.
  LightingInfo copy = daylight;
  copy.setName(QStringLiteral("North window"));
  EXPECT_TRUE(daylight.name().isEmpty());
  EXPECT_EQ(copy.spectrum.coordinates(), daylight.spectrum.coordinates());
}

TEST(LightingInfo, TextForm) {
  EXPECT_EQ(LightingInfo(int32_t(3)).toText(), QStringLiteral("D65 | Standard Illuminants | D65"));
  // The text has three fields: name, choice and detail. An empty name keeps its place before the
  // first bar, and the temperature is written with four decimals.
  EXPECT_EQ(LightingInfo(5003.25).toText(), QStringLiteral(" | Daylight Temperature... | 5003.2500"));
  std::vector<double> values(36, 0.5);
  // Has more digits than the text keeps, so 0.12344 must appear as 0.1234.
  values[0] = 0.12344;
  LightingInfo spectral{KvCT::SpectralColorValue(values, kCalibrationStandardKvGA)};
  spectral.setName(QStringLiteral("Booth"));
  const QString text = spectral.toText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Booth | Saved Measurements... | 0.1234,0.5000,0.5000,"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral(",0.5000")));
  // 36 values are joined by 35 commas, with none at the end.
  EXPECT_EQ(text.count(QLatin1Char(',')), 35);

  // An unset light still yields the two bars around empty fields, and the missing kind is reported
  // in the log.
  EXPECT_EQ(LightingInfo().toText(), QStringLiteral(" |  | "));
  EXPECT_TRUE(lastLogLine().endsWith(QStringLiteral("LightingInfo:120 : Unexpected illuminant type")))
      << lastLogLine().toStdString();
}

TEST(LightingInfo, TextFormParsesBack) {
  LightingInfo d65(int32_t(3));
  d65.setName(QStringLiteral("Viewing booth"));
  LightingInfo daylight(5003.25);
  daylight.setName(QStringLiteral("Window"));
  std::vector<double> values;
  // Values from 0 to 0.35 that all differ, so a shifted or swapped sample would be noticed.
  for (int i = 0; i < 36; ++i)
    values.push_back(0.01 * i);
  LightingInfo spectral{KvCT::SpectralColorValue(values, kCalibrationStandardKvGA)};
  spectral.setName(QStringLiteral("Measured"));

  for (const LightingInfo* original : {&d65, &daylight, &spectral}) {
    std::unique_ptr<LightingInfo> parsed;
    ASSERT_TRUE(LightingInfo::fromText(original->toText(), parsed)) << original->toText().toStdString();
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->kind(), original->kind());
    EXPECT_EQ(parsed->illuminantType(), original->illuminantType());
    EXPECT_DOUBLE_EQ(parsed->colorTemperature(), original->colorTemperature());
    EXPECT_EQ(parsed->name(), original->name());
    ASSERT_EQ(parsed->spectrum.coordinates().size(), original->spectrum.coordinates().size());
    // Four decimals can be off by half a unit in the last place, which is 0.00005.
    for (size_t i = 0; i < parsed->spectrum.coordinates().size(); ++i)
      EXPECT_NEAR(parsed->spectrum.coordinates()[i], original->spectrum.coordinates()[i], 5e-5);
    // Writing the parsed light again must give the same text, so repeated saving does not drift.
    EXPECT_EQ(parsed->toText(), original->toText());
  }
}

TEST(LightingInfo, GarbledTextsAreLoggedAndKeepTheDescription) {
  struct Case {
    const char* text;
    const char* logTail;
  };
  // The first two texts have two and four fields instead of three. In the third, the unknown
  // choice "Tungsten" is read as a standard illuminant, so the complaint is about the detail D99.
  // The last two choices are recognised but belong to no kind that can be read from text.
  const Case cases[] = {
      {"D65 | Standard Illuminants", "Failed to parse: Invalid view illuminant string - D65 | Standard Illuminants"},
      {"a | b | c | d", "Failed to parse: Invalid view illuminant string - a | b | c | d"},
      {"Lamp | Tungsten | D99", "Failed to parse standard illum type from - D99"},
      {"Lamp | Standard Illuminants | Tungsten", "Failed to parse standard illum type from - Tungsten"},
      {"Lamp | Measure... | 1", "Unexpected illuminant type"},
      {"Lamp | From Measurement | 1", "Unexpected illuminant type"},
  };
  for (const Case& c : cases) {
    auto kept = std::make_unique<LightingInfo>(int32_t(1));
    // The address is kept to show that a failed parse neither replaces nor resets the caller's
    // object.
    LightingInfo* before = kept.get();
    EXPECT_FALSE(LightingInfo::fromText(QString::fromLatin1(c.text), kept)) << c.text;
    EXPECT_EQ(kept.get(), before);
    EXPECT_EQ(kept->name(), QStringLiteral("D50"));
    EXPECT_TRUE(lastLogLine().endsWith(QString::fromLatin1(c.logTail))) << lastLogLine().toStdString();
  }
  // A choice that names no kind reads as a standard illuminant.
  std::unique_ptr<LightingInfo> made;
  // Blanks around the bars are optional and are trimmed from the fields, so "  A " is still found
  // as type 7.
  ASSERT_TRUE(LightingInfo::fromText(QStringLiteral("  Lamp|whatever|  A "), made));
  EXPECT_EQ(made->illuminantType(), 7);
  EXPECT_EQ(made->name(), QStringLiteral("Lamp"));
  // A daylight detail that is no number reads as 0 K, which the engine refuses.
  ASSERT_TRUE(LightingInfo::fromText(QStringLiteral("Sky | Daylight Temperature... | warm"), made));
  EXPECT_EQ(made->kind(), LightingInfo::kDaylight);
  EXPECT_DOUBLE_EQ(made->colorTemperature(), 0.0);
  EXPECT_TRUE(made->spectrum.coordinates().empty());
}

TEST(ViewingConditions, ResetAndStandardIlluminant) {
  ViewingConditions conditions;
  EXPECT_EQ(conditions.first.kind(), LightingInfo::kUnset);
  EXPECT_EQ(conditions.second.kind(), LightingInfo::kUnset);
  // One call sets both lights to the same illuminant, and reset() returns both to unset with empty
  // spectra.
  conditions.setStandardIlluminant(1);
  EXPECT_EQ(conditions.first.name(), QStringLiteral("D50"));
  EXPECT_EQ(conditions.second.illuminantType(), 1);
  EXPECT_EQ(conditions.second.spectrum.coordinates().size(), 36u);
  conditions.reset();
  EXPECT_EQ(conditions.first.kind(), LightingInfo::kUnset);
  EXPECT_TRUE(conditions.second.spectrum.coordinates().empty());
}
