#include "widgets/FittingPictureLabel.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

FittingPictureLabel::FittingPictureLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

namespace {

QSize fittingPictureOwnSize(const QLabel& label) {
  const QPixmap picture = label.pixmap(Qt::ReturnByValue);
  if (picture.isNull())
    return QSize();
  return picture.size() / picture.devicePixelRatioF();
}

} // namespace

QSize FittingPictureLabel::sizeHint() const {
  const QSize own = fittingPictureOwnSize(*this);
  return own.isValid() ? own.boundedTo(maximumSize()) : QLabel::sizeHint();
}

QSize FittingPictureLabel::minimumSizeHint() const {
  const QSize own = fittingPictureOwnSize(*this);
  return own.isValid() ? (own / 3).boundedTo(maximumSize()) : QLabel::minimumSizeHint();
}

QRect FittingPictureLabel::pictureRect() const {
  const QSize own = fittingPictureOwnSize(*this);
  if (!own.isValid())
    return QRect();
  const QRect room = contentsRect();
  const QSize drawn = own.width() <= room.width() && own.height() <= room.height()
                          ? own
                          : own.scaled(room.size(), Qt::KeepAspectRatio);
  return QStyle::alignedRect(layoutDirection(), alignment(), drawn, room);
}

void FittingPictureLabel::paintEvent(QPaintEvent* event) {
  const QPixmap picture = pixmap(Qt::ReturnByValue);
  if (picture.isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(pictureRect(), picture);
}
