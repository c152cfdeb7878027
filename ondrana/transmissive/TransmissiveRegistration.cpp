#include "TransmissiveRegistration.h"

#include "ModelFactory.h"
#include "TransmissiveMeasurementModel.h"

void registerTransmissiveServices() {
  // The single film measurement model over the factory's chart record.
  ModelFactory::registerCreator<TransmissiveMeasurementModel>(
      ModelFactory::Model::TransmissiveMeasurement, [](const ModelFactory::Shared& shared) {
        return new TransmissiveMeasurementModel(shared.chartWrapper, shared.testChart);
      });
}
