/*
 * Hosts the comparison panel on the first page of a stacked widget and links it to the workflow
 * around it. The panel asks back through isMyWorkflowActive, which reads isActive;
 * setWorkflowActiveState() sets that flag and enters or leaves spot mode with it. Page changes end
 * in Notify().
 */
#include "CompareWidget.h"

#include "ColourComparisonWidget.h"
#include "CompareWorkflow.h"
#include "GlobalAccess.h"
#include "NavigationNotifier.h"
#include "TheDeviceSelection.h"
#include "WizardTracker.h"
#include "WorkFlowTracker.h"

#include <QStackedWidget>


CompareWidget::CompareWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(617, 454);
  setFocusPolicy(Qt::NoFocus);
  subStepPanel_ = new QStackedWidget(this);
  subStepPanel_->setObjectName(QStringLiteral("subStepPanel"));
  auto* comparisonPage = new QWidget(subStepPanel_);
  subStepPanel_->addWidget(comparisonPage);
  subStepPanel_->addWidget(new QWidget(subStepPanel_));
  subStepPanel_->setCurrentIndex(0);
  panel_ = new ColourComparisonWidget(comparisonPage);
  panel_->setObjectName(QStringLiteral("ColourComparisonWidget1"));
  panel_->isMyWorkflowActive = [this] { return ColourComparisonWidget1_isMyWorkflowActive(); };
  // Connected after the pages are added, because adding the first one already emits currentChanged
  // and would notify during construction.
  connect(subStepPanel_, &QStackedWidget::currentChanged, this, [this] { subStepPanel_Change(); });
  placePanel();
}

// Qt deletes the panel only in the base class destructor, when isActive, which the panel's
// callback reads, is already gone; hence the explicit close here.
CompareWidget::~CompareWidget() {
  // The panel stops listening before the page goes.
  if (panel_->isOpened())
    panel_->Event_Close();
}

void CompareWidget::Open() { panel_->Event_Open(); }

void CompareWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  placePanel();
}

// At 617 by 454 the panel becomes 577 by 420; a page too small for the margins gives size 0, not a
// negative one.
void CompareWidget::placePanel() {
  subStepPanel_->setGeometry(0, 0, width(), height());
  // 20 in from the sides, 14 from the top, 20 from the bottom.
  panel_->setGeometry(20, 14, std::max(0, width() - 40), std::max(0, height() - 34));
}

qint64 CompareWidget::getSubStepIndex() { return subStepPanel_->currentIndex(); }

// There is only one step, so a requested index is ignored.
void CompareWidget::setSubStepIndex(qint64) {}

void CompareWidget::setVisible(bool visible) { QWidget::setVisible(visible); }

void CompareWidget::Notify() {
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(this);
}

void CompareWidget::subStepPanel_Change() { Notify(); }

bool CompareWidget::ColourComparisonWidget1_isMyWorkflowActive() { return isActive; }

void CompareWidget::setWorkflowActiveState(bool active) {
  // Set before the spot mode changes, so a query from the panel during the switch gets the new
  // state.
  isActive = active;
  if (active) {
    mLastSpotState = TheDeviceSelection::EnterSpotMode();
    return;
  }
  // The instruments hear of the restored mode only when the user moves on to
  // a workflow that does not measure single spots itself.
  const auto current = WizardTracker::currentWorkflowAround(this);
  // If the next workflow takes spot readings the second argument is false; if it does not, or none
  // is found, it is true.
  TheDeviceSelection::LeaveSpotMode(mLastSpotState, !(current && current->takesSpotReadings()));
}
