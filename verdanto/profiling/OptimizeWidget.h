#pragma once
// The page of the optimisation workflow: pick an installed printer profile
// the engine made, pick and print a chart built through it, measure the chart,
// have the engine write an optimised copy, and review it. The page keeps no
// copy of that data: each step reads it from the page that holds it.

#include "KvProfileRef.h"
#include "RefreshingPanel.h"
#include "WizardStep.h"
#include "kvChartMeasurementGrid.h"
#include "kvContainerControl.h"

class MeasurementWidget;
class OptimizationProfileList;
class ProfileOptimizingSteps;
class ProfileReview;
class TargetSelectionByDeviceWidget;
class Wallpaper;
class kvPushButton;

class OptimizeWidget : public kvContainerControl, public WizardStep, public Notification {
  Q_OBJECT
 public:
  explicit OptimizeWidget(QWidget* parent = nullptr);
  ~OptimizeWidget() override;

  // ---- Controls
  RefreshingPanel* subStepPanel() const { return subStepPanel_; }
  TargetSelectionByDeviceWidget* TargetSelection() const { return targetSelection_; }
  OptimizationProfileList* SourceProfileList() const { return sourceProfileList_; }
  kvPushButton* OpenInViewer() const { return openInViewer_; }
  kvPushButton* RefreshButton() const { return refreshButton_; }
  Wallpaper* Wallpaper1() const { return wallpaper1_; }
  MeasurementWidget* targetMeasurementViewer() const { return targetMeasurementViewer_; }
  ProfileReview* theReview() const { return theReview_; }
  ProfileOptimizingSteps* optimizing() const { return optimizing_; }
  kvPushButton* OpenInInfo() const { return openInInfo_; }

  // ---- Handlers
  void TargetSelection_Open();
  void TargetSelection_advanceNow() { setSubStepIndex(2); }
  void TargetSelection_hasPrintedChecked(bool) { Notify(); }
  void TargetSelection_targetSelected() { Notify(); }
  KvProfileRefPtr TargetSelection_getOptimizationProfile() const;
  void SourceProfileList_Change();
  void OpenInViewer_Initialization();
  void OpenInViewer_Action();
  void RefreshButton_Initialization();
  void RefreshButton_Action();
  void OpenInInfo_Initialization();
  void OpenInInfo_Action();
  QColor Wallpaper1_backgroundColour() const;
  bool targetMeasurementViewer_myWorkflowActive() const { return isActive; }
  void targetMeasurementViewer_MeasurementUpdated() { Notify(); }
  void targetMeasurementViewer_faked() { Notify(); }
  kvChartMeasurementGridPtr optimizing_GetTarget() const;
  QString optimizing_getSourceProfileLocation() const;
  void optimizing_goHome() { setSubStepIndex(0); }
  void optimizing_ProfileBuilt(const KvProfileRefPtr& profile);

  // ---- WizardStep
  bool canStepBack() override { return getSubStepIndex() > 0; }
  bool canStepBeginning() override { return getSubStepIndex() != 0; }
  bool canStepEnd() override { return getSubStepIndex() < subStepPanel_->count() - 1; }
  bool canStepForward() override;
  qint64 getSubStepIndex() override { return subStepPanel_->Value(); }
  void setSubStepIndex(qint64 index) override;
  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  void setWorkflowActiveState(bool active) override;

  // ---- Notification
  void Notify() override;

  void subStepPanel_Change();

  bool isActive = false;

 protected:
  void Open() override;
  // The panel and its pages keep their margins to the host's sides; the
  // profile list and its buttons keep theirs to the left, top and bottom.
  void resizeEvent(QResizeEvent* event) override;

 private:
  RefreshingPanel* subStepPanel_;
  TargetSelectionByDeviceWidget* targetSelection_;
  OptimizationProfileList* sourceProfileList_;
  kvPushButton* openInViewer_;
  kvPushButton* refreshButton_;
  Wallpaper* wallpaper1_;
  MeasurementWidget* targetMeasurementViewer_;
  ProfileReview* theReview_;
  ProfileOptimizingSteps* optimizing_;
  kvPushButton* openInInfo_;
};
