// Printer-profile parameters made from the separation settings, the viewing
// light and the measured test chart, with the chart's own attributes.

#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "engine/EngineHandle.h"
#include "core/Logger.h"
#include "core/TestChartInfo.h"
#include "engine/VantorUtilities.h"

int64_t VantorSDKWrapper::createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                                     TestChartInfo& chart,
                                                     const QMap<QString, QString>& attributes) const {
  auto& engine = vdt::binder::vantor();
  const QString failedText = QStringLiteral("Failed to create profile params ref from profile setting.");
  int64_t err = 0;
  const int64_t created = engine.call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  if (err != 0 || !created) {
    EngineHandle dropped(VDT_FN(KvProfilePrinterParamsRelease), created);
    logError(LOG_LOCATION, failedText);
    return 0;
  }
  // A refused setting releases the params itself.
  if (!setPrinterProfileParams(created, settings)) {
    logError(LOG_LOCATION, failedText);
    return 0;
  }
  EngineHandle params(VDT_FN(KvProfilePrinterParamsRelease), created);
  if (!setViewingIlluminant(params.get(), lighting)) {
    logError(LOG_LOCATION, failedText);
    return 0;
  }

  // The chart's attributes under the caller's: the caller's value wins a
  // shared key. They join the settings' pairs the params already hold.
  err = 0;
  EngineHandle map(VDT_FN(KvNameValueMapRelease), engine.call(VDT_FN(KvNameValueMapCreate), &err));
  if (err == 0 && map.get()) {
    QMap<QString, QString> pairs = chart.getAttributes();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
      pairs.insert(it.key(), it.value());
    VantorUtilities::toNameValueMap(map.get(), pairs);
    err = 0;
    EngineHandle held(VDT_FN(KvNameValueMapRelease), engine.call(VDT_FN(KvProfilePrinterParamsGetCustomAttributes), params.get(), &err));
    if (err == 0 && held.get()) {
      engine.call(VDT_FN(KvNameValueMapAppend), held.get(), map.get(), &err);
      if (err == 0)
        engine.call(VDT_FN(KvProfilePrinterParamsSetCustomAttributes), params.get(),
                    held.get(), &err);
    } else {
      err = 0;
      engine.call(VDT_FN(KvProfilePrinterParamsSetCustomAttributes), params.get(),
                  map.get(), &err);
    }
    // The engine copies the pairs it is given: the maps go with this scope.
    if (err != 0) {
      logError(LOG_LOCATION, QStringLiteral("Failed to set custom attributes into the profile params."));
      return 0;
    }
  }

  // The chart names its own extra inks; a chart without them changes nothing.
  VantorUtilities::setExtraColorNames(params.get(), chart);
  return params.take();
}

int64_t VantorSDKWrapper::createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                                     TestChartInfo& chart) const {
  return createPrinterProfileParams(settings, lighting, chart, QMap<QString, QString>());
}
