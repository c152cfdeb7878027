#pragma once
// The workflow kinds of the profiling program. The numbers are fixed: they
// are written into workflow files and settings, so a value never changes and
// none is reused.
// Code compares named values; an int crosses into a kind, or back, only
// through toWorkflowKind and toNumber.

#include <QMetaType>

enum class WorkflowKind : int {
  Unknown = 0,  // no workflow runs
  DisplayProfile = 1,
  ProjectorProfile = 2,
  BasicDisplayProfile = 3,
  BasicProjectorProfile = 4,
  PrinterProfileEasy = 5,  // basic printer profiling
  PrinterProfilePro = 6,   // printer profiling
  PrinterProfileOptimization = 7,
  PrinterProfileREZ = 8,  // printer profiling with optical brightener correction
  PrinterProfileLinearization = 9,
  DisplayQA = 10,
  DisplayUniformity = 11,
  ProjectorQA = 12,
  PrinterQA = 13,
  TabulaProof = 14,  // proof verification with the Tabula proof target
  DataAnalysis = 15,
  BasicScannerProfile = 16,
  ScannerProfile = 17,
  MeasureChart = 18,  // measure a print chart
  MeasureReferenceChart = 19,
  DeviceLinkProfile = 20,
  // Printer profiling shown as the basic kind without its lighting step.
  PrinterProfileVariant1 = 21,
  PrinterProfileVariant2 = 22,
  PrinterProfileVariant3 = 23,
  LanternaLinkProfiles = 24,  // link-profile management for the Lanterna printers
  Lighting = 25,
  PatchSetEditor = 26,
  LoadCalibration = 27,
  AdvancedCalibrationEditor = 28,
  PrinterTransmissiveProfile = 29,       // transmissive, with the handheld spectrophotometer
  PrinterTarvoTransmissiveProfile = 30,  // transmissive, on the scanning table
};
// Signals carry the value itself, queued ones too (registered in RunningWorkflow.cpp).
Q_DECLARE_METATYPE(WorkflowKind)

// The kind a stored or signalled number stands for; a number without a
// name stays that number.
constexpr WorkflowKind toWorkflowKind(int number) { return static_cast<WorkflowKind>(number); }
// The number files and settings carry for the kind.
constexpr int toNumber(WorkflowKind kind) { return static_cast<int>(kind); }

// The kinds that measure a display or a projector: their profiling, QA and
// uniformity.
constexpr bool isDisplayWorkflow(WorkflowKind kind) {
  switch (kind) {
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::BasicDisplayProfile:
    case WorkflowKind::BasicProjectorProfile:
    case WorkflowKind::DisplayQA:
    case WorkflowKind::DisplayUniformity:
    case WorkflowKind::ProjectorQA:
      return true;
    default:
      return false;
  }
}

// Display or projector profiling, basic or full: the kinds that build a
// display profile.
constexpr bool isDisplayProfiling(WorkflowKind kind) {
  return kind == WorkflowKind::DisplayProfile || kind == WorkflowKind::ProjectorProfile ||
         kind == WorkflowKind::BasicDisplayProfile || kind == WorkflowKind::BasicProjectorProfile;
}
