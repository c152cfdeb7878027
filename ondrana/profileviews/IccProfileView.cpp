/*
 * Runs the page on which a profile is named, built and looked at. A build goes from
 * onCreateAndSaveProfile through the name and overwrite checks to the model, and comes back
 * through onProfileCreationFinish, which resets buttons and pages. The page owns the gamuts in
 * gamutList and lends them to the gamut window, so the window's list is cleared before gamuts are
 * deleted. Profiles added for comparison take numbered slots shared by editProfileList, the
 * channel buttons and the order of gamutList. Many slots are empty or just log, as places for a
 * subclass to fill.
 */
#include "profileviews/IccProfileView.h"
#include "common/Pictures.h"

#include "widgets/ChromaticityWidget.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "profileviews/EditProfileList.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "core/GamutDescription.h"
#include "profileviews/GamutWindow.h"
#include "profileviews/IccProfileModel.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "display/LutsPlot.h"
#include "settings/MessagePresenter.h"
#include "settings/Tracker.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowNames.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtDebug>

IccProfileView::IccProfileView(IccProfileModel* model_, QWidget* parent) : QWidget(parent), model(model_) {
  // Created before the form because the channel buttons' toggle handlers use it, and they can run
  // as soon as the form is bound.
  editProfileList = new EditProfileList(this, nullptr);
  ui.setupUi(this);
  ui.lblIccProfileNotYetGeneratedIcon->setPixmap(
      QPixmap(Product::styleResourcePrefix() + QStringLiteral("Profile-icon-disabled-75x75.png")));
  ui.lblIccProfileIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() + QStringLiteral("Profile-icon-75x75.png")));
  // The three calls flip these flags, so starting from false leaves the name, version and
  // distribution sections open with matching icons.
  nameExpanded = versionExpanded = distributionExpanded = false;
  on_profileNameButton_clicked();
  on_profileVersionButton_clicked();
  on_profileDistributionButton_clicked();
  ui.gamutWidget->applyPageStyle();
  ui.lutsWidget->initPlot();
  ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
  // The casts give the braced list one element type; without them the loop could not deduce it
  // from a mix of button, label and combo box pointers.
  for (QWidget* w : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                     static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.cancelProfileButton),
                     static_cast<QWidget*>(ui.btnLoadImage), static_cast<QWidget*>(ui.btnRestoreImage),
                     static_cast<QWidget*>(ui._disableCxfWarningIcn), static_cast<QWidget*>(ui._disableCxfWarningLbl),
                     ui.sysLevelWidget})
    w->hide();
  ui.compareProfileButton->setEnabled(false);
  ui.profileNameLineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
  ui._enableCxfChk->setChecked(true);
  setObjectName(QStringLiteral("_iccProfileView"));
  assertConnect(model, SIGNAL(sgReadyToMakeProfile(bool)), this, SLOT(onReadyToMakeProfile(bool)),
                Qt::AutoConnection);
  assertConnect(model, SIGNAL(sgUpdateGamutView()), this, SLOT(onUpdateGamutGraph()), Qt::AutoConnection);
  assertConnect(model, SIGNAL(sgWorkFlowTypeChanged()), this, SLOT(onWorkFlowTypeChanged()), Qt::AutoConnection);
  assertConnect(model, SIGNAL(sgResetView()), this, SLOT(onResetView()), Qt::AutoConnection);
  assertConnect(ui.chromaticityWidget, SIGNAL(sgShoeSoleViewChanged(bool)), this,
                SLOT(onChromaticityCoordinatesChanged(bool)), Qt::AutoConnection);
  assertConnect(ui.profileViewStackedWidget, SIGNAL(currentChanged(int)), this,
                SLOT(onProfileStackedWidgetPageChanged(int)), Qt::AutoConnection);
  ui.hotFolderWarning->hide();
  // The index is the profile slot: 0 yellow, 1 magenta, 2 black, 3 cyan. The toggle handlers
  // further down pass the same numbers.
  channelButtons = {ui._yellowButton, ui._magentaButton, ui._blackButton, ui._cyanButton};
  updateChannelButtonsEnabled();
  setChannelButtonsVisible(false);
  ui._openEditGamutListButton->hide();
  // This can fire the toggle handlers, which return early because gamutList is still empty.
  for (QPushButton* button : qAsConst(channelButtons))
    button->setChecked(true);
}

// A page can be destroyed without a hide event, so the flag tells whether the focus connection
// still stands.
IccProfileView::~IccProfileView() {
  // QWidget's destructor moves the focus: this page is no receiver by then.
  if (focusConnected)
    disconnect(qApp, &QApplication::focusChanged, this, &IccProfileView::onFocusChanged);
  // The window borrows the list: it goes before the gamuts do.
  ui.gamutWidget->clearGamutList();
  qDeleteAll(gamutList);
  gamutList.clear();
  delete editProfileList;
}

// ---- Small state

void IccProfileView::clearProfileCreationStarted() { creationStarted = false; }

// Stays true after the build has ended, until clearProfileCreationStarted is called. It says that
// a build was started from this page, not that one is running.
bool IccProfileView::isProfileCreationStarted() { return creationStarted; }

// The functions may be called after the page or the model is gone, so they hold QPointers, which
// turn null by themselves. Without a model the data counts as incomplete; without a page a
// creation counts as started; the last function then does nothing.
WorkflowView::LeaveCheck IccProfileView::leaveCheck(IccProfileView* view, IccProfileModel* model) {
  const QPointer<IccProfileView> page(view);
  const QPointer<IccProfileModel> data(model);
  return WorkflowView::LeaveCheck{[data] { return data && data->isDataComplete(); },
                                  [page] { return !page || page->isProfileCreationStarted(); },
                                  [page] {
                                    if (page)
                                      page->onCreateAndSaveProfile();
                                  }};
}

// Changes the pointer alone. The connections made in the constructor stay with the model they were
// made to.
void IccProfileView::setModel(IccProfileModel* model_) { model = model_; }

// A result of true with 0 or 53 is accepted, so a build cancelled after the engine had finished
// still counts. True with 1, a copy that could not be saved, does not, and neither does false with
// 53.
bool IccProfileView::isCreationAccepted(bool result, int kvStatus) {
  return result && (kvStatus == 0 || kvStatus == 53);
}

// A failure that reports 0 would look like success to the code that goes by the status alone. So
// (false, 0) becomes kFailedWithoutCode, while (true, 0) stays 0 and (false, 127) stays 127.
int IccProfileView::finishedStatus(bool result, int kvStatus) {
  return !result && kvStatus == 0 ? kFailedWithoutCode : kvStatus;
}

// ---- Layout of the distribution section

void IccProfileView::setDisplayLayout(bool display) {
  ui.titleBarWidget->setVisible(display);
  if (display) {
    showResultsView();
    // A display build needs a destination, and the hot folder row is hidden in this layout. With
    // neither box ticked the system folder is chosen.
    if (!ui.systemLevelCheckBox->isChecked() && !ui.userLevelCheckBox->isChecked()) {
      ui.systemLevelCheckBox->setChecked(true);
      // Called directly so that the model has the choice even if the check box's own signal does
      // not reach the slot. Storing the same value twice changes nothing.
      on_systemLevelCheckBox_stateChanged(Qt::Checked);
      ui.systemLevelCheckBox->setEnabled(true);
    }
  } else {
    ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
  }
  ui.hotFolderWidget->setVisible(!display);
  ui.profileReminderWidget->setVisible(display);
  // Taken from the model, not from the display flag, so a display layout can still come without
  // the ambient section.
  const bool ambient = model->isAmbientMonitoringAvailable();
  ui.ambientLightButtonWidget->setVisible(ambient);
  ui.ambientMonitoringWidget->setVisible(ambient);
}

// ---- Showing and hiding

void IccProfileView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const WorkflowKind kind = RunningWorkflow::kind();
  // The basic kinds hide the extra label and get a heading about naming and saving instead of one
  // about distribution.
  const bool basic = kind == WorkflowKind::BasicDisplayProfile || kind == WorkflowKind::BasicProjectorProfile ||
                     kind == WorkflowKind::PrinterProfileEasy;
  ui.label->setVisible(!basic);
  ui._titleLabel->setText(basic ? tr("Name and save your profile") : tr("Standard profile distribution"));
  // These are lookup keys in the "What's This" property, not sentences for the user, so they are
  // not translated.
  const QString key = isDisplayProfiling(kind) ? QStringLiteral("displayprofilename")
                      : (kind == WorkflowKind::BasicScannerProfile || kind == WorkflowKind::ScannerProfile)
                          ? QStringLiteral("scannerprofilename")
                          : QStringLiteral("profilename");
  for (QWidget* w : {static_cast<QWidget*>(ui.labelProfileName), static_cast<QWidget*>(ui.profileNameLineEdit),
                     static_cast<QWidget*>(ui.profileNameButton)})
    w->setWhatsThis(key);
  ui.chromaticityWidget->setDiagramSelectorVisible(Product::showsDiagramSelector());
  // Fills the boxes from the model. It has to come before updateSystemLevelChoice, which clears
  // the boxes of folders that cannot be written; the other way round a cleared box could be ticked
  // again.
  onUpdateView();
  updateSystemLevelChoice();
  // A page can be shown more than once. Without the flag a second connection could be made and one
  // focus change would be handled twice.
  if (!focusConnected) {
    connect(qApp, &QApplication::focusChanged, this, &IccProfileView::onFocusChanged);
    focusConnected = true;
  }
  Utilities::pumpDeviceEvents();
}

// The application-wide focus signal is dropped while the page is hidden, so a hidden page does not
// react to focus changes elsewhere.
void IccProfileView::hideEvent(QHideEvent* event) {
  if (focusConnected) {
    disconnect(qApp, &QApplication::focusChanged, this, &IccProfileView::onFocusChanged);
    focusConnected = false;
  }
  QWidget::hideEvent(event);
}

void IccProfileView::onUpdateView() {
  ui.systemLevelCheckBox->setChecked(model->isSaveToSystemFolder());
  ui.userLevelCheckBox->setChecked(model->isSaveToUserFolder());
  const bool userVisible = model->isUserFolderOptionVisible();
  ui.userLevelCheckBox->setVisible(userVisible);
  ui.userLevelLabel->setVisible(userVisible);
  // This just hides the warning. Showing it is left to updateSystemLevelChoice, which tests the
  // folder.
  if (!userVisible)
    ui.userLevelWarning->hide();
  // Replaces whatever was typed. Setting the text from code does not emit editingFinished, so the
  // name is not sent back to the model.
  ui.profileNameLineEdit->setText(model->profileName());
  updateHotFolderButtons();
}

// Empty hook that onUpdateView calls on each refresh.
void IccProfileView::updateHotFolderButtons() {}

// ---- Sections

void IccProfileView::toggleSection(bool& expanded, QPushButton* button, KvShrinkWidget* section) {
  // Flipped first, so the flag names the state being entered: a call with false opens the section
  // and shows the open icon.
  expanded = !expanded;
  QIcon icon;
  icon.addPixmap(pictures::pixmap(expanded ? QStringLiteral(":/Expert open.png") : QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  button->setIcon(icon);
  if (expanded)
    section->showExpanded();
  else
    section->hideCollapsed();
}

void IccProfileView::on_profileNameButton_clicked() {
  toggleSection(nameExpanded, ui.profileNameButton, ui.profileNameWidget);
}

void IccProfileView::on_profileVersionButton_clicked() {
  toggleSection(versionExpanded, ui.profileVersionButton, ui.profileVersionWidget);
}

void IccProfileView::on_profileDistributionButton_clicked() {
  toggleSection(distributionExpanded, ui.profileDistributionButton, ui.profileDistributionWidget);
}

// ---- Profile name and install level

bool IccProfileView::isAcceptableProfileName(const QString& name, QString& message) {
  const bool plain = WorkspaceUtilities::checkFileName(name, message);
  // checkFileName runs first so that it can fill in the message. The separator is refused as well
  // because the name is appended to folder paths.
  return plain && !name.contains(QDir::separator());
}

// A refused text stays in the field and the model keeps its earlier name. onCreateAndSaveProfile
// therefore checks the field again.
void IccProfileView::on_profileNameLineEdit_editingFinished() {
  const QString text = ui.profileNameLineEdit->text();
  QString message;
  if (isAcceptableProfileName(text, message))
    model->setProfileName(text);
  else
    WorkFlow::showError(message);
}

void IccProfileView::on_userLevelCheckBox_stateChanged(int check) { model->setSaveToUserFolder(check); }

void IccProfileView::on_systemLevelCheckBox_stateChanged(int checkState) { model->setSaveToSystemFolder(checkState); }

// Lets a box be ticked only where its folder can be written. Disabling a box does not clear it, so
// it is cleared as well; otherwise a build could aim at a folder that refuses the file.
void IccProfileView::updateSystemLevelChoice() {
  FolderUtils* folders = FolderUtils::instance();
  const bool system = folders->isFolderWritable(WorkspaceUtilities::localColorSyncProfilesPath());
  ui.systemLevelCheckBox->setEnabled(system);
  ui.systemLevelWarning->setVisible(!system);
  if (!system)
    ui.systemLevelCheckBox->setChecked(false);
  const bool user = folders->isFolderWritable(WorkspaceUtilities::userColorSyncProfilesPath());
  ui.userLevelCheckBox->setEnabled(user);
  ui.userLevelWarning->setVisible(!user);
  if (!user)
    ui.userLevelCheckBox->setChecked(false);
  // Comes last, so the Save button is judged by the final state of both boxes.
  model->updateReadyToMakeProfile();
}

// With no hot folder chosen there is nothing to write there, so the answer is true and a build
// into the other folders is not held up.
bool IccProfileView::isHotFolderUsable() {
  // The model tells the entry "None" from a chosen folder.
  if (!model->isHotFolderSelected())
    return true;
  return FolderUtils::instance()->isFolderWritable(model->hotFolderPath());
}

// ---- Starting a build

bool IccProfileView::onCreateAndSaveProfile() {
  // Returns true once the model has prepared the build, and false at whichever check stops it. The
  // model's conditions come first, before any message or question can appear.
  if (!model->isAllowedToMakeProfile())
    return false;
  QString error;
  if (!model->validateProfileCreation(error)) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           Product::applicationName(), error);
    return false;
  }
  // A name typed into the field is the one the build and its overwrite
  // question are about, not the one the last build left in the model.
  const QString text = ui.profileNameLineEdit->text();
  QString message;
  // Judged once, before the start, because both the hand-over to the model and the test after the
  // start depend on it.
  const bool typedAcceptable = isAcceptableProfileName(text, message);
  if (typedAcceptable && model->profileName() != text)
    model->setProfileName(text);
  onStartProfileCreation(false);
  // Example: the field holds "a/b" and the model still has "Old". The start is accepted for "Old",
  // but the names differ and the typed one is not acceptable, so the message is shown, the page
  // goes back and nothing is built.
  if (model->profileName() != text) {
    if (!typedAcceptable && startAccepted) {
      // The field's text names the files: a refused one starts nothing.
      WorkFlow::showError(message);
      undoStart();
    }
  }
  if (!startAccepted)
    return false;
  // Reached after the overwrite question has been answered. A subclass's version of createProfile
  // can also start the thread, so the checks have to be done by now.
  model->createProfile(model->profileName());
  onRunProgressTimer(true);
  creationStarted = true;
  return true;
}

// Has no return value; the outcome is left in startAccepted, which the caller reads next. Passing
// true skips the overwrite question, and the name checks still apply.
void IccProfileView::onStartProfileCreation(bool overwite) {
  const QString name = model->profileName();
  const QString title = Product::applicationName();
  QString message;
  if (name.isEmpty()) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), title,
                           tr("Profile file name is missing."));
    startAccepted = false;
    return;
  }
  // The name is a file name in three folders, whether typed here or taken
  // from a loaded profile's description.
  if (!isAcceptableProfileName(name, message)) {
    WorkFlow::showError(message);
    startAccepted = false;
    return;
  }
  startAccepted = true;
  if (model->profileExists(name) && !overwite) {
    if (!MessagePresenter::askYesNo(MessagePresenter::ownerWindow(), title,
                                    tr("<%1> already exists.\nOverwite?").arg(name))) {
      startAccepted = false;
      // After a No, the name is selected in the field, so typing replaces it at once.
      ui.profileNameLineEdit->setFocus(Qt::OtherFocusReason);
      ui.profileNameLineEdit->selectAll();
    }
  }
  if (startAccepted) {
    // Puts the page into its building state. undoStart has to reverse what is visible here, so a
    // change in one belongs in the other.
    ui.cancelProfileButton->show();
    ui.cancelProfileButton->setEnabled(true);
    ui.createProfileButton->hide();
    ui.btnLoadImage->hide();
    ui.btnRestoreImage->hide();
    ui.profileViewStackedWidget->setCurrentWidget(ui.profileGenPage);
    emit sgRunProgressTimer(true);
  }
}

// Takes back an accepted start before the model has been asked to build. Gamuts still in the list
// are shown again; without any, the page returns to the state before a build.
void IccProfileView::undoStart() {
  startAccepted = false;
  ui.cancelProfileButton->hide();
  ui.createProfileButton->show();
  ui.profileViewStackedWidget->setCurrentWidget(gamutList.isEmpty() ? ui.profileNotGenPage : ui.optionsPage);
  emit sgRunProgressTimer(false);
}

void IccProfileView::onCancelProfileCreation() {}

// ---- End of a build

void IccProfileView::onProfileCreationFinish(bool result, int kvStatus) {
  // Turned into one unambiguous code before both steps, so the buttons and the message cannot
  // disagree about success.
  kvStatus = finishedStatus(result, kvStatus);
  arrangeFinishedCreation(result, kvStatus);
  announceFinishedCreation(kvStatus);
}

void IccProfileView::arrangeFinishedCreation(bool result, int kvStatus) {
  // Comes first and for every outcome. A failed build has left the model without a path, so this
  // draws the measured points if there are any.
  onUpdateGamutGraph();
  emit sgRunProgressTimer(false);
  // A value of -1 is not a percentage but marks the end of progress; endProgressTimer sends the
  // same.
  emit sgUpdateProgressValue(-1);
  emit sgEnableIterativeWorkflow(kvStatus == 0 && result);
  ui.createProfileButton->show();
  ui.cancelProfileButton->hide();
  ui.btnLoadImage->hide();
  ui.btnRestoreImage->hide();
  // Goes by the status alone. That relies on finishedStatus having replaced a failed 0; without it
  // a failed build would show the result page.
  if (kvStatus == 0) {
    ui.compareProfileButton->setEnabled(true);
    // The profile has just been saved, so Save is off until the model reports readiness again or a
    // profile is loaded.
    ui.createProfileButton->setEnabled(false);
    ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
  } else {
    // Cancelled or failed: nothing is being generated any more, and Save is
    // offered again.
    ui.createProfileButton->setEnabled(true);
    ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
  }
}

// Codes other than 0 and 53 open no dialog here. Their text comes from profileCreationErrorText,
// which is called separately.
void IccProfileView::announceFinishedCreation(int kvStatus) {
  if (kvStatus == 0)
    showCreationResult(true);
  else if (kvStatus == 53)
    showCreationResult(false);
}

void IccProfileView::showCreationResult(bool success) {
  // There may be no tracker, and then nothing is posted. The call with two strings fills %1 and %2
  // in one pass, so a "%2" inside the workflow name is not taken for the device's place; the
  // status then fills %3.
  if (TrackerHolder* tracker = Tracker::instance())
    tracker->postWorkflowCompleted(QStringLiteral("%1, using an %2; status=%3")
                                       .arg(WorkflowNames::typeName(RunningWorkflow::kind()),
                                            model->measurementDeviceName())
                                       .arg(success ? 1 : 0));
  const QString prefix = Product::resourcePrefix();
  const QString text = success ? tr("Profile saved successfully.\nClick \"Ok\" to dismiss this dialog,\nthen click "
                                    "\"Home\" button to continue.")
                               : tr("Profile creation has been cancelled.");
  const QString picture = prefix + (success ? QStringLiteral("glossycheckgreen.png") : QStringLiteral("RedX.png"));
  Utilities::showMessageWithDontAsk(text, picture, tr("Don't show me this message again."));
}

// Codes 127 to 131 have fixed texts and ignore lastError. A failure without a code uses lastError
// if there is one and a general sentence if not; other codes pass lastError on, even when it is
// empty.
QString IccProfileView::creationErrorMessage(const QString& lastError, int kvStatus) {
  switch (kvStatus) {
  case 127: return tr("There is too much variation between identical patches.");
  case 128: return tr("The gamut of this device is not supported.");
  case 129: return tr("The test chart is missing the white patch.");
  case 130: return tr("The test chart's white patch is darker than other patches.");
  case 131: return tr("The test chart's white patch is darker than the target's black patch.");
  case kFailedWithoutCode:
    return lastError.isEmpty() ? tr("The profile could not be built from the measurements; no profile was saved.")
                               : lastError;
  default: return lastError;
  }
}

void IccProfileView::profileCreationErrorText(const QString& lastError, const int& kvStatus) {
  WorkFlow::showError(tr("Error creating profile.\n\n%1").arg(creationErrorMessage(lastError, kvStatus)));
}

// ---- Reset

void IccProfileView::onResetView() {
  // Chosen by what can be shown: with gamuts still in the list the result page stays, otherwise
  // the page for no profile appears.
  ui.profileViewStackedWidget->setCurrentWidget(gamutList.isEmpty() ? ui.profileNotGenPage : ui.optionsPage);
  ui.createProfileButton->show();
  // Save stays off until sgReadyToMakeProfile or a loaded profile turns it on.
  ui.createProfileButton->setEnabled(false);
  ui.cancelProfileButton->hide();
  ui.btnLoadImage->hide();
  ui.btnRestoreImage->hide();
  ui.compareProfileButton->setEnabled(false);
  const QString name = model->profileName();
  ui._titleLabel->setText(name);
  ui.profileNameLineEdit->setText(name);
}

void IccProfileView::onWorkFlowTypeChanged() {
  // The gamuts go before onResetView, which looks at gamutList to choose the page. In the other
  // order a new workflow would open on the old results.
  deleteGamuts();
  ui.gamutWidget->clearGamutList();
  editProfileList->reset();
  onResetView();
  emit sgEnableIterativeWorkflow(false);
}

void IccProfileView::onProfileStackedWidgetPageChanged(int index) {
  // Compared by index because the signal carries just that. Other pages leave the button's text as
  // it is.
  if (index == ui.profileViewStackedWidget->indexOf(ui.profileNotGenPage))
    ui.createProfileButton->setText(tr("Save Profile"));
}

void IccProfileView::onReadyToMakeProfile(bool isReadyToMakeProfile) {
  ui.createProfileButton->setEnabled(isReadyToMakeProfile);
}

// ---- Gamuts

void IccProfileView::deleteGamuts() {
  // The window may still list them: it forgets them first.
  ui.gamutWidget->clearGamutList();
  qDeleteAll(gamutList);
  gamutList.clear();
}

// Replaces the whole list with a single gamut: the boundary of the current profile, or the
// measured points when there is no profile. The old gamuts are deleted before the new one is
// known, so an early return leaves the view empty instead of showing a stale shape.
void IccProfileView::onUpdateGamutGraph() {
  // Nothing is computed for a hidden page, so a later change of the data has to ask again once the
  // page is visible.
  if (!isVisible())
    return;
  deleteGamuts();
  ui.gamutWidget->clearGamutList();
  GamutDescription* gamut = nullptr;
  if (!model->profilePath().isEmpty()) {
    float* vertices = nullptr;
    int* faces = nullptr;
    int vertexCount = -1;
    int faceCount = -1;
    try {
      model->gamutBoundary(&vertices, &faces, &vertexCount, &faceCount);
    } catch (Exception* error) {
      // A profile the engine cannot bound shows no gamut; the page stays.
      logError(LOG_LOCATION, error->message());
      // The engine throws pointers, so whoever catches one has to delete it.
      delete error;
      return;
    }
    // Counts of -1 or null arrays mean there is no boundary. Until a GamutDescription takes the
    // arrays over they belong to this method, and deleting a null one does nothing.
    if (vertexCount <= 0 || faceCount <= 0 || !vertices || !faces) {
      delete[] vertices;
      delete[] faces;
      return;
    }
    gamut = new GamutDescription(vertices, vertexCount, faces, faceCount);
    gamut->drawMode = GamutDescription::DrawFaces | GamutDescription::DrawEdges;
  } else {
    float* points = nullptr;
    int count = -1;
    model->measuredGamutPoints(&points, &count);
    if (count <= 0 || !points) {
      delete[] points;
      return;
    }
    gamut = new GamutDescription(points, count, nullptr, 0);
    // Measured points come without triangles, so drawing faces or edges would have nothing to work
    // on.
    gamut->drawMode = GamutDescription::DrawPoints;
  }
  gamutList.append(gamut);
  ui.gamutWidget->setGamutList(gamutList);
  ui.gamutWidget->updateGL();
}

void IccProfileView::onProfileLoaded() {
  // Switches Save and compare off; both are turned on again below as far as loading gets. With no
  // free slot the method returns early and they stay off.
  onResetView();
  if (RunningWorkflow::kind() != WorkflowKind::DeviceLinkProfile)
    ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
  const QString path = model->profilePath();
  if (editProfileList->firstFreeSlot() < 0) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Add profile error"),
                              tr("At most 4 profiles are allowed to load: delete profiles before loading."));
    return;
  }
  // Reads the profile's data through the subclass. Compare needs that data, so it is enabled on
  // success alone, while Save is enabled either way.
  if (loadProfileData(path, true))
    ui.compareProfileButton->setEnabled(true);
  updateChannelButtonsEnabled();
  ui.createProfileButton->setEnabled(true);
}

// The base page loads nothing and reports failure, so compare stays off unless a subclass
// overrides this.
bool IccProfileView::loadProfileData(const QString&, bool) { return false; }

// Adds one profile to the comparison and returns false without changing the page if its gamut
// cannot be extracted. With replaceAll the earlier ones are cleared, but not before the new gamut
// has proved usable.
bool IccProfileView::addExtraProfileGamut(const KvCT::PatchList_t& patches, bool hasMeasurements,
                                          const QString& profilePath, bool replaceAll) {
  float* vertices = nullptr;
  int* faces = nullptr;
  int vertexCount = -1;
  int faceCount = -1;
  try {
    ui.gamutWidget->extractProfileGamut(&vertices, &faces, &vertexCount, &faceCount, patches, hasMeasurements,
                                        profilePath);
  } catch (Exception* error) {
    logError(LOG_LOCATION, error->message());
    delete error;
    return false;
  }
  // Takes the arrays over at once, so the returns below free them. The counts may still be -1 and
  // are raised to 0 for the constructor; the test after it uses the original values.
  auto gamut = std::make_unique<GamutDescription>(vertices, std::max(vertexCount, 0), faces, std::max(faceCount, 0));
  if (vertexCount <= 0 || faceCount <= 0 || !vertices || !faces)
    return false;
  if (replaceAll)
    clearExtraProfiles();
  // Asked after the clearing, which may have freed slots. A negative result means that none is
  // free, and the new gamut is then dropped.
  const int slot = editProfileList->firstFreeSlot();
  if (slot < 0)
    return false;
  const QString fileName = QFileInfo(profilePath).fileName();
  gamut->applyPalette(slot, fileName, profilePath);
  ui.gamutWidget->setGamutDepthTesting(false);
  GamutDescription* added = gamut.release();
  // gamutList holds used slots in slot order, without gaps. With slots 0 and 2 taken and 1 free,
  // the new gamut goes in at position 1, between the two. The minimum keeps the position within
  // the list.
  gamutList.insert(std::min(slot, int(gamutList.size())), added);
  ui.gamutWidget->setGamutList(gamutList);
  added->visible = true;
  editProfileList->addRow(slot, fileName, added->visible);
  // May fire the toggle handler, which looks up the gamut and its check box by slot, so both are
  // in place before this.
  channelButtons[slot]->setChecked(added->visible);
  return true;
}

// Removes the drawn gamuts first, then the rows that describe them, so that gamutList and the
// slots start again together.
bool IccProfileView::clearExtraProfiles() {
  deleteGamuts();
  ui.gamutWidget->clearGamutList();
  editProfileList->removeAllRows();
  editProfileList->reset();
  return true;
}

void IccProfileView::setChannelButtonsVisible(bool visible) {
  for (QPushButton* button : qAsConst(channelButtons))
    button->setVisible(visible);
}

void IccProfileView::updateChannelButtonsEnabled() {
  const QVector<bool>& slotFree = editProfileList->_slotFree;
  // Bounded by both lists, since their lengths are set in different places. A free slot has
  // nothing to show, so its button is disabled.
  for (int i = 0; i < slotFree.size() && i < channelButtons.size(); ++i)
    channelButtons[i]->setEnabled(!slotFree[i]);
}

// Shared by the four channel buttons. The gamut, the check box in the list and the drawing are
// brought to the same state here.
void IccProfileView::setChannelGamutVisible(int channel, bool visible) {
  if (editProfileList->_slotFree.isEmpty())
    return;
  // A slot number is not a position in gamutList, which has no gaps. With slots 0 and 2 used,
  // channel 2 has one used slot before it, so its gamut is at index 1.
  const int index = editProfileList->usedSlotsBefore(channel);
  if (index < 0 || index >= gamutList.size())
    return;
  gamutList[index]->visible = visible;
  // Keeps the list's check box in step with the button. Qt emits no toggle when the value is
  // unchanged, so two controls that update each other come to rest.
  if (channel >= 0 && channel < editProfileList->_showCheckBoxes.size())
    if (QCheckBox* box = editProfileList->_showCheckBoxes[channel])
      box->setChecked(visible);
  ui.gamutWidget->updateGL();
}

void IccProfileView::on__yellowButton_toggled(bool checked) { setChannelGamutVisible(0, checked); }
void IccProfileView::on__magentaButton_toggled(bool checked) { setChannelGamutVisible(1, checked); }
void IccProfileView::on__blackButton_toggled(bool checked) { setChannelGamutVisible(2, checked); }
void IccProfileView::on__cyanButton_toggled(bool checked) { setChannelGamutVisible(3, checked); }

void IccProfileView::on__openEditGamutListButton_clicked() { editProfileList->show(); }

// Redraws while the pointer moves over the page, and only when the gamut is on screen, so the
// other views do not pay for it.
void IccProfileView::mouseMoveEvent(QMouseEvent*) {
  if (ui.gamutWidget->isVisible()) {
    ui._colorChartWidget->update();
    ui.gamutWidget->updateGL();
  }
}

void IccProfileView::wheelEvent(QWheelEvent*) {
  if (ui.gamutWidget->isVisible()) {
    ui._colorChartWidget->update();
    ui.gamutWidget->updateGL();
  }
}

// ---- What the subclasses implement

namespace {
// Writes a log entry and returns, so a subclass that forgets one of these slots leaves a button
// without effect and a line in the log. The argument names the feature concerned.
void derivedOnly(const char* what) {
  logError(QStringLiteral("Sources/Common/IccProfileView"),
           QStringLiteral("Derived class (%1 needs to implement this.)").arg(QLatin1String(what)));
}
} // namespace

void IccProfileView::on_cbHotFolder_activated(QString) { derivedOnly("using the hot folder"); }
void IccProfileView::on_btnHotFolferPlus_clicked() { derivedOnly("using the hot folder"); }
void IccProfileView::on_btnHotFolferMinus_clicked() { derivedOnly("using the hot folder"); }
void IccProfileView::on_createProfileButton_clicked() { derivedOnly("creating profiles"); }
void IccProfileView::on_cancelProfileButton_clicked() { derivedOnly("cancelling profiles"); }

// Bound to clicked, which setChecked from code does not emit. The constructor therefore hides the
// two warnings itself when it ticks the box.
void IccProfileView::on__enableCxfChk_clicked(bool checked) {
  ui._disableCxfWarningIcn->setVisible(!checked);
  ui._disableCxfWarningLbl->setVisible(!checked);
}

void IccProfileView::onChromaticityCoordinatesChanged(bool isUPrimeVPrime) {
  qDebug().noquote() << QStringLiteral("IccProfileView::onChromaticityCoordinatesChanged ") +
                            (isUPrimeVPrime ? QStringLiteral("true") : QStringLiteral("false"));
}

// The base page ignores these controls without logging, unlike the slots above, so a subclass
// overrides just those its page offers.
void IccProfileView::on_compareProfileButton_clicked() {}
void IccProfileView::on_gamutButton_clicked() {}
void IccProfileView::on_lutsButton_clicked() {}
void IccProfileView::on_baButton_clicked() {}
void IccProfileView::on_resultsButton_clicked() {}
void IccProfileView::on_btnLoadImage_clicked() {}
void IccProfileView::on_btnRestoreImage_clicked() {}
void IccProfileView::on_afterButton_toggled(bool) {}
void IccProfileView::on_cbPreviewImages_activated(int) {}
void IccProfileView::onRunProgressTimer(bool) {}

// Takes the pointer by reference, so the caller's own variable is replaced. The new timer is
// neither started nor connected, which is left to the caller. Being a child of the page, it is
// destroyed with it.
QTimer* IccProfileView::renewProgressTimer(QTimer*& timer) {
  delete timer;
  timer = new QTimer(this);
  return timer;
}

// A null timer means that progress has already been ended, so a second call sends no signals.
// Otherwise the text and the bar are cleared before the timer goes, and the caller's pointer is
// set to null.
void IccProfileView::endProgressTimer(QTimer*& timer) {
  if (!timer)
    return;
  emit sgUpdateMetaInfo(QString());
  emit sgUpdateProgressValue(-1);
  timer->stop();
  delete timer;
  timer = nullptr;
}
// Called by setDisplayLayout when the display layout is switched on. The base version leaves the
// current view as it is.
void IccProfileView::showResultsView() {}
void IccProfileView::on_cbAmbientMonitorMode_activated(QString) {}
void IccProfileView::on_cbProfileReminder_activated(int) {}
void IccProfileView::on_ambientMonitoringButton_clicked(bool) {}
void IccProfileView::on_cbMonitorInterval_activated(int) {}
// Called for focus changes in the whole application while the page is shown, not just for its own
// widgets. An override has to check which widgets are concerned.
void IccProfileView::onFocusChanged(QWidget*, QWidget*) {}
