// Printer-profile parameter objects made from the separation settings and
// read back into them.

#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"
#include "EngineFace.h"

#include "core/BaseSettings.h"
#include "Binder.h"
#include "core/ColorEngine.h"
#include "core/EngineStrings.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/PlusNColorInfo.h"
#include "engine/PrinterParamsScales.h"
#include "core/ProfileSettingsInfo.h"
#include "engine/VantorUtilities.h"

#include <QMap>
#include <QVector>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using vdt::binder::vantor;
using namespace PrinterParamsScales;

constexpr int kUnknownBlackTypeError = 47;
// The engine's own code for a parameter out of its range.
constexpr int kBadBlackCurveTypeError = 27;

using ReleaseCall = vdt::binder::Exported<uint8_t(int64_t)>;

void releaseHandle(ReleaseCall releaseCall, int64_t handle) {
  if (handle)
    vantor().call(releaseCall, handle);
}

// Releases its engine object when the scope ends, whatever way it ends.
using EngineObject = vdt::engine::Held;

struct ExtraInkCurve {
  int count;
  double first[4];
  double second[4];
};

// The curve each plus-ink mode hands to the engine; modes above 4 (and
// anything unknown) take mode 2's.
const ExtraInkCurve& extraInkCurveForMode(int mode) {
  static const ExtraInkCurve curves[] = {
      {4, {0, 0, 1, 1}, {0, 24, 64, 100}},
      {4, {0, 0, 1, 1}, {0, 11, 56, 100}},
      {3, {0, 1, 1}, {0, 56, 100}},
      {3, {0.5, 1, 1}, {0, 56, 100}},
      {2, {1, 1}, {0, 100}},
  };
  return mode >= 0 && mode <= 4 ? curves[mode] : curves[2];
}

bool allNear(const double* values, std::initializer_list<double> wanted, double tolerance) {
  int i = 0;
  for (double w : wanted)
    if (std::fabs(values[i++] - w) > tolerance)
      return false;
  return true;
}

// Phase-one read failure: the text names the engine call.
[[noreturn]] void failedCall(const QString& location, const char* call) {
  throw std::runtime_error(QStringLiteral("%1 -> Error calling %2()").arg(location, QLatin1String(call)).toStdString());
}
template <typename Signature>
[[noreturn]] void failedCall(const QString& location, vdt::binder::Exported<Signature> call) {
  failedCall(location, call.name);
}

// The name a failure text gives: the engine call's, or a step of this file.
const char* callName(const char* step) { return step; }
template <typename Signature>
const char* callName(vdt::binder::Exported<Signature> call) {
  return call.name;
}

template <typename R>
R readValue(int64_t handle, vdt::binder::Exported<R(int64_t, int64_t*)> call, const QString& location) {
  int64_t err = 0;
  const R value = vantor().call(call, handle, &err);
  if (err != 0)
    failedCall(location, call.name);
  return value;
}

struct ExtraInkRead {
  bool present = false;
  double neutralAmount = 0;
  double hueLikeness = 0;
  bool preserveGamut = false;
  int mode = -1;
};

struct BlackRead {
  bool present = false;
  bool useMaximumBlack = false;
  bool intelligentBlack = false;
  double width = 0;
  int curveType = -1;
  QList<BlackCoordinate> curve;
};

} // namespace

int VantorSDKWrapper::plusInkModeFromCurve(const double* first, const double* second, int count) {
  if (!first || !second)
    return -1;
  if (count == 4) {
    if (std::fabs(second[0]) > 0.01)
      return -1;
    if (allNear(second, {0, 11, 56, 100}, 0.01))
      return 1;
    if (allNear(second, {0, 24, 64, 100}, 0.01))
      return 0;
    return -1;
  }
  if (count == 3) {
    if (allNear(first, {0.5, 1, 1}, 0.0001))
      return 3;
    if (allNear(first, {0, 1, 1}, 0.0001))
      return 2;
    return -1;
  }
  if (count == 2 && allNear(second, {0, 100}, 0.01))
    return 4;
  return -1;
}

int64_t VantorSDKWrapper::createBlackGen(const ProfileSettingsInfo& settings, int& err) const {
  const QList<BlackCoordinate> points = settings.blackCurvePoints();
  std::vector<double> first, second;
  for (const BlackCoordinate& point : points) {
    first.push_back(point.x());
    second.push_back(point.y());
  }
  const int blackType = settings.blackType();
  if (blackType < 0 || blackType > 2) {
    err = kUnknownBlackTypeError;
    return 0;
  }
  return createBlackGen(settings.useMaximumBlack, settings.intelligentBlack(), first.data(), second.data(),
                        int(points.size()), settings.blackCurveType(), double(settings.blackWidth()), err);
}

int64_t VantorSDKWrapper::createBlackGen(bool useMaximumBlack, bool intelligentBlack, const double* kValues,
                                         const double* lValues, int count, int curveType, double blackWidth,
                                         int& err) const {
  // An unknown curve type is refused here: the engine reads -1 as "its
  // default", which would build with a curve nobody chose.
  const int engineCurveType = BaseSettings::validBlackGenerationType(curveType);
  if (engineCurveType < 0) {
    err = kBadBlackCurveTypeError;
    return 0;
  }
  // The engine takes the black width as its GCR amount (0..100).
  int64_t engineErr = 0;
  const int64_t blackGen =
      vantor().call(VDT_FN(KvBlackGenerationCreate), useMaximumBlack ? 1 : 0, intelligentBlack ? 1 : 0, kValues, lValues,
          int32_t(count), engineCurveType, blackWidth, &engineErr);
  err = int(engineErr);
  return blackGen;
}

int VantorSDKWrapper::setExtraColorInkGeneration(int colorSpaceCode, int64_t params,
                                                 const ProfileSettingsInfo& settings) const {
  if (colorSpaceCode < 13 || colorSpaceCode > 16)
    return -1;
  const int inks = colorSpaceCode - 12;
  for (int ink = 1; ink <= inks; ++ink) {
    const ExtraInkCurve& curve = extraInkCurveForMode(settings.plusInkMode(ink));
    int64_t err = 0;
    const int64_t generation =
        vantor().call(VDT_FN(KvInkGenerationCreate), settings.plusInkEnabled(ink) ? 1 : 0, curve.first, curve.second, curve.count,
            &err, settings.plusInkValue1(ink), settings.plusInkValue2(ink));
    if (err != 0 || !generation) {
      releaseHandle(VDT_FN(KvInkGenerationRelease), generation);
      logError(LOG_LOCATION, QStringLiteral("Error %1 in KvInkGenerationCreate()").arg(err));
      return -1;
    }
    vantor().call(VDT_FN(KvProfilePrinterParamsSetExtraColorInkGeneration),
                  params, generation, ink, &err);
    releaseHandle(VDT_FN(KvInkGenerationRelease), generation);
    if (err != 0) {
      logError(LOG_LOCATION, QStringLiteral("Error %1 in KvProfilePrinterParamsSetExtraColorInkGeneration()").arg(err));
      return -1;
    }
  }
  return inks;
}

bool VantorSDKWrapper::setPrinterProfileParams(int64_t params, const ProfileSettingsInfo& settings) const {
  if (!params) {
    logError(LOG_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsCreate()"));
    return false;
  }
  auto& engine = vantor();
  EngineObject inkLimit(VDT_FN(KvInkLimitRelease));
  EngineObject blackGen(VDT_FN(KvBlackGenerationRelease));
  const auto fail = [&](const QString& text) {
    logError(LOG_LOCATION, text);
    inkLimit.reset(0);
    blackGen.reset(0);
    releaseHandle(VDT_FN(KvProfilePrinterParamsRelease), params);
    return false;
  };
  const auto failedSetter = [&](auto call) {
    return fail(QStringLiteral("Error calling %1()").arg(QLatin1String(callName(call))));
  };
  int64_t err = 0;
  const auto set = [&](auto call, auto value) {
    err = 0;
    engine.call(call, params, value, &err);
    return err == 0;
  };

  if (!set(VDT_FN(KvProfilePrinterParamsSetProfileVersion), int32_t(settings.iccVersion())))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetProfileVersion));
  if (!set(VDT_FN(KvProfilePrinterParamsSetEmbeddedProfileVersion), int32_t(settings.embeddedProfileVersion())))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetEmbeddedProfileVersion));

  const int colorSpace = engineColorSpaceForIndex(settings.deviceColorSpace());
  err = 0;
  inkLimit.reset(engine.call(VDT_FN(KvInkLimitCreate), colorSpace,
                             int32_t(std::trunc(settings.totalInkLimit())), &err));
  if (err != 0 || !inkLimit.get())
    return failedSetter(VDT_FN(KvInkLimitCreate));
  if (!set(VDT_FN(KvProfilePrinterParamsSetInkLimit), inkLimit.get()))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetInkLimit));

  int blackErr = 0;
  blackGen.reset(createBlackGen(settings, blackErr));
  if (blackErr != 0 || !blackGen.get())
    return failedSetter("createBlackGen");
  if (!set(VDT_FN(KvProfilePrinterParamsSetBlackGeneration), blackGen.get()))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetBlackGeneration));

  const int inks = setExtraColorInkGeneration(colorSpace, params, settings);
  if (inks >= 1 && inks <= 4) {
    std::vector<int64_t> names;
    for (int ink = 1; ink <= inks; ++ink)
      names.push_back(createUniStringFromText(settings.plusNColor(ink).getName()));
    err = 0;
    engine.call(VDT_FN(KvProfilePrinterParamsSetExtraColorNames), params,
                names.data(), int32_t(inks), &err);
    for (int64_t name : names)
      releaseHandle(VDT_FN(KvUniStringRelease), name);
    if (err != 0)
      return failedSetter("KvProfilePrinterParamsSetAdditionalColors");
  }

  if (!set(VDT_FN(KvProfilePrinterParamsSetSaturation), settings.saturation()))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetSaturation));
  if (settings.useMedianSmoothing) {
    set(VDT_FN(KvProfilePrinterParamsSetUseMedianSmoothing), uint8_t(1));
    const int64_t switchErr = err;
    set(VDT_FN(KvProfilePrinterParamsSetMedianOverallSmoothing), settings.smoothness());
    if (switchErr != 0 || err != 0)
      return failedSetter(VDT_FN(KvProfilePrinterParamsSetSmoothness));
  } else if (!set(VDT_FN(KvProfilePrinterParamsSetSmoothness), settings.smoothness())) {
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetSmoothness));
  }
  if (!set(VDT_FN(KvProfilePrinterParamsSetContrast), settings.contrast()))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetContrast));
  if (!set(VDT_FN(KvProfilePrinterParamsSetNeutralizeGray), settings.neutralizeGray()))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetNeutralizeGray));
  if (!set(VDT_FN(KvProfilePrinterParamsSetTableBitDepth), int32_t(settings.tableBitDepth())))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetTableBitDepth));
  err = 0;
  engine.call(VDT_FN(KvProfilePrinterParamsSetTableSizeAToBWithEnum), params,
      engineTableSizeForEnum(tableSizeEnumForChoice(settings.aToBTableSize())), colorSpace, &err);
  if (err != 0)
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetTableSizeAToBWithEnum));
  if (!set(VDT_FN(KvProfilePrinterParamsSetTableSizeBToAWithEnum),
           int32_t(engineTableSizeForEnum(tableSizeEnumForChoice(settings.bToATableSize())))))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetTableSizeBToAWithEnum));
  if (!set(VDT_FN(KvProfilePrinterParamsSetColorSpace), int32_t(colorSpace)))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetColorSpace));
  if (!set(VDT_FN(KvProfilePrinterParamsSetChromaticAdaptation),
           int32_t(BaseSettings::chromaticAdaptationForIndex(settings.chromaticAdaptation()))))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetChromaticAdaptation));

  inkLimit.reset(0);
  blackGen.reset(0);

  const QMap<QString, QString> pairs = settings.toMap();
  int64_t mapErr = 0;
  EngineObject map(VDT_FN(KvNameValueMapRelease), engine.call(VDT_FN(KvNameValueMapCreate), &mapErr));
  if (mapErr != 0)
    map.reset(0);
  if (map.get())
    VantorUtilities::toNameValueMap(map.get(), pairs);
  if (map.get() && !pairs.isEmpty()) {
    err = 0;
    EngineObject held(VDT_FN(KvNameValueMapRelease),
                      engine.call(VDT_FN(KvProfilePrinterParamsGetCustomAttributes), params, &err));
    if (err == 0 && held.get()) {
      engine.call(VDT_FN(KvNameValueMapAppend), held.get(), map.get(), &err);
      if (err == 0)
        set(VDT_FN(KvProfilePrinterParamsSetCustomAttributes), held.get());
    } else {
      set(VDT_FN(KvProfilePrinterParamsSetCustomAttributes), map.get());
    }
    // The engine copies the pairs, so the maps go with this scope.
    if (err != 0)
      return fail(QStringLiteral("Failed to set custom attributes into the profile params."));
  }

  if (!set(VDT_FN(KvProfilePrinterParamsSetEnableCxfData), uint8_t(settings.enableCxfData() ? 1 : 0)))
    return failedSetter(VDT_FN(KvProfilePrinterParamsSetEnableCxfData));
  return true;
}

int64_t VantorSDKWrapper::createPrinterProfileParams(const ProfileSettingsInfo& settings) const {
  int64_t err = 0;
  const int64_t params = vantor().call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  if (err != 0 || !params) {
    releaseHandle(VDT_FN(KvProfilePrinterParamsRelease), params);
    return 0;
  }
  return setPrinterProfileParams(params, settings) ? params : 0;
}

int64_t VantorSDKWrapper::createPrinterProfileParams(const ProfileSettingsInfo& settings,
                                                     const LightingInfo& lighting) const {
  const int64_t params = createPrinterProfileParams(settings);
  if (!params)
    return 0;
  if (!setViewingIlluminant(params, lighting)) {
    releaseHandle(VDT_FN(KvProfilePrinterParamsRelease), params);
    return 0;
  }
  return params;
}

int64_t VantorSDKWrapper::createPrinterProfileParamsForLighting(const LightingInfo& lighting) const {
  int64_t err = 0;
  const int64_t params = vantor().call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  if (err != 0 || !params) {
    releaseHandle(VDT_FN(KvProfilePrinterParamsRelease), params);
    logError(LOG_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsCreate()"));
    return 0;
  }
  if (!setViewingIlluminant(params, lighting)) {
    releaseHandle(VDT_FN(KvProfilePrinterParamsRelease), params);
    return 0;
  }
  return params;
}

int64_t VantorSDKWrapper::createViewingEnvRef(const LightingInfo& lighting, int& err) const {
  int64_t status = 0;
  int64_t illuminant = 0;
  switch (lighting.kind()) {
    case LightingInfo::kStandardIlluminant:
      illuminant = KvCT::Engine::illuminantCreateForStandard(lighting.illuminantType(), status);
      break;
    case LightingInfo::kDaylight:
      illuminant = KvCT::Engine::illuminantCreateForDaylight(lighting.colorTemperature(), status);
      break;
    case LightingInfo::kSpectrum: {
      KvCT::SpectralColorValue spectrum(lighting.spectrum);
      illuminant = KvCT::Engine::illuminantCreateForCustom(spectrum, status);
      if (status == 0 && illuminant) {
        const int64_t name = createUniStringFromText(lighting.name());
        int64_t nameStatus = 0;
        KvCT::Engine::illuminantSetName(illuminant, name, nameStatus);
        releaseHandle(VDT_FN(KvUniStringRelease), name);
        if (nameStatus != 0) {
          KvCT::Engine::illuminantRelease(illuminant);
          err = int(nameStatus);
          logError(LOG_LOCATION, QString());
          return 0;
        }
      }
      break;
    }
    default:
      logError(LOG_LOCATION, QStringLiteral("Unknown illuminant type"));
      return 0;
  }
  err = int(status);
  if (status != 0 || !illuminant) {
    if (illuminant)
      KvCT::Engine::illuminantRelease(illuminant);
    logError(LOG_LOCATION,
             QStringLiteral("Failed to construct illuminant ref. Error code %1").arg(errorCodeName(int(status))));
    return 0;
  }
  status = 0;
  const int64_t environment =
      vantor().call(VDT_FN(KvViewingEnvironmentCreateWithIlluminant), illuminant, &status);
  // The environment keeps its own copy of the illuminant.
  KvCT::Engine::illuminantRelease(illuminant);
  err = int(status);
  if (status != 0 || !environment) {
    releaseHandle(VDT_FN(KvViewingEnvironmentRelease), environment);
    logError(LOG_LOCATION,
             QStringLiteral("Failed to create the viewing env. Error code %1").arg(errorCodeName(int(status))));
    return 0;
  }
  return environment;
}

bool VantorSDKWrapper::setViewingIlluminant(int64_t params, const LightingInfo& lighting) const {
  int err = 0;
  const int64_t environment = createViewingEnvRef(lighting, err);
  if (!environment || err != 0) {
    releaseHandle(VDT_FN(KvViewingEnvironmentRelease), environment);
    logError(LOG_LOCATION, QStringLiteral("Error calling createViewingEnvRef()"));
    return false;
  }
  int64_t status = 0;
  vantor().call(VDT_FN(KvProfilePrinterParamsSetViewIlluminant), params, environment,
                &status);
  releaseHandle(VDT_FN(KvViewingEnvironmentRelease), environment);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetViewIlluminant()"));
    return false;
  }
  return true;
}

bool VantorSDKWrapper::viewingIlluminantFromParams(int64_t params, LightingInfo& lighting) const {
  auto& engine = vantor();
  int64_t err = 0;
  if (!engine.call(VDT_FN(KvProfilePrinterParamsHasViewIlluminant), params, &err))
    return true;
  try {
    err = 0;
    EngineObject environment(VDT_FN(KvViewingEnvironmentRelease), engine.call(VDT_FN(KvProfilePrinterParamsViewIlluminantCopy), params, &err));
    if (err != 0 || !environment.get())
      failedCall(LOG_LOCATION, VDT_FN(KvProfilePrinterParamsViewIlluminantCopy));
    err = 0;
    EngineObject illuminant(VDT_FN(KvIlluminantRelease),
                            engine.call(VDT_FN(KvViewingEnvironmentCreateIlluminantCopy),
                                        environment.get(), &err));
    if (err != 0 || !illuminant.get())
      failedCall(LOG_LOCATION, VDT_FN(KvViewingEnvironmentCreateIlluminantCopy));
    err = 0;
    const int type = engine.call(VDT_FN(KvIlluminantGetType), illuminant.get(), &err);
    if (err != 0 || type == -1)
      failedCall(LOG_LOCATION, VDT_FN(KvIlluminantGetType));

    std::unique_ptr<LightingInfo> description;
    if (type == 0) {
      err = 0;
      EngineObject curve(VDT_FN(KvColorRelease), engine.call(VDT_FN(KvIlluminantGetIlluminantCurve),
                         illuminant.get(), &err));
      if (err != 0 || !curve.get())
        failedCall(LOG_LOCATION, VDT_FN(KvIlluminantGetIlluminantCurve));
      KvCT::SpectralColorValue spectrum;
      spectrum = reinterpret_cast<_KvColor*>(curve.get());
      int64_t nameErr = 0;
      const int64_t name = engine.call(VDT_FN(KvIlluminantGetName), illuminant.get(), &nameErr);
      description = std::make_unique<LightingInfo>(spectrum);
      description->setName(uniStringToText(name));
      releaseHandle(VDT_FN(KvUniStringRelease), name);
    } else if (type == 5) {
      err = 0;
      const double kelvin = engine.call(VDT_FN(KvIlluminantGetCCT), illuminant.get(), &err);
      if (err != 0)
        failedCall(LOG_LOCATION, VDT_FN(KvIlluminantGetCCT));
      description = std::make_unique<LightingInfo>(kelvin);
    } else if (type == 6 || type == 8) {
      throw std::runtime_error(
          QStringLiteral("%1 -> Unsupported illuminant type - %2").arg(LOG_LOCATION).arg(type).toStdString());
    } else {
      description = std::make_unique<LightingInfo>(int32_t(type));
    }
    lighting = *description;
    return true;
  } catch (const std::exception& error) {
    logInfo(QString::fromStdString(error.what()));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown error in viewingIlluminantFromParams()"));
  }
  return false;
}

int64_t VantorSDKWrapper::createPrinterProfileParamsForKind(int& colorSpaceIndex,
                                                            const PlusNColorInfo* extraInks) const {
  ProfileSettingsInfo settings;
  settings.setDefaults(true);
  if (extraInks)
    settings.copyPlusNColorInfo(extraInks);
  settings.setDeviceColorSpace(colorSpaceIndex);
  int64_t err = 0;
  const int64_t params = vantor().call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  if (err != 0 || !params) {
    releaseHandle(VDT_FN(KvProfilePrinterParamsRelease), params);
    return 0;
  }
  return setPrinterProfileParams(params, settings) ? params : 0;
}

bool VantorSDKWrapper::populatePrinterProfileSettingsWithProfileParams(int64_t params, ProfileSettingsInfo& settings,
                                                                       bool withWhitePoint) const {
  auto& engine = vantor();
  EngineObject inkLimit(VDT_FN(KvInkLimitRelease));
  EngineObject blackGen(VDT_FN(KvBlackGenerationRelease));
  try {
    // Phase one: read everything; the record stays as given.
    int64_t err = 0;
    int inkValue = -1;
    if (engine.call(VDT_FN(KvProfilePrinterParamsHasInkLimit), params, &err)) {
      err = 0;
      inkLimit.reset(engine.call(VDT_FN(KvProfilePrinterParamsInkLimitCopy), params, &err));
      if (err != 0 || !inkLimit.get())
        failedCall(LOG_LOCATION, VDT_FN(KvProfilePrinterParamsInkLimitCopy));
      inkValue = readValue(inkLimit.get(), VDT_FN(KvInkLimitGetInkValue), LOG_LOCATION);
    }

    BlackRead black;
    err = 0;
    if (engine.call(VDT_FN(KvProfilePrinterParamsHasBlackGeneration), params, &err)) {
      err = 0;
      blackGen.reset(engine.call(VDT_FN(KvProfilePrinterParamsBlackGenerationCopy), params, &err));
      if (err != 0 || !blackGen.get())
        failedCall(LOG_LOCATION, VDT_FN(KvProfilePrinterParamsBlackGenerationCopy));
      const int type = readValue(blackGen.get(), VDT_FN(KvBlackGenerationGetBlackType), LOG_LOCATION);
      if (type < 0 || type > 2)
        throw std::runtime_error(QStringLiteral("%1 -> Unhandled black type").arg(LOG_LOCATION).toStdString());
      black.present = true;
      black.useMaximumBlack = readValue(blackGen.get(), VDT_FN(KvBlackGenerationGetUseMaximumBlack), LOG_LOCATION);
      black.intelligentBlack =
          readValue(blackGen.get(), VDT_FN(KvBlackGenerationGetIsIntelligentBlackEnabled), LOG_LOCATION);
      // The black width travels as the engine's GCR amount.
      black.width = readValue(blackGen.get(), VDT_FN(KvBlackGenerationGetGCRAmount), LOG_LOCATION);
      black.curveType = readValue(blackGen.get(), VDT_FN(KvBlackGenerationGetCurveType), LOG_LOCATION);
      const int points = readValue(blackGen.get(), VDT_FN(KvBlackGenerationGetCurveNumberOfPoints), LOG_LOCATION);
      if (points > 0) {
        std::vector<double> first(static_cast<size_t>(points)), second(static_cast<size_t>(points));
        err = 0;
        engine.call(VDT_FN(KvBlackGenerationGetCurvePoints), blackGen.get(), first.data(), second.data(), points, &err);
        if (err != 0)
          failedCall(LOG_LOCATION, VDT_FN(KvBlackGenerationGetCurvePoints));
        for (int i = 0; i < points; ++i)
          black.curve << BlackCoordinate(first[size_t(i)], second[size_t(i)]);
      }
    }

    ExtraInkRead inks[4];
    for (int ink = 1; ink <= 4; ++ink) {
      err = 0;
      if (!engine.call(VDT_FN(KvProfilePrinterParamsHasExtraColorInkGeneration), params,
                       ink, &err))
        continue;
      err = 0;
      EngineObject generation(VDT_FN(KvInkGenerationRelease),
                              engine.call(VDT_FN(KvProfilePrinterParamsExtraColorInkGenerationCopy), params, ink, &err));
      if (err != 0 || !generation.get())
        failedCall(LOG_LOCATION, VDT_FN(KvProfilePrinterParamsExtraColorInkGenerationCopy));
      ExtraInkRead& read = inks[ink - 1];
      read.neutralAmount = readValue(generation.get(), VDT_FN(KvInkGenerationGetNeutralAmount), LOG_LOCATION);
      read.hueLikeness = readValue(generation.get(), VDT_FN(KvInkGenerationGetHueLikeness), LOG_LOCATION);
      read.preserveGamut = readValue(generation.get(), VDT_FN(KvInkGenerationGetPreserveGamut), LOG_LOCATION);
      const int points = readValue(generation.get(), VDT_FN(KvInkGenerationGetCurveNumberOfPoints), LOG_LOCATION);
      std::vector<double> first(size_t(std::max(points, 0))), second(size_t(std::max(points, 0)));
      if (points > 0) {
        err = 0;
        engine.call(VDT_FN(KvInkGenerationGetCurvePoints), generation.get(), first.data(), second.data(), points, &err);
        if (err != 0)
          failedCall(LOG_LOCATION, VDT_FN(KvInkGenerationGetCurvePoints));
      }
      read.mode = plusInkModeFromCurve(first.data(), second.data(), points);
      read.present = true;
    }

    const double saturation = readValue(params, VDT_FN(KvProfilePrinterParamsGetSaturation), LOG_LOCATION);
    const bool median = readValue(params, VDT_FN(KvProfilePrinterParamsGetUseMedianSmoothing), LOG_LOCATION);
    const double smoothness =
        median ? readValue(params, VDT_FN(KvProfilePrinterParamsGetMedianOverallSmoothing), LOG_LOCATION)
               : readValue(params, VDT_FN(KvProfilePrinterParamsGetSmoothness), LOG_LOCATION);
    const double contrast = readValue(params, VDT_FN(KvProfilePrinterParamsGetContrast), LOG_LOCATION);
    const double neutralize = readValue(params, VDT_FN(KvProfilePrinterParamsGetNeutralizeGray), LOG_LOCATION);
    const int bitDepth = readValue(params, VDT_FN(KvProfilePrinterParamsGetTableBitDepth), LOG_LOCATION);
    const int aToB = readValue(params, VDT_FN(KvProfilePrinterParamsGetTableSizeAToBEnum), LOG_LOCATION);
    const int bToA = readValue(params, VDT_FN(KvProfilePrinterParamsGetTableSizeBToAEnum), LOG_LOCATION);
    const int adaptation = readValue(params, VDT_FN(KvProfilePrinterParamsGetChromaticAdaptation), LOG_LOCATION);
    const double geometry = readValue(params, VDT_FN(KvProfilePrinterParamsGetGeometry), LOG_LOCATION);
    const int version = readValue(params, VDT_FN(KvProfilePrinterParamsGetProfileVersion), LOG_LOCATION);
    const int embedded = readValue(params, VDT_FN(KvProfilePrinterParamsGetEmbeddedProfileVersion), LOG_LOCATION);
    const int colorSpace = readValue(params, VDT_FN(KvProfilePrinterParamsGetColorSpace), LOG_LOCATION);
    if (colorSpace == 29)
      failedCall(LOG_LOCATION, VDT_FN(KvProfilePrinterParamsGetColorSpace));

    QMap<QString, QString> attributes;
    err = 0;
    EngineObject map(VDT_FN(KvNameValueMapRelease), engine.call(VDT_FN(KvProfilePrinterParamsGetCustomAttributes), params, &err));
    if (err == 0 && map.get())
      attributes = VantorUtilities::fromNameValueMap(map.get());
    inkLimit.reset(0);
    blackGen.reset(0);

    // Phase two: store.
    settings.setDefaults(withWhitePoint);
    settings.setDeviceColorSpace(indexForEngineColorSpace(colorSpace));
    settings.setTotalInkLimit(double(inkValue));
    if (black.present) {
      settings.setBlackCurveType(BaseSettings::validBlackGenerationType(black.curveType));
      // A curve under two points has no black start or maximum to give: the
      // reset's values stay.
      int start = 0;
      if (blackStartFromCurve(black.curve, start))
        settings.setBlackStart(start);
      int maxBlack = 0;
      if (maxBlackFromCurve(black.curve, maxBlack))
        settings.setMaxBlack(double(maxBlack));
      settings.setBlackWidth(int(std::trunc(black.width)));
      settings.setBlackCurvePoints(black.curve);
      settings.useMaximumBlack = black.useMaximumBlack;
      settings.setIntelligentBlack(black.intelligentBlack);
    }
    for (int ink = 1; ink <= 4; ++ink) {
      const ExtraInkRead& read = inks[ink - 1];
      if (!read.present)
        continue;
      settings.setPlusInkValue1(ink, read.neutralAmount);
      settings.setPlusInkValue2(ink, read.hueLikeness);
      settings.setPlusInkEnabled(ink, read.preserveGamut);
      settings.setPlusInkMode(ink, read.mode);
    }
    settings.setSaturation(saturation);
    settings.useMedianSmoothing = median;
    settings.setSmoothness(smoothness);
    settings.setContrast(contrast);
    settings.setNeutralizeGray(neutralize);
    settings.setTableBitDepth(bitDepth);
    settings.setAToBTableSize(choiceForEngineTableSize(aToB));
    settings.setBToATableSize(choiceForEngineTableSize(bToA));
    settings.setChromaticAdaptation(BaseSettings::indexForChromaticAdaptation(adaptation));
    settings.setIccVersion(version);
    settings.setEmbeddedProfileVersion(embedded);
    settings.setGeometry(geometry);
    settings.loadFromMap(attributes, withWhitePoint);
    return true;
  } catch (const std::exception& error) {
    logInfo(QString::fromStdString(error.what()));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown error in populatePrinterProfileSettingsWithProfileParams()"));
  }
  return false;
}
