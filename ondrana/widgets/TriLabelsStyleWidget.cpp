/*
 * Builds a row of three labels and shows the tile's selected state through the right label's
 * picture and the frame's style sheet. The constructor fills in placeholder texts and then applies
 * the unselected state; the owner supplies the real content afterwards. A mouse press goes out as
 * a signal carrying the tile itself and changes nothing here, so the look follows only when
 * setSelected is called.
 */
#include "widgets/TriLabelsStyleWidget.h"
#include "common/Pictures.h"

#include "common/LabelPicture.h"
#include "widgets/WidgetResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

namespace {

// A fresh item for each call, because the layout takes ownership of what it is given and deletes
// it. The four expanding spacers share the spare width around the labels.
QSpacerItem* tileSpacer() { return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum); }

} // namespace

TriLabelsStyleWidget::TriLabelsStyleWidget(QWidget* parent) : QFrame(parent) {
  registerWidgetImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("TriLabelsStyleWidget"));
  setStyleSheet(QString());
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName(QStringLiteral("horizontalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  leftLabel_ = new QLabel(this);
  leftLabel_->setObjectName(QStringLiteral("leftLabel"));
  centralLabel_ = new QLabel(this);
  centralLabel_->setObjectName(QStringLiteral("centralLabel"));
  rightLabel_ = new QLabel(this);
  rightLabel_->setObjectName(QStringLiteral("rightLabel"));
  rightLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addItem(tileSpacer());
  layout->addWidget(leftLabel_);
  layout->addItem(tileSpacer());
  layout->addWidget(centralLabel_);
  layout->addItem(tileSpacer());
  layout->addWidget(rightLabel_);
  layout->addItem(tileSpacer());
  retranslate();
  setFocusPolicy(Qt::TabFocus);
  // Runs after retranslate, since it also takes the placeholder text off the right label.
  setSelected(false);
}

void TriLabelsStyleWidget::retranslate() {
  leftLabel_->setText(tr("LeftIcon"));
  centralLabel_->setText(tr("TextLabel"));
  rightLabel_->setText(tr("TextLabel"));
}

// There is no early return for an unchanged state, so calling it again with true puts the tick
// back after setContent has cleared it. The style sheets name no selector and therefore reach the
// child labels as well as the frame.
void TriLabelsStyleWidget::setSelected(bool selected) {
  selected_ = selected;
  // A label shows either a text or a picture: the text goes first.
  rightLabel_->setText(QString());
  if (selected) {
    rightLabel_->setPixmap(pictures::pixmap(QStringLiteral(":/Transmissive/MeasureRow_Good.png")));
    setStyleSheet(QStringLiteral("background-color:rgb(72, 128, 230); border-radius: 14px"));
  } else {
    rightLabel_->clear();
    setStyleSheet(QStringLiteral("background-color:rgb(121, 121, 121); border-radius: 14px"));
  }
}

// Leaves selected_ and the background as they are; only the labels change.
void TriLabelsStyleWidget::setContent(const QString& iconPath, const QString& text) {
  setLeftIcon(iconPath);
  setCentralText(text);
  setRightIcon(QString());
}

void TriLabelsStyleWidget::setLeftIcon(const QString& path) { showLabelPicture(leftLabel_, QPixmap(path)); }

void TriLabelsStyleWidget::setCentralText(const QString& text) { centralLabel_->setText(text); }

void TriLabelsStyleWidget::setRightIcon(const QString& path) { showLabelPicture(rightLabel_, QPixmap(path)); }

void TriLabelsStyleWidget::mousePressEvent(QMouseEvent*) { emit sgSelected(this); }

void TriLabelsStyleWidget::changeEvent(QEvent* event) {
  // The placeholder texts are not put back on a language change: by then
  // the owner has replaced them with its own content.
  QFrame::changeEvent(event);
}
