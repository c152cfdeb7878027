#pragma once
// The optimisation of a printer profile made here: it is refined from the
// measurements of a chart whose patches the engine drew from it. The run is
// made on the profile-building thread with the optimisation progress
// control the engine wrapper owns (VantorSDKWrapper::
// beginOptimizationProgress); the user-interface thread reads and stops it
// through the wrapper's optimizationProgress and cancelProfileOptimization.
// They read CxF3 documents, so they are the build folder's. None of them
// raises.

#include "core/WorkflowKind.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

class Cxf3MeasurementFile;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

namespace KvCT {
class Patch;
}

class ProfileOptimization {
  Q_DECLARE_TR_FUNCTIONS(ProfileOptimization)

 public:
  ProfileOptimization() = delete;

  // Appends `count` target patches the engine picks from the profile, in the
  // engine's order; false after a logged failure.
  static bool generateOptimizationPatchesFromProfile(const QString& profilePath, int count,
                                                     QList<KvCT::Patch>& patches);
  // Writes the refined profile at `path`. An REZ profile takes the M0 and M2
  // readings of every patch; any other the readings of `measurementCondition`
  // (0..3), which the patches must hold, else `errorText` tells the user why.
  // A stop by the user answers true with err 53; an empty patch list false
  // with err 27. The settings give the CxF-data flag and the white point.
  static bool optimizePrinterProfile(const QString& path, const QString& optimizeProfilePath,
                                     ProfileSettingsInfo& settings, TestChartInfo& chart,
                                     const QList<KvCT::Patch>& patches, QString& errorText, int measurementCondition,
                                     WorkflowKind workflow, int& err);
  // The brightener grey patches (targets with their M0 and M2 readings) and
  // the REZ chart attributes of the profile's CxF3 data into the record;
  // false after a logged failure.
  static bool readProfileCxfData(const QString& path, REZInfo& rezInfo);
  // The engine's CxF3 processing parameters naming the colour groups of a
  // profile whose CxF3 data is of version 1.1 (KvCxf3ProcessFileParamsRelease);
  // 0 for other versions, no data or an engine failure.
  static int64_t createProcessFileParams(const QString& path);
  // The object-type keys and colour-group names those parameters carry, in
  // the order they are handed over.
  static QList<QPair<QString, QString>> processFileColorGroupNames(Cxf3MeasurementFile& document);
};
