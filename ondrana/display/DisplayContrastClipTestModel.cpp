/*
 * Walks through a fixed patch list, one reading for each patch, and judges the contrast at the
 * end. The view asks for the current colour, measures it and hands the reading back, which either
 * advances the index or finishes the test. The verdict is in the options before the completion
 * signal goes out, so a receiver can rely on it.
 */
#include "display/DisplayContrastClipTestModel.h"

#include "core/ColorValueHelpers.h"
#include "display/DisplayPreCalLoopModel.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "display/PreCalModels.h"
#include "core/XYZColorValue.h"

DisplayContrastClipTestModel::DisplayContrastClipTestModel(DisplayProfileOptionsInfo* options,
                                                           PreCalContrastModel* preCal, QObject* parent)
    : QObject(parent), options_(options), preCal_(preCal), patches_(PreCalContrastModel::clipTestPatches()) {}

// Either page flag is enough, but contrast adjustment must be chosen as well.
bool DisplayContrastClipTestModel::shouldRun() const {
  return options_ && (options_->pageFlagA || options_->pageFlagB) && options_->adjustContrast;
}

int DisplayContrastClipTestModel::displayIndex() const { return options_ ? options_->displayIndex : 0; }

QColor DisplayContrastClipTestModel::currentPatchColor() const {
  return index_ < patches_.size() ? patchScreenColour(patches_.at(index_)) : QColor(Qt::black);
}

// Only the position goes back; readings of an earlier pass stay in the patches until new ones
// replace them.
void DisplayContrastClipTestModel::onPageShown() { index_ = 0; }

bool DisplayContrastClipTestModel::addMeasurement(const KvCT::MeasuredColorValue& reading) {
  logDisplayInfo(QStringLiteral("Measurement received for clip test patch # %1").arg(index_));
  KvCT::ColorValue* found = nullptr;
  // An unusable reading leaves the index alone, so the same patch stays current. The false
  // returned here looks like the one at the end of the test; only the signal marks completion.
  if (!findColorValueOfTypes(&reading, {KvCT::KvCS_XYZ, KvCT::KvCS_Lab}, found)) {
    logDisplayInfo(QStringLiteral("Neither XYZ nor Lab data is available."));
    return false;
  }
  setEmissiveReading(patches_[index_], reading);
  KvCT::XYZColorValue* xyz = nullptr;
  if (found->toXYZ(xyz)) {
    QString text;
    xyz->text(text);
    logDisplayInfo(QStringLiteral("Contrast Clip Test Patch %1: %2").arg(index_).arg(text));
  }
  // With six patches, readings at index 0 to 4 move on and the one at 5 brings the verdict. The
  // index then stays at 5 until the page is shown again.
  if (index_ >= patches_.size() - 1) {
    const bool passed = PreCalContrastModel::checkContrastClip(patches_);
    if (options_)
      options_->contrastClipResult = passed;
    emit sgClipTestComplete();
    return false;
  }
  ++index_;
  return true;
}
