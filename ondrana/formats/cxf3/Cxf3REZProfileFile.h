#pragma once
// REZ profile documents: the version-1.1 document builds the printer profile
// corrected for the paper's optical brightener (the chart's M2 readings are
// replaced by the engine's corrected ones before the build) and embeds the
// REZ parameter data in it. Both versions also save and load the REZ
// printer workflow.

#include "formats/cxf3/Cxf3REZParametersFile.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>

class LightingInfo;
class LogStream;
class PrinterQAInfo;
class ProfileSettingsInfo;
class REZInfo;
class REZParametersAccess;
struct WorkflowSession;
class TestChartInfo;

class Cxf3REZProfileFile : public Cxf3REZParametersFile1_1 {
 public:
  explicit Cxf3REZProfileFile(LogStream* log) : Cxf3REZParametersFile1_1(log) {}
  ~Cxf3REZProfileFile() override = default;

  // Factories; the caller owns the document. Version 3 gives the 1.1
  // document, 2 the 1.0 one, else null. `open` as Cxf3REZParametersFile's.
  static Cxf3REZProfileFile* create(const QString& path, int version);
  static Cxf3REZProfileFile* open(const QString& path, int& version);

  // Builds the REZ printer profile at `path` from the chart's "Core"
  // patches, whose M2 readings become the engine's brightener-corrected
  // ones; `progressControl` (an engine progress control, 0 for none) follows
  // the build and may stop it: a stop answers true with err 53. The REZ
  // data of the program (REZHooks::programREZParameters) goes into the
  // profile's stream, the "Core" patches are those of the document's
  // session (setSession). Version 1.0 refuses to build and never
  // calls the engine. setProfileParams may raise
  // Exception; the caller catches it.
  virtual bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                           REZInfo& rez, int64_t progressControl, int& err);

  // What damages the document as a workflow (its chart, its grey chart, its
  // profile settings), read into scratch records only and shown as a load
  // shows it; empty when nothing does.
  QString workflowDamage();
  // The profile settings the workflow keeps ("kv:PrinterParams") into
  // `params`; false, reported as the document's damage in a file with a
  // chart, when they do not read.
  bool readWorkflowParams(int64_t params);
  // True when the file holds the chart's targets ("Target"), as profiling
  // workflows do and print-QA workflows do not.
  bool holdsChartTargets();

  using Cxf3REZParametersFile1_1::loadWorkflow;
  using Cxf3REZParametersFile1_1::saveWorkflow;
  // Version 1.0: the printer workflow text, read for the document's session,
  // or a print-QA workflow text (the chart then becomes CMYK). Version 1.1 reads into the program-wide
  // models (REZHooks::programREZParameters) and uses only settings,
  // lighting and the attribute map.
  virtual bool loadWorkflow(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings,
                            LightingInfo& lighting, QMap<QString, QString>& attributes, PrinterQAInfo& qa);
  // Version 1.1 writes the program-wide models (REZHooks::
  // programREZParameters) and uses only settings, lighting and the
  // attribute map.
  virtual bool saveWorkflow(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings,
                            LightingInfo& lighting, const QMap<QString, QString>& attributes);
};

class Cxf3REZProfileFile1_1 : public Cxf3REZProfileFile {
 public:
  explicit Cxf3REZProfileFile1_1(LogStream* log) : Cxf3REZProfileFile(log) {}
  ~Cxf3REZProfileFile1_1() override = default;

  bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting, REZInfo& rez,
                   int64_t progressControl, int& err) override;
  // The same build with the program's REZ data (null: none) and the
  // running workflow handed in, as a build snapshot holds them: reads no
  // hook.
  bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting, REZInfo& rez,
                   int64_t progressControl, int& err, REZParametersAccess* program, const WorkflowSession& session);
  bool loadWorkflow(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings, LightingInfo& lighting,
                    QMap<QString, QString>& attributes, PrinterQAInfo& qa) override;
  bool saveWorkflow(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings, LightingInfo& lighting,
                    const QMap<QString, QString>& attributes) override;

  // The REZ parameter data of the model, the settings and workflow
  // attributes, the viewing light and the settings as printer-profile
  // parameters, into the stream. Each failing step is logged and ends with
  // false.
  virtual bool storeProfileData(REZParametersAccess& model, ProfileSettingsInfo& settings,
                                const QMap<QString, QString>& attributes, LightingInfo& lighting);
};

// The brightener record as a REZ build reads it (title, grey patches and
// their indices, gloss level), copied for a build snapshot.
std::shared_ptr<REZInfo> copyREZInfoForBuild(const REZInfo& rez);
