/*
 * Builds the instrument section of a measurement page in code and returns pointers to the widgets
 * that a caller has to reach later. Small helpers create the named labels, rows and separators,
 * and addInstrumentSection appends a header, a line, a toggle button and a panel of rows to the
 * caller's column. Qt's parent chain owns the widgets, so the returned struct is only a view of
 * them and must not be used after the page is gone.
 */
#include "MeasurementFormParts.h"

#include "KvShrinkWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace measurementform {

// The name becomes the Qt object name, read as Latin-1, by which findChild can reach widgets that
// are not handed back.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* widget = new QLabel(text, parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Returns the container and passes its layout out through the reference, overwriting whatever
// pointer was there. The margins are zeroed so that nested rows line up with their neighbours.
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

// Appends to the end of the column, so the order of calls on the page sets the order on screen.
// The column should be laid out on the same page, since the widgets are created with that page as
// parent. The texts are translated in the "QObject" context and must be found there by the
// translation files.
InstrumentSection addInstrumentSection(QWidget* page, QVBoxLayout* column, const char* iconName) {
  InstrumentSection s;
  auto* header = new QHBoxLayout;
  s.icon = label(iconName, QString(), page);
  s.icon->setMaximumSize(25, 25);
  // The picture is larger than the label's limit of 25 by 25, so it is scaled down to fit instead
  // of being cropped.
  s.icon->setScaledContents(true);
  s.icon->setPixmap(QPixmap(QStringLiteral(":/Qeg2style/workflowbuttons/Display-Measurement-75x75.png")));
  s.title = label("displayMeasurementTitleLabel", QObject::tr("Default Measurement"), page);
  s.title->setMinimumHeight(26);
  QFont titleFont = s.title->font();
  titleFont.setPointSize(8);
  titleFont.setBold(false);
  s.title->setFont(titleFont);
  s.title->setStyleSheet(QStringLiteral("headline"));
  header->addWidget(s.icon);
  // The stretch gives the title all the spare width and keeps the icon at the left edge.
  header->addWidget(s.title, 1);
  column->addLayout(header);
  QFrame* line4 = separator("line_4", page);
  line4->setMinimumSize(400, 10);
  column->addWidget(line4);

  s.instrumentButton = new QPushButton(QObject::tr("Measurement Instrument"), page);
  s.instrumentButton->setObjectName(QStringLiteral("instrumentButton"));
  s.instrumentButton->setFixedHeight(24);
  QFont bold = s.instrumentButton->font();
  bold.setBold(true);
  s.instrumentButton->setFont(bold);
  s.instrumentButton->setStyleSheet(QStringLiteral("expandablebutton"));
  s.instrumentButton->setCheckable(true);
  // The section starts as open. The state is set before a caller can connect to the button, so no
  // listener hears this first toggle.
  s.instrumentButton->setChecked(true);
  QIcon icon;
  icon.addFile(QStringLiteral(":/Expert open.png"), QSize(), QIcon::Normal, QIcon::Off);
  // The On picture belongs to the checked state, so the icon follows the button by itself. This
  // function makes no signal connection between the button and the panel, and the caller receives
  // both in the struct.
  icon.addFile(QStringLiteral(":/Expert close.png"), QSize(), QIcon::Normal, QIcon::On);
  s.instrumentButton->setIcon(icon);
  column->addWidget(s.instrumentButton);

  // The rows below are children of this widget, so hiding or deleting it takes them along.
  s.measurementInstrumentWidget = new KvShrinkWidget(page);
  s.measurementInstrumentWidget->setObjectName(QStringLiteral("measurementInstrumentWidget"));
  auto* instrument = new QVBoxLayout(s.measurementInstrumentWidget);
  // Created empty, with only its size set: 330 wide and between 90 and 120 high. The caller gets
  // the pointer to fill it.
  s.measurementStatusWidget = new QWidget(s.measurementInstrumentWidget);
  s.measurementStatusWidget->setObjectName(QStringLiteral("measurementStatusWidget"));
  s.measurementStatusWidget->setFixedWidth(330);
  s.measurementStatusWidget->setMinimumHeight(90);
  s.measurementStatusWidget->setMaximumHeight(120);
  instrument->addWidget(s.measurementStatusWidget);
  s.kvdReconnectWidget = row("kvdReconnectWidget", s.measurementInstrumentWidget, s.kvdReconnectWidgetLayout);
  s.kvdReconnectWidgetLayout->setObjectName(QStringLiteral("kvdReconnectWidgetLayout"));
  // Replaces the zero margins set by row with 10 pixels on the right. The row stays empty here,
  // and its layout is returned so that a caller can add to it.
  s.kvdReconnectWidgetLayout->setContentsMargins(0, 0, 10, 0);
  instrument->addWidget(s.kvdReconnectWidget);
  // Reused for three rows, each call to row pointing it at the new layout. A row's widgets must
  // therefore be added before the next call, or they end up in the wrong row.
  QHBoxLayout* line = nullptr;
  QWidget* backing = row("measurementBackingWidget", s.measurementInstrumentWidget, line);
  s.lblMeasurementBacking = label("lblMeasurementBacking", QObject::tr("Measurement Condition:"), backing);
  // The captions of the three rows share a width of 180 and are right-aligned, so their values
  // begin in one column. Change the three together.
  s.lblMeasurementBacking->setFixedWidth(180);
  s.lblMeasurementBacking->setMinimumHeight(22);
  s.lblMeasurementBacking->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  s.lblBackingStatus = label("lblBackingStatus", QObject::tr("emissive"), backing);
  s.lblBackingStatus->setMinimumHeight(24);
  s.lblBackingStatus->setStyleSheet(QStringLiteral("datalabel"));
  line->addWidget(s.lblMeasurementBacking);
  line->addWidget(s.lblBackingStatus, 1);
  instrument->addWidget(backing);
  s.selectCalibrationMatrixWidget = row("selectCalibrationMatrixWidget", s.measurementInstrumentWidget, line);
  QLabel* matrixLabel =
      label("labelCalMatrix", QObject::tr("Selected calibration matrix:"), s.selectCalibrationMatrixWidget);
  // Only a minimum here, unlike the fixed width of the other two captions, so this one can grow.
  matrixLabel->setMinimumSize(180, 22);
  matrixLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  matrixLabel->setWordWrap(true);
  s.selectedCalibrationMatrix = label("selectedCalibrationMatrix", QString(), s.selectCalibrationMatrixWidget);
  line->addWidget(matrixLabel);
  line->addWidget(s.selectedCalibrationMatrix, 1);
  instrument->addWidget(s.selectCalibrationMatrixWidget);
  s.acceleratedModeWidget = row("acceleratedModeWidget", s.measurementInstrumentWidget, line);
  s.acceleratedModeWidget->setMaximumHeight(50);
  // The row, its caption and the check box carry the same What's This text, so help asked on any
  // of them gives the same answer.
  s.acceleratedModeWidget->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
  QLabel* acceleratedLabel =
      label("lblAcceleratedMode", QObject::tr("Accelerated measurement mode:"), s.acceleratedModeWidget);
  acceleratedLabel->setFixedWidth(180);
  acceleratedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  acceleratedLabel->setWordWrap(true);
  acceleratedLabel->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
  s.chbAcceleratedMode = new QCheckBox(s.acceleratedModeWidget);
  s.chbAcceleratedMode->setObjectName(QStringLiteral("chbAcceleratedMode"));
  s.chbAcceleratedMode->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
  line->addWidget(acceleratedLabel);
  line->addWidget(s.chbAcceleratedMode);
  // The spare width goes behind the check box, which keeps it next to its caption.
  line->addStretch(1);
  instrument->addWidget(s.acceleratedModeWidget);
  // The panel joins the column last, directly below the button.
  column->addWidget(s.measurementInstrumentWidget);
  return s;
}

}  // namespace measurementform
