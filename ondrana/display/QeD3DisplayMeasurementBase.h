#pragma once
// The display colorimeter's measurement panels. The colorimeter needs no
// calibration, but its diffuser over the lens decides what it measures (the
// framework reports it as the instrument's mode): the panels show how to
// turn it, allow Measure only in their own mode and switch the colorimeter
// between pulsed-light and flash measuring.

#include "display/DeviceDisplayMeasurementBase.h"

#include <QPixmap>

class QDialog;

class QeD3DisplayMeasurementBase : public DeviceDisplayMeasurementBase {
  Q_OBJECT
 public:
  // The colorimeter's controller key.
  static const char* const kIdentifier;

  QeD3DisplayMeasurementBase(bool saveButtonHidden, bool isWhite);
  ~QeD3DisplayMeasurementBase() override;

  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}

  virtual void showMeasurementPage();
  virtual std::string measurementModeName() const = 0;
  virtual void showCalibrationPage() {}
  virtual QLabel* modeInstructionLabel() const = 0;

  void setOnHolder(bool onHolder) override { projectorMode = onHolder; }
  bool isAmbientModeAvailable() override { return true; }
  QString measurementsFolder() override;
  void updatePictures() override;

  // The picture the panel shows now.
  const QPixmap& shownPicture() const { return currentPicture; }
  QLabel* measurementPictureLabel() const { return measurementLabel; }

 protected slots:
  void onCancel() override;

 protected:
  // The reference container (its size) and the measurement-page container
  // that updatePictures uses.
  virtual ReflectionContainerWidget* referenceContainer() const = 0;
  virtual ReflectionContainerWidget* measureContainer() const = 0;
  // The reading's handling done by the base, for the ambient panel's
  // luminance; false when the reading was dropped.
  bool handleReading(KorvelDevice::DeviceController* controller,
                     const std::vector<KorvelDevice::Measurement>& measurements);
  // The mode check of every colorimeter panel.
  void checkMode(KorvelDevice::DeviceController* controller, const std::string& mode);

  QPixmap devicePicture;
  QPixmap ambientPicture;
  QPixmap displayPicture;
  QPixmap projectorPicture;
  QPixmap currentPicture;
  QLabel* calibrationLabel = nullptr;
  QLabel* measurementLabel = nullptr;
  bool projectorMode = false;
};

// The instrument state beside the display measurement page, which measures
// by itself: no buttons of its own.
class QeD3DisplayMeasurement : public QeD3DisplayMeasurementBase {
  Q_OBJECT
 public:
  QeD3DisplayMeasurement();
  // The page keeps its readings itself: Save As stays hidden.
  void resetPanel() override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController*,
                                             const std::vector<KorvelDevice::Measurement>&) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void showMeasurementPage() override;
  std::string measurementModeName() const override;
  QLabel* modeInstructionLabel() const override { return secondDisplayMeasureInstructionsLabel; }
  void setOnHolder(bool onHolder) override;
  void deviceConnected(KorvelDevice::DeviceController* controller) override;

 protected:
  ReflectionContainerWidget* referenceContainer() const override { return secondDisplayCalReflWidget; }
  ReflectionContainerWidget* measureContainer() const override { return secondDisplayMeasureReflWidget; }
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// The room's light, with the diffuser over the lens.
class QeD3Ambient : public QeD3DisplayMeasurementBase {
  Q_OBJECT
 public:
  QeD3Ambient(bool saveButtonHidden, bool isWhite);
  // The luminance the kept ambient reading carries for an illuminance in lux.
  static double ambientLuminance(double lux);

  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void showMeasurementPage() override;
  std::string measurementModeName() const override;
  QLabel* modeInstructionLabel() const override { return ambientMeasureInstructionsLabel; }

 protected:
  ReflectionContainerWidget* referenceContainer() const override { return ambMeasureReflWidget; }
  ReflectionContainerWidget* measureContainer() const override { return ambMeasureReflWidget; }
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Where the instrument goes for the room's light.
  static QString placementText();
};

// Paper in a viewing booth, in emission.
class QeD3PaperInBooth : public QeD3DisplayMeasurementBase {
  Q_OBJECT
 public:
  QeD3PaperInBooth(bool saveButtonHidden, bool isWhite);
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void showMeasurementPage() override;
  std::string measurementModeName() const override;
  QLabel* modeInstructionLabel() const override { return boothMeasureInstructionsLabel; }

 protected:
  ReflectionContainerWidget* referenceContainer() const override { return paperInBoothMeasureReflWidget; }
  ReflectionContainerWidget* measureContainer() const override { return paperInBoothMeasureReflWidget; }
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// The white of another display, shown in a patch window the user drags
// there.
class QeD3SecondDisplay : public QeD3DisplayMeasurementBase {
  Q_OBJECT
 public:
  QeD3SecondDisplay(bool saveButtonHidden, bool isWhite);
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void showMeasurementPage() override;
  std::string measurementModeName() const override;
  QLabel* modeInstructionLabel() const override { return secondDisplayMeasureInstructionsLabel; }

 protected slots:
  void onWhitePatch() override;
  void onWhitePatchFinished(int result) override;
  void onTakeMeasurement() override;

 protected:
  ReflectionContainerWidget* referenceContainer() const override { return secondDisplayMeasureReflWidget; }
  ReflectionContainerWidget* measureContainer() const override { return secondDisplayMeasureReflWidget; }
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
