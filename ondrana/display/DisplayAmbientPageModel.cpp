/*
 * Moves the illuminance of a reading into the shared display options, which it does not own, and
 * tells the caller whether anything was stored.
 */
#include "display/DisplayAmbientPageModel.h"

#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"

DisplayAmbientPageModel::DisplayAmbientPageModel(DisplayProfileOptionsInfo* options, QObject* parent)
    : QObject(parent), options_(options) {}

bool DisplayAmbientPageModel::setLux(const KvCT::MeasuredColorValue& reading) {
  double lux = KvCT::MeasuredColorValue::DEFAULT_DOUBLE_VALUE;
  // Missing options end here as well, with the same log line as a reading without lux.
  if (!reading.lux(lux) || !options_) {
    logDisplayInfo(QStringLiteral("Data measurement data not contain any LUX data"));
    return false;
  }
  options_->ambientLux = lux;
  return true;
}

int DisplayAmbientPageModel::displayIndex() const { return options_ ? options_->displayIndex : 0; }
