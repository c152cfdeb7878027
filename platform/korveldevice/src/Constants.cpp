// The framework's named strings. Programs find them by name and read their
// text; the simulator's instruments use the same texts, so both programs and
// the instruments agree on every identifier, mode, attribute and command.

#include "KorvelDevice.h"
#include "Objects.h"

extern "C" {

// Device identifiers (framework names of the instruments)
const KvHandle kKvDeviceIdentifierZaDav3 = kv::permanentString("Za Dav 3");
// A const at namespace scope has internal linkage in C++, even inside a braced extern "C" block,
// unless an earlier declaration says extern. A new constant therefore needs its extern declaration
// in an included header, or other modules cannot find it by name.
const KvHandle kKvDeviceIdentifierQeTarvo3 = kv::permanentString("Qe Tarvo 3");
// This text is also the start of "Za Dav 3", and "Qe Tarvo" relates to "Qe Tarvo 3" in the same
// way. Match identifiers on the whole text; a prefix test would take one instrument for the other.
const KvHandle kKvDeviceIdentifierZaDav = kv::permanentString("Za Dav");
const KvHandle kKvDeviceIdentifierQeTarvo = kv::permanentString("Qe Tarvo");
const KvHandle kKvDeviceIdentifierQeSorta = kv::permanentString("Qe Sorta");
// The text carries no 3, although the constants for display modes and commands further down have
// QeDisplay3 in their names.
const KvHandle kKvDeviceIdentifierQeDisplay = kv::permanentString("Qe Display");
const KvHandle kKvDeviceIdentifierColorBrio = kv::permanentString("ColorBrio");
// Measurement modes
const KvHandle kKvDeviceModeSpotEmission = kv::permanentString("SingleEmission");
// Constants that say Spot have texts that say Single, so a mode text cannot be derived from its
// constant's name.
const KvHandle kKvDeviceModeSpotReflectance = kv::permanentString("SingleReflectance");
const KvHandle kKvDeviceModeSpotAmbientLight = kv::permanentString("SingleAmbientLight");
const KvHandle kKvDeviceModeScanningReflectance = kv::permanentString("ScanningReflectance");
const KvHandle kKvDeviceModeScanningReflectanceDual = kv::permanentString("ScanningReflectanceDual");
// M3 stands in the middle of the text, so a test for texts starting with "SingleReflectance" finds
// the Dual mode but not this one.
const KvHandle kKvDeviceModeSpotM3Reflectance = kv::permanentString("SingleM3Reflectance");
const KvHandle kKvDeviceModeScanningM3Reflectance = kv::permanentString("ScanningM3Reflectance");
// The word order differs from the other scanning modes: the text is "EmissionScan", so joining
// "Scanning" and a quantity does not produce it.
const KvHandle kKvDeviceModeScanningEmission = kv::permanentString("EmissionScan");
const KvHandle kKvDeviceModeSpotReflectanceDual = kv::permanentString("SingleReflectanceDual");
// General attributes and values
const KvHandle kKvDeviceAttributeLowResolutionScan = kv::permanentString("LowResolutionScan");
// A separate key from "Illumination", which is the beginning of this text. The two have different
// kinds of values: a digit string for this one, M0 to M3 for the other.
const KvHandle kKvDeviceAttributeIlluminationMode = kv::permanentString("IlluminationMode");
const KvHandle kKvDeviceAttributeCalibratesOnButtonPress = kv::permanentString("CalibratesOnButtonPress");
const KvHandle kKvDeviceAttributeAvailableIlluminations = kv::permanentString("AvailableIlluminations");
const KvHandle kKvDeviceAttributeIllumination = kv::permanentString("Illumination");
const KvHandle kKvDeviceIlluminationM0 = kv::permanentString("M0");
const KvHandle kKvDeviceIlluminationM1 = kv::permanentString("M1");
const KvHandle kKvDeviceIlluminationM2 = kv::permanentString("M2");
const KvHandle kKvDeviceIlluminationM3 = kv::permanentString("M3");
// A digit held as text, not a number. The same "1" also stands for the forward scanning direction
// and for a right-to-left last scan, so a value has a meaning only together with the attribute it
// belongs to.
const KvHandle kKvDeviceIlluminationModeUVExcluded = kv::permanentString("1");
const KvHandle kKvDeviceLastLaunchErrorCode = kv::permanentString("LastLaunchErrorCode");
const KvHandle kKvDeviceHardwareRevision = kv::permanentString("HWRevision");
// Both argument names are all lower case, whereas the other argument names in this list start with
// a capital.
const KvHandle kKvDeviceCommandArgSource = kv::permanentString("source");
const KvHandle kKvDeviceCommandArgHardware = kv::permanentString("hardware");
// Truth values are the words "true" and "false" in lower case, not "1" and "0", which serve as
// values of other attributes.
const KvHandle kKvDeviceTrue = kv::permanentString("true");
const KvHandle kKvDeviceFalse = kv::permanentString("false");
// Handheld spectrophotometer
const KvHandle kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication = kv::permanentString("OnMeasurementSuccessNoLedIndication");
// The suffix Key is part of the text itself. Some attributes have it and others do not, so use the
// constant instead of typing the string.
const KvHandle kKvDeviceZaDavAttributeScanningDirection = kv::permanentString("ScanDirectionKey");
// The requested direction is coded "1" or "2", while the last direction is reported as "1", "0" or
// "-1". A reported value must be translated before it is used as a request: "0" matches neither
// request, and "1" means right to left there but forward here.
const KvHandle kKvDeviceZaDavScanningDirectionForward = kv::permanentString("1");
const KvHandle kKvDeviceZaDavScanningDirectionBackward = kv::permanentString("2");
const KvHandle kKvDeviceZaDavAttributeRecognition = kv::permanentString("RecognitionKey");
const KvHandle kKvDeviceZaDavAttributeAvailableRecognitions = kv::permanentString("AvailableRecognitions");
// Disabled is spelled "RecognitionNone", distinct from the plain "None" that stands for a missing
// head.
const KvHandle kKvDeviceZaDavRecognitionDisabled = kv::permanentString("RecognitionNone");
const KvHandle kKvDeviceZaDavRecognitionBasic = kv::permanentString("RecognitionBasic");
const KvHandle kKvDeviceZaDavRecognitionCorrelation = kv::permanentString("RecognitionCorrelation");
// Also the beginning of "RecognitionPositionDark", so a prefix test cannot tell the two apart.
const KvHandle kKvDeviceZaDavRecognitionPosition = kv::permanentString("RecognitionPosition");
const KvHandle kKvDeviceZaDavRecognitionPositionDark = kv::permanentString("RecognitionPositionDark");
const KvHandle kKvDeviceZaDavRecognitionFlash = kv::permanentString("RecognitionFlash");
const KvHandle kKvDeviceZaDavAttributeNumberOfPatchesPerLine = kv::permanentString("PatchesPerLine");
const KvHandle kKvDeviceZaDavAttributeAdaptiveMeasurements = kv::permanentString("AdaptiveMeasurements");
const KvHandle kKvDeviceZaDavAttributeLastScanningDirection = kv::permanentString("LastScanDirectionKey");
const KvHandle kKvDeviceZaDavLastScanningDirectionRightToLeft = kv::permanentString("1");
const KvHandle kKvDeviceZaDavLastScanningDirectionLeftToRight = kv::permanentString("0");
// A third state beside "1" and "0": code that turns the last direction into a bool, or parses it
// as an unsigned number, loses the undefined case.
const KvHandle kKvDeviceZaDavLastScanningDirectionUndefined = kv::permanentString("-1");
// The feature keys share the prefix Has, and their texts do not name the instrument, although the
// constants do.
const KvHandle kKvDeviceZaDavFeatureHasUVCutFilter = kv::permanentString("HasUVCutFilter");
const KvHandle kKvDeviceZaDavFeatureHasZebraRulerSensor = kv::permanentString("HasZebraRulerSensor");
const KvHandle kKvDeviceZaDavFeatureHasIndicatorLed = kv::permanentString("HasIndicatorLed");
const KvHandle kKvDeviceZaDavFeatureHasAmbientLight = kv::permanentString("HasAmbientLight");
const KvHandle kKvDeviceZaDavFeatureHasLowResolution = kv::permanentString("HasLowResolution");
const KvHandle kKvDeviceZaDavFeatureHasUVLed = kv::permanentString("HasUVLed");
const KvHandle kKvDeviceZaDavFeatureHasWavelengthLed = kv::permanentString("HasWavelengthLed");
const KvHandle kKvDeviceZaDavAttributePrecisionCalibration = kv::permanentString("PrecisionCalibration");
const KvHandle kKvDeviceZaDavDeviceTypeKey = kv::permanentString("DeviceTypeKey");
// The SA in the constant's name is absent from the text, which is also the start of "ZaDav3(LA)".
// Neither type text has spaces, so neither equals the device identifier "Za Dav 3".
const KvHandle kKvDeviceZaDavDeviceTypeZaDav3SA = kv::permanentString("ZaDav3");
const KvHandle kKvDeviceZaDavDeviceTypeZaDav3LA = kv::permanentString("ZaDav3(LA)");
// Here the text keeps the word Spot, where the mode texts use Single.
const KvHandle kKvDeviceZaDavSpotMeasureOnClick = kv::permanentString("SpotMeasureOnClick");
// This is the key; the IndicatorLed texts that follow are its values. "HasIndicatorLed" is a
// different key, for the feature.
const KvHandle kKvDeviceZaDavAttributeIndicatorLed = kv::permanentString("IndicatorLedKey");
const KvHandle kKvDeviceZaDavIndicatorLedMeasureFailed = kv::permanentString("IndicatorLedFailed");
const KvHandle kKvDeviceZaDavIndicatorLedMeasureWrongRow = kv::permanentString("IndicatorLedWrongRow");
// The text writes 4 for For and puts the side before Scan. The three waiting states share only
// "IndicatorLedWait4"; the version without a side is not a prefix of the other two.
const KvHandle kKvDeviceZaDavIndicatorLedWaitForScanLeft = kv::permanentString("IndicatorLedWait4LeftScan");
const KvHandle kKvDeviceZaDavIndicatorLedWaitForScanRight = kv::permanentString("IndicatorLedWait4RightScan");
const KvHandle kKvDeviceZaDavIndicatorLedWaitForScan = kv::permanentString("IndicatorLedWait4Scan");
const KvHandle kKvDeviceZaDavIndicatorLedOff = kv::permanentString("IndicatorLedOff");
const KvHandle kKvDeviceZaDavIndicatorLedMeasureSucceeded = kv::permanentString("IndicatorLedSucceeded");
const KvHandle kKvDeviceZaDavAttributeHeadSensorKey = kv::permanentString("HeadSensorKey");
// A missing head is a real string with the text "None", not a null handle, so test the text.
const KvHandle kKvDeviceZaDavDeviceNoHead = kv::permanentString("None");
const KvHandle kKvDeviceZaDavDeviceStandardHead = kv::permanentString("Standard");
// The same text as the M3 illumination, made by a separate call. Nothing here ties the two handles
// together, so compare texts rather than handles.
const KvHandle kKvDeviceZaDavDeviceM3Head = kv::permanentString("M3");
const KvHandle kKvDeviceZaDavDeviceAmientHead = kv::permanentString("Ambient");
// Scanning tables: attributes, a command and the arguments of "Measure"
const KvHandle kKvDeviceQeTarvo3AttributeScanChartGapSize = kv::permanentString("ScanChartGapSize");
const KvHandle kKvDeviceQeTarvoAttributeEnableElectrostaticFoil = kv::permanentString("EnableElectrostaticFoil");
// This text extends the previous one by Button, so the two foil attributes need a whole-text
// match.
const KvHandle kKvDeviceQeTarvoAttributeEnableElectrostaticFoilButton = kv::permanentString("EnableElectrostaticFoilButton");
const KvHandle kKvDeviceQeTarvoCommandSetDevicePosition = kv::permanentString("SetDevicePosition");
// The chart is placed by three corners: top left, bottom left and bottom right. For a
// parallelogram the fourth is top left plus bottom right minus bottom left: (10, 200), (10, 20)
// and (150, 20) give (150, 200).
const KvHandle kKvDeviceQeTarvoCmdArgChartTopLeftX = kv::permanentString("TopLeftX");
const KvHandle kKvDeviceQeTarvoCmdArgChartTopLeftY = kv::permanentString("TopLeftY");
const KvHandle kKvDeviceQeTarvoCmdArgChartBotLeftX = kv::permanentString("BotLeftX");
const KvHandle kKvDeviceQeTarvoCmdArgChartBotLeftY = kv::permanentString("BotLeftY");
const KvHandle kKvDeviceQeTarvoCmdArgChartBotRightX = kv::permanentString("BotRightX");
const KvHandle kKvDeviceQeTarvoCmdArgChartBotRightY = kv::permanentString("BotRightY");
// The table's arguments are "Rows" and "Columns", while the chart reader's attributes are
// "NumberOfRows" and "NumberOfColumns"; the two pairs are not interchangeable.
const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfRows = kv::permanentString("Rows");
const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfColumns = kv::permanentString("Columns");
// Lets the last row be shorter than the rest: 10 rows of 15 columns with 7 in the last row make 9
// * 15 + 7 = 142 patches.
const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfColumnsInLastRow = kv::permanentString("ColumnsInLastRow");
const KvHandle kKvDeviceQeTarvoCmdArgChartRowToScan = kv::permanentString("RowToScan");
const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfMeasurementsPerSpot = kv::permanentString("MeasurementsPerSpot");
// Display colorimeter
const KvHandle kKvDeviceQeDisplay3AttributeScreenMeasureMode = kv::permanentString("ScreenMeasureMode");
// "CRT", "LCD" and "LCDSim" each begin at least one longer mode text, so a lookup has to compare
// whole strings.
const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeCRT = kv::permanentString("CRT");
const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCD = kv::permanentString("LCD");
const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCDSim = kv::permanentString("LCDSim");
const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCDSeq = kv::permanentString("LCDSeq");
const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeCRTFixed = kv::permanentString("CRTFixed");
// Fixed variants are listed for CRT and LCDSim only; there is none for LCD, LCDSeq or Burst.
const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCDSimFixed = kv::permanentString("LCDSimFixed");
const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeBurst = kv::permanentString("Burst");
// An attribute key again, not one more value of the measure mode.
const KvHandle kKvDeviceQeDisplay3AIOModeSupported = kv::permanentString("AIOModeSupported");
// Chart reader
const KvHandle kKvDeviceQeSortaAttributeIsChartInDevice = kv::permanentString("ChartInDevice");
const KvHandle kKvDeviceQeSortaAttributeBarCodeText = kv::permanentString("BarcodeText");
// Its values are the three chart type texts at the end of this group.
const KvHandle kKvDeviceQeSortaAttributeChartType = kv::permanentString("ChartType");
const KvHandle kKvDeviceQeSortaAttributeChartWidth = kv::permanentString("ChartWidth");
const KvHandle kKvDeviceQeSortaAttributeChartNumberOfRows = kv::permanentString("NumberOfRows");
const KvHandle kKvDeviceQeSortaAttributeChartNumberOfColumns = kv::permanentString("NumberOfColumns");
// From here on the layout texts drop the word Chart that their constants contain, whereas
// "ChartWidth" and "ChartType" keep it.
const KvHandle kKvDeviceQeSortaAttributeChartPatchWidth = kv::permanentString("PatchWidth");
const KvHandle kKvDeviceQeSortaAttributeChartPatchHeight = kv::permanentString("PatchHeight");
const KvHandle kKvDeviceQeSortaAttributeChartLargeBarWidth = kv::permanentString("LargeBarWidth");
const KvHandle kKvDeviceQeSortaAttributeChartDistanceToLargeBar = kv::permanentString("DistanceToLargeBar");
const KvHandle kKvDeviceQeSortaAttributeChartLargeBarHeight = kv::permanentString("LargeBarHeight");
const KvHandle kKvDeviceQeSortaAttributeChartDistanceToBarcode = kv::permanentString("DistanceToBarcode");
const KvHandle kKvDeviceQeSortaAttributeChartMarkerDistance = kv::permanentString("MarkerDistance");
const KvHandle kKvDeviceQeSortaAttributeChartDistanceToFirstField = kv::permanentString("DistanceToFirstField");
const KvHandle kKvDeviceQeSortaAttributeChartDistanceToFirstLineY = kv::permanentString("DistanceToFirstLineY");
const KvHandle kKvDeviceQeSortaAttributePhysicalFilter = kv::permanentString("PhysicalFilter");
const KvHandle kKvDeviceQeSortaAttributeIsXl = kv::permanentString("IsXL");
// Two of the chart types start with "Barcode", so that prefix alone does not decide which one is
// meant.
const KvHandle kKvDeviceQeSortaChartTypeBarcodeWorkflow = kv::permanentString("BarcodeWorkflow");
const KvHandle kKvDeviceQeSortaChartTypeBarcodeChartInfo = kv::permanentString("BarcodeChartInfo");
const KvHandle kKvDeviceQeSortaChartTypeNative = kv::permanentString("Native");
// Command names
const KvHandle kKvDeviceCommandBeginCalibrate = kv::permanentString("BeginCalibrate");
// "Calibrate" begins "CalibrateBlack" and ends "BeginCalibrate", so commands must be dispatched on
// the full text. The same holds for "Measure", which is contained in three other command names.
const KvHandle kKvDeviceCommandCalibrate = kv::permanentString("Calibrate");
const KvHandle kKvDeviceZaDavCommandCalibrateBlack = kv::permanentString("CalibrateBlack");
const KvHandle kKvDeviceCommandClearCalibration = kv::permanentString("ClearCalibration");
const KvHandle kKvDeviceCommandBeginMeasure = kv::permanentString("BeginMeasure");
const KvHandle kKvDeviceCommandMeasure = kv::permanentString("Measure");
const KvHandle kKvDeviceCommandSetMode = kv::permanentString("SetMode");
const KvHandle kKvDeviceCommandCancelMeasure = kv::permanentString("CancelMeasure");
const KvHandle kKvDeviceQeSortaCommandPrescan = kv::permanentString("Prescan");
const KvHandle kKvDeviceCommandSetAttribute = kv::permanentString("SetAttribute");
// Differs from the single-attribute command only by the final s.
const KvHandle kKvDeviceCommandSetAttributes = kv::permanentString("SetAttributes");
const KvHandle kKvDeviceQeDisplay3CommandGetCalibrations = kv::permanentString("GetCalibrations");
const KvHandle kKvDeviceQeDisplay3CommandSetLed = kv::permanentString("SetLed");
const KvHandle kKvDeviceQeDisplay3CommandMeasureBacklightFrequency = kv::permanentString("MeasureBacklightFrequency");

} // extern "C"
