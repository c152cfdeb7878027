// The profile information window and the colour-book picker on the bundle's
// own resources (skin defaults, profiles, colour books), drawn offscreen. With
// VDT_SCREENSHOT_DIR set, each is saved there as the user sees it.
#include "MarluneColorPickerWindow.h"
#include "ProfileInfoWindow.h"
#include "SpotFixture.h"

#include "Extensions.h"
#include "Preferences.h"
#include "kvListBox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>

using namespace spottest;

namespace {

class BundleScreens : public SpotTest {
 protected:
  // The base set-up runs first, so the resource folder chosen here is the one in force when the
  // preferences and the windows are set up.
  void SetUp() override {
    SpotTest::SetUp();
    useMarluneColor();
    Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_RESOURCES));
    Preferences::Initialize(QStringLiteral("PickerScreens"));
  }
  // The picture is taken and checked on each run, but written only when the variable is set. A
  // file that cannot be written then fails the test.
  static void save(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR")) {
      EXPECT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
    }
  }
};

}  // namespace

TEST_F(BundleScreens, ProfileInfoOfTheGenericCmykProfile) {
  const auto profile = std::make_shared<KvProfileRef>(QStringLiteral(VDT_BUNDLE_RESOURCES) +
                                                      "/profiles/VDT Generic CMYK Profile.icc");
  ASSERT_TRUE(profile->Valid());
  ProfileInfoWindow window(profile);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // "NA" is the text of a row without a computed value, so a readable CMYK profile must leave it
  // nowhere.
  for (const auto& row : window.rows)
    EXPECT_NE(row.value->text(), "NA") << row.caption->text().toStdString();
  save(window, "profile-info.png");
}

TEST_F(BundleScreens, ColourBookPickerFilteredWithASelection) {
  MarluneColorPickerWindow picker;
  ASSERT_GT(picker.fandeckList->RowCount(), 0);
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  // More than two rows are required so that the row selected next, index 1, has a neighbour on
  // both sides in the picture.
  ASSERT_GT(picker.colorList->RowCount(), 2);
  picker.colorList->selectRow(1);
  save(picker, "colour-book-picker.png");
}
