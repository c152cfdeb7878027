// Folders under the private test home, the configuration folder by region and
// the shared values of the preferences.
#include "ConfigurationUtilities.h"
#include "Errors.h"
#include "Extensions.h"
#include "Folders.h"
#include "GlobalAccess.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Points the resource folder at a temporary one for the length of a test. The path is initialised
// before the constructor body uses it, and the destructor clears the override even when an ASSERT
// leaves the test early, so the next test does not inherit it.
struct ResourceFolder {
  QString path = vdt::test::makeTempFolder("resources");
  ResourceFolder() { Extensions::setResourceFolderOverride(path); }
  ~ResourceFolder() { Extensions::setResourceFolderOverride(QString()); }
  void folder(const QString& rel) const { QDir().mkpath(path + "/" + rel); }
  // Makes the parent folders before writing. The default content serves tests in which only the
  // presence of the file matters.
  void file(const QString& rel, const QByteArray& bytes = "x") const {
    QDir().mkpath(QFileInfo(path + "/" + rel).absolutePath());
    vdt::test::writeFile(path + "/" + rel, bytes);
  }
};
} // namespace

TEST(Folders, SupportDocumentsAndSessionAreMadeUnderTheHome) {
  const QString support = Extensions::GetSupportFolder("VIZi3");
  EXPECT_EQ(support, vdt::desktop::applicationSupportFolder() + "/VIZi3_support");
  EXPECT_TRUE(support.startsWith(vdt::test::homeFolder()));
  // The getter makes the folder as well as naming it; nothing in this test creates it beforehand.
  EXPECT_TRUE(QFileInfo(support).isDir());
  const QString session = GlobalAccess::getSessionFolder();
  EXPECT_EQ(session, support + "/session");
  EXPECT_TRUE(QFileInfo(session).isDir());
  EXPECT_EQ(GlobalAccess::getSessionFolder(), session);
  const QString docs = Extensions::getDocumentsFolder();
  EXPECT_TRUE(docs.endsWith("/Verdanto"));
  EXPECT_TRUE(QFileInfo(docs).isDir());
}

TEST(Folders, ResourceFolderOnlyWhenItExists) {
  Extensions::setResourceFolderOverride(vdt::test::homeFolder() + "/no-such-folder");
  EXPECT_EQ(Extensions::GetResourceFolder(), "");
  // The override outlives the test, and no ResourceFolder object is here to clear it.
  Extensions::setResourceFolderOverride(QString());
}

TEST(Folders, ConfigurationFolderByRegion) {
  ResourceFolder r;
  // This name sorts ahead of "1 EU", so a search in name order that accepted files would stop
  // here.
  r.file("versions/0 EU");  // a file whose name matches is passed over
  r.folder("versions/1 EU");
  r.folder("versions/2 NA");
  r.folder("versions/Europe");
  struct Case {
    const char* region;
    const char* folder;
  };
  // The region is matched in any case, so "na" finds "2 NA". A blank region finds nothing.
  // "Europe" finds nothing either, although a folder has exactly that name: it lacks the number
  // and blank that stand before the region in the two folders that do match.
  const Case cases[] = {{"EU", "1 EU"}, {"na", "2 NA"}, {"", ""}, {"  ", ""}, {"Europe", ""}, {"JP", ""}};
  for (const auto& c : cases) {
    ConfigurationUtilities::currentRegion = c.region;
    const QString got = ConfigurationUtilities::getConfigurationFolder();
    // Only the last part of the path is compared, because the temporary root differs between runs.
    // Qt treats a null QString as equal to an empty one, so the rows without a folder match.
    EXPECT_EQ(got.isEmpty() ? QString() : QFileInfo(got).fileName(), QString(c.folder)) << c.region;
  }
  // currentRegion is shared by the whole process, so it is emptied for the tests that follow.
  ConfigurationUtilities::currentRegion.clear();
}

TEST(Folders, RegionComesFromTheUserPreference) {
  ResourceFolder r;
  Preferences::Initialize("VIZi3");
  ConfigurationUtilities::loadCurrentRegion();
  EXPECT_EQ(ConfigurationUtilities::currentRegion, "EU");
  // With a second argument StringValue stores the value. loadCurrentRegion then has to run again
  // to carry it into currentRegion.
  Preferences::user().StringValue("UserRegion", "NA");
  ConfigurationUtilities::loadCurrentRegion();
  EXPECT_EQ(ConfigurationUtilities::currentRegion, "NA");
}

TEST(Folders, SharedFlagsAndColoursReadAnew) {
  ResourceFolder r;
  // The defaults are in place before Initialize runs. The key is in lower case, the form in which
  // dictionary files store keys.
  r.file("defaults/defaults.xml",
         "<dictionary><entry key=\"workflowbackgroundcolor\" value=\"40,44,52\"/></dictionary>");
  Preferences::Initialize("VIZi3");
  EXPECT_FALSE(GlobalAccess::dontShowCustomValidationWarning());
  Preferences::user().BooleanValue("DontShowCustomValidationWarning", true);
  // The same getter now answers differently without another Initialize, so it must not hold on to
  // its first result.
  EXPECT_TRUE(GlobalAccess::dontShowCustomValidationWarning());
  // The three numbers are read as red, green and blue. The highlight colour has no entry in the
  // defaults above and comes out as black.
  EXPECT_EQ(GlobalAccess::workflowBackgroundColour(), QColor(40, 44, 52));
  EXPECT_EQ(GlobalAccess::highlightColour(), QColor(0, 0, 0));
}

TEST(Folders, ChildFileByNameNeverLeavesTheFolder) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // A refused name gives an empty path, not a cleaned-up one. Blanks, digits and hyphens are fine;
  // a slash or backslash anywhere, a leading dot, a control character such as the tab, or an empty
  // name is refused.
  const Case cases[] = {{"ISO 12647-7", true}, {"../../etc/passwd", false}, {"a/b", false},
                        {"..", false},         {".hidden", false},          {"", false},
                        {"a\\b", false},       {"tab\there", false}};
  for (const auto& c : cases) {
    const QString f = Extensions::ChildFileByName("/x/tolerances", c.name, ".qet");
    EXPECT_EQ(!f.isEmpty(), c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(f, QString("/x/tolerances/") + c.name + ".qet");
    }
  }
}

TEST(Folders, UnixPathIsTheAbsolutePath) {
  // An empty path stays empty and does not become the working folder.
  EXPECT_EQ(Extensions::UnixPath(""), "");
  EXPECT_EQ(Extensions::UnixPath("/a/b/../c"), "/a/c");
}
