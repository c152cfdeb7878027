/*
 * Builds the widget tree of the chart definition page: a fixed column of controls for device,
 * patch size and patch layout, and beside it a chart view that grows with the window. The small
 * helpers create the repeated kinds of label, button and slider, and setupUi puts them into
 * layouts and stores them in the form's members. Texts are not set while building; retranslateUi
 * fills them in at the end and needs every member to exist by then. Slots are connected by object
 * name last, so the names given here are part of how the page works.
 */
#include "measurement/DefinePatchChartForm.h"
#include "common/Pictures.h"

#include "widgets/ChartFormParts.h"
#include "widgets/ColorChartView.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {
namespace {

using chartform::box;
using chartform::hspace;
using chartform::named;
using chartform::sectionButton;
using chartform::separator;
using chartform::transparentLight;

// Looks a text up in the translation context DefinePatchChartForm. The context must match the one
// in the translation files; when no entry is found, Qt returns the English source text.
QString defineText(const char* text) { return QCoreApplication::translate("DefinePatchChartForm", text); }

// A section button 180 by 24, without help key or hover tracking.
QPushButton* expander(QWidget* parent, const char* name) {
  // The width of 180 equals that of the prompts, so whatever follows a section button lines up
  // with the controls below it.
  auto* b = sectionButton(parent, name, nullptr, true, false);
  b->setFixedSize(180, 24);
  return b;
}

// A right-aligned, vertically centred, word-wrapped prompt 180 wide and 24
// to 48 high.
QLabel* prompt(QWidget* parent, const char* name, const char* key) {
  auto* l = named<QLabel>(parent, name, key);
  l->setMinimumSize(180, 24);
  l->setMaximumSize(180, 48);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setWordWrap(true);
  return l;
}

// The unit label behind a size slider. It is created without text, which retranslateUi supplies;
// the fixed width of 20 keeps both sliders ending at the same place.
QLabel* millimetres(QWidget* parent, const char* name, const char* key) {
  auto* l = named<QLabel>(parent, name, key);
  l->setFixedWidth(20);
  QFont font(QStringLiteral("Calibri"));
  font.setPointSize(12);
  l->setFont(font);
  return l;
}

// Equal minimum and maximum sizes give a fixed slider, as for rows and columns at 232 by 24. The
// patch size sliders pass 24 and QWIDGETSIZE_MAX, Qt's value for no limit, and so can grow with
// the row. A null key leaves the What's This text unset.
TobrenStyleSliderWidget* slider(QWidget* parent, const char* name, const char* key, int minW, int minH, int maxW,
                                int maxH) {
  auto* s = new TobrenStyleSliderWidget(parent);
  s->setObjectNames(QString::fromLatin1(name));
  if (key) s->setWhatsThis(QString::fromLatin1(key));
  s->setMinimumSize(minW, minH);
  s->setMaximumSize(maxW, maxH);
  return s;
}

// Only the height is fixed, so the label can take the width that its grid column or row gives it.
QLabel* countLabel(QWidget* parent, const char* name) {
  auto* l = named<QLabel>(parent, name, nullptr, "datalabel");
  l->setFixedHeight(24);
  return l;
}


} // namespace

// Call this once for a page and before anything uses the members, which it fills. The widgets
// belong to the page through Qt's parent chain and are deleted with it.
void DefinePatchChartForm::setupUi(QWidget* page) {
  // A name the caller has already given the page is kept.
  if (page->objectName().isEmpty()) page->setObjectName(QStringLiteral("DefinePatchChartForm"));
  page->resize(899, 386);
  page->setMinimumSize(0, 0);
  page->setMouseTracking(true);
  page->setStyleSheet(QStringLiteral("setuppage"));
  horizontalLayout = box<QHBoxLayout>(page, 0);

  _controlWidget = named<QWidget>(page, "_controlWidget", "", nullptr, true);
  // The controls take 450 and the chart at least 400, together 850, which is below the starting
  // width of 899. Wider windows give all the extra to the chart through its stretch factor of 1.
  _controlWidget->setFixedWidth(450);
  controlLayout = new QVBoxLayout(_controlWidget);
  controlLayout->setSpacing(0);
  controlLayout->setContentsMargins(10, 10, 5, 0);
  horizontalLayout->addWidget(_controlWidget);

  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(6);
  titleRow->setContentsMargins(0, 0, 0, 0);
  pageIcon = named<QLabel>(_controlWidget, "pageIcon");
  pageIcon->setMaximumSize(25, 25);
  pageIcon->setPixmap(pictures::pixmap(QStringLiteral(":/Patchset-icon-16x16.png")));
  // The picture is drawn at its own size and is not stretched to fill the label, which may be up
  // to 25 by 25.
  pageIcon->setScaledContents(false);
  titleRow->addWidget(pageIcon);
  _lblTitle = named<QLabel>(_controlWidget, "_lblTitle", nullptr, "headline");
  _lblTitle->setMinimumHeight(26);
  titleRow->addWidget(_lblTitle);
  controlLayout->addLayout(titleRow);
  line_15 = separator(_controlWidget, "line_15");
  controlLayout->addWidget(line_15);

  _deviceSetupWidget = named<QWidget>(_controlWidget, "_deviceSetupWidget");
  auto* deviceRow = box<QHBoxLayout>(_deviceSetupWidget, 0);
  _btnDeviceSetup = expander(_deviceSetupWidget, "_btnDeviceSetup");
  deviceRow->addWidget(_btnDeviceSetup);
  _cbxDeviceType = named<QComboBox>(_deviceSetupWidget, "_cbxDeviceType");
  _cbxDeviceType->setFixedSize(225, 22);
  deviceRow->addWidget(_cbxDeviceType);
  hspace(deviceRow);
  controlLayout->addWidget(_deviceSetupWidget);

  _legacyChartWidget = named<QWidget>(_controlWidget, "_legacyChartWidget", "legacycharts", nullptr, true);
  auto* legacyRow = box<QHBoxLayout>(_legacyChartWidget, 0);
  lblLegacyCharts = prompt(_legacyChartWidget, "lblLegacyCharts", "legacycharts");
  // Qt keeps mouse tracking per widget and children do not inherit it, so the prompt needs its own
  // call to receive moves without a pressed button.
  lblLegacyCharts->setMouseTracking(true);
  legacyRow->addWidget(lblLegacyCharts);
  _ckbUseLegacyCharts = named<QCheckBox>(_legacyChartWidget, "_ckbUseLegacyCharts", "legacycharts");
  legacyRow->addWidget(_ckbUseLegacyCharts);
  hspace(legacyRow);
  controlLayout->addWidget(_legacyChartWidget);

  // Both patch size rows are children of this one widget, so hiding or folding it takes prompts,
  // sliders and units away together.
  _patchLayoutWidget = named<KvShrinkWidget>(_controlWidget, "_patchLayoutWidget", "", nullptr, true);
  auto* patchRows = box<QVBoxLayout>(_patchLayoutWidget, 0);
  // prompt, slider and unit of one patch dimension
  const auto sizeRow = [&](QLabel** label, const char* labelName, const char* key, TobrenStyleSliderWidget** size,
                           const char* sliderName, QLabel** unit, const char* unitName, const char* unitKey) {
    // The members come in by address, so each call builds one row and also fills the form's
    // fields. The row layout starts without a parent and gets one when it is added to patchRows at
    // the end.
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    *label = prompt(_patchLayoutWidget, labelName, key);
    transparentLight(*label);
    row->addWidget(*label);
    *size = slider(_patchLayoutWidget, sliderName, key, 24, 24, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    (*size)->setNumDecimal(1);
    row->addWidget(*size);
    *unit = millimetres(_patchLayoutWidget, unitName, unitKey);
    row->addWidget(*unit);
    patchRows->addLayout(row);
  };
  // The unit label of the width row is stored in _unitLabePatchHeight and that of the height row
  // in _unitLabePatchWidth. Code that changes one unit has to pick the member by its row.
  sizeRow(&label_15, "label_15", "patchwidth", &_patchWidthSlider, "_patchWidthSlider", &_unitLabePatchHeight,
          "_unitLabePatchHeight", "patchheight");
  sizeRow(&label_16, "label_16", "patchheight", &_patchHeightSlider, "_patchHeightSlider", &_unitLabePatchWidth,
          "_unitLabePatchWidth", "");
  controlLayout->addWidget(_patchLayoutWidget);

  line_16 = separator(_controlWidget, "line_16");
  controlLayout->addWidget(line_16);
  auto* layoutRow = new QHBoxLayout();
  layoutRow->setSpacing(0);
  _btnPatchLayout = expander(_controlWidget, "_btnPatchLayout");
  layoutRow->addWidget(_btnPatchLayout);
  _patchGridCount = named<QLabel>(_controlWidget, "_patchGridCount");
  layoutRow->addWidget(_patchGridCount);
  hspace(layoutRow);
  controlLayout->addLayout(layoutRow);

  _rowColWidget = named<QWidget>(_controlWidget, "_rowColWidget");
  auto* rowColLayout = box<QVBoxLayout>(_rowColWidget, 0);
  _subRowColWidget = named<QWidget>(_rowColWidget, "_subRowColWidget");
  auto* grid = new QGridLayout(_subRowColWidget);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  // Column 3, with the counts, takes all spare width, so prompts and sliders stay in place. Column
  // 1 holds nothing.
  grid->setColumnStretch(3, 1);
  // Unlike prompt, this gives a fixed single line of 24 without word wrap, which keeps both grid
  // rows equally high.
  const auto gridPrompt = [this](const char* name) {
    auto* l = named<QLabel>(_subRowColWidget, name);
    l->setFixedSize(180, 24);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  lblRows = gridPrompt("lblRows");
  grid->addWidget(lblRows, 0, 0);
  _tssRowCount = slider(_subRowColWidget, "_tssRowCount", nullptr, 232, 24, 232, 24);
  grid->addWidget(_tssRowCount, 0, 2);
  _lblRowCount = countLabel(_subRowColWidget, "_lblRowCount");
  grid->addWidget(_lblRowCount, 0, 3);
  lblCols = gridPrompt("lblCols");
  grid->addWidget(lblCols, 1, 0);
  _tssColCount = slider(_subRowColWidget, "_tssColCount", nullptr, 232, 24, 232, 24);
  grid->addWidget(_tssColCount, 1, 2);
  _lblColumnCount = countLabel(_subRowColWidget, "_lblColumnCount");
  grid->addWidget(_lblColumnCount, 1, 3);
  rowColLayout->addWidget(_subRowColWidget);
  _subPageWidget = named<QWidget>(_rowColWidget, "_subPageWidget");
  auto* pageRow = box<QHBoxLayout>(_subPageWidget, 0);
  lblPages = named<QLabel>(_subPageWidget, "lblPages");
  lblPages->setFixedSize(180, 24);
  lblPages->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pageRow->addWidget(lblPages);
  _lblPageCount = countLabel(_subPageWidget, "_lblPageCount");
  pageRow->addWidget(_lblPageCount);
  hspace(pageRow);
  rowColLayout->addWidget(_subPageWidget);
  controlLayout->addWidget(_rowColWidget);
  // This spacer takes the spare height, so the sections stay packed at the top when one of them is
  // hidden.
  controlLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

  _chartWidget = named<QWidget>(page, "_chartWidget", nullptr, "", true);
  _chartWidget->setMinimumWidth(400);
  auto* chartLayout = new QVBoxLayout(_chartWidget);
  chartLayout->setSpacing(0);
  // The side margins of 30 here and 20 in the frame take 100 from the width, so at the minimum of
  // 400 the chart view still gets 300.
  chartLayout->setContentsMargins(30, 30, 30, 60);
  widget = named<QWidget>(_chartWidget, "widget", nullptr, "miniframe");
  auto* frameLayout = new QVBoxLayout(widget);
  frameLayout->setSpacing(0);
  frameLayout->setContentsMargins(20, 20, 20, 20);
  _chartGridView = named<ColorChartView>(widget, "_chartGridView");
  _chartGridView->setFrameShape(QFrame::NoFrame);
  _chartGridView->setLineWidth(1);
  frameLayout->addWidget(_chartGridView);
  chartLayout->addWidget(widget);
  horizontalLayout->addWidget(_chartWidget, 1);

  // Both calls must stay at the end. retranslateUi uses nearly all the labels and buttons made
  // above, and connectSlotsByName finds children by object name, linking them to slots named on_,
  // object name and signal. Changing an object name would cut such a link without a compile error.
  retranslateUi(page);
  QMetaObject::connectSlotsByName(page);
}

// Can be called again after a language change, since it only sets texts. It also puts the counts
// back to "0", "(rows)", "(cols)" and "(pages)", so the caller has to write the real numbers again
// afterwards.
void DefinePatchChartForm::retranslateUi(QWidget* page) {
  page->setWindowTitle(defineText("Form"));
  _lblTitle->setText(defineText("Define Chart"));
  _btnDeviceSetup->setText(defineText("Device setup"));
  lblLegacyCharts->setText(defineText("Use legacy charts:"));
  label_15->setText(defineText("Patch width:"));
  _unitLabePatchHeight->setText(defineText("mm"));
  label_16->setText(defineText("Patch height:"));
  _unitLabePatchWidth->setText(defineText("mm"));
  _btnPatchLayout->setText(defineText("Patch Layout"));
  _patchGridCount->setText(defineText("0"));
  lblRows->setText(defineText("Rows per page:"));
  _lblRowCount->setText(defineText("(rows)"));
  lblCols->setText(defineText("Columns per page:"));
  _lblColumnCount->setText(defineText("(cols)"));
  lblPages->setText(defineText("Pages:"));
  _lblPageCount->setText(defineText("(pages)"));
}

} // namespace Ui
