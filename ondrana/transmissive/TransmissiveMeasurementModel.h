#pragma once
// The measurement model of the handheld film workflow: every reading of the
// film road (light box, charts, substrate, viewing light box) lives in the
// shared chart record, and is stored and loaded as film CxF3 documents
// instead of the printer measurement files of the base. The model factory
// makes one instance; the light-box page loads and saves for step 60, the
// film chart page for steps 61 and 64.

#include "core/Step.h"
#include "measurement/MeasurementModel.h"

class TransmissiveMeasurementModel : public MeasurementModel {
  Q_OBJECT
 public:
  TransmissiveMeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart);
  ~TransmissiveMeasurementModel() override;

  // The whole record (attributes, every list with targets and readings) as
  // one film document.
  bool saveMeasurementFile(const QString& path) override;
  void regenerateTestChart() override;
  // On the second chart's step its list is laid out as the base lays out
  // the first chart's.
  void updatePatchLayout() override;
  // The lists of the step read from a film measurement file. A file whose
  // colour space is not the workflow's is refused with the warning, and the
  // record keeps what it held.
  virtual bool loadTransmissiveMeasurementFile(const QString& path, Step step);
  // The film data embedded in an ICC profile, read for the step; a refused
  // profile leaves the record as it was.
  virtual bool loadMeasurementsFromProfile(const QString& path, Step step);
};
