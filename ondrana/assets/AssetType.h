#pragma once
// The kind of an asset file being dragged from an asset tree, sent with
// sgAssetDragged so the workflow pane can mark the steps that accept it.
// The values travel as ints; 4 and 18 are never sent.

enum AssetType : int {
  AssetMonitorProfile = 0,
  AssetPrinterProfile = 1,
  AssetDeviceLinkProfile = 2,
  AssetProfileOrWorkflow = 3,
  AssetPatchSet = 5,
  AssetTestChart = 6,
  AssetMeasurement = 7,
  AssetReferenceMeasurement = 8,
  AssetLinearizationResults = 9,
  AssetRezParameters = 10,
  AssetLightingParameters = 11,
  AssetProfileSettings = 12,
  AssetDeviceLinkSettings = 13,
  AssetDisplayProfileOptions = 14,
  AssetDisplayProfileSettings = 15,
  AssetDisplayPatchSet = 16,
  AssetDisplayMeasurement = 17,
  AssetTransTestChart1 = 19,
  AssetTransTestChart2 = 20,
  AssetLightBoxMeasurement1 = 21,
  AssetLightBoxMeasurement2 = 22,
  AssetTransMeasurement1 = 23,
  AssetTransMeasurement2 = 24,
  AssetTarvo3PatchSet = 25,
  AssetTarvo3TestChart = 26,
  AssetTarvo3SpotMeasurement = 27,
  AssetTarvo3LightBoxMeasurement = 28,
  AssetTarvo3ChartMeasurement = 29,
  AssetTarvo3Lighting = 30,
  AssetTarvo3ViewingLightBoxMeasurement = 31,
  AssetTarvo3ProfileSettings = 32,
  // No signal goes out for the drag.
  AssetNone = -1,
};
