/*
 * Builds the widget tree of the display options page in code: a left column of option sections,
 * 450 pixels wide, and a right column with the chromaticity picture and a page for the device.
 * setupUi creates the two outer layouts first, because the section builders append to
 * verticalLayout_2, and the order of their calls is the order on screen. Texts are left empty
 * until retranslateUi, which touches widgets of all sections and so has to run last. No signal is
 * connected here, and apart from the two measuring-target boxes the combo boxes created here stay
 * empty for the page to fill.
 */
#include "displayprofile/DisplayProfileOptionsForm.h"
#include "common/Pictures.h"

#include "widgets/ChromaticityWidget.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "displayprofile/OptionsFormParts.h"
#include "displayprofile/RGBPrimariesWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace OptionsFormParts;

namespace DisplayOptionsFormDetail {

// Shared by the luminance warning and the warm-up message. The space in the file name is part of
// the resource path.
const char* const kWarningPicture = ":/Qeg2style/LandingPage/Update-27x27 Kopie.png";

// Returns a new item at each call, since a layout takes ownership of its items and one item cannot
// sit in two layouts. It pushes its neighbours apart horizontally and asks for no extra height.
QSpacerItem* hSpacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

// The page is created without a parent; addWidget gives it to the stack, which then owns it. Its
// index is the number of pages added before it, and the first one added becomes the current page.
// Code that picks pages by index therefore depends on the order of these calls.
QWidget* page(QStackedWidget* stack, const char* name) {
  auto* p = new QWidget;
  p->setObjectName(QString::fromLatin1(name));
  stack->addWidget(p);
  return p;
}

QStackedWidget* stack(QWidget* parent, const char* name) {
  auto* s = new QStackedWidget(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setWhatsThis(QString());
  return s;
}

// A section widget with its vertical layout and its header row.
QWidget* section(QWidget* parent, const char* name, QVBoxLayout*& layout, QHBoxLayout*& header) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  layout = tightLayout(new QVBoxLayout(w), "");
  header = new QHBoxLayout;
  // The empty header goes in before anything else, so whatever the caller later adds to layout
  // lands below it. Both pointers are handed back through the reference parameters, and the
  // layouts belong to w.
  layout->addLayout(header);
  return w;
}

// A null helpKey leaves the box without help, and a height of 0 leaves its minimum height to the
// style.
QComboBox* combo(QWidget* parent, const char* name, const char* helpKey, int minWidth, int height = 0) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMinimumWidth(minWidth);
  if (height) box->setMinimumHeight(height);
  if (helpKey) setHelp(box, helpKey);
  return box;
}

// The 11-point combo boxes of the section headers and saved-measurement rows.
void largeFont(QWidget* widget) {
  // Starts from the font the widget already has, so that family and weight stay and just the size
  // changes.
  QFont font = widget->font();
  font.setPointSize(11);
  widget->setFont(font);
}

void transparentLight(QWidget* widget) {
  QPalette palette = widget->palette();
  // setColor with a group changes that group alone, so the three have to be set one by one;
  // otherwise the colour would come back when the window loses the focus or the widget is
  // disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Light, QColor(255, 255, 255, 0));
  widget->setPalette(palette);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* helpKey) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Null is allowed here: the warm-up check box has no help of its own.
  if (helpKey) setHelp(box, helpKey);
  return box;
}

QLabel* pictureLabel(QWidget* parent, const char* name, const char* picture) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(pictures::pixmap(QString::fromUtf8(picture)));
  return label;
}

QPushButton* minusButton(QWidget* parent, const char* name, const char* helpKey) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumWidth(22);
  // Together with the minimum width this fixes the width at 22, while the height may still shrink
  // below 22. setupLuminance sets a minimum height as well for its button. Unlike combo and
  // checkBox, this helper hands helpKey to setHelp without testing it for null.
  button->setMaximumSize(22, 22);
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("btn_minus"));
  setHelp(button, helpKey);
  return button;
}

// A "Measurement file:" label 24 to 48 high with word wrap.
QLabel* tallLabel(QWidget* parent, const char* name, const char* helpKey) {
  auto* label = rowLabel(parent, name, helpKey);
  label->setMinimumHeight(24);
  label->setMaximumHeight(48);
  label->setWordWrap(true);
  return label;
}

// A "Measurement mode:" row of a page.
void measurementModeRow(QWidget* p, QLabel*& caption, const char* captionName, QLabel*& value,
                        const char* valueName) {
  // The row is installed as the page's own layout, so p must not have a layout yet. The two labels
  // come back through references to the form's members, which retranslateUi needs to reach them.
  auto* row = tightLayout(new QHBoxLayout(p), "");
  caption = rowLabel(p, captionName);
  value = valueLabel(p, valueName);
  row->addWidget(caption);
  row->addWidget(value);
  row->addItem(hSpacer());
}

// The measuring-target picker between two spacers.
QComboBox* measureModesRow(QWidget* p, const char* name, const char* helpKey, int topMargin) {
  auto* row = tightLayout(new QHBoxLayout(p), "");
  // Set after tightLayout, so that these margins are the ones that stand.
  row->setContentsMargins(0, topMargin, 0, 0);
  QComboBox* box = combo(p, name, helpKey, 120);
  row->addItem(hSpacer());
  row->addWidget(box);
  row->addItem(hSpacer());
  // Three empty places for the texts that retranslateUi writes with setItemText. That call does
  // nothing for an index that does not exist, so this count has to match the length of the array
  // there.
  for (int k = 0; k < 3; ++k) box->addItem(QString());
  return box;
}

// The status panel area of one measurement, indented 50 pixels.
QWidget* statusArea(QWidget* parent, const char* name, const char* layoutName, QVBoxLayout*& layout) {
  auto* area = new QWidget(parent);
  area->setObjectName(QString::fromLatin1(name));
  // Keeps 91 pixels free even while the area is empty. Nothing is put into it here: the layout is
  // handed back so that a status panel can be added later. To get the room back, the area itself
  // has to be hidden.
  area->setMinimumHeight(91);
  layout = tightLayout(new QVBoxLayout(area), layoutName);
  layout->setContentsMargins(50, 0, 0, 0);
  return area;
}

// Used for the Gamma and Veilguard section buttons, in place of the font that sectionButton
// leaves. "MS Shell Dlg 2" is a Windows font name; where it does not exist Qt picks a substitute,
// and size and weight still apply.
QFont shellDlgBold() {
  QFont font(QStringLiteral("MS Shell Dlg 2"));
  font.setPointSize(11);
  font.setBold(true);
  return font;
}

}  // namespace DisplayOptionsFormDetail

using namespace DisplayOptionsFormDetail;

void DisplayProfileOptionsForm::setupUi(QWidget* form) {
  // A name already given by the caller is kept, so style rules or lookups by that name go on
  // working.
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("DisplayProfileOptionsForm"));
  form->resize(996, 1221);
  form->setMaximumSize(4400, 2200);
  form->setStyleSheet(QStringLiteral("setuppage"));
  // Becomes the layout of the form itself, with the left column added first and the right one
  // second.
  horizontalLayout_11 = tightLayout(new QHBoxLayout(form), "horizontalLayout_11");

  widget = new QWidget(form);
  widget->setObjectName(QStringLiteral("widget"));
  // The fixed width leaves 450 - 10 - 5 = 435 pixels between the margins set below. A row with a
  // 180-pixel caption and a 232-pixel slider takes 412 of them, so a wider control in a section
  // has little room to grow.
  widget->setFixedWidth(450);
  verticalLayout_2 = new QVBoxLayout(widget);
  verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  verticalLayout_2->setSpacing(0);
  verticalLayout_2->setContentsMargins(10, 10, 5, 0);
  // The calls append to verticalLayout_2 from top to bottom. Swapping two of them swaps the
  // sections on screen, and adding or removing an item also moves the stretch index used below.
  setupTitleAndPresets(widget);
  setupWhitePoint(widget);
  setupLuminance(widget);
  setupToneCurveAndContrast(widget);
  setupSwitchesAndWarmup(widget);
  verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  // Index 12 is the spacer just added: the title row, line_2, the display selector, presets and
  // primaries are 0 to 4, white point 5, luminance 6, gamma 7, contrast ratio 8, Veilguard 9,
  // ambient light 10 and the warm-up message 11. It takes the spare height, so the sections stay
  // together at the top. A new item above it means a new number here.
  verticalLayout_2->setStretch(12, 1);
  horizontalLayout_11->addWidget(widget);

  widget_2 = new QWidget(form);
  widget_2->setObjectName(QStringLiteral("widget_2"));
  // With the fixed left column the two need at least 850 pixels side by side, before margins and
  // spacing. All further width goes to this column.
  widget_2->setMinimumWidth(400);
  setupRightColumn(widget_2);
  horizontalLayout_11->addWidget(widget_2);
  // Comes after both columns, because it uses their widgets without testing the pointers.
  retranslateUi(form);
}

void DisplayProfileOptionsForm::setupTitleAndPresets(QWidget* column) {
  horizontalLayout = new QHBoxLayout;
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalLayout->setSpacing(6);
  lblDisplayProfileOptionsIcon =
      pictureLabel(column, "lblDisplayProfileOptionsIcon", ":/Qeg2style/workflowbuttons/Display-Profiling-Opt-75x75.png");
  lblDisplayProfileOptionsIcon->setMaximumSize(25, 25);
  // Makes the picture shrink to the label, which is at most 25 by 25. Without it the label would
  // show a larger picture at its own size, cut off at the edges.
  lblDisplayProfileOptionsIcon->setScaledContents(true);
  displayProfileOptionsTitleLabel = new QLabel(column);
  displayProfileOptionsTitleLabel->setObjectName(QStringLiteral("displayProfileOptionsTitleLabel"));
  displayProfileOptionsTitleLabel->setMinimumHeight(26);
  displayProfileOptionsTitleLabel->setMaximumHeight(52);
  displayProfileOptionsTitleLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
  // A default QFont takes its family from the application, not from the label, so a family set on
  // the column does not reach the title through this font.
  QFont titleFont;
  titleFont.setPointSize(8);
  titleFont.setBold(false);
  displayProfileOptionsTitleLabel->setFont(titleFont);
  displayProfileOptionsTitleLabel->setWordWrap(true);
  displayProfileOptionsTitleLabel->setStyleSheet(QStringLiteral("headline"));
  horizontalLayout->addWidget(lblDisplayProfileOptionsIcon);
  horizontalLayout->addWidget(displayProfileOptionsTitleLabel);
  verticalLayout_2->addLayout(horizontalLayout);

  // Belongs to the column and not to a section, so it stays visible when the display selector or
  // the presets below it are hidden.
  line_2 = separator(column, "line_2");
  verticalLayout_2->addWidget(line_2);
  multiDisplayWidget = new MultipleDisplaySelectorWidget(column);
  multiDisplayWidget->setObjectName(QStringLiteral("multiDisplayWidget"));
  multiDisplayWidget->setWhatsThis(QString());
  verticalLayout_2->addWidget(multiDisplayWidget);

  QVBoxLayout* layout = nullptr;
  QHBoxLayout* header = nullptr;
  // From here on layout is the body of presetWidget and header its top row; both were already
  // connected by section.
  presetWidget = section(column, "presetWidget", layout, header);
  setHelp(presetWidget, "presets");
  presetButton = sectionButton(presetWidget, "presetButton", "presets");
  presetCombobox = combo(presetWidget, "presetCombobox", "presets", 246);
  header->addWidget(presetButton);
  header->addItem(hSpacer());
  header->addWidget(presetCombobox);
  // The line is a child of presetWidget, so hiding the presets hides their separator too. The
  // other sections end with a separator of their own in the same way.
  line = separator(presetWidget, "line");
  layout->addWidget(line);
  verticalLayout_2->addWidget(presetWidget);

  primariesWidget = new RGBPrimariesWidget(column);
  primariesWidget->setObjectName(QStringLiteral("primariesWidget"));
  setHelp(primariesWidget, "displayrgbprimaries");
  verticalLayout_2->addWidget(primariesWidget);
}

void DisplayProfileOptionsForm::setupWhitePoint(QWidget* column) {
  QVBoxLayout* layout = nullptr;
  QHBoxLayout* header = nullptr;
  whitePointWidget = section(column, "whitePointWidget", layout, header);
  // A short name for the parent of the section's direct children; controls on a stack page take
  // that page as parent instead.
  QWidget* s = whitePointWidget;
  whitePointButton = sectionButton(s, "whitePointButton", "whitepoint");
  whitePointComboBox = combo(s, "whitePointComboBox", "whitepoint", 200, 22);
  largeFont(whitePointComboBox);
  whitePointComboBox->setMaxVisibleItems(20);
  // Gives the Light colour full transparency in all three states and leaves the other colour roles
  // as they are.
  transparentLight(whitePointComboBox);
  header->addWidget(whitePointButton);
  header->addItem(hSpacer());
  header->addWidget(whitePointComboBox);

  // The pages get these indexes: 0 colour temperature, 1 empty, 2 x and y, 3 u' and v', 4 saved
  // measurement, 5 take a measurement, 6 from a measurement. The luminance stack further down has
  // another order, so an index of one must not be used for the other.
  whitePointStackedWidget = stack(s, "whitePointStackedWidget");
  // The cap has to hold the tallest page: two slider rows of 22 make 44 of the 55 pixels. A third
  // row would not fit.
  whitePointStackedWidget->setMaximumHeight(55);

  colorTempPage = page(whitePointStackedWidget, "colorTempPage");
  {
    auto* row = tightLayout(new QHBoxLayout(colorTempPage), "");
    label_2 = rowLabel(colorTempPage, "label_2", "whitepoint");
    label_2->setMaximumHeight(24);
    label_2->setWordWrap(true);
    colorTempSliderTss = slider(colorTempPage, "colorTempSliderTss", "whitepoint");
    colorTempSliderTss->setFixedSize(232, 24);
    row->addWidget(label_2);
    row->addWidget(colorTempSliderTss);
    row->addItem(hSpacer());
  }
  // A stack shows one of its pages at any time, so showing no control at all needs a page with
  // nothing on it.
  emptyPage = page(whitePointStackedWidget, "emptyPage");

  // x, y and u', v': two rows of a label and a slider each.
  auto twoSliders = [](QWidget* p, QLabel*& first, const char* firstName, TobrenStyleSliderWidget*& a,
                       const char* aName, QLabel*& second, const char* secondName, TobrenStyleSliderWidget*& b,
                       const char* bName) {
    // One grid for both rows, so that the two sliders start at the same x position even when the
    // captions differ in width. The pointers are passed by reference because the members are still
    // unset at this point.
    auto* grid = tightLayout(new QGridLayout(p), "");
    first = rowLabel(p, firstName, "whitepoint");
    second = rowLabel(p, secondName, "whitepoint");
    a = slider(p, aName, "whitepoint");
    b = slider(p, bName, "whitepoint");
    for (QLabel* l : {first, second}) l->setMaximumHeight(22);
    for (TobrenStyleSliderWidget* t : {a, b}) {
      t->setMinimumWidth(232);
      t->setMinimumHeight(22);
      t->setMaximumHeight(22);
    }
    grid->addWidget(first, 0, 0);
    grid->addWidget(a, 0, 1);
    grid->addWidget(second, 1, 0);
    grid->addWidget(b, 1, 1);
  };
  xyPage = page(whitePointStackedWidget, "xyPage");
  twoSliders(xyPage, label_6, "label_6", xTss, "xTss", label_7, "label_7", yTss, "yTss");
  uvPrimePage = page(whitePointStackedWidget, "uvPrimePage");
  twoSliders(uvPrimePage, label_13, "label_13", uTss, "uTss", label_15, "label_15", vTss, "vTss");

  measureWhitePage = page(whitePointStackedWidget, "measureWhitePage");
  {
    auto* row = tightLayout(new QHBoxLayout(measureWhitePage), "");
    label_4 = tallLabel(measureWhitePage, "label_4", "whitepointsaved");
    cbWhitePointMeasurements = combo(measureWhitePage, "cbWhitePointMeasurements", "whitepointsaved", 150, 22);
    largeFont(cbWhitePointMeasurements);
    // Stands beside the saved-measurement box on this page, so it disappears with the box when the
    // stack turns to another page.
    rmWhiteMeasureButton = minusButton(measureWhitePage, "rmWhiteMeasureButton", "whitepoint");
    row->addWidget(label_4);
    row->addWidget(cbWhitePointMeasurements);
    row->addWidget(rmWhiteMeasureButton);
  }
  takeMeasurementPage = page(whitePointStackedWidget, "takeMeasurementPage");
  // The top margin is 0 here and 6 for the luminance picker; the three choices are the same in
  // both.
  cbMeasureModes = measureModesRow(takeMeasurementPage, "cbMeasureModes", "whitepointmeasurement", 0);
  fromMeasurementPage = page(whitePointStackedWidget, "fromMeasurementPage");
  measurementModeRow(fromMeasurementPage, label_3, "label_3", lblFromMeasurementType, "lblFromMeasurementType");
  layout->addWidget(whitePointStackedWidget);

  // Lies below the stack and outside it, so a status panel stays in place while the pages change.
  deviceStatusForWhitePoint = statusArea(s, "deviceStatusForWhitePoint", "verticalLayout_13", verticalLayout_13);
  layout->addWidget(deviceStatusForWhitePoint);
  line_3 = separator(s, "line_3");
  layout->addWidget(line_3);
  verticalLayout_2->addWidget(whitePointWidget);
}

void DisplayProfileOptionsForm::setupLuminance(QWidget* column) {
  luminanceControlsWidget = new QWidget(column);
  luminanceControlsWidget->setObjectName(QStringLiteral("luminanceControlsWidget"));
  {
    // Base is the background of entry fields and lists, and child widgets inherit it. Entries are
    // white while usable, in an active or inactive window, and light grey when disabled. Changing
    // a copy of the current palette leaves the other roles alone.
    QPalette palette = luminanceControlsWidget->palette();
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    luminanceControlsWidget->setPalette(palette);
  }
  QWidget* s = luminanceControlsWidget;
  // One column with fixed rows: 0 header, 1 stack, 2 warning, 3 use of the white point's
  // luminance, 4 measurement status. A hidden row's widget takes no height, so the rows below move
  // up.
  gridLayout_3 = tightLayout(new QGridLayout(s), "gridLayout_3");

  auto* header = new QHBoxLayout;
  luminanceButton_2 = sectionButton(s, "luminanceButton_2", "luminance");
  luminanceButton_2->setToolTip(QString());
  luminanceComboBox = combo(s, "luminanceComboBox", "luminance", 200, 22);
  largeFont(luminanceComboBox);
  luminanceComboBox->setMaxVisibleItems(20);
  luminanceComboBox->setToolTip(QString());
  // The longest preset ("160 cd/m² (ISO 3664 condition P2)") is wider than
  // the column leaves beside a 180-pixel section button: the box grows to
  // its longest item and the button gives up the room its word does not
  // need (its least width follows its text, in retranslateUi).
  luminanceComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // This is the upper limit only. The lower one is set in retranslateUi once the button has its
  // text, so between the two the button can give way to a long preset name.
  luminanceButton_2->setMaximumWidth(180);
  header->addWidget(luminanceButton_2);
  header->addItem(hSpacer());
  header->addWidget(luminanceComboBox);
  gridLayout_3->addLayout(header, 0, 0);

  // Page indexes: 0 manual target, 1 from a measurement, 2 take a measurement, 3 empty, 4 saved
  // measurement. The empty page is 3 here but 1 in the white point stack.
  luminanceStackedWidget = stack(s, "luminanceStackedWidget");
  luminanceStackedWidget->setMaximumHeight(35);
  manualLumPage = page(luminanceStackedWidget, "manualLumPage");
  {
    auto* pageLayout = tightLayout(new QVBoxLayout(manualLumPage), "");
    pageLayout->setContentsMargins(0, 5, 0, 0);
    targetLuminanceHBox = tightLayout(new QHBoxLayout, "targetLuminanceHBox");
    lblTargetLuminance = rowLabel(manualLumPage, "lblTargetLuminance", "luminance");
    lblTargetLuminance->setFixedSize(180, 24);
    lblTargetLuminance->setWordWrap(true);
    luminanceSliderTss = slider(manualLumPage, "luminanceSliderTss", "luminance");
    luminanceSliderTss->setMinimumSize(200, 22);
    label_5 = valueLabel(manualLumPage, "label_5");
    targetLuminanceHBox->addWidget(lblTargetLuminance);
    // The stretch of 1 gives all spare width to the slider; the caption is fixed at 180 and the
    // unit keeps the width it asks for.
    targetLuminanceHBox->addWidget(luminanceSliderTss, 1);
    targetLuminanceHBox->addWidget(label_5);
    pageLayout->addLayout(targetLuminanceHBox);
    highNitsInfo = new QLabel(manualLumPage);
    highNitsInfo->setObjectName(QStringLiteral("highNitsInfo"));
    highNitsInfo->setMinimumHeight(15);
    highNitsInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont font = highNitsInfo->font();
    font.setBold(false);
    font.setKerning(true);
    highNitsInfo->setFont(font);
    highNitsInfo->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    highNitsInfo->setIndent(5);
    pageLayout->addWidget(highNitsInfo);
  }
  fromMeasurementLumPage = page(luminanceStackedWidget, "fromMeasurementLumPage");
  measurementModeRow(fromMeasurementLumPage, label_8, "label_8", lblFromLumMeasurementType,
                     "lblFromLumMeasurementType");
  takeLumMeasurementPage = page(luminanceStackedWidget, "takeLumMeasurementPage");
  cbLumMeasureModes = measureModesRow(takeLumMeasurementPage, "cbLumMeasureModes", "luminancemeasurement", 6);
  // With the top margin of 6 the page needs 30 pixels, which stays within the stack's limit of 35.
  cbLumMeasureModes->setMinimumHeight(24);
  emptyLumPage = page(luminanceStackedWidget, "emptyLumPage");
  measureLumPage = page(luminanceStackedWidget, "measureLumPage");
  {
    auto* row = tightLayout(new QHBoxLayout(measureLumPage), "");
    row->setContentsMargins(0, 5, 0, 0);
    label_10 = tallLabel(measureLumPage, "label_10", "luminancesaved");
    label_10->setToolTip(QString());
    cbLuminanceMeasurements = combo(measureLumPage, "cbLuminanceMeasurements", "luminancesaved", 150, 22);
    largeFont(cbLuminanceMeasurements);
    cbLuminanceMeasurements->setToolTip(QString());
    rmLumMeasureButton = minusButton(measureLumPage, "rmLumMeasureButton", "luminance");
    // With the maximum of 22 by 22 from minusButton this pins the button to exactly that size in
    // both directions.
    rmLumMeasureButton->setMinimumSize(22, 22);
    row->addWidget(label_10);
    row->addWidget(cbLuminanceMeasurements);
    row->addWidget(rmLumMeasureButton);
  }
  gridLayout_3->addWidget(luminanceStackedWidget, 1, 0);

  // Holds icon and text in one widget, so that hiding it removes the whole grid row. Nothing here
  // hides it: the code that uses the form decides when the warning is visible.
  luminanceWarningWidget = new QWidget(s);
  luminanceWarningWidget->setObjectName(QStringLiteral("luminanceWarningWidget"));
  horizontalLayout_3 = tightLayout(new QHBoxLayout(luminanceWarningWidget), "horizontalLayout_3");
  horizontalLayout_3->setContentsMargins(0, 7, 0, 0);
  // A fixed indent of 20 pixels; unlike hSpacer it does not grow.
  horizontalLayout_3->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  luminanceWarningIcon = pictureLabel(luminanceWarningWidget, "luminanceWarningIcon", kWarningPicture);
  luminanceWarningLabel = new QLabel(luminanceWarningWidget);
  luminanceWarningLabel->setObjectName(QStringLiteral("luminanceWarningLabel"));
  luminanceWarningLabel->setWordWrap(true);
  horizontalLayout_3->addWidget(luminanceWarningIcon);
  // The stretch gives the text the width left beside the icon, and the text wraps within it.
  horizontalLayout_3->addWidget(luminanceWarningLabel, 1);
  gridLayout_3->addWidget(luminanceWarningWidget, 2, 0);

  sameAsWhiteWidget = new QWidget(s);
  sameAsWhiteWidget->setObjectName(QStringLiteral("sameAsWhiteWidget"));
  sameAsWhiteWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  {
    auto* row = tightLayout(new QHBoxLayout(sameAsWhiteWidget), "");
    label = rowLabel(sameAsWhiteWidget, "label", "copyofluminancewhitepoint");
    label->setWordWrap(true);
    // Its text is longer than a row label's 180 pixels: it takes the row's
    // width, so that it wraps only where the row is too narrow for it.
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    chkSameAsWhite = checkBox(sameAsWhiteWidget, "chkSameAsWhite", "copyofluminancewhitepoint");
    row->addWidget(label, 1);
    row->addWidget(chkSameAsWhite);
  }
  gridLayout_3->addWidget(sameAsWhiteWidget, 3, 0);

  // The same kind of area as in the white point section, with a layout of its own, so the two
  // sections can show a status independently.
  deviceStatusForLuminance = statusArea(s, "deviceStatusForLuminance", "verticalLayout_48", verticalLayout_48);
  deviceStatusForLuminance->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  gridLayout_3->addWidget(deviceStatusForLuminance, 4, 0);
  verticalLayout_2->addWidget(luminanceControlsWidget);
}

void DisplayProfileOptionsForm::setupToneCurveAndContrast(QWidget* column) {
  QVBoxLayout* layout = nullptr;
  QHBoxLayout* header = nullptr;
  gammaWidget = section(column, "gammaWidget", layout, header);
  setHelp(gammaWidget, "toneresponsecurve");
  gammaButton = sectionButton(gammaWidget, "gammaButton", "toneresponsecurve");
  // Set after sectionButton, so this font replaces whatever the helper chose.
  gammaButton->setFont(shellDlgBold());
  header->addWidget(gammaButton);
  // The header of this section ends with the spacer. The combo box sits in a row below instead,
  // next to a caption of its own.
  header->addItem(hSpacer());
  {
    auto* row = new QHBoxLayout;
    label_17 = rowLabel(gammaWidget, "label_17", "toneresponsecurve");
    label_17->setFixedSize(180, 24);
    // The row's text is long for its 180 pixels: the gamma label's size.
    QFont labelFont = label_17->font();
    labelFont.setPointSize(8);
    label_17->setFont(labelFont);
    gammaComboBox = combo(gammaWidget, "gammaComboBox", "toneresponsecurve", 200, 24);
    row->addWidget(label_17);
    row->addWidget(gammaComboBox);
    row->addItem(hSpacer());
    // The row was created without a parent; addLayout hands it to the section, which then places
    // its widgets and owns the row.
    layout->addLayout(row);
  }
  {
    auto* row = new QHBoxLayout;
    gammaLabel = rowLabel(gammaWidget, "gammaLabel", "toneresponsecurve");
    gammaLabel->setMinimumHeight(24);
    gammaLabel->setMaximumHeight(48);
    QFont font = gammaLabel->font();
    font.setPointSize(8);
    gammaLabel->setFont(font);
    gammaLabel->setWordWrap(true);
    transparentLight(gammaLabel);
    gammaTss = slider(gammaWidget, "gammaTss", "toneresponsecurve", false);
    // The slider takes the width its caption leaves, where the white point sliders are held to 232
    // pixels or more.
    gammaTss->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gammaTss->setMinimumHeight(24);
    row->addWidget(gammaLabel);
    row->addWidget(gammaTss);
    layout->addLayout(row);
  }
  line_9 = separator(gammaWidget, "line_9");
  layout->addWidget(line_9);
  verticalLayout_2->addWidget(gammaWidget);

  // Reuses layout and header: from this call on they point into the contrast ratio section.
  // Anything meant for the gamma section has to be added above this line, or it ends up here.
  contrastRatioWidget = section(column, "contrastRatioWidget", layout, header);
  QWidget* s = contrastRatioWidget;
  contrastRatioButton = sectionButton(s, "contrastRatioButton", "contrastratio");
  cbContrastRatio = combo(s, "cbContrastRatio", "contrastratio", 200, 22);
  largeFont(cbContrastRatio);
  cbContrastRatio->setMaxVisibleItems(20);
  cbContrastRatio->setToolTip(QString());
  header->addWidget(contrastRatioButton);
  header->addItem(hSpacer());
  header->addWidget(cbContrastRatio);

  // Page indexes: 0 target ratio, 1 ratio of a chosen profile, 2 typed black point, 3 measured
  // black point. There is no empty page and no height limit, so the stack asks for the height of
  // its tallest page whichever one is current.
  contrastRatioStackedWidget = stack(s, "contrastRatioStackedWidget");
  customRatioPage = page(contrastRatioStackedWidget, "customRatioPage");
  {
    auto* pageLayout = tightLayout(new QVBoxLayout(customRatioPage), "");
    widget_3 = new QWidget(customRatioPage);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    auto* row = tightLayout(new QHBoxLayout(widget_3), "");
    label_11 = tallLabel(widget_3, "label_11", "contrastratio");
    contrastRatioTss = slider(widget_3, "contrastRatioTss", "contrastratio");
    contrastRatioTss->setMinimumSize(232, 22);
    row->addWidget(label_11);
    row->addWidget(contrastRatioTss);
    pageLayout->addWidget(widget_3);
  }
  fromPrinterProfilePage = page(contrastRatioStackedWidget, "fromPrinterProfilePage");
  {
    auto* grid = tightLayout(new QGridLayout(fromPrinterProfilePage), "");
    label_12 = rowLabel(fromPrinterProfilePage, "label_12", "contrastratio");
    label_12->setFixedSize(180, 24);
    cbProfileContrastRatio = combo(fromPrinterProfilePage, "cbProfileContrastRatio", "contrastratio", 150);
    label_14 = rowLabel(fromPrinterProfilePage, "label_14", "contrastratio");
    label_14->setFixedSize(180, 24);
    // Shows a result and takes no input. It starts with the "0" that retranslateUi writes, until a
    // ratio is put in.
    lblExtractedContrastRatio = valueLabel(fromPrinterProfilePage, "lblExtractedContrastRatio");
    lblExtractedContrastRatio->setMaximumHeight(24);
    setHelp(lblExtractedContrastRatio, "contrastratio");
    grid->addWidget(label_12, 0, 0);
    grid->addWidget(cbProfileContrastRatio, 0, 1);
    grid->addWidget(label_14, 1, 0);
    grid->addWidget(lblExtractedContrastRatio, 1, 1);
  }
  customBlackPointPage = page(contrastRatioStackedWidget, "customBlackPointPage");
  {
    auto* pageLayout = tightLayout(new QVBoxLayout(customBlackPointPage), "");
    blackPointLuminanceHBox = tightLayout(new QHBoxLayout, "blackPointLuminanceHBox");
    lblCustomBlackPoint = rowLabel(customBlackPointPage, "lblCustomBlackPoint");
    lblCustomBlackPoint->setFixedSize(180, 24);
    // The entry has no validator here and takes any text. The accepted range is decided by
    // DisplayOptionsPageRules::acceptsBlackLuminance, not by the form.
    edCustomBlackPointLum = new QLineEdit(customBlackPointPage);
    edCustomBlackPointLum->setObjectName(QStringLiteral("edCustomBlackPointLum"));
    lblblackUnits = valueLabel(customBlackPointPage, "lblblackUnits");
    blackPointLuminanceHBox->addWidget(lblCustomBlackPoint);
    blackPointLuminanceHBox->addWidget(edCustomBlackPointLum);
    blackPointLuminanceHBox->addWidget(lblblackUnits);
    pageLayout->addLayout(blackPointLuminanceHBox);
  }
  // Mirrors the page before it, with a label in place of the entry field, since a measured value
  // is not to be edited.
  measuredBlackPointPage = page(contrastRatioStackedWidget, "measuredBlackPointPage");
  {
    auto* pageLayout = tightLayout(new QVBoxLayout(measuredBlackPointPage), "");
    measuredBlackPointHBox = tightLayout(new QHBoxLayout, "measuredBlackPointHBox");
    lblMeasuredBlackPoint = rowLabel(measuredBlackPointPage, "lblMeasuredBlackPoint");
    lblMeasuredBlackPoint->setFixedSize(180, 24);
    lblMeasuredBlackPointLuminance = valueLabel(measuredBlackPointPage, "lblMeasuredBlackPointLuminance");
    lblMeasuredBlackPointLuminance->setFixedHeight(24);
    measuredBlackPointHBox->addWidget(lblMeasuredBlackPoint);
    measuredBlackPointHBox->addWidget(lblMeasuredBlackPointLuminance, 1);
    pageLayout->addLayout(measuredBlackPointHBox);
  }
  layout->addWidget(contrastRatioStackedWidget);
  line_6 = separator(s, "line_6");
  layout->addWidget(line_6);
  verticalLayout_2->addWidget(contrastRatioWidget);
}

void DisplayProfileOptionsForm::setupSwitchesAndWarmup(QWidget* column) {
  // One switch row: a word-wrapped label and its check box.
  auto switchRow = [](QWidget* s, QVBoxLayout* layout, QLabel*& caption, const char* captionName, QCheckBox*& box,
                      const char* boxName, const char* helpKey) {
    // The caption and the box are created as children of s, and layout has to be the layout of
    // that same s. The spacer at the end keeps the box next to its caption instead of at the far
    // edge.
    auto* row = new QHBoxLayout;
    caption = rowLabel(s, captionName, helpKey);
    caption->setWordWrap(true);
    box = checkBox(s, boxName, helpKey);
    row->addWidget(caption);
    row->addWidget(box);
    row->addItem(hSpacer());
    layout->addLayout(row);
  };
  QVBoxLayout* layout = nullptr;
  QHBoxLayout* header = nullptr;
  veilguardWidget = section(column, "veilguardWidget", layout, header);
  veilguardButton = sectionButton(veilguardWidget, "veilguardButton", "veilguard");
  veilguardButton->setFont(shellDlgBold());
  header->addWidget(veilguardButton);
  header->addItem(hSpacer());
  switchRow(veilguardWidget, layout, lblFlare, "lblFlare", chkFlare, "chkFlare", "veilguard");
  line_7 = separator(veilguardWidget, "line_7");
  layout->addWidget(line_7);
  verticalLayout_2->addWidget(veilguardWidget);

  // As in the contrast ratio section, the two pointers change over to the new section here.
  ambientLightControlWidget = section(column, "ambientLightControlWidget", layout, header);
  ambientLightControlButton = sectionButton(ambientLightControlWidget, "ambientLightControlButton", "lumisense");
  ambientLightControlButton->setMinimumWidth(180);
  // Lifts the upper limit on the width, so that a longer translation of the button's text can
  // widen it past 180 pixels. The size policy below lets it take spare room as well.
  ambientLightControlButton->setMaximumWidth(QWIDGETSIZE_MAX);
  ambientLightControlButton->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  header->addWidget(ambientLightControlButton);
  header->addItem(hSpacer());
  switchRow(ambientLightControlWidget, layout, lblLumisense, "lblLumisense", chkLumisense, "chkLumisense",
            "lumisense");
  line_8 = separator(ambientLightControlWidget, "line_8");
  layout->addWidget(line_8);
  verticalLayout_2->addWidget(ambientLightControlWidget);

  warmupMessageWidget = new QWidget(column);
  warmupMessageWidget->setObjectName(QStringLiteral("warmupMessageWidget"));
  warmupMessageWidget->setMinimumHeight(100);
  grdWarmup = new QGridLayout(warmupMessageWidget);
  grdWarmup->setObjectName(QStringLiteral("grdWarmup"));
  // The 28 pixels separate the icon from the text. With a vertical spacing of 0 the check box
  // follows straight below the message.
  grdWarmup->setHorizontalSpacing(28);
  grdWarmup->setVerticalSpacing(0);
  grdWarmup->setContentsMargins(20, 0, 0, 0);
  lblWarning = pictureLabel(warmupMessageWidget, "lblWarning", kWarningPicture);
  lblWarmupMessage = new QLabel(warmupMessageWidget);
  lblWarmupMessage->setObjectName(QStringLiteral("lblWarmupMessage"));
  lblWarmupMessage->setWordWrap(true);
  chkWarmupMessage = checkBox(warmupMessageWidget, "chkWarmupMessage", nullptr);
  grdWarmup->addWidget(lblWarning, 0, 0);
  grdWarmup->addWidget(lblWarmupMessage, 0, 1);
  // Column 1 puts the check box under the message text; the cell below the icon stays empty.
  grdWarmup->addWidget(chkWarmupMessage, 1, 1);
  // The last section of the column. The stretching spacer that setupUi adds next counts on this
  // being item 11.
  verticalLayout_2->addWidget(warmupMessageWidget);
}

void DisplayProfileOptionsForm::setupRightColumn(QWidget* column) {
  horizontalLayout_10 = tightLayout(new QHBoxLayout(column), "horizontalLayout_10");
  horizontalLayout_10->setContentsMargins(30, 30, 30, 60);
  deviceStackedWidget = stack(column, "deviceStackedWidget");
  deviceStackedWidget->setMinimumSize(200, 200);
  deviceStackedWidget->setStyleSheet(QStringLiteral("miniframe"));
  // Added first, so this page with the chromaticity picture is index 0 and the one shown at the
  // start; devicePage is index 1.
  shoeSolePage = page(deviceStackedWidget, "shoeSolePage");
  verticalLayout_4 = tightLayout(new QVBoxLayout(shoeSolePage), "verticalLayout_4");
  chromaticityWidget = new ChromaticityWidget(shoeSolePage);
  chromaticityWidget->setObjectName(QStringLiteral("chromaticityWidget"));
  verticalLayout_4->addWidget(chromaticityWidget);
  devicePage = page(deviceStackedWidget, "devicePage");
  devicePage->setStyleSheet(QString());
  gridLayout_2 = new QGridLayout(devicePage);
  gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
  // An empty inner grid as the place for the device's widgets. The outer grid around it can take
  // further cells without disturbing them.
  gridLayout = new QGridLayout;
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout_2->addLayout(gridLayout, 0, 0);
  horizontalLayout_10->addWidget(deviceStackedWidget);
}

// Can be called again after a change of language, but it writes the starting texts over whatever
// was shown: the title, both measurement types, the luminance warning and the extracted ratio,
// which goes back to "0". After such a call the page has to set its current values again.
void DisplayProfileOptionsForm::retranslateUi(QWidget* form) {
  // Fixes the translation context for all texts below. Translations have to be filed under this
  // name, whatever class the form is used in.
  auto tr = [](const char* text) { return QCoreApplication::translate("DisplayProfileOptionsForm", text); };
  // The superscript two is added by code point after translation, so translators see just "cd/m"
  // and the source file stays plain ASCII. The string serves two unit labels.
  const QString squareMetre = tr("cd/m") + QChar(0x00B2);
  form->setWindowTitle(tr("Form"));
  displayProfileOptionsTitleLabel->setText(tr("Default display profile options"));
  presetButton->setText(tr("Preset"));
  whitePointButton->setText(tr("White Point"));
  label_2->setText(tr("Color temperature:"));
  label_6->setText(tr("x:"));
  label_7->setText(tr("y:"));
  label_13->setText(tr("u':"));
  label_15->setText(tr("v':"));
  label_4->setText(tr("Measurement file:"));
  const char* const modes[3] = {"... ambient light", "... second display", "... paper in booth"};
  for (int k = 0; k < 3; ++k) {
    // setItemText changes an item in place, so the number of items and the current choice survive
    // a change of language. Both boxes share the texts and their order.
    cbMeasureModes->setItemText(k, tr(modes[k]));
    cbLumMeasureModes->setItemText(k, tr(modes[k]));
  }
  label_3->setText(tr("Measurement mode:"));
  lblFromMeasurementType->setText(tr("paper in booth"));
  luminanceButton_2->setText(tr("Luminance"));
  // Has to follow setText, since the size hint is measured from the new text. The button then
  // never shrinks below its word, and a translated word gets its own minimum.
  luminanceButton_2->setMinimumWidth(luminanceButton_2->sizeHint().width());
  lblTargetLuminance->setText(tr("Target luminance:"));
  label_5->setText(squareMetre);
  highNitsInfo->setText(tr("The selected device does not support 1K nits."));
  label_8->setText(tr("Measurement mode:"));
  lblFromLumMeasurementType->setText(tr("paper in booth"));
  label_10->setText(tr("Measurement file:"));
  luminanceWarningLabel->setText(
      tr("Screen Protection feature is active for this display. Setting the target luminance to any value above 120 "
         "cd/m2 could cause instability after calibration and is not recommended."));
  label->setText(tr("Use luminance from white point measurements:"));
  gammaButton->setText(tr("Gamma"));
  label_17->setText(tr("Tone Response Curve:"));
  gammaLabel->setText(tr("Gamma:"));
  contrastRatioButton->setText(tr("Contrast Ratio"));
  label_11->setText(tr("Target contrast ratio:"));
  label_12->setText(tr("Profile name:"));
  label_14->setText(tr("Ratio:"));
  lblExtractedContrastRatio->setText(tr("0"));
  lblCustomBlackPoint->setText(tr("Black point luminance:"));
  lblblackUnits->setText(squareMetre);
  lblMeasuredBlackPoint->setText(tr("Black point luminance:"));
  // The trade mark sign is added outside the translated string, so it appears in every language
  // without the translators having to type it.
  veilguardButton->setText(tr("Veilguard") + QChar(0x2122));
  lblFlare->setText(tr("Measure and adjust for flare:"));
  ambientLightControlButton->setText(tr("Lumisense"));
  lblLumisense->setText(tr("Adjust profile based on my ambient light:"));
  lblWarmupMessage->setText(
      tr("For best results, we recommend letting the display warm up one hour before calibrating."));
  chkWarmupMessage->setText(tr("Don't show this again"));
}
