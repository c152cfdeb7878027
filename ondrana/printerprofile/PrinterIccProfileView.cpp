/*
 * Runs the printer profile page: it starts and cancels builds, polls their progress and shows the
 * result, edits the hot folders and adds other profiles' gamuts for comparison. Names, folders and
 * the CxF choice are kept by the model; onUpdateView refills the controls from it, so a change
 * goes to the model first and the view is refreshed after. A finished or loaded profile passes its
 * file name back to the model as the chart title. Loading for comparison works on a temporary
 * chart and leaves the model's chart as it is.
 */
#include "printerprofile/PrinterIccProfileView.h"
#include "widgets/WidgetHooks.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "profileviews/EditProfileList.h"
#include "core/FolderUtils.h"
#include "profileviews/GamutWindow.h"
#include "widgets/KvShrinkWidget.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/PatchVec.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

PrinterIccProfileView::PrinterIccProfileView(IccProfileModel* model, QWidget* parent) : IccProfileView(model, parent) {
  setObjectName(QStringLiteral("gPrinterIccProfileView"));
  // The profile version is chosen on the settings page.
  ui.profileVersionButton->hide();
  ui.versionLine->hide();
  ui.profileVersionWidget->hide();
  setDisplayLayout(false);
  ui.titleBarWidget->show();
  for (QWidget* w : {static_cast<QWidget*>(ui.gamutButton), static_cast<QWidget*>(ui.resultsButton),
                     static_cast<QWidget*>(ui.lutsButton), static_cast<QWidget*>(ui.baButton),
                     static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.beforeButton),
                     static_cast<QWidget*>(ui.afterButton)})
    w->hide();
  // The cast gives null for a model of another class; the printer-specific handlers test for that
  // and then skip their part or leave the work to the base view.
  printerModel_ = qobject_cast<PrinterIccProfileModel*>(model);
  // Connections by text are matched at run time, so the three-argument signature must stay the
  // same in the model's signal and this page's slot; the compiler will not notice a difference.
  assertConnect(model, SIGNAL(sgProfileCreationFinish(bool, const QString&, int)), this,
                SLOT(onProfileCreationFinish(bool, const QString&, int)), Qt::AutoConnection);
  assertConnect(model, SIGNAL(sgProfileLoaded()), this, SLOT(onProfileLoaded()), Qt::AutoConnection);
}

// The timer is a child of the page and goes with it.
PrinterIccProfileView::~PrinterIccProfileView() = default;

// ---- Building

void PrinterIccProfileView::on_createProfileButton_clicked() { onCreateAndSaveProfile(); }

void PrinterIccProfileView::on_cancelProfileButton_clicked() {
  profileModel()->cancelProfileCreation();
  // Polling stops at once, so no further percentage is shown while the build winds down.
  onRunProgressTimer(false);
  // The buttons come back when the model reports the end.
  ui.cancelProfileButton->setEnabled(false);
}

void PrinterIccProfileView::onRunProgressTimer(bool run) {
  if (!run) {
    endProgressTimer(progressTimer_);
    return;
  }
  // The connection is made anew for the timer renewed for this run, before it starts ticking once
  // a second.
  connect(renewProgressTimer(progressTimer_), &QTimer::timeout, this, &PrinterIccProfileView::onTimeout);
  progressTimer_->start(1000);
}

// Asks the SDK for the progress, since an optimisation and a profile build have separate counters.
// A value of 42 goes out as the number 42 and the text "42%". A negative value sends nothing and
// leaves the last display standing; a workflow kind not listed here reports 0.
void PrinterIccProfileView::onTimeout() {
  int progress = 0;
  switch (RunningWorkflow::kind()) {
  case WorkflowKind::PrinterProfileOptimization: progress = VantorSDKWrapper::instance()->optimizationProgress(); break;
  case WorkflowKind::PrinterProfileEasy:
  case WorkflowKind::PrinterProfilePro:
  case WorkflowKind::PrinterProfileREZ:
  case WorkflowKind::PrinterTransmissiveProfile:
  case WorkflowKind::PrinterTarvoTransmissiveProfile:
    progress = VantorSDKWrapper::instance()->profileBuildProgress();
    break;
  default: break;
  }
  if (progress < 0)
    return;
  emit sgUpdateProgressValue(progress);
  emit sgUpdateMetaInfo(QStringLiteral("%1%").arg(progress));
}

void PrinterIccProfileView::onProfileCreationFinish(bool result, const QString& message, int kvStatus) {
  IccProfileView::onProfileCreationFinish(result, kvStatus);
  emit sgWorkflowStepSetGreen(Step::IccProfile, result);
  // Success needs both result and status 0. Status 53 with a true result passes without an error
  // text, but the name is not taken over either. Everything else shows the error, for instance
  // true with 1, false with 53, or the model's own refusal with false and 1.
  if (kvStatus == 0 && result) {
    takeProfileName();
    WidgetHooks::assetsChanged();
  } else if (!(kvStatus == 53 && result)) {
    profileCreationErrorText(message, kvStatus);
  }
  onRunProgressTimer(false);
  // The refresh must follow takeProfileName: it refills the title label from the model, which by
  // then holds the title of the new profile.
  onUpdateView();
}

void PrinterIccProfileView::takeProfileName() {
  // For "Gloss.v2.icc" the name field shows the whole file name while the chart title becomes
  // "Gloss.v2": completeBaseName drops just the last suffix.
  const QFileInfo info(profileModel()->profilePath());
  ui.profileNameLineEdit->setText(info.fileName());
  if (printerModel_)
    printerModel_->setChartTitle(info.completeBaseName());
}

// ---- The workflows that start from the profile

void PrinterIccProfileView::startWithProfile(WorkflowKind workflowType) {
  // Just the path and the workflow kind are sent out; the receiver of the signal starts the
  // workflow. Without a profile the user is warned and no signal goes out.
  const QString path = profileModel()->profilePath();
  if (path.isEmpty()) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("No profile to load."));
    return;
  }
  emit sgStartIterativeProfileWithProfileName(path, workflowType);
}

void PrinterIccProfileView::onIterativeProfileClicked() { startWithProfile(WorkflowKind::PrinterProfileOptimization); }

void PrinterIccProfileView::onHoleyCheckerClicked() { startWithProfile(WorkflowKind::TabulaProof); }

// ---- The page's controls

void PrinterIccProfileView::on__enableCxfChk_clicked(bool checked) {
  IccProfileView::on__enableCxfChk_clicked(checked);
  // The choice is stored in the settings through the model, where loadProfileData later reads it
  // to pick the source of the patches.
  if (printerModel_)
    printerModel_->setIncludeCxfData(checked);
}

void PrinterIccProfileView::onSetMeasurementCalibration(int standard) {
  // Kept for later: the standard takes effect when loadProfileData next fills a chart.
  calibrationStandard_ = eDeviceCalibrationStandard(standard);
}

void PrinterIccProfileView::on_compareProfileButton_clicked() {
  profileList()->raise();
  profileList()->show();
}

void PrinterIccProfileView::onUpdateView() {
  if (!printerModel_) {
    IccProfileView::onUpdateView();
    return;
  }
  ui._titleLabel->setText(printerModel_->chartTitle());
  // Reading the name may store a proposal in the settings, so the first refresh with an empty name
  // already fixes it.
  ui.profileNameLineEdit->setText(printerModel_->profileName());
  // Refilling the box does not write a selection back to the model: the handler listens to
  // activated, which Qt sends for the user's choice and not for changes made by code.
  ui.cbHotFolder->clear();
  ui.cbHotFolder->addItems(printerModel_->hotFolders());
  ui.includecxfWidget->setVisible(RunningWorkflow::kind() != WorkflowKind::PrinterProfileEasy);
  // A path that is not in the list, such as the "None" placeholder, gives index -1 from findText,
  // and the box then shows no selection.
  ui.cbHotFolder->setCurrentIndex(
      ui.cbHotFolder->findText(printerModel_->hotFolderPath(), Qt::MatchExactly | Qt::MatchCaseSensitive));
  IccProfileView::onUpdateView();
  // Focus and selection come last so that typing replaces the proposed name straight away.
  ui.profileNameLineEdit->setFocus(Qt::OtherFocusReason);
  ui.profileNameLineEdit->selectAll();
}

// ---- Hot folders

void PrinterIccProfileView::updateHotFolderButtons() {
  // Removing needs a real folder: the button is off while the placeholder is selected or there is
  // no printer model.
  ui.btnHotFolferMinus->setEnabled(printerModel_ && printerModel_->isHotFolderSelected());
}

void PrinterIccProfileView::on_cbHotFolder_activated(QString text) {
  if (printerModel_)
    printerModel_->selectHotFolder(text);
  updateHotFolderButtons();
}

void PrinterIccProfileView::on_btnHotFolferPlus_clicked() {
  if (!printerModel_)
    return;
  const QString folder = WorkflowFileDialog::getExistingDirectory(this, tr("Select Folder"), QString());
  // An empty path means the dialog was cancelled, which ends without a message.
  if (folder.isEmpty())
    return;
  // Checked before the model is touched, so a refused folder is neither listed nor selected.
  if (!FolderUtils::instance()->isFolderWritable(folder)) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("The selected folder is not writable. Profile can not be saved to this folder."));
    return;
  }
  printerModel_->addHotFolder(folder);
  onUpdateView();
}

void PrinterIccProfileView::on_btnHotFolferMinus_clicked() {
  if (!printerModel_)
    return;
  // The entry shown in the box is the one removed; the model picks the next selection, which the
  // refresh then displays.
  printerModel_->removeHotFolder(ui.cbHotFolder->currentText());
  onUpdateView();
}

void PrinterIccProfileView::updateSystemLevelChoice() {
  IccProfileView::updateSystemLevelChoice();
  // The warning follows the same usability test on each update, so it goes away once a usable
  // folder is chosen.
  ui.hotFolderWarning->setVisible(!isHotFolderUsable());
}

// ---- Loading a profile

void PrinterIccProfileView::onProfileLoaded() {
  IccProfileView::onProfileLoaded();
  // The loaded file gives the page its name and the chart its title, just as a finished build
  // does.
  takeProfileName();
}

void PrinterIccProfileView::showLoadingError(const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), tr("Profile loading error"),
                         text);
}

// Fills a temporary chart from the profile and hands its Core patches on as a gamut. False means
// the document could not be opened, the patches could not be filled or the gamut was not added. An
// unreadable color space or missing measurement conditions show a message, add no gamut and still
// return true, so true does not prove that a gamut was added.
bool PrinterIccProfileView::loadProfileData(const QString& path, bool replaceAll) {
  int version = -1;
  const std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(path, version));
  if (!document) {
    showLoadingError(tr("Unsupported profile type."));
    return false;
  }
  TestChartInfo chart;
  // The standard is set before the chart is filled, so that it is in place when the patches are
  // read.
  chart.setCalibrationStandard(calibrationStandard_, RunningWorkflow::kind());
  bool filled = false;
  // With the CxF choice on, the chart comes from the measurements stored in the profile; otherwise
  // its Core patches are computed through the profile's AToB table.
  if (printerModel_ && printerModel_->includeCxfData()) {
    filled = document->loadTestChart(chart, RunningWorkflow::kind());
  } else {
    // Without its own data the profile's colours are read in the condition
    // the current chart was measured in.
    const QList<KvCT::Patch> current = printerModel_ ? printerModel_->measuredPatches() : QList<KvCT::Patch>();
    KvCT::MeasuredColorValue* first = nullptr;
    // The first patch's first measurement supplies the condition for the read, so a chart without
    // one ends here. The empty test must stay in front, because first() on an empty list is not
    // allowed.
    if (current.isEmpty() || !current.first().measuredColorByIndex(0, first) || !first) {
      showLoadingError(tr("Error loading data from profile."));
      return false;
    }
    UniStringHolder iccPath(path);
    filled = document->readProfileAToB(iccPath.handle(), chart.getCorePatches(), int(first->measurementCondition()));
  }
  if (!filled) {
    showLoadingError(tr("Error loading data from profile."));
    return false;
  }
  int colorSpace = -1;
  if (!document->profileColorSpace(colorSpace)) {
    showLoadingError(tr("Error reading colorspace."));
    return true;
  }
  KvCT::PatchList_t core = chart.getPatches(QStringLiteral("Core"), RunningWorkflow::session());
  KvCT::IlluminationModeList conditions;
  {
    KvCT::PatchVec patches(core);
    if (!patches.getMeasurementConditions(conditions)) {
      showLoadingError(tr("Cannot load this profile. No measurements found."));
      return true;
    }
  }
  return addChartGamut(chart, core, path, replaceAll);
}

bool PrinterIccProfileView::addChartGamut(TestChartInfo& chart, const KvCT::PatchList_t& patches,
                                          const QString& path, bool replaceAll) {
  // A chart without measured Core patches adds nothing and counts as done, not as an error.
  if (!chart.hasMeasuredCorePatches(RunningWorkflow::session()))
    return true;
  // Tells the gamut code whether the chart was measured in its own selected condition or just in
  // some other one.
  const bool ownCondition = chart.hasMeasuredCorePatchesForCondition(chart.getSelectedMeasurementCondition(), RunningWorkflow::session());
  if (!addExtraProfileGamut(patches, ownCondition, path, replaceAll))
    return false;
  // Redrawn just after a gamut was really added; a refusal returns before this.
  gamutWindow()->updateGL();
  return true;
}
