// CxF3 measurement files (namespace http://colorexchangeformat.com/CxF3-core).
//
// ExportCxF3_VDT writes a measured chart in the program's own flavour, which
// ImportCxF3 loads back; ExportCxF3_OndranaOnly writes the flavour the
// profiling program reads. Files are written atomically: a failure leaves an
// existing file untouched.
#pragma once

#include "CxF3Dialogs.h"
#include "CxFImportedColor.h"
#include "Extensions.h"
#include "kvChartMeasurementGrid.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

namespace Utilities {

inline constexpr const char* kCxF3CoreNamespace = "http://colorexchangeformat.com/CxF3-core";
// Our own namespace for what the core has no place for (the chart's
// attributes under cc:CustomResources); the engine writes its data in it too.
inline constexpr const char* kCxF3OwnNamespace = "urn:korvel:vantor:cxf3";

enum class CxF3Flavour { Verdanto, Ondrana };

// What a write takes from outside the chart: the file's creation date and the
// program's version (the program's own flavour only).
struct CxF3WriteContext {
  QDateTime now;
  Extensions::VersionInfo version;
};

// The whole file text of a chart. Raises on a chart that cannot be written.
QByteArray CxF3DocumentText(const kvChartMeasurementGrid& chart, CxF3Flavour flavour,
                            const CxF3WriteContext& context);
// Builds the text, then replaces the file at once; an empty file name or a
// missing chart writes nothing. A failed write raises SaveFailedException.
void WriteCxF3File(const QString& file, const kvChartMeasurementGrid* chart, CxF3Flavour flavour,
                   const CxF3WriteContext& context);

// The two writers: the current date and, for the program's flavour, the
// application's version.
void ExportCxF3_VDT(const QString& file, const kvChartMeasurementGrid* chart);
void ExportCxF3_OndranaOnly(const QString& file, const kvChartMeasurementGrid* chart);

// A real value as the files write it: the shortest text that reads back as
// the same double, "." as decimal mark, whatever the user's locale.
QString CxF3RealText(double value);

// Loads a CxF3 file. wantedCondition is 0, 1 or 2 (M0, M1, M2), or -1 for the
// file's single condition. grid: the chart to fill, or null for a new one,
// which comes back in it when the file loaded. True when the file's
// measurements went into the chart; false when the file could not be read or
// the user stopped at a question, and the chart is then unchanged. beforeFill
// runs once the whole file has been read and every question answered, just
// before the chart changes (a caller clears the old measurements there).
bool ImportCxF3(const QString& file, int64_t wantedCondition, kvChartMeasurementGridPtr& grid,
                CxF3ImportDialogs& dialogs, const std::function<void()>& beforeFill = {});
bool ImportCxF3(const QString& file, int64_t wantedCondition, kvChartMeasurementGridPtr& grid);

} // namespace Utilities
