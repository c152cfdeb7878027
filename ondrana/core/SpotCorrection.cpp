#include "core/SpotCorrection.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/ProfilesDirectory.h"
#include "core/Settings.h"
#include "core/UniStringHolder.h"

#include <exception>
#include <utility>
#include <vector>

namespace {

using CorrHandle = int64_t;

vdt::binder::Library& corrEngine() { return vdt::binder::vantor(); }

_KvColor* corrColor(CorrHandle handle) { return reinterpret_cast<_KvColor*>(static_cast<intptr_t>(handle)); }
CorrHandle corrHandle(_KvColor* color) { return static_cast<CorrHandle>(reinterpret_cast<intptr_t>(color)); }

void corrRelease(vdt::binder::Exported<uint8_t(CorrHandle)> function, CorrHandle handle) {
  if (handle)
    corrEngine().call(function, handle);
}

// A step that failed; its message goes to the log as information.
struct Failure {
  explicit Failure(QString text) : message(std::move(text)) {}
  QString message;
};

} // namespace

namespace SpotCorrection {

// The log lines name the wrapper's operation, through which the pages have
// always asked for the clusters.
bool generate(const QString& profilePath, int mode, KvCT::PatchVec& spots, KvCT::PatchVec& clusterPatches) {
  if (profilePath.isEmpty())
    return false;
  std::vector<CorrHandle> spotColors;
  const CorrHandle* made = nullptr;
  int32_t countOut = 0;
  bool done = false;
  try {
    const int colorSpace = colorSpaceForDeviceColorSpace(KvCT::ColorValue::getProfileColorSpace(profilePath));
    if (colorSpace == KvCT::KvCS_None)
      throw Failure(QStringLiteral("[%1]: VantorSDKWrapper::generateSpotColorCorrection(): unknown profile "
                                   "colorspace. [%2]")
                        .arg(LOG_LOCATION, profilePath));
    const QString bare = QStringLiteral("[%1]: VantorSDKWrapper::generateSpotColorCorrection(): ").arg(LOG_LOCATION);
    for (int i = 0; i < spots.count(); ++i) {
      KvCT::ColorValue* target = nullptr;
      if (!spots[i].targetColor(static_cast<KvCT::KvColorSpace>(colorSpace), target) || !target)
        throw Failure(bare);
      KvCT::LabColorValue lab;
      if (!lab.importWithProfile(profilePath, target->coordinates()))
        throw Failure(bare);
      int64_t err = 0;
      const CorrHandle copy = corrEngine().call(VDT_FN(KvColorCopy), corrHandle(static_cast<_KvColor*>(lab)), &err);
      if (err != 0 || !copy) {
        corrRelease(VDT_FN(KvColorRelease), copy);
        throw Failure(bare);
      }
      spotColors.push_back(copy);
    }
    UniStringHolder profileString(profilePath);
    UniStringHolder labString(ProfilesDirectory::instance()->labProfile());
    int64_t err = 0;
    made = corrEngine().call(VDT_FN(KvSpotClusterCreateSpecifiedCount), profileString.handle(), labString.handle(), spotColors.data(),
        int32_t(spotColors.size()), &countOut, int32_t(Settings::spotColorCorrectionMode(mode)), &err);
    if (!made || err != 0) {
      made = nullptr;
      logError(LOG_LOCATION, QStringLiteral("Error generating spot cluster patches. Error: %1").arg(err));
      throw Failure(bare);
    }
    std::vector<_KvColor*> colors;
    for (int32_t i = 0; i < countOut; ++i)
      colors.push_back(corrColor(made[i]));
    clusterPatches.patches().clear();
    if (!clusterPatches.kvAddTargets(colors.data(), int(colors.size())))
      throw Failure(bare);
    done = true;
  } catch (const Failure& e) {
    logInfo(e.message);
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected excpetion."));
  }
  try {
    if (made)
      corrEngine().call(VDT_FN(KvReleaseChart), made, countOut);
    for (CorrHandle h : spotColors)
      corrRelease(VDT_FN(KvColorRelease), h);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  return done;
}

} // namespace SpotCorrection
