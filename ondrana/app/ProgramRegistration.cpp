#include "app/ProgramRegistration.h"

#include "analysis/AnalysisRegistration.h"
#include "assets/AssetsRegistration.h"
#include "devicelink/DeviceLinkRegistration.h"
#include "charts/ChartsRegistration.h"
#include "displayhardware/DisplayHardwareRegistration.h"
#include "displayprofile/DisplayProfileRegistration.h"
#include "display/DisplayRegistration.h"
#include "measurement/MeasurementRegistration.h"
#include "patchsets/PatchSetsRegistration.h"
#include "printerprofile/PrinterProfileRegistration.h"
#include "printing/PrintingRegistration.h"
#include "transmissive/TransmissiveRegistration.h"
#include "uniformity/UniformityRegistration.h"
#include "app/Customization.h"
#include "app/MainFramePageMakers.h"
#include "app/MainFrame.h"
#include "app/MainFramePages.h"
#include "display/DeviceMatrixSelector.h"
#include "settings/DeviceProfileRecordManager.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "widgets/WidgetHooks.h"
#include "widgets/WidgetsRegistration.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowView.h"
#include "core/CoreHooks.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "settings/SettingsRegistration.h"
#include "core/ProfilePaths.h"

#include <memory>

void registerProgramServices() {
  registerSettingsServices();
  registerWidgetServices();
  registerDisplayProfileServices();
  registerDisplayServices();
  registerDisplayHardwareServices();
  registerUniformityPages();
  registerPrintingServices();
  registerAnalysisServices();
  registerAssetServices();
  registerPatchSetServices();
  registerChartServices();
  registerMeasurementPages();
  registerPrinterProfileServices();
  registerDeviceLinkServices();
  registerTransmissiveServices();
  registerMainFramePages();

  // The measuring pages close the frame's patch detail pane.
  WidgetHooks::closeDetailPage = [] {
    if (auto* frame = qobject_cast<MainFrame*>(gMainFrame)) frame->showDetailPage(false);
  };
  // The pages that save into the assets have the asset pane list them.
  WidgetHooks::rebuildAssetView = &MainFrame::emitRebuildAssetView;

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
  if (!CoreHooks::runningSession) hooks << QStringLiteral("CoreHooks::runningSession");
  if (!CoreHooks::activeWindow) hooks << QStringLiteral("CoreHooks::activeWindow");
  if (!CoreHooks::activeWindowScreen) hooks << QStringLiteral("CoreHooks::activeWindowScreen");
  if (!CoreHooks::requireWorkflow) hooks << QStringLiteral("CoreHooks::requireWorkflow");
  if (!CoreHooks::showWorkflowError) hooks << QStringLiteral("CoreHooks::showWorkflowError");
  if (!CoreHooks::printQAControlWedge) hooks << QStringLiteral("CoreHooks::printQAControlWedge");
  if (!CoreHooks::layOutWorkflowMeasurements) hooks << QStringLiteral("CoreHooks::layOutWorkflowMeasurements");
  if (!CoreHooks::displayAdapterId) hooks << QStringLiteral("CoreHooks::displayAdapterId");
  if (!CoreHooks::displayTechnologyKey) hooks << QStringLiteral("CoreHooks::displayTechnologyKey");
  if (!CoreHooks::measurementChart) hooks << QStringLiteral("CoreHooks::measurementChart");
  if (!REZHooks::programREZParameters) hooks << QStringLiteral("REZHooks::programREZParameters");
  if (!CxfImportQuestions::hasProgramQuestions()) hooks << QStringLiteral("CxfImportQuestions::setProgramQuestions");
  if (!WidgetHooks::printQAReferencePatches) hooks << QStringLiteral("WidgetHooks::printQAReferencePatches");
  if (!WidgetHooks::highLuminanceTarget) hooks << QStringLiteral("WidgetHooks::highLuminanceTarget");
  if (!WidgetHooks::compareIlluminationMode) hooks << QStringLiteral("WidgetHooks::compareIlluminationMode");
  if (!WidgetHooks::selectAnalysisCondition) hooks << QStringLiteral("WidgetHooks::selectAnalysisCondition");
  if (!WidgetHooks::closeDetailPage) hooks << QStringLiteral("WidgetHooks::closeDetailPage");
  if (!WidgetHooks::rebuildAssetView) hooks << QStringLiteral("WidgetHooks::rebuildAssetView");
  if (!WorkFlow::hasMeasurementViewHost()) hooks << QStringLiteral("WorkFlow::setMeasurementViewHost");
  if (!Customization::hasDisplayListProvider()) hooks << QStringLiteral("Customization::setDisplayListProvider");
  if (!WorkflowView::hasDisplayLeaveCheck()) hooks << QStringLiteral("WorkflowView::setDisplayLeaveCheck");
  if (!WorkflowView::hasPrinterLeaveCheck()) hooks << QStringLiteral("WorkflowView::setPrinterLeaveCheck");
  if (!KvCT::ProfilePaths::cmykStartingProfile) hooks << QStringLiteral("KvCT::ProfilePaths::cmykStartingProfile");
  if (!KvCT::ProfilePaths::displayProfile) hooks << QStringLiteral("KvCT::ProfilePaths::displayProfile");
  return hooks;
}
