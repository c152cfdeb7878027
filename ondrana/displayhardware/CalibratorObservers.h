#pragma once
// The program's observers of the monitor-calibration library: the run's
// patches, readings and end as signals for the display controller; the
// sending of a stored calibration; the steps of a monitor's own
// pre-calibration for the dispilot page.

#include "Temperon.h"

#include <QObject>
#include <QPointer>

class BaseDisplayController;
class DisplayDDCPageView;

namespace KvCT {
class RgbColorValue;
}

// Follows a calibration run: the colour to show, the reading to take and the
// run's end.
class ColorCalibratorMeasureObserver : public IMeasureObserver {
  Q_OBJECT

 public:
  explicit ColorCalibratorMeasureObserver(QObject* parent = nullptr) : IMeasureObserver(parent) {}

 signals:
  void sgDisplayColor(KvCT::RgbColorValue& targetRgb);
  void sgMeasure();
  void sgCalibrationComplete(int statusCode);

 public slots:
  void display() override;
  void measure() override;
  void complete(int statusCode) override;
};

// Follows the sending of a stored calibration: it shows and measures
// nothing, and reports the end.
class LoadCalibrationMeasureObserver : public IMeasureObserver {
  Q_OBJECT

 public:
  explicit LoadCalibrationMeasureObserver(QObject* parent = nullptr) : IMeasureObserver(parent) {}

 signals:
  void sgSendComplete(int statusCode);

 public slots:
  void display() override;
  void measure() override;
  void complete(int statusCode) override;
};

// Hands every status of a send to the controller's progress and message,
// on the thread that delivers it.
class LoadCalibrationMessageObserver : public IMessageObserver {
 public:
  void messageUpdate(const QString&) override {}
  void statusUpdate(int status) override;
  void setController(BaseDisplayController* controller) { controller_ = controller; }
  BaseDisplayController* controller() const { return controller_; }

 private:
  BaseDisplayController* controller_ = nullptr;
};

// Hands the statuses of a monitor's pre-calibration to the dispilot page,
// and the count of status 9 since the page registered as its progress.
class PrecalMessageObserver : public IMessageObserver {
 public:
  void messageUpdate(const QString&) override {}
  void statusUpdate(int status) override;
  // The page that shows the steps from now on; the count starts again.
  void setView(DisplayDDCPageView* view);
  DisplayDDCPageView* view() const { return view_; }
  // Status-9 notifications since the last registration (all observers).
  static int progressCount();

 private:
  QPointer<DisplayDDCPageView> view_;
};
