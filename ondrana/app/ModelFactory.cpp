#include "app/ModelFactory.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/Logger.h"
#include "measurement/MeasurementModel.h"
#include "printerprofile/REZParametersModel.h"
#include "printqa/ReferenceQASettingsModel.h"

#include <QMap>

namespace {

struct ModelCreator {
  std::function<ModelFactory::Made(const ModelFactory::Shared&)> make;
  std::function<void*(QObject*)> typed;
};

QMap<ModelFactory::Model, ModelCreator>& modelCreators() {
  static QMap<ModelFactory::Model, ModelCreator> creators;
  return creators;
}

// The class names the ERROR line of a missing creator gives.
const char* modelClassName(ModelFactory::Model model) {
  using M = ModelFactory::Model;
  switch (model) {
    case M::CreateProfileWorkflow: return "CreateProfileWorkflowModel";
    case M::BrioMeasurement: return "BrioMeasurementModel";
    case M::Assets: return "AssetsModel";
    case M::TestChart: return "TestChartModel";
    case M::TransmissiveTestChart: return "TransmissiveTestChartModel";
    case M::PatchSet: return "PatchSetModel";
    case M::TransmissivePatchSet: return "TransmissivePatchSetModel";
    case M::BrioPatchSet: return "BrioPatchSetModel";
    case M::TransmissiveMeasurement: return "TransmissiveMeasurementModel";
    case M::LightingParameters: return "LightingParametersModel";
    case M::PrinterProfileSettings: return "PrinterProfileSettingsModel";
    case M::PrinterIccProfile: return "PrinterIccProfileModel";
    case M::TransmissivePrinterIccProfile: return "TransmissivePrinterIccProfileModel";
    case M::Tarvo3TransmissivePatchSet: return "Tarvo3TransmissivePatchSetModel";
    case M::Tarvo3TransmissiveTestChart: return "Tarvo3TransmissiveTestChartModel";
  }
  return "?";
}

} // namespace

void ModelFactory::registerErasedCreator(Model model, std::function<Made(const Shared&)> creator,
                                         std::function<void*(QObject*)> typed) {
  modelCreators().insert(model, ModelCreator{std::move(creator), std::move(typed)});
}

bool ModelFactory::hasCreator(Model model) {
  const auto creator = modelCreators().constFind(model);
  return creator != modelCreators().constEnd() && creator->make;
}

void ModelFactory::clearCreators() { modelCreators().clear(); }

ModelFactory::ModelFactory(TestChartWrapper* chartWrapper, CxfWrapper* cxf) : chartWrapper_(chartWrapper), cxf_(cxf) {
  plusNColors_.loadDefaults();
  testChart_.reset();
  testChart_.setPlusNColorInfo(&plusNColors_, false);
  profileSettings_.setDefaults(true);
  profileSettings_.setPlusNColorInfo(&plusNColors_, false);
  viewingConditions_.reset();
  rez_.reset();
  // Chart changes reach the optical-brightener record and the profile
  // settings without the pages passing them on.
  assertConnect(&testChart_, SIGNAL(sgGrayChartTypeUpdated(REZGrayChartType)), &rez_,
                SLOT(onGrayChartUpdated(REZGrayChartType)));
  assertConnect(&testChart_, SIGNAL(sgTestChartUpdated(QString)), &rez_, SLOT(onTestChartUpdated(QString)));
  assertConnect(&testChart_, SIGNAL(sgInkLimitUpdated(int)), &profileSettings_, SLOT(onInkLimitUpdated(int)));
}

ModelFactory::~ModelFactory() {
  // The measurement models point into the chart record below; they are the
  // factory's and go with it.
  delete measurementModel_;
  delete transmissiveMeasurementModel_.object;
}

ModelFactory::Shared ModelFactory::shared(TestChartModel* testChartModel) {
  Shared s;
  s.chartWrapper = chartWrapper_;
  s.cxf = cxf_;
  s.testChart = &testChart_;
  s.rez = &rez_;
  s.profileSettings = &profileSettings_;
  s.viewingConditions = &viewingConditions_;
  s.plusNColors = &plusNColors_;
  s.printerQA = &printerQA_;
  s.measurementModel = measurementModel_;
  s.testChartModel = testChartModel;
  return s;
}

ModelFactory::Made ModelFactory::make(Model model, TestChartModel* testChartModel) {
  if (!hasCreator(model)) {
    logError(LOG_LOCATION, QStringLiteral("ModelFactory: no maker for %1.").arg(QLatin1String(modelClassName(model))));
    return {};
  }
  // Called in place: a creator may keep state between calls.
  return modelCreators().find(model)->make(shared(testChartModel));
}

ModelFactory::Made ModelFactory::transmissiveMeasurement() {
  if (!transmissiveMeasurementModel_.object) transmissiveMeasurementModel_ = make(Model::TransmissiveMeasurement);
  return transmissiveMeasurementModel_;
}

QObject* ModelFactory::createObject(Model model, QObject* testChartModel) {
  if (model == Model::TransmissiveMeasurement) return transmissiveMeasurement().object;
  if (model == Model::CreateProfileWorkflow) measurementModel();
  TestChartModel* chartModel = nullptr;
  if (testChartModel && hasCreator(Model::TestChart))
    chartModel = static_cast<TestChartModel*>(modelCreators().find(Model::TestChart)->typed(testChartModel));
  return make(model, chartModel).object;
}

CreateProfileWorkflowModel* ModelFactory::createCreateProfileWorkflowModel() {
  // The profile-building model works on the shared measurement model.
  measurementModel();
  return static_cast<CreateProfileWorkflowModel*>(make(Model::CreateProfileWorkflow).typed);
}

MeasurementModel* ModelFactory::measurementModel() {
  if (measurementModel_) return measurementModel_;
  if (Product::isLanternaEdition())
    measurementModel_ = static_cast<MeasurementModel*>(make(Model::BrioMeasurement).typed);
  else
    measurementModel_ = new MeasurementModel(chartWrapper_, &testChart_);
  return measurementModel_;
}

AssetsModel* ModelFactory::createAssetsModel() {
  return static_cast<AssetsModel*>(make(Model::Assets).typed);
}

TestChartModel* ModelFactory::createTestChartModel() {
  return static_cast<TestChartModel*>(make(Model::TestChart).typed);
}

TransmissiveTestChartModel* ModelFactory::createTransmissiveTestChartModel() {
  return static_cast<TransmissiveTestChartModel*>(make(Model::TransmissiveTestChart).typed);
}

PatchSetModel* ModelFactory::createPatchSetModel() {
  return static_cast<PatchSetModel*>(make(Model::PatchSet).typed);
}

TransmissivePatchSetModel* ModelFactory::createTransmissivePatchSetModel() {
  return static_cast<TransmissivePatchSetModel*>(make(Model::TransmissivePatchSet).typed);
}

BrioPatchSetModel* ModelFactory::createBrioPatchSetModel() {
  return static_cast<BrioPatchSetModel*>(make(Model::BrioPatchSet).typed);
}

TransmissiveMeasurementModel* ModelFactory::transmissiveMeasurementModel() {
  return static_cast<TransmissiveMeasurementModel*>(transmissiveMeasurement().typed);
}

REZParametersModel* ModelFactory::createREZParametersModel() {
  return new REZParametersModel(cxf_, chartWrapper_, &testChart_, &rez_);
}

LightingParametersModel* ModelFactory::createLightingParametersModel() {
  return static_cast<LightingParametersModel*>(make(Model::LightingParameters).typed);
}

PrinterProfileSettingsModel* ModelFactory::createPrinterProfileSettingsModel() {
  return static_cast<PrinterProfileSettingsModel*>(make(Model::PrinterProfileSettings).typed);
}

PrinterProfileSettingsModel* ModelFactory::createPrinterProfileSettingsModel(TestChartModel* testChartModel) {
  return static_cast<PrinterProfileSettingsModel*>(
      make(Model::PrinterProfileSettings, testChartModel).typed);
}

PrinterIccProfileModel* ModelFactory::createPrinterIccProfileModel() {
  return static_cast<PrinterIccProfileModel*>(make(Model::PrinterIccProfile).typed);
}

TransmissivePrinterIccProfileModel* ModelFactory::createTransmissivePrinterIccProfileModel() {
  return static_cast<TransmissivePrinterIccProfileModel*>(
      make(Model::TransmissivePrinterIccProfile).typed);
}

ReferenceQASettingsModel* ModelFactory::createReferenceQASettingsModel() {
  return new ReferenceQASettingsModel(chartWrapper_, &testChart_, &printerQA_, nullptr);
}
