#pragma once
// The compact spectrophotometer's pages: its calibration page, which shows
// the dial position the instrument must be turned to, its instructions page
// and the measurement page a concrete page derives from. The instrument's
// mode is chosen with a dial on the device (calibrate, emissive or measure,
// projector, ambient). No page of the program creates them today.

#include "instruments/BrioDeviceController.h"
#include "measurement/MeasurementViewBase.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class ReflectionContainerWidget;

// The calibration page's form.
struct BrioCalibrationWidget {
  void setupUi(QWidget* page);

  QVBoxLayout* verticalLayout_2 = nullptr;
  QWidget* mainWidget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QVBoxLayout* verticalLayout_6 = nullptr;
  QWidget* widget = nullptr;
  QVBoxLayout* verticalLayout_3 = nullptr;
  ReflectionContainerWidget* brioCalReflWidget = nullptr;
  QLabel* lblInstructions = nullptr;
};

class BrioCalibration : public QWidget {
  Q_OBJECT
 public:
  // Device pictures and dial positions (the first argument of
  // showDialPosition picks the picture, the second the target).
  enum DeviceMode { kCalibrate = 0, kEmissive = 1, kProjector = 2, kAmbient = 3 };

  explicit BrioCalibration(QWidget* parent = nullptr);

  // The device picture for the dial's current mode with the target position
  // and, where the dial must be turned, an arrow; the instruction follows.
  void showDialPosition(int deviceMode, int dialTarget);

  BrioCalibrationWidget& form() { return ui_; }
  QLabel* pictureLabel() const { return pictureLabel_; }
  const QPixmap* devicePicture() const { return devicePicture_; }
  const QPixmap* targetPicture() const { return targetPicture_; }
  // The eleven pictures, by their resource order.
  const QPixmap& calibratePicture() const { return calibratePicture_; }
  const QPixmap& emissivePicture() const { return emissivePicture_; }
  const QPixmap& ambientPicture() const { return ambientPicture_; }
  const QPixmap& projectorPicture() const { return projectorPicture_; }
  const QPixmap& calibrateTarget() const { return calibrateTarget_; }
  const QPixmap& emissiveTarget() const { return emissiveTarget_; }
  const QPixmap& ambientTarget() const { return ambientTarget_; }
  const QPixmap& projectorTarget() const { return projectorTarget_; }
  const QPixmap& arrowCalibrateFromAbove() const { return arrowCalibrateFromAbove_; }
  const QPixmap& arrowCalibrateFromBelow() const { return arrowCalibrateFromBelow_; }
  const QPixmap& arrowEmissiveFromAbove() const { return arrowEmissiveFromAbove_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  BrioCalibrationWidget ui_;
  // The resources are registered before the pictures load.
  bool registered_;
  QPixmap* devicePicture_ = nullptr;
  QPixmap* targetPicture_ = nullptr;
  QPixmap scaledPicture_;
  QPixmap arrowCalibrateFromAbove_;
  QPixmap arrowCalibrateFromBelow_;
  QPixmap arrowEmissiveFromAbove_;
  QPixmap calibratePicture_;
  QPixmap emissivePicture_;
  QPixmap ambientPicture_;
  QPixmap projectorPicture_;
  QPixmap ambientTarget_;
  QPixmap calibrateTarget_;
  QPixmap emissiveTarget_;
  QPixmap projectorTarget_;
  QLabel* pictureLabel_ = nullptr;
};

// The instructions page's form: the handheld instructions' layout.
struct BrioInstructionWidget {
  void setupUi(QWidget* page);

  QVBoxLayout* verticalLayout_2 = nullptr;
  QWidget* mainWidget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QVBoxLayout* verticalLayout_6 = nullptr;
  QWidget* widget_5 = nullptr;
  QVBoxLayout* verticalLayout_23 = nullptr;
  ReflectionContainerWidget* brioMeasureReflWidget = nullptr;
  QLabel* secondDisplayInstructionsLabel = nullptr;
};

class BrioInstructions : public QWidget {
 public:
  explicit BrioInstructions(QWidget* parent = nullptr);

  BrioInstructionWidget& form() { return ui_; }
  QLabel* pictureLabel() const { return pictureLabel_; }
  const QPixmap& picture() const { return picture_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  BrioInstructionWidget ui_;
  bool registered_;
  QPixmap picture_;
  QPixmap scaledPicture_;
  QLabel* pictureLabel_ = nullptr;
};

// The skeleton of the compact instrument's measurement page: the common
// measurement page with the handheld's status panel and the instructions
// above, no calibration page, and every instrument callback answered with
// nothing. A concrete page fills the attribute callbacks.
class BrioMeasurementView : public MeasurementViewBase, public KorvelDevice::BrioDeviceControllerListener {
 public:
  explicit BrioMeasurementView(MeasurementModel* model);
  ~BrioMeasurementView() override;

  void deviceControllerStepChanged(KorvelDevice::DeviceController*, KorvelDevice::DeviceControllerStep) override {}
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController*,
                                             const std::vector<KorvelDevice::Measurement>&) override {}
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) override {}
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController*, bool) override {}
  // deviceControllerAttributesChanged and deviceControllerDidUpdate stay
  // for the concrete page.
};
