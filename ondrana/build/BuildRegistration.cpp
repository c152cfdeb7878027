/*
 * Points the CxF3 hook at the buildPrinterProfile overload that works on the caller's own records
 * without copying them; calling this again assigns the same hook anew.
 */
#include "build/BuildRegistration.h"

#include "build/PrinterProfileBuild.h"
#include "formats/cxf3/ProfileBuildHook.h"

void registerBuildServices() {
  Cxf3Hooks::printerProfileBuild = [](Cxf3MeasurementFile1_1& document, TestChartInfo& chart,
                                      ProfileSettingsInfo& settings, LightingInfo& lighting, int64_t progressControl,
                                      int& err) {
    return buildPrinterProfile(document, chart, settings, lighting, progressControl, err);
  };
}
