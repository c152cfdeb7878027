#pragma once
// Makes the models behind the printer, transmissive, print-QA and
// profile-building pages and keeps the records they share: every model gets
// the same chart record, profile settings, optical-brightener chart, viewing
// conditions and extra inks, so a change made on one page is seen on every
// other without copying. The factory owns its records and must outlive every
// model made through it; it owns none of the models it returns.
//
// Models whose classes live in later folders are made by creators those
// folders register (registerCreator); until a folder has registered its
// creator, asking for that model logs an ERROR line and gives null.

#include "devicelink/LinkProfileInfo.h"
#include "core/PlusNColorInfo.h"
#include "core/PrinterQAInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "settings/ViewingConditions.h"

#include <QObject>

#include <functional>
#include <type_traits>

class AssetsModel;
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
class TestChartModel;
class TestChartWrapper;
class TransmissiveMeasurementModel;
class TransmissivePatchSetModel;
class TransmissivePrinterIccProfileModel;
class TransmissiveTestChartModel;

class ModelFactory : public QObject {
  Q_OBJECT
 public:
  // The models made through registered creators.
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

  // What a creator hands its model, each in the order the model's
  // constructor takes them. testChartModel is set only for a profile
  // settings model asked for with a test-chart model: that model's chart
  // record is then the one to use instead of testChart.
  struct Shared {
    TestChartWrapper* chartWrapper = nullptr;
    CxfWrapper* cxf = nullptr;
    TestChartInfo* testChart = nullptr;
    REZInfo* rez = nullptr;
    ProfileSettingsInfo* profileSettings = nullptr;
    ViewingConditions* viewingConditions = nullptr;
    PlusNColorInfo* plusNColors = nullptr;
    PrinterQAInfo* printerQA = nullptr;
    MeasurementModel* measurementModel = nullptr;
    TestChartModel* testChartModel = nullptr;
  };

  // A made model as its class (what the typed operations return) and as
  // the QObject it is.
  struct Made {
    void* typed = nullptr;
    QObject* object = nullptr;
  };

  // Registers the maker of one model class; T is the class the create
  // operation of that model returns. A later registration replaces it.
  template <class T>
  static void registerCreator(Model model, std::function<T*(const Shared&)> creator) {
    static_assert(std::is_base_of_v<QObject, T>, "the models are QObjects");
    registerErasedCreator(
        model,
        [creator](const Shared& shared) -> Made {
          T* made = creator(shared);
          return {made, made};
        },
        [](QObject* object) -> void* { return static_cast<T*>(object); });
  }
  static bool hasCreator(Model model);
  // Forgets every registered creator.
  static void clearCreators();

  // The main frame keeps these models by role, as QObjects: the model of a
  // registered creator (a new one; the transmissive measurement model is
  // the single instance), or null with the ERROR line of its create
  // operation. testChartModel, a model made here as TestChart, is handed to
  // a printer profile settings model as with the typed operation.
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
  static void registerErasedCreator(Model model, std::function<Made(const Shared&)> creator,
                                    std::function<void*(QObject*)> typed);
  // The registered creator's model, or null with an ERROR line naming it.
  Made make(Model model, TestChartModel* testChartModel = nullptr);
  Made transmissiveMeasurement();
  Shared shared(TestChartModel* testChartModel = nullptr);

  TestChartWrapper* chartWrapper_;
  CxfWrapper* cxf_;
  MeasurementModel* measurementModel_ = nullptr;
  Made transmissiveMeasurementModel_;
  // Declared in the order they are built; destroyed in reverse.
  PlusNColorInfo plusNColors_;
  ProfileSettingsInfo profileSettings_;
  TestChartInfo testChart_;
  LinkProfileInfo deviceLink_;
  PrinterQAInfo printerQA_;
  REZInfo rez_;
  ViewingConditions viewingConditions_;
};
