#pragma once
// The CxF3 files of lightings: an ambient reading written as its own file,
// and a lighting's spectrum exported under the name a document gives it.
// Kept here so the lighting record needs no file format.

#include <QMap>
#include <QString>

class LightingInfo;

namespace KvCT {
class MeasuredColorValue;
}

// Writes one measured colour as a CxF3 file; false when it cannot be
// converted or written (an existing file is then left as it was).
bool saveMeasuredColorToCxf(const KvCT::MeasuredColorValue& measurement, const QString& path);

// For each "ViewingIlluminant" entry: writes the lighting's spectrum as an
// ambient measurement to "<folder><value>.cxf" unless that file exists, and
// gives the lighting the value as its name. Always true.
bool exportViewingIlluminant(LightingInfo& lighting, const QMap<QString, QString>& values, const QString& folder);
