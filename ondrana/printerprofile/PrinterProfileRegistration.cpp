#include "PrinterProfileRegistration.h"

#include "LightingParametersModel.h"
#include "LightingParametersView.h"
#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"
#include "ViewingConditions.h"

void registerPrinterProfileServices() {
  // The lighting model writes the factory's shared viewing lighting, which
  // the ICC profile model builds with.
  ModelFactory::registerCreator<LightingParametersModel>(
      ModelFactory::Model::LightingParameters, [](const ModelFactory::Shared& shared) {
        return new LightingParametersModel(shared.cxf, shared.chartWrapper, shared.testChart,
                                           shared.viewingConditions ? &shared.viewingConditions->first : nullptr);
      });

  // The lighting page over the program's lighting model, plotting in mode 2.
  PageRegistry::registerCreator(QStringLiteral("_lightingParametersView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<LightingParametersModel>(QStringLiteral("gLightingParametersModel")) : nullptr;
    return model ? new LightingParametersView(model, nullptr, 2) : nullptr;
  });
}
