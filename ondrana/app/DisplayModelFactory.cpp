#include "app/DisplayModelFactory.h"

#include "display/DisplayAmbientPageModel.h"
#include "display/DisplayContrastClipTestModel.h"
#include "displayhardware/DisplayDDCPageModel.h"
#include "display/DisplayFlarePageModel.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "displayprofile/DisplayMaxContrastPageModel.h"
#include "display/DisplayMeasurePreCalBrightnessModel.h"
#include "display/DisplayMeasurePreCalContrastModel.h"
#include "display/DisplayProjectorAngleFinderPageModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityPageModel.h"
#include "display/DisplayWhitePointModel.h"
#include "display/PreCalModels.h"

namespace {

std::map<DisplayModelFactory::Model, DisplayModelFactory::Creator>& displayFactoryCreators() {
  static std::map<DisplayModelFactory::Model, DisplayModelFactory::Creator> creators;
  return creators;
}

} // namespace

void DisplayModelFactory::registerCreator(Model model, Creator creator) {
  displayFactoryCreators()[model] = std::move(creator);
}

bool DisplayModelFactory::hasCreator(Model model) {
  const auto it = displayFactoryCreators().find(model);
  return it != displayFactoryCreators().end() && it->second;
}

void DisplayModelFactory::clearCreators() { displayFactoryCreators().clear(); }

PreCalBrightnessModel* DisplayModelFactory::brightnessModelAtHand() { return PreCalBrightnessModel::atHand(); }

DisplayModelFactory::DisplayModelFactory(DisplayProfileOptionsInfo* profileOptions,
                                         DisplayMeasurementInfo* measurement, DisplayQAReferenceInfo* qaReference,
                                         DisplayUniformityInfo* uniformity)
    : profileOptions_(profileOptions), measurement_(measurement), qaReference_(qaReference),
      uniformity_(uniformity) {
  resetPreCalibration();
}

void DisplayModelFactory::resetPreCalibration() {
  auto contrast = std::make_unique<PreCalContrastModel>();
  auto brightness = std::make_unique<PreCalBrightnessModel>(profileOptions_);
  auto whitePoint = std::make_unique<PreCalWhitePointModel>(profileOptions_);
  if (contrastClipTest_)
    contrastClipTest_->setPreCalModel(contrast.get());
  if (preCalContrastPage_)
    preCalContrastPage_->setPreCalModel(contrast.get());
  if (preCalBrightnessPage_)
    preCalBrightnessPage_->setPreCalModel(brightness.get());
  if (whitePoint_)
    whitePoint_->setPreCalModel(whitePoint.get());
  preCalContrast_ = std::move(contrast);
  preCalBrightness_ = std::move(brightness);
  preCalWhitePoint_ = std::move(whitePoint);
  PreCalBrightnessModel::setAtHand(preCalBrightness_.get());
}

DisplayModelFactory::~DisplayModelFactory() {
  if (PreCalBrightnessModel::atHand() == preCalBrightness_.get())
    PreCalBrightnessModel::setAtHand(nullptr);
  // The single instances point into the records: they go before the
  // records' owner lets them go.
  for (auto it = singles_.rbegin(); it != singles_.rend(); ++it) delete it->second;
}

QObject* DisplayModelFactory::make(Model model, QObject* measurementModel) {
  const auto it = displayFactoryCreators().find(model);
  if (it == displayFactoryCreators().end() || !it->second) return nullptr;
  const Creator creator = it->second;
  return creator(Shared{profileOptions_, measurement_, qaReference_, uniformity_, measurementModel});
}

QObject* DisplayModelFactory::single(Model model) {
  const auto it = singles_.find(model);
  if (it != singles_.end()) return it->second;
  QObject* object = make(model);
  if (object) singles_.emplace(model, object);
  return object;
}

QObject* DisplayModelFactory::createProfileOptionsModel() { return make(Model::ProfileOptions); }
QObject* DisplayModelFactory::createMeasurementModel() { return make(Model::Measurement); }
QObject* DisplayModelFactory::createPatchSetModel() { return make(Model::PatchSet); }
QObject* DisplayModelFactory::createProfileSettingsModel() { return make(Model::ProfileSettings); }
QObject* DisplayModelFactory::createIccProfileModel() { return make(Model::IccProfile); }
QObject* DisplayModelFactory::createQAReferenceModel() { return make(Model::QAReference); }
QObject* DisplayModelFactory::createQATrendsModel() { return make(Model::QATrends); }
QObject* DisplayModelFactory::createUniformitySelectModel() { return make(Model::UniformitySelect); }
QObject* DisplayModelFactory::createUniformityMeasurementModel() { return make(Model::UniformityMeasurement); }
QObject* DisplayModelFactory::createUniformityResultsModel() { return make(Model::UniformityResults); }
QObject* DisplayModelFactory::createWorkflowModel(QObject* displayMeasurementModel) {
  return make(Model::Workflow, displayMeasurementModel);
}

QObject* DisplayModelFactory::measureQAPatchesModel() { return single(Model::MeasureQAPatches); }
QObject* DisplayModelFactory::measureTestPatchesModel() { return single(Model::MeasureTestPatches); }
QObject* DisplayModelFactory::qaMeasurementModel() { return single(Model::QAMeasurement); }

DisplayAmbientPageModel* DisplayModelFactory::ambientPageModel() {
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
  if (!uniformityPage_ && uniformity_)
    uniformityPage_ = std::make_unique<DisplayUniformityPageModel>(uniformity_);
  return uniformityPage_.get();
}

DisplayDDCPageModel* DisplayModelFactory::ddcPageModel() {
  if (!ddcPage_)
    ddcPage_ = std::make_unique<DisplayDDCPageModel>(profileOptions_);
  return ddcPage_.get();
}
