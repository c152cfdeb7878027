/*
 * Paints a push button entirely by itself and keeps it moving with two property animations and two
 * 100 ms timers. The setters, slots and timer ticks change plain state fields and ask for a
 * repaint, and paintEvent rebuilds the layers from those fields each time. The check animation
 * writes its steps through setIconCheckSize and the hover animation through setBackColorLimit, so
 * animated and direct changes share one path. The progress wheel and the update wheel have their
 * own flag, counter and timer and may run together, in which case the progress wheel is the one
 * painted.
 */
#include "widgets/KvGlossyButton.h"

#include "widgets/WidgetOpacity.h"

#include "common/ConnectionHelpers.h"
#include "widgets/WidgetResources.h"

#include <QEasingCurve>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>
#include <cmath>

KvGlossyButton::KvGlossyButton(QWidget* parent) : QPushButton(parent) {
  registerWidgetImages();
  // WA_Hover makes Qt send a paint event when the mouse enters or leaves.
  setAttribute(Qt::WA_Hover);
  checkAnimation_ = new QPropertyAnimation(this, "iconCheckSize", this);
  checkAnimation_->setDuration(300);
  checkAnimation_->setStartValue(0.0);
  checkAnimation_->setEndValue(28.0);
  // InBack dips below the start value before it rises to 28, so setIconCheckSize also receives
  // small negative sizes.
  checkAnimation_->setEasingCurve(QEasingCurve::InBack);
  hoverAnimation_ = new QPropertyAnimation(this, "backColorLimit", this);
  hoverAnimation_->setDuration(300);
  hoverAnimation_->setEasingCurve(QEasingCurve::Linear);
  // A new button's check mark grows in its first 300 ms.
  checkAnimation_->start();
}

KvGlossyButton::~KvGlossyButton() {
  // Both animations are also children of the button. Deleting them here takes them off its child
  // list, so QObject's destructor does not delete them again.
  checkAnimation_->stop();
  hoverAnimation_->stop();
  delete checkAnimation_;
  delete hoverAnimation_;
}

void KvGlossyButton::setColor(const QColor& color) {
  color_ = color;
  updateGeometry();
  repaint();
}

void KvGlossyButton::setBackColorLimit(qreal limit) {
  backColorLimit_ = limit;
  repaint();
}

// Called for every step of checkAnimation_. repaint() paints at once instead of waiting for the
// event loop.
void KvGlossyButton::setIconCheckSize(qreal size) {
  iconCheckSize_ = size;
  updateGeometry();
  repaint();
}

void KvGlossyButton::restartCheckAnimation() {
  // start() does nothing on a running animation, so it is stopped first to make the mark grow from
  // 0 again.
  checkAnimation_->stop();
  checkAnimation_->start();
}

void KvGlossyButton::setUseCheck(bool use) {
  // Setting the same value again must not replay the check animation.
  if (use == useCheck_)
    return;
  useCheck_ = use;
  updateGeometry();
  repaint();
  restartCheckAnimation();
}

void KvGlossyButton::setIsGreen(bool green) {
  if (green == isGreen_)
    return;
  isGreen_ = green;
  updateGeometry();
  repaint();
  restartCheckAnimation();
}

// A call during a running turn drops the old timer and begins a full new turn with the counter at
// 0.
void KvGlossyButton::startUpdateTimer(int durationMs) {
  updateWheelRunning_ = true;
  delete updateTimer_;
  updateTimer_ = new QTimer(this);
  assertConnect(updateTimer_, SIGNAL(timeout()), this, SLOT(timesupForUpdateTimer()), Qt::AutoConnection);
  updateTimer_->start(100);
  updateTicks_ = 0;
  updateDuration_ = durationMs;
  repaint();
}

void KvGlossyButton::setShowMetaInfo(bool show) {
  showMetaInfo_ = show;
  repaint();
}

qreal KvGlossyButton::opacity() const { return widgetOpacity(this); }

void KvGlossyButton::setOpacity(qreal opacity) { setWidgetOpacity(this, opacity); }

QSize KvGlossyButton::sizeHint() const {
  if (preferredSize_.width() > 0 && preferredSize_.height() > 0)
    return preferredSize_;
  return QSize(100, 100);
}

// The progress wheel has no end of its own: its tick slot only advances the frame, and this slot
// called with false stops it. A second call with true replaces the timer, so there is never more
// than one.
void KvGlossyButton::onRunProgressTimer(bool run) {
  progressWheelRunning_ = run;
  if (run) {
    delete progressTimer_;
    progressTimer_ = new QTimer(this);
    assertConnect(progressTimer_, SIGNAL(timeout()), this, SLOT(timesupForProgressTimer()), Qt::AutoConnection);
    // The frame is kept: the wheel goes on where it stopped.
    progressTimer_->start(100);
  } else {
    // An empty text also hides the number badge, whatever showMetaInfo_ says.
    metaInfo_.clear();
    if (progressTimer_) {
      progressTimer_->stop();
      delete progressTimer_;
      progressTimer_ = nullptr;
    }
  }
}

void KvGlossyButton::onUpdateMetaInfo(const QString& text) {
  metaInfo_ = text;
  // Painted with the next event loop: the text often arrives while a page
  // is in the middle of replacing what its own scene shows.
  update();
}

// Values from 0 to 100 show the bar and larger ones are cut to 100, so 250 is stored as 100. -1
// hides the bar with a repaint; lower values are stored too, but the bar goes only with the next
// paint.
void KvGlossyButton::onUpdateProgressValue(int value) {
  progressValue_ = value;
  if (value < -1)
    return;
  if (value > 100)
    progressValue_ = 100;
  repaint();
}

void KvGlossyButton::timesupForProgressTimer() {
  // The frame runs from 0 to 11 and wraps: 10 becomes 11, then 11 becomes 0. These are the numbers
  // paintEvent puts into the picture's name.
  progressFrame_ = progressFrame_ <= 10 ? progressFrame_ + 1 : 0;
  repaint();
}

void KvGlossyButton::timesupForUpdateTimer() {
  // The test comes before the count. For a duration of 300 the ticks see 0, 100, 200 and 300, none
  // above 300, and count up to 4; the fifth sees 400 and ends the wheel.
  if (updateTicks_ * 100 > updateDuration_) {
    updateTicks_ = 0;
    updateWheelRunning_ = false;
    if (updateTimer_) {
      updateTimer_->stop();
      // Called from the timer's own signal: deleted once it has returned.
      updateTimer_->deleteLater();
      updateTimer_ = nullptr;
    }
  } else {
    ++updateTicks_;
  }
  repaint();
}

void KvGlossyButton::hover(bool entering) {
  if (!doMouseHover_)
    return;
  // Only a button already dimmed by an effect changes: 0.7 under the mouse, 0.5 without it. One at
  // exactly 1.0 keeps its full opacity and sends no signal.
  if (graphicsEffect() && opacity() != 1.0) {
    const qreal dimmed = entering ? 0.7 : 0.5;
    setOpacity(dimmed);
    emit sgOpacityChanged(this, dimmed);
  }
  // No start value is set, so the animation begins at the current backColorLimit. Leaving when it
  // has reached 0.4 runs from 0.4 to 0 without a jump.
  hoverAnimation_->stop();
  hoverAnimation_->setEndValue(entering ? 1.0 : 0.0);
  hoverAnimation_->start();
}

void KvGlossyButton::enterEvent(QEvent* event) {
  hover(true);
  QPushButton::enterEvent(event);
}

void KvGlossyButton::leaveEvent(QEvent* event) {
  hover(false);
  QPushButton::leaveEvent(event);
}

void KvGlossyButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = width();
  const qreal h = height();

  // 1. The base: the filled rectangle with its text, or the icon.
  if (icon().isNull()) {
    QPainterPath path;
    // Both corner radii come from the width: a button of 100 by 100 gets a rectangle of 84 by 84
    // at (8, 8) with radius 10.
    path.addRoundedRect(QRectF(8, 8, w - 16, h - 16), w / 10, w / 10, Qt::AbsoluteSize);
    painter.fillPath(path, color_);
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // Dark fills get white text, light ones black. The pen stays set and later outlines the
    // progress bar; with an icon that outline uses the painter's default pen.
    painter.setPen(color_.lightness() < 100 ? Qt::white : Qt::black);
    if (!text().isEmpty())
      painter.drawText(rect(), Qt::AlignCenter, text());
  } else {
    const QPixmap pixmap = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    // An icon may deliver a pixmap smaller than iconSize(), so it is centred by its real size.
    const int pw = pixmap.width();
    const int ph = pixmap.height();
    if (text().isEmpty())
      painter.drawPixmap(int((w - pw) * 0.5), int((h - ph) * 0.5), pixmap);
    else  // centred on the first sixth of the width, the text left out
      painter.drawPixmap(int(w / 6 - std::floor(pw / 2.0) + 8), int((h - ph) * 0.5), pixmap);
  }

  // 2. At most one overlay.
  if (progressWheelRunning_) {
    const QImage wheel(QStringLiteral(":/Qeg2style/glossybutton/spinwheel/progressImage_%1.png").arg(progressFrame_));
    if (!wheel.isNull())
      painter.drawImage(8, 8, wheel);
  } else if (updateWheelRunning_) {
    // Six pictures, numbered from 1: tick 0 shows image1, tick 5 image6 and tick 6 image1 again.
    const QImage wheel(QStringLiteral(":/Qeg2style/glossybutton/updatewheel/image%1.png").arg(updateTicks_ % 6 + 1));
    if (!wheel.isNull())
      painter.drawImage(int(w - wheel.width()), int(h - wheel.height()), wheel);
  } else if (useCheck_ && isGreen_) {
    const QImage check(QStringLiteral(":/glossycheckgreen.png"));
    // The mark grows around a centre 14 pixels in from the right and bottom edges. At the full
    // size of 28 it starts at w - 28 and just reaches the corner.
    const qreal s = iconCheckSize_;
    if (!check.isNull())
      painter.drawImage(QRect(int(w - s / 2 - 14), int(h - s / 2 - 14), int(s), int(s)), check, check.rect(),
                        Qt::DiffuseAlphaDither);
  }

  // 3. The progress bar, outlined with the pen the painter holds now.
  if (progressValue_ >= 0 && progressValue_ <= 100) {
    QLinearGradient track(0, 68, 0, 76);
    track.setColorAt(0, QColor(128, 128, 128));
    track.setColorAt(0.5, Qt::white);
    track.setColorAt(1, Qt::white);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(10, 68, 60, 8), 3, 3);
    // The two colours change between 0.49 and 0.51, which gives a nearly hard line across the bar.
    QLinearGradient bar(0, 68, 0, 76);
    bar.setColorAt(0, QColor(153, 174, 230));
    bar.setColorAt(0.49, QColor(153, 174, 230));
    bar.setColorAt(0.51, QColor(74, 95, 218));
    bar.setColorAt(1, QColor(74, 95, 218));
    painter.setBrush(bar);
    // Multiplied before dividing, all in integers: 50 gives 30 of the 60 pixels, and 1 still gives
    // 0.
    painter.drawRoundedRect(QRectF(10, 68, int(progressValue_ * 60 / 100), 10), 3, 3);
  }

  // 4. The number badge.
  if (showMetaInfo_ && !metaInfo_.isEmpty()) {
    painter.setPen(QColor(250, 250, 250));
    const QImage badge(QStringLiteral(":/Qeg2style/glossybutton/Number-Badge-5-44x18.png"));
    if (!badge.isNull())
      painter.drawImage(43, 0, badge);
    const QRect area(43, 0, badge.width(), badge.height());
    // A long count (a patch set of thousands) is drawn smaller rather than
    // cut off at the badge's ends.
    const int room = area.width() - 6;
    const qreal wide = QFontMetricsF(painter.font()).horizontalAdvance(metaInfo_);
    // Without a badge picture the area is empty and room is -6, so the font is left alone. With a
    // room of 38 and a text 76 wide the scale is 0.5, and 12 points become 6.
    if (room > 0 && wide > room) {
      QFont font = painter.font();
      const qreal scale = room / wide;
      // A QFont is sized in points or in pixels, and the unused one reads -1, so the one in use is
      // scaled.
      if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(5.0, font.pointSizeF() * scale));
      else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(7, static_cast<int>(font.pixelSize() * scale)));
      painter.setFont(font);
    }
    painter.drawText(area, Qt::AlignCenter, metaInfo_);
  }
}
