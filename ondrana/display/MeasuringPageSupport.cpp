/*
 * Gives full-screen pages their window setup, their answer to an instrument step, and a cursor
 * that moved() turns into an arrow and a single-shot timer turns back through hide().
 */
#include "display/MeasuringPageSupport.h"

#include "display/BaseDeviceView.h"
#include "core/Product.h"
#include "settings/Utilities.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace measuringpage {

namespace {
// The arrow stays this long after the last move.
constexpr int kArrowShownMs = 2000;
}  // namespace

void coverScreen(QWidget& page) {
  page.setWindowState(Qt::WindowFullScreen);
  page.setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
  page.setAutoFillBackground(true);
  page.setGeometry(Utilities::screenOfMainWindow());
  page.setMouseTracking(true);
  // setWindowFlags hides a widget that is already showing, so the show comes last.
  page.show();
}

bool followStep(BaseDeviceView& page, KorvelDevice::DeviceController* controller,
                KorvelDevice::DeviceControllerStep step) {
  // Without a controller even steps 0 and 6 leave the page open.
  if (!controller)
    return false;
  if (step == 0 || step == 6) {
    page.leavePage();
    return true;
  }
  if (step == 1)
    controller->proceed();
  return false;
}

Pointer::Pointer(QWidget* page) : QObject(page), page_(page), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &Pointer::hide);
}

void Pointer::hide() {
  page_->setCursor(QCursor(Qt::CursorShape(Product::measurementCursorShape())));
}

void Pointer::moved() {
  showArrow();
  timer_->start(kArrowShownMs);
}

void Pointer::showArrow() {
  // With the timer stopped the arrow stays, as showCanceling needs; moved() therefore starts the
  // timer only after this call.
  timer_->stop();
  page_->setCursor(Qt::ArrowCursor);
}

void showCanceling(QPushButton* button, QLabel* status, const QString& cancelingText, Pointer& pointer) {
  status->clear();
  button->setText(cancelingText);
  button->setEnabled(false);
  pointer.showArrow();
}

}  // namespace measuringpage
