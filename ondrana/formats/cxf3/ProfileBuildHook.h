#pragma once
// The printer-profile build that the printer and link documents' own
// saveProfile runs on the document's measurements. Circle otherwise: the
// build reads and writes these documents (formats -> build -> formats).
// The builds fill it at the program's start (registerBuildServices); while
// it is unset such a document builds no profile: it reports the error and
// answers false.

#include <cstdint>
#include <functional>

class Cxf3MeasurementFile1_1;
class LightingInfo;
class ProfileSettingsInfo;
class TestChartInfo;

namespace Cxf3Hooks {

using PrinterProfileBuild = std::function<bool(Cxf3MeasurementFile1_1& document, TestChartInfo& chart,
                                               ProfileSettingsInfo& settings, LightingInfo& lighting,
                                               int64_t progressControl, int& err)>;
extern PrinterProfileBuild printerProfileBuild;

}  // namespace Cxf3Hooks
