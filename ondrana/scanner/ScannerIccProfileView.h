#pragma once
// The last page of scanner profiling (step 56): the ICC version, the hot
// folders, the build, and after it the colour differences, the in-gamut
// share and advice on the scan.

#include "core/Step.h"
#include "profileviews/IccProfileView.h"

#include <QString>

class ScannerIccProfileModel;
class ScannerIccProfileView;

// The main frame's page, made once for the run; null until it is made.
extern ScannerIccProfileView* gScannerIccProfileView;

class ScannerIccProfileView : public IccProfileView {
  Q_OBJECT
 public:
  // Throws Exception unless the model is a ScannerIccProfileModel.
  explicit ScannerIccProfileView(IccProfileModel* model, QWidget* frame = nullptr);
  ~ScannerIccProfileView() override;

  ScannerIccProfileModel* scannerModel() const { return scannerModel_; }
  void setModel(IccProfileModel* model) override;

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);

 public slots:
  void setLocalModel(IccProfileModel* model);
  void on_versionComboBox_activated(const QString& versionSelected);
  void on_cbHotFolder_activated(QString text) override;
  void on_btnHotFolferPlus_clicked() override;
  void on_btnHotFolferMinus_clicked() override;
  void on__enableCxfChk_clicked(bool checked) override;
  void onProfileLoaded() override;
  void onUpdateView() override;
  void updateHotFolderButtons() override;
  void onProfileCreationFinish(bool result, const QString& lastError, int kvStatus);
  void showScanResults(bool ok);

 protected slots:
  void on_createProfileButton_clicked() override;
  void on_cancelProfileButton_clicked() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void connectWhileShown(bool connect);

  ScannerIccProfileModel* scannerModel_ = nullptr;
  bool shown_ = false;
};
