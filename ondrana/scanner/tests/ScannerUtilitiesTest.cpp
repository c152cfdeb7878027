// The scanner utilities' folders and corner pictures, and the image-page
// records.

#include "core/FolderUtils.h"
#include "scanner/ImagePage.h"
#include "settings/OndranaSettings.h"
#include "scanner/ScannerUtilities.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(ScannerUtilities, LastTargetFolderIsPicturesUntilAnImageWasLoaded) {
  OndranaSettings::instance()->remove(QStringLiteral("Scanner Target Path"));
  ScannerUtilities* utilities = ScannerUtilities::instance();
  EXPECT_EQ(utilities, ScannerUtilities::instance());
  EXPECT_EQ(utilities->lastTargetFolder(), FolderUtils::instance()->picturesFolder());
  OndranaSettings::instance()->setScannerTargetPath(QStringLiteral("/data/scans"));
  EXPECT_EQ(utilities->lastTargetFolder(), QStringLiteral("/data/scans"));
  OndranaSettings::instance()->remove(QStringLiteral("Scanner Target Path"));
}

TEST(ScannerUtilities, CornerTemplatePathsByKindAndCorner) {
  ScannerUtilities* utilities = ScannerUtilities::instance();
  const QString folder = utilities->it8ResourceFolder();
  // The folder exists only where the program's resources hold it.
  EXPECT_EQ(folder.isEmpty(), !QDir(WorkspaceUtilities::resourcesPath() + QStringLiteral("/IT8")).exists());
  const struct {
    int kind, corner;
    const char* name;
  } cases[] = {{0, 0, "refl-top-left.png"},
               {2, 1, "refl-top-right.png"},
               {3, 2, "trans-bottom-left.png"},
               {6, 3, "kodak-35mm-bottom-right.png"},
               {9, 0, "Varnholt-trans-35mm-top-left.png"},
               {12, 1, "LaserSoft-trans-35mm-top-right.png"},
               {13, 3, "HCT-refl-bottom-right.png"},
               {15, 2, "HCT-35mm-bottom-left.png"},
               {1, 0, nullptr},
               {16, 0, nullptr},
               {-1, 0, nullptr},
               {2, 4, nullptr},
               {2, -1, nullptr}};
  for (const auto& c : cases) {
    const QString path = utilities->cornerTemplatePath(c.kind, c.corner);
    if (!c.name)
      EXPECT_TRUE(path.isEmpty()) << c.kind << " " << c.corner;
    else
      EXPECT_EQ(path, folder + QDir::separator() + QLatin1String(c.name)) << c.kind << " " << c.corner;
  }
}

TEST(ImagePage, StartsEmptyAndACopyTakesOnlyNameFirstTextFactorAndValue) {
  ImagePage page(QStringLiteral("Page 1"));
  EXPECT_EQ(page.name(), QStringLiteral("Page 1"));
  EXPECT_TRUE(page.firstText().isEmpty());
  EXPECT_TRUE(page.secondText().isEmpty());
  EXPECT_EQ(page.factor(), 1.0);
  EXPECT_EQ(page.value(), QSize(0, 0));
  EXPECT_FALSE(page.flag());
  EXPECT_EQ(page.number(), 0);
  EXPECT_TRUE(page.entries().isEmpty());
  EXPECT_EQ(page.parent(), nullptr);

  page.setFirstText(QStringLiteral("first"));
  page.setSecondText(QStringLiteral("second"));
  page.setFactor(2.5);
  page.setValue(QSize(3, 4));
  page.setFlag(true);
  page.setNumber(int64_t(1) << 40);
  page.setEntries({QRect(1, 2, 3, 4), QRect(5, 6, 7, 8)});
  page.setEntries(page.entries());
  EXPECT_EQ(page.entries().size(), 2);

  const ImagePage copy(page);
  EXPECT_EQ(copy.name(), QStringLiteral("Page 1"));
  EXPECT_EQ(copy.firstText(), QStringLiteral("first"));
  EXPECT_EQ(copy.factor(), 2.5);
  EXPECT_EQ(copy.value(), QSize(3, 4));
  EXPECT_TRUE(copy.secondText().isEmpty());
  EXPECT_FALSE(copy.flag());
  EXPECT_EQ(copy.number(), 0);
  EXPECT_TRUE(copy.entries().isEmpty());

  page.clearEntries();
  EXPECT_TRUE(page.entries().isEmpty());
  ProfileImageGenerationModel model;
  EXPECT_EQ(model.parent(), nullptr);
}

}  // namespace
