/*
 * Builds the page models and owns the records they share: chart, optical-brightener, profile,
 * viewing and print-QA settings. Most models come from a process-wide table of creators: a create
 * method calls make(), which looks up the creator and hands it the pointers gathered by shared().
 * Creators therefore have to be registered before the first model is asked for. The measurement
 * models are made once and kept, while the create methods build anew on each call.
 */
#include "ModelFactory.h"

#include "ConnectionHelpers.h"
#include "Customization.h"
#include "Logger.h"
#include "MeasurementModel.h"
#include "REZParametersModel.h"
#include "ReferenceQASettingsModel.h"

#include <QMap>

namespace {

// The table is a local static, so it exists from the first call on, even when a creator is
// registered during the static initialisation of another source file.
QMap<ModelFactory::Model, std::function<void*(const ModelFactory::Shared&)>>& modelCreators() {
  static QMap<ModelFactory::Model, std::function<void*(const ModelFactory::Shared&)>> creators;
  return creators;
}

} // namespace

// A second registration for the same model replaces the first. The type is lost in void*, and the
// create methods cast straight back, so the creator has to convert its object to the pointer type
// that method expects before it becomes void*; for BrioMeasurement that is MeasurementModel*, not
// a derived class.
void ModelFactory::registerErasedCreator(Model model, std::function<void*(const Shared&)> creator) {
  modelCreators().insert(model, std::move(creator));
}

void ModelFactory::clearCreators() { modelCreators().clear(); }

// The colour table is loaded before the chart and the profile settings receive its address. The
// connections come last, so signals sent during the resets do not reach the other records. SIGNAL
// and SLOT match by text at run time, so a changed signature shows up only when the connection is
// made.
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

// A destructor body runs before the members are destroyed, so the model goes while testChart_
// still exists.
ModelFactory::~ModelFactory() {
  // The measurement model points into the chart record below; it is the
  // factory's and goes with it.
  delete measurementModel_;
}

// The pointers are borrowed from this factory and hold only as long as it lives. The measurement
// model is passed as it stands, null until measurementModel() has run, which is why a creator that
// needs it must be preceded by that call.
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

void* ModelFactory::make(Model model, const char* name, TestChartModel* testChartModel) {
  const auto creator = modelCreators().constFind(model);
  if (creator == modelCreators().constEnd() || !*creator) {
    // An unregistered model and an empty function end here alike; the null passes through the
    // caller's cast and comes out of the create method.
    logError(LOG_LOCATION, QStringLiteral("ModelFactory: no maker for %1.").arg(QLatin1String(name)));
    return nullptr;
  }
  return (*creator)(shared(testChartModel));
}

CreateProfileWorkflowModel* ModelFactory::createCreateProfileWorkflowModel() {
  // The profile-building model works on the shared measurement model.
  measurementModel();
  return static_cast<CreateProfileWorkflowModel*>(make(Model::CreateProfileWorkflow, "CreateProfileWorkflowModel"));
}

// The edition is looked at only while no model exists. If the creator for that edition is absent,
// the member stays null and the next call tries again.
MeasurementModel* ModelFactory::measurementModel() {
  if (measurementModel_) return measurementModel_;
  if (Customization::isLanternaEdition())
    measurementModel_ = static_cast<MeasurementModel*>(make(Model::BrioMeasurement, "BrioMeasurementModel"));
  else
    measurementModel_ = new MeasurementModel(chartWrapper_, &testChart_);
  return measurementModel_;
}

AssetsModel* ModelFactory::createAssetsModel() {
  return static_cast<AssetsModel*>(make(Model::Assets, "AssetsModel"));
}

TestChartModel* ModelFactory::createTestChartModel() {
  return static_cast<TestChartModel*>(make(Model::TestChart, "TestChartModel"));
}

TransmissiveTestChartModel* ModelFactory::createTransmissiveTestChartModel() {
  return static_cast<TransmissiveTestChartModel*>(make(Model::TransmissiveTestChart, "TransmissiveTestChartModel"));
}

PatchSetModel* ModelFactory::createPatchSetModel() {
  return static_cast<PatchSetModel*>(make(Model::PatchSet, "PatchSetModel"));
}

TransmissivePatchSetModel* ModelFactory::createTransmissivePatchSetModel() {
  return static_cast<TransmissivePatchSetModel*>(make(Model::TransmissivePatchSet, "TransmissivePatchSetModel"));
}

BrioPatchSetModel* ModelFactory::createBrioPatchSetModel() {
  return static_cast<BrioPatchSetModel*>(make(Model::BrioPatchSet, "BrioPatchSetModel"));
}

// Kept after the first success, so all callers share one object; a failed attempt is repeated on
// the next call.
TransmissiveMeasurementModel* ModelFactory::transmissiveMeasurementModel() {
  if (!transmissiveMeasurementModel_)
    transmissiveMeasurementModel_ =
        static_cast<TransmissiveMeasurementModel*>(make(Model::TransmissiveMeasurement, "TransmissiveMeasurementModel"));
  return transmissiveMeasurementModel_;
}

// Built directly from the factory's own records, so this one works without a registered creator.
REZParametersModel* ModelFactory::createREZParametersModel() {
  return new REZParametersModel(cxf_, chartWrapper_, &testChart_, &rez_);
}

LightingParametersModel* ModelFactory::createLightingParametersModel() {
  return static_cast<LightingParametersModel*>(make(Model::LightingParameters, "LightingParametersModel"));
}

PrinterProfileSettingsModel* ModelFactory::createPrinterProfileSettingsModel() {
  return static_cast<PrinterProfileSettingsModel*>(make(Model::PrinterProfileSettings, "PrinterProfileSettingsModel"));
}

// The caller's chart model travels to the creator inside Shared.
PrinterProfileSettingsModel* ModelFactory::createPrinterProfileSettingsModel(TestChartModel* testChartModel) {
  return static_cast<PrinterProfileSettingsModel*>(
      make(Model::PrinterProfileSettings, "PrinterProfileSettingsModel", testChartModel));
}

PrinterIccProfileModel* ModelFactory::createPrinterIccProfileModel() {
  return static_cast<PrinterIccProfileModel*>(make(Model::PrinterIccProfile, "PrinterIccProfileModel"));
}

TransmissivePrinterIccProfileModel* ModelFactory::createTransmissivePrinterIccProfileModel() {
  return static_cast<TransmissivePrinterIccProfileModel*>(
      make(Model::TransmissivePrinterIccProfile, "TransmissivePrinterIccProfileModel"));
}

ReferenceQASettingsModel* ModelFactory::createReferenceQASettingsModel() {
  return new ReferenceQASettingsModel(chartWrapper_, &testChart_, &printerQA_, nullptr);
}
