/*
 * Tests with one black and one white reading whether the instrument sees the screen, and carries
 * the adjustment choices between the display options and the device record. A test starts with
 * preparePatches(); each accepted addMeasurement() then fills the current patch and moves on, and
 * the second one hands over to checkDeviceOnScreen(), which answers by signal. The options are
 * shared with the rest of the run, so what is set here is seen there. Either record may be null,
 * and the methods then fall back to a default or do nothing.
 */
#include "displayprofile/DisplayInstructionPageModel.h"

#include "core/ColorValueHelpers.h"
#include "core/DeviceColorValues.h"
#include "settings/DeviceProfileRecordManager.h"
#include "display/DisplayPreCalLoopModel.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/RunningWorkflow.h"
#include "core/XYZColorValue.h"

namespace instructionmodel {

// The screen's black and white must differ by more than this (cd/m2) for
// the instrument to be seeing the screen.
constexpr double kOnScreenDelta = 10.0;

}  // namespace instructionmodel

DisplayInstructionPageModel::DisplayInstructionPageModel(DisplayProfileOptionsInfo* options,
                                                         DisplayQAReferenceInfo* qaReference)
    : options_(options), qaReference_(qaReference) {}

DisplayInstructionPageModel::~DisplayInstructionPageModel() = default;

void DisplayInstructionPageModel::preparePatches() {
  // Clearing first lets a retry start from black again, without the readings of the attempt
  // before.
  patches_.clear();
  // The order fixes the positions: checkDeviceOnScreen() takes patch 0 as black and patch 1 as
  // white.
  for (double level : {0.0, 255.0}) {
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::RgbColorValue(level, level, level));
    patches_.append(patch);
  }
  currentPatch_ = 0;
}

QColor DisplayInstructionPageModel::currentPatchColor() const {
  // Before preparePatches() the list is empty, so index 0 is already out of range.
  if (currentPatch_ < 0 || currentPatch_ >= patches_.size())
    return Qt::black;
  return patchScreenColour(patches_[currentPatch_]);
}

bool DisplayInstructionPageModel::addMeasurement(const KvCT::MeasuredColorValue& reading) {
  if (patches_.isEmpty() || currentPatch_ < 0 || currentPatch_ >= patches_.size())
    return false;
  KvCT::ColorValue* value = nullptr;
  const std::vector<KvCT::KvColorSpace>& spaces = KvCT::ColorValue::displayMeasurementColorSpaces();
  // The search only asks whether a usable colour is present; the whole reading is stored below. A
  // refusal leaves the current patch in place and emits nothing, so its false differs from the
  // false that ends a test.
  if (!findColorValueOfTypes(&reading, ColorSpaceList(spaces.begin(), spaces.end()), value)) {
    logDisplayInfo(QStringLiteral("Data measurement data not contain any XYZ or spectral data"));
    return false;
  }
  setEmissiveReading(patches_[currentPatch_], reading);
  // After black the index goes from 0 to 1 and 1 < 2 asks for white; after white it is 2 and the
  // test runs.
  ++currentPatch_;
  if (currentPatch_ < patches_.size())
    return true;
  checkDeviceOnScreen();
  currentPatch_ = 0;
  return false;
}

void DisplayInstructionPageModel::checkDeviceOnScreen() {
  // Fewer than two patches gives null for both readings and so ends in the same failure as a
  // missing XYZ value.
  const KvCT::XYZColorValue* blackReading = patches_.size() < 2 ? nullptr : emissiveXYZ(patches_[0]);
  const KvCT::XYZColorValue* whiteReading = patches_.size() < 2 ? nullptr : emissiveXYZ(patches_[1]);
  if (!blackReading || !whiteReading) {
    logDisplayError(LOG_LOCATION, QStringLiteral("DisplayInstructionPageModel::checkDeviceOnScreen(): Failed to get "
                                                 "emissive XYZ measurement to calculate device on the screen"));
    emit sgDeviceOnScreen(false);
    return;
  }
  const KvCT::XYZColorValue white = *whiteReading;
  const double blackY = blackReading->Y();
  const double whiteY = white.Y();
  const double delta = whiteY - blackY;
  logDisplayInfo(QStringLiteral("Puck on screen test: Black Y = %1, White Y = %2, Delta = %3")
                     .arg(blackY, 0, 'g')
                     .arg(whiteY, 0, 'g')
                     .arg(delta, 0, 'g'));
  // Black 0.5 and white 120 give 119.5 and pass; black 40 and white 45 give 5 and fail, as does
  // exactly 10.
  const bool onScreen = delta > instructionmodel::kOnScreenDelta;
  // A failed test keeps the earlier native luminance. The cast drops the fraction, so 119.7 is
  // stored as 119.
  if (onScreen && storeNativeLuminance_ && options_)
    options_->nativeLuminance = int(whiteY);
  // Set before the signal, so that a directly connected listener that moves the run on already
  // finds the new white point.
  KvCT::XYZColorValue::setWhitePoint(white, KvCT::ColorValue::currentDisplay());
  emit sgDeviceOnScreen(onScreen);
}

int DisplayInstructionPageModel::displayIndex() const {
  const WorkflowKind type = RunningWorkflow::kind();
  // A QA run without a QA record falls through to the options, and without those to display 0.
  if ((type == WorkflowKind::DisplayQA || type == WorkflowKind::ProjectorQA) && qaReference_)
    return qaReference_->displayNumber;
  return options_ ? options_->displayIndex : 0;
}

QString DisplayInstructionPageModel::displayName() const { return options_ ? options_->displayName : QString(); }

bool DisplayInstructionPageModel::adjustBrightness() const { return options_ && options_->adjustBrightness; }
bool DisplayInstructionPageModel::adjustContrast() const { return options_ && options_->adjustContrast; }
bool DisplayInstructionPageModel::adjustRgbGains() const { return options_ && options_->adjustRGBGains; }

void DisplayInstructionPageModel::setAdjustBrightness(bool on) {
  // For an Apple display a call with false still leaves the choice on.
  if (options_)
    options_->adjustBrightness = on || options_->isAppleDisplay;
}
void DisplayInstructionPageModel::setAdjustContrast(bool on) {
  if (options_)
    options_->adjustContrast = on;
}
void DisplayInstructionPageModel::setAdjustRgbGains(bool on) {
  if (options_)
    options_->adjustRGBGains = on;
}

void DisplayInstructionPageModel::loadDisplayAdjustments() {
  if (!options_)
    return;
  const DeviceProfileRecord record = DeviceProfileRecordManager::instance()->record(0, options_->displayId);
  options_->loadDisplayAdjustments(record.brightness, record.contrast, record.rgbGains);
}

void DisplayInstructionPageModel::saveDisplayAdjustments() {
  if (!options_)
    return;
  // Under the display's record key, where the options read them back.
  DeviceProfileRecordManager* records = DeviceProfileRecordManager::instance();
  records->setDisplayValue(QStringLiteral("RGBGains"), options_->adjustRGBGains, options_->displayId);
  records->setDisplayValue(QStringLiteral("Contrast"), options_->adjustContrast, options_->displayId);
  records->setDisplayValue(QStringLiteral("Brightness"), options_->adjustBrightness, options_->displayId);
}

bool DisplayInstructionPageModel::restoreDisplayProfile() {
  const WorkflowKind kind = RunningWorkflow::kind();
  // This refusal is not logged, while a failed installation below is.
  if (!isDisplayProfiling(kind) || !options_)
    return false;
  // The run keeps the display's earlier profile as its current profile.
  QString error;
  if (DisplayProfileUtil::installActivateProfile(options_->currentProfilePath, options_->displayIndex, error))
    return true;
  logDisplayError(LOG_LOCATION, QStringLiteral("DisplayInstructionPageModel::restoreDisplayProfile(): %1").arg(error));
  return false;
}
