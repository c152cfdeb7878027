/*
 * Registers with the model factory the function that makes the asset catalogue; the factory's
 * shared argument is unused.
 */
#include "assets/AssetsRegistration.h"

#include "assets/AssetsModel.h"
#include "workflow/ModelFactory.h"

void registerAssetServices() {
  ModelFactory::registerCreator<AssetsModel>(ModelFactory::Model::Assets,
                                             [](const ModelFactory::Shared&) { return new AssetsModel; });
}
