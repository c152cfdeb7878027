#pragma once
// The lightings that colours computed from spectra may be seen under,
// keyed by the engine's illuminant code. It starts with the twelve standard
// illuminants D50, D65, A and F1 to F3, F7 to F12, and reads the chart
// record the model factory shares among the printer pages.

#include "LightingInfo.h"

#include <QMap>
#include <QObject>

class TestChartInfo;

class LightingParametersModel : public QObject {
  Q_OBJECT
 public:
  // The chart record is not owned; it may be null.
  explicit LightingParametersModel(TestChartInfo* testChart = nullptr, QObject* parent = nullptr);

  const QMap<int, LightingInfo>& standardIlluminants() const { return lightings_; }
  const QMap<int, LightingInfo>& lightings() const { return lightings_; }
  TestChartInfo* testChartInfo() const { return testChart_; }

  // The program's model.
  static LightingParametersModel& instance();

 private:
  QMap<int, LightingInfo> lightings_;
  TestChartInfo* testChart_ = nullptr;
};
