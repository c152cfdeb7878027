#pragma once
// The printer, REZ and film profile builds on the profile-building thread,
// through their CxF3 profile documents, with the build progress control the
// engine wrapper owns for the length of the build (VantorSDKWrapper::
// beginBuildProgress), and the diagnostic log of a build's inputs. err
// receives the engine code (53 for a build stopped by the user, 27 for an
// empty patch list). None of them raises. The wrapper was made at start-up
// on the user-interface thread; the builds only read it.

#include "core/WorkflowKind.h"
#include "core/WorkflowSession.h"

#include <QList>
#include <QString>

class LightingInfo;
class ProfileSettingsInfo;
class REZInfo;
class REZParametersAccess;
class TestChartInfo;
struct PrinterBuildSnapshot;

namespace KvCT {
class Patch;
}

class ProfileBuilds {
 public:
  ProfileBuilds() = delete;

  // The printer profile of the chart's "Core" measurements with the
  // settings and light, for the caller's workflow session. The white point
  // of the settings is written into the finished profile unless the
  // session's kind is the basic one or the settings carry no white point.
  // The patches are only tested for being there.
  static bool createPrinterProfile(const QString& path, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                   TestChartInfo& chart, const QList<KvCT::Patch>& patches, WorkflowSession session,
                                   int& err);
  // The same from a build snapshot (build/PrinterProfileBuild.h), taken when the
  // build started: the build reads nothing else, and the snapshot's
  // workflow decides the white point.
  static bool createPrinterProfile(const QString& path, PrinterBuildSnapshot& snapshot, int& err);
  // The printer profile corrected for the paper's optical brightener, for
  // the caller's workflow session.
  static bool createREZPrinterProfile(const QString& path, TestChartInfo& chart, ProfileSettingsInfo& settings,
                                      LightingInfo& lighting, REZInfo& rezInfo, WorkflowSession session, int& err);
  // The same from a build snapshot: the REZ data of the program are the
  // snapshot's copies (`program`, null when there was no REZ model), and
  // the snapshot's workflow decides the white point and the patches.
  static bool createREZPrinterProfile(const QString& path, PrinterBuildSnapshot& snapshot, REZInfo& rezInfo,
                                      REZParametersAccess* program, int& err);
  // The profile of a transmissive (film) chart for the session's kind; no
  // white point is written.
  static bool createTransmissiveProfile(const QString& path, TestChartInfo& chart, ProfileSettingsInfo& settings,
                                        LightingInfo& lighting, WorkflowSession session, int& err);
  // The same from a build snapshot, whose workflow chooses the light
  // source's readings.
  static bool createTransmissiveProfile(const QString& path, PrinterBuildSnapshot& snapshot, int& err);

  // Writes the build inputs to "creating_profile_log.txt" in the current
  // folder (emptied first); nothing when it cannot be opened. A diagnostic
  // aid: no build writes it.
  static void writeProfileBuildLog(const QString& profileName, const ProfileSettingsInfo& settings,
                                   int targetColorCount, const QList<KvCT::Patch>& patches);

 private:
  // The film build of both createTransmissiveProfile, for the workflow kind
  // and the workflow's device colour space (-1 none).
  static bool buildTransmissiveProfile(const QString& path, TestChartInfo& chart, ProfileSettingsInfo& settings,
                                       LightingInfo& lighting, WorkflowKind workflow, int chartColorSpace, int& err);
};
