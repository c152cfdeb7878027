#pragma once
// Makes the models behind the printer, transmissive, print-QA and
// profile-building pages and keeps the records they share: every model gets
// the same chart record, profile settings, optical-brightener chart, viewing
// conditions and extra inks, so a change made on one page is seen on every
// other without copying. The factory owns its records and must outlive every
// model made through it; it owns none of the models it returns.
//
// It sits in the frame's folder, the top one, so it makes every model class
// itself; no page folder includes it.

#include "devicelink/LinkProfileInfo.h"
#include "core/PlusNColorInfo.h"
#include "core/PrinterQAInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "settings/ViewingConditions.h"

#include <QObject>

class AssetsModel;
class BrioMeasurementModel;
class BrioPatchSetModel;
class CreateProfileWorkflowModel;
class CxfWrapper;
class LightingParametersModel;
class MeasurementModel;
class PatchSetModel;
class PrinterIccProfileModel;
class PrinterProfileSettingsModel;
class REZParametersModel;
class ReferenceQASettingsModel;
class Tarvo3TransmissivePatchSetModel;
class Tarvo3TransmissiveTestChartModel;
class TestChartModel;
class TestChartWrapper;
class TransmissiveMeasurementModel;
class TransmissivePatchSetModel;
class TransmissivePrinterIccProfileModel;
class TransmissiveTestChartModel;

class ModelFactory : public QObject {
  Q_OBJECT
 public:
  // The models the frame asks for by role (createObject).
  enum class Model {
    CreateProfileWorkflow,
    BrioMeasurement,
    Assets,
    TestChart,
    TransmissiveTestChart,
    PatchSet,
    TransmissivePatchSet,
    BrioPatchSet,
    TransmissiveMeasurement,
    LightingParameters,
    PrinterProfileSettings,
    PrinterIccProfile,
    TransmissivePrinterIccProfile,
    Tarvo3TransmissivePatchSet,
    Tarvo3TransmissiveTestChart,
  };

  // The main frame keeps these models by role, as QObjects: a new model
  // (the transmissive measurement model is the single instance), as its
  // create operation makes it. testChartModel, a model made here as
  // TestChart, is handed to a printer profile settings model as with the
  // typed operation.
  QObject* createObject(Model model, QObject* testChartModel = nullptr);

  // Neither wrapper is owned.
  ModelFactory(TestChartWrapper* chartWrapper, CxfWrapper* cxf);
  ~ModelFactory() override;

  CreateProfileWorkflowModel* createCreateProfileWorkflowModel();
  // Made on the first call (the compact-instrument model in editions that
  // use it), the same object afterwards.
  MeasurementModel* measurementModel();
  AssetsModel* createAssetsModel();
  TestChartModel* createTestChartModel();
  TransmissiveTestChartModel* createTransmissiveTestChartModel();
  PatchSetModel* createPatchSetModel();
  TransmissivePatchSetModel* createTransmissivePatchSetModel();
  BrioPatchSetModel* createBrioPatchSetModel();
  // Made on the first call, the same object afterwards; the factory owns it.
  TransmissiveMeasurementModel* transmissiveMeasurementModel();
  REZParametersModel* createREZParametersModel();
  LightingParametersModel* createLightingParametersModel();
  PrinterProfileSettingsModel* createPrinterProfileSettingsModel();
  // Over the chart record of the given test-chart model.
  PrinterProfileSettingsModel* createPrinterProfileSettingsModel(TestChartModel* testChartModel);
  PrinterIccProfileModel* createPrinterIccProfileModel();
  TransmissivePrinterIccProfileModel* createTransmissivePrinterIccProfileModel();
  ReferenceQASettingsModel* createReferenceQASettingsModel();

  // The shared records.
  TestChartInfo& testChartInfo() { return testChart_; }
  // The chart generator the models are made over (not owned).
  TestChartWrapper* chartWrapper() const { return chartWrapper_; }
  ProfileSettingsInfo& profileSettings() { return profileSettings_; }
  REZInfo& rezInfo() { return rez_; }
  PlusNColorInfo& plusNColors() { return plusNColors_; }
  PrinterQAInfo& printerQAInfo() { return printerQA_; }
  ViewingConditions& viewingConditions() { return viewingConditions_; }
  LinkProfileInfo& deviceLinkRecord() { return deviceLink_; }

 private:
  // The models the frame asks for that have no typed operation.
  BrioMeasurementModel* createBrioMeasurementModel();
  Tarvo3TransmissivePatchSetModel* createTarvo3TransmissivePatchSetModel();
  Tarvo3TransmissiveTestChartModel* createTarvo3TransmissiveTestChartModel();

  TestChartWrapper* chartWrapper_;
  CxfWrapper* cxf_;
  MeasurementModel* measurementModel_ = nullptr;
  TransmissiveMeasurementModel* transmissiveMeasurementModel_ = nullptr;
  // Declared in the order they are built; destroyed in reverse.
  PlusNColorInfo plusNColors_;
  ProfileSettingsInfo profileSettings_;
  TestChartInfo testChart_;
  LinkProfileInfo deviceLink_;
  PrinterQAInfo printerQA_;
  REZInfo rez_;
  ViewingConditions viewingConditions_;
};
