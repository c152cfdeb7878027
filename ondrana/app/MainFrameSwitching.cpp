// Entering a workflow kind and showing the page of a step: the preparations
// of each kind, the page, title and page-data controls of each step, the
// Next/Back/Home buttons and the help topic of the step.
//
// The frame calls a page's or model's operations on its class, on the object
// in its member of the page table. A model that is missing is passed over; a
// page that is missing leaves the page area empty and is logged once per
// visit.

#include "app/MainFrame.h"
#include "charts/TestChartModel.h"
#include "patchsets/PatchSetView.h"
#include "measurement/MeasurementModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "display/DisplayUniformityInfo.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayControllers.h"
#include "app/DisplayModelFactory.h"
#include "analysis/DataAnalysisModel.h"
#include "assets/AssetsModel.h"
#include "app/FrameSteps.h"
#include "printing/PatchWedgeView.h"
#include "printing/ReferenceQASettingsView.h"
#include "measurement/MeasurementWidgetForm.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/LightingParametersView.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"

#include "app/Customization.h"
#include "instruments/DeviceIdentifiers.h"
#include "app/HelpView.h"
#include "app/LandingsView.h"
#include "core/Logger.h"
#include "settings/MainFrameFlags.h"
#include "settings/MessagePresenter.h"
#include "app/MainFramePageMakers.h"
#include "settings/SlidingStackedWidget.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "workflow/WorkflowView.h"
#include "widgets/iPhotoButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

// The event a page receives, synchronously, when the page area leaves it.
constexpr QEvent::Type kSwitchPageLeftEvent = QEvent::Type(1001);

// Pages of the left pane's stack.
constexpr int kSwitchAssetsPage = 0;
constexpr int kSwitchMyWorkflowPage = 3;
constexpr int kSwitchHelpPage = 5;
constexpr int kSwitchPatchViewerPage = 6;

// The status bar's workflow-file buttons as onEnableWorkflowButton names them.
constexpr int kSwitchLoadWorkflowButton = 1;
constexpr int kSwitchSaveWorkflowButton = 2;

template <class Value>
bool switchContains(const std::vector<Value>& values, Value value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

void switchSetVisible(QWidget* widget, bool visible) {
  if (widget) widget->setVisible(visible);
}

void switchSetEnabled(QWidget* widget, bool enabled) {
  if (widget) widget->setEnabled(enabled);
}

QString switchTr(const char* text) { return text ? MainFrame::tr(text) : QString(); }

// The test-chart record a model holds; null while the model was not made.
template <class Model>
TestChartInfo* switchChartRecordOf(const QPointer<Model>& model) {
  return model ? model->testChartInfo() : nullptr;
}

// The measurement page host takes the current instrument.
void switchUpdateDeviceView(const MainFrame* frame) {
  if (auto* form = frame->pages().measurementWidgetForm.data())
    form->onUpdateDeviceView();
}

Step switchCurrentStep() {
  WorkflowModel* model = WorkflowModel::instance();
  return model ? model->step() : Step::Unknown;
}

} // namespace

using namespace framesteps;

std::vector<FramePageRef> MainFrame::stepPages() {
  std::vector<FramePageRef> pages;
  for (const StepRow& row : stepRows())
    for (const FramePageRef& page : {row.page, row.otherPage})
      if (page.object && std::none_of(pages.begin(), pages.end(),
                                      [&](const FramePageRef& kept) { return kept.object == page.object; }))
        pages.push_back(page);
  return pages;
}

// ---- Entering a workflow kind

void MainFrame::onWorkFlowTypeChanged(WorkflowKind kind, int colorSpace) {
  QList<DisplayInfo> displays;
  if (!Customization::instance()->availableDisplays(displays)) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           QCoreApplication::applicationName(), Customization::instance()->noDisplaysMessage());
    return;
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The cursor comes back however the change ends; a missing workflow object
  // leaves by exception.
  struct CursorRestore {
    ~CursorRestore() { QApplication::restoreOverrideCursor(); }
  } cursorRestore;

  gEnteredWorkflowType = toNumber(kind);
  if (kind != WorkflowKind::Unknown) {
    WorkflowModel::setWorkflowType(kind, colorSpace);
    if (WorkflowModel* model = WorkflowModel::instance()) model->announceWorkflowType();
    if (auto* assets = _pages.assetsModel.data())
      emit assets->sgRebuildAssetView(WorkflowModel::workflowKind());
    showStep(prepareWorkflowKind(kind, colorSpace));
    switchSetVisible(_assetsButton, true);
    switchSetVisible(_homeButton, true);
    _initializePatches = true;
  }

  const bool easy = WorkflowSettings::instance()->useEasyMode();
  _workflowFrame->showDragIntro(easy);
  gHelpPaneShown = easy;
  switchSetVisible(_helpButton, !easy);
  switchSetVisible(_assetsButton, !easy);
  if (!easy) {
    leftAssetStackWidget->slideInIdx(kSwitchAssetsPage, SlidingStackedWidget::Automatic);
    switchSetVisible(_helpButton, true);
  }

  using K = WorkflowKind;
  static const std::vector<WorkflowKind> kindsWithoutWorkflowFiles = {
      K::DisplayQA,      K::DisplayUniformity, K::ProjectorQA,     K::TabulaProof,
      K::Lighting,       K::PatchSetEditor,    K::LoadCalibration, K::AdvancedCalibrationEditor};
  const bool workflowFiles = !WorkflowSettings::instance()->useEasyMode() &&
                             !switchContains(kindsWithoutWorkflowFiles, kind);
  switchSetVisible(_loadWorkflowButton, workflowFiles);
  switchSetVisible(_saveWorkflowButton, workflowFiles);

  _workflowFrame->startFirstStep(false);
  updateNavigationButtons();

  if (easy) {
    gHelpPaneShown = true;
    leftAssetStackWidget->slideInIdx(kSwitchHelpPage, SlidingStackedWidget::Automatic);
  }
}

Step MainFrame::prepareWorkflowKind(WorkflowKind kind, int colorSpace) {
  const KindRow* row = kindRow(kind);
  if (!row) return Step::Unknown;
  if (row->prepare) row->prepare(*this, {kind, colorSpace, _initializePatches});
  return row->firstStep;
}

// ---- Showing the page of a step

void MainFrame::onWorkflowButtonPressed(Step step) { showStep(step); }

void MainFrame::showStep(Step step) {
  if (WorkflowModel* model = WorkflowModel::instance()) model->setCurrentStep(step);
  _currentStep = step;

  // The page being left hears of it first and may finish its work; it lives
  // on, kept by the frame, until the frame goes.
  if (QWidget* leaving = _scrollArea->widget()) {
    if (leaving != scrollAreaWidgetContents) {
      QEvent left(kSwitchPageLeftEvent);
      QCoreApplication::sendEvent(leaving, &left);
    }
    _scrollArea->takeWidget();
    leaving->hide();
    leaving->setParent(this);
    leaving->hide();
  }

  _titleWidget->show();
  _resultsWidget->hide();

  const WorkflowKind kind = WorkflowModel::workflowKind();
  static const WorkflowKind kindsWithoutPageData[] = {WorkflowKind::BasicDisplayProfile,
                                                      WorkflowKind::BasicProjectorProfile,
                                                      WorkflowKind::PrinterProfileEasy,
                                                      WorkflowKind::BasicScannerProfile,
                                                      WorkflowKind::Lighting,
                                                      WorkflowKind::PrinterTransmissiveProfile,
                                                      WorkflowKind::PrinterTarvoTransmissiveProfile};
  bool backShown = true;
  if (std::find(std::begin(kindsWithoutPageData), std::end(kindsWithoutPageData), kind) !=
      std::end(kindsWithoutPageData)) {
    frame->hide();
    _settingsLabel->hide();
    frame_2->hide();
    _importButton->hide();
    _saveButton->hide();
    switchSetEnabled(_loadWorkflowButton, false);
    switchSetEnabled(_saveWorkflowButton, false);
    backShown = kind != WorkflowKind::Lighting;
  } else {
    frame->hide();
    _settingsLabel->show();
    frame_2->hide();
    _importButton->setText(tr("Load"));
    _importButton->setStyleSheet(QStringLiteral("mac_btn_left"));
    _importButton->show();
    _saveButton->show();
    switchSetEnabled(_loadWorkflowButton, true);
    switchSetEnabled(_saveWorkflowButton, true);
    adjustLeftPaneForStep(step);
  }

  _lockButton->hide();
  _lblWriteProtect->hide();
  _workflowFrame->show();
  _workflowActionFrame->show();

  // The landing page has no title bar, pane or navigation of its own.
  const StepRow* row = stepRow(step);
  const bool landing = row && (row->flags & kLanding) && qobject_cast<QWidget*>(row->page.of(_pages));
  backShown = showStepPage(step, kind, backShown);
  if (landing) return;

  updateNavigationButtons();
  _backButton->setVisible(backShown);
  _backLabel->setVisible(backShown);
  updateHelpForStep();
}

bool MainFrame::showStepPage(Step step, WorkflowKind kind, bool backShown) {
  const StepRow* row = stepRow(step);
  if (!row) {
    showNoPage();
    return backShown;
  }
  if (row->error) {
    logError(LOG_LOCATION, QString::fromLatin1(row->error));
    return backShown;
  }

  const bool other = switchContains(row->otherKinds, kind);
  const FramePageRef& page = other && row->otherPage.object ? row->otherPage : row->page;
  const unsigned flags = other ? (row->otherFlags | (row->flags & kNoBack)) : row->flags;

  if (row->extra == StepExtra::UpdateDeviceViewFirst)
    switchUpdateDeviceView(this);

  QObject* pageObject = page.of(_pages);
  if (!pageObject && step == Step::PatchSet && !other) pageObject = remakePatchSetView();
  QWidget* pageWidget = qobject_cast<QWidget*>(pageObject);
  const bool scanningTable = row->extra == StepExtra::ScanningTableStep;
  if (scanningTable ? !pageObject : !pageWidget) {
    logError(LOG_LOCATION, QStringLiteral("MainFrame: the page %1 of step %2 is missing")
                               .arg(QLatin1String(page.name))
                               .arg(toNumber(step)));
    showNoPage();
    return backShown;
  }
  if (scanningTable) {
    // The scanning-table workflow sets title, line 2 and page itself.
    if (auto* table = qobject_cast<Tarvo3TransmissiveWorkflow*>(pageObject))
      table->showStep(step, _titleLabel, _titleLabelLine2, _scrollArea);
    return backShown;
  }

  if (flags & kLanding) {
    _titleWidget->hide();
    _workflowFrame->hide();
    _workflowActionFrame->hide();
    _importButton->hide();
    _saveButton->hide();
  }

  if (other && row->otherTitleText)
    _titleLabel->setText(StringsFactory::instance()->*(row->otherTitleText));
  else if (other && row->otherTitle)
    _titleLabel->setText(switchTr(row->otherTitle));
  else if (row->title)
    _titleLabel->setText(switchTr(row->title));
  // A step without a line of its own shows none: what an earlier step or the
  // form left there ("Profile Settings" under a print-QA reference) misleads.
  _titleLabelLine2->setText(row->line2 ? switchTr(row->line2) : QString());

  if (flags & kHidePageData) {
    _settingsLabel->hide();
    _importButton->hide();
    _saveButton->hide();
  }
  if (flags & kShowPageData) {
    _settingsLabel->show();
    _importButton->show();
    _saveButton->show();
  }
  if (flags & kShowSettingsLabel) _settingsLabel->show();
  if (flags & kHideSettingsLabel) _settingsLabel->hide();
  if (flags & kImportReference) _importButton->setText(tr("Import Reference"));
  if (flags & kImportSingle) _importButton->setStyleSheet(QStringLiteral("mac_btn_single"));
  if (flags & kShowImport) _importButton->show();
  if (flags & kHideImport) _importButton->hide();
  if (flags & kImportIfCanImport) _importButton->setVisible(WorkFlow::getInstance()->canImport(step));
  if (flags & kShowSave) _saveButton->show();
  if (flags & kHideSave) _saveButton->hide();
  if (flags & kShowResults) _resultsWidget->show();
  if (flags & kNoBack) backShown = false;

  switch (row->extra) {
  case StepExtra::LightingInstrument: {
    TestChartInfo* chart = switchChartRecordOf(_pages.testChartModel);
    const int instrument = chart ? chart->instrumentKind() : -1;
    const std::string& identifier =
        instrument == 0 || instrument == 1 ? KorvelDevice::kKvDeviceIdentifierZaDav3() : KorvelDevice::kKvDeviceIdentifierZaDav();
    if (auto* lighting = qobject_cast<LightingParametersView*>(pageObject))
      lighting->setupAmbientMeasurement(QString::fromStdString(identifier));
    break;
  }
  case StepExtra::ViewingLightInstrument:
    if (auto* lighting = qobject_cast<LightingParametersView*>(pageObject))
      lighting->setupAmbientMeasurement(QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav3()));
    break;
  case StepExtra::QAReportTitle: {
    QString title;
    if (kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA) {
      if (TestChartInfo* chart = switchChartRecordOf(_pages.displayQAMeasurementModel))
        title = chart->getTitle();
    } else if (kind == WorkflowKind::PrinterQA) {
      // The measurement model is the program's own class: its record is read directly.
      auto* measurement = _pages.measurementModel.data();
      if (TestChartInfo* chart = measurement ? measurement->testChartInfo() : nullptr)
        title = chart->getTitle();
    } else {
      title = tr("QA Report");
    }
    if (TestChartInfo* chart = switchChartRecordOf(_pages.qAReportModel))
      chart->setTitle(title);
    break;
  }
  case StepExtra::ComparisonTitle:
    if (TestChartInfo* chart = switchChartRecordOf(_pages.dataCompareModel))
      chart->setTitle(tr("Data Analysis"));
    break;
  default:
    break;
  }

  _scrollArea->setWidget(pageWidget);
  pageWidget->show();

  if (row->extra == StepExtra::Repaint) pageWidget->repaint();
  if (row->extra == StepExtra::UpdateDeviceViewAfter)
    switchUpdateDeviceView(this);
  return backShown;
}

void MainFrame::showNoPage() {
  _currentStep = Step::Unknown;
  _titleWidget->hide();
  _titleLabel->setText(tr(""));
}

QObject* MainFrame::remakePatchSetView() {
  QObject* view = keepPage(FRAME_PAGE(patchSetView), framepages::makePatchSetView(this));
  if (view)
    connectPatchSetView();
  return view;
}

void MainFrame::adjustLeftPaneForStep(Step step) {
  if (step <= Step::LandingsPage) return;
  const int shown = leftAssetStackWidget->currentIndex();
  if (shown == kSwitchMyWorkflowPage) {
    leftAssetStackWidget->slideInIdx(kSwitchAssetsPage, SlidingStackedWidget::Automatic);
    switchSetVisible(_assetsButton, true);
    switchSetVisible(_homeButton, true);
    switchSetVisible(_helpButton, true);
  } else if (step != Step::PatchSet && step != Step::TestChart && step != Step::Measurement &&
             shown == kSwitchPatchViewerPage) {
    leftAssetStackWidget->slideInIdx(kSwitchAssetsPage, SlidingStackedWidget::Automatic);
  }
}

// ---- Next, Back, Home and the page-data buttons

void MainFrame::updateNavigationButtons() {
  // Each word under a step button keeps the room of the widest word it can
  // show: it reads whole on a step's first paint, before the row is laid out
  // again for a new word, and the buttons keep their places between steps.
  const QString words[] = {tr("Previous"), tr("Next"), tr("Home")};
  for (QLabel* label : {_backLabel, _nextLabel}) {
    int widest = 0;
    for (const QString& word : words)
      widest = qMax(widest, label->fontMetrics().horizontalAdvance(word));
    const QMargins margins = label->contentsMargins();
    label->setMinimumWidth(widest + margins.left() + margins.right() + 2 * label->frameWidth());
  }
  if (_workflowFrame->hasNextStep()) {
    _nextButton->setStyleSheet(QStringLiteral("wizard_btn_next"));
    _nextLabel->setText(tr("Next"));
  } else {
    _nextButton->setStyleSheet(QStringLiteral("wizard_btn_home"));
    _nextLabel->setText(tr("Home"));
  }
  if (_workflowFrame->hasPreviousStep()) {
    _backLabel->setText(tr("Previous"));
    _backButton->setStyleSheet(QStringLiteral("wizard_btn_back"));
  } else {
    _backButton->setStyleSheet(QStringLiteral("wizard_btn_home"));
    _backLabel->setText(tr("Home"));
  }
}

void MainFrame::on__backButton_clicked() {
  // Back that reads "Home" is Home: it asks as Home asks, and the steps stay
  // when the user stays.
  if (!_workflowFrame->hasPreviousStep())
    onHomeButtonClicked();
  else
    _workflowFrame->goToPreviousStep();
  updateNavigationButtons();
}

void MainFrame::on__nextButton_clicked() {
  // The handheld film chart's scan goes on behind the next step: Next from
  // a chart measured in part asks as Home does. A chart read whole goes on
  // unasked, its readings staying with the workflow.
  if (_currentStep == Step::TransmissiveMeasurement1 && MeasurementWidgetForm::measurementUnfinished() &&
      MeasurementWidgetForm::askToStayOnUnfinishedChart())
    return;
  // So the second chart's: unread rows are no profile's readings.
  if (_currentStep == Step::TransmissiveMeasurement2 &&
      MeasurementWidgetForm::measurementUnfinished(QString(KvCT::kPatchKindSecondChart)) &&
      MeasurementWidgetForm::askToStayOnUnfinishedChart(QString(KvCT::kPatchKindSecondChart)))
    return;
  // The handheld film route reads its charts over the light box's template:
  // Next past a template not read whole asks as a chart read in part does.
  if (_currentStep == Step::TransmissiveLightSource && MeasurementWidgetForm::askToStayOnUnreadLightBox())
    return;
  // Next that reads "Home" is Home, with one question: the leave question
  // where readings no file keeps would go, else the pane's own offer to
  // build the profile first.
  if (!_workflowFrame->hasNextStep()) {
    const int asked = MeasurementWidgetForm::readingsQuestionsAsked();
    if (MeasurementWidgetForm::confirmLeaving() &&
        (MeasurementWidgetForm::readingsQuestionsAsked() != asked || _workflowFrame->confirmLeaveWorkflow()))
      leaveForTheLandingPage(true);
  } else {
    _workflowFrame->goToNextStep();
  }
  updateNavigationButtons();
}

void MainFrame::on__importButton_clicked() { emit sgImportButtonPressed(_currentStep); }

void MainFrame::on__saveButton_clicked() { emit sgSaveButtonPressed(_currentStep); }

void MainFrame::onHomeButtonClicked() { leaveForTheLandingPage(); }

bool MainFrame::leaveForTheLandingPage(bool asked) {
  // Every way out of a workflow comes here, and what it measured goes only
  // here, after the question (unless the door asked it already): readings
  // that no file keeps are the user's to keep.
  const bool onLandingPage = switchCurrentStep() == Step::LandingsPage;
  if (!onLandingPage && !asked && !MeasurementWidgetForm::confirmLeaving()) return false;
  splitter->setStyleSheet(QStringLiteral("splitterHorWorkflow"));
  if (_scannerProWorkflow) {
    WorkflowSettings::instance()->setUseEasyMode(false);
    _scannerProWorkflow = false;
  }
  if (onLandingPage) return true;
  // The monitor's settings of before go with the profile of before: a run
  // that no saved profile keeps leaves the monitor as it found it.
  DisplayControllers::putBackSettingsOfBefore();

  _workflowFrame->showDragIntro(false);
  gHelpPaneShown = false;
  switchSetVisible(_helpButton, true);
  switchSetVisible(_assetsButton, true);
  showStep(Step::LandingsPage);
  applyCustomization();
  restoreDeviceSelection();
  if (_helpButton) _helpButton->setPressed(false);
  switchSetVisible(_assetsButton, false);
  switchSetVisible(_homeButton, false);

  if (TestChartInfo* chart = switchChartRecordOf(_pages.testChartModel))
    chart->reset();
  if (auto* options = _pages.displayProfileOptionsModel.data())
    options->resetDisplayMeasurementInfo();
  // The display check left goes with the workflow, and a uniformity grid
  // left at Home: the next entry starts afresh.
  if (DisplayQAReferenceInfo* check = _displayModelFactory ? _displayModelFactory->qaReferenceInfo() : nullptr)
    check->displayPatches.clear();
  forgetUnsavedRuns();
  if (DisplayUniformityInfo* grid = _displayModelFactory ? _displayModelFactory->uniformityInfo() : nullptr)
    grid->measurements.clear();
  return true;
}

void MainFrame::forgetUnsavedRuns() {
  // What the display records hold now is what a file holds: the leave
  // question reads it as kept until a reading changes.
  if (DisplayMeasurementInfo* run = _displayModelFactory ? _displayModelFactory->measurementInfo() : nullptr)
    run->keepReadingsAsTheyStand();
  if (DisplayQAReferenceInfo* check = _displayModelFactory ? _displayModelFactory->qaReferenceInfo() : nullptr)
    check->keepCheckAsItStands();
  if (DisplayUniformityInfo* grid = _displayModelFactory ? _displayModelFactory->uniformityInfo() : nullptr)
    grid->keepGridAsItStands();
}

void MainFrame::onPrinterProfileLoaded() {
  const WorkflowKind kind = WorkflowModel::workflowKind();
  const bool film =
      kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile;
  PrinterIccProfileModel* profile =
      film ? _pages.transmissiveIccProfileModel.data() : _pages.printerIccProfileModel.data();
  if (!profile) return;
  MeasurementWidgetForm::keepWhatAProfileReadsBack(profile->profilePath(),
                                                   profile->profileBuilt() && profile->includeCxfData());
}

void MainFrame::onHomeButtonPressed() { leaveForTheLandingPage(); }

bool MainFrame::mayReplaceReadings() { return MeasurementWidgetForm::confirmLeaving(); }

bool MainFrame::mayPassStep(Step step) {
  if (step == Step::Measurement && WorkflowModel::workflowKind() == WorkflowKind::PrinterQA)
    return MeasurementWidgetForm::askForTheWholeWedgeIfNotRead();
  if (step == Step::PrinterQAReference)
    if (auto* reference = _pages.referenceQASettingsView.data()) return reference->askForReferenceIfNone();
  return true;
}

void MainFrame::onWorkflowFileRead(bool read) {
  // The file's readings replaced the run's: nothing unsaved is left of it.
  if (read) forgetUnsavedRuns();
}

void MainFrame::onLandingsButtonClicked() {
  showStep(Step::LandingsPage);
  applyCustomization();
}

void MainFrame::onEnableWorkflowButton(int button, bool enable) {
  if (button == kSwitchSaveWorkflowButton)
    switchSetEnabled(_saveWorkflowButton, enable);
  else if (button == kSwitchLoadWorkflowButton)
    switchSetEnabled(_loadWorkflowButton, enable);
  else
    logError(LOG_LOCATION, QStringLiteral("MainFrame::onEnableWorkflowButton(): Unknown button code."));
}

void MainFrame::onEnableGoNextButton(bool) {}

void MainFrame::onInitializePatches(bool initialize) { _initializePatches = initialize; }

void MainFrame::onPrinterQAWorkflowRead() {
  // Opened from another kind, print QA was never entered: the wedge list may
  // be empty and the report set for another workflow.
  if (PatchWedgeView* wedges = _pages.patchWedgeView) {
    if (wedges->form()->_controlWedgeComboBox->count() == 0)
      wedges->fillWedgeEntries();
  }
  preparePrinterQAReport(*this);
}

void MainFrame::onfocusChanged(QWidget*, QWidget*) {}

// ---- The help topic of the step

void MainFrame::updateHelpForStep() {
  _helpDockWidget->showTopic(helpTopic(WorkflowModel::workflowKind(), switchCurrentStep()));
}
