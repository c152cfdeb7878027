// Printer-profile parameters with brightener (REZ) data: the grey patches of
// the REZ chart and the test chart's readings with (M0) and without (M2)
// ultraviolet, beside the ordinary parameters of the chart.

#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "engine/EngineHandle.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "engine/VantorUtilities.h"

#include <vector>

namespace {

// Both handlers of the method below end in a return of 0, so a throw from here becomes a logged
// failure for the caller, with the engine handles released as their scopes end.
[[noreturn]] void raiseREZ(const QString& location, const QString& text) {
  throw Exception(QStringLiteral("%1 -> %2").arg(location, text));
}

// The engine colour of the measured value the engine takes: its first value
// in a print-measurement colour space. Null when it has none.
int64_t printMeasurementColor(const KvCT::MeasuredColorValue* measured, const ColorSpaceList& colorSpaces) {
  KvCT::ColorValue* value = nullptr;
  if (!findColorValueOfTypes(measured, colorSpaces, value) || !value)
    return 0;
  // The handle is only borrowed from the colour value: nothing here releases it, and it must not
  // outlive the patch it came from.
  return reinterpret_cast<int64_t>(static_cast<_KvColor*>(*value));
}

} // namespace

// Starts from the ordinary parameters made by the four-argument overload, fills a separate REZ
// object with grey patches, chart readings and custom attributes, and attaches it at the end. The
// caller owns the returned handle; 0 means a failure, which has been logged.
int64_t VantorSDKWrapper::createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                                     TestChartInfo& chart, const REZInfo& rezInfo,
                                                     const QMap<QString, QString>& attributes) const {
  auto& engine = vdt::binder::vantor();
  const std::vector<KvCT::KvColorSpace>& printSpaces = KvCT::ColorValue::printMeasurementColorSpaces();
  const ColorSpaceList colorSpaces(printSpaces.begin(), printSpaces.end());
  // Declared before the try block with no handle yet; take() gives the object away on success, and
  // on a failure it is released here as the method returns.
  EngineHandle params(VDT_FN(KvProfilePrinterParamsRelease), 0);
  const QString here = QStringLiteral("VantorSDKWrapper::createPrinterProfileParams():");
  try {
    // The map as last argument picks the overload without REZInfo, so this is no recursion.
    params.reset(createPrinterProfileParams(settings, lighting, chart, attributes));
    if (!params.get())
      raiseREZ(LOG_LOCATION, QStringLiteral("Failed to create profile params ref from profile setting."));

    // The engine copies everything handed to the REZ object, and the object
    // itself when it is attached: it goes with this scope.
    int64_t err = 0;
    EngineHandle rez(VDT_FN(KvProfileREZParamsRelease), engine.call(VDT_FN(KvProfileREZParamsCreate), &err));
    if (err != 0 || !rez.get())
      raiseREZ(LOG_LOCATION, QStringLiteral("Failed to create REZ Params Ref. Error Code: %1").arg(err));

    // The colours handed over stay the patches' (copies held for the call).
    const QList<KvCT::Patch> grays = rezInfo.getPatches();
    // An empty grey list skips only this step; the chart readings are still handed over.
    if (!grays.isEmpty()) {
      // Parallel arrays: one index is the same patch in all three. They hold bare handles into the
      // patches in grays, so that list has to live until the engine call has returned.
      std::vector<int64_t> targets, m0, m2;
      for (const KvCT::Patch& patch : grays) {
        KvCT::ColorValue* target = nullptr;
        if (!patch.targetColor(target) || !target)
          raiseREZ(LOG_LOCATION, here + QStringLiteral(" targetColor() failed."));
        KvCT::MeasuredColorValue* measured = nullptr;
        if (!patch.measuredColor(eIlluminationM0, measured) || !measured)
          raiseREZ(LOG_LOCATION, here + QStringLiteral(" gray M0 lookup failed."));
        const int64_t withUV = printMeasurementColor(measured, colorSpaces);
        if (!withUV)
          raiseREZ(LOG_LOCATION, here + QStringLiteral(" gray M0 colorValue failed."));
        // Cleared so that the M0 reading cannot stand in for M2 if the lookup leaves the pointer
        // untouched.
        measured = nullptr;
        if (!patch.measuredColor(eIlluminationM2, measured) || !measured)
          raiseREZ(LOG_LOCATION, here + QStringLiteral(" gray M2 lookup failed."));
        const int64_t withoutUV = printMeasurementColor(measured, colorSpaces);
        if (!withoutUV)
          raiseREZ(LOG_LOCATION, here + QStringLiteral(" gray M2 colorValue failed."));
        // Stored only once the target and both readings are found, which keeps the three arrays
        // equally long; the engine gets a single count, taken from targets.
        targets.push_back(reinterpret_cast<int64_t>(static_cast<_KvColor*>(*target)));
        m0.push_back(withUV);
        m2.push_back(withoutUV);
      }
      err = 0;
      // Grey patches go as target, M2, M0.
      engine.call(VDT_FN(KvProfileREZParamsSetGrayPatches), rez.get(), targets.data(), m2.data(), m0.data(),
          int32_t(targets.size()), &err);
      if (err != 0)
        raiseREZ(LOG_LOCATION, here + QStringLiteral(" KvProfileREZParamsSetGrayPatches() failed. Error=%1").arg(err));
    }

    // Without both readings on every chart patch there are no REZ data.
    QList<KvCT::Patch> patches = chart.getAllPatches();
    KvCT::PatchVec chartPatches(patches);
    // The parameters are usable without REZ, so this counts as a success: the REZ object with its
    // grey patches is dropped unattached and the plain parameters are returned.
    if (!chartPatches.hasMeasurementConditions({eIlluminationM0, eIlluminationM2}))
      return params.take();
    std::vector<int64_t> chartM0, chartM2;
    for (const KvCT::Patch& patch : patches) {
      KvCT::MeasuredColorValue* measured = nullptr;
      // The lookup result is not tested on its own, since both conditions were confirmed for the
      // chart above.
      patch.measuredColor(eIlluminationM0, measured);
      const int64_t withUV = printMeasurementColor(measured, colorSpaces);
      if (!withUV)
        raiseREZ(LOG_LOCATION, here + QStringLiteral(" M0 colorValue failed."));
      measured = nullptr;
      patch.measuredColor(eIlluminationM2, measured);
      const int64_t withoutUV = printMeasurementColor(measured, colorSpaces);
      if (!withoutUV)
        raiseREZ(LOG_LOCATION, here + QStringLiteral(" M2 colorValue failed."));
      chartM0.push_back(withUV);
      chartM2.push_back(withoutUV);
    }
    err = 0;
    // Chart readings go as M0, M2.
    engine.call(VDT_FN(KvProfileREZParamsSetMeasuredUVSpectrals), rez.get(), chartM0.data(), chartM2.data(),
        int32_t(chartM0.size()), &err);
    if (err != 0)
      raiseREZ(LOG_LOCATION, here + QStringLiteral("KvProfileREZParamsSetMeasuredUVSpectrals() failed."));

    err = 0;
    EngineHandle map(VDT_FN(KvNameValueMapRelease), engine.call(VDT_FN(KvNameValueMapCreate), &err));
    // Creating the map and setting the attributes share err, so the one test after this block
    // covers a failure of either, or a null map.
    if (err == 0 && map.get()) {
      VantorUtilities::toNameValueMap(map.get(), rezInfo.getAttributes());
      engine.call(VDT_FN(KvProfileREZParamsSetREZCustomAttributes), rez.get(), map.get(),
                  &err);
    }
    if (err != 0 || !map.get())
      raiseREZ(LOG_LOCATION,
               QStringLiteral("Failed to set rez custom attributes in the rez params ref. Error Code: %1").arg(err));

    err = 0;
    // Attached last because the engine copies the object here; anything set on rez later would not
    // reach params.
    engine.call(VDT_FN(KvProfilePrinterParamsSetREZParams), params.get(), rez.get(), &err);
    if (err != 0)
      raiseREZ(LOG_LOCATION,
               QStringLiteral("Failed to set rez params ref in the profile params ref. Error Code: %1").arg(err));
    return params.take();
  } catch (const std::exception& error) {
    logInfo(QString::fromStdString(error.what()));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown error in createPrinterProfileParams"));
  }
  return 0;
}

// Same result as the five-argument overload with no extra attributes.
int64_t VantorSDKWrapper::createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                                     TestChartInfo& chart, const REZInfo& rezInfo) const {
  return createPrinterProfileParams(settings, lighting, chart, rezInfo, QMap<QString, QString>());
}
