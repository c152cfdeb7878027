#include "widgets/ElidingLabel.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

QString ElidingLabel::shownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidingLabel::isElided() const { return shownText() != text(); }

QSize ElidingLabel::minimumSizeHint() const {
  const QSize base = QLabel::minimumSizeHint();
  return {fontMetrics().horizontalAdvance(QStringLiteral("M…")), base.height()};
}

void ElidingLabel::paintEvent(QPaintEvent*) {
  // A new text is painted before anything else learns of it.
  updateToolTip();
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                        foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  updateToolTip();
}

void ElidingLabel::updateToolTip() {
  const QString tip = isElided() ? text() : QString();
  if (toolTip() != tip)
    setToolTip(tip);
}
