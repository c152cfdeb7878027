#include "widgets/TransmissiveMeasurementsStatusWidget.h"

#include "ui_TransmissiveMeasurementsStatusWidget.h"

#include "widgets/WidgetResources.h"

namespace {
const char* const kGreyText = "color: lightgray";
const char* const kWhiteText = "color: white";
}  // namespace

TransmissiveMeasurementsStatusWidget::TransmissiveMeasurementsStatusWidget(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TransmissiveMeasurementsStatusForm>()) {
  registerWidgetImages();
  ui_->setupUi(this);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(kGreyText));
  ui_->measureAgainBtn->setText(tr("Measure Again"));
}

TransmissiveMeasurementsStatusWidget::~TransmissiveMeasurementsStatusWidget() = default;

void TransmissiveMeasurementsStatusWidget::setUpMeasurementRow(const QString& text) {
  setPictures(QStringLiteral(":/Transmissive/MeasureRowArrow.png"), QStringLiteral(":/Transmissive/MeasureRowArrow_Done.png"),
              QStringLiteral(":/Transmissive/MeasureRow_Good.png"));
  setStatusText(text);
  setNotMeasured();
}

void TransmissiveMeasurementsStatusWidget::setPictures(const QString& pending, const QString& current,
                                                       const QString& done) {
  if (!pending.isEmpty()) pending_ = QPixmap(pending);
  if (!current.isEmpty()) current_ = QPixmap(current);
  if (!done.isEmpty()) done_ = QPixmap(done);
}

void TransmissiveMeasurementsStatusWidget::setStatusText(const QString& text) { ui_->textLabel->setText(text); }

QString TransmissiveMeasurementsStatusWidget::statusText() const { return ui_->textLabel->text(); }

bool TransmissiveMeasurementsStatusWidget::isMeasureAgainVisible() const { return !ui_->measureAgainBtn->isHidden(); }

void TransmissiveMeasurementsStatusWidget::showPicture(const QPixmap& picture) {
  // An empty picture still takes the placeholder text away.
  ui_->iconLabel->clear();
  if (!picture.isNull()) ui_->iconLabel->setPixmap(picture);
}

void TransmissiveMeasurementsStatusWidget::setNotMeasured() {
  showPicture(pending_);
  ui_->iconLabel->setEnabled(false);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(kGreyText));
  ui_->measureAgainBtn->hide();
  adjustSize();
}

void TransmissiveMeasurementsStatusWidget::setCurrent() {
  showPicture(current_);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(kWhiteText));
}

void TransmissiveMeasurementsStatusWidget::setDone(bool done) {
  showPicture(done ? done_ : pending_);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(done ? kWhiteText : kGreyText));
  ui_->measureAgainBtn->setVisible(done);
}

void TransmissiveMeasurementsStatusWidget::setDisabled() {
  showPicture(pending_);
  ui_->iconLabel->setEnabled(false);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(kGreyText));
}

void TransmissiveMeasurementsStatusWidget::showPendingPicture() { showPicture(pending_); }

void TransmissiveMeasurementsStatusWidget::on_measureAgainBtn_clicked() { emit sgMeasurementsStatusBtnClicked(); }
