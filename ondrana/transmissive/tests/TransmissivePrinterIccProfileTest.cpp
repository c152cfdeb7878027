// The film profile model and page: which readings a film profile needs by
// workflow, film and viewing box, the proposed name, hot folders, the
// page's progress and its loading errors; and through the main frame a film
// record read from the stand-in built from the page into the user's profile
// folder and a hot folder, opened by LittleCMS as an output profile of the
// chart's space, its film data reloaded whole by a fresh process, and a
// cancelled build leaving no file.
#include "measurement/tests/PressLoopSupport.h"
#include "printerprofile/tests/ProfilePageBuildSupport.h"
#include "transmissive/tests/FilmProfileSupport.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "profileviews/IccProfileModel.h"
#include "widgets/KvShrinkWidget.h"
#include "core/LightingInfo.h"
#include "core/PlusNColorInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <lcms2.h>

#include <gtest/gtest.h>

namespace filmicc {

QString none() { return WorkflowSettings::tr("None"); }

// A film record with every list of `measured` read, the others only laid.
void fillExcept(TestChartInfo& chart, int mediaType, bool viewingBox, const QStringList& unmeasured) {
  filmtest::fillFilmChart(chart, mediaType, viewingBox);
  TestChartInfo blank;
  filmtest::fillFilmChart(blank, mediaType, viewingBox, false);
  for (const QString& kind : unmeasured)
    chart.setPatches(blank.getCollectionPatches(kind), kind);
  chart.updateAllPatches();
}

class FilmIccProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    filmtest::loadFilmEngines();
    WorkflowSettings::instance()->setHotFolder({none()});
    WorkflowSettings::instance()->setLastHotFolderSelected(none());
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("filmicc"));
  }
  void TearDown() override {
    MessagePresenter::setPresenter(nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting;
  REZInfo rez;
  PlusNColorInfo inks;
  TransmissivePrinterIccProfileModel model{&chart, &settings, &lighting, &rez, &inks};
  QStringList boxes;
  QString folder;
};

}  // namespace filmicc

using namespace filmicc;

TEST_F(FilmIccProfile, TheReadingsAFilmProfileNeedsByWorkflowFilmAndViewingBox) {
  struct Case {
    int workflowType;
    int mediaType;
    bool viewingBox;
    QStringList unmeasured;
    bool complete;
  };
  const std::vector<Case> cases = {
      {29, 1, false, {}, true},
      {30, 1, false, {}, true},
      {6, 1, false, {}, false},  // not a film workflow
      {29, 1, false, {KvCT::kPatchKindSecondChart}, false},
      {30, 1, false, {KvCT::kPatchKindSecondChart}, true},
      {29, 1, false, {KvCT::kPatchKindCore}, false},
      {29, 1, false, {KvCT::kPatchKindLightTable}, false},
      {29, 1, false, {KvCT::kPatchKindReflectiveSpot}, false},
      {29, 0, false, {KvCT::kPatchKindReflectiveBackspot}, true},  // clear film has no back to read
      {29, 1, false, {KvCT::kPatchKindReflectiveBackspot}, false},
      {29, 2, false, {KvCT::kPatchKindReflectiveBackspot}, false},
      {29, 1, false, {KvCT::kPatchKindViewingEmissiveSpot}, true},
      {29, 1, true, {KvCT::kPatchKindViewingEmissiveSpot}, false},
      {29, 1, true, {KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindEmissiveSpot}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.workflowType << " media " << c.mediaType << " viewing " << c.viewingBox
                                    << " unmeasured " << c.unmeasured.join(',').toStdString());
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 1);
    chart.reset();
    fillExcept(chart, c.mediaType, c.viewingBox, c.unmeasured);
    EXPECT_EQ(model.isDataComplete(), c.complete);
  }
  // An empty record needs everything.
  chart.reset();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  EXPECT_FALSE(model.isDataComplete());
  // Complete and with a destination it may be built.
  fillExcept(chart, 1, false, {});
  model.setSaveToUserFolder(Qt::Unchecked);
  model.setSaveToSystemFolder(Qt::Unchecked);
  EXPECT_FALSE(model.isAllowedToMakeProfile());
  QSignalSpy ready(&model, &IccProfileModel::sgReadyToMakeProfile);
  model.setSaveToUserFolder(Qt::Checked);
  ASSERT_EQ(ready.count(), 1);
  EXPECT_TRUE(ready.at(0).at(0).toBool());
  EXPECT_TRUE(model.isAllowedToMakeProfile());
  EXPECT_TRUE(model.measuredPatches().isEmpty());
  EXPECT_FALSE(model.isAmbientMonitoringAvailable());
}

TEST_F(FilmIccProfile, TheProposedNameIsTheTitleOrThePatchCountWithTheDateAndStaysTheFilms) {
  fillExcept(chart, 1, false, {});
  chart.setTitle(QStringLiteral("Film run"));
  const int patches = chart.getNumberOfPatches();
  ASSERT_GT(patches, 0);
  struct Case {
    QLocale::Language language;
    QString base;
  };
  for (const Case& c : std::vector<Case>{{QLocale::English, "Film run_"},
                                         {QLocale::Japanese, QString("Chart %1 Patches_").arg(patches)},
                                         {QLocale::Chinese, QString("Chart %1 Patches_").arg(patches)}}) {
    SCOPED_TRACE(int(c.language));
    QLocale::setDefault(QLocale(c.language));
    QString proposed;
    const QDate day = vdt::test::dayOfStep([&] { proposed = model.profileName(); });
    const QString expected = c.base + day.toString(QStringLiteral("dd-MM-yy")) + ".icc";
    EXPECT_EQ(proposed.toStdString(), expected.toStdString());
    // Kept as the film's name; the printer models' name stays untouched.
    EXPECT_EQ(settings.filmProfileFileName, expected);
    EXPECT_TRUE(settings.profileFileName.isEmpty());
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // A typed description is the name as it stands.
  model.setProfileName(QStringLiteral("Film A.icc"));
  EXPECT_EQ(model.profileName(), QStringLiteral("Film A.icc"));
  // A new kind clears it; a chart change names the film after the chart.
  QSignalSpy typeChanged(&model, &IccProfileModel::sgWorkFlowTypeChanged);
  QSignalSpy gamut(&model, &IccProfileModel::sgUpdateGamutView);
  model.setProfilePath(folder + "/old.icc");
  model.resetForWorkflow(WorkflowKind::PrinterTransmissiveProfile, 1);
  EXPECT_EQ(typeChanged.count(), 1);
  EXPECT_EQ(gamut.count(), 1);
  EXPECT_TRUE(model.profilePath().isEmpty());
  EXPECT_TRUE(settings.profileFileName.isEmpty());
  chart.setTitle(QStringLiteral("Film B"));
  QSignalSpy reset(&model, &IccProfileModel::sgResetView);
  model.setProfilePath(folder + "/old.icc");
  ASSERT_TRUE(QMetaObject::invokeMethod(&model, "onTestChartInfoUpdated"));
  EXPECT_EQ(settings.filmProfileFileName, QStringLiteral("Film B"));
  EXPECT_EQ(reset.count(), 1);
  EXPECT_TRUE(model.profilePath().isEmpty());
  // With the flag cleared a new kind keeps the description.
  model.onInitializeData(false);
  model.setProfileName(QStringLiteral("Film C.icc"));
  model.resetForWorkflow(WorkflowKind::PrinterTransmissiveProfile, 1);
  EXPECT_EQ(model.profileName(), QStringLiteral("Film C.icc"));
}

TEST_F(FilmIccProfile, HotFoldersAreAddedSelectedAndTheLastRemovalSelectsNone) {
  const QString a = folder + "/a", b = folder + "/b";
  QSignalSpy updates(&model, &TransmissivePrinterIccProfileModel::sgUpdateView);
  WorkflowSettings::instance()->setHotFolder({});
  model.addHotFolder(a);
  model.addHotFolder(b);
  model.addHotFolder(a);  // listed twice
  EXPECT_EQ(model.hotFolders(), (QStringList{a, b, a}));
  EXPECT_EQ(model.hotFolderPath(), a);
  EXPECT_TRUE(model.isHotFolderSelected());
  EXPECT_EQ(updates.count(), 3);
  model.removeHotFolder(a);  // the first of the two
  EXPECT_EQ(model.hotFolders(), (QStringList{b, a}));
  EXPECT_EQ(model.hotFolderPath(), b);
  model.removeHotFolder(b);
  model.removeHotFolder(a);
  EXPECT_TRUE(model.hotFolders().isEmpty());
  EXPECT_EQ(model.hotFolderPath(), none());
  EXPECT_FALSE(model.isHotFolderSelected());
  EXPECT_EQ(updates.count(), 6);
}

TEST_F(FilmIccProfile, OutsideTheFilmWorkflowsTheBuildIsPreparedNotStarted) {
  fillExcept(chart, 1, false, {});
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
  model.createProfile(QStringLiteral("Film A"));
  EXPECT_TRUE(model.isProfiling());
  EXPECT_FALSE(model.temporaryProfilePath().isEmpty());
  EXPECT_FALSE(vdt::test::runEventsUntil([&] { return finished.count() > 0; }, 200));
  EXPECT_FALSE(QFileInfo::exists(model.temporaryProfilePath()));
}

TEST_F(FilmIccProfile, ThePageIsThePrinterPageWithTheFilmDataIncludedFromTheStart) {
  settings.setEnableCxfData(false);
  fillExcept(chart, 1, false, {});
  chart.setTitle(QStringLiteral("Film run"));
  TransmissivePrinterIccProfileView page(&model);
  EXPECT_EQ(page.objectName(), QStringLiteral("gTransmissiveIccProfileView"));
  EXPECT_TRUE(page.ui._enableCxfChk->isEnabled());
  EXPECT_TRUE(page.ui._enableCxfChk->isChecked());
  EXPECT_TRUE(settings.enableCxfData());
  model.setSaveToUserFolder(Qt::Unchecked);
  model.setSaveToSystemFolder(Qt::Unchecked);
  page.resize(1000, 700);
  page.show();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page.isVisible(); }));
  EXPECT_FALSE(page.ui.createProfileButton->isEnabled());  // nowhere to install it
  EXPECT_TRUE(page.ui._disableCxfWarningLbl->isHidden());
  for (QWidget* hidden : {static_cast<QWidget*>(page.ui.profileVersionButton),
                          static_cast<QWidget*>(page.ui.profileVersionWidget), static_cast<QWidget*>(page.ui.gamutButton),
                          static_cast<QWidget*>(page.ui.lutsButton), static_cast<QWidget*>(page.ui.afterButton)})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_FALSE(page.ui.titleBarWidget->isHidden());
  EXPECT_EQ(page.ui._titleLabel->text(), QStringLiteral("Film run"));
  EXPECT_TRUE(page.ui.profileNameLineEdit->text().startsWith(QStringLiteral("Film run_")));
  page.hide();
  model.setSaveToUserFolder(Qt::Checked);
  page.show();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page.isVisible(); }));
  EXPECT_TRUE(page.ui.createProfileButton->isEnabled());
  page.grab().save(vdt::test::picturePath(QStringLiteral("film-icc-profile-page.png")));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
}

TEST_F(FilmIccProfile, ATickWithoutABuildSendsNothingAndTheTimerIsOne) {
  TransmissivePrinterIccProfileView page(&model);
  QSignalSpy values(&page, &IccProfileView::sgUpdateProgressValue);
  QSignalSpy texts(&page, &IccProfileView::sgUpdateMetaInfo);
  QSignalSpy running(&page, &IccProfileView::sgRunProgressTimer);
  page.onRunProgressTimer(false);
  page.onRunProgressTimer(true);
  page.onRunProgressTimer(true);
  EXPECT_EQ(page.findChildren<QTimer*>().size(), 1);
  ASSERT_NE(page.progressTimer(), nullptr);
  EXPECT_EQ(page.progressTimer()->interval(), 1000);
  for (int kind : {29, 30}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 1);
    ASSERT_EQ(VantorSDKWrapper::instance()->profileBuildProgress(), -1);
    page.onTimeout();
  }
  EXPECT_EQ(values.count() + texts.count(), 0);
  page.onRunProgressTimer(false);
  ASSERT_EQ(values.count(), 1);
  EXPECT_EQ(values.at(0).at(0).toInt(), -1);
  EXPECT_EQ(texts.at(0).at(0).toString(), QString());
  EXPECT_EQ(running.count(), 0);
}

TEST_F(FilmIccProfile, ProfilesThePageCannotReadAddNothing) {
  TransmissivePrinterIccProfileView page(&model);
  const QString garbage = folder + "/not a profile.icc";
  vdt::test::writeFile(garbage, "not an ICC profile at all");
  // A printer profile without film data, from the engine's test support.
  const QString printer = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  struct Case {
    QString path;
    bool includeCxf;
    bool withCore;
    QString box;
  };
  const std::vector<Case> cases = {
      {garbage, true, true, "Profile loading error|Unsupported profile type."},
      {folder + "/missing.icc", true, true, "Profile loading error|Unsupported profile type."},
      {printer, true, true, "Profile loading error|Error loading data from profile."},
      // Through the colour table: without a read first patch there is no condition.
      {printer, false, false, "Profile loading error|Error loading data from profile."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    boxes.clear();
    chart.reset();
    if (c.withCore)
      fillExcept(chart, 1, false, {});
    settings.setEnableCxfData(c.includeCxf);
    EXPECT_FALSE(page.loadProfileData(c.path, true));
    EXPECT_EQ(boxes, QStringList{c.box});
  }
  EXPECT_TRUE(page.gamutList.isEmpty());
}

// ---- Through the main frame

namespace filmicc {

class FilmIccProfileOnTheFrame : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    filmprofile::chooseHotFoldersInto(chosenFolder);
    frame->startWorkflow(WorkflowKind::PrinterTransmissiveProfile, 1);
    model = frame->pages().transmissiveIccProfileModel.data();
    page = frame->pages().transmissiveIccProfileView.data();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(model->testChart(), nullptr);
  }
  void TearDown() override {
    filmprofile::forgetHotFolderChooser();
    pressloop::PressLoopTest::TearDown();
  }

  TransmissivePrinterIccProfileModel* model = nullptr;
  TransmissivePrinterIccProfileView* page = nullptr;
  QString chosenFolder;
};

}  // namespace filmicc

// The other side of the fresh-process reading: started only by the frame
// run below, which names the profile and where its lists go.
TEST(FilmIccProfileReader, DISABLED_ReadsTheFilmDataOfTheProfileItIsGiven) { filmprofile::readFilmDataOfProfileGiven(); }

TEST_F(FilmIccProfileOnTheFrame, TheFilmProfileIsBuiltInstalledOpenedAndReloadedWhole) {
  TestChartInfo& chart = *model->testChart();
  filmtest::fillFilmChart(chart, 1, true);
  chart.setTitle(QStringLiteral("Film run"));
  model->setSaveToUserFolder(Qt::Checked);
  model->setSaveToSystemFolder(Qt::Unchecked);

  // The page shown as the frame's "ICC Profile" step of the film workflow;
  // a hot folder chosen with its plus button.
  const QString hot = folder + "/hot";
  ASSERT_NO_FATAL_FAILURE(profilepagebuild::showWithHotFolder(*frame, Step::TransmissiveIccProfile, page, hot, chosenFolder));
  page->grab().save(vdt::test::picturePath(QStringLiteral("film-icc-profile-ready.png")));

  // A cancelled build: 53, no file anywhere; its note, no error box.
  ASSERT_NO_FATAL_FAILURE(
      profilepagebuild::expectCancelledBuildLeavesNoFile(page, model, QStringLiteral("Film B"), hot));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_NE(std::find(notes.begin(), notes.end(), QStringLiteral("Profile creation has been cancelled.")), notes.end());

  // "Film A" built whole, its progress followed.
  QString temporary;
  ASSERT_NO_FATAL_FAILURE(profilepagebuild::expectBuiltFromPage(page, model, QStringLiteral("Film A"), temporary));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  const QString inHot = hot + "/Film A.icc";
  const QString inUser = WorkspaceUtilities::colorSyncProfilesPath(1) + "Film A.icc";
  ASSERT_TRUE(QFileInfo::exists(inHot));
  ASSERT_TRUE(QFileInfo::exists(inUser));
  EXPECT_FALSE(QFileInfo::exists(temporary));
  EXPECT_EQ(vdt::test::readFile(inHot), vdt::test::readFile(inUser));
  EXPECT_EQ(page->ui.profileNameLineEdit->text(), QStringLiteral("Film A.icc"));
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Film A"));
  EXPECT_TRUE(VantorSDKWrapper::instance()->isTransparencyProfile(inUser));
  // The sections open again once their animation has run.
  EXPECT_TRUE(vdt::test::runEventsUntil([this] { return page->ui.profileNameWidget->height() > 0; }, 5000));
  page->grab().save(vdt::test::picturePath(QStringLiteral("film-icc-profile-built.png")));

  // LittleCMS takes it as an output profile of the chart's CMYK.
  cmsHPROFILE icc = cmsOpenProfileFromFile(inUser.toLocal8Bit().constData(), "r");
  ASSERT_NE(icc, nullptr);
  EXPECT_EQ(cmsGetDeviceClass(icc), cmsSigOutputClass);
  EXPECT_EQ(cmsGetColorSpace(icc), cmsSigCmykData);
  EXPECT_EQ(cmsGetPCS(icc), cmsSigLabData);
  EXPECT_TRUE(cmsIsIntentSupported(icc, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT));
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toFilm = cmsCreateTransform(lab, TYPE_Lab_DBL, icc, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_NE(toFilm, nullptr);
  if (toFilm) {
    const cmsCIELab white{100, 0, 0};
    double cmyk[4] = {-1, -1, -1, -1};
    cmsDoTransform(toFilm, &white, cmyk, 1);
    for (double ink : cmyk)
      EXPECT_LT(ink, 10.0);  // the film's white takes next to no ink
    cmsDeleteTransform(toFilm);
  }
  cmsCloseProfile(lab);
  cmsCloseProfile(icc);

  // A fresh process reads every list back from the film data it carries.
  for (const QString& kind : filmtest::eightKinds())
    ASSERT_TRUE(filmtest::isMeasured(chart.getCollectionPatches(kind))) << kind.toStdString();
  filmprofile::expectReloadedWholeInFreshProcess(
      QStringLiteral("FilmIccProfileReader.DISABLED_ReadsTheFilmDataOfTheProfileItIsGiven"), inHot, folder, chart);

  // Dropped back on the step it is shown beside the others, from its film
  // data and, with the data left out, from its colour table under the
  // condition the record's first chart was read in.
  model->loadProfile(inUser);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(page->gamutList.size(), 1);
  EXPECT_EQ(page->ui.profileNameLineEdit->text(), QStringLiteral("Film A.icc"));
  page->ui._enableCxfChk->setChecked(false);
  page->on__enableCxfChk_clicked(false);
  EXPECT_FALSE(model->includeCxfData());
  page->deleteGamuts();
  ASSERT_TRUE(page->gamutList.isEmpty());
  EXPECT_TRUE(page->loadProfileData(inHot, true));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(page->gamutList.size(), 1);
}
