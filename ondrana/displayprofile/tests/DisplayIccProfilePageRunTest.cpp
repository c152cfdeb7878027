// A profiling run of the virtual "DDC Panel" through the program's frame,
// read by the simulated "Qe Display 3", to the display profile page: the
// profile is saved from the page's button, installed as the screen's
// profile with its curves in the panel, the results show the target's
// white, and the before / after preview puts the kept previous profile and
// the new one on the screen. Afterwards the measurement page's chart draws
// its targets through the new profile (the toolkit's absolute colorimetric
// intent): the white target stays (255, 255, 255), and a colour target is
// drawn as LittleCMS draws it through the installed profile.

#include "display/tests/DisplayRunSupport.h"

#include "widgets/ColorChart.h"
#include "widgets/ColorSample.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "display/CalibrationLoginItem.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayMeasurementView.h"
#include "LoginItem.h"
#include "core/ProfilesDirectory.h"
#include "core/XYZColorValue.h"
#include "Screens.h"
#include "settings/Utilities.h"
#include "core/WorkflowSettings.h"
#include "workflow/WorkflowButton.h"
#include "TestPictures.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <lcms2.h>

#include <optional>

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

// The target's RGB of a sample, if it has one.
std::optional<QColor> targetRgb(const ColorSample& sample) {
  KvCT::ColorValue* target = nullptr;
  if (!sample.patch().targetColor(target) || !target || target->colorSpace() != KvCT::KvCS_RGB)
    return std::nullopt;
  const std::vector<double>& v = target->coordinates();
  return QColor(int(std::lround(v[0])), int(std::lround(v[1])), int(std::lround(v[2])));
}

// What the sample paints in its target's corner (the upper left triangle).
QColor paintedTarget(ColorSample& sample) {
  QImage picture(sample.size(), sample.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  sample.paint(&painter, nullptr, nullptr);
  painter.end();
  return picture.pixelColor(sample.size() / 4, sample.size() / 4);
}

// An sRGB colour through the profile to 8-bit display RGB, LittleCMS's
// absolute colorimetric intent with its default observer.
QColor throughProfile(const QString& profile, const QColor& srgb) {
  cmsHPROFILE source = cmsCreate_sRGBProfile();
  cmsHPROFILE display = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
  QColor out;
  if (display) {
    cmsHTRANSFORM t = cmsCreateTransform(source, TYPE_RGB_8, display, TYPE_RGB_8, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    if (t) {
      const uint8_t in[3] = {uint8_t(srgb.red()), uint8_t(srgb.green()), uint8_t(srgb.blue())};
      uint8_t rgb[3] = {};
      cmsDoTransform(t, in, rgb, 1);
      out = QColor(rgb[0], rgb[1], rgb[2]);
      cmsDeleteTransform(t);
    }
    cmsCloseProfile(display);
  }
  cmsCloseProfile(source);
  return out;
}

class DisplayProfilePageRun : public DisplayRun {
 protected:
  void TearDown() override {
    MessagePresenter::setAsker({});
    Utilities::setExecutablePath(QString());
    DisplayRun::TearDown();
  }
  // A run of the panel, then the page of step 20 as the workflow button
  // shows it, offering Create; profiles go to the user's folder.
  void runToTheProfilePage() {
    WorkflowSettings::instance()->setSaveToSystemFolder(false);
    WorkflowSettings::instance()->setSaveToUserFolder(true);
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
    ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
    page = frame->pages().displayIccProfileView.data();
    model = frame->pages().displayIccProfileModel.data();
    ASSERT_TRUE(page && model);
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::IccDisplayProfile)));
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->isVisible(); }, 5000));
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->ui.createProfileButton->isEnabled(); }, 5000));
  }
  // Create pressed; the page's answer that the profile is installed.
  void createOnThePage() {
    QSignalSpy installed(page, &DisplayIccProfileView::sgEnableDisplayQA);
    page->ui.createProfileButton->click();
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !installed.isEmpty(); }, 60000))
        << boxes.join('\n').toStdString();
    ASSERT_TRUE(installed.first().at(0).toBool()) << boxes.join('\n').toStdString();
  }

  DisplayIccProfileView* page = nullptr;
  DisplayIccProfileModel* model = nullptr;
};

}  // namespace displayiccprofilepagerun

using namespace displayiccprofilepagerun;

TEST_F(DisplayProfilePageRun, TheProfileSavedOnThePageIsInstalledAndShownWithItsResultsAndPreview) {
  ASSERT_NO_FATAL_FAILURE(runToTheProfilePage());
  Ui::IccProfileForm& ui = page->ui;
  const QByteArray previousBytes = fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0));
  ASSERT_FALSE(previousBytes.isEmpty());
  ASSERT_NO_FATAL_FAILURE(createOnThePage());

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
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-profile-results.png")));

  // The preview: "Before" puts the kept previous profile on the screen,
  // "After" the new one.
  ui.baButton->click();
  ASSERT_EQ(ui.viewStackedWidget->currentWidget(), ui.baPage) << boxes.join('\n').toStdString();
  ASSERT_FALSE(page->previewPixmap().isNull());
  const qint64 after = page->previewPixmap().cacheKey();
  ui.beforeButton->click();
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), previousBytes);
  EXPECT_NE(page->previewPixmap().cacheKey(), after);
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-profile-before.png")));
  ui.afterButton->click();
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), newBytes);
  EXPECT_EQ(page->previewPixmap().cacheKey(), after);
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-profile-after.png")));

  // The new profile compared: its data joins the gamut view and the run's
  // targets stay as they are.
  options.luminance = 80.0;
  const int gamuts = page->gamutList.size();
  EXPECT_TRUE(page->loadProfileData(profile, false)) << boxes.join('\n').toStdString();
  EXPECT_EQ(page->gamutList.size(), gamuts + 1);
  EXPECT_EQ(options.luminance, 80.0);
}

// The saved profile keeps the run only as it gives the run back, read as
// a profile dropped on the workflow is read: then leaving asks nothing. A
// reading that changed while the profile was built is in no file: the
// user is told, and leaving asks.
TEST_F(DisplayProfilePageRun, TheSavedProfileKeepsTheRunOnlyAsItGivesItBack) {
  ASSERT_NO_FATAL_FAILURE(runToTheProfilePage());
  const struct Case {
    const char* name;
    bool readingChangedMeanwhile;
  } cases[] = {{"the run as built", false}, {"a reading changed during the build", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    QSignalSpy installed(page, &DisplayIccProfileView::sgEnableDisplayQA);
    page->ui.createProfileButton->click();
    if (c.readingChangedMeanwhile) {
      QList<KvCT::Patch> all;
      record.allPatches(all);
      ASSERT_FALSE(all.isEmpty());
      for (int type = 0; type < 4; ++type)
        if (!record.patches(type).isEmpty()) {
          record.patches(type).first().clearMeasurements();
          record.patches(type).first().addMeasuredColor(eIlluminationEmissive,
                                                        new KvCT::XYZColorValue(1.0, 1.0, 1.0));
          break;
        }
    }
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !installed.isEmpty(); }, 60000))
        << boxes.join('\n').toStdString();
    EXPECT_EQ(record.holdsUnkeptRun(), c.readingChangedMeanwhile);
    EXPECT_EQ(boxes.filter(QStringLiteral("do not give back the display's readings")).size(),
              c.readingChangedMeanwhile ? 1 : 0)
        << boxes.join('\n').toStdString();
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->ui.createProfileButton->isEnabled(); }, 5000));
  }
}

TEST_F(DisplayProfilePageRun, AfterwardsTheChartsWhiteTargetStaysWhiteThroughTheNewProfile) {
  ASSERT_NO_FATAL_FAILURE(runToTheProfilePage());
  ASSERT_NO_FATAL_FAILURE(createOnThePage());
  const QString profile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  ASSERT_FALSE(fileBytes(profile).isEmpty());
  ASSERT_EQ(fileBytes(profile), fileBytes(model->profilePath()));

  // A version 4 display profile: the PCS white in 'wtpt'.
  {
    cmsHPROFILE h = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsGetEncodedICCversion(h) >> 24, 4u);
    const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
    ASSERT_NE(wtpt, nullptr);
    EXPECT_NEAR(wtpt->X, 0.9642, 1e-4);
    EXPECT_NEAR(wtpt->Y, 1.0, 1e-4);
    EXPECT_NEAR(wtpt->Z, 0.8249, 1e-4);
    cmsCloseProfile(h);
  }

  // The measurement page's chart of the run's targets.
  DisplayMeasurementView* measurement = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::DisplayMeasurement)));
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] {
        measurement = frame->pages().displayMeasurementView.data();
        return measurement && measurement->isVisible() && !measurement->chart()->items().isEmpty();
      },
      5000));
  ColorSample* white = nullptr;
  ColorSample* colour = nullptr;
  for (QGraphicsItem* item : measurement->chart()->items()) {
    auto* sample = dynamic_cast<ColorSample*>(item);
    const std::optional<QColor> rgb = sample ? targetRgb(*sample) : std::nullopt;
    if (!rgb)
      continue;
    if (*rgb == QColor(255, 255, 255))
      white = sample;
    else if (rgb->red() != rgb->green() || rgb->green() != rgb->blue())
      colour = sample;
  }
  ASSERT_TRUE(white && colour);
  for (ColorSample* sample : {white, colour})
    sample->displayMode = ColorSample::TargetOnly;
  EXPECT_EQ(paintedTarget(*white).name().toStdString(), "#ffffff");
  const QColor target = *targetRgb(*colour);
  const QColor expected = throughProfile(profile, target);
  const QColor painted = paintedTarget(*colour);
  const std::string what = target.name().toStdString() + " painted " + painted.name().toStdString() +
                           ", through the profile " + expected.name().toStdString();
  EXPECT_LE(std::abs(painted.red() - expected.red()), 1) << what;
  EXPECT_LE(std::abs(painted.green() - expected.green()), 1) << what;
  EXPECT_LE(std::abs(painted.blue() - expected.blue()), 1) << what;
  measurement->grab().save(vdt::test::picturePath(QStringLiteral("display-chart-after-profiling.png")));
}

// Saved, the profile is on the screen with its curves in the panel by the
// time the box says it is saved, not only once the box is dismissed.
TEST_F(DisplayProfilePageRun, TheSavedProfileIsInstalledBeforeTheBoxSaysItIsSaved) {
  ASSERT_NO_FATAL_FAILURE(runToTheProfilePage());
  std::optional<bool> installedWhenTold, curvesWhenTold;
  ConfirmationMessage::setRunner([&](ConfirmationMessage& box) {
    if (box.text().startsWith(QStringLiteral("Profile saved successfully."))) {
      const QString profile = model->profilePath();
      installedWhenTold = !profile.isEmpty() &&
                          fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)) == fileBytes(profile);
      std::vector<uint16_t> curves, held(768);
      curvesWhenTold = DisplayProfileUtil::extractLutData(profile, curves) &&
                       VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256) == VM_OK && held == curves;
    }
    return int(QMessageBox::Ok);
  });
  ASSERT_NO_FATAL_FAILURE(createOnThePage());
  ASSERT_TRUE(installedWhenTold.has_value()) << "no box said the profile was saved";
  EXPECT_TRUE(*installedWhenTold);
  EXPECT_TRUE(*curvesWhenTold);
}

// The program as its bundle starts it, with the calibration loader beside it.
const QString kBundleProgram = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/MacOS/Verdanto Display");

TEST_F(DisplayProfilePageRun, OnceTheScreensProfileIsGoneTheLoginEntryGoesAtTheNextLogin) {
  Utilities::setExecutablePath(kBundleProgram);
  ASSERT_NO_FATAL_FAILURE(runToTheProfilePage());
  ASSERT_NO_FATAL_FAILURE(createOnThePage());
  const QString entry = vdt::desktop::loginItemPath(QLatin1String(CalibrationLoginItem::kName));
  EXPECT_TRUE(QFileInfo::exists(entry));
  // The screen's profile is the only file among the screens' profiles: the
  // copy of the previous one that the preview puts back is kept elsewhere.
  const QString screenProfile = vdt::desktop::screens().value(0).profilePath;
  EXPECT_EQ(vdt::desktop::installedScreenProfiles(), QStringList{screenProfile});
  page->ui.baButton->click();
  page->ui.beforeButton->click();
  EXPECT_NE(fileBytes(screenProfile), fileBytes(model->profilePath()));
  page->ui.afterButton->click();
  EXPECT_EQ(fileBytes(screenProfile), fileBytes(model->profilePath()));

  // The user takes the screen's profile away; at the next login the loader
  // brings the entry up to date, as the program does after each install.
  ASSERT_TRUE(QFile::remove(screenProfile));
  EXPECT_EQ(CalibrationLoginItem::update(kBundleProgram), QString());
  EXPECT_FALSE(QFileInfo::exists(entry));
}


// Before installs the previous profile for real: the saved one is kept as
// a run's profile before is, so that the start after a process that died
// while Before was shown puts the saved profile back. After takes the
// record off again.
TEST_F(DisplayProfilePageRun, BeforeKeepsTheSavedProfileForTheNextStartToPutBack) {
  ASSERT_NO_FATAL_FAILURE(runToTheProfilePage());
  ASSERT_NO_FATAL_FAILURE(createOnThePage());
  const QString screenProfile = vdt::desktop::screens().value(0).profilePath;
  const QString record = CalibrationLoginItem::profileBeforeRunPath(screenProfile);
  const QByteArray saved = fileBytes(model->profilePath());
  ASSERT_FALSE(saved.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(record));
  page->ui.baButton->click();
  page->ui.beforeButton->click();
  ASSERT_NE(fileBytes(screenProfile), saved);
  EXPECT_EQ(fileBytes(record), saved);

  // The process dies here; the next start puts the saved profile back.
  DisplayProfileUtil::putBackAfterRunsThatDied();
  EXPECT_EQ(fileBytes(screenProfile), saved);
  EXPECT_FALSE(QFileInfo::exists(record));

  // In a program that lives on, After takes the record off.
  page->ui.afterButton->click();
  page->ui.beforeButton->click();
  EXPECT_EQ(fileBytes(record), saved);
  page->ui.afterButton->click();
  EXPECT_EQ(fileBytes(screenProfile), saved);
  EXPECT_FALSE(QFileInfo::exists(record));
}

// Measured again after a profile was saved, the page shows the new
// measurements' page, not the saved profile as if it were theirs: no name,
// gamut, curves or results of it until the next Save.
TEST_F(DisplayProfilePageRun, MeasuredAgainThePageOffersANewProfileNotTheSavedOne) {
  ASSERT_NO_FATAL_FAILURE(runToTheProfilePage());
  Ui::IccProfileForm& ui = page->ui;
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-profile-first-run.png")));
  const int firstWidth = page->width();
  const int firstSave = ui.createProfileButton->mapTo(page, QPoint()).x();
  const int firstCompare = ui.compareProfileButton->mapTo(page, QPoint()).x();
  auto* iccStep = frame->findChild<WorkflowButton*>(QStringLiteral("_iccDisplayProfileButton"));
  ASSERT_NE(iccStep, nullptr);
  ui.profileNameLineEdit->setText(QStringLiteral("Studio first.icc"));
  ASSERT_NO_FATAL_FAILURE(createOnThePage());
  ASSERT_EQ(QFileInfo(model->profilePath()).fileName(), QStringLiteral("Studio first.icc"));
  ASSERT_EQ(options.name, QStringLiteral("Studio first"));
  ASSERT_TRUE(iccStep->isGreen());

  // Re-Measure on the measurement page, the run to its end.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::DisplayMeasurement)));
  auto* measurement = frame->pages().displayMeasurementView.data();
  ASSERT_NE(measurement, nullptr);
  QPushButton* start = measurement->form().btnStartMeasurement;
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return measurement->isVisible() && start->isEnabled(); }, 10000));
  EXPECT_EQ(start->text(), QStringLiteral("Re-Measure"));
  measurement->form().enableDDCCheckBox->setChecked(false);
  measurement->form().preCalCheckBox->setChecked(false);
  setDiffuser("display");
  ASSERT_TRUE(profilePanel([start] { start->click(); })) << boxes.join('\n').toStdString();

  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::IccDisplayProfile)));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->isVisible() && ui.createProfileButton->isEnabled(); }, 5000));
  EXPECT_TRUE(model->profilePath().isEmpty());
  // The step's tick went with the saved profile.
  EXPECT_FALSE(iccStep->isGreen());
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-profile-measured-again-first-look.png")));
  // The page no wider than on the first run (the result views the saved
  // profile filled do not size it): Save and Compare stand where they did.
  EXPECT_EQ(page->width(), firstWidth);
  EXPECT_EQ(ui.createProfileButton->mapTo(page, QPoint()).x(), firstSave);
  EXPECT_EQ(ui.compareProfileButton->mapTo(page, QPoint()).x(), firstCompare);
  EXPECT_NE(ui.profileNameLineEdit->text(), QStringLiteral("Studio first.icc"));
  EXPECT_EQ(ui._titleLabel->text(), QStringLiteral("Default Measurement"));
  EXPECT_TRUE(page->gamutList.isEmpty());
  EXPECT_EQ(ui.profileViewStackedWidget->currentWidget(), ui.profileNotGenPage);
  EXPECT_FALSE(ui.compareProfileButton->isEnabled());
  ui.resultsButton->click();
  EXPECT_EQ(ui.lblAchievedWhitePoint->text(), QStringLiteral("n/a"));
  EXPECT_EQ(ui.lblAchievedLuminance->text(), QStringLiteral("n/a"));
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-profile-measured-again.png")));
  ui.lutsButton->click();
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-profile-measured-again-curves.png")));

  // Saved, the new profile is the page's.
  ASSERT_NO_FATAL_FAILURE(createOnThePage());
  EXPECT_EQ(QFileInfo(model->profilePath()).fileName(), ui.profileNameLineEdit->text());
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), fileBytes(model->profilePath()));
  EXPECT_NE(ui.lblAchievedWhitePoint->text(), QStringLiteral("n/a"));
  EXPECT_TRUE(iccStep->isGreen());
}
