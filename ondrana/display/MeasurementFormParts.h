#pragma once
// The building blocks of the measurement pages' forms written in code:
// a named label, a named row with its layout, a named separator line.

#include <QString>

class KvShrinkWidget;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace measurementform {

QLabel* label(const char* name, const QString& text, QWidget* parent);
// A row without margins; its layout comes back in `layout`.
QWidget* row(const char* name, QWidget* parent, QHBoxLayout*& layout);
// A horizontal sunken line with the "imageline" look.
QFrame* separator(const char* name, QWidget* parent);

// The head of the instrument column the QA and uniformity measurement pages
// share: the page's icon and title, the instrument button and the
// collapsible instrument box with its status, reconnect, condition,
// calibration matrix and accelerated-mode rows.
struct InstrumentSection {
  QLabel* icon = nullptr;
  QLabel* title = nullptr;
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
};
// Adds the section to the column of `page`; the icon gets `iconName`.
InstrumentSection addInstrumentSection(QWidget* page, QVBoxLayout* column, const char* iconName);

}  // namespace measurementform
