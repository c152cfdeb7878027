#include "app/MainFrame.h"
#include "analysis/DataAnalysisView.h"
#include "app/DisplayDeviceFactory.h"
#include "app/FullScreenStackedWidget.h"
#include "assets/AssetView.h"
#include "assets/WorkflowAssetView.h"
#include "charts/ControlWedgeView.h"
#include "charts/TestChartView.h"
#include "devicelink/LanternaCalTestChartView.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/SelectProfilesView.h"
#include "display/DisplayMeasurementView.h"
#include "display/DisplayPatchSetView.h"
#include "display/QuitDisplayHandler.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "displayprofile/DisplayProfileSettingsView.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "displayprofile/DisplayQATrendsView.h"
#include "measurement/DataSetView.h"
#include "measurement/MeasurementWidgetForm.h"
#include "patchsets/PatchSetEditorModel.h"
#include "patchsets/PatchSetEditorView.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/LightingParametersView.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "printerprofile/REZParametersView.h"
#include "printing/BrioTestChartView.h"
#include "printing/HoleyCheckerModel.h"
#include "printing/HoleyCheckerView.h"
#include "printing/LinearizationView.h"
#include "printing/PatchWedgeView.h"
#include "printing/ReferenceQASettingsView.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/ScannerTargetView.h"
#include "transmissive/BacklightMeasurementView.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "transmissive/TransmissiveTestChart2View.h"
#include "transmissive/TransmissiveTestChartView.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "uniformity/DisplayUniformityMeasurementView.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "uniformity/DisplayUniformitySelectView.h"

#include "assets/AssetsModel.h"
#include "app/Customization.h"
#include "core/Product.h"
#include "analysis/DataAnalysisModel.h"
#include "measurement/DefinePatchChartView.h"
#include "display/DisplayMeasurementModel.h"
#include "app/DisplayModelFactory.h"
#include "app/LandingsView.h"
#include "devicelink/LinkProfileModel.h"
#include "measurement/MeasurementModel.h"
#include "app/ModelFactory.h"
#include "patchsets/PatchSetModel.h"
#include "printerprofile/REZParametersModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "uniformity/DisplayUniformityPageModel.h"
#include "workflow/WorkFlow.h"

#include <QWidget>

// Each page comes from its maker (MainFramePageMakers.h) at its place in the
// order below, over what was made before it; the models the factories make
// are theirs, made only through the factories.

void MainFrame::createPrinterViews(ModelFactory* factory, DisplayQAReferenceInfo* displayQAReference) {
  using M = ModelFactory::Model;
  auto fromFactory = [this, factory](const QString& role, M model, QObject* chartModel = nullptr,
                                     bool owned = true) -> QObject* {
    QObject* object = factory ? factory->createObject(model, chartModel) : nullptr;
    addPage(role, object, owned);
    return object;
  };
  if (QObject* assets = fromFactory(QStringLiteral("_assetsModel"), M::Assets)) {
    // The browser first, then the picker, over the same catalogue.
    auto* catalogue = qobject_cast<AssetsModel*>(assets);
    if (auto* browser = pageAs<AssetView>(QStringLiteral("_assetView"))) browser->setAssetsModel(catalogue);
    if (auto* picker = pageAs<WorkflowAssetView>(QStringLiteral("_savedWorkflowView"))) picker->setAssetsModel(catalogue);
  }
  gLandingsView = new LandingsView;
  addPage(QStringLiteral("gLandingsView"), gLandingsView);

  ReferenceQASettingsModel* referenceQA = factory ? factory->createReferenceQASettingsModel() : nullptr;
  addPage(QStringLiteral("gReferenceQASettingsModel"), referenceQA);
  // The process-wide print-QA model the documents and the comparison grid
  // ask; it leaves that place when it is destroyed.
  if (referenceQA) ReferenceQASettingsModel::setInstance(referenceQA);
  QObject* testChartModel = fromFactory(QStringLiteral("gTestChartModel"), M::TestChart);
  // The process-wide patch set, into which the chart model loads the
  // profile an optimisation chart names.
  if (auto* patchSet = qobject_cast<PatchSetModel*>(fromFactory(QStringLiteral("gPatchSetModel"), M::PatchSet)))
    PatchSetModel::setInstance(patchSet);
  fromFactory(QStringLiteral("gTransmissivePatchSetModel"), M::TransmissivePatchSet);
  keepPage(QStringLiteral("_testChartView"), framepages::makeTestChartView(this));
  keepPage(QStringLiteral("_controlWedgeView"), framepages::makeControlWedgeView(this));

  gMeasurementModel = factory ? factory->measurementModel() : nullptr;
  addPage(QStringLiteral("gMeasurementModel"), gMeasurementModel, false);

  // The printer pages are made while printer profiling is the current kind.
  WorkFlow::createInstance(6);

  keepPage(QStringLiteral("gMeasurementWidgetForm"), framepages::makeMeasurementWidgetForm(this));
  keepPage(QStringLiteral("_linearizationView"), framepages::makeLinearizationView(this));
  fromFactory(QStringLiteral("gLightingParametersModel"), M::LightingParameters);
  keepPage(QStringLiteral("_lightingParametersView"), framepages::makeLightingParametersView(this));
  fromFactory(QStringLiteral("gPrinterProfileSettingsModel"), M::PrinterProfileSettings);
  keepPage(QStringLiteral("_printerProfileSettingsView"), framepages::makePrinterProfileSettingsView(this));
  // Over the test-chart model's chart record.
  fromFactory(QStringLiteral("gTransmissiveProfileSettingsModel"), M::PrinterProfileSettings, testChartModel);
  keepPage(QStringLiteral("_transmissiveProfileSettingsView"), framepages::makeTransmissiveProfileSettingsView(this));

  gREZParametersModel = factory ? factory->createREZParametersModel() : nullptr;
  addPage(QStringLiteral("gRezParametersModel"), gREZParametersModel);
  keepPage(QStringLiteral("_rezParametersView"), framepages::makeRezParametersView(this));
  fromFactory(QStringLiteral("gPrinterIccProfileModel"), M::PrinterIccProfile);
  keepPage(QStringLiteral("gPrinterIccProfileView"), framepages::makePrinterIccProfileView(this));
  fromFactory(QStringLiteral("gTransmissiveIccProfileModel"), M::TransmissivePrinterIccProfile);
  keepPage(QStringLiteral("gTransmissiveIccProfileView"), framepages::makeTransmissiveIccProfileView(this));
  keepPage(QStringLiteral("_patchWedgeView"), framepages::makePatchWedgeView(this));
  keepPage(QStringLiteral("gReferenceQASettingsView"), framepages::makeReferenceQASettingsView(this));
  fromFactory(QStringLiteral("_createProfileWorkflowModel"), M::CreateProfileWorkflow);
  keepPage(QStringLiteral("_holeyCheckerModel"), framepages::makeHoleyCheckerModel(this));
  keepPage(QStringLiteral("_holeyCheckerView"), framepages::makeHoleyCheckerView(this));
  keepPage(QStringLiteral("_patchSetEditorModel"), framepages::makePatchSetEditorModel(this));
  keepPage(QStringLiteral("_patchSetEditorView"), framepages::makePatchSetEditorView(this));

  // The QA report tool and the data compare tool: two analysis pages over
  // two models made alike.
  TestChartInfo* measuredChart = gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr;
  PrinterQAInfo* printerQA = factory ? &factory->printerQAInfo() : nullptr;
  auto* qaReport = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  addPage(QStringLiteral("gQAReportModel"), qaReport);
  if (DataAnalysisView* view = keepPage(QStringLiteral("gQAReportView"), framepages::makeQAReportView(this))) {
    view->setPageTitle(tr("QA Report Tool"));
    view->setReportMode(1);
    view->resetDataSetLabel();
    if (auto* analyze = view->findChild<QWidget*>(QStringLiteral("_AnalyzeButton"))) analyze->hide();
    view->setSecondDataSetShown(false);
  }
  auto* dataCompare = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  addPage(QStringLiteral("gDataCompareModel"), dataCompare);
  DataAnalysisModel::setInstance(dataCompare);
  if (DataAnalysisView* view = keepPage(QStringLiteral("gDataCompareView"), framepages::makeDataCompareView(this))) {
    view->resetDataSetLabel();
    view->setSecondDataSetShown(true);
    view->setPageTitle(tr("Data Compare Tool"));
    view->setReportMode(0);
    if (auto* analyze = view->findChild<QWidget*>(QStringLiteral("_AnalyzeButton"))) analyze->show();
  }
  keepPage(QStringLiteral("_dataSetViewA"), framepages::makeDataSetViewA(this));
  keepPage(QStringLiteral("_dataSetViewB"), framepages::makeDataSetViewB(this));

  gDefinePatchChartView = new DefinePatchChartView;
  addPage(QStringLiteral("gDefinePatchChartView"), gDefinePatchChartView);

  // The patch-set page may have been made again by the step switching; it
  // is made, and wired, only once.
  if (!page(QStringLiteral("gPatchSetView"))) {
    keepPage(QStringLiteral("gPatchSetView"), framepages::makePatchSetView(this));
    connectPatchSetView();
  }

  fromFactory(QStringLiteral("gTransmissiveTestChartModel"), M::TransmissiveTestChart);
  fromFactory(QStringLiteral("gTransmissiveTestChartModel2"), M::TransmissiveTestChart);
  // The film chart pages, like the light-box and transmissive measurement
  // pages below, are children of the window and stay hidden until a step
  // shows them.
  for (QWidget* widget : std::initializer_list<QWidget*>{keepPage(QStringLiteral("_transmissiveTestChartView"), framepages::makeTransmissiveTestChartView(this)), keepPage(QStringLiteral("_transmissiveTestChart2View"), framepages::makeTransmissiveTestChart2View(this))})
    if (widget) widget->hide();
  // The model factory's single instance: the factory keeps it.
  fromFactory(QStringLiteral("gTransmissiveMeasurementModel"), M::TransmissiveMeasurement, nullptr, false);
  for (QWidget* widget : std::initializer_list<QWidget*>{keepPage(QStringLiteral("_backlightMeasurementView"), framepages::makeBacklightMeasurementView(this)), keepPage(QStringLiteral("_transmissiveMeasurementView"), framepages::makeTransmissiveMeasurementView(this))})
    if (widget) widget->hide();
  fromFactory(QStringLiteral("_viewingLightingModel"), M::LightingParameters);
  if (QWidget* widget = keepPage(QStringLiteral("_viewingBacklightMeasurementView"), framepages::makeViewingBacklightMeasurementView(this)))
    widget->hide();
}

QObject* MainFrame::addDisplayModel(const QString& role, QObject* model, bool owned) {
  addPage(role, model, owned);
  return model;
}

void MainFrame::createDisplayViews(DisplayModelFactory* displayFactory) {
  DisplayModelFactory* df = displayFactory;
  addDisplayModel(QStringLiteral("gDisplayProfileOptionsModel"), df ? df->createProfileOptionsModel() : nullptr);

  // The display pages, and everything after them, are made while projector
  // profiling is the current kind; it stays current until a workflow starts.
  WorkFlow::createInstance(2);

  if (DisplayProfileOptionsView* options =
          keepPage(QStringLiteral("_displayProfileOptionsView"), framepages::makeDisplayProfileOptionsView(this))) {
    // The page follows the window when it moves (a signal passed on as one).
    connect(this, &MainFrame::sgMoveApplication, options, &DisplayProfileOptionsView::sgMoveMainFrame);
  }
  addDisplayModel(QStringLiteral("_displayQAPatchesModel"), df ? df->measureQAPatchesModel() : nullptr, false);
  keepPage(QStringLiteral("gDisplayDeviceFactory"), framepages::makeDisplayDeviceFactory(this));
  addDisplayModel(QStringLiteral("gDisplayTestPatchesModel"), df ? df->measureTestPatchesModel() : nullptr, false);
  keepPage(QStringLiteral("_fullScreenStack"), framepages::makeFullScreenStack(this));
  QObject* measurement =
      addDisplayModel(QStringLiteral("gDisplayMeasurementModel"), df ? df->createMeasurementModel() : nullptr);
  // The uniformity correction hands over this run's primaries.
  if (DisplayUniformityPageModel* uniformityPage = df ? df->uniformityPageModel() : nullptr)
    uniformityPage->setMeasurementModel(qobject_cast<DisplayMeasurementModel*>(measurement));
  keepPage(QStringLiteral("_displayMeasurementView"), framepages::makeDisplayMeasurementView(this));
  addDisplayModel(QStringLiteral("_displayPatchSetModel"), df ? df->createPatchSetModel() : nullptr);
  keepPage(QStringLiteral("_displayPatchSetView"), framepages::makeDisplayPatchSetView(this));
  addDisplayModel(QStringLiteral("_displayProfileSettingsModel"), df ? df->createProfileSettingsModel() : nullptr);
  keepPage(QStringLiteral("_displayProfileSettingsView"), framepages::makeDisplayProfileSettingsView(this));
  addDisplayModel(QStringLiteral("gDisplayIccProfileModel"), df ? df->createIccProfileModel() : nullptr);
  keepPage(QStringLiteral("gDisplayIccProfileView"), framepages::makeDisplayIccProfileView(this));
  addDisplayModel(QStringLiteral("gDisplayQAReferenceModel"), df ? df->createQAReferenceModel() : nullptr);
  keepPage(QStringLiteral("_displayQAReferenceView"), framepages::makeDisplayQAReferenceView(this));
  addDisplayModel(QStringLiteral("_displayQAMeasurementModel"), df ? df->qaMeasurementModel() : nullptr, false);
  keepPage(QStringLiteral("_displayQAMeasurementView"), framepages::makeDisplayQAMeasurementView(this));
  addDisplayModel(QStringLiteral("_displayQATrendsModel"), df ? df->createQATrendsModel() : nullptr);
  keepPage(QStringLiteral("_displayQATrendsView"), framepages::makeDisplayQATrendsView(this));
  addDisplayModel(QStringLiteral("_displayUniformitySelectModel"), df ? df->createUniformitySelectModel() : nullptr);
  keepPage(QStringLiteral("_displayUniformitySelectView"), framepages::makeDisplayUniformitySelectView(this));
  addDisplayModel(QStringLiteral("gDisplayUniformityMeasurementModel"),
                  df ? df->createUniformityMeasurementModel() : nullptr);
  keepPage(QStringLiteral("_displayUniformityMeasurementView"), framepages::makeDisplayUniformityMeasurementView(this));
  addDisplayModel(QStringLiteral("_displayUniformityResultsModel"), df ? df->createUniformityResultsModel() : nullptr);
  keepPage(QStringLiteral("_displayUniformityResultsView"), framepages::makeDisplayUniformityResultsView(this));
  addDisplayModel(QStringLiteral("_displayWorkflowModel"), df ? df->createWorkflowModel(measurement) : nullptr);
  keepPage(QStringLiteral("_quitDisplayHandler"), framepages::makeQuitDisplayHandler(this));
}

void MainFrame::createLinkProfileViews(ModelFactory* factory) {
  keepPage(QStringLiteral("gSourceProfilesView"), framepages::makeSourceProfilesView(this));
  keepPage(QStringLiteral("gDestinationProfilesView"), framepages::makeDestinationProfilesView(this));
  keepPage(QStringLiteral("gLinkProfileSettingsView"), framepages::makeLinkProfileSettingsView(this));
  addPage(QStringLiteral("_linkProfileModel"), new LinkProfileModel);
  keepPage(QStringLiteral("gLinkProfileView"), framepages::makeLinkProfileView(this));
  if (!Product::isLanternaEdition()) return;
  auto fromFactory = [this, factory](const QString& role, ModelFactory::Model model) {
    addPage(role, factory ? factory->createObject(model) : nullptr);
  };
  if (!page(QStringLiteral("gTestChartModel"))) fromFactory(QStringLiteral("gTestChartModel"), ModelFactory::Model::TestChart);
  if (!page(QStringLiteral("_brioPatchSetModel")))
    fromFactory(QStringLiteral("_brioPatchSetModel"), ModelFactory::Model::BrioPatchSet);
  keepPage(QStringLiteral("_brioTestChartView"), framepages::makeBrioTestChartView(this));
  keepPage(QStringLiteral("_lanternaCalTestChartView"), framepages::makeLanternaCalTestChartView(this));
}

void MainFrame::createScannerViews() {
  if (!page(QStringLiteral("gScannerLoadTargetView"))) keepPage(QStringLiteral("gScannerLoadTargetView"), framepages::makeScannerLoadTargetView(this));
  if (!page(QStringLiteral("gScannerReferenceView"))) keepPage(QStringLiteral("gScannerReferenceView"), framepages::makeScannerReferenceView(this));
  if (!page(QStringLiteral("_scannerTargetView"))) keepPage(QStringLiteral("_scannerTargetView"), framepages::makeScannerTargetView(this));
  // The profile model is made only together with its page.
  if (!page(QStringLiteral("gScannerIccProfileView"))) {
    keepPage(QStringLiteral("gScannerIccProfileModel"), framepages::makeScannerIccProfileModel(this));
    keepPage(QStringLiteral("gScannerIccProfileView"), framepages::makeScannerIccProfileView(this));
  }
}
