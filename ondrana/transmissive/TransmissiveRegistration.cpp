#include "TransmissiveRegistration.h"

#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"
#include "TransmissiveMeasurementModel.h"
#include "TransmissivePrinterIccProfileModel.h"
#include "TransmissivePrinterIccProfileView.h"
#include "ViewingConditions.h"
#include "TransmissiveTestChartModel.h"
#include "TransmissiveTestChartView.h"

void registerTransmissiveServices() {
  // The single film measurement model over the factory's chart record.
  ModelFactory::registerCreator<TransmissiveMeasurementModel>(
      ModelFactory::Model::TransmissiveMeasurement, [](const ModelFactory::Shared& shared) {
        return new TransmissiveMeasurementModel(shared.chartWrapper, shared.testChart);
      });

  // One chart model per chart page, both over the one shared record.
  ModelFactory::registerCreator<TransmissiveTestChartModel>(
      ModelFactory::Model::TransmissiveTestChart, [](const ModelFactory::Shared& shared) {
        return new TransmissiveTestChartModel(shared.chartWrapper, shared.cxf, shared.testChart);
      });

  // The first film chart page over the frame's first chart model.
  PageRegistry::registerCreator(QStringLiteral("_transmissiveTestChartView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<TransmissiveTestChartModel>(QStringLiteral("gTransmissiveTestChartModel")) : nullptr;
    return new TransmissiveTestChartView(model, frame);
  });

  // The film profile model over the factory's record, settings and viewing
  // light, and its page (no model, no page).
  ModelFactory::registerCreator<TransmissivePrinterIccProfileModel>(
      ModelFactory::Model::TransmissivePrinterIccProfile, [](const ModelFactory::Shared& shared) {
        return new TransmissivePrinterIccProfileModel(
            shared.testChart, shared.profileSettings,
            shared.viewingConditions ? &shared.viewingConditions->first : nullptr, shared.rez, shared.plusNColors);
      });
  PageRegistry::registerCreator(QStringLiteral("gTransmissiveIccProfileView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<TransmissivePrinterIccProfileModel>(QStringLiteral("gTransmissiveIccProfileModel"))
              : nullptr;
    return model ? new TransmissivePrinterIccProfileView(model, nullptr) : nullptr;
  });
}
