// The instrument-name tables, scan modes and layout-type translations of
// DeviceSDKWrapper. Each static table is filled on first use (on the main
// thread) and handed out as a copy.

#include "instruments/DeviceSDKWrapper.h"

#include "settings/DeviceSettings.h"
#include "core/WorkflowKind.h"

#include <QCoreApplication>

#include <initializer_list>
#include <iterator>

namespace {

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

MeasurementDeviceMap_t namesOf(std::initializer_list<int> codes) {
  MeasurementDeviceMap_t map;
  for (int code : codes)
    map.insert(MeasurementDevice(code), instrumentName(MeasurementDevice(code)));
  return map;
}

// A static table counts as unfilled while it is empty.
MeasurementDeviceMap_t filledOnce(MeasurementDeviceMap_t& table, std::initializer_list<int> codes) {
  if (table.isEmpty())
    table = namesOf(codes);
  return table;
}

} // namespace

MeasurementDeviceMap_t DeviceSDKWrapper::spotInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {3, 5, 10});
}

MeasurementDeviceMap_t DeviceSDKWrapper::chartInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {-1, 0, 1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 18});
}

MeasurementDeviceMap_t DeviceSDKWrapper::linkWorkflowInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {0, 1, 4, 6, 11, 12, 13, 14, 16});
}

MeasurementDeviceMap_t DeviceSDKWrapper::displayInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {0, 1, 4, 15, 18});
}

MeasurementDeviceMap_t DeviceSDKWrapper::chartReaderModelNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {11, 12, 13, 14});
}

MeasurementDeviceMap_t DeviceSDKWrapper::rowInstrumentNames() {
  static MeasurementDeviceMap_t table;
  return filledOnce(table, {0, 1, 2, 4, 6, 7, 8, 9});
}

MeasurementDeviceMap_t DeviceSDKWrapper::chartInstrumentNamesForWorkflow(int workflowType) {
  MeasurementDeviceMap_t map = namesOf({0, 1, 4, 6, 7, 8});
  // Printer profiling with brightener correction offers no M3 model.
  if (toWorkflowKind(workflowType) != WorkflowKind::PrinterProfileREZ)
    map.insert(namesOf({2, 9}));
  // Measuring a print chart offers no chart reader.
  if (toWorkflowKind(workflowType) == WorkflowKind::MeasureChart)
    return map;
  map.insert(namesOf({11, 12, 13, 14}));
  return map;
}

QMap<int, QString> DeviceSDKWrapper::scanModeNames() {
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

int DeviceSDKWrapper::defaultScanMode(MeasurementDevice device) {
  static QMap<int, int> table;
  if (table.isEmpty())
    table = {{1, 1}, {2, 6}, {4, 2}, {6, 2}, {7, 1}, {8, 1}, {9, 6}};
  return table.value(int(device), 1);
}

int DeviceSDKWrapper::instrumentLayoutType(MeasurementDevice device) {
  static const int layouts[] = {6, 5, 5, -1, 4, -1, 9, 11, 10, 10, -1, 13, 14, 13, 14, -1, 17};
  const int code = int(device);
  return code >= 0 && code < int(std::size(layouts)) ? layouts[code] : -1;
}

MeasurementDevice DeviceSDKWrapper::deviceForInstrumentLayoutType(int layoutType) {
  static const int devices[] = {4, 1, 0, -1, -1, -1, 8, 7, -1, 11, -1, -1, -1, 16};
  const int index = layoutType - 4;
  return index >= 0 && index < int(std::size(devices)) ? MeasurementDevice(devices[index]) : eMeasurementDeviceNone;
}
