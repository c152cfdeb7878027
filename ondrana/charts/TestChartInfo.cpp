/*
 * Reads the name afresh from the instrument table each time.
 */
#include "TestChartInfo.h"

#include "DeviceSDKWrapper.h"

QString TestChartInfo::getMeasurementDeviceName() const {
  return DeviceSDKWrapper::chartInstrumentNames().value(measurementDevice_);
}
