#include "printerprofile/PrinterProfileRegistration.h"

#include "charts/TestChartModel.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "workflow/ModelFactory.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "formats/cxf3/REZParametersAccess.h"

void registerPrinterProfileServices() {
  // The REZ data the REZ profile documents' build and workflow files read.
  REZHooks::programREZParameters = []() -> REZParametersAccess* { return gREZParametersModel; };

  using M = ModelFactory::Model;
  // The settings models share the factory's settings; the transmissive one
  // works on its test-chart model's chart record.
  ModelFactory::registerCreator<PrinterProfileSettingsModel>(
      M::PrinterProfileSettings, [](const ModelFactory::Shared& shared) {
        TestChartInfo* chart = shared.testChartModel ? shared.testChartModel->testChartInfo() : shared.testChart;
        return new PrinterProfileSettingsModel(shared.cxf, shared.profileSettings, chart, shared.rez,
                                               shared.plusNColors);
      });
  // The program-wide printer profile model the workflows ask for; it leaves
  // that place when it is destroyed.
  ModelFactory::registerCreator<PrinterIccProfileModel>(M::PrinterIccProfile, [](const ModelFactory::Shared& shared) {
    auto* model = new PrinterIccProfileModel(shared.testChart, shared.profileSettings,
                                             shared.viewingConditions ? &shared.viewingConditions->first : nullptr,
                                             shared.rez, shared.plusNColors);
    gPrinterIccProfileModel = model;
    return model;
  });
  ModelFactory::registerCreator<CreateProfileWorkflowModel>(
      M::CreateProfileWorkflow, [](const ModelFactory::Shared& shared) {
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
}
