#pragma once
// Makes the page models of the display workflows over the display records
// that program start owns. The model classes live in the display page
// folders; the factory sits in the frame's folder, the top one, and makes
// each of them itself, handing out the frame's page models as QObjects.
//
// The create operations return a new model the caller owns; the three
// single-instance models are made on first use and belong to the factory.

#include <QObject>

#include <memory>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;
class DisplayQAReferenceInfo;
class DisplayUniformityInfo;
class DisplayAmbientPageModel;
class DisplayContrastClipTestModel;
class DisplayDDCPageModel;
class DisplayFlarePageModel;
class DisplayMeasurePreCalBrightnessModel;
class DisplayMeasurePreCalContrastModel;
class DisplayWhitePointModel;
class DisplayInstructionPageModel;
class DisplayMaxContrastPageModel;
class DisplayMeasureQAPatchesModel;
class DisplayMeasureTestPatchesModel;
class DisplayProjectorAngleFinderPageModel;
class DisplayQAMeasurementModel;
class DisplayUniformityMeasurementModel;
class DisplayUniformityPageModel;
class PreCalBrightnessModel;
class PreCalContrastModel;
class PreCalWhitePointModel;

class DisplayModelFactory : public QObject {
  Q_OBJECT
 public:
  // None of the records is owned; they outlive the factory.
  DisplayModelFactory(DisplayProfileOptionsInfo* profileOptions, DisplayMeasurementInfo* measurement,
                      DisplayQAReferenceInfo* qaReference, DisplayUniformityInfo* uniformity);
  ~DisplayModelFactory() override;

  QObject* createProfileOptionsModel();
  QObject* createMeasurementModel();
  QObject* createPatchSetModel();
  QObject* createProfileSettingsModel();
  QObject* createIccProfileModel();
  QObject* createQAReferenceModel();
  QObject* createQATrendsModel();
  QObject* createUniformitySelectModel();
  QObject* createUniformityMeasurementModel();
  QObject* createUniformityResultsModel();
  QObject* createWorkflowModel(QObject* displayMeasurementModel);

  // Made on the first call, the same object afterwards.
  QObject* measureQAPatchesModel();
  QObject* measureTestPatchesModel();
  QObject* qaMeasurementModel();

  DisplayProfileOptionsInfo* profileOptionsInfo() const { return profileOptions_; }
  DisplayMeasurementInfo* measurementInfo() const { return measurement_; }
  DisplayQAReferenceInfo* qaReferenceInfo() const { return qaReference_; }
  DisplayUniformityInfo* uniformityInfo() const { return uniformity_; }

  // The pre-calibration arithmetic the brightness, contrast, clip-test and
  // white point page models share; made with the factory, owned by it.
  PreCalBrightnessModel* preCalBrightnessModel() const { return preCalBrightness_.get(); }
  // The brightness arithmetic of the newest factory still alive (the main
  // frame's), for controllers made away from the frame; null without one.
  static PreCalBrightnessModel* brightnessModelAtHand();
  PreCalWhitePointModel* preCalWhitePointModel() const { return preCalWhitePoint_.get(); }
  PreCalContrastModel* preCalContrastModel() const { return preCalContrast_.get(); }
  // Fresh pre-calibration models in place of the three; the kept page
  // models that work over them are moved to the new ones before the old
  // ones go.
  void resetPreCalibration();

  // The full-screen pages' models, one each, made on the first call and
  // owned by the factory.
  DisplayAmbientPageModel* ambientPageModel();
  DisplayFlarePageModel* flarePageModel();
  DisplayContrastClipTestModel* contrastClipTestModel();
  DisplayWhitePointModel* whitePointModel();
  DisplayMeasurePreCalBrightnessModel* preCalBrightnessPageModel();
  DisplayMeasurePreCalContrastModel* preCalContrastPageModel();
  // The instruction and diffuser pages share one model; the uniformity grid
  // page's works over the uniformity record.
  DisplayInstructionPageModel* instructionPageModel();
  DisplayMaxContrastPageModel* maxContrastPageModel();
  DisplayProjectorAngleFinderPageModel* projectorAngleFinderPageModel();
  DisplayUniformityPageModel* uniformityPageModel();
  // The dispilot page's, over the options.
  DisplayDDCPageModel* ddcPageModel();

 private:
  DisplayProfileOptionsInfo* profileOptions_;
  DisplayMeasurementInfo* measurement_;
  DisplayQAReferenceInfo* qaReference_;
  DisplayUniformityInfo* uniformity_;
  std::unique_ptr<PreCalContrastModel> preCalContrast_;
  std::unique_ptr<PreCalBrightnessModel> preCalBrightness_;
  std::unique_ptr<PreCalWhitePointModel> preCalWhitePoint_;
  // After the pre-calibration models, which they point at.
  std::unique_ptr<DisplayAmbientPageModel> ambientPage_;
  std::unique_ptr<DisplayFlarePageModel> flarePage_;
  std::unique_ptr<DisplayContrastClipTestModel> contrastClipTest_;
  std::unique_ptr<DisplayWhitePointModel> whitePoint_;
  std::unique_ptr<DisplayMeasurePreCalBrightnessModel> preCalBrightnessPage_;
  std::unique_ptr<DisplayMeasurePreCalContrastModel> preCalContrastPage_;
  std::unique_ptr<DisplayInstructionPageModel> instructionPage_;
  std::unique_ptr<DisplayMaxContrastPageModel> maxContrastPage_;
  std::unique_ptr<DisplayProjectorAngleFinderPageModel> projectorAngleFinderPage_;
  std::unique_ptr<DisplayUniformityPageModel> uniformityPage_;
  std::unique_ptr<DisplayDDCPageModel> ddcPage_;
  // The single instances point into the records: they go first, before the
  // records' owner lets them go.
  std::unique_ptr<DisplayMeasureQAPatchesModel> measureQAPatches_;
  std::unique_ptr<DisplayMeasureTestPatchesModel> measureTestPatches_;
  std::unique_ptr<DisplayQAMeasurementModel> qaMeasurement_;
};
