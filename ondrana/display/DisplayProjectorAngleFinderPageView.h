#pragma once
// The projector angle finder page: full screen, it projects the white
// reference and the light and dark patterns its model asks for, one
// instrument reading each, and shows the model's verdict: the run goes on,
// or a message (with an arrow where the instrument must turn) and the
// choices to try again, cancel or continue without adjustments. The page
// paints the patterns itself; it has no patch surface and no indicator
// window.

#include "display/BaseDeviceView.h"
#include "display/DisplayProjectorAngleFinderPageModel.h"

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

class DisplayProjectorAngleFinderPageView : public BaseDeviceView {
  Q_OBJECT
 public:
  // The model is not owned.
  DisplayProjectorAngleFinderPageView(DisplayProjectorAngleFinderPageModel* model,
                                      const std::string& deviceIdentifier, QWidget* parent = nullptr);
  ~DisplayProjectorAngleFinderPageView() override;

  // Brings the page up full screen and starts the first series.
  virtual void startMeasuring();

  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void displayPatch(const QColor& color) override;
  void hidePage() override;

  // The arrow drawn for a relocation outcome; empty for outcomes without one.
  static QString arrowPicture(int outcome);

  DisplayProjectorAngleFinderPageModel* model() const { return model_; }
  eDeviceOrientationCheck shownPattern() const { return pattern_; }
  int lastRelocation() const { return relocation_; }
  QString messageText() const;
  bool isMessageShown() const;
  bool isSeriesRunning() const { return seriesRunning_; }
  QPushButton* tryAgainButton() const { return tryAgain_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* continueButton() const { return continue_; }
  QSize patternSize() const { return QSize(width_, height_); }

 public slots:
  // The Cancel button: the page ends with Previous.
  void cancelProcess() override;
  void onStartProcessAgain();
  void onContinueAnyhow();
  void onMeasurementDone(bool success);
  void onNextBarState(eDeviceOrientationCheck pattern);
  void onRelocateDevice(eDeviceOrientationCheck outcome);
  void onWhitePatchFailed();
  void onDelayedMeasureNextPatch();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showOnScreen();
  void beginSeries(int delayMs);
  void showMessage(const QString& text);

  DisplayProjectorAngleFinderPageModel* model_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  eDeviceOrientationCheck pattern_ = OrientationGood;
  int relocation_ = OrientationGood;
  // A series is out from its start until the model ends it or the page
  // ends; a reading that arrives outside one belongs to no series.
  bool seriesRunning_ = false;
  QWidget* messageContainer_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* tryAgain_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* continue_ = nullptr;
};
