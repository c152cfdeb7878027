/*
 * Runs the build page of a device link: it checks the typed name, starts and cancels builds, polls
 * progress, shows the outcome and takes apart a dropped link. Settings and results live in the
 * LinkProfileModel, while the running LinkProfileWorkflow is fetched anew where it is needed and
 * checked for null. A build goes from the Create button through the base class and comes back as
 * sgProfileCreationFinish, which stops the polling and refreshes the page. A dropped link goes out
 * as signals in a fixed order: source, destination, then the settings record.
 */
#include "devicelink/LinkProfileView.h"

#include "common/ConnectionHelpers.h"
#include "engine/Exception.h"
#include "widgets/KvShrinkWidget.h"
#include "devicelink/LinkProfileModel.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "core/Logger.h"
#include "core/OverrideCursor.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

// A virtual call made while the base is being constructed cannot reach this class's setModel, so
// the constructor runs takeModel itself. Without that, linkModel_ would still be null when the
// slots below first use it.
LinkProfileView::LinkProfileView(IccProfileModel* model, QWidget* parent) : IccProfileView(model, parent) {
  setObjectName(QStringLiteral("gLinkProfileView"));
  // A link takes its ICC version from the settings page.
  ui.profileVersionButton->hide();
  ui.versionLine->hide();
  ui.profileVersionWidget->hide();
  takeModel(model);
  setDisplayLayout(false);
  assertConnect(model, SIGNAL(sgProfileCreationFinish(bool, const QString&, int)), this,
                SLOT(onProfileCreationFinish(bool, const QString&, int)), Qt::AutoConnection);
  assertConnect(model, SIGNAL(sgProfileLoaded()), this, SLOT(onProfileLoaded()), Qt::AutoConnection);
}

// The timer is a child of the page and goes with it.
LinkProfileView::~LinkProfileView() = default;

void LinkProfileView::takeModel(IccProfileModel* model) {
  // The cast gives null both for a null pointer and for another kind of model, so either one
  // throws. linkModel_ is assigned only after the check: once construction succeeds it is not
  // null, which is why the other methods use it unchecked.
  auto* link = qobject_cast<LinkProfileModel*>(model);
  if (!link)
    throw Exception(QStringLiteral("%1: LinkProfileView: model must be LinkProfileModel.").arg(LOG_LOCATION));
  linkModel_ = link;
}

void LinkProfileView::setModel(IccProfileModel* model) {
  // Runs before the base call, so a wrong model throws while the page still holds its former one.
  takeModel(model);
  IccProfileView::setModel(model);
  // UniqueConnection keeps onResetView from running twice per signal when the same model is set
  // again.
  assertConnect(model, SIGNAL(sgResetView()), this, SLOT(onResetView()), Qt::UniqueConnection);
}

// ---- The name

bool LinkProfileView::isAcceptableLinkName(const QString& name) {
  // The length bound starts at 1, so an empty name is refused, as are 61 characters or a name such
  // as "a/b". The hyphen stands last in the class to be taken literally; between two characters it
  // would form a range.
  static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z0-9 ._+,-]{1,60}$"));
  return allowed.match(name).hasMatch();
}

bool LinkProfileView::checkName(const QString& name) {
  if (isAcceptableLinkName(name))
    return true;
  WorkFlow::showError(tr("The profile name can only be 60 characters long and can only contain the following "
                         "characters: \n [a-z][A-Z][0-9]. _-+,\n Please remove all other characters from the name "
                         "and try again."));
  return false;
}

void LinkProfileView::on_profileNameLineEdit_editingFinished() {
  // A refused text stays in the field for the user to correct, while the model keeps its last
  // accepted name.
  const QString text = ui.profileNameLineEdit->text();
  if (checkName(text))
    linkModel_->setProfileName(text);
}

// ---- Building

void LinkProfileView::on_createProfileButton_clicked() {
  // Checks the field again because a name refused on leaving the field may still stand there.
  // Storing the name is left to the editingFinished slot.
  if (checkName(ui.profileNameLineEdit->text()))
    onCreateAndSaveProfile();
}

void LinkProfileView::on_cancelProfileButton_clicked() {
  linkModel_->cancelProfileCreation();
  // Polling ends with the request to cancel, without waiting for the build's finish signal. The
  // button is then disabled so that the same build is not cancelled twice.
  onRunProgressTimer(false);
  ui.cancelProfileButton->setEnabled(false);
}

void LinkProfileView::onRunProgressTimer(bool run) {
  if (!run) {
    endProgressTimer(progressTimer_);
    return;
  }
  // Without a link workflow the timer exists but does not run.
  renewProgressTimer(progressTimer_);
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    // The timer is renewed before each connection, and the workflow, not this page, receives the
    // timeout every 1000 ms.
    connect(progressTimer_, &QTimer::timeout, link, &LinkProfileWorkflow::onProfileTimeout);
    progressTimer_->start(1000);
  }
}

void LinkProfileView::onProfileCreationFinish(bool result, const QString&, int kvStatus) {
  IccProfileView::onProfileCreationFinish(result, kvStatus);
  emit sgWorkflowStepSetGreen(Step::DeviceLinkProfile, result);
  // Three outcomes: true with status 0 is a finished link, true with any other status shows the
  // "not generated" page without an error, and false reports the error. For example, (true, 4)
  // takes the second branch.
  if (result && kvStatus == 0) {
    // The results page is up since the closing message (showCreationResult).
    ui.profileNameLineEdit->setText(QFileInfo(linkModel_->profilePath()).fileName());
    emit sgRebuildAssetView(RunningWorkflow::kind());
  } else if (result) {
    ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
  } else {
    WorkFlow::showError(tr("Error creating profile"));
  }
  // Reached from all three branches, so polling stops on failure too.
  onRunProgressTimer(false);
  onUpdateView();
}

void LinkProfileView::showCreationResult(bool success) {
  if (success) {
    const QString linkPath = linkModel_->profilePath();
    if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
      // Index 0 is the source profile and 1 the destination, as in onProfileDropped.
      ui.lblSourceProfile->setText(tr("Source Profile: %1").arg(QFileInfo(link->profilePath(0)).fileName()));
      ui.lblDestinationProfile->setText(
          tr("Destination Profile: %1").arg(QFileInfo(link->profilePath(1)).fileName()));
      ui.lblDeviceLinkProfile->setText(tr("Device Link Profile: %1").arg(QFileInfo(linkPath).fileName()));
    }
    ui.profileViewStackedWidget->setCurrentWidget(ui.linkResultsPage);
  }
  IccProfileView::showCreationResult(success);
}

// ---- Refreshing

void LinkProfileView::onUpdateView() {
  ui.profileNameLineEdit->setText(QFileInfo(linkModel_->profileName()).fileName());
  for (QWidget* w : {static_cast<QWidget*>(ui.includecxfWidget), static_cast<QWidget*>(ui._enableCxfChk),
                     static_cast<QWidget*>(ui.enableCxfLbl)})
    w->hide();
  // Clears the help texts of the five CxF widgets.
  for (QWidget* w : {static_cast<QWidget*>(ui.includecxfWidget), static_cast<QWidget*>(ui._enableCxfChk),
                     static_cast<QWidget*>(ui.enableCxfLbl), static_cast<QWidget*>(ui._disableCxfWarningIcn),
                     static_cast<QWidget*>(ui._disableCxfWarningLbl)})
    w->setWhatsThis(QString());
  // Showing the container does not bring back the checkbox and label, since each was hidden
  // explicitly above.
  ui.includecxfWidget->setVisible(RunningWorkflow::kind() != WorkflowKind::PrinterProfileEasy);
  // Without clearing, every refresh would append the folders again.
  ui.cbHotFolder->clear();
  ui.cbHotFolder->addItems(linkModel_->hotFolders());
  // findText gives -1 when the remembered folder is no longer listed, which leaves the box with no
  // selection. Setting the index from code does not emit activated, so a refresh does not write
  // back to the model.
  ui.cbHotFolder->setCurrentIndex(
      ui.cbHotFolder->findText(linkModel_->lastHotFolderSelected(), Qt::MatchExactly | Qt::MatchCaseSensitive));
  IccProfileView::onUpdateView();
  ui.profileNameLineEdit->setFocus(Qt::OtherFocusReason);
  ui.profileNameLineEdit->selectAll();
  // Comes after the base refresh so that the button ends up hidden whatever the base did with it.
  ui.compareProfileButton->hide();
}

void LinkProfileView::onResetView() {
  ui.createProfileButton->show();
  ui.cancelProfileButton->hide();
  ui.btnLoadImage->hide();
  ui.btnRestoreImage->hide();
  // Create depends on the model's own conditions, so it can be visible but disabled.
  ui.createProfileButton->setEnabled(linkModel_->isAllowedToMakeProfile());
  const QString name = linkModel_->profileName();
  ui._titleLabel->setText(name);
  ui.profileNameLineEdit->setText(name);
}

void LinkProfileView::onClearLinkProfileResults() { ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage); }

void LinkProfileView::onProfileLoaded() { IccProfileView::onProfileLoaded(); }

// ---- Hot folders

void LinkProfileView::updateHotFolderButtons() {
  ui.btnHotFolferMinus->setEnabled(linkModel_->isHotFolderSelected());
}

void LinkProfileView::on_cbHotFolder_activated(QString text) {
  linkModel_->setLastHotFolderSelected(text);
  updateHotFolderButtons();
}

void LinkProfileView::on_btnHotFolferPlus_clicked() {
  const QString folder = WorkflowFileDialog::getExistingDirectory(this, tr("Select Folder"), QString());
  // A cancelled dialog returns an empty string, and the list stays as it was.
  if (folder.isEmpty())
    return;
  linkModel_->addHotFolder(folder);
  onUpdateView();
}

void LinkProfileView::on_btnHotFolferMinus_clicked() {
  linkModel_->removeHotFolder(ui.cbHotFolder->currentText());
  onUpdateView();
}

void LinkProfileView::on__enableCxfChk_clicked(bool checked) {
  IccProfileView::on__enableCxfChk_clicked(checked);
  linkModel_->setIncludeCxfData(checked);
}

// ---- Further workflows

void LinkProfileView::onIterativeProfileClicked() {
  const QString path = linkModel_->profilePath();
  if (path.isEmpty()) {
    WorkFlow::showWarning(tr("No profile to load."));
    return;
  }
  emit sgStartIterativeProfileWithProfileName(path, WorkflowKind::PrinterProfileOptimization);
}

// ---- Showing

void LinkProfileView::showEvent(QShowEvent* event) {
  // The link job is stored at its settings step: reopened, it starts there.
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
    link->setCurrentStep(Step::DeviceLinkProfileSettings);
  IccProfileView::showEvent(event);
}

void LinkProfileView::hideEvent(QHideEvent* event) { IccProfileView::hideEvent(event); }

// ---- A dropped device link

void LinkProfileView::onProfileDropped(const QString& profilePath) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link || profilePath.isEmpty())
    return;
  const OverrideCursor waiting(Qt::WaitCursor);
  QMap<QString, QString> metaData;
  VantorSDKWrapper::instance()->profileMetaData(profilePath, metaData);
  // The pages take the profiles at once (direct connections), so the
  // record below reads the workflow's new paths and colour spaces.
  const QString sourceKey = QStringLiteral("DeviceLinkSourceProfileName");
  // A link without this entry leaves the workflow's current source in place, and the destination
  // below is treated the same way.
  if (metaData.contains(sourceKey)) {
    const QString source = metaData.value(sourceKey);
    if (!QFileInfo::exists(source)) {
      WorkFlow::showWarning(tr("Cannot load source profile:\n%1").arg(source));
      return;
    }
    emit sgSourceProfileDropped(source);
  }
  const QString destinationKey = QStringLiteral("DeviceLinkDestinationProfileName");
  if (metaData.contains(destinationKey)) {
    const QString destination = metaData.value(destinationKey);
    if (!QFileInfo::exists(destination)) {
      WorkFlow::showWarning(tr("Cannot load destination profile:\n%1").arg(destination));
      return;
    }
    emit sgDestinationProfileDropped(destination);
  }
  LinkProfileInfo info;
  // Filled by profileColorSpace and copied only when that call returns true; otherwise the record
  // keeps its own default, and this starting value is not used.
  int colorSpace = 29;
  if (link->profileColorSpace(0, colorSpace))
    info.sourceColorSpace = colorSpace;
  if (link->profileColorSpace(1, colorSpace))
    info.destinationColorSpace = colorSpace;
  QString refused;
  if (!info.setSettingsAttributes(metaData, &refused)) {
    WorkFlow::showWarning(tr("Cannot load the link's settings:\n%1").arg(refused));
    return;
  }
  // Set after the attributes are read, so the record names the profiles the workflow now holds.
  info.sourceProfileName = link->profilePath(0);
  info.destinationProfileName = link->profilePath(1);
  ui.createProfileButton->setEnabled(linkModel_->isAllowedToMakeProfile());
  // Sent last, so the settings page gets a record only when its attributes were accepted, and
  // after the profiles it belongs to.
  emit sgDeviceLinkProfileSettingsDropped(info);
}
