#pragma once
// The main window's library workflow, where the user keeps named-colour
// collections: one step, "Manage", whose page holds the spot-colour page and
// switches the instruments to spot measuring while it is the active page.

#include "RefreshingPanel.h"
#include "SpotColourWidget.h"
#include "WizardStep.h"
#include "WorkFlowTracker.h"
#include "kvContainerControl.h"

#include <functional>
#include <memory>

class LibraryWorkflow : public WorkFlowTracker {
 public:
  LibraryWorkflow();
  bool takesSpotReadings() const override { return true; }
};

class LibraryWidget : public kvContainerControl, public WizardStep, public Notification {
  Q_OBJECT
 public:
  explicit LibraryWidget(QWidget* parent = nullptr);

  // ---- WizardStep
  bool canStepBack() override { return getSubStepIndex() > 0; }
  bool canStepBeginning() override { return getSubStepIndex() != 0; }
  bool canStepEnd() override { return true; }
  bool canStepForward() override { return false; }
  qint64 getSubStepIndex() override { return subStepPanel_->Value(); }
  void setSubStepIndex(qint64 index) override;
  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  void setWorkflowActiveState(bool active) override;

  // ---- Notification
  void Notify() override;

  void subStepPanel_Change() { Notify(); }
  bool SpotWidget_myWorkflowActive() const { return isActive; }

  RefreshingPanel* subStepPanel() const { return subStepPanel_; }
  SpotColourWidget* SpotWidget() const { return SpotWidget_; }

  bool isActive = false;
  // The spot mode found when the page last switched it on: 1 on, 0 off, -1
  // nothing saved.
  qint64 mLastSpotState = -1;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  RefreshingPanel* subStepPanel_;
  SpotColourWidget* SpotWidget_;
};
