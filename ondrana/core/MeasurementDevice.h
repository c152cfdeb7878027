#pragma once
// The program's instrument codes and the map in which instrument choices
// reach the views (code to display name, ordered by code).

#include <QMap>
#include <QMetaType>
#include <QString>

enum MeasurementDevice : int {
  eMeasurementDeviceNone = -1,
  eZaDav3SA = 0,
  eZaDav3Plus = 1,
  eZaDav3PlusM3 = 2,
  eZaDav = 3,
  eZaDav2 = 4,
  eQeTarvo = 5,
  eQeTarvo2 = 6,
  eQeTarvo3 = 7,
  eQeTarvo3Plus = 8,
  eQeTarvo3PlusM3 = 9,
  eQeTarvoCompatibility = 10,
  eQeSorta = 11,
  eQeSortaXL = 12,
  eQeSorta2 = 13,
  eQeSorta2XL = 14,
  eQeDisplay = 15,
  eLanternaMeter = 16,
  eQeDisplayPlus = 18
};

using MeasurementDeviceMap_t = QMap<MeasurementDevice, QString>;

Q_DECLARE_METATYPE(MeasurementDevice)
