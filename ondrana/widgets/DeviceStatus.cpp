/*
 * Stores the state before signalling, so a listener that calls isDeviceOnline() reads the new
 * value.
 */
#include "widgets/DeviceStatus.h"

void DeviceStatus::setDeviceOnline(bool online) {
  online_ = online;
  emit deviceStatusChanged();
}
