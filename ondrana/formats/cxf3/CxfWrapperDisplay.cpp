// CxF3 text of the parameters of a display profiling run.

#include "formats/cxf3/CxfWrapper.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "core/DisplayMeasurementInfo.h"
#include "displayprofile/DisplayProfileOptionsInfo.h"


namespace cxd = cxfhandles;

QString CxfWrapper::serializeDisplayParamsToCxf(DisplayProfileOptionsInfo& options, int workflowType) {
  // The settings file keeps the tone targets: build the parameters as for a
  // monitor not calibrated in hardware, and give the flag back however the
  // build ends.
  struct RestoreFlag {
    bool& flag;
    const bool saved;
    ~RestoreFlag() { flag = saved; }
  } restore{options.hardwareCalibrated, options.hardwareCalibrated};
  options.hardwareCalibrated = false;

  QString result;
  if (const int64_t params = options.createProfileParams(workflowType)) {
    result = marshalProfileParams(params);
    cxd::engine().call<uint8_t(int64_t)>("KvProfileDisplayParamsRelease", params);
  }
  return result;
}
