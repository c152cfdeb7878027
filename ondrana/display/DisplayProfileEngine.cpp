/*
 * Turns a run's options and measurements into the engine's profile object, which the options hold.
 * Parameters are built anew for each update and either create the object or modify the one already
 * there. A build starts by dropping the old object, then feeds the measured types and last the
 * flare readings into the new one.
 */
#include "display/DisplayProfileEngine.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/MeasuredColorValue.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "build/DisplayProfileWrapper.h"

#include <vector>

int64_t DisplayProfileEngine::updateDisplayProfileObject(DisplayProfileOptionsInfo& options, WorkflowKind workflowType) {
  const int64_t params = DisplayEngineParams::createProfileParams(options, workflowType);
  if (options.displayProfileObject) {
    if (params)
      DisplayProfileWrapper::modifyParameters(options.displayProfileObject.get(), params);
  } else {
    options.displayProfileObject.reset(DisplayProfileWrapper::create(params), &DisplayProfileWrapper::release);
  }
  // The parameters belong to this call alone and are released whether they created or modified the
  // object.
  if (params)
    vdt::binder::vantor().call(VDT_FN(KvProfileDisplayParamsRelease), params);
  return options.displayProfileObject.get();
}

bool DisplayProfileEngine::buildDisplayProfile(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& store,
                                               WorkflowKind workflowType) {
  // Without this the update would find the earlier run's object and only modify it.
  options.releaseDisplayProfileObject();
  bool allSet = true;
  for (int type = 0; type <= 3; ++type) {
    if (!store.hasMeasurements(type))
      continue;
    const int64_t object = updateDisplayProfileObject(options, workflowType);
    // A refused type does not end the loop, so the later ones are still handed over; the flare
    // readings are then left out.
    if (!DisplayProfileWrapper::setPatches(object, store.patches(type)))
      allSet = false;
  }
  if (!allSet)
    return false;
  if (store.hasFlareMeasurements())
    return DisplayProfileWrapper::addFlareMeasurements(updateDisplayProfileObject(options, workflowType),
                                                       std::vector<KvCT::MeasuredColorValue*>(store.flareMeasurements()),
                                                       options.ambientLux);
  return true;
}
