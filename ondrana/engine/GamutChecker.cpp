#include "engine/GamutChecker.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/Logger.h"

#include <exception>
#include <string>

namespace {

const QString kGamutCheckerCaller = QStringLiteral("GamutChecker::isOutOfGamut()");

int64_t gamutHandleOf(const void* pointer) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer)); }

}  // namespace

GamutChecker::GamutChecker() = default;

GamutChecker::~GamutChecker() {
  releaseBoundary();
  releaseProfilePath();
}

void GamutChecker::releaseBoundary() {
  if (gamutBoundary_ == 0)
    return;
  try {
    vdt::binder::vantor().call(VDT_FN(KvGamutBoundary3DRelease), gamutBoundary_);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  gamutBoundary_ = 0;
}

void GamutChecker::releaseProfilePath() {
  if (profilePath_ == 0)
    return;
  try {
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), profilePath_);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  profilePath_ = 0;
}

bool GamutChecker::setProfile(const QString& path) {
  releaseBoundary();
  hasProfile_ = false;
  releaseProfilePath();
  auto& engine = vdt::binder::vantor();
  int64_t code = -1;
  try {
    const std::wstring wide = path.toStdWString();
    profilePath_ = engine.call(VDT_FN(KvUniStringCreateFromWide), wide.c_str());
    code = 0;
    const int64_t boundary = engine.call(VDT_FN(KvExtractGamutBoundary3DFromProfile), profilePath_, int32_t{3}, nullptr, &code);
    // A boundary handed out with a failure code is not ours to use, but it
    // is ours to give back.
    if (code == 0 && boundary != 0)
      gamutBoundary_ = boundary;
    else if (boundary != 0)
      engine.call(VDT_FN(KvGamutBoundary3DRelease), boundary);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    code = -1;
  }
  hasProfile_ = code == 0 && gamutBoundary_ != 0;
  return hasProfile_;
}

bool GamutChecker::isOutOfGamut(_KvColor* color) {
  if (!hasProfile_) {
    logInfo(QStringLiteral("%1: No active profile.").arg(kGamutCheckerCaller));
    return false;
  }
  try {
    return vdt::binder::vantor().call(VDT_FN(KvColorInGamut), gamutBoundary_,
                                      gamutHandleOf(color)) == 0;
  } catch (...) {
    logError(LOG_LOCATION,
             QStringLiteral("%1: Unexpected exception computing KvColorInGamut().").arg(kGamutCheckerCaller));
    return false;
  }
}
