/*
 * Drives a measuring loop from one counter: below the primaries' count a reading belongs to that
 * primary, at the count to the white patch. A reading is stored first, then the finishing step
 * moves the counter or has white evaluated, and its answer travels back as the answer to the
 * measurement. White leaves the counter where it is, so it repeats until a stop is requested.
 * Stored readings are labelled emissive because they are looked up under that condition later.
 */
#include "display/DisplayPreCalLoopModel.h"

#include "core/ColorValueHelpers.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "display/PreCalModels.h"
#include "core/XYZColorValue.h"

QColor patchScreenColour(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  if (!patch.targetColor(target) || !target || !target->toRgb(rgb))
    return Qt::black;
  return QColor(*rgb);
}

void setEmissiveReading(KvCT::Patch& patch, const KvCT::MeasuredColorValue& reading) {
  auto* copy = new KvCT::MeasuredColorValue(reading);
  // emissiveXYZ asks for the emissive condition only, so a reading taken under another one is
  // relabelled on the copy; the caller's reading stays as it was.
  if (copy->measurementCondition() != eIlluminationEmissive)
    copy->setMeasurementCondition(eIlluminationEmissive);
  patch.setMeasuredColor(copy);
}

KvCT::XYZColorValue* emissiveXYZ(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::XYZColorValue* xyz = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, measured) || !measured ||
      !measured->colorValue(KvCT::KvCS_XYZ, value) || !value || !value->toXYZ(xyz))
    return nullptr;
  return xyz;
}

DisplayPreCalLoopModel::DisplayPreCalLoopModel(DisplayProfileOptionsInfo* options, PreCalBaseModel* preCal,
                                               const KvCT::PatchList_t& primaries, QObject* parent)
    : QObject(parent), options_(options), preCal_(preCal), primaries_(primaries) {
  white_.addTargetColor(KvCT::RgbColorValue(255, 255, 255));
}

int DisplayPreCalLoopModel::displayIndex() const { return options_ ? options_->displayIndex : 0; }

QColor DisplayPreCalLoopModel::currentPatchColour() const {
  return index_ < primaries_.size() ? patchScreenColour(primaries_.at(index_)) : patchScreenColour(white_);
}

void DisplayPreCalLoopModel::onPageShown() {
  index_ = 0;
  stopRequested_ = false;
}

// A reading without a usable colour is refused before anything is stored, and the counter stays,
// so the next reading goes to the same patch.
bool DisplayPreCalLoopModel::processMeasurement(const KvCT::MeasuredColorValue& reading) {
  KvCT::ColorValue* found = nullptr;
  if (!findColorValueOfTypes(&reading, displayMeasurementSpaces(), found)) {
    logDisplayInfo(QStringLiteral("XYZ data not available."));
    return false;
  }
  if (index_ < primaries_.size()) {
    setEmissiveReading(primaries_[index_], reading);
    logDisplayInfo(QStringLiteral("Measure Primary @ %1").arg(index_));
  } else {
    setEmissiveReading(white_, reading);
    logDisplayInfo(QStringLiteral("Measure White @ %1").arg(index_));
  }
  return onMeasurementThreadFinished();
}

bool DisplayPreCalLoopModel::onMeasurementThreadFinished() {
  // The stop is looked at after the reading was stored. The counter returns to 0, so measuring
  // would begin again at the first primary.
  if (stopRequested_) {
    index_ = 0;
    stopRequested_ = false;
    return false;
  }
  const int count = primaries_.size();
  // With three primaries, indexes 0 and 1 just advance, 2 hands the list over and moves to 3, and
  // 3 evaluates white from then on. An empty list starts at white, as 0 equals the count.
  if (index_ == count - 1) {
    emit sgEnableNextButton(true);
    if (preCal_)
      preCal_->setPatches(primaries_);
    logPrimaries();
    ++index_;
  } else if (index_ == count) {
    evaluateWhite();
  } else {
    ++index_;
  }
  return true;
}

void DisplayPreCalLoopModel::logPrimaries() const {
  logDisplayInfo(primariesHeading());
  // A primary without an emissive XYZ reading is left out, while the others keep their list
  // position as number.
  for (int i = 0; i < primaries_.size(); ++i)
    if (const KvCT::XYZColorValue* xyz = emissiveXYZ(primaries_.at(i)))
      logDisplayInfo(QStringLiteral("%1 -> %2\t%3\t%4").arg(i).arg(xyz->X()).arg(xyz->Y()).arg(xyz->Z()));
  logDisplayInfo(QString(53, QLatin1Char('*')));
}
