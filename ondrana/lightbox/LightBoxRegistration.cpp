#include "lightbox/LightBoxRegistration.h"

#include "lightbox/BacklightMeasurementView.h"
#include "printerprofile/LightingParametersModel.h"
#include "app/MainFrame.h"
#include "app/PageRegistry.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "lightbox/TransmissiveViewingBacklightMeasurementView.h"
#include "instruments/ZaDavDeviceStatusControls.h"

void registerLightBoxPages() {
  // The viewing light-box page over the frame's viewing lighting model, with
  // a status panel of its own that goes with the page.
  PageRegistry::registerCreator(QStringLiteral("_viewingBacklightMeasurementView"), [](MainFrame* frame) -> QObject* {
    auto* lighting = frame ? frame->pageAs<LightingParametersModel>(QStringLiteral("_viewingLightingModel")) : nullptr;
    auto* panel = new ZaDav3DeviceStatusControl(nullptr);
    auto* page = new TransmissiveViewingBacklightMeasurementView(panel, lighting, frame);
    panel->setParent(page);
    panel->hide();
    return page;
  });
  // The light-box page over the film workflow's one measurement model, with
  // a status panel of its own that it keeps informed but never shows.
  PageRegistry::registerCreator(QStringLiteral("_backlightMeasurementView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<TransmissiveMeasurementModel>(QStringLiteral("gTransmissiveMeasurementModel")) : nullptr;
    return model ? new BacklightMeasurementView(new ZaDav3DeviceStatusControl(nullptr), model, frame) : nullptr;
  });
}
