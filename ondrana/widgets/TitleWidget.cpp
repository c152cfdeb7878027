#include "TitleWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

TitleWidget::TitleWidget(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("TitleWidget"));
  // The banner's background comes from its owner's style sheet.
  setAttribute(Qt::WA_StyledBackground);
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("deviceImageLabel"));
  picture_->setAlignment(Qt::AlignCenter);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("deviceStatusLabel"));
  QFont font = text_->font();
  font.setPointSize(10);
  font.setBold(true);
  text_->setFont(font);
  text_->setWordWrap(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  layout->addWidget(picture_);
  layout->addWidget(text_, 1);
}

void TitleWidget::setDevice(const QString& picturePath, const QString& text) {
  const QPixmap picture(picturePath);
  if (picture.isNull())
    picture_->clear();
  else
    picture_->setPixmap(picture);
  text_->setText(text);
}

void TitleWidget::setText(const QString& text) { text_->setText(text); }

QString TitleWidget::text() const { return text_->text(); }
