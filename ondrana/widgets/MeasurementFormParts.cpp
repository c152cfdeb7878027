/*
 * Builds the shared parts of the measurement forms directly from Qt widgets. For a page,
 * setupControlColumn runs first: it makes the page's horizontal layout and the fixed left column,
 * and hands both layouts back. addChartColumn then takes that page layout and fills the remaining
 * width, while a form's further rows go into the returned column layout. addButtonRow serves a
 * holder of its own and leaves an event filter there that keeps choosing the row's direction. Qt's
 * parent ownership deletes the widgets, so the pointers in the struct hold only while the page
 * lives.
 */
#include "widgets/MeasurementFormParts.h"
#include "common/Pictures.h"

#include "widgets/KvShrinkWidget.h"
#include "settings/SlidingStackedWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace measurementform {

// The object name is what findChild and "#name" style selectors go by, so renaming a widget can
// break code that looks it up.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* widget = new QLabel(text, parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// `layout` is overwritten on each call, so a caller reusing one variable must finish filling a row
// before it asks for the next.
QWidget* row(const char* name, QWidget* parent, QHBoxLayout*& layout) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(QLatin1String(name));
  layout = new QHBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  return widget;
}

QFrame* separator(const char* name, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

// Meant to run once per page: a widget takes only one layout, and a second run would overwrite the
// pointers. The members are null until then.
QLabel* ControlColumn::setupControlColumn(QWidget* page, const char* formName, const char* iconName,
                                          QHBoxLayout*& pageLayout, QVBoxLayout*& column) {
  page->setObjectName(QLatin1String(formName));
  page->resize(888, 441);
  page->setMaximumSize(5600, 4500);
  page->setStyleSheet(QStringLiteral("setuppage"));
  pageLayout = new QHBoxLayout(page);

  controlStackedWidget = new SlidingStackedWidget(page);
  controlStackedWidget->setObjectName(QStringLiteral("controlStackedWidget"));
  controlStackedWidget->setFixedWidth(450);
  measurementPage = new QWidget(controlStackedWidget);
  measurementPage->setObjectName(QStringLiteral("measurementPage"));
  devicePage = new QWidget(controlStackedWidget);
  devicePage->setObjectName(QStringLiteral("devicePage"));
  devicePage->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
  // The order of adding sets the indexes: measurementPage is 0, devicePage is 1. The
  // setCurrentIndex(0) below relies on it.
  controlStackedWidget->addWidget(measurementPage);
  controlStackedWidget->addWidget(devicePage);
  controlStackedWidget->setCurrentIndex(0);
  pageLayout->addWidget(controlStackedWidget);

  column = new QVBoxLayout(measurementPage);
  column->setSpacing(0);
  column->setContentsMargins(10, 10, 5, 0);
  auto* header = new QHBoxLayout;
  QLabel* icon = label(iconName, QString(), measurementPage);
  icon->setMaximumSize(25, 25);
  // A larger picture is shrunk into the 25 x 25 label instead of being cut off.
  icon->setScaledContents(true);
  icon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/workflowbuttons/Display-Measurement-75x75.png")));
  displayMeasurementTitleLabel = label("displayMeasurementTitleLabel", QObject::tr("Default Measurement"), measurementPage);
  displayMeasurementTitleLabel->setMinimumHeight(26);
  // Starting from the label's own font keeps its family; only size and weight change.
  QFont titleFont = displayMeasurementTitleLabel->font();
  titleFont.setPointSize(8);
  titleFont.setBold(false);
  displayMeasurementTitleLabel->setFont(titleFont);
  displayMeasurementTitleLabel->setStyleSheet(QStringLiteral("headline"));
  header->addWidget(icon);
  header->addWidget(displayMeasurementTitleLabel, 1);
  column->addLayout(header);
  QFrame* line4 = separator("line_4", measurementPage);
  line4->setMinimumSize(400, 10);
  column->addWidget(line4);

  instrumentButton = new QPushButton(QObject::tr("Measurement Instrument"), measurementPage);
  instrumentButton->setObjectName(QStringLiteral("instrumentButton"));
  instrumentButton->setFixedHeight(24);
  QFont bold = instrumentButton->font();
  bold.setBold(true);
  instrumentButton->setFont(bold);
  instrumentButton->setStyleSheet(QStringLiteral("expandablebutton"));
  instrumentButton->setCheckable(true);
  // Checked stands for the open box, matching the box's state at the start. No signal is connected
  // here, so this method does not itself make the button fold the box.
  instrumentButton->setChecked(true);
  // One icon holds both pictures, and Qt picks by the checked state: Off shows the "open" picture,
  // On the "close" picture.
  QIcon expander;
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
  instrumentButton->setIcon(expander);
  column->addWidget(instrumentButton);

  measurementInstrumentWidget = new KvShrinkWidget(measurementPage);
  measurementInstrumentWidget->setObjectName(QStringLiteral("measurementInstrumentWidget"));
  auto* instrument = new QVBoxLayout(measurementInstrumentWidget);
  measurementStatusWidget = new QWidget(measurementInstrumentWidget);
  measurementStatusWidget->setObjectName(QStringLiteral("measurementStatusWidget"));
  measurementStatusWidget->setFixedWidth(330);
  measurementStatusWidget->setMinimumHeight(90);
  measurementStatusWidget->setMaximumHeight(120);
  instrument->addWidget(measurementStatusWidget);
  // This row stays empty here; its layout is kept as a member so that a form can put its own
  // content in.
  kvdReconnectWidget = row("kvdReconnectWidget", measurementInstrumentWidget, kvdReconnectWidgetLayout);
  kvdReconnectWidgetLayout->setObjectName(QStringLiteral("kvdReconnectWidgetLayout"));
  kvdReconnectWidgetLayout->setContentsMargins(0, 0, 10, 0);
  instrument->addWidget(kvdReconnectWidget);
  QHBoxLayout* line = nullptr;
  QWidget* backing = row("measurementBackingWidget", measurementInstrumentWidget, line);
  lblMeasurementBacking = label("lblMeasurementBacking", QObject::tr("Measurement Condition:"), backing);
  // The captions of this row and the two below are right-aligned and at least 180 wide, so their
  // values stand roughly under each other.
  lblMeasurementBacking->setFixedWidth(180);
  lblMeasurementBacking->setMinimumHeight(22);
  lblMeasurementBacking->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblBackingStatus = label("lblBackingStatus", QObject::tr("emissive"), backing);
  lblBackingStatus->setMinimumHeight(24);
  lblBackingStatus->setStyleSheet(QStringLiteral("datalabel"));
  line->addWidget(lblMeasurementBacking);
  line->addWidget(lblBackingStatus, 1);
  instrument->addWidget(backing);
  selectCalibrationMatrixWidget = row("selectCalibrationMatrixWidget", measurementInstrumentWidget, line);
  QLabel* matrixLabel =
      label("labelCalMatrix", QObject::tr("Selected calibration matrix:"), selectCalibrationMatrixWidget);
  matrixLabel->setMinimumSize(180, 22);
  matrixLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  matrixLabel->setWordWrap(true);
  // Has no text until a form sets it.
  selectedCalibrationMatrix = label("selectedCalibrationMatrix", QString(), selectCalibrationMatrixWidget);
  line->addWidget(matrixLabel);
  line->addWidget(selectedCalibrationMatrix, 1);
  instrument->addWidget(selectCalibrationMatrixWidget);
  acceleratedModeWidget = row("acceleratedModeWidget", measurementInstrumentWidget, line);
  acceleratedModeWidget->setMaximumHeight(50);
  acceleratedModeWidget->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
  QLabel* acceleratedLabel =
      label("lblAcceleratedMode", QObject::tr("Accelerated measurement mode:"), acceleratedModeWidget);
  acceleratedLabel->setFixedWidth(180);
  acceleratedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  acceleratedLabel->setWordWrap(true);
  acceleratedLabel->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
  chbAcceleratedMode = new QCheckBox(acceleratedModeWidget);
  chbAcceleratedMode->setObjectName(QStringLiteral("chbAcceleratedMode"));
  chbAcceleratedMode->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
  line->addWidget(acceleratedLabel);
  line->addWidget(chbAcceleratedMode);
  // Takes the spare width, so the check box stays next to its caption.
  line->addStretch(1);
  instrument->addWidget(acceleratedModeWidget);
  column->addWidget(measurementInstrumentWidget);
  return icon;
}

QWidget* addChartColumn(QWidget* page, QHBoxLayout* pageLayout, QStackedWidget*& stack) {
  auto* column = new QWidget(page);
  column->setObjectName(QStringLiteral("_colorChartWidget"));
  column->setMinimumWidth(300);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(30, 30, 30, 60);
  stack = new QStackedWidget(column);
  stack->setObjectName(QStringLiteral("colorGridStackWidget"));
  stack->setStyleSheet(QStringLiteral("miniframe"));
  layout->addWidget(stack);
  // Stretch 1 against the control column's 0 gives this column the extra width. On a page 888
  // wide, the 450 of the control column leave 438, less the page layout's margins and spacing. The
  // call has to follow setupControlColumn, or this column would not stand at the right.
  pageLayout->addWidget(column, 1);
  return column;
}

namespace {

// Turns a button row upright while its holder is too narrow for it, and
// back when the room comes back: on every resize of the holder and every
// change of what the buttons need (a new text, a button shown or hidden).
class ButtonRowFit : public QObject {
 public:
  // As a child of the holder, the filter is deleted with it. The row must belong to the holder's
  // layout, so that it does not go away earlier.
  ButtonRowFit(QWidget* holder, QBoxLayout* row) : QObject(holder), holder_(holder), row_(row) {
    holder->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends LayoutRequest when a child's size hint or visibility changes, which covers new
    // texts and hidden buttons without any call from the form.
    if (watched == holder_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
      fit();
    // The event is only observed; returning true would keep it from the holder.
    return false;
  }

 private:
  // Compares the width the buttons ask for with the width inside the holder. Buttons of 120 and
  // 160 with a gap of 6 need 286: a holder 300 wide with side margins of 9 has room for 282 and
  // stacks them, one 304 wide has exactly 286 and keeps them side by side.
  void fit() {
    int needed = 0;
    int shown = 0;
    for (int i = 0; i < row_->count(); ++i) {
      QWidget* widget = row_->itemAt(i)->widget();
      // The leading stretch has no widget and is skipped. isVisibleTo, unlike isVisible, also
      // counts buttons correctly while the window itself is not yet shown.
      if (!widget || !widget->isVisibleTo(holder_))
        continue;
      // The size hint, not the current width, is summed: it does not depend on the row's
      // direction, so a switch cannot change the answer and make the row flip back and forth.
      needed += widget->sizeHint().width();
      ++shown;
    }
    // A row without a spacing of its own leaves it to the style.
    const int gap = row_->spacing() >= 0 ? row_->spacing()
                                         : holder_->style()->layoutSpacing(QSizePolicy::PushButton,
                                                                           QSizePolicy::PushButton, Qt::Horizontal);
    // A style may answer with a negative spacing, which counts as 0. Without shown buttons the sum
    // is 0 and the row lies flat.
    needed += std::max(0, gap) * std::max(0, shown - 1);
    const QMargins margins = holder_->layout() ? holder_->layout()->contentsMargins() : QMargins();
    const int room = holder_->width() - margins.left() - margins.right();
    const QBoxLayout::Direction direction = needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (row_->direction() != direction)
      row_->setDirection(direction);
  }

  QWidget* holder_;
  QBoxLayout* row_;
};

}  // namespace

// `column` must be inside `holder`, because the filter measures the holder's width and the
// buttons' visibility relative to it.
QBoxLayout* addButtonRow(QWidget* holder, QBoxLayout* column, std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch takes up the free width on the left while the row is horizontal.
  row->addStretch(1);
  // At the right in either direction, each as wide as its text asks.
  for (QPushButton* button : buttons)
    row->addWidget(button, 0, Qt::AlignRight);
  // Joining the holder's layout also makes the holder the parent of the buttons, which the
  // visibility test in fit() needs.
  column->addLayout(row);
  // The pointer is not kept, since the holder owns the filter.
  new ButtonRowFit(holder, row);
  return row;
}

}  // namespace measurementform
