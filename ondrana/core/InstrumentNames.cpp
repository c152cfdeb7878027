/*
 * Supplies the display names of measuring instruments and the tables that offer them by numeric
 * code. instrumentName() is the one source of each name; namesOf() turns a list of codes into a
 * table through it. Most tables are function-local statics filled once by filledOnce(), while the
 * workflow table is put together on each call.
 */
#include "core/InstrumentNames.h"

#include "core/WorkflowKind.h"

#include <QCoreApplication>

#include <initializer_list>

// One text for two models; instrumentName() never returns it, since it names each model
// separately.
const QString kZaDav12DeviceName = QStringLiteral("ZaDav  |  ZaDav 2");
const QString kZaDav2DeviceName = QStringLiteral("ZaDav 2");
const QString kQeDisplayDeviceName = QStringLiteral("QeDisplay");
const QString kQeDisplayPlusDeviceName = QStringLiteral("QeDisplay PLUS");
const QString kZaDav3DeviceName = QStringLiteral("ZaDav 3 SA");
// Same text as kZaDav3DeviceName and kZaDav3SADeviceName, so comparing names cannot tell these
// three constants apart.
const QString kDefaultDisplayDeviceName = QStringLiteral("ZaDav 3 SA");
const QString kZaDav3SADeviceName = QStringLiteral("ZaDav 3 SA");
const QString kZaDav3PlusDeviceName = QStringLiteral("ZaDav 3 PLUS");
const QString kZaDav3PlusM3DeviceName = QStringLiteral("ZaDav 3 PLUS M3");
const QString kQeTarvo3DeviceName = QStringLiteral("QeTarvo 3");
const QString kQeTarvo3PlusDeviceName = QStringLiteral("QeTarvo 3 PLUS");
const QString kQeTarvo3PlusM3DeviceName = QStringLiteral("QeTarvo 3 PLUS M3");

namespace {

// A code without a case gives an empty string, which differs from the translated "unknown" of
// eMeasurementDeviceNone.
QString instrumentName(MeasurementDevice device) {
  switch (device) {
  case eMeasurementDeviceNone:
    return QCoreApplication::translate("QObject", "unknown");
  case eZaDav3SA:
    return kZaDav3SADeviceName;
  case eZaDav3Plus:
    return kZaDav3PlusDeviceName;
  case eZaDav3PlusM3:
    return kZaDav3PlusM3DeviceName;
  case eZaDav:
    return QStringLiteral("ZaDav");
  case eZaDav2:
    return kZaDav2DeviceName;
  case eQeTarvo:
    return QStringLiteral("QeTarvo");
  case eQeTarvo2:
    return QStringLiteral("QeTarvo 2");
  case eQeTarvo3:
    return kQeTarvo3DeviceName;
  case eQeTarvo3Plus:
    return kQeTarvo3PlusDeviceName;
  case eQeTarvo3PlusM3:
    return kQeTarvo3PlusM3DeviceName;
  case eQeTarvoCompatibility:
    return QCoreApplication::translate("QObject", "QeTarvo (Compatibility Mode)");
  case eQeSorta:
    return QStringLiteral("QeSorta");
  case eQeSortaXL:
    return QStringLiteral("QeSorta XL");
  case eQeSorta2:
    return QStringLiteral("QeSorta 2");
  case eQeSorta2XL:
    return QStringLiteral("QeSorta 2 XL");
  case eQeDisplay:
    return kQeDisplayDeviceName;
  case eLanternaMeter:
    return QStringLiteral("LanternaMeter");
  case eQeDisplayPlus:
    return kQeDisplayPlusDeviceName;
  }
  return QString();
}

// Every listed code gets an entry, even one whose name comes back empty, so a new model needs its
// case in instrumentName() as well as its code in a list.
MeasurementDeviceMap_t namesOf(std::initializer_list<int> codes) {
  MeasurementDeviceMap_t map;
  for (int code : codes)
    map.insert(MeasurementDevice(code), instrumentName(MeasurementDevice(code)));
  return map;
}

// A static table counts as unfilled while it is empty.
MeasurementDeviceMap_t filledOnce(MeasurementDeviceMap_t& table, std::initializer_list<int> codes) {
  // table refers to the caller's own static, so the fill lasts beyond this call. Translated names
  // in it stay in the language of the first call.
  if (table.isEmpty())
    table = namesOf(codes);
  return table;
}

} // namespace

namespace InstrumentNames {

// None of these three codes appears in chartInstrumentNames(), so the two tables never overlap.
MeasurementDeviceMap_t spotInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {3, 5, 10});
}

// The only table here that holds the code -1.
MeasurementDeviceMap_t chartInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {-1, 0, 1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 18});
}

// Code 16 is offered here and in no other table.
MeasurementDeviceMap_t linkWorkflowInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {0, 1, 4, 6, 11, 12, 13, 14, 16});
}

MeasurementDeviceMap_t displayInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {0, 1, 4, 15, 18});
}

MeasurementDeviceMap_t chartReaderModelNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {11, 12, 13, 14});
}

MeasurementDeviceMap_t rowInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {0, 1, 2, 4, 6, 7, 8, 9});
}

// Starts from six common codes and adds two groups by workflow. PrinterProfileREZ ends with 10
// entries (6 + 4), MeasureChart with 8 (6 + 2), the same codes as rowInstrumentNames(), and every
// other workflow with 12. Being rebuilt each time, it follows a change of language.
MeasurementDeviceMap_t chartInstrumentNamesForWorkflow(WorkflowKind workflow) {
  MeasurementDeviceMap_t map = namesOf({0, 1, 4, 6, 7, 8});
  // Printer profiling with brightener correction offers no M3 model.
  if (workflow != WorkflowKind::PrinterProfileREZ) map.insert(namesOf({2, 9}));
  // Measuring a print chart offers no chart reader.
  if (workflow == WorkflowKind::MeasureChart) return map;
  map.insert(namesOf({11, 12, 13, 14}));
  return map;
}

// Keys start at 1, so 0 finds no name.
QMap<int, QString> scanModeNames() {
  static QMap<int, QString> table;
  if (table.isEmpty()) {
    table.insert(1, QCoreApplication::translate("QObject", "Single Scan"));
    table.insert(2, QCoreApplication::translate("QObject", "Dual Scan"));
    table.insert(3, QCoreApplication::translate("QObject", "Single Spot"));
    table.insert(4, QCoreApplication::translate("QObject", "Dual Spot"));
    table.insert(5, QCoreApplication::translate("QObject", "Single Spot M3"));
    table.insert(6, QCoreApplication::translate("QObject", "Single Scan M3"));
  }
  return table;
}

} // namespace InstrumentNames
