#include "displayhardware/CalibratorObservers.h"

#include "display/BaseDisplayController.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "core/Logger.h"
#include "core/DeviceColorValues.h"

#include <QDebug>
#include <QThread>

namespace calibratorobservers {
// One count for every pre-calibration observer: the statuses of a run come
// one at a time.
int precalProgressCounter = 0;
}  // namespace calibratorobservers

void ColorCalibratorMeasureObserver::display() {
  CVAL::RgbColorValue rgb;
  target(rgb);
  logDisplayInfo(QStringLiteral("Target: R: %1 G: %2 B: %3").arg(rgb.R).arg(rgb.G).arg(rgb.B));
  // The library's fractions of full drive, as the 0-255 channel values the
  // pages paint.
  KvCT::RgbColorValue value(rgb.R * 255.0, rgb.G * 255.0, rgb.B * 255.0);
  emit sgDisplayColor(value);
}

void ColorCalibratorMeasureObserver::measure() { emit sgMeasure(); }

void ColorCalibratorMeasureObserver::complete(int statusCode) {
  logDisplayError(LOG_LOCATION, QStringLiteral("Calibration complete: code = %1").arg(statusCode));
  emit sgCalibrationComplete(statusCode);
}

void LoadCalibrationMeasureObserver::display() { qDebug() << "LoadCalibrationMeasureObserver::display"; }
void LoadCalibrationMeasureObserver::measure() { qDebug() << "LoadCalibrationMeasureObserver::measure"; }
void LoadCalibrationMeasureObserver::complete(int statusCode) { emit sgSendComplete(statusCode); }

void LoadCalibrationMessageObserver::statusUpdate(int status) {
  qDebug().noquote() << QStringLiteral("LoadCalibrationMessageObserver::statusUpdate = %1").arg(status);
  if (!controller_)
    return;
  controller_->updateProgress(status);
  controller_->updateMessage(status);
}

void PrecalMessageObserver::setView(DisplayDDCPageView* view) {
  view_ = view;
  calibratorobservers::precalProgressCounter = 0;
}

int PrecalMessageObserver::progressCount() { return calibratorobservers::precalProgressCounter; }

void PrecalMessageObserver::statusUpdate(int status) {
  DisplayDDCPageView* page = view_.data();
  if (!page)
    return;
  const bool progress = status == 9;
  const int count = progress ? calibratorobservers::precalProgressCounter++ : 0;
  // The library reports from its own thread; the page is a widget and is
  // only touched on its own.
  QPointer<DisplayDDCPageView> guarded(page);
  auto show = [guarded, status, progress, count] {
    if (!guarded)
      return;
    guarded->onPrecalStatus(status);
    if (progress)
      guarded->setPrecalProgress(count);
  };
  if (QThread::currentThread() == page->thread())
    show();
  else
    QMetaObject::invokeMethod(page, show, Qt::QueuedConnection);
}
