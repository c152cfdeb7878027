// A profiling run of the virtual "DDC Panel" through the program's frame,
// read by the simulated "Qe Display 3", to the display profile page: the
// profile is saved from the page's button, installed as the screen's
// profile with its curves in the panel, the results show the target's
// white, and the before / after preview puts the kept previous profile and
// the new one on the screen.

#include "DisplayRunSupport.h"

#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "ProfilesDirectory.h"
#include "WorkflowSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

using namespace displayrun;

namespace displayiccprofilepagerun {

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double deltaUvFromD65(double x, double y) {
  const auto uv = [](double px, double py, double& u, double& v) {
    const double d = -2 * px + 12 * py + 3;
    u = 4 * px / d;
    v = 9 * py / d;
  };
  double u = 0, v = 0, u65 = 0, v65 = 0;
  uv(x, y, u, v);
  uv(0.3127, 0.3290, u65, v65);
  return std::hypot(u - u65, v - v65);
}

class DisplayProfilePageRun : public DisplayRun {};

}  // namespace displayiccprofilepagerun

using namespace displayiccprofilepagerun;

TEST_F(DisplayProfilePageRun, TheProfileSavedOnThePageIsInstalledAndShownWithItsResultsAndPreview) {
  WorkflowSettings::instance()->setSaveToSystemFolder(false);
  WorkflowSettings::instance()->setSaveToUserFolder(true);
  MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  auto* page = frame->pageAs<DisplayIccProfileView>(QStringLiteral("gDisplayIccProfileView"));
  auto* model = frame->pageAs<DisplayIccProfileModel>(QStringLiteral("gDisplayIccProfileModel"));
  ASSERT_TRUE(page && model);
  Ui::IccProfileForm& ui = page->ui;

  // The page of step 20, as the workflow button shows it.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, 20)));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->isVisible(); }, 5000));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.createProfileButton->isEnabled(); }, 5000));
  const QByteArray previousBytes = fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0));
  ASSERT_FALSE(previousBytes.isEmpty());

  QSignalSpy qa(page, &DisplayIccProfileView::sgEnableDisplayQA);
  ui.createProfileButton->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !qa.isEmpty(); }, 60000)) << boxes.join('\n').toStdString();
  ASSERT_TRUE(qa.first().at(0).toBool()) << boxes.join('\n').toStdString();

  // Installed as the screen's profile, its curves in the panel.
  const QString profile = model->profilePath();
  ASSERT_FALSE(profile.isEmpty());
  const QByteArray newBytes = fileBytes(profile);
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), newBytes);
  EXPECT_NE(newBytes, previousBytes);
  std::vector<uint16_t> curves, held(768);
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(profile, curves));
  ASSERT_EQ(VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256), VM_OK);
  EXPECT_EQ(held, curves);
  EXPECT_EQ(ui.profileNameLineEdit->text(), QFileInfo(profile).fileName());
  EXPECT_EQ(options.name, QFileInfo(profile).completeBaseName());

  // The results: the target's white at 120 cd/m2.
  EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.resultsPage);
  QList<double> xy;
  ASSERT_TRUE(model->measuredWhiteXy(xy));
  EXPECT_LT(deltaUvFromD65(xy[0], xy[1]), 0.002);
  EXPECT_NEAR(options.measuredWhite.Y(), 120.0, 1.2);
  EXPECT_EQ(ui.lblAchievedLuminance->text(), QStringLiteral("120 cd/m") + QChar(0x00B2));
  EXPECT_TRUE(ui.lblAchievedWhitePoint->text().startsWith(QStringLiteral("CCT: 65"))) <<
      ui.lblAchievedWhitePoint->text().toStdString();
  EXPECT_TRUE(ui.lblAchievedContrastRatio->text().endsWith(QStringLiteral(":1")));
  page->grab().save(QDir::tempPath() + QStringLiteral("/display-profile-results.png"));

  // The preview: "Before" puts the kept previous profile on the screen,
  // "After" the new one.
  ui.baButton->click();
  ASSERT_EQ(ui.viewStackedWidget->currentWidget(), ui.baPage) << boxes.join('\n').toStdString();
  ASSERT_FALSE(page->previewPixmap().isNull());
  const qint64 after = page->previewPixmap().cacheKey();
  ui.beforeButton->click();
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), previousBytes);
  EXPECT_NE(page->previewPixmap().cacheKey(), after);
  page->grab().save(QDir::tempPath() + QStringLiteral("/display-profile-before.png"));
  ui.afterButton->click();
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), newBytes);
  EXPECT_EQ(page->previewPixmap().cacheKey(), after);
  page->grab().save(QDir::tempPath() + QStringLiteral("/display-profile-after.png"));

  // The new profile compared: its data joins the gamut view and the run's
  // targets stay as they are.
  options.luminance = 80.0;
  const int gamuts = page->gamutList.size();
  EXPECT_TRUE(page->loadProfileData(profile, false)) << boxes.join('\n').toStdString();
  EXPECT_EQ(page->gamutList.size(), gamuts + 1);
  EXPECT_EQ(options.luminance, 80.0);
  MessagePresenter::setAsker({});
}
