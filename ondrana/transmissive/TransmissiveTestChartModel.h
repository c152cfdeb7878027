#pragma once

// The model of the film workflow's two test chart pages. Both instances work
// on the one shared chart record: what one writes the other reads at once.

#include "charts/TestChartModel.h"
#include "core/Step.h"

class TransmissiveTestChartModel : public TestChartModel {
  Q_OBJECT

 public:
  TransmissiveTestChartModel(TestChartWrapper* wrapper, CxfWrapper* cxfWrapper, TestChartInfo* record);
  ~TransmissiveTestChartModel() override;

  // Film chart files only; the filter decides, not the path's extension.
  bool saveTestChart(const QString& path, const QString& selectedFilter) override;
  // Landscape always; a new paper size lays out its light-box template.
  void selectPaperFormat(int id) override;
  virtual bool isTransmissiveChartFilter(const QString& filter) const;

  // 0 loaded, 1 not loadable (the record is then left as it was).
  int loadChartFile(const QString& path, Step step);
  // True when it failed.
  bool loadChartFromProfile(const QString& path, Step step);
  bool hasMeasuredCorePatches() const;
  int getInkLimit() const;
  void setInkLimit(int limit);
};
