#include "display/DisplayActivation.h"
#include "ExportedFunctions.h"

#include "Binder.h"

namespace DisplayActivation {

namespace {
vdt::binder::Library& activationEngine() { return vdt::binder::vantor(); }

int64_t engineString(const QString& text) {
  // The engine copies the text.
  const QByteArray utf8 = text.toUtf8();
  return activationEngine().call(VDT_FN(KvUniStringCreate), utf8.constData());
}
} // namespace

EnginePath::EnginePath(const QString& path) : handle(engineString(path)) {}

EnginePath::~EnginePath() {
  if (handle)
    activationEngine().call(VDT_FN(KvUniStringRelease), handle);
}

int64_t installActivate(const EnginePath& profilePath, int displayIndex) {
  int64_t status = 0;
  activationEngine().call(VDT_FN(KvInstallActivateDisplayProfile), profilePath.handle,
                          int32_t(displayIndex), &status);
  return status;
}

} // namespace DisplayActivation
