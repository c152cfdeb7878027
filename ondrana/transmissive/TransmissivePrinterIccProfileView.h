#pragma once
// The last page of the handheld film workflow: over the printer profile
// page the user names the film profile, picks where it goes, builds it
// while the page polls the build's progress once a second, and compares
// the new profile's gamut, read from the film data it carries (or from its
// colour table), with other profiles.

#include "printerprofile/PrinterIccProfileView.h"

class QLabel;
class TransmissivePrinterIccProfileModel;

class TransmissivePrinterIccProfileView : public PrinterIccProfileView {
  Q_OBJECT

 public:
  explicit TransmissivePrinterIccProfileView(IccProfileModel* model, QWidget* parent = nullptr);
  ~TransmissivePrinterIccProfileView() override;

  // The profile's film readings (its own CxF3 data, or its colour table in
  // the condition the record's first chart was read in) added to the gamut
  // view; false when nothing could be read.
  bool loadProfileData(const QString& path, bool replaceAll) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The steps the profile still lacks told beside Save Profile.
  void showWhatTheProfileLacks();

  TransmissivePrinterIccProfileModel* filmModel_ = nullptr;
  QLabel* notReadyLabel_ = nullptr;
};
