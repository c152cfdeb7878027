#pragma once
// Which instrument view measures the current chart. The registry makes
// every instrument family's view once and files it under the device type
// codes of the chart record it serves; the measurement page host asks it for
// the view of the current chart whenever it updates its device view.

#include <QList>
#include <QMap>
#include <QPointer>

class MeasurementModel;
class MeasurementViewBase;
class TestChartInfo;

class MeasurementViewRegistry {
 public:
  // Makes the views of every family for the model, in the families' order.
  explicit MeasurementViewRegistry(MeasurementModel* model);
  // The views not placed in a page host go with the registry; placed views
  // are children of their host and go with it.
  ~MeasurementViewRegistry();
  MeasurementViewRegistry(const MeasurementViewRegistry&) = delete;
  MeasurementViewRegistry& operator=(const MeasurementViewRegistry&) = delete;

  // The view of the model's chart: a negative code reads as 0, codes 4 and
  // 6 may fall back to the first generation; null when no view is filed
  // under the code (display colorimeters, 15 and above).
  MeasurementViewBase* viewForCurrentChart(MeasurementModel* model) const;
  MeasurementViewBase* viewForCode(int code) const { return views_.value(code, nullptr); }
  // Every view made, in the order made.
  QList<MeasurementViewBase*> views() const;

  // Second-generation hardware that works as a first-generation instrument
  // (a legacy chart, or no UV LED) is measured with the first-generation
  // view; any other code is returned unchanged.
  static int handheldViewType(int code, const TestChartInfo* chart);
  static int scanningTableViewType(int code, const TestChartInfo* chart);

 private:
  QMap<int, MeasurementViewBase*> views_;
  QList<QPointer<MeasurementViewBase>> made_;
};
