#include "TransmissiveMeasurementsStatusWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TransmissiveMeasurementsStatusWidget::TransmissiveMeasurementsStatusWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("statusPicture"));
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("statusText"));
  measureAgain_ = new QPushButton(tr("Measure Again"), this);
  measureAgain_->setObjectName(QStringLiteral("measureAgainButton"));
  layout->addWidget(picture_);
  layout->addWidget(text_, 1);
  layout->addWidget(measureAgain_);
  connect(measureAgain_, &QPushButton::clicked, this, &TransmissiveMeasurementsStatusWidget::sgMeasurementsStatusBtnClicked);
  setNotMeasured();
}

void TransmissiveMeasurementsStatusWidget::loadPictures(const QString& notMeasured, const QString& measured,
                                                        const QString& active) {
  if (!notMeasured.isEmpty()) notMeasured_ = QPixmap(notMeasured);
  if (!measured.isEmpty()) measured_ = QPixmap(measured);
  if (!active.isEmpty()) active_ = QPixmap(active);
}

void TransmissiveMeasurementsStatusWidget::showLook(const QPixmap& picture, const QString& textStyle, bool button) {
  picture_->setPixmap(picture);
  text_->setStyleSheet(textStyle);
  measureAgain_->setVisible(button);
}

void TransmissiveMeasurementsStatusWidget::setActive(bool active) {
  if (active)
    showLook(active_, QStringLiteral("color: white"), true);
  else
    showLook(notMeasured_, QStringLiteral("color: lightgray"), false);
}

void TransmissiveMeasurementsStatusWidget::setMeasured() { showLook(measured_, QStringLiteral("color: white"), false); }

void TransmissiveMeasurementsStatusWidget::setNotMeasured() {
  showLook(notMeasured_, QStringLiteral("color: lightgray"), false);
  adjustSize();
}

void TransmissiveMeasurementsStatusWidget::setText(const QString& text) { text_->setText(text); }

QString TransmissiveMeasurementsStatusWidget::text() const { return text_->text(); }

bool TransmissiveMeasurementsStatusWidget::isMeasureAgainVisible() const { return !measureAgain_->isHidden(); }
