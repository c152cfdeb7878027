// The printer-profile build of the CxF3 documents, and the printer and link
// documents' own builds (their saveProfile), which the documents declare.
#include "build/PrinterProfileBuild.h"
#include "ExportedFunctions.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/CoreHooks.h"
#include "core/LightingInfo.h"
#include "core/MultiLogger.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "formats/cxf3/Cxf3LinkProfileFile.h"
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "formats/cxf3/Cxf3REZProfileFile.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/MeasurementDocumentModel.h"

#include <vector>

#define PROFILE_FILE_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

// The engine's code of a build the user stopped through its progress control.
constexpr int kBuildStoppedByUser = 53;

// The print measurement spaces (spectral, L*a*b*), each once, as the build
// asks the patches for them.
std::vector<int> profileMeasurementSpaceCodes() {
  QVector<int> codes;
  for (KvCT::KvColorSpace space : KvCT::ColorValue::printMeasurementColorSpaces())
    codes.append(int(space));
  const QVector<int> unique = uniqueIntValues(codes);
  return std::vector<int>(unique.cbegin(), unique.cend());
}

}  // namespace

namespace {

// Every value of the settings, the extra inks' colours among them, into a
// record of its own.
std::shared_ptr<ProfileSettingsInfo> copyProfileSettings(const ProfileSettingsInfo& from) {
  auto to = std::make_shared<ProfileSettingsInfo>();
  to->setNeutralizeGray(from.neutralizeGray());
  to->setSaturation(from.saturation());
  to->setSmoothness(from.smoothness());
  to->setContrast(from.contrast());
  to->setChromaticAdaptation(from.chromaticAdaptation());
  to->setBlackCurvePoints(from.blackCurvePoints());
  to->setBlackStart(from.blackStart());
  to->setBlackWidth(from.blackWidth());
  to->setMaxBlack(from.maxBlack());
  to->setBlackCurveType(from.blackCurveType());
  to->setIntelligentBlack(from.intelligentBlack());
  to->setDeviceColorSpace(from.deviceColorSpace());
  // After the colour space, which sets its own default limit.
  to->setTotalInkLimit(from.totalInkLimit());
  to->setGeometry(from.geometry());
  to->setIccVersion(from.iccVersion());
  to->setEmbeddedProfileVersion(from.embeddedProfileVersion());
  to->setTableBitDepth(from.tableBitDepth());
  to->setAToBTableSize(from.aToBTableSize());
  to->setBToATableSize(from.bToATableSize());
  to->setTableType(from.tableType());
  to->setPerceptualType(from.perceptualType());
  to->setEnableCxfData(from.enableCxfData());
  for (int channel = 0; channel <= 4; ++channel)
    to->setPlusNColor(channel, from.plusNColor(channel));
  to->useMedianSmoothing = from.useMedianSmoothing;
  to->useMaximumBlack = from.useMaximumBlack;
  to->whitePointType = from.whitePointType;
  to->whitePoint = from.whitePoint;
  to->profileFileName = from.profileFileName;
  to->filmProfileFileName = from.filmProfileFileName;
  return to;
}

// The chart whole, as the build reads it: the chart's own copy leaves out
// the profile device and the viewing-lightbox flag and raises an ink limit
// below 200 %, all of which the build writes.
std::shared_ptr<TestChartInfo> copyChartForBuild(const TestChartInfo& chart) {
  auto copy = std::make_shared<TestChartInfo>(chart);
  copy->setInkLimit(chart.getInkLimit());
  copy->setProfileDevice(chart.profileDevice());
  copy->setViewingLightboxMeasurementsUsed(chart.getViewingLightboxMeasurementsUsed());
  return copy;
}

// The chart of the program's measurement model; null without either.
TestChartInfo* measurementModelChart() {
  MeasurementDocumentModel* model = CoreHooks::measurementDocument ? CoreHooks::measurementDocument() : nullptr;
  return model ? model->testChartInfo() : nullptr;
}

}  // namespace

PrinterBuildSnapshot takePrinterBuildSnapshot(const TestChartInfo& chart, const ProfileSettingsInfo& settings,
                                              const LightingInfo& lighting, const PrinterBuildRunning& running) {
  PrinterBuildSnapshot snapshot;
  snapshot.chart = copyChartForBuild(chart);
  snapshot.settings = copyProfileSettings(settings);
  snapshot.lighting = std::make_shared<LightingInfo>(lighting);
  snapshot.patches = snapshot.chart->getPatches(QStringLiteral("Core"), running.session);
  snapshot.measurementCondition = chart.getSelectedMeasurementCondition();
  snapshot.optimizeProfilePath = chart.getOptimizeProfile();
  if (running.measuredChart)
    snapshot.measuredChart = copyChartForBuild(*running.measuredChart);
  snapshot.workflow = running.session.kind;
  snapshot.session = running.session;
  snapshot.chartColorSpace = running.chartColorSpace;
  if (running.rezModelRecord)
    snapshot.rezModelRecord = copyREZInfoForBuild(*running.rezModelRecord);
  return snapshot;
}

bool buildPrinterProfile(Cxf3MeasurementFile1_1& document, TestChartInfo& chart, ProfileSettingsInfo& settings,
                         LightingInfo& lighting, int64_t progressControl, int& err) {
  // This build runs on the caller's thread, which owns the records: the
  // snapshot refers to them instead of copying them.
  PrinterBuildSnapshot snapshot;
  snapshot.session = document.session();
  snapshot.patches = chart.getPatches(QStringLiteral("Core"), snapshot.session);
  snapshot.measurementCondition = chart.getSelectedMeasurementCondition();
  if (TestChartInfo* measured = measurementModelChart())
    snapshot.measuredChart = std::shared_ptr<TestChartInfo>(measured, [](TestChartInfo*) {});
  snapshot.settings = std::shared_ptr<ProfileSettingsInfo>(&settings, [](ProfileSettingsInfo*) {});
  snapshot.lighting = std::shared_ptr<LightingInfo>(&lighting, [](LightingInfo*) {});
  return buildPrinterProfile(document, snapshot, progressControl, err);
}

bool buildPrinterProfile(Cxf3MeasurementFile1_1& document, PrinterBuildSnapshot& snapshot, int64_t progressControl,
                         int& err) {
  LogStream* log = document.log();
  const auto reportError = [log](const QString& location, const QString& text) {
    if (log)
      log->error(location, text);
  };
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  UniStringHolder outputPath(document.path());
  const ProfileSettingsInfo& settings = *snapshot.settings;
  const LightingInfo& lighting = *snapshot.lighting;

  QList<KvCT::Patch> patches = snapshot.patches;
  const int patchCount = patches.size();
  KvCT::PatchVec vec(patches);

  std::vector<_KvColor*> measured;
  if (!Cxf3MeasurementFile::collectMeasuredColorRefs(patches, snapshot.measurementCondition,
                                                     profileMeasurementSpaceCodes(), measured)) {
    reportError(PROFILE_FILE_LOCATION,
                QString("%1 -> Failed to create measurement KvColor Array from list of patches in "
                        "createPrinterProfile()")
                    .arg(PROFILE_FILE_LOCATION));
    return false;
  }
  std::vector<_KvColor*> targets;
  if (!vec.kvTargets(targets)) {
    reportError(PROFILE_FILE_LOCATION,
                QString("%1 -> Failed to create target KvColor Array from list of patches in createPrinterProfile()")
                    .arg(PROFILE_FILE_LOCATION));
    return false;
  }

  int64_t mapErr = 0;
  cxfhandles::NameValueMap metadata(cxfhandles::engine().call(VDT_FN(KvNameValueMapCreate), &mapErr));
  if (mapErr == 0 && metadata)
    wrapper->addCreatorApp(metadata.get(), &err);
  if (mapErr != 0 || !metadata || err != 0) {
    reportError(PROFILE_FILE_LOCATION, QStringLiteral("Error attaching meta data"));
    return false;
  }

  // The measurements are saved for the workflow the build was started in.
  document.setSession(snapshot.session);
  if (!snapshot.measuredChart || !document.saveMeasurements(*snapshot.measuredChart, QMap<QString, QString>())) {
    reportError(PROFILE_FILE_LOCATION, QStringLiteral("Error saving measurement data"));
    return false;
  }
  if (!document.addCustomAttributes(settings.toMap())) {
    reportError(PROFILE_FILE_LOCATION, QStringLiteral("Error adding profile settings attributes"));
    return false;
  }
  if (!wrapper->setPrinterProfileParams(document.profileParams(), settings)) {
    // The wrapper has released the parameters; the document must neither
    // use nor release them again.
    document.forgetReleasedProfileParams();
    reportError(PROFILE_FILE_LOCATION, QStringLiteral("Error saving profile settings info"));
    return false;
  }
  if (!wrapper->setViewingIlluminant(document.profileParams(), lighting)) {
    reportError(PROFILE_FILE_LOCATION, QStringLiteral("Error saving lighting info"));
    return false;
  }
  document.setProfileParams();

  int64_t buildErr = 0;
  cxfhandles::Held built(
      VDT_FN(KvDeviceProfileRelease),
      cxfhandles::engine().call(VDT_FN(KvCxf3CreateProfileAdv), document.stream(), cxfhandles::handles(targets), cxfhandles::handles(measured),
          outputPath.handle(), int32_t(patchCount), document.profileParams(), metadata.get(), progressControl, &buildErr));
  err = int(buildErr);
  if (built && err == 0)
    return true;
  if (err == kBuildStoppedByUser) {
    reportError(PROFILE_FILE_LOCATION, QString("KvCxf3CreateProfileAdv() canceled by user. %1").arg(err));
    return true;
  }
  reportError(PROFILE_FILE_LOCATION, QString("Error creating profile in KvCxf3CreateProfileAdv(). Error %1").arg(err));
  return false;
}
