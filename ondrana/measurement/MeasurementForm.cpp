// The measurement page's form, laid out in code.
#include "measurement/MeasurementViewBase.h"
#include "common/Pictures.h"

#include "widgets/ColorChartView.h"
#include "measurement/IlluminationConditionWidget.h"
#include "widgets/InstrumentWidgetResources.h"
#include "widgets/KvShrinkWidget.h"
#include "measurement/MeasurementConditionWidget.h"
#include "widgets/MeasurementFormParts.h"
#include "widgets/ReconnectWidget.h"
#include "widgets/TitleWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using measurementform::label;
using measurementform::row;
using measurementform::separator;

namespace measurementviewform {

// The helpers here are free functions without a tr() of their own, so the context is given by
// hand. Translations must be filed under "MeasurementForm" to be found; otherwise the source text
// is shown.
QString formText(const char* source) { return QCoreApplication::translate("MeasurementForm", source); }

// Caption and value columns together take 426 of the 435 pixels left in the 450 wide control
// column after its margins of 10 and 5, which leaves 9 for the spacing between them. Widening
// either one can squeeze the rows.
constexpr int kLabelColumn = 180;
constexpr int kValueColumn = 246;
constexpr int kRowHeight = 24;

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression. The names matter beyond debugging:
// connectSlotsByName() at the end of setupUi() matches slots by them.
template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A flat expander like the other measurement pages' section buttons.
QPushButton* expander(const char* name, const QString& text, bool checked, QWidget* parent) {
  auto* button = named(new QPushButton(text, parent), name);
  button->setFlat(true);
  button->setCheckable(true);
  // The starting state is set before any slot is connected by name, so building the form does not
  // set off the handlers of those connections. It should agree with the starting visibility of the
  // panel the button stands for.
  button->setChecked(checked);
  button->setFixedHeight(kRowHeight);
  QFont font = button->font();
  font.setBold(true);
  font.setPointSize(11);
  button->setFont(font);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  QIcon icon;
  // The button picks the picture by its checked state, On for checked and Off for unchecked, so no
  // code has to swap icons when it is toggled.
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
  button->setIcon(icon);
  return button;
}

QLabel* rowLabel(const char* name, const QString& text, QWidget* parent) {
  QLabel* widget = label(name, text, parent);
  widget->setFixedWidth(kLabelColumn);
  // A minimum rather than a fixed height, so that a caption which wraps in the narrow column can
  // make its row taller.
  widget->setMinimumHeight(kRowHeight);
  widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  widget->setWordWrap(true);
  return widget;
}

// A small arrow drawn in code; the disabled variant in grey.
QIcon arrowIcon(bool left) {
  QIcon icon;
  // One pass for each state: the button then switches to the grey picture by itself when it is
  // disabled.
  for (const bool enabled : {true, false}) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? QColor(60, 60, 60) : QColor(170, 170, 170));
    // The two triangles mirror each other about x = 8: the base at 11 becomes 5 and the tip at 3
    // becomes 13. Both stay inside the 16 by 16 picture.
    const QPolygonF arrow = left ? QPolygonF({QPointF(11, 2), QPointF(11, 14), QPointF(3, 8)})
                                 : QPolygonF({QPointF(5, 2), QPointF(5, 14), QPointF(13, 8)});
    painter.drawPolygon(arrow);
    // Painting must end before the pixmap is handed to the icon, because a pixmap should not be
    // copied while a painter is still active on it.
    painter.end();
    icon.addPixmap(pixmap, enabled ? QIcon::Normal : QIcon::Disabled);
  }
  return icon;
}

// A plus or minus sign drawn in code.
QIcon signIcon(bool plus) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(QColor(60, 60, 60), 2));
  // The horizontal stroke serves both signs; the plus adds a vertical one of the same length
  // through the same centre at (8, 8).
  painter.drawLine(3, 8, 13, 8);
  if (plus) painter.drawLine(8, 3, 8, 13);
  painter.end();
  return QIcon(pixmap);
}

// A name list with its add and remove buttons.
void nameListRow(QWidget* parent, QVBoxLayout* column, const char* buttonName, const QString& buttonText,
                 QPushButton*& button, const char* comboName, QComboBox*& combo, const char* plusName,
                 QPushButton*& plus, const char* minusName, QPushButton*& minus) {
  // row() hands the new line layout back through this pointer, so it can be used only after that
  // call. The four widget pointers are set in the same way for the caller, which passes the form's
  // members.
  QHBoxLayout* line = nullptr;
  QWidget* holder = row("", parent, line);
  // Starts closed, in step with the type panel below it, which typePanel() hides.
  button = expander(buttonName, buttonText, false, holder);
  button->setFixedWidth(kLabelColumn);
  combo = named(new QComboBox(holder), comboName);
  combo->setMinimumHeight(kRowHeight);
  plus = named(new QPushButton(holder), plusName);
  plus->setFixedSize(22, 22);
  plus->setText(QString());
  plus->setIcon(signIcon(true));
  minus = named(new QPushButton(holder), minusName);
  minus->setFixedSize(22, 22);
  minus->setText(QString());
  minus->setIcon(signIcon(false));
  line->addWidget(button);
  // Only the combo box stretches, so the two sign buttons stay at the right edge whatever the
  // length of the names.
  line->addWidget(combo, 1);
  line->addWidget(plus);
  line->addWidget(minus);
  column->addWidget(holder);
}

// "Type:" and its combo box in a hidden panel.
QWidget* typePanel(QWidget* parent, const char* panelName, const char* labelName, QLabel*& typeLabel,
                   const char* comboName, QComboBox*& combo) {
  QHBoxLayout* line = nullptr;
  QWidget* panel = row(panelName, parent, line);
  typeLabel = rowLabel(labelName, formText("Type:"), panel);
  combo = named(new QComboBox(panel), comboName);
  combo->setFixedWidth(kValueColumn);
  line->addWidget(typeLabel);
  line->addWidget(combo);
  line->addStretch(1);
  // Hidden explicitly, so it stays hidden when the form around it is shown and appears only when
  // code shows it. The panel is not in a column yet; the caller adds it to place it under its name
  // list.
  panel->hide();
  return panel;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
  return named(new QPushButton(text, parent), name);
}

}  // namespace measurementviewform

// Builds the whole page on the given widget: a control column of fixed width on the left and a
// stack of pages on the right. Each widget is stored in a member for the page's code to use and is
// owned by its Qt parent, so the members must not be used once the form is deleted. Meant to run
// once for a form, since a second run would build a second set of widgets.
void MeasurementForm::setupUi(QWidget* form) {
  // Comes before the first picture is requested further down.
  registerInstrumentWidgetImages();
  using namespace measurementviewform;
  form->setWindowTitle(QStringLiteral("Form"));
  form->setMaximumSize(5600, 4500);
  auto* top = new QHBoxLayout(form);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);

  // ---- Left column
  _controlWidget = named(new QWidget(form), "_controlWidget");
  // The fixed width keeps the controls steady while the window is resized; the extra space goes to
  // the right area, which is added with a stretch of 1.
  _controlWidget->setFixedWidth(450);
  auto* left = new QVBoxLayout(_controlWidget);
  left->setContentsMargins(10, 10, 5, 0);
  left->setSpacing(2);

  auto* header = new QHBoxLayout;
  label_4 = label("label_4", QString(), _controlWidget);
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Measurements-icon-16x16.png")));
  label_4->setMaximumSize(25, 25);
  _measurementTitleLabel = label("_measurementTitleLabel", formText("Default measurement"), _controlWidget);
  _measurementTitleLabel->setFixedHeight(26);
  _measurementTitleLabel->setStyleSheet(QStringLiteral("headline"));
  header->addWidget(label_4);
  header->addWidget(_measurementTitleLabel, 1);
  left->addLayout(header);
  left->addWidget(separator("line", _controlWidget));

  instrumentButton = expander("instrumentButton", formText("Measurement Mode"), true, _controlWidget);
  left->addWidget(instrumentButton);
  measurementInstrumentWidget = named(new KvShrinkWidget(_controlWidget), "measurementInstrumentWidget");
  auto* instrument = new QVBoxLayout(measurementInstrumentWidget);
  instrument->setContentsMargins(0, 0, 0, 0);
  // Only an empty layout is prepared here, with a minimum size that holds its place in the column
  // until a status display is put in.
  measurmentStatusWidget = named(new QWidget(measurementInstrumentWidget), "measurmentStatusWidget");
  measurmentStatusWidget->setMinimumSize(332, 92);
  auto* statusLayout = new QVBoxLayout(measurmentStatusWidget);
  statusLayout->setContentsMargins(0, 0, 0, 0);
  instrument->addWidget(measurmentStatusWidget);
  // The line layout goes straight into a member, so that content can be added to this still empty
  // row later.
  kvdReconnectWidget = row("kvdReconnectWidget", measurementInstrumentWidget, kvdReconnectWidgetLayout);
  kvdReconnectWidgetLayout->setObjectName(QStringLiteral("kvdReconnectWidgetLayout"));
  instrument->addWidget(kvdReconnectWidget);

  deviceInfoWidget = named(new QWidget(measurementInstrumentWidget), "deviceInfoWidget");
  auto* deviceInfo = new QVBoxLayout(deviceInfoWidget);
  deviceInfo->setContentsMargins(0, 0, 0, 0);
  MModeWidget = named(new QWidget(deviceInfoWidget), "MModeWidget");
  auto* modes = new QVBoxLayout(MModeWidget);
  // 180 / 3 indents the mode buttons by 60 pixels.
  modes->setContentsMargins(kLabelColumn / 3, 0, 0, 0);
  modes->setSpacing(0);
  // The buttons take MModeWidget as their parent, so it must exist before the first call. Sharing
  // one parent also makes them exclusive: choosing one clears the others without a button group.
  auto radio = [this](const char* name, const QString& text) {
    return named(new QRadioButton(text, MModeWidget), name);
  };
  spotMode = radio("spotMode", formText("Spot (M0)"));
  singleScan = radio("singleScan", formText("Single scan (M0)"));
  dualSpotMode = radio("dualSpotMode", formText("Dual spot (M0,M1,M2 and REZ)"));
  dualScan = radio("dualScan", formText("Dual scan (M0,M1,M2 and REZ)"));
  spotModeM3 = radio("spotModeM3", formText("Spot (M3)"));
  scanModeM3 = radio("scanModeM3", formText("Single scan (M3)"));
  // One mode is selected from the start, so code that reads the buttons finds a choice even before
  // the user has made one.
  singleScan->setChecked(true);
  for (QRadioButton* mode : {spotMode, singleScan, dualSpotMode, dualScan, spotModeM3, scanModeM3}) {
    mode->setMinimumHeight(kRowHeight);
    modes->addWidget(mode);
  }
  deviceInfo->addWidget(MModeWidget);
  WidgetChkBox = named(new QWidget(deviceInfoWidget), "WidgetChkBox");
  auto* options = new QGridLayout(WidgetChkBox);
  options->setContentsMargins(0, 0, 0, 0);
  lblLowResolutionTestChart = rowLabel("lblLowResolutionTestChart", formText("Low resolution test chart:"),
                                       WidgetChkBox);
  lowResolutionTestChartCheckBox = named(new QCheckBox(WidgetChkBox), "lowResolutionTestChartCheckBox");
  lblBarcode = rowLabel("lblBarcode", formText("Use barcode to identify test chart:"), WidgetChkBox);
  lblBarcode->setWordWrap(true);
  barcodeCheckBox = named(new QCheckBox(WidgetChkBox), "barcodeCheckBox");
  options->addWidget(lblLowResolutionTestChart, 0, 0);
  options->addWidget(lowResolutionTestChartCheckBox, 0, 1);
  options->addWidget(lblBarcode, 1, 0);
  options->addWidget(barcodeCheckBox, 1, 1);
  // Column 2 holds nothing; its stretch takes up the spare width and keeps captions and check
  // boxes together on the left.
  options->setColumnStretch(2, 1);
  deviceInfo->addWidget(WidgetChkBox);
  // Disabling the container disables the modes and options in it as well, and they stay so until
  // the container itself is enabled. Enabling a single button inside would have no effect before
  // that.
  deviceInfoWidget->setEnabled(false);
  instrument->addWidget(deviceInfoWidget);
  left->addWidget(measurementInstrumentWidget);
  left->addWidget(separator("line_2", _controlWidget));

  btnMeasurementConditions =
      expander("btnMeasurementConditions", formText("Measurement Data Parameters"), true, _controlWidget);
  left->addWidget(btnMeasurementConditions);
  measurementCondWidget = named(new QWidget(_controlWidget), "measurementCondWidget");
  auto* conditions = new QVBoxLayout(measurementCondWidget);
  conditions->setContentsMargins(0, 0, 0, 0);
  measurementConditionWidget = named(new MeasurementConditionWidget(measurementCondWidget), "measurementConditionWidget");
  conditions->addWidget(measurementConditionWidget);
  QHBoxLayout* line = nullptr;
  QWidget* geometry = row("measurementGeometryWidget", measurementCondWidget, line);
  lblMeasurementBacking_2 = rowLabel("lblMeasurementBacking_2", formText("Measurement geometry:"), geometry);
  lblMeasGeo = label("lblMeasGeo", formText("?"), geometry);
  // The value is read as rich text, so markup in it is rendered; a plain "<" or "&" in a text set
  // here has to be escaped.
  lblMeasGeo->setTextFormat(Qt::RichText);
  lblMeasGeo->setStyleSheet(QStringLiteral("datalabel"));
  line->addWidget(lblMeasurementBacking_2);
  line->addWidget(lblMeasGeo, 1);
  conditions->addWidget(geometry);
  illuminationWidget = named(new IlluminationConditionWidget(measurementCondWidget), "illuminationWidget");
  conditions->addWidget(illuminationWidget);
  // As with the device options, the whole group starts disabled and is released through this one
  // widget. The section button above lies outside it and stays usable.
  measurementCondWidget->setEnabled(false);
  left->addWidget(measurementCondWidget);
  left->addWidget(separator("line_3", _controlWidget));

  averagingButton = expander("averagingButton", formText("Averaging"), true, _controlWidget);
  left->addWidget(averagingButton);
  averagingButtonWidget = named(new KvShrinkWidget(_controlWidget), "averagingButtonWidget");
  auto* averaging = new QHBoxLayout(averagingButtonWidget);
  averaging->setContentsMargins(0, 0, 0, 0);
  lblMpp = rowLabel("lblMpp", formText("Measurements per patch:"), averagingButtonWidget);
  numberOfMeasurementPerPatch =
      named(new TobrenStyleSliderWidget(averagingButtonWidget), "numberOfMeasurementPerPatch");
  // Caption and slider take 180 + 232 = 412 pixels of the row, and the stretch after them fills
  // the rest.
  numberOfMeasurementPerPatch->setFixedWidth(232);
  averaging->addWidget(lblMpp);
  averaging->addWidget(numberOfMeasurementPerPatch);
  averaging->addStretch(1);
  left->addWidget(averagingButtonWidget);
  // The line under the averaging panel, shown with it.
  _averageMeasurementLineFrame = named(new QFrame(_controlWidget), "_averageMeasurementLineFrame");
  _averageMeasurementLineFrame->setFrameShape(QFrame::HLine);
  _averageMeasurementLineFrame->setFrameShadow(QFrame::Sunken);
  left->addWidget(_averageMeasurementLineFrame);
  left->addWidget(separator("line_5", _controlWidget));

  _paperPrinterWidget = named(new QWidget(_controlWidget), "_paperPrinterWidget");
  auto* paperPrinter = new QVBoxLayout(_paperPrinterWidget);
  paperPrinter->setContentsMargins(0, 0, 0, 0);
  // The order of these calls is the order on screen: each name list is followed by its own type
  // panel, so an opened panel appears right under its button.
  nameListRow(_paperPrinterWidget, paperPrinter, "printerButton", formText("Printer Information"), printerButton,
              "cbPrinter", cbPrinter, "btnPrinterPlus", btnPrinterPlus, "btnPrinterMinus", btnPrinterMinus);
  printerWidget = typePanel(_paperPrinterWidget, "printerWidget", "lblPrinterType", lblPrinterType, "cbPrinterType",
                            cbPrinterType);
  paperPrinter->addWidget(printerWidget);
  nameListRow(_paperPrinterWidget, paperPrinter, "paperButton", formText("Paper Information"), paperButton,
              "cbPaper", cbPaper, "btnPaperPlus", btnPaperPlus, "btnPaperMinus", btnPaperMinus);
  paperWidget =
      typePanel(_paperPrinterWidget, "paperWidget", "lblPaperType", lblPaperType, "cbPaperType", cbPaperType);
  paperPrinter->addWidget(paperWidget);
  left->addWidget(_paperPrinterWidget);
  // Takes up the height left over, so the sections stay packed at the top when one of them is
  // hidden or shrinks.
  left->addStretch(1);
  top->addWidget(_controlWidget);

  // ---- Right area: the page stack
  _colorChartWidget = named(new QWidget(form), "_colorChartWidget");
  auto* right = new QVBoxLayout(_colorChartWidget);
  right->setContentsMargins(5, 10, 10, 10);
  widget = named(new QWidget(_colorChartWidget), "widget");
  widget->setToolTip(formText("Double Click to view Patch Data"));
  auto* frame = new QVBoxLayout(widget);
  frame->setContentsMargins(0, 0, 0, 0);
  stackedWidget = named(new QStackedWidget(widget), "stackedWidget");

  // The pages are created without a parent; adding them to the stack gives them one and makes the
  // stack their owner.
  measurementPage = named(new QWidget, "measurementPage");
  auto* measurement = new QVBoxLayout(measurementPage);
  auto* pages = new QHBoxLayout;
  _pageBackButton = button("_pageBackButton", QString(), measurementPage);
  _pageBackButton->setIcon(arrowIcon(true));
  // The text is a pattern with two places, to be filled with the current page and the number of
  // pages when the label is updated.
  _pageLabel = label("_pageLabel", formText("Page %1 of %2"), measurementPage);
  _pageLabel->setAlignment(Qt::AlignCenter);
  _pageForwardButton = button("_pageForwardButton", QString(), measurementPage);
  _pageForwardButton->setIcon(arrowIcon(false));
  pages->addWidget(_pageBackButton);
  pages->addWidget(_pageLabel, 1);
  pages->addWidget(_pageForwardButton);
  measurement->addLayout(pages);
  _messageLabel = label("_messageLabel", QString(), measurementPage);
  // The instructions of the run are long (a table's corner steps): they
  // wrap rather than run past the page.
  _messageLabel->setWordWrap(true);
  measurement->addWidget(_messageLabel);
  _colorChartView = named(new ColorChartView(measurementPage), "_colorChartView");
  _colorChartView->setToolTip(formText("Double Click to view Patch Data"));
  _colorChartView->setInteractive(true);
  _colorChartView->setAlignment(Qt::AlignCenter);
  _colorChartView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // The chart is the only part of this page with a stretch, so it gets the height that the page
  // line, message and buttons do not need.
  measurement->addWidget(_colorChartView, 1);
  auto* controls = new QHBoxLayout;
  // This page's buttons are calibrateButton and measureButton, while calibrateBtn and measureBtn
  // sit on the calibration and instructions pages. They share captions but are separate widgets,
  // so each pair needs its own slots and its own enabling.
  calibrateButton = button("calibrateButton", formText("Calibrate"), measurementPage);
  measureButton = button("measureButton", formText("Measure"), measurementPage);
  cancelButton = button("cancelButton", formText("Cancel"), measurementPage);
  controls->addStretch(1);
  controls->addWidget(calibrateButton);
  controls->addWidget(measureButton);
  controls->addWidget(cancelButton);
  measurement->addLayout(controls);
  stackedWidget->addWidget(measurementPage);

  reconnectPage = named(new QWidget, "reconnectPage");
  auto* reconnect = new QVBoxLayout(reconnectPage);
  reconnectWidget = named(new ReconnectWidget(reconnectPage), "reconnectWidget");
  reconnect->addWidget(reconnectWidget);
  reconnect->addStretch(1);
  stackedWidget->addWidget(reconnectPage);

  connectionPage = named(new QWidget, "connectionPage");
  auto* connection = new QVBoxLayout(connectionPage);
  label_2 = label("label_2", QString(), connectionPage);
  label_2->setPixmap(pictures::pixmap(QStringLiteral(":/InstrumentStatus_NotConnected.png")));
  label_2->setAlignment(Qt::AlignCenter);
  label_3 = label("label_3", formText("Please connect a measurement device to your computer."), connectionPage);
  label_3->setAlignment(Qt::AlignCenter);
  // Equal stretches above and below keep the picture and its text in the vertical middle.
  connection->addStretch(1);
  connection->addWidget(label_2);
  connection->addWidget(label_3);
  connection->addStretch(1);
  stackedWidget->addWidget(connectionPage);

  calibrationPage = named(new QWidget, "calibrationPage");
  auto* calibration = new QVBoxLayout(calibrationPage);
  calibrationTitleWidget = named(new TitleWidget(calibrationPage), "calibrationTitleWidget");
  calibrationContent = named(new QWidget(calibrationPage), "calibrationContent");
  // No pointer to the layout is kept: the widget owns it and returns it from layout(), which is
  // how later content can be added. The instructions page does the same.
  new QVBoxLayout(calibrationContent);
  calibrateBtn = button("calibrateBtn", formText("Calibrate"), calibrationPage);
  calibration->addWidget(calibrationTitleWidget);
  calibration->addWidget(calibrationContent, 1);
  calibration->addWidget(calibrateBtn, 0, Qt::AlignRight);
  stackedWidget->addWidget(calibrationPage);

  instructionsPage = named(new QWidget, "instructionsPage");
  auto* instructions = new QVBoxLayout(instructionsPage);
  instructionsContent = named(new QWidget(instructionsPage), "instructionsContent");
  new QVBoxLayout(instructionsContent);
  measureBtn = button("measureBtn", formText("Measure"), instructionsPage);
  instructions->addWidget(instructionsContent, 1);
  instructions->addWidget(measureBtn, 0, Qt::AlignRight);
  stackedWidget->addWidget(instructionsPage);

  // Pages count from 0 in the order they were added: measurement 0, reconnect 1, connection 2,
  // calibration 3, instructions 4. The form therefore opens on the calibration page, and a page
  // inserted earlier would shift this number.
  stackedWidget->setCurrentIndex(3);
  frame->addWidget(stackedWidget);
  right->addWidget(widget);
  top->addWidget(_colorChartWidget, 1);

  // Must stay last. It connects slots of the form named on_<object name>_<signal> to children that
  // exist at this moment, so a widget created or named afterwards is not connected. The stacked
  // pages are found because the stack is already inside the form. Renaming an object here silently
  // cuts off a slot that relies on its name.
  QMetaObject::connectSlotsByName(form);
}
