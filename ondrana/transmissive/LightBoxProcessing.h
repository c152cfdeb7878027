#pragma once
// What the handheld delivers on the film road turned into measured patches
// of the chart record, free of any page: instrument readings converted, an
// emission scan's samples placed on the row's patches by their positions,
// the row's count and order checked, the readings stored in one collection,
// and the texts the pages show for each result. The pages apply the
// outcome's indicator, alert and message; the film chart page uses the same
// body with its own collection.

#include "instruments/KorvelDeviceObjects.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class DeviceStatusControlBase;
class QLabel;
class QObject;
class QWidget;
class TestChartInfo;

namespace KorvelDevice {
class ZaDav3DeviceController;
}

namespace KvCT {
class ColorValue;
class MeasuredColor;
class Patch;
}  // namespace KvCT

class LightBoxProcessing {
 public:
  using Measurements = std::vector<KorvelDevice::Measurement>;
  // The model's order check of a row's targets against its readings (0 to
  // 4); empty skips the check (an emission scan is always left to right).
  using OrderCheck = std::function<int(const QList<QColor>& references, const QList<QColor>& measured)>;

  // The instrument's indicator for a result.
  enum Indicator { kNoIndicator = 0, kSucceeded = 1, kFailed = 2, kWrongRow = 3 };

  // What one result comes to; the page lights the indicator, plays the
  // three alert sounds when asked and shows the message when there is one.
  struct Outcome {
    bool stored = false;
    int indicator = kNoIndicator;
    bool alert = false;
    QString message;
  };

  enum class Store { Stored, NoPatch, Failed };

  // Where a reading is stored: the chart page (from 1) and the row and
  // column on it (from 1) as a page's scene selects them.
  struct Place {
    int page = 1;
    int row = -1;
    int column = -1;
  };
  // Whether a reading taken at `taken` lies elsewhere than the selection
  // `now`: another page or row, or in a spot mode another patch.
  static bool isElsewhere(const Place& taken, const Place& now, bool scan) {
    return taken.page != now.page || taken.row != now.row || (!scan && taken.column != now.column);
  }

  // An emission scan of at most this many samples was swept too fast.
  static constexpr int kTooFastSampleCount = 35;
  static bool isTooFast(size_t sampleCount) { return sampleCount <= size_t(kTooFastSampleCount); }

  // The collection of a light-box step kind: 1 "ReflectiveSpot", 2
  // "EmissiveSpot", any other "LightTable".
  static QString collectionForStepKind(int stepKind);
  // A for 0, Z for 25, then 2A, 2B, ...
  static QString columnLabel(int columnIndex);
  // The row counted over every page (from 1): the page's row from 1 plus the
  // rows of the pages before it.
  static int absoluteRow(const TestChartInfo& chart, int selectedRow, int currentPage);

  // Where measuring the collection goes on on that page (from 1): the first
  // patch without a reading, row by row, as {row, column} from 1; {1, 1}
  // when every patch there has one or the page has none.
  static std::pair<int, int> firstToMeasure(TestChartInfo& chart, const QString& collection, int page);

  // Every patch of the list holds a reading (an empty list holds none).
  static bool readWhole(TestChartInfo& chart, const QString& collection);
  // The sheets are scanned in the order the print lays them: the light
  // box's template first, then the film charts over it. The template is due
  // until it is read whole.
  static bool templateDue(TestChartInfo& chart);
  // What a film chart's page says while its chart takes no scan because the
  // template is due.
  static QString templateFirstText();

  // The positions of "EmissionScanPositions" in metres; every ";"-separated
  // part, one that is not a number as 0.
  static std::vector<double> parseScanPositions(const std::string& text);

  // One measured colour per reading, in order; false at the first that
  // cannot be converted (it stays appended) with an error line.
  static bool convertMeasurements(const Measurements& measurements, QList<KvCT::MeasuredColor>& measuredColors);

  // The readings a row must bring: the chart's columns, less the places the
  // chart's last row leaves empty when the row is that last one.
  static int expectedRowPatchCount(TestChartInfo& chart, const QList<KvCT::Patch>& patches, int currentPage,
                                   int absoluteRow);

  // The first spectral value of the collection's first patch (the light-on
  // spot for the light box); false when there is none.
  static bool referenceSpectrum(TestChartInfo& chart, const QString& collection, KvCT::ColorValue*& reference);

  // Screen colours of the readings and of the targets at (page, row, i);
  // a place without a patch gets transparent white while i is inside the
  // columns. False, with an error line, when a colour cannot be made.
  static bool referenceAndMeasuredColors(const QList<KvCT::Patch>& patches, int columns, int page, int row,
                                         const QList<KvCT::MeasuredColor>& measuredColors,
                                         QList<QColor>& references, QList<QColor>& measured);

  // The reading into the collection's patch at that place (page from 1, row
  // and column from 0); NoPatch when the collection has none there.
  static Store storeMeasurement(TestChartInfo& chart, const QString& collection, const KvCT::MeasuredColor& measured,
                                int page, int row, int column);

  // One emission row scan: converted, placed by its positions (cells
  // cellMm wide, the chart's patch width when 0; relative to the reference
  // spectrum), counted, ordered and stored in the collection's row
  // (selectedRow from 1).
  static Outcome processRow(TestChartInfo& chart, const QString& collection, const QString& referenceCollection,
                            const Measurements& measurements, const std::vector<double>& positions, int selectedRow,
                            int currentPage, const OrderCheck& orderCheck, double cellMm = 0);
  // The same from readings already converted.
  static Outcome placeRow(TestChartInfo& chart, const QString& collection, KvCT::ColorValue& reference,
                          const QList<KvCT::MeasuredColor>& converted, const std::vector<double>& positions,
                          int selectedRow, int currentPage, const OrderCheck& orderCheck, double cellMm = 0);
  // A row's readings, one per patch, checked against the targets' row by
  // the order check and stored in the collection's row (selectedRow from 1)
  // by the order found. A reading whose place holds no patch fails the row
  // when unplacedFails, else it is dropped.
  static Outcome storeRow(TestChartInfo& chart, const QList<KvCT::Patch>& targets, const QString& collection,
                          const QList<KvCT::MeasuredColor>& rowColours, int selectedRow, int currentPage,
                          const OrderCheck& orderCheck, bool unplacedFails);
  // One spot reading into the collection's patch at the selection (both from
  // 1). A reading whose place holds no patch is refused. The error lines
  // name the page.
  static Outcome processSpot(TestChartInfo& chart, const QString& collection, const Measurements& measurements,
                             int selectedRow, int selectedColumn, int currentPage,
                             const char* page = "BacklightMeasurementView");
  // The same from a reading already converted.
  static Outcome storeSpot(TestChartInfo& chart, const QString& collection, const KvCT::MeasuredColor& measured,
                           int selectedRow, int selectedColumn, int currentPage,
                           const char* page = "BacklightMeasurementView");

  // The spot and scan modes of the handheld the film pages measure in.
  static bool isSpotMode(const std::string& mode);
  static bool isScanMode(const std::string& mode);

  // ---- The page's side of a result, the same on every film measuring page
  // The handheld of the registry when it is the third generation; null
  // otherwise.
  static KorvelDevice::ZaDav3DeviceController* handheld();
  // When a film measuring page is shown: its calibrate button is enabled
  // while the handheld is connected, and the status panel (when there is
  // one) shows the handheld or that none is found.
  static void showHandheldState(DeviceStatusControlBase* statusPanel, QWidget* calibrateButton);
  // The result on the page: its message in the label (when it has one), the
  // handheld's indicator, the three alert sounds when asked.
  static void showOutcome(const Outcome& outcome, QLabel* message);
  // A hardware error (28, 62, 65): the status panel shows it titled
  // "Hardware error", the box once while `shown` is false (queued on
  // `context`: never inside the instrument's callback, where the box would
  // stop its run loop), the controls disabled. False, nothing done, for any
  // other code.
  static bool showHardwareError(int code, DeviceStatusControlBase* panel, bool& shown, QObject* context,
                                std::initializer_list<QWidget*> controls);

  // ---- The texts of the results
  // The box text of a hardware error (28, 62, 65); empty for any other code.
  static QString hardwareErrorText(int code);
  static QString tooFastText(int row);
  // "Error reading patches from row ..." after any failed result.
  static QString rowReadErrorText(int row, int measurementCount, int columns);
  static QString completedText();
};
