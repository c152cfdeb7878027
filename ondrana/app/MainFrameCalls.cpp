/*
 * Turns an operation of the frame into the row that describes it, and a row into the signature
 * text that Qt's meta-object is searched with. An enumerator's number is its row's index, so Op in
 * the header and the table here have to change together, in the same order. A caller takes a row
 * from call() and hands it to invoke() in the header, which asks signature() for the method to
 * look up.
 */
#include "app/MainFrameCalls.h"

#include "app/MainFrameWiring.h"

#include <QMetaObject>

namespace MainFrameCalls {

namespace {

// Rows are filled by position, so a row that names its kind also has to write out its result, even
// an empty one. Rows without a kind are Invoke.
constexpr Kind kProperty = Kind::Property;
constexpr Kind kSignal = Kind::Signal;

// In the order of Op.
const std::vector<Call>& callTable() {
  // Built at the first call and kept until the program ends, so references to rows stay valid. No
  // row carries its Op: PatchSetUpdateHold has the number 21 and therefore gets the row at index
  // 21.
  static const std::vector<Call> table = {
      // Routing of files and profiles.
      {"_assetsModel", "assetFolderOf", "QString", "QString"},
      {"gTransmissiveTestChartModel", "testChartInfo", "", "TestChartInfo*"},
      {"gTransmissiveTestChartModel2", "testChartInfo", "", "TestChartInfo*"},
      {"gLinkProfileView", "onProfileDropped", "QString"},
      {"gDisplayMeasurementModel", "loadFromProfile", "QString", "bool"},
      {"gRezParametersModel", "loadFromProfile", "QString", "bool"},
      {"gLightingParametersModel", "loadBacklightDataFromProfile", "QString", "bool"},
      {"_tarvo3TransmissiveWorkflow", "onUpdateGreenChecks"},
      {"gMeasurementModel", "loadFromProfile", "QString", "bool"},
      {"gDisplayIccProfileModel", "loadProfile", "QString"},
      {"gLightingParametersModel", "loadFromProfile", "QString", "bool"},
      {"gPrinterProfileSettingsModel", "loadFromProfile", "QString", "bool"},
      {"gTransmissiveProfileSettingsModel", "loadFromProfile", "QString", "bool"},
      {"gPrinterIccProfileModel", "loadProfile", "QString"},
      {"gTransmissiveIccProfileModel", "loadProfile", "QString"},
      {"_assetsModel", "sgRebuildAssetView", "int"},
      {"_patchViewerWidget", "showPatch", "KvCT::Patch*"},
      {"gTransmissivePatchSetModel", "generatePatches"},
      {MainFrameWiring::kTransmissiveAssets, "onFileSelectedForLoading", "QModelIndex"},
      // Starting workflows.
      {"_patchViewerWidget", "setEmissive", "bool"},
      {"gPrinterProfileSettingsModel", "setDefaults", "bool"},
      {"gPatchSetModel", "colorPatchUpdateHold", "bool", "", kProperty},
      {"gTestChartModel", "colorPatchUpdateHold", "bool", "", kProperty},
      {"_holeyCheckerView", "setActiveProfile", "QString"},
      {"gPatchSetModel", "setLinearizationFilePath", "QString"},
      {"gPatchSetView", "onProfileDropped", "QString"},
      {"gPatchSetModel", "isWriteProtectionLocked", "", "bool"},
      {"gPatchSetModel", "setWriteProtected", "bool"},
      {"gTestChartModel", "testChartInfo", "", "TestChartInfo*"},
      {"_savedWorkflowView", "onRebuildWorkflowSelector", "bool"},
      // Switching steps.
      {"gMeasurementWidgetForm", "onUpdateDeviceView"},
      {"_tarvo3TransmissiveWorkflow", "showStep", "int,QLabel*,QLabel*,QScrollArea*"},
      {"_lightingParametersView", "setupAmbientMeasurement", "QString"},
      {"_displayQAMeasurementModel", "testChartInfo", "", "TestChartInfo*"},
      {"gQAReportModel", "testChartInfo", "", "TestChartInfo*"},
      {"gDataCompareModel", "testChartInfo", "", "TestChartInfo*"},
      {"gDisplayProfileOptionsModel", "resetDisplayMeasurementInfo"},
      {MainFrameWiring::kTransmissiveAssets, "helpKey", "", "QString"},
      // Making the pages.
      {"_assetView", "setAssetsModel", "AssetsModel*"},
      {"_savedWorkflowView", "setAssetsModel", "AssetsModel*"},
      {"_infoDetails", "assetsModel", "AssetsModel*", "", kProperty},
      {"_assetView", "clearSelection"},
      {"gQAReportView", "setPageTitle", "QString"},
      {"gQAReportView", "_reportMode", "int", "", kProperty},
      {"gQAReportView", "resetDataSetLabel"},
      {"gQAReportView", "setSecondDataSetShown", "bool"},
      {"gDataCompareView", "setPageTitle", "QString"},
      {"gDataCompareView", "_reportMode", "int", "", kProperty},
      {"gDataCompareView", "resetDataSetLabel"},
      {"gDataCompareView", "setSecondDataSetShown", "bool"},
      {"_launcher", "getLayout", "", "QLayout*"},
      {"_displayProfileOptionsView", "sgMoveMainFrame", "", "", kSignal},
  };
  return table;
}

} // namespace

const std::vector<Call>& calls() {
  const std::vector<Call>& table = callTable();
  // Compares the counts, not the order: the last enumerator is 51, so 52 rows are expected. An
  // operation added at the end of Op has to be named here instead.
  Q_ASSERT(table.size() == static_cast<std::size_t>(Op::DisplayOptionsFollowWindow) + 1);
  return table;
}

const Call& call(Op op) { return calls()[static_cast<std::size_t>(op)]; }

// A row with assetFolderOf and QString gives "assetFolderOf(QString)"; empty arguments give
// "testChartInfo()". The text is normalised because indexOfMethod compares it with normalised
// signatures.
QByteArray signature(const Call& row) {
  return QMetaObject::normalizedSignature(
      (QByteArray(row.operation) + '(' + QByteArray(row.arguments) + ')').constData());
}

} // namespace MainFrameCalls
