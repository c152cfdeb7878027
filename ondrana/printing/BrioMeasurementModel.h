#pragma once
// The printer measurement model of the compact spectrophotometer's
// workflow: the measurement pages work on the first chart until it has been
// measured, then on the optimised second chart the engine makes from it.

#include "measurement/MeasurementModel.h"

#include <QList>

class BrioMeasurementModel : public MeasurementModel {
  Q_OBJECT
 public:
  BrioMeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart);

  bool firstChartPhase() const { return firstChartPhase_; }

  // A measurement finished on the compact spectrophotometer's chart ends
  // the first-chart phase.
  bool finalizeMeasurement() override;
  // The record's "Core" patches in the first-chart phase; afterwards the
  // second chart made anew from them on every call (the list lives until
  // the next call).
  QList<KvCT::Patch>& patches() override;

 private:
  bool firstChartPhase_ = true;
  QList<KvCT::Patch> secondChart_;
};
