// The framework's named strings, as the programs find them: by name through
// the binder, read with KvStringGetCString.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Binder.h"
#include "KvTestSupport.h"

namespace {

using kvtest::Str;
using kvtest::text;

// Each entry pairs the exported name of a constant with the text it must hold. The tests below
// look the name up through the binder, read the handle stored there and compare its text with the
// entry. Other tests in the fixture then check that the constants survive releases, resets and
// appends, and that simulated instruments report attribute values with the same texts. The fixture
// points the binder at the built library before each test, so every lookup depends on its SetUp
// having run.
struct NamedText {
  // The symbol name, spelled exactly as the library exports it. It is looked up as a string at run
  // time, so the compiler can't catch a misspelling here; only the first test does.
  const char* name;
  // The expected characters, compared whole and with case. Texts needn't be unique: "1" stands
  // under kKvDeviceIlluminationModeUVExcluded, kKvDeviceZaDavScanningDirectionForward and
  // kKvDeviceZaDavLastScanningDirectionRightToLeft, so a text alone doesn't tell which constant it
  // came from.
  const char* text;
};

// Texts the instruments and both programs share.
const NamedText kNamedTexts[] = {
    {"kKvDeviceIdentifierZaDav3", "Za Dav 3"},
    {"kKvDeviceIdentifierQeTarvo3", "Qe Tarvo 3"},
    {"kKvDeviceIdentifierZaDav", "Za Dav"},
    {"kKvDeviceIdentifierQeTarvo", "Qe Tarvo"},
    {"kKvDeviceIdentifierQeSorta", "Qe Sorta"},
    {"kKvDeviceIdentifierQeDisplay", "Qe Display"},
    {"kKvDeviceIdentifierColorBrio", "ColorBrio"},
    {"kKvDeviceModeSpotEmission", "SingleEmission"},
    {"kKvDeviceModeSpotReflectance", "SingleReflectance"},
    {"kKvDeviceModeSpotAmbientLight", "SingleAmbientLight"},
    {"kKvDeviceModeScanningReflectance", "ScanningReflectance"},
    {"kKvDeviceModeScanningReflectanceDual", "ScanningReflectanceDual"},
    {"kKvDeviceModeSpotM3Reflectance", "SingleM3Reflectance"},
    {"kKvDeviceModeScanningM3Reflectance", "ScanningM3Reflectance"},
    {"kKvDeviceModeScanningEmission", "EmissionScan"},
    {"kKvDeviceModeSpotReflectanceDual", "SingleReflectanceDual"},
    {"kKvDeviceAttributeLowResolutionScan", "LowResolutionScan"},
    {"kKvDeviceAttributeIlluminationMode", "IlluminationMode"},
    {"kKvDeviceAttributeCalibratesOnButtonPress", "CalibratesOnButtonPress"},
    {"kKvDeviceAttributeAvailableIlluminations", "AvailableIlluminations"},
    {"kKvDeviceAttributeIllumination", "Illumination"},
    {"kKvDeviceIlluminationM0", "M0"},
    {"kKvDeviceIlluminationM1", "M1"},
    {"kKvDeviceIlluminationM2", "M2"},
    {"kKvDeviceIlluminationM3", "M3"},
    {"kKvDeviceIlluminationModeUVExcluded", "1"},
    {"kKvDeviceLastLaunchErrorCode", "LastLaunchErrorCode"},
    {"kKvDeviceHardwareRevision", "HWRevision"},
    {"kKvDeviceCommandArgSource", "source"},
    {"kKvDeviceCommandArgHardware", "hardware"},
    {"kKvDeviceTrue", "true"},
    {"kKvDeviceFalse", "false"},
    {"kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication", "OnMeasurementSuccessNoLedIndication"},
    {"kKvDeviceZaDavAttributeScanningDirection", "ScanDirectionKey"},
    {"kKvDeviceZaDavScanningDirectionForward", "1"},
    {"kKvDeviceZaDavScanningDirectionBackward", "2"},
    {"kKvDeviceZaDavAttributeRecognition", "RecognitionKey"},
    {"kKvDeviceZaDavAttributeAvailableRecognitions", "AvailableRecognitions"},
    {"kKvDeviceZaDavRecognitionDisabled", "RecognitionNone"},
    {"kKvDeviceZaDavRecognitionBasic", "RecognitionBasic"},
    {"kKvDeviceZaDavRecognitionCorrelation", "RecognitionCorrelation"},
    {"kKvDeviceZaDavRecognitionPosition", "RecognitionPosition"},
    {"kKvDeviceZaDavRecognitionPositionDark", "RecognitionPositionDark"},
    {"kKvDeviceZaDavRecognitionFlash", "RecognitionFlash"},
    {"kKvDeviceZaDavAttributeNumberOfPatchesPerLine", "PatchesPerLine"},
    {"kKvDeviceZaDavAttributeAdaptiveMeasurements", "AdaptiveMeasurements"},
    {"kKvDeviceZaDavAttributeLastScanningDirection", "LastScanDirectionKey"},
    {"kKvDeviceZaDavLastScanningDirectionRightToLeft", "1"},
    {"kKvDeviceZaDavLastScanningDirectionLeftToRight", "0"},
    {"kKvDeviceZaDavLastScanningDirectionUndefined", "-1"},
    {"kKvDeviceZaDavFeatureHasUVCutFilter", "HasUVCutFilter"},
    {"kKvDeviceZaDavFeatureHasZebraRulerSensor", "HasZebraRulerSensor"},
    {"kKvDeviceZaDavFeatureHasIndicatorLed", "HasIndicatorLed"},
    {"kKvDeviceZaDavFeatureHasAmbientLight", "HasAmbientLight"},
    {"kKvDeviceZaDavFeatureHasLowResolution", "HasLowResolution"},
    {"kKvDeviceZaDavFeatureHasUVLed", "HasUVLed"},
    {"kKvDeviceZaDavFeatureHasWavelengthLed", "HasWavelengthLed"},
    {"kKvDeviceZaDavAttributePrecisionCalibration", "PrecisionCalibration"},
    {"kKvDeviceZaDavDeviceTypeKey", "DeviceTypeKey"},
    {"kKvDeviceZaDavDeviceTypeZaDav3SA", "ZaDav3"},
    {"kKvDeviceZaDavDeviceTypeZaDav3LA", "ZaDav3(LA)"},
    {"kKvDeviceZaDavSpotMeasureOnClick", "SpotMeasureOnClick"},
    {"kKvDeviceZaDavAttributeIndicatorLed", "IndicatorLedKey"},
    {"kKvDeviceZaDavIndicatorLedMeasureFailed", "IndicatorLedFailed"},
    {"kKvDeviceZaDavIndicatorLedMeasureWrongRow", "IndicatorLedWrongRow"},
    {"kKvDeviceZaDavIndicatorLedWaitForScanLeft", "IndicatorLedWait4LeftScan"},
    {"kKvDeviceZaDavIndicatorLedWaitForScanRight", "IndicatorLedWait4RightScan"},
    {"kKvDeviceZaDavIndicatorLedWaitForScan", "IndicatorLedWait4Scan"},
    {"kKvDeviceZaDavIndicatorLedOff", "IndicatorLedOff"},
    {"kKvDeviceZaDavIndicatorLedMeasureSucceeded", "IndicatorLedSucceeded"},
    {"kKvDeviceZaDavAttributeHeadSensorKey", "HeadSensorKey"},
    {"kKvDeviceZaDavDeviceNoHead", "None"},
    {"kKvDeviceZaDavDeviceStandardHead", "Standard"},
    {"kKvDeviceZaDavDeviceM3Head", "M3"},
    {"kKvDeviceZaDavDeviceAmientHead", "Ambient"},
    {"kKvDeviceQeTarvo3AttributeScanChartGapSize", "ScanChartGapSize"},
    {"kKvDeviceQeTarvoAttributeEnableElectrostaticFoil", "EnableElectrostaticFoil"},
    {"kKvDeviceQeTarvoAttributeEnableElectrostaticFoilButton", "EnableElectrostaticFoilButton"},
    {"kKvDeviceQeTarvoCommandSetDevicePosition", "SetDevicePosition"},
    {"kKvDeviceQeTarvoCmdArgChartTopLeftX", "TopLeftX"},
    {"kKvDeviceQeTarvoCmdArgChartTopLeftY", "TopLeftY"},
    {"kKvDeviceQeTarvoCmdArgChartBotLeftX", "BotLeftX"},
    {"kKvDeviceQeTarvoCmdArgChartBotLeftY", "BotLeftY"},
    {"kKvDeviceQeTarvoCmdArgChartBotRightX", "BotRightX"},
    {"kKvDeviceQeTarvoCmdArgChartBotRightY", "BotRightY"},
    {"kKvDeviceQeTarvoCmdArgChartNumberOfRows", "Rows"},
    {"kKvDeviceQeTarvoCmdArgChartNumberOfColumns", "Columns"},
    {"kKvDeviceQeTarvoCmdArgChartNumberOfColumnsInLastRow", "ColumnsInLastRow"},
    {"kKvDeviceQeTarvoCmdArgChartRowToScan", "RowToScan"},
    {"kKvDeviceQeTarvoCmdArgChartNumberOfMeasurementsPerSpot", "MeasurementsPerSpot"},
    {"kKvDeviceQeDisplay3AttributeScreenMeasureMode", "ScreenMeasureMode"},
    {"kKvDeviceQeDisplay3ScreenMeasureModeCRT", "CRT"},
    {"kKvDeviceQeDisplay3ScreenMeasureModeLCD", "LCD"},
    {"kKvDeviceQeDisplay3ScreenMeasureModeLCDSim", "LCDSim"},
    {"kKvDeviceQeDisplay3ScreenMeasureModeLCDSeq", "LCDSeq"},
    {"kKvDeviceQeDisplay3ScreenMeasureModeCRTFixed", "CRTFixed"},
    {"kKvDeviceQeDisplay3ScreenMeasureModeLCDSimFixed", "LCDSimFixed"},
    {"kKvDeviceQeDisplay3ScreenMeasureModeBurst", "Burst"},
    {"kKvDeviceQeDisplay3AIOModeSupported", "AIOModeSupported"},
    {"kKvDeviceQeSortaAttributeIsChartInDevice", "ChartInDevice"},
    {"kKvDeviceQeSortaAttributeBarCodeText", "BarcodeText"},
    {"kKvDeviceQeSortaAttributeChartType", "ChartType"},
    {"kKvDeviceQeSortaAttributeChartWidth", "ChartWidth"},
    {"kKvDeviceQeSortaAttributeChartNumberOfRows", "NumberOfRows"},
    {"kKvDeviceQeSortaAttributeChartNumberOfColumns", "NumberOfColumns"},
    {"kKvDeviceQeSortaAttributeChartPatchWidth", "PatchWidth"},
    {"kKvDeviceQeSortaAttributeChartPatchHeight", "PatchHeight"},
    {"kKvDeviceQeSortaAttributeChartLargeBarWidth", "LargeBarWidth"},
    {"kKvDeviceQeSortaAttributeChartDistanceToLargeBar", "DistanceToLargeBar"},
    {"kKvDeviceQeSortaAttributeChartLargeBarHeight", "LargeBarHeight"},
    {"kKvDeviceQeSortaAttributeChartDistanceToBarcode", "DistanceToBarcode"},
    {"kKvDeviceQeSortaAttributeChartMarkerDistance", "MarkerDistance"},
    {"kKvDeviceQeSortaAttributeChartDistanceToFirstField", "DistanceToFirstField"},
    {"kKvDeviceQeSortaAttributeChartDistanceToFirstLineY", "DistanceToFirstLineY"},
    {"kKvDeviceQeSortaAttributePhysicalFilter", "PhysicalFilter"},
    {"kKvDeviceQeSortaAttributeIsXl", "IsXL"},
    {"kKvDeviceQeSortaChartTypeBarcodeWorkflow", "BarcodeWorkflow"},
    {"kKvDeviceQeSortaChartTypeBarcodeChartInfo", "BarcodeChartInfo"},
    {"kKvDeviceQeSortaChartTypeNative", "Native"},
    {"kKvDeviceCommandBeginCalibrate", "BeginCalibrate"},
    {"kKvDeviceCommandCalibrate", "Calibrate"},
    {"kKvDeviceZaDavCommandCalibrateBlack", "CalibrateBlack"},
    {"kKvDeviceCommandClearCalibration", "ClearCalibration"},
    {"kKvDeviceCommandBeginMeasure", "BeginMeasure"},
    {"kKvDeviceCommandMeasure", "Measure"},
    {"kKvDeviceCommandSetMode", "SetMode"},
    {"kKvDeviceCommandCancelMeasure", "CancelMeasure"},
    {"kKvDeviceQeSortaCommandPrescan", "Prescan"},
    {"kKvDeviceCommandSetAttribute", "SetAttribute"},
    {"kKvDeviceCommandSetAttributes", "SetAttributes"},
    {"kKvDeviceQeDisplay3CommandGetCalibrations", "GetCalibrations"},
    {"kKvDeviceQeDisplay3CommandSetLed", "SetLed"},
    {"kKvDeviceQeDisplay3CommandMeasureBacklightFrequency", "MeasureBacklightFrequency"},
};

// Gives the handle held by the named constant, or 0 when the binder answers a null address. An
// exception from the lookup passes through to the caller, which is why the first test wraps this
// call.
KvHandle resolve(const char* name) {
  void* address = vdt::binder::korvelDevice().symbol(name);
  // The symbol is a variable of type KvHandle, so its address is one step away from the handle.
  // Returning the address itself would give a number that matches no object.
  return address ? *static_cast<const KvHandle*>(address) : 0;
}

class NamedConstants : public kvtest::KvTest {
 protected:
  // The library path goes into the environment first, replacing any value already there, and the
  // binder is reset after it. In the other order a lookup made between the two steps could still
  // go by the old path.
  void SetUp() override {
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    vdt::binder::korvelDevice().reset();
    // This override hides the base fixture's SetUp, so it has to be called by hand or the shared
    // preparation would be skipped.
    KvTest::SetUp();
  }
};

TEST_F(NamedConstants, EveryNameResolvesThroughTheBinderToItsText) {
  for (const NamedText& c : kNamedTexts) {
    // Adds the constant's name to any failure in this pass. Without it, failures would show the
    // same source line whichever entry caused them.
    SCOPED_TRACE(c.name);
    // Declared outside the assertion because ASSERT_NO_THROW runs its statement in a block of its
    // own, and the handle is needed afterwards.
    KvHandle h = 0;
    ASSERT_NO_THROW(h = resolve(c.name));
    // Both ASSERT lines leave the test at the first name that can't be resolved, so a 0 handle
    // never reaches the type and text checks. Those use EXPECT, so a wrong text is reported and
    // the loop goes on to the next name.
    ASSERT_NE(h, 0);
    EXPECT_EQ(KvGetTypeID(h), KvStringGetTypeID());
    // The text arrives as a std::string, so this compares characters and not the addresses of two
    // literals.
    EXPECT_EQ(text(h), c.text);
  }
  // The library and a program that binds by name see the same object.
  EXPECT_EQ(resolve("kKvDeviceModeSpotReflectance"), kKvDeviceModeSpotReflectance);
  // Compares handles, not texts: two objects with equal texts would fail here. The left side goes
  // through the binder, the right side reads the variable this test is linked with.
  EXPECT_EQ(resolve("kKvDeviceQeDisplay3AIOModeSupported"), kKvDeviceQeDisplay3AIOModeSupported);
}

// The first half looks for either character alone, the second half for the pair. "Ambient" passes
// the first only because its m is small; a head text such as "Medium" would be taken for the M3
// head.
TEST_F(NamedConstants, TheHeadValuesAreDistinctAndOnlyTheM3HeadReadsAsOne) {
  // A set drops duplicates, so its size is 4 only when "None", "Standard", "M3" and "Ambient" all
  // differ. If two heads shared a text the size would fall to 3.
  const std::set<std::string> heads = {text(kKvDeviceZaDavDeviceNoHead), text(kKvDeviceZaDavDeviceStandardHead),
                                       text(kKvDeviceZaDavDeviceM3Head), text(kKvDeviceZaDavDeviceAmientHead)};
  EXPECT_EQ(heads.size(), 4u);
  // A head reads as the M3 head when its text holds a capital M or a 3.
  for (KvHandle head : {kKvDeviceZaDavDeviceNoHead, kKvDeviceZaDavDeviceStandardHead, kKvDeviceZaDavDeviceAmientHead})
    EXPECT_EQ(text(head).find_first_of("M3"), std::string::npos) << text(head);
  // Here find looks for the two characters together: in "SingleM3Reflectance" they start at index
  // 6, in "ScanningM3Reflectance" at index 8.
  EXPECT_NE(text(kKvDeviceModeSpotM3Reflectance).find("M3"), std::string::npos);
  EXPECT_NE(text(kKvDeviceModeScanningM3Reflectance).find("M3"), std::string::npos);
}

TEST_F(NamedConstants, TheyOutliveResetsReleasesAndAppends) {
  // The baseline for the last check. It is taken before the releases and the reset, so a constant
  // destroyed by either, or an object left over by the appends, would show as a difference.
  const int64_t live = KvSimulatorLiveObjectCount();
  // Neither release has a retain to match it. An ordinary object with a single reference would be
  // gone after the first, and the second would act on a dead handle.
  KvRelease(kKvDeviceTrue);
  KvRelease(kKvDeviceTrue);
  KvSimulatorReset();
  EXPECT_EQ(text(kKvDeviceTrue), "true");
  // After the reset the name must still lead to the same handle, not to a new object with the same
  // text.
  EXPECT_EQ(resolve("kKvDeviceTrue"), kKvDeviceTrue);
  KvStringAppendCString(kKvDeviceFalse, "!");
  {
    // The block ends the life of this temporary string before the live objects are counted again
    // at the end of the test.
    Str more("?");
    KvStringAppendString(kKvDeviceFalse, more);
  }
  // Both forms of append, from a C string and from another string object, must leave the constant
  // alone: the text is "false", not "false!?".
  EXPECT_EQ(text(kKvDeviceFalse), "false");
  // A retain and its release still balance.
  EXPECT_EQ(KvRetain(kKvDeviceCommandMeasure), kKvDeviceCommandMeasure);
  // KvRetain answers the handle it was given, and this release pairs with it. The constant's text
  // and the total count must be the same afterwards.
  KvRelease(kKvDeviceCommandMeasure);
  EXPECT_EQ(text(kKvDeviceCommandMeasure), "Measure");
  EXPECT_EQ(KvSimulatorLiveObjectCount(), live);
}

TEST_F(NamedConstants, TheInstrumentsSpeakTheSameTexts) {
  // The simulator is given model names, while the lookups below use the shorter identifiers: "Za
  // Dav 2" is found as "Za Dav", "Za Dav 3 LA" as "Za Dav 3" and "Qe Sorta 2 XL" as "Qe Sorta".
  KvSimulatorAttach("Za Dav 2");
  KvSimulatorAttach("Za Dav 3 LA");
  KvSimulatorAttach("Qe Sorta 2 XL");
  run();
  KvHandle zaDav = KvDeviceCenterGetDeviceByName(centre(), kKvDeviceIdentifierZaDav);
  KvHandle zaDav3 = KvDeviceCenterGetDeviceByName(centre(), kKvDeviceIdentifierZaDav3);
  KvHandle sorta = KvDeviceCenterGetDeviceByName(centre(), kKvDeviceIdentifierQeSorta);
  // The rest of the test reads attributes from all three handles, so it stops here if one of them
  // wasn't found.
  ASSERT_NE(zaDav, 0);
  ASSERT_NE(zaDav3, 0);
  ASSERT_NE(sorta, 0);
  EXPECT_TRUE(KvArrayContainsValue(KvDeviceGetModes(zaDav), kKvDeviceModeScanningReflectanceDual));
  EXPECT_TRUE(KvArrayContainsValue(KvDeviceGetModes(zaDav), kKvDeviceModeSpotReflectanceDual));
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(zaDav, kKvDeviceHardwareRevision)), "E");
  // Texts are compared on both sides, so the attribute may be a different string object from the
  // constant. The expected value is "1", forward.
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(zaDav, kKvDeviceZaDavAttributeScanningDirection)),
            text(kKvDeviceZaDavScanningDirectionForward));
  // No scan has been made in this test, so the last direction is the undefined one, "-1", and
  // neither "0" nor "1".
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(zaDav, kKvDeviceZaDavAttributeLastScanningDirection)),
            text(kKvDeviceZaDavLastScanningDirectionUndefined));
  // The LA model must report "ZaDav3(LA)". The plain "ZaDav3" belongs to the other
  // third-generation type.
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(zaDav3, kKvDeviceZaDavDeviceTypeKey)),
            text(kKvDeviceZaDavDeviceTypeZaDav3LA));
  // This flag reads "YES", not the "true" of kKvDeviceTrue, so it can't be tested against that
  // constant.
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(sorta, kKvDeviceQeSortaAttributeIsXl)), "YES");
  EXPECT_EQ(KvArrayGetCount(KvDeviceGetAttributeForKeyAsArray(sorta, kKvDeviceAttributeAvailableIlluminations)), 3);
}

} // namespace
