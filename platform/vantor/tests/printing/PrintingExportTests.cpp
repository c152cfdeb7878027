// The bundled library exports the printing half under the names the
// programs bind.

#include <gtest/gtest.h>

#include <dlfcn.h>

// Loads the bundled shared library at run time and looks up every name in the table with dlsym, so
// a function that is missing from the export table, or present only under a C++ mangled name,
// fails by name. Nothing is called: the test proves that a symbol exists, not that its signature
// or behaviour is right. The table is kept by hand, so a new function is covered only once its
// name has been added.
TEST(PrintingExports, EveryPrintingFunctionIsExported) {
  // VDT_FRAMEWORKS_DIR has to be a string literal, because it is joined to the file name by
  // literal concatenation. RTLD_NOW resolves the library's undefined functions during the load, so
  // an unresolved one fails here and not at some later call. RTLD_LOCAL keeps the symbols out of
  // the global scope, which does not matter to lookups made through the handle.
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantor.so", RTLD_NOW | RTLD_LOCAL);
  // A fatal check is needed, since a null handle has a meaning of its own for dlsym on common
  // platforms: it searches the default scope, and the loop would then test the wrong thing. The
  // dlerror text is fetched only on failure, before another dl call can replace it.
  ASSERT_NE(lib, nullptr) << dlerror();
  // Spelling and case must match the exported symbol exactly; the order is free. Each entry needs
  // its comma: two neighbouring literals without one would merge into a single long name, and the
  // lookup would report that name as not found.
  const char* names[] = {
      "KvBlackGenerationGetPresetBlackCurve", "KvBlackGenerationCreate", "KvBlackGenerationCopy",
      "KvBlackGenerationRelease", "KvBlackGenerationGetBlackType", "KvBlackGenerationGetBlackWidth",
      "KvBlackGenerationGetCurveNumberOfPoints", "KvBlackGenerationGetCurveType",
      "KvBlackGenerationGetIsIntelligentBlackEnabled", "KvBlackGenerationGetMaxBlackInk",
      "KvBlackGenerationGetCurvePoints", "KvBlackGenerationGetCurveInterpolation",
      "KvProfilePrinterParamsCreate", "KvProfilePrinterParamsRelease", "KvProfilePrinterParamsSetColorSpace",
      "KvProfilePrinterParamsSetTableSizeAToBWithEnum", "KvProfilePrinterParamsSetTableSizeBToAWithEnum",
      "KvProfilePrinterParamsSetProfileVersion", "KvProfilePrinterParamsSetMeasurementType",
      "KvProfilePrinterParamsSetDeviceFilterType", "KvProfilePrinterParamsSetGeometry",
      "KvProfilePrinterParamsSetInkLimit", "KvProfilePrinterParamsSetBlackGeneration",
      "KvProfilePrinterParamsSetCustomAttributes", "KvProfilePrinterParamsGetContrast",
      "KvProfilePrinterParamsGetSaturation", "KvProfilePrinterParamsHasInkLimit",
      "KvProfilePrinterParamsInkLimitCopy", "KvProfilePrinterParamsBlackGenerationCopy",
      "KvChartCreate", "KvChartCreateAdv", "KvColorCorrectionValuesLabCreate", "KvSetCallbackDispatcher",
      "KvProfileCreatorCreate", "KvProfileCreatorBuildProfileAsync", "KvProfileCreatorOptimizeProfileAsync",
      "KvProfileCreatorCancel", "KvProfileCreatorIsCancelled", "KvProfileCreatorIsDone",
      "KvProfileCreatorIsRunning", "KvProfileCreatorRelease",
      "KvTestChartGeneratorCreate", "KvTestChartGeneratorCreateDefaultChart", "KvTestChartGeneratorRelease",
      "KvTestChartGeneratorGetMaximumNumberPatchRows", "KvTestChartGeneratorGetMaximumPatchHeight",
      "KvTestChartGeneratorGetMaximumPatchWidth", "KvTestChartGeneratorGetMinimalPatchHeight",
      "KvTestChartGeneratorGetMinimalPatchWidth", "KvTestChartGeneratorGetNumberPatchColumns",
      "KvTestChartGeneratorGetNumberPatchRows", "KvTestChartGeneratorGetNumberOfPages",
      "KvTestChartGeneratorGetPaperFormat", "KvTestChartGeneratorGetPaperOrientation",
      "KvTestChartGeneratorGetPatchHeightAbsolute", "KvTestChartGeneratorGetPatchWidthAbsolute",
      "KvTestChartGeneratorGetPatchHeightPercent", "KvTestChartGeneratorGetPatchWidthPercent",
      "KvTestChartGeneratorGetPreviewPageNumber", "KvTestChartGeneratorGetPrintablePaperHeight",
      "KvTestChartGeneratorGetPrintablePaperWidth", "KvTestChartGeneratorIsDSCABarcodeEnabled",
      "KvTestChartGeneratorSetDimensionsUnit", "KvTestChartGeneratorSetDSCABarcode",
      "KvTestChartGeneratorSetPaperFormat", "KvTestChartGeneratorSetPaperOrientation",
      "KvTestChartGeneratorSetPageDimensions", "KvTestChartGeneratorSetPatchHeightPercent",
      "KvTestChartGeneratorSetPatchWidthPercent", "KvTestChartGeneratorSetPrintMargins",
      "KvTestChartGeneratorGetPrintMargins", "KvTestChartGeneratorSetInstrumentLayoutType",
      "KvTestChartGeneratorSetTestChartName", "KvTestChartGeneratorSetCopyrightString",
      "KvTestChartGeneratorSetInfoFormat", "KvTestChartGeneratorGetPatches", "KvTestChartSaveBitmapFilesAs",
      "KvTestChartSaveBitmapFiles", "KvTestChartSaveBitmapFile", "KvTestChartHBITMAPCreate",
      "KvTestChartHBITMAPRelease", "KvTestChartSave",
      "KvTestChartSetIsTemplatePage", "KvTestChartGeneratorSetDSCATightMargins",
      "KvChartGeneratorSetHeaderEdgePercent", "KvChartGeneratorGetHeaderEdgePercent",
      "KvTestChartGeneratorGetHeaderEdgeAbsolute", "KvTestChartGeneratorGetMinimumHeaderEdgeSize",
      "KvTestChartGeneratorGetMaximumHeaderEdgeSize", "KvChartGenerationSetNChannelsColorValues",
      "KvTestChartGeneratorGetAbsolutePaperWidth", "KvTestChartGeneratorGetAbsolutePaperHeight",
      "KvTestChartGeneratorGetDimensionsUnit", "KvTestChartGeneratorGetStripCount",
      "KvChartGenerationGetSortaTestChartInfo",
      "KvChartCreateAdvWithLinearization", "KvLinearizationPatchesCreate", "KvOpticalBrightenerValuesCreate",
      "KvPrinterFinderObjectCreate", "KvPrinterFinderGetNumberOfPrinters", "KvPrinterFinderGetPrinterName",
      "KvPrinterFinderGetDriverName", "KvPrinterFinderIsCMYKPrinter", "KvPrinterFinderIsPostscriptPrinter",
      "KvPrinterFinderGetHostName", "KvPrinterFinderGetIPAddress", "KvPrinterFinderObjectRelease",
      "KvExtractGamutBoundary3DFromProfile", "KvColorInGamut", "KvColorInGamutGetDistance",
      "KvGetNumberOfGamutBoundaryFaces", "KvGetNumberOfGamutBoundaryVertices", "KvGetNumberOfGamutBoundaryEdge",
      "KvGetGamutBoundaryFaceIDs", "KvGetGamutBoundaryVertex", "KvGetGamutBoundarySliceForL",
      "KvGamutBoundary3DRelease",
      "KvGetSpotColorOptimizationRef", "KvSpotColorOptimizationConvertColors",
      "KvSpotColorOptimizationSetDeltaEMethod", "KvSpotColorOptimizationSetInkWeighting",
      "KvSpotColorOptimizationSetMaximumNumberOfInks", "KvSpotColorOptimizationSetTotalInkCoverage",
      "KvGetSpotColorOptimizationRelease",
      "KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile",
      "KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile", "KvPrintPreviewTransformRelease",
  };
  // EXPECT lets the loop run on after a failure, so a single run lists every missing name, and the
  // streamed name tells which lookup it was.
  for (const char* name : names)
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  // Gives back the reference taken by dlopen. It has to follow the loop, as the handle may not be
  // used afterwards.
  dlclose(lib);
}
