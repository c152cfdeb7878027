/*
 * Gives derived calibration pages a centred picture label and a refresh that runs their
 * updateCalibrationView before pumping device events.
 */
#include "measurement/DeviceBaseCalibration.h"

#include "settings/Utilities.h"

#include <QLabel>

DeviceBaseCalibration::DeviceBaseCalibration(QWidget* parent) : QWidget(parent) {
  pictureLabel_ = new QLabel(this);
  pictureLabel_->setAlignment(Qt::AlignCenter);
}

void DeviceBaseCalibration::refreshCalibration() {
  updateCalibrationView();
  Utilities::instance();
  Utilities::pumpDeviceEvents();
}
