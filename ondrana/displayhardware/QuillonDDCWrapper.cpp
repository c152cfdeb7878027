#include "displayhardware/QuillonDDCWrapper.h"

#include "Binder.h"
#include "core/Logger.h"
#include "QuillonDDC.h"

#include <cstdint>

namespace quillonbinding {
// Calls a library function; a missing library or function is logged and
// gives 0.
template <typename Signature, typename... Args>
int32_t call(const char* name, Args... args) {
  try {
    return vdt::binder::quillonDDC().call<Signature>(name, args...);
  } catch (const vdt::binder::FunctionNotFoundException& error) {
    logDisplayError(LOG_LOCATION, QString::fromStdString(error.what()));
    return 0;
  }
}
}  // namespace quillonbinding

int QuillonDDCWrapper::mapResult(int libraryCode) {
  static constexpr int kProgramCodes[] = {1, 2, 3, 11, 4, 5, 6, 7, 8, 9, 10};
  if (libraryCode < 1 || libraryCode > 11)
    return Failed;
  return kProgramCodes[libraryCode - 1];
}

bool QuillonDDCWrapper::isAdjusted(int code) {
  return code == Success || code == LuminanceOutOfReach || code == WhiteOutOfReach || code == OutOfReach;
}

int QuillonDDCWrapper::init(CCalTargetDisplayBase* display, CGenericCalibrator* calibrator) {
  return quillonbinding::call<int32_t(CCalTargetDisplayBase*, CGenericCalibrator*)>("QuillonDDCInit", display,
                                                                                   calibrator);
}

int QuillonDDCWrapper::doPrecalibration(const QPoint& point, double luminance, double whiteX, double whiteY) {
  return mapResult(quillonbinding::call<int32_t(int32_t, int32_t, float, float, float)>(
      "QuillonDoPrecalibration", int32_t(point.x()), int32_t(point.y()), float(luminance), float(whiteX),
      float(whiteY)));
}

int QuillonDDCWrapper::discoverMonitor(const QPoint& point, double whiteX, double whiteY) {
  return mapResult(quillonbinding::call<int32_t(int32_t, int32_t, float, float)>(
      "QuillonDiscoverMonitor", int32_t(point.x()), int32_t(point.y()), float(whiteX), float(whiteY)));
}

int QuillonDDCWrapper::checkMonitor(const QPoint& point) {
  return mapResult(quillonbinding::call<int32_t(int32_t, int32_t)>("QuillonDDCCheckMonitor", int32_t(point.x()),
                                                                   int32_t(point.y())));
}

int QuillonDDCWrapper::isMonitorSupported(const QPoint& point) {
  return mapResult(quillonbinding::call<int32_t(int32_t, int32_t)>("QuillonDDCIsMonitorSupported",
                                                                   int32_t(point.x()), int32_t(point.y())));
}

int QuillonDDCWrapper::monitorName(const QPoint& point, char* name) {
  return quillonbinding::call<int32_t(int32_t, int32_t, char*)>("QuillonDDCGetMonitorName", int32_t(point.x()),
                                                                int32_t(point.y()), name);
}

int QuillonDDCWrapper::monitorDirectDeviceId(const QPoint& point, char* identifier) {
  return quillonbinding::call<int32_t(int32_t, int32_t, char*)>("QuillonDDCGetMonitorDirectDeviceID",
                                                                int32_t(point.x()), int32_t(point.y()), identifier);
}
