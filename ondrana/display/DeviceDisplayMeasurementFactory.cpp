// The single-reading panel for the default display instrument's kind.
#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "core/Logger.h"
#include "display/QeD3DisplayMeasurementBase.h"
#include "display/ZaDavDisplayMeasurementBase.h"

// Builds the panel for a single reading: the arguments are tested first, then the instrument kind
// picks the family of classes and the mode picks the class within it. The two flags are read once
// and handed to whichever constructor runs. A refused argument returns null before anything is
// allocated, so callers have to test the result. Nothing here keeps the new panel; the pointer
// goes to the caller.
DeviceDisplayMeasurementBase* DeviceDisplayMeasurementBase::createMeasurementPanel(DisplayPatchMeasureDelegate* delegate,
                                                                                   int displayDeviceKind,
                                                                                   int measureMode) {
  if (!delegate)
    return nullptr;
  // This range test lets the default branches below stand for the paper-in-booth mode. A mode
  // added between the two ends would pass it and get that panel too.
  if (measureMode < MeasureAmbient || measureMode > MeasurePaperInBooth) {
    logDisplayError(QStringLiteral("Sources/Display/DeviceMeasurement/DeviceDisplayMeasurementBase:333"),
                    QStringLiteral("Unknown eMeasureMode %1.").arg(measureMode));
    return nullptr;
  }
  const bool saveHidden = DisplayPatchMeasureDelegate::isWorkflowType3();
  const bool white = delegate->isWhitePointMeasurement();
  DeviceDisplayMeasurementBase* panel = nullptr;
  // Kinds 17 and 18 are the colorimeter; the others the handheld.
  if (DeviceSettings::isColorimeterKind(displayDeviceKind)) {
    switch (measureMode) {
      case MeasureAmbient: panel = new QeD3Ambient(saveHidden, white); break;
      case MeasureSecondDisplay: panel = new QeD3SecondDisplay(saveHidden, white); break;
      default: panel = new QeD3PaperInBooth(saveHidden, white); break;
    }
  } else {
    // Kinds 0 and 1 share one identifier and the rest of this branch the other: kind 1 gives the
    // ZaDav3 one, kind 2 the ZaDav one.
    const std::string& id = displayDeviceKind == 0 || displayDeviceKind == 1 ? KorvelDevice::kKvDeviceIdentifierZaDav3()
                                                                             : KorvelDevice::kKvDeviceIdentifierZaDav();
    switch (measureMode) {
      case MeasureAmbient: panel = new ZaDavAmbient(saveHidden, white, id); break;
      case MeasureSecondDisplay: panel = new ZaDavSecondDisplay(saveHidden, white, id); break;
      default: panel = new ZaDavPaperInBooth(saveHidden, white, id); break;
    }
  }
  panel->setMeasureDelegate(delegate);
  return panel;
}
