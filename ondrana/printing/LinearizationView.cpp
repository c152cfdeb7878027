/*
 * Moves linearisation measurements between the model and result files and tells the rest of the
 * program by signals how far the workflow has come. Create and Save both write through
 * saveResults; Import hands its file to onLinearizationMeasurementDropped, which also serves as
 * the slot for dropped files. The model may be null: saving then fails with a message, and no file
 * is read in. A result file that was read is stored as the last used one of the workflow kind, and
 * onIterativeLinearizationClicked starts the profiling from that entry.
 */
#include "printing/LinearizationView.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "printing/LinearizationForm.h"
#include "core/Logger.h"
#include "measurement/MeasurementDocumentReading.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace linearizationpage {

constexpr Step kMeasurementStep = Step::Measurement;
constexpr Step kLinearizationStep = Step::Linearization;
constexpr WorkflowKind kPrinterProfiling = WorkflowKind::PrinterProfilePro;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QString& resultSuffix() {
  static const QString suffix = QStringLiteral(".rxf");
  return suffix;
}

// Asked anew on each use, since the folder depends on the colour space of the current test chart.
// Callers append the file name directly, so the path has to end in a separator.
QString resultsFolder() { return WorkspaceUtilities::linearizationResultsPath(RunningWorkflow::testChartColorSpace()); }

void informError(const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                         LinearizationView::tr("Error"), text);
}

// A typed name stays inside the results folder: no folder part, no way up.
bool isPlainResultName(const QString& name) {
  // The two dots are searched for in the whole name, so "run..2" is refused while "run.2" passes.
  // Both kinds of slash are refused on every platform.
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QStringLiteral(".."));
}

}  // namespace linearizationpage

using namespace linearizationpage;

LinearizationView::LinearizationView(MeasurementModel* model)
    : QWidget(nullptr), ui_(std::make_unique<Ui::LinearizationForm>()), measurementModel(model) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("_linearizationView"));
  if (measurementModel) assertConnect(measurementModel, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  // Connected by hand because the slot's name does not begin with on_, so setupUi does not bind
  // it. SIGNAL and SLOT are matched by name at run time: after a rename the code still compiles,
  // but the connection fails.
  assertConnect(ui_->_btnCreate, SIGNAL(clicked()), this, SLOT(onCreateButtonClicked()));
  // Stays hidden until Create succeeds or a .rxf file is read in; onClearLinearizationMessage
  // hides it again.
  ui_->_linearizationSuccessLabel->hide();
}

// Defined here because deleting the form through unique_ptr needs its complete type, and the
// header only declares it.
LinearizationView::~LinearizationView() = default;

void LinearizationView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit sgEnableStartButton(true);
  onUpdateView();
}

void LinearizationView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitReflection();
}

// Create is enabled only while the chart has measured colours. Without a chart the heading keeps
// its last text.
void LinearizationView::onUpdateView() {
  TestChartInfo* chart = measurementModel ? measurementModel->testChartInfo() : nullptr;
  ui_->_btnCreate->setEnabled(chart && chart->hasMeasuredColor());
  if (chart) ui_->_linearizationLabel->setText(chart->getTitle());
  fitReflection();
}

void LinearizationView::fitReflection() {
  ReflectionContainerWidget* container = ui_->_reflectionContainerWidget;
  // With a curve area 454 wide, w is 424: content 300 high gives a container 300 wide, content 600
  // high gives 424. The outer max turns a negative width into 0.
  const int w = ui_->_linearizationCurveWidget->width() - 30;
  const int h = container->contentSize().height();
  container->setFixedWidth(std::max(0, std::min(w, h)));
  container->repaintReflection();
}

bool LinearizationView::saveResults(const QString& path) {
  if (!measurementModel) return false;
  // The wait cursor ends with this method, so the callers' error boxes open with the normal
  // cursor.
  ScopedWaitCursor wait;
  const bool saved = measurementModel->saveMeasurementFile(path);
  if (saved) emit sgEnableIterativeWorkflow(true);
  return saved;
}

void LinearizationView::onCreateButtonClicked() {
  const QString name = ui_->_linearizationNameLineEdit->text();
  if (!isPlainResultName(name)) {
    logError(LOG_LOCATION, QStringLiteral("Linearization name refused: %1").arg(name));
    informError(tr("Unable to save linearization results") + QStringLiteral("\n\n") +
                tr("The file name must not contain a folder: %1").arg(name));
    return;
  }
  const QString path = QDir::toNativeSeparators(resultsFolder() + name + resultSuffix());
  if (!saveResults(path)) {
    informError(tr("Unable to save linearization results"));
    return;
  }
  emit sgRebuildAssetView(RunningWorkflow::kind());
  emit sgWorkflowStepSetGreen(kLinearizationStep, true);
  ui_->_linearizationSuccessLabel->show();
}

// The step says which page the button press is meant for; other steps are ignored. The proposed
// name comes from the heading, not from the line edit that Create uses. An empty path from the
// dialog ends the method without a message.
void LinearizationView::onSaveButtonPressed(Step step) {
  if (step != kLinearizationStep) return;
  QString name = ui_->_linearizationLabel->text();
  if (name.isEmpty()) name = tr("My linearization");
  name += resultSuffix();
  const QString path = WorkflowFileDialog::getSaveFileName(this, tr("Save linearization results"),
                                                           resultsFolder() + name,
                                                           tr("Linearization results files (*%1)").arg(resultSuffix()));
  if (path.isEmpty()) return;
  if (!saveResults(path)) {
    informError(tr("Unable to save linearization Results"));
    return;
  }
  emit sgRebuildAssetView(RunningWorkflow::kind());
}

void LinearizationView::onImportButtonPressed(Step step) {
  if (step != kLinearizationStep) return;
  const QString path = WorkflowFileDialog::getOpenFileName(this, tr("Select Linearization Result"), resultsFolder(),
                                                           tr("Linearization Result (*.rxf )"));
  if (!path.isEmpty()) onLinearizationMeasurementDropped(path);
}

void LinearizationView::onLinearizationMeasurementDropped(const QString& filePath) {
  // A path without a leading slash gets one: data/a.rxf becomes /data/a.rxf.
  const QString path = filePath.startsWith(QLatin1Char('/')) ? filePath : QStringLiteral("/") + filePath;
  {
    // Only tests that the file can be opened; the block closes it again before a reader gets the
    // path. On failure the model is left as it was.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                                tr("Unable to load linearization Results"));
      return;
    }
  }
  if (!measurementModel) return;
  ScopedWaitCursor wait;
  QString errorText;
  bool read = false;
  // The document's own box named the damage: the user is told once.
  bool told = false;
  // A CGATS text goes on to the common steps at the end, but unlike a result file it is not copied
  // to the assets, not stored as last used and does not mark the linearisation step.
  if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
    if (measurementModel->loadCgatsFile(path) != 0) return;  // the model has reported it
    read = true;
  } else if (path.endsWith(resultSuffix(), Qt::CaseInsensitive)) {
    read = measurementfiles::readMeasurementDocument(
        *measurementModel,
        [&path] {
          int version = 0;
          return Cxf3MeasurementFile::open(path, version);
        },
        errorText, path, &told);
    // Offered for the assets only once read: a broken file must not replace
    // one of the same name there.
    const int colorSpace = RunningWorkflow::testChartColorSpace();
    const WorkflowKind kind = RunningWorkflow::kind();
    // A failed copy only leaves out the asset rebuild; the reading still counts as successful.
    if (read &&
        WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::linearizationMeasurementsPath(colorSpace), filePath))
      emit sgRebuildAssetView(kind);
    if (read) {
      WorkflowSettings::instance()->setLastUsedFile(kind, path);
      emit sgWorkflowStepSetGreen(kLinearizationStep, true);
      ui_->_linearizationSuccessLabel->show();
    }
  }
  // Also reached with any other file extension: neither branch ran, so read is still false and
  // errorText is empty. The wait cursor is taken back before the box opens, because the box waits
  // for the user.
  if (!read) {
    wait.restore();
    if (!told)
      WorkFlow::showError(tr("Invalid measurement file: \n\n%1\n\n%2").arg(path, errorText));
    return;
  }
  emit sgEnableIterativeWorkflow(true);
  // Only the last extension is cut off: chart.v2.rxf gives chart.v2, and Create would then write
  // chart.v2.rxf to the results folder.
  ui_->_linearizationNameLineEdit->setText(QFileInfo(path).completeBaseName());
  emit sgWorkflowStepSetGreen(kMeasurementStep, true);
}

void LinearizationView::onIterativeLinearizationClicked() {
  emit sgStartIterativeProfileWithProfileName(WorkflowSettings::instance()->lastUsedFile(RunningWorkflow::kind()),
                                              kPrinterProfiling);
}

void LinearizationView::onClearLinearizationMessage() { ui_->_linearizationSuccessLabel->hide(); }

// The flag decides, not the button's check state. Setting the check state in code does not emit
// clicked(), so it would put the two out of step.
void LinearizationView::on__linearizationNameButton_clicked() {
  const bool wasExpanded = nameSectionExpanded;
  nameSectionExpanded = !nameSectionExpanded;
  if (wasExpanded)
    ui_->_linearizationNameWidget->hideCollapsed();
  else
    ui_->_linearizationNameWidget->showExpanded();
}
