#pragma once
// The workflow steps (the pages of a workflow) of the profiling program. As
// with the kinds, the numbers are fixed: the files that store a step carry
// them, while code and signals carry the step itself. The pairs of the
// display and projector pages (16 and 21, ... 27 and 35) share one name in
// workflow files; the lower number is read back.

#include <QMetaType>

enum class Step : int {
  Unknown = 0,
  LandingsPage = 2,
  OndranaSettings = 3,
  Tabula = 4,
  EasyModePrinterSelect = 5,
  PatchSet = 6,
  TestChart = 7,
  Measurement = 8,  // the measurement step of the printer workflows
  PrinterQAReference = 9,
  Linearization = 10,
  REZ = 11,
  LightingParameters = 12,
  ProfileSettings = 13,
  IccProfile = 14,
  QAReport = 15,
  DisplayProfileOptions = 16,
  DisplayProfileSettings = 17,
  MonitorPatchSet = 18,
  DisplayMeasurement = 19,
  IccDisplayProfile = 20,
  ProjectorProfileOptions = 21,
  ProjectorProfileSettings = 22,
  ProjectorPatchSet = 23,
  ProjectorMeasurement = 24,
  IccProjectorProfile = 25,
  DisplayQAReference = 26,
  DisplayQAMeasurement = 27,
  Trending = 28,
  DisplayUniformity = 29,
  DisplayUniformityMeasurement = 30,
  DisplayUniformityResults = 31,
  LoadCalibration = 32,
  AdvancedCalibrationEditor = 33,
  ProjectorQAReference = 34,
  ProjectorQAMeasurement = 35,
  DataSetA = 36,
  DataSetB = 37,
  Comparison = 38,
  // A saved workflow as a whole (its asset-tree node, a workflow file read
  // back): display and projector, printer.
  DisplayWorkflow = 39,
  PrinterWorkflow = 40,
  ManageLinkProfiles = 41,  // the Lanterna printers' link profiles; no page
  DeviceLinkProfile = 42,
  DeviceLinkProfileSettings = 43,
  SelectDestinationProfile = 44,
  SelectSourceProfile = 45,
  DisplayProfileLink = 46,
  RgbPrinterProfileLink = 47,
  CmykPrinterProfileLink = 48,
  // The asset tree's nodes of the link profiles for printers of five to
  // eight inks; no page.
  FiveColorPrinterProfileLink = 49,
  SixColorPrinterProfileLink = 50,
  SevenColorPrinterProfileLink = 51,
  EightColorPrinterProfileLink = 52,
  ScannerLoadTargetForm = 53,
  ScannerReferenceForm = 54,
  ScannerTarget = 55,
  IccScannerProfile = 56,
  DefineChart = 57,
  PatchSetEditor = 58,
  // Transmissive profiling with the handheld spectrophotometer.
  TransmissiveTestChart1 = 59,
  TransmissiveLightSource = 60,
  TransmissiveMeasurement1 = 61,
  TransmissiveProfileSettings = 62,
  TransmissiveTestChart2 = 63,
  TransmissiveMeasurement2 = 64,
  TransmissiveBacklight = 65,
  TransmissiveLighting = 66,
  TransmissiveIccProfile = 67,
  // Transmissive profiling on the scanning table.
  TarvoTransPatchSet = 68,
  TarvoTransTestChart = 69,
  TarvoTransMeasureMedia = 70,
  TarvoTransLightBox = 71,
  TarvoTransMeasurement = 72,
  TarvoTransViewingLightBox = 73,
  TarvoTransLighting = 74,
  TarvoTransProfileSettings = 75,
  TarvoTransIccProfile = 76,
};
// Signals carry the value itself, queued ones too (registered in RunningWorkflow.cpp).
Q_DECLARE_METATYPE(Step)

// The step a stored or signalled number stands for; a number without a
// name stays that number.
constexpr Step toStep(int number) { return static_cast<Step>(number); }
// The number a file stores for the step.
constexpr int toNumber(Step step) { return static_cast<int>(step); }
