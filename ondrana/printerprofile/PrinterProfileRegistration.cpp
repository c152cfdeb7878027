#include "PrinterProfileRegistration.h"

#include "LightingParametersModel.h"
#include "ModelFactory.h"
#include "ViewingConditions.h"

void registerPrinterProfileServices() {
  // The lighting model writes the factory's shared viewing lighting, which
  // the ICC profile model builds with.
  ModelFactory::registerCreator<LightingParametersModel>(
      ModelFactory::Model::LightingParameters, [](const ModelFactory::Shared& shared) {
        return new LightingParametersModel(shared.cxf, shared.chartWrapper, shared.testChart,
                                           shared.viewingConditions ? &shared.viewingConditions->first : nullptr);
      });
}
