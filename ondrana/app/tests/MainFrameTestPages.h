#pragma once
// Recording pages for main-frame tests and benchmarks: every role the frame
// makes through the page registry and every display model, made by
// creators that note the order in which they were called. A test owns the
// factories and records the frame is built over (MainFrameTestWorld).

#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayUniformityInfo.h"
#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace mainframetest {

// The registry roles in the order the frame makes them.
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

// A role whose name says it is a page gets a widget, the others a QObject.
inline bool isWidgetRole(const QString& role) {
  return role.contains(QLatin1String("View")) || role.endsWith(QLatin1String("Widget")) ||
         role.endsWith(QLatin1String("Form")) || role.endsWith(QLatin1String("Stack")) ||
         role == QLatin1String("_infoDetails") || role == QLatin1String("_launcher");
}

// The factories and records a frame is built over, and the recording
// creators. Registering is undone by the destructor.
class MainFrameTestWorld {
 public:
  // Every role is registered except those in left out.
  explicit MainFrameTestWorld(const QStringList& leftOut = {}) {
    for (const QString& role : registryRoles()) {
      if (leftOut.contains(role)) continue;
      PageRegistry::registerCreator(role, [this, role](MainFrame*) -> QObject* {
        made << role;
        // The transmissive measurement model is the model factory's single
        // instance: the frame keeps it but does not own it.
        if (role == QLatin1String("gTransmissiveMeasurementModel")) return &transmissiveMeasurement;
        QObject* object = isWidgetRole(role) ? new QWidget : new QObject;
        object->setObjectName(role);
        return object;
      });
    }
    for (const auto& [model, role] : displayModelRoles()) {
      if (leftOut.contains(role)) continue;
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
  }

  std::unique_ptr<MainFrame> makeFrame() {
    return std::make_unique<MainFrame>(modelFactory.get(), displayFactory.get(), nullptr);
  }

  QStringList made;
  QObject transmissiveMeasurement;
  DisplayProfileOptionsInfo displayOptions;
  DisplayMeasurementInfo displayMeasurement;
  DisplayUniformityInfo displayUniformity;
  std::unique_ptr<ModelFactory> modelFactory;
  std::unique_ptr<DisplayModelFactory> displayFactory;
};

} // namespace mainframetest
