#pragma once
// The profiling program run as the bundle starts it (runProgram with its
// own start-up registration), driven from inside once its main frame is
// shown, with the simulated instruments' events delivered while a test
// waits.

#include "TestSupport.h"
#include "ExportedFunctions.h"
#include "Binder.h"
#include "app/MainFrame.h"
#include "app/ProgramStart.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace programrun {

// Delivers the instrument framework's queued events.
inline void deliverDeviceEvents() { vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorRunUntilIdle)); }

// Processes events until the condition holds or the time is up.
inline bool settleUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
  return vdt::test::runEventsUntil(
      [&] {
        if (condition()) return true;
        deliverDeviceEvents();
        return false;
      },
      milliseconds);
}

inline int currentStep() { return WorkflowModel::instance() ? toNumber(WorkflowModel::instance()->step()) : -1; }

// Runs the program and drives it from drive() once the main frame is shown;
// the event loop ends when drive() returns. Gives the program's exit code.
inline int run(const std::function<void(MainFrame&)>& drive) {
  static char name[] = "Verdanto Display";
  char* argv[] = {name, nullptr};
  StartOptions options;
  options.whenShown = [&drive](MainFrame& frame) {
    drive(frame);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  return runProgram(1, argv, options);
}

} // namespace programrun
