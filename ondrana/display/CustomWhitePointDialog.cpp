/*
 * Lays out the white-point dialog, marks the entered x, y on the chromaticity diagram and reports
 * the choice by signal. Finishing an edit in either coordinate field rereads both and repaints the
 * marker on a fresh copy of the diagram. OK leads to accept, which reads the fields again, emits
 * the signal for the checked radio button and closes the dialog.
 */
#include "display/CustomWhitePointDialog.h"
#include "common/Pictures.h"

#include "widgets/ChromaticityImages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace {

const char* const kDiagram = ":/ShoeSole.png";
// Pixels of the diagram per unit of x and of y, and the pixel of x, y = 0.
constexpr double kPixelsPerX = 466.6666666666667;
constexpr double kPixelsPerY = 618.8888888888889;
constexpr int kOriginX = 31;
constexpr int kOriginY = 619;

}  // namespace

void CustomWhitePointDialogForm::setupUi(QDialog* dialog) {
  auto* layout = new QHBoxLayout(dialog);
  shoeSoleLabel = new QLabel(dialog);
  shoeSoleLabel->setObjectName(QStringLiteral("_shoeSoleLabel"));
  // The label stretches the picture to its own size, while the marker is painted in the picture's
  // own pixels, so the scale constants do not depend on the label's size.
  shoeSoleLabel->setScaledContents(true);
  shoeSoleLabel->setMaximumSize(350, 450);
  shoeSoleLabel->setPixmap(pictures::pixmap(QString::fromLatin1(kDiagram)));
  layout->addWidget(shoeSoleLabel);

  auto* fields = new QGridLayout;
  rbColorTemp = new QRadioButton(dialog);
  rbColorTemp->setObjectName(QStringLiteral("rbColorTemp"));
  rbColorTemp->setChecked(true);
  lEditColorTemp = new QLineEdit(dialog);
  lEditColorTemp->setObjectName(QStringLiteral("lEditColorTemp"));
  lEditColorTemp->setText(QStringLiteral("5502"));
  lEditColorTemp->setInputMethodHints(Qt::ImhDigitsOnly);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  rbXy = new QRadioButton(dialog);
  rbXy->setObjectName(QStringLiteral("rbXy"));
  lEditX = new QLineEdit(dialog);
  lEditX->setObjectName(QStringLiteral("lEditX"));
  lEditX->setText(QStringLiteral("0.332"));
  lEditX->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  label_2 = new QLabel(dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  lEditY = new QLineEdit(dialog);
  lEditY->setObjectName(QStringLiteral("lEditY"));
  lEditY->setText(QStringLiteral("0.347"));
  lEditY->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Each choice on its own line with its fields below it: beside the
  // diagram at the dialog's smallest size, one line of both is too wide.
  const int numberWidth = lEditX->fontMetrics().horizontalAdvance(QStringLiteral("0.00000")) + 12;
  for (QLineEdit* edit : {lEditColorTemp, lEditX, lEditY})
    edit->setMinimumWidth(numberWidth);
  fields->addWidget(rbColorTemp, 0, 0, 1, 4);
  fields->addWidget(lEditColorTemp, 1, 1);
  fields->addWidget(label, 1, 2, 1, 2);
  fields->addWidget(rbXy, 2, 0, 1, 4);
  fields->addWidget(lEditX, 3, 1);
  fields->addWidget(label_2, 3, 2);
  fields->addWidget(lEditY, 3, 3);
  // The radio buttons start in column 0 and the fields in column 1, so this width indents the
  // fields. The stretch in column 4 and row 4 takes the spare space and keeps the buttons at the
  // bottom.
  fields->setColumnMinimumWidth(0, 16);
  fields->setColumnStretch(4, 1);
  fields->setRowStretch(4, 1);
  buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  fields->addWidget(buttonBox, 5, 0, 1, 5);
  layout->addLayout(fields, 1);
  retranslateUi(dialog);
  // QDialog::accept is virtual, so OK runs the override in CustomWhitePointDialog.
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void CustomWhitePointDialogForm::retranslateUi(QDialog* dialog) {
  const char* context = "CustomWhitePointDialogForm";
  dialog->setWindowTitle(QCoreApplication::translate(context, "Dialog"));
  rbColorTemp->setText(QCoreApplication::translate(context, "Color Temperature: "));
  label->setText(QCoreApplication::translate(context, "K  Daylight"));
  rbXy->setText(QCoreApplication::translate(context, "CIE xy Coordinates:   x"));
  label_2->setText(QCoreApplication::translate(context, "   y"));
}

CustomWhitePointDialog::CustomWhitePointDialog(QWidget* parent) : QDialog(parent) {
  // Comes before setupUi, which already loads the diagram from the resources.
  registerChromaticityImages();
  ui_.setupUi(this);
  setObjectName(QStringLiteral("_customWhitePointDialog"));
  setMinimumSize(640, 480);
  setWindowTitle(tr("Custom White Point"));
  group_ = new QButtonGroup(this);
  group_->addButton(ui_.rbColorTemp);
  group_->addButton(ui_.rbXy);
  // The plain diagram: the preset 0.332, 0.347 gets no marker until a coordinate field finishes an
  // edit, and point_ stays empty until then.
  picture_ = QImage(QString::fromLatin1(kDiagram));
  // setupUi does not call connectSlotsByName, so the slots' on_ names connect nothing by
  // themselves. Adding that call beside these lines would run each slot twice.
  connect(ui_.lEditX, &QLineEdit::editingFinished, this, &CustomWhitePointDialog::on_lEditX_editingFinished);
  connect(ui_.lEditY, &QLineEdit::editingFinished, this, &CustomWhitePointDialog::on_lEditY_editingFinished);
  connect(ui_.lEditColorTemp, &QLineEdit::editingFinished, this,
          &CustomWhitePointDialog::on_lEditColorTemp_editingFinished);
}

CustomWhitePointDialog::~CustomWhitePointDialog() = default;

void CustomWhitePointDialog::on_lEditX_editingFinished() { updateWhitePoint(); }

void CustomWhitePointDialog::on_lEditY_editingFinished() { updateWhitePoint(); }

// The temperature is read only when the dialog is accepted.
void CustomWhitePointDialog::on_lEditColorTemp_editingFinished() {}

void CustomWhitePointDialog::updateWhitePoint() {
  point_.clear();
  // Text that is not a number reads as 0. The marker uses only the second and third entries, but
  // the drawing requires all three.
  point_ << 1.0 << ui_.lEditX->text().toDouble() << ui_.lEditY->text().toDouble();
  drawWhitePointMarker();
}

void CustomWhitePointDialog::drawWhitePointMarker() {
  // Loaded anew each time, so that earlier markers do not pile up.
  QImage picture(QString::fromLatin1(kDiagram));
  if (!picture.isNull() && point_.size() == 3) {
    // QPainter cannot paint on an indexed image, so the picture is brought to a format it can
    // paint on.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // For x 0.332 and y 0.347 the products 154.9 and 214.8 are cut to 154 and 214, which puts the
    // centre at column 185, row 405.
    const int x = int(point_.at(1) * kPixelsPerX);
    const int y = int(point_.at(2) * kPixelsPerY);
    const int cx = x + kOriginX;
    // Image rows count downwards while y grows upwards, hence the subtraction.
    const int cy = kOriginY - y;
    painter.drawEllipse(QRect(QPoint(cx - 3, cy - 3), QPoint(cx + 3, cy + 3)));
    painter.drawLine(cx - 3, cy, cx + 3, cy);
    painter.drawLine(cx, cy - 3, cx, cy + 3);
  }
  picture_ = picture;
  ui_.shoeSoleLabel->setPixmap(QPixmap::fromImage(picture_));
}

void CustomWhitePointDialog::accept() {
  // The argument types pick the overload: one int is a temperature, two doubles are x and y. The
  // fields are read directly, not through point_, so untouched presets are sent too.
  if (ui_.rbColorTemp->isChecked())
    emit sgSetCustomWhitePoint(ui_.lEditColorTemp->text().toInt());
  else if (ui_.rbXy->isChecked())
    emit sgSetCustomWhitePoint(ui_.lEditX->text().toDouble(), ui_.lEditY->text().toDouble());
  // Closing this way emits rejected even after OK, so callers must listen for
  // sgSetCustomWhitePoint, which has been sent by now.
  done(QDialog::Rejected);
}
