#pragma once
// The last page of the printer profiling workflows: over the profile page
// base the user names the printer profile, picks a hot folder, builds it on
// the profiling thread while the page polls its progress once a second, may
// cancel it, compares the result with other profiles and starts the
// optimisation or the proof-chart workflow with the finished profile. It
// works over one PrinterIccProfileModel that it does not own.

#include "core/CalibrationStandardNames.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "profileviews/IccProfileView.h"

#include <QString>

class PrinterIccProfileModel;
class TestChartInfo;
class QTimer;

class PrinterIccProfileView : public IccProfileView {
  Q_OBJECT

 public:
  explicit PrinterIccProfileView(IccProfileModel* model, QWidget* parent = nullptr);
  ~PrinterIccProfileView() override;

  // Null while no progress is polled.
  QTimer* progressTimer() const { return progressTimer_; }
  int measurementCalibration() const { return calibrationStandard_; }

 signals:
  void sgStartIterativeProfileWithProfileName(const QString& profilePath, WorkflowKind workflowType);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRefreshAssetView(WorkflowKind workflowType);
  void sgRebuildAssetView(WorkflowKind workflowType);

 public slots:
  void onIterativeProfileClicked();
  void onHoleyCheckerClicked();
  void onRunProgressTimer(bool run) override;
  void onTimeout();
  virtual void onProfileCreationFinish(bool result, const QString& message, int kvStatus);
  void onProfileLoaded() override;
  void on_cbHotFolder_activated(QString text) override;
  void on_btnHotFolferPlus_clicked() override;
  void on_btnHotFolferMinus_clicked() override;
  void on__enableCxfChk_clicked(bool checked) override;
  virtual void onSetMeasurementCalibration(int standard);
  void onUpdateView() override;
  void on_compareProfileButton_clicked() override;

 public:
  using IccProfileView::onProfileCreationFinish;
  void updateHotFolderButtons() override;
  void updateSystemLevelChoice() override;
  // The profile's measured patches (its own CxF3 data, or its A2B colours
  // in the current chart's condition) added to the gamut view.
  bool loadProfileData(const QString& path, bool replaceAll) override;

 protected slots:
  void on_createProfileButton_clicked() override;
  void on_cancelProfileButton_clicked() override;

 protected:
  // A critical box titled "Profile loading error".
  void showLoadingError(const QString& text);
  // The gamut of a profile's read chart added beside the others: nothing
  // to add (true) without measured "Core" patches; false when the gamut
  // cannot be added.
  bool addChartGamut(TestChartInfo& chart, const KvCT::PatchList_t& patches, const QString& path, bool replaceAll);

 private:
  // The workflow the finished profile starts, or the "No profile to load."
  // warning without one.
  void startWithProfile(WorkflowKind workflowType);
  // The profile's file name in the name field and its base name as the
  // chart's title.
  void takeProfileName();

  PrinterIccProfileModel* printerModel_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  // Before the measurement model names one: unknown, as readings that
  // carry none.
  eDeviceCalibrationStandard calibrationStandard_ = kCalibrationStandardUnknown;
};
