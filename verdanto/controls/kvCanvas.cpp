#include "kvCanvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

kvCanvas::kvCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void kvCanvas::Event_Open() {
  if (opened_)
    return;
  opened_ = true;
  Open();
}

void kvCanvas::Event_Close() {
  if (!opened_ || closed_)
    return;
  closed_ = true;
  Close();
}

bool kvCanvas::Event_MouseDown(int x, int y) {
  pressTaken_ = MouseDown(x, y);
  return pressTaken_;
}

void kvCanvas::Event_MouseUp(int x, int y) {
  if (!pressTaken_)
    return;
  pressTaken_ = false;
  MouseUp(x, y);
}

void kvCanvas::setTransparent(bool transparent) {
  setAutoFillBackground(!transparent);
  setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
}

void kvCanvas::redraw() {
  ++redraws_;
  update();
}

void kvCanvas::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Event_Open();
}

void kvCanvas::paintEvent(QPaintEvent*) {
  QPainter g(this);
  Paint(g);
}

void kvCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  if (Event_MouseDown(event->pos().x(), event->pos().y()))
    event->accept();
  else
    event->ignore();
}

void kvCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  Event_MouseUp(event->pos().x(), event->pos().y());
}

void kvCanvas::enterEvent(QEvent*) { MouseEnter(); }
void kvCanvas::leaveEvent(QEvent*) { MouseExit(); }

QImage kvTransparentPicture(int width, int height) {
  QImage picture(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
  kvSkinResolution(picture);
  picture.fill(Qt::transparent);
  return picture;
}

void kvSkinResolution(QImage& picture) {
  // 72 dots an inch: the skin's text sizes are in points, and its layouts
  // place text in pixels; here one is the other.
  picture.setDotsPerMeterX(2835);
  picture.setDotsPerMeterY(2835);
}
