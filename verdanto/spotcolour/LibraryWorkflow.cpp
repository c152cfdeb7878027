#include "LibraryWorkflow.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "NavigationNotifier.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "WizardTracker.h"
#include "WorkflowList.h"

LibraryWorkflow::LibraryWorkflow()
    : WorkFlowTracker(Localize::klMySpotColourCollection(), Localize::klMyColours(), {Localize::klManage()},
                      QStringLiteral("Custom_Colors")) {
  setWidget(new LibraryWidget);
}

std::function<std::shared_ptr<WorkFlowTracker>()> LibraryWidget::currentWorkflow = [] {
  VDTWindow* window = VDTWindow::instance();
  return window && window->WizardStep() ? window->WizardStep()->getCurrentWorkflow() : nullptr;
};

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
    mLastSpotState = TheDeviceSelection::GetCurrentSpotMode() ? 1 : 0;
    TheDeviceSelection::ChangeSpotMode(true, true);
    return;
  }
  // The comparison switches spot mode on by itself: the saved mode then goes
  // only to the panels' check boxes, as it does within this workflow.
  const auto current = currentWorkflow ? currentWorkflow() : nullptr;
  const bool toInstrument = !current || (!dynamic_cast<LibraryWorkflow*>(current.get()) &&
                                         current->getName() != Localize::klCompareColours());
  if (mLastSpotState != -1)
    TheDeviceSelection::ChangeSpotMode(mLastSpotState != 0, toInstrument);
  mLastSpotState = -1;
  SpotWidget_->setMeasurementActive(false);
}

namespace vdt::spotcolour {

void registerLibraryWorkflow() {
  WorkflowList::registerWorkflow(WorkflowList::Library, [] { return std::make_shared<LibraryWorkflow>(); });
}

}  // namespace vdt::spotcolour
