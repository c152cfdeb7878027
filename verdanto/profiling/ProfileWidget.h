#pragma once
// The page host of the printer-profiling workflow: chart choice, measuring,
// build settings and review on one page panel. It decides when each sub-step
// is complete, carries the chart, the measured patches and the built profile
// from page to page, and serves File > Rebuild Profile, which reopens a
// stored profiling session on the build page.

#include "KvProfileRef.h"
#include "RebuildProfileSelectionWindow.h"
#include "RefreshingPanel.h"
#include "WizardStep.h"
#include "kvContainerControl.h"
#include "kvSessionData.h"

#include <functional>

class MeasurementWidget;
class ProfileConfiguration;
class ProfileReview;
class TargetSelectionByDeviceWidget;

class ProfileWidget : public kvContainerControl, public WizardStep, public Notification, public SessionReceiver {
  Q_OBJECT
 public:
  explicit ProfileWidget(QWidget* parent = nullptr);
  ~ProfileWidget() override;

  // ---- WizardStep
  bool canStepBack() override { return getSubStepIndex() > 0; }
  bool canStepBeginning() override { return getSubStepIndex() != 0; }
  bool canStepEnd() override { return true; }
  bool canStepForward() override;
  qint64 getSubStepIndex() override { return subStepPanel_->Value(); }
  void setSubStepIndex(qint64 index) override;
  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  void setWorkflowActiveState(bool active) override;

  // ---- Notification
  void Notify() override;

  // ---- The session chooser's answer (Select)
  void setSession(const kvSessionDataPtr& session) override { aSession = session; }

  // ---- The pages and the step panel, for the host and the other workflows
  RefreshingPanel* subStepPanel() const { return subStepPanel_; }
  TargetSelectionByDeviceWidget* ProfileTargetSelection() const { return profileTargetSelection_; }
  MeasurementWidget* targetMeasurementViewer() const { return targetMeasurementViewer_; }
  ProfileConfiguration* ProfConfigure() const { return profConfigure_; }
  ProfileReview* theReview() const { return theReview_; }

  bool isActive = false;
  kvSessionDataPtr aSession;

  // ---- What the host asks of the user; tests replace these.
  // Shows the session chooser modally for the host.
  static std::function<void(ProfileWidget* host)> chooseSession;

  // ---- Handlers
  bool FileRebuildProfile_Action();
  void FileRebuildProfile_Enable();
  void ProfConfigure_ProfileBuilt(const KvProfileRefPtr& profile);

 protected:
  void Open() override;
  // The panel and its pages keep their margins to the host's four sides.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void pageChanged();

  RefreshingPanel* subStepPanel_;
  TargetSelectionByDeviceWidget* profileTargetSelection_;
  MeasurementWidget* targetMeasurementViewer_;
  ProfileConfiguration* profConfigure_;
  ProfileReview* theReview_;
  QObject* enablerOwner_ = nullptr;
};
