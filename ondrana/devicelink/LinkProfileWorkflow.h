#pragma once
// The device-link workflow (type 20): a link built from a source profile
// (data set 0) and a destination profile (data set 1), each a printer profile
// with embedded measurement data. It holds both profiles with their charts,
// colour-space codes and printer-parameter values, and the link settings.
// Operations that take a data set accept 0 and 1; another value reads as
// empty, -1, 0 or false and is ignored when setting. Colour kinds of the
// preserve-colour settings are 0 cyan .. 6 blue; others read as 0 or false.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "devicelink/LinkProfileInfo.h"
#include "devicelink/LinkProfileModel.h"
#include "core/TestChartInfo.h"
#include "formats/cxf3/LinkBuildSettings.h"
#include "formats/cxf3/LinkSettingsAttributes.h"
#include "workflow/WorkFlow.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

class GamutDescription;

class LinkProfileWorkflow : public WorkFlow, public LinkSettingsAttributes {
  Q_OBJECT
 public:
  explicit LinkProfileWorkflow(WorkflowKind workflowType = WorkflowKind::DeviceLinkProfile, QObject* parent = nullptr);
  // Stops being the current workflow first, then stops a build still
  // running on the profile-building thread and waits for it: the build
  // reads this object until it returns.
  ~LinkProfileWorkflow() override;

  // The current workflow as a device-link workflow; null, and an information
  // line in the general log, when it is not one.
  static LinkProfileWorkflow* getInstance();
  // The current device-link workflow's build, on the building thread, to
  // where its own link model points (the path is not read): false when no
  // device-link workflow is current (CreateProfileThread).
  static bool buildCurrent(const QString& path, int& status);

  void setCurrentStep(Step step) override;
  Step currentStep() const { return record_.workflowStep; }
  // Stores the condition in that side's chart, records it in the base (with
  // its mismatch check) and logs it to the link log.
  void setMeasurementCondition(int dataSet, int condition) override;

  // ---- Workflow files and the last link settings
  // Writes a device-link workflow file (workflow keys and link settings) at
  // `path`; the caller's map is not used.
  bool saveAttributes(const QString& path, QMap<QString, QString>& attributes) override;
  // Reads one, then takes its source and destination profiles; true only
  // when all three succeeded. Missing profile files are reported once,
  // 1,000 ms later. The workflow keys go into `attributes`.
  bool loadAttributes(const QString& path, QMap<QString, QString>& attributes) override;
  // Labels the data sets, restores the last link settings and clears the
  // pages' results.
  void attachViews() override;
  // Stores the last link settings, then detaches as the base does.
  void detachViews() override;
  // Where the link settings are kept from one run to the next: a folder of
  // this user's caches, never a shared temporary folder.
  static QString lastSettingsPath();
  bool saveLastSettings();
  bool loadLastSettings();

  // Takes a printer profile with embedded measurements as the source (0) or
  // destination (1); refusals leave the data set as it was.
  bool loadProfile(int dataSet, const QString& path);
  // The condition a taken profile is used in: the chart's own condition
  // when the first "Core" patch was measured in it, else the highest of
  // M0..M3 it was measured in; -1 when none.
  static int chooseMeasurementCondition(const KvCT::Patch& firstPatch, int chartCondition);

  // ---- Profiles and charts
  const QString& profilePath(int dataSet) const;
  void setProfilePath(int dataSet, const QString& path);
  // False when the code is 29 (none determined) or the set is not 0 or 1.
  bool profileColorSpace(int dataSet, int& colorSpace) const;
  // Logs "input %1 cs = %2" to the link log, also for another set value.
  void setProfileColorSpace(int dataSet, int colorSpace);
  TestChartInfo* testChartInfo(int dataSet);
  void setTestChartInfo(int dataSet, const TestChartInfo& chart);
  void setChartCalibrationStandard(int dataSet, int standard);
  int calibrationStandard(int dataSet) const;
  bool isDestination(int dataSet) const { return dataSet == 1; }
  bool isSourceRgb() const { return record_.sourceColorSpace == 5; }
  bool isDestinationRgb() const { return record_.destinationColorSpace == 5; }
  bool isSourceColorSpaceUnknown() const { return record_.sourceColorSpace == 29; }
  bool isDestinationColorSpaceUnknown() const { return record_.destinationColorSpace == 29; }
  bool hasPrinterParameters(int dataSet) const;
  void setHasPrinterParameters(int dataSet, bool has);
  bool bothHavePrinterParameters() const { return hasPrinterParameters_[0] && hasPrinterParameters_[1]; }
  double perceptualContrast(int dataSet) const;
  void setPerceptualContrast(int dataSet, double value);
  double perceptualSaturation(int dataSet) const;
  void setPerceptualSaturation(int dataSet, double value);

  // ---- Link settings
  // "SourceSmoothing" for set 0, "DestinationSmoothing" for set 1.
  double smoothing(int dataSet) const;
  void setSmoothing(int dataSet, double value);
  bool preserveColor(int kind) const;
  void setPreserveColor(int kind, bool preserve);
  int preserveColorLevel(int kind) const;  // "ToneRange…"
  void setPreserveColorLevel(int kind, int level);
  int preserveColorSpread(int kind) const;  // "ColorRange…"
  void setPreserveColorSpread(int kind, int spread);
  int preserveColorMapping(int kind) const;  // "SolidInkMapping…"
  void setPreserveColorMapping(int kind, int mapping);
  int blackGenerationType() const { return record_.blackGenerationType; }
  // From the version menu text: "2" gives version 0; "4" version 1, with the
  // embedded version 2 when the text also holds "MAX"; "5" version 1 and
  // embedded 2; anything else -1 and -1.
  void setProfileVersion(const QString& versionText);
  // Grid points of the link table by the destination colour space and the
  // "LinkTableSize" choice 0..4; 0 for other spaces or choices.
  int linkTableGridPoints() const;
  // The larger of the two sides' bounds: code × 100 − 800 above 9 (not 29),
  // else 400.
  int maxTotalInkCoverage() const;
  // The most ink a side's press may be given, in percent over all inks: the
  // ink limit its profile was built with, else the most its chart printed;
  // 0 for an RGB side or before its profile is loaded. A link never asks
  // its destination for more.
  int inkLimit(int dataSet) const { return inkLimits_[dataSet == 1 ? 1 : 0]; }

  // ---- Building the device link (on the profile-building thread)
  // Builds the link at the link profile model's path with a progress control
  // of its own, logging to the link log; `errorCode` receives the engine's
  // code (1 before the engine is asked). A stop is true with 53; no
  // exception leaves it.
  bool createProfile(int& errorCode);
  // Stops the running build (it then ends with 53); true when the engine
  // took the stop or no build runs.
  bool cancelProfileBuild() override;
  // The profile-building thread's entry: createProfile with `status` (may
  // be null).
  bool createDeviceLinkProfile(int* status);
  // Counts a build as running before it starts: the profile-building thread
  // calls it while it holds the current-workflow lock (WorkFlow::withCurrent)
  // in which it found this workflow, so that a destructor starting after
  // the lock is let go stops the build and waits for it.
  void registerBuild();
  // The control of the running build; 0 when none runs.
  int64_t progressControl() const;
  int progressFloor() const { return progressFloor_; }

  // What the link document's build reads of this workflow: both sides and
  // the link settings, the charts by pointer (they stay this workflow's).
  LinkBuildSettings linkBuildSettings();

  // The whole record; the link build reads its settings directly.
  const LinkProfileInfo& record() const { return record_; }
  LinkProfileInfo& record() { return record_; }
  void setRecord(const LinkProfileInfo& record) { record_ = record; }
  void writeSettingsAttributes(QMap<QString, QString>& parameters) const override {
    record_.getSettingsAttributes(parameters);
  }
  // False, the record unchanged and *error naming the key, for a value that
  // is no finite number.
  bool readSettingsAttributes(const QMap<QString, QString>& parameters, QString* error = nullptr) override {
    return record_.setSettingsAttributes(parameters, error);
  }
  void writeWorkflowAttributes(QMap<QString, QString>& attributes) const override { record_.getAttributes(attributes); }
  void readWorkflowAttributes(const QMap<QString, QString>& attributes) override { record_.setAttributes(attributes); }

  LinkProfileModel& linkProfileModel() { return linkProfileModel_; }
  LinkProfileSettingsModel& linkSettingsModel() { return linkSettingsModel_; }

  // Filled by the profile-selection pages' gamut window; the workflow
  // deletes them.
  GamutDescription* sourceGamut = nullptr;
  GamutDescription* destinationGamut = nullptr;
  bool sourceGamutShown = true;
  bool destinationGamutShown = true;

 signals:
  void sgUpdateProgressValue(int percent);
  void sgUpdateMetaInfo(const QString& text);
  void sgUpdateMetaInfoSource(const QString& text);
  void sgUpdateMetaInfoDestination(const QString& text);
  void sgWorkflowStepSetGreen(Step step, bool green);
  void sgUpdateView();
  void sgClearLinkProfileResults();

 public slots:
  // One information box naming the profile files of the workflow that no
  // longer exist.
  void onProfileMissing();
  // The same box for the two paths, whether or not a workflow still holds
  // them (a file read on trial is reported after the trial is gone).
  static void reportMissingProfiles(const QString& sourcePath, const QString& destinationPath);
  // Reports the running build's progress (never below the floor); nothing
  // when no build runs.
  void onProfileTimeout();

 private:
  void waitForBuildToEnd();

  LinkProfileSettingsModel linkSettingsModel_;
  LinkProfileModel linkProfileModel_;
  LinkProfileInfo record_;
  TestChartInfo charts_[2];
  bool hasPrinterParameters_[2] = {false, false};
  int inkLimits_[2] = {0, 0};
  double perceptualContrast_[2] = {0, 0};
  double perceptualSaturation_[2] = {0, 0};
  // Written by the build before and after the engine runs it; a poll or a
  // stop from the interface thread reads it under the lock.
  mutable std::mutex progressLock_;
  int64_t progressControl_ = 0;
  int progressFloor_ = 0;
  // A build is inside createProfile; the destructor waits for it to leave.
  bool building_ = false;
  // Set while the object goes away: a build that makes its control now
  // stops it at once.
  bool closing_ = false;
  std::condition_variable buildEnded_;
};
