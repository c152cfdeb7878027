#pragma once
// The handheld spectrophotometer's measurement panels, for the first and
// second generation (one instrument identifier) and the third (its own).
// They walk the user through connecting, calibrating on the plate (or with
// the holder's dark shutter), measuring, and keeping or saving one emissive
// reading.

#include "display/DeviceDisplayMeasurementBase.h"
#include "widgets/DeviceStatus.h"
#include "instruments/ZaDavDeviceController.h"

#include <QPixmap>

class QDialog;

class ZaDavDisplayMeasurementBase : public DeviceDisplayMeasurementBase {
  Q_OBJECT
 public:
  // What a single-reading panel measures.
  enum Kind { AmbientKind = 0, SecondDisplayKind = 1, PaperInBoothKind = 2 };

  ZaDavDisplayMeasurementBase(bool saveButtonHidden, bool isWhite, const std::string& identifier,
                              QWidget* parent = nullptr);
  // The first and second generation's panel of the display measurement page.
  explicit ZaDavDisplayMeasurementBase(QWidget* parent);
  ~ZaDavDisplayMeasurementBase() override;

  void connectSignals() override;
  void disconnectSignals() override;
  void clearCalibration() override;
  void calibrate() override { onCalibrateDevice(); }
  void restartDevice() override;
  void setOnHolder(bool onHolder) override { onHolder_ = onHolder; }
  bool isAmbientModeAvailable() override;
  QString measurementsFolder() override;
  void deviceConnected(KorvelDevice::DeviceController* controller) override;

  // The listener callbacks, of both interfaces.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  virtual void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton);
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* controller) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController* controller, int state) override;
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController* controller, bool retry, int result) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}

  virtual void showMeasurementPage();
  virtual std::string measurementModeName() const = 0;
  virtual void showCalibrationPage(KorvelDevice::DeviceController* controller) = 0;

  bool isCalibrating() const { return calibrating; }
  bool onHolder() const { return onHolder_; }
  // The instrument's name in the titles: "ZaDav 2", or the third
  // generation's model name.
  QString instrumentName(KorvelDevice::DeviceController* controller) const;

 protected slots:
  void onCalibrateDevice();
  void onReconnectDevice();
  void onCancelMeasure();

 protected:
  KorvelDevice::IDeviceControllerListener* controllerListener() override { return &listenerPart_; }
  KorvelDevice::ZaDavDeviceController* handheld() const;
  bool isThirdGeneration() const;
  // The reading's checks and conversions; false when it stopped.
  bool handleReading(KorvelDevice::DeviceController* controller,
                     const std::vector<KorvelDevice::Measurement>& measurements);
  // The calibration and kind pictures of the single-reading panels, scaled
  // into the calibration container.
  void updateKindPictures(ReflectionContainerWidget* calibrationContainer);

  // Forwards the handheld's callbacks to the panel.
  class ListenerPart : public KorvelDevice::ZaDavDeviceControllerListener {
   public:
    explicit ListenerPart(ZaDavDisplayMeasurementBase& panel) : panel_(panel) {}
    void deviceControllerStepChanged(KorvelDevice::DeviceController* c, KorvelDevice::DeviceControllerStep s) override {
      panel_.deviceControllerStepChanged(c, s);
    }
    void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* c,
                                               const std::vector<KorvelDevice::Measurement>& m) override {
      panel_.deviceControllerDidReceiveMeasurement(c, m);
    }
    void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* c) override {
      panel_.deviceControllerDidBeginCalibration(c);
    }
    void deviceControllerDidCalibrate(KorvelDevice::DeviceController* c, bool retry, int code) override {
      panel_.deviceControllerDidCalibrate(c, retry, code);
    }
    void deviceControllerModeChanged(KorvelDevice::DeviceController* c, const std::string& mode) override {
      panel_.deviceControllerModeChanged(c, mode);
    }
    void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController* c, int status) override {
      panel_.deviceControllerCalibrationStatusChanged(c, status);
    }
    void deviceControllerError(KorvelDevice::DeviceController* c, int code) override {
      panel_.deviceControllerError(c, code);
    }
    void deviceControllerAttributesChanged(KorvelDevice::DeviceController* c,
                                           const std::map<std::string, std::string>& changes) override {
      panel_.deviceControllerAttributesChanged(c, changes);
    }
    void deviceControllerDidUpdate(KorvelDevice::DeviceController* c) override { panel_.deviceControllerDidUpdate(c); }
    void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* c, bool byButton) override {
      panel_.deviceControllerDidBeginMeasurement(c, byButton);
    }

   private:
    ZaDavDisplayMeasurementBase& panel_;
  };

  ListenerPart listenerPart_;
  bool onHolder_ = false;
  bool calibrating = false;
  // A failed calibration is started again once, not for ever.
  bool retried_ = false;
  DeviceStatus deviceStatus;
  QPixmap calibrationPicture;
  QPixmap scaledCalibrationPicture;
  QPixmap kindPicture;
  QPixmap scaledKindPicture;
  QLabel* calibrationPictureLabel = nullptr;
  QLabel* kindPictureLabel = nullptr;
  int panelKind = AmbientKind;
};

// What the handheld's two calibration panels of the display measurement page
// share: the page measures by itself, the panel calibrates and reports.
class ZaDavDisplayPagePanel : public ZaDavDisplayMeasurementBase {
  Q_OBJECT
 public:
  using ZaDavDisplayMeasurementBase::ZaDavDisplayMeasurementBase;
  std::string measurementModeName() const override;
  void showMeasurementPage() override;
  void setOnHolder(bool onHolder) override;
  void deviceConnected(KorvelDevice::DeviceController* controller) override;
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController* controller, bool retry, int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The earlier generations' panel follows its instrument while resized.
  bool pumpsWhenResized = false;
};

// The third generation's calibration panel of the display measurement page.
class ZaDav3DisplayMeasurement : public ZaDavDisplayPagePanel {
  Q_OBJECT
 public:
  explicit ZaDav3DisplayMeasurement(QWidget* parent = nullptr);
  void showCalibrationPage(KorvelDevice::DeviceController* controller) override;
  void updatePictures() override;
};

// The first and second generation's calibration panel of the display
// measurement page.
class ZaDavDisplayMeasurement : public ZaDavDisplayPagePanel {
  Q_OBJECT
 public:
  explicit ZaDavDisplayMeasurement(QWidget* parent = nullptr);
  void showCalibrationPage(KorvelDevice::DeviceController* controller) override;
  void updatePictures() override;

 private:
  QPixmap devicePicture;
  QPixmap scaledDevicePicture;
  QPixmap holderPicture;
  QPixmap scaledHolderPicture;
  QLabel* displayPictureLabel = nullptr;
};

// The room's light through the ambient head.
class ZaDavAmbient : public ZaDavDisplayMeasurementBase {
  Q_OBJECT
 public:
  ZaDavAmbient(bool saveButtonHidden, bool isWhite, const std::string& identifier, QWidget* parent = nullptr);
  // The luminance the kept ambient reading carries for an illuminance in lux.
  static double ambientLuminance(double lux);

  std::string measurementModeName() const override;
  void showCalibrationPage(KorvelDevice::DeviceController* controller) override;
  void showMeasurementPage() override;
  void updatePictures() override;
  void deviceConnected(KorvelDevice::DeviceController* controller) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;

 protected:
  // The ambient luminance after the base's handling.
  void applyAmbientReading();
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// The white of another display, in a patch window the user drags there.
class ZaDavSecondDisplay : public ZaDavDisplayMeasurementBase {
  Q_OBJECT
 public:
  ZaDavSecondDisplay(bool saveButtonHidden, bool isWhite, const std::string& identifier, QWidget* parent = nullptr);
  std::string measurementModeName() const override;
  void showCalibrationPage(KorvelDevice::DeviceController* controller) override;
  void showMeasurementPage() override;
  void updatePictures() override;
  void deviceConnected(KorvelDevice::DeviceController* controller) override;

 protected slots:
  void onWhitePatch() override;
  void onWhitePatchFinished(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// Paper in a viewing booth.
class ZaDavPaperInBooth : public ZaDavDisplayMeasurementBase {
  Q_OBJECT
 public:
  ZaDavPaperInBooth(bool saveButtonHidden, bool isWhite, const std::string& identifier, QWidget* parent = nullptr);
  std::string measurementModeName() const override;
  void showCalibrationPage(KorvelDevice::DeviceController* controller) override;
  void showMeasurementPage() override;
  void updatePictures() override;
  void deviceConnected(KorvelDevice::DeviceController* controller) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
