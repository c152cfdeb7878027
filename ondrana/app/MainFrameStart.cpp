// Starting workflows, the modes of the left pane, the window's own events and
// the workflow start buttons of the main frame.

#include "app/MainFrame.h"
#include "patchsets/PatchSetEditorView.h"
#include "assets/AssetsModel.h"
#include "assets/WorkflowAssetView.h"
#include "charts/TestChartModel.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/PatchViewerWidget.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printing/HoleyCheckerView.h"

#include "app/Customization.h"
#include "app/FullScreenStackedWidget.h"
#include "display/DisplayMeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/Logger.h"
#include "widgets/M3MismatchDialog.h"
#include "settings/MessagePresenter.h"
#include "settings/MainFrameFlags.h"
#include "settings/OndranaSettings.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "settings/Tracker.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "widgets/iPhotoButton.h"
#include "core/Product.h"
#include "Screens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace {

const QString kStartM3Suffix = QStringLiteral(" (M3)");
const QString kStartLinkIconWhite = QStringLiteral(":/Qeg2style/LandingPage/Link-icon-white-12x12.png");
const QString kStartLinkIconBlack = QStringLiteral(":/Qeg2style/LandingPage/Link-icon-black-12x12.png");

// The number of a printer kind's text in the printer kind names; -1 for a
// text that names none.
int startPrinterTypeNumber(const QString& text) {
  const QMap<int, QString> names = Settings::printerTypeNames();
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    if (it.value() == text)
      return it.key();
  }
  return -1;
}

} // namespace

// ---- Starting a workflow

void MainFrame::startWorkflow(WorkflowKind kind, int colorSpace) {
  // A kind is only entered with a display to work on. Ask first, so that a
  // refused kind leaves the current workflow, the patch viewer's reading kind
  // and the printer profile settings as they were; the kind change below
  // tells the user why nothing happened.
  QList<DisplayInfo> displays;
  if (Customization::instance()->availableDisplays(displays)) {
    // Nothing done or counted in the workflow before shows on the new one's
    // steps; its pages mark and count their own as they are set up.
    _workflowFrame->clearStepMarks();
    WorkFlow::createInstance(kind);
    if (auto* viewer = _pages.patchViewerWidget.data())
      viewer->setEmissive(kind == WorkflowKind::PrinterTransmissiveProfile ||
                          kind == WorkflowKind::PrinterTarvoTransmissiveProfile);
    // The printer profile settings model resets its settings record.
    if (auto* settings = _pages.printerProfileSettingsModel.data())
      settings->setDefaults(true);
  }
  onWorkFlowTypeChanged(kind, colorSpace);
  const WorkflowModel* model = WorkflowModel::instance();
  splitter->setStyleSheet(model && model->step() == Step::LandingsPage ? QStringLiteral("splitterHorWorkflow")
                                                             : QStringLiteral("splitterHorAssets"));
}

void MainFrame::onEasyModeDisplayProfilingButtonClicked() {
  startWorkflow(WorkflowKind::BasicDisplayProfile, -1);
}

void MainFrame::onEasyModeProjectorProfilingButtonClicked() {
  startWorkflow(WorkflowKind::BasicProjectorProfile, -1);
}

void MainFrame::onEasyModePrinterProfilingButtonClicked() {
  // The patch views are not refreshed while the models are prepared.
  if (auto* patchSet = _pages.patchSetModel.data()) patchSet->easyModeSetupPending = true;
  if (auto* chart = _pages.testChartModel.data()) chart->setColorPatchUpdateHold(true);
  startWorkflow(WorkflowKind::PrinterProfileEasy, 1);
}

void MainFrame::onEasyModeScannerProfilingButtonClicked() {
  Tracker::instance()->postButtonClicked(tr("Scanner Basic Profiling"));
  startWorkflow(WorkflowKind::BasicScannerProfile, 0);
}

bool MainFrame::leaveForAStartButton() {
  // What the workflow measured goes only after the question, and what Home
  // puts back is put back.
  const WorkflowModel* current = WorkflowModel::instance();
  return !current || current->step() == Step::LandingsPage || leaveForTheLandingPage();
}

void MainFrame::on_btnScannerProfiling_clicked() {
  if (!leaveForAStartButton()) return;
  // Scanner profiling runs in easy mode even from the pro selector; Home
  // switches it off again.
  WorkflowSettings::instance()->setUseEasyMode(true);
  onEasyModeScannerProfilingButtonClicked();
  _scannerProWorkflow = true;
}

// The workflow pane's links to another display workflow leave this one as
// Home does, the question first: the new workflow starts only once the
// readings of this one may go.
void MainFrame::onIterativeDisplay() {
  if (leaveForTheLandingPage()) startWorkflow(WorkflowKind::DisplayProfile, -1);
}

void MainFrame::onIterativeDisplayQA() {
  if (leaveForTheLandingPage()) startWorkflow(WorkflowKind::DisplayQA, -1);
}

void MainFrame::onIterativeProjector() {
  if (leaveForTheLandingPage()) startWorkflow(WorkflowKind::ProjectorProfile, -1);
}

void MainFrame::onIterativeProjectorQA() {
  if (leaveForTheLandingPage()) startWorkflow(WorkflowKind::ProjectorQA, -1);
}

void MainFrame::onStartIterativeProfileWithProfileName(const QString& profileName, WorkflowKind kind) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (kind == WorkflowKind::TabulaProof) {
    if (auto* proof = _pages.holeyCheckerView.data())
      proof->setActiveProfile(profileName);
    startWorkflow(kind, WorkflowModel::testChartColorSpace());
  } else {
    startWorkflow(kind, WorkflowModel::testChartColorSpace());
    if (kind == WorkflowKind::PrinterProfilePro) {
      if (auto* patchSet = _pages.patchSetModel.data())
        patchSet->setLinearizationFilePath(profileName);
    } else if (kind == WorkflowKind::PrinterProfileOptimization) {
      if (auto* patchSetView = _pages.patchSetView.data())
        patchSetView->onProfileDropped(profileName);
    }
  }
  QGuiApplication::restoreOverrideCursor();
}

// ---- The left pane

void MainFrame::slideLeftPane(QWidget* target) {
  leftAssetStackWidget->slideInIdx(leftAssetStackWidget->indexOf(target), SlidingStackedWidget::Automatic);
}

void MainFrame::onEasyModeButtonToggled(bool checked) {
  if (!checked)
    return;
  // The second request is dropped while the first slide runs: the pane ends
  // on the basic page, or on the assets when it showed the basic page.
  slideLeftPane(basicPage);
  gHelpPaneShown = false;
  slideLeftPane(assetsPage);
}

void MainFrame::onProModeButtonToggled(bool checked) {
  if (checked)
    slideLeftPane(workflowPage);
}

QWidget* MainFrame::restingLeftPane() const {
  const WorkflowModel* model = WorkflowModel::instance();
  const Step step = model ? model->step() : Step::Unknown;
  if (step == Step::Unknown || step == Step::LandingsPage)
    return workflowSelectorPage();
  return WorkflowSettings::instance()->useEasyMode() ? helpPage : assetsPage;
}

void MainFrame::onHelpButtonClicked() {
  // Help (and F1) shows the help of the page in view, whatever the pane last
  // showed; pressed again it gives the pane back to what the page is shown
  // with, so the landing page gets its workflow selector back.
  QWidget* resting = restingLeftPane();
  if (gHelpPaneShown && resting != helpPage) {
    gHelpPaneShown = false;
    slideLeftPane(resting);
    return;
  }
  updateHelpForStep();
  gHelpPaneShown = true;
  slideLeftPane(helpPage);
}

void MainFrame::onAssetsButtonClicked() {
  gHelpPaneShown = false;
  slideLeftPane(assetsPage);
}

void MainFrame::showDetailPage(bool show) {
  gPatchViewerShown = show;
  if (show) {
    slideLeftPane(patchViewerPage);
    gHelpPaneShown = false;
  } else {
    slideLeftPane(gHelpPaneShown ? helpPage : assetsPage);
  }
}

void MainFrame::onMaxButtonClicked() {
  _fullScreen = !_fullScreen;
  if (_fullScreen)
    showFullScreen();
  else
    showNormal();
}

void MainFrame::onInfoButtonClicked() {
  const QRect area = splitter_2->geometry();
  const int height = area.bottom() - area.top() + 1;
  splitter_2->setSizes({_infoPanelShown ? height - 210 : height});
}

void MainFrame::on_assetsRefresh_clicked() {
  if (auto* assets = _pages.assetsModel.data())
    emit assets->sgRebuildAssetView(WorkflowModel::workflowKind());
}

// ---- Write protection and the lock of the user interface

void MainFrame::onLockButtonToggled(bool on) {
  auto* patchSet = _pages.patchSetModel.data();
  if (!patchSet || !patchSet->isWriteProtectionLocked()) {
    if (patchSet) patchSet->setWriteProtected(on);
    return;
  }
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                         tr("Cannot unlock write protection"), tr("This file is locked against editing"));
}

void MainFrame::onUpdateWriteProtection(bool, bool isWriteProtected) { _lblWriteProtect->setVisible(isWriteProtected); }

void MainFrame::onLockUI(bool lock) {
  // Locks nest: a measuring page and a worker building a profile may both
  // hold one, and the interface stays locked until the last is released.
  // A page that announces its job again holds still one lock, a page that
  // goes away gives its lock back, and an unlock without a lock changes
  // nothing. Calls without a sending page are counted.
  if (QObject* holder = sender()) {
    if (lock && !_uiLockHolders.contains(holder)) {
      _uiLockHolders.insert(holder, connect(holder, &QObject::destroyed, this, [this, holder] {
                              _uiLockHolders.remove(holder);
                              applyUiLock();
                            }));
    } else if (!lock && _uiLockHolders.contains(holder)) {
      disconnect(_uiLockHolders.take(holder));
    }
  } else if (lock) {
    ++_uiLockCount;
  } else if (_uiLockCount > 0) {
    --_uiLockCount;
  }
  applyUiLock();
}

void MainFrame::applyUiLock() {
  const bool enabled = uiLockCount() == 0;
  // The left pane goes too: its start buttons would replace the workflow
  // under a running job. Buttons disabled for their own reasons stay so
  // when the pane is enabled again.
  for (QWidget* control : {static_cast<QWidget*>(_workflowFrame), _assetView,
                           static_cast<QWidget*>(Ui::MainFrameForm::statusBar),
                           static_cast<QWidget*>(Ui::MainFrameForm::menuBar),
                           static_cast<QWidget*>(_workflowActionFrame), leftMainWidget}) {
    if (control)
      control->setEnabled(enabled);
  }
}

// ---- Window events

void MainFrame::mouseMoveEvent(QMouseEvent* event) {
  QWidget* under = QApplication::widgetAt(event->globalPos());
  if (under && !under->whatsThis().isEmpty()) {
    if (under != _hoveredWidget)
      _helpTimer->start(500);
    _hoveredWidget = under;
  } else {
    _helpTimer->stop();
    _hoveredWidget = nullptr;
  }
  const bool overSwitch = under && (under == btnSwitchToSavedWorkflow || under == btnSwitchToPresetWorkflow);
  setSwitchButtonIcons(overSwitch ? kStartLinkIconWhite : kStartLinkIconBlack);
  QMainWindow::mouseMoveEvent(event);
}

void MainFrame::updateHelp() {
  if (_hoveredWidget)
    _helpDockWidget->showTopic(_hoveredWidget->whatsThis());
}

void MainFrame::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F6:
      return;
    case Qt::Key_F7:
      if (startPrinterTypeNumber(cbColorSpace->currentText()) > 1 || WorkflowSettings::instance()->useEasyMode())
        QMainWindow::keyPressEvent(event);
      return;
    case Qt::Key_F1:
      iPhotoButton::click(_helpButton);
      return;
    default:
      QMainWindow::keyPressEvent(event);
  }
}

void MainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The manager's frame, now known, moved the window: the opening size is
  // fitted again, so that the frame is on the screen whole.
  if (_fitOnceFramed && frameGeometry() != geometry()) {
    _fitOnceFramed = false;
    fitIntoTheScreen();
  }
  emit sgMoveApplication();
}

void MainFrame::fitIntoTheScreen() {
  const QScreen* shownOn = screen();
  if (!shownOn)
    return;
  const QRect available = shownOn->availableGeometry();
  const QSize room = available.size() - (frameGeometry().size() - size());
  if (width() > room.width() || height() > room.height())
    resize(size().boundedTo(room).expandedTo(minimumSize()));
  if (!available.contains(frameGeometry()))
    move(available.topLeft());
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // A close request during a display run either ends the run with the
  // program, which puts the display back as a quit does, or leaves both as
  // they are: never the run without the main window.
  QWidget* runWindow = _pages.fullScreenStack && _pages.fullScreenStack->isVisible() ? _pages.fullScreenStack.data()
                                                                                     : nullptr;
  const bool running = runWindow || (_pages.displayMeasurementModel && _pages.displayMeasurementModel->isRunning());
  if (running) {
    if (!MessagePresenter::askOkCancel(runWindow ? runWindow : this, Customization::instance()->applicationName(),
                                       tr("A display measurement is running. Quitting stops it and puts the display "
                                          "back as it was before the measurement.\nDo you want to quit?"))) {
      event->ignore();
      return;
    }
  } else if (!MeasurementWidgetForm::confirmLeaving()) {
    // Readings that would be lost are asked about as Home asks, and kept
    // with the window.
    event->ignore();
    return;
  }
  Customization* customization = Customization::instance();
  QSettings store(customization->organizationName(), customization->applicationName());
  store.setValue(QStringLiteral("geometry"), saveGeometry());
  store.setValue(QStringLiteral("state"), saveState());
  QMainWindow::closeEvent(event);
  if (running)
    QCoreApplication::quit();
}

void MainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  const WorkflowModel* model = WorkflowModel::instance();
  if (model && model->step() == Step::Unknown)
    onWorkflowButtonPressed(Step::LandingsPage);
  onInfoButtonClicked();
  // The splitter shared its width out while the wide step row was still in
  // the centre pane, which leaves the workflow selector at its minimum. Once,
  // at the first show, the selector gets its preferred width where the
  // centre pane can spare it; later the user's own splitter drags stand.
  if (!_leftPaneSized) {
    _leftPaneSized = true;
    // A first start opens the window as large as the step pages need,
    // where the screen has the room.
    if (_firstStart) {
      const QScreen* shownOn = screen();
      const QSize opening = openingSize(shownOn ? shownOn->availableGeometry() : QRect());
      if (opening != size()) {
        resize(opening);
        fitIntoTheScreen();
      }
    }
    // A window manager frames the window only once it is shown: its title
    // bar and border then take part of the screen too, for the opening size
    // and for a place kept by a start without a manager, which drew none.
    if (!isMaximized() && !isFullScreen())
      _fitOnceFramed = vdt::desktop::windowManagerFrames() && frameGeometry() == geometry();
    centerWidget->layout()->activate();
    const int total = splitter->width() - splitter->handleWidth();
    // The page area scrolls, so its page's own minimum counts as well.
    int centreNeed = centerWidget->minimumSizeHint().width();
    if (QWidget* shown = _scrollArea->widget()) {
      const QMargins margins = centerWidget->layout()->contentsMargins();
      centreNeed = qMax(centreNeed, shown->minimumSizeHint().width() + 2 * _scrollArea->frameWidth() +
                                        margins.left() + margins.right());
    }
    const int wanted = qMin(leftMainWidget->sizeHint().width(), total - centreNeed);
    if (wanted > leftMainWidget->width())
      splitter->setSizes({wanted, total - wanted});
    // Once the window system has placed the window shown.
    if (_productInformationPending)
      QTimer::singleShot(0, this, [this] {
        _productInformationPending = false;
        logProductInformation();
      });
  }
}

QSize MainFrame::openingSize(const QRect& available) const {
  if (layout())
    layout()->activate();
  QSize pages(0, 0);
  for (const FramePageRef& page : stepPages()) {
    auto* shown = qobject_cast<QWidget*>(page.of(_pages));
    if (!shown)
      continue;
    shown->ensurePolished();
    pages = pages.expandedTo(shown->sizeHint().expandedTo(shown->minimumSizeHint()));
  }
  // The page area gives a page its viewport; the left pane wants its
  // preferred width beside it.
  const QSize viewport = _scrollArea->maximumViewportSize();
  const int leftShort = qMax(0, leftMainWidget->sizeHint().width() - leftMainWidget->width());
  QSize wanted(width() + qMax(0, pages.width() - viewport.width()) + leftShort,
               height() + qMax(0, pages.height() - viewport.height()));
  if (available.isValid()) {
    // The window's frame around its contents takes part of the area.
    const QSize frame = frameGeometry().size() - size();
    wanted = wanted.boundedTo(available.size() - frame);
  }
  return wanted.expandedTo(size()).expandedTo(minimumSize());
}

// ---- The start buttons

void MainFrame::startFromButton(const QString& eventText, WorkflowKind kind) {
  if (!leaveForAStartButton()) return;
  Tracker::instance()->postButtonClicked(eventText);
  startWorkflow(kind, WorkflowModel::testChartColorSpace());
}

// Usage events carry fixed English texts; only the device-link one is translated.
void MainFrame::on_btnDisplayProfiling_clicked() {
  startFromButton(QStringLiteral("Display Profiling"), WorkflowKind::DisplayProfile);
}
void MainFrame::on_btnAdvancedEditor_clicked() {
  startFromButton(QStringLiteral("Advanced Editor"), WorkflowKind::AdvancedCalibrationEditor);
}
void MainFrame::on_btnLoadCalibration_clicked() {
  startFromButton(QStringLiteral("Load Calibration"), WorkflowKind::LoadCalibration);
}
void MainFrame::on_btnDisplayQA_clicked() {
  startFromButton(QStringLiteral("Display Quality"), WorkflowKind::DisplayQA);
}
void MainFrame::on_btnDisplayUniformity_clicked() {
  startFromButton(QStringLiteral("Display Uniformity"), WorkflowKind::DisplayUniformity);
}
void MainFrame::on_btnProjectorProfiling_clicked() {
  startFromButton(QStringLiteral("Projector Profiling"), WorkflowKind::ProjectorProfile);
}
void MainFrame::on_btnProjectorQA_clicked() {
  startFromButton(QStringLiteral("Projector Quality"), WorkflowKind::ProjectorQA);
}
void MainFrame::on_btnPrinterLinearization_clicked() {
  startFromButton(QStringLiteral("Printer Linearization"), WorkflowKind::PrinterProfileLinearization);
}
void MainFrame::on_btnPrinterProfiling_clicked() {
  startFromButton(QStringLiteral("Printer Profiling"), WorkflowKind::PrinterProfilePro);
}
void MainFrame::on_btnPrinterREZProfiling_clicked() {
  startFromButton(QStringLiteral("Printer REZ Profilng"), WorkflowKind::PrinterProfileREZ);
}
void MainFrame::on_btnPrinterProfileOptimization_clicked() {
  startFromButton(QStringLiteral("Printer Optimization"), WorkflowKind::PrinterProfileOptimization);
}
void MainFrame::on_btnPrinterQA_clicked() {
  startFromButton(QStringLiteral("Printer Quality"), WorkflowKind::PrinterQA);
}
void MainFrame::on_btnTransmissiveProfiling_clicked() {
  startFromButton(QStringLiteral("Transmissive Profiling with ZaDav3 PLUS"), WorkflowKind::PrinterTransmissiveProfile);
}
void MainFrame::on_btnTarvoTransmissiveProfiling_clicked() {
  startFromButton(QStringLiteral("Transmissive Profiling with Tarvo3 PLUS"),
                  WorkflowKind::PrinterTarvoTransmissiveProfile);
}
void MainFrame::on_btnPrinterMeasureChart_clicked() {
  startFromButton(QStringLiteral("Printer Measure Chart"), WorkflowKind::MeasureChart);
}
void MainFrame::on_btnPrinterMeasureReference_clicked() {
  startFromButton(QStringLiteral("Printer Measure Reference Chart"), WorkflowKind::MeasureReferenceChart);
}
void MainFrame::on_btnLinkProfiling_clicked() {
  startFromButton(tr("Printer Device Link Profiling"), WorkflowKind::DeviceLinkProfile);
}
void MainFrame::on_btnTabulaProof_clicked() {
  startFromButton(QStringLiteral("Tabula Proof"), WorkflowKind::TabulaProof);
}
void MainFrame::on_btnDataAnalysis_clicked() {
  startFromButton(QStringLiteral("Data Analysis"), WorkflowKind::DataAnalysis);
}
void MainFrame::on_btnLighting_clicked() { startFromButton(QStringLiteral("Lighting"), WorkflowKind::Lighting); }

void MainFrame::on_btnPatchSetEditor_clicked() {
  // Already editing: a second press must not throw the open patch set away.
  auto* editor = qobject_cast<QWidget*>(_pages.patchSetEditorView.data());
  if (editor && editor->isVisible()) return;
  startFromButton(QStringLiteral("Patch Set Editor"), WorkflowKind::PatchSetEditor);
}

void MainFrame::onLanternaCalButtonClicked() { startWorkflow(WorkflowKind::PrinterProfileVariant1, 1); }
void MainFrame::onLinkProfileButtonClicked() {
  startWorkflow(WorkflowKind::DeviceLinkProfile, WorkflowModel::testChartColorSpace());
}
void MainFrame::onBrioPrinterProfilingButtonClicked() {
  startWorkflow(WorkflowKind::PrinterProfileVariant3, 1);
}
void MainFrame::onBtnManageProfilesClicked() { startWorkflow(WorkflowKind::LanternaLinkProfiles, 1); }

bool MainFrame::workflowAllowedForColorSpace(WorkflowKind kind, int colorSpace) {
  if (colorSpace < 0 || colorSpace > 5)
    return false;
  switch (kind) {
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterTransmissiveProfile:
    case WorkflowKind::PrinterTarvoTransmissiveProfile:
      return colorSpace <= 1;
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::PrinterQA:
      return colorSpace == 1;
    case WorkflowKind::Unknown:
    case WorkflowKind::PrinterProfileVariant1:
    case WorkflowKind::PrinterProfileVariant2:
    case WorkflowKind::PrinterProfileVariant3:
    case WorkflowKind::LanternaLinkProfiles:
      return false;
    default:
      // Every other named kind; a number without a name is no kind.
      return toNumber(kind) >= toNumber(WorkflowKind::DisplayProfile) &&
             toNumber(kind) <= toNumber(WorkflowKind::AdvancedCalibrationEditor);
  }
}

bool MainFrame::workflowSupportsCondition(WorkflowKind kind, int condition) {
  if (condition != 3)
    return false;
  // The kinds that measure prints or charts reflectively can use the M3
  // head; display, projector, REZ, print QA and transmissive kinds cannot.
  switch (kind) {
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::TabulaProof:
    case WorkflowKind::DataAnalysis:
    case WorkflowKind::BasicScannerProfile:
    case WorkflowKind::ScannerProfile:
    case WorkflowKind::MeasureChart:
    case WorkflowKind::MeasureReferenceChart:
    case WorkflowKind::DeviceLinkProfile:
    case WorkflowKind::Lighting:
    case WorkflowKind::PatchSetEditor:
    case WorkflowKind::LoadCalibration:
    case WorkflowKind::AdvancedCalibrationEditor:
      return true;
    default:
      return false;
  }
}

QString MainFrame::m3LabelText(const QString& label, bool suffix) {
  QString text = label;
  const int at = text.lastIndexOf(kStartM3Suffix);
  if (at >= 0)
    text.truncate(at);
  if (suffix)
    text += kStartM3Suffix;
  return text;
}

void MainFrame::updateWorkflowButtons() {
  // Without the instrument framework the head's name is unknown: no head
  // counts as M3 then.
  const std::string& m3Head = KorvelDevice::kKvDeviceZaDavDeviceM3Head();
  const bool m3 = !m3Head.empty() && M3MismatchDialog::instance()->currentHead == m3Head;
  Product::setM3HeadAttached(m3);
  for (const auto& [kind, button] : _workflowButtons) {
    const bool available = workflowAllowedForColorSpace(kind, _availabilityColorSpace);
    const bool measurable = !m3 || workflowSupportsCondition(kind, 3);
    const bool enabled = available && measurable;
    const bool suffix = m3 && enabled;
    if (auto* start = qobject_cast<WorkflowStartButton*>(button)) {
      start->setEnabled(enabled);
      start->setLabelText(m3LabelText(start->labelText(), suffix));
    } else if (kind == WorkflowKind::BasicDisplayProfile || kind == WorkflowKind::BasicProjectorProfile ||
               kind == WorkflowKind::PrinterProfileEasy || kind == WorkflowKind::BasicScannerProfile) {
      if (auto* plain = qobject_cast<QPushButton*>(button)) {
        plain->setEnabled(enabled);
        plain->setText(m3LabelText(plain->text(), suffix));
        plain->setStyleSheet(QStringLiteral("easy_mode_button"));
      }
    }
  }
}

void MainFrame::onColorSpaceChanged(int colorSpace) {
  _availabilityColorSpace = colorSpace;
  updateWorkflowButtons();
}

void MainFrame::onDeviceControllerState() {
  // The chart record takes its measurement device type from the head flag,
  // so it is reset after the buttons have rewritten the flag.
  updateWorkflowButtons();
  auto* chartModel = _pages.testChartModel.data();
  if (TestChartInfo* chart = chartModel ? chartModel->testChartInfo() : nullptr)
    chart->reset();
}

void MainFrame::onHeadChanged() { onDeviceControllerState(); }

void MainFrame::onGoHomeAndUpdateLabels() {
  onHomeButtonClicked();
  updateWorkflowButtons();
}

// ---- Sections of the workflow selector

void MainFrame::on_displayWidgetButton_clicked(bool checked) {
  displayWidget->setVisible(checked);
  OndranaSettings::instance()->setDisplayProfilingMenu(checked);
}

void MainFrame::on_projectorWidgetButton_clicked(bool checked) {
  projectorWidget->setVisible(checked);
  OndranaSettings::instance()->setProjectorProfilingMenu(checked);
}

void MainFrame::on_printerWidgetButton_clicked(bool checked) {
  printerWorkflows->setVisible(checked);
  OndranaSettings::instance()->setPrinterProfilingMenu(checked);
}

void MainFrame::on_toolsWidgetButton_clicked(bool checked) {
  toolsWidget->setVisible(checked);
  OndranaSettings::instance()->setToolsMenu(checked);
}

void MainFrame::on_scannerWidgetButton_clicked(bool checked) {
  // The scanner section has no body: its one button is shown or hidden.
  btnScannerProfiling->setVisible(checked);
  OndranaSettings::instance()->setScannerProfilingMenu(checked);
}

// ---- Preset and saved workflows

void MainFrame::setSwitchButtonIcons(const QString& path) {
  const QIcon icon(path);
  btnSwitchToSavedWorkflow->setIcon(icon);
  btnSwitchToPresetWorkflow->setIcon(icon);
}

void MainFrame::switchBtnImg() { setSwitchButtonIcons(kStartLinkIconWhite); }

void MainFrame::onSwitchWorkflowSelectorClicked() {
  setSwitchButtonIcons(kStartLinkIconBlack);
  if (auto* picker = _pages.savedWorkflowView.data())
    picker->onRebuildWorkflowSelector(false);
  slideLeftPane(workflowPage->isVisible() ? myWorkflowPage : workflowPage);
}
