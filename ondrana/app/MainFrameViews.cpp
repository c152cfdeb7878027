/*
 * Makes the window's pages and the models behind them, in printer, display, link-profile and
 * scanner groups, and takes them down again. Each object goes through keepPage() into its member
 * of the page table, where the step switching finds it. Models are mostly made just before the
 * page that belongs to them, and some objects are handed directly to later ones, so the order of
 * the calls matters. An ownership flag separates what the frame deletes from what a factory keeps.
 * Teardown clears the shared pointers first, then deletes named pages in a fixed order, then
 * sweeps up the rest.
 */
#include "app/MainFrame.h"
#include "app/MainFramePageMakers.h"
#include "app/HelpView.h"
#include "assets/InfoView.h"
#include "assets/launcher/LauncherUI.h"
#include "charts/EasyModePrinterSelectView.h"
#include "charts/TestChartModel.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayWorkflowModel.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/PatchViewerWidget.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printing/BrioPatchSetModel.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformitySelectModel.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"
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
  // FRAME_PAGE supplies the first two arguments, the entry's name and its member in the page
  // table, so a call here reads as "this member, from this kind of model". chartModel is for a
  // model that must work over another one's chart record; owned is false when the factory keeps
  // the object.
  auto fromFactory = [this, factory](const char* name, auto member, M model, QObject* chartModel = nullptr,
                                     bool owned = true) -> QObject* {
    // Without a factory a null object goes to keepPage(), so the code that uses the result tests
    // it or casts it first. The result is a plain QObject, and a caller that needs the real type
    // uses qobject_cast, which passes null through.
    return keepPage(name, member, factory ? factory->createObject(model, chartModel) : nullptr, owned);
  };
  if (QObject* assets = fromFactory(FRAME_PAGE(assetsModel), M::Assets)) {
    // The browser first, then the picker, over the same catalogue.
    auto* catalogue = qobject_cast<AssetsModel*>(assets);
    // Neither view is made here: both are looked up in the page table, and one that is not there
    // is passed over. They must therefore be in the table before this function runs, or they get
    // no catalogue from it.
    if (auto* browser = _pages.assetView.data()) browser->setAssetsModel(catalogue);
    if (auto* picker = _pages.savedWorkflowView.data()) picker->setAssetsModel(catalogue);
  }
  // The global and the page table name the same object. The global is set first, so it is already
  // valid while keepPage() runs.
  gLandingsView = new LandingsView;
  keepPage(FRAME_PAGE(landingsView), gLandingsView);

  // This model has a typed factory call of its own, so it can be handed to setInstance() below
  // without a cast.
  ReferenceQASettingsModel* referenceQA = factory ? factory->createReferenceQASettingsModel() : nullptr;
  keepPage(FRAME_PAGE(referenceQASettingsModel), referenceQA);
  // The process-wide print-QA model the documents and the comparison grid
  // ask; it leaves that place when it is destroyed.
  if (referenceQA) ReferenceQASettingsModel::setInstance(referenceQA);
  // The result is held in a local because the film profile settings model further down is made
  // over this same chart model. It is null when there is no factory, and that null is then passed
  // on as the chart model.
  QObject* testChartModel = fromFactory(FRAME_PAGE(testChartModel), M::TestChart);
  // The process-wide patch set, into which the chart model loads the
  // profile an optimisation chart names.
  if (auto* patchSet = qobject_cast<PatchSetModel*>(fromFactory(FRAME_PAGE(patchSetModel), M::PatchSet)))
    PatchSetModel::setInstance(patchSet);
  // The film patch set is kept in its own member and is not passed to setInstance(), so the
  // process-wide patch set stays the one made just above.
  fromFactory(FRAME_PAGE(transmissivePatchSetModel), M::TransmissivePatchSet);
  keepPage(FRAME_PAGE(testChartView), framepages::makeTestChartView(this));
  keepPage(FRAME_PAGE(controlWedgeView), framepages::makeControlWedgeView(this));

  // The global is set before the measurement page is made, and the two analysis models further
  // down read their chart record through it. Moving this assignment below them would give them a
  // null record.
  gMeasurementModel = factory ? factory->measurementModel() : nullptr;
  // The last argument is false because the factory hands out a model it keeps itself; the frame
  // lists it but must not delete it.
  keepPage(FRAME_PAGE(measurementModel), gMeasurementModel, false);

  // The printer pages are made while printer profiling is the current kind.
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);

  keepPage(FRAME_PAGE(measurementWidgetForm), framepages::makeMeasurementWidgetForm(this));
  keepPage(FRAME_PAGE(linearizationView), framepages::makeLinearizationView(this));
  fromFactory(FRAME_PAGE(lightingParametersModel), M::LightingParameters);
  keepPage(FRAME_PAGE(lightingParametersView), framepages::makeLightingParametersView(this));
  // This kind of model is asked for twice: here without a chart model, for the printer settings
  // page, and again below with the test-chart model, for the film settings page. Each result has
  // its own member, so the two pages do not share an entry.
  fromFactory(FRAME_PAGE(printerProfileSettingsModel), M::PrinterProfileSettings);
  keepPage(FRAME_PAGE(printerProfileSettingsView), framepages::makePrinterProfileSettingsView(this));
  // Over the test-chart model's chart record.
  fromFactory(FRAME_PAGE(transmissiveProfileSettingsModel), M::PrinterProfileSettings, testChartModel);
  keepPage(FRAME_PAGE(transmissiveProfileSettingsView), framepages::makeTransmissiveProfileSettingsView(this));

  // Kept in a global as well as in the page table; deleteMadePages() clears the global before the
  // model goes.
  gREZParametersModel = factory ? factory->createREZParametersModel() : nullptr;
  keepPage(FRAME_PAGE(rezParametersModel), gREZParametersModel);
  keepPage(FRAME_PAGE(rezParametersView), framepages::makeRezParametersView(this));
  // The printer and film profile models have separate members because onPrinterProfileLoaded()
  // chooses between them by workflow kind: the two transmissive kinds read
  // transmissiveIccProfileModel, and other kinds read this one.
  fromFactory(FRAME_PAGE(printerIccProfileModel), M::PrinterIccProfile);
  keepPage(FRAME_PAGE(printerIccProfileView), framepages::makePrinterIccProfileView(this));
  fromFactory(FRAME_PAGE(transmissiveIccProfileModel), M::TransmissivePrinterIccProfile);
  keepPage(FRAME_PAGE(transmissiveIccProfileView), framepages::makeTransmissiveIccProfileView(this));
  // onPrinterQAWorkflowRead() comes back to this page through the table and fills its wedge list
  // if the list is still empty. mayPassStep() likewise asks the reference page made next whether a
  // reference is there.
  keepPage(FRAME_PAGE(patchWedgeView), framepages::makePatchWedgeView(this));
  keepPage(FRAME_PAGE(referenceQASettingsView), framepages::makeReferenceQASettingsView(this));
  fromFactory(FRAME_PAGE(createProfileWorkflowModel), M::CreateProfileWorkflow);
  keepPage(FRAME_PAGE(holeyCheckerModel), framepages::makeHoleyCheckerModel(this));
  keepPage(FRAME_PAGE(holeyCheckerView), framepages::makeHoleyCheckerView(this));
  keepPage(FRAME_PAGE(patchSetEditorModel), framepages::makePatchSetEditorModel(this));
  keepPage(FRAME_PAGE(patchSetEditorView), framepages::makePatchSetEditorView(this));

  // The QA report tool and the data compare tool: two analysis pages over
  // two models made alike.
  TestChartInfo* measuredChart = gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr;
  // This is the address of a record inside the factory, not a copy. The two analysis models
  // receive that pointer, which is why the factory has to outlive them.
  PrinterQAInfo* printerQA = factory ? &factory->printerQAInfo() : nullptr;
  // Both analysis models get the same four arguments, so they work over the same measured chart,
  // print-QA record and display reference. The chart pointer was read once, above: assigning
  // another model to gMeasurementModel later does not change what was passed here.
  auto* qaReport = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  keepPage(FRAME_PAGE(qAReportModel), qaReport);
  // The same kind of page serves both tools, and the calls below make the difference. The report
  // page gets mode 1, no second data set and a hidden analyse button; the compare page gets mode
  // 0, the second data set and a visible button. A change to one block usually needs its
  // counterpart in the other.
  if (DataAnalysisView* view = keepPage(FRAME_PAGE(qAReportView), framepages::makeQAReportView(this))) {
    view->setPageTitle(tr("QA Report Tool"));
    view->setReportMode(1);
    view->resetDataSetLabel();
    // The button is found by its object name in the form. If the form renames it, the lookup gives
    // null and the button simply keeps the visibility it had, without any error.
    if (auto* analyze = view->findChild<QWidget*>(QStringLiteral("_AnalyzeButton"))) analyze->hide();
    view->setSecondDataSetShown(false);
  }
  auto* dataCompare = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  keepPage(FRAME_PAGE(dataCompareModel), dataCompare);
  // Of the two models, the compare model is the process-wide one. deleteMadePages() compares the
  // instance with this member before it clears it.
  DataAnalysisModel::setInstance(dataCompare);
  if (DataAnalysisView* view = keepPage(FRAME_PAGE(dataCompareView), framepages::makeDataCompareView(this))) {
    view->resetDataSetLabel();
    view->setSecondDataSetShown(true);
    view->setPageTitle(tr("Data Compare Tool"));
    view->setReportMode(0);
    if (auto* analyze = view->findChild<QWidget*>(QStringLiteral("_AnalyzeButton"))) analyze->show();
  }
  keepPage(FRAME_PAGE(dataSetViewA), framepages::makeDataSetViewA(this));
  keepPage(FRAME_PAGE(dataSetViewB), framepages::makeDataSetViewB(this));

  // The page is published in the global as well; deleteMadePages() clears the global before the
  // page is deleted.
  gDefinePatchChartView = new DefinePatchChartView;
  keepPage(FRAME_PAGE(definePatchChartView), gDefinePatchChartView);

  // The patch-set page may have been made again by the step switching; it
  // is made, and wired, only once.
  if (!_pages.patchSetView) {
    // The same two steps as in remakePatchSetView(), in the same order: the page is in the table
    // before it is connected.
    keepPage(FRAME_PAGE(patchSetView), framepages::makePatchSetView(this));
    connectPatchSetView();
  }

  // Two models of the same kind, one for each of the two film charts, so that each chart has its
  // own entry in the table. Both are asked for before either chart page is made.
  fromFactory(FRAME_PAGE(transmissiveTestChartModel), M::TransmissiveTestChart);
  fromFactory(FRAME_PAGE(transmissiveTestChartModel2), M::TransmissiveTestChart);
  // The film chart pages, like the light-box and transmissive measurement
  // pages below, are children of the window and stay hidden until a step
  // shows them.
  for (QWidget* widget : std::initializer_list<QWidget*>{keepPage(FRAME_PAGE(transmissiveTestChartView), framepages::makeTransmissiveTestChartView(this)), keepPage(FRAME_PAGE(transmissiveTestChart2View), framepages::makeTransmissiveTestChart2View(this))})
    if (widget) widget->hide();
  // The model factory's single instance: the factory keeps it.
  fromFactory(FRAME_PAGE(transmissiveMeasurementModel), M::TransmissiveMeasurement, nullptr, false);
  // The elements of a braced list are evaluated from left to right, so the light-box page is made
  // and kept before work on the measurement page begins. Function arguments would not guarantee
  // that order. A maker that gives null is passed over by the test in the loop.
  for (QWidget* widget : std::initializer_list<QWidget*>{keepPage(FRAME_PAGE(backlightMeasurementView), framepages::makeBacklightMeasurementView(this)), keepPage(FRAME_PAGE(transmissiveMeasurementView), framepages::makeTransmissiveMeasurementView(this))})
    if (widget) widget->hide();
  // The kind of model already used for lightingParametersModel is asked for again, so that the
  // viewing-light page has an entry apart from the one of the lighting page.
  fromFactory(FRAME_PAGE(viewingLightingModel), M::LightingParameters);
  if (QWidget* widget = keepPage(FRAME_PAGE(viewingBacklightMeasurementView), framepages::makeViewingBacklightMeasurementView(this)))
    widget->hide();
}

// Fills the display part of the page table. Results of the factory's create calls are handed to
// the frame to own; the two patch models and the QA measurement model are kept with false, because
// the factory holds on to them. Without a factory the model entries get null, while the page
// makers are still called.
void MainFrame::createDisplayViews(DisplayModelFactory* displayFactory) {
  DisplayModelFactory* df = displayFactory;
  keepPage(FRAME_PAGE(displayProfileOptionsModel), df ? df->createProfileOptionsModel() : nullptr);

  // The display pages, and everything after them, are made while projector
  // profiling is the current kind; it stays current until a workflow starts.
  WorkFlow::createInstance(WorkflowKind::ProjectorProfile);

  // The page comes back typed, so the signal can be connected at once, and no connection is
  // attempted when the page is null. Qt drops the connection by itself when either end is
  // destroyed, so teardown has nothing to undo here.
  if (DisplayProfileOptionsView* options =
          keepPage(FRAME_PAGE(displayProfileOptionsView), framepages::makeDisplayProfileOptionsView(this))) {
    // The page follows the window when it moves (a signal passed on as one).
    connect(this, &MainFrame::sgMoveApplication, options, &DisplayProfileOptionsView::sgMoveMainFrame);
  }
  // Lent by the factory, as is the test-patch model below: false keeps the frame from deleting
  // either of them.
  keepPage(FRAME_PAGE(displayQAPatchesModel), df ? df->measureQAPatchesModel() : nullptr, false);
  keepPage(FRAME_PAGE(displayDeviceFactory), framepages::makeDisplayDeviceFactory(this));
  keepPage(FRAME_PAGE(displayTestPatchesModel), df ? df->measureTestPatchesModel() : nullptr, false);
  keepPage(FRAME_PAGE(fullScreenStack), framepages::makeFullScreenStack(this));
  // The measurement model is held in a local because two later objects need this very run: the
  // uniformity page model just below, and the display workflow model near the end of this
  // function.
  QObject* measurement =
      keepPage(FRAME_PAGE(displayMeasurementModel), df ? df->createMeasurementModel() : nullptr);
  // The uniformity correction hands over this run's primaries.
  if (DisplayUniformityPageModel* uniformityPage = df ? df->uniformityPageModel() : nullptr)
    uniformityPage->setMeasurementModel(qobject_cast<DisplayMeasurementModel*>(measurement));
  keepPage(FRAME_PAGE(displayMeasurementView), framepages::makeDisplayMeasurementView(this));
  keepPage(FRAME_PAGE(displayPatchSetModel), df ? df->createPatchSetModel() : nullptr);
  keepPage(FRAME_PAGE(displayPatchSetView), framepages::makeDisplayPatchSetView(this));
  keepPage(FRAME_PAGE(displayProfileSettingsModel), df ? df->createProfileSettingsModel() : nullptr);
  keepPage(FRAME_PAGE(displayProfileSettingsView), framepages::makeDisplayProfileSettingsView(this));
  keepPage(FRAME_PAGE(displayIccProfileModel), df ? df->createIccProfileModel() : nullptr);
  keepPage(FRAME_PAGE(displayIccProfileView), framepages::makeDisplayIccProfileView(this));
  keepPage(FRAME_PAGE(displayQAReferenceModel), df ? df->createQAReferenceModel() : nullptr);
  keepPage(FRAME_PAGE(displayQAReferenceView), framepages::makeDisplayQAReferenceView(this));
  keepPage(FRAME_PAGE(displayQAMeasurementModel), df ? df->qaMeasurementModel() : nullptr, false);
  keepPage(FRAME_PAGE(displayQAMeasurementView), framepages::makeDisplayQAMeasurementView(this));
  keepPage(FRAME_PAGE(displayQATrendsModel), df ? df->createQATrendsModel() : nullptr);
  keepPage(FRAME_PAGE(displayQATrendsView), framepages::makeDisplayQATrendsView(this));
  // The three uniformity steps follow, select, measure and results, each model directly before its
  // page.
  keepPage(FRAME_PAGE(displayUniformitySelectModel), df ? df->createUniformitySelectModel() : nullptr);
  keepPage(FRAME_PAGE(displayUniformitySelectView), framepages::makeDisplayUniformitySelectView(this));
  keepPage(FRAME_PAGE(displayUniformityMeasurementModel),
                  df ? df->createUniformityMeasurementModel() : nullptr);
  keepPage(FRAME_PAGE(displayUniformityMeasurementView), framepages::makeDisplayUniformityMeasurementView(this));
  keepPage(FRAME_PAGE(displayUniformityResultsModel), df ? df->createUniformityResultsModel() : nullptr);
  keepPage(FRAME_PAGE(displayUniformityResultsView), framepages::makeDisplayUniformityResultsView(this));
  // Made over the measurement model from above, so this call cannot move ahead of it. If that
  // model is null, the null is passed on to the factory.
  keepPage(FRAME_PAGE(displayWorkflowModel), df ? df->createWorkflowModel(measurement) : nullptr);
  keepPage(FRAME_PAGE(quitDisplayHandler), framepages::makeQuitDisplayHandler(this));
}

// Makes the link-profile pages, whose model is created directly and needs no factory. The factory
// is used only in the second half, for the chart models of one edition.
void MainFrame::createLinkProfileViews(ModelFactory* factory) {
  keepPage(FRAME_PAGE(sourceProfilesView), framepages::makeSourceProfilesView(this));
  keepPage(FRAME_PAGE(destinationProfilesView), framepages::makeDestinationProfilesView(this));
  keepPage(FRAME_PAGE(linkProfileSettingsView), framepages::makeLinkProfileSettingsView(this));
  keepPage(FRAME_PAGE(linkProfileModel), new LinkProfileModel);
  keepPage(FRAME_PAGE(linkProfileView), framepages::makeLinkProfileView(this));
  // In other editions the function ends here: the chart pages below are not made, and this call
  // leaves their entries in the table untouched.
  if (!Product::isLanternaEdition()) return;
  auto fromFactory = [this, factory](const char* name, auto member, ModelFactory::Model model) {
    keepPage(name, member, factory ? factory->createObject(model) : nullptr);
  };
  // createPrinterViews() makes the same entry. If it is already there it must stay, because the
  // film profile settings model was made over that object; a second one in the table would no
  // longer be the model those settings work on. The patch set below is likewise made only when its
  // entry is empty.
  if (!_pages.testChartModel) fromFactory(FRAME_PAGE(testChartModel), ModelFactory::Model::TestChart);
  if (!_pages.brioPatchSetModel)
    fromFactory(FRAME_PAGE(brioPatchSetModel), ModelFactory::Model::BrioPatchSet);
  keepPage(FRAME_PAGE(brioTestChartView), framepages::makeBrioTestChartView(this));
  keepPage(FRAME_PAGE(lanternaCalTestChartView), framepages::makeLanternaCalTestChartView(this));
}

// May be called again: an entry that is already filled is left alone, and only the missing pages
// are made. Each page is tested separately, so a partly filled group is completed rather than
// rebuilt.
void MainFrame::createScannerViews() {
  if (!_pages.scannerLoadTargetView) keepPage(FRAME_PAGE(scannerLoadTargetView), framepages::makeScannerLoadTargetView(this));
  if (!_pages.scannerReferenceView) keepPage(FRAME_PAGE(scannerReferenceView), framepages::makeScannerReferenceView(this));
  if (!_pages.scannerTargetView) keepPage(FRAME_PAGE(scannerTargetView), framepages::makeScannerTargetView(this));
  // The profile model is made only together with its page.
  if (!_pages.scannerIccProfileView) {
    // The model comes first, so it is in the table when the page's maker runs. The test above
    // looks at the page alone: while the page exists, the model is not made again.
    keepPage(FRAME_PAGE(scannerIccProfileModel), framepages::makeScannerIccProfileModel(this));
    keepPage(FRAME_PAGE(scannerIccProfileView), framepages::makeScannerIccProfileView(this));
  }
}

// Takes down what the create functions made, in three stages: shared pointers, named pages with
// some of their models, then the remaining owned objects. Models kept with false, such as the
// measurement model, are in neither of the named lists; they stay with their factory.
void MainFrame::deleteMadePages() {
  // The process-wide pointers to what goes below are cleared first, so no
  // page reaches a model that is already gone.
  if (DataAnalysisModel::instance() && DataAnalysisModel::instance() == _pages.dataCompareModel)
    DataAnalysisModel::setInstance(nullptr);
  // Each global is cleared only if it still names this frame's object, so one that points
  // elsewhere by now is left as it is. When both sides are null the assignment changes nothing.
  // The measurement model itself is not deleted here, but pages that go later can no longer reach
  // it through the global.
  if (gMeasurementModel == _pages.measurementModel) gMeasurementModel = nullptr;
  if (gREZParametersModel == _pages.rezParametersModel) gREZParametersModel = nullptr;
  if (gDefinePatchChartView == _pages.definePatchChartView) gDefinePatchChartView = nullptr;

  // Pages first, in this order: some of them still reach the models below
  // while they go.
  deletePages(&FramePages::transmissiveTestChartView, &FramePages::transmissiveTestChart2View,
              &FramePages::backlightMeasurementView, &FramePages::transmissiveMeasurementView,
              &FramePages::viewingBacklightMeasurementView, &FramePages::testChartView,
              &FramePages::controlWedgeView, &FramePages::measurementWidgetForm,
              &FramePages::lightingParametersView, &FramePages::printerProfileSettingsView,
              &FramePages::transmissiveProfileSettingsView, &FramePages::displayProfileOptionsModel,
              &FramePages::displayProfileOptionsView, &FramePages::displayPatchSetModel,
              &FramePages::displayPatchSetView, &FramePages::displayMeasurementModel,
              &FramePages::displayMeasurementView, &FramePages::fullScreenStack,
              &FramePages::displayWorkflowModel, &FramePages::printerIccProfileView,
              &FramePages::printerIccProfileModel, &FramePages::displayDeviceFactory,
              &FramePages::transmissiveIccProfileModel, &FramePages::transmissiveIccProfileView,
              &FramePages::patchWedgeView, &FramePages::referenceQASettingsView,
              &FramePages::referenceQASettingsModel, &FramePages::dataCompareView,
              &FramePages::dataCompareModel, &FramePages::qAReportView, &FramePages::qAReportModel,
              &FramePages::createProfileWorkflowModel);
  // The loop runs over the addresses of the members, not over copies of the pointers, so that each
  // member can itself be set to null after the delete. The switchSetVisible() and
  // switchSetEnabled() helpers pass over a null button, so a later call through them does nothing
  // instead of touching a deleted widget.
  for (iPhotoButton** button :
       {&_loadWorkflowButton, &_helpButton, &_homeButton, &_assetsButton, &_saveWorkflowButton}) {
    // Deleting null is allowed in C++, so a button that was never made needs no test.
    delete *button;
    *button = nullptr;
  }
  // The scanner and link-profile pages go here, but their models are not in the list: the sweep
  // below takes those, so each of these models outlives its page. A page added to this list should
  // not need a model that was deleted in the list above.
  deletePages(&FramePages::displayQAMeasurementView, &FramePages::quitDisplayHandler,
              &FramePages::scannerReferenceView, &FramePages::scannerLoadTargetView,
              &FramePages::scannerTargetView, &FramePages::scannerIccProfileView, &FramePages::linkProfileView,
              &FramePages::linkProfileSettingsView, &FramePages::sourceProfilesView,
              &FramePages::destinationProfilesView, &FramePages::brioTestChartView, &FramePages::launcher);

  // Everything else the frame made goes too, newest first, while the
  // factories whose records the models point into still exist.
  for (auto it = _ownedPages.rbegin(); it != _ownedPages.rend(); ++it) {
    // The workflow frame holds this model, so it is told to let go before the delete; otherwise it
    // would keep a pointer to a deleted object. Entries that the lists above already deleted read
    // as null here and are skipped. With A, B and C made in that order and B already gone, the
    // sweep deletes C, then A.
    if (*it && *it == _pages.workflowModel) _workflowFrame->setWorkflowModel(nullptr);
    delete it->data();
  }
  // The list now holds nothing but null entries. Emptying it means that a second call finds
  // nothing left to sweep.
  _ownedPages.clear();
}
