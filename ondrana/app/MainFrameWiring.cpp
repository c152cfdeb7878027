#include "app/MainFrameWiring.h"
#include "measurement/DefinePatchChartView.h"

#include "common/ConnectionHelpers.h"
#include "app/Customization.h"
#include "widgets/M3MismatchDialog.h"
#include "app/MainFrame.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QKeySequence>
#include <QShortcut>

namespace MainFrameWiring {

// Rows are grouped by purpose; within a group they are made in the order
// listed, and where one signal has several receivers they run in that order.
const std::vector<Connection>& frameConnections() {
  static const std::vector<Connection> rows = {
      // ---- into the frame
      {kMismatchDialog, "sgDeviceControllerState()", kFrame, "onDeviceControllerState()"},
      {kMismatchDialog, "sgGoHomeAndUpdateLabels()", kFrame, "onGoHomeAndUpdateLabels()"},
      {kMismatchDialog, "sgHeadChanged()", kFrame, "onHeadChanged()"},
      {"_assetView", "sgSetWidth(int)", kFrame, "onSetAssetViewWidth(int)"},
      {kFrame, "sgColorSpaceChanged(int)", kFrame, "onColorSpaceChanged(int)"},
      {"gLandingsView", "sgEasyModeButtonToggled(bool)", kFrame, "onEasyModeButtonToggled(bool)"},
      {"gLandingsView", "sgProModeButtonToggled(bool)", kFrame, "onProModeButtonToggled(bool)"},
      {"_displayProfilingButton", "clicked()", kFrame, "onEasyModeDisplayProfilingButtonClicked()"},
      {"_projectorProfilingButton", "clicked()", kFrame, "onEasyModeProjectorProfilingButtonClicked()"},
      {"_printerProfilingButton", "clicked()", kFrame, "onEasyModePrinterProfilingButtonClicked()"},
      {"_scannerProfilingButton", "clicked()", kFrame, "onEasyModeScannerProfilingButtonClicked()"},
      {"gPatchSetModel", "sgUpdateWriteProtection(bool,bool)", kFrame, "onUpdateWriteProtection(bool,bool)"},
      // The workflow model's sgInitializePatches reaches the frame between the
      // patch-set model and the printer profile model (workflow files, below).
      {"gMeasurementModel", "sgInitializePatches(bool)", kFrame, "onInitializePatches(bool)"},
      {"btnSwitchToPresetWorkflow", "released()", kFrame, "onSwitchWorkflowSelectorClicked()"},
      {"btnSwitchToPresetWorkflow", "pressed()", kFrame, "switchBtnImg()"},
      {"btnSwitchToSavedWorkflow", "released()", kFrame, "onSwitchWorkflowSelectorClicked()"},
      {"btnSwitchToSavedWorkflow", "pressed()", kFrame, "switchBtnImg()"},
      {kAssetTree, "doubleClicked(QModelIndex)", kFrame, "onFileSelectedForLoading(QModelIndex)"},
      {"_workflowFrame", "sgHomeButtonClicked()", kFrame, "onHomeButtonClicked()"},
      {"gWorkflowModel", "sgWorkFlowTypeChanged(int,int)", kFrame, "onWorkFlowTypeChanged(int,int)"},
      {"_easyModePrinterSelectView", "sgEnableGoNextButton(bool)", kFrame, "onEnableGoNextButton(bool)"},
      {"gRezParametersModel", "sgRunProgressTimer(bool)", kFrame, "onLockUI(bool)"},
      {"gPrinterIccProfileView", "sgRunProgressTimer(bool)", kFrame, "onLockUI(bool)"},
      {"gDisplayIccProfileView", "sgRunProgressTimer(bool)", kFrame, "onLockUI(bool)"},
      {"gLinkProfileView", "sgRunProgressTimer(bool)", kFrame, "onLockUI(bool)"},
      {"gTransmissiveIccProfileView", "sgRunProgressTimer(bool)", kFrame, "onLockUI(bool)"},
      {"_transmissiveTestChart2View", "sgRunProgressTimer(bool)", kFrame, "onLockUI(bool)"},
      {"gMeasurementWidgetForm", "sgMeasurementInProgress(bool)", kFrame, "onLockUI(bool)"},
      {"_lightingParametersView", "sgMeasurementInProgress(bool)", kFrame, "onLockUI(bool)"},
      {"_displayProfileOptionsView", "sgMeasurementInProgress(bool)", kFrame, "onLockUI(bool)"},
      {"gPrinterProfileSettingsModel", "sgWorkflowButtonPressed(int)", kFrame, "onWorkflowButtonPressed(int)"},
      {"gTransmissiveProfileSettingsModel", "sgWorkflowButtonPressed(int)", kFrame, "onWorkflowButtonPressed(int)"},
      {"_holeyCheckerModel", "sgWorkflowButtonPressed(int)", kFrame, "onWorkflowButtonPressed(int)"},
      {"_workflowFrame", "sgWorkflowButtonPressed(int)", kFrame, "onWorkflowButtonPressed(int)"},
      {"_holeyCheckerView", "sgEnableWorkflowButton(int,bool)", kFrame, "onEnableWorkflowButton(int,bool)"},
      {"_testChartView", "sgEnableWorkflowButton(int,bool)", kFrame, "onEnableWorkflowButton(int,bool)"},
      {"gMeasurementWidgetForm", "sgEnableWorkflowButton(int,bool)", kFrame, "onEnableWorkflowButton(int,bool)"},
      {"_displayProfileOptionsView", "sgEnableWorkflowButton(int,bool)", kFrame, "onEnableWorkflowButton(int,bool)"},
      {"_displayProfileSettingsView", "sgEnableWorkflowButton(int,bool)", kFrame, "onEnableWorkflowButton(int,bool)"},
      {"gPrinterIccProfileView", "sgStartIterativeProfileWithProfileName(QString,int)", kFrame,
       "onStartIterativeProfileWithProfileName(QString,int)"},
      {"_linearizationView", "sgStartIterativeProfileWithProfileName(QString,int)", kFrame,
       "onStartIterativeProfileWithProfileName(QString,int)"},
      {"gWorkflowModel", "sgJumpToWorkflowStep(int)", kFrame, "onWorkflowLoaded(int)"},
      {"_workflowFrame", "sgIterativeDisplayQA()", kFrame, "onIterativeDisplayQA()"},
      {"_workflowFrame", "sgIterativeDisplay()", kFrame, "onIterativeDisplay()"},
      {"_workflowFrame", "sgIterativeProjector()", kFrame, "onIterativeProjector()"},
      {"_workflowFrame", "sgNextWorkflowStep()", kFrame, "on__nextButton_clicked()"},
      {"_workflowFrame", "sgPeviousWorkflowStep()", kFrame, "on__backButton_clicked()"},
      {kAssetTree, "sgLoadInPrinterProfilePage(QString)", kFrame, "onIccProfileDropped(QString)"},
      {"_iccProfileButton", "sgIccProfileDropped(QString)", kFrame, "onIccProfileDropped(QString)"},
      {"_iccDisplayProfileButton", "sgIccProfileDropped(QString)", kFrame, "onIccProfileDropped(QString)"},
      {"_transmissiveIccProfileButton", "sgIccProfileDropped(QString)", kFrame, "onIccProfileDropped(QString)"},
      {"_transmissiveTestChartButton1", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveTestChartButton2", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveLightSourceButton", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveBacklightButton", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveMeasurementButton1", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveMeasurementButton2", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveLightingButton", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveIccProfileButton", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {"_transmissiveProfileSettingsButton", "sgTransmissiveDragNdropped(QString,int)", kFrame,
       "onTransmissiveDragnDropped(QString,int)"},
      {kCustomization, "sgShowAdvancedEditorWorkflow(bool&)", kFrame, "onShowAdvancedEditor(bool&)"},
      {"_transmissiveTestChartView", "sgUpdateTransmissiveCorePatches()", kFrame, "onUpdateTransmissiveCorePatches()"},
      {"_transmissiveTestChartView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"_transmissiveTestChartView", "sgEnableWorkflowButton(int,bool)", kFrame, "onEnableWorkflowButton(int,bool)"},
      {"_transmissiveTestChartView", "sgUpdatePageNumInfo(QString)", kPageNumInfoReceiver, "onUpdateMetaInfo(QString)"},
      {"_transmissiveTestChart2View", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"btnLanternaCalibration", "clicked()", kFrame, "onLanternaCalButtonClicked()"},
      {"btnLinkProfile", "clicked()", kFrame, "onLinkProfileButtonClicked()"},
      {"btnBrioPrinterProfiling", "clicked()", kFrame, "onBrioPrinterProfilingButtonClicked()"},
      {"btnManageProfiles", "clicked()", kFrame, "onBtnManageProfilesClicked()"},

      // ---- from the frame to the pages: the page-data Load and Save buttons
      // act on whichever page owns the current step.
      {kFrame, "sgImportButtonPressed(int)", "gReferenceQASettingsView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_testChartView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "gMeasurementWidgetForm", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_linearizationView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_rezParametersView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_lightingParametersView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_printerProfileSettingsView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_displayProfileOptionsView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_displayProfileSettingsView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_displayPatchSetView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_displayMeasurementView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_displayQAReferenceView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_dataSetViewA", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "gSourceProfilesView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "gDestinationProfilesView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_dataSetViewB", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "gLinkProfileSettingsView", "onImportButtonPressed(int)"},
      {kFrame, "sgImportButtonPressed(int)", "_patchSetEditorView", "onImportButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_testChartView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "gMeasurementWidgetForm", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_linearizationView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_rezParametersView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_lightingParametersView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_printerProfileSettingsView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_displayProfileOptionsView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_displayProfileSettingsView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_displayPatchSetView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_displayMeasurementView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_displayQAReferenceView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_dataSetViewA", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_dataSetViewB", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "gLinkProfileSettingsView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "_patchSetEditorView", "onSaveButtonPressed(int)"},
      {kFrame, "sgSaveWorkFlow(QString)", "gWorkflowModel", "onSaveWorkFlow(QString)"},
      {kFrame, "sgLoadWorkFlow(QString)", "gWorkflowModel", "onWorkflowDropped(QString)"},
      // (the frame's sgRebuildAssetView is one of the asset-browser rows below)

      // ---- feedback to the workflow pane: steps done, busy steps
      {"_easyModePrinterSelectView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gReferenceQASettingsModel", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gReferenceQASettingsView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gPrinterProfileSettingsModel", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"gTransmissiveProfileSettingsModel", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"gDefinePatchChartView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_patchWedgeView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_testChartView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_controlWedgeView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gWorkflowModel", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gMeasurementModel", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gMeasurementWidgetForm", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_linearizationView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_rezParametersView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gPrinterIccProfileView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_dataSetViewA", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_dataSetViewB", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gDataCompareView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gScannerLoadTargetView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gScannerReferenceView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_scannerTargetView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gScannerIccProfileView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_displayProfileOptionsView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"_displayProfileSettingsView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"_displayPatchSetView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_displayMeasurementView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_displayUniformitySelectView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"_displayUniformityMeasurementView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"_displayUniformityResultsView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"gDisplayIccProfileView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gSourceProfilesView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gDestinationProfilesView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gLinkProfileView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_displayQAReferenceView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"_displayQAMeasurementView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame",
       "onWorkflowStepSetGreen(int,bool)"},
      {"gPatchSetModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gTestChartModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gMeasurementModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gRezParametersModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gLightingParametersModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"_displayQAReferenceView", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gReferenceQASettingsView", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gDataCompareView", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gPrinterProfileSettingsModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gTransmissiveProfileSettingsModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gPrinterIccProfileModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gSourceProfilesView", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gDestinationProfilesView", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"_holeyCheckerModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gWorkflowModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gDisplayProfileOptionsModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"_displayProfileSettingsModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"_displayPatchSetModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gDisplayMeasurementModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"gDisplayIccProfileModel", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {kAssetTree, "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {kSavedWorkflowTree, "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {"_assetView", "sgAnimateUpdate(int)", "_workflowFrame", "onAnimateUpdate(int)"},
      {kAssetTree, "sgAssetDragged(int)", "_workflowFrame", "onAssetDragged(int)"},
      {kAssetTree, "sgAssetDragged(int)", kTransmissiveAssets, "onAssetDragged(int)"},
      {kAssetTree, "sgAssetReleased()", "_workflowFrame", "onAssetReleased()"},
      {"gPrinterIccProfileView", "sgEnableIterativeWorkflow(bool)", "_workflowFrame", "onEnableIterativeWorkflow(bool)"},
      {"_linearizationView", "sgEnableIterativeWorkflow(bool)", "_workflowFrame", "onEnableIterativeWorkflow(bool)"},
      {"gDisplayIccProfileView", "sgEnableIterativeWorkflow(bool)", "_workflowFrame", "onEnableDisplayQAButton(bool)"},

      // ---- step-button captions and progress
      {"_displayPatchSetView", "sgUpdateMetaInfo(QString)", "_displayPatchSetButton", "onUpdateMetaInfo(QString)"},
      {"_displayQAReferenceView", "sgUpdateMetaInfo(QString)", "_displayQAReferenceButton", "onUpdateMetaInfo(QString)"},
      {"gReferenceQASettingsView", "sgUpdateMetaInfo(QString)", "_printerQAReferenceButton", "onUpdateMetaInfo(QString)"},
      {"_patchWedgeView", "sgUpdateMetaInfo(QString)", "_patchSetButton", "onUpdateMetaInfo(QString)"},
      {"_testChartView", "sgUpdatePageNumInfo(QString)", "_testChartButton", "onUpdateMetaInfo(QString)"},
      {"_controlWedgeView", "sgUpdatePageNumInfo(QString)", "_testChartButton", "onUpdateMetaInfo(QString)"},
      {"gTestChartModel", "sgUpdateMetaInfo(QString)", "_patchSetButton", "onUpdateMetaInfo(QString)"},
      {"gWorkflowModel", "sgUpdatePageNumInfo(QString)", "_testChartButton", "onUpdateMetaInfo(QString)"},
      {"gPrinterProfileSettingsModel", "sgUpdateMetaInfo(QString)", "_iccProfileButton", "onUpdateMetaInfo(QString)"},
      {"gPrinterIccProfileView", "sgUpdateMetaInfo(QString)", "_iccProfileButton", "onUpdateMetaInfo(QString)"},
      {"gTransmissiveProfileSettingsModel", "sgUpdateMetaInfo(QString)", "_transmissiveIccProfileButton",
       "onUpdateMetaInfo(QString)"},
      {"gTransmissiveIccProfileView", "sgUpdateMetaInfo(QString)", "_transmissiveIccProfileButton",
       "onUpdateMetaInfo(QString)"},
      {"_transmissiveTestChart2View", "sgUpdateMetaInfo(QString)", "_transmissiveTestChartButton2",
       "onUpdateMetaInfo(QString)"},
      {"gSourceProfilesView", "sgUpdateMetaInfoSource(QString)", "_btnSourceProfile", "onUpdateMetaInfo(QString)"},
      {"gDestinationProfilesView", "sgUpdateMetaInfoDestination(QString)", "_btnDestinationProfile",
       "onUpdateMetaInfo(QString)"},
      {"gLinkProfileView", "sgUpdateMetaInfo(QString)", "_btnICCLinkProfile", "onUpdateMetaInfo(QString)"},
      {"gDataCompareView", "sgUpdateDataSetAMetaInfo(QString)", "_dataSetAButton", "onUpdateMetaInfo(QString)"},
      {"gDataCompareView", "sgUpdateDataSetBMetaInfo(QString)", "_dataSetBButton", "onUpdateMetaInfo(QString)"},
      {"_dataSetViewA", "sgUpdateMetaInfo(QString)", "_dataSetAButton", "onUpdateMetaInfo(QString)"},
      {"_dataSetViewB", "sgUpdateMetaInfo(QString)", "_dataSetBButton", "onUpdateMetaInfo(QString)"},
      {"_patchSetEditorView", "sgUpdateMetaInfo(QString)", "_btnPatchSetEditor", "onUpdateMetaInfo(QString)"},
      {"gRezParametersModel", "sgRunProgressTimer(bool)", "_rezButton", "onRunProgressTimer(bool)"},
      {"gRezParametersModel", "sgUpdateProgressValue(int)", "_rezButton", "onUpdateProgressValue(int)"},
      {"gPrinterIccProfileView", "sgRunProgressTimer(bool)", "_iccProfileButton", "onRunProgressTimer(bool)"},
      {"gPrinterIccProfileView", "sgUpdateProgressValue(int)", "_iccProfileButton", "onUpdateProgressValue(int)"},
      {"gDisplayIccProfileView", "sgRunProgressTimer(bool)", "_iccDisplayProfileButton", "onRunProgressTimer(bool)"},
      {"gDisplayIccProfileView", "sgUpdateProgressValue(int)", "_iccDisplayProfileButton", "onUpdateProgressValue(int)"},
      {"gLinkProfileView", "sgRunProgressTimer(bool)", "_btnICCLinkProfile", "onRunProgressTimer(bool)"},
      {"gLinkProfileView", "sgUpdateProgressValue(int)", "_btnICCLinkProfile", "onUpdateProgressValue(int)"},
      {"gTransmissiveIccProfileView", "sgRunProgressTimer(bool)", "_transmissiveIccProfileButton",
       "onRunProgressTimer(bool)"},
      {"gTransmissiveIccProfileView", "sgUpdateProgressValue(int)", "_transmissiveIccProfileButton",
       "onUpdateProgressValue(int)"},
      {"_transmissiveTestChart2View", "sgRunProgressTimer(bool)", "_transmissiveTestChartButton2",
       "onRunProgressTimer(bool)"},
      {"_transmissiveTestChart2View", "sgUpdateProgressValue(int)", "_transmissiveTestChartButton2",
       "onUpdateProgressValue(int)"},

      // ---- workflow-pane buttons that start work on a page
      {"_workflowFrame", "sgIterativeProcessButtonClicked()", "gPrinterIccProfileView", "onIterativeProfileClicked()"},
      {"_workflowFrame", "sgHoleyCheckerProcessButtonClicked()", "gPrinterIccProfileView", "onHoleyCheckerClicked()"},
      {"_workflowFrame", "sgDisplayQAButtonClicked()", "_displayQAReferenceView", "show()"},
      {"_workflowFrame", "sgDisplayButtonClicked()", "_displayProfileSettingsView", "show()"},
      {"_workflowFrame", "sgIterativeLinearizationProcessButtonClicked()", "_linearizationView",
       "onIterativeLinearizationClicked()"},
      {"_workflowFrame", "sgRefreshAssetView(int,int)", "_assetView", "onRefreshAssetView(int,int)"},

      // ---- rebuilding the asset browser
      {"gWorkflowModel", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_testChartView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_controlWedgeView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gMeasurementWidgetForm", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_linearizationView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_lightingParametersView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_printerProfileSettingsView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gPrinterIccProfileView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_rezParametersView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gReferenceQASettingsView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayQAReferenceView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gLinkProfileSettingsView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gLinkProfileView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_patchSetEditorView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gQAReportView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gDataCompareView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gDefinePatchChartView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_holeyCheckerView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {kFrame, "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_backlightMeasurementView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_transmissiveMeasurementView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_transmissiveTestChart2View", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_viewingBacklightMeasurementView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_transmissiveProfileSettingsView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_printerQAReferenceButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_qaReportButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_patchSetButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_testChartButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_measurementButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_linearizationButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_rezButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_lightingButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_profileSettingsButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_iccProfileButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_transmissiveIccProfileButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayProfileOptionsButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayProfileSettingsButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayPatchSetButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayPatchesMeasurementButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_iccDisplayProfileButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_btnSourceProfile", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_btnDestinationProfile", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_btnICCLinkProfile", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_btnLinkProfileSettings", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_btnPatchSetEditor", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayQAReferenceButton", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayProfileOptionsView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayProfileSettingsView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayPatchSetView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayMeasurementView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"gDisplayIccProfileView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {"_displayUniformityMeasurementView", "sgRebuildAssetView(int)", "_assetView", "onRebuildAssetView(int)"},
      {kAssetTree, "clicked(QModelIndex)", "_infoDetails", "onFileSelected(QModelIndex)"},
      {"_assetsModel", "sgRebuildWorkflowSelector(bool)", "_savedWorkflowView", "onRebuildWorkflowSelector(bool)"},
      {"gWorkflowModel", "sgRebuildWorkflowSelector(bool)", "_savedWorkflowView", "onRebuildWorkflowSelector(bool)"},

      // ---- files dropped on the step buttons
      {"_printerQAReferenceButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_qaReportButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_patchSetButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_testChartButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_measurementButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_linearizationButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_rezButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_lightingButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_profileSettingsButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_iccProfileButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_transmissiveIccProfileButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_displayProfileOptionsButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_displayProfileSettingsButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_displayPatchSetButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_displayPatchesMeasurementButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_iccDisplayProfileButton", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_btnSourceProfile", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_btnDestinationProfile", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_btnICCLinkProfile", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_btnLinkProfileSettings", "sgWorkflowDropped(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"_btnPatchSetEditor", "sgPatchSetDropped(QString)", "_patchSetEditorView", "onPatchSetDropped(QString)"},
      {"_btnPatchSetEditor", "sgIccProfileDropped(QString)", "_patchSetEditorView", "onProfileDropped(QString)"},
      {"_displayPatchSetButton", "sgPatchSetDropped(QString)", "_displayPatchSetView", "onDisplayPatchSetDropped(QString)"},
      {"_displayPatchSetButton", "sgPatchSetDropped(QString)", "_displayMeasurementView",
       "onDisplayPatchSetDropped(QString)"},
      {"_displayPatchSetButton", "sgIccProfileDropped(QString)", "_displayPatchSetView", "onIccProfileDropped(QString)"},
      // The measurement page starts over whenever the patch-set step gets a file.
      {"_displayPatchSetButton", "sgIccProfileDropped(QString)", "_displayMeasurementView",
       "onDisplayPatchSetDropped(QString)"},
      {"_displayQAReferenceButton", "sgMeasurementDropped(QString)", "_displayQAReferenceView",
       "onMeasurementDropped(QString)"},
      {"_printerQAReferenceButton", "sgMeasurementDropped(QString)", "gReferenceQASettingsView",
       "onMeasurementDropped(QString)"},
      {"_testChartButton", "sgTestChartDropped(QString)", "_testChartView", "onTestChartDropped(QString)"},
      {"_testChartButton", "sgIccProfileDropped(QString)", "_testChartView", "onProfileDropped(QString)"},
      {"_measurementButton", "sgMeasurementDropped(QString)", "gMeasurementWidgetForm", "onMeasurementDropped(QString)"},
      {"_measurementButton", "sgMeasurementsDropped(QStringList)", "gMeasurementWidgetForm",
       "onMeasurementsDropped(QStringList)"},
      {"_measurementButton", "sgIccProfileDropped(QString)", "gMeasurementWidgetForm", "onProfileDropped(QString)"},
      {"_linearizationButton", "sgLinearizationResultsDropped(QString)", "_linearizationView",
       "onLinearizationMeasurementDropped(QString)"},
      {"_rezButton", "sgMeasurementDropped(QString)", "_rezParametersView", "onMeasurementDropped(QString)"},
      {"_rezButton", "sgIccProfileDropped(QString)", "_rezParametersView", "onProfileDropped(QString)"},
      {"_lightingButton", "sgLightingParametersDropped(QString)", "_lightingParametersView",
       "onLoadInLightingParametersPage(QString)"},
      {"_lightingButton", "sgIccProfileDropped(QString)", "_lightingParametersView", "onIccProfileDropped(QString)"},
      {"_profileSettingsButton", "sgProfileSettingsDropped(QString)", "_printerProfileSettingsView",
       "onProfileSettingsDropped(QString)"},
      {"_profileSettingsButton", "sgProfileSettingsDropped(QString)", "_transmissiveProfileSettingsView",
       "onProfileSettingsDropped(QString)"},
      {"_profileSettingsButton", "sgIccProfileDropped(QString)", "_printerProfileSettingsView",
       "onIccProfileDropped(QString)"},
      {"_profileSettingsButton", "sgIccProfileDropped(QString)", "_transmissiveProfileSettingsView",
       "onIccProfileDropped(QString)"},
      {"_displayProfileOptionsButton", "sgDisplayProfileOptionsDropped(QString)", "_displayProfileOptionsView",
       "onDisplayProfileOptionsDropped(QString)"},
      {"_displayProfileOptionsButton", "sgIccProfileDropped(QString)", "_displayProfileOptionsView",
       "onIccProfileDropped(QString)"},
      {"_displayProfileSettingsButton", "sgDisplayProfileSettingsDropped(QString)", "_displayProfileSettingsView",
       "onDisplayProfileSettingsDropped(QString)"},
      {"_displayProfileSettingsButton", "sgIccProfileDropped(QString)", "_displayProfileSettingsView",
       "onIccProfileDropped(QString)"},
      {"_displayPatchesMeasurementButton", "sgDisplayMeasurementsDropped(QString)", "_displayMeasurementView",
       "onDisplayMeasurementsDropped(QString)"},
      {"_displayPatchesMeasurementButton", "sgIccProfileDropped(QString)", "_displayMeasurementView",
       "onIccProfileDropped(QString)"},
      {"_holeyCheckerButton", "sgIccProfileDropped(QString)", "_holeyCheckerView", "onIccProfileDropped(QString)"},
      {"_dataSetAButton", "sgDataSetADropped(QString)", "gDataCompareView", "onDataSetADropped(QString)"},
      {"_dataSetBButton", "sgDataSetBDropped(QString)", "gDataCompareView", "onDataSetBDropped(QString)"},
      {"_btnDefineMeasurement", "sgMeasurementDropped(QString)", "gMeasurementWidgetForm", "onMeasurementDropped(QString)"},
      {"_btnDefineMeasurement", "sgWorkflowDropped(QString)", "gWorkflowModel", "onWorkflowDropped(QString)"},
      {"_btnDefineChart", "sgDefineChartDropped(QString)", "gDefinePatchChartView", "onDefineChartDropped(QString)"},
      {"_btnDefineChart", "sgWorkflowDropped(QString)", "gWorkflowModel", "onWorkflowDropped(QString)"},
      // After the frame's own profile slot (first group).
      {"_iccDisplayProfileButton", "sgIccProfileDropped(QString)", "_displayProfileOptionsView",
       "onIccProfileDropped(QString)"},
      {"_iccDisplayProfileButton", "sgIccProfileDropped(QString)", "_displayMeasurementView",
       "onIccProfileDropped(QString)"},
      {"_iccDisplayProfileButton", "sgIccProfileDropped(QString)", "_displayProfileSettingsView",
       "onIccProfileDropped(QString)"},
      {"_btnSourceProfile", "sgSourceProfileDropped(QString)", "gSourceProfilesView", "onProfileDropped(QString)"},
      {"_btnDestinationProfile", "sgDestinationProfileDropped(QString)", "gDestinationProfilesView",
       "onProfileDropped(QString)"},
      {"_btnLinkProfileSettings", "sgDeviceLinkProfileSettingsDropped(QString)", "gLinkProfileSettingsView",
       "onProfileSettingsDropped(QString)"},
      {"_btnICCLinkProfile", "sgIccProfileDropped(QString)", "gLinkProfileView", "onProfileDropped(QString)"},
      {"_workflowFrame", "sgDisplayWorkflowDropped(QString)", "gWorkflowModel", "onWorkflowDropped(QString)"},

      // ---- files chosen in the asset browser (the printer profile page's row
      // is the frame's, first group; the printer patch-set page is wired with
      // that page)
      {kAssetTree, "sgLoadInPatchSetPage(QString)", "_displayQAReferenceView", "onMeasurementDropped(QString)"},
      {kAssetTree, "sgLoadInPatchSetPage(QString)", "_displayPatchSetView", "onLoadInDisplayPatchSetPage(QString)"},
      {kAssetTree, "sgLoadInTestChartPage(QString)", "_testChartView", "onLoadInTestChartPage(QString)"},
      {kAssetTree, "sgLoadInMeasurementPage(QString)", "gMeasurementWidgetForm", "onLoadInMeasurementPage(QString)"},
      {kAssetTree, "sgLoadInMeasurementPage(QStringList)", "gMeasurementWidgetForm", "onMeasurementsDropped(QStringList)"},
      {kAssetTree, "sgLoadInREZPage(QString)", "_rezParametersView", "onMeasurementDropped(QString)"},
      {kAssetTree, "sgLoadInLinearizationResultsPage(QString)", "_linearizationView",
       "onLinearizationMeasurementDropped(QString)"},
      {kAssetTree, "sgLoadInHoleyCheckerProfilePage(QString)", "_holeyCheckerView", "onIccProfileDropped(QString)"},
      {kAssetTree, "sgLoadInReferencePage(QString)", "gReferenceQASettingsView", "onMeasurementDropped(QString)"},
      {kAssetTree, "sgLoadInLightingParametersPage(QString)", "_lightingParametersView",
       "onLoadInLightingParametersPage(QString)"},
      {kAssetTree, "sgLoadInProfileSettingsPage(QString)", "_printerProfileSettingsView",
       "onLoadInProfileSettingsPage(QString)"},
      {kAssetTree, "sgLoadInTransTestChartPage(QString)", "_transmissiveTestChartView", "onLoadInTestChartPage(QString)"},
      {kAssetTree, "sgLoadInTransLightBoxPage(QString)", "_backlightMeasurementView",
       "onLoadInBackLightMeasurementPage(QString)"},
      {kAssetTree, "sgLoadInFirstMeasurementPage(QString)", "_transmissiveMeasurementView",
       "onLoadInFirstMeasurementPage(QString)"},
      {kAssetTree, "sgLoadInTransProfileSettingsPage(QString)", "_transmissiveProfileSettingsView",
       "onLoadInProfileSettingsPage(QString)"},
      {kAssetTree, "sgLoadInSecondTransTestChartPage(QString)", "_transmissiveTestChart2View",
       "onLoadInTestChartPage(QString)"},
      {kAssetTree, "sgLoadInSecondMeasurementPage(QString)", "_transmissiveMeasurementView",
       "onLoadInSecondMeasurementPage(QString)"},
      {kAssetTree, "sgLoadInViewingLightBoxPage(QString)", "_viewingBacklightMeasurementView",
       "onLoadInViewingLightboxPage(QString)"},
      {kAssetTree, "sgLoadInDataSetAPage(QString)", "gDataCompareView", "onDataSetADropped(QString)"},
      {kAssetTree, "sgLoadInDataSetBPage(QString)", "gDataCompareView", "onDataSetBDropped(QString)"},
      {kAssetTree, "sgLoadInDefineChartPage(QString)", "gDefinePatchChartView", "onDefineChartDropped(QString)"},
      {kAssetTree, "sgLoadInDefineChartMeasurementPage(QString)", "gMeasurementWidgetForm",
       "onMeasurementDropped(QString)"},
      {kAssetTree, "sgLoadInSourceProfilePage(QString)", "gSourceProfilesView", "onProfileDropped(QString)"},
      {kAssetTree, "sgLoadInDestinationProfilePage(QString)", "gDestinationProfilesView", "onProfileDropped(QString)"},
      {kAssetTree, "sgLoadInDeviceLinkProfileSettingsPage(QString)", "gLinkProfileSettingsView",
       "onProfileSettingsDropped(QString)"},
      {kAssetTree, "sgLoadInDeviceLinkProfilePage(QString)", "gLinkProfileView", "onProfileDropped(QString)"},
      {kAssetTree, "sgLoadInDisplayProfileOptionsPage(QString)", "_displayProfileOptionsView",
       "onLoadInDisplayProfileOptionsPage(QString)"},
      {kAssetTree, "sgLoadInDisplayProfileSettingsPage(QString)", "_displayProfileSettingsView",
       "onLoadInDisplayProfileSettingsPage(QString)"},
      {kAssetTree, "sgLoadInDisplayPatchSetPage(QString)", "_displayPatchSetView",
       "onLoadInDisplayPatchSetPage(QString)"},
      {kAssetTree, "sgLoadInDisplayMeasurementPage(QString)", "_displayMeasurementView",
       "onLoadInDisplayMeasurementPage(QString)"},
      {kAssetTree, "sgLoadInDisplayProfilePage(QString)", "_displayProfileOptionsView", "onIccProfileDropped(QString)"},
      {kAssetTree, "sgLoadInDisplayProfilePage(QString)", "_displayProfileSettingsView", "onIccProfileDropped(QString)"},
      {kAssetTree, "sgLoadInDisplayProfilePage(QString)", "_displayMeasurementView", "onIccProfileDropped(QString)"},
      {kAssetTree, "sgLoadWorkFlow(QString)", "gWorkflowModel", "onWorkflowDropped(QString)"},
      {kAssetTree, "sgLoadInPatchSetEditorPage(QString)", "_patchSetEditorView", "onLoadInPatchSetEditorPage(QString)"},

      // ---- workflow files
      {"_savedWorkflowView", "sgLoadWorkFlow(QString)", "gWorkflowModel", "onWorkflowDropped(QString)"},
      {kSavedWorkflowTree, "sgLoadWorkFlow(QString)", "gWorkflowModel", "onLoadWorkFlow(QString)"},
      {"gWorkflowModel", "sgInitializePatches(bool)", "gPatchSetModel", "onInitializePatches(bool)"},
      {"gWorkflowModel", "sgInitializePatches(bool)", kFrame, "onInitializePatches(bool)"},
      {"gWorkflowModel", "sgInitializePatches(bool)", "gPrinterIccProfileModel", "onInitializeData(bool)"},
      {"gWorkflowModel", "sgCheckForSaved()", "gTestChartModel", "onCheckForSaved()"},
      {"gWorkflowModel", "sgPrinterQAInfoChanged()", "gReferenceQASettingsModel", "onPrinterQAInfoChanged()"},

      // ---- printer models and pages
      {"_lightingParametersView", "sgUpdateWhitePointValues()", "_printerProfileSettingsView",
       "onUpdateWhitePointValues()"},
      {"_lightingParametersView", "sgUpdateWhitePointValues()", "_transmissiveProfileSettingsView",
       "onUpdateWhitePointValues()"},
      {"gPatchSetModel", "sgGenerateTestChartPixmap()", "gTestChartModel", "onUpdateViewAndControls()"},
      {"gPatchSetModel", "sgGenerateTestChartPixmap()", "gMeasurementModel", "onUpdateViewAndControls()"},
      {"gTestChartModel", "sgTestChartInfoUpdated()", "gMeasurementModel", "onUpdateViewAndControls()"},
      {"gMeasurementModel", "sgWorkflowLoaded()", "gPatchSetModel", "onWorkflowLoaded()"},
      {"gTestChartModel", "sgTestChartInfoUpdated()", "gPatchSetModel", "onTestChartInfoUpdated()"},
      {"gTestChartModel", "sgTestChartInfoUpdated()", "gPrinterIccProfileModel", "onTestChartInfoUpdated()"},
      {"gMeasurementModel", "sgTestChartInfoUpdated()", "gPatchSetModel", "onTestChartInfoUpdated()"},
      {"gMeasurementModel", "sgTestChartInfoUpdated()", "gTestChartModel", "onTestChartInfoUpdated()"},
      {"gMeasurementModel", "sgTestChartInfoUpdated()", "gRezParametersModel", "onTestChartInfoUpdated()"},
      {"gMeasurementModel", "sgTestChartInfoUpdated()", "gPrinterProfileSettingsModel", "onTestChartInfoUpdated()"},
      {"gMeasurementModel", "sgTestChartInfoUpdated()", "gTransmissiveProfileSettingsModel", "onTestChartInfoUpdated()"},
      {"gRezParametersModel", "sgTestChartInfoUpdated()", "gMeasurementModel", "onTestChartInfoUpdated()"},
      {"gMeasurementModel", "sgMeasurementFileLoaded()", "_printerProfileSettingsView", "onMeasurementFileLoaded()"},
      {"gMeasurementModel", "sgMeasurementFileLoaded()", "_transmissiveProfileSettingsView", "onMeasurementFileLoaded()"},
      {"gPrinterIccProfileModel", "sgUpdateIndependentTitleString(QString)", "_lightingParametersView",
       "onSetLightingParametersTitleString(QString)"},
      {"gPrinterIccProfileModel", "sgUpdateIndependentTitleString(QString)", "_printerProfileSettingsView",
       "onSetProfileSettingsTitleString(QString)"},
      {"gPrinterIccProfileModel", "sgUpdateIndependentTitleString(QString)", "_transmissiveProfileSettingsView",
       "onSetProfileSettingsTitleString(QString)"},
      {"_createProfileWorkflowModel", "sgUpdateIndependentTitleString(QString)", "_lightingParametersView",
       "onSetLightingParametersTitleString(QString)"},
      {"_createProfileWorkflowModel", "sgUpdateIndependentTitleString(QString)", "_printerProfileSettingsView",
       "onSetProfileSettingsTitleString(QString)"},
      {"_createProfileWorkflowModel", "sgUpdateIndependentTitleString(QString)", "_transmissiveProfileSettingsView",
       "onSetProfileSettingsTitleString(QString)"},
      {"_createProfileWorkflowModel", "sgUpdateView()", "_testChartView", "onUpdateView()"},
      {"_createProfileWorkflowModel", "sgUpdateView()", "_rezParametersView", "onUpdateView()"},
      {"gTransmissiveMeasurementModel", "sgUpdateView()", "_transmissiveTestChartView", "onUpdateView()"},
      {"gWorkflowModel", "sgQAReferenceFileSelected(TestChartInfo*)", "gQAReportView",
       "onQAReferenceFileSelected(TestChartInfo*)"},
      {"gReferenceQASettingsModel", "sgQAReferenceFileSelected(TestChartInfo*)", "gQAReportView",
       "onQAReferenceFileSelected(TestChartInfo*)"},
      {"gReferenceQASettingsModel", "sgReferenceChartNameChanged(QString)", "gReferenceQASettingsView",
       "onReferenceChartNameChanged(QString)"},
      {"gReferenceQASettingsModel", "sgUpdateView()", "_patchWedgeView", "onUpdateView()"},
      {"gMeasurementModel", "sgTestChartInfoUpdated()", "gPrinterIccProfileModel", "onTestChartInfoUpdated()"},
      {"gRezParametersModel", "sgTestChartInfoUpdated()", "gPrinterIccProfileModel", "onTestChartInfoUpdated()"},
      {"gTransmissiveMeasurementModel", "sgTestChartInfoUpdated()", "gTransmissiveTestChartModel",
       "onTestChartInfoUpdated()"},
      {"gTransmissiveMeasurementModel", "sgTestChartInfoUpdated()", "gTransmissiveTestChartModel2",
       "onTestChartInfoUpdated()"},
      {"_controlWedgeView", "sgUpdatePatchWedgeView()", "_patchWedgeView", "onUpdateView()"},
      {"_testChartView", "sgUpdatePatchWedgeView()", "_patchWedgeView", "onUpdateView()"},
      {"gMeasurementWidgetForm", "sgUpdatePatchWedgeView()", "_patchWedgeView", "onUpdateView()"},
      {"gTestChartModel", "sgControlWedgeLayoutDropped(int,KvCT::PatchList_t&)", "gQAReportView", "onClearResults()"},
      {"gTestChartModel", "sgControlWedgeLayoutDropped(int,KvCT::PatchList_t&)", "gReferenceQASettingsModel",
       "onControlWedgeMeasurementDropped(int,KvCT::PatchList_t&)"},
      {"gTestChartModel", "sgControlWedgeLayoutDropped(int,KvCT::PatchList_t&)", "_patchWedgeView",
       "onControlWedgeDropped(int,KvCT::PatchList_t&)"},
      {"gMeasurementModel", "sgControlWedgeMeasurementDropped(int,KvCT::PatchList_t&)", "gQAReportView",
       "onClearResults()"},
      {"gMeasurementModel", "sgControlWedgeMeasurementDropped(int,KvCT::PatchList_t&)", "gReferenceQASettingsModel",
       "onControlWedgeMeasurementDropped(int,KvCT::PatchList_t&)"},
      {"gMeasurementModel", "sgControlWedgeMeasurementDropped(int,KvCT::PatchList_t&)", "_patchWedgeView",
       "onControlWedgeMeasurementDropped(int,KvCT::PatchList_t&)"},
      {"gReferenceQASettingsModel", "sgResetReferenceChart()", "gQAReportView", "onClearResults()"},
      {"gMeasurementModel", "sgSetMeasurementCalibration(int)", "gPrinterIccProfileView",
       "onSetMeasurementCalibration(int)"},
      {"gWorkflowModel", "sgReferenceFileSelected(QString)", "gQAReportView", "onReferenceFileSelected(QString)"},
      {"gReferenceQASettingsView", "sgReferenceFileSelected(QString)", "gQAReportView",
       "onReferenceFileSelected(QString)"},
      {"_displayQAReferenceView", "sgReferenceFileSelected(QString)", "gQAReportView", "onReferenceFileSelected(QString)"},
      {"_displayQAReferenceView", "sgReferenceFileSelected(QString)", "_displayQAMeasurementView",
       "onReferenceFileSelected(QString)"},
      {"_displayQAReferenceView", "sgReferenceFileSelected(QString)", "_displayQAMeasurementModel",
       "onReferenceFileSelected(QString)"},
      {"_patchSetEditorView", "sgEnableSaveButton(bool)", "_saveButton", "setEnabled(bool)"},
      {"_displayProfileOptionsView", "sgEnableSaveButton(bool)", "_saveButton", "setEnabled(bool)"},
      {"_displayMeasurementView", "sgEnableSaveButton(bool)", "_saveButton", "setEnabled(bool)"},
      {"_displayPatchSetView", "sgEnableSaveButton(bool)", "_saveButton", "setEnabled(bool)"},
      {"_displayUniformityMeasurementView", "sgEnableSaveButton(bool)", "_saveButton", "setEnabled(bool)"},
      {"gTestChartModel", "sgUpdateColorGroupsView(bool,bool)", "gPatchSetView", "onUpdateColorGroupsView(bool,bool)"},
      {"gMeasurementModel", "sgUpdateColorGroupsView(bool,bool)", "gPatchSetView", "onUpdateColorGroupsView(bool,bool)"},
      {"gMeasurementModel", "sgDisplayDiscontinuedWarning(QString)", "gLandingsView",
       "onDisplayDiscontinuedWarning(QString)"},
      {"gPatchSetModel", "sgDisplayDiscontinuedWarning(QString)", "gLandingsView",
       "onDisplayDiscontinuedWarning(QString)"},
      {"_createProfileWorkflowModel", "sgDisplayDiscontinuedWarning(QString)", "gLandingsView",
       "onDisplayDiscontinuedWarning(QString)"},
      {"gTestChartModel", "sgDisplayDiscontinuedWarning(QString)", "gLandingsView",
       "onDisplayDiscontinuedWarning(QString)"},
      // An attached display instrument becomes the default while none is chosen.
      {"gDisplayDeviceFactory", "sgDisplayInstrumentConnected(QString)", "gLandingsView",
       "onDisplayDeviceConnected(QString)"},

      // ---- display models and pages
      {"gDisplayProfileOptionsModel", "sgSetDisplaySettingsTitleString(QString)", "_displayProfileOptionsView",
       "onSetDisplaySettingsTitleString(QString)"},
      {"gDisplayProfileOptionsModel", "sgSetDisplayProfileSettingsTitleString(QString)", "_displayProfileSettingsView",
       "onSetDisplayProfileSettingsTitleString(QString)"},
      {"gDisplayIccProfileModel", "sgUpdateIndependentTitleString(QString)", "_displayProfileOptionsView",
       "onSetDisplaySettingsTitleString(QString)"},
      {"gDisplayIccProfileModel", "sgUpdateIndependentTitleString(QString)", "_displayProfileSettingsView",
       "onSetDisplayProfileSettingsTitleString(QString)"},
      {"gDisplayIccProfileModel", "sgUpdateIndependentTitleString(QString)", "_displayPatchSetView",
       "onSetPageTitle(QString)"},
      {"gDisplayMeasurementModel", "sgUpdateIndependentTitleString(QString)", "_displayProfileOptionsView",
       "onSetDisplaySettingsTitleString(QString)"},
      {"gDisplayMeasurementModel", "sgUpdateIndependentTitleString(QString)", "_displayProfileSettingsView",
       "onSetDisplayProfileSettingsTitleString(QString)"},
      {"gDisplayMeasurementModel", "sgUpdateIndependentTitleString(QString)", "_displayPatchSetView",
       "onSetPageTitle(QString)"},
      {"_displayWorkflowModel", "sgUpdateIndependentTitleString(QString)", "_displayProfileOptionsView",
       "onSetDisplaySettingsTitleString(QString)"},
      {"_displayWorkflowModel", "sgUpdateIndependentTitleString(QString)", "_displayProfileSettingsView",
       "onSetDisplayProfileSettingsTitleString(QString)"},
      {"_displayWorkflowModel", "sgUpdateIndependentTitleString(QString)", "_displayPatchSetView",
       "onSetPageTitle(QString)"},
      {"gDisplayMeasurementModel", "sgDisplayMeasurementsUpdated(QString)", "_displayPatchSetView",
       "onDisplayMeasurementsUpdated(QString)"},
      {"gDisplayMeasurementModel", "sgDisplayMeasurementsUpdated(QString)", "gDisplayIccProfileModel",
       "onDisplayMeasurementsUpdated(QString)"},
      {"_displayQAPatchesModel", "sgMeasurementsDone(bool)", "_displayQAMeasurementModel", "onMeasurementsDone(bool)"},
      {"_displayQAMeasurementModel", "sgClearDisplayQAMeasurements()", "gQAReportView",
       "onClearDisplayQAMeasurements()"},
      {"_displayQAMeasurementModel", "sgDisplayQAMeasurements(DisplayQAReferenceInfo)", "gQAReportView",
       "onDisplayQAMeasurements(DisplayQAReferenceInfo)"},
      {"_displayWorkflowModel", "sgWorkflowDropped()", "_displayMeasurementView", "onUpdateView()"},
      {"_displayWorkflowModel", "sgWorkflowDropped()", "_displayProfileOptionsView", "onUpdateView()"},
      {"_displayWorkflowModel", "sgWorkflowDropped()", "_displayPatchSetView", "onWorkflowDropped()"},
      {"_displayWorkflowModel", "sgWorkflowDropped()", "_displayProfileSettingsView", "onUpdateView()"},
      {"_displayWorkflowModel", "sgWorkflowDropped()", "gDisplayIccProfileView", "onUpdateView()"},
      {"gDisplayProfileOptionsModel", "sgUpdateView()", "_displayMeasurementView", "onUpdateView()"},
      {"gDisplayProfileOptionsModel", "sgUpdateView()", "gDisplayIccProfileView", "onUpdateView()"},
      {"gDisplayProfileOptionsModel", "sgResetProfile()", "gDisplayIccProfileView", "onResetView()"},
      {"_displayProfileSettingsModel", "sgUpdateView()", "_displayProfileOptionsView", "onUpdateView()"},
      {"_displayProfileSettingsModel", "sgUpdateView()", "_displayMeasurementView", "onUpdateView()"},
      {"_displayProfileSettingsModel", "sgUpdateView()", "gDisplayIccProfileView", "onUpdateView()"},
      {"gDisplayMeasurementModel", "sgUpdateView()", "_displayProfileOptionsView", "onUpdateView()"},
      {"gDisplayMeasurementModel", "sgUpdateView()", "gDisplayIccProfileView", "onUpdateView()"},
      {"gDisplayProfileOptionsModel", "sgDisplayNameChanged(QString)", "gDisplayIccProfileModel",
       "onDisplayNameChanged(QString)"},
      {kApplication, "aboutToQuit()", "_quitDisplayHandler", "aboutToQuit()"},

      // ---- device-link and data-compare pages
      {"gLinkProfileView", "sgSourceProfileDropped(QString)", "gSourceProfilesView", "onProfileDropped(QString)"},
      {"gLinkProfileView", "sgDestinationProfileDropped(QString)", "gDestinationProfilesView",
       "onProfileDropped(QString)"},
      {"gLinkProfileView", "sgDeviceLinkProfileSettingsDropped(LinkProfileInfo)", "gLinkProfileSettingsView",
       "onProfileSettingsDropped(LinkProfileInfo)"},
      {"_dataSetViewA", "sgLoadInDataSetAPage(QString)", "gDataCompareView", "onDataSetADropped(QString)"},
      {"_dataSetViewB", "sgLoadInDataSetBPage(QString)", "gDataCompareView", "onDataSetBDropped(QString)"},
  };
  return rows;
}

const std::vector<Connection>& patchSetViewConnections() {
  static const std::vector<Connection> rows = {
      {"_createProfileWorkflowModel", "sgUpdateView()", "gPatchSetView", "onUpdateView()"},
      {"gPatchSetView", "sgUpdateMetaInfo(QString)", kMetaInfoReceiver, "onUpdateMetaInfo(QString)"},
      {"gPatchSetView", "sgUpdatePageNumInfo(QString)", kPageNumInfoReceiver, "onUpdateMetaInfo(QString)"},
      {kMetaInfoReceiver, "sgPatchSetDropped(QString)", "gPatchSetView", "onPatchSetDropped(QString)"},
      {kMetaInfoReceiver, "sgIccProfileDropped(QString)", "gPatchSetView", "onProfileDropped(QString)"},
      {"gPatchSetView", "sgEnableWorkflowButton(int,bool)", kFrame, "onEnableWorkflowButton(int,bool)"},
      {"gPatchSetView", "sgWorkflowStepSetGreen(int,bool)", "_workflowFrame", "onWorkflowStepSetGreen(int,bool)"},
      {"gPatchSetView", "sgWorkflowStepSetGreen(int,bool)", "_linearizationView", "onClearLinearizationMessage()"},
      {kFrame, "sgImportButtonPressed(int)", "gPatchSetView", "onImportButtonPressed(int)"},
      {kFrame, "sgSaveButtonPressed(int)", "gPatchSetView", "onSaveButtonPressed(int)"},
      {kAssetTree, "sgLoadInPatchSetPage(QString)", "gPatchSetView", "onLoadInPatchSetPage(QString)"},
  };
  return rows;
}

int apply(const std::vector<Connection>& rows, const Resolver& resolve) {
  // Most roles appear in many rows; each is looked up once (a missing one
  // too, which would otherwise search the whole window every time).
  QHash<QByteArray, QObject*> known;
  auto objectOf = [&](const char* role) {
    const QByteArray key = QByteArray::fromRawData(role, int(qstrlen(role)));
    auto found = known.constFind(key);
    if (found != known.constEnd())
      return found.value();
    QObject* object = resolve(QString::fromLatin1(role));
    known.insert(key, object);
    return object;
  };
  int attempted = 0;
  for (const Connection& row : rows) {
    QObject* sender = objectOf(row.sender);
    if (!sender)
      continue;
    QObject* receiver = objectOf(row.receiver);
    if (!receiver)
      continue;
    // The codes SIGNAL() and SLOT() put in front of a signature.
    const QByteArray signal = QByteArray("2") + row.signal;
    const QByteArray slot = QByteArray("1") + row.slot;
    assertConnect(sender, signal.constData(), receiver, slot.constData());
    ++attempted;
  }
  return attempted;
}

} // namespace MainFrameWiring

namespace {

// The tree widget a browser panel keeps as its child, by its class name (the
// browser classes live in their own folder and are reached by name only).
QObject* wiringTreeInside(QObject* panel, const char* className) {
  if (!panel)
    return nullptr;
  if (panel->inherits(className))
    return panel;
  const QList<QObject*> children = panel->findChildren<QObject*>();
  for (QObject* child : children)
    if (child->inherits(className))
      return child;
  return nullptr;
}

// The form's buttons that the connections name.
constexpr const char* kWiringFormButtons[] = {
    "_displayProfilingButton", "_projectorProfilingButton", "_printerProfilingButton", "_scannerProfilingButton",
    "btnSwitchToPresetWorkflow", "btnSwitchToSavedWorkflow", "btnLanternaCalibration", "btnLinkProfile",
    "btnBrioPrinterProfiling", "btnManageProfiles", "_saveButton"};

// The frame's window shortcuts and the frame slot each one calls.
struct WiringShortcut {
  const char* keys;
  const char* slot;
};
constexpr WiringShortcut kWiringShortcuts[] = {
    {"Ctrl+Shift+Alt+I", "1displayProductInfo()"},
    {"Ctrl+Shift+Alt+L", "1openLogsDirectoryProductInfo()"},
    {"Ctrl+Shift+Alt+C", "1displayConnectedDevices()"},
    {"Ctrl+Shift+Alt+M", "1showHiddenMsg()"},
};

} // namespace

QObject* MainFrame::wiringObject(const QString& role) {
  using namespace MainFrameWiring;
  if (role == QLatin1String(kFrame))
    return this;
  if (role == QLatin1String(kApplication))
    return QCoreApplication::instance();
  if (role == QLatin1String(kCustomization))
    return Customization::instance();
  if (role == QLatin1String(kMismatchDialog))
    return M3MismatchDialog::instance();
  if (role == QLatin1String(kTransmissiveAssets))
    return Tarvo3TransmissiveAssets::instance();
  if (QObject* made = page(role))
    return made;
  if (role == QLatin1String(kAssetTree))
    return wiringTreeInside(wiringObject(QStringLiteral("_assetView")), "AssetTreeView");
  if (role == QLatin1String(kSavedWorkflowTree))
    return wiringTreeInside(wiringObject(QStringLiteral("_savedWorkflowView")), "WorkflowAssetTreeView");
  WorkflowView* pane = _workflowFrame;
  if (role == QLatin1String(kMetaInfoReceiver))
    return pane ? pane->metaInfoReceiver() : nullptr;
  if (role == QLatin1String(kPageNumInfoReceiver))
    return pane ? pane->pageNumInfoReceiver() : nullptr;
  if (pane) {
    if (role == QLatin1String("_workflowFrame"))
      return pane;
    if (WorkflowButton* step = pane->button(role))
      return step;
  }
  // Only the form's own buttons are taken from the form: a page that was not
  // made must not be stood in for by the form's empty container of it.
  for (const char* name : kWiringFormButtons)
    if (role == QLatin1String(name))
      return findChild<QWidget*>(role);
  return nullptr;
}

void MainFrame::connectSignals() {
  MainFrameWiring::apply(MainFrameWiring::frameConnections(),
                         [this](const QString& role) { return wiringObject(role); });
  // A file dropped on a scanning-table film step goes to that workflow's
  // assets, which load it into the step's page.
  if (WorkflowView* pane = _workflowFrame)
    for (WorkflowButton* button : pane->findChildren<WorkflowButton*>())
      connect(button, &WorkflowButton::sgTarvo3TransmissiveDropped, Tarvo3TransmissiveAssets::instance(),
              &Tarvo3TransmissiveAssets::onTarvo3TransmissiveDragnDropped);
  for (const WiringShortcut& key : kWiringShortcuts) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.keys)), this);
    shortcut->setContext(Qt::WindowShortcut);
    assertConnect(shortcut, SIGNAL(activated()), this, key.slot);
  }
}

void MainFrame::connectPatchSetView() {
  QObject* patchSetView = page(QStringLiteral("gPatchSetView"));
  // Nothing to wire before the page exists, and a page is wired only once
  // however often its makers ask.
  if (!patchSetView || _wiredPatchSetView == patchSetView)
    return;
  _wiredPatchSetView = patchSetView;
  MainFrameWiring::apply(MainFrameWiring::patchSetViewConnections(),
                         [this](const QString& role) { return wiringObject(role); });
}
