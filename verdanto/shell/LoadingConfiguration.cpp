/*
 * Shows a borderless message window with a turning wheel until closeFirstOpen closes it. The
 * constructor lays out the label and wheel and shows the window; a timer advances the wheel's
 * step, and each repaint derives the spokes from it. Both need a running event loop, so the wheel
 * stands still during blocking work.
 */
#include "LoadingConfiguration.h"

#include "Localize.h"
#include "Utilities.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  connect(timer_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % 12;
    update();
  });
  timer_->start(80);
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(width() / 2.0, height() / 2.0);
  const double r = std::min(width(), height()) / 2.0;
  for (int i = 0; i < 12; ++i) {
    QColor c(60, 60, 60);
    // The remainder is the spoke's place in the fading trail; adding 12 keeps it non-negative. At
    // step_ 3, spoke 3 gets 0 and alpha 0.15, spoke 2 gets 11 and alpha 1.0, so the dark head
    // moves clockwise.
    c.setAlphaF(0.15 + 0.85 * ((12 + i - step_) % 12) / 11.0);
    p.setPen(QPen(c, std::max(1.5, r / 4.5), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -r * 0.45), QPointF(0, -r * 0.9));
    p.rotate(30);
  }
}

LoadingConfiguration::LoadingConfiguration() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  // Numbered when shown, so the window list keeps the order of opening.
  Utilities::trackWindows();
  // Closing also deletes the window, so it must be created with new and not used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(385, 152);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(20, 28, 345, 68);
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setWordWrap(true);
  label1_->setTextInteractionFlags(Qt::NoTextInteraction);
  label1_->setAttribute(Qt::WA_TranslucentBackground);
  label1_->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  // The catalogue separates the lines with carriage returns.
  QString text = Localize::klLoadingconfiguration();
  // The two-character pair is replaced first; otherwise it would become two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  label1_->setText(text);
  progressWheel1_ = new ProgressWheel(this);
  progressWheel1_->setObjectName(QStringLiteral("ProgressWheel1"));
  progressWheel1_->setGeometry(185, 116, 16, 16);
  show();
  update();
}

bool LoadingConfiguration::closeFirstOpen() {
  for (QWidget* w : Utilities::openWindows()) {
    if (auto* loading = qobject_cast<LoadingConfiguration*>(w)) {
      loading->close();
      return true;
    }
  }
  return false;
}
