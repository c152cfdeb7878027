#pragma once
// The verification workflow's page: chart choice, measuring, review, output
// and custom standard, one view per sub-step. The page only sequences: on a
// single step forward it hands the chosen chart, the measured chart, its
// tolerance group and the instrument from one view to the next, before the
// page switch, so a failing hand-over leaves the sub-step where it was.

#include "QCGroup.h"
#include "kvChartMeasurementGrid.h"
#include "WizardStep.h"
#include "kvContainerControl.h"

class CreateCustomPrintStandardWidget;
class MeasurementWidget;
class RefreshingPanel;
class TargetSelectionByDeviceWidget;
class VerificationPrinter;
class VerificationResults;

class VerifyWidget : public kvContainerControl, public WizardStep, public Notification {
  Q_OBJECT
 public:
  explicit VerifyWidget(QWidget* parent = nullptr);
  ~VerifyWidget() override;

  // ---- WizardStep
  bool canStepBack() override;
  bool canStepBeginning() override;
  bool canStepEnd() override;
  bool canStepForward() override;
  qint64 getSubStepIndex() override;
  void setSubStepIndex(qint64 index) override;
  void setVisible(bool visible) override;
  void setWorkflowActiveState(bool active) override;

  // ---- Notification
  void Notify() override;

  // ---- Controls
  RefreshingPanel* subStepPanel() const { return subStepPanel_; }
  TargetSelectionByDeviceWidget* VerificationTargetSelection() const { return targetSelection_; }
  MeasurementWidget* measurements() const { return measurements_; }
  VerificationResults* TheResults() const { return results_; }
  VerificationPrinter* VerificationPrinter1() const { return printer_; }
  CreateCustomPrintStandardWidget* customPanel() const { return customPanel_; }

  // ---- Handlers
  void subStepPanel_Change();
  void VerificationTargetSelection_Open();
  void VerificationTargetSelection_targetSelected();
  void measurements_MeasurementUpdated();
  void measurements_faked();
  void measurements_Advance();
  bool measurements_myWorkflowActive();
  void customPanel_NewVerificationTargetAvailable(const QString& file);
  // The group the results view holds; nothing when it holds none.
  QCGroupPtr VerificationPrinter1_getQCGroup();
  // The set at index of that group, nothing past its end; raises
  // MissingObjectException when the results view holds no group.
  QCPtr VerificationPrinter1_getQC(int64_t index);

  bool isActive = false;

  static constexpr int kPageCount = 5;

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void handOver(qint64 from, qint64 to);
  kvChartMeasurementGridPtr measuredChart() const;
  void placePages();

  RefreshingPanel* subStepPanel_ = nullptr;
  TargetSelectionByDeviceWidget* targetSelection_ = nullptr;
  MeasurementWidget* measurements_ = nullptr;
  VerificationResults* results_ = nullptr;
  VerificationPrinter* printer_ = nullptr;
  CreateCustomPrintStandardWidget* customPanel_ = nullptr;
};
