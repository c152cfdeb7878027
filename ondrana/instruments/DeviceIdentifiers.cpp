#include "instruments/DeviceIdentifiers.h"
#include "ExportedFunctions.h"

#include "Binder.h"

#include <cstdint>
#include <exception>

namespace KorvelDevice {

std::string frameworkStringConstant(const char* name) {
  try {
    auto& framework = vdt::binder::korvelDevice();
    const auto* handle = static_cast<const int64_t*>(framework.symbol(name));
    if (!handle || *handle == 0)
      return std::string();
    const char* text = framework.call(VDT_FN(KvStringGetCString), *handle);
    return text ? std::string(text) : std::string();
  } catch (const std::exception&) {
    return std::string();
  }
}

#define FRAMEWORK_CONSTANT(name)                                      \
  const std::string& name() {                                         \
    static const std::string text = frameworkStringConstant(#name);   \
    return text;                                                      \
  }
#define LITERAL_CONSTANT(name, literal)              \
  const std::string& name() {                        \
    static const std::string text = literal;         \
    return text;                                     \
  }

FRAMEWORK_CONSTANT(kKvDeviceIdentifierZaDav3)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierQeTarvo3)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierZaDav)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierQeTarvo)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierQeSorta)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierQeDisplay)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierColorBrio)
FRAMEWORK_CONSTANT(kKvDeviceModeSpotEmission)
FRAMEWORK_CONSTANT(kKvDeviceModeSpotReflectance)
FRAMEWORK_CONSTANT(kKvDeviceModeSpotAmbientLight)
FRAMEWORK_CONSTANT(kKvDeviceModeScanningReflectance)
FRAMEWORK_CONSTANT(kKvDeviceModeScanningReflectanceDual)
FRAMEWORK_CONSTANT(kKvDeviceModeSpotM3Reflectance)
FRAMEWORK_CONSTANT(kKvDeviceModeScanningM3Reflectance)
FRAMEWORK_CONSTANT(kKvDeviceModeScanningEmission)
FRAMEWORK_CONSTANT(kKvDeviceModeSpotReflectanceDual)
FRAMEWORK_CONSTANT(kKvDeviceAttributeLowResolutionScan)
FRAMEWORK_CONSTANT(kKvDeviceAttributeIlluminationMode)
FRAMEWORK_CONSTANT(kKvDeviceAttributeCalibratesOnButtonPress)
FRAMEWORK_CONSTANT(kKvDeviceAttributeAvailableIlluminations)
FRAMEWORK_CONSTANT(kKvDeviceAttributeIllumination)
FRAMEWORK_CONSTANT(kKvDeviceIlluminationM0)
FRAMEWORK_CONSTANT(kKvDeviceIlluminationM1)
FRAMEWORK_CONSTANT(kKvDeviceIlluminationM2)
FRAMEWORK_CONSTANT(kKvDeviceIlluminationM3)
FRAMEWORK_CONSTANT(kKvDeviceIlluminationModeUVExcluded)
FRAMEWORK_CONSTANT(kKvDeviceLastLaunchErrorCode)
FRAMEWORK_CONSTANT(kKvDeviceHardwareRevision)
FRAMEWORK_CONSTANT(kKvDeviceCommandArgSource)
FRAMEWORK_CONSTANT(kKvDeviceCommandArgHardware)
FRAMEWORK_CONSTANT(kKvDeviceTrue)
FRAMEWORK_CONSTANT(kKvDeviceFalse)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeScanningDirection)
FRAMEWORK_CONSTANT(kKvDeviceZaDavScanningDirectionForward)
FRAMEWORK_CONSTANT(kKvDeviceZaDavScanningDirectionBackward)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeRecognition)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeAvailableRecognitions)
FRAMEWORK_CONSTANT(kKvDeviceZaDavRecognitionDisabled)
FRAMEWORK_CONSTANT(kKvDeviceZaDavRecognitionBasic)
FRAMEWORK_CONSTANT(kKvDeviceZaDavRecognitionCorrelation)
FRAMEWORK_CONSTANT(kKvDeviceZaDavRecognitionPosition)
FRAMEWORK_CONSTANT(kKvDeviceZaDavRecognitionPositionDark)
FRAMEWORK_CONSTANT(kKvDeviceZaDavRecognitionFlash)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeNumberOfPatchesPerLine)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeAdaptiveMeasurements)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeLastScanningDirection)
FRAMEWORK_CONSTANT(kKvDeviceZaDavLastScanningDirectionRightToLeft)
FRAMEWORK_CONSTANT(kKvDeviceZaDavLastScanningDirectionLeftToRight)
FRAMEWORK_CONSTANT(kKvDeviceZaDavLastScanningDirectionUndefined)
FRAMEWORK_CONSTANT(kKvDeviceZaDavFeatureHasUVCutFilter)
FRAMEWORK_CONSTANT(kKvDeviceZaDavFeatureHasZebraRulerSensor)
FRAMEWORK_CONSTANT(kKvDeviceZaDavFeatureHasIndicatorLed)
FRAMEWORK_CONSTANT(kKvDeviceZaDavFeatureHasAmbientLight)
FRAMEWORK_CONSTANT(kKvDeviceZaDavFeatureHasLowResolution)
FRAMEWORK_CONSTANT(kKvDeviceZaDavFeatureHasUVLed)
FRAMEWORK_CONSTANT(kKvDeviceZaDavFeatureHasWavelengthLed)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributePrecisionCalibration)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceTypeKey)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceTypeZaDav3SA)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceTypeZaDav3LA)
FRAMEWORK_CONSTANT(kKvDeviceZaDavSpotMeasureOnClick)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeIndicatorLed)
FRAMEWORK_CONSTANT(kKvDeviceZaDavIndicatorLedMeasureFailed)
FRAMEWORK_CONSTANT(kKvDeviceZaDavIndicatorLedMeasureWrongRow)
FRAMEWORK_CONSTANT(kKvDeviceZaDavIndicatorLedWaitForScanLeft)
FRAMEWORK_CONSTANT(kKvDeviceZaDavIndicatorLedWaitForScanRight)
FRAMEWORK_CONSTANT(kKvDeviceZaDavIndicatorLedWaitForScan)
FRAMEWORK_CONSTANT(kKvDeviceZaDavIndicatorLedOff)
FRAMEWORK_CONSTANT(kKvDeviceZaDavIndicatorLedMeasureSucceeded)
FRAMEWORK_CONSTANT(kKvDeviceZaDavAttributeHeadSensorKey)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceNoHead)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceStandardHead)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceM3Head)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceAmientHead)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvo3AttributeScanChartGapSize)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoAttributeEnableElectrostaticFoil)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoAttributeEnableElectrostaticFoilButton)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCommandSetDevicePosition)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartTopLeftX)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartTopLeftY)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartBotLeftX)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartBotLeftY)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartBotRightX)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartBotRightY)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartNumberOfRows)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartNumberOfColumns)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartNumberOfColumnsInLastRow)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartRowToScan)
FRAMEWORK_CONSTANT(kKvDeviceQeTarvoCmdArgChartNumberOfMeasurementsPerSpot)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3AttributeScreenMeasureMode)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3ScreenMeasureModeCRT)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3ScreenMeasureModeLCD)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3ScreenMeasureModeLCDSim)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3ScreenMeasureModeLCDSeq)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3ScreenMeasureModeCRTFixed)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3ScreenMeasureModeLCDSimFixed)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3ScreenMeasureModeBurst)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3AIOModeSupported)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeIsChartInDevice)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeBarCodeText)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartType)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartWidth)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartNumberOfRows)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartNumberOfColumns)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartPatchWidth)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartPatchHeight)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartLargeBarWidth)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartDistanceToLargeBar)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartLargeBarHeight)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartDistanceToBarcode)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartMarkerDistance)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartDistanceToFirstField)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeChartDistanceToFirstLineY)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributePhysicalFilter)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaAttributeIsXl)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaChartTypeBarcodeWorkflow)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaChartTypeBarcodeChartInfo)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaChartTypeNative)
FRAMEWORK_CONSTANT(kKvDeviceCommandBeginCalibrate)
FRAMEWORK_CONSTANT(kKvDeviceCommandCalibrate)
FRAMEWORK_CONSTANT(kKvDeviceZaDavCommandCalibrateBlack)
FRAMEWORK_CONSTANT(kKvDeviceCommandClearCalibration)
FRAMEWORK_CONSTANT(kKvDeviceCommandBeginMeasure)
FRAMEWORK_CONSTANT(kKvDeviceCommandMeasure)
FRAMEWORK_CONSTANT(kKvDeviceCommandSetMode)
FRAMEWORK_CONSTANT(kKvDeviceCommandCancelMeasure)
FRAMEWORK_CONSTANT(kKvDeviceQeSortaCommandPrescan)
FRAMEWORK_CONSTANT(kKvDeviceCommandSetAttribute)
FRAMEWORK_CONSTANT(kKvDeviceCommandSetAttributes)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3CommandGetCalibrations)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3CommandSetLed)
FRAMEWORK_CONSTANT(kKvDeviceQeDisplay3CommandMeasureBacklightFrequency)

LITERAL_CONSTANT(kQed3DeviceIdentifier, "Qed3")
LITERAL_CONSTANT(kZaDavSerialNumberKey, "ZaDavSerialNumber")
LITERAL_CONSTANT(kZaDav3SerialNumberKey, "ZaDav3SerialNumber")
LITERAL_CONSTANT(kZaDav3TEnableElectrostaticFoil, "ZaDAV3T_EnableElectrostaticFoil")
LITERAL_CONSTANT(kZaDav3TEnableElectrostaticFoilButton, "ZaDAV3T_EnableElectrostaticFoilButton")
LITERAL_CONSTANT(kZaDav3SetPosition, "ZaDAV3_SetPosition")
#undef LITERAL_CONSTANT
#undef FRAMEWORK_CONSTANT

void initializeControllerConstants() {
  using Getter = const std::string& (*)();
  static const Getter all[] = {
      &kKvDeviceIdentifierZaDav3,
      &kKvDeviceIdentifierQeTarvo3,
      &kKvDeviceIdentifierZaDav,
      &kKvDeviceIdentifierQeTarvo,
      &kKvDeviceIdentifierQeSorta,
      &kKvDeviceIdentifierQeDisplay,
      &kKvDeviceIdentifierColorBrio,
      &kKvDeviceModeSpotEmission,
      &kKvDeviceModeSpotReflectance,
      &kKvDeviceModeSpotAmbientLight,
      &kKvDeviceModeScanningReflectance,
      &kKvDeviceModeScanningReflectanceDual,
      &kKvDeviceModeSpotM3Reflectance,
      &kKvDeviceModeScanningM3Reflectance,
      &kKvDeviceModeScanningEmission,
      &kKvDeviceModeSpotReflectanceDual,
      &kKvDeviceAttributeLowResolutionScan,
      &kKvDeviceAttributeIlluminationMode,
      &kKvDeviceAttributeCalibratesOnButtonPress,
      &kKvDeviceAttributeAvailableIlluminations,
      &kKvDeviceAttributeIllumination,
      &kKvDeviceIlluminationM0,
      &kKvDeviceIlluminationM1,
      &kKvDeviceIlluminationM2,
      &kKvDeviceIlluminationM3,
      &kKvDeviceIlluminationModeUVExcluded,
      &kKvDeviceLastLaunchErrorCode,
      &kKvDeviceHardwareRevision,
      &kKvDeviceCommandArgSource,
      &kKvDeviceCommandArgHardware,
      &kKvDeviceTrue,
      &kKvDeviceFalse,
      &kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication,
      &kKvDeviceZaDavAttributeScanningDirection,
      &kKvDeviceZaDavScanningDirectionForward,
      &kKvDeviceZaDavScanningDirectionBackward,
      &kKvDeviceZaDavAttributeRecognition,
      &kKvDeviceZaDavAttributeAvailableRecognitions,
      &kKvDeviceZaDavRecognitionDisabled,
      &kKvDeviceZaDavRecognitionBasic,
      &kKvDeviceZaDavRecognitionCorrelation,
      &kKvDeviceZaDavRecognitionPosition,
      &kKvDeviceZaDavRecognitionPositionDark,
      &kKvDeviceZaDavRecognitionFlash,
      &kKvDeviceZaDavAttributeNumberOfPatchesPerLine,
      &kKvDeviceZaDavAttributeAdaptiveMeasurements,
      &kKvDeviceZaDavAttributeLastScanningDirection,
      &kKvDeviceZaDavLastScanningDirectionRightToLeft,
      &kKvDeviceZaDavLastScanningDirectionLeftToRight,
      &kKvDeviceZaDavLastScanningDirectionUndefined,
      &kKvDeviceZaDavFeatureHasUVCutFilter,
      &kKvDeviceZaDavFeatureHasZebraRulerSensor,
      &kKvDeviceZaDavFeatureHasIndicatorLed,
      &kKvDeviceZaDavFeatureHasAmbientLight,
      &kKvDeviceZaDavFeatureHasLowResolution,
      &kKvDeviceZaDavFeatureHasUVLed,
      &kKvDeviceZaDavFeatureHasWavelengthLed,
      &kKvDeviceZaDavAttributePrecisionCalibration,
      &kKvDeviceZaDavDeviceTypeKey,
      &kKvDeviceZaDavDeviceTypeZaDav3SA,
      &kKvDeviceZaDavDeviceTypeZaDav3LA,
      &kKvDeviceZaDavSpotMeasureOnClick,
      &kKvDeviceZaDavAttributeIndicatorLed,
      &kKvDeviceZaDavIndicatorLedMeasureFailed,
      &kKvDeviceZaDavIndicatorLedMeasureWrongRow,
      &kKvDeviceZaDavIndicatorLedWaitForScanLeft,
      &kKvDeviceZaDavIndicatorLedWaitForScanRight,
      &kKvDeviceZaDavIndicatorLedWaitForScan,
      &kKvDeviceZaDavIndicatorLedOff,
      &kKvDeviceZaDavIndicatorLedMeasureSucceeded,
      &kKvDeviceZaDavAttributeHeadSensorKey,
      &kKvDeviceZaDavDeviceNoHead,
      &kKvDeviceZaDavDeviceStandardHead,
      &kKvDeviceZaDavDeviceM3Head,
      &kKvDeviceZaDavDeviceAmientHead,
      &kKvDeviceQeTarvo3AttributeScanChartGapSize,
      &kKvDeviceQeTarvoAttributeEnableElectrostaticFoil,
      &kKvDeviceQeTarvoAttributeEnableElectrostaticFoilButton,
      &kKvDeviceQeTarvoCommandSetDevicePosition,
      &kKvDeviceQeTarvoCmdArgChartTopLeftX,
      &kKvDeviceQeTarvoCmdArgChartTopLeftY,
      &kKvDeviceQeTarvoCmdArgChartBotLeftX,
      &kKvDeviceQeTarvoCmdArgChartBotLeftY,
      &kKvDeviceQeTarvoCmdArgChartBotRightX,
      &kKvDeviceQeTarvoCmdArgChartBotRightY,
      &kKvDeviceQeTarvoCmdArgChartNumberOfRows,
      &kKvDeviceQeTarvoCmdArgChartNumberOfColumns,
      &kKvDeviceQeTarvoCmdArgChartNumberOfColumnsInLastRow,
      &kKvDeviceQeTarvoCmdArgChartRowToScan,
      &kKvDeviceQeTarvoCmdArgChartNumberOfMeasurementsPerSpot,
      &kKvDeviceQeDisplay3AttributeScreenMeasureMode,
      &kKvDeviceQeDisplay3ScreenMeasureModeCRT,
      &kKvDeviceQeDisplay3ScreenMeasureModeLCD,
      &kKvDeviceQeDisplay3ScreenMeasureModeLCDSim,
      &kKvDeviceQeDisplay3ScreenMeasureModeLCDSeq,
      &kKvDeviceQeDisplay3ScreenMeasureModeCRTFixed,
      &kKvDeviceQeDisplay3ScreenMeasureModeLCDSimFixed,
      &kKvDeviceQeDisplay3ScreenMeasureModeBurst,
      &kKvDeviceQeDisplay3AIOModeSupported,
      &kKvDeviceQeSortaAttributeIsChartInDevice,
      &kKvDeviceQeSortaAttributeBarCodeText,
      &kKvDeviceQeSortaAttributeChartType,
      &kKvDeviceQeSortaAttributeChartWidth,
      &kKvDeviceQeSortaAttributeChartNumberOfRows,
      &kKvDeviceQeSortaAttributeChartNumberOfColumns,
      &kKvDeviceQeSortaAttributeChartPatchWidth,
      &kKvDeviceQeSortaAttributeChartPatchHeight,
      &kKvDeviceQeSortaAttributeChartLargeBarWidth,
      &kKvDeviceQeSortaAttributeChartDistanceToLargeBar,
      &kKvDeviceQeSortaAttributeChartLargeBarHeight,
      &kKvDeviceQeSortaAttributeChartDistanceToBarcode,
      &kKvDeviceQeSortaAttributeChartMarkerDistance,
      &kKvDeviceQeSortaAttributeChartDistanceToFirstField,
      &kKvDeviceQeSortaAttributeChartDistanceToFirstLineY,
      &kKvDeviceQeSortaAttributePhysicalFilter,
      &kKvDeviceQeSortaAttributeIsXl,
      &kKvDeviceQeSortaChartTypeBarcodeWorkflow,
      &kKvDeviceQeSortaChartTypeBarcodeChartInfo,
      &kKvDeviceQeSortaChartTypeNative,
      &kKvDeviceCommandBeginCalibrate,
      &kKvDeviceCommandCalibrate,
      &kKvDeviceZaDavCommandCalibrateBlack,
      &kKvDeviceCommandClearCalibration,
      &kKvDeviceCommandBeginMeasure,
      &kKvDeviceCommandMeasure,
      &kKvDeviceCommandSetMode,
      &kKvDeviceCommandCancelMeasure,
      &kKvDeviceQeSortaCommandPrescan,
      &kKvDeviceCommandSetAttribute,
      &kKvDeviceCommandSetAttributes,
      &kKvDeviceQeDisplay3CommandGetCalibrations,
      &kKvDeviceQeDisplay3CommandSetLed,
      &kKvDeviceQeDisplay3CommandMeasureBacklightFrequency,
      &kQed3DeviceIdentifier, &kZaDavSerialNumberKey, &kZaDav3SerialNumberKey,
      &kZaDav3TEnableElectrostaticFoil, &kZaDav3TEnableElectrostaticFoilButton, &kZaDav3SetPosition};
  for (Getter get : all)
    get();
}

} // namespace KorvelDevice
