/*
 * Forwards the step questions of a workflow to its page and gives neutral answers when there is
 * none. The page is held twice, as a guarded widget pointer and as the WizardStep found in it by a
 * cast, and the guarded pointer decides whether the other may be used.
 */
#include "WorkFlowTracker.h"

WorkFlowTracker::WorkFlowTracker(const QString& workflowName, const QString& navigationTitle,
                                 const QStringList& stepNames, const QString& documentationSubFolder)
    : documentationSubFolder_(documentationSubFolder),
      navigationTitle_(navigationTitle),
      stepNames_(stepNames),
      workflowName_(workflowName) {}

WorkFlowTracker::~WorkFlowTracker() {
  // A page with a parent belongs to that parent; the guarded pointer is already null if the page
  // was destroyed earlier.
  if (page_ && !page_->parent())
    delete page_.data();
}

// step_ is a plain pointer that is not cleared when the page dies, so it is handed out only while
// page_ is still set.
WizardStep* WorkFlowTracker::getWidget() const { return page_ ? step_ : nullptr; }

void WorkFlowTracker::setWidget(QWidget* page) {
  page_ = page;
  step_ = dynamic_cast<WizardStep*>(page);
}

bool WorkFlowTracker::canStepBack() { return getWidget() ? getWidget()->canStepBack() : false; }
bool WorkFlowTracker::canStepBeginning() { return getWidget() ? getWidget()->canStepBeginning() : false; }
bool WorkFlowTracker::canStepEnd() { return getWidget() ? getWidget()->canStepEnd() : false; }
bool WorkFlowTracker::canStepForward() { return getWidget() ? getWidget()->canStepForward() : false; }
qint64 WorkFlowTracker::getSubStepIndex() { return getWidget() ? getWidget()->getSubStepIndex() : 0; }

void WorkFlowTracker::setSubStepIndex(qint64 index) {
  if (getWidget())
    getWidget()->setSubStepIndex(index);
}

void WorkFlowTracker::setWorkflowActiveState(bool active) {
  if (getWidget())
    getWidget()->setWorkflowActiveState(active);
}

QString WorkFlowTracker::getStepNameAtIndex(qint64 index) const {
  // With three names, indexes 0 to 2 give a name, while -1 and 3 give a null string.
  if (index < 0 || index >= stepNames_.size())
    return QString();
  return stepNames_[int(index)];
}
