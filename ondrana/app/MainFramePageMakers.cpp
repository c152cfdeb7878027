#include "app/MainFramePageMakers.h"

#include "Binder.h"
#include "analysis/CriteriaWidgets.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "analysis/DetailDataMappers.h"
#include "app/Customization.h"
#include "app/MainFrame.h"
#include "assets/AssetView.h"
#include "assets/AssetsModel.h"
#include "assets/InfoView.h"
#include "assets/WorkflowAssetView.h"
#include "assets/launcher/LauncherUI.h"
#include "charts/ControlWedgeView.h"
#include "charts/EasyModePrinterSelectView.h"
#include "charts/TestChartModel.h"
#include "charts/TestChartView.h"
#include "core/CoreHooks.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/TestChartInfo.h"
#include "devicelink/DeviceLinkPagesRegistration.h"
#include "devicelink/LanternaCalTestChartView.h"
#include "devicelink/LinkProfileInfo.h"
#include "devicelink/LinkProfileModel.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/SelectProfilesView.h"
#include "app/DisplayDeviceFactory.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayMeasurementView.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayPatchSetView.h"
#include "display/DisplayWorkflowModel.h"
#include "app/FullScreenStackedWidget.h"
#include "display/QuitDisplayHandler.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayProfileSettingsView.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "displayprofile/DisplayQATrendsView.h"
#include "engine/VantorSDKWrapper.h"
#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "instruments/ZaDavDeviceStatusControls.h"
#include "measurement/DataSetView.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "patchsets/PatchSetEditorModel.h"
#include "patchsets/PatchSetEditorView.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/PatchViewerWidget.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/LightingParametersView.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "printerprofile/REZParametersModel.h"
#include "printerprofile/REZParametersView.h"
#include "printing/BrioMeasurementModel.h"
#include "printing/BrioPatchSetModel.h"
#include "printing/BrioTestChartView.h"
#include "printing/HoleyCheckerModel.h"
#include "printing/HoleyCheckerView.h"
#include "printing/LinearizationView.h"
#include "printing/PatchWedgeView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "printing/ReferenceQASettingsView.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/ScannerTargetView.h"
#include "settings/DeviceSettings.h"
#include "settings/ViewingConditions.h"
#include "transmissive/BacklightMeasurementView.h"
#include "transmissive/LightBoxInfoDialog.h"
#include "transmissive/Tarvo3TransmissiveICCProfileView.h"
#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveLightingParametersView.h"
#include "transmissive/Tarvo3TransmissivePatchSetModel.h"
#include "transmissive/Tarvo3TransmissivePatchSetView.h"
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"
#include "transmissive/Tarvo3TransmissiveTestChartView.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "transmissive/TransmissiveTestChart2View.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "transmissive/TransmissiveTestChartView.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityMeasurementView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "uniformity/DisplayUniformitySelectModel.h"
#include "uniformity/DisplayUniformitySelectView.h"
#include "widgets/WidgetHooks.h"
#include "app/ModelFactory.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QPointer>
#include <mutex>

namespace {

// The frame makes both analysis models itself; each page is made over its
// own and gets the criteria widget of its tool.
template <class Criteria>
DataAnalysisView* analysisPage(MainFrame* frame, QPointer<DataAnalysisModel> FramePages::*member) {
  auto* model = frame ? (frame->pages().*member).data() : nullptr;
  auto* view = new DataAnalysisView(model);
  view->setCriteriaSelector(new Criteria);
  return view;
}

// Both data set pages show the comparison model's data sets.
DataSetView* dataSetPage(MainFrame* frame, int role) {
  auto* model = frame ? frame->pages().dataCompareModel.data() : nullptr;
  if (!model) return nullptr;
  return new DataSetView(model, role);
}

// The settings pages of the printer workflows and of the transmissive
// workflow, each over its own settings model.
PrinterProfileSettingsView* profileSettingsPage(MainFrame* frame,
                                                QPointer<PrinterProfileSettingsModel> FramePages::*member) {
  auto* settings = frame ? (frame->pages().*member).data() : nullptr;
  if (!settings)
    return nullptr;
  auto* view = new PrinterProfileSettingsView(settings);
  // The white point is converted for the lighting page's viewing light.
  if (frame->modelFactory())
    view->setViewingLighting(&frame->modelFactory()->viewingConditions().first);
  return view;
}

} // namespace

Tarvo3TransmissiveWorkflow::Models tableWorkflowModels(ModelFactory* factory) {
  Tarvo3TransmissiveWorkflow::Models models;
  if (!factory) return models;
  using M = ModelFactory::Model;
  models.chart = &factory->testChartInfo();
  models.chartWrapper = factory->chartWrapper();
  auto maker = [factory](M model) { return [factory, model] { return factory->createObject(model); }; };
  models.lighting = maker(M::LightingParameters);
  models.profileSettings = maker(M::PrinterProfileSettings);
  models.patchSet = maker(M::Tarvo3TransmissivePatchSet);
  models.testChart = maker(M::Tarvo3TransmissiveTestChart);
  models.iccProfile = maker(M::TransmissivePrinterIccProfile);
  return models;
}

namespace framepages {

// ---- The analysis pages
DataAnalysisView* makeQAReportView(MainFrame* frame) {
  return analysisPage<CriteriaPassFailWidget>(frame, &FramePages::qAReportModel);
}
DataAnalysisView* makeDataCompareView(MainFrame* frame) {
  return analysisPage<CriteriaSelectorWidget>(frame, &FramePages::dataCompareModel);
}

// ---- The asset browser and the saved workflows
AssetView* makeAssetView(MainFrame*) {
  auto* view = new AssetView;
  view->setMinimumHeight(100);
  view->setBaseSize(view->baseSize().width(), 100);
  return view;
}

WorkflowAssetView* makeSavedWorkflowView(MainFrame*) {
  auto* picker = new WorkflowAssetView;
  picker->setObjectName(QStringLiteral("_savedWorkflowView"));
  return picker;
}

InfoView* makeInfoDetails(MainFrame*) {
  auto* info = new InfoView;
  info->setObjectName(QStringLiteral("_infoDetails"));
  return info;
}

KvLauncher* makeLauncher(MainFrame*) { return new KvLauncher; }

// ---- The chart pages
// The printer test chart page, over the process-wide chart model.
TestChartView* makeTestChartView(MainFrame* frame) {
  auto* model = frame ? frame->pages().testChartModel.data() : nullptr;
  if (!model) return nullptr;
  return new TestChartView(model);
}

// The control wedge page of the printer QA workflow, over the same chart
// model and the process-wide print-QA settings.
ControlWedgeView* makeControlWedgeView(MainFrame* frame) {
  auto* model = frame ? frame->pages().testChartModel.data() : nullptr;
  if (!model) return nullptr;
  return new ControlWedgeView(model, frame->pages().referenceQASettingsModel);
}

// The test chart page of the basic printer workflow, over the workflow,
// the printer patch set and the same chart model.
EasyModePrinterSelectView* makeEasyModePrinterSelectView(MainFrame* frame) {
  auto* model = frame ? frame->pages().testChartModel.data() : nullptr;
  if (!model) return nullptr;
  return new EasyModePrinterSelectView(frame->pages().workflowModel,
                                       frame->pages().patchSetModel, model);
}

// ---- The device-link pages
// The source page first, then the destination page; each follows the
// other's gamut.
SelectProfilesView* makeSourceProfilesView(MainFrame*) { return new SelectProfilesView(true); }

SelectProfilesView* makeDestinationProfilesView(MainFrame* frame) {
  auto* destination = new SelectProfilesView(false);
  if (auto* source = frame ? frame->pages().sourceProfilesView.data() : nullptr) {
    source->setOtherPage(destination);
    destination->setOtherPage(source);
  }
  return destination;
}

// The settings page, made once without a parent.
LinkProfileSettingsView* makeLinkProfileSettingsView(MainFrame*) { return new LinkProfileSettingsView(nullptr); }

// The link page over the frame's link model (no model, no page).
LinkProfileView* makeLinkProfileView(MainFrame* frame) {
  auto* model = frame ? frame->pages().linkProfileModel.data() : nullptr;
  return model ? new LinkProfileView(model, nullptr) : nullptr;
}

// ---- The device-link pages
// The Lanterna printers' calibration chart page, over the compact
// spectrophotometer's patch-set model and the chart model; the frame
// makes it only in the edition that uses these pages.
LanternaCalTestChartView* makeLanternaCalTestChartView(MainFrame* frame) {
  auto* patchSet = frame ? frame->pages().brioPatchSetModel.data() : nullptr;
  auto* chart = frame ? frame->pages().testChartModel.data() : nullptr;
  if (!patchSet || !chart) return nullptr;
  return new LanternaCalTestChartView(patchSet, chart);
}

// ---- The display run's pages
// The frame has made the page's model just before; without one there is
// no page.
DisplayPatchSetView* makeDisplayPatchSetView(MainFrame* frame) {
  auto* model = frame ? frame->pages().displayPatchSetModel.data() : nullptr;
  if (!model)
    return nullptr;
  auto* view = new DisplayPatchSetView(model, nullptr);
  view->setObjectName(QStringLiteral("_displayPatchSetView"));
  return view;
}

QuitDisplayHandler* makeQuitDisplayHandler(MainFrame*) {
  auto* handler = new QuitDisplayHandler(DisplayProfileOptionsInfo::instance());
  handler->setObjectName(QStringLiteral("_quitDisplayHandler"));
  return handler;
}

// The full-screen pages' maker for the default display instrument, and
// the host that shows them one run at a time; both live as long as the
// frame.
DisplayDeviceFactory* makeDisplayDeviceFactory(MainFrame* frame) {
  DisplayModelFactory* models = frame ? frame->displayModelFactory() : nullptr;
  if (!models)
    return nullptr;
  auto* factory = new DisplayDeviceFactory(models);
  factory->setObjectName(QStringLiteral("gDisplayDeviceFactory"));
  return factory;
}

FullScreenStackedWidget* makeFullScreenStack(MainFrame* frame) {
  auto* factory = frame ? frame->pages().displayDeviceFactory.data() : nullptr;
  if (!factory)
    return nullptr;
  auto* host = new FullScreenStackedWidget(factory->models()->profileOptionsInfo(), factory, nullptr);
  host->setObjectName(QStringLiteral("_fullScreenStack"));
  return host;
}

// The measurement page over the frame's measurement model; the full-screen
// host made before it runs the pages and ends the run. Without a model
// there is no page.
DisplayMeasurementView* makeDisplayMeasurementView(MainFrame* frame) {
  auto* model = frame ? frame->pages().displayMeasurementModel.data() : nullptr;
  if (!model)
    return nullptr;
  auto* host = frame->pages().fullScreenStack.data();
  model->setHost(host);
  auto* view = new DisplayMeasurementView(model, host, nullptr);
  QPointer<MainFrame> owner(frame);
  view->setTestPatchesLookup(
      [owner]() -> QObject* { return owner ? owner->pages().displayTestPatchesModel.data() : nullptr; });
  view->setUniformityLookup([owner]() -> DisplayUniformityInfo* {
    auto* uniformity =
        owner ? owner->pages().displayUniformityMeasurementModel.data()
              : nullptr;
    return uniformity ? uniformity->info() : nullptr;
  });
  return view;
}

// ---- The display profile pages
// The options page over the model the frame has just made; without one
// there is no page. Its display choice reaches the run's uniformity
// settings.
DisplayProfileOptionsView* makeDisplayProfileOptionsView(MainFrame* frame) {
  auto* model = frame ? frame->pages().displayProfileOptionsModel.data()
                      : nullptr;
  if (!model)
    return nullptr;
  auto* view = new DisplayProfileOptionsView(model, nullptr);
  if (DisplayModelFactory* factory = frame->displayModelFactory())
    view->setUniformitySettings(factory->uniformityInfo());
  return view;
}

DisplayProfileSettingsView* makeDisplayProfileSettingsView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().displayProfileSettingsModel.data() : nullptr;
  if (!model)
    return nullptr;
  auto* view = new DisplayProfileSettingsView(model, nullptr);
  view->setObjectName(QStringLiteral("_displayProfileSettingsView"));
  return view;
}

// The profile page over the frame's profile model (no model, no page);
// leaving a display workflow asks this page and model about a missing
// profile.
DisplayIccProfileView* makeDisplayIccProfileView(MainFrame* frame) {
  auto* model = frame ? frame->pages().displayIccProfileModel.data() : nullptr;
  auto* view = model ? new DisplayIccProfileView(model, nullptr) : nullptr;
  WorkflowView::setDisplayLeaveCheck(IccProfileView::leaveCheck(view, model));
  return view;
}

DisplayQAMeasurementView* makeDisplayQAMeasurementView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().displayQAMeasurementModel.data() : nullptr;
  if (!model)
    return nullptr;
  auto* host = frame->pages().fullScreenStack.data();
  // A run is judged on the report page: its model learns the run's
  // conditions (the process-wide analysis model is the compare page's).
  model->setReportModel(frame->pages().qAReportModel.data());
  return new DisplayQAMeasurementView(model, host, nullptr);
}

// The display QA reference page over the frame's reference model and the
// process-wide CxF wrapper; the frame places it.
DisplayQAReferenceView* makeDisplayQAReferenceView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().displayQAReferenceModel.data() : nullptr;
  if (!model)
    return nullptr;
  auto* view = new DisplayQAReferenceView(model, CxfWrapper::instance(), nullptr);
  view->setObjectName(QStringLiteral("_displayQAReferenceView"));
  return view;
}

DisplayQATrendsView* makeDisplayQATrendsView(MainFrame* frame) {
  auto* model = frame ? frame->pages().displayQATrendsModel.data() : nullptr;
  return model ? new DisplayQATrendsView(model) : nullptr;
}

// ---- The printer measurement pages
DataSetView* makeDataSetViewA(MainFrame* frame) { return dataSetPage(frame, 1); }
DataSetView* makeDataSetViewB(MainFrame* frame) { return dataSetPage(frame, 2); }
// The printer measurement page, and the workflows binding it to their
// model at begin and finish.
MeasurementWidgetForm* makeMeasurementWidgetForm(MainFrame*) { return new MeasurementWidgetForm; }

// ---- The patch-set pages
// The viewer reads the program's lighting model.
PatchViewerWidget* makePatchViewerWidget(MainFrame* frame) {
  auto* lighting =
      frame ? qobject_cast<LightingParametersModel*>(frame->pages().lightingParametersModel.data()) : nullptr;
  return new PatchViewerWidget(lighting, 0);
}

// The printer patch-set page over the frame's patch set; a new patch count
// makes the printer profile page's profile name stale.
PatchSetView* makePatchSetView(MainFrame* frame) {
  auto* model = frame ? frame->pages().patchSetModel.data() : nullptr;
  if (!model) return nullptr;
  auto* view = new PatchSetView(model);
  view->setPrinterIccProfileModel(frame->pages().printerIccProfileModel);
  return view;
}

// The patch-set editor: one model over the process-wide CxF3 converter and
// one page over it, both for the program's lifetime.
PatchSetEditorModel* makePatchSetEditorModel(MainFrame*) {
  return new PatchSetEditorModel(CxfWrapper::instance());
}

PatchSetEditorView* makePatchSetEditorView(MainFrame* frame) {
  auto* model = frame ? frame->pages().patchSetEditorModel.data() : nullptr;
  if (!model) return nullptr;
  auto* view = new PatchSetEditorView(model);
  view->setObjectName(QStringLiteral("_patchSetEditorView"));
  return view;
}

// ---- The printer profile pages
// The profile page over the frame's profile model (no model, no page);
// leaving the printer workflow asks this page and model about a missing
// profile.
PrinterIccProfileView* makePrinterIccProfileView(MainFrame* frame) {
  auto* model = frame ? frame->pages().printerIccProfileModel.data() : nullptr;
  auto* view = model ? new PrinterIccProfileView(model, nullptr) : nullptr;
  WorkflowView::setPrinterLeaveCheck(IccProfileView::leaveCheck(view, model));
  return view;
}

// The lighting page over the program's lighting model, plotting in mode 2.
LightingParametersView* makeLightingParametersView(MainFrame* frame) {
  auto* model = frame ? frame->pages().lightingParametersModel.data() : nullptr;
  return model ? new LightingParametersView(model, nullptr, 2) : nullptr;
}

// The settings pages of the printer workflows and of the transmissive
// workflow, each over its own settings model.
PrinterProfileSettingsView* makePrinterProfileSettingsView(MainFrame* frame) {
  return profileSettingsPage(frame, &FramePages::printerProfileSettingsModel);
}
PrinterProfileSettingsView* makeTransmissiveProfileSettingsView(MainFrame* frame) {
  return profileSettingsPage(frame, &FramePages::transmissiveProfileSettingsModel);
}

// The REZ page over the program's REZ and measurement models.
REZParametersView* makeRezParametersView(MainFrame* frame) {
  auto* model = frame ? frame->pages().rezParametersModel.data() : nullptr;
  return model ? new REZParametersView(frame->pages().measurementModel.data(), model)
               : nullptr;
}

// ---- The printing and print-QA pages
// The linearisation page over the printer measurement model the printer
// pages share.
LinearizationView* makeLinearizationView(MainFrame* frame) {
  auto* model = frame ? frame->pages().measurementModel.data() : nullptr;
  return model ? new LinearizationView(model) : nullptr;
}

// The proof step: one model for the program's life and its page.
HoleyCheckerModel* makeHoleyCheckerModel(MainFrame*) {
  return new HoleyCheckerModel(CxfWrapper::instance());
}

HoleyCheckerView* makeHoleyCheckerView(MainFrame* frame) {
  auto* model = frame ? frame->pages().holeyCheckerModel.data() : nullptr;
  if (!model) return nullptr;
  return new HoleyCheckerView(model);
}

BrioTestChartView* makeBrioTestChartView(MainFrame* frame) {
  auto* patchSet = frame ? frame->pages().brioPatchSetModel.data() : nullptr;
  auto* chart = frame ? frame->pages().testChartModel.data() : nullptr;
  if (!patchSet || !chart) return nullptr;
  return new BrioTestChartView(patchSet, chart);
}

// The control-wedge and reference steps of print QA over the frame's
// print-QA model.
PatchWedgeView* makePatchWedgeView(MainFrame* frame) {
  auto* model = frame ? frame->pages().referenceQASettingsModel.data() : nullptr;
  if (!model) return nullptr;
  return new PatchWedgeView(model, frame->pages().assetsModel,
                            frame->pages().measurementModel,
                            frame->pages().testChartModel);
}

ReferenceQASettingsView* makeReferenceQASettingsView(MainFrame* frame) {
  auto* model = frame ? frame->pages().referenceQASettingsModel.data() : nullptr;
  if (!model) return nullptr;
  return new ReferenceQASettingsView(model, frame->pages().assetsModel,
                                     frame->pages().measurementModel);
}

// ---- The scanner pages
ScannerLoadTargetView* makeScannerLoadTargetView(MainFrame*) {
  gScannerLoadTargetView = new ScannerLoadTargetView();
  return gScannerLoadTargetView;
}

ScannerTargetView* makeScannerTargetView(MainFrame*) {
  gScannerTargetView = new ScannerTargetView();
  return gScannerTargetView;
}

ScannerReferenceView* makeScannerReferenceView(MainFrame*) {
  gScannerReferenceView = new ScannerReferenceView();
  return gScannerReferenceView;
}

// The frame's own scanner profile model and the profile page over it, made
// once for the run; a scanner workflow current meanwhile hands the page its
// own model.
ScannerIccProfileModel* makeScannerIccProfileModel(MainFrame*) {
  gScannerIccProfileModel = new ScannerIccProfileModel();
  return gScannerIccProfileModel;
}

ScannerIccProfileView* makeScannerIccProfileView(MainFrame* frame) {
  auto* model = frame ? frame->pages().scannerIccProfileModel.data() : nullptr;
  if (!model)
    model = gScannerIccProfileModel;
  if (!model)
    return nullptr;
  auto* page = new ScannerIccProfileView(model, frame);
  gScannerIccProfileView = page;
  if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
    page->setModel(&workflow->profileModel());
  return page;
}

// ---- The film pages
// The first film chart page over the frame's first chart model.
TransmissiveTestChartView* makeTransmissiveTestChartView(MainFrame* frame) {
  auto* model = frame ? frame->pages().transmissiveTestChartModel.data() : nullptr;
  return new TransmissiveTestChartView(model, frame);
}

// The scanning-table film workflow, the first object the frame makes; it
// makes its own pages when a step of it is first shown.
Tarvo3TransmissiveWorkflow* makeTarvo3TransmissiveWorkflow(MainFrame* frame) {
  if (!frame) return nullptr;
  return new Tarvo3TransmissiveWorkflow(tableWorkflowModels(frame->modelFactory()), frame, [frame] {
    return frame->pages().lightingParametersModel;
  });
}

// The film chart measurement page (TransmissiveMeasurement1 and 2) over the film
// workflow's one measurement model, with a status panel of its own that it
// keeps informed but never shows.
TransmissiveMeasurementView* makeTransmissiveMeasurementView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().transmissiveMeasurementModel.data() : nullptr;
  return model ? new TransmissiveMeasurementView(new ZaDav3DeviceStatusControl(nullptr), model, frame) : nullptr;
}

// The second film chart page over the frame's second chart model and the
// film workflow's profile settings, which its generator reads.
TransmissiveTestChart2View* makeTransmissiveTestChart2View(MainFrame* frame) {
  auto* model = frame ? frame->pages().transmissiveTestChartModel2.data() : nullptr;
  auto* settings =
      frame ? frame->pages().transmissiveProfileSettingsModel.data() : nullptr;
  return new TransmissiveTestChart2View(model, settings, frame);
}

TransmissivePrinterIccProfileView* makeTransmissiveIccProfileView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().transmissiveIccProfileModel.data()
            : nullptr;
  return model ? new TransmissivePrinterIccProfileView(model, nullptr) : nullptr;
}

// ---- The light box of the handheld film workflow.
// The viewing light-box page over the frame's viewing lighting model, with
// a status panel of its own that goes with the page.
TransmissiveViewingBacklightMeasurementView* makeViewingBacklightMeasurementView(MainFrame* frame) {
  auto* lighting = frame ? frame->pages().viewingLightingModel.data() : nullptr;
  auto* panel = new ZaDav3DeviceStatusControl(nullptr);
  auto* page = new TransmissiveViewingBacklightMeasurementView(panel, lighting, frame);
  panel->setParent(page);
  panel->hide();
  return page;
}

// The light-box page over the film workflow's one measurement model, with
// a status panel of its own that it keeps informed but never shows.
BacklightMeasurementView* makeBacklightMeasurementView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().transmissiveMeasurementModel.data() : nullptr;
  return model ? new BacklightMeasurementView(new ZaDav3DeviceStatusControl(nullptr), model, frame) : nullptr;
}

// ---- The uniformity pages
DisplayUniformitySelectView* makeDisplayUniformitySelectView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().displayUniformitySelectModel.data() : nullptr;
  if (!model)
    return nullptr;
  auto* view = new DisplayUniformitySelectView(model, nullptr);
  view->setObjectName(QStringLiteral("_displayUniformitySelectView"));
  return view;
}

// The results page over its model and the process-wide uniformity model
// the result files are read into.
DisplayUniformityResultsView* makeDisplayUniformityResultsView(MainFrame* frame) {
  auto* model =
      frame ? frame->pages().displayUniformityResultsModel.data() : nullptr;
  auto* files = frame ? frame->pages().displayUniformityMeasurementModel.data()
                      : nullptr;
  if (!model || !files)
    return nullptr;
  return new DisplayUniformityResultsView(model, files, nullptr);
}

// The measuring page over the process-wide uniformity model and the
// full-screen host; without the model there is no page.
DisplayUniformityMeasurementView* makeDisplayUniformityMeasurementView(MainFrame* frame) {
  auto* model = frame ? frame->pages().displayUniformityMeasurementModel.data()
                      : nullptr;
  if (!model)
    return nullptr;
  auto* host = frame->pages().fullScreenStack.data();
  return new DisplayUniformityMeasurementView(model, host, nullptr);
}

} // namespace framepages
