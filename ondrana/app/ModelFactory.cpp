#include "app/ModelFactory.h"

#include "assets/AssetsModel.h"
#include "charts/TestChartModel.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "measurement/MeasurementModel.h"
#include "patchsets/PatchSetModel.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/REZParametersModel.h"
#include "printing/BrioMeasurementModel.h"
#include "printing/BrioPatchSetModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "transmissive/Tarvo3TransmissivePatchSetModel.h"
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

ModelFactory::ModelFactory(TestChartWrapper* chartWrapper, CxfWrapper* cxf) : chartWrapper_(chartWrapper), cxf_(cxf) {
  plusNColors_.loadDefaults();
  testChart_.reset();
  testChart_.setPlusNColorInfo(&plusNColors_, false);
  // The program's chart serves the workflow the workflow model runs.
  testChart_.setSessionSource(&WorkflowModel::session);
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
  delete transmissiveMeasurementModel_;
}

QObject* ModelFactory::createObject(Model model, QObject* testChartModel) {
  switch (model) {
    case Model::CreateProfileWorkflow: return createCreateProfileWorkflowModel();
    case Model::BrioMeasurement: return createBrioMeasurementModel();
    case Model::Assets: return createAssetsModel();
    case Model::TestChart: return createTestChartModel();
    case Model::TransmissiveTestChart: return createTransmissiveTestChartModel();
    case Model::PatchSet: return createPatchSetModel();
    case Model::TransmissivePatchSet: return createTransmissivePatchSetModel();
    case Model::BrioPatchSet: return createBrioPatchSetModel();
    case Model::TransmissiveMeasurement: return transmissiveMeasurementModel();
    case Model::LightingParameters: return createLightingParametersModel();
    case Model::PrinterProfileSettings:
      return createPrinterProfileSettingsModel(qobject_cast<TestChartModel*>(testChartModel));
    case Model::PrinterIccProfile: return createPrinterIccProfileModel();
    case Model::TransmissivePrinterIccProfile: return createTransmissivePrinterIccProfileModel();
    case Model::Tarvo3TransmissivePatchSet: return createTarvo3TransmissivePatchSetModel();
    case Model::Tarvo3TransmissiveTestChart: return createTarvo3TransmissiveTestChartModel();
  }
  return nullptr;
}

// ---- The profile-building model.

CreateProfileWorkflowModel* ModelFactory::createCreateProfileWorkflowModel() {
  // The profile-building model works on the shared measurement model.
  return new CreateProfileWorkflowModel(&testChart_, &rez_, &profileSettings_, &viewingConditions_.first,
                                        measurementModel(), cxf_);
}

MeasurementModel* ModelFactory::measurementModel() {
  if (measurementModel_) return measurementModel_;
  if (Product::isLanternaEdition())
    measurementModel_ = createBrioMeasurementModel();
  else
    measurementModel_ = new MeasurementModel(chartWrapper_, &testChart_);
  return measurementModel_;
}

// ---- The asset catalogue.

AssetsModel* ModelFactory::createAssetsModel() { return new AssetsModel; }

// ---- The printer chart and patch set.

TestChartModel* ModelFactory::createTestChartModel() { return new TestChartModel(chartWrapper_, cxf_, &testChart_); }

PatchSetModel* ModelFactory::createPatchSetModel() {
  // Over the shared chart generator, CxF3 converter and chart record.
  return new PatchSetModel(chartWrapper_, cxf_, &testChart_);
}

// ---- The printing models.
// The compact spectrophotometer's models, over the shared chart generator
// and record; the frame makes them only in the edition that uses their
// pages.

BrioPatchSetModel* ModelFactory::createBrioPatchSetModel() {
  return new BrioPatchSetModel(chartWrapper_, cxf_, &testChart_);
}

BrioMeasurementModel* ModelFactory::createBrioMeasurementModel() {
  return new BrioMeasurementModel(chartWrapper_, &testChart_);
}

// ---- The film models.

TransmissiveMeasurementModel* ModelFactory::transmissiveMeasurementModel() {
  // The single film measurement model over the factory's chart record.
  if (!transmissiveMeasurementModel_)
    transmissiveMeasurementModel_ = new TransmissiveMeasurementModel(chartWrapper_, &testChart_);
  return transmissiveMeasurementModel_;
}

TransmissiveTestChartModel* ModelFactory::createTransmissiveTestChartModel() {
  // One chart model per chart page, both over the one shared record.
  return new TransmissiveTestChartModel(chartWrapper_, cxf_, &testChart_);
}

TransmissivePatchSetModel* ModelFactory::createTransmissivePatchSetModel() {
  // The film workflow's patch set over the factory's chart record.
  return new TransmissivePatchSetModel(chartWrapper_, cxf_, &testChart_);
}

TransmissivePrinterIccProfileModel* ModelFactory::createTransmissivePrinterIccProfileModel() {
  // The film profile model over the factory's record, settings and viewing
  // light.
  return new TransmissivePrinterIccProfileModel(&testChart_, &profileSettings_, &viewingConditions_.first, &rez_,
                                                &plusNColors_);
}

// The scanning table's patch set, chart and profile pages (steps 68, 69 and
// 76) work over models of their own on the factory's one chart record.
Tarvo3TransmissivePatchSetModel* ModelFactory::createTarvo3TransmissivePatchSetModel() {
  return new Tarvo3TransmissivePatchSetModel(chartWrapper_, cxf_, &testChart_);
}

Tarvo3TransmissiveTestChartModel* ModelFactory::createTarvo3TransmissiveTestChartModel() {
  return new Tarvo3TransmissiveTestChartModel(chartWrapper_, cxf_, &testChart_);
}

// ---- The printer profile models.

REZParametersModel* ModelFactory::createREZParametersModel() {
  return new REZParametersModel(cxf_, chartWrapper_, &testChart_, &rez_);
}

LightingParametersModel* ModelFactory::createLightingParametersModel() {
  // The lighting model writes the factory's shared viewing lighting, which
  // the ICC profile model builds with.
  return new LightingParametersModel(cxf_, chartWrapper_, &testChart_, &viewingConditions_.first);
}

// The settings models share the factory's settings; the transmissive one
// works on its test-chart model's chart record.
PrinterProfileSettingsModel* ModelFactory::createPrinterProfileSettingsModel() {
  return createPrinterProfileSettingsModel(nullptr);
}

PrinterProfileSettingsModel* ModelFactory::createPrinterProfileSettingsModel(TestChartModel* testChartModel) {
  TestChartInfo* chart = testChartModel ? testChartModel->testChartInfo() : &testChart_;
  return new PrinterProfileSettingsModel(cxf_, &profileSettings_, chart, &rez_, &plusNColors_);
}

PrinterIccProfileModel* ModelFactory::createPrinterIccProfileModel() {
  // The program-wide printer profile model the workflows ask for; it leaves
  // that place when it is destroyed.
  auto* model =
      new PrinterIccProfileModel(&testChart_, &profileSettings_, &viewingConditions_.first, &rez_, &plusNColors_);
  gPrinterIccProfileModel = model;
  return model;
}

// ---- The print-QA reference settings.

ReferenceQASettingsModel* ModelFactory::createReferenceQASettingsModel() {
  return new ReferenceQASettingsModel(chartWrapper_, &testChart_, &printerQA_, nullptr);
}
