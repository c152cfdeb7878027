#include "kvCheckButton.h"

#include "GraphicsLibrary.h"

#include <QEvent>
#include <QPainter>

bool kvCheckButton::HasSetup = false;
QImage kvCheckButton::uncheckEnabled;
QImage kvCheckButton::CheckEnabled;
QImage kvCheckButton::CheckHover;
QImage kvCheckButton::UncheckDisabled;
QImage kvCheckButton::CheckDisabled;

kvCheckButton::kvCheckButton(QWidget* parent) : kvCanvas(parent) {}

void kvCheckButton::Setup() {
  const QString group = QStringLiteral("checkbox");
  CheckDisabled = GraphicsLibrary::NamedImage(QStringLiteral("CheckboxDisabledChecked"), group);
  CheckEnabled = GraphicsLibrary::NamedImage(QStringLiteral("CheckboxChecked"), group);
  CheckHover = GraphicsLibrary::NamedImage(QStringLiteral("CheckboxHover"), group);
  UncheckDisabled = GraphicsLibrary::NamedImage(QStringLiteral("CheckboxDisabled"), group);
  uncheckEnabled = GraphicsLibrary::NamedImage(QStringLiteral("Checkbox"), group);
  HasSetup = true;
}

void kvCheckButton::Open() {
  if (!HasSetup)
    Setup();
  backgroundColour_ = setBackgroundColour ? setBackgroundColour() : QColor(0, 0, 0);
  setValue(initialValue ? initialValue() : false);
  emit Startup();
  redraw();
}

void kvCheckButton::setValue(bool value) {
  isChecked_ = value;
  redraw();
  emit Action();
}

void kvCheckButton::setValue(bool value, bool notify) {
  isChecked_ = value;
  redraw();
  if (notify)
    emit Action();
}

QImage kvCheckButton::statePicture() const {
  if (isEnabled()) {
    if (isChecked_)
      return CheckEnabled;
    return mouseIsIn_ ? CheckHover : uncheckEnabled;
  }
  return isChecked_ ? CheckDisabled : UncheckDisabled;
}

void kvCheckButton::Paint(QPainter& g) {
  const QImage picture = statePicture();
  if (!picture.isNull())
    g.drawImage(0, 0, picture);
}

bool kvCheckButton::MouseDown(int x, int y) { return isEnabled() && inside(x, y); }

void kvCheckButton::MouseUp(int x, int y) {
  if (inside(x, y) && isEnabled()) {
    isChecked_ = !isChecked_;
    redraw();
    emit Action();
  }
}

void kvCheckButton::MouseEnter() {
  if (!isEnabled())
    return;
  mouseIsIn_ = true;
  redraw();
}

void kvCheckButton::MouseExit() {
  mouseIsIn_ = false;
  redraw();
}

void kvCheckButton::changeEvent(QEvent* event) {
  // The picture depends on the enabled state; the toolkit repaints on a change.
  if (event->type() == QEvent::EnabledChange)
    update();
  kvCanvas::changeEvent(event);
}
