// The link page and the profile selection pages over a current link
// workflow: the name rule, the progress timer, a dropped link's metadata,
// the hot-folder button, the import dialogs and their refusals, and the
// smoothing choice.
#include "app/ProgramRegistration.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/SelectProfilesView.h"

#include "engine/tests/EngineTestSupport.h"

#include "engine/Exception.h"
#include "core/GamutDescription.h"
#include "profileviews/GamutWindow.h"
#include "devicelink/LinkProfileModel.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "settings/MessagePresenter.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fixture that makes a fresh device-link job the program's current workflow before a test. The
// pages under test are never handed that workflow; they are built from a model or a side flag, so
// the current instance set up here is where a test sees their choices arrive through `link`. Texts
// meant for message boxes land in `boxes`, which lets a test check a refusal without a window
// waiting for a click.
class LinkPages : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    // The presenter is set statically and captures this fixture, so TearDown has to clear it
    // before the fixture goes.
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    // The settings are one shared instance, so the list goes back to the single entry None; a
    // folder added by another test in the same process would otherwise show up here.
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
    registerProgramServices();  // the link workflow stands with its pages
    WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
    // This pointer holds only while the job stays current: creating another workflow deletes it,
    // as the last test does.
    link = LinkProfileWorkflow::getInstance();
    // A default record gives the tests known starting values, such as the name DeviceLinkProfile
    // that a refused name must leave in place.
    link->setRecord(LinkProfileInfo());
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    MessagePresenter::setPresenter({});
    // Deletes whatever workflow is current rather than `link`, which already dangles when a test
    // has replaced the job.
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  static QString folderForTruncated() { return vdt::test::makeTempFolder(QStringLiteral("link-truncated")); }
  QStringList boxes;
  LinkProfileWorkflow* link = nullptr;
};

} // namespace

TEST_F(LinkPages, TheLinkNameRuleRefusesWithOneMessage) {
  LinkProfileModel model;
  LinkProfileView page(&model);
  const QString refusal = QStringLiteral(
      "The profile name can only be 60 characters long and can only contain the following characters: \n "
      "[a-z][A-Z][0-9]. _-+,\n Please remove all other characters from the name and try again.");
  // One name per way to fail: 61 characters is one over the limit, the slash is outside the
  // permitted set, and the last is empty.
  for (const QString& bad : {QString(61, QLatin1Char('a')), QStringLiteral("press/proof"), QString()}) {
    boxes.clear();
    page.ui.profileNameLineEdit->setText(bad);
    // setText does not emit editingFinished, so the slot is invoked by name, as if the user had
    // left the field.
    QMetaObject::invokeMethod(&page, "on_profileNameLineEdit_editingFinished");
    EXPECT_EQ(boxes, QStringList{refusal}) << bad.toStdString();
    EXPECT_EQ(link->record().linkProfileName, QStringLiteral("DeviceLinkProfile"));
    // Create starts nothing with it.
    QMetaObject::invokeMethod(&page, "on_createProfileButton_clicked");
    EXPECT_FALSE(model.isProfiling());
  }
  boxes.clear();
  // The first part has 23 characters and uses every permitted kind: both letter cases, digit,
  // point, space, underscore, hyphen, plus and comma. With 37 more it reaches 60, the longest name
  // that passes.
  const QString good = QStringLiteral("Press 2.v4_to-proof+A,B") + QString(37, QLatin1Char('x'));
  ASSERT_EQ(good.size(), 60);
  page.ui.profileNameLineEdit->setText(good);
  QMetaObject::invokeMethod(&page, "on_profileNameLineEdit_editingFinished");
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_EQ(link->record().linkProfileName, good);
}

TEST_F(LinkPages, OnlyALinkModelIsTaken) {
  LinkProfileModel model;
  LinkProfileView page(&model);
  // A null model ends in an exception from the setter and the constructor alike, so no page comes
  // into being without a model.
  EXPECT_THROW(page.setModel(nullptr), Exception);
  EXPECT_THROW(LinkProfileView(nullptr), Exception);
}

TEST_F(LinkPages, TheProgressTimerRunsOnceAndItsEndIsToldOnce) {
  LinkProfileModel model;
  LinkProfileView page(&model);
  QSignalSpy values(&page, &IccProfileView::sgUpdateProgressValue);
  QSignalSpy texts(&page, &IccProfileView::sgUpdateMetaInfo);
  page.onRunProgressTimer(true);
  // Starting twice must be harmless, because a single stop afterwards has to leave no timer
  // behind.
  page.onRunProgressTimer(true);
  ASSERT_NE(page.progressTimer(), nullptr);
  EXPECT_TRUE(page.progressTimer()->isActive());
  EXPECT_EQ(page.progressTimer()->interval(), 1000);
  // The timer is a child of the page, so it cannot outlive it even if no stop arrives.
  EXPECT_EQ(page.findChildren<QTimer*>().count(page.progressTimer()), 1);
  page.onRunProgressTimer(false);
  // The second stop finds no timer and must stay silent. The signal counts of 1 below depend on
  // that; the end is told as the value -1 with an empty text.
  page.onRunProgressTimer(false);
  EXPECT_EQ(page.progressTimer(), nullptr);
  ASSERT_EQ(values.count(), 1);
  EXPECT_EQ(values.at(0).at(0).toInt(), -1);
  ASSERT_EQ(texts.count(), 1);
  EXPECT_TRUE(texts.at(0).at(0).toString().isEmpty());
}

TEST_F(LinkPages, ADroppedLinkNamingAMissingProfileStopsAndOneWithoutNamesStillGivesItsSettings) {
  LinkProfileModel model;
  LinkProfileView page(&model);
  QSignalSpy sources(&page, &LinkProfileView::sgSourceProfileDropped);
  QSignalSpy settings(&page, &LinkProfileView::sgDeviceLinkProfileSettingsDropped);
  const QString missing = QStringLiteral("/no/such/press.icc");
  const QString named = enginetest::writeProfile(
      cmsSigLinkClass, cmsSigCmykData,
      {{QStringLiteral("DeviceLinkSourceProfileName"), missing}, {QStringLiteral("TotalInkCoverage"), "280"}});
  // The missing source stops the whole drop: neither signal goes out, so the 280 in the same
  // metadata never reaches the settings.
  page.onProfileDropped(named);
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot load source profile:\n") + missing});
  EXPECT_EQ(sources.count(), 0);
  EXPECT_EQ(settings.count(), 0);

  boxes.clear();
  // The path need not exist. This link names no profiles, so the page takes the workflow's own
  // path and colour space without opening the file.
  link->setProfilePath(0, QStringLiteral("/p/current source.icc"));
  link->setProfileColorSpace(0, 9);
  const QString plain = enginetest::writeProfile(
      cmsSigLinkClass, cmsSigCmykData,
      {{QStringLiteral("TotalInkCoverage"), "280"}, {QStringLiteral("LinkBlackGenerationType"), "3"},
       {QStringLiteral("LinkProfileName"), QStringLiteral("not a setting")}});
  page.onProfileDropped(plain);
  EXPECT_TRUE(boxes.isEmpty());
  ASSERT_EQ(settings.count(), 1);
  // The signal carries a whole record put together from three places: ink 280 and black generation
  // 3 from the metadata, the source path and its colour space from the workflow, and defaults for
  // the rest. The LinkProfileName in the metadata is passed over, so a dropped link cannot rename
  // the job.
  const auto info = settings.at(0).at(0).value<LinkProfileInfo>();
  EXPECT_EQ(info.totalInkCoverage, 280);
  EXPECT_EQ(info.blackGenerationType, 3);
  EXPECT_EQ(info.linkProfileName, QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(info.sourceProfileName, QStringLiteral("/p/current source.icc"));
  EXPECT_EQ(info.sourceColorSpace, 9);
  // Nothing has set a destination in this job, so its colour space keeps the value of a new
  // record.
  EXPECT_EQ(info.destinationColorSpace, 29);
  EXPECT_EQ(info.intelligentBlack, true);

  // A truncated profile has no metadata: the workflow's own profiles and the
  // new record's settings go on, nothing breaks.
  const QString truncated = folderForTruncated() + QStringLiteral("/truncated.icc");
  // 100 bytes end inside the 128-byte ICC header, so no tag, and with it no metadata, can be
  // found.
  vdt::test::writeFile(truncated, vdt::test::readFile(plain).left(100));
  page.onProfileDropped(truncated);
  ASSERT_EQ(settings.count(), 2);
  // The spy still holds the earlier drop at index 0. Ink 400 here shows that the 280 of that drop
  // did not carry over into the new record.
  EXPECT_EQ(settings.at(1).at(0).value<LinkProfileInfo>().totalInkCoverage, 400);
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LinkPages, TheHotFolderMinusIsOnlyForAChosenFolder) {
  LinkProfileModel model;
  LinkProfileView page(&model);
  page.onUpdateView();
  EXPECT_EQ(page.ui.cbHotFolder->currentText(), QStringLiteral("None"));
  EXPECT_FALSE(page.ui.btnHotFolferMinus->isEnabled());
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("link-hot"));
  // Stands in for the folder dialog; it captures a local by reference, so it must not be called
  // once the test has returned.
  WorkflowFileDialog::setChooser(
      [&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return folder; });
  QMetaObject::invokeMethod(&page, "on_btnHotFolferPlus_clicked");
  EXPECT_EQ(page.ui.cbHotFolder->currentText(), folder);
  EXPECT_TRUE(page.ui.btnHotFolferMinus->isEnabled());
  // Removing the selected folder falls back to None, which is not a folder and so disables the
  // button again.
  QMetaObject::invokeMethod(&page, "on_btnHotFolferMinus_clicked");
  EXPECT_EQ(page.ui.cbHotFolder->currentText(), QStringLiteral("None"));
  EXPECT_FALSE(page.ui.btnHotFolferMinus->isEnabled());
}

TEST_F(LinkPages, LoadOpensOnlyTheOwnStepsDialogLaterAndRefusesOtherProfiles) {
  SelectProfilesView source(true);
  SelectProfilesView destination(false);
  QStringList asked;
  // An RGB display profile is readable but of the wrong class, so it gets past reading and meets
  // the printer check.
  QString answer = enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData);
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString& caption, const QString&,
                                     const QString& filter) {
    asked << caption + QLatin1Char('|') + filter;
    return answer;
  });
  // Both pages receive the same request, and the step tells them whose it is. The source page must
  // ignore this one; a single entry in `asked` further down proves it.
  source.onImportButtonPressed(Step::SelectDestinationProfile);
  destination.onImportButtonPressed(Step::SelectDestinationProfile);
  EXPECT_TRUE(asked.isEmpty()) << "not at once";
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !asked.isEmpty(); }, 2000));
  // One more round of events gives a wrongly queued second dialog the chance to show itself before
  // the lists are compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, QStringList{QStringLiteral("Select printer profile|ICC Profiles (*.icm *.icc)")});
  EXPECT_EQ(boxes,
            QStringList{QStringLiteral("Only regular printer profiles may be selected as destination profiles")});
  boxes.clear();
  source.onImportButtonPressed(Step::SelectSourceProfile);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !boxes.isEmpty(); }, 2000));
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Only regular printer profiles may be selected as source profiles")});

  // A printer profile without measurements: the workflow's error, then the
  // page's; the page keeps its prompt.
  boxes.clear();
  QSignalSpy green(&source, &SelectProfilesView::sgWorkflowStepSetGreen);
  source.onProfileDropped(enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData));
  // More than one message may come, so only the last, the page's own, is compared.
  ASSERT_FALSE(boxes.isEmpty());
  EXPECT_EQ(boxes.last(), QStringLiteral("Cannot load profile"));
  EXPECT_EQ(green.count(), 0);
  // The failed drop reported nothing about the step; the update does, and reports it as not done.
  source.onUpdateView();
  EXPECT_EQ(source.profileViewStackedWidget->currentWidget(), source.profilePromptPage);
  EXPECT_EQ(source.lblPrinterInfo->text(), QStringLiteral("?"));
  ASSERT_EQ(green.count(), 1);
  EXPECT_FALSE(green.at(0).at(1).toBool());
}

// A file that is no readable profile, chosen in the Source step's dialog or
// dropped on either step: the page says that it cannot be read and why,
// not that it is no printer profile, and takes nothing.
TEST_F(LinkPages, AProfileThatCannotBeReadIsToldWithItsReason) {
  SelectProfilesView source(true);
  SelectProfilesView destination(false);
  const QString printer = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  const QByteArray whole = vdt::test::readFile(printer);
  // Guards the cases below: the cut at 140 bytes must lie past the 128-byte header and still
  // before the end of the file.
  ASSERT_GT(whole.size(), 150);
  const QString folder = folderForTruncated();
  // The cases fail at successive checks: no bytes at all, 100 bytes that are less than a header,
  // 140 bytes with a full header whose stated size is larger, and 200 bytes that are long enough
  // but hold no ICC header.
  const struct {
    const char* name;
    QByteArray bytes;
    QString reason;
  } cases[] = {
      {"empty.icc", QByteArray(), QStringLiteral("the file is empty")},
      {"header.icc", whole.left(100),
       QStringLiteral("the file holds only 100 bytes, fewer than the header of an ICC profile")},
      {"cut.icc", whole.left(140),
       QStringLiteral("the file is cut short: it holds 140 of the %1 bytes of its profile").arg(whole.size())},
      {"notes.icc", QByteArray(200, 'x'), QStringLiteral("the file is not an ICC profile")},
  };
  QString answer;
  WorkflowFileDialog::setChooser(
      [&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return answer; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The chooser reads `answer` by reference, so this also decides which file the dialog returns.
    answer = folder + QLatin1Char('/') + QLatin1String(c.name);
    vdt::test::writeFile(answer, c.bytes);
    const QString told = QStringLiteral("The profile cannot be read: %1.\n\n%2").arg(c.reason, answer);
    QSignalSpy green(&source, &SelectProfilesView::sgWorkflowStepSetGreen);
    boxes.clear();
    source.onImportButtonPressed(Step::SelectSourceProfile);
    // The dialog route opens later from the event loop and has to be waited for, while the drops
    // below report before they return.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !boxes.isEmpty(); }, 2000));
    EXPECT_EQ(boxes, QStringList{told});
    boxes.clear();
    source.onProfileDropped(answer);
    destination.onProfileDropped(answer);
    EXPECT_EQ(boxes, (QStringList{told, told}));
    EXPECT_EQ(green.count(), 0);
    EXPECT_TRUE(link->profilePath(0).isEmpty());
    EXPECT_TRUE(link->profilePath(1).isEmpty());
  }
}

TEST_F(LinkPages, TheSmoothingChoiceIsStoredForThePagesSide) {
  SelectProfilesView destination(false);
  struct Choice {
    int index;
    float slider;
    double stored;
  };
  // Entry 0 comes straight after the entry that stores 100, so its 50 must have been written by
  // the choice and cannot be left over from the step before.
  for (const Choice& c : {Choice{3, 50, 50.0}, Choice{1, 50, 0.0}, Choice{2, 50, 100.0}, Choice{0, 50, 50.0}}) {
    destination.cbSmoothingType->setCurrentIndex(c.index);
    // Qt emits activated only for a user's pick, not for setCurrentIndex, so the test emits it.
    emit destination.cbSmoothingType->activated(c.index);
    EXPECT_DOUBLE_EQ(link->smoothing(1), c.stored) << c.index;
    // The page is never shown, so isVisible would be false throughout; isVisibleTo asks whether
    // the widget would appear along with its page.
    EXPECT_EQ(destination.customSmoothingWidget->isVisibleTo(&destination), c.index == 3);
  }
  destination.cbSmoothingType->setCurrentIndex(3);
  destination.sliderSmoothing->setData(0);
  emit destination.sliderSmoothing->dataChanged(0);
  EXPECT_DOUBLE_EQ(link->smoothing(1), 0.0);
  EXPECT_DOUBLE_EQ(link->smoothing(0), 100.0) << "the other side keeps its own";
}

TEST_F(LinkPages, TheWorkflowOwnsTheGamutsAndThePagesDropThemWhenItGoes) {
  SelectProfilesView source(true);
  SelectProfilesView destination(false);
  // The pages are linked both ways so that a change made on one can reach the view of the other.
  source.setOtherPage(&destination);
  destination.setOtherPage(&source);
  link->sourceGamut = new GamutDescription(new float[3]{0, 0, 50}, 1, nullptr, 0);
  link->destinationGamut = new GamutDescription(new float[3]{10, 10, 60}, 1, nullptr, 0);
  source.on__btnShowSource_toggled(false);
  destination.on__btnShowDestination_toggled(true);
  // The source gamut was just switched off, yet both views still list two: hiding sets a flag on
  // the shared gamut and does not remove it.
  ASSERT_EQ(source.gamutView()->gamuts().size(), 2);
  ASSERT_EQ(destination.gamutView()->gamuts().size(), 2);
  EXPECT_FALSE(link->sourceGamut->visible);
  // Another workflow replaces the link job: its gamuts go with it (the leak
  // check sees them deleted), and no view keeps them.
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  // `link` and both gamuts are gone by now, so only the views may be asked.
  EXPECT_TRUE(source.gamutView()->gamuts().isEmpty());
  EXPECT_TRUE(destination.gamutView()->gamuts().isEmpty());
}
