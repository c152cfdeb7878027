#include "app/ProgramRegistration.h"

#include "analysis/AnalysisRegistration.h"
#include "assets/ScanningTableAssetTree.h"
#include "devicelink/DeviceLinkRegistration.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "devicelink/SelectProfilesView.h"
#include "charts/ChartsRegistration.h"
#include "displayhardware/DisplayHardwareRegistration.h"
#include "displayprofile/DisplayProfileRegistration.h"
#include "build/BuildRegistration.h"
#include "formats/cxf3/ProfileBuildHook.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "measurement/MeasureReferenceChartWorkflow.h"
#include "measurement/MeasurementRegistration.h"
#include "measurement/MeasurementWidgetForm.h"
#include "printerprofile/PrinterProfileRegistration.h"
#include "printing/PrintingRegistration.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "transmissive/TransmissiveRegistration.h"
#include "app/Customization.h"
#include "app/MainFramePageMakers.h"
#include "app/MainFrame.h"
#include "app/MainFramePages.h"
#include "display/DeviceMatrixSelector.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/DeviceProfileRecordManager.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "widgets/WidgetHooks.h"
#include "widgets/WidgetsRegistration.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowView.h"
#include "core/CoreHooks.h"
#include "core/WorkflowKind.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "settings/SettingsRegistration.h"
#include "core/ProfilePaths.h"

#include <memory>

namespace {

// The frame's pages and signals a workflow kind is connected to while it is
// the current workflow.
void connectWorkflowToFrame(WorkFlow& workflow, bool attached) {
  auto* frame = qobject_cast<MainFrame*>(gMainFrame);
  if (!frame) return;
  if (auto* link = qobject_cast<LinkProfileWorkflow*>(&workflow)) {
    // Its pages go with it, and so do these connections.
    if (!attached) return;
    for (int side = 0; side < 2; ++side) {
      auto* profiles = qobject_cast<SelectProfilesView*>(frame->selectProfilesView(side));
      if (!profiles) continue;
      QObject::connect(link, &LinkProfileWorkflow::sgUpdateIllumination, profiles,
                       &SelectProfilesView::onIlluminationChanged);
      QObject::connect(link, &LinkProfileWorkflow::sgUpdateView, profiles, &SelectProfilesView::onUpdateView);
      profiles->setSourceCaption(link->dataSetLabel[0]);
      profiles->setDestinationCaption(link->dataSetLabel[1]);
    }
    if (auto* settings = frame->pages().linkProfileSettingsView.data())
      QObject::connect(link, &LinkProfileWorkflow::sgUpdateView, settings, &LinkProfileSettingsView::onUpdateView);
    if (auto* linkPage = frame->pages().linkProfileView.data())
      QObject::connect(link, &LinkProfileWorkflow::sgClearLinkProfileResults, linkPage,
                       &LinkProfileView::onClearLinkProfileResults);
  } else if (auto* reference = qobject_cast<MeasureReferenceChartWorkflow*>(&workflow)) {
    // The frame's Load button on the workflow's steps.
    if (attached)
      QObject::connect(frame, &MainFrame::sgImportButtonPressed, reference,
                       &MeasureReferenceChartWorkflow::onImportButtonPressed, Qt::UniqueConnection);
    else
      QObject::disconnect(frame, &MainFrame::sgImportButtonPressed, reference,
                          &MeasureReferenceChartWorkflow::onImportButtonPressed);
  }
}

}  // namespace

void registerProgramServices() {
  registerBuildServices();
  registerSettingsServices();
  registerWidgetServices();
  registerDisplayProfileServices();
  registerDisplayHardwareServices();
  registerPrintingServices();
  registerAnalysisServices();
  registerChartServices();
  registerMeasurementPages();
  registerPrinterProfileServices();
  registerDeviceLinkServices();
  registerTransmissiveServices();

  // The measuring pages close the frame's patch detail pane.
  WidgetHooks::closeDetailPage = [] {
    if (auto* frame = qobject_cast<MainFrame*>(gMainFrame)) frame->showDetailPage(false);
  };
  // The pages that save into the assets have the asset pane list them.
  WidgetHooks::rebuildAssetView = &MainFrame::emitRebuildAssetView;
  // The frame's pages of the current workflow's kind.
  WorkFlow::setFramePagesConnector(&connectWorkflowToFrame);
  // The scanner kinds' workflow, with its pages.
  WorkFlow::setPageFolderWorkflowMaker([](WorkflowKind workflowType) -> WorkFlow* {
    switch (workflowType) {
      case WorkflowKind::DeviceLinkProfile: return new LinkProfileWorkflow(workflowType);
      case WorkflowKind::MeasureChart: return new MeasurePrintChartWorkflow(workflowType);
      case WorkflowKind::MeasureReferenceChart: return new MeasureReferenceChartWorkflow(workflowType);
      default: return new ScannerProfileWorkflow(workflowType);
    }
  });
  // The customisation's displays: the connected ones as the engine lists
  // them. Without an engine (a broken installation) the desktop's own
  // screens still let the printer workflows start, rather than a failed
  // start.
  Customization::setDisplayListProvider([] {
    if (!vdt::binder::vantor().available())
      return Customization::desktopDisplays();
    return VantorSDKWrapper::instance()->displayList();
  });

  // The display list's technology keys: the customisation's selector, made
  // once for the process (a customisation may give none), asked with the
  // display's stored profile record.
  if (std::shared_ptr<DeviceMatrixSelector> selector{Customization::instance()->createDeviceMatrixSelector()})
    CoreHooks::displayTechnologyKey = [selector](const QString& displayName, const QString& hardwareId) {
      return selector->technologyKey(DeviceProfileRecordManager::instance()->record(0, displayName), hardwareId);
    };
}

QStringList unfilledHooks() {
  QStringList hooks;
  if (!CoreHooks::warnOverActiveWindow) hooks << QStringLiteral("CoreHooks::warnOverActiveWindow");
  if (!CoreHooks::criticalOverActiveWindow) hooks << QStringLiteral("CoreHooks::criticalOverActiveWindow");
  if (!CoreHooks::informOverActiveWindow) hooks << QStringLiteral("CoreHooks::informOverActiveWindow");
  if (!CoreHooks::selectedDisplayKey) hooks << QStringLiteral("CoreHooks::selectedDisplayKey");
  if (!ScanningTableAssetTree::hasLookup()) hooks << QStringLiteral("ScanningTableAssetTree::setLookup");
  if (!CoreHooks::activeWindow) hooks << QStringLiteral("CoreHooks::activeWindow");
  if (!CoreHooks::activeWindowScreen) hooks << QStringLiteral("CoreHooks::activeWindowScreen");
  if (!CoreHooks::requireWorkflow) hooks << QStringLiteral("CoreHooks::requireWorkflow");
  if (!CoreHooks::showWorkflowError) hooks << QStringLiteral("CoreHooks::showWorkflowError");
  if (!CoreHooks::printQAControlWedge) hooks << QStringLiteral("CoreHooks::printQAControlWedge");
  if (!CoreHooks::layOutWorkflowMeasurements) hooks << QStringLiteral("CoreHooks::layOutWorkflowMeasurements");
  if (!CoreHooks::displayAdapterId) hooks << QStringLiteral("CoreHooks::displayAdapterId");
  if (!CoreHooks::displayTechnologyKey) hooks << QStringLiteral("CoreHooks::displayTechnologyKey");
  if (!Cxf3Hooks::printerProfileBuild) hooks << QStringLiteral("Cxf3Hooks::printerProfileBuild");
  if (!CoreHooks::measurementDocument) hooks << QStringLiteral("CoreHooks::measurementDocument");
  if (!CoreHooks::dataAnalysis) hooks << QStringLiteral("CoreHooks::dataAnalysis");
  if (!REZHooks::programREZParameters) hooks << QStringLiteral("REZHooks::programREZParameters");
  if (!CxfImportQuestions::hasProgramQuestions()) hooks << QStringLiteral("CxfImportQuestions::setProgramQuestions");
  if (!WidgetHooks::printQAReferencePatches) hooks << QStringLiteral("WidgetHooks::printQAReferencePatches");
  if (!WidgetHooks::highLuminanceTarget) hooks << QStringLiteral("WidgetHooks::highLuminanceTarget");
  if (!WidgetHooks::compareIlluminationMode) hooks << QStringLiteral("WidgetHooks::compareIlluminationMode");
  if (!WidgetHooks::compareModelData) hooks << QStringLiteral("WidgetHooks::compareModelData");
  if (!WidgetHooks::selectAnalysisCondition) hooks << QStringLiteral("WidgetHooks::selectAnalysisCondition");
  if (!WidgetHooks::closeDetailPage) hooks << QStringLiteral("WidgetHooks::closeDetailPage");
  if (!WidgetHooks::rebuildAssetView) hooks << QStringLiteral("WidgetHooks::rebuildAssetView");
  if (!WidgetHooks::mayLetReadingsGo) hooks << QStringLiteral("WidgetHooks::mayLetReadingsGo");
  if (!WidgetHooks::keptFileMoved) hooks << QStringLiteral("WidgetHooks::keptFileMoved");
  if (!WorkFlow::hasMeasurementViewHost()) hooks << QStringLiteral("WorkFlow::setMeasurementViewHost");
  if (!WorkFlow::hasPageFolderWorkflowMaker()) hooks << QStringLiteral("WorkFlow::setPageFolderWorkflowMaker");
  if (!WorkFlow::hasFramePagesConnector()) hooks << QStringLiteral("WorkFlow::setFramePagesConnector");
  if (!Customization::hasDisplayListProvider()) hooks << QStringLiteral("Customization::setDisplayListProvider");
  if (!WorkflowView::hasDisplayLeaveCheck()) hooks << QStringLiteral("WorkflowView::setDisplayLeaveCheck");
  if (!WorkflowView::hasPrinterLeaveCheck()) hooks << QStringLiteral("WorkflowView::setPrinterLeaveCheck");
  if (!KvCT::ProfilePaths::cmykStartingProfile) hooks << QStringLiteral("KvCT::ProfilePaths::cmykStartingProfile");
  if (!KvCT::ProfilePaths::displayProfile) hooks << QStringLiteral("KvCT::ProfilePaths::displayProfile");
  return hooks;
}
