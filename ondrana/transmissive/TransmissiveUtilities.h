#pragma once
// What the film (transmissive) workflows share around the chart record: the
// white reference of the run (the spectrum of the chart's white patch, its
// first), the clearing of every film measurement, the check of the
// instrument on the scanning table, and a guard that puts the record back
// as it was when a load fails half-way (a load that reads the record and is
// then refused, for example for its colour space, must leave nothing of the
// refused file behind).

#include "core/Step.h"
#include "core/TestChartInfo.h"

#include <QObject>

#include <memory>

namespace KvCT {
class ColorValue;
class MeasuredColor;
}  // namespace KvCT

class TransmissiveUtilities : public QObject {
  Q_OBJECT
 public:
  // The process-wide object, made on first use.
  static TransmissiveUtilities* instance();

  // The measured values of the film lists "ReflectiveBackspot",
  // "ReflectiveSpot", "LightTable", "Core", "ViewingReflectiveSpot" and
  // "ViewingEmissiveSpot"; their patches and targets stay. The white
  // reference goes with them: the white patch it came from is cleared.
  void clearTransmissiveMeasurements(TestChartInfo& chart);
  // No white reference until the next white patch is read: a new run, or a
  // cleared chart, never measures against a white an earlier one left.
  void clearWhiteReference() { white_.reset(); }

  // Takes the white reference from a reading just made. For the chart's
  // first patch the reading itself is the source; for a later patch the
  // first "Core" patch of the record is, and only once a reference exists:
  // without one the alert sounds and the answer is false (the page tells
  // the user to begin with the first patch). A source without a spectrum
  // leaves the reference as it was.
  bool readWhitePatch(const KvCT::MeasuredColor& measured, bool firstPatch, TestChartInfo& chart);
  // The same with the first patch of `source` (the list being measured) as
  // the later patches' source.
  bool readWhitePatch(const KvCT::MeasuredColor& measured, bool firstPatch, QList<KvCT::Patch>& source);
  // The reference from the record's first "Core" patch (after a load);
  // unchanged when the list is empty or its first patch has no spectrum.
  void readCorePatch(TestChartInfo& chart);
  // The current reference (spectral, 36 bands); null until one was read.
  KvCT::ColorValue* whiteReference() const { return white_.get(); }

  // True unless the table reports the model without the PLUS instrument
  // ("QeTarvo 3", also its answer with no table attached): then the user is
  // told to insert it, and nothing is to be measured.
  bool checkInstrumentForTable(const QString& tableName);

  // The whole record as a film chart document (CxF3 1.1) at the path; false
  // when it was not written (errors are logged).
  // With `readingsWhole` (an export of measurements), a list whose readings
  // cannot all be written fails the save.
  static bool saveFilmDocument(TestChartInfo& chart, const QString& path, bool readingsWhole = false);
  // The step's lists of the film document at the path into the record;
  // false when it was not read (the record may then be half-read).
  static bool readFilmDocument(TestChartInfo& chart, const QString& path, Step step);
  // As readFilmDocument, and false after the colour-space warning when the
  // document was made in another colour space than the run's (checked also
  // after a failed read: the warning tells the user why); refused, when
  // given, says whether that warning was shown.
  static bool readFilmDocumentOfRun(TestChartInfo& chart, const QString& path, Step step, bool* refused = nullptr);
  // The step's lists of the film data a profile carries into the record,
  // which is left as it was on failure; false (and the reason logged:
  // "Unable to load Cxf data from profile %1." or "Failed to deSerialize
  // and update from profile %1.") when nothing was read.
  static bool readFilmProfile(TestChartInfo& chart, const QString& path, Step step);

  // The film measuring pages' "Show Device Status Details": when set a page
  // shows a whole page for a missing instrument or a needed calibration,
  // else only its banner tells. One flag for all of them; set at start.
  static bool showDeviceStatusDetails() { return showDeviceStatusDetails_; }
  static void setShowDeviceStatusDetails(bool show) { showDeviceStatusDetails_ = show; }

 private:
  TransmissiveUtilities();
  ~TransmissiveUtilities() override;
  // The spectrum of the patch's first measured value holding one, if any.
  void takeSpectrumOf(KvCT::Patch& source);

  std::unique_ptr<KvCT::ColorValue> white_;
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
