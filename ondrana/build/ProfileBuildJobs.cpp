#include "build/ProfileBuildJobs.h"

#include "build/DisplayProfileWrapper.h"
#include "engine/VantorSDKWrapper.h"

bool NoBuildJob::run(int&) { return true; }

bool MissingRecordsJob::run(int&) { return false; }

bool DisplayBuildJob::run(int&) {
  if (snapshot_.needsBuild && !DisplayProfileWrapper::buildProfile(snapshot_.displayProfileObject))
    return false;
  return DisplayProfileWrapper::saveProfile(snapshot_.displayProfileObject, snapshot_.cxfText, snapshot_.path);
}

// The wrapper was made at start-up on the user-interface thread; the jobs
// only read it.

bool PrinterBuildJob::run(int& status) {
  return VantorSDKWrapper::instance()->createPrinterProfile(path_, snapshot_, status);
}

bool OptimizationBuildJob::run(int& status) {
  return VantorSDKWrapper::instance()->optimizePrinterProfile(
      path_, snapshot_.optimizeProfilePath, *snapshot_.settings, *snapshot_.chart, snapshot_.patches,
      errorText_, measurementCondition_, toNumber(snapshot_.workflow), status);
}

bool REZBuildJob::run(int& status) {
  return VantorSDKWrapper::instance()->createREZPrinterProfile(
      path_, snapshot_, *rez_, snapshot_.rezModelRecord ? &records_ : nullptr, status);
}

bool TransmissiveBuildJob::run(int& status) {
  return VantorSDKWrapper::instance()->createTransmissiveProfile(path_, snapshot_, status);
}
