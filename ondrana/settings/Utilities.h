#pragma once
// The process-wide utilities of the profiling program. So far: the program's
// version number and its two text forms, and one pass of the instrument
// framework's run loop.

#include <QByteArray>
#include <QMap>
#include <QString>

class TestChartInfo;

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
};

// The grid of a light-box template (codes 2 to 7, 15, 16); false and the
// outputs untouched for any other code.
bool lightTemplateNumberOfColumnsAndRows(int templateCode, int& columns, int& rows);
