/*
 * Makes the step labels, keeping "reached" in the label's palette and "current" in its font rather
 * than in fields. Both constructors go through shape(), which starts index 0 as reached and
 * current and any other index as neither.
 */
#include "theStep.h"

#include "Localize.h"

theStep::theStep(int index, QWidget* parent) : kvLabel(parent), index_(index) { shape(); }

theStep::theStep(QWidget* parent) : kvLabel(parent), index_(0) {
  shape();
  setText(Localize::klPlacePage());
  setGeometry(7, 25, 118, 20);
  setReached(true);
  setCurrent(true);
}

void theStep::shape() {
  setObjectName(QStringLiteral("theStep"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setWordWrap(false);
  setReached(index_ == 0);
  setCurrent(index_ == 0);
}

void theStep::setReached(bool reached) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, reached ? QColor(255, 255, 255) : QColor(0, 0, 0));
  setPalette(p);
}

QColor theStep::TextColor() const { return palette().color(QPalette::WindowText); }

void theStep::setCurrent(bool current) {
  QFont f = font();
  f.setBold(current);
  setFont(f);
}
