#pragma once
// The colour comparison's page: one step that hosts the two-sample panel,
// keeps the instruments in spot mode while its workflow is the active one,
// and puts the user's mode back on leaving.

#include "WizardStep.h"
#include "kvContainerControl.h"

#include <functional>

class ColourComparisonWidget;
class QStackedWidget;
class WorkFlowTracker;

class CompareWidget : public kvContainerControl, public WizardStep, public Notification {
  Q_OBJECT
 public:
  explicit CompareWidget(QWidget* parent = nullptr);
  ~CompareWidget() override;

  // ---- Controls
  QStackedWidget* subStepPanel() const { return subStepPanel_; }
  ColourComparisonWidget* ColourComparisonWidget1() const { return panel_; }

  // ---- Handlers
  void subStepPanel_Change();
  bool ColourComparisonWidget1_isMyWorkflowActive();

  // ---- WizardStep: one step, no navigation
  bool canStepBack() override { return false; }
  bool canStepBeginning() override { return false; }
  bool canStepEnd() override { return false; }
  bool canStepForward() override { return false; }
  qint64 getSubStepIndex() override;
  void setSubStepIndex(qint64 index) override;
  void setVisible(bool visible) override;
  void setWorkflowActiveState(bool active) override;

  // ---- Notification
  void Notify() override;

  bool isActive = false;
  // The shared spot mode when the workflow became active: 1 on, 0 off, -1
  // nothing remembered.
  qint64 mLastSpotState = -1;

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placePanel();
  // The workflow the main window's workflow panel shows now, or none.

  QStackedWidget* subStepPanel_ = nullptr;
  ColourComparisonWidget* panel_ = nullptr;
};
