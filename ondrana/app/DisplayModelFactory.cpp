/*
 * Builds the models behind the display pages and decides how long each one lives. Methods named
 * create return a new object on every call and keep no pointer to it, while the others build their
 * model on first use, own it and return the same one afterwards. The models work over the options,
 * measurement, QA and uniformity records passed to the constructor, so separate models see the
 * same data. Three pre-calibration models are shared with the page models and replaced together by
 * resetPreCalibration(), which also redirects the page models that already exist. Lazy creation
 * takes no lock, so calls have to come from one thread.
 */
#include "app/DisplayModelFactory.h"

#include "display/DisplayAmbientPageModel.h"
#include "display/DisplayContrastClipTestModel.h"
#include "display/DisplayFlarePageModel.h"
#include "display/DisplayMeasurePreCalBrightnessModel.h"
#include "display/DisplayMeasurePreCalContrastModel.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayProjectorAngleFinderPageModel.h"
#include "display/DisplayWhitePointModel.h"
#include "display/DisplayWorkflowModel.h"
#include "display/PreCalModels.h"
#include "displayhardware/DisplayDDCPageModel.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "displayprofile/DisplayMaxContrastPageModel.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityPageModel.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformitySelectModel.h"

// Reads a static pointer, so callers need no factory instance. It is the model set by the latest
// resetPreCalibration(), or null once the factory owning that model is gone.
PreCalBrightnessModel* DisplayModelFactory::brightnessModelAtHand() { return PreCalBrightnessModel::atHand(); }

// The four records are stored as plain pointers and not deleted here, so they must outlive the
// factory and the models built over them.
DisplayModelFactory::DisplayModelFactory(DisplayProfileOptionsInfo* profileOptions,
                                         DisplayMeasurementInfo* measurement, DisplayQAReferenceInfo* qaReference,
                                         DisplayUniformityInfo* uniformity)
    : profileOptions_(profileOptions), measurement_(measurement), qaReference_(qaReference),
      uniformity_(uniformity) {
  // Creates the first set of pre-calibration models, so the page getters below can pass their
  // pointers on without checking for null.
  resetPreCalibration();
}

// Starts pre-calibration afresh in three steps: build the new models, redirect existing page
// models, then replace the old ones. A further page model that holds a pre-calibration pointer
// needs its own redirect here, or it would keep pointing at a destroyed object.
void DisplayModelFactory::resetPreCalibration() {
  auto contrast = std::make_unique<PreCalContrastModel>();
  auto brightness = std::make_unique<PreCalBrightnessModel>(profileOptions_);
  auto whitePoint = std::make_unique<PreCalWhitePointModel>(profileOptions_);
  // A page model exists only once its getter has been called, hence the checks. In the
  // constructor's call none exists and all four are skipped. If only the clip test model exists
  // later, it alone is redirected, and the contrast page model picks up the new contrast model
  // when it is first created.
  if (contrastClipTest_)
    contrastClipTest_->setPreCalModel(contrast.get());
  if (preCalContrastPage_)
    preCalContrastPage_->setPreCalModel(contrast.get());
  if (preCalBrightnessPage_)
    preCalBrightnessPage_->setPreCalModel(brightness.get());
  if (whitePoint_)
    whitePoint_->setPreCalModel(whitePoint.get());
  // Assigning destroys the previous model, so this must follow the redirects above. Moving the
  // owner does not move the object, so the addresses already handed to the page models stay valid.
  preCalContrast_ = std::move(contrast);
  preCalBrightness_ = std::move(brightness);
  preCalWhitePoint_ = std::move(whitePoint);
  // The static pointer still names the model just replaced, so it has to be set again on every
  // reset.
  PreCalBrightnessModel::setAtHand(preCalBrightness_.get());
}

DisplayModelFactory::~DisplayModelFactory() {
  // Clears the pointer only if it still names this factory's model; one registered by another
  // factory is left alone. The members are destroyed after this body, so the model still exists
  // during the comparison.
  if (PreCalBrightnessModel::atHand() == preCalBrightness_.get())
    PreCalBrightnessModel::setAtHand(nullptr);
}

// ---- The display run's models.

QObject* DisplayModelFactory::measureTestPatchesModel() {
  // The one test-patch model of the process, over the run's options and
  // measurement record.
  if (!measureTestPatches_)
    measureTestPatches_ = std::make_unique<DisplayMeasureTestPatchesModel>(profileOptions_, measurement_);
  // The factory keeps ownership, so the caller must not delete the result, unlike that of the
  // create methods.
  return measureTestPatches_.get();
}

QObject* DisplayModelFactory::measureQAPatchesModel() {
  // The one QA patch model, over the QA record.
  if (!measureQAPatches_)
    measureQAPatches_ = std::make_unique<DisplayMeasureQAPatchesModel>(qaReference_);
  return measureQAPatches_.get();
}

QObject* DisplayModelFactory::createPatchSetModel() { return new DisplayPatchSetModel(profileOptions_, measurement_); }

QObject* DisplayModelFactory::createMeasurementModel() {
  // The measurement page's model, over the run's options and measurement
  // record.
  return new DisplayMeasurementModel(profileOptions_, measurement_);
}

QObject* DisplayModelFactory::createWorkflowModel(QObject* displayMeasurementModel) {
  // The display run's side of the workflow files, under the measurement
  // page's model; the workflow model reaches it for ".dwxf" and ".pjxf".
  auto* model = new DisplayWorkflowModel(displayMeasurementModel, profileOptions_, measurement_);
  // Registration is part of creation, so the caller must not repeat it. Each call registers
  // another model.
  model->registerWithWorkflowModel();
  return model;
}

// ---- The display profile and display QA models.

QObject* DisplayModelFactory::createProfileOptionsModel() {
  // The options page's model, over the run's options and measurement store.
  return new DisplayProfileOptionsModel(profileOptions_, measurement_);
}

QObject* DisplayModelFactory::createProfileSettingsModel() {
  // The profile settings step's model over the same options.
  return new DisplayProfileSettingsModel(profileOptions_);
}

QObject* DisplayModelFactory::createIccProfileModel() {
  // The profile page's model over the run's options and measurement store.
  return new DisplayIccProfileModel(profileOptions_, measurement_);
}

QObject* DisplayModelFactory::qaMeasurementModel() {
  // The display QA measurement page's model, one for the process, over the
  // QA record and the display options.
  if (!qaMeasurement_)
    qaMeasurement_ = std::make_unique<DisplayQAMeasurementModel>(qaReference_, profileOptions_);
  // Shared between callers, whereas createQAReferenceModel() gives each caller its own model over
  // the same QA record.
  return qaMeasurement_.get();
}

QObject* DisplayModelFactory::createQAReferenceModel() {
  // The display QA reference model over the one QA record.
  return new DisplayQAReferenceModel(qaReference_, profileOptions_);
}

QObject* DisplayModelFactory::createQATrendsModel() { return new DisplayQATrendsModel(qaReference_); }

// ---- The uniformity models.

QObject* DisplayModelFactory::createUniformityMeasurementModel() {
  return new DisplayUniformityMeasurementModel(uniformity_);
}

QObject* DisplayModelFactory::createUniformityResultsModel() {
  // The results model over the process-wide uniformity settings.
  return new DisplayUniformityResultsModel(uniformity_);
}

QObject* DisplayModelFactory::createUniformitySelectModel() {
  // The selection page's model over the process-wide uniformity settings.
  return new DisplayUniformitySelectModel(uniformity_);
}

// ---- The full-screen pages' models.

DisplayAmbientPageModel* DisplayModelFactory::ambientPageModel() {
  // Created at the first request and then kept, so what the model holds carries over from one
  // showing of the page to the next.
  if (!ambientPage_)
    ambientPage_ = std::make_unique<DisplayAmbientPageModel>(profileOptions_);
  return ambientPage_.get();
}

DisplayFlarePageModel* DisplayModelFactory::flarePageModel() {
  if (!flarePage_)
    flarePage_ = std::make_unique<DisplayFlarePageModel>(profileOptions_, measurement_);
  return flarePage_.get();
}

DisplayContrastClipTestModel* DisplayModelFactory::contrastClipTestModel() {
  // Uses the same contrast model as preCalContrastPageModel(), so both pages work on one object.
  // The pointer is the one current at creation; later changes arrive through
  // resetPreCalibration().
  if (!contrastClipTest_)
    contrastClipTest_ = std::make_unique<DisplayContrastClipTestModel>(profileOptions_, preCalContrast_.get());
  return contrastClipTest_.get();
}

DisplayWhitePointModel* DisplayModelFactory::whitePointModel() {
  if (!whitePoint_)
    whitePoint_ = std::make_unique<DisplayWhitePointModel>(profileOptions_, preCalWhitePoint_.get());
  return whitePoint_.get();
}

DisplayMeasurePreCalBrightnessModel* DisplayModelFactory::preCalBrightnessPageModel() {
  if (!preCalBrightnessPage_)
    preCalBrightnessPage_ =
        std::make_unique<DisplayMeasurePreCalBrightnessModel>(profileOptions_, preCalBrightness_.get());
  return preCalBrightnessPage_.get();
}

DisplayMeasurePreCalContrastModel* DisplayModelFactory::preCalContrastPageModel() {
  if (!preCalContrastPage_)
    preCalContrastPage_ = std::make_unique<DisplayMeasurePreCalContrastModel>(profileOptions_, preCalContrast_.get());
  return preCalContrastPage_.get();
}

DisplayInstructionPageModel* DisplayModelFactory::instructionPageModel() {
  if (!instructionPage_)
    instructionPage_ = std::make_unique<DisplayInstructionPageModel>(profileOptions_, qaReference_);
  return instructionPage_.get();
}

DisplayMaxContrastPageModel* DisplayModelFactory::maxContrastPageModel() {
  if (!maxContrastPage_)
    maxContrastPage_ = std::make_unique<DisplayMaxContrastPageModel>(profileOptions_);
  return maxContrastPage_.get();
}

DisplayProjectorAngleFinderPageModel* DisplayModelFactory::projectorAngleFinderPageModel() {
  if (!projectorAngleFinderPage_)
    projectorAngleFinderPage_ = std::make_unique<DisplayProjectorAngleFinderPageModel>(profileOptions_);
  return projectorAngleFinderPage_.get();
}

DisplayUniformityPageModel* DisplayModelFactory::uniformityPageModel() {
  // Without a uniformity record nothing is built and the result is null, so callers must check it.
  // The other page model getters always return an object.
  if (!uniformityPage_ && uniformity_)
    uniformityPage_ = std::make_unique<DisplayUniformityPageModel>(uniformity_);
  return uniformityPage_.get();
}

DisplayDDCPageModel* DisplayModelFactory::ddcPageModel() {
  // Not touched by resetPreCalibration(), so this model lives on unchanged when pre-calibration
  // starts again.
  if (!ddcPage_)
    ddcPage_ = std::make_unique<DisplayDDCPageModel>(profileOptions_);
  return ddcPage_.get();
}
