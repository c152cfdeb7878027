#pragma once
// The instruments' display names: the names of the instrument models, the
// tables of instrument codes to names the chart, spot, link, display and row
// choices offer, and the scan modes. The chart record writes and reads them;
// the instrument wrapper hands the same tables to the pages.

#include "core/MeasurementDevice.h"
#include "core/WorkflowKind.h"

#include <QMap>
#include <QString>

extern const QString kZaDav12DeviceName;  // "ZaDav  |  ZaDav 2"
extern const QString kZaDav2DeviceName;
extern const QString kQeDisplayDeviceName;
extern const QString kQeDisplayPlusDeviceName;
extern const QString kZaDav3DeviceName;
extern const QString kDefaultDisplayDeviceName;
extern const QString kZaDav3SADeviceName;
extern const QString kZaDav3PlusDeviceName;
extern const QString kZaDav3PlusM3DeviceName;
extern const QString kQeTarvo3DeviceName;
extern const QString kQeTarvo3PlusDeviceName;
extern const QString kQeTarvo3PlusM3DeviceName;

namespace InstrumentNames {

// Instrument-name tables (code to display name, by code). Each is filled on
// first use (on the main thread) and handed out as a copy.
MeasurementDeviceMap_t spotInstrumentNames();
MeasurementDeviceMap_t chartInstrumentNames();
MeasurementDeviceMap_t linkWorkflowInstrumentNames();
MeasurementDeviceMap_t displayInstrumentNames();
MeasurementDeviceMap_t chartReaderModelNames();
MeasurementDeviceMap_t rowInstrumentNames();
// Built anew on every call: the chart instruments a workflow type offers.
MeasurementDeviceMap_t chartInstrumentNamesForWorkflow(WorkflowKind workflow);

// Scan modes: 1 "Single Scan", 2 "Dual Scan", 3 "Single Spot",
// 4 "Dual Spot", 5 "Single Spot M3", 6 "Single Scan M3".
QMap<int, QString> scanModeNames();

} // namespace InstrumentNames
