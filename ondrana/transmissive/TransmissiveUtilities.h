#pragma once
// What the film (transmissive) workflows share around the chart record: the
// clearing of every film measurement, and a guard that puts the record back
// as it was when a load fails half-way (a load that reads the record and is
// then refused, for example for its colour space, must leave nothing of the
// refused file behind).

#include "TestChartInfo.h"

#include <QObject>

#include <memory>

class TransmissiveUtilities : public QObject {
  Q_OBJECT
 public:
  // The process-wide object, made on first use.
  static TransmissiveUtilities* instance();

  // The measured values of the film lists "ReflectiveBackspot",
  // "ReflectiveSpot", "LightTable", "Core", "ViewingReflectiveSpot" and
  // "ViewingEmissiveSpot"; their patches and targets stay.
  void clearTransmissiveMeasurements(TestChartInfo& chart);

  // The whole record as a film chart document (CxF3 1.1) at the path; false
  // when it was not written (errors are logged).
  static bool saveFilmDocument(TestChartInfo& chart, const QString& path);
  // The step's lists of the film document at the path into the record;
  // false when it was not read (the record may then be half-read).
  static bool readFilmDocument(TestChartInfo& chart, const QString& path, int step);

  // The film measuring pages' "Show Device Status Details": when set a page
  // shows a whole page for a missing instrument or a needed calibration,
  // else only its banner tells. One flag for all of them; set at start.
  static bool showDeviceStatusDetails() { return showDeviceStatusDetails_; }
  static void setShowDeviceStatusDetails(bool show) { showDeviceStatusDetails_ = show; }

 private:
  TransmissiveUtilities() = default;
  static inline bool showDeviceStatusDetails_ = true;
};

// Copies the record when made; unless keep() was called, the record gets the
// copy back when the guard goes. A null record guards nothing.
class ChartRecordGuard {
 public:
  explicit ChartRecordGuard(TestChartInfo* chart);
  ~ChartRecordGuard();
  ChartRecordGuard(const ChartRecordGuard&) = delete;
  ChartRecordGuard& operator=(const ChartRecordGuard&) = delete;

  void keep() { saved_.reset(); }
  // Puts the copy back now (once).
  void restore();

 private:
  TestChartInfo* chart_;
  std::unique_ptr<TestChartInfo> saved_;
  int inkLimit_ = 0;
};
