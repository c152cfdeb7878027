#include "widgets/HelpOverlayPanel.h"
#include "common/Pictures.h"

#include "widgets/HelpOverlayForms.h"
#include "widgets/WidgetResources.h"

#include <QEasingCurve>
#include <QIcon>
#include <QPushButton>
#include <QPainter>
#include <QPaintEvent>
#include <QPropertyAnimation>
#include <QTimer>

HelpOverlayPanel::HelpOverlayPanel(QWidget* parent, int fullOpacity) : QWidget(parent), full_(fullOpacity) {
  repaintTimer_ = new QTimer(this);
  fade_ = new QPropertyAnimation(this, "opacity", this);
  fade_->setDuration(350);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  connect(repaintTimer_, &QTimer::timeout, this, &HelpOverlayPanel::timesup);
  connect(fade_, &QPropertyAnimation::finished, this, &HelpOverlayPanel::finishAnimation);
}

void HelpOverlayPanel::startFade(int from, int to) {
  fade_->stop();
  opacity_ = from;
  fade_->setStartValue(from);
  fade_->setEndValue(to);
  fade_->start();
  repaintTimer_->start(75);
}

void HelpOverlayPanel::fadeIn() { startFade(0, full_); }

void HelpOverlayPanel::fadeOut() { startFade(full_, 0); }

void HelpOverlayPanel::finishAnimation() {
  repaintTimer_->stop();
  const bool shown = opacity_ > 0;
  setVisible(shown);
  fadeFinished(shown);
}

void HelpOverlayPanel::timesup() { repaint(); }

void HelpOverlayPanel::paintEvent(QPaintEvent* event) {
  const int alpha = opacity_;
  if (alpha != styledAlpha_) {
    styledAlpha_ = alpha;
    setStyleSheet(QStringLiteral("color: rgba( 255, 255, 255, %1)").arg(alpha));
  }
  QPainter painter(this);
  painter.fillRect(event->rect(), QColor(0, 0, 0, qBound(0, alpha, 255)));
  painter.end();
  QWidget::paintEvent(event);
}

void HelpOverlayPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  repaint();
}

namespace helpoverlay {

QPushButton* makeCloseButton(QWidget* parent) {
  registerWidgetImages();
  auto* button = new QPushButton(parent);
  button->setObjectName(QStringLiteral("_closeButton"));
  button->setFixedSize(22, 22);
  button->setFlat(true);
  button->setFont(QFont(QStringLiteral("Arial"), 10));
  button->setStyleSheet(QStringLiteral("close_button"));
  button->setIcon(pictures::icon(QStringLiteral(":/Close-icon-13x13.png")));
  return button;
}

} // namespace helpoverlay
