/*
 * Keeps no copy of the options but reads them at each call, and takes null options as a step not
 * needed on display 0.
 */
#include "displayprofile/DisplayMaxContrastPageModel.h"

#include "core/DisplayProfileOptionsInfo.h"

DisplayMaxContrastPageModel::DisplayMaxContrastPageModel(DisplayProfileOptionsInfo* options) : options_(options) {}

bool DisplayMaxContrastPageModel::isNeeded() const {
  return options_ && (options_->pageFlagB || options_->ddcFailed) && !options_->contrastClipResult &&
         options_->adjustContrast;
}

int DisplayMaxContrastPageModel::displayIndex() const { return options_ ? options_->displayIndex : 0; }
