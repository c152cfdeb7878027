#include "PatchSetsRegistration.h"

#include "ModelFactory.h"
#include "PatchSetModel.h"

void registerPatchSetServices() {
  // Over the shared chart generator, CxF3 converter and chart record.
  ModelFactory::registerCreator<PatchSetModel>(ModelFactory::Model::PatchSet, [](const ModelFactory::Shared& shared) {
    return new PatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });
}
