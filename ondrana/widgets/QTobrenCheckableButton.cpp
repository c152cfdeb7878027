/*
 * Paints a checkable button from two pictures without calling the base class's drawing, so a
 * button text would not appear. Check state, hover and the lock flag are read afresh on each
 * paint.
 */
#include "widgets/QTobrenCheckableButton.h"

#include "widgets/WidgetResources.h"

#include <QPainter>
#include <QPixmap>

QTobrenCheckableButton::QTobrenCheckableButton(QWidget* parent) : QPushButton(parent) {
  registerWidgetImages();
  setCheckable(true);
  // Makes Qt repaint on mouse enter and leave, which keeps the underMouse() test in paintEvent()
  // current.
  setAttribute(Qt::WA_Hover);
}

void QTobrenCheckableButton::setUseLockIcon(bool use) {
  useLockIcon_ = use;
  repaint();
}

void QTobrenCheckableButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPixmap well(useLockIcon_ ? QStringLiteral(":/Qeg2style/tobrencheckablebutton/Lock-state-well-35x16.png")
                                  : QStringLiteral(":/Qeg2style/tobrencheckablebutton/Switch-well.png"));
  if (!well.isNull())
    painter.drawPixmap(0, 0, well);
  const QPixmap knob(underMouse()
                         ? QStringLiteral(":/Qeg2style/tobrencheckablebutton/Lock-state-button-pushed-14x14.png")
                         : QStringLiteral(":/Qeg2style/tobrencheckablebutton/Lock-state-button-14x14.png"));
  // A knob 14 wide covers x 3 to 16 when unchecked and 19 to 32 when checked.
  if (!knob.isNull())
    painter.drawPixmap(isChecked() ? 19 : 3, 1, knob);
}
