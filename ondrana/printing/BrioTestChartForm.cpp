/*
 * Builds the page for printing a profiling chart: a column of controls with a fixed width on the
 * left, and on the right a preview with page buttons above it. The helpers make the recurring
 * parts (captions, framed groups, combo boxes, arrow buttons), and setupUi() arranges them in
 * layouts. Widgets are created without texts, which retranslateUi() fills in afterwards, so the
 * two have to be kept in step. Slots are connected by object name as the very last step. No
 * printing or device logic is found here; the widgets are left in members for the page's code to
 * use.
 */
#include "printing/BrioTestChartForm.h"
#include "common/Pictures.h"

#include "printing/FormParts.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace brioform {

using formparts::part;

// A caption of the control column: 180 wide, right-aligned, word-wrapped,
// 8 point.
QLabel* caption(QWidget* parent, const char* name) {
  auto* label = part<QLabel>(parent, name);
  // The same width for every caption makes the controls of all groups start at the same distance
  // from their group's edge.
  label->setFixedWidth(180);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSize(8);
  label->setFont(font);
  return label;
}

// A group of the control column with one caption and its control in a row.
QWidget* group(QWidget* parent, const char* name, QLabel*& label, const char* labelName, QWidget*& rowParent) {
  // The caption and the parent for the control go out through the reference parameters; rowParent
  // is the same widget that is returned. No layout is set here, so the caller has to create one
  // and add both caption and control to it.
  auto* widget = part<QWidget>(parent, name);
  widget->setStyleSheet(QStringLiteral("miniframe"));
  rowParent = widget;
  label = caption(widget, labelName);
  return widget;
}

QComboBox* combo(QWidget* parent, const char* name) {
  auto* box = part<QComboBox>(parent, name);
  box->setFixedSize(225, 22);
  return box;
}

QPushButton* pageButton(QWidget* parent, const char* name, const char* icon, const char* disabledIcon) {
  auto* button = part<QPushButton>(parent, name);
  QIcon picture;
  // Both pictures go into one icon, so Qt switches to the disabled one by itself when the button
  // is disabled and no code has to swap them.
  picture.addPixmap(pictures::pixmap(QString::fromLatin1(icon)), QIcon::Normal);
  picture.addPixmap(pictures::pixmap(QString::fromLatin1(disabledIcon)), QIcon::Disabled);
  button->setIcon(picture);
  button->setIconSize(QSize(14, 14));
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("mac_btn_single"));
  return button;
}

}  // namespace brioform

namespace Ui {

void BrioTestChartForm::setupUi(QWidget* form) {
  using namespace brioform;
  // A name the caller has already given is kept.
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("BrioTestChartForm"));
  form->resize(1130, 835);
  form->setMaximumSize(4400, 2200);
  form->setStyleSheet(QStringLiteral("setuppage"));
  auto* page = new QHBoxLayout(form);

  _controlWidget = part<QWidget>(form, "_controlWidget");
  // Being fixed, this column takes no part in resizing; at the initial width of 1130 about 680
  // remain for the preview, less margins and spacing.
  _controlWidget->setFixedWidth(450);
  auto* controls = new QVBoxLayout(_controlWidget);
  auto* title = new QHBoxLayout;
  label_4 = part<QLabel>(_controlWidget, "label_4");
  label_4->setMaximumSize(25, 25);
  label_4->setScaledContents(true);
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Testchart-icon-16x16.png")));
  title->addWidget(label_4);
  lblTestChart = part<QLabel>(_controlWidget, "lblTestChart");
  lblTestChart->setFixedHeight(26);
  lblTestChart->setStyleSheet(QStringLiteral("headline"));
  // The stretch of 1 lets the headline take the free width, which pushes fileLoadedLabel to the
  // right edge.
  title->addWidget(lblTestChart, 1);
  fileLoadedLabel = part<QLabel>(_controlWidget, "fileLoadedLabel");
  fileLoadedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  title->addWidget(fileLoadedLabel);
  controls->addLayout(title);

  // Reused for every group: each group() call points it at the new group's widget, so a control
  // must be created before the next call.
  QWidget* row = nullptr;
  measurementDeviceWidget = group(_controlWidget, "measurementDeviceWidget", label_2, "label_2", row);
  cbMeasurementDevices = combo(row, "cbMeasurementDevices");
  auto* deviceRow = new QHBoxLayout(measurementDeviceWidget);
  deviceRow->addWidget(label_2);
  deviceRow->addWidget(cbMeasurementDevices);
  deviceRow->addStretch();
  controls->addWidget(measurementDeviceWidget);

  _easyModePrinterSelectWidget = group(_controlWidget, "_easyModePrinterSelectWidget", label, "label", row);
  cbPrinter = combo(row, "cbPrinter");
  cbPrinter->setIconSize(QSize(16, 16));
  // Entry 0 is the one for no printer. It has to exist before retranslateUi(), which sets its text
  // by index; real printers therefore belong after it.
  cbPrinter->addItem(pictures::icon(QStringLiteral(":/No_Device.png")), QString());
  auto* printerRows = new QVBoxLayout(_easyModePrinterSelectWidget);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(label);
  printerRow->addWidget(cbPrinter);
  printerRow->addStretch();
  printerRows->addLayout(printerRow);
  auto* spaceRow = new QHBoxLayout;
  // Never given a text here; as an empty label of caption width it puts lblColorSpace in line with
  // the combo boxes above.
  label_8 = part<QLabel>(_easyModePrinterSelectWidget, "label_8");
  label_8->setFixedSize(180, 24);
  spaceRow->addWidget(label_8);
  lblColorSpace = part<QLabel>(_easyModePrinterSelectWidget, "lblColorSpace");
  lblColorSpace->setMinimumSize(90, 24);
  lblColorSpace->setAlignment(Qt::AlignCenter);
  spaceRow->addWidget(lblColorSpace);
  spaceRow->addStretch();
  printerRows->addLayout(spaceRow);
  controls->addWidget(_easyModePrinterSelectWidget);

  paperNameWidget = group(_controlWidget, "paperNameWidget", label_7, "label_7", row);
  txtPaperType = part<QLineEdit>(row, "txtPaperType");
  auto* paperRow = new QHBoxLayout(paperNameWidget);
  paperRow->addWidget(label_7);
  paperRow->addWidget(txtPaperType);
  controls->addWidget(paperNameWidget);

  testChartWidget = group(_controlWidget, "testChartWidget", label_3, "label_3", row);
  cbTestChartSize = part<QComboBox>(row, "cbTestChartSize");
  // Three blank entries hold the places for the texts that retranslateUi() sets at index 0 to 2.
  // The index stands for the size, so their order must match there.
  cbTestChartSize->addItems({QString(), QString(), QString()});
  // group() makes only one caption, and this group has two rows, so the second caption is created
  // separately.
  label_5 = caption(testChartWidget, "label_5");
  checkBox = part<QCheckBox>(testChartWidget, "checkBox");
  checkBox->setChecked(true);
  auto* chartRows = new QVBoxLayout(testChartWidget);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(label_3);
  sizeRow->addWidget(cbTestChartSize);
  sizeRow->addStretch();
  chartRows->addLayout(sizeRow);
  auto* referenceRow = new QHBoxLayout;
  referenceRow->addWidget(label_5);
  referenceRow->addWidget(checkBox);
  referenceRow->addStretch();
  chartRows->addLayout(referenceRow);
  controls->addWidget(testChartWidget);

  _btnPrint = part<QPushButton>(_controlWidget, "_btnPrint");
  _btnPrint->setMinimumWidth(100);
  _btnPrint->setFlat(true);
  _btnPrint->setStyleSheet(QStringLiteral("mac_btn_single"));
  auto* printRow = new QHBoxLayout;
  printRow->addStretch();
  printRow->addWidget(_btnPrint);
  controls->addLayout(printRow);
  // Takes up the spare height at the bottom, so the groups stay together at the top of a tall
  // window.
  controls->addStretch();
  page->addWidget(_controlWidget);

  auto* preview = new QVBoxLayout;
  pageNumberWidget = part<QWidget>(form, "pageNumberWidget");
  auto* pages = new QHBoxLayout(pageNumberWidget);
  pageBackButton = pageButton(pageNumberWidget, "pageBackButton", ":/Qeg2style/minibuttons/Left-arrow-14x14.png",
                              ":/Qeg2style/minibuttons/Left-arrow-disabled-14x14.png");
  _pageLabel = part<QLabel>(pageNumberWidget, "_pageLabel");
  _pageLabel->setAlignment(Qt::AlignCenter);
  pageForwardButton = pageButton(pageNumberWidget, "pageForwardButton",
                                 ":/Qeg2style/minibuttons/Right-arrow-14x14.png",
                                 ":/Qeg2style/minibuttons/Right-arrow-disabled-14x14.png");
  // This stretch and the one after the forward button share the free width equally and keep the
  // page controls centred.
  pages->addStretch();
  pages->addWidget(pageBackButton);
  pages->addWidget(_pageLabel);
  pages->addWidget(pageForwardButton);
  pages->addStretch();
  preview->addWidget(pageNumberWidget);
  _reflectionContainerWidget = new ReflectionContainerWidget(form);
  _reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
  // With a stretch of 1 against 0 for the page buttons, the preview gets the extra height.
  preview->addWidget(_reflectionContainerWidget, 1);
  page->addLayout(preview, 1);

  // Runs after all widgets and blank entries have been created, because it uses the members
  // without checking them.
  retranslateUi(form);
  // Connects slots of the form named on_<object name>_<signal> to its child widgets. It finds only
  // children that exist by now, and renaming a widget silently breaks its connection.
  QMetaObject::connectSlotsByName(form);
}

// Sets texts only, so it can be called again after a change of language. fileLoadedLabel and
// lblColorSpace are left out, so whatever they show at run time stays.
void BrioTestChartForm::retranslateUi(QWidget* form) {
  form->setWindowTitle(tr("Form"));
  lblTestChart->setText(tr("Print profiling test chart"));
  label_2->setText(tr("Select measurement device:"));
  label->setText(tr("Select printer:"));
  cbPrinter->setItemText(0, tr("No printer connected"));
  label_7->setText(tr("Enter name for paper type:"));
  label_3->setText(tr("Select chart size:"));
  cbTestChartSize->setItemText(0, tr("Small"));
  cbTestChartSize->setItemText(1, tr("Medium"));
  cbTestChartSize->setItemText(2, tr("Large"));
  label_5->setText(tr("Print reference page:"));
  _btnPrint->setText(tr("Print..."));
  // The placeholders %1 and %2 go into the label unfilled, so the page numbers have to be put in
  // anew after each call.
  _pageLabel->setText(tr("Page %1 of %2"));
}

} // namespace Ui
