/*
 * Runs the scanner profile page on top of the general profile page. User input goes to the
 * ScannerIccProfileModel, and the model's signals bring back the end of a build or a loaded
 * profile, from which the page chooses what to show. The finish, load and version connections
 * exist only while the page is shown, with shown_ recording their state; the ready signal stays
 * connected throughout. Quality figures and scan advice are read from the current workflow when
 * they are displayed.
 */
#include "scanner/ScannerIccProfileView.h"

#include "widgets/ChromaticityWidget.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "settings/OptionLists.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

ScannerIccProfileView* gScannerIccProfileView = nullptr;

namespace scannericcview {
constexpr Step kProfileStep = Step::IccScannerProfile;
}  // namespace scannericcview

// The base class gets the model first, and setLocalModel then takes over its ready signal. The
// widget argument is not used: the base is built without a parent.
ScannerIccProfileView::ScannerIccProfileView(IccProfileModel* model, QWidget*) : IccProfileView(model, nullptr) {
  setLocalModel(model);
  ui.customImagePage->setAcceptDrops(true);
  ui.chromaticityWidget->hide();
}

ScannerIccProfileView::~ScannerIccProfileView() {
  // Clears the global only when it points at this page, so that another page's end leaves it
  // alone.
  if (gScannerIccProfileView == this)
    gScannerIccProfileView = nullptr;
}

// Accepts a ScannerIccProfileModel only; null or another type throws, with scannerModel_ already
// null by then.
void ScannerIccProfileView::setLocalModel(IccProfileModel* model) {
  if (scannerModel_)
    disconnect(scannerModel_, SIGNAL(sgReadyToMakeProfile(bool)), this, SLOT(onReadyToMakeProfile(bool)));
  scannerModel_ = qobject_cast<ScannerIccProfileModel*>(model);
  if (!scannerModel_)
    throw Exception(QStringLiteral("%1: ScannerIccProfileView: model must be ScannerIccProfileModel.").arg(LOG_LOCATION));
  // Once: the base page connected the model it was built with.
  disconnect(scannerModel_, SIGNAL(sgReadyToMakeProfile(bool)), this, SLOT(onReadyToMakeProfile(bool)));
  assertConnect(scannerModel_, SIGNAL(sgReadyToMakeProfile(bool)), this, SLOT(onReadyToMakeProfile(bool)),
                Qt::AutoConnection);
}

void ScannerIccProfileView::setModel(IccProfileModel* newModel) {
  // The page's connections follow the model it shows.
  const bool wasShown = shown_;
  // A build of the model given up (its workflow replaced mid-build) never
  // tells this page it ended: the page leaves its building state here.
  const bool abandonedBuild = newModel != scannerModel_ &&
                              ui.profileViewStackedWidget->currentWidget() == ui.profileGenPage;
  // The old model must be disconnected while scannerModel_ still points to it. This call also
  // resets shown_, which is why its earlier value was saved.
  if (wasShown)
    connectWhileShown(false);
  IccProfileView::setModel(newModel);
  setLocalModel(newModel);
  if (wasShown)
    connectWhileShown(true);
  // Does the same clearing up as onProfileCreationFinish, which will not run for the old model's
  // build.
  if (abandonedBuild) {
    emit sgRunProgressTimer(false);
    emit sgUpdateProgressValue(-1);
    emit sgWorkflowStepSetGreen(scannericcview::kProfileStep, false);
    showScanResults(false);
  }
}

// Calls must alternate between on and off. Two in a row with on would connect each slot twice, and
// one finished build would then be handled twice; callers check shown_ for this.
void ScannerIccProfileView::connectWhileShown(bool on) {
  if (on) {
    assertConnect(scannerModel_, SIGNAL(sgProfileCreationFinish(bool, const QString&, int)), this,
                  SLOT(onProfileCreationFinish(bool, const QString&, int)), Qt::AutoConnection);
    assertConnect(scannerModel_, SIGNAL(sgProfileLoaded()), this, SLOT(onProfileLoaded()), Qt::AutoConnection);
    assertConnect(ui.versionComboBox, SIGNAL(activated(const QString&)), this,
                  SLOT(on_versionComboBox_activated(const QString&)), Qt::AutoConnection);
  } else {
    disconnect(scannerModel_, SIGNAL(sgProfileCreationFinish(bool, const QString&, int)), this,
               SLOT(onProfileCreationFinish(bool, const QString&, int)));
    disconnect(scannerModel_, SIGNAL(sgProfileLoaded()), this, SLOT(onProfileLoaded()));
    disconnect(ui.versionComboBox, SIGNAL(activated(const QString&)), this,
               SLOT(on_versionComboBox_activated(const QString&)));
  }
  shown_ = on;
}

// Left empty, so the base page's own resize handling does not run.
void ScannerIccProfileView::resizeEvent(QResizeEvent*) {}

// Refills the version list and restores the stored choice before the connections are made and the
// base page is shown.
void ScannerIccProfileView::showEvent(QShowEvent* event) {
  ui.versionComboBox->clear();
  const QMap<int, QString> names = OptionLists::iccVersionNames();
  for (const QString& name : names)
    ui.versionComboBox->addItem(name);
  const QString stored = OndranaSettings::instance()
                             ->value(QStringLiteral("Scanner Icc Version"), QObject::tr("Version 4 (default)"))
                             .toString();
  const int at = ui.versionComboBox->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A stored text that is not in the list, for instance one saved in another language, selects the
  // first entry.
  ui.versionComboBox->setCurrentIndex(at >= 0 ? at : 0);
  setDisplayLayout(false);
  if (!shown_)
    connectWhileShown(true);
  IccProfileView::showEvent(event);
  // A model that already has a profile path opens on the results page, so coming back to the page
  // shows the finished profile again.
  showScanResults(!scannerModel_->profilePath().isEmpty());
}

void ScannerIccProfileView::hideEvent(QHideEvent* event) {
  if (shown_)
    connectWhileShown(false);
  IccProfileView::hideEvent(event);
}

void ScannerIccProfileView::on_versionComboBox_activated(const QString& versionSelected) {
  scannerModel_->setIccVersion(versionSelected);
}

void ScannerIccProfileView::onUpdateView() {
  // Asking for the name may also create the default one in the workflow.
  ui.profileNameLineEdit->setText(scannerModel_->profileName());
  ui.cbHotFolder->clear();
  ui.cbHotFolder->addItems(scannerModel_->hotFolders());
  const WorkflowKind type = RunningWorkflow::kind();
  ui.includecxfWidget->setVisible(type != WorkflowKind::BasicDisplayProfile &&
                                  type != WorkflowKind::BasicProjectorProfile &&
                                  type != WorkflowKind::BasicScannerProfile);
  // Must follow the refill, as clearing the list drops the selection. A folder that is not in the
  // list gives -1, which leaves nothing selected.
  ui.cbHotFolder->setCurrentIndex(
      ui.cbHotFolder->findText(scannerModel_->hotFolderPath(), Qt::MatchExactly | Qt::MatchCaseSensitive));
  IccProfileView::onUpdateView();
  ui.profileNameLineEdit->setFocus();
  // With the whole name selected, typing replaces it.
  ui.profileNameLineEdit->selectAll();
}

void ScannerIccProfileView::on_cbHotFolder_activated(QString text) {
  scannerModel_->selectHotFolder(text);
  updateHotFolderButtons();
}

void ScannerIccProfileView::updateHotFolderButtons() {
  // The placeholder entry cannot be removed, so the button is off while it is selected.
  ui.btnHotFolferMinus->setEnabled(scannerModel_->isHotFolderSelected());
}

void ScannerIccProfileView::on_btnHotFolferPlus_clicked() {
  const QString folder = WorkflowFileDialog::getExistingDirectory(this, tr("Select Folder"), QString());
  // A cancelled dialog returns an empty path.
  if (folder.isEmpty())
    return;
  // Checked before the folder reaches the model, so an unwritable one is neither stored nor
  // selected.
  if (!FolderUtils::instance()->isFolderWritable(folder)) {
    MessagePresenter::warning(this, Product::applicationName(),
                              tr("The selected folder is not writable. Profile can not be saved to this folder."));
    return;
  }
  scannerModel_->addHotFolder(folder);
  onUpdateView();
}

void ScannerIccProfileView::on_btnHotFolferMinus_clicked() {
  scannerModel_->removeHotFolder(ui.cbHotFolder->currentText());
  onUpdateView();
}

void ScannerIccProfileView::on__enableCxfChk_clicked(bool checked) {
  IccProfileView::on__enableCxfChk_clicked(checked);
  scannerModel_->setIncludeCxfData(checked);
}

void ScannerIccProfileView::on_createProfileButton_clicked() { onCreateAndSaveProfile(); }

void ScannerIccProfileView::on_cancelProfileButton_clicked() {}

void ScannerIccProfileView::onProfileLoaded() {
  IccProfileView::onProfileLoaded();
  // Shows the name of the file that was loaded, which can differ from the one typed.
  ui.profileNameLineEdit->setText(QFileInfo(scannerModel_->profilePath()).fileName());
}

// Ends the building state first, whatever the outcome, then takes one of three ways: a made
// profile, the special status 53, or an error text.
void ScannerIccProfileView::onProfileCreationFinish(bool result, const QString& lastError, int kvStatus) {
  emit sgWorkflowStepSetGreen(scannericcview::kProfileStep, result);
  emit sgRunProgressTimer(false);
  emit sgUpdateProgressValue(-1);
  // Both the result and the status count: (true, 79) is a made profile, while (false, 0) and
  // (true, 5) end in the error text.
  const bool made = result && (kvStatus == 0 || kvStatus == 79);
  showScanResults(made);
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (made) {
    scannerModel_->profileCreated();
    const QFileInfo file(scannerModel_->profilePath());
    ui.profileNameLineEdit->setText(file.fileName());
    // The title drops only the last suffix: "Scan.v2.icc" is shown as "Scan.v2".
    ui._titleLabel->setText(file.completeBaseName());
    QString advice;
    // A made profile can still come with advice about the scan. The widget is hidden when there is
    // none, so text from an earlier build does not show.
    const bool problem = workflow && workflow->scanProblemMessage(advice);
    if (problem)
      ui.lblScanResults->setText(advice);
    ui.scanResultsWidget->setVisible(problem);
    showCreationResult(true);
    return;
  }
  // This status shows the negative creation result without going through the error text.
  if (result && kvStatus == 53) {
    showCreationResult(false);
    return;
  }
  QString advice;
  // The workflow's advice on the scan takes precedence over the thread's last error when there is
  // any.
  profileCreationErrorText(workflow && workflow->scanProblemMessage(advice) ? advice : lastError, kvStatus);
}

// Chooses the page for the outcome and brings the create button back in place of the cancel
// button; the figures are filled in only on success.
void ScannerIccProfileView::showScanResults(bool ok) {
  ui.profileViewStackedWidget->setCurrentWidget(ok ? ui.scannerResultsPage : ui.profileNotGenPage);
  ui.createProfileButton->show();
  ui.cancelProfileButton->hide();
  if (!ok)
    return;
  const QString none = tr("N\\A");
  // Each label is reset first, because a figure the workflow cannot give is skipped below and
  // would otherwise keep the previous profile's value.
  for (QLabel* label : {ui.lblDeltaEAll, ui.lblDeltaE2000, ui.lblInGamut, ui.lblOutGamut, ui.lblDeltaEInGamut,
                        ui.lblDeltaE_2000InGamut})
    label->setText(none);
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (!workflow)
    return;
  auto number = [](double value) { return QString::number(value, 'f', 2); };
  // One variable serves all the queries, so it is read only after a query has returned true.
  double value = 0;
  if (workflow->averageDeltaEAll(value))
    ui.lblDeltaEAll->setText(number(value));
  if (workflow->averageDeltaE2000(value))
    ui.lblDeltaE2000->setText(number(value));
  if (workflow->percentInGamut(value)) {
    ui.lblInGamut->setText(QStringLiteral("%1%").arg(number(value)));
    // The share outside the gamut is the remainder: 97.25 inside is shown as 97.25% and 2.75%.
    ui.lblOutGamut->setText(QStringLiteral("%1%").arg(number(100.0 - value)));
  }
  if (workflow->averageDeltaEInGamut(value))
    ui.lblDeltaEInGamut->setText(number(value));
  if (workflow->averageDeltaE2000InGamut(value))
    ui.lblDeltaE_2000InGamut->setText(number(value));
}
