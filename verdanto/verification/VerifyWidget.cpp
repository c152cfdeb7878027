#include "VerifyWidget.h"

#include "CreateCustomPrintStandardWidget.h"
#include "Errors.h"
#include "GlobalAccess.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationNotifier.h"
#include "RefreshingPanel.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TheDeviceSelection.h"
#include "VerificationPrinter.h"
#include "VerificationResults.h"

#include <QStackedWidget>

namespace {
// Every view sits 20 points in from the page's sides and 14 from its top;
// the output panel fills the page.
constexpr int kInsetX = 20;
constexpr int kInsetTop = 14;
constexpr int kPrintPage = 3;
}  // namespace

VerifyWidget::VerifyWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(617, 454);
  subStepPanel_ = new RefreshingPanel(this);
  subStepPanel_->setObjectName(QStringLiteral("subStepPanel"));

  // The views are the panel's own pages: the measuring view finds its
  // workflow by the page's class a fixed number of parents up.
  targetSelection_ = new TargetSelectionByDeviceWidget(subStepPanel_);
  targetSelection_->setObjectName(QStringLiteral("VerificationTargetSelection"));
  measurements_ = new MeasurementWidget(subStepPanel_);
  measurements_->setObjectName(QStringLiteral("measurements"));
  results_ = new VerificationResults(subStepPanel_);
  results_->setObjectName(QStringLiteral("TheResults"));
  results_->validationSetToDisplay = 0;
  printer_ = new VerificationPrinter(subStepPanel_);
  printer_->setObjectName(QStringLiteral("VerificationPrinter1"));
  printer_->getQCGroup = [this] { return VerificationPrinter1_getQCGroup(); };
  printer_->getQC = [this](int64_t index) { return VerificationPrinter1_getQC(index); };
  customPanel_ = new CreateCustomPrintStandardWidget(subStepPanel_);

  subStepPanel_->addWidget(targetSelection_);
  subStepPanel_->addWidget(measurements_);
  subStepPanel_->addWidget(results_);
  subStepPanel_->addWidget(printer_);
  subStepPanel_->addWidget(customPanel_);
  subStepPanel_->setCurrentIndex(0);

  connect(targetSelection_, &kvContainerControl::Opened, this, [this] { VerificationTargetSelection_Open(); });
  connect(targetSelection_, &TargetSelectionByDeviceWidget::targetSelected, this,
          [this] { VerificationTargetSelection_targetSelected(); });
  measurements_->MeasurementUpdated = [this] { measurements_MeasurementUpdated(); };
  measurements_->faked = [this] { measurements_faked(); };
  measurements_->Advance = [this] { measurements_Advance(); };
  measurements_->myWorkflowActive = [this] { return measurements_myWorkflowActive(); };
  measurements_->setWorkflowStep(this, 1);
  connect(subStepPanel_, &RefreshingPanel::Change, this, [this] { subStepPanel_Change(); });
  connect(customPanel_, &CreateCustomPrintStandardWidget::NewVerificationTargetAvailable, this,
          [this](const QString& file) { customPanel_NewVerificationTargetAvailable(file); });
  placePages();
}

VerifyWidget::~VerifyWidget() = default;

void VerifyWidget::Open() {
  // Every view opens with the page, not when its sub-step is first shown:
  // the measuring display forgets its chart's instrument when it opens, so
  // opening it after the hand-over would drop the chart just handed over.
  for (int i = 0; i < subStepPanel_->count(); ++i)
    if (auto* view = qobject_cast<kvContainerControl*>(subStepPanel_->widget(i)); view && !view->isOpened())
      view->Event_Open();
}

void VerifyWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  placePages();
}

void VerifyWidget::placePages() {
  subStepPanel_->setGeometry(0, 0, width(), height());
  // The panel lays every page over its contents; the output panel alone
  // goes edge to edge.
  if (subStepPanel_->currentIndex() == kPrintPage)
    subStepPanel_->setContentsMargins(0, 0, 0, 0);
  else
    subStepPanel_->setContentsMargins(kInsetX, kInsetTop, kInsetX, kInsetX);
}

// ---- WizardStep -----------------------------------------------------------------

bool VerifyWidget::canStepBack() { return getSubStepIndex() > 0; }
bool VerifyWidget::canStepBeginning() { return getSubStepIndex() != 0; }
// The navigation never asks; the last sub-step is the end.
bool VerifyWidget::canStepEnd() { return getSubStepIndex() == kPageCount - 1; }

bool VerifyWidget::canStepForward() {
  switch (getSubStepIndex()) {
    case 0:
      return targetSelection_->selectedDeviceActive() && targetSelection_->getHasTargetSelection();
    case 1:
      return measurements_->MeasurementComplete();
    case 2:
    case 3:
      return true;
    default:
      return false;
  }
}

qint64 VerifyWidget::getSubStepIndex() { return subStepPanel_->currentIndex(); }

void VerifyWidget::setSubStepIndex(qint64 index) {
  if (index < 0 || index > subStepPanel_->count() - 1)
    return;
  const qint64 current = getSubStepIndex();
  // Back or Home to the reference leaves the measured chart: its readings
  // are asked about first, and a print chosen next starts from none.
  if (current >= 1 && index == 0 && !measurements_->leaveChart())
    return;
  // A hand-over that fails leaves the step measuring as it was.
  if (index == current + 1)
    handOver(current, index);
  if (current == 1 && index != 1)
    measurements_->setMeasurementActive(false);
  subStepPanel_->DoSetPanel(int(index));
}

void VerifyWidget::handOver(qint64 from, qint64 to) {
  if (from == 0 && to == 1) {
    // Verification charts are measured by strips, whatever the panel says.
    TheDeviceSelection::ChangeSpotMode(false, true);
    measurements_->setMeasurementActive(isActive);
    measurements_->setTarget(targetSelection_->getSelectedTarget());
  } else if (from == 1 && to == 2) {
    // SetTargetGroup reads the set to show first, so it is copied first.
    results_->validationSetToDisplay = measurements_->viewer()->MeasureDisplay()->ValidationSetClicked;
    results_->SetTargetGroup(measuredChart()->getQCGroup());
  } else if (from == 2 && to == 3) {
    printer_->PreLoadDeviceInfo(measuredChart()->getInstrumentLayoutType());
  } else if (from == 3 && to == 4) {
    customPanel_->SetTarget(measuredChart());
  }
}

kvChartMeasurementGridPtr VerifyWidget::measuredChart() const {
  auto chart = measurements_->getTarget();
  if (!chart)
    throw vdt::shell::MissingObjectException("The measuring step holds no chart.");
  return chart;
}

void VerifyWidget::setVisible(bool visible) { QWidget::setVisible(visible); }

void VerifyWidget::setWorkflowActiveState(bool active) {
  isActive = active;
  measurements_->setMeasurementActive(active && getSubStepIndex() == 1);
}

void VerifyWidget::Notify() {
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(this);
}

// ---- Handlers -------------------------------------------------------------------

void VerifyWidget::subStepPanel_Change() {
  placePages();
  if (subStepPanel_->currentIndex() == 1)
    measurements_->showPage(0);
  // Only the Measure step on screen takes readings: a print scanned on the
  // Reference step would land on the chart before it is handed over.
  measurements_->setMeasurementActive(isActive && getSubStepIndex() == 1);
  Notify();
}

void VerifyWidget::VerificationTargetSelection_Open() { targetSelection_->setTargetType(2); }
void VerifyWidget::VerificationTargetSelection_targetSelected() { Notify(); }
void VerifyWidget::measurements_MeasurementUpdated() { Notify(); }
void VerifyWidget::measurements_faked() { Notify(); }
void VerifyWidget::measurements_Advance() { setSubStepIndex(2); }
bool VerifyWidget::measurements_myWorkflowActive() { return isActive; }

void VerifyWidget::customPanel_NewVerificationTargetAvailable(const QString& file) {
  if (!file.isEmpty())
    targetSelection_->TryAppendNewVerificationTarget(file);
}

QCGroupPtr VerifyWidget::VerificationPrinter1_getQCGroup() { return results_->getQCGroup(); }

QCPtr VerifyWidget::VerificationPrinter1_getQC(int64_t index) {
  const QCGroupPtr group = results_->getQCGroup();
  if (!group)
    throw vdt::shell::MissingObjectException("The review holds no tolerance sets.");
  return group->fetchQC(index);
}
