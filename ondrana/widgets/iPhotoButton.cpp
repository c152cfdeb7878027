/*
 * Stacks a picture label over a caption and turns left-button events into a click signal. A press
 * shows the pressed picture; the release restores the normal one, settles the toggled state and
 * the labels' styles, then emits the signal. Both constructors build the labels through setupForm,
 * which the other methods rely on.
 */
#include "widgets/iPhotoButton.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

iPhotoButton::iPhotoButton(QWidget* parent) : QWidget(parent) { setupForm(); }

iPhotoButton::iPhotoButton(QWidget* parent, const QString& normalPicture, const QString& pressedPicture,
                           const QString& text, bool toggleable)
    : QWidget(parent), pressed_(pressedPicture), normal_(normalPicture), toggleable_(toggleable) {
  // Has to come first, as it creates the labels used below; its placeholder texts and 12px caption
  // font are then replaced.
  setupForm();
  text_->setText(text);
  image_->setPixmap(normal_);
  image_->setStyleSheet(QString());
  text_->setStyleSheet(QStringLiteral("font: 10px;"));
}

void iPhotoButton::setupForm() {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("iPhotoButton"));
  resize(400, 300);
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  image_ = new QLabel(this);
  image_->setObjectName(QStringLiteral("lblImg"));
  image_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  image_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("lblTxt"));
  text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font = text_->font();
  font.setBold(false);
  font.setWeight(QFont::Normal);
  text_->setFont(font);
  text_->setStyleSheet(QStringLiteral("font: 12px;"));
  layout->addWidget(image_);
  layout->addWidget(text_);
  layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
  setWindowTitle(tr("JaskelWidget"));
  // A placeholder: QLabel drops its text once a pixmap is set.
  image_->setText(tr("IMAGE"));
  text_->setText(tr("Text"));
  QMetaObject::connectSlotsByName(this);
}

void iPhotoButton::setImage(const QString& path) {
  normal_ = QPixmap(path);
  image_->setPixmap(normal_);
}

void iPhotoButton::setPressedImage(const QString& path) { pressed_ = QPixmap(path); }

void iPhotoButton::setText(const QString& text) { text_->setText(text); }

void iPhotoButton::setToggleable(bool toggleable) { toggleable_ = toggleable; }

// Turning it on only records the state and leaves the look alone; turning it off also resets both
// styles, with a 9px caption rather than the 10px a release sets.
void iPhotoButton::setToggled(bool toggled) {
  toggled_ = toggled;
  if (!toggled) {
    text_->setStyleSheet(QStringLiteral("font: 9px;"));
    image_->setStyleSheet(QString());
  }
}

void iPhotoButton::click(QWidget* button) {
  if (!button)
    return;
  QMouseEvent release(QEvent::MouseButtonRelease, button->pos(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Calls the handler directly, without event filters; other widgets get the event synchronously,
  // so it can live on the stack. No press is simulated in either case.
  if (auto* photo = qobject_cast<iPhotoButton*>(button))
    photo->mouseReleaseEvent(&release);
  else
    QApplication::sendEvent(button, &release);
}

void iPhotoButton::mousePressEvent(QMouseEvent* event) {
  // Other buttons are dropped with the event still accepted, so the parent does not see them.
  if (event->button() != Qt::LeftButton)
    return;
  image_->setPixmap(pressed_);
}

void iPhotoButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  image_->setPixmap(normal_);
  // A button that is not toggleable takes this branch every time. A toggleable one alternates: the
  // first release sets toggled_, the second clears it.
  if (!toggleable_ || toggled_) {
    image_->setStyleSheet(QString());
    text_->setStyleSheet(QStringLiteral("font: 10px;"));
    toggled_ = false;
  } else {
    image_->setStyleSheet(QStringLiteral("imgReleased"));
    text_->setStyleSheet(QStringLiteral("txtReleased"));
    toggled_ = true;
  }
  // Emitted last, so a directly connected slot that asks isToggled gets the new state.
  emit sgClicked();
}

void iPhotoButton::mouseDoubleClickEvent(QMouseEvent* event) { mouseReleaseEvent(event); }
