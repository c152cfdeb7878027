#include "KvDeviceHelper.h"

namespace KvDeviceHelper {

double WrongRowDeThreshold = 20.0;

} // namespace KvDeviceHelper
