// CxF3 text of the parameters of a display profiling run: the display
// settings files. The parameters alone, as the engine marshals them; the
// display documents (Cxf3DisplayMeasurementFile) add the same parameters,
// made by the same builder, to a document with the run's colours.

#include "formats/cxf3/CxfWrapper.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"


namespace cxd = cxfhandles;

QString CxfWrapper::serializeDisplayParamsToCxf(DisplayProfileOptionsInfo& options, WorkflowKind workflowType) {
  // The settings file keeps the tone targets: build the parameters as for a
  // monitor not calibrated in hardware, and give the flag back however the
  // build ends.
  struct RestoreFlag {
    bool& flag;
    const bool saved;
    ~RestoreFlag() { flag = saved; }
  } restore{options.hardwareCalibrated, options.hardwareCalibrated};
  options.hardwareCalibrated = false;

  const cxd::DisplayParams params(DisplayEngineParams::createProfileParams(options, workflowType));
  return params ? marshalProfileParams(params.get()) : QString();
}
