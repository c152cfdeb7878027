#pragma once
// The printer-profile build of a 1.1 CxF3 document: the document carries the
// chart's measurements, the settings as attributes and the printer-profile
// parameters, and the engine writes the profile at the document's path from
// the chart's "Core" patches measured in its selected condition. Used by the
// printer, optimisation, REZ and film jobs (their snapshot) and by the
// printer and link documents' own builds (saveProfile).

#include "core/Patch.h"
#include "core/WorkflowKind.h"
#include "core/WorkflowSession.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class Cxf3MeasurementFile1_1;
class LightingInfo;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

// What a printer, REZ, optimisation or film build reads of the records, the
// measurement model and the running workflow, copied on the thread that
// takes it (the user-interface thread, at the build's start): the building
// thread then reads none of them, so a page changing a record meanwhile
// changes nothing of the build. The copies are the snapshot's own.
struct PrinterBuildSnapshot {
  std::shared_ptr<TestChartInfo> chart;
  std::shared_ptr<ProfileSettingsInfo> settings;
  std::shared_ptr<LightingInfo> lighting;
  // The chart's "Core" patches and its selected measurement condition.
  QList<KvCT::Patch> patches;
  int measurementCondition = -1;
  // The measurement model's chart, whose measurements the profile's CxF3
  // data carries; null when there is no model or it holds no chart.
  std::shared_ptr<TestChartInfo> measuredChart;
  // The profile an optimisation refines, as the chart names it.
  QString optimizeProfilePath;
  // The running workflow: the basic printer workflow writes no white point.
  WorkflowKind workflow = WorkflowKind::Unknown;
  // The running workflow and its step, as the start read them.
  WorkflowSession session;
  // The REZ parameters model's record, whose grey patches and attributes an
  // REZ build carries; null when there was no REZ model.
  std::shared_ptr<REZInfo> rezModelRecord;
  // The workflow's device colour space as the start read it (-1 none).
  int chartColorSpace = -1;
};

// What the caller reads of the running program for a build, on the
// user-interface thread at the start: the running workflow and its step
// (they choose the chart's "Core" patches), and the chart of the program's
// measurement model (null without one). The build copies what it needs.
struct PrinterBuildRunning {
  WorkflowSession session;
  const TestChartInfo* measuredChart = nullptr;
  // For an REZ build: the REZ parameters model's record (null without the
  // model).
  const REZInfo* rezModelRecord = nullptr;
  // The workflow's device colour space (-1 none), in which the film build
  // writes its measurement logs.
  int chartColorSpace = -1;
};

PrinterBuildSnapshot takePrinterBuildSnapshot(const TestChartInfo& chart, const ProfileSettingsInfo& settings,
                                              const LightingInfo& lighting, const PrinterBuildRunning& running);

// The build on the caller's thread, which owns the records: the workflow is
// the document's session (its caller's), the measurement model's chart
// comes through the program's hook (CoreHooks::measurementDocument). `err`
// receives the engine's code; a stop through the progress control answers
// true with err 53. Failures are logged to the document's stream and
// answered false; the engine's refusal of the parameters raises Exception.
// Shared by the printer and link documents.
bool buildPrinterProfile(Cxf3MeasurementFile1_1& document, TestChartInfo& chart, ProfileSettingsInfo& settings,
                         LightingInfo& lighting, int64_t progressControl, int& err);

// The same build from a snapshot: reads nothing but the snapshot, the
// document and the engine.
bool buildPrinterProfile(Cxf3MeasurementFile1_1& document, PrinterBuildSnapshot& snapshot, int64_t progressControl,
                         int& err);
