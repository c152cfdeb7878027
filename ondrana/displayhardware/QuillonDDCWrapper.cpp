/*
 * Passes calls to the DDC library with points split into 32-bit coordinates and targets narrowed
 * to float. Most results go through mapResult(), so callers compare them with the Code values;
 * init() and the two identification calls hand back the raw number. A function that cannot be
 * found yields 0, which mapResult() turns into Failed, so callers need no separate handling for
 * it.
 */
#include "displayhardware/QuillonDDCWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/Logger.h"
#include "QuillonDDC.h"

#include <algorithm>
#include <cstdint>

namespace quillonbinding {
// Calls a library function; a missing library or function is logged and
// gives 0.
template <typename Signature, typename... Args>
int32_t call(vdt::binder::Exported<Signature> fn, Args... args) {
  // Only the binder's not-found exception is caught here; any other exception reaches the caller.
  try {
    return vdt::binder::quillonDDC().call(fn, args...);
  } catch (const vdt::binder::FunctionNotFoundException& error) {
    logDisplayError(LOG_LOCATION, QString::fromStdString(error.what()));
    return 0;
  }
}
}  // namespace quillonbinding

// The table is indexed by library code minus one. Library code 4 reads entry 3 and becomes 11
// (NotSupported), while library code 8 reads entry 7 and becomes 7 (InstrumentOffMonitor). Codes 0
// and 12 are outside the range and become Failed, so the index never leaves the table.
int QuillonDDCWrapper::mapResult(int libraryCode) {
  static constexpr int kProgramCodes[] = {1, 2, 3, 11, 4, 5, 6, 7, 8, 9, 10};
  if (libraryCode < 1 || libraryCode > 11)
    return Failed;
  return kProgramCodes[libraryCode - 1];
}

// The three out-of-reach codes count as adjusted, so 8 passes here although it is not Success; 7
// and 11 do not.
bool QuillonDDCWrapper::isAdjusted(int code) {
  return code == Success || code == LuminanceOutOfReach || code == WhiteOutOfReach || code == OutOfReach;
}

// The result is not mapped, so test it against 0 and not against Success.
int QuillonDDCWrapper::init(CCalTargetDisplayBase* display, CGenericCalibrator* calibrator) {
  return quillonbinding::call(VDT_FN(QuillonDDCInit), display,
                              calibrator);
}

// A white of -1, -1 is passed on unchanged; the controller sends it when it has no white target to
// give.
int QuillonDDCWrapper::doPrecalibration(const QPoint& point, double luminance, double whiteX, double whiteY) {
  return mapResult(quillonbinding::call(VDT_FN(QuillonDoPrecalibration), int32_t(point.x()), int32_t(point.y()), float(luminance), float(whiteX),
      float(whiteY)));
}

int QuillonDDCWrapper::discoverMonitor(const QPoint& point, double whiteX, double whiteY) {
  return mapResult(quillonbinding::call(VDT_FN(QuillonDiscoverMonitor), int32_t(point.x()), int32_t(point.y()), float(whiteX), float(whiteY)));
}

int QuillonDDCWrapper::checkMonitor(const QPoint& point) {
  return mapResult(quillonbinding::call(VDT_FN(QuillonDDCCheckMonitor), int32_t(point.x()),
                                        int32_t(point.y())));
}

int QuillonDDCWrapper::isMonitorSupported(const QPoint& point) {
  return mapResult(quillonbinding::call(VDT_FN(QuillonDDCIsMonitorSupported),
                                        int32_t(point.x()), int32_t(point.y())));
}

// If the function cannot be found, 0 comes back and the buffer has not been written, so check the
// result before reading the name.
int QuillonDDCWrapper::monitorName(const QPoint& point, char* name) {
  return quillonbinding::call(VDT_FN(QuillonDDCGetMonitorName), int32_t(point.x()),
                              int32_t(point.y()), name);
}

int QuillonDDCWrapper::monitorDirectDeviceId(const QPoint& point, char* identifier) {
  return quillonbinding::call(VDT_FN(QuillonDDCGetMonitorDirectDeviceID),
                              int32_t(point.x()), int32_t(point.y()), identifier);
}

// Reads into a local 32-bit array and copies it out only on Success, so after a failure the
// caller's values are as they were. The static_assert ties the library's count to the size of
// Settings; setSettings() relies on the same match when it copies the other way.
int QuillonDDCWrapper::settings(const QPoint& point, Settings& values) {
  std::array<int32_t, QUILLON_SETTINGS_COUNT> read{};
  static_assert(QUILLON_SETTINGS_COUNT == std::tuple_size_v<Settings>);
  const int code = mapResult(
      quillonbinding::call(VDT_FN(QuillonDDCGetSettings), int32_t(point.x()), int32_t(point.y()), read.data()));
  if (code == Success)
    std::copy(read.begin(), read.end(), values.begin());
  return code;
}

int QuillonDDCWrapper::setSettings(const QPoint& point, const Settings& values) {
  std::array<int32_t, QUILLON_SETTINGS_COUNT> written{};
  std::copy(values.begin(), values.end(), written.begin());
  return mapResult(
      quillonbinding::call(VDT_FN(QuillonDDCSetSettings), int32_t(point.x()), int32_t(point.y()), written.data()));
}
