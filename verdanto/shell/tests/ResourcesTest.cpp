// The bundle's resources hold what the shell reads: skin defaults, the version
// file and configuration folders of each region, the manuals and charts.
#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "PreferenceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// VERDANTO_RESOURCES has to expand to a string literal, as QStringLiteral takes nothing else. The
// paths in these tests all start from it.
const QString resources = QStringLiteral(VERDANTO_RESOURCES);
}

TEST(BundleResources, SkinDefaultsHoldEveryKeyTheSkinReads) {
  const PreferenceFile gui(resources + "/defaults/defaults.xml");
  // The size is listed as UITextSize but read below as uitextsize, so both spellings have to reach
  // an entry.
  for (const char* key : {"uitextfont", "UITextSize", "highlightcolor", "workflowbackgroundcolor",
                          "workflowbackgroundcolordark", "listlinecolor", "listtextcolor", "popupMenuTextcolor",
                          "popupMenuTextColorDisabled", "pushButtonTextColor", "PushButtonDisabledTextColor"})
    EXPECT_TRUE(gui.hasKey(key)) << key;
  // A default of 0,0,0 counts as a failure here.
  EXPECT_NE(gui.ColorValue("workflowbackgroundcolor"), QColor(0, 0, 0));
  EXPECT_GT(gui.IntegerValue("uitextsize"), 0);
}

TEST(BundleResources, EachRegionHasItsVersionFileAndFolders) {
  Extensions::setResourceFolderOverride(resources);
  for (const char* region : {"EU", "NA"}) {
    // The region must be set first: getConfigurationFolder takes no argument and answers for
    // currentRegion.
    ConfigurationUtilities::currentRegion = region;
    const QString configuration = ConfigurationUtilities::getConfigurationFolder();
    // Stops the test, since an empty folder would turn the paths below into ones under the file
    // system's root.
    ASSERT_FALSE(configuration.isEmpty()) << region;
    const auto flavour = Extensions::XMLFileToDict(configuration + "/flavour/flavour.xml");
    ASSERT_TRUE(flavour.has_value()) << region;
    EXPECT_TRUE(flavour->hasKey("version"));
    EXPECT_TRUE(flavour->hasKey("updateurlmac"));
    for (const char* folder : {"targets", "tolerances", "separations", "References"})
      EXPECT_TRUE(QFileInfo(configuration + "/" + folder).isDir()) << region << " " << folder;
    const QStringList charts = QDir(configuration + "/targets").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // entryList of a missing folder is empty, and the loop below would then pass without checking
    // a single chart.
    EXPECT_GE(charts.size(), 3);
    for (const QString& chart : charts)
      EXPECT_FALSE(QDir(configuration + "/targets/" + chart).entryList({"*.pdf"}, QDir::Files).isEmpty())
          << chart.toStdString();
  }
  // Both settings are static and would otherwise reach later tests, with the region left at NA.
  ConfigurationUtilities::currentRegion.clear();
  Extensions::setResourceFolderOverride(QString());
}

TEST(BundleResources, ManualsAreRealPdfFilesAndTheLoginItemShips) {
  for (const char* doc : {"UserManual.pdf", "ReleaseNotes.pdf"}) {
    QFile f(resources + "/Documentation/EN/" + doc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << doc;
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-")) << doc;
    // A line break may follow the end marker, hence trimmed. The size limit below also refuses a
    // stub that has both markers.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF")) << doc;
    EXPECT_GT(bytes.size(), 10000) << doc;
  }
  EXPECT_TRUE(QFileInfo(resources + "/com.korvel.VerdantoTray.plist").isFile());
}
