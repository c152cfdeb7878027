#pragma once
// The full-screen page on which a display or projector is measured for its
// profile: one patch at a time painted over the whole screen, read by the
// page's instrument and handed to the test-patch model, whose answer says
// what comes next: the next patch, white, black, the verification ramp, the
// uniformity pass, the profile build, or the end of the run. Progress shows
// in a black bar at the bottom with a Cancel button; the pointer is hidden
// while measuring.

#include "display/BaseDeviceView.h"
#include "display/CalibrationCompleteReceiver.h"
#include "display/DisplayMeasureTestPatchesModel.h"

#include <QList>
#include <QString>

#include <memory>

class BaseDisplayController;
class QLabel;
class QProgressBar;
class QPushButton;
class UniformityColorSource;
namespace measuringpage {
class Pointer;
}

// The one process-wide flag of a cancelled test-patch run: the measurement
// page sets it when it starts a run, this page clears it when it starts
// measuring and sets it when the user cancels.
bool testPatchRunCancelled();
void setTestPatchRunCancelled(bool cancelled);

class DisplayMeasureTestPatchesView : public BaseDeviceView {
  Q_OBJECT

 public:
  DisplayMeasureTestPatchesView(DisplayMeasureTestPatchesModel* model, int deviceType,
                                const std::string& deviceIdentifier, QWidget* parent = nullptr);
  ~DisplayMeasureTestPatchesView() override;

  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void displayPatch(const QColor& color) override;
  void hidePage() override;

  virtual void startMeasuring();
  virtual void finishMeasurements(bool success, const QString& message);
  // A monitor that adjusts its own luminance: the page is shown without
  // starting the run, and the adjustment takes the readings.
  void startLuminanceAdjustment();

  DisplayMeasureTestPatchesModel* model() const { return model_; }
  int deviceType() const { return deviceType_; }
  int displayIndex() const { return displayIndex_; }
  bool isVerifying() const { return verification_; }
  int rampShown() const { return rampShown_; }
  int rampRecorded() const { return rampRecorded_; }
  const QList<KvCT::Patch>& qualityList() const { return qualityList_; }
  int verifyingPosition() const { return verifyingPosition_; }
  QPushButton* cancelButton() const { return cancelButton_; }
  QLabel* statusLabel() const { return statusLabel_; }
  QProgressBar* busyBar() const { return busyBar_; }
  bool autoStart() const { return autoStart_; }

  // The cell a monitor controller calls back when its luminance adjustment
  // has ended.
  CalibrationCompleteReceiver* calibrationReceiver() { return &receiver_; }
  // The monitor controller's adjustment ended: the controller lets go of
  // the cell, and the white reading follows one step later.
  void onCalibrationComplete();

  // The quality log of the verification ramp, one entry.
  QString qualityLogText() const;

 signals:
  void sgMeasurementsDone(bool isSuccessMeasurements);
  void sgGetUniformityMeasurements();

 public slots:
  void onLuminanceComplete(int status);
  void showPageOnly();
  void hidePageOnly();
  void onShowMessage(const QString& msg);
  void onHideMessage();
  void onCancel();
  void hideCursor();
  void onMeasureNextPatch();
  void onStatusMessage(const QString& message);
  void onProfilingDone(int errorStatus);
  void onShowDummyPatches();
  void onSetTargetLuminance();
  void onMeasureWhitePatch();
  void checkForDuplicateMeasurement();
  void showAndMeasureQualityPatches(const KvCT::MeasuredColorValue& measuredColor, int qsize);
  void onDelayedMeasureNextPatch();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void measureAfterStep();
  void showAndMeasure(const QColor& color);
  void storeRampReading(const KvCT::MeasuredColorValue& value);
  void actOnStatus(int status);
  void setMeasuringCursor();
  // Takes the page's cell back from the controller that holds it.
  void releaseCalibrationReceiver();

  DisplayMeasureTestPatchesModel* model_;
  int deviceType_;
  KorvelDevice::DeviceController* controller_ = nullptr;
  int displayIndex_ = -1;
  int verifyingPosition_ = 0;
  std::unique_ptr<UniformityColorSource> colorSource_;
  bool autoStart_ = true;
  bool verification_ = false;
  QList<KvCT::Patch> qualityList_;
  int rampShown_ = 0;
  int rampRecorded_ = 0;
  // Set by Cancel: readings still on their way are dropped.
  bool cancelled_ = false;
  ScreenPatchesPainter* painter_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QProgressBar* busyBar_ = nullptr;
  measuringpage::Pointer* pointer_ = nullptr;
  CalibrationCompleteReceiver receiver_{this};
  // The monitor controller holding the cell, if any.
  QPointer<BaseDisplayController> receiverHolder_;
};
