/*
 * Opens the INI store and converts between engine codes and list positions. openSettingsFile has
 * to run before writeDefault, which uses store_ directly. The other functions work from their
 * arguments, from tables filled on first use or from the current workflow type, and leave the
 * store alone. A number outside a table's range gives -1, except in blackTypeForIndex, which gives
 * 3.
 */
#include "BaseSettings.h"

#include "FolderUtils.h"
#include "OptionTable.h"
#include "WorkflowModel.h"

#include <QtDebug>

BaseSettings::BaseSettings() = default;

BaseSettings::~BaseSettings() = default;

void BaseSettings::openSettingsFile() {
  const QString folder = FolderUtils::instance()->productDataFolder();
  // Destroying the old store first puts its pending changes in the file before the new one reads
  // it, which matters when the name is unchanged.
  store_.reset();
  // The store makes the file when it first writes back, but not its folder.
  FolderUtils::instance()->ensureFolder(folder);
  // Folder and name are joined without a separator, so the folder has to end in one.
  store_ = std::make_unique<QSettings>(folder + fileName_, QSettings::IniFormat);
  qDebug() << "open settings file" << store_->fileName();
}

void BaseSettings::writeDefault(const QString& key, const QVariant& value) {
  // A key that is present but empty counts as set and keeps its value.
  if (!store_->contains(key))
    store_->setValue(key, value);
}

int BaseSettings::validBlackGenerationType(int code) { return OptionTable::inRange(code, 0, 8) ? code : -1; }

// The list runs opposite to the codes: positions 0, 1, 2 give 2, 1, 0.
int BaseSettings::blackTypeForIndex(int position) { return OptionTable::inRange(position, 0, 2) ? 2 - position : 3; }

int BaseSettings::indexForBlackType(int engineCode) {
  return OptionTable::inRange(engineCode, 0, 2) ? 2 - engineCode : -1;
}

const QMap<int, QString>& BaseSettings::chromaticAdaptationNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("Bradford (default)"));
    built.insert(1, OptionTable::tr("CIECAT02"));
    built.insert(2, OptionTable::tr("Sharp"));
    built.insert(3, QStringLiteral("CMCCAT2000"));
    names = built;
  }
  return names;
}

int BaseSettings::chromaticAdaptationForIndex(int position) {
  // Must stay the inverse of the table in indexForChromaticAdaptation: position 1 gives code 5,
  // and code 5 reads positions[3], which is 1.
  static const int codes[] = {2, 5, 3, 4};
  return OptionTable::inRange(position, 0, 3) ? codes[position] : -1;
}

int BaseSettings::indexForChromaticAdaptation(int engineCode) {
  static const int positions[] = {0, 2, 3, 1};  // codes 2 to 5
  return OptionTable::inRange(engineCode, 2, 5) ? positions[engineCode - 2] : -1;
}

QMap<int, QString> BaseSettings::cgatsExportFormats(bool hasLab, bool hasSpectral) {
  // The map sorts by key, not by insertion: with Lab data only, the keys come out as 1, 2, 4.
  QMap<int, QString> formats;
  // The measure-print-chart workflow writes its own columns only.
  if (WorkflowModel::workflowType() != 18) {
    if (hasSpectral) {
      formats.insert(3, OptionTable::tr("Gravenor5 CGATS Spectral (*.txt)"));
      formats.insert(0, OptionTable::tr("Ondrana CGATS Spectral (*.txt)"));
    }
    if (hasLab || hasSpectral) {
      formats.insert(4, OptionTable::tr("Gravenor5 CGATS CIELab (*.txt)"));
      formats.insert(1, OptionTable::tr("Ondrana CGATS CIELab (*.txt)"));
    }
  }
  formats.insert(2, OptionTable::tr("Ondrana CGATS Custom (*.txt)"));
  return formats;
}

QMap<int, QString> BaseSettings::paperDimensionUnits() {
  static QMap<int, QString> units;
  if (units.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("in"));
    // Key 1 has no entry, so keys are not list positions.
    built.insert(2, OptionTable::tr("mm"));
    units = built;
  }
  return units;
}

int BaseSettings::dimensionUnitFromEngine(int unitCode) { return OptionTable::inRange(unitCode, 0, 1) ? unitCode : -1; }

int BaseSettings::scannerTargetIndex(int targetCode) {
  static QMap<int, int> index;
  if (index.isEmpty()) {
    QMap<int, int> built;
    for (int code = 2; code <= 17; ++code)
      built.insert(code, code - 2);
    index = built;
  }
  return index.value(targetCode, -1);
}

QMap<int, QString> profileStyleNames() {
  static QMap<int, QString> styles;
  if (styles.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("Custom"));
    built.insert(1, OptionTable::tr("Colorful"));
    built.insert(2, OptionTable::tr("Saturation"));
    styles = built;
  }
  return styles;
}
