/*
 * Checks the folder paths, folder probes, file name rules and drop handling of FolderUtils, and
 * the profile names and folders of ProfileFolders. Expected paths are built from vdt::desktop, so
 * the tests follow the folders of the machine they run on. Disk checks work mostly in temporary
 * folders, while the pictures test creates a folder in the home folder.
 */
#include "core/FolderUtils.h"

#include "Folders.h"
#include "TestSupport.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

TEST(FolderUtils, FoldersOfTheProduct) {
  FolderUtils* f = FolderUtils::instance();
  EXPECT_EQ(f, FolderUtils::instance());
  // The folders come back with a closing slash, so callers can append a file name directly.
  EXPECT_EQ(f->logFolder(), vdt::desktop::logsFolder() + QStringLiteral("/Verdanto Display/"));
  EXPECT_EQ(f->sharedApplicationSupportFolder(), vdt::desktop::applicationSupportFolder() + QLatin1Char('/'));
  EXPECT_EQ(f->companyDataFolder(), vdt::desktop::applicationSupportFolder() + QStringLiteral("/Verdanto/"));
  EXPECT_EQ(f->productDataFolder(),
            vdt::desktop::applicationSupportFolder() + QStringLiteral("/Verdanto/Verdanto Display/"));
}

TEST(FolderUtils, EnsureFolderMakesParentsAndRefusesAFile) {
  const QString base = vdt::test::makeTempFolder();
  EXPECT_TRUE(FolderUtils::instance()->ensureFolder(base + QStringLiteral("/a/b/c")));
  EXPECT_TRUE(QFileInfo(base + QStringLiteral("/a/b/c")).isDir());
  // A plain file stands where a parent folder would be needed, so nothing can be made below it. A
  // null path is refused as well.
  vdt::test::writeFile(base + QStringLiteral("/file"), "x");
  EXPECT_FALSE(FolderUtils::instance()->ensureFolder(base + QStringLiteral("/file/sub")));
  EXPECT_FALSE(FolderUtils::instance()->ensureFolder(QString()));
}

TEST(FolderUtils, PicturesFolderFallsBackToHome) {
  // The canonical path has symbolic links resolved; without that, a home reached through a link
  // could differ in text from the returned path.
  const QString home = QFileInfo(vdt::desktop::homeFolder()).canonicalFilePath();
  // Has to run before the mkpath below: the fallback shows only while home has no Pictures folder.
  EXPECT_EQ(FolderUtils::instance()->picturesFolder(), home);
  QDir().mkpath(home + QStringLiteral("/Pictures"));
  EXPECT_EQ(FolderUtils::instance()->picturesFolder(), home + QStringLiteral("/Pictures"));
}

TEST(FolderUtils, WritableProbeLeavesTheUsersFileAlone) {
  const QString folder = vdt::test::makeTempFolder();
  // This file is there before the probe. Its text and the folder's file list must be the same
  // afterwards.
  vdt::test::writeFile(folder + QStringLiteral("/fhgufy.txt"), "the user's notes");
  EXPECT_TRUE(FolderUtils::instance()->isFolderWritable(folder));
  EXPECT_EQ(vdt::test::readFile(folder + QStringLiteral("/fhgufy.txt")), QByteArray("the user's notes"));
  // Nothing of the probe is left behind.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("fhgufy.txt")});
}

TEST(FolderUtils, NotWritableWhereNoFileCanBeMade) {
  const QString folder = vdt::test::makeTempFolder();
  vdt::test::writeFile(folder + QStringLiteral("/plain"), "x");
  // A path that is a plain file and a path that doesn't exist both count as not writable.
  EXPECT_FALSE(FolderUtils::instance()->isFolderWritable(folder + QStringLiteral("/plain")));
  EXPECT_FALSE(FolderUtils::instance()->isFolderWritable(folder + QStringLiteral("/missing")));
}

TEST(FolderUtils, FileNameCleaning) {
  // For one input, cleaned is the result with refused characters turned into underscores, stripped
  // the result with them dropped.
  struct Case {
    const char* text;
    const char* cleaned;
    const char* stripped;
  };
  // In the third row six characters between x and y are refused, giving six underscores or
  // nothing. The backslash is treated differently by the two functions: cleaning keeps it,
  // stripping removes it. Leading dots and spaces stay in both.
  const Case cases[] = {
      {"a<b>c", "a_b_c", "abc"},
      {"a\\b", "a\\b", "ab"},
      {"x:\"/|?*y", "x______y", "xy"},
      {" .lead ", " .lead ", " .lead "},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderUtils::cleanFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.cleaned)) << c.text;
    EXPECT_EQ(FolderUtils::stripFileNameCharacters(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped))
        << c.text;
  }
}

TEST(FolderUtils, PathFromDrop) {
  struct Case {
    QList<QUrl> urls;
    QString expected;
  };
  // With two URLs only the first is returned. A URL that isn't a local file comes back as its full
  // text, and a drop without URLs gives an empty string.
  const Case cases[] = {
      {{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")), QUrl(QStringLiteral("file:///other"))},
       QStringLiteral("/tmp/a b.txt")},
      // Characters a URL encodes or reads as its own come back as they are.
      {{QUrl::fromLocalFile(QStringLiteral("/tmp/100% grey #2/Messung Ü é.txt"))},
       QStringLiteral("/tmp/100% grey #2/Messung Ü é.txt")},
      {{QUrl::fromLocalFile(QStringLiteral("/tmp/a%20b.cxf"))}, QStringLiteral("/tmp/a%20b.cxf")},
      {{QUrl(QStringLiteral("https://example.org/x"))}, QStringLiteral("https://example.org/x")},
      {{}, QString()},
  };
  for (const Case& c : cases) {
    // Declared before the event because QDropEvent keeps only a pointer to the data, which must
    // outlive it.
    QMimeData data;
    data.setUrls(c.urls);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(FolderUtils::filePathFromDrop(&drop), c.expected);
  }
}

// Every URL of a drop, each as its local path and in the drop's order.
TEST(FolderUtils, EveryDroppedUrlGivesItsPathInOrder) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/100% grey #2/Set Ü.pxf")),
                QUrl::fromLocalFile(QStringLiteral("/tmp/a b.icc"))});
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(FolderUtils::filePathsFromDrop(&drop),
            (QStringList{QStringLiteral("/tmp/100% grey #2/Set Ü.pxf"), QStringLiteral("/tmp/a b.icc")}));
  // Mime data on which no URLs were set must give an empty list.
  QMimeData none;
  QDropEvent empty(QPointF(1, 1), Qt::CopyAction, &none, Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(FolderUtils::filePathsFromDrop(&empty).isEmpty());
}

TEST(ProfileFolders, Suffixes) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // A name ending in .icc or .icm, in upper or lower case, is left alone. Otherwise .icc is
  // appended without further tidying, so "Paper." becomes "Paper..icc" and an empty name becomes
  // ".icc".
  const Case cases[] = {{"Paper", "Paper.icc"},         {"Paper.txt", "Paper.txt.icc"}, {"Paper.ICM", "Paper.ICM"},
                        {"Paper.Icc", "Paper.Icc"},     {"Paper.", "Paper..icc"},       {"", ".icc"}};
  for (const Case& c : cases)
    EXPECT_EQ(ProfileFolders::withProfileSuffix(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
  EXPECT_EQ(ProfileFolders::defaultProfileSuffix(), QStringLiteral(".icc"));
}

TEST(ProfileFolders, DomainsAndInstalledProfiles) {
  // Domain 1 is the user's profile folder, which must exist on disk by the next check. Domain 0 is
  // the first of the system folders.
  EXPECT_EQ(ProfileFolders::profileFolder(1), vdt::desktop::userIccFolder() + QLatin1Char('/'));
  EXPECT_TRUE(QFileInfo(vdt::desktop::userIccFolder()).isDir());
  EXPECT_EQ(ProfileFolders::profileFolder(0), vdt::desktop::systemIccFolders().first() + QLatin1Char('/'));
  EXPECT_FALSE(ProfileFolders::isProfileInstalled(QStringLiteral("surely-not-there-4711.icc")));
  EXPECT_FALSE(ProfileFolders::isProfileInstalled(QStringLiteral("README")));
}
