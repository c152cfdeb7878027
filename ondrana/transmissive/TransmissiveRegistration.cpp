#include "TransmissiveRegistration.h"

#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"
#include "PrinterProfileSettingsModel.h"
#include "TransmissiveMeasurementModel.h"
#include "TransmissivePatchSetModel.h"
#include "TransmissiveTestChartModel.h"
#include "TransmissiveTestChart2View.h"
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

  // The film workflow's patch set over the factory's chart record.
  ModelFactory::registerCreator<TransmissivePatchSetModel>(
      ModelFactory::Model::TransmissivePatchSet, [](const ModelFactory::Shared& shared) {
        return new TransmissivePatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
      });

  // The second film chart page over the frame's second chart model and the
  // film workflow's profile settings, which its generator reads.
  PageRegistry::registerCreator(QStringLiteral("_transmissiveTestChart2View"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<TransmissiveTestChartModel>(QStringLiteral("gTransmissiveTestChartModel2")) : nullptr;
    auto* settings =
        frame ? frame->pageAs<PrinterProfileSettingsModel>(QStringLiteral("gTransmissiveProfileSettingsModel")) : nullptr;
    return new TransmissiveTestChart2View(model, settings, frame);
  });
}
