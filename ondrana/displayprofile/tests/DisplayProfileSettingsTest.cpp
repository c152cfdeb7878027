// The profile settings step: its model's settings keys and its page, with
// the replaceable boxes and file dialogs.

#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayProfileSettingsView.h"

#include "displayprofile/tests/BundledEngine.h"
#include "app/Customization.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "settings/MessagePresenter.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

// Each call opens a new QSettings under the application's own organization and name, so a check
// reads the stored values and not the model's fields. QSettings cannot be copied; returning it by
// value relies on copy elision.
QSettings settingsStore() {
  const Customization* c = Customization::instance();
  return QSettings(c->organizationName(), c->applicationName());
}

// Sorted, so a test can compare the whole list at once. The expected lists must therefore be in
// alphabetical order too, and a key too many fails just like a missing one.
QStringList storedKeys() {
  QStringList keys = settingsStore().allKeys();
  keys.sort();
  return keys;
}

// Starts each test in the display profile workflow with an empty settings store. Message boxes,
// questions and file dialogs are replaced by functions that answer at once, so no test waits for a
// user.
class ProfileSettings : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    settingsStore().clear();
    // Set by hand so that the page starts unticked whatever the record's own default is.
    options.useDefaults = false;
    // Keeps each box as "kind|title|text" with the kind as its number; a failed save, for
    // instance, becomes "0|Error|Unable to save profile settings.".
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { boxes << QString::number(int(kind)) + "|" + title + "|" + text; });
    // Answers no to each question and records nothing, so a question asked would not show up in
    // boxes.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    // Notes what the dialog was asked for and returns the chosen member as it is at that moment.
    // Left empty, it acts like a dialog the user cancelled.
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      // The four texts go in with one arg call, which replaces all places in a single pass; a
      // percent sign in a folder name is then not taken for a place to fill.
      dialogs << QStringLiteral("%1|%2|%3|%4").arg(mode == WorkflowFileDialog::Mode::Open ? "open" : "save", caption,
                                                    folder, filter);
      return chosen;
    });
  }
  // The presenter and the chooser hold the fixture's this pointer, so they must be taken out
  // before the fixture is destroyed. Clearing the store keeps this test's keys from the next one.
  void TearDown() override {
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    WorkflowFileDialog::setChooser({});
    settingsStore().clear();
  }

  // Must stay above the model, which is given its address: members are built in this order and
  // destroyed in reverse.
  DisplayProfileOptionsInfo options;
  DisplayProfileSettingsModel model{&options};
  QStringList boxes;
  QStringList dialogs;
  QString chosen;
};

}  // namespace

TEST_F(ProfileSettings, SettersWriteTheKeysOfTheirFamily) {
  struct Case {
    int workflowType;
    QStringList keys;
  };
  // Types 1 and 2 store the two values under their own prefix, while 3 and 4 store nothing
  // although the record changes. Type 2 is given the values type 1 has just set, so a setter must
  // write its key even when the value stays the same.
  const Case cases[] = {
      {1, {"DisplayChromaticAdaptation", "DisplayUseDefaults"}},
      {2, {"ProjectorChromaticAdaptation", "ProjectorUseDefaults"}},
      {3, {}},
      {4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workflowType);
    settingsStore().clear();
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 0);
    model.setChromaticAdaptation("Sharp");
    model.setUseDefaults(true);
    EXPECT_EQ(options.chromaticAdaptation, 2);
    EXPECT_TRUE(options.useDefaults);
    EXPECT_EQ(storedKeys(), c.keys);
  }
  // Defaults are written for the wider families, the use-defaults flag not.
  const Case defaults[] = {
      {3, {"DisplayChromaticAdaptation", "DisplayEmbeddedProfileVersion", "DisplayProfileType", "DisplayProfileVersion"}},
      {4,
       {"ProjectorChromaticAdaptation", "ProjectorEmbeddedProfileVersion", "ProjectorProfileType",
        "ProjectorProfileVersion"}},
      {10, {}},
  };
  for (const Case& c : defaults) {
    SCOPED_TRACE(c.workflowType);
    settingsStore().clear();
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 0);
    // Moved off the defaults in each round, because the round before left them there: 3 must go
    // back to 0, and type 0 to 1. For type 10 that reset and the signal still happen, with no key
    // stored.
    options.chromaticAdaptation = 3;
    options.profileType = 0;
    QSignalSpy updated(&model, &DisplayProfileSettingsModel::sgUpdateView);
    model.restoreDefaults();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(options.chromaticAdaptation, 0);
    EXPECT_EQ(options.profileType, 1);
    EXPECT_EQ(storedKeys(), c.keys);
  }
}

TEST_F(ProfileSettings, TheIccMaxVersionIsTableBased) {
  options.profileInstalled = true;
  // One choice sets three fields: version 1, embedded version 2 and table-based type 0. It also
  // drops the installed mark, since a profile installed earlier no longer matches the settings.
  model.setProfileVersion("Version 4 (IccMAX Compatible)");
  EXPECT_EQ(options.profileVersion, 1);
  EXPECT_EQ(options.embeddedProfileVersion, 2);
  EXPECT_EQ(options.profileType, 0);
  EXPECT_FALSE(options.profileInstalled);
  EXPECT_EQ(settingsStore().value("DisplayProfileType").toInt(), 0);
  EXPECT_EQ(settingsStore().value("DisplayEmbeddedProfileVersion").toInt(), 2);
  // Only the table-based type is offered now; "Matrix based" is no name of it.
  model.setProfileType("Matrix based (default)");
  EXPECT_EQ(options.profileType, 0);
  // Going back to version 2 sets the embedded version to -1 and brings the matrix type back, so
  // the same name that was ignored above now gives type 1.
  model.setProfileVersion("Version 2");
  EXPECT_EQ(options.profileVersion, 0);
  EXPECT_EQ(options.embeddedProfileVersion, -1);
  model.setProfileType("Matrix based (default)");
  EXPECT_EQ(options.profileType, 1);
  model.setChromaticAdaptation(QString());
  EXPECT_EQ(options.chromaticAdaptation, 0);
}

TEST_F(ProfileSettings, ThePageFollowsTheOptions) {
  options.chromaticAdaptation = 3;
  options.profileVersion = 0;
  // Made after the options are set, so the values checked next were read by the constructor,
  // without an update call.
  DisplayProfileSettingsView view(&model);
  const DisplayProfileSettingsForm& ui = view.form();
  EXPECT_EQ(ui.versionComboBox->count(), 3);
  EXPECT_EQ(ui.chadComboBox->currentText(), "CMCCAT2000");
  EXPECT_EQ(ui.versionComboBox->currentIndex(), 0);
  EXPECT_EQ(ui.profileTypeComboBox->currentText(), "Matrix based (default)");
  EXPECT_EQ(ui.displayProfileSettingsTitleLabel->text(), "Default profile settings");

  QSignalSpy buttons(&view, &DisplayProfileSettingsView::sgEnableWorkflowButton);
  // Written straight into the record, past the model's setters, so the page learns of the change
  // through onUpdateView.
  options.lumisense = true;
  options.profileVersion = 1;
  options.embeddedProfileVersion = 2;
  options.profileType = 0;
  view.onSetDisplayProfileSettingsTitleString("Office");
  view.onUpdateView();
  // The view is not shown in this test, so isVisible would be false for every child; isHidden
  // tells whether the widget itself was hidden.
  EXPECT_TRUE(ui.chadComboBox->isHidden());
  EXPECT_TRUE(ui.label_5->isHidden());
  EXPECT_EQ(ui.displayProfileSettingsTitleLabel->text(), "Office");
  // The row depends on both version fields: version 0 was row 0, but version 1 with embedded
  // version 2 is row 2.
  EXPECT_EQ(ui.versionComboBox->currentIndex(), 2);
  EXPECT_EQ(ui.profileTypeComboBox->count(), 1);
  EXPECT_EQ(ui.profileTypeComboBox->currentText(), "Table based");
  view.onUpdateView();
  // Two updates give four signals, a pair for buttons 1 and 2 each time, even though nothing
  // changed before the second. The assert also guards the at calls below.
  ASSERT_EQ(buttons.count(), 4);
  EXPECT_EQ(buttons.at(0), (QVariantList{1, true}));
  EXPECT_EQ(buttons.at(1), (QVariantList{2, true}));

  // The section button folds the settings away.
  ui.generalSettingsButton->click();
  EXPECT_TRUE(ui.generalSettingsWidget->isHidden());
}

TEST_F(ProfileSettings, UseDefaultsAndChoicesUntickIt) {
  DisplayProfileSettingsView view(&model);
  const DisplayProfileSettingsForm& ui = view.form();
  // Changed behind the page's back, so the 0 found after the click must come from restoring the
  // defaults.
  options.chromaticAdaptation = 2;
  // Restoring the defaults refreshes the page; the count of one shows that this does not click the
  // box again, and the tick has to survive it.
  QSignalSpy clicked(ui.useDefaultCheckBox, &QCheckBox::clicked);
  ui.useDefaultCheckBox->click();
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_TRUE(ui.useDefaultCheckBox->isChecked());
  EXPECT_TRUE(view.useDefaultsTicked());
  EXPECT_TRUE(options.useDefaults);
  EXPECT_EQ(options.chromaticAdaptation, 0);
  EXPECT_TRUE(settingsStore().value("DisplayUseDefaults").toBool());

  // A combo box emits activated for a user's choice, not for setCurrentIndex, so the test sets the
  // row and then emits the signal itself.
  ui.chadComboBox->setCurrentIndex(1);
  emit ui.chadComboBox->activated(ui.chadComboBox->currentText());
  EXPECT_EQ(options.chromaticAdaptation, 1);
  // A single choice made by hand ends the use of defaults in both places, the tick on the page and
  // the flag in the record.
  EXPECT_FALSE(view.useDefaultsTicked());
  EXPECT_FALSE(ui.useDefaultCheckBox->isChecked());
  EXPECT_FALSE(options.useDefaults);

  // Row 2 leaves the table-based type as the one entry of the type box, and the record follows
  // with type 0.
  ui.versionComboBox->setCurrentIndex(2);
  emit ui.versionComboBox->activated(ui.versionComboBox->currentText());
  EXPECT_EQ(ui.profileTypeComboBox->count(), 1);
  EXPECT_EQ(options.profileType, 0);
}

TEST_F(ProfileSettings, ADroppedFileLoadsByItsDecodedPath) {
  // Inside the workspace, so no copy is offered.
  const QString folder = WorkspaceUtilities::displayProfileSettingsPath() + "with space";
  ASSERT_TRUE(QDir().mkpath(folder));
  // The name holds traps for a wrong path: the space is encoded in a URL, the percent sign would
  // suffer from a second decoding, and the upper-case suffix must still be recognised.
  const QString path = folder + "/Studio 50%.DPSF";
  // Saved as 3 and then set to 0, so a 3 after the drop can come from the file alone.
  options.chromaticAdaptation = 3;
  ASSERT_TRUE(model.saveProfileSettings(path));
  options.chromaticAdaptation = 0;
  options.useDefaults = true;

  DisplayProfileSettingsView view(&model);
  ASSERT_TRUE(view.useDefaultsTicked());
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  // Checks the premise: the encoded URL differs from the path on disk, so using it undecoded would
  // not find the file.
  ASSERT_TRUE(mime.urls().first().toEncoded().contains("%20"));
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // Called through QObject, where event is public; the call is virtual and still reaches the
  // view's own handler.
  static_cast<QObject&>(view).event(&drop);
  EXPECT_EQ(options.chromaticAdaptation, 3);
  // The title is the file name without its suffix.
  EXPECT_EQ(view.titleString(), "Studio 50%");
  EXPECT_EQ(view.form().displayProfileSettingsTitleLabel->text(), "Studio 50%");
  EXPECT_FALSE(view.useDefaultsTicked());
  EXPECT_FALSE(view.form().useDefaultCheckBox->isChecked());
  EXPECT_TRUE(options.useDefaults);  // the model's flag stays
  EXPECT_TRUE(boxes.isEmpty());

  // The suffix is a known one, so loading is tried and its failure reported; the title of the last
  // good load stays.
  view.onLoadInDisplayProfileSettingsPage(folder + "/missing.ppsf");
  EXPECT_EQ(boxes, QStringList{"1|" + Customization::instance()->applicationName() +
                               "|Cannot load display profile settings file."});
  EXPECT_EQ(view.titleString(), "Studio 50%");
  boxes.clear();
  // This file does not exist either, but its suffix is not one of the page's, so it is passed over
  // without a box.
  view.onLoadInDisplayProfileSettingsPage(folder + "/notes.txt");
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ProfileSettings, ImportAndSaveAskByWorkflowType) {
  DisplayProfileSettingsView view(&model);
  QSignalSpy rebuilt(&view, &DisplayProfileSettingsView::sgRebuildAssetView);
  // None of these four calls may open a dialog: import in types 3 and 4, save in the basic
  // projector workflow, and save for a step that is not this page's.
  for (int type : {3, 4}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 0);
    view.onImportButtonPressed(Step::DisplayProfileSettings);
  }
  WorkflowModel::setWorkflowType(WorkflowKind::BasicProjectorProfile, 0);
  view.onSaveButtonPressed(Step::DisplayProfileSettings);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  view.onSaveButtonPressed(Step::DisplayProfileOptions);
  EXPECT_TRUE(dialogs.isEmpty());

  QTemporaryDir dir;
  chosen = dir.filePath("Mine.dpsf");
  view.onSaveButtonPressed(Step::DisplayProfileSettings);
  ASSERT_EQ(dialogs.size(), 1);
  // The suggested name is the current title with the suffix, put directly behind the workspace
  // path, which must therefore end in a separator.
  EXPECT_EQ(dialogs.first(), "save|Save File|" + WorkspaceUtilities::displayProfileSettingsPath() +
                                 "Default profile settings.dpsf|Display profile settings files (*.dpsf)");
  EXPECT_TRUE(QFile::exists(chosen));
  // A successful save takes its title from the chosen file and asks once for the asset view to be
  // rebuilt, so that the new file can appear there.
  EXPECT_EQ(view.titleString(), "Mine");
  EXPECT_EQ(rebuilt.count(), 1);

  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  // Empty again, so the import is cancelled: its dialog is recorded, but no box follows, as the
  // full list of boxes further down shows.
  chosen.clear();
  view.onImportButtonPressed(Step::DisplayProfileSettings);
  ASSERT_EQ(dialogs.size(), 2);
  EXPECT_EQ(dialogs.last(), "open|Select projector profile settings|" +
                                WorkspaceUtilities::projectorProfileSettingsPath() + "|Profile settings (*.ppsf )");

  // A save that fails says so and keeps the title.
  chosen = dir.filePath("no/such/folder/Other.ppsf");
  view.onSaveButtonPressed(Step::DisplayProfileSettings);
  EXPECT_EQ(boxes, QStringList{"0|Error|Unable to save profile settings."});
  EXPECT_EQ(view.titleString(), "Mine");
}

TEST_F(ProfileSettings, LookOfThePage) {
  DisplayProfileSettingsView view(&model);
  view.resize(871, 609);
  view.show();
  view.onUpdateView();
  const QImage image = view.grab().toImage();
  EXPECT_FALSE(image.isNull());
  image.save(vdt::test::picturePath(QStringLiteral("display-profile-settings.png")));
  // Two distant points, both inside 871 by 609, must differ, so a page painted in one flat colour
  // fails.
  EXPECT_NE(image.pixel(20, 20), image.pixel(700, 500));
}
