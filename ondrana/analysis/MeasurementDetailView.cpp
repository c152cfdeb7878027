/*
 * Builds the detail page from code and carries its input to the table. The constructor runs
 * setupUi(), which creates and names the widgets, sets their texts and then links the click slots
 * by object name. Clicks on XYZ, Yxy, L*a*b* and Spectral go to the detail control, while the
 * device colour switch talks to the control's model directly. The scene takes a separate path:
 * setScene() stores its size and fitScene() scales it, once at that moment and again whenever the
 * page is shown.
 */
#include "analysis/MeasurementDetailView.h"
#include "common/Pictures.h"

#include "widgets/KvGlossyButton.h"
#include "analysis/MeasurementDetailControl.h"
#include "analysis/MeasurementDetailModel.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>

namespace {

// The dark table of the page.
const char* const kPageStyle = R"(
#_measurementDetailControl QHeaderView::section {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(112, 112, 112, 255),
                              stop:0.49 rgba(44, 44, 44, 255), stop:0.5 rgba(0, 0, 0, 255));
  color: rgb(200, 200, 200); border: none; font: bold normal 9pt "Arial";
}
QTreeView#_measurementDetailControl {
  show-decoration-selected: 1; background-color: rgb(0, 0, 0); color: rgb(220, 220, 220); border: none;
}
QTreeView#_measurementDetailControl::item {
  border: 1px solid transparent; border-bottom: 1px solid rgb(73, 73, 73);
  background-color: rgb(0, 0, 0); color: rgb(220, 220, 220); font: normal 8pt "Arial";
}
QTreeView#_measurementDetailControl::item:selected,
QTreeView#_measurementDetailControl::item:selected:active,
QTreeView#_measurementDetailControl::item:selected:!active {
  background-color: rgb(77, 77, 77); color: rgb(220, 220, 220);
}
#_measurementDetailControl QWidget { background-color: rgb(0, 0, 0); }
#_measurementDetailControl QScrollBar:vertical {
  background-image: url(:/scroll-background-vertical.png); width: 18px; padding: 20px 0px 20px 0px;
}
#_measurementDetailControl QScrollBar::handle:vertical {
  border-image: url(:/scroll-selector-vertical.png) 9 0 9 0; min-height: 20px; min-width: 18px;
}
#_measurementDetailControl QScrollBar::add-line:vertical {
  image: url(:/scroll-button-bottom.png); height: 28px; subcontrol-position: bottom; subcontrol-origin: margin;
}
#_measurementDetailControl QScrollBar::sub-line:vertical {
  image: url(:/scroll-button-top.png); height: 28px; subcontrol-position: top; subcontrol-origin: margin;
}
#_measurementDetailControl QScrollBar::add-page:vertical, #_measurementDetailControl QScrollBar::sub-page:vertical {
  background: none;
}
#_measurementDetailControl QScrollBar:horizontal {
  background-image: url(:/scroll-background-horizontal.png); height: 18px; padding: 0px 20px 0px 20px;
}
#_measurementDetailControl QScrollBar::handle:horizontal {
  border-image: url(:/scroll-selector-horizontal.png) 0 9 0 9; min-width: 20px; min-height: 18px;
}
#_measurementDetailControl QScrollBar::sub-line:horizontal {
  image: url(:/scroll-button-left.png); width: 28px; subcontrol-position: left; subcontrol-origin: margin;
}
#_measurementDetailControl QScrollBar::add-line:horizontal {
  image: url(:/scroll-button-right.png); width: 28px; subcontrol-position: right; subcontrol-origin: margin;
}
#_measurementDetailControl QScrollBar::add-page:horizontal, #_measurementDetailControl QScrollBar::sub-page:horizontal {
  background: none;
}
)";

KvGlossyButton* columnButton(QWidget* parent, const char* name) {
  auto* button = new KvGlossyButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setCheckable(true);
  button->setMaximumSize(100, 40);
  return button;
}

}  // namespace

MeasurementDetailView::MeasurementDetailView(QWidget* parent) : QWidget(parent) {
  setupUi();
  setObjectName(QStringLiteral("MeasurementDetailView"));
  // The button pointers are null until setupUi() has run, so this loop has to follow it.
  for (KvGlossyButton* b : {_btn_Done, _btn_devColor, _btn_XYZ, _btn_YXY, _btn_LAB, _btn_Spectral})
    b->setUseCheck(false);
  // An explicitly hidden child stays hidden when its parent is shown, so the page appears only
  // once the host shows it itself.
  hide();
}

// Every widget gets a parent and every layout a widget or an outer layout, so Qt deletes them all
// with the page. The order at the end matters: texts need existing buttons, and the slot linking
// needs both the buttons and their object names.
void MeasurementDetailView::setupUi() {
  setObjectName(QStringLiteral("MeasurementDetailView"));
  resize(947, 502);
  // The selectors all go through the object name _measurementDetailControl, so the sheet leaves
  // the buttons and the scene view unstyled.
  setStyleSheet(QLatin1String(kPageStyle));
  auto* gridLayout4 = new QGridLayout(this);
  gridLayout4->setObjectName(QStringLiteral("gridLayout_4"));
  gridLayout4->setContentsMargins(0, 0, 0, 0);
  gridLayout4->setHorizontalSpacing(0);
  auto* widget3 = new QWidget(this);
  widget3->setObjectName(QStringLiteral("widget_3"));
  auto* gridLayout3 = new QGridLayout(widget3);
  gridLayout3->setObjectName(QStringLiteral("gridLayout_3"));
  gridLayout3->setContentsMargins(0, 0, 0, 0);
  auto* widget = new QWidget(widget3);
  widget->setObjectName(QStringLiteral("widget"));
  auto* gridLayout = new QGridLayout(widget);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setContentsMargins(10, 10, 10, 8);

  _measurementDetailControl = new MeasurementDetailControl(widget);
  QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The stretch makes the table's row take the spare height when the page grows, rather than the
  // row of buttons below it.
  expanding.setHorizontalStretch(1);
  expanding.setVerticalStretch(1);
  _measurementDetailControl->setSizePolicy(expanding);
  _measurementDetailControl->setFont(QFont(QStringLiteral("Arial"), 8));
  // A widget's own sheet wins over an inherited one where they conflict; an empty one leaves the
  // page's rules in force.
  _measurementDetailControl->setStyleSheet(QString());
  _measurementDetailControl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  _measurementDetailControl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The control is a tree view used as a flat table, so rows get no branch area and cannot be
  // expanded.
  _measurementDetailControl->setRootIsDecorated(false);
  _measurementDetailControl->setItemsExpandable(false);
  // A tree view stretches its last column by default. Off, the last column keeps its own width
  // whichever groups are shown.
  _measurementDetailControl->header()->setStretchLastSection(false);
  gridLayout->addWidget(_measurementDetailControl, 0, 0);

  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
  // The setter takes all four margins, so the present ones are read first and only the top
  // changes, to 3.
  const QMargins style = buttons->contentsMargins();
  buttons->setContentsMargins(style.left(), 3, style.right(), style.bottom());
  _btn_Done = new KvGlossyButton(widget);
  _btn_Done->setObjectName(QStringLiteral("_btn_Done"));
  _btn_Done->setMaximumSize(50, 40);
  _btn_Done->setIcon(pictures::icon(QStringLiteral(":/Glossyicon_Fullscreen_exp.png")));
  _btn_Done->setIconSize(QSize(40, 30));
  buttons->addWidget(_btn_Done);
  // The expanding spacer keeps Done at the left edge and pushes the switches to the right.
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto* switches = new QHBoxLayout;
  switches->setObjectName(QStringLiteral("horizontalLayout"));
  switches->setSpacing(0);
  _btn_devColor = columnButton(widget, "_btn_devColor");
  _btn_devColor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _btn_devColor->setMinimumSize(0, 0);
  _btn_XYZ = columnButton(widget, "_btn_XYZ");
  _btn_YXY = columnButton(widget, "_btn_YXY");
  _btn_LAB = columnButton(widget, "_btn_LAB");
  _btn_Spectral = columnButton(widget, "_btn_Spectral");
  for (KvGlossyButton* b : {_btn_devColor, _btn_XYZ, _btn_YXY, _btn_LAB, _btn_Spectral})
    switches->addWidget(b);
  buttons->addLayout(switches);
  gridLayout->addLayout(buttons, 1, 0);
  gridLayout3->addWidget(widget, 0, 0);

  auto* widget2 = new QWidget(widget3);
  widget2->setObjectName(QStringLiteral("widget_2"));
  auto* gridLayout2 = new QGridLayout(widget2);
  gridLayout2->setObjectName(QStringLiteral("gridLayout_2"));
  auto* sceneRow = new QHBoxLayout;
  sceneRow->setObjectName(QStringLiteral("horizontalLayout_2"));
  _displayView = new QGraphicsView(widget2);
  _displayView->setObjectName(QStringLiteral("_displayView"));
  _displayView->setMinimumWidth(300);
  _displayView->setStyleSheet(QStringLiteral("background-color: transparent;\nborder-radius: 15px;"));
  // fitScene() brings the whole scene rectangle into view, so there is nothing to scroll and no
  // bar takes space from the picture.
  _displayView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _displayView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _displayView->setBackgroundBrush(Qt::NoBrush);
  sceneRow->addWidget(_displayView);
  gridLayout2->addLayout(sceneRow, 0, 0);
  gridLayout3->addWidget(widget2, 0, 1);
  gridLayout4->addWidget(widget3, 0, 0);

  retranslateUi();
  // Links each slot named on_<object name>_<signal> to the child of that name: _btn_XYZ and
  // clicked give on__btn_XYZ_clicked, with two underscores. Renaming a button or a slot alone
  // still compiles, but the click then goes nowhere.
  QMetaObject::connectSlotsByName(this);
}

// The device button only gets a placeholder here; setDeviceColorKind() replaces it with the name
// of the kind.
void MeasurementDetailView::retranslateUi() {
  const auto tr = [](const char* text) { return QCoreApplication::translate("MeasurementDetailView", text); };
  setWindowTitle(tr("Form"));
  _btn_Done->setText(QString());
  _btn_devColor->setText(tr("<devColor>"));
  _btn_XYZ->setText(tr("XYZ"));
  _btn_YXY->setText(tr("Yxy"));
  _btn_LAB->setText(tr("L*a*b*"));
  _btn_Spectral->setText(tr("Spectral"));
}

// Scales by the smaller of the two ratios, so nothing is cut off: a 600 x 300 scene in a viewport
// 300 wide and 400 high is drawn at about half size. Without a scene it does nothing.
void MeasurementDetailView::fitScene() {
  if (_displayView->scene())
    _displayView->fitInView(QRectF(0, 0, _sceneWidth, _sceneHeight), Qt::KeepAspectRatio);
}

// The size is stored first because fitScene() reads it. The view does not take ownership of the
// scene, so the caller must keep it alive while it is shown; a null scene empties the view.
void MeasurementDetailView::setScene(QGraphicsScene* scene, double width, double height) {
  _sceneWidth = width;
  _sceneHeight = height;
  _displayView->setScene(scene);
  fitScene();
}

// A scene set while the page was hidden was fitted to whatever size the view had then, so it is
// fitted again here.
void MeasurementDetailView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitScene();
}

void MeasurementDetailView::setDeviceColorKind(int kind) {
  _measurementDetailControl->setDeviceColorKind(kind);
  // Guards the index into the three names below.
  if (kind < 0 || kind > 2)
    return;
  const char* names[] = {"<none>", "CMYK(+N)", "RGB"};
  _btn_devColor->setText(QCoreApplication::translate("MeasurementDetailView", names[kind]));
  // Checking a button from code emits no clicked(), so the slot does not run and the columns have
  // to be switched here as well.
  _btn_devColor->setChecked(kind != 0);
  if (MeasurementDetailModel* model = _measurementDetailControl->detailModel())
    model->setDeviceColorVisible(_btn_devColor->isChecked());
}

// Affects the switches only: the columns keep their present state and Done stays visible.
void MeasurementDetailView::setColorButtonsVisible(bool visible) {
  for (KvGlossyButton* b : {_btn_devColor, _btn_XYZ, _btn_YXY, _btn_LAB, _btn_Spectral})
    b->setVisible(visible);
}

void MeasurementDetailView::on__btn_Done_clicked(bool) { emit sgCloseMeasurementDetailView(); }

// Without a model there are no columns to switch, and the click changes only the button.
void MeasurementDetailView::on__btn_devColor_clicked(bool checked) {
  if (MeasurementDetailModel* model = _measurementDetailControl->detailModel())
    model->setDeviceColorVisible(checked);
}

// In this slot and the three after it, checked is the state after the click, so true shows the
// group.
void MeasurementDetailView::on__btn_XYZ_clicked(bool checked) { _measurementDetailControl->showXyzColumns(checked); }
void MeasurementDetailView::on__btn_YXY_clicked(bool checked) { _measurementDetailControl->showYxyColumns(checked); }
void MeasurementDetailView::on__btn_LAB_clicked(bool checked) { _measurementDetailControl->showLabColumns(checked); }
void MeasurementDetailView::on__btn_Spectral_clicked(bool checked) {
  _measurementDetailControl->showSpectralColumns(checked);
}
