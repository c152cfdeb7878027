#pragma once
// The program's handle on the instrument framework: its registration with
// the device centre under the source name "Ondrana", per-instrument queries
// and commands addressed by instrument code, and the shared instrument-name
// tables the workflows and views take their instrument choices from.

#include "MeasurementDevice.h"

#include <QObject>

#include <cstdint>

class DeviceSDKWrapper : public QObject {
  Q_OBJECT
 public:
  // Instrument-name tables (code to display name, by code).
  static MeasurementDeviceMap_t spotInstrumentNames();
  static MeasurementDeviceMap_t chartInstrumentNames();
  static MeasurementDeviceMap_t linkWorkflowInstrumentNames();
  static MeasurementDeviceMap_t displayInstrumentNames();
  static MeasurementDeviceMap_t chartReaderModelNames();
  static MeasurementDeviceMap_t rowInstrumentNames();
  // Built anew on every call: the chart instruments a workflow type offers.
  static MeasurementDeviceMap_t chartInstrumentNamesForWorkflow(int workflowType);

  // Scan modes: 1 "Single Scan", 2 "Dual Scan", 3 "Single Spot",
  // 4 "Dual Spot", 5 "Single Spot M3", 6 "Single Scan M3".
  static QMap<int, QString> scanModeNames();
  static int defaultScanMode(MeasurementDevice device);

  // Between instrument codes and the colour engine's instrument layout type.
  static int instrumentLayoutType(MeasurementDevice device);
  static MeasurementDevice deviceForInstrumentLayoutType(int layoutType);
};
