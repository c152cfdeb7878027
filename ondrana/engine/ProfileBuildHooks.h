#pragma once
// Where the profile-building thread reaches builds that link in later: the
// wrapper's printer, REZ and transmissive builds and its optimisation, the
// display profile object, the scanner and device-link workflows, and the
// current workflow's records. Their owners fill these hooks when the program
// starts. A build hook left empty answers as a failed build (status
// untouched); an empty measurement-condition hook answers "none recorded".

#include <QList>
#include <QString>

#include <functional>

class DisplayProfileWrapper;
class LightingInfo;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

namespace KvCT {
class Patch;
}

namespace ProfileBuildHooks {

// VantorSDKWrapper::createPrinterProfile (path, settings, lighting, chart,
// patches, status).
extern std::function<bool(const QString& path, ProfileSettingsInfo& settings, LightingInfo& lighting,
                          TestChartInfo& chart, QList<KvCT::Patch> patches, int& status)>
    createPrinterProfile;

// VantorSDKWrapper::optimizePrinterProfile (path, profile to optimise,
// settings, chart, patches, error text, measurement condition, workflow
// type, status).
extern std::function<bool(const QString& path, const QString& optimizeProfilePath, ProfileSettingsInfo& settings,
                          TestChartInfo& chart, QList<KvCT::Patch> patches, QString& errorText,
                          int measurementCondition, int workflowType, int& status)>
    optimizePrinterProfile;

// VantorSDKWrapper::createREZPrinterProfile (path, chart, settings, lighting,
// optical-brightener record, status).
extern std::function<bool(const QString& path, TestChartInfo& chart, ProfileSettingsInfo& settings,
                          LightingInfo& lighting, REZInfo& rezInfo, int& status)>
    createREZPrinterProfile;

// VantorSDKWrapper::createTransmissiveProfile (path, chart, settings,
// lighting, status).
extern std::function<bool(const QString& path, TestChartInfo& chart, ProfileSettingsInfo& settings,
                          LightingInfo& lighting, int& status)>
    createTransmissiveProfile;

// DisplayProfileWrapper::buildProfile and ::saveProfile (object, CxF3 text,
// path).
extern std::function<bool(DisplayProfileWrapper* profile)> buildDisplayProfile;
extern std::function<bool(DisplayProfileWrapper* profile, const QString& cxfText, const QString& path)>
    saveDisplayProfile;

// The current scanner workflow's profile build (path, status); false when
// the current workflow is none.
extern std::function<bool(const QString& path, int& status)> createScannerProfile;

// LinkProfileWorkflow::createDeviceLinkProfile of the current device-link
// workflow (status); false when the current workflow is none.
extern std::function<bool(int& status)> createDeviceLinkProfile;

// WorkFlow::measurementCondition of the current workflow for a data set;
// -1 when none is recorded. Empty: -1.
extern std::function<int(int dataSet)> measurementCondition;

} // namespace ProfileBuildHooks
