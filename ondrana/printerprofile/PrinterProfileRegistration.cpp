#include "printerprofile/PrinterProfileRegistration.h"

#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/LightingParametersView.h"
#include "app/MainFrame.h"
#include "workflow/ModelFactory.h"
#include "app/PageRegistry.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "measurement/MeasurementModel.h"
#include "printerprofile/REZParametersModel.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "printerprofile/REZParametersView.h"
#include "charts/TestChartModel.h"
#include "settings/ViewingConditions.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowView.h"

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
  // The profile page over the frame's profile model (no model, no page);
  // leaving the printer workflow asks this page and model about a missing
  // profile.
  PageRegistry::registerCreator(QStringLiteral("gPrinterIccProfileView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<PrinterIccProfileModel>(QStringLiteral("gPrinterIccProfileModel")) : nullptr;
    auto* view = model ? new PrinterIccProfileView(model, nullptr) : nullptr;
    WorkflowView::setPrinterLeaveCheck(IccProfileView::leaveCheck(view, model));
    return view;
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

  // The lighting page over the program's lighting model, plotting in mode 2.
  PageRegistry::registerCreator(QStringLiteral("_lightingParametersView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<LightingParametersModel>(QStringLiteral("gLightingParametersModel")) : nullptr;
    return model ? new LightingParametersView(model, nullptr, 2) : nullptr;
  });

  // The settings pages of the printer workflows and of the transmissive
  // workflow, each over its own settings model.
  for (const auto& [page, model] : {std::pair{"_printerProfileSettingsView", "gPrinterProfileSettingsModel"},
                                    std::pair{"_transmissiveProfileSettingsView", "gTransmissiveProfileSettingsModel"}}) {
    const QString modelRole = QString::fromLatin1(model);
    PageRegistry::registerCreator(QString::fromLatin1(page), [modelRole](MainFrame* frame) -> QObject* {
      auto* settings = frame ? frame->pageAs<PrinterProfileSettingsModel>(modelRole) : nullptr;
      if (!settings)
        return nullptr;
      auto* view = new PrinterProfileSettingsView(settings);
      // The white point is converted for the lighting page's viewing light.
      if (frame->modelFactory())
        view->setViewingLighting(&frame->modelFactory()->viewingConditions().first);
      return view;
    });
  }
  // The REZ page over the program's REZ and measurement models.
  PageRegistry::registerCreator(QStringLiteral("_rezParametersView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<REZParametersModel>(QStringLiteral("gRezParametersModel")) : nullptr;
    return model ? new REZParametersView(frame->pageAs<MeasurementModel>(QStringLiteral("gMeasurementModel")), model)
                 : nullptr;
  });
}
