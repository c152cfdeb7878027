#include "widgets/TransmissiveMeasurementsStatusWidget.h"

#include "ui_TransmissiveMeasurementsStatusWidget.h"

#include "widgets/WidgetResources.h"

#include <QBoxLayout>

#include <algorithm>

namespace {
// The rows stand on the film pages' light panels: the step to come in grey,
// the current and the measured ones in black, both readable there.
const char* const kGreyText = "color: gray";
const char* const kDarkText = "color: black";
// The text's narrowest column: a narrower page wraps it onto more lines
// instead of laying the button over it.
constexpr int kNarrowestText = 140;
}  // namespace

TransmissiveMeasurementsStatusWidget::TransmissiveMeasurementsStatusWidget(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TransmissiveMeasurementsStatusForm>()) {
  registerWidgetImages();
  ui_->setupUi(this);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(kGreyText));
  ui_->textLabel->setMinimumWidth(kNarrowestText);
  ui_->textLabel->setMaximumHeight(QWIDGETSIZE_MAX);
  ui_->textLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
  // The text takes the row's room up to its form width before the gap after
  // the button does.
  if (auto* row = qobject_cast<QBoxLayout*>(layout())) row->setStretchFactor(ui_->textLabel, 1);
  ui_->measureAgainBtn->setText(tr("Measure Again"));
  // As wide as its text with the program style's padding (10 pixels a
  // side) needs, never narrower than the form's button.
  QPushButton* again = ui_->measureAgainBtn;
  again->setFixedWidth(std::max(again->minimumWidth(), again->fontMetrics().horizontalAdvance(again->text()) + 2 * 10 + 12));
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
  ui_->textLabel->setStyleSheet(QString::fromLatin1(kDarkText));
}

void TransmissiveMeasurementsStatusWidget::setDone(bool done) {
  showPicture(done ? done_ : pending_);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(done ? kDarkText : kGreyText));
  ui_->measureAgainBtn->setVisible(done);
}

void TransmissiveMeasurementsStatusWidget::setDisabled() {
  showPicture(pending_);
  ui_->iconLabel->setEnabled(false);
  ui_->textLabel->setStyleSheet(QString::fromLatin1(kGreyText));
}

void TransmissiveMeasurementsStatusWidget::showPendingPicture() { showPicture(pending_); }

void TransmissiveMeasurementsStatusWidget::on_measureAgainBtn_clicked() { emit sgMeasurementsStatusBtnClicked(); }
