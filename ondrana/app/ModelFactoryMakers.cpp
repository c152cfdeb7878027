#include "app/ModelFactoryMakers.h"

#include "app/ModelFactory.h"
#include "assets/AssetsModel.h"
#include "charts/TestChartModel.h"
#include "patchsets/PatchSetModel.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printing/BrioMeasurementModel.h"
#include "printing/BrioPatchSetModel.h"
#include "transmissive/Tarvo3TransmissivePatchSetModel.h"
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissiveTestChartModel.h"

void registerModelFactoryMakers() {
  // ---- The asset catalogue.
  ModelFactory::registerCreator<AssetsModel>(ModelFactory::Model::Assets,
                                             [](const ModelFactory::Shared&) { return new AssetsModel; });

  // ---- The printer test chart model.
  ModelFactory::registerCreator<TestChartModel>(ModelFactory::Model::TestChart, [](const ModelFactory::Shared& shared) {
    return new TestChartModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });

  // ---- The printer patch set.
  // Over the shared chart generator, CxF3 converter and chart record.
  ModelFactory::registerCreator<PatchSetModel>(ModelFactory::Model::PatchSet, [](const ModelFactory::Shared& shared) {
    return new PatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });

  // ---- The printer profile models.
  // The settings models share the factory's settings; the transmissive one
  // works on its test-chart model's chart record.
  ModelFactory::registerCreator<PrinterProfileSettingsModel>(
      ModelFactory::Model::PrinterProfileSettings, [](const ModelFactory::Shared& shared) {
        TestChartInfo* chart = shared.testChartModel ? shared.testChartModel->testChartInfo() : shared.testChart;
        return new PrinterProfileSettingsModel(shared.cxf, shared.profileSettings, chart, shared.rez,
                                               shared.plusNColors);
      });
  // The program-wide printer profile model the workflows ask for; it leaves
  // that place when it is destroyed.
  ModelFactory::registerCreator<PrinterIccProfileModel>(ModelFactory::Model::PrinterIccProfile, [](const ModelFactory::Shared& shared) {
    auto* model = new PrinterIccProfileModel(shared.testChart, shared.profileSettings,
                                             shared.viewingConditions ? &shared.viewingConditions->first : nullptr,
                                             shared.rez, shared.plusNColors);
    gPrinterIccProfileModel = model;
    return model;
  });
  ModelFactory::registerCreator<CreateProfileWorkflowModel>(
      ModelFactory::Model::CreateProfileWorkflow, [](const ModelFactory::Shared& shared) {
        return new CreateProfileWorkflowModel(shared.testChart, shared.rez, shared.profileSettings,
                                              shared.viewingConditions ? &shared.viewingConditions->first : nullptr,
                                              shared.measurementModel, shared.cxf);
      });
  // The lighting model writes the factory's shared viewing lighting, which
  // the ICC profile model builds with.
  ModelFactory::registerCreator<LightingParametersModel>(
      ModelFactory::Model::LightingParameters, [](const ModelFactory::Shared& shared) {
        return new LightingParametersModel(shared.cxf, shared.chartWrapper, shared.testChart,
                                           shared.viewingConditions ? &shared.viewingConditions->first : nullptr);
      });

  // ---- The printing models.
  // The compact spectrophotometer's models, over the shared chart generator
  // and record; the frame makes them only in the edition that uses their
  // pages.
  ModelFactory::registerCreator<BrioPatchSetModel>(ModelFactory::Model::BrioPatchSet,
                                                   [](const ModelFactory::Shared& shared) {
                                                     return new BrioPatchSetModel(shared.chartWrapper, shared.cxf,
                                                                                  shared.testChart);
                                                   });
  ModelFactory::registerCreator<BrioMeasurementModel>(
      ModelFactory::Model::BrioMeasurement, [](const ModelFactory::Shared& shared) {
        return new BrioMeasurementModel(shared.chartWrapper, shared.testChart);
      });

  // ---- The film models.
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
}
