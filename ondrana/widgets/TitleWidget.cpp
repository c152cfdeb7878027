/*
 * Shows the state of an instrument as a coloured strip with a picture and a text.
 * showInstrumentState() picks one of three states, and each state sets a look, meaning picture and
 * style sheet together, and then its text. A look leaves the text alone, so setting only the look
 * keeps the old wording. Missing connection and missing calibration share one look and differ only
 * in their text.
 */
#include "widgets/TitleWidget.h"

#include "ui_TitleWidget.h"

#include "widgets/InstrumentWidgetResources.h"
#include "common/LabelPicture.h"

#include <QLabel>
#include <QPixmap>

TitleWidget::TitleWidget(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TitleWidgetForm>()) {
  // Runs before setupUi() so that the images are registered by the time the form or a look loads
  // one.
  registerInstrumentWidgetImages();
  const QString name = objectName();
  ui_->setupUi(this);
  // setupUi names the widget after the form; a name given before stays.
  if (!name.isEmpty()) setObjectName(name);
  // The banner's background comes from its style sheet.
  setAttribute(Qt::WA_StyledBackground);
  // It only shows: no mouse or key reaches it, its picture drawn disabled.
  setEnabled(false);
}

// Defined here because the unique_ptr needs the complete form type to delete it, and the header
// only forward-declares that type.
TitleWidget::~TitleWidget() = default;

QLabel* TitleWidget::pictureLabel() const { return ui_->iconLabel; }
QLabel* TitleWidget::textLabel() const { return ui_->textLabel; }

void TitleWidget::setDevicePicture(const QString& picturePath) {
  showLabelPicture(ui_->iconLabel, QPixmap(picturePath));
}

void TitleWidget::setDevice(const QString& picturePath, const QString& text) {
  setDevicePicture(picturePath);
  setStatusText(text);
}

void TitleWidget::setStatusText(const QString& text) { ui_->textLabel->setText(text); }

QString TitleWidget::text() const { return ui_->textLabel->text(); }

// The static string is built on the first call and lives until the program ends, so callers may
// keep the reference.
const QString& TitleWidget::notReadyStyleSheet() {
  static const QString sheet =
      QStringLiteral("QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}");
  return sheet;
}

const QString& TitleWidget::readyStyleSheet() {
  static const QString sheet =
      QStringLiteral("QWidget { background-color : rgb(55,132,233); color : white;border-radius: 5px;}");
  return sheet;
}

const QString& TitleWidget::doneStyleSheet() {
  static const QString sheet =
      QStringLiteral("QWidget { background-color : rgb(31,216,138); color : black;border-radius: 5px;}");
  return sheet;
}

void TitleWidget::setNotReadyLook() {
  setDevicePicture(TitleWidget::notConnectedPicture());
  // The new sheet replaces the previous one as a whole. Its QWidget selector also matches the two
  // labels, which therefore take the same colours.
  setStyleSheet(notReadyStyleSheet());
}

void TitleWidget::setReadyLook() {
  setDevicePicture(TitleWidget::connectedPicture());
  setStyleSheet(readyStyleSheet());
}

void TitleWidget::showNotConnected(const QString& instrumentName) {
  setNotReadyLook();
  setStatusText(tr("%1 not connected").arg(instrumentName));
}

void TitleWidget::showReadyToMeasure(const QString& instrumentName) {
  setReadyLook();
  setStatusText(tr("%1 connected. Ready to measure.").arg(instrumentName));
}

void TitleWidget::showCalibrationNeeded(const QString& instrumentName) {
  setNotReadyLook();
  setStatusText(tr("%1 connected. Calibration needed.").arg(instrumentName));
}

// The connection is tested first, so calibrated has no effect while the instrument is
// disconnected.
void TitleWidget::showInstrumentState(const QString& instrumentName, bool connected, bool calibrated) {
  if (!connected)
    showNotConnected(instrumentName);
  else if (calibrated)
    showReadyToMeasure(instrumentName);
  else
    showCalibrationNeeded(instrumentName);
}

const QString& TitleWidget::connectedPicture() {
  static const QString picture = QStringLiteral(":/Transmissive/InstrumentStatus_Connected.png");
  return picture;
}

const QString& TitleWidget::notConnectedPicture() {
  static const QString picture = QStringLiteral(":/Transmissive/InstrumentStatus_NotConnected.png");
  return picture;
}
