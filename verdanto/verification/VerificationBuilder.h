#pragma once
// The tool window that turns a pasted table of patch names with CMYK and
// Lab values into a custom verification target: the table and the counts on
// "Patches", the built chart in a preview that never measures on "Review
// Target", and the tolerance-set editor that saves it on "Set Tolerances".
// One window at a time; the main window opens it from its logo.

#include "kvChartMeasurementGrid.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class AnchoredLayout;
class MeasurementChart;
class QCSpecs;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class kvListBox;

class VerificationBuilder : public QWidget {
  Q_OBJECT
 public:
  // The open window, or a new one with the initial contents; not shown.
  static VerificationBuilder& instance();
  static bool isOpen();
  // Shows the window (a new one when none is open) and brings it forward.
  static void showBuilder();

  QTabWidget* TabPanel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* TheRowCount = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* theColumnCount = nullptr;
  kvListBox* TheValues = nullptr;
  QPushButton* BevelButton2 = nullptr;
  QPushButton* BevelButton1 = nullptr;
  MeasurementChart* ShowChart = nullptr;
  QCSpecs* CustTarget = nullptr;

  // Command (Ctrl) with "v": paste; true when the key was consumed.
  bool TheValues_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void doPasteValues();
  // Puts the lines of a table text into the list (what the paste does with
  // the clipboard's text).
  void pasteText(const QString& text);
  void BevelButton1_Action();
  void BevelButton2_Action();
  bool ShowChart_isActive() const { return false; }
  QColor ShowChart_getBackgroundColor() const;

  // Builds the chart of the rows and counts, or refuses with a message
  // (none returned). No display of its own: Build shows and hands it on.
  kvChartMeasurementGridPtr buildChart();

  // The refusal messages of Build; tests replace the box.
  static std::function<void(const QString& message, QWidget* parent)> showMessage;
  static const QStringList& initialRows();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VerificationBuilder();
  ~VerificationBuilder() override;

  std::unique_ptr<AnchoredLayout> layout_;
};
