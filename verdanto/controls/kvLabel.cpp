#include "kvLabel.h"

#include "Preferences.h"

bool kvLabel::hasSetup = false;
QString kvLabel::Font;
qint64 kvLabel::Font_Size = 0;

kvLabel::kvLabel(QWidget* parent) : QLabel(parent) {}
kvLabel::kvLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

kvLabel* kvLabel::white(const QString& text, QWidget* parent, const QRect& geometry, bool bold) {
  auto* label = new kvLabel(text, parent);
  if (!geometry.isNull())
    label->setGeometry(geometry);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAutoFillBackground(false);
  label->setFocusPolicy(Qt::NoFocus);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

void kvLabel::Setup() {
  Font = Preferences::gui().StringValue(QStringLiteral("uitextfont"));
  Font_Size = Preferences::gui().IntegerValue(QStringLiteral("uitextsize"));
  hasSetup = true;
}

void kvLabel::Event_Open() {
  if (opened_)
    return;
  opened_ = true;
  setFont(skinFont(font()));
}

QFont kvLabel::skinFont(QFont base) {
  if (!hasSetup)
    Setup();
  base.setFamily(Font);
  // A size of 0 (a missing key) cannot be set on a font; the base keeps its own.
  // The skin's sizes are in points of 72 to the inch, a point a pixel, as the
  // other skinned controls draw their text; the screen's own resolution would
  // make text larger than the places the layouts give it.
  if (Font_Size > 0)
    base.setPixelSize(int(Font_Size));
  return base;
}

void kvLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  Event_Open();
}
