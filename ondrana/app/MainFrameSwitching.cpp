// Entering a workflow kind and showing the page of a step: the preparations
// of each kind, the page, title and page-data controls of each step, the
// Next/Back/Home buttons and the help topic of the step.
//
// The frame calls a page's or model's operations on its class, on the object
// in its member of the page table. A model that is missing is passed over; a
// page that is missing leaves the page area empty and is logged once per
// visit.

#include "app/MainFrame.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "display/DisplayPatchSetModel.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "measurement/DataSetView.h"
#include "patchsets/PatchSetModel.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printing/PatchWedgeView.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "assets/AssetsModel.h"
#include "charts/TestChartModel.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "measurement/DefinePatchChartView.h"
#include "measurement/MeasurementWidgetForm.h"
#include "printerprofile/LightingParametersView.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"

#include "app/Customization.h"
#include "instruments/DeviceIdentifiers.h"
#include "app/HelpView.h"
#include "app/LandingsView.h"
#include "core/Logger.h"
#include "settings/MainFrameFlags.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "app/MainFramePageMakers.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/REZParametersModel.h"
#include "settings/SlidingStackedWidget.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "workflow/WorkflowView.h"
#include "widgets/iPhotoButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

// The event a page receives, synchronously, when the page area leaves it.
constexpr QEvent::Type kSwitchPageLeftEvent = QEvent::Type(1001);

// Pages of the left pane's stack.
constexpr int kSwitchAssetsPage = 0;
constexpr int kSwitchMyWorkflowPage = 3;
constexpr int kSwitchHelpPage = 5;
constexpr int kSwitchPatchViewerPage = 6;

template <class Value>
bool switchContains(const std::vector<Value>& values, Value value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

void switchSetVisible(QWidget* widget, bool visible) {
  if (widget) widget->setVisible(visible);
}

void switchSetEnabled(QWidget* widget, bool enabled) {
  if (widget) widget->setEnabled(enabled);
}

QString switchTr(const char* text) { return text ? MainFrame::tr(text) : QString(); }

// The test-chart record a model holds; null while the model was not made.
template <class Model>
TestChartInfo* switchChartRecordOf(const QPointer<Model>& model) {
  return model ? model->testChartInfo() : nullptr;
}

// The measurement page host takes the current instrument.
void switchUpdateDeviceView(const MainFrame* frame) {
  if (auto* form = frame->pages().measurementWidgetForm.data())
    form->onUpdateDeviceView();
}

// ---- Preparations of a workflow kind

// What a kind's preparation is given: the entered kind and colour space, and
// whether the patches start afresh (the frame's _initializePatches).
struct SwitchEntry {
  int kind;
  int colorSpace;
  bool initialize;
};

// Calls op on a page or model of the frame; one that was not made is passed
// over.
template <class Object, class Op>
void switchOn(const QPointer<Object>& object, Op op) {
  if (object) op(*object);
}

using SwitchPrepare = void (*)(const MainFrame& frame, const SwitchEntry& entry);

struct SwitchKindRow {
  std::vector<WorkflowKind> kinds;  // empty: every kind numbered above the scanning-table film kind
  SwitchPrepare prepare;   // null: nothing to prepare
  int firstStep;
};

void switchPrinterReset(const MainFrame& frame, const SwitchEntry& entry) {
  switchOn(frame.pages().patchSetModel, [&](auto& m) { m.updateWorkflowType(entry.initialize); });
  switchOn(frame.pages().testChartModel, [](auto& m) {
    m.prepareForWorkflow();
    m.setDeviceAdopted(false);
  });
  switchOn(frame.pages().measurementModel, [&](auto& m) {
    m.markWorkflowEntered();
    m.resetMeasurementCalibration(entry.initialize);
  });
  switchOn(frame.pages().rezParametersModel, [](auto& m) { m.resetGreyChartState(); });
  switchOn(frame.pages().printerProfileSettingsModel,
                                        [&](auto& m) { m.setWorkflowType(entry.kind, entry.colorSpace); });
  switchOn(frame.pages().printerIccProfileModel,
                                   [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
}

void switchDisplayPreparation(const MainFrame& frame, const SwitchEntry& entry) {
  switchOn(frame.pages().displayProfileOptionsModel,
                                       [&](auto& m) { m.initiateWorkflow(entry.initialize); });
  switchOn(frame.pages().displayPatchSetModel,
                                 [&](auto& m) { m.notifyWorkflowChanged(entry.initialize); });
  switchOn(frame.pages().displayIccProfileModel, [](auto& m) { m.resetForWorkflowType(); });
  // The main frame's resetUniformityInfo is the model's reset.
  switchOn(frame.pages().displayUniformityMeasurementModel,
                                              [](auto& m) { m.reset(); });
}

void switchBasicPrinterPreparation(const MainFrame& frame, const SwitchEntry& entry) {
  switchOn(frame.pages().patchSetModel, [](auto& m) { m.updateWorkflowType(true); });
  switchOn(frame.pages().testChartModel, [](auto& m) { m.prepareForWorkflow(); });
  switchOn(frame.pages().measurementModel, [](auto& m) { m.markWorkflowEntered(); });
  switchOn(frame.pages().printerProfileSettingsModel, [&](auto& m) {
    m.setDefaults(true);
    m.setWorkflowType(entry.kind, entry.colorSpace);
  });
  switchOn(frame.pages().printerIccProfileModel,
                                   [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
}

void switchDisplayQAPreparation(const MainFrame& frame, const SwitchEntry& entry, const char* toolTitle) {
  WorkFlow::getInstance()->setMismatchCheckEnabled(false);
  switchOn(frame.pages().displayQAReferenceModel, [](auto& m) { m.startWorkflow(); });
  switchOn(frame.pages().qAReportView, [&](auto& report) {
    report.useDisplayQualityCriteria();
    report.setPageTitle(switchTr(toolTitle));
    report.setWorkflowType(entry.kind);
  });
}

// The QA report judges print QA: the wedge's standard, its grid and title.
void switchPrinterQAReport(const MainFrame& frame) {
  switchOn(frame.pages().qAReportView, [](auto& report) {
    report.selectCriteriaForControlWedge();
    report.setGridMode(1);
    report.setGridCount(0);
    report.setPageTitle(MainFrame::tr("Printer QA Tool"));
    report.setWorkflowType(toNumber(WorkflowKind::PrinterQA));
  });
}

void switchPrinterQAPreparation(const MainFrame& frame, const SwitchEntry& entry) {
  switchOn(frame.pages().patchSetModel, [](auto& m) { m.updateWorkflowType(true); });
  switchOn(frame.pages().patchWedgeView, [](auto& wedges) {
    wedges.resetWedgeSelection();
    wedges.fillWedgeComboBox();
  });
  switchOn(frame.pages().testChartModel, [](auto& m) { m.prepareForWorkflow(); });
  switchOn(frame.pages().measurementModel, [&](auto& m) {
    m.markWorkflowEntered();
    m.resetMeasurementCalibration(entry.initialize);
  });
  switchPrinterQAReport(frame);
  switchOn(frame.pages().qAReportModel, [](auto& m) { m.clearPrinterQAInfo(); });
}

void switchComparisonPreparation(const MainFrame& frame, const SwitchEntry&) {
  switchOn(frame.pages().dataCompareView, [](auto& view) { view.resetDataSetLabel(); });
  switchOn(frame.pages().dataSetViewA, [](auto& view) { view.reset(); });
  switchOn(frame.pages().dataSetViewB, [](auto& view) { view.reset(); });
  switchOn(frame.pages().dataCompareModel, [](auto& m) {
    m.clearDataSetA();
    m.clearDataSetB();
  });
}

void switchDeviceLinkPreparation(const MainFrame& frame, const SwitchEntry& entry) {
  switchOn(frame.pages().printerProfileSettingsModel,
                                        [&](auto& m) { m.setWorkflowType(entry.kind, entry.colorSpace); });
  switchOn(frame.pages().printerIccProfileModel,
                                   [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
}

void switchTransmissivePreparation(const MainFrame& frame, const SwitchEntry& entry, bool scanningTable) {
  if (scanningTable)
    switchOn(frame.pages().tarvo3TransmissiveWorkflow,
                                         [&](auto& workflow) { workflow.startWorkflow(entry.initialize); });
  else
    switchOn(frame.pages().transmissivePatchSetModel,
                                        [&](auto& m) { m.resetForWorkflow(entry.initialize); });
  switchOn(frame.pages().transmissiveMeasurementModel, [&](auto& m) {
    m.markWorkflowEntered();
    m.resetMeasurementCalibration(entry.initialize);
  });
  switchOn(frame.pages().transmissiveProfileSettingsModel,
                                        [&](auto& m) { m.setWorkflowType(entry.kind, entry.colorSpace); });
  switchOn(frame.pages().transmissiveIccProfileModel,
                                               [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
  switchOn(frame.pages().transmissiveMeasurementView,
                                        [](auto& view) { view.clearWhiteReference(); });
}

const std::vector<SwitchKindRow>& switchKindRows() {
  using K = WorkflowKind;
  static const std::vector<SwitchKindRow> rows = {
      {{K::DisplayProfile, K::ProjectorProfile, K::BasicDisplayProfile, K::BasicProjectorProfile},
       &switchDisplayPreparation, 16},
      {{K::PrinterProfileEasy}, &switchBasicPrinterPreparation, 5},
      {{K::PrinterProfileVariant1, K::PrinterProfileVariant2, K::PrinterProfileVariant3}, nullptr, 5},
      {{K::PrinterProfilePro, K::PrinterProfileOptimization, K::PrinterProfileREZ, K::PrinterProfileLinearization},
       &switchPrinterReset, 6},
      {{}, &switchPrinterReset, 6},
      {{K::DisplayQA},
       [](const MainFrame& frame, const SwitchEntry& entry) {
         switchDisplayQAPreparation(frame, entry, QT_TRANSLATE_NOOP("MainFrame", "Display QA Tool"));
       },
       26},
      {{K::DisplayUniformity}, nullptr, 29},
      {{K::ProjectorQA},
       [](const MainFrame& frame, const SwitchEntry& entry) {
         switchDisplayQAPreparation(frame, entry, QT_TRANSLATE_NOOP("MainFrame", "Projector QA Tool"));
       },
       34},
      {{K::PrinterQA}, &switchPrinterQAPreparation, 6},
      {{K::TabulaProof}, nullptr, 4},
      {{K::DataAnalysis}, &switchComparisonPreparation, 36},
      {{K::BasicScannerProfile, K::ScannerProfile}, nullptr, 53},
      {{K::MeasureChart, K::MeasureReferenceChart},
       [](const MainFrame& frame, const SwitchEntry&) {
         switchOn(frame.pages().definePatchChartView, [](auto& view) { view.resetLegacyCharts(); });
       },
       57},
      {{K::DeviceLinkProfile}, &switchDeviceLinkPreparation, 45},
      {{K::LanternaLinkProfiles}, nullptr, 41},
      {{K::Lighting}, nullptr, 12},
      {{K::PatchSetEditor}, nullptr, 58},
      {{K::LoadCalibration}, nullptr, 32},
      {{K::AdvancedCalibrationEditor}, nullptr, 33},
      {{K::PrinterTransmissiveProfile},
       [](const MainFrame& frame, const SwitchEntry& entry) { switchTransmissivePreparation(frame, entry, false); },
       59},
      {{K::PrinterTarvoTransmissiveProfile},
       [](const MainFrame& frame, const SwitchEntry& entry) { switchTransmissivePreparation(frame, entry, true); },
       68},
  };
  return rows;
}

const SwitchKindRow* switchKindRow(int kind) {
  for (const SwitchKindRow& row : switchKindRows()) {
    if (row.kinds.empty() ? kind > toNumber(WorkflowKind::PrinterTarvoTransmissiveProfile)
                          : switchContains(row.kinds, toWorkflowKind(kind)))
      return &row;
  }
  return nullptr;
}

// ---- Pages of the steps

enum SwitchStepFlag : unsigned {
  kSwitchHidePageData = 1u << 0,      // hide the settings label, Load and Save
  kSwitchNoBack = 1u << 1,            // Back and its label hidden
  kSwitchShowPageData = 1u << 2,      // show the settings label, Load and Save
  kSwitchShowSettingsLabel = 1u << 3,
  kSwitchHideSettingsLabel = 1u << 4,
  kSwitchShowImport = 1u << 5,
  kSwitchHideImport = 1u << 6,
  kSwitchShowSave = 1u << 7,
  kSwitchHideSave = 1u << 8,
  kSwitchImportSingle = 1u << 9,      // Load stands alone
  kSwitchImportReference = 1u << 10,  // Load reads "Import Reference"
  kSwitchImportIfCanImport = 1u << 11,
  kSwitchShowResults = 1u << 12,
  kSwitchLanding = 1u << 13,          // the landing page: no title bar, no pane, no common end
};

enum class SwitchStepExtra {
  None,
  UpdateDeviceViewFirst,   // the measurement page host takes the current instrument first
  UpdateDeviceViewAfter,   // ... after the page is shown
  LightingInstrument,      // the lighting page measures with the chart's instrument
  ViewingLightInstrument,  // the lighting page measures with the third-generation handheld
  QAReportTitle,
  ComparisonTitle,
  Repaint,
  ScanningTableStep,       // the scanning-table workflow shows its own step
};

struct SwitchStepRow {
  std::vector<int> steps;
  const char* title = nullptr;        // null: the title stays as it is
  const char* line2 = nullptr;        // null: line 2 is empty
  FramePageRef page;
  unsigned flags = 0;
  SwitchStepExtra extra = SwitchStepExtra::None;
  // Kinds that take the other title, text or page below.
  std::vector<WorkflowKind> otherKinds = {};
  const char* otherTitle = nullptr;
  QString StringsFactory::* otherTitleText = nullptr;  // shared text, not translated again
  FramePageRef otherPage;
  unsigned otherFlags = 0;
  const char* error = nullptr;        // a step that only logs this
};

const std::vector<SwitchStepRow>& switchStepRows() {
  static const std::vector<SwitchStepRow> rows = {
      {.steps = {2}, .page = FRAME_PAGE_REF(landingsView), .flags = kSwitchLanding},
      {.steps = {4}, .title = QT_TRANSLATE_NOOP("MainFrame", "Tabula Proof"), .page = FRAME_PAGE_REF(holeyCheckerView),
       .flags = kSwitchHidePageData | kSwitchNoBack},
      {.steps = {5}, .title = QT_TRANSLATE_NOOP("MainFrame", "Printer"), .page = FRAME_PAGE_REF(easyModePrinterSelectView),
       .flags = kSwitchHidePageData},
      {.steps = {6}, .title = QT_TRANSLATE_NOOP("MainFrame", "Patch Set"), .page = FRAME_PAGE_REF(patchSetView),
       .extra = SwitchStepExtra::UpdateDeviceViewFirst, .otherKinds = {WorkflowKind::PrinterQA},
       .otherTitleText = &StringsFactory::controlWedgeName, .otherPage = FRAME_PAGE_REF(patchWedgeView),
       .otherFlags = kSwitchHidePageData},
      {.steps = {7}, .title = QT_TRANSLATE_NOOP("MainFrame", "Test Chart"), .page = FRAME_PAGE_REF(testChartView),
       .otherKinds = {WorkflowKind::PrinterQA}, .otherTitleText = &StringsFactory::wedgeLayoutName,
       .otherPage = FRAME_PAGE_REF(controlWedgeView),
       .otherFlags = kSwitchHidePageData},
      {.steps = {8}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement"), .page = FRAME_PAGE_REF(measurementWidgetForm),
       .extra = SwitchStepExtra::UpdateDeviceViewFirst},
      {.steps = {9}, .title = QT_TRANSLATE_NOOP("MainFrame", "Reference"), .page = FRAME_PAGE_REF(referenceQASettingsView),
       .flags = kSwitchHideSettingsLabel | kSwitchImportReference | kSwitchImportSingle | kSwitchShowImport |
                kSwitchHideSave},
      {.steps = {10}, .title = QT_TRANSLATE_NOOP("MainFrame", "Linearization"), .page = FRAME_PAGE_REF(linearizationView),
       .flags = kSwitchHidePageData},
      {.steps = {11}, .title = QT_TRANSLATE_NOOP("MainFrame", "REZ"), .page = FRAME_PAGE_REF(rezParametersView)},
      {.steps = {12}, .title = QT_TRANSLATE_NOOP("MainFrame", "Lighting"), .page = FRAME_PAGE_REF(lightingParametersView),
       .extra = SwitchStepExtra::LightingInstrument},
      {.steps = {13}, .title = QT_TRANSLATE_NOOP("MainFrame", "Profile Settings"),
       .page = FRAME_PAGE_REF(printerProfileSettingsView)},
      {.steps = {14}, .title = QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"), .page = FRAME_PAGE_REF(printerIccProfileView),
       .flags = kSwitchHidePageData},
      {.steps = {15}, .title = QT_TRANSLATE_NOOP("MainFrame", "Report"), .page = FRAME_PAGE_REF(qAReportView),
       .flags = kSwitchHidePageData | kSwitchShowResults, .extra = SwitchStepExtra::QAReportTitle},
      {.steps = {16, 21}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display Settings"),
       .page = FRAME_PAGE_REF(displayProfileOptionsView),
       .otherKinds = {WorkflowKind::ProjectorQA, WorkflowKind::ProjectorProfile, WorkflowKind::BasicProjectorProfile},
       .otherTitle = QT_TRANSLATE_NOOP("MainFrame", "Projector Settings"), .otherPage = FRAME_PAGE_REF(displayProfileOptionsView)},
      {.steps = {17, 22}, .title = QT_TRANSLATE_NOOP("MainFrame", "Profile Settings"),
       .page = FRAME_PAGE_REF(displayProfileSettingsView)},
      {.steps = {18, 23}, .title = QT_TRANSLATE_NOOP("MainFrame", "Patch Set"), .page = FRAME_PAGE_REF(displayPatchSetView)},
      {.steps = {19, 24}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement"), .page = FRAME_PAGE_REF(displayMeasurementView)},
      {.steps = {20, 25}, .title = QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"), .page = FRAME_PAGE_REF(displayIccProfileView),
       .flags = kSwitchHidePageData},
      {.steps = {26}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display QA Reference"),
       .page = FRAME_PAGE_REF(displayQAReferenceView), .flags = kSwitchShowPageData},
      {.steps = {27, 35}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display QA Measurement"),
       .page = FRAME_PAGE_REF(displayQAMeasurementView), .flags = kSwitchHidePageData, .otherKinds = {WorkflowKind::ProjectorQA},
       .otherTitle = QT_TRANSLATE_NOOP("MainFrame", "Projector QA Measurement"),
       .otherPage = FRAME_PAGE_REF(displayQAMeasurementView), .otherFlags = kSwitchHidePageData},
      {.steps = {28}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display QA Trending"), .page = FRAME_PAGE_REF(displayQATrendsView),
       .flags = kSwitchHidePageData},
      {.steps = {29}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Display"),
       .page = FRAME_PAGE_REF(displayUniformitySelectView), .flags = kSwitchHidePageData},
      {.steps = {30}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display Uniformity Measurement"),
       .page = FRAME_PAGE_REF(displayUniformityMeasurementView), .flags = kSwitchHidePageData},
      {.steps = {31}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display Uniformity Results"),
       .page = FRAME_PAGE_REF(displayUniformityResultsView), .flags = kSwitchHidePageData},
      {.steps = {32}, .error = "LoadCalibrationView is not defined for this configuration."},
      {.steps = {33}, .error = "AdvancedEditorView is not defined for this configuration."},
      {.steps = {34}, .title = QT_TRANSLATE_NOOP("MainFrame", "Projector QA Reference"),
       .page = FRAME_PAGE_REF(displayQAReferenceView), .flags = kSwitchShowPageData},
      {.steps = {36}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"), .page = FRAME_PAGE_REF(dataSetViewA),
       .flags = kSwitchShowSettingsLabel | kSwitchShowImport | kSwitchImportSingle | kSwitchHideSave},
      {.steps = {37}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"), .page = FRAME_PAGE_REF(dataSetViewB),
       .flags = kSwitchShowSettingsLabel | kSwitchShowImport | kSwitchImportSingle | kSwitchHideSave},
      {.steps = {38}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"), .page = FRAME_PAGE_REF(dataCompareView),
       .flags = kSwitchHidePageData | kSwitchShowResults, .extra = SwitchStepExtra::ComparisonTitle},
      {.steps = {42}, .title = QT_TRANSLATE_NOOP("MainFrame", "Create and Save Device Link Profile"),
       .page = FRAME_PAGE_REF(linkProfileView), .flags = kSwitchHidePageData},
      {.steps = {43}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select DeviceLink Profile Settings"),
       .page = FRAME_PAGE_REF(linkProfileSettingsView)},
      {.steps = {44}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Destination Profile"),
       .page = FRAME_PAGE_REF(destinationProfilesView), .flags = kSwitchHideSave | kSwitchImportSingle},
      {.steps = {45}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Source Profile"), .page = FRAME_PAGE_REF(sourceProfilesView),
       .flags = kSwitchHideSave | kSwitchImportSingle},
      {.steps = {53}, .title = QT_TRANSLATE_NOOP("MainFrame", "Load Target"), .page = FRAME_PAGE_REF(scannerLoadTargetView)},
      {.steps = {54}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Reference"), .page = FRAME_PAGE_REF(scannerReferenceView)},
      {.steps = {55}, .title = QT_TRANSLATE_NOOP("MainFrame", "Crop Target"), .page = FRAME_PAGE_REF(scannerTargetView)},
      {.steps = {56}, .title = QT_TRANSLATE_NOOP("MainFrame", "Scanner Profile"), .page = FRAME_PAGE_REF(scannerIccProfileView),
       .flags = kSwitchHideImport | kSwitchHideSave},
      {.steps = {57}, .title = QT_TRANSLATE_NOOP("MainFrame", "Define Chart"), .page = FRAME_PAGE_REF(definePatchChartView),
       .flags = kSwitchHideSettingsLabel | kSwitchImportSingle | kSwitchImportIfCanImport | kSwitchHideSave,
       .extra = SwitchStepExtra::UpdateDeviceViewAfter},
      {.steps = {58}, .title = QT_TRANSLATE_NOOP("MainFrame", "Patch Set Editor"), .page = FRAME_PAGE_REF(patchSetEditorView),
       .flags = kSwitchShowImport | kSwitchShowSave | kSwitchNoBack},
      {.steps = {59}, .title = QT_TRANSLATE_NOOP("MainFrame", "Print Template and Test Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Print test chart on printer to be used for final production"),
       .page = FRAME_PAGE_REF(transmissiveTestChartView)},
      {.steps = {60}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure Light Box"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure the light box that will be used while measuring the test chart"),
       .page = FRAME_PAGE_REF(backlightMeasurementView)},
      {.steps = {61}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure Substrate and Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure printed chart using the light box you previously measured"),
       .page = FRAME_PAGE_REF(transmissiveMeasurementView)},
      {.steps = {62}, .title = QT_TRANSLATE_NOOP("MainFrame", "Profile Settings"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Configure your profile"), .page = FRAME_PAGE_REF(transmissiveProfileSettingsView)},
      {.steps = {63}, .title = QT_TRANSLATE_NOOP("MainFrame", "Print 2nd Test Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Customize and print the 2nd patch set you will measure"),
       .page = FRAME_PAGE_REF(transmissiveTestChart2View)},
      {.steps = {64}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure 2nd Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure 2nd printed chart on the light box you previously measured"),
       .page = FRAME_PAGE_REF(transmissiveMeasurementView)},
      {.steps = {65}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure the Viewing Light Box"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure the light box on which the final print will be displayed"),
       .page = FRAME_PAGE_REF(viewingBacklightMeasurementView), .extra = SwitchStepExtra::Repaint},
      {.steps = {66}, .title = QT_TRANSLATE_NOOP("MainFrame", "Adjust for Ambient Lighting"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Adjust for your current ambient lighting"),
       .page = FRAME_PAGE_REF(lightingParametersView), .extra = SwitchStepExtra::ViewingLightInstrument},
      {.steps = {67}, .title = QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Name and save your profile for use"),
       .page = FRAME_PAGE_REF(transmissiveIccProfileView), .flags = kSwitchHidePageData},
      {.steps = {68, 69, 70, 71, 72, 73, 74, 75, 76}, .page = FRAME_PAGE_REF(tarvo3TransmissiveWorkflow),
       .extra = SwitchStepExtra::ScanningTableStep},
  };
  return rows;
}

const SwitchStepRow* switchStepRow(int step) {
  for (const SwitchStepRow& row : switchStepRows())
    if (switchContains(row.steps, step)) return &row;
  return nullptr;
}

// ---- Help topics

QString switchHelpTopic(int kindNumber, int stepNumber) {
  using K = WorkflowKind;
  const K kind = toWorkflowKind(kindNumber);
  const Step step = toStep(stepNumber);
  // The landing page has the help of the start page, whichever kind ran last.
  if (step == Step::LandingsPage) return LandingsView::helpTopic();
  if (kind == K::PrinterQA && step == Step::PatchSet) return QStringLiteral("PrinterQA");
  if (kind == K::PrinterProfileLinearization && step == Step::PatchSet) return QStringLiteral("linearization");
  if (kind == K::PrinterQA && step == Step::TestChart) return QStringLiteral("controlwedgeWorkflowPage");
  if (kind == K::PrinterQA && step == Step::QAReport) return QStringLiteral("qaresultforprinter");
  if (step == Step::DefineChart) {
    try {
      return WorkFlow::getInstance()->workflowName();
    } catch (const std::exception&) {
      return QStringLiteral("Workflow");
    }
  }
  if (step == Step::MonitorPatchSet) return WorkflowModel::stepName(toNumber(Step::MonitorPatchSet));
  if (kind == K::ProjectorProfile || kind == K::BasicProjectorProfile)
    return QStringLiteral("proj") + WorkflowModel::stepName(stepNumber);
  if (kind == K::PatchSetEditor) return QStringLiteral("patchseteditor");
  if (kind == K::LoadCalibration) return QStringLiteral("loadcalibrationpage");
  if (kind == K::AdvancedCalibrationEditor) return QStringLiteral("advancededitorpage");
  if (kind == K::PrinterTransmissiveProfile && step >= Step::TransmissiveTestChart1 &&
      step <= Step::TransmissiveIccProfile) {
    static const char* const topics[] = {"transmissivetestchart1",   "transmissivelightbox1", "transmissivemeasurement1",
                                         "profilesettings",          "transmissivetestchart2", "transmissivemeasurement2",
                                         "transmissivelightbox2",    "lightingparameters",     "iccprofile"};
    return QString::fromLatin1(topics[stepNumber - toNumber(Step::TransmissiveTestChart1)]);
  }
  if (kind == K::PrinterTarvoTransmissiveProfile) {
    // The scanning-table workflow names its own topics.
    return Tarvo3TransmissiveAssets::instance()->helpKey();
  }
  return WorkflowModel::stepName(stepNumber);
}

int switchCurrentStep() {
  WorkflowModel* model = WorkflowModel::instance();
  return model ? model->currentStep() : 0;
}

} // namespace

std::vector<FramePageRef> MainFrame::stepPages() {
  std::vector<FramePageRef> pages;
  for (const SwitchStepRow& row : switchStepRows())
    for (const FramePageRef& page : {row.page, row.otherPage})
      if (page.object && std::none_of(pages.begin(), pages.end(),
                                      [&](const FramePageRef& kept) { return kept.object == page.object; }))
        pages.push_back(page);
  return pages;
}

// ---- Entering a workflow kind

void MainFrame::onWorkFlowTypeChanged(int type, int colorSpace) {
  QList<DisplayInfo> displays;
  if (!Customization::instance()->availableDisplays(displays)) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, QApplication::activeWindow(),
                           QCoreApplication::applicationName(), Customization::instance()->noDisplaysMessage());
    return;
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The cursor comes back however the change ends; a missing workflow object
  // leaves by exception.
  struct CursorRestore {
    ~CursorRestore() { QApplication::restoreOverrideCursor(); }
  } cursorRestore;

  gEnteredWorkflowType = type;
  if (toWorkflowKind(type) != WorkflowKind::Unknown) {
    WorkflowModel::setWorkflowType(type, colorSpace);
    if (WorkflowModel* model = WorkflowModel::instance()) model->announceWorkflowType();
    if (auto* assets = _pages.assetsModel.data())
      emit assets->sgRebuildAssetView(WorkflowModel::workflowType());
    const int firstStep = prepareWorkflowKind(type, colorSpace);
    onWorkflowButtonPressed(firstStep);
    switchSetVisible(_assetsButton, true);
    switchSetVisible(_homeButton, true);
    _initializePatches = true;
  }

  const bool easy = WorkflowSettings::instance()->useEasyMode();
  _workflowFrame->showDragIntro(easy);
  gHelpPaneShown = easy;
  switchSetVisible(_helpButton, !easy);
  switchSetVisible(_assetsButton, !easy);
  if (!easy) {
    leftAssetStackWidget->slideInIdx(kSwitchAssetsPage, SlidingStackedWidget::Automatic);
    switchSetVisible(_helpButton, true);
  }

  using K = WorkflowKind;
  static const std::vector<WorkflowKind> kindsWithoutWorkflowFiles = {
      K::DisplayQA,      K::DisplayUniformity, K::ProjectorQA,     K::TabulaProof,
      K::Lighting,       K::PatchSetEditor,    K::LoadCalibration, K::AdvancedCalibrationEditor};
  const bool workflowFiles = !WorkflowSettings::instance()->useEasyMode() &&
                             !switchContains(kindsWithoutWorkflowFiles, toWorkflowKind(type));
  switchSetVisible(_loadWorkflowButton, workflowFiles);
  switchSetVisible(_saveWorkflowButton, workflowFiles);

  _workflowFrame->startFirstStep(false);
  updateNavigationButtons();

  if (easy) {
    gHelpPaneShown = true;
    leftAssetStackWidget->slideInIdx(kSwitchHelpPage, SlidingStackedWidget::Automatic);
  }
}

int MainFrame::prepareWorkflowKind(int type, int colorSpace) {
  const SwitchKindRow* row = switchKindRow(type);
  if (!row) return 0;
  if (row->prepare) row->prepare(*this, {type, colorSpace, _initializePatches});
  return row->firstStep;
}

// ---- Showing the page of a step

void MainFrame::onWorkflowButtonPressed(int step) {
  if (WorkflowModel* model = WorkflowModel::instance()) model->setCurrentStep(step);
  _currentStep = step;

  // The page being left hears of it first and may finish its work; it lives
  // on, kept by the frame, until the frame goes.
  if (QWidget* leaving = _scrollArea->widget()) {
    if (leaving != scrollAreaWidgetContents) {
      QEvent left(kSwitchPageLeftEvent);
      QCoreApplication::sendEvent(leaving, &left);
    }
    _scrollArea->takeWidget();
    leaving->hide();
    leaving->setParent(this);
    leaving->hide();
  }

  _titleWidget->show();
  _resultsWidget->hide();

  const WorkflowKind kind = WorkflowModel::workflowKind();
  static const WorkflowKind kindsWithoutPageData[] = {WorkflowKind::BasicDisplayProfile,
                                                      WorkflowKind::BasicProjectorProfile,
                                                      WorkflowKind::PrinterProfileEasy,
                                                      WorkflowKind::BasicScannerProfile,
                                                      WorkflowKind::Lighting,
                                                      WorkflowKind::PrinterTransmissiveProfile,
                                                      WorkflowKind::PrinterTarvoTransmissiveProfile};
  bool backShown = true;
  if (std::find(std::begin(kindsWithoutPageData), std::end(kindsWithoutPageData), kind) !=
      std::end(kindsWithoutPageData)) {
    frame->hide();
    _settingsLabel->hide();
    frame_2->hide();
    _importButton->hide();
    _saveButton->hide();
    switchSetEnabled(_loadWorkflowButton, false);
    switchSetEnabled(_saveWorkflowButton, false);
    backShown = kind != WorkflowKind::Lighting;
  } else {
    frame->hide();
    _settingsLabel->show();
    frame_2->hide();
    _importButton->setText(tr("Load"));
    _importButton->setStyleSheet(QStringLiteral("mac_btn_left"));
    _importButton->show();
    _saveButton->show();
    switchSetEnabled(_loadWorkflowButton, true);
    switchSetEnabled(_saveWorkflowButton, true);
    adjustLeftPaneForStep(step);
  }

  _lockButton->hide();
  _lblWriteProtect->hide();
  _workflowFrame->show();
  _workflowActionFrame->show();

  // The landing page has no title bar, pane or navigation of its own.
  const SwitchStepRow* row = switchStepRow(step);
  const bool landing = row && (row->flags & kSwitchLanding) && qobject_cast<QWidget*>(row->page.of(_pages));
  backShown = showStepPage(step, toNumber(kind), backShown);
  if (landing) return;

  updateNavigationButtons();
  _backButton->setVisible(backShown);
  _backLabel->setVisible(backShown);
  updateHelpForStep();
}

bool MainFrame::showStepPage(int step, int kind, bool backShown) {
  const WorkflowKind named = toWorkflowKind(kind);
  const SwitchStepRow* row = switchStepRow(step);
  if (!row) {
    showNoPage();
    return backShown;
  }
  if (row->error) {
    logError(LOG_LOCATION, QString::fromLatin1(row->error));
    return backShown;
  }

  const bool other = switchContains(row->otherKinds, named);
  const FramePageRef& page = other && row->otherPage.object ? row->otherPage : row->page;
  const unsigned flags = other ? (row->otherFlags | (row->flags & kSwitchNoBack)) : row->flags;

  if (row->extra == SwitchStepExtra::UpdateDeviceViewFirst)
    switchUpdateDeviceView(this);

  QObject* pageObject = page.of(_pages);
  if (!pageObject && toStep(step) == Step::PatchSet && !other) pageObject = remakePatchSetView();
  QWidget* pageWidget = qobject_cast<QWidget*>(pageObject);
  const bool scanningTable = row->extra == SwitchStepExtra::ScanningTableStep;
  if (scanningTable ? !pageObject : !pageWidget) {
    logError(LOG_LOCATION, QStringLiteral("MainFrame: the page %1 of step %2 is missing").arg(QLatin1String(page.name)).arg(step));
    showNoPage();
    return backShown;
  }
  if (scanningTable) {
    // The scanning-table workflow sets title, line 2 and page itself.
    if (auto* table = qobject_cast<Tarvo3TransmissiveWorkflow*>(pageObject))
      table->showStep(step, _titleLabel, _titleLabelLine2, _scrollArea);
    return backShown;
  }

  if (flags & kSwitchLanding) {
    _titleWidget->hide();
    _workflowFrame->hide();
    _workflowActionFrame->hide();
    _importButton->hide();
    _saveButton->hide();
  }

  if (other && row->otherTitleText)
    _titleLabel->setText(StringsFactory::instance()->*(row->otherTitleText));
  else if (other && row->otherTitle)
    _titleLabel->setText(switchTr(row->otherTitle));
  else if (row->title)
    _titleLabel->setText(switchTr(row->title));
  // A step without a line of its own shows none: what an earlier step or the
  // form left there ("Profile Settings" under a print-QA reference) misleads.
  _titleLabelLine2->setText(row->line2 ? switchTr(row->line2) : QString());

  if (flags & kSwitchHidePageData) {
    _settingsLabel->hide();
    _importButton->hide();
    _saveButton->hide();
  }
  if (flags & kSwitchShowPageData) {
    _settingsLabel->show();
    _importButton->show();
    _saveButton->show();
  }
  if (flags & kSwitchShowSettingsLabel) _settingsLabel->show();
  if (flags & kSwitchHideSettingsLabel) _settingsLabel->hide();
  if (flags & kSwitchImportReference) _importButton->setText(tr("Import Reference"));
  if (flags & kSwitchImportSingle) _importButton->setStyleSheet(QStringLiteral("mac_btn_single"));
  if (flags & kSwitchShowImport) _importButton->show();
  if (flags & kSwitchHideImport) _importButton->hide();
  if (flags & kSwitchImportIfCanImport) _importButton->setVisible(WorkFlow::getInstance()->canImport(step));
  if (flags & kSwitchShowSave) _saveButton->show();
  if (flags & kSwitchHideSave) _saveButton->hide();
  if (flags & kSwitchShowResults) _resultsWidget->show();
  if (flags & kSwitchNoBack) backShown = false;

  switch (row->extra) {
  case SwitchStepExtra::LightingInstrument: {
    TestChartInfo* chart = switchChartRecordOf(_pages.testChartModel);
    const int instrument = chart ? chart->instrumentKind() : -1;
    const std::string& identifier =
        instrument == 0 || instrument == 1 ? KorvelDevice::kKvDeviceIdentifierZaDav3() : KorvelDevice::kKvDeviceIdentifierZaDav();
    if (auto* lighting = qobject_cast<LightingParametersView*>(pageObject))
      lighting->setupAmbientMeasurement(QString::fromStdString(identifier));
    break;
  }
  case SwitchStepExtra::ViewingLightInstrument:
    if (auto* lighting = qobject_cast<LightingParametersView*>(pageObject))
      lighting->setupAmbientMeasurement(QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav3()));
    break;
  case SwitchStepExtra::QAReportTitle: {
    QString title;
    if (named == WorkflowKind::DisplayQA || named == WorkflowKind::ProjectorQA) {
      if (TestChartInfo* chart = switchChartRecordOf(_pages.displayQAMeasurementModel))
        title = chart->getTitle();
    } else if (named == WorkflowKind::PrinterQA) {
      // The measurement model is the program's own class: its record is read directly.
      auto* measurement = _pages.measurementModel.data();
      if (TestChartInfo* chart = measurement ? measurement->testChartInfo() : nullptr)
        title = chart->getTitle();
    } else {
      title = tr("QA Report");
    }
    if (TestChartInfo* chart = switchChartRecordOf(_pages.qAReportModel))
      chart->setTitle(title);
    break;
  }
  case SwitchStepExtra::ComparisonTitle:
    if (TestChartInfo* chart = switchChartRecordOf(_pages.dataCompareModel))
      chart->setTitle(tr("Data Analysis"));
    break;
  default:
    break;
  }

  _scrollArea->setWidget(pageWidget);
  pageWidget->show();

  if (row->extra == SwitchStepExtra::Repaint) pageWidget->repaint();
  if (row->extra == SwitchStepExtra::UpdateDeviceViewAfter)
    switchUpdateDeviceView(this);
  return backShown;
}

void MainFrame::showNoPage() {
  _currentStep = 0;
  _titleWidget->hide();
  _titleLabel->setText(tr(""));
}

QObject* MainFrame::remakePatchSetView() {
  QObject* view = keepPage(FRAME_PAGE(patchSetView), framepages::makePatchSetView(this));
  if (view)
    connectPatchSetView();
  return view;
}

void MainFrame::adjustLeftPaneForStep(int stepNumber) {
  const Step step = toStep(stepNumber);
  if (step <= Step::LandingsPage) return;
  const int shown = leftAssetStackWidget->currentIndex();
  if (shown == kSwitchMyWorkflowPage) {
    leftAssetStackWidget->slideInIdx(kSwitchAssetsPage, SlidingStackedWidget::Automatic);
    switchSetVisible(_assetsButton, true);
    switchSetVisible(_homeButton, true);
    switchSetVisible(_helpButton, true);
  } else if (step != Step::PatchSet && step != Step::TestChart && step != Step::Measurement &&
             shown == kSwitchPatchViewerPage) {
    leftAssetStackWidget->slideInIdx(kSwitchAssetsPage, SlidingStackedWidget::Automatic);
  }
}

// ---- Next, Back, Home and the page-data buttons

void MainFrame::updateNavigationButtons() {
  if (_workflowFrame->hasNextStep()) {
    _nextButton->setStyleSheet(QStringLiteral("wizard_btn_next"));
    _nextLabel->setText(tr("Next"));
  } else {
    _nextButton->setStyleSheet(QStringLiteral("wizard_btn_home"));
    _nextLabel->setText(tr("Home"));
  }
  if (_workflowFrame->hasPreviousStep()) {
    _backLabel->setText(tr("Previous"));
    _backButton->setStyleSheet(QStringLiteral("wizard_btn_back"));
  } else {
    _backButton->setStyleSheet(QStringLiteral("wizard_btn_home"));
    _backLabel->setText(tr("Home"));
  }
}

void MainFrame::on__backButton_clicked() {
  _workflowFrame->goToPreviousStep();
  updateNavigationButtons();
}

void MainFrame::on__nextButton_clicked() {
  _workflowFrame->goToNextStep();
  updateNavigationButtons();
}

void MainFrame::on__importButton_clicked() { emit sgImportButtonPressed(_currentStep); }

void MainFrame::on__saveButton_clicked() { emit sgSaveButtonPressed(_currentStep); }

void MainFrame::onHomeButtonClicked() {
  splitter->setStyleSheet(QStringLiteral("splitterHorWorkflow"));
  if (_scannerProWorkflow) {
    WorkflowSettings::instance()->setUseEasyMode(false);
    _scannerProWorkflow = false;
  }
  if (toStep(switchCurrentStep()) == Step::LandingsPage) return;

  _workflowFrame->showDragIntro(false);
  gHelpPaneShown = false;
  switchSetVisible(_helpButton, true);
  switchSetVisible(_assetsButton, true);
  onWorkflowButtonPressed(2);
  applyCustomization();
  restoreDeviceSelection();
  if (_helpButton) _helpButton->setPressed(false);
  switchSetVisible(_assetsButton, false);
  switchSetVisible(_homeButton, false);

  if (TestChartInfo* chart = switchChartRecordOf(_pages.testChartModel))
    chart->reset();
  if (auto* options = _pages.displayProfileOptionsModel.data())
    options->resetDisplayMeasurementInfo();
}

void MainFrame::onHomeButtonPressed() {
  if (!MeasurementWidgetForm::confirmLeaving()) return;
  onHomeButtonClicked();
}

void MainFrame::onLandingsButtonClicked() {
  onWorkflowButtonPressed(2);
  applyCustomization();
}

void MainFrame::onEnableWorkflowButton(int button, bool enable) {
  if (button == 2)
    switchSetEnabled(_saveWorkflowButton, enable);
  else if (button == 1)
    switchSetEnabled(_loadWorkflowButton, enable);
  else
    logError(LOG_LOCATION, QStringLiteral("MainFrame::onEnableWorkflowButton(): Unknown button code."));
}

void MainFrame::onEnableGoNextButton(bool) {}

void MainFrame::onInitializePatches(bool initialize) { _initializePatches = initialize; }

void MainFrame::onPrinterQAWorkflowRead() {
  // Opened from another kind, print QA was never entered: the wedge list may
  // be empty and the report set for another workflow.
  switchOn(_pages.patchWedgeView, [](auto& wedges) {
    if (wedges.form()->_controlWedgeComboBox->count() == 0)
      wedges.fillWedgeEntries();
  });
  switchPrinterQAReport(*this);
}

void MainFrame::onfocusChanged(QWidget*, QWidget*) {}

// ---- The help topic of the step

void MainFrame::updateHelpForStep() {
  _helpDockWidget->showTopic(switchHelpTopic(WorkflowModel::workflowType(), switchCurrentStep()));
}
