/*
 * Draws the caption strip, loads the device pictures and places the indicator window for the
 * full-screen display pages. The object keeps no state between calls, so its methods can be called
 * in any order. The picture getters register the library's images themselves before they load one.
 */
#include "display/DisplayMeasurePatchesUtility.h"
#include "common/Pictures.h"

#include "display/DisplayFoundationResources.h"
#include "display/MonitorCalibrationIndicatorWindow.h"

#include <QPainter>
#include <QTextOption>

#include <cmath>

DisplayMeasurePatchesUtility::~DisplayMeasurePatchesUtility() = default;

DisplayMeasurePatchesUtility* DisplayMeasurePatchesUtility::instance() {
  // Allocated once and not deleted, so a pointer taken earlier stays good until the process ends.
  static DisplayMeasurePatchesUtility* const utility = new DisplayMeasurePatchesUtility();
  return utility;
}

QPixmap DisplayMeasurePatchesUtility::captionPixmap(const QString& text) {
  constexpr int kWidth = 282;
  constexpr int kHeight = 34;
  constexpr int kInset = 8;
  QPixmap pixmap(kWidth, kHeight);
  QFont font;
  int height = kHeight;
  {
    // This block ends the probe painter before the pixmap is replaced or painted again, as a
    // pixmap takes one painter at a time.
    QPainter probe(&pixmap);
    font = probe.font();
    font.setPointSize(11);
    probe.setFont(font);
    // A caption that wraps past the usual height (a long text or a longer
    // translation) gets a taller picture instead of losing its last lines.
    const QRectF needed = probe.boundingRect(QRectF(0, kInset, kWidth, 10000), text, QTextOption());
    // Text ending at 51.3 gives 52 + 2 = 54 pixels; text ending at 28 gives 30, so the height
    // stays 34.
    height = qMax(kHeight, int(std::ceil(needed.bottom())) + 2);
  }
  if (height != kHeight)
    pixmap = QPixmap(kWidth, height);
  QPainter painter(&pixmap);
  // A new QPixmap has undefined contents, so all of it is filled before the text is drawn.
  painter.fillRect(pixmap.rect(), QBrush(QColor(100, 100, 100)));
  painter.setPen(QPen(QColor(255, 255, 255)));
  painter.setFont(font);
  painter.drawText(QRectF(0, kInset, pixmap.width(), pixmap.height() - kInset), text, QTextOption());
  painter.end();
  return pixmap;
}

QPixmap DisplayMeasurePatchesUtility::lcdMonitorPixmap() {
  registerDisplayFoundationImages();
  return pictures::pixmap(QStringLiteral(":/LCD_Monitor.png"));
}

QPixmap DisplayMeasurePatchesUtility::lcdMonitorUniformityPixmap() {
  registerDisplayFoundationImages();
  return pictures::pixmap(QStringLiteral(":/LCD_MonitorUniformity.png"));
}

QPixmap DisplayMeasurePatchesUtility::projectorPixmap() {
  registerDisplayFoundationImages();
  return pictures::pixmap(QStringLiteral(":/Projector.png"));
}

void DisplayMeasurePatchesUtility::resetIndicatorPosition(QWidget* indicatorWindow, bool enable) {
  if (!indicatorWindow || !enable)
    return;
  if (auto* window = qobject_cast<MonitorCalibrationIndicatorWindow*>(indicatorWindow))
    window->move(0, 0);
  else
    indicatorWindow->move(0, 0);
}
