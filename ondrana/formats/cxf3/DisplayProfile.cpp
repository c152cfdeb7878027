/*
 * Keeps one engine parameter object in displayParams_ and answers the ambient light and CIECAM02
 * questions from it. createDisplayParams has to succeed first; until then both getters log an
 * error and return false. The base's close releases the object, so a profile that is closed or
 * opened again needs its parameters created anew.
 */
#include "formats/cxf3/DisplayProfile.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "formats/cxf3/CxfIO.h"
#include "core/Logger.h"
#include "core/MultiLogger.h"

namespace {
const char* const kDisplayParamsMissing = "updateProfileWithAmbient Displayobject or profile params is NULL!!!!";
}  // namespace

DisplayProfile::~DisplayProfile() = default;

bool DisplayProfile::createDisplayParams() {
  // Drops the object of an earlier call, whose handle would be lost when the field is overwritten.
  releaseDisplayParams();
  int64_t err = 0;
  displayParams_ = vdt::binder::vantor().call(VDT_FN(KvProfileDisplayParamsCreate), &err);
  if (err != 0) {
    // Also sets the field back to 0, so the getters see no parameters after a failed create.
    releaseDisplayParams();
    return false;
  }
  // Without embedded data the parameters keep the engine's defaults.
  if (!cxfDataRead_ && !readCxfData())
    return true;
  return cxfDocument().readDisplayProfileParams(displayParams_);
}

bool DisplayProfile::ambientLux(double& out) {
  // -1 marks a missing reading and stays in out on failure; 0 lux is a valid answer.
  out = -1;
  if (!displayParams_) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QString::fromLatin1(kDisplayParamsMissing));
    return false;
  }
  int64_t err = 0;
  const double lux =
      vdt::binder::vantor().call(VDT_FN(KvProfileDisplayParamsGetAmbient), displayParams_, &err);
  if (lux < 0 || err != 0) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("Could not get ambient Lux from current profile"));
    return false;
  }
  out = lux;
  return true;
}

bool DisplayProfile::usesCIECAM02() {
  if (!displayParams_) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QString::fromLatin1(kDisplayParamsMissing));
    return false;
  }
  // The flag is asked for only once an ambient value can be read, so false means switched off, no
  // parameters or a failed read.
  double lux = -1;
  if (!ambientLux(lux))
    return false;
  int64_t err = 0;
  const uint8_t flag = vdt::binder::vantor().call(VDT_FN(KvProfileDisplayParamsGetUseCIECAM02),
                                                  displayParams_, &err);
  if (err != 0) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("Could not get CIECAM02 from current profile"));
    return false;
  }
  return flag != 0;
}
