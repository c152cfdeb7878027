/*
 * Darkens the rectangle it is given with a translucent layer that can also show a ring of wait
 * bars. Each fade drives the opacity property, and its end decides what follows: above zero the
 * ring's timer restarts, at zero the widget shrinks to nothing and the timer stops. Drops are
 * accepted and re-emitted for others to handle.
 */
#include "widgets/WidgetMask.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "widgets/WidgetResources.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QVBoxLayout>

WidgetMask::WidgetMask(QWidget* parent) : QWidget(parent), timer_(this), fade_(this) {
  fade_.setTargetObject(this);
  // Must match the declared property name, since each animation frame reaches setOpacity through
  // it.
  fade_.setPropertyName("opacity");
  fade_.setDuration(250);
  fade_.setEasingCurve(QEasingCurve::OutCubic);
  assertConnect(&fade_, SIGNAL(finished()), this, SLOT(finishAnimation()), Qt::AutoConnection);
  assertConnect(&timer_, SIGNAL(timeout()), this, SLOT(timesup()), Qt::AutoConnection);
  timer_.start(75);
  setAcceptDrops(true);
}

void WidgetMask::setOpacity(int opacity) {
  opacity_ = opacity;
  repaint();
}

void WidgetMask::fadeIn(const QRect& rect) {
  setGeometry(rect);
  raise();
  // No start value is set, so a stopped animation begins from the current opacity.
  fade_.setEndValue(150);
  fade_.start();
}

void WidgetMask::fadeOut() {
  fade_.setEndValue(0);
  fade_.start();
}

void WidgetMask::finishAnimation() {
  if (opacity_ > 0) {
    step_ = 0;
    timer_.start(75);
  } else {
    // Not hidden: the empty geometry takes it out of the way.
    setGeometry(QRect(0, 0, 0, 0));
    timer_.stop();
  }
}

void WidgetMask::timesup() {
  step_ = step_ < barCount_ ? step_ + 1 : 1;
  repaint();
}

int WidgetMask::barGrey(int bar, int step, int barCount) {
  // Bar step + 1 is white and the bars before it darken one by one: of 16 bars at step 1, bar 2
  // gives 255, bar 1 gives 240 and bar 3, the end of the tail, 16. Adding barCount keeps the
  // dividend positive for bars below barCount.
  const int d = ((barCount + step - bar + 1) % barCount) * 255 / barCount;
  return 255 - d;
}

void WidgetMask::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, QColor(0, 0, 0, opacity_));
  // Also keeps a zero barCount_ away from the divisions below.
  if (!showWaitCursor_ || barCount_ <= 0)
    return;
  painter.translate(area.center());
  for (int i = 0; i < barCount_; ++i) {
    const int grey = barGrey(i, step_, barCount_);
    painter.fillRect(QRect(QPoint(-3, -45), QPoint(2, -21)), QColor(grey, grey, grey));
    painter.rotate(360.0 / barCount_);
  }
}

void WidgetMask::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

// The event lives only during this call, so receivers need a direct connection.
void WidgetMask::dropEvent(QDropEvent* event) { emit sgDropFile(event); }

WidgetTopLabel::WidgetTopLabel(QWidget* parent) : QLabel(parent) {
  registerWidgetImages();
  setObjectName(QStringLiteral("widgetTop"));
  setAcceptDrops(true);
  const QPixmap guide(Product::styleResourcePrefix() +
                      QStringLiteral("Brisk-Mode-Guide-90-104x104.png"));
  if (!guide.isNull())
    setPixmap(guide);
}

void WidgetTopLabel::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void WidgetTopLabel::dropEvent(QDropEvent* event) { emit sgDropFile(event); }

ClickableWidget::ClickableWidget(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ClickableWidget"));
  setStyleSheet(QString());
  setWindowTitle(tr("Form"));
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget(this);
  inner->setObjectName(QStringLiteral("widget"));
  layout->addWidget(inner);
}

// Neither button nor position is checked, so a right-button release also reports a click.
void ClickableWidget::mouseReleaseEvent(QMouseEvent*) { emit sgClicked(); }
