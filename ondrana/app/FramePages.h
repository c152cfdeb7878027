/*
 * Holds the frame's view of its pages in one plain struct of weak pointers, and turns a member of
 * that struct into something a static table can store. FRAME_PAGE gives a name and a typed member
 * pointer, for code that calls a page's own operations; FRAME_PAGE_REF gives a FramePageRef, which
 * reaches any member as a plain QObject. Neither touches an object while a table is built. The
 * lookup happens at each use against a FramePages, so a table may exist before the pages do and
 * sees null once a page is gone.
 */
#pragma once
// The main frame's page table: every page and page model the frame makes,
// each in a member of its own class, in the order the frame makes them. The
// makers (MainFramePageMakers.h) and the frame fill it; a member stays null
// when its object was not made (a maker or a factory answered nothing), and
// goes null when its object is deleted.

#include <QPointer>

class QObject;

// Declared only, since a QPointer member needs no complete class; this keeps the page folders out
// of every file that includes the table. A file that calls into a page, or names it with
// FRAME_PAGE_REF, has to include the header of its class.
class AssetView;
class AssetsModel;
class BacklightMeasurementView;
class BrioPatchSetModel;
class BrioTestChartView;
class ControlWedgeView;
class CreateProfileWorkflowModel;
class DataAnalysisModel;
class DataAnalysisView;
class DataSetView;
class DefinePatchChartView;
class DisplayDeviceFactory;
class DisplayIccProfileModel;
class DisplayIccProfileView;
class DisplayMeasureQAPatchesModel;
class DisplayMeasureTestPatchesModel;
class DisplayMeasurementModel;
class DisplayMeasurementView;
class DisplayPatchSetModel;
class DisplayPatchSetView;
class DisplayProfileOptionsModel;
class DisplayProfileOptionsView;
class DisplayProfileSettingsModel;
class DisplayProfileSettingsView;
class DisplayQAMeasurementModel;
class DisplayQAMeasurementView;
class DisplayQAReferenceModel;
class DisplayQAReferenceView;
class DisplayQATrendsModel;
class DisplayQATrendsView;
class DisplayUniformityMeasurementModel;
class DisplayUniformityMeasurementView;
class DisplayUniformityResultsModel;
class DisplayUniformityResultsView;
class DisplayUniformitySelectModel;
class DisplayUniformitySelectView;
class DisplayWorkflowModel;
class EasyModePrinterSelectView;
class FullScreenStackedWidget;
class HelpView;
class HoleyCheckerModel;
class HoleyCheckerView;
class InfoView;
class KvLauncher;
class LandingsView;
class LanternaCalTestChartView;
class LightingParametersModel;
class LightingParametersView;
class LinearizationView;
class LinkProfileModel;
class LinkProfileSettingsView;
class LinkProfileView;
class MeasurementModel;
class MeasurementWidgetForm;
class PatchSetEditorModel;
class PatchSetEditorView;
class PatchSetModel;
class PatchSetView;
class PatchViewerWidget;
class PatchWedgeView;
class PrinterIccProfileModel;
class PrinterIccProfileView;
class PrinterProfileSettingsModel;
class PrinterProfileSettingsView;
class QuitDisplayHandler;
class REZParametersModel;
class REZParametersView;
class ReferenceQASettingsModel;
class ReferenceQASettingsView;
class ScannerIccProfileModel;
class ScannerIccProfileView;
class ScannerLoadTargetView;
class ScannerReferenceView;
class ScannerTargetView;
class SelectProfilesView;
class Tarvo3TransmissiveWorkflow;
class TestChartModel;
class TestChartView;
class TransmissiveMeasurementModel;
class TransmissiveMeasurementView;
class TransmissivePatchSetModel;
class TransmissivePrinterIccProfileModel;
class TransmissivePrinterIccProfileView;
class TransmissiveTestChart2View;
class TransmissiveTestChartModel;
class TransmissiveTestChartView;
class TransmissiveViewingBacklightMeasurementView;
class WorkflowAssetView;
class WorkflowModel;
class WorkflowView;

// The members observe and do not own: destroying or copying this struct leaves the pages alone. As
// an object can be deleted between two uses, test the member right before each use and do not keep
// the raw pointer.
struct FramePages {
  // Both a workflow and a page: prepareTransmissive starts it, and one row of the step table shows
  // it for all the TarvoTrans steps.
  QPointer<Tarvo3TransmissiveWorkflow> tarvo3TransmissiveWorkflow;
  QPointer<WorkflowView> workflowView;
  QPointer<HelpView> helpDockWidget;
  QPointer<WorkflowAssetView> savedWorkflowView;
  QPointer<AssetView> assetView;
  QPointer<InfoView> infoDetails;
  QPointer<AssetsModel> assetsModel;
  QPointer<LandingsView> landingsView;
  QPointer<ReferenceQASettingsModel> referenceQASettingsModel;
  QPointer<TestChartModel> testChartModel;
  QPointer<PatchSetModel> patchSetModel;
  QPointer<TransmissivePatchSetModel> transmissivePatchSetModel;
  QPointer<TestChartView> testChartView;
  QPointer<ControlWedgeView> controlWedgeView;
  QPointer<MeasurementModel> measurementModel;
  // Besides the drops of its own step it receives ".cmxf" and ".rmxf" files in every step, so it
  // can be called while another page shows.
  QPointer<MeasurementWidgetForm> measurementWidgetForm;
  QPointer<LinearizationView> linearizationView;
  QPointer<LightingParametersModel> lightingParametersModel;
  // Shown by two steps, LightingParameters and TransmissiveLighting, with a different StepExtra
  // for each.
  QPointer<LightingParametersView> lightingParametersView;
  QPointer<PrinterProfileSettingsModel> printerProfileSettingsModel;
  QPointer<PrinterProfileSettingsView> printerProfileSettingsView;
  // Same class as printerProfileSettingsModel but a separate member: the transmissive preparation
  // sets the kind and colour space here and leaves the printer's member as it was.
  QPointer<PrinterProfileSettingsModel> transmissiveProfileSettingsModel;
  QPointer<PrinterProfileSettingsView> transmissiveProfileSettingsView;
  QPointer<REZParametersModel> rezParametersModel;
  QPointer<REZParametersView> rezParametersView;
  QPointer<PrinterIccProfileModel> printerIccProfileModel;
  QPointer<PrinterIccProfileView> printerIccProfileView;
  QPointer<TransmissivePrinterIccProfileModel> transmissiveIccProfileModel;
  QPointer<TransmissivePrinterIccProfileView> transmissiveIccProfileView;
  QPointer<PatchWedgeView> patchWedgeView;
  QPointer<ReferenceQASettingsView> referenceQASettingsView;
  QPointer<CreateProfileWorkflowModel> createProfileWorkflowModel;
  QPointer<HoleyCheckerModel> holeyCheckerModel;
  QPointer<HoleyCheckerView> holeyCheckerView;
  QPointer<PatchSetEditorModel> patchSetEditorModel;
  QPointer<PatchSetEditorView> patchSetEditorView;
  QPointer<DataAnalysisModel> qAReportModel;
  QPointer<DataAnalysisView> qAReportView;
  QPointer<DataAnalysisModel> dataCompareModel;
  // Takes the files dropped in the DataSetA and DataSetB steps too, although those steps show
  // dataSetViewA and dataSetViewB.
  QPointer<DataAnalysisView> dataCompareView;
  QPointer<DataSetView> dataSetViewA;
  QPointer<DataSetView> dataSetViewB;
  QPointer<DefinePatchChartView> definePatchChartView;
  QPointer<PatchSetView> patchSetView;
  QPointer<TransmissiveTestChartModel> transmissiveTestChartModel;
  QPointer<TransmissiveTestChartModel> transmissiveTestChartModel2;
  QPointer<TransmissiveTestChartView> transmissiveTestChartView;
  QPointer<TransmissiveTestChart2View> transmissiveTestChart2View;
  QPointer<TransmissiveMeasurementModel> transmissiveMeasurementModel;
  QPointer<BacklightMeasurementView> backlightMeasurementView;
  // One page for both transmissive measurement steps; the load operation called on it tells the
  // first measurement from the second.
  QPointer<TransmissiveMeasurementView> transmissiveMeasurementView;
  QPointer<LightingParametersModel> viewingLightingModel;
  QPointer<TransmissiveViewingBacklightMeasurementView> viewingBacklightMeasurementView;
  QPointer<DisplayProfileOptionsModel> displayProfileOptionsModel;
  QPointer<DisplayProfileOptionsView> displayProfileOptionsView;
  QPointer<DisplayMeasureQAPatchesModel> displayQAPatchesModel;
  QPointer<DisplayDeviceFactory> displayDeviceFactory;
  QPointer<DisplayMeasureTestPatchesModel> displayTestPatchesModel;
  QPointer<FullScreenStackedWidget> fullScreenStack;
  QPointer<DisplayMeasurementModel> displayMeasurementModel;
  QPointer<DisplayMeasurementView> displayMeasurementView;
  QPointer<DisplayPatchSetModel> displayPatchSetModel;
  QPointer<DisplayPatchSetView> displayPatchSetView;
  QPointer<DisplayProfileSettingsModel> displayProfileSettingsModel;
  QPointer<DisplayProfileSettingsView> displayProfileSettingsView;
  QPointer<DisplayIccProfileModel> displayIccProfileModel;
  QPointer<DisplayIccProfileView> displayIccProfileView;
  QPointer<DisplayQAReferenceModel> displayQAReferenceModel;
  // Serves the display QA and the projector QA reference steps, which differ in title only.
  QPointer<DisplayQAReferenceView> displayQAReferenceView;
  QPointer<DisplayQAMeasurementModel> displayQAMeasurementModel;
  QPointer<DisplayQAMeasurementView> displayQAMeasurementView;
  QPointer<DisplayQATrendsModel> displayQATrendsModel;
  QPointer<DisplayQATrendsView> displayQATrendsView;
  QPointer<DisplayUniformitySelectModel> displayUniformitySelectModel;
  QPointer<DisplayUniformitySelectView> displayUniformitySelectView;
  QPointer<DisplayUniformityMeasurementModel> displayUniformityMeasurementModel;
  QPointer<DisplayUniformityMeasurementView> displayUniformityMeasurementView;
  QPointer<DisplayUniformityResultsModel> displayUniformityResultsModel;
  QPointer<DisplayUniformityResultsView> displayUniformityResultsView;
  QPointer<DisplayWorkflowModel> displayWorkflowModel;
  QPointer<QuitDisplayHandler> quitDisplayHandler;
  QPointer<WorkflowModel> workflowModel;
  QPointer<EasyModePrinterSelectView> easyModePrinterSelectView;
  // Source and destination are two members of one class, so a dropped profile is told apart by the
  // member a step names, not by the operation called.
  QPointer<SelectProfilesView> sourceProfilesView;
  QPointer<SelectProfilesView> destinationProfilesView;
  QPointer<LinkProfileSettingsView> linkProfileSettingsView;
  QPointer<LinkProfileModel> linkProfileModel;
  QPointer<LinkProfileView> linkProfileView;
  QPointer<BrioPatchSetModel> brioPatchSetModel;
  QPointer<BrioTestChartView> brioTestChartView;
  QPointer<LanternaCalTestChartView> lanternaCalTestChartView;
  QPointer<ScannerLoadTargetView> scannerLoadTargetView;
  QPointer<ScannerReferenceView> scannerReferenceView;
  QPointer<ScannerTargetView> scannerTargetView;
  QPointer<ScannerIccProfileModel> scannerIccProfileModel;
  QPointer<ScannerIccProfileView> scannerIccProfileView;
  QPointer<KvLauncher> launcher;
  QPointer<PatchViewerWidget> patchViewerWidget;
};

// The name of a member and the member, for the frame's keepers and the
// tables that name a page: the name is for logs and tests, never looked up.
#define FRAME_PAGE(member) #member, &FramePages::member

// A member as a row of a table names it: its name (for logs and tests) and
// how to reach its object in a table.
struct FramePageRef {
  const char* name = nullptr;
  // A function pointer, because member pointers to different page classes have different types and
  // could not share one field in a table row.
  QObject* (*object)(const FramePages& pages) = nullptr;
  // Null has two meanings here: the row names no page at all (object is null, as in a default-made
  // reference), or the page was not made or has been deleted. Test object where the difference
  // matters.
  QObject* of(const FramePages& pages) const { return object ? object(pages) : nullptr; }
};

// The member is a template argument, so each member gets its own function while all of them share
// one signature. FRAME_PAGE_REF(patchSetView) thus becomes the name "patchSetView" and the address
// of framePageObject<&FramePages::patchSetView>.
template <auto Member>
QObject* framePageObject(const FramePages& pages) {
  // The conversion from the page's class to QObject compiles only where that class is complete.
  return (pages.*Member).data();
}

// One value for one field, where FRAME_PAGE expands to two arguments with a comma between them and
// fits only an argument list.
#define FRAME_PAGE_REF(member) \
  FramePageRef { #member, &framePageObject<&FramePages::member> }
