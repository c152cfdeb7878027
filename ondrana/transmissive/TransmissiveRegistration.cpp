#include "transmissive/TransmissiveRegistration.h"

#include "app/MainFrame.h"
#include "workflow/ModelFactory.h"
#include "app/PageRegistry.h"
#include "transmissive/BacklightMeasurementView.h"
#include "printerprofile/LightingParametersModel.h"
#include "transmissive/LightBoxInfoDialog.h"
#include "transmissive/Tarvo3TransmissiveLightingParametersView.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/Tarvo3TransmissiveICCProfileView.h"
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "transmissive/Tarvo3TransmissivePatchSetModel.h"
#include "transmissive/Tarvo3TransmissivePatchSetView.h"
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"
#include "transmissive/Tarvo3TransmissiveTestChartView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "settings/ViewingConditions.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissiveTestChart2View.h"
#include "transmissive/TransmissiveTestChartView.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "instruments/ZaDavDeviceStatusControls.h"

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

  // The film chart measurement page (steps 61 and 64) over the film
  // workflow's one measurement model, with a status panel of its own that it
  // keeps informed but never shows.
  PageRegistry::registerCreator(QStringLiteral("_transmissiveMeasurementView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<TransmissiveMeasurementModel>(QStringLiteral("gTransmissiveMeasurementModel")) : nullptr;
    return model ? new TransmissiveMeasurementView(new ZaDav3DeviceStatusControl(nullptr), model, frame) : nullptr;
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

  // The scanning table's patch set, chart and profile pages (steps 68, 69
  // and 76) over models of their own on the factory's one chart record.
  ModelFactory::registerCreator<Tarvo3TransmissivePatchSetModel>(
      ModelFactory::Model::Tarvo3TransmissivePatchSet, [](const ModelFactory::Shared& shared) {
        return new Tarvo3TransmissivePatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
      });
  ModelFactory::registerCreator<Tarvo3TransmissiveTestChartModel>(
      ModelFactory::Model::Tarvo3TransmissiveTestChart, [](const ModelFactory::Shared& shared) {
        return new Tarvo3TransmissiveTestChartModel(shared.chartWrapper, shared.cxf, shared.testChart);
      });
  Tarvo3TransmissiveWorkflow::registerPatchSetModelMaker([](Tarvo3TransmissiveWorkflow& workflow) -> PatchSetModel* {
    ModelFactory* factory = workflow.modelFactory();
    QObject* made = factory ? factory->createObject(ModelFactory::Model::Tarvo3TransmissivePatchSet) : nullptr;
    auto* model = qobject_cast<Tarvo3TransmissivePatchSetModel*>(made);
    if (!model) delete made;
    return model;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(68, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    return workflow.patchSetModel() ? new Tarvo3TransmissivePatchSetView(workflow.patchSetModel()) : nullptr;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(69, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    ModelFactory* factory = workflow.modelFactory();
    QObject* made = factory ? factory->createObject(ModelFactory::Model::Tarvo3TransmissiveTestChart) : nullptr;
    auto* model = qobject_cast<Tarvo3TransmissiveTestChartModel*>(made);
    if (!model) {
      delete made;
      return nullptr;
    }
    auto* page = new Tarvo3TransmissiveTestChartView(model);
    model->setParent(page);
    return page;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(76, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    ModelFactory* factory = workflow.modelFactory();
    QObject* made = factory ? factory->createObject(ModelFactory::Model::TransmissivePrinterIccProfile) : nullptr;
    auto* model = qobject_cast<TransmissivePrinterIccProfileModel*>(made);
    if (!model) {
      delete made;
      return nullptr;
    }
    auto* page = new Tarvo3TransmissiveICCProfileView(model, workflow.sharedLightingModel(),
                                                      workflow.profileSettingsModel());
    model->setParent(page);
    return page;
  });
  // The table's spot page (step 70) over the workflow's measurement model.
  Tarvo3TransmissiveWorkflow::registerPageMaker(70, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    return workflow.measurementModel() ? new Tarvo3TransmissiveSpotMeasurementView(workflow.measurementModel())
                                       : nullptr;
  });

  // The table's light-box and chart measuring pages (steps 71 and 72) over
  // the workflow's one measurement model.
  Tarvo3TransmissiveWorkflow::registerPageMaker(71, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    return workflow.measurementModel() ? new Tarvo3TransmissiveLightBoxMeasurementView(workflow.measurementModel())
                                       : nullptr;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(72, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    return workflow.measurementModel() ? new Tarvo3TransmissiveTestChartMeasurementView(workflow.measurementModel())
                                       : nullptr;
  });

  // ---- The light box of the handheld film workflow.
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
