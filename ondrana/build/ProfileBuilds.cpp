#include "build/ProfileBuilds.h"
#include "ExportedFunctions.h"
#include "EngineFace.h"

#include "Binder.h"
#include "build/PrinterProfileBuild.h"
#include "core/CoreHooks.h"
#include "core/IlluminationModeList.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "engine/Exception.h"
#include "engine/VantorSDKWrapper.h"
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "formats/cxf3/Cxf3REZProfileFile.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace {

using BuildHandle = int64_t;

vdt::binder::Library& buildEngine() { return vdt::binder::vantor(); }

constexpr int kBuildDocumentVersion = 3;  // the 1.1 documents
constexpr int kBuildBadParameter = 27;
constexpr int kBuildStopped = 53;

BuildHandle buildColorHandle(_KvColor* color) { return static_cast<BuildHandle>(reinterpret_cast<intptr_t>(color)); }

// Coordinates of an engine colour into values; false when the engine cannot
// give them. The buffer follows the colour's own count, so a colour with
// more coordinates than its neighbours is never written past.
bool buildColorCoordinates(_KvColor* color, std::vector<double>& values) {
  int64_t err = 0;
  values = vdt::engine::coordinates(buildColorHandle(color), &err);
  return !values.empty();
}

int64_t buildCoordinateCount(_KvColor* color) {
  int64_t err = 0;
  const int64_t count = buildEngine().call(VDT_FN(KvColorGetNumberOfCoordinates),
                                           buildColorHandle(color), &err);
  return err == 0 ? std::max<int64_t>(count, 0) : 0;
}

// Appends up to count values as "%f" and a tab each.
void buildWriteCoordinates(QByteArray& out, const std::vector<double>& values, int64_t count) {
  for (size_t i = 0; i < values.size() && int64_t(i) < count; ++i)
    out += QString::asprintf("%f\t", values[i]).toLatin1();
}

// A new 1.1 document of the given kind at path; throws naming `what` when
// the engine cannot make one.
template <typename Document>
std::unique_ptr<Document> buildDocument(const QString& path, const char* what) {
  std::unique_ptr<Document> document(Document::create(path, kBuildDocumentVersion));
  if (!document)
    throw Exception(QStringLiteral("%1 -> Failed to create the %2.").arg(LOG_LOCATION, QString::fromLatin1(what)));
  return document;
}

// Runs one build step on the building thread. Nothing may leave that thread
// as an exception: a raise is logged and answers false like a failing build.
// An unknown raise is logged as "Unknown Error <operation>", as an error or
// as information.
template <typename Step>
bool buildGuarded(const char* operation, bool unknownAsError, Step&& step) {
  try {
    return step();
  } catch (const Exception& e) {
    logInfo(e.message());
  } catch (const std::exception& e) {
    logInfo(QString::fromUtf8(e.what()));
  } catch (...) {
    const QString message = QStringLiteral("Unknown Error ") + QLatin1String(operation);
    if (unknownAsError)
      logError(LOG_LOCATION, message);
    else
      logInfo(message);
  }
  return false;
}

}  // namespace

void ProfileBuilds::writeProfileBuildLog(const QString& profileName, const ProfileSettingsInfo& settings,
                                      int targetColorCount, const QList<KvCT::Patch>& patches) {
  QFile file(QStringLiteral("creating_profile_log.txt"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return;
  // Every number goes through its C format as an argument; the profile name
  // is written as it is, never used as a format.
  QByteArray out;
  out += "ProfileName = " + profileName.toLatin1() + '\n';
  out += QString::asprintf("ColorSpace = %d\n", settings.deviceColorSpace()).toLatin1();
  out += QString::asprintf("Number of Target Colors = %d\n", targetColorCount).toLatin1();
  out += QString::asprintf("Intelligent Black = %d\n", settings.intelligentBlack() ? 1 : 0).toLatin1();
  out += QString::asprintf("Black Type = %d\n", settings.blackType()).toLatin1();
  out += QString::asprintf("Black Curve Type = %d\n", settings.blackCurveType()).toLatin1();
  out += QString::asprintf("Max Black = %f\n", settings.maxBlack()).toLatin1();
  out += QString::asprintf("Black Start = %d\n", settings.blackStart()).toLatin1();
  out += QString::asprintf("Black Width = %d\n", settings.blackWidth()).toLatin1();
  out += QString::asprintf("Ink Limit = %f\n", settings.totalInkLimit()).toLatin1();
  out += QString::asprintf("Smoothness= %f\n", settings.smoothness()).toLatin1();
  out += QString::asprintf("Contrast= %f\n", settings.contrast()).toLatin1();
  out += QString::asprintf("Saturation= %f\n", settings.saturation()).toLatin1();
  out += QString::asprintf("Neutralize Gray = %f\n", settings.neutralizeGray()).toLatin1();
  const QList<BlackCoordinate> curve = settings.blackCurvePoints();
  out += QString::asprintf("num KL values= %d\n", int(curve.size())).toLatin1();
  out += "K values = ";
  for (const BlackCoordinate& point : curve)
    out += QString::asprintf(" %f", point.x()).toLatin1();
  out += "\nL values= ";
  for (const BlackCoordinate& point : curve)
    out += QString::asprintf(" %f", point.y()).toLatin1();
  out += '\n';
  out += QString::asprintf("White Point Type = %d\n", settings.whitePointType).toLatin1();
  out += QString::asprintf("White Point L = %f\n", settings.whitePoint.L()).toLatin1();
  out += QString::asprintf("White Point a = %f\n", settings.whitePoint.a()).toLatin1();
  out += QString::asprintf("White Point b = %f\n", settings.whitePoint.b()).toLatin1();
  out += QString::asprintf("\nGeometry = %d\n", int(settings.geometry())).toLatin1();
  out += QString::asprintf("ICC Version = %d\n", settings.iccVersion()).toLatin1();
  out += QString::asprintf("Number of Patches = %d\n", int(patches.size())).toLatin1();

  // The colour handles stay owned by this copy's colour values.
  QList<KvCT::Patch> copy = patches;
  KvCT::PatchVec vec(copy);
  std::vector<_KvColor*> targets;
  std::vector<_KvColor*> measured;
  if (!vec.kvTargets(targets)) {
    out += "Error getting targets from patches\n";
  } else if (!vec.kvMeasurements(eIlluminationM2, KvCT::KvCS_Lab, measured)) {
    out += "Error getting M2 measurements from patches\n";
  } else if (!targets.empty() && !measured.empty()) {
    const int64_t targetCount = buildCoordinateCount(targets.front());
    const int64_t measuredCount = buildCoordinateCount(measured.front());
    std::vector<double> values;
    for (size_t i = 0; i < targets.size() && i < measured.size(); ++i) {
      out += QString::asprintf("[%d] -> ", int(i)).toLatin1();
      if (!buildColorCoordinates(targets[i], values)) {
        out += "Error getting coordinates from ink patches\n";
        values.clear();
      }
      buildWriteCoordinates(out, values, targetCount);
      if (!buildColorCoordinates(measured[i], values)) {
        out += "Error getting coordinates from measured patches\n";
        values.clear();
      }
      buildWriteCoordinates(out, values, measuredCount);
      out += '\n';
    }
  }
  file.write(out);
  file.flush();
  file.close();
}
// The settings' white point goes into a finished profile, except in the
// basic workflow or when the settings carry none. A stopped build (err 53)
// answers true too but leaves no profile of its own at the path, so only a
// build that ended with 0 gets it. A failure is logged by the writer and
// does not undo the build.
static void buildWriteWhitePoint(const QString& path, const ProfileSettingsInfo& settings, bool built, int err,
                                 WorkflowKind workflow) {
  if (built && err == 0 && workflow != WorkflowKind::PrinterProfileEasy && settings.whitePointType != 0)
    VantorSDKWrapper::instance()->setProfileWhitePoint(path, settings.whitePoint);
}

bool ProfileBuilds::createPrinterProfile(const QString& path, PrinterBuildSnapshot& snapshot, int& err) {
  logInfo(QStringLiteral("START profile creation in createPrinterProfile()"));
  err = 0;
  if (snapshot.patches.isEmpty()) {
    err = kBuildBadParameter;
    return false;
  }
  const bool result = buildGuarded("createPrinterProfile", true, [&] {
    const int64_t control = VantorSDKWrapper::instance()->beginBuildProgress();
    auto document = buildDocument<Cxf3ProfileFile>(path, "printer profile document");
    const bool built = buildPrinterProfile(*document, snapshot, control, err);
    document.reset();
    buildWriteWhitePoint(path, *snapshot.settings, built, err, snapshot.workflow);
    return built;
  });
  // Released on every path, so between builds there is never a control.
  VantorSDKWrapper::instance()->endBuildProgress();
  logInfo(QStringLiteral("Done with createPrinterProfile()"));
  return result;
}

bool ProfileBuilds::createPrinterProfile(const QString& path, ProfileSettingsInfo& settings,
                                         LightingInfo& lighting, TestChartInfo& chart,
                                         const QList<KvCT::Patch>& patches, WorkflowSession session, int& err) {
  logInfo(QStringLiteral("START profile creation in createPrinterProfile()"));
  err = 0;
  if (patches.isEmpty()) {
    err = kBuildBadParameter;
    return false;
  }
  const bool result = buildGuarded("createPrinterProfile", true, [&] {
    const int64_t control = VantorSDKWrapper::instance()->beginBuildProgress();
    // The document takes the chart's "Core" patches itself.
    auto document = buildDocument<Cxf3ProfileFile>(path, "printer profile document");
    document->setSession(session);
    const bool built = document->saveProfile(chart, settings, lighting, control, err);
    document.reset();
    buildWriteWhitePoint(path, settings, built, err, session.kind);
    return built;
  });
  // Released on every path, so between builds there is never a control.
  VantorSDKWrapper::instance()->endBuildProgress();
  logInfo(QStringLiteral("Done with createPrinterProfile()"));
  return result;
}

bool ProfileBuilds::createREZPrinterProfile(const QString& path, TestChartInfo& chart,
                                            ProfileSettingsInfo& settings, LightingInfo& lighting,
                                            REZInfo& rezInfo, WorkflowSession session, int& err) {
  const bool result = buildGuarded("createREZPrinterProfile", true, [&] {
    const int64_t control = VantorSDKWrapper::instance()->beginBuildProgress();
    auto document = buildDocument<Cxf3REZProfileFile>(path, "REZ profile document");
    document->setSession(session);
    const bool built = document->saveProfile(chart, settings, lighting, rezInfo, control, err);
    document.reset();
    buildWriteWhitePoint(path, settings, built, err, session.kind);
    return built;
  });
  VantorSDKWrapper::instance()->endBuildProgress();
  return result;
}

bool ProfileBuilds::createREZPrinterProfile(const QString& path, PrinterBuildSnapshot& snapshot, REZInfo& rezInfo,
                                            REZParametersAccess* program, int& err) {
  const bool result = buildGuarded("createREZPrinterProfile", true, [&] {
    const int64_t control = VantorSDKWrapper::instance()->beginBuildProgress();
    auto document = buildDocument<Cxf3REZProfileFile>(path, "REZ profile document");
    // Version 3 always gives the 1.1 document, the one that builds.
    auto* builder = dynamic_cast<Cxf3REZProfileFile1_1*>(document.get());
    const bool built = builder && builder->saveProfile(*snapshot.chart, *snapshot.settings, *snapshot.lighting,
                                                       rezInfo, control, err, program,
                                                       snapshot.session);
    document.reset();
    buildWriteWhitePoint(path, *snapshot.settings, built, err, snapshot.workflow);
    return built;
  });
  VantorSDKWrapper::instance()->endBuildProgress();
  return result;
}

bool ProfileBuilds::createTransmissiveProfile(const QString& path, TestChartInfo& chart,
                                              ProfileSettingsInfo& settings, LightingInfo& lighting,
                                              WorkflowSession session, int& err) {
  // Given no colour space, the measurement logs are headed as RGB.
  return buildTransmissiveProfile(path, chart, settings, lighting, session.kind, -1, err);
}

bool ProfileBuilds::createTransmissiveProfile(const QString& path, PrinterBuildSnapshot& snapshot, int& err) {
  return buildTransmissiveProfile(path, *snapshot.chart, *snapshot.settings, *snapshot.lighting, snapshot.workflow,
                                  snapshot.chartColorSpace, err);
}

bool ProfileBuilds::buildTransmissiveProfile(const QString& path, TestChartInfo& chart,
                                             ProfileSettingsInfo& settings, LightingInfo& lighting,
                                             WorkflowKind workflow, int chartColorSpace, int& err) {
  const bool result = buildGuarded("createTransmissiveProfile", false, [&] {
    const int64_t control = VantorSDKWrapper::instance()->beginBuildProgress();
    auto document = buildDocument<Cxf3TransmissiveMeasurementFile1_1>(path, "transmissive document");
    document->setChartColorSpace(chartColorSpace);
    const bool built =
        document->saveProfile(path, chart, &settings, &lighting, control, &err, workflow);
    // A stopped build (err 53) is the user's cancel, not a failure: it
    // answers true as the printer builds do, and leaves no file.
    return built || err == kBuildStopped;
  });
  VantorSDKWrapper::instance()->endBuildProgress();
  return result;
}
