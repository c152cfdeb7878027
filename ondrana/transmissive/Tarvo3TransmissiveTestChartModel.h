#pragma once
// The chart model of the film workflow on the scanning table: 16 mm patches
// (8 mm on the standard table), ".txf" chart files, and a light-box
// template laid by the chart generator for the chart's paper.

#include "transmissive/TransmissiveTestChartModel.h"

class Tarvo3TransmissiveTestChartModel : public TransmissiveTestChartModel {
  Q_OBJECT
 public:
  Tarvo3TransmissiveTestChartModel(TestChartWrapper* wrapper, CxfWrapper* cxfWrapper, TestChartInfo* record);
  ~Tarvo3TransmissiveTestChartModel() override;

  double getDefaultPatchWidth() override;
  double getDefaultPatchHeight() override;
  // Marks the chart as using a template; a new value (or no template yet)
  // lays it out again and makes "LightTable" the generated grid.
  virtual void setLightTemplate(int value);
  virtual bool isTestChartFile(const QString& path) const;
  // The table's own ".txf" charts, which its chart page offers on saving,
  // besides the film kinds.
  bool isTransmissiveChartFilter(const QString& filter) const override;
};
