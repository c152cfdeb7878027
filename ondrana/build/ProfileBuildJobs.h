#pragma once
// The jobs of the builds that need no workflow: display, printer,
// optimisation, REZ and film (transmissive) profiles, and the two answers
// of a kind that builds nothing and of a printer kind started without its
// records. Each holds its own copies; the scanner and device-link jobs,
// which build through their workflow, are the thread's
// (CreateProfileThread.cpp).

#include "build/ProfileBuildJob.h"
#include "build/PrinterProfileBuild.h"
#include "formats/cxf3/REZParametersAccess.h"

#include <QString>

#include <cstdint>
#include <memory>

class REZInfo;

// A kind without a build: succeeds at once.
class NoBuildJob : public ProfileBuildJob {
 public:
  bool run(int& status) override;
};

// A printer kind whose start handed no records: a failed build, not a crash.
class MissingRecordsJob : public ProfileBuildJob {
 public:
  bool run(int& status) override;
};

// What a display build is handed: the display options' engine object (its
// handle stays the options'), the run's display measurements as CxF3 text,
// and whether the object is already built.
struct DisplayBuildSnapshot {
  int64_t displayProfileObject = 0;
  QString cxfText;
  QString path;
  bool needsBuild = true;
};

// Builds the engine's display profile object unless it is built, then saves
// its profile with the CxF3 text. The object logs its failures to the
// display log; the status stays 0. A profile built but not written says
// which file could not be written, and why.
class DisplayBuildJob : public ProfileBuildJob {
 public:
  explicit DisplayBuildJob(DisplayBuildSnapshot snapshot) : snapshot_(std::move(snapshot)) {}
  bool run(int& status) override;
  QString errorText() const override { return errorText_; }

  // The user's words for a profile file the engine could not write at
  // path: its name (shortened in the middle when long) and what the file
  // system answers when the file is opened for writing there.
  static QString unwrittenFileText(const QString& path);

 private:
  const DisplayBuildSnapshot snapshot_;
  QString errorText_;
};

// The printer profile (basic and full printer workflows) of the snapshot.
class PrinterBuildJob : public ProfileBuildJob {
 public:
  PrinterBuildJob(QString path, PrinterBuildSnapshot snapshot)
      : path_(std::move(path)), snapshot_(std::move(snapshot)) {}
  bool run(int& status) override;

 private:
  const QString path_;
  PrinterBuildSnapshot snapshot_;
};

// The profile refined from the chart's readings, of the profile the chart
// names. The condition is the one the current workflow recorded at the
// start; the workflow type is the snapshot's.
class OptimizationBuildJob : public ProfileBuildJob {
 public:
  OptimizationBuildJob(QString path, PrinterBuildSnapshot snapshot, int measurementCondition)
      : path_(std::move(path)), snapshot_(std::move(snapshot)), measurementCondition_(measurementCondition) {}
  bool run(int& status) override;
  QString errorText() const override { return errorText_; }

 private:
  const QString path_;
  PrinterBuildSnapshot snapshot_;
  const int measurementCondition_;
  QString errorText_;
};

// The REZ data an REZ build carries, from the snapshot's copies of the
// measurement model's chart and the REZ model's record: the build reads no
// model. A build loads and clears nothing and writes no 1.0 file.
class REZBuildRecords : public REZParametersAccess {
 public:
  explicit REZBuildRecords(const PrinterBuildSnapshot& snapshot)
      : chart_(snapshot.measuredChart), rez_(snapshot.rezModelRecord), workflowType_(snapshot.workflow) {}
  REZInfo* rezInfo() const override { return rez_.get(); }
  TestChartInfo* measurementChart() const override { return chart_.get(); }
  WorkflowKind runningWorkflowType() const override { return workflowType_; }
  void clearRunningMeasurementCondition() override {}
  bool dataLoaded() override { return false; }
  bool saveMeasurementFileWithREZ(const QString&) override { return false; }

 private:
  const std::shared_ptr<TestChartInfo> chart_;
  const std::shared_ptr<REZInfo> rez_;
  const WorkflowKind workflowType_;
};

// The printer profile corrected for the paper's optical brightener. Without
// an REZ model at the start the build finds no REZ data and fails, as
// the document's own build does.
class REZBuildJob : public ProfileBuildJob {
 public:
  REZBuildJob(QString path, PrinterBuildSnapshot snapshot, std::shared_ptr<REZInfo> rez)
      : path_(std::move(path)), snapshot_(std::move(snapshot)), rez_(std::move(rez)), records_(snapshot_) {}
  bool run(int& status) override;

 private:
  const QString path_;
  PrinterBuildSnapshot snapshot_;
  std::shared_ptr<REZInfo> rez_;
  REZBuildRecords records_;
};

// The profile of a film (transmissive) chart.
class TransmissiveBuildJob : public ProfileBuildJob {
 public:
  TransmissiveBuildJob(QString path, PrinterBuildSnapshot snapshot)
      : path_(std::move(path)), snapshot_(std::move(snapshot)) {}
  bool run(int& status) override;

 private:
  const QString path_;
  PrinterBuildSnapshot snapshot_;
};
