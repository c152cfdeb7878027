// A program that leaks on purpose, to show that the leak check sees a leak of
// ours made inside Qt's event dispatch. It starts like a widget test (guarded
// application, offscreen, the same compiled-in sanitizer defaults), drops one
// object from a timer's slot and exits normally; LeakSanitizer must then
// report that object and fail the process. CTest expects the failure.
#include "GuardedApplication.h"
#include "PlatformScreens.h"
#include "SanitizerDefaults.h"
#include "TestSupport.h"

#include <QObject>
#include <QTimer>

#include <cstdlib>

namespace vdt::test {

// The object that is lost: one of ours, with no parent to free it.
class CanaryLeakedObject : public QObject {
 public:
  char payload[40] = {};
};

// The last pointer to the object is overwritten at once, so nothing holds it
// when the leak check runs. Not inlined, so that the allocating frame carries
// this name in the report.
__attribute__((noinline)) void leakOneCanaryObject() {
  static CanaryLeakedObject* volatile held = nullptr;
  held = new CanaryLeakedObject;
  held = nullptr;
}

} // namespace vdt::test

int main(int argc, char** argv) {
  vdt::test::isolateHome();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vdt::desktop::GuardedApplication app(argc, argv);
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &app, [&app] {
    vdt::test::leakOneCanaryObject();
    app.quit();
  });
  timer.start(0);
  return app.exec();
}
