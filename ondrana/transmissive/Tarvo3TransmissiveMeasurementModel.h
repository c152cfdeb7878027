#pragma once
// The one measurement model of the film workflow on the scanning table,
// shared by its spot, light-box and chart pages. It lays out only the
// patches of the collection the chart page shown last measures
// ("LightTable" or "Core") instead of the whole chart.

#include "transmissive/TransmissiveMeasurementModel.h"

#include <QString>

class Tarvo3TransmissiveMeasurementModel : public TransmissiveMeasurementModel {
  Q_OBJECT
 public:
  // Neither is owned; the model has no parent.
  Tarvo3TransmissiveMeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart);
  ~Tarvo3TransmissiveMeasurementModel() override;

  // The chart page sets its collection when shown, then lays the pages out
  // again (updateView).
  void setCollectionName(const QString& name) { collectionName_ = name; }
  QString collectionName() const { return collectionName_; }

  // The measurement mode made valid for the chart's instrument, then the
  // patches placed on the pages the collection fills.
  void updatePatchLayout() override;
  // The pages the collection's patches fill at the chart's rows × columns:
  // 1 while the chart has no grid yet, 0 for an empty collection.
  virtual int pageCount(const QString& collection);

 private:
  QString collectionName_;
};
