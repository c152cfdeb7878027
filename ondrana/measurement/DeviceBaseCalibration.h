#pragma once
// The calibration page an instrument's measurement page shows before it may
// measure: the instrument's picture in a centred label and one refresh that
// brings the page up to date before waiting instrument callbacks arrive.

#include <QPixmap>
#include <QWidget>

class QLabel;

class DeviceBaseCalibration : public QWidget {
 public:
  explicit DeviceBaseCalibration(QWidget* parent = nullptr);

  // The page first, the instrument framework's run loop second, so that a
  // callback it delivers finds the page in its new state.
  void refreshCalibration();

  const QPixmap& fullPicture() const { return fullPicture_; }
  const QPixmap& scaledPicture() const { return scaledPicture_; }
  QLabel* pictureLabel() const { return pictureLabel_; }

 protected:
  virtual void updateCalibrationView() = 0;

  QPixmap fullPicture_;
  QPixmap scaledPicture_;
  QLabel* pictureLabel_ = nullptr;
};
