#include "display/DisplayMeasurePatchesUtility.h"
#include "common/Pictures.h"

#include "display/DisplayFoundationResources.h"
#include "display/MonitorCalibrationIndicatorWindow.h"

#include <QPainter>
#include <QTextOption>

DisplayMeasurePatchesUtility::~DisplayMeasurePatchesUtility() = default;

DisplayMeasurePatchesUtility* DisplayMeasurePatchesUtility::instance() {
  static DisplayMeasurePatchesUtility* const utility = new DisplayMeasurePatchesUtility();
  return utility;
}

QPixmap DisplayMeasurePatchesUtility::captionPixmap(const QString& text) {
  QPixmap pixmap(282, 34);
  QPainter painter(&pixmap);
  painter.fillRect(pixmap.rect(), QBrush(QColor(100, 100, 100)));
  painter.setPen(QPen(QColor(255, 255, 255)));
  QFont font = painter.font();
  font.setPointSize(11);
  painter.setFont(font);
  painter.drawText(QRectF(0, 8, pixmap.width(), pixmap.height() - 8), text, QTextOption());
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
