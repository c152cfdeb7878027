#pragma once
// The main window's workflow panel: one page per workflow, in the order added;
// a change of page announces the workflow now in front and tells its page.

#include <QStackedWidget>
#include <QVector>

#include <memory>

class WorkFlowTracker;

class WizardTracker : public QStackedWidget {
  Q_OBJECT
 public:
  explicit WizardTracker(QWidget* parent = nullptr);

  // Raises MissingObjectException for none or a workflow without a page; the
  // panel page appended first stays, empty.
  void addWorkflowWidget(const std::shared_ptr<WorkFlowTracker>& workflow);
  std::shared_ptr<WorkFlowTracker> getCurrentWorkflow() const;
  // The current workflow of the workflow panel that holds the page; none
  // outside a panel.
  static std::shared_ptr<WorkFlowTracker> currentWorkflowAround(const QWidget* page);
  // Letter case ignored; the first added wins.
  std::shared_ptr<WorkFlowTracker> getWorkflowByName(const QString& name) const;
  void setWorkflowActiveState();
  const QVector<std::shared_ptr<WorkFlowTracker>>& workflows() const { return workflows_; }

  int Value() const { return currentIndex(); }
  void setValue(int index) { setCurrentIndex(index); }
  // The panel's change handling: announce the workflow, then Notify its page.
  void Event_Change();

 signals:
  void WorkflowChanged(const std::shared_ptr<WorkFlowTracker>& workflow);

 private:
  QVector<std::shared_ptr<WorkFlowTracker>> workflows_;
};
