// CxF3 text of the two measurement sets of a display profiling run.

#include "cxf3/CxfWrapper.h"

#include "cxf3/CxfEngineHandles.h"
#include "core/DisplayMeasurementInfo.h"
#include "displayprofile/DisplayProfileOptionsInfo.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/PatchVec.h"

#include <vector>

namespace cxd = cxfhandles;

namespace {

// Targets and emissive XYZ readings of one display set; false names the
// step that failed.
bool displaySetColors(QList<KvCT::Patch>& patches, bool withMeasurements, std::vector<_KvColor*>& targets,
                      std::vector<_KvColor*>& emissive, bool& targetsFailed) {
  // The handles collected here are used by the caller after this wrapper is gone, so they rely on
  // the caller's patch list staying alive and unchanged.
  KvCT::PatchVec vec(patches);
  // The flag is written on each call, so the caller can reuse one variable for both sets and still
  // choose the right message.
  targetsFailed = !vec.kvTargets(targets);
  if (targetsFailed)
    return false;
  // A set without measurements counts as success and leaves the emissive array empty.
  return !withMeasurements || vec.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_XYZ, emissive);
}

}  // namespace

// Turns both measurement sets into handle arrays and lets the engine write them with the display
// parameters as a single text. Each failing step throws an Exception that is caught at the end of
// this same method, so the caller sees a failure only as an empty string.
QString CxfWrapper::serializeDisplayMeasurementsToCxf(DisplayMeasurementInfo& measurements, int64_t displayParams) {
  try {
    // The set is taken by reference, because the handles gathered from it must remain valid until
    // the engine has written the text.
    QList<KvCT::Patch>& first = measurements.patches(0);
    std::vector<_KvColor*> firstTargets;
    std::vector<_KvColor*> firstEmissive;
    bool targetsFailed = false;
    if (!displaySetColors(first, measurements.hasMeasurements(0), firstTargets, firstEmissive, targetsFailed))
      throw Exception(
          (targetsFailed ? QStringLiteral("%1 -> Error marshaling display first target data to cxf.")
                         : QStringLiteral("%1 -> Error marshaling display first emissive measurement data to cxf."))
              .arg(LOG_LOCATION));

    QList<KvCT::Patch>& second = measurements.patches(1);
    std::vector<_KvColor*> secondTargets;
    std::vector<_KvColor*> secondEmissive;
    // The second set is optional. Its colours are collected only if it has patches and
    // measurements, so a run with one set passes this point without an error.
    if (!second.isEmpty() && measurements.hasMeasurements(1) &&
        !displaySetColors(second, true, secondTargets, secondEmissive, targetsFailed))
      throw Exception(
          (targetsFailed ? QStringLiteral("%1 -> Error marshaling display second target data to cxf.")
                         : QStringLiteral("%1 -> Error marshaling display second emissive measurement data to cxf."))
              .arg(LOG_LOCATION));

    cxd::String message;
    int64_t err = 0;
    cxd::String written(cxd::engine().call<int64_t(int32_t, const int64_t*, const int64_t*, int32_t, const int64_t*,
                                                   const int64_t*, int64_t, int64_t*, int64_t*)>(
        "KvDisplayDataMarshalToCxf3", int32_t(first.size()), cxd::handles(firstEmissive), cxd::handles(firstTargets),
        int32_t(second.size()), cxd::handles(secondEmissive), cxd::handles(secondTargets), displayParams,
        message.out(), &err));
    // Either sign of failure is enough: no text handle, or an error code next to one.
    if (!written || err != 0)
      throw Exception(QStringLiteral("%1 -> Error marshaling display measurement data to cxf.\n  Error code: %2\n  CxF error: %3")
                          .arg(LOG_LOCATION)
                          .arg(err)
                          .arg(cxd::text(message.get())));
    return cxd::text(written.get());
  } catch (const Exception& e) {
    logDisplayInfo(e.message());
  } catch (...) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Unexpected error marshaling display measurement data."));
  }
  return QString();
}

QString CxfWrapper::serializeDisplayParamsToCxf(DisplayProfileOptionsInfo& options, int workflowType) {
  // The settings file keeps the tone targets: build the parameters as for a
  // monitor not calibrated in hardware, and give the flag back however the
  // build ends.
  struct RestoreFlag {
    // A reference to the caller's own option, so the destructor writes to that object and not to a
    // copy.
    bool& flag;
    // Copied when the guard is built, which has to come before the flag is cleared below. With
    // true on entry, true is saved, the build sees false, and the destructor puts true back, also
    // when the build throws.
    const bool saved;
    ~RestoreFlag() { flag = saved; }
  } restore{options.hardwareCalibrated, options.hardwareCalibrated};
  options.hardwareCalibrated = false;

  QString result;
  // A zero handle means that no parameters could be made; the result is then an empty string and
  // there is nothing to release.
  if (const int64_t params = options.createProfileParams(workflowType)) {
    // The text has to be made before the handle is released on the next line.
    result = marshalProfileParams(params);
    cxd::engine().call<uint8_t(int64_t)>("KvProfileDisplayParamsRelease", params);
  }
  return result;
}
