/*
 * Keeps the export choices in a per-user INI file, reading and writing them through one table of
 * flags. Both directions open the same file and handle the two integers by hand, then walk the
 * table, which pairs a key with a record field and a default. A flag added to the table is
 * therefore loaded and saved without further code. Record fields outside these two integers and
 * the table are never touched.
 */
#include "CGATSWrapper.h"

#include "Customization.h"

#include <QSettings>

#include <memory>

namespace {

// A stored boolean field with its key and its default when missing.
struct StoredFlag {
  // The name in the INI file: renaming it makes load miss the value users already stored and take
  // the default.
  const char* key;
  bool CGATSOptionsInfo::*field;
  // Used by load alone; save writes the field's current value even when it equals this.
  bool fallback;
};

// In the order they are written.
const StoredFlag kStoredFlags[] = {
    {"Use0_1Scale", &CGATSOptionsInfo::use0_1Scale, true},
    {"Use380_730Range", &CGATSOptionsInfo::use380_730Range, true},
    {"UsePeriodSeparator", &CGATSOptionsInfo::usePeriodSeparator, true},
    {"WriteSampleID", &CGATSOptionsInfo::writeSampleID, true},
    {"WriteInkColorValues", &CGATSOptionsInfo::writeInkColorValues, true},
    {"WriteLab", &CGATSOptionsInfo::writeLab, false},
    {"WriteLch", &CGATSOptionsInfo::writeLch, false},
    {"WriteSAMPLE_NAME", &CGATSOptionsInfo::writeSAMPLE_NAME, true},
    {"WriteSAMPLE_NAMELocationCode", &CGATSOptionsInfo::writeSAMPLE_NAMELocationCode, true},
    {"WriteSpectrum", &CGATSOptionsInfo::writeSpectrum, true},
    {"WritexyY", &CGATSOptionsInfo::writexyY, false},
    {"WriteXYZ", &CGATSOptionsInfo::writeXYZ, false},
    {"WriteDensity", &CGATSOptionsInfo::writeDensity, false},
    {"WriteMinusPaper", &CGATSOptionsInfo::writeMinusPaper, false},
};

// Held by pointer because a QSettings cannot be copied or moved; destroying it at the end of the
// caller writes pending changes out.
std::unique_ptr<QSettings> openOptionsFile() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     Customization::instance()->applicationName(), QStringLiteral("CGATS_OPTIONS"));
}

}  // namespace

void CGATSWrapper::loadOptions(CGATSOptionsInfo& options) {
  const std::unique_ptr<QSettings> settings = openOptionsFile();
  // The 2 applies only when the key is missing; text that is no number becomes 0 through toInt.
  options.selectedCGATSVersion = settings->value(QStringLiteral("SelectedCGATSVersion"), 2).toInt();
  options.selectedMeasurementCondition = settings->value(QStringLiteral("SelectedMeasurementCondition"), -1).toInt();
  for (const StoredFlag& flag : kStoredFlags)
    options.*flag.field = settings->value(QLatin1String(flag.key), flag.fallback).toBool();
}

void CGATSWrapper::saveOptions(const CGATSOptionsInfo& options) {
  const std::unique_ptr<QSettings> settings = openOptionsFile();
  settings->setValue(QStringLiteral("SelectedCGATSVersion"), options.selectedCGATSVersion);
  settings->setValue(QStringLiteral("SelectedMeasurementCondition"), options.selectedMeasurementCondition);
  for (const StoredFlag& flag : kStoredFlags) settings->setValue(QLatin1String(flag.key), options.*flag.field);
}
