#pragma once
// The full-screen uniformity page: walks the instrument over a grid of
// places on the display. Each place is shown white with an orange ring; the
// user puts the instrument on the ring and presses Next (or the instrument's
// button), the page reads it and moves to the next place. The pictures, the
// reaction to the instrument's mode and a reminder belong to the instrument
// variants.

#include "BaseDeviceView.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class ConfirmationMessage;
class DisplayUniformityMeasurementModel;
class MonitorCalibrationIndicatorWindow;
class QLabel;

namespace KvCT {
class MeasuredColorValue;
}

class DisplayUniformityPageView : public BaseDeviceView {
  Q_OBJECT

 public:
  DisplayUniformityPageView(DisplayUniformityMeasurementModel* model, int deviceKind,
                            const std::string& deviceIdentifier, QWidget* parent = nullptr);
  ~DisplayUniformityPageView() override;

  void showPage(ePageAction action) override;
  void hidePage() override;
  // Nothing here: the variants react.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  // A reading of the current place: kept; the next place follows, and after
  // the last the run goes on.
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;

  // The picture of where the instrument goes.
  virtual QImage devicePlacementImage() = 0;
  // A reminder; none here. The caller owns it.
  virtual ConfirmationMessage* confirmationMessage(QWidget* parent);
  virtual void updatePage();
  void updateIndicatorTitle();
  // false hides the message.
  void showUniformityMessage(bool show);

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicator_; }
  QLabel* instructionLabel() const { return instruction_; }
  QLabel* pictureLabel() const { return picture_; }
  bool isPlainGrey() const { return plainGrey_; }
  void setPlainGrey(bool on);
  int deviceKind() const { return deviceKind_; }
  DisplayUniformityMeasurementModel* pageModel() const { return model_; }

  int gridSize() const;
  // The place being measured (row by row, from the top left).
  int currentPlace() const { return place_; }
  QRect placeRect(int place) const;
  const std::vector<std::unique_ptr<KvCT::MeasuredColorValue>>& readings() const { return readings_; }

  static QColor plainGreyColor() { return QColor(80, 80, 80); }

 signals:
  void sgUniformityCorrectionStart();
  void sgUniformityCorrectionComplete(bool ok);
  void sgChangePage(ePageAction pageAction, int workflowType);
  void sgShowMessage(const QString& message);
  void sgHideMessage();
  void sgShowConfirmationDialog(ConfirmationMessage* message);

 public slots:
  void showConfirmationDialog(ConfirmationMessage* message);

 protected slots:
  void onNextPageClicked() override;
  void onPreviousPageClicked() override;
  void onDelayedMeasureNextPatch();

 protected:
  void scheduleMeasurement();
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void placeIndicatorWindow();
  bool isMeasuring() const { return measuring_; }

 private:
  DisplayUniformityMeasurementModel* model_;
  int deviceKind_;
  bool plainGrey_ = false;
  bool measuring_ = false;
  int place_ = 0;
  MonitorCalibrationIndicatorWindow* indicator_ = nullptr;
  QLabel* instruction_ = nullptr;
  QLabel* picture_ = nullptr;
  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> readings_;
};
