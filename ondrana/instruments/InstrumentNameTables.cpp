// The instrument-name tables and scan modes of DeviceSDKWrapper, which are
// core's (core/InstrumentNames), and its layout-type translations.

#include "instruments/DeviceSDKWrapper.h"

#include "core/InstrumentNames.h"

#include <iterator>

// The name tables are passed through unchanged, so a change to the names belongs in
// InstrumentNames.
MeasurementDeviceMap_t DeviceSDKWrapper::spotInstrumentNames() { return InstrumentNames::spotInstrumentNames(); }

MeasurementDeviceMap_t DeviceSDKWrapper::chartInstrumentNames() { return InstrumentNames::chartInstrumentNames(); }

MeasurementDeviceMap_t DeviceSDKWrapper::linkWorkflowInstrumentNames() {
  return InstrumentNames::linkWorkflowInstrumentNames();
}

MeasurementDeviceMap_t DeviceSDKWrapper::displayInstrumentNames() { return InstrumentNames::displayInstrumentNames(); }

MeasurementDeviceMap_t DeviceSDKWrapper::chartReaderModelNames() { return InstrumentNames::chartReaderModelNames(); }

MeasurementDeviceMap_t DeviceSDKWrapper::rowInstrumentNames() { return InstrumentNames::rowInstrumentNames(); }

MeasurementDeviceMap_t DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind workflow) {
  return InstrumentNames::chartInstrumentNamesForWorkflow(workflow);
}

QMap<int, QString> DeviceSDKWrapper::scanModeNames() { return InstrumentNames::scanModeNames(); }

// A device without an entry gets mode 1, so device 4 gives 2 and device 3 gives 1.
int DeviceSDKWrapper::defaultScanMode(MeasurementDevice device) {
  static QMap<int, int> table;
  if (table.isEmpty())
    table = {{1, 1}, {2, 6}, {4, 2}, {6, 2}, {7, 1}, {8, 1}, {9, 6}};
  return table.value(int(device), 1);
}

int DeviceSDKWrapper::instrumentLayoutType(MeasurementDevice device) {
  // Indexed by the device code, so the position of an entry matters. An entry of -1 means no
  // layout type, the same answer as for a code outside the table.
  static const int layouts[] = {6, 5, 5, -1, 4, -1, 9, 11, 10, 10, -1, 13, 14, 13, 14, -1, 17};
  const int code = int(device);
  return code >= 0 && code < int(std::size(layouts)) ? layouts[code] : -1;
}

// The table starts at layout type 4, hence the subtraction. It is not a full inverse of
// instrumentLayoutType: devices 1 and 2 both have layout 5, which gives back device 1. Layout 17
// is index 13 and gives device 16. An entry of -1 is cast as it stands; a type outside the table
// gives eMeasurementDeviceNone.
MeasurementDevice DeviceSDKWrapper::deviceForInstrumentLayoutType(int layoutType) {
  static const int devices[] = {4, 1, 0, -1, -1, -1, 8, 7, -1, 11, -1, -1, -1, 16};
  const int index = layoutType - 4;
  return index >= 0 && index < int(std::size(devices)) ? MeasurementDevice(devices[index]) : eMeasurementDeviceNone;
}
