#include "PatchSetsRegistration.h"

#include "ModelFactory.h"
#include "PatchSetModel.h"

void registerPatchSetServices() {
  // Over the shared chart record and generator, as the chart model is.
  ModelFactory::registerCreator<PatchSetModel>(ModelFactory::Model::PatchSet, [](const ModelFactory::Shared& shared) {
    return new PatchSetModel(shared.chartWrapper, shared.testChart);
  });
}
