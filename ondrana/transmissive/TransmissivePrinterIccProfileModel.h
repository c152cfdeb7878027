#pragma once
// The film profile page's model: it tells when the film record holds every
// reading a film profile is built from (the first chart, the light box and
// its surface, in the handheld workflow the second chart, the film's back
// unless it is clear, the viewing light box when it is used), proposes the
// profile's name and builds it on the profiling thread from the shared
// record. The printer profile model's naming, hot folders, install choices
// and build start serve it; the film's own proposed name is kept apart from
// the printer models' name.

#include "printerprofile/PrinterIccProfileModel.h"

class TransmissivePrinterIccProfileModel : public PrinterIccProfileModel {
  Q_OBJECT
 public:
  // None of the records is owned; the REZ data and extra inks are kept only
  // for the printer model underneath.
  TransmissivePrinterIccProfileModel(TestChartInfo* chart, ProfileSettingsInfo* settings, LightingInfo* lighting,
                                     REZInfo* rez, PlusNColorInfo* plusNColors, QObject* parent = nullptr);
  ~TransmissivePrinterIccProfileModel() override;

  // The typed description, else the proposed name (stored as the film's
  // name, never as the printer models' name).
  QString profileName() override;
  bool isDataComplete() override;
  // The handheld route's steps whose readings the profile still lacks, by
  // their titles ("Measure 2nd Chart"), in the route's order; none when
  // complete.
  QStringList stepsNotMeasured();
  // In the film workflows the build starts on the profiling thread; in any
  // other the thread is made and not started.
  void createProfile(const QString& name) override;
  // The film page gathers its gamut from the profile, not the record.
  QList<KvCT::Patch> measuredPatches() override { return {}; }

 protected slots:
  void onTestChartInfoUpdated() override;
};
