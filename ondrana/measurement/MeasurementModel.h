#pragma once
// The model of a chart-measurement page, as far as the instrument panels
// read it: the test-chart record of the page. It does not own the record.

#include <QObject>

class TestChartInfo;

class MeasurementModel : public QObject {
  Q_OBJECT
 public:
  explicit MeasurementModel(QObject* parent = nullptr);
  ~MeasurementModel() override;

  TestChartInfo* testChartInfo() const { return chart_; }
  void setTestChartInfo(TestChartInfo* chart) { chart_ = chart; }

 private:
  TestChartInfo* chart_ = nullptr;
};
