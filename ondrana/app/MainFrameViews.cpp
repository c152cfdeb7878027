#include "app/MainFrame.h"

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

#include <QMetaMethod>
#include <QWidget>

// Pages not built in this folder come from the page registry under their
// role names, at their place in the order below; the models the factories
// make are theirs, made only through the factories.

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
    invokeIfPresent(MainFrameCalls::Op::AssetViewModel, Q_ARG(AssetsModel*, catalogue));
    invokeIfPresent(MainFrameCalls::Op::SavedWorkflowViewModel, Q_ARG(AssetsModel*, catalogue));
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
  createRegisteredPage(QStringLiteral("_testChartView"));
  createRegisteredPage(QStringLiteral("_controlWedgeView"));

  gMeasurementModel = factory ? factory->measurementModel() : nullptr;
  addPage(QStringLiteral("gMeasurementModel"), gMeasurementModel, false);

  // The printer pages are made while printer profiling is the current kind.
  WorkFlow::createInstance(6);

  createRegisteredPage(QStringLiteral("gMeasurementWidgetForm"));
  createRegisteredPage(QStringLiteral("_linearizationView"));
  fromFactory(QStringLiteral("gLightingParametersModel"), M::LightingParameters);
  createRegisteredPage(QStringLiteral("_lightingParametersView"));
  fromFactory(QStringLiteral("gPrinterProfileSettingsModel"), M::PrinterProfileSettings);
  createRegisteredPage(QStringLiteral("_printerProfileSettingsView"));
  // Over the test-chart model's chart record.
  fromFactory(QStringLiteral("gTransmissiveProfileSettingsModel"), M::PrinterProfileSettings, testChartModel);
  createRegisteredPage(QStringLiteral("_transmissiveProfileSettingsView"));

  gREZParametersModel = factory ? factory->createREZParametersModel() : nullptr;
  addPage(QStringLiteral("gRezParametersModel"), gREZParametersModel);
  createRegisteredPage(QStringLiteral("_rezParametersView"));
  fromFactory(QStringLiteral("gPrinterIccProfileModel"), M::PrinterIccProfile);
  createRegisteredPage(QStringLiteral("gPrinterIccProfileView"));
  fromFactory(QStringLiteral("gTransmissiveIccProfileModel"), M::TransmissivePrinterIccProfile);
  for (const char* role : {"gTransmissiveIccProfileView", "_patchWedgeView", "gReferenceQASettingsView"})
    createRegisteredPage(QString::fromLatin1(role));
  fromFactory(QStringLiteral("_createProfileWorkflowModel"), M::CreateProfileWorkflow);
  for (const char* role :
       {"_holeyCheckerModel", "_holeyCheckerView", "_patchSetEditorModel", "_patchSetEditorView"})
    createRegisteredPage(QString::fromLatin1(role));

  // The QA report tool and the data compare tool: two analysis pages over
  // two models made alike.
  TestChartInfo* measuredChart = gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr;
  PrinterQAInfo* printerQA = factory ? &factory->printerQAInfo() : nullptr;
  auto* qaReport = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  addPage(QStringLiteral("gQAReportModel"), qaReport);
  if (QObject* view = createRegisteredPage(QStringLiteral("gQAReportView"))) {
    using Op = MainFrameCalls::Op;
    invokeIfPresent(Op::QAReportTitle, Q_ARG(QString, tr("QA Report Tool")));
    invokeIfPresent(Op::QAReportToolMode, Q_ARG(int, 1));
    invokeIfPresent(Op::QAReportResetDataSetLabel);
    if (auto* analyze = view->findChild<QWidget*>(QStringLiteral("_AnalyzeButton"))) analyze->hide();
    invokeIfPresent(Op::QAReportSecondDataSetShown, Q_ARG(bool, false));
  }
  auto* dataCompare = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  addPage(QStringLiteral("gDataCompareModel"), dataCompare);
  DataAnalysisModel::setInstance(dataCompare);
  if (QObject* view = createRegisteredPage(QStringLiteral("gDataCompareView"))) {
    using Op = MainFrameCalls::Op;
    invokeIfPresent(Op::DataCompareResetDataSetLabel);
    invokeIfPresent(Op::DataCompareSecondDataSetShown, Q_ARG(bool, true));
    invokeIfPresent(Op::DataCompareTitle, Q_ARG(QString, tr("Data Compare Tool")));
    invokeIfPresent(Op::DataCompareToolMode, Q_ARG(int, 0));
    if (auto* analyze = view->findChild<QWidget*>(QStringLiteral("_AnalyzeButton"))) analyze->show();
  }
  createRegisteredPage(QStringLiteral("_dataSetViewA"));
  createRegisteredPage(QStringLiteral("_dataSetViewB"));

  gDefinePatchChartView = new DefinePatchChartView;
  addPage(QStringLiteral("gDefinePatchChartView"), gDefinePatchChartView);

  // The patch-set page may have been made again by the step switching; it
  // is made, and wired, only once.
  if (!page(QStringLiteral("gPatchSetView"))) {
    createRegisteredPage(QStringLiteral("gPatchSetView"));
    connectPatchSetView();
  }

  fromFactory(QStringLiteral("gTransmissiveTestChartModel"), M::TransmissiveTestChart);
  fromFactory(QStringLiteral("gTransmissiveTestChartModel2"), M::TransmissiveTestChart);
  // The film chart pages, like the light-box and transmissive measurement
  // pages below, are children of the window and stay hidden until a step
  // shows them.
  for (const char* role : {"_transmissiveTestChartView", "_transmissiveTestChart2View"}) {
    QObject* object = createRegisteredPage(QString::fromLatin1(role));
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();
  }
  // The model factory's single instance: the factory keeps it.
  fromFactory(QStringLiteral("gTransmissiveMeasurementModel"), M::TransmissiveMeasurement, nullptr, false);
  for (const char* role : {"_backlightMeasurementView", "_transmissiveMeasurementView"}) {
    QObject* object = createRegisteredPage(QString::fromLatin1(role));
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();
  }
  fromFactory(QStringLiteral("_viewingLightingModel"), M::LightingParameters);
  if (auto* widget = qobject_cast<QWidget*>(createRegisteredPage(QStringLiteral("_viewingBacklightMeasurementView"))))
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

  if (QObject* options = createRegisteredPage(QStringLiteral("_displayProfileOptionsView"))) {
    // The page follows the window when it moves (a signal passed on as one).
    const MainFrameCalls::Call& row = MainFrameCalls::call(MainFrameCalls::Op::DisplayOptionsFollowWindow);
    const int index = options->metaObject()->indexOfSignal(MainFrameCalls::signature(row).constData());
    if (index >= 0)
      connect(this, QMetaMethod::fromSignal(&MainFrame::sgMoveApplication), options, options->metaObject()->method(index));
  }
  addDisplayModel(QStringLiteral("_displayQAPatchesModel"), df ? df->measureQAPatchesModel() : nullptr, false);
  createRegisteredPage(QStringLiteral("gDisplayDeviceFactory"));
  addDisplayModel(QStringLiteral("gDisplayTestPatchesModel"), df ? df->measureTestPatchesModel() : nullptr, false);
  createRegisteredPage(QStringLiteral("_fullScreenStack"));
  QObject* measurement =
      addDisplayModel(QStringLiteral("gDisplayMeasurementModel"), df ? df->createMeasurementModel() : nullptr);
  // The uniformity correction hands over this run's primaries.
  if (DisplayUniformityPageModel* uniformityPage = df ? df->uniformityPageModel() : nullptr)
    uniformityPage->setMeasurementModel(qobject_cast<DisplayMeasurementModel*>(measurement));
  createRegisteredPage(QStringLiteral("_displayMeasurementView"));
  addDisplayModel(QStringLiteral("_displayPatchSetModel"), df ? df->createPatchSetModel() : nullptr);
  createRegisteredPage(QStringLiteral("_displayPatchSetView"));
  addDisplayModel(QStringLiteral("_displayProfileSettingsModel"), df ? df->createProfileSettingsModel() : nullptr);
  createRegisteredPage(QStringLiteral("_displayProfileSettingsView"));
  addDisplayModel(QStringLiteral("gDisplayIccProfileModel"), df ? df->createIccProfileModel() : nullptr);
  createRegisteredPage(QStringLiteral("gDisplayIccProfileView"));
  addDisplayModel(QStringLiteral("gDisplayQAReferenceModel"), df ? df->createQAReferenceModel() : nullptr);
  createRegisteredPage(QStringLiteral("_displayQAReferenceView"));
  addDisplayModel(QStringLiteral("_displayQAMeasurementModel"), df ? df->qaMeasurementModel() : nullptr, false);
  createRegisteredPage(QStringLiteral("_displayQAMeasurementView"));
  addDisplayModel(QStringLiteral("_displayQATrendsModel"), df ? df->createQATrendsModel() : nullptr);
  createRegisteredPage(QStringLiteral("_displayQATrendsView"));
  addDisplayModel(QStringLiteral("_displayUniformitySelectModel"), df ? df->createUniformitySelectModel() : nullptr);
  createRegisteredPage(QStringLiteral("_displayUniformitySelectView"));
  addDisplayModel(QStringLiteral("gDisplayUniformityMeasurementModel"),
                  df ? df->createUniformityMeasurementModel() : nullptr);
  createRegisteredPage(QStringLiteral("_displayUniformityMeasurementView"));
  addDisplayModel(QStringLiteral("_displayUniformityResultsModel"), df ? df->createUniformityResultsModel() : nullptr);
  createRegisteredPage(QStringLiteral("_displayUniformityResultsView"));
  addDisplayModel(QStringLiteral("_displayWorkflowModel"), df ? df->createWorkflowModel(measurement) : nullptr);
  createRegisteredPage(QStringLiteral("_quitDisplayHandler"));
}

void MainFrame::createLinkProfileViews(ModelFactory* factory) {
  createRegisteredPage(QStringLiteral("gSourceProfilesView"));
  createRegisteredPage(QStringLiteral("gDestinationProfilesView"));
  createRegisteredPage(QStringLiteral("gLinkProfileSettingsView"));
  addPage(QStringLiteral("_linkProfileModel"), new LinkProfileModel);
  createRegisteredPage(QStringLiteral("gLinkProfileView"));
  if (!Product::isLanternaEdition()) return;
  auto fromFactory = [this, factory](const QString& role, ModelFactory::Model model) {
    addPage(role, factory ? factory->createObject(model) : nullptr);
  };
  if (!page(QStringLiteral("gTestChartModel"))) fromFactory(QStringLiteral("gTestChartModel"), ModelFactory::Model::TestChart);
  if (!page(QStringLiteral("_brioPatchSetModel")))
    fromFactory(QStringLiteral("_brioPatchSetModel"), ModelFactory::Model::BrioPatchSet);
  createRegisteredPage(QStringLiteral("_brioTestChartView"));
  createRegisteredPage(QStringLiteral("_lanternaCalTestChartView"));
}

void MainFrame::createScannerViews() {
  for (const char* role : {"gScannerLoadTargetView", "gScannerReferenceView", "_scannerTargetView"})
    if (!page(QString::fromLatin1(role))) createRegisteredPage(QString::fromLatin1(role));
  // The profile model is made only together with its page.
  if (!page(QStringLiteral("gScannerIccProfileView"))) {
    createRegisteredPage(QStringLiteral("gScannerIccProfileModel"));
    createRegisteredPage(QStringLiteral("gScannerIccProfileView"));
  }
}
