#pragma once
// The process-wide utilities of the profiling program. So far: the program's
// version number and its two text forms, and one pass of the instrument
// framework's run loop.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <vector>

class QTextStream;
class TestChartInfo;

namespace KvCT {
class ColorValue;
class DensityColorValue;
class MeasuredColor;
class MeasuredColorValue;
class Patch;
}

class Utilities {
 public:
  // From "major.minor.patch.build"; a missing or non-numeric section is 0.
  static void setApplicationVersion(const QString& version);
  static void setApplicationVersionNumbers(int major, int minor, int patch, int build);
  // "major.minor.patch"
  static QString applicationShortVersion();
  // "major.minor.patch.build"
  static QString applicationVersion();

  // Delivers the instrument framework's pending device events and command
  // answers to their observers, on the calling thread. Without the
  // framework nothing happens.
  static void pumpDeviceEvents();

  // ---- Patch and measurement utilities ----
  // The CxF3 measurement type of a measurement condition: 1 for 0 to 4, 0 for
  // 5 (ambient) and 6 (emissive), -1 otherwise.
  static int cxfMeasurementType(int illuminationMode);
  // The log-line name of a display primaries choice; "Unknown" outside 0..10.
  static QString primariesLogName(int primaries);
  // Whether a position lies inside cell index, 8 mm clear of both edges;
  // cell 0 takes every position.
  static bool isInsideCell(int index, int cellSize, double position);
  // Not empty and nothing but ASCII digits and "-".
  static bool isDigits(const QByteArray& text);
  // The spot-reading instrument names kept in measurement files; null for a
  // kind without one.
  static QString spotInstrumentName(int instrumentKind);
  static bool isSpotInstrumentName(const QByteArray& name);
  // "MeasurementDevice" of a file's attributes (null when missing), and the
  // same only when it names a spot-reading instrument.
  static QString measurementDeviceAttribute(const QMap<QString, QString>& attributes);
  static QString instrumentNameFromMap(const QMap<QString, QString>& attributes);
  // The instrument named in the CxF3 data embedded in an ICC profile; null
  // when there is none. A profile without CxF3 data shows an error box.
  static QString anchorMeasurementDevice(const QString& profilePath);
  // True when the chart's device colour space is the current workflow's;
  // otherwise warns and answers false.
  static bool checkMeasurementColorSpace(const TestChartInfo& chart);
  // The chart's paper white: the first patch whose target is white (CMYK and
  // five- to eight-colour charts all 0, RGB all 255), else the patch of the
  // highest measured L*. False when there is neither.
  static bool findWhitePatch(KvCT::Patch& white, const QList<KvCT::Patch>& patches);
  // The density of the patch's spectral measurement under a condition, in
  // the density colour space of the out value.
  static bool densityOfPatch(const KvCT::Patch& patch, int illuminationMode, KvCT::DensityColorValue& density);
  // Marks the first measured value's spectrum emissive and adds its D50
  // L*a*b* relative to the white.
  static void markMeasurementEmissive(KvCT::MeasuredColor& measured, KvCT::ColorValue& referenceWhite);
  // Picks one measurement per patch of a continuous light-box scan by its
  // position (metres) and marks each emissive; true when every patch got one.
  static bool selectMeasurementsByPosition(int patchCount, int patchSpacing, const std::vector<double>& positions,
                                           KvCT::ColorValue& referenceWhite,
                                           const std::vector<KvCT::MeasuredColor>& measurements,
                                           std::vector<KvCT::MeasuredColor>& selected);
  static int patchCountOnRow(const QList<KvCT::Patch>& patches, int page, int row);
  // The chart's "Core" patches row by row, located on page 1 (the record's
  // own patches get the same locations).
  static QList<KvCT::Patch> corePatchesByRow(TestChartInfo& chart);

  // ---- Measurement logs ----
  // CSV files in "Logger/" of the log folder, written only where that folder
  // exists. The target values of each patch, optionally with its spectrum;
  // fileName becomes the file's full path.
  static void writeMeasurementLog(const QList<KvCT::Patch>& patches, QString& fileName, bool withSpectral);
  static void writeSingleMeasurementLog(const QString& baseName, const KvCT::MeasuredColor& measured);
  static void writeLightBoxLog(const std::vector<double>& positions, const std::vector<KvCT::MeasuredColor>& measured);
  // Appends one block to "<baseName>_Row_<row>.csv".
  static void writeRowLog(const QString& baseName, int row, const std::vector<KvCT::MeasuredColor>& measured);
  // The L, a, b and spectral cells of a value, each followed by ","; nothing
  // when it lacks either part.
  static void writeLabAndSpectral(QTextStream& stream, const KvCT::MeasuredColorValue* value);
};

// The grid of a light-box template (codes 2 to 7, 15, 16); false and the
// outputs untouched for any other code.
bool lightTemplateNumberOfColumnsAndRows(int templateCode, int& columns, int& rows);
