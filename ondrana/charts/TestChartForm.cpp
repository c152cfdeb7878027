/*
 * Builds the widgets of the test chart page: a control panel of fixed width on the left and a
 * chart preview on the right. setupUi lays out the frame and calls the section methods, which
 * append to the shared verticalLayout, so their call order is the order on screen; setupPreview
 * fills the other side. List entries are created blank, and retranslateUi writes them by index
 * along with the other texts, so it needs all widgets built. Slots are connected by object name at
 * the very end, which makes those names part of the contract with the page.
 */
#include "charts/TestChartForm.h"

#include "widgets/ElidingLabel.h"
#include "common/Pictures.h"

#include "widgets/ChartFormParts.h"
#include "charts/ChartPictures.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {
namespace {

using chartform::box;
using chartform::hspace;
using chartform::named;
using chartform::points;
using chartform::sectionButton;
using chartform::separator;
using chartform::transparentLight;

// Qt's own default maximum, so passing it to limits leaves that direction without an upper bound.
constexpr int kNoLimit = QWIDGETSIZE_MAX;
const char kWarningSign[] = ":/Qeg2style/LandingPage/Update-27x27 Kopie.png";

// Looks texts up under the fixed context "TestChartForm". The English text is the lookup key, so
// editing a literal loses its translation until the translation files follow. When no translation
// is found, the English text itself is shown.
QString tr(const char* text) { return QCoreApplication::translate("TestChartForm", text); }

// Equal minimum and maximum fix a direction: 20, 24, 20, kNoLimit gives a width of exactly 20 and
// a height from 24 upwards.
void limits(QWidget* w, int minW, int minH, int maxW, int maxH) {
  w->setMinimumSize(minW, minH);
  w->setMaximumSize(maxW, maxH);
}

// Adds the still empty row to the outer layout at once, so a row's place is set by when rowIn is
// called and not by when it is filled. The outer layout then owns the row. With the default
// spacing of 0, the gaps in a row come only from the spacers put into it.
QHBoxLayout* rowIn(QBoxLayout* into, int spacing = 0) {
  auto* row = new QHBoxLayout();
  row->setSpacing(spacing);
  row->setContentsMargins(0, 0, 0, 0);
  into->addLayout(row);
  return row;
}

// Takes up spare height and so pushes what was added before it upwards.
void vspace(QBoxLayout* l) { l->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding)); }

// A right-centred, word-wrapped prompt of the control column.
QLabel* prompt(QWidget* parent, const char* name, const char* key, int minW, int minH, int maxW, int maxH) {
  auto* l = named<QLabel>(parent, name, key, nullptr, true);
  // A height range of 24 to 48 lets a prompt grow to twice its height when a longer translation
  // wraps.
  limits(l, minW, minH, maxW, maxH);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setWordWrap(true);
  return l;
}

QLabel* warningSign(QWidget* parent, const char* name) {
  auto* l = named<QLabel>(parent, name);
  l->setPixmap(pictures::pixmap(QString::fromLatin1(kWarningSign)));
  return l;
}

// The width is fixed at 20 so that the units of stacked rows line up. minH is 24 beside the paper
// and margin sliders and 0 in the patch rows, where the slider sets the height.
QLabel* unitLabel(QWidget* parent, const char* name, int minH, const char* key = "") {
  auto* l = named<QLabel>(parent, name, key);
  limits(l, 20, minH, 20, kNoLimit);
  l->setFont(points(12, QFont::Normal, "Calibri"));
  return l;
}

// Sets names, help key and a single decimal. Range and value are not set here, and size limits are
// left to the caller, since the paper, margin and patch sliders each need different ones.
TobrenStyleSliderWidget* slider(QWidget* parent, const char* name, const char* key) {
  auto* s = new TobrenStyleSliderWidget(parent);
  s->setObjectNames(QString::fromLatin1(name));
  s->setWhatsThis(QString::fromLatin1(key));
  s->setMouseTracking(true);
  s->setNumDecimal(1);
  return s;
}

// The one fixed size keeps the lists of different sections alike. Qt::StrongFocus takes focus by
// Tab and click but not by the mouse wheel; the lists of setupEasyMode pass false and keep the
// policy they were created with.
QComboBox* listBox(QWidget* parent, const char* name, const char* key, bool strongFocus = true) {
  auto* c = named<QComboBox>(parent, name, key, nullptr, true);
  c->setFixedSize(225, 22);
  if (strongFocus) c->setFocusPolicy(Qt::StrongFocus);
  return c;
}

// A section button of 180 x 24 and the list beside it; the caller adds the
// list to the row.
QHBoxLayout* sectionRow(QVBoxLayout* column, QPushButton** button, const char* buttonName, const char* key,
                        QComboBox** list, const char* listName, const char* listKey) {
  // The column must already be installed on a widget. For a layout that is not, parentWidget()
  // gives null, and the button and the list would be created without a parent.
  QWidget* parent = column->parentWidget();
  auto* row = rowIn(column);
  *button = sectionButton(parent, buttonName, key);
  (*button)->setFixedSize(180, 24);
  row->addWidget(*button);
  hspace(row, 10, QSizePolicy::Fixed);
  *list = listBox(parent, listName, listKey);
  return row;
}

// Supplies a disabled picture of its own; without one Qt would derive it from the normal picture.
// The button then changes pictures by itself when it is enabled or disabled.
QIcon twoStateIcon(const char* normal, const char* disabled) {
  QIcon icon;
  icon.addPixmap(pictures::pixmap(QString::fromLatin1(normal)), QIcon::Normal, QIcon::Off);
  icon.addPixmap(pictures::pixmap(QString::fromLatin1(disabled)), QIcon::Disabled, QIcon::Off);
  return icon;
}

// label, spacer, slider, spacer, unit label
void sliderRow(QBoxLayout* into, QWidget* left, QWidget* slider, QWidget* unit) {
  // The row has no spacing, so the fixed spacers are its only gaps. For the paper width the parts
  // add up to 180 + 10 + 226 + 10 + 20 = 446, just under the panel's fixed width of 450; widening
  // one of them by more than 4 no longer fits.
  auto* row = rowIn(into);
  // Without a left widget its spacer goes too, so the slider starts at the row's edge. The margin
  // sliders use this, as one picture stands beside all four.
  if (left) {
    row->addWidget(left);
    hspace(row, 10, QSizePolicy::Fixed);
  }
  row->addWidget(slider);
  hspace(row, 10, QSizePolicy::Fixed);
  row->addWidget(unit);
}

}  // namespace

// Meant to run once per page: it creates all widgets anew and overwrites the members that point to
// them. The widgets get the page, or a widget inside it, as parent, which is also what lets
// connectSlotsByName find them.
void TestChartForm::setupUi(QWidget* page) {
  // Stays ahead of every picture lookup below: labels and buttons take their pixmaps while they
  // are being built and do not ask again later.
  registerChartPictures();
  // A name the caller has already given the page is kept.
  if (page->objectName().isEmpty()) page->setObjectName(QStringLiteral("TestChartForm"));
  page->resize(769, 1118);
  page->setMinimumSize(0, 0);
  page->setMaximumSize(4400, 2200);
  page->setMouseTracking(true);
  page->setStyleSheet(QStringLiteral("setuppage"));

  horizontalLayout = box<QHBoxLayout>(page, 0, 10, 10, 5, 0);
  _controlWidget = named<QWidget>(page, "_controlWidget", "", "imageline", true);
  _controlWidget->setFixedWidth(450);
  horizontalLayout->addWidget(_controlWidget);
  // Both layouts stay empty here and only hold a place between the control panel and the preview.
  verticalLayout_2 = new QVBoxLayout();
  verticalLayout_3 = new QVBoxLayout();
  horizontalLayout->addLayout(verticalLayout_2);
  horizontalLayout->addLayout(verticalLayout_3);
  _colorChartWidget = named<QWidget>(page, "_colorChartWidget", "", nullptr, true);
  // The control panel cannot grow, so extra page width goes to the preview, which never gets
  // narrower than 300.
  _colorChartWidget->setMinimumWidth(300);
  _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  horizontalLayout->addWidget(_colorChartWidget);

  // Must be installed on _controlWidget before the section methods run: they append to it, and
  // sectionRow asks it for the parent of the new widgets.
  verticalLayout = box<QVBoxLayout>(_controlWidget, 9);

  titleLayout = rowIn(verticalLayout, 6);
  label_4 = named<QLabel>(_controlWidget, "label_4", "");
  label_4->setMaximumSize(25, 25);
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Testchart-icon-16x16.png")));
  label_4->setScaledContents(false);
  titleLayout->addWidget(label_4);
  // A chart's or wedge's name can be longer than the panel: cut, with the
  // whole name as tool tip.
  _testChartLabel = named<ElidingLabel>(_controlWidget, "_testChartLabel", "", "headline");
  _testChartLabel->setFixedHeight(26);
  titleLayout->addWidget(_testChartLabel);
  fileLoadedLabel = named<QLabel>(_controlWidget, "fileLoadedLabel", "", "");
  fileLoadedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  titleLayout->addWidget(fileLoadedLabel);
  hspace(titleLayout);

  _ultraVioletLineFrame = separator(_controlWidget, "_ultraVioletLineFrame");
  verticalLayout->addWidget(_ultraVioletLineFrame);

  // These calls fix the order of the sections from top to bottom. Moving one moves its section
  // together with the separator it adds.
  setupDeviceRows();
  setupEasyMode();
  setupPaper();
  setupPatchLayout();
  setupUnitsAndPrintOptions();
  // Takes the height left over at the bottom, so the sections stay together at the top when one of
  // them gets shorter. A section added after this line would end up below the gap.
  verticalLayout->addStretch(1);

  setupPreview();

  // Dereferences members set by every setup method above, so it cannot run earlier.
  retranslateUi(page);
  // Entry 1 of Small, Medium, Large is Medium, and entry 16 of kPaperItems is "Paper Size Letter".
  // Lists not set here stay on entry 0, which Qt selects when the first item is added, so the
  // units start as mm. Reordering the entries means changing these numbers.
  _testChartSizeComboBox->setCurrentIndex(1);
  paperFormatComboBox->setCurrentIndex(16);
  // Comes last for two reasons: it only finds children that already exist, and the slots it
  // connects are not run by the two index changes above. It matches slots called on_<object
  // name>_<signal>, so renaming a widget in this code cuts its slot off without a compile error.
  QMetaObject::connectSlotsByName(page);
}

// Adds the device heading with its list, the shrinkable block of options, the choice of
// measurement mode and a closing line. Only the three option rows lie inside deviceSetupWidget;
// the measurement mode is a sibling and stays in view when that block shrinks.
void TestChartForm::setupDeviceRows() {
  QWidget* column = _controlWidget;
  deviceLayout = sectionRow(verticalLayout, &deviceSetupButton, "deviceSetupButton", "devicesetup",
                            &deviceTypeComboBox, "deviceTypeComboBox", "devicesetup");
  deviceTypeComboBox->setFont(points(11));
  deviceTypeComboBox->setFrame(true);
  // Blank placeholder; retranslateUi writes the text of entry 0, so the entry has to exist by
  // then.
  deviceTypeComboBox->addItem(QString());
  deviceLayout->addWidget(deviceTypeComboBox);
  _deviceLabel = named<QLabel>(column, "_deviceLabel", "");
  limits(_deviceLabel, 232, 24, 200, 24);
  deviceLayout->addWidget(_deviceLabel);
  hspace(deviceLayout);

  deviceSetupWidget = named<KvShrinkWidget>(column, "deviceSetupWidget", "", nullptr, true);
  auto* sectionBox = box<QVBoxLayout>(deviceSetupWidget, 0);
  // Creates one option row, stores it in the member passed by address and returns its inner layout
  // for the caller to fill. Each row is a widget of its own, so its label, box and warning can be
  // shown or hidden in one call. Rows appear in the order of the calls.
  auto optionRow = [&](QWidget** row, const char* name, const char* key, bool tracking) {
    *row = named<QWidget>(deviceSetupWidget, name, key, nullptr, tracking);
    sectionBox->addWidget(*row);
    return box<QHBoxLayout>(*row, 0);
  };

  auto* legacy = optionRow(&legacyChartWidget, "legacyChartWidget", "legacycharts", true);
  lblLegacyCharts = prompt(legacyChartWidget, "lblLegacyCharts", "legacycharts", 180, 24, kNoLimit, 48);
  legacy->addWidget(lblLegacyCharts);
  hspace(legacy, 10, QSizePolicy::Fixed);
  chbLegacyCharts = named<QCheckBox>(legacyChartWidget, "chbLegacyCharts", "legacycharts");
  legacy->addWidget(chbLegacyCharts);
  hspace(legacy);

  auto* barcode = optionRow(&enableBarcodeWidget, "enableBarcodeWidget", nullptr, false);
  labelBarCodeEnable = prompt(enableBarcodeWidget, "labelBarCodeEnable", "enablebarcode", 180, 0, kNoLimit, 48);
  barcode->addWidget(labelBarCodeEnable);
  hspace(barcode, 10, QSizePolicy::Fixed);
  dscaBarCodeEnabledCheckBox =
      named<QCheckBox>(enableBarcodeWidget, "dscaBarCodeEnabledCheckBox", "enablebarcode", nullptr, true);
  dscaBarCodeEnabledCheckBox->setEnabled(true);
  transparentLight(dscaBarCodeEnabledCheckBox);
  barcode->addWidget(dscaBarCodeEnabledCheckBox);
  hspace(barcode, 10, QSizePolicy::Fixed);
  // A plain widget around the warning picture. It keeps a width of at least 30, whatever the size
  // of the picture inside.
  barcodeWarningIcon = named<QWidget>(enableBarcodeWidget, "barcodeWarningIcon");
  barcodeWarningIcon->setMinimumWidth(30);
  label_3 = warningSign(barcodeWarningIcon, "label_3");
  box<QHBoxLayout>(barcodeWarningIcon, 0)->addWidget(label_3);
  barcode->addWidget(barcodeWarningIcon);
  lblSaveSettings = named<QLabel>(enableBarcodeWidget, "lblSaveSettings");
  // The minimum widths and gaps of this row come to 180 + 10 + 10 + 30 + 186 = 416, which leaves
  // 34 of the panel's 450 for the check box. Longer text wraps and makes the row taller.
  lblSaveSettings->setMinimumWidth(186);
  lblSaveSettings->setWordWrap(true);
  barcode->addWidget(lblSaveSettings);
  hspace(barcode);

  auto* tight = optionRow(&enableTightMarginsWidget, "enableTightMarginsWidget", nullptr, true);
  labelTightMarginsEnable =
      prompt(enableTightMarginsWidget, "labelTightMarginsEnable", "enabletightmargins", 180, 24, kNoLimit, 48);
  tight->addWidget(labelTightMarginsEnable);
  hspace(tight, 10, QSizePolicy::Fixed);
  dscaTightMarginsEnabledCheckBox =
      named<QCheckBox>(enableTightMarginsWidget, "dscaTightMarginsEnabledCheckBox", "enabletightmargins");
  tight->addWidget(dscaTightMarginsEnabledCheckBox);
  hspace(tight);
  verticalLayout->addWidget(deviceSetupWidget);

  MModeWidget = named<QWidget>(column, "MModeWidget", nullptr, nullptr, true);
  auto* modeBox = box<QHBoxLayout>(MModeWidget, 0, 0, 0, 0, 5);
  // The label gets a column of its own beside the four radio buttons. The spacer under it keeps it
  // at the top, level with the first button, and the top margin of 3 lowers it slightly to meet
  // that button's text.
  auto* modeLabelBox = new QVBoxLayout();
  modeLabelBox->setSizeConstraint(QLayout::SetNoConstraint);
  modeLabelBox->setContentsMargins(0, 3, 0, 0);
  lblMeasurementMode = named<QLabel>(MModeWidget, "lblMeasurementMode", "measurementmode", nullptr, true);
  lblMeasurementMode->setFixedSize(180, 24);
  lblMeasurementMode->setAlignment(Qt::AlignRight | Qt::AlignTop);
  lblMeasurementMode->setWordWrap(true);
  modeLabelBox->addWidget(lblMeasurementMode);
  vspace(modeLabelBox);
  modeBox->addLayout(modeLabelBox);
  hspace(modeBox, 10, QSizePolicy::Fixed);
  auto* radios = new QVBoxLayout();
  // Each pair joins the member to fill with its object name, and all pairs must have the same type
  // for the braced list to compile. The buttons share MModeWidget as parent, so Qt lets only one
  // of them be checked at a time; a radio button placed in another parent would fall out of that
  // group. None is checked here.
  for (auto [button, name] : {std::pair{&spotMode, "spotMode"}, std::pair{&singleScan, "singleScan"},
                              std::pair{&dualSpotMode, "dualSpotMode"}, std::pair{&dualScan, "dualScan"}}) {
    *button = named<QRadioButton>(MModeWidget, name, "measurementmode", "setuppage");
    (*button)->setMinimumHeight(24);
    (*button)->setMaximumHeight(32);
    radios->addWidget(*button);
  }
  modeBox->addLayout(radios);
  hspace(modeBox);
  verticalLayout->addWidget(MModeWidget);

  deviceSetupLine = separator(column, "deviceSetupLine");
  verticalLayout->addWidget(deviceSetupLine);
}

// Puts the printer, colour space, paper size and chart size rows into one block. The closing line
// belongs to the block too, so hiding _easyModePrinterSelectWidget removes the whole section and
// leaves no stray separator.
void TestChartForm::setupEasyMode() {
  _easyModePrinterSelectWidget = named<QWidget>(_controlWidget, "_easyModePrinterSelectWidget", "", nullptr, true);
  QWidget* block = _easyModePrinterSelectWidget;
  auto* blockBox = box<QVBoxLayout>(block, 0);
  // With left widgets 180 wide and a gap of 10, the control of every row starts 190 from the row's
  // left edge. label_8 is therefore fixed at 180 as well, although it is not made by easyPrompt.
  auto easyRow = [&](QWidget* left, QWidget* control) {
    auto* row = rowIn(blockBox);
    row->addWidget(left);
    hspace(row, 10, QSizePolicy::Fixed);
    row->addWidget(control);
    hspace(row);
  };
  auto easyPrompt = [&](const char* name, const char* key) {
    auto* l = prompt(block, name, key, 180, 24, 180, 48);
    l->setFont(points(8));
    return l;
  };

  label = easyPrompt("label", "selectprinter");
  _printerComboBox = listBox(block, "_printerComboBox", "selectPrinter", false);
  _printerComboBox->setIconSize(QSize(16, 16));
  // The picture is set once, here; retranslateUi replaces only the text of entry 0. It does so on
  // every call, whichever printer stands in that entry by then.
  _printerComboBox->addItem(pictures::icon(QStringLiteral(":/No_Device.png")), QString());
  easyRow(label, _printerComboBox);

  label_8 = named<QLabel>(block, "label_8");
  label_8->setFixedSize(180, 24);
  _colorSpaceLabel = named<QLabel>(block, "_colorSpaceLabel", "");
  _colorSpaceLabel->setMinimumSize(90, 24);
  _colorSpaceLabel->setAlignment(Qt::AlignCenter);
  _colorSpaceLabel->setScaledContents(false);
  easyRow(label_8, _colorSpaceLabel);

  label_5 = easyPrompt("label_5", "selectpapersize");
  _paperComboBox = listBox(block, "_paperComboBox", "selectpapersize", false);
  easyRow(label_5, _paperComboBox);

  label_7 = easyPrompt("label_7", "selecttestchartsize");
  _testChartSizeComboBox = listBox(block, "_testChartSizeComboBox", "selecttestchartsize", false);
  _testChartSizeComboBox->setSizeIncrement(0, 25);
  // One blank entry for each of the texts Small, Medium and Large in retranslateUi.
  for (int i = 0; i < 3; ++i) _testChartSizeComboBox->addItem(QString());
  easyRow(label_7, _testChartSizeComboBox);

  deviceSetupLine_2 = separator(block, "deviceSetupLine_2");
  blockBox->addWidget(deviceSetupLine_2);
  verticalLayout->addWidget(block);
}

// Adds the paper heading with its format list and a shrinkable block that holds paper size,
// orientation and margins from top to bottom. The line that closes the section lies outside the
// block and stays when the block shrinks.
void TestChartForm::setupPaper() {
  QWidget* column = _controlWidget;
  paperLayout = sectionRow(verticalLayout, &paperSetupButton, "paperSetupButton", "printsetup",
                           &paperFormatComboBox, "paperFormatComboBox", "papersize");
  transparentLight(paperFormatComboBox);
  // The count must equal the number of entries in kPaperItems, which are written over these blanks
  // by index. A text without an entry here would be dropped silently, as setItemText ignores an
  // index that does not exist.
  for (int i = 0; i < 18; ++i) paperFormatComboBox->addItem(QString());
  paperLayout->addWidget(paperFormatComboBox);
  hspace(paperLayout);

  paperSetupWidget = named<KvShrinkWidget>(column, "paperSetupWidget", "", nullptr, true);
  auto* sectionBox = box<QVBoxLayout>(paperSetupWidget, 0);

  // Width, height and the size warning share one widget, so they can be hidden together while
  // orientation and margins stay.
  paperSizeWidget = named<QWidget>(paperSetupWidget, "paperSizeWidget", "", nullptr, true);
  auto* sizeBox = box<QVBoxLayout>(paperSizeWidget, 0);
  auto paperLabel = [&](const char* name, const char* key) {
    auto* l = prompt(paperSizeWidget, name, key, 180, 24, 180, 48);
    transparentLight(l);
    return l;
  };
  // Minimum and maximum width are both 226, so the two paper sliders keep the same length and do
  // not stretch with the row.
  auto paperSlider = [&](const char* name, const char* key) {
    auto* s = slider(paperSizeWidget, name, key);
    limits(s, 226, 24, 226, kNoLimit);
    return s;
  };
  _paperWidthLabel = paperLabel("_paperWidthLabel", "paperwidth");
  _paperWidthSlider = paperSlider("_paperWidthSlider", "paperwidth");
  _unitLabelWidth = unitLabel(paperSizeWidget, "_unitLabelWidth", 24);
  sliderRow(sizeBox, _paperWidthLabel, _paperWidthSlider, _unitLabelWidth);
  _paperHeightLabel = paperLabel("_paperHeightLabel", "paperheight");
  _paperHeightSlider = paperSlider("_paperHeightSlider", "paperheight");
  _unitLabelHeight = unitLabel(paperSizeWidget, "_unitLabelHeight", 24);
  sliderRow(sizeBox, _paperHeightLabel, _paperHeightSlider, _unitLabelHeight);
  auto* warningRow = rowIn(sizeBox);
  hspace(warningRow);
  hspace(warningRow, 10, QSizePolicy::Fixed);
  _paperSizeWarningIcon = warningSign(paperSizeWidget, "_paperSizeWarningIcon");
  _paperSizeWarningIcon->setEnabled(true);
  warningRow->addWidget(_paperSizeWarningIcon);
  _paperSizeWarningLabel = named<QLabel>(paperSizeWidget, "_paperSizeWarningLabel", "");
  limits(_paperSizeWarningLabel, 300, 24, 20, kNoLimit);
  _paperSizeWarningLabel->setFont(points(8, QFont::Normal, "MS Shell Dlg 2"));
  _paperSizeWarningLabel->setWordWrap(true);
  warningRow->addWidget(_paperSizeWarningLabel);
  sectionBox->addWidget(paperSizeWidget);

  pageOrientationWidget = named<QWidget>(paperSetupWidget, "pageOrientationWidget", nullptr, nullptr, true);
  auto* orientation = box<QHBoxLayout>(pageOrientationWidget, 0);
  lblPaperOrientation = prompt(pageOrientationWidget, "lblPaperOrientation", "pageorientation", 180, 40, 180, 42);
  transparentLight(lblPaperOrientation);
  orientation->addWidget(lblPaperOrientation);
  hspace(orientation, 10, QSizePolicy::Fixed);
  // Both buttons are fixed at 40 by 40 and differ only in picture and icon size. The icon size is
  // an upper bound: Qt scales a larger picture down to fit it, keeping its proportions, and does
  // not enlarge a smaller one.
  auto orientationButton = [&](const char* name, const char* picture, QSize iconSize) {
    auto* b = named<QPushButton>(pageOrientationWidget, name, "pageorientation", "btn_workflow", true);
    b->setFixedSize(40, 40);
    b->setIcon(pictures::icon(QString::fromLatin1(picture)));
    b->setIconSize(iconSize);
    b->setFlat(true);
    return b;
  };
  _portraitButton = orientationButton("_portraitButton", ":/IconTestChartPortrait.png", QSize(25, 30));
  orientation->addWidget(_portraitButton);
  hspace(orientation, 10, QSizePolicy::Fixed);
  _landscapeButton = orientationButton("_landscapeButton", ":/IconTestChartLandscape.png", QSize(30, 40));
  orientation->addWidget(_landscapeButton);
  hspace(orientation);
  sectionBox->addWidget(pageOrientationWidget);

  auto* marginHeading = rowIn(sectionBox);
  label_10 = named<QLabel>(paperSetupWidget, "label_10", "testchartmargins", nullptr, true);
  limits(label_10, 180, 24, 180, 48);
  // Aligned to the bottom so that the heading sits right above the margin picture of the next row.
  label_10->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  label_10->setWordWrap(true);
  transparentLight(label_10);
  marginHeading->addWidget(label_10);
  hspace(marginHeading);

  auto* marginRow = rowIn(sectionBox);
  label_2 = named<QLabel>(paperSetupWidget, "label_2", "testchartmargins");
  // The height of 96 matches the four margin sliders beside the picture, 4 x 24. Adding a slider
  // or changing its height means changing this number as well.
  label_2->setFixedSize(180, 96);
  label_2->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/Margin_Setup.png")));
  label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  marginRow->addWidget(label_2);
  hspace(marginRow, 10, QSizePolicy::Fixed);
  marginsWidget = named<QWidget>(paperSetupWidget, "marginsWidget", nullptr, nullptr, true);
  auto* marginsBox = box<QVBoxLayout>(marginsWidget, 0);
  // Creates a slider and its unit label and stores both through the addresses given. No prompt is
  // passed, because the picture on the left serves all four. Height is fixed at 24, while the
  // width may stretch.
  auto margin = [&](TobrenStyleSliderWidget** s, const char* name, QLabel** unit, const char* unitName) {
    *s = slider(marginsWidget, name, "testchartmargins");
    limits(*s, 24, 24, kNoLimit, 24);
    *unit = unitLabel(marginsWidget, unitName, 24);
    sliderRow(marginsBox, nullptr, *s, *unit);
  };
  margin(&_topMarginSlider, "_topMarginSlider", &_unitLabelTop, "_unitLabelTop");
  margin(&_leftMarginSlider, "_leftMarginSlider", &_unitLabelLeft, "_unitLabelLeft");
  margin(&_rightMarginSlider, "_rightMarginSlider", &_unitLabelRight, "_unitLabelRight");
  margin(&_bottomMarginSlider, "_bottomMarginSlider", &_unitLabelBottom, "_unitLabelBottom");
  marginRow->addWidget(marginsWidget);
  verticalLayout->addWidget(paperSetupWidget);

  paperSetupLine = separator(_controlWidget, "paperSetupLine");
  verticalLayout->addWidget(paperSetupLine);
}

// Builds the heading by hand and not with sectionRow, because a check box stands beside the button
// where other sections have a list. The sliders follow in a shrinkable block, the two size
// warnings below it.
void TestChartForm::setupPatchLayout() {
  QWidget* column = _controlWidget;
  patchLayout = rowIn(verticalLayout);
  patchLayoutButton = sectionButton(column, "patchLayoutButton", "patchlayout");
  limits(patchLayoutButton, 180, 24, 240, 24);
  patchLayout->addWidget(patchLayoutButton);
  patchLayoutDefaultCheckBox = named<QCheckBox>(column, "patchLayoutDefaultCheckBox", "patchlayout", nullptr, true);
  limits(patchLayoutDefaultCheckBox, 24, 24, kNoLimit, 24);
  patchLayoutDefaultCheckBox->setEnabled(true);
  patchLayoutDefaultCheckBox->setCheckable(true);
  transparentLight(patchLayoutDefaultCheckBox);
  patchLayout->addWidget(patchLayoutDefaultCheckBox);
  hspace(patchLayout);

  patchLayoutWidget = named<KvShrinkWidget>(column, "patchLayoutWidget", "", nullptr, true);
  auto* sectionBox = box<QVBoxLayout>(patchLayoutWidget, 0);
  // Builds one whole row and stores label, slider and unit label through the addresses given. The
  // slider has no maximum width: next to 180 for the label, 20 for the unit and two gaps of 10 it
  // can take up to 230 of the panel's 450.
  auto patchRow = [&](QLabel** l, const char* name, const char* key, TobrenStyleSliderWidget** s,
                      const char* sliderName, QLabel** unit, const char* unitName, const char* unitKey) {
    *l = prompt(patchLayoutWidget, name, key, 180, 24, 180, 48);
    transparentLight(*l);
    *s = slider(patchLayoutWidget, sliderName, key);
    (*s)->setMinimumSize(24, 24);
    *unit = unitLabel(patchLayoutWidget, unitName, 0, unitKey);
    sliderRow(sectionBox, *l, *s, *unit);
  };
  // The unit labels' names are crossed: the width row's carries the height
  // name and help key; the page writes all of them alike.
  patchRow(&label_15, "label_15", "patchwidth", &_patchWidthSlider, "_patchWidthSlider", &_unitLabePatchHeight,
           "_unitLabePatchHeight", "patchheight");
  patchRow(&label_16, "label_16", "patchheight", &_patchHeightSlider, "_patchHeightSlider", &_unitLabePatchWidth,
           "_unitLabePatchWidth", "");
  patchRow(&lblHeaderLength, "lblHeaderLength", "headerlength", &headerLengthTss, "headerLengthTss",
           &_unitLabelHeaderLength, "_unitLabelHeaderLength", "");
  verticalLayout->addWidget(patchLayoutWidget);

  // The warnings hang directly in the panel, outside patchLayoutWidget, so they stay in view when
  // that block shrinks. The row is only a layout and cannot be hidden itself; picture and text
  // have to be shown or hidden one by one. The spacing of 6 separates the two.
  auto warningRow = [&](QLabel** icon, const char* iconName, QLabel** text, const char* textName, int right) {
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->setContentsMargins(0, 5, right, 5);
    hspace(row, 10, QSizePolicy::Fixed);
    *icon = warningSign(column, iconName);
    (*icon)->setMinimumSize(24, 17);
    (*icon)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(*icon);
    *text = named<QLabel>(column, textName);
    (*text)->setMinimumWidth(300);
    (*text)->setWordWrap(true);
    row->addWidget(*text);
    verticalLayout->addLayout(row);
  };
  warningRow(&_patchWidthWarningIcon, "_patchWidthWarningIcon", &_patchWidthWarningLabel, "_patchWidthWarningLabel",
             0);
  warningRow(&_patchHeightWarningIcon, "_patchHeightWarningIcon", &_patchHeightWarningLabel,
             "_patchHeightWarningLabel", 0);

  paperSetupLine_2 = separator(column, "paperSetupLine_2");
  verticalLayout->addWidget(paperSetupLine_2);
}

// Adds the units list and the print options, each with a line below it. These are the last
// sections of the panel; after them setupUi adds only the stretch.
void TestChartForm::setupUnitsAndPrintOptions() {
  QWidget* column = _controlWidget;
  widget = named<QWidget>(column, "widget", "", nullptr, true);
  auto* unitsRow = rowIn(box<QVBoxLayout>(widget, 0));
  hspace(unitsRow, 10, QSizePolicy::Fixed);
  label_6 = named<QLabel>(widget, "label_6", "units", "noneexpandablebutton", true);
  // 10 in front, 162 for the label and 18 behind it make 190, the same offset as a section button
  // of 180 with its gap of 10. This puts the units list in line with the lists above; the three
  // numbers have to change together.
  limits(label_6, 162, 0, 162, kNoLimit);
  label_6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label_6->setWordWrap(true);
  unitsRow->addWidget(label_6);
  hspace(unitsRow, 18, QSizePolicy::Fixed);
  paperDimensionUnitsComboBox = listBox(widget, "paperDimensionUnitsComboBox", "units");
  // Entry 0 becomes mm and entry 1 becomes in when retranslateUi runs.
  paperDimensionUnitsComboBox->addItem(QString());
  paperDimensionUnitsComboBox->addItem(QString());
  unitsRow->addWidget(paperDimensionUnitsComboBox);
  hspace(unitsRow);
  verticalLayout->addWidget(widget);

  paperSetupLine_3 = separator(column, "paperSetupLine_3");
  verticalLayout->addWidget(paperSetupLine_3);

  auto* optionsRow = rowIn(verticalLayout);
  // Created without a help key; retranslateUi sets the "What's this" text for this button.
  printOptionsButton = sectionButton(column, "printOptionsButton", nullptr, false);
  printOptionsButton->setMinimumWidth(180);
  optionsRow->addWidget(printOptionsButton);
  hspace(optionsRow);

  printOptionsWidget = named<KvShrinkWidget>(column, "printOptionsWidget", nullptr, nullptr, true);
  printOptionsWidget->setFixedHeight(24);
  printOptionsWidget->setSizeIncrement(0, 24);
  auto* printRow = box<QHBoxLayout>(printOptionsWidget, 0);
  hspace(printRow, 10, QSizePolicy::Fixed);
  printOrientationLabel =
      named<QLabel>(printOptionsWidget, "printOrientationLabel", "printorientation", "noneexpandablebutton", true);
  // Uses the same 10 + 162 + 18 = 190 as the units row, so the check box starts in line with the
  // units list.
  limits(printOrientationLabel, 162, 0, 162, kNoLimit);
  printRow->addWidget(printOrientationLabel);
  hspace(printRow, 18, QSizePolicy::Fixed);
  printMirroredCheckBox = named<QCheckBox>(printOptionsWidget, "printMirroredCheckBox");
  printRow->addWidget(printMirroredCheckBox);
  verticalLayout->addWidget(printOptionsWidget);

  line = separator(column, "line", false);
  verticalLayout->addWidget(line);
}

// Fills the preview side: a title bar with the page label and the two page buttons, and below it a
// frame with the chart view and the Print and Save buttons. It works only on _colorChartWidget, so
// it does not depend on the sections of the panel.
void TestChartForm::setupPreview() {
  auto* previewBox = box<QVBoxLayout>(_colorChartWidget, 0, 30, 30, 30, 60);
  widget_2 = named<QWidget>(_colorChartWidget, "widget_2", "", "minititlebar", true);
  widget_2->setFixedHeight(28);
  auto* titleBar = box<QHBoxLayout>(widget_2, 0);
  hspace(titleBar);
  // Stands between two spacers, with the page buttons after the second one, so the text is centred
  // in the space left of the buttons and not in the whole bar.
  _pageLabel = named<QLabel>(widget_2, "_pageLabel", "", "", true);
  _pageLabel->setMaximumSize(kNoLimit, 22);
  _pageLabel->setAlignment(Qt::AlignCenter);
  titleBar->addWidget(_pageLabel);
  hspace(titleBar);
  // Adds the button to the title bar itself, so the order of the two calls below puts back before
  // forward. actionButton further down leaves the adding to its caller, who needs a gap between
  // the buttons.
  auto pageButton = [&](const char* name, const char* word, int width, const char* normal, const char* disabled) {
    auto* b = named<QPushButton>(widget_2, name, nullptr, word);
    b->setFixedSize(width, 22);
    b->setIcon(twoStateIcon(normal, disabled));
    b->setIconSize(QSize(14, 14));
    b->setFlat(true);
    titleBar->addWidget(b);
    return b;
  };
  pageBackButton = pageButton("pageBackButton", "minibutton_left", 28, ":/Qeg2style/minibuttons/Left-arrow-14x14.png",
                              ":/Qeg2style/minibuttons/Left-arrow-disabled-14x14.png");
  pageForwardButton =
      pageButton("pageForwardButton", "minibutton_right", 27, ":/Qeg2style/minibuttons/Right-arrow-14x14.png",
                 ":/Qeg2style/minibuttons/Right-arrow-disabled-14x14.png");
  hspace(titleBar, 10, QSizePolicy::Fixed);
  previewBox->addWidget(widget_2);

  widget_3 = named<QWidget>(_colorChartWidget, "widget_3", nullptr, "miniframe", true);
  auto* frameBox = box<QVBoxLayout>(widget_3, 6, 0, 9, 0, 9);
  _reflectionContainerWidget = named<ReflectionContainerWidget>(widget_3, "_reflectionContainerWidget", "", "");
  // The title bar is fixed at 28 and the button bar at 24, so extra height goes to the chart view.
  _reflectionContainerWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  frameBox->addWidget(_reflectionContainerWidget);
  widget_4 = named<QWidget>(widget_3, "widget_4", nullptr, nullptr, true);
  widget_4->setFixedHeight(24);
  auto* barBox = box<QHBoxLayout>(widget_4, 0);
  widget_5 = named<QWidget>(widget_4, "widget_5", nullptr, nullptr, true);
  barBox->addWidget(widget_5);
  auto* buttons = box<QHBoxLayout>(widget_5, 0);
  hspace(buttons);
  auto actionButton = [&](const char* name) {
    auto* b = named<QPushButton>(widget_5, name, "", "mac_btn_single", true);
    // Only a minimum, so a longer translated text can widen the button. The spacers on both sides
    // keep the pair centred.
    b->setMinimumWidth(100);
    b->setFlat(true);
    return b;
  };
  _btnPrint = actionButton("_btnPrint");
  buttons->addWidget(_btnPrint);
  hspace(buttons, 10, QSizePolicy::Fixed);
  _btnSaveAs = actionButton("_btnSaveAs");
  buttons->addWidget(_btnSaveAs);
  hspace(buttons);
  frameBox->addWidget(widget_4);
  previewBox->addWidget(widget_3);
}

// Writes the texts in the current language and can run again after a language change. It then also
// puts back starting values: the default chart name, an empty loaded-file label, the raw page
// label and mm as unit. Code that has set any of these must set them again afterwards. Current
// list entries stay selected, since only the item texts change.
void TestChartForm::retranslateUi(QWidget* page) {
  page->setWindowTitle(tr("Form"));
  _testChartLabel->setText(tr("Default test chart"));
  fileLoadedLabel->setText(QString());
  fileLoadedLabel->setAccessibleDescription(QString());
  deviceSetupButton->setText(tr("Device setup"));
  deviceTypeComboBox->setItemText(0, tr("QeSorta"));
  _deviceLabel->setText(QString());
  lblLegacyCharts->setText(tr("Use legacy charts:"));
  labelBarCodeEnable->setText(tr("Enable barcode:"));
  lblSaveSettings->setText(tr("Saving your settings is required before printing test chart"));
  labelTightMarginsEnable->setText(tr("Enable tight margins:"));
  // MModeWidget was created without a help key and gets it here.
  MModeWidget->setWhatsThis(tr("measurementmode"));
  lblMeasurementMode->setText(tr("Measurement Mode:"));
  spotMode->setText(tr("Spot (M0)"));
  singleScan->setText(tr("Single scan (M0)"));
  dualSpotMode->setText(tr("Dual spot (M0,M1,M2 and REZ)"));
  dualScan->setText(tr("Dual scan (M0,M1,M2 and REZ)"));

  label->setText(tr("Select printer:"));
  _printerComboBox->setItemText(0, tr("No Printer connected"));
  label_5->setText(tr("Select paper size:"));
  label_7->setText(tr("Select test chart size:"));
  // The whole literal, blanks included, is the key its translation is found by.
  _testChartSizeComboBox->setItemText(0, tr("Small "));
  _testChartSizeComboBox->setItemText(1, tr("Medium"));
  _testChartSizeComboBox->setItemText(2, tr("Large"));

  paperSetupButton->setText(tr("Page setup"));
  // The position of a text is its index in paperFormatComboBox, and setupUi selects entry 16 by
  // number. A new size changes the count here and in setupPaper, and one put in before Letter
  // shifts that number too.
  static const char* const kPaperItems[] = {
      "Custom Paper Size ...", "Paper Size A4",        "Paper Size A5",    "Paper Size A3",      "Paper Size A2",
      "Paper Size 11 X 17",    "Paper Size 13 X 19",   "Paper Size B4",    "Paper Size B5_JIS",  "Paper Size B5_ISO",
      "Paper Size C5",         "Paper Size Com_10",    "Paper Size DL",    "Paper Size Executive", "Paper Size JPostD",
      "Paper Size Legal",      "Paper Size Letter",    "Paper Size Monarch"};
  // The bound is written out and must not exceed the length of kPaperItems, or the loop reads past
  // its end.
  for (int i = 0; i < 18; ++i) paperFormatComboBox->setItemText(i, tr(kPaperItems[i]));
  _paperWidthLabel->setText(tr("Paper width:"));
  _paperHeightLabel->setText(tr("Paper height:"));
  // All nine unit labels start with mm, which agrees with entry 0 of the units list.
  for (QLabel* unit : {_unitLabelWidth, _unitLabelHeight, _unitLabelTop, _unitLabelLeft, _unitLabelRight,
                       _unitLabelBottom, _unitLabePatchHeight, _unitLabePatchWidth, _unitLabelHeaderLength})
    unit->setText(tr("mm"));
  _paperSizeWarningLabel->setText(
      tr("Small paper sizes may result in scanning problems. If you cannot reliably scan this chart either switch "
         "to spot measurement mode or increase the paper size."));
  lblPaperOrientation->setText(tr("Page orientation:"));
  label_10->setText(tr("Test chart margins: "));
  label_2->setText(QString());

  patchLayoutButton->setText(tr("Patch layout"));
  patchLayoutDefaultCheckBox->setText(tr("Use default"));
  label_15->setText(tr("Patch width:"));
  label_16->setText(tr("Patch height:"));
  lblHeaderLength->setText(tr("Header length:"));
  _patchWidthWarningLabel->setText(
      tr("The chosen value is below the recommended minimum patch width of 10 mm. The device will not be able to "
         "measure in scan mode.\u201D"));
  // The 7 mm is plain text and nothing here compares a value with it. If the recommended minimum
  // changes, this sentence and its translations must change too.
  _patchHeightWarningLabel->setText(
      tr("The chosen value is below the recommended minimum patch height of 7 mm. This setting may have a negative "
         "impact on the reliability of your measurements."));

  label_6->setText(tr("Units"));
  paperDimensionUnitsComboBox->setItemText(0, tr("mm"));
  paperDimensionUnitsComboBox->setItemText(1, tr("in"));
  printOptionsButton->setWhatsThis(tr("printoptions"));
  printOptionsButton->setText(tr("Print options"));
  printOrientationLabel->setText(tr("Print orientation"));
  printMirroredCheckBox->setText(tr("Print  Mirrored"));

  // Set with both placeholders still in it; %1 and %2 are in the form QString::arg replaces.
  _pageLabel->setText(tr("Page %1 of %2"));
  _btnPrint->setText(tr("Print..."));
  _btnSaveAs->setText(tr("Save as..."));
}

}  // namespace Ui
