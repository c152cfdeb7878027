/*
 * Checks the number conversions, choice tables, service settings file and export formats behind
 * the settings classes, and the small point type used for black curves. Conversions are listed as
 * argument and result pairs and run through one shared loop. The choice tables live as long as the
 * process and keep the language they were filled in, so the outcome of the language tests depends
 * on what was asked for earlier in the same process.
 */
#include "core/BaseSettings.h"
#include "core/BlackCoordinate.h"
#include "core/FolderUtils.h"
#include "core/Settings.h"
#include "core/tests/TranslatorSupport.h"

#include "TestSupport.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <functional>

namespace {
// One function under test with its expected pairs. std::function lets static members and free
// functions share a list, provided they take and return int.
struct Conversion {
  const char* name;
  std::function<int(int)> convert;
  std::vector<std::pair<int, int>> cases;  // argument, result
};

// The streamed name and argument identify the failing pair, since all pairs fail at the same
// source line.
void checkConversions(const std::vector<Conversion>& conversions) {
  for (const auto& c : conversions)
    for (const auto& [in, out] : c.cases)
      EXPECT_EQ(c.convert(in), out) << c.name << "(" << in << ")";
}
} // namespace

// Each list holds values inside the range and just past its ends. The table sizes shift by one, so
// 0 becomes 1 and 3 becomes 4, while -1 and 4 both become 5. On the way back 5 gives -1, as does
// anything else outside 1 to 4.
TEST(Settings, NumberConversions) {
  checkConversions({
      {"deviceChannelCount", Settings::deviceChannelCount, {{0, 3}, {1, 4}, {5, 8}, {-1, 0}, {6, 0}}},
      {"colorSpaceForDeviceColorSpace", colorSpaceForDeviceColorSpace,
       {{0, 5}, {1, 9}, {2, 13}, {5, 16}, {-1, 29}, {6, 29}}},
      {"deviceColorSpaceForColorSpace", deviceColorSpaceForColorSpace,
       {{5, 0}, {9, 1}, {13, 2}, {16, 5}, {6, -1}, {12, -1}, {17, -1}, {-1, -1}}},
      {"spotColorCorrectionMode", Settings::spotColorCorrectionMode, {{0, 0}, {3, 3}, {4, -1}, {-1, -1}}},
      {"aToBTableSizeToEngine", Settings::aToBTableSizeToEngine, {{-1, 5}, {0, 1}, {3, 4}, {4, 5}}},
      {"aToBTableSizeFromEngine", Settings::aToBTableSizeFromEngine, {{0, -1}, {5, -1}, {4, 3}, {1, 0}, {-1, -1}}},
      {"bToATableSizeToEngine", Settings::bToATableSizeToEngine, {{-1, 5}, {2, 3}}},
      {"bToATableSizeFromEngine", Settings::bToATableSizeFromEngine, {{5, -1}, {3, 2}}},
  });
  // Size 4 is left out because it cannot survive the trip: it goes out as 5 and comes back as -1.
  for (int size = -1; size <= 3; ++size)
    EXPECT_EQ(Settings::aToBTableSizeFromEngine(Settings::aToBTableSizeToEngine(size)), size);
}

// The function tables are filled on their first call, so this test needs a process in which nobody
// has asked for them yet. The static tables were complete before the translator existed and stay
// in English.
TEST(Settings, LoadTimeTablesKeepEnglishFirstUseTablesTakeTheLanguage) {
  InstalledTranslator translator;
  // Filled while the program loaded, before any translator.
  EXPECT_EQ(Settings::spotCorrectionPatchChoices.value(2), QStringLiteral("17 Patches"));
  EXPECT_EQ(Settings::deviceColorSpaceChoices.value(-1), QStringLiteral("Please select..."));
  EXPECT_EQ(Settings::deviceColorSpaceChoices.value(2), QStringLiteral("CMYK + 1"));
  // Filled now, in the installed language.
  EXPECT_EQ(Settings::printerTypeNames().value(2), QStringLiteral("«CMYK+1 Printer»"));
  EXPECT_EQ(Settings::aToBTableSizeChoices().value(-1), QStringLiteral("«None»"));
  EXPECT_EQ(Settings::bToATableSizeChoices().keys(), (QList<int>{-1, 0, 1, 2}));
  EXPECT_EQ(Settings::profileSizeChoices().value(1), QStringLiteral("«Optimize Quality»"));
}

// The first call comes before the translator and fixes the English text. This is the reverse of
// the test above, so the same table cannot satisfy both within one process.
TEST(Settings, FirstUseTablesKeepTheirLanguage) {
  EXPECT_EQ(Settings::profileSizeChoices().value(2), QStringLiteral("Optimize Size"));
  InstalledTranslator translator;
  EXPECT_EQ(Settings::profileSizeChoices().value(2), QStringLiteral("Optimize Size"));
  // A lookup by translated text finds nothing and returns the given fallback of -1, because the
  // table still holds English.
  EXPECT_NE(Settings::profileSizeChoices().key(QStringLiteral("«Optimize Size»"), -1), 2);
}

TEST(Settings, ServiceFileDefaults) {
  {
    Settings fresh;
    EXPECT_EQ(fresh.rootIPAddress(), QStringLiteral("192.168.1"));
    EXPECT_EQ(fresh.adminUdpPort(), 45454);
    EXPECT_EQ(fresh.serviceUdpPort(), 45455);
    EXPECT_EQ(fresh.adminTcpPort(), 9012);
    EXPECT_EQ(fresh.trayTcpPort(), 9013);
    EXPECT_TRUE(fresh.controlPanelExePath().startsWith(QLatin1String("../../../")));
    EXPECT_TRUE(fresh.popupProfilingReminder());
    EXPECT_TRUE(fresh.publishDisplayStatus());
    // Qt reports the nearest class that has its own meta object, so a Settings object answers with
    // the name of its base.
    EXPECT_STREQ(fresh.metaObject()->className(), "BaseSettings");
  }
  const QString path = FolderUtils::instance()->productDataFolder() + QStringLiteral("ReZiV2Udavidi.ini");
  QSettings file(path, QSettings::IniFormat);
  // As many keys as the values read above: a new Settings object leaves its defaults in the file.
  EXPECT_EQ(file.allKeys().size(), 8);
  file.setValue("TrayTcpPort", 9100);
  // Text that is no number reads as 0 further down, not as the default 9012.
  file.setValue("AdminTcpPort", "not a port");
  // Both changes must be in the file before the next Settings object reads it.
  file.sync();
  Settings again;
  EXPECT_EQ(again.trayTcpPort(), 9100);
  EXPECT_EQ(again.adminTcpPort(), 0);
}

// Positions in a list and stored values differ in order. Chromatic adaptation positions 0, 1, 2, 3
// stand for 2, 5, 3, 4, and the scanner target position is the value minus 2, so 17 gives 15. A
// black type position past the end gives 3, which has no position itself and turns back into -1.
TEST(PrinterOptions, Conversions) {
  checkConversions({
      {"validBlackGenerationType", BaseSettings::validBlackGenerationType, {{0, 0}, {8, 8}, {9, -1}, {-1, -1}}},
      {"blackTypeForIndex", BaseSettings::blackTypeForIndex, {{0, 2}, {1, 1}, {2, 0}, {3, 3}, {-1, 3}}},
      {"indexForBlackType", BaseSettings::indexForBlackType, {{2, 0}, {0, 2}, {3, -1}, {-1, -1}}},
      {"chromaticAdaptationForIndex", BaseSettings::chromaticAdaptationForIndex,
       {{0, 2}, {1, 5}, {2, 3}, {3, 4}, {4, -1}, {-1, -1}}},
      {"indexForChromaticAdaptation", BaseSettings::indexForChromaticAdaptation,
       {{2, 0}, {3, 2}, {4, 3}, {5, 1}, {1, -1}, {6, -1}, {-1, -1}}},
      {"dimensionUnitFromEngine", BaseSettings::dimensionUnitFromEngine, {{0, 0}, {1, 1}, {2, -1}, {-1, -1}}},
      {"scannerTargetIndex", BaseSettings::scannerTargetIndex, {{2, 0}, {17, 15}, {1, -1}, {18, -1}, {-1, -1}}},
  });
  // Going out and back must return each of the four positions, which fails if only one of the two
  // tables is changed.
  for (int position = 0; position < 4; ++position)
    EXPECT_EQ(BaseSettings::indexForChromaticAdaptation(BaseSettings::chromaticAdaptationForIndex(position)), position);
}

// Spectral data offers all five formats with or without Lab. Lab alone loses formats 0 and 3, and
// without either only format 2 remains.
TEST(PrinterOptions, ExportFormatsByData) {
  struct Case {
    bool lab;
    bool spectral;
    QList<int> keys;
  };
  const Case cases[] = {{true, true, {0, 1, 2, 3, 4}}, {false, true, {0, 1, 2, 3, 4}},
                        {true, false, {1, 2, 4}},      {false, false, {2}}};
  const WorkflowKind none = WorkflowKind::Unknown;
  for (const Case& c : cases)
    EXPECT_EQ(BaseSettings::cgatsExportFormats(c.lab, c.spectral, none).keys(), c.keys) << c.lab << c.spectral;
  EXPECT_EQ(BaseSettings::cgatsExportFormats(true, true, none).value(3),
            QStringLiteral("Gravenor5 CGATS Spectral (*.txt)"));
  EXPECT_EQ(BaseSettings::cgatsExportFormats(false, false, none).value(2),
            QStringLiteral("Ondrana CGATS Custom (*.txt)"));
  // Measuring a print chart writes its own columns only, whatever the data holds.
  for (const Case& c : cases)
    EXPECT_EQ(BaseSettings::cgatsExportFormats(c.lab, c.spectral, WorkflowKind::MeasureChart).keys(), QList<int>{2})
        << c.lab << c.spectral;
}

// A copy keeps its own coordinates when the original moves, and a list of points survives the trip
// through QVariant in order.
TEST(BlackCoordinate, ValueRecord) {
  BlackCoordinate p(10.5, 92.25);
  EXPECT_EQ(p.x(), 10.5);
  EXPECT_EQ(p.y(), 92.25);
  BlackCoordinate copy = p;
  p.setPoint(1, 2);
  EXPECT_EQ(copy.x(), 10.5);
  EXPECT_EQ(p, BlackCoordinate(1, 2));
  const QVariant list = QVariant::fromValue(QList<BlackCoordinate>{p, copy});
  EXPECT_EQ(list.value<QList<BlackCoordinate>>().value(1), copy);
}
