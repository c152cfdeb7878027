/*
 * Defines the hooks, which start out empty; calling an empty std::function throws
 * std::bad_function_call, so a caller has to test a hook that may be unassigned.
 */
#include "DeviceServices.h"

namespace DeviceServices {
std::function<void(DeviceObserver*, const QString&)> registerDeviceObserver;
std::function<void(DeviceObserver*, const QString&)> unregisterDeviceObserver;
std::function<void(DeviceView*)> checkZaDav;
std::function<void(DeviceView*)> checkQeSorta;
std::function<void(DeviceView*)> checkQeTarvo;
std::function<std::shared_ptr<DeviceView>()> getZaDav;
std::function<qint64()> LastUsedZaDav;
std::function<qint64()> LastUsedQeSorta;
std::function<qint64()> lastUsedTarvoZaDav;
}  // namespace DeviceServices
