/*
 * The settings singleton is run against its real INI file, and the results are checked both
 * through its getters and by looking at the file or the raw keys. The product names are set before
 * instance() is called, because they decide where the file lies. Tests that need an existing store
 * write it before they ask for the instance, so that it is there when the settings are read. Many
 * expectations are defaults, so a test must not find values left by another one.
 */
#include "Folders.h"
#include "core/BaseSettings.h"
#include "settings/OndranaSettings.h"
#include "settings/tests/SettingsTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
// confPath() spells out the same two names, so a change here has to be made there too.
void setProductNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
}
QString confPath() { return vdt::desktop::preferencesFolder() + QStringLiteral("/Korvel/Verdanto Display.conf"); }
} // namespace

TEST(OndranaSettings, FirstUseWritesTheThreeKeys) {
  setProductNames();
  OndranaSettings* s = OndranaSettings::instance();
  EXPECT_EQ(s, OndranaSettings::instance());
  // Writes pending values to disk before the file is opened again by a separate QSettings.
  s->sync();
  EXPECT_EQ(s->fileName(), confPath());
  QSettings file(confPath(), QSettings::IniFormat);
  QStringList keys = file.allKeys();
  // Sorted so that the comparison does not depend on the order in which the keys are returned.
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"AnalyticsClientId", "Last Device Selection Index", "Scanner Target Type"}));
  EXPECT_EQ(file.value("Last Device Selection Index").toInt(), 0);
  EXPECT_EQ(file.value("Scanner Target Type").toInt(), -1);
  const QString id = s->analyticsClientId();
  // A UUID has 36 characters with its hyphens; the two braces make 38.
  EXPECT_EQ(id.size(), 38);
  // The fixed 4 at the start of the third group marks a version 4 (random) UUID. The hexadecimal
  // digits must be lower case.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"))
                  .match(id)
                  .hasMatch())
      << id.toStdString();
  EXPECT_FALSE(s->allowAnalytics());
  // The getter answers false for a missing key and does not store that answer, so the store does
  // not look as if the user had made a choice.
  EXPECT_FALSE(s->contains(QStringLiteral("AllowAnalytics")));
}

TEST(OndranaSettings, AnExistingClientIdIsKept) {
  setProductNames();
  vdt::desktop::ensureFolder(vdt::desktop::preferencesFolder() + QStringLiteral("/Korvel"));
  // The INI format writes a space in a key as %20, and keys under [General] are read without a
  // group name.
  vdt::test::writeFile(confPath(), "[General]\nAnalyticsClientId={keep-me}\nScanner%20Target%20Type=3\n");
  OndranaSettings* s = OndranaSettings::instance();
  EXPECT_EQ(s->analyticsClientId(), QStringLiteral("{keep-me}"));
  EXPECT_EQ(s->scannerTargetType(), 3);
  // This key is not in the written file, so its default stands beside the two values that were
  // kept.
  EXPECT_EQ(s->lastDeviceSelectionIndex(), 0);
}

TEST(OndranaSettings, GarbledStoreGivesDefaults) {
  setProductNames();
  vdt::desktop::ensureFolder(vdt::desktop::preferencesFolder() + QStringLiteral("/Korvel"));
  // The text contains a zero byte, so its length is passed explicitly. sizeof counts the closing
  // terminator as well, hence the minus one; without a length QByteArray would stop at the first
  // zero.
  static const char garbled[] = "\xff\xfe[General\nLast%20Device%20Selection%20Index=zz\n\x00=";
  vdt::test::writeFile(confPath(), QByteArray(garbled, sizeof garbled - 1));
  OndranaSettings* s = OndranaSettings::instance();
  // The stored text "zz" is not a number. The test asks for an index that is not negative and
  // leaves the exact value open.
  EXPECT_GE(s->lastDeviceSelectionIndex(), 0);
  EXPECT_EQ(s->selectedDensityType(), QStringLiteral("Status T"));
  EXPECT_EQ(s->analyticsClientId().size(), 38);
}

TEST(OndranaSettings, AssetNodeKeys) {
  struct Case {
    int kind;
    int step;
    int space;
    const char* key;
  };
  // A key is made of a workflow part, a step part and a colour space name, followed by "node". For
  // kinds 1, 12 and 25 the colour space stays out although a number is passed, and its place shows
  // as a double space: {1, 4, 3} gives "Display ICC Profile  node". Unknown numbers leave just "
  // node". The state is stored under these exact strings, so a changed spelling would lose what
  // users have saved.
  const Case cases[] = {
      {6, 8, 1, "Pro Measurements CMYK node"},
      {1, 4, 3, "Display ICC Profile  node"},
      {12, 8, 0, "Projector QAMeasurements  node"},
      {17, 53, 0, "RGB node"},
      {7, 7, 5, "Optimization Testcharts 8COLOR node"},
      {29, 64, -1, "Transmissive Measurements2  node"},
      {99, 99, 9, " node"},
      {25, 66, 1, "Lighting Lighting Settings  node"},
      // Each scanning-table node has a key of its own.
      {30, 74, 1, "Tarvo3 Transmissive Lighting Settings CMYK node"},
      {30, 70, 0, "Tarvo3 Transmissive Spot Measurements RGB node"},
      {30, 75, 1, "Tarvo3 Transmissive Profile Settings CMYK node"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OndranaSettings::assetNodeKey(toWorkflowKind(c.kind), toStep(c.step), c.space), QString::fromUtf8(c.key))
        << c.kind << "/" << c.step << "/" << c.space;
}

TEST(OndranaSettings, AssetNodeUnderTheCurrentWorkflow) {
  setProductNames();
  OndranaSettings* s = OndranaSettings::instance();
  EXPECT_FALSE(s->isAssetNodeExpanded(Step::Measurement));
  s->setAssetNodeExpanded(Step::Measurement, true);
  EXPECT_TRUE(s->isAssetNodeExpanded(Step::Measurement));
  // The setter stores a boolean under the key for the current workflow. Here that key has neither
  // a workflow part nor a colour space, which leaves the double space.
  EXPECT_TRUE(s->value(QStringLiteral("Measurements  node")).toBool());
  // Another step has a key of its own and stays collapsed.
  EXPECT_FALSE(s->isAssetNodeExpanded(Step::TestChart));
}

TEST(OndranaSettings, GettersDefaultsAndSetters) {
  setProductNames();
  OndranaSettings* s = OndranaSettings::instance();
  EXPECT_TRUE(s->displayProfilingMenu());
  EXPECT_TRUE(s->projectorProfilingMenu());
  EXPECT_TRUE(s->printerProfilingMenu());
  EXPECT_TRUE(s->toolsMenu());
  EXPECT_TRUE(s->scannerProfilingMenu());
  s->setToolsMenu(false);
  EXPECT_FALSE(s->toolsMenu());
  // With nothing stored, the getter hands back the path given as the default.
  EXPECT_EQ(s->scannerTargetPath(QStringLiteral("/d.tif")), QStringLiteral("/d.tif"));
  EXPECT_TRUE(s->uniformityCalibration());
  EXPECT_FALSE(s->includeDensity());
  EXPECT_FALSE(s->minusPaper());
  EXPECT_EQ(s->updateServer(), QString());
  s->setSelectedDensityType(QStringLiteral("Status E"));
  EXPECT_EQ(s->selectedDensityType(), QStringLiteral("Status E"));
  s->setAllowAnalytics(true);
  EXPECT_TRUE(s->allowAnalytics());

  using Getter = QString (OndranaSettings::*)(const QString&) const;
  using Setter = void (OndranaSettings::*)(const QString&);
  // Pointers to members let one loop check each getter and setter together with the key they must
  // share.
  const struct {
    Getter get;
    Setter set;
    const char* key;
  } files[] = {
      {&OndranaSettings::KorvelReflectiveReferenceFile, &OndranaSettings::setKorvelReflectiveReferenceFile,
       "Korvel Reflective Reference File"},
      {&OndranaSettings::kodak35mmTransmissiveReferenceFile, &OndranaSettings::setKodak35mmTransmissiveReferenceFile,
       "Kodak 35mm Transmissive Reference File"},
      {&OndranaSettings::Varnholt4x5TransmissiveReferenceFile,
       &OndranaSettings::setVarnholt4x5TransmissiveReferenceFile, "Varnholt 4x5 Transmissive Reference File"},
      {&OndranaSettings::hutchColorHCTTransmissive35mmReferenceFile,
       &OndranaSettings::setHutchColorHCTTransmissive35mmReferenceFile,
       "HutchColor HCT Transmissive 35mm Reference File"},
  };
  // The order matters: default first, then the setter, the raw key and the getter again. Each
  // stored path contains its key, so if two entries shared a key, the later one would find the
  // earlier path and fail its default check.
  for (const auto& f : files) {
    EXPECT_EQ((s->*f.get)(QStringLiteral("/default")), QStringLiteral("/default")) << f.key;
    (s->*f.set)(QStringLiteral("/chosen/") + QLatin1String(f.key));
    EXPECT_EQ(s->value(QLatin1String(f.key)).toString(), QStringLiteral("/chosen/") + QLatin1String(f.key));
    EXPECT_EQ((s->*f.get)(QStringLiteral("/default")), QStringLiteral("/chosen/") + QLatin1String(f.key));
  }
  // Written straight under the key, as if the file had been edited by hand; the getter must find
  // it there. The SG getter below still returns its default, so the two do not share a key.
  s->setValue(QStringLiteral("Korvel Tabula24 Reference File"), QStringLiteral("/hand/edit.txt"));
  EXPECT_EQ(s->KorvelTabula24ReferenceFile(QStringLiteral("/d")), QStringLiteral("/hand/edit.txt"));
  EXPECT_EQ(s->KorvelTabulaSGReferenceFile(QStringLiteral("/d")), QStringLiteral("/d"));
}

// The store re-encoded as a text editor's "Unicode" (UTF-16) is not read as
// junk keys and written over with the defaults: it is kept as it was, the
// program starts on its defaults, and the notice names both files.
TEST(OndranaSettings, AStoreInAnotherEncodingIsSetAsideUnchanged) {
  setProductNames();
  const QString folder = vdt::desktop::preferencesFolder() + QStringLiteral("/Korvel");
  vdt::desktop::ensureFolder(folder);
  const QString text = QStringLiteral("[General]\nAnalyticsClientId={keep-me}\nScanner%20Target%20Type=3\n");
  // FF FE is the byte order mark of little-endian UTF-16. utf16() gives the units in the byte
  // order of the machine, so mark and text agree on a little-endian one.
  QByteArray unicode("\xff\xfe");
  // size() counts 16-bit units, so the number of bytes is twice that.
  unicode.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  vdt::test::writeFile(confPath(), unicode);
  OndranaSettings* s = OndranaSettings::instance();
  s->sync();
  // The end of the name is not fixed, so a wildcard finds the file. Exactly one must exist before
  // first() is used below.
  const QStringList aside = QDir(folder).entryList({QStringLiteral("Verdanto Display.conf.unreadable-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(vdt::test::readFile(folder + QLatin1Char('/') + aside.first()), unicode);
  // The text held 3; the default -1 shows that nothing was taken over from it.
  EXPECT_EQ(s->scannerTargetType(), -1);
  // A new store with the three first-use keys now stands at the usual path.
  QStringList keys = QSettings(confPath(), QSettings::IniFormat).allKeys();
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"AnalyticsClientId", "Last Device Selection Index", "Scanner Target Type"}));
  const QStringList told = BaseSettings::takeSetAsideNotices();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(confPath()))) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(folder + QLatin1Char('/') + aside.first())))
      << told[0].toStdString();
}
