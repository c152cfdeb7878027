/*
 * Declares free functions that each take the frame and return a pointer to the concrete class they
 * make, so the frame can fill its page table. The table's members are QPointers: an entry reads as
 * null both when its maker made nothing and after the object is destroyed, which is why the
 * routing tests an entry before calling through it. Four classes have two makers each, so mixing
 * up such a pair still compiles; only the function name tells them apart.
 */
#pragma once
// The makers of the main frame's pages: each makes one page over the objects
// the frame made before it (its pages() answer them) and hands it to the
// frame, which keeps and owns it; a maker whose model is missing makes
// nothing. The frame calls them in its construction order.

#include "app/FramePages.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"

// Forward declarations do for plain pointers. The workflow header has to be included in full,
// because the nested type Models cannot be named while its class is incomplete.
class MainFrame;
class ModelFactory;

// What the scanning-table workflow's models are made over and by: the
// factory's chart record, chart generator and makers.
Tarvo3TransmissiveWorkflow::Models tableWorkflowModels(ModelFactory* factory);

namespace framepages {

DataAnalysisView* makeQAReportView(MainFrame* frame);
DataAnalysisView* makeDataCompareView(MainFrame* frame);
AssetView* makeAssetView(MainFrame* frame);
WorkflowAssetView* makeSavedWorkflowView(MainFrame* frame);
InfoView* makeInfoDetails(MainFrame* frame);
KvLauncher* makeLauncher(MainFrame* frame);
TestChartView* makeTestChartView(MainFrame* frame);
ControlWedgeView* makeControlWedgeView(MainFrame* frame);
EasyModePrinterSelectView* makeEasyModePrinterSelectView(MainFrame* frame);
// MainFrame::selectProfilesView(0) answers the source page and 1 the destination page; every other
// number gives null.
SelectProfilesView* makeSourceProfilesView(MainFrame* frame);
SelectProfilesView* makeDestinationProfilesView(MainFrame* frame);
LinkProfileSettingsView* makeLinkProfileSettingsView(MainFrame* frame);
// A profile of device-link class (256) chosen in the asset browser goes straight to this page,
// before the step's own drops are looked up.
LinkProfileView* makeLinkProfileView(MainFrame* frame);
LanternaCalTestChartView* makeLanternaCalTestChartView(MainFrame* frame);
DisplayPatchSetView* makeDisplayPatchSetView(MainFrame* frame);
QuitDisplayHandler* makeQuitDisplayHandler(MainFrame* frame);
DisplayDeviceFactory* makeDisplayDeviceFactory(MainFrame* frame);
FullScreenStackedWidget* makeFullScreenStack(MainFrame* frame);
DisplayMeasurementView* makeDisplayMeasurementView(MainFrame* frame);
DisplayProfileOptionsView* makeDisplayProfileOptionsView(MainFrame* frame);
DisplayProfileSettingsView* makeDisplayProfileSettingsView(MainFrame* frame);
DisplayIccProfileView* makeDisplayIccProfileView(MainFrame* frame);
DisplayQAMeasurementView* makeDisplayQAMeasurementView(MainFrame* frame);
DisplayQAReferenceView* makeDisplayQAReferenceView(MainFrame* frame);
DisplayQATrendsView* makeDisplayQATrendsView(MainFrame* frame);
DataSetView* makeDataSetViewA(MainFrame* frame);
DataSetView* makeDataSetViewB(MainFrame* frame);
MeasurementWidgetForm* makeMeasurementWidgetForm(MainFrame* frame);
// The page receives a pointer into the chart's Core patch list, and only for an index inside it: 0
// to 9 for ten patches.
PatchViewerWidget* makePatchViewerWidget(MainFrame* frame);
PatchSetView* makePatchSetView(MainFrame* frame);
PatchSetEditorModel* makePatchSetEditorModel(MainFrame* frame);
PatchSetEditorView* makePatchSetEditorView(MainFrame* frame);
PrinterIccProfileView* makePrinterIccProfileView(MainFrame* frame);
LightingParametersView* makeLightingParametersView(MainFrame* frame);
PrinterProfileSettingsView* makePrinterProfileSettingsView(MainFrame* frame);
// Same class as the printer page above, but film kinds load a profile's settings into a separate
// model, transmissiveProfileSettingsModel.
PrinterProfileSettingsView* makeTransmissiveProfileSettingsView(MainFrame* frame);
REZParametersView* makeRezParametersView(MainFrame* frame);
LinearizationView* makeLinearizationView(MainFrame* frame);
HoleyCheckerModel* makeHoleyCheckerModel(MainFrame* frame);
HoleyCheckerView* makeHoleyCheckerView(MainFrame* frame);
BrioTestChartView* makeBrioTestChartView(MainFrame* frame);
PatchWedgeView* makePatchWedgeView(MainFrame* frame);
ReferenceQASettingsView* makeReferenceQASettingsView(MainFrame* frame);
ScannerLoadTargetView* makeScannerLoadTargetView(MainFrame* frame);
ScannerTargetView* makeScannerTargetView(MainFrame* frame);
ScannerReferenceView* makeScannerReferenceView(MainFrame* frame);
ScannerIccProfileModel* makeScannerIccProfileModel(MainFrame* frame);
ScannerIccProfileView* makeScannerIccProfileView(MainFrame* frame);
TransmissiveTestChartView* makeTransmissiveTestChartView(MainFrame* frame);
// After a dropped profile's backlight data is tried, the frame calls onUpdateGreenChecks on this
// object; if it is null, that call is logged and skipped.
Tarvo3TransmissiveWorkflow* makeTarvo3TransmissiveWorkflow(MainFrame* frame);
TransmissiveMeasurementView* makeTransmissiveMeasurementView(MainFrame* frame);
TransmissiveTestChart2View* makeTransmissiveTestChart2View(MainFrame* frame);
TransmissivePrinterIccProfileView* makeTransmissiveIccProfileView(MainFrame* frame);
TransmissiveViewingBacklightMeasurementView* makeViewingBacklightMeasurementView(MainFrame* frame);
BacklightMeasurementView* makeBacklightMeasurementView(MainFrame* frame);
DisplayUniformitySelectView* makeDisplayUniformitySelectView(MainFrame* frame);
DisplayUniformityResultsView* makeDisplayUniformityResultsView(MainFrame* frame);
DisplayUniformityMeasurementView* makeDisplayUniformityMeasurementView(MainFrame* frame);

} // namespace framepages
