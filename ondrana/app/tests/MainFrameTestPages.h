#pragma once
// Recording pages for main-frame tests and benchmarks: every role the frame
// makes through the page registry or the model factories that the program's
// own registration (registerProgramServices) leaves empty, made by creators
// that note the order in which they were called. A test owns the factories
// and records the frame is built over (MainFrameTestWorld).

#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "app/MainFrame.h"
#include "app/ModelFactory.h"
#include "app/PageRegistry.h"
#include "app/ProgramRegistration.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>

namespace mainframetest {

// The page registry's roles and the model factory's models, in the order the
// frame makes them.
inline const QStringList& registryRoles() {
  static const QStringList roles = {
      "_tarvo3TransmissiveWorkflow", "_savedWorkflowView", "_assetView", "_infoDetails", "_assetsModel",
      "gTestChartModel", "gPatchSetModel", "gTransmissivePatchSetModel", "_testChartView", "_controlWedgeView",
      "gMeasurementWidgetForm", "_linearizationView", "gLightingParametersModel", "_lightingParametersView",
      "gPrinterProfileSettingsModel", "_printerProfileSettingsView", "gTransmissiveProfileSettingsModel",
      "_transmissiveProfileSettingsView", "_rezParametersView", "gPrinterIccProfileModel", "gPrinterIccProfileView",
      "gTransmissiveIccProfileModel", "gTransmissiveIccProfileView", "_patchWedgeView", "gReferenceQASettingsView",
      "_createProfileWorkflowModel", "_holeyCheckerModel", "_holeyCheckerView", "_patchSetEditorModel",
      "_patchSetEditorView", "gQAReportView", "gDataCompareView", "_dataSetViewA", "_dataSetViewB", "gPatchSetView",
      "gTransmissiveTestChartModel", "gTransmissiveTestChartModel2", "_transmissiveTestChartView",
      "_transmissiveTestChart2View", "gTransmissiveMeasurementModel", "_backlightMeasurementView",
      "_transmissiveMeasurementView", "_viewingLightingModel", "_viewingBacklightMeasurementView",
      "_displayProfileOptionsView", "gDisplayDeviceFactory", "_fullScreenStack", "_displayMeasurementView",
      "_displayPatchSetView", "_displayProfileSettingsView", "gDisplayIccProfileView", "_displayQAReferenceView",
      "_displayQAMeasurementView", "_displayQATrendsView", "_displayUniformitySelectView",
      "_displayUniformityMeasurementView", "_displayUniformityResultsView", "_quitDisplayHandler",
      "_easyModePrinterSelectView", "gSourceProfilesView", "gDestinationProfilesView", "gLinkProfileSettingsView",
      "gLinkProfileView", "gScannerLoadTargetView", "gScannerReferenceView", "_scannerTargetView",
      "gScannerIccProfileModel", "gScannerIccProfileView", "_launcher", "_patchViewerWidget"};
  return roles;
}

// The display models, with the roles the frame keeps them under.
inline const std::vector<std::pair<DisplayModelFactory::Model, QString>>& displayModelRoles() {
  using M = DisplayModelFactory::Model;
  static const std::vector<std::pair<M, QString>> models = {
      {M::ProfileOptions, "gDisplayProfileOptionsModel"},
      {M::MeasureQAPatches, "_displayQAPatchesModel"},
      {M::MeasureTestPatches, "gDisplayTestPatchesModel"},
      {M::Measurement, "gDisplayMeasurementModel"},
      {M::PatchSet, "_displayPatchSetModel"},
      {M::ProfileSettings, "_displayProfileSettingsModel"},
      {M::IccProfile, "gDisplayIccProfileModel"},
      {M::QAReference, "gDisplayQAReferenceModel"},
      {M::QAMeasurement, "_displayQAMeasurementModel"},
      {M::QATrends, "_displayQATrendsModel"},
      {M::UniformitySelect, "_displayUniformitySelectModel"},
      {M::UniformityMeasurement, "gDisplayUniformityMeasurementModel"},
      {M::UniformityResults, "_displayUniformityResultsModel"},
      {M::Workflow, "_displayWorkflowModel"},
  };
  return models;
}

// The roles of registryRoles the frame takes from the model factory, with
// their models; a model the frame asks for twice serves its roles in turn.
inline const std::vector<std::pair<ModelFactory::Model, QString>>& factoryModelRoles() {
  using M = ModelFactory::Model;
  static const std::vector<std::pair<M, QString>> models = {
      {M::Assets, "_assetsModel"},
      {M::TestChart, "gTestChartModel"},
      {M::PatchSet, "gPatchSetModel"},
      {M::TransmissivePatchSet, "gTransmissivePatchSetModel"},
      {M::LightingParameters, "gLightingParametersModel"},
      {M::PrinterProfileSettings, "gPrinterProfileSettingsModel"},
      {M::PrinterProfileSettings, "gTransmissiveProfileSettingsModel"},
      {M::PrinterIccProfile, "gPrinterIccProfileModel"},
      {M::TransmissivePrinterIccProfile, "gTransmissiveIccProfileModel"},
      {M::CreateProfileWorkflow, "_createProfileWorkflowModel"},
      {M::TransmissiveTestChart, "gTransmissiveTestChartModel"},
      {M::TransmissiveTestChart, "gTransmissiveTestChartModel2"},
      {M::TransmissiveMeasurement, "gTransmissiveMeasurementModel"},
      {M::LightingParameters, "_viewingLightingModel"},
      {M::BrioPatchSet, "_brioPatchSetModel"},
  };
  return models;
}

inline bool isFactoryModelRole(const QString& role) {
  for (const auto& entry : factoryModelRoles())
    if (entry.second == role) return true;
  return false;
}

inline ModelFactory::Model factoryModel(const QString& role) {
  for (const auto& entry : factoryModelRoles())
    if (entry.second == role) return entry.first;
  return ModelFactory::Model::Assets;
}

// A role whose name says it is a page gets a widget, the others a QObject.
inline bool isWidgetRole(const QString& role) {
  return role.contains(QLatin1String("View")) || role.endsWith(QLatin1String("Widget")) ||
         role.endsWith(QLatin1String("Form")) || role.endsWith(QLatin1String("Stack")) ||
         role == QLatin1String("_infoDetails") || role == QLatin1String("_launcher");
}

// The factories and records a frame is built over, the program's own
// registration, and recording creators for what it leaves empty.
// Registering is undone by the destructor.
class MainFrameTestWorld {
 public:
  // Every role is made except those in left out.
  explicit MainFrameTestWorld(const QStringList& leftOut = {}) {
    registerProgramServices();
    for (const QString& role : registryRoles())
      if (isFactoryModelRole(role) ? ModelFactory::hasCreator(factoryModel(role)) : PageRegistry::hasCreator(role))
        programRoles << role;
    for (const auto& [model, role] : displayModelRoles())
      if (DisplayModelFactory::hasCreator(model)) programRoles << role;
    for (const QString& role : registryRoles()) {
      if (leftOut.contains(role) || isFactoryModelRole(role) || PageRegistry::hasCreator(role)) continue;
      PageRegistry::registerCreator(role, [this, role](MainFrame*) -> QObject* { return makeDouble(role); });
    }
    // The model factory's models, each made under its roles in turn.
    std::map<ModelFactory::Model, QStringList> modelRoles;
    for (const auto& [model, role] : factoryModelRoles()) modelRoles[model] << role;
    for (const auto& [model, roles] : modelRoles) {
      if (ModelFactory::hasCreator(model)) continue;
      registerModelDoubles(model, roles);
    }
    leftOutModels = leftOut;
    for (const auto& [model, role] : displayModelRoles()) {
      if (leftOut.contains(role) || DisplayModelFactory::hasCreator(model)) continue;
      const QString name = role;
      DisplayModelFactory::registerCreator(model, [this, name](const DisplayModelFactory::Shared&) {
        made << name;
        auto* object = new QObject;
        object->setObjectName(name);
        return object;
      });
    }
    modelFactory = std::make_unique<ModelFactory>(nullptr, nullptr);
    displayFactory = std::make_unique<DisplayModelFactory>(&displayOptions, &displayMeasurement, nullptr,
                                                           &displayUniformity);
  }
  ~MainFrameTestWorld() {
    displayFactory.reset();
    modelFactory.reset();
    PageRegistry::clearCreators();
    DisplayModelFactory::clearCreators();
    ModelFactory::clearCreators();
  }

  // Makes the role's object with creator instead: through the page registry
  // for a page, through the model factory for a model it makes.
  // A double of a model the program's own registration makes replaces that
  // maker, for every role of the model.
  void registerDouble(const QString& role, PageRegistry::Creator creator) {
    if (!isFactoryModelRole(role)) {
      PageRegistry::registerCreator(role, std::move(creator));
      return;
    }
    factoryDoubles[role] = std::move(creator);
    if (!programRoles.contains(role)) return;
    QStringList roles;
    for (const auto& [model, modelRole] : factoryModelRoles())
      if (model == factoryModel(role)) roles << modelRole;
    for (const QString& modelRole : roles) programRoles.removeAll(modelRole);
    registerModelDoubles(factoryModel(role), roles);
  }

  // The model's maker: each call makes the next role's double, the one
  // registered for it or a plain one.
  void registerModelDoubles(ModelFactory::Model model, const QStringList& roles) {
    ModelFactory::registerCreator<QObject>(model, [this, roles, next = 0](const ModelFactory::Shared&) mutable {
      const QString role = roles.at(next++ % roles.size());
      if (leftOutModels.contains(role)) return static_cast<QObject*>(nullptr);
      auto own = factoryDoubles.find(role);
      return own != factoryDoubles.end() ? own->second(nullptr) : makeDouble(role);
    });
  }

  // The plain double of a role, noted in made.
  QObject* makeDouble(const QString& role) {
    made << role;
    // The transmissive measurement model is the model factory's single
    // instance: the frame keeps it but does not own it.
    if (role == QLatin1String("gTransmissiveMeasurementModel")) return &transmissiveMeasurement;
    QObject* object = isWidgetRole(role) ? new QWidget : new QObject;
    object->setObjectName(role);
    return object;
  }

  std::unique_ptr<MainFrame> makeFrame() {
    return std::make_unique<MainFrame>(modelFactory.get(), displayFactory.get(), nullptr);
  }

  QStringList made;
  // The roles the program's own registration makes: no double stands in.
  QStringList programRoles;
  QStringList leftOutModels;
  std::map<QString, PageRegistry::Creator> factoryDoubles;
  QObject transmissiveMeasurement;
  DisplayProfileOptionsInfo displayOptions;
  DisplayMeasurementInfo displayMeasurement;
  DisplayUniformityInfo displayUniformity;
  std::unique_ptr<ModelFactory> modelFactory;
  std::unique_ptr<DisplayModelFactory> displayFactory;
};

} // namespace mainframetest
