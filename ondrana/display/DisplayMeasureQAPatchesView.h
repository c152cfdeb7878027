#pragma once
// The full-screen page of a display QA run: each reference patch painted by
// its RGB value and read; after the last reading the model stores the
// measured patches as L*a*b*, and the page reports the end of the
// measurement. Cancel ends it at once; a reading still on its way is
// ignored.

#include "display/BaseDeviceView.h"

class DisplayMeasureQAPatchesModel;
class QLabel;
class QPushButton;
namespace measuringpage {
class Pointer;
}

class DisplayMeasureQAPatchesView : public BaseDeviceView {
  Q_OBJECT

 public:
  DisplayMeasureQAPatchesView(DisplayMeasureQAPatchesModel* model, const std::string& deviceIdentifier,
                              QWidget* parent = nullptr);
  ~DisplayMeasureQAPatchesView() override;

  virtual void startMeasuring();

  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;

  DisplayMeasureQAPatchesModel* model() const { return model_; }
  QPushButton* cancelButton() const { return cancelButton_; }
  QLabel* statusLabel() const { return statusLabel_; }
  bool isCancelled() const { return cancelled_; }

 signals:
  // True when every patch was read and the readings were stored.
  void sgMeasurementsDone(bool success);

 public slots:
  void cancelProcess() override;
  void onMeasureNextPatch();
  void hideCursor();
  void hidePage() override;
  void onStatusMessage(const QString& message);
  void onDelayedMeasureNextPatch();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void end(bool success);

  DisplayMeasureQAPatchesModel* model_;
  ScreenPatchesPainter* painter_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  measuringpage::Pointer* pointer_ = nullptr;
  bool cancelled_ = false;
};
