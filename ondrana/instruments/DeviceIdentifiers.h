#pragma once
// The controller string constants: the texts of the instrument framework's
// exported identifier, mode, attribute, value and command constants, each
// copied once into a process-wide string (the framework is reached by name,
// so it is not read before the program needs it), and the few literal texts
// the controllers use beside them. The controllers compare with and send
// these copies, never the framework objects. A copy is empty when the
// framework or the constant cannot be found.

#include <string>

namespace KorvelDevice {

const std::string& kKvDeviceIdentifierZaDav3();
const std::string& kKvDeviceIdentifierQeTarvo3();
const std::string& kKvDeviceIdentifierZaDav();
const std::string& kKvDeviceIdentifierQeTarvo();
const std::string& kKvDeviceIdentifierQeSorta();
const std::string& kKvDeviceIdentifierQeDisplay();
const std::string& kKvDeviceIdentifierColorBrio();
const std::string& kKvDeviceModeSpotEmission();
const std::string& kKvDeviceModeSpotReflectance();
const std::string& kKvDeviceModeSpotAmbientLight();
const std::string& kKvDeviceModeScanningReflectance();
const std::string& kKvDeviceModeScanningReflectanceDual();
const std::string& kKvDeviceModeSpotM3Reflectance();
const std::string& kKvDeviceModeScanningM3Reflectance();
const std::string& kKvDeviceModeScanningEmission();
const std::string& kKvDeviceModeSpotReflectanceDual();
const std::string& kKvDeviceAttributeLowResolutionScan();
const std::string& kKvDeviceAttributeIlluminationMode();
const std::string& kKvDeviceAttributeCalibratesOnButtonPress();
const std::string& kKvDeviceAttributeAvailableIlluminations();
const std::string& kKvDeviceAttributeIllumination();
const std::string& kKvDeviceIlluminationM0();
const std::string& kKvDeviceIlluminationM1();
const std::string& kKvDeviceIlluminationM2();
const std::string& kKvDeviceIlluminationM3();
const std::string& kKvDeviceIlluminationModeUVExcluded();
const std::string& kKvDeviceLastLaunchErrorCode();
const std::string& kKvDeviceHardwareRevision();
const std::string& kKvDeviceCommandArgSource();
const std::string& kKvDeviceCommandArgHardware();
const std::string& kKvDeviceTrue();
const std::string& kKvDeviceFalse();
const std::string& kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication();
const std::string& kKvDeviceZaDavAttributeScanningDirection();
const std::string& kKvDeviceZaDavScanningDirectionForward();
const std::string& kKvDeviceZaDavScanningDirectionBackward();
const std::string& kKvDeviceZaDavAttributeRecognition();
const std::string& kKvDeviceZaDavAttributeAvailableRecognitions();
const std::string& kKvDeviceZaDavRecognitionDisabled();
const std::string& kKvDeviceZaDavRecognitionBasic();
const std::string& kKvDeviceZaDavRecognitionCorrelation();
const std::string& kKvDeviceZaDavRecognitionPosition();
const std::string& kKvDeviceZaDavRecognitionPositionDark();
const std::string& kKvDeviceZaDavRecognitionFlash();
const std::string& kKvDeviceZaDavAttributeNumberOfPatchesPerLine();
const std::string& kKvDeviceZaDavAttributeAdaptiveMeasurements();
const std::string& kKvDeviceZaDavAttributeLastScanningDirection();
const std::string& kKvDeviceZaDavLastScanningDirectionRightToLeft();
const std::string& kKvDeviceZaDavLastScanningDirectionLeftToRight();
const std::string& kKvDeviceZaDavLastScanningDirectionUndefined();
const std::string& kKvDeviceZaDavFeatureHasUVCutFilter();
const std::string& kKvDeviceZaDavFeatureHasZebraRulerSensor();
const std::string& kKvDeviceZaDavFeatureHasIndicatorLed();
const std::string& kKvDeviceZaDavFeatureHasAmbientLight();
const std::string& kKvDeviceZaDavFeatureHasLowResolution();
const std::string& kKvDeviceZaDavFeatureHasUVLed();
const std::string& kKvDeviceZaDavFeatureHasWavelengthLed();
const std::string& kKvDeviceZaDavAttributePrecisionCalibration();
const std::string& kKvDeviceZaDavDeviceTypeKey();
const std::string& kKvDeviceZaDavDeviceTypeZaDav3SA();
const std::string& kKvDeviceZaDavDeviceTypeZaDav3LA();
const std::string& kKvDeviceZaDavSpotMeasureOnClick();
const std::string& kKvDeviceZaDavAttributeIndicatorLed();
const std::string& kKvDeviceZaDavIndicatorLedMeasureFailed();
const std::string& kKvDeviceZaDavIndicatorLedMeasureWrongRow();
const std::string& kKvDeviceZaDavIndicatorLedWaitForScanLeft();
const std::string& kKvDeviceZaDavIndicatorLedWaitForScanRight();
const std::string& kKvDeviceZaDavIndicatorLedWaitForScan();
const std::string& kKvDeviceZaDavIndicatorLedOff();
const std::string& kKvDeviceZaDavIndicatorLedMeasureSucceeded();
const std::string& kKvDeviceZaDavAttributeHeadSensorKey();
const std::string& kKvDeviceZaDavDeviceNoHead();
const std::string& kKvDeviceZaDavDeviceStandardHead();
const std::string& kKvDeviceZaDavDeviceM3Head();
const std::string& kKvDeviceZaDavDeviceAmientHead();
const std::string& kKvDeviceQeTarvo3AttributeScanChartGapSize();
const std::string& kKvDeviceQeTarvoAttributeEnableElectrostaticFoil();
const std::string& kKvDeviceQeTarvoAttributeEnableElectrostaticFoilButton();
const std::string& kKvDeviceQeTarvoCommandSetDevicePosition();
const std::string& kKvDeviceQeTarvoCmdArgChartTopLeftX();
const std::string& kKvDeviceQeTarvoCmdArgChartTopLeftY();
const std::string& kKvDeviceQeTarvoCmdArgChartBotLeftX();
const std::string& kKvDeviceQeTarvoCmdArgChartBotLeftY();
const std::string& kKvDeviceQeTarvoCmdArgChartBotRightX();
const std::string& kKvDeviceQeTarvoCmdArgChartBotRightY();
const std::string& kKvDeviceQeTarvoCmdArgChartNumberOfRows();
const std::string& kKvDeviceQeTarvoCmdArgChartNumberOfColumns();
const std::string& kKvDeviceQeTarvoCmdArgChartNumberOfColumnsInLastRow();
const std::string& kKvDeviceQeTarvoCmdArgChartRowToScan();
const std::string& kKvDeviceQeTarvoCmdArgChartNumberOfMeasurementsPerSpot();
const std::string& kKvDeviceQeDisplay3AttributeScreenMeasureMode();
const std::string& kKvDeviceQeDisplay3ScreenMeasureModeCRT();
const std::string& kKvDeviceQeDisplay3ScreenMeasureModeLCD();
const std::string& kKvDeviceQeDisplay3ScreenMeasureModeLCDSim();
const std::string& kKvDeviceQeDisplay3ScreenMeasureModeLCDSeq();
const std::string& kKvDeviceQeDisplay3ScreenMeasureModeCRTFixed();
const std::string& kKvDeviceQeDisplay3ScreenMeasureModeLCDSimFixed();
const std::string& kKvDeviceQeDisplay3ScreenMeasureModeBurst();
const std::string& kKvDeviceQeDisplay3AIOModeSupported();
const std::string& kKvDeviceQeSortaAttributeIsChartInDevice();
const std::string& kKvDeviceQeSortaAttributeBarCodeText();
const std::string& kKvDeviceQeSortaAttributeChartType();
const std::string& kKvDeviceQeSortaAttributeChartWidth();
const std::string& kKvDeviceQeSortaAttributeChartNumberOfRows();
const std::string& kKvDeviceQeSortaAttributeChartNumberOfColumns();
const std::string& kKvDeviceQeSortaAttributeChartPatchWidth();
const std::string& kKvDeviceQeSortaAttributeChartPatchHeight();
const std::string& kKvDeviceQeSortaAttributeChartLargeBarWidth();
const std::string& kKvDeviceQeSortaAttributeChartDistanceToLargeBar();
const std::string& kKvDeviceQeSortaAttributeChartLargeBarHeight();
const std::string& kKvDeviceQeSortaAttributeChartDistanceToBarcode();
const std::string& kKvDeviceQeSortaAttributeChartMarkerDistance();
const std::string& kKvDeviceQeSortaAttributeChartDistanceToFirstField();
const std::string& kKvDeviceQeSortaAttributeChartDistanceToFirstLineY();
const std::string& kKvDeviceQeSortaAttributePhysicalFilter();
const std::string& kKvDeviceQeSortaAttributeIsXl();
const std::string& kKvDeviceQeSortaChartTypeBarcodeWorkflow();
const std::string& kKvDeviceQeSortaChartTypeBarcodeChartInfo();
const std::string& kKvDeviceQeSortaChartTypeNative();
const std::string& kKvDeviceCommandBeginCalibrate();
const std::string& kKvDeviceCommandCalibrate();
const std::string& kKvDeviceZaDavCommandCalibrateBlack();
const std::string& kKvDeviceCommandClearCalibration();
const std::string& kKvDeviceCommandBeginMeasure();
const std::string& kKvDeviceCommandMeasure();
const std::string& kKvDeviceCommandSetMode();
const std::string& kKvDeviceCommandCancelMeasure();
const std::string& kKvDeviceQeSortaCommandPrescan();
const std::string& kKvDeviceCommandSetAttribute();
const std::string& kKvDeviceCommandSetAttributes();
const std::string& kKvDeviceQeDisplay3CommandGetCalibrations();
const std::string& kKvDeviceQeDisplay3CommandSetLed();
const std::string& kKvDeviceQeDisplay3CommandMeasureBacklightFrequency();

// Literal texts of the same family.
const std::string& kQed3DeviceIdentifier();            // "Qed3", the colorimeter kind
const std::string& kZaDavSerialNumberKey();            // "ZaDavSerialNumber"
const std::string& kZaDav3SerialNumberKey();           // "ZaDav3SerialNumber"
const std::string& kZaDav3TEnableElectrostaticFoil();  // "ZaDAV3T_EnableElectrostaticFoil"
const std::string& kZaDav3TEnableElectrostaticFoilButton(); // "ZaDAV3T_EnableElectrostaticFoilButton"
const std::string& kZaDav3SetPosition();               // "ZaDAV3_SetPosition"

// Makes every copy now, before any controller exists (start-up and the
// controller registry call it; later calls change nothing).
void initializeControllerConstants();

// The text of any exported string constant of the framework; empty when it
// cannot be read.
std::string frameworkStringConstant(const char* name);

} // namespace KorvelDevice
