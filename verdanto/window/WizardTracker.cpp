/*
 * Keeps a list of workflows parallel to the stacked pages, so the index of the page in front also
 * picks the workflow in front. Adding a workflow wraps its page in a panel page and appends it to
 * the list. A change of page then runs from Qt's currentChanged through Event_Change to the
 * WorkflowChanged signal and on to the page's Notify. Activation is a separate step that the
 * caller starts through setWorkflowActiveState.
 */
#include "WizardTracker.h"

#include "Errors.h"
#include "WizardStep.h"
#include "WorkFlowTracker.h"

WizardTracker::WizardTracker(QWidget* parent) : QStackedWidget(parent) {
  qRegisterMetaType<std::shared_ptr<WorkFlowTracker>>();
  connect(this, &QStackedWidget::currentChanged, this, [this](int) { Event_Change(); });
}

// QStackedWidget makes the first page added current at once. That change arrives while the list is
// still empty, so Event_Change returns early and the first workflow is not announced here.
void WizardTracker::addWorkflowWidget(const std::shared_ptr<WorkFlowTracker>& workflow) {
  auto* panelPage = new QWidget;
  addWidget(panelPage);
  if (!workflow)
    throw vdt::shell::MissingObjectException("addWorkflowWidget: no workflow");
  QWidget* page = workflow->getPageWidget();
  if (!page)
    throw vdt::shell::MissingObjectException("addWorkflowWidget: the workflow " +
                                             workflow->getName().toStdString() + " has no page");
  page->setParent(panelPage);
  page->setGeometry(0, 0, width(), height());
  page->show();
  workflows_.append(workflow);
}

std::shared_ptr<WorkFlowTracker> WizardTracker::getCurrentWorkflow() const {
  const int index = currentIndex();
  // The index is -1 while the stack is empty, and it can run ahead of the list during
  // addWorkflowWidget: index 0 with no workflows gives 0 > -1, hence none.
  if (index < 0 || index > workflows_.size() - 1)
    return nullptr;
  return workflows_[index];
}

std::shared_ptr<WorkFlowTracker> WizardTracker::getWorkflowByName(const QString& name) const {
  for (const auto& w : workflows_)
    if (w && w->getName().compare(name, Qt::CaseInsensitive) == 0)
      return w;
  return nullptr;
}

void WizardTracker::setWorkflowActiveState() {
  const auto current = getCurrentWorkflow();
  if (!current)
    return;
  // The others are switched off before the current one is switched on, so the current workflow is
  // told last.
  for (const auto& w : workflows_)
    if (w && w != current)
      w->setWorkflowActiveState(false);
  current->setWorkflowActiveState(true);
}

void WizardTracker::Event_Change() {
  const int index = currentIndex();
  if (index < 0 || index > workflows_.size() - 1)
    return;
  // The copied pointer keeps the workflow alive while the slots of the signal run.
  const auto workflow = workflows_[index];
  if (!workflow)
    return;
  emit WorkflowChanged(workflow);
  QWidget* page = workflow->getPageWidget();
  if (!page)
    return;
  if (auto* notification = dynamic_cast<Notification*>(page))
    notification->Notify();
}

std::shared_ptr<WorkFlowTracker> WizardTracker::currentWorkflowAround(const QWidget* page) {
  // The search starts at the parent and climbs, so the nearest enclosing panel answers; a null
  // page gives none.
  for (const QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
    if (const auto* tracker = qobject_cast<const WizardTracker*>(w))
      return tracker->getCurrentWorkflow();
  return nullptr;
}
