// The bundled library exports every function the programs bind by name.

#include "Vantor.h"
#include "TestSupport.h"
#include "VantorProfiling.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

// As the programs load the engine: once, never unloaded. Were dlclose to
// unmap it, the leak check at exit would count whatever the engine's own
// globals still hold as lost.
constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

// The test works on the built library file: it loads it, looks up each name as text, then makes
// one real call through the pointers it found. RTLD_NOW binds the library's own undefined
// functions at load time, so a missing dependency already shows as a failed dlopen and not as a
// crash in some later call. RTLD_LOCAL keeps its names out of the global scope, so the lookups
// have to go through lib.
TEST(Exports, EveryEngineFunctionIsExported) {
  // VDT_FRAMEWORKS_DIR has to be a string literal, since the compiler joins it with the file name
  // beside it. The joined path contains a slash, so dlopen opens exactly this file and does not
  // search the library path.
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantor.so", kLoadFlags);
  // A failed load has to end the test here. With glibc a null handle equals RTLD_DEFAULT, so dlsym
  // would go on to search the test program and its libraries, and a name found there would pass
  // for an export. The text after << is evaluated only on failure, while dlerror still holds the
  // loader's reason.
  ASSERT_NE(lib, nullptr) << dlerror();
  // Names are compared byte for byte, so the spelling is part of the contract:
  // KvDiplayProfileObjectSetPatches and KvConvertDisplayMeasurmentsToD50Lab must stay as they are
  // here and in the library alike. Renaming a function in the header does not break the
  // compilation of this list, only the lookup when the test runs. The array takes its size from
  // its entries, so a new export needs just one more string.
  const char* names[] = {
      "KvUniStringCreate", "KvUniStringCreateFromWide", "KvUniStringCopy", "KvUniStringToUtf8",
      "KvUniStringRelease", "KvUniStringCopyCString",
      "KvColorCreate", "KvColorCopy", "KvColorCompare", "KvColorGetColorSpace", "KvColorGetNumberOfCoordinates",
      "KvColorGetCoordinates", "KvColorGetSpectralParams", "KvColorSetSpectralParams", "KvColorRelease",
      "KvCalculateDeltaE", "KvCalculateDeltaE94WithLch", "KvCalculateDeltaECMC", "KvCalculateDeltaE2000",
      "KvConvertSpectralToLabWithIlluminant",
      "KvProfileFromPathCreate", "KvProfileRelease", "KvProfileGetColorSpace", "KvProfileGetConnectionSpace",
      "KvProfileGetCreator", "KvProfileGetDescription", "KvProfileGetDeviceClass", "KvProfileGetLocation",
      "KvProfileGetRenderingIntent", "KvProfileGetVersion", "KvProfileContainsDataTag", "KvVantorQueryVersion",
      "KvVantorVersion", "KvProfileGetCreationTime",
      "KvTransformCreate", "KvTransformCreateFast", "KvTransformDoTransform", "KvTransformRelease",
      "KvDisplayProfileGetWithMonitorIndex", "KvGetDisplayList", "KvDisplayProfileGetPathWithMonitorIndex",
      "KvDisplayInfoGetDisplayName", "KvDisplayInfoRelease",
      "KvInkLimitCreate", "KvInkLimitCopy", "KvInkLimitGetColorSpace", "KvInkLimitGetInkValue", "KvInkLimitRelease",
      "KvIlluminantCreateForStandard", "KvIlluminantCreateForDaylight", "KvIlluminantRelease",
      "KvNamedColorProfileCreate", "KvNamedColorProfileCopyColors",
      "KvNameValueMapCreate", "KvNameValueMapAddValue", "KvNameValueMapAppend", "KvNameValueMapCopy",
      "KvNameValueMapGetValue", "KvNameValueMapRelease",
      "KvLookupCentroidIndexLab", "KvLookupCentroidName",
      // ---- Colour-space definitions, illuminants, viewing, CCT and lux ----
      "KvColorSpaceDefinitionRelease", "KvCreate_sRGB_ColorSpaceDefinition",
      "KvCreateD502degLabColorSpaceDefinition", "KvCreateD502degXYZColorSpaceDefinition",
      "KvCreateColorSpaceWithSpaceIllumAndObserver", "KvSetColorSpaceDefinitionIlluminant",
      "KvSetColorSpaceDefinitionObserverCurve", "KvCreate_ISO_Density_Visual_ColorSpaceDefinition",
      "KvCreate_ISO_Density_Type1_ColorSpaceDefinition", "KvCreate_ISO_Density_Type2_ColorSpaceDefinition",
      "KvCreate_ISO_Density_Status_A_ColorSpaceDefinition", "KvCreate_ISO_Density_Status_M_ColorSpaceDefinition",
      "KvCreate_ISO_Density_Status_T_ColorSpaceDefinition", "KvCreate_ISO_Density_Status_E_ColorSpaceDefinition",
      "KvCreate_ISO_Density_Status_I_ColorSpaceDefinition", "KvConvertColorWithColorSpaceDefinition",
      "KvConvertColorsWithColorSpaceDefinition", "KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation",
      "KvConvertSpectralToXyz", "KvConvertDisplayMeasurmentsToD50Lab", "KvIlluminantCreateForCustom",
      "KvIlluminantSetName", "KvIlluminantGetName", "KvIlluminantGetType", "KvIlluminantGetCCT",
      "KvIlluminantGetIlluminantCurve", "KvComputeIlluminantCurve", "KvComputeIlluminantXYZ",
      "KvViewingEnvironmentCreateWithIlluminant", "KvViewingEnvironmentCreateIlluminantCopy",
      "KvViewingEnvironmentRelease", "KvViewingBacklightCreateWithIlluminant",
      "KvViewingBacklightCreateWithIlluminantAndReflectance", "KvViewingBacklightRelease",
      "KvGetColorTempFromXYZ", "KvGetColorTempFromSpectralEmissive", "KvGetLUXFromEmissiveSpectral31Or36",
      // ---- end of colour-space definitions, illuminants, viewing, CCT and lux ----
      // ---- Displays and display profiles ----
      "KvDisplayInfoGetDisplayId", "KvDisplayInfoGetAdapterId", "KvDisplayInfoGetDeviceName",
      "KvDisplayInfoGetDisplayHardwareId", "KvDisplayInfoGetIsPrimary", "KvDisplayInfoGetIsAppleDisplay",
      "KvDisplayInfoGetIsiMac4kOrAbove", "KvIs2016OrLaterMacbookPro", "KvDisplayInfoGetManufacturerId",
      "KvDisplayInfoGetSerialNumberCopy", "KvDisplayInfoGetFrequency", "KvDisplayInfoListRelease",
      "KvDisplayProfileMatchDisplaysCreate", "KvDisplayProfileRelease", "KvSetLUTs", "KvProfileExtractLutData",
      "KvProfileExtractDisplayLutData", "KvInstallActivateDisplayProfile", "KvProfileDisplayParamsCreate",
      "KvProfileDisplayParamsRelease", "KvProfileDisplayParamsGetAmbient", "KvProfileDisplayParamsGetUseCIECAM02",
      "KvProfileDisplayParamsGetCustomAttributes", "KvProfileDisplayParamsSetCustomAttributes",
      "KvProfileDisplayParamsSetContrastRatio", "KvProfileDisplayParamsGetContrastRatio",
      "KvProfileDisplayParamsSetBlackLuminance", "KvProfileDisplayParamsGetBlackLuminance",
      "KvProfileDisplayParamsSetNumIterativeGridPoints", "KvProfileDisplayParamsGetNumIterativeGridPoints",
      "KvProfileDisplayParamsSetNumInitialPatchSet", "KvProfileDisplayParamsGetNumInitialPatchSet",
      "KvProfileDisplayParamsSetDictTagMap", "KvProfileDisplayParamsGetDictTagMap",
      "KvProfileDisplayParamsSetWrite_mmod_Tag", "KvProfileDisplayParamsGetWrite_mmod_Tag",
      "KvProfileDisplayParamsSet_mmod_TagInfo", "KvProfileDisplayParamsGet_mmod_TagInfo", "KvGet_mmod_TagInfo",
      "KvProfileDisplayParamsSetProfileVersion", "KvProfileDisplayParamsGetProfileVersion",
      "KvProfileDisplayParamsSetEmbeddedProfileVersion", "KvProfileDisplayParamsGetEmbeddedProfileVersion",
      "KvProfileDisplayParamsSetChromaticAdaptation", "KvProfileDisplayParamsGetChromaticAdaptation",
      "KvProfileDisplayParamsSetProfileType", "KvProfileDisplayParamsGetProfileType",
      "KvProfileDisplayParamsSetDisplayType", "KvProfileDisplayParamsGetDisplayType",
      "KvProfileDisplayParamsSetGamma", "KvProfileDisplayParamsGetGamma", "KvProfileDisplayParamsSetCustomGamma",
      "KvProfileDisplayParamsGetCustomGamma", "KvProfileDisplayParamsSetSRGBGamma",
      "KvProfileDisplayParamsSetBT1886_EOTF", "KvProfileDisplayParamsSetNativeGamma",
      "KvProfileDisplayParamsGetGammaType", "KvProfileDisplayParamsSetAmbient",
      "KvProfileDisplayParamsSetUseCIECAM02", "KvProfileDisplayParamsSetLuminanceType",
      "KvProfileDisplayParamsGetLuminanceType", "KvProfileDisplayParamsSetTargetLuminosity",
      "KvProfileDisplayParamsGetTargetLuminosity", "KvProfileDisplayParamsSetHitTargetLuminosity",
      "KvProfileDisplayParamsGetHitTargetLuminosity", "KvProfileDisplayParamsSetMeasuredLuminance",
      "KvProfileDisplayParamsGetMeasuredLuminance", "KvProfileDisplayParamsSetWhitePointDaylightTemp",
      "KvProfileDisplayParamsGetWhitePointDaylightTemp", "KvProfileDisplayParamsSetWhitePointCIEIlluminant",
      "KvProfileDisplayParamsGetWhitePointCIEIlluminant", "KvProfileDisplayParamsSetWhiteYxy",
      "KvProfileDisplayParamsGetWhiteYxy", "KvProfileDisplayParamsSetWhiteYupvp",
      "KvProfileDisplayParamsSetNativeWhitePoint", "KvProfileDisplayParamsSetMeasuredWhitePoint",
      "KvProfileDisplayParamsGetMeasuredWhitePoint", "KvProfileDisplayParamsGetWhitePointType",
      "KvProfileDisplayParamsSetHasInternalLUTs", "KvProfileDisplayParamsGetHasInternalLUTs",
      "KvProfileDisplayParamsSetApplyLinearVideoLuts", "KvProfileDisplayParamsGetApplyLinearVideoLuts",
      "KvProfileDisplayParamsPrint",
      "KvDisplayProfileObjectRefCreate", "KvDisplayProfileObjectModifyParameters",
      "KvDisplayProfileObjectGetNextTarget", "KvDisplayProfileObjectGetTargetPreview",
      "KvDisplayProfileObjectGetTargetForColors", "KvDiplayProfileObjectSetPatches",
      "KvDiplayProfileObjectAddFlareMeasurements", "KvDiplayProfileObjectBuildProfile",
      "KvDisplayProfileObjectSaveProfile", "KvDisplayProfileObjectRefRelease", "KvDisplayMatchingParamsCreate",
      "KvDisplayMatchingParamsSetRGBColorSpace", "KvDisplayMatchingParamsRelease", "KvComputeIlluminantYxy",
      "KvDisplayUniformityGetPrimaryTarget",
      // ---- end of displays and display profiles ----
      // ---- Profile queries, editable profiles, CMYK+n profiles ----
      "KvProfileGetMetaDataMap", "KvProfileGetDeviceAttributes", "KvProfileGetCxfDataBuffer",
      "KvProfileGetExtraColorData", "KvProfileGetColorDataFromAtoB", "KvProfileGetContrastRatio",
      "KvProfileGetWhiteXYZ", "KvProfileGetChromaticAdaptation", "KvIsTagInProfile",
      "KvEditableICCProfileFromPathCreate", "KvEditableICCProfileGetXYZTagValues",
      "KvEditableICCProfileSetXYZTagValues", "KvEditableICCProfileSaveToPath", "KvEditableICCProfileRelease",
      "KvProfileCmykPlusNCreate", "KvDeviceProfileRelease",
      // ---- end of profile queries, editable profiles, CMYK+n profiles ----
      // ---- CxF3 streams and marshalling ----
      "KvCxf3OpenStream", "KvCxf3ReadStream", "KvCxf3GetRefusedValues", "KvCxf3WriteStream", "KvCxf3CloseStream",
      "KvCxf3GetFileVersionOnly", "KvCxf3SetAppVersion",
      "KvCxf3AddColors", "KvCxf3AddMeasurementCondition", "KvCxf3AddMeasuredColors", "KvCxf3AddProfileParams",
      "KvCxf3AddSpotColorNames", "KvCxf3AddCustomAttributes", "KvCxf3GetCustomAttributes", "KvCxf3AddData",
      "KvCxf3AddUvInclUvExclData", "KvCxf3AddMeasurementDataWithCustomAttributes", "KvCxf3AddREZData",
      "KvCxf3GetVantorColorGroupNames", "KvCxf3GetColorSpacesForGroupID", "KvCxf3GetColors",
      "KvCxf3GetColorsByColorSpace", "KvCxf3GetColorsByMeasurementID", "KvCxf3GetMeasurementID",
      "KvCxf3GetMeasurementIDs", "KvCxf3GetGroupColorsByMeasurementID", "KvCxf3GetObjectCount", "KvCxf3GetReadFailure",
      "KvCxf3GetColorGroupForMeasurement", "KvCxf3GetDisplayProfileParams",
      "KvCxf3SetMeasurementIllumination", "KvCxf3GetMeasurementIllumination", "KvCxf3SetMeasurementFilterType",
      "KvCxf3GetMeasurementFilterType", "KvCxf3SetMeasurementType", "KvCxf3SetCalibrationStandard",
      "KvCxf3GetCalibrationStandard",
      "KvCxf3ProcessFileParamsCreate", "KvCxf3ProcessFileParamsRelease", "KvCxf3ProcessFileParamsSetColorGroupNames",
      "KvCxf3ProcessFileParamsSetSelectedColorGroupName", "KvCxf3ProcessFileParamsSetSelectedColorSpecName",
      "KvCxf3ProfileOpenStream", "KvCxf3ProfileGetVersionInfo", "KvCxf3ProfileGetCxfData",
      "KvMarshalProfileParamsToCxf3", "KvUnmarshalProfileParamsFromCxf3", "KvDataUnmarshalFromCxf3",
      "KvPatchDataWithCustomAttributesUnmarshalFromCxf3", "KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3",
      "KvREZDataUnMarshalFromCxf3", "KvPrinterQAWorkflowMarshalToCxf3", "KvPrinterQAWorkflowUnMarshalFromCxf3",
      "KvAmbientDataMarshalToCxf3", "KvAmbientDataUnmarshalFromCxf3", "KvDisplayDataMarshalToCxf3",
      // ---- end of CxF3 streams and marshalling ----
      // ---- Images ----
      "KvVantorImageCreateFromFile", "KvVantorImageCreateAndSetup", "KvVantorImageClear", "KvVantorImageResize",
      "KvVantorImageSaveAsTiff", "KvVantorImageGetWidth", "KvVantorImageGetHeight",
      "KvVantorImageGetSamplesPerPixel", "KvVantorImageGetColorSpace", "KvVantorImageGetICCProfileSize",
      "KvVantorImageGetRowPointer", "KvGetPrintPreviewTransformPerceptualCMYKWithVantorImage",
      "KvGetPrintPreviewTransformPerceptualLabWithVantorImage", "KvApplyPrintPreviewWithVantorImage",
      "KvSetMaximumColorCountForImageExtraction", "KvExtractColorsFromImage", "KvPixelMapExtractProfileFromImage",
      "KvImageTransform", "KvImageEmbedProfile",
      // ---- end of images ----
      // ---- Progress controls ----
      "KvProgressControlObjectCreate", "KvProgressControlGetCurrentValue", "KvProgressControlStopProcess",
      "KvProgressControlObjectRelease",
      // ---- end of progress controls ----
      // ---- Device links, brightener correction, spot clusters, light metrics ----
      "KvLinkProfileParamsCreate", "KvLinkProfileParamsRelease", "KvLinkProfileParamsSetSourceData",
      "KvLinkProfileParamsSetTargetData", "KvLinkProfileParamsSetProfileVersion",
      "KvLinkProfileParamsSetEmbeddedProfileVersion", "KvLinkProfileParamsSetGamutMapping",
      "KvLinkProfileParamsSetInkLimit", "KvLinkProfileParamsSetLinkType", "KvLinkProfileParamsSetBlackGeneration",
      "KvLinkProfileParamsSetTableDimensions", "KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings",
      "KvLinkProfileParamsSetSourcePerceptualSaturation", "KvLinkProfileParamsSetSourcePerceptualContrast",
      "KvLinkProfileParamsSetSourceSmoothing", "KvLinkProfileParamsSetTargetPerceptualSaturation",
      "KvLinkProfileParamsSetTargetPerceptualContrast", "KvLinkProfileParamsSetTargetSmoothing",
      "KvLinkProfileCreateAdv", "KvLinkOpen", "KvLinkClose", "KvGetLinkInputColorSpace", "KvGetLinkOutputColorSpace",
      "KvGetLinkInputCurve", "KvGetLinkRenderedData", "KvOpticalBrightenerSpectralValuesCreate", "KvSpotClusterCreateSpecifiedCount",
      "KvGetColorTempFromSpectralReflectance", "KvGetCRIFromSpectral", "KvGetLUXFromSpectral",
      // ---- end of device links, brightener correction, spot clusters, light metrics ----
      // ---- Printer-profile builds with progress controls ----
      "KvCxf3CreateProfileAdv", "KvCxf3CreateProfileWithBacklightAdv", "KvProfileCreateOptimizedAdv",
      "KvOptimizedTargetCreateFromProfile",
      // ---- end of printer-profile builds with progress controls ----
      // ---- Scanner input profiles ----
      "KvProfileInputParamsCreate", "KvProfileInputParamsRelease", "KvProfileInputParamsSetProfileVersion",
      "KvProfileInputParamsSetEmbeddedProfileVersion", "KvProfileInputParamsGetHighlightClipPercent",
      "KvProfileInputParamsGetShadowClipPercent", "KvProfileInputParamsGetNeutralRampBumps",
      "KvProfileInputParamsGetInitialDeltaE", "KvProfileInputParamsGetMaximumInitialDeltaE",
      "KvProfileInputParamsGetAverageGamma", "KvProfileScannerCreate", "KvProfileScannerGenericCreate",
      "KvInputProfileRelease", "KvInputProfileGetAverageDeltaEAll", "KvInputProfileGetAverageDeltaE2000",
      "KvInputProfileGetAverageDeltaECMC", "KvInputProfileGetAverageDeltaEInGamut",
      "KvInputProfileGetAverageDeltaE2000InGamut", "KvInputProfileGetAverageDeltaECMCInGamut",
      "KvInputProfileGetPercentInAndOutGamut",
      // ---- end of scanner input profiles ----
  };
  // EXPECT and not ASSERT, so one run reports all missing names and not just the first. The name
  // is added to the message because the failed expression itself reads the same in each round.
  for (const char* name : names)
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  // Nothing of the library's insides leaks out under an engine-like name.
  EXPECT_EQ(dlsym(lib, "_ZN6vantor11HandleTable8instanceEv"), nullptr);

  // One call through the loaded library, as the programs make it.
  auto create = reinterpret_cast<decltype(&KvColorCreate)>(dlsym(lib, "KvColorCreate"));
  // The operand of decltype is not evaluated, so the header supplies the exact signature while the
  // function itself is reached only through dlsym. A lookup by name carries no type, so the cast
  // is what ties the pointer to the declaration: change a parameter in the header and the calls
  // below stop compiling until they are adapted.
  auto de = reinterpret_cast<decltype(&KvCalculateDeltaE2000)>(dlsym(lib, "KvCalculateDeltaE2000"));
  auto release = reinterpret_cast<decltype(&KvColorRelease)>(dlsym(lib, "KvColorRelease"));
  // The two colours have the same lightness and differ only in a and b. Their plain distance is
  // the root of 2.6772² + 2.9734², about 4.00, while 2.0425 is expected below. A library that
  // exported a simple distance under the CIEDE2000 name would therefore fail.
  const double a[] = {50, 2.6772, -79.7751}, b[] = {50, 0, -82.7485};
  int64_t err = 0;
  // Both handles come from the loaded library's own create, and the same library compares and
  // releases them. The two initializers run from left to right and report into the same err.
  KvHandle ha = create(a, 3, KV_CS_LAB, 0, &err), hb = create(b, 3, KV_CS_LAB, 0, &err);
  // The expected value is given to four decimals, so its own rounding is at most 0.00005. The
  // tolerance of 0.0001 leaves room for that and for little more.
  EXPECT_NEAR(de(ha, hb, 1, 1, 1, &err), 2.0425, 1e-4);
  EXPECT_EQ(err, 0);
  release(ha);
  release(hb);
  // This gives back the reference taken by dlopen, but RTLD_NODELETE keeps the library mapped. A
  // later test in the same process that opens the same path gets the same instance again, with its
  // globals as they were left, so each test has to release the handles it made.
  dlclose(lib);
}

// This test loads the library for itself, so it can also run alone under a test filter. After the
// name check it sends one colour through a byte buffer and back, which exercises a pair of
// functions that have to agree on a data layout.
TEST(Exports, StringsMapsColourRecordsAndConversions) {
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantor.so", kLoadFlags);
  ASSERT_NE(lib, nullptr) << dlerror();
  // These names are checked in the same way as those of the first test, and the two lists do not
  // overlap. A new name belongs in one of them only.
  const char* names[] = {
      "KvUniStringCreateFromUtf8", "KvUniStringCreateFromMBCS", "KvUniStringToWide",
      "KvUniStringCopyCStringData", "KvUniCStringRelease",
      "KvNameValueMapGetNames", "KvReleaseChart",
      "KvColorGetEmmisive", "KvColorSetEmmisive", "KvColorSetWhitePoint", "KvColorSetCoordinates",
      "KvColorGetUserMap", "KvColorAddUserMap", "KvColorSetColorLocations", "KvColorSpaceCoordinateCount",
      "KvColorCopyData", "KvColorCreateWithData",
      "KvConvertColor", "KvTransformCreateHandleFromTwoProfiles",
      // ---- Printer-profile parameters, ink and black generation, REZ ----
      "KvProfilePrinterParamsSetSmoothness", "KvProfilePrinterParamsGetSmoothness",
      "KvProfilePrinterParamsSetMedianOverallSmoothing", "KvProfilePrinterParamsGetMedianOverallSmoothing",
      "KvProfilePrinterParamsSetUseMedianSmoothing", "KvProfilePrinterParamsGetUseMedianSmoothing",
      "KvProfilePrinterParamsSetNeutralizeGray", "KvProfilePrinterParamsGetNeutralizeGray",
      "KvProfilePrinterParamsSetTableBitDepth", "KvProfilePrinterParamsGetTableBitDepth",
      "KvProfilePrinterParamsSetEmbeddedProfileVersion", "KvProfilePrinterParamsGetEmbeddedProfileVersion",
      "KvProfilePrinterParamsSetChromaticAdaptation", "KvProfilePrinterParamsGetChromaticAdaptation",
      "KvProfilePrinterParamsGetGeometry", "KvProfilePrinterParamsGetCustomAttributes",
      "KvProfilePrinterParamsGetTableSizeAToBEnum", "KvProfilePrinterParamsGetTableSizeBToAEnum",
      "KvProfilePrinterParamsGetREZParams", "KvProfilePrinterParamsSetEnableCxfData",
      "KvProfilePrinterParamsSetExtraColorNames", "KvProfilePrinterParamsSetExtraColorInkGeneration",
      "KvProfilePrinterParamsSetREZParams", "KvProfilePrinterParamsSetViewIlluminant",
      "KvProfilePrinterParamsSetViewingBacklight", "KvProfilePrinterParamsHasExtraColorInkGeneration",
      "KvProfilePrinterParamsExtraColorInkGenerationCopy", "KvProfilePrinterParamsHasViewIlluminant",
      "KvProfilePrinterParamsViewIlluminantCopy",
      "KvInkGenerationCreate", "KvInkGenerationGetNeutralAmount", "KvInkGenerationGetHueLikeness",
      "KvInkGenerationGetPreserveGamut", "KvInkGenerationGetCurveNumberOfPoints", "KvInkGenerationGetCurvePoints",
      "KvInkGenerationRelease", "KvBlackGenerationGetUseMaximumBlack",
      "KvProfileREZParamsCreate", "KvProfileREZParamsSetREZCustomAttributes", "KvProfileREZParamsSetGrayPatches",
      "KvProfileREZParamsGetGrayPatches", "KvProfileREZParamsSetMeasuredUVSpectrals",
      "KvProfileREZParamsGetMeasuredUVSpectrals", "KvProfileREZParamsRelease",
  };
  // As above, a missing name is reported and the loop goes on to the next one.
  for (const char* name : names)
    EXPECT_NE(dlsym(lib, name), nullptr) << name;

  // A colour dragged out and dropped again, through the loaded library.
  auto create = reinterpret_cast<decltype(&KvColorCreate)>(dlsym(lib, "KvColorCreate"));
  // KvColorCopyData and KvColorCreateWithData are the two halves of the round trip: the first
  // turns a handle into bytes, the second makes a new handle from them. KvColorCompare then judges
  // the result, so the test needs to know nothing about the byte layout.
  auto copyData = reinterpret_cast<decltype(&KvColorCopyData)>(dlsym(lib, "KvColorCopyData"));
  auto withData = reinterpret_cast<decltype(&KvColorCreateWithData)>(dlsym(lib, "KvColorCreateWithData"));
  auto compare = reinterpret_cast<decltype(&KvColorCompare)>(dlsym(lib, "KvColorCompare"));
  auto releaseChart = reinterpret_cast<decltype(&KvReleaseChart)>(dlsym(lib, "KvReleaseChart"));
  const double v[] = {50, 10, -20};
  int64_t err = 0;
  KvHandle c = create(v, 3, KV_CS_LAB, 0, &err);
  // The buffer is deliberately not filled beforehand. It is a true array in this scope, so sizeof
  // passes 512 as the room available; were it turned into a pointer, sizeof would give the size of
  // the pointer instead.
  unsigned char bytes[512];
  // The returned size is what gets handed to withData, and not the 512 of the buffer, because the
  // bytes behind it were never written.
  const int64_t size = copyData(c, bytes, sizeof bytes, &err);
  EXPECT_EQ(err, 0);
  // It starts at -1 so that the 0 expected below proves that the call has written its status. This
  // function reports through an int32_t, unlike the int64_t err of the others, so the two
  // variables cannot be swapped.
  int32_t status = -1;
  KvHandle dropped = withData(bytes, size, &status);
  EXPECT_EQ(status, 0);
  // The two handles stand for separate objects, so this compares the colours' contents. It shows
  // that what went into the buffer was enough to rebuild the colour.
  EXPECT_TRUE(compare(c, dropped, &err));
  const KvHandle both[] = {c, dropped};
  // One call releases both colours, so no KvColorRelease may follow for either. The expected 1
  // means success and is not a count, since two handles are passed.
  EXPECT_EQ(releaseChart(both, 2), 1);
  dlclose(lib);
}

// A document is built, written to memory and read back, all through looked-up pointers and without
// a file. The order matters: the stream is opened before data is added, the text exists only after
// write, and the version query reads that same text.
TEST(Exports, Cxf3StreamThroughTheLoadedLibrary) {
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantor.so", kLoadFlags);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto open = reinterpret_cast<decltype(&KvCxf3OpenStream)>(dlsym(lib, "KvCxf3OpenStream"));
  auto addData = reinterpret_cast<decltype(&KvCxf3AddData)>(dlsym(lib, "KvCxf3AddData"));
  auto write = reinterpret_cast<decltype(&KvCxf3WriteStream)>(dlsym(lib, "KvCxf3WriteStream"));
  auto close = reinterpret_cast<decltype(&KvCxf3CloseStream)>(dlsym(lib, "KvCxf3CloseStream"));
  auto version = reinterpret_cast<decltype(&KvCxf3GetFileVersionOnly)>(dlsym(lib, "KvCxf3GetFileVersionOnly"));
  auto create = reinterpret_cast<decltype(&KvColorCreate)>(dlsym(lib, "KvColorCreate"));
  auto toUtf8 = reinterpret_cast<decltype(&KvUniStringToUtf8)>(dlsym(lib, "KvUniStringToUtf8"));
  auto releaseString = reinterpret_cast<decltype(&KvUniStringRelease)>(dlsym(lib, "KvUniStringRelease"));
  auto releaseColor = reinterpret_cast<decltype(&KvColorRelease)>(dlsym(lib, "KvColorRelease"));
  // All nine pointers are checked before the first call, because a call through a null pointer
  // would bring down the whole test program, while ASSERT ends just this test.
  ASSERT_TRUE(open && addData && write && close && version && create && toUtf8 && releaseString && releaseColor);
  int64_t err = 0;
  const KvHandle stream = open(&err);
  // The second of the four values is the magenta one, on a scale where 100 is full ink. It is the
  // only value that is not zero, so the search below also shows that the order of the inks is
  // kept.
  const double v[] = {0, 100, 0, 0};
  const KvHandle target = create(v, 4, KV_CS_CMYK, 0, &err);
  KvHandle message = 0;
  // A return value of 1 means success here and for write, version and close. The test stops on
  // failure because the text checked below would otherwise lack the colour.
  ASSERT_EQ(addData(stream, 1, nullptr, &target, 0, &message, nullptr, &err), 1);
  const char* text = nullptr;
  int64_t length = 0;
  // The library supplies the text through the pointer, and the test frees nothing for it. Both
  // uses of the text, the search and the version query, come before close, so the test does not
  // rely on it outliving the stream.
  ASSERT_EQ(write(stream, &text, &length, &err), 1);
  // Building a std::string from the pointer relies on a terminating zero, as length is not used.
  // Searching for the whole element with both tags pins the number exactly: 100.0 or 1000 would
  // not match.
  EXPECT_NE(std::string(text).find("<cc:Magenta>100</cc:Magenta>"), std::string::npos);
  // Three separate string handles are filled in by the next call, and the caller has to release
  // each of them.
  KvHandle creator = 0, application = 0, appVersion = 0;
  ASSERT_EQ(version(text, &creator, &application, &appVersion, &err), 1);
  // This has to come before the loop that releases creator, because the characters are reached
  // through that handle. EXPECT_STREQ compares the characters and not the pointers.
  EXPECT_STREQ(toUtf8(creator), "Korvel - Vantor");
  for (KvHandle s : {creator, application, appVersion})
    releaseString(s);
  EXPECT_EQ(close(stream, &err), 1);
  // Adding the colour to the stream did not take it over: the test still releases its own handle,
  // and does so after the stream is closed.
  releaseColor(target);
  dlclose(lib);
}

// The sample is written into one image, saved, and read from a second image made from the file.
// Checking the first image again would prove nothing about the file.
TEST(Exports, ImageSavedAndReadThroughTheLoadedLibrary) {
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantor.so", kLoadFlags);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto setup = reinterpret_cast<decltype(&KvVantorImageCreateAndSetup)>(dlsym(lib, "KvVantorImageCreateAndSetup"));
  auto row = reinterpret_cast<decltype(&KvVantorImageGetRowPointer)>(dlsym(lib, "KvVantorImageGetRowPointer"));
  auto save = reinterpret_cast<decltype(&KvVantorImageSaveAsTiff)>(dlsym(lib, "KvVantorImageSaveAsTiff"));
  auto open = reinterpret_cast<decltype(&KvVantorImageCreateFromFile)>(dlsym(lib, "KvVantorImageCreateFromFile"));
  auto clear = reinterpret_cast<decltype(&KvVantorImageClear)>(dlsym(lib, "KvVantorImageClear"));
  auto makeString = reinterpret_cast<decltype(&KvUniStringCreate)>(dlsym(lib, "KvUniStringCreate"));
  auto releaseString = reinterpret_cast<decltype(&KvUniStringRelease)>(dlsym(lib, "KvUniStringRelease"));
  ASSERT_TRUE(setup && row && save && open && clear && makeString && releaseString);
  int64_t err = 0;
  // The image is 3 pixels wide and 2 high with 4 samples per pixel, so one row holds 12 samples,
  // index 0 to 11, and the valid rows are 0 and 1.
  const KvHandle image = setup(3, 2, 4, KV_CS_CMYK, &err);
  ASSERT_EQ(err, 0);
  // Index 5 is pixel 1 times 4 samples plus 1 for the second ink. The pointer leads into the
  // image's own samples, so the assignment changes the image directly and no call is needed to
  // store the row.
  row(image, 1, &err)[5] = 77;  // magenta of the middle pixel, bottom row
  const std::string path = vdt::test::makeTempFolder("export-image").toStdString() + "/i.tif";
  // The image functions take the path as a string handle and not as characters. The same handle
  // serves for saving and for opening, so it is released only after both.
  const KvHandle file = makeString(path.c_str());
  // Without a saved file the rest has nothing to read, so a failure ends the test here.
  ASSERT_EQ(save(image, file, &err), 1);
  const KvHandle again = open(file, 0, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(row(again, 1, &err)[5], 77);
  // The top row was never written and must still read 0. Together with the line above this catches
  // rows that were swapped or repeated in the file, which a check of the one changed sample might
  // miss.
  EXPECT_EQ(row(again, 0, &err)[5], 0);
  // Each image is a separate object and needs its own clear, even though both hold the same
  // picture.
  clear(image);
  clear(again);
  releaseString(file);
  dlclose(lib);
}
