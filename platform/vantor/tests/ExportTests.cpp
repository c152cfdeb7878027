// The bundled library exports every function the programs bind by name.

#include "Vantor.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(Exports, EveryEngineFunctionIsExported) {
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantor.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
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
      "KvNamedColorProfileCreate",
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
      "KvDisplayProfileMatchDisplaysCreate", "KvDisplayProfileRelease", "KvProfileDisplayParamsCreate",
      "KvProfileDisplayParamsRelease", "KvProfileDisplayParamsGetAmbient", "KvProfileDisplayParamsGetUseCIECAM02",
      "KvProfileDisplayParamsGetCustomAttributes", "KvProfileDisplayParamsSetCustomAttributes",
      // ---- end of displays and display profiles ----
      // ---- Profile queries, editable profiles, CMYK+n profiles ----
      "KvProfileGetMetaDataMap", "KvProfileGetDeviceAttributes", "KvProfileGetCxfDataBuffer",
      "KvProfileGetExtraColorData", "KvProfileGetColorDataFromAtoB", "KvProfileGetContrastRatio",
      "KvProfileGetWhiteXYZ", "KvProfileGetChromaticAdaptation", "KvIsTagInProfile",
      "KvEditableICCProfileFromPathCreate", "KvEditableICCProfileGetXYZTagValues",
      "KvEditableICCProfileSetXYZTagValues", "KvEditableICCProfileSaveToPath", "KvEditableICCProfileRelease",
      "KvProfileCmykPlusNCreate", "KvDeviceProfileRelease",
      // ---- end of profile queries, editable profiles, CMYK+n profiles ----
  };
  for (const char* name : names)
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  // Nothing of the library's insides leaks out under an engine-like name.
  EXPECT_EQ(dlsym(lib, "_ZN6vantor11HandleTable8instanceEv"), nullptr);

  // One call through the loaded library, as the programs make it.
  auto create = reinterpret_cast<decltype(&KvColorCreate)>(dlsym(lib, "KvColorCreate"));
  auto de = reinterpret_cast<decltype(&KvCalculateDeltaE2000)>(dlsym(lib, "KvCalculateDeltaE2000"));
  auto release = reinterpret_cast<decltype(&KvColorRelease)>(dlsym(lib, "KvColorRelease"));
  const double a[] = {50, 2.6772, -79.7751}, b[] = {50, 0, -82.7485};
  int64_t err = 0;
  KvHandle ha = create(a, 3, KV_CS_LAB, 0, &err), hb = create(b, 3, KV_CS_LAB, 0, &err);
  EXPECT_NEAR(de(ha, hb, 1, 1, 1, &err), 2.0425, 1e-4);
  EXPECT_EQ(err, 0);
  release(ha);
  release(hb);
  dlclose(lib);
}

TEST(Exports, StringsMapsColourRecordsAndConversions) {
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantor.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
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
  for (const char* name : names)
    EXPECT_NE(dlsym(lib, name), nullptr) << name;

  // A colour dragged out and dropped again, through the loaded library.
  auto create = reinterpret_cast<decltype(&KvColorCreate)>(dlsym(lib, "KvColorCreate"));
  auto copyData = reinterpret_cast<decltype(&KvColorCopyData)>(dlsym(lib, "KvColorCopyData"));
  auto withData = reinterpret_cast<decltype(&KvColorCreateWithData)>(dlsym(lib, "KvColorCreateWithData"));
  auto compare = reinterpret_cast<decltype(&KvColorCompare)>(dlsym(lib, "KvColorCompare"));
  auto releaseChart = reinterpret_cast<decltype(&KvReleaseChart)>(dlsym(lib, "KvReleaseChart"));
  const double v[] = {50, 10, -20};
  int64_t err = 0;
  KvHandle c = create(v, 3, KV_CS_LAB, 0, &err);
  unsigned char bytes[512];
  const int64_t size = copyData(c, bytes, sizeof bytes, &err);
  EXPECT_EQ(err, 0);
  int32_t status = -1;
  KvHandle dropped = withData(bytes, size, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(compare(c, dropped, &err));
  const KvHandle both[] = {c, dropped};
  EXPECT_EQ(releaseChart(both, 2), 1);
  dlclose(lib);
}
