/*
 * Wraps the colour engine's calls for installing a profile and loading curves, turning Qt strings
 * into engine strings and the engine's out-parameter into a return value.
 */
#include "display/DisplayActivation.h"
#include "ExportedFunctions.h"

#include "Binder.h"

#include <vector>

namespace DisplayActivation {

namespace {
vdt::binder::Library& activationEngine() { return vdt::binder::vantor(); }

int64_t engineString(const QString& text) {
  // The engine copies the text.
  const QByteArray utf8 = text.toUtf8();
  // The UTF-8 buffer is a named local so that its bytes stay valid until the call returns.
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

int64_t loadLinearCurves(int displayIndex) {
  constexpr int kEntries = 256;
  std::vector<uint16_t> linear;
  linear.reserve(3 * kEntries);
  // The channels follow one another, 768 entries in all. The factor 257 spreads 8 bits over 16: 0
  // stays 0, 128 becomes 32896 and 255 becomes 65535.
  for (int channel = 0; channel < 3; ++channel)
    for (int i = 0; i < kEntries; ++i)
      linear.push_back(uint16_t(i * 257));
  int64_t status = 0;
  activationEngine().call(VDT_FN(KvSetLUTs), int32_t(displayIndex), linear.data(), int32_t(linear.size()), &status);
  return status;
}

} // namespace DisplayActivation
