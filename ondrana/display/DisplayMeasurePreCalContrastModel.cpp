/*
 * Steps through the contrast patches and turns each full round of readings into one indicator
 * level. The page asks for the current colour, shows it and hands the reading back, which moves
 * index_ on. onPageShown has to come before the first reading of a new run.
 */
#include "display/DisplayMeasurePreCalContrastModel.h"

#include "core/ColorValueHelpers.h"
#include "display/DisplayPreCalLoopModel.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "display/PreCalModels.h"

DisplayMeasurePreCalContrastModel::DisplayMeasurePreCalContrastModel(DisplayProfileOptionsInfo* options,
                                                                     PreCalContrastModel* preCal, QObject* parent)
    : QObject(parent), options_(options), preCal_(preCal), patches_(PreCalContrastModel::contrastPatches()) {}

bool DisplayMeasurePreCalContrastModel::isPageActive() const {
  // A set contrastClipResult rules the page out, whatever the other flags say.
  if (!options_ || !(options_->pageFlagB || options_->ddcFailed) || options_->contrastClipResult)
    return false;
  return options_->adjustContrast;
}

int DisplayMeasurePreCalContrastModel::displayIndex() const { return options_ ? options_->displayIndex : 0; }

QColor DisplayMeasurePreCalContrastModel::currentPatchColour() const {
  return index_ < patches_.size() ? patchScreenColour(patches_.at(index_)) : QColor(Qt::black);
}

void DisplayMeasurePreCalContrastModel::onPageShown() {
  // Pre-calibration state and index start over together, so the first new reading belongs to the
  // first patch.
  if (preCal_)
    preCal_->reset();
  index_ = 0;
}

bool DisplayMeasurePreCalContrastModel::processMeasurement(const KvCT::MeasuredColorValue& reading) {
  KvCT::ColorValue* found = nullptr;
  if (!findColorValueOfTypes(&reading, {KvCT::KvCS_XYZ, KvCT::KvCS_Lab}, found)) {
    logDisplayInfo(QStringLiteral("Neither XYZ nor Lab data is available."));
    // index_ has not moved, so the same patch stays current after a refused reading.
    return false;
  }
  setEmissiveReading(patches_[index_], reading);
  // With two patches, the first reading moves index_ to 1; the second sets it back to 0 and the
  // level is worked out from both.
  if (index_ == patches_.size() - 1) {
    index_ = 0;
    double level = 0.0;
    if (preCal_ && preCal_->calcContrastLevel(level, patches_))
      emit sgUpdateContrastIndicator(level);
  } else {
    ++index_;
  }
  return true;
}
