/*
 * Checks the texts and keys of the printer option tables with a translator installed, which sets
 * translated entries apart by «».
 */
#include "core/BaseSettings.h"
#include "core/tests/TranslatorSupport.h"
#include "settings/DisplayCalibrationStatus.h"

#include <gtest/gtest.h>

TEST(PrinterOptions, TablesAndTheirLanguage) {
  InstalledTranslator translator;
  const auto& adaptations = BaseSettings::chromaticAdaptationNames();
  EXPECT_EQ(adaptations.value(0), QStringLiteral("«Bradford (default)»"));
  EXPECT_EQ(adaptations.value(3), QStringLiteral("CMCCAT2000"));  // a name, never translated
  EXPECT_EQ(profileStyleNames().value(1), QStringLiteral("«Colorful»"));
  const QMap<int, QString> units = BaseSettings::paperDimensionUnits();
  // The keys have a gap at 1, so they are not list positions; looking up 1 gives the caller's
  // fallback.
  EXPECT_EQ(units.keys(), (QList<int>{0, 2}));
  EXPECT_EQ(units.value(1, QStringLiteral("default")), QStringLiteral("default"));
  EXPECT_EQ(DisplayCalibrationStatus::patchSizeNames().value(2), QStringLiteral("«Large»"));
}
