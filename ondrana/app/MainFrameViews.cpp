#include "MainFrame.h"

#include "Customization.h"
#include "DataAnalysisModel.h"
#include "DefinePatchChartView.h"
#include "DisplayModelFactory.h"
#include "LandingsView.h"
#include "LinkProfileModel.h"
#include "MainFramePages.h"
#include "MeasurementModel.h"
#include "ModelFactory.h"
#include "REZParametersModel.h"
#include "ReferenceQASettingsModel.h"
#include "WorkFlow.h"

#include <QWidget>

// Pages not built in this folder come from the page registry under their
// role names, at their place in the order below; the models the factories
// make are theirs.

void MainFrame::createPrinterViews(ModelFactory* factory, DisplayQAReferenceInfo* displayQAReference) {
  if (QObject* assets = createRegisteredPage(QStringLiteral("_assetsModel"))) {
    for (const char* role : {"_assetView", "_savedWorkflowView"})
      invokeIfPresent(page(QString::fromLatin1(role)), "setModel(QObject*)", Q_ARG(QObject*, assets));
  }
  gLandingsView = new LandingsView;
  addPage(QStringLiteral("gLandingsView"), gLandingsView);

  ReferenceQASettingsModel* referenceQA = factory ? factory->createReferenceQASettingsModel() : nullptr;
  addPage(QStringLiteral("gReferenceQASettingsModel"), referenceQA);
  createRegisteredPage(QStringLiteral("gTestChartModel"));
  createRegisteredPage(QStringLiteral("gPatchSetModel"));
  createRegisteredPage(QStringLiteral("gTransmissivePatchSetModel"));
  createRegisteredPage(QStringLiteral("_testChartView"));
  createRegisteredPage(QStringLiteral("_controlWedgeView"));

  gMeasurementModel = factory ? factory->measurementModel() : nullptr;
  addPage(QStringLiteral("gMeasurementModel"), gMeasurementModel, false);

  // The printer pages are made while printer profiling is the current kind.
  WorkFlow::createInstance(6);

  createRegisteredPage(QStringLiteral("gMeasurementWidgetForm"));
  createRegisteredPage(QStringLiteral("_linearizationView"));
  createRegisteredPage(QStringLiteral("gLightingParametersModel"));
  createRegisteredPage(QStringLiteral("_lightingParametersView"));
  createRegisteredPage(QStringLiteral("gPrinterProfileSettingsModel"));
  createRegisteredPage(QStringLiteral("_printerProfileSettingsView"));
  createRegisteredPage(QStringLiteral("gTransmissiveProfileSettingsModel"));
  createRegisteredPage(QStringLiteral("_transmissiveProfileSettingsView"));

  gREZParametersModel = factory ? factory->createREZParametersModel() : nullptr;
  addPage(QStringLiteral("gRezParametersModel"), gREZParametersModel);
  createRegisteredPage(QStringLiteral("_rezParametersView"));
  for (const char* role : {"gPrinterIccProfileModel", "gPrinterIccProfileView", "gTransmissiveIccProfileModel",
                           "gTransmissiveIccProfileView", "_patchWedgeView", "gReferenceQASettingsView",
                           "_createProfileWorkflowModel", "_holeyCheckerModel", "_holeyCheckerView",
                           "_patchSetEditorModel", "_patchSetEditorView"})
    createRegisteredPage(QString::fromLatin1(role));

  // The QA report tool and the data compare tool: two analysis pages over
  // two models made alike.
  TestChartInfo* measuredChart = gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr;
  PrinterQAInfo* printerQA = factory ? &factory->printerQAInfo() : nullptr;
  auto* qaReport = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  addPage(QStringLiteral("gQAReportModel"), qaReport);
  if (QObject* view = createRegisteredPage(QStringLiteral("gQAReportView"))) {
    invokeIfPresent(view, "setTitle(QString)", Q_ARG(QString, tr("QA Report Tool")));
    invokeIfPresent(view, "setToolMode(int)", Q_ARG(int, 1));
    invokeIfPresent(view, "resetDataSetLabel()");
    if (auto* analyze = view->findChild<QWidget*>(QStringLiteral("_AnalyzeButton"))) analyze->hide();
    invokeIfPresent(view, "setSecondDataSetShown(bool)", Q_ARG(bool, false));
  }
  auto* dataCompare = new DataAnalysisModel(_cxfWrapper, measuredChart, printerQA, displayQAReference);
  addPage(QStringLiteral("gDataCompareModel"), dataCompare);
  DataAnalysisModel::setInstance(dataCompare);
  if (QObject* view = createRegisteredPage(QStringLiteral("gDataCompareView"))) {
    invokeIfPresent(view, "resetDataSetLabel()");
    invokeIfPresent(view, "setSecondDataSetShown(bool)", Q_ARG(bool, true));
    invokeIfPresent(view, "setTitle(QString)", Q_ARG(QString, tr("Data Compare Tool")));
    invokeIfPresent(view, "setToolMode(int)", Q_ARG(int, 0));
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

  for (const char* role : {"gTransmissiveTestChartModel", "gTransmissiveTestChartModel2", "_transmissiveTestChartView",
                           "_transmissiveTestChart2View"})
    createRegisteredPage(QString::fromLatin1(role));
  // The model factory's single instance: its maker hands out that one.
  createRegisteredPage(QStringLiteral("gTransmissiveMeasurementModel"), false);
  // The three light-box and transmissive measurement pages are children of
  // the window and stay hidden until a step shows them.
  for (const char* role : {"_backlightMeasurementView", "_transmissiveMeasurementView", "_viewingLightingModel",
                           "_viewingBacklightMeasurementView"}) {
    QObject* object = createRegisteredPage(QString::fromLatin1(role));
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();
  }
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
    if (options->metaObject()->indexOfSignal("sgMoveMainFrame()") >= 0)
      connect(this, SIGNAL(sgMoveApplication()), options, SIGNAL(sgMoveMainFrame()));
  }
  addDisplayModel(QStringLiteral("_displayQAPatchesModel"), df ? df->measureQAPatchesModel() : nullptr, false);
  createRegisteredPage(QStringLiteral("gDisplayDeviceFactory"));
  addDisplayModel(QStringLiteral("gDisplayTestPatchesModel"), df ? df->measureTestPatchesModel() : nullptr, false);
  createRegisteredPage(QStringLiteral("_fullScreenStack"));
  QObject* measurement =
      addDisplayModel(QStringLiteral("gDisplayMeasurementModel"), df ? df->createMeasurementModel() : nullptr);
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
  if (!Customization::isLanternaEdition()) return;
  (void)factory;
  if (!page(QStringLiteral("gTestChartModel"))) createRegisteredPage(QStringLiteral("gTestChartModel"));
  if (!page(QStringLiteral("_brioPatchSetModel"))) createRegisteredPage(QStringLiteral("_brioPatchSetModel"));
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
