#include "build/ProfileBuildJobs.h"

#include "build/DisplayProfileWrapper.h"
#include "build/ProfileBuilds.h"
#include "build/ProfileOptimization.h"

bool NoBuildJob::run(int&) { return true; }

bool MissingRecordsJob::run(int&) { return false; }

bool DisplayBuildJob::run(int&) {
  if (snapshot_.needsBuild && !DisplayProfileWrapper::buildProfile(snapshot_.displayProfileObject))
    return false;
  return DisplayProfileWrapper::saveProfile(snapshot_.displayProfileObject, snapshot_.cxfText, snapshot_.path);
}

bool PrinterBuildJob::run(int& status) {
  return ProfileBuilds::createPrinterProfile(path_, snapshot_, status);
}

bool OptimizationBuildJob::run(int& status) {
  return ProfileOptimization::optimizePrinterProfile(path_, snapshot_.optimizeProfilePath, *snapshot_.settings,
                                                     *snapshot_.chart, snapshot_.patches, errorText_,
                                                     measurementCondition_, snapshot_.workflow, status);
}

bool REZBuildJob::run(int& status) {
  return ProfileBuilds::createREZPrinterProfile(
      path_, snapshot_, *rez_, snapshot_.rezModelRecord ? &records_ : nullptr, status);
}

bool TransmissiveBuildJob::run(int& status) {
  return ProfileBuilds::createTransmissiveProfile(path_, snapshot_, status);
}
