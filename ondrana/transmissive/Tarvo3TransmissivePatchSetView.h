#pragma once
// Step 68 of the film workflow on the scanning table: the printer patch-set
// page with import and export buttons, the table's options only, and any
// change of the patch count, the dark/light ratio or the ink limit
// starting the chart over.

#include "patchsets/PatchSetView.h"

class QPushButton;

class Tarvo3TransmissivePatchSetView : public PatchSetView {
  Q_OBJECT
 public:
  explicit Tarvo3TransmissivePatchSetView(PatchSetModel* model);
  ~Tarvo3TransmissivePatchSetView() override;

  void setupForColorSpace(int colorSpace) override;
  QString patchSetFolder() const override;

 public slots:
  void onLoadInPatchSetPage(const QString& path) override;
  void on_importButton_clicked();
  void on_exportButton_clicked();

 signals:
  void sgUpdateGreenCheckMarks();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 protected slots:
  void onUpdateView() override;
  void on__numberPatchesTss_dataChanged(float data) override;
  void on__darkLightRatioTss_dataChanged(float data) override;
  void on__inkLimitingTss_dataChanged(float data) override;

 private:
  QPushButton* importButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
};
