#pragma once
// The building blocks of the measurement pages' forms written in code:
// a named label, a named row with its layout, a named separator line.

#include <QString>

#include <initializer_list>

class KvShrinkWidget;
class SlidingStackedWidget;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace measurementform {

QLabel* label(const char* name, const QString& text, QWidget* parent);
// A row without margins; its layout comes back in `layout`.
QWidget* row(const char* name, QWidget* parent, QHBoxLayout*& layout);
// A horizontal sunken line with the "imageline" look.
QFrame* separator(const char* name, QWidget* parent);

// The left column the QA and uniformity measurement forms share: the
// sliding stack of the measurement page (and a black device page), with the
// page's icon and title, the instrument button and the collapsible
// instrument box with its status, reconnect, condition, calibration matrix
// and accelerated-mode rows. The forms derive from it.
struct ControlColumn {
  SlidingStackedWidget* controlStackedWidget = nullptr;
  QWidget* measurementPage = nullptr;
  QWidget* devicePage = nullptr;
  QLabel* displayMeasurementTitleLabel = nullptr;
  QPushButton* instrumentButton = nullptr;
  KvShrinkWidget* measurementInstrumentWidget = nullptr;
  QWidget* measurementStatusWidget = nullptr;
  QWidget* kvdReconnectWidget = nullptr;
  QHBoxLayout* kvdReconnectWidgetLayout = nullptr;
  QLabel* lblMeasurementBacking = nullptr;
  QLabel* lblBackingStatus = nullptr;
  QWidget* selectCalibrationMatrixWidget = nullptr;
  QLabel* selectedCalibrationMatrix = nullptr;
  QWidget* acceleratedModeWidget = nullptr;
  QCheckBox* chbAcceleratedMode = nullptr;

  // Names and sizes the page, gives it its horizontal layout with the
  // column in it, and hands back the page's icon (named `iconName`) and
  // the column's layout for the rows below.
  QLabel* setupControlColumn(QWidget* page, const char* formName, const char* iconName, QHBoxLayout*& pageLayout,
                             QVBoxLayout*& column);
};

// The right column of those forms: "_colorChartWidget" with the stack of
// its pages ("colorGridStackWidget"), added to the page's layout.
QWidget* addChartColumn(QWidget* page, QHBoxLayout* pageLayout, QStackedWidget*& stack);

// The measuring buttons' row at the right of `column`, the layout of
// `holder` ("Re-calibrate" and "Start Measurement..."): side by side while
// the holder is wide enough for every shown button's text, else one above
// the other, so no text is cut when the window is narrow.
QBoxLayout* addButtonRow(QWidget* holder, QBoxLayout* column, std::initializer_list<QPushButton*> buttons);

}  // namespace measurementform
