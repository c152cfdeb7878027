// Display and projector settings files and ICC profiles on the display
// options page: import, save, drops and the files the asset tree hands over.

#include "displayprofile/DisplayProfileOptionsView.h"

#include "core/Product.h"
#include "displayprofile/DisplayOptionsPageRules.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace {
// The step of this page in the display and projector workflows.
constexpr Step kOptionsStep = Step::DisplayProfileOptions;
}  // namespace

// A dropped file and one handed over by the asset tree take the same route from here, so both get
// the same checks and messages. The kind is judged from the path; a file of neither kind is
// ignored without a message.
void DisplayProfileOptionsView::onLoadInDisplayProfileOptionsPage(const QString& filePath) {
  switch (DisplayOptionsPageRules::optionsFileKind(filePath)) {
    case DisplayOptionsPageRules::OptionsFileKind::DisplaySettings: onDisplayProfileOptionsDropped(filePath); break;
    case DisplayOptionsPageRules::OptionsFileKind::IccProfile: onIccProfileDropped(filePath); break;
    case DisplayOptionsPageRules::OptionsFileKind::None: break;
  }
}

// Accepts whatever is dragged in, without looking at its content. The sorting out is left to
// dropEvent, so an unusable file shows the accepting cursor and then does nothing when dropped.
void DisplayProfileOptionsView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

// Takes one file per drop: with several files dragged together, the first URL counts and the
// others are ignored.
void DisplayProfileOptionsView::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasUrls() || data->urls().isEmpty())
    return;
  // The URL decodes its own path: cutting its text would keep escapes such
  // as "%20" and lose other hosts' paths.
  const QString path = DisplayOptionsPageRules::droppedLocalPath(data->urls().constFirst());
  // An empty path means the URL gave no usable local file, and the page stays as it is.
  if (!path.isEmpty())
    onLoadInDisplayProfileOptionsPage(path);
}

// Shared tail of both ways to load options. The caller passes the model's loader as a member
// pointer and the text to show on failure, so title, step state and remembered targets are treated
// alike for settings files and ICC profiles. Returns true only when the model took the file.
bool DisplayProfileOptionsView::loadIntoOptions(const QString& path,
                                                bool (DisplayProfileOptionsModel::*load)(const QString&),
                                                const QString& failure) {
  // Held in an optional so that the wait cursor can be taken off early on the failure path; on
  // success it goes when the function returns.
  std::optional<OverrideCursor> cursor(std::in_place, Qt::WaitCursor);
  if ((model->*load)(path)) {
    // The basic workflow keeps its title. Elsewhere the title becomes the file name without its
    // last suffix: "Studio.v2.dpxf" gives "Studio.v2".
    if (RunningWorkflow::kind() != WorkflowKind::BasicDisplayProfile) {
      titleString = QFileInfo(path).completeBaseName();
      ui->displayProfileOptionsTitleLabel->setText(titleString);
    }
    emit sgWorkflowStepSetGreen(kOptionsStep, true);
    // A change the user takes back later returns to the file's targets,
    // not to those before it.
    takeTargetsOfTheReadings();
    return true;
  }
  // The message box waits for the user, so the wait cursor has to be gone before it opens.
  cursor.reset();
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), failure);
  return false;
}

void DisplayProfileOptionsView::onDisplayProfileOptionsDropped(const QString& displayProfileOptionsPath) {
  // Read once, so the folder the file is copied to and the asset view that is rebuilt belong to
  // the same workflow. Anything but the projector workflow uses the display folder.
  const WorkflowKind workflowType = RunningWorkflow::kind();
  const QString folder = workflowType == WorkflowKind::ProjectorProfile
                             ? WorkspaceUtilities::projectorProfileOptionsPath()
                             : WorkspaceUtilities::displayProfileOptionsPath();
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (loadIntoOptions(displayProfileOptionsPath, &DisplayProfileOptionsModel::loadDisplaySettings,
                      tr("Cannot load display settings file.")) &&
      WorkspaceUtilities::copyFileToAssets(folder, displayProfileOptionsPath))
    emit sgRebuildAssetView(workflowType);
}

// The profile must suit the current workflow and the chart's color space before the model sees it.
// Unlike a settings file, it is not copied to the assets here.
void DisplayProfileOptionsView::onIccProfileDropped(const QString& profilePath) {
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profilePath, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  loadIntoOptions(profilePath, &DisplayProfileOptionsModel::loadDisplaySettingsFromProfile, tr("Cannot load profile"));
}

void DisplayProfileOptionsView::onImportButtonPressed(Step workflowStep) {
  // The request carries the step it is meant for; one for another page must not open a dialog
  // here.
  if (workflowStep != kOptionsStep)
    return;
  QString path;
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::ProjectorProfile:
      path = WorkflowFileDialog::getOpenFileName(this, tr("Select projector settings"),
                                                 WorkspaceUtilities::projectorProfileOptionsPath(),
                                                 tr("Projector settings (*.ppxf )"));
      break;
    case WorkflowKind::DisplayProfile:
      path = WorkflowFileDialog::getOpenFileName(this, tr("Select display settings"),
                                                 WorkspaceUtilities::displayProfileOptionsPath(),
                                                 tr("Display settings (*.dpxf )"));
      break;
    // Other workflows, the basic one among them, have no settings file to import on this page.
    default: return;
  }
  // A cancelled dialog gives an empty path. A chosen file goes the way of a dropped one, so
  // importing also copies it to the assets.
  if (!path.isEmpty())
    onDisplayProfileOptionsDropped(path);
}

void DisplayProfileOptionsView::onSaveButtonPressed(Step workflowStep) {
  if (workflowStep != kOptionsStep)
    return;
  const WorkflowKind workflowType = RunningWorkflow::kind();
  QString path;
  if (workflowType == WorkflowKind::DisplayProfile) {
    const QString extension = QStringLiteral(".dpxf");
    // The page title is the proposed file name: "Studio" is offered as "Studio.dpxf". Folder and
    // title are joined as they are, so the folder path has to end with its own separator.
    path = WorkflowFileDialog::getSaveFileName(
        this, tr("Save file"),
        WorkspaceUtilities::displayProfileOptionsPath() + ui->displayProfileOptionsTitleLabel->text() + extension,
        tr("Display settings files (*%1)").arg(extension));
  } else if (workflowType == WorkflowKind::ProjectorProfile) {
    const QString extension = QStringLiteral(".ppxf");
    path = WorkflowFileDialog::getSaveFileName(
        this, tr("Save file"),
        WorkspaceUtilities::projectorProfileOptionsPath() + ui->displayProfileOptionsTitleLabel->text() + extension,
        tr("Projector settings files (*%1)").arg(extension));
  } else {
    return;
  }
  if (path.isEmpty())
    return;
  std::optional<OverrideCursor> cursor(std::in_place, Qt::WaitCursor);
  // Title and options take the new name only after the file is written, so a failed or cancelled
  // save leaves the old name on the page.
  if (model->saveDisplaySettings(path)) {
    titleString = QFileInfo(path).completeBaseName();
    model->options()->name = titleString;
    ui->displayProfileOptionsTitleLabel->setText(titleString);
    emit sgRebuildAssetView(workflowType);
    return;
  }
  cursor.reset();
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                         tr("Unable to save display settings."));
}
