#pragma once
// The 332 x 92 picture strip that a measuring view shows beside its
// controls: transparent layers stacked on a background (device, scan mode,
// two condition layers, calibration state, warning, bar code, page icon,
// calibration standard), a title, a status message and the page labels.
// Instrument panels derive from it and fill its hooks; the view forwards its
// controller's callbacks to them.

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <string>

class QLabel;

namespace KorvelDevice {
class DeviceController;
}

class DeviceStatusControlBase : public QWidget {
  Q_OBJECT
 public:
  // The shared layer pictures, loaded at construction.
  enum Picture {
    Calibrated,
    NotCalibrated,
    NotCalibratedSecond,  // a copy of its own, shown for a running calibration
    NoDevice,
    ConditionM0,
    ConditionM0M2,
    ConditionUVCut,
    ConditionRez,
    DualScan,
    ConditionM012,
    ConditionM3,
    BarCode,
    Spot,
    Screen,
    Ambient,
    SingleScan,
    CalibrationStandard,
    ErrorMark,
    PictureCount
  };

  explicit DeviceStatusControlBase(QWidget* parent = nullptr);
  ~DeviceStatusControlBase() override;

  virtual void showDeviceNotFound() = 0;
  virtual void deviceAvailable(KorvelDevice::DeviceController* controller) = 0;
  virtual void deviceModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode);
  virtual void deviceError(KorvelDevice::DeviceController* controller, int code) = 0;
  virtual void calibrationStarted();
  virtual void calibrationFinished(KorvelDevice::DeviceController* controller, int code);
  virtual void calibrationStatusChanged(KorvelDevice::DeviceController* controller, int status);
  virtual void measurementStarted();
  // Each sets one layer; an empty picture clears it.
  virtual void setDevicePicture(const QPixmap& picture);
  virtual void setCalibrationState(const QString& title, const QPixmap& picture);
  virtual void setConditionPictures(const QPixmap& first, const QPixmap& second);
  virtual void setBarCodePicture(const QPixmap& picture);
  virtual void setScanModePicture(const QPixmap& picture);
  virtual void setStandardPicture(const QPixmap& picture);
  virtual void setWarningPicture(const QPixmap& picture);
  // The warning mark and the user message of the code.
  virtual void showError(int code);
  virtual void clearError();

  void setStatusMessage(const QString& text);
  void setTitle(const QString& text);
  // "current/total"; shows the page labels.
  void setPageProgress(int current, int total);
  // -1 hides the page labels, any other number shows it.
  void setPageNumber(int number);

  const QPixmap& picture(Picture which) const { return pictures_[which]; }

  // ":/Qeg2style/Devices/ZEZ-<name>-332x92.png"
  static QPixmap devicePicture(const QString& name);

 protected:
  // A shared text translated in the context of the panel's own class.
  QString panelText(const char* source) const;
  // Title and calibration layer for a calibration status: 1 ready, 0 not
  // calibrated, -1 calibrating; any other value changes nothing.
  void showCalibrationStatus(int status);
  // The not-found display shared by the panels; the caller adds its own
  // page-label handling.
  void showNotFoundLayers(const QString& title);

 private:
  QLabel* pictureLabel(const char* name, const QString& resource);

  QLabel* lblBackground_ = nullptr;
  QLabel* lblDevice_ = nullptr;
  QLabel* lblScanMode_ = nullptr;
  QLabel* lblNoFilter_ = nullptr;
  QLabel* lblCalibrationStatus_ = nullptr;
  QLabel* lblWarning_ = nullptr;
  QLabel* lblUVCut_ = nullptr;
  QLabel* lblBarCode_ = nullptr;
  QLabel* lblPageIcon_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblStatusMessage_ = nullptr;
  QLabel* lblPageNumber_ = nullptr;
  QLabel* lblKvGA_ = nullptr;
  QPixmap pictures_[PictureCount];
};
