#pragma once
// Step 76 of the film workflow on the scanning table: the film profile page,
// which also takes back what a dropped film profile carries (its light-box
// readings, its lighting and its profile settings) before showing it.

#include "transmissive/TransmissivePrinterIccProfileView.h"

#include <QPointer>

class LightingParametersModel;
class PrinterProfileSettingsModel;

class Tarvo3TransmissiveICCProfileView : public TransmissivePrinterIccProfileView {
  Q_OBJECT
 public:
  // The lighting model is the frame's shared one, the settings model the
  // workflow's; neither is owned.
  Tarvo3TransmissiveICCProfileView(IccProfileModel* model, LightingParametersModel* lighting,
                                   PrinterProfileSettingsModel* settings, QWidget* parent = nullptr);
  ~Tarvo3TransmissiveICCProfileView() override;

 signals:
  void sgUpdateGreenCheckMarks();
  void sgUpdateView();

 private slots:
  void onIccProfileDropped(const QString& profileName);

 private:
  // Steps 2 to 6 of a drop; false when a missing part ends it without a
  // refresh.
  bool reloadFromProfile(const QString& profileName);

  QPointer<LightingParametersModel> lighting_;
  QPointer<PrinterProfileSettingsModel> settings_;
};
