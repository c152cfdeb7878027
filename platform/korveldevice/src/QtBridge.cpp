// When the host is a Qt program, the pump runs on the application's event
// loop: answers reach the program on its main thread with no set-up of its own.

#include <QCoreApplication>
#include <QTimer>

#include <climits>

#include "KorvelDevice.h"

namespace kv {

bool qtSchedule(int64_t delayMs) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  int delay = delayMs > INT_MAX ? INT_MAX : static_cast<int>(delayMs);
  QTimer::singleShot(delay, app, [] { KvDeviceCenterRunLoopOnce(); });
  return true;
}

} // namespace kv
