/*
 * Builds the proof page's controls in two columns: a fixed-width panel with title and options on
 * the left, and the framed chart preview with its buttons on the right. Small helpers give the
 * lines, captions and buttons a common look. Each control is created with a parent widget that
 * owns it, so the form's pointers are valid only while that widget lives. The visible texts are
 * set in a separate last step, which can be repeated when the language changes.
 */
#include "printing/HoleyCheckerForm.h"
#include "common/Pictures.h"

#include "printing/FormParts.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QFrame* proofFormLine(QWidget* parent, const char* name) {
  auto* line = formparts::part<QFrame>(parent, name);
  line->setMinimumHeight(10);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setStyleSheet(QStringLiteral("darkline"));
  return line;
}

// The width is fixed and the text wraps, so a longer translation grows the caption downwards, up
// to 48 pixels, instead of widening the column. The what's-this text is a short key and is not
// translated.
QLabel* proofFormCaption(QWidget* parent, const char* name, const char* whatsThis) {
  auto* label = formparts::part<QLabel>(parent, name);
  label->setFixedWidth(180);
  label->setMinimumHeight(24);
  label->setMaximumHeight(48);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setWordWrap(true);
  label->setWhatsThis(QString::fromLatin1(whatsThis));
  return label;
}

QPushButton* proofFormButton(QWidget* parent, const char* name) {
  auto* button = formparts::part<QPushButton>(parent, name);
  button->setFlat(true);
  button->setMinimumWidth(100);
  button->setStyleSheet(QStringLiteral("mac_btn_single"));
  // The button starts disabled and the form never enables it; that is left to the page's code.
  button->setEnabled(false);
  return button;
}

} // namespace

namespace Ui {

void HoleyCheckerForm::setupUi(QWidget* form) {
  // A name the caller has already given the widget is kept. Nothing is connected here, so binding
  // slots by object name has to wait until this method has created the controls.
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("HoleyCheckerForm"));
  form->resize(762, 776);
  form->setStyleSheet(QStringLiteral("setuppage"));
  auto* page = new QHBoxLayout(form);

  _controlWidget = formparts::part<QWidget>(form, "_controlWidget");
  _controlWidget->setFixedWidth(450);
  auto* controls = new QVBoxLayout(_controlWidget);
  auto* title = new QHBoxLayout;
  _holeyIconImage = formparts::part<QLabel>(_controlWidget, "_holeyIconImage");
  _holeyIconImage->setMinimumSize(25, 25);
  _holeyIconImage->setPixmap(pictures::pixmap(QStringLiteral(":/IconHoleyChecker_mini.png")));
  title->addWidget(_holeyIconImage);
  _titleLabel = formparts::part<QLabel>(_controlWidget, "_titleLabel");
  _titleLabel->setFixedHeight(26);
  _titleLabel->setStyleSheet(QStringLiteral("headline"));
  title->addWidget(_titleLabel, 1);
  controls->addLayout(title);
  _outputIntentLine = proofFormLine(_controlWidget, "_outputIntentLine");
  controls->addWidget(_outputIntentLine);

  _outputIntentBtn = formparts::part<QPushButton>(_controlWidget, "_outputIntentBtn");
  _outputIntentBtn->setCheckable(true);
  // Starts checked, to agree with the options area below, which starts visible. The form itself
  // does not tie the button to that area.
  _outputIntentBtn->setChecked(true);
  _outputIntentBtn->setFixedHeight(22);
  _outputIntentBtn->setStyleSheet(QStringLiteral("expandablebutton"));
  QIcon expander;
  // The icon follows the checked state without further code: On shows the open picture, Off the
  // closed one.
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  _outputIntentBtn->setIcon(expander);
  controls->addWidget(_outputIntentBtn);

  _outputIntentWidget = formparts::part<QWidget>(_controlWidget, "_outputIntentWidget");
  auto* options = new QGridLayout(_outputIntentWidget);
  _colorSpaceLbl = proofFormCaption(_outputIntentWidget, "_colorSpaceLbl", "colorspace");
  options->addWidget(_colorSpaceLbl, 0, 0);
  lblProfileColorSpace = formparts::part<QLabel>(_outputIntentWidget, "lblProfileColorSpace");
  options->addWidget(lblProfileColorSpace, 0, 1);
  _outOfGamutLbl = proofFormCaption(_outputIntentWidget, "_outOfGamutLbl", "enableoutofgamutwarning");
  options->addWidget(_outOfGamutLbl, 1, 0);
  _outOfGamutCkb = formparts::part<QCheckBox>(_outputIntentWidget, "_outOfGamutCkb");
  // The same key as on the caption, so help asked for on either finds the same entry.
  _outOfGamutCkb->setWhatsThis(QStringLiteral("enableoutofgamutwarning"));
  options->addWidget(_outOfGamutCkb, 1, 1);
  controls->addWidget(_outputIntentWidget);
  _outputIntentLine_2 = proofFormLine(_controlWidget, "_outputIntentLine_2");
  controls->addWidget(_outputIntentLine_2);
  // The stretch takes the spare height and keeps the controls at the top of the panel.
  controls->addStretch(1);
  page->addWidget(_controlWidget);

  _colorChartWidget = formparts::part<QWidget>(form, "_colorChartWidget");
  auto* chartArea = new QVBoxLayout(_colorChartWidget);
  chartArea->setContentsMargins(30, 30, 30, 60);
  widget = formparts::part<QWidget>(_colorChartWidget, "widget");
  widget->setStyleSheet(QStringLiteral("miniframe"));
  auto* frame = new QVBoxLayout(widget);
  frame->setSpacing(20);
  frame->setContentsMargins(20, 20, 20, 20);
  _reflectionContainerWidget = formparts::part<ReflectionContainerWidget>(widget, "_reflectionContainerWidget");
  frame->addWidget(_reflectionContainerWidget, 1);
  widget_2 = formparts::part<QWidget>(widget, "widget_2");
  widget_2->setMaximumHeight(24);
  auto* buttons = new QHBoxLayout(widget_2);
  buttons->setContentsMargins(0, 0, 0, 0);
  // The expanding spacer pushes both buttons to the right edge.
  buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  _btnPrint = proofFormButton(widget_2, "_btnPrint");
  buttons->addWidget(_btnPrint);
  _btnSaveAs = proofFormButton(widget_2, "_btnSaveAs");
  buttons->addWidget(_btnSaveAs);
  frame->addWidget(widget_2);
  chartArea->addWidget(widget);
  // The control panel is fixed at 450 pixels, so any extra window width goes to the chart.
  page->addWidget(_colorChartWidget, 1);

  // Has to come last, since it writes through the pointers set above.
  retranslateUi(form);
}

// This also puts the title and the colour space back to their placeholder texts. A page that has
// filled in a profile's details must set them again after calling this.
void HoleyCheckerForm::retranslateUi(QWidget* form) {
  form->setWindowTitle(tr("Form"));
  _titleLabel->setText(tr("Select a profile..."));
  _outputIntentBtn->setText(tr("Options"));
  _colorSpaceLbl->setText(tr("Color space:"));
  lblProfileColorSpace->setText(tr("N/A"));
  _outOfGamutLbl->setText(tr("Show out-of-gamut indicator:"));
  _btnPrint->setText(tr("Print..."));
  _btnSaveAs->setText(tr("Save As..."));
}

} // namespace Ui
