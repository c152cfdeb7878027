#include "ProgramRegistration.h"

#include "AnalysisRegistration.h"
#include "AssetsRegistration.h"
#include "DeviceLinkRegistration.h"
#include "ChartsRegistration.h"
#include "DisplayHardwareRegistration.h"
#include "DisplayProfileRegistration.h"
#include "DisplayRegistration.h"
#include "LightBoxRegistration.h"
#include "MeasurementRegistration.h"
#include "PatchSetsRegistration.h"
#include "PrinterProfileRegistration.h"
#include "PrintingRegistration.h"
#include "ScannerRegistration.h"
#include "settings/SettingsRegistration.h"
#include "TransmissiveRegistration.h"
#include "UniformityRegistration.h"

#include "Customization.h"
#include "core/ProfilePaths.h"
#include "WidgetHooks.h"
#include "WorkFlow.h"
#include "WorkflowView.h"

void registerProgramServices() {
  registerSettingsServices();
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
  registerScannerPages();
  registerTransmissiveServices();
  registerLightBoxPages();
}

QStringList unfilledHooks() {
  QStringList hooks;
  if (!WidgetHooks::printQAReferencePatches) hooks << QStringLiteral("WidgetHooks::printQAReferencePatches");
  if (!WidgetHooks::highLuminanceTarget) hooks << QStringLiteral("WidgetHooks::highLuminanceTarget");
  if (!WidgetHooks::compareIlluminationMode) hooks << QStringLiteral("WidgetHooks::compareIlluminationMode");
  if (!WorkFlow::hasMeasurementViewHost()) hooks << QStringLiteral("WorkFlow::setMeasurementViewHost");
  if (!Customization::hasDisplayListProvider()) hooks << QStringLiteral("Customization::setDisplayListProvider");
  if (!WorkflowView::hasDisplayLeaveCheck()) hooks << QStringLiteral("WorkflowView::setDisplayLeaveCheck");
  if (!WorkflowView::hasPrinterLeaveCheck()) hooks << QStringLiteral("WorkflowView::setPrinterLeaveCheck");
  if (!KvCT::ProfilePaths::cmykStartingProfile) hooks << QStringLiteral("KvCT::ProfilePaths::cmykStartingProfile");
  if (!KvCT::ProfilePaths::displayProfile) hooks << QStringLiteral("KvCT::ProfilePaths::displayProfile");
  return hooks;
}
