#include "TransmissiveRegistration.h"

#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"
#include "LightBoxInfoDialog.h"
#include "Tarvo3TransmissiveLightingParametersView.h"
#include "Tarvo3TransmissiveWorkflow.h"
#include "TransmissiveMeasurementModel.h"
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

  // The scanning-table film workflow, the first object the frame makes; it
  // makes its own pages when a step of it is first shown.
  PageRegistry::registerCreator(QStringLiteral("_tarvo3TransmissiveWorkflow"), [](MainFrame* frame) -> QObject* {
    return frame ? new Tarvo3TransmissiveWorkflow(frame->modelFactory(), frame) : nullptr;
  });

  // The table's lighting page over the frame's shared lighting model, made
  // as the frame makes its own; the light-box note on the first entry.
  Tarvo3TransmissiveWorkflow::registerPageMaker(74, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    auto* page = new Tarvo3TransmissiveLightingParametersView(workflow.sharedLightingModel(), nullptr, 2);
    page->hide();
    return page;
  });
  Tarvo3TransmissiveWorkflow::registerFirstEntryNote([](QWidget*) {
    LightBoxInfoDialog dialog;
    dialog.execIfEnabled();
  });
}
