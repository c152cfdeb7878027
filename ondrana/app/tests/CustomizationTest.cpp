/*
 * Compares the answers of a plain Customization with those of the process-wide object, which is a
 * VerdantoCustomization here, and checks how a bundle's Info.plist decides the edition. Plain
 * objects are made on the stack to see the base answers, while instance() gives the one shared
 * object. The switches of Product are constants and are checked while compiling.
 */
#include "app/Customization.h"
#include "app/VerdantoCustomization.h"
#include "core/Product.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(Customization, BaseAnswers) {
  Customization base;
  EXPECT_EQ(base.applicationName(), QStringLiteral("Ondrana"));
  EXPECT_EQ(base.defaultDeviceType(), QStringLiteral("ZaDav 3 SA"));
  EXPECT_TRUE(base.offersPrinterProfileSource());
  EXPECT_FALSE(base.restrictsLuminanceTargets());
  EXPECT_TRUE(base.supportsProfileReminder());
  EXPECT_TRUE(base.allowsUsageTracking());
  EXPECT_EQ(base.resourcePrefix(), QStringLiteral(":/"));
  EXPECT_TRUE(base.showsDiagramSelector());
}

TEST(Customization, EveryInstrumentButTheCompactOneIsOffered) {
  // A changed switch stops the build here instead of failing at run time; SUCCEED() merely gives
  // the test something to record.
  static_assert(Product::supportsZaDavDevice() && Product::supportsZaDav3Device() && Product::supportsQeD3Device());
  static_assert(Product::supportsQeTarvoDevice() && Product::supportsQeTarvo3Device());
  static_assert(Product::supportsQeSortaDevice() && !Product::supportsBrioDevice());
  SUCCEED();
}

TEST(Customization, ProcessObjectIsTheSuitesBuild) {
  Customization* c = Customization::instance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, Customization::instance());
  // instance() is typed as the base class, so the cast is what shows that the derived edition was
  // made.
  EXPECT_NE(dynamic_cast<VerdantoCustomization*>(c), nullptr);
  EXPECT_EQ(c->applicationName(), QStringLiteral("Verdanto Display"));
  EXPECT_EQ(c->organizationName(), QStringLiteral("Verdanto"));
  EXPECT_FALSE(c->allowsUsageTracking());
  EXPECT_FALSE(c->supportsProfileReminder());
  // Unchanged from the base.
  EXPECT_EQ(c->defaultDeviceType(), QStringLiteral("ZaDav 3 SA"));
  EXPECT_TRUE(c->offersPrinterProfileSource());
  EXPECT_FALSE(c->restrictsLuminanceTargets());
  EXPECT_TRUE(c->showsDiagramSelector());
  EXPECT_EQ(c->resourcePrefix(), QStringLiteral(":/"));
}

// The edition is the bundle's: only a bundle named as the base program
// runs with the base answers; any other, or none, is the suite's edition.
TEST(Customization, OnlyABundleNamedAsTheBaseProgramRunsTheBaseEdition) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("bundles"));
  const auto plist = [](const QString& name) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                          "  <key>CFBundleName</key>\n  <string>%1</string>\n</dict>\n</plist>\n")
        .arg(name)
        .toUtf8();
  };
  // The name has to match in case, so "ondrana" is not the base program. The bare text "Ondrana"
  // outside a property list does not count either, and a file that is absent or has no name gives
  // false.
  const struct {
    const char* bundle;
    QByteArray infoPlist;  // empty: no file
    bool base;
  } cases[] = {
      {"Ondrana", plist(QStringLiteral("Ondrana")), true},
      {"Verdanto Display", plist(QStringLiteral("Verdanto Display")), false},
      {"ondrana in lower case", plist(QStringLiteral("ondrana")), false},
      {"no name", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict/></plist>\n", false},
      {"not a property list", "Ondrana", false},
      {"no Info.plist", QByteArray(), false},
  };
  for (const auto& c : cases) {
    const QString contents = folder + QLatin1Char('/') + QLatin1String(c.bundle) + QStringLiteral(".app/Contents");
    // The MacOS folder must exist although it stays empty: the path asked for below runs through
    // "MacOS/..", which the system cannot resolve over a missing folder.
    ASSERT_TRUE(QDir().mkpath(contents + QStringLiteral("/MacOS")));
    if (!c.infoPlist.isEmpty())
      vdt::test::writeFile(contents + QStringLiteral("/Info.plist"), c.infoPlist);
    // As the program asks from its own folder.
    EXPECT_EQ(Customization::isBaseBundle(contents + QStringLiteral("/MacOS/../Info.plist")), c.base) << c.bundle;
  }
}

TEST(Customization, NoExtraCorrectionMatrixFile) {
  // Filled beforehand so that the check below shows the call empties the path even when it answers
  // false.
  QString path = QStringLiteral("left over");
  EXPECT_FALSE(Customization::instance()->extraColorimeterCalibrationFile(path));
  EXPECT_TRUE(path.isEmpty());
  Customization base;
  EXPECT_FALSE(base.extraColorimeterCalibrationFile(path));
}

TEST(Customization, EachEditionPointsTheUpdateCheckAtItsFeed) {
  Customization base;
  EXPECT_STREQ(base.updateUrl(), "https://www.korvel.example/Downloads/Autoupdate/ondrana_mac_appcast.xml");
  // Kept as a pointer because the last check compares addresses, not characters: a second call has
  // to give the same buffer, not an equal copy.
  const char* suite = Customization::instance()->updateUrl();
  EXPECT_STREQ(suite,
               "https://downloads.korvel.example/downloads/AutoUpdate/Verdanto/Verdanto_win_appcast_mac_appcast.xml");
  // The text stays where it is while the customisation lives.
  EXPECT_EQ(Customization::instance()->updateUrl(), suite);
}
