#include "MeasurementWidget.h"

#include "MeasuringDialogs.h"

#include "GlobalAccess.h"
#include "KvDeviceHelper.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "QeCalibration.h"
#include "TarvoConfiguration.h"
#include "Wallpaper.h"
#include "WizardStep.h"
#include "ZaDav2Status.h"

#include <QApplication>
#include <QStackedWidget>

namespace {
constexpr qint64 kRepeatWindowMs = 5000;
}

MeasurementWidget::MeasurementWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(625, 349);
  clock = [] { return QDateTime::currentDateTimeUtc(); };
  measurementStep_ = new QStackedWidget(this);
  viewer_ = new MeasurementViewer(measurementStep_);
  calibrationPage_ = new QWidget(measurementStep_);
  qeCalibrationWidget_ = new QeCalibration(calibrationPage_);
  wallpaper1_ = new Wallpaper(calibrationPage_);
  wallpaper1_->backgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };
  tarvoConfig_ = new TarvoConfiguration(measurementStep_);
  measurementStep_->addWidget(viewer_);
  measurementStep_->addWidget(calibrationPage_);
  measurementStep_->addWidget(tarvoConfig_);
  measurementStep_->setCurrentIndex(0);
  layoutPages();

  qeCalibrationWidget_->Result = [this](bool calibrated) { QeCalibrationWidget_Result(calibrated); };
  qeCalibrationWidget_->cancelled = [this] { QeCalibrationWidget_cancelled(); };
  qeCalibrationWidget_->getIsActive = [this] { return QeCalibrationWidget_getIsActive(); };
  tarvoConfig_->MeasurementReady = [this] { tarvoConfig_MeasurementReady(); };
  tarvoConfig_->cancelSetupCalled = [this] { tarvoConfig_cancelSetupCalled(); };
  tarvoConfig_->isActive = [this] { return tarvoConfig_isActive(); };

  viewer_->DeviceMessage = [this](int64_t m) { viewer_DeviceMessage(m); };
  viewer_->isActive = [this] { return viewer_isActive(); };
  viewer_->faked = [this] {
    if (faked)
      faked();
  };
  viewer_->MeasurementUpdated = [this] {
    if (MeasurementUpdated)
      MeasurementUpdated();
  };
  connect(measurementStep_, &QStackedWidget::currentChanged, this, [this] { MeasurementStep_Change(); });
}

MeasurementWidget::~MeasurementWidget() {
  // The pages stop listening to the instruments before anything goes.
  qeCalibrationWidget_->Event_Close();
  tarvoConfig_->Event_Close();
}

void MeasurementWidget::Open() {
  viewer_->Event_Open();
  qeCalibrationWidget_->Event_Open();
  wallpaper1_->Event_Open();
  tarvoConfig_->Event_Open();
}

void MeasurementWidget::layoutPages() {
  measurementStep_->setGeometry(rect());
  // Everything follows the host but the calibration page, which keeps its
  // width beside the wallpaper strip.
  qeCalibrationWidget_->setGeometry(0, 0, 471, std::max(0, height() - 62));
  wallpaper1_->setGeometry(471, 0, std::max(0, width() - 471 - 21), std::max(0, height() - 34));
  tarvoConfig_->setGeometry(0, 0, std::max(0, width() - 2), std::max(0, height() - 9));
}

void MeasurementWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  layoutPages();
}

// ---- The workflow page's operations ----------------------------------------------

int64_t MeasurementWidget::getMeasurementCount() const { return viewer_->getMeasurementCount(); }

std::shared_ptr<kvChartMeasurementGrid> MeasurementWidget::getTarget() { return viewer_->getTarget(); }

bool MeasurementWidget::MeasurementComplete() { return viewer_->measurementComplete(); }

void MeasurementWidget::setMeasurementActive(bool active) {
  // Said first: the calibration ending on the way out shows the viewer, which
  // must not be switched on for a step the workflow is leaving.
  stepCurrent_ = active;
  if (!active)
    endCalibrationLeftOpen();
  viewer_->setActive(active && measurementStep_->currentIndex() == 0);
}

void MeasurementWidget::endCalibrationLeftOpen() {
  // Left shown, the page would keep the viewer off when the step comes back:
  // a new chart set meanwhile would never have its first row prepared, and
  // the handheld would wait for it for ever.
  if (measurementStep_->currentIndex() == 1)
    qeCalibrationWidget_->leaveUnfinished();
}

void MeasurementWidget::setTarget(const std::shared_ptr<kvChartMeasurementGrid>& chart) { viewer_->setTarget(chart); }

void MeasurementWidget::discardMeasurements() { viewer_->discardMeasurements(); }

bool MeasurementWidget::mayQuit(bool mayAsk) {
  if (!viewer_->holdsUnkeptReadings())
    return true;
  if (!mayAsk) {
    const auto chart = viewer_->getTarget();
    const QString name = chart ? chart->getTestChartName() : QString();
    qWarning("The program quits unasked: the measurements of \"%s\" that no file keeps are left.", qPrintable(name));
    return true;
  }
  return mayLetUnkeptGo();
}

bool MeasurementWidget::leaveChart() {
  if (!mayLetUnkeptGo())
    return false;
  discardMeasurements();
  return true;
}

bool MeasurementWidget::leaveChartsOnScreenForAPrint() {
  // The measuring steps of the workflow on screen, whichever of its steps
  // shows: on a step after it the chart is still the one a Back returns to.
  QList<MeasurementWidget*> onScreen, steps;
  for (QWidget* top : QApplication::topLevelWidgets())
    for (MeasurementWidget* step : top->findChildren<MeasurementWidget*>())
      if (step->workflowActive()) {
        onScreen.append(step);
        if (const auto chart = step->getTarget())
          if (chart->getMeasurementCount() > 0)
            steps.append(step);
      }
  // Every question first: a Stay on any leaves every chart as it was.
  for (MeasurementWidget* step : steps)
    if (!step->mayLetUnkeptGo())
      return false;
  // A calibration left open ends before the new print is asked for.
  for (MeasurementWidget* step : onScreen)
    step->endCalibrationLeftOpen();
  // The readings stay in the file that keeps them, or were let go: the new
  // print is measured from its first row, on the measuring step.
  for (MeasurementWidget* step : steps) {
    step->showAgainForANewPrint();
    // As after Clear All Measurements: the handheld is asked for row 1.
    step->viewer_->MeasureDisplay()->clearAllMeasurements();
    step->viewer_->measurementComplete();
  }
  return true;
}

void MeasurementWidget::setWorkflowStep(WizardStep* workflow, qint64 index) {
  workflow_ = workflow;
  workflowStep_ = index;
}

void MeasurementWidget::showAgainForANewPrint() {
  if (!workflow_)
    return;
  // Each Back as the user's: a step that holds the workflow ends the way.
  for (qint64 at = workflow_->getSubStepIndex(); at > workflowStep_; at = workflow_->getSubStepIndex()) {
    workflow_->setSubStepIndex(at - 1);
    if (workflow_->getSubStepIndex() == at)
      break;
  }
}

bool MeasurementWidget::mayLetUnkeptGo() { return viewer_->mayLetUnkeptGo(); }

// ---- Pages -------------------------------------------------------------------------

void MeasurementWidget::showPage(int page) {
  if (measurementStep_->currentIndex() == page)
    MeasurementStep_Change();
  else
    measurementStep_->setCurrentIndex(page);
}

bool MeasurementWidget::workflowActive() { return myWorkflowActive ? myWorkflowActive() : false; }

void MeasurementWidget::MeasurementStep_Change() {
  viewer_->setActive(stepCurrent_ && measurementStep_->currentIndex() == 0 && workflowActive());
}

bool MeasurementWidget::viewer_isActive() { return workflowActive(); }

void MeasurementWidget::QeCalibrationWidget_Result(bool calibrated) {
  if (calibrated) {
    showPage(0);
    viewer_->updateAfterCalibration();
  } else {
    alert(false, Localize::klErrorCalibratingZaDav() + QLatin1Char('\n') + Localize::klErrorPleaseTryAgain());
  }
}

void MeasurementWidget::QeCalibrationWidget_cancelled() { showPage(0); }

bool MeasurementWidget::QeCalibrationWidget_getIsActive() {
  return measurementStep_->currentIndex() == 1 && workflowActive();
}

void MeasurementWidget::tarvoConfig_MeasurementReady() {
  showPage(0);
  viewer_->measureQeTarvoChart();
}

void MeasurementWidget::tarvoConfig_cancelSetupCalled() { showPage(0); }

bool MeasurementWidget::tarvoConfig_isActive() { return workflowActive() && measurementStep_->currentIndex() == 2; }

// ---- Messages ----------------------------------------------------------------------

bool MeasurementWidget::isRepeat(int64_t message) {
  const QDateTime arrival = clock();
  const bool repeat =
      message == lastMessage && lastMessageTime && lastMessageTime->msecsTo(arrival) < kRepeatWindowMs;
  lastMessage = message;
  lastMessageTime = arrival;
  return repeat;
}

bool MeasurementWidget::toldOfThisWrongRun() {
  const auto chart = viewer_->getTarget();
  WrongRowTold now{chart, viewer_->MeasureDisplay()->getSelectedRow(), chart ? chart->getMeasurementCount() : -1};
  const bool told = chart && wrongRowTold_ && wrongRowTold_->chart.lock() == chart &&
                    wrongRowTold_->row == now.row && wrongRowTold_->readings == now.readings;
  wrongRowTold_ = std::move(now);
  return told;
}

void MeasurementWidget::alert(bool beep, const QString& text) {
  if (beep)
    MeasuringAlerts::beep();
  MeasuringAlerts::showMessage(text);
}

void MeasurementWidget::viewer_DeviceMessage(int64_t message) {
  if (message == KvDeviceHelper::kvMessage7) {
    if (Advance)
      Advance();
    return;
  }
  if (isRepeat(message))
    return;
  switch (message) {
    case KvDeviceHelper::kvNoMessage:
      if (MeasurementUpdated)
        MeasurementUpdated();
      break;
    case KvDeviceHelper::kvNeedsCalibration:
      showPage(1);
      qeCalibrationWidget_->updateCalibrationStatus();
      break;
    case KvDeviceHelper::kvWrongPatchCount:
      alert(true, Localize::klErrorIncorrectNumberOfPatchesScanned());
      break;
    case KvDeviceHelper::kvScanFailed:
      alert(true, Localize::klScanFailedPleaseTryAgain());
      break;
    case KvDeviceHelper::kvNoPatchSelected:
      alert(true, Localize::klErrorPleaseSelectAPatchToMeasure());
      break;
    case KvDeviceHelper::kvTableNeedsSetup:
      showPage(2);
      tarvoConfig_->Started();
      break;
    case KvDeviceHelper::kvWrongTarget:
      alert(false, Localize::klIncorrectTargetSelected());
      KvDeviceHelper::SortaBusy = false;
      break;
    case KvDeviceHelper::kvPrescanFailed:
      alert(true, Localize::klPrescanFailed());
      break;
    case KvDeviceHelper::kvMeasurementCancelled:
      alert(false, Localize::klMeasurementCancelled());
      break;
    case KvDeviceHelper::kvWrongCondition:
      alert(true, Localize::klSelectMatchingMCondition());
      break;
    case KvDeviceHelper::kvChartReadWhole:
      // Told on the step's own line with the alert sound, not in a box: a
      // scan under way as the chart was read whole lands after it, and the
      // user scanning on is not stopped by a box for each.
      MeasuringAlerts::beep();
      ZaDav2Status::SetText(Localize::lookup(QStringLiteral("MeasurementWidget.klChartReadWhole"),
                                             QStringLiteral("Every patch of this chart is measured: the scan was not "
                                                            "stored. To measure a row again, click it on the chart, "
                                                            "then scan it.")));
      break;
    case KvDeviceHelper::kvWrongRowMeasured:
      if (toldOfThisWrongRun())
        MeasuringAlerts::beep();
      else
        alert(true, Localize::klWrongRowMeasured());
      break;
    default:
      break;
  }
}
