#include "LightBoxRegistration.h"

#include "BacklightMeasurementView.h"
#include "MainFrame.h"
#include "PageRegistry.h"
#include "TransmissiveMeasurementModel.h"
#include "ZaDavDeviceStatusControls.h"

void registerLightBoxPages() {
  // The light-box page over the film workflow's one measurement model, with
  // a status panel of its own that it keeps informed but never shows.
  PageRegistry::registerCreator(QStringLiteral("_backlightMeasurementView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<TransmissiveMeasurementModel>(QStringLiteral("gTransmissiveMeasurementModel")) : nullptr;
    return model ? new BacklightMeasurementView(new ZaDav3DeviceStatusControl(nullptr), model, frame) : nullptr;
  });
}
