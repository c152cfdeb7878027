// The monitor-calibration library's one calibrator, reached by name at each
// call: the program never links the library, so ColorCalibrator::getInstance
// (which asks for this entry) looks the library's own entry up every time.
// A library or entry that cannot be found gives no calibrator.
#include "Temperon.h"

#include "Binder.h"
#include "core/Logger.h"

extern "C" ColorCalibrator* TemperonColorCalibrator(void) {
  try {
    return vdt::binder::temperon().call(VDT_FN(TemperonColorCalibrator));
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logDisplayInfo(QStringLiteral("ColorCalibrator: %1").arg(QString::fromStdString(missing.what())));
    return nullptr;
  }
}
