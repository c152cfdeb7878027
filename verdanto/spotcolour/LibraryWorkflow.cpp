#include "LibraryWorkflow.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "NavigationNotifier.h"
#include "TheDeviceSelection.h"
#include "WizardTracker.h"

LibraryWorkflow::LibraryWorkflow()
    : WorkFlowTracker(Localize::klMySpotColourCollection(), Localize::klMyColours(), {Localize::klManage()},
                      QStringLiteral("Custom_Colors")) {
  setWidget(new LibraryWidget);
}

LibraryWidget::LibraryWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(617, 454);
  setFocusPolicy(Qt::NoFocus);
  subStepPanel_ = new RefreshingPanel(this);
  auto* manage = new QWidget(subStepPanel_);
  subStepPanel_->addWidget(manage);
  subStepPanel_->addWidget(new QWidget(subStepPanel_));
  SpotWidget_ = new SpotColourWidget(manage);
  subStepPanel_->DoSetPanel(0);
  connect(subStepPanel_, &RefreshingPanel::Change, this, [this] { subStepPanel_Change(); });
  SpotWidget_->myWorkflowActive = [this] { return SpotWidget_myWorkflowActive(); };
  resizeEvent(nullptr);
}

void LibraryWidget::resizeEvent(QResizeEvent* event) {
  if (event)
    kvContainerControl::resizeEvent(event);
  subStepPanel_->setGeometry(rect());
  // Margins of 20 at the sides and bottom, 14 at the top.
  SpotWidget_->setGeometry(20, 14, std::max(0, width() - 40), std::max(0, height() - 34));
}

void LibraryWidget::Notify() {
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(this);
}

void LibraryWidget::setSubStepIndex(qint64 index) {
  if (index < 0 || index > subStepPanel_->count() - 1)
    return;
  subStepPanel_->DoSetPanel(int(index));
  if (index == 0)
    SpotWidget_->setMeasurementActive(true);
}

void LibraryWidget::setWorkflowActiveState(bool active) {
  isActive = active;
  if (active && getSubStepIndex() == 0) {
    SpotWidget_->setMeasurementActive(true);
    mLastSpotState = TheDeviceSelection::EnterSpotMode();
    return;
  }
  // During a switch the current workflow is already the one being entered; a
  // spot-measuring one sets the instrument itself, so the saved mode then goes
  // only to the panels' check boxes.
  const auto current = WizardTracker::currentWorkflowAround(this);
  TheDeviceSelection::LeaveSpotMode(mLastSpotState, !(current && current->takesSpotReadings()));
  SpotWidget_->setMeasurementActive(false);
}
