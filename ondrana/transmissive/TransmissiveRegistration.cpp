#include "transmissive/TransmissiveRegistration.h"

#include "common/ConnectionHelpers.h"
#include "workflow/ModelFactory.h"
#include "transmissive/LightBoxInfoDialog.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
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
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissiveTestChartModel.h"

void registerTransmissiveServices() {
  // The asset pane shows the scanning table's own tree.
  ScanningTableAssetTree::setLookup([]() -> ScanningTableAssetTree* { return Tarvo3TransmissiveAssets::instance(); });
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

  // The film workflow's patch set over the factory's chart record.
  ModelFactory::registerCreator<TransmissivePatchSetModel>(
      ModelFactory::Model::TransmissivePatchSet, [](const ModelFactory::Shared& shared) {
        return new TransmissivePatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
      });

  // The film profile model over the factory's record, settings and viewing
  // light, and its page (no model, no page).
  ModelFactory::registerCreator<TransmissivePrinterIccProfileModel>(
      ModelFactory::Model::TransmissivePrinterIccProfile, [](const ModelFactory::Shared& shared) {
        return new TransmissivePrinterIccProfileModel(
            shared.testChart, shared.profileSettings,
            shared.viewingConditions ? &shared.viewingConditions->first : nullptr, shared.rez, shared.plusNColors);
      });

  // The table's lighting page over the frame's shared lighting model, made
  // as the frame makes its own; the light-box note on the first entry.
  Tarvo3TransmissiveWorkflow::registerPageMaker(74, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    auto* page = new Tarvo3TransmissiveLightingParametersView(workflow.sharedLightingModel(), nullptr, 2);
    // The frame locks its controls while the ambient light is measured.
    if (QWidget* frame = workflow.mainFrame())
      assertConnect(page, SIGNAL(sgMeasurementInProgress(bool)), frame, SLOT(onLockUI(bool)));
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
}
