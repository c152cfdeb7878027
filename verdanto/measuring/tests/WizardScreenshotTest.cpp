// The instrument step pages with the program's own skin: every picture they
// name is one the skin provides. With VDT_SCREENSHOT_DIR set, each page is
// also saved there as the user sees it.
#include "WizardFixture.h"

#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "KvDeviceHelper.h"
#include "Preferences.h"
#include "RefreshingPanel.h"
#include "TarvoPicture.h"
#include "ZaDavCalibrationImage.h"

#include <QDir>
#include <QPainter>

#include <cstdlib>

using namespace wizardtest;

namespace {

class WizardScreenshotTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"));
    GraphicsLibrary::Reset();
    Preferences::Initialize("VIZi3");  // the program's skin defaults
  }
  // The page on the workflow background, as its host shows it.
  static void save(QWidget& page, const char* name) {
    const char* dir = std::getenv("VDT_SCREENSHOT_DIR");
    if (!dir)
      return;
    page.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
  }
};

TEST_F(WizardScreenshotTest, TheWizardsPicturesComeFromTheSkin) {
  auto& w = openWizard();
  w.show();
  for (int page = 0; page < TarvoConfiguration::kPageCount; ++page) {
    SCOPED_TRACE(page);
    w.steps()->setValue(page);
    EXPECT_FALSE(w.picture(page)->backdrop().isNull());
    EXPECT_EQ(w.picture(page)->backdrop().size(), QSize(265, 190));
    save(w, QStringLiteral("tarvo-setup-%1.png").arg(page).toLatin1().constData());
  }
}

TEST_F(WizardScreenshotTest, TheCradlePicturesComeFromTheSkin) {
  for (const int64_t model : {1, 2, 3}) {
    SCOPED_TRACE(model);
    KvDeviceHelper::LastUsedZaDav = model;
    ZaDavCalibrationImage image;
    image.Event_Open();
    EXPECT_FALSE(image.backdrop().isNull());
    image.Event_Close();
  }
  KvDeviceHelper::LastUsedZaDav = 2;
  auto& page = openCalibration();
  page.show();
  save(page, "handheld-calibration.png");
}

} // namespace
