#pragma once
// The tolerance table editor that the custom standard page and the
// specification editor share: the list `standardSpecification` with its tick,
// test-name and tolerance columns, the ΔE-method pop-up, the rounding toggle
// with its label, and the save rule over the two name fields.
//
// The container creates and places the controls and hands them over; the
// editor fills them when they open and handles their events. The handlers
// are public so a container (or a test) can run them as the toolkit would.

#include "ToleranceRows.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;
class kvCheckButton;
class kvListBox;
class kvPopupMenu;
class kvPushButton;

class ToleranceTableEditor : public QObject {
  Q_OBJECT
 public:
  struct Controls {
    kvListBox* standardSpecification = nullptr;
    kvPopupMenu* theDeltaEMethod = nullptr;
    kvCheckButton* RoundDEs = nullptr;
    QWidget* roundLabel = nullptr;  // stRoundDeltaEValues or StaticText1: a click toggles RoundDEs
    kvPushButton* SaveCustomStandardButton = nullptr;
    QLineEdit* newCustomname = nullptr;
    QLineEdit* customQCName = nullptr;
  };
  // The columns of the list.
  static constexpr int kTickColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kToleranceColumn = 2;

  // Attaches the handlers; every control must be given (MissingObjectException).
  ToleranceTableEditor(ToleranceRows::Table table, const Controls& controls, QObject* parent = nullptr);

  ToleranceRows::Table table() const { return table_; }

  // How a message reaches the user: a modal message box unless replaced
  // (tests answer it themselves).
  std::function<void(const QString& message)> showMessage;
  // The container's own condition for saving (a chart and its tolerance
  // sets, say); unset means none. Checked before the names and rows.
  std::function<bool()> hasSomethingToSave;

  // ---- Handlers
  void standardSpecification_Open();
  void standardSpecification_CellAction(int row, int column);
  void standardSpecification_DoubleClick();
  void standardSpecification_CellLostFocus(int row, int column);
  void theDeltaEMethod_Open();
  QColor RoundDEs_setBackgroundColour();
  bool roundLabel_MouseDown();
  void roundLabel_MouseUp();
  void SaveCustomStandardButton_Initialization();

  // Enables the save button when both trimmed names are filled and a row is
  // ticked.
  void CheckCanSave();
  // The page's maxToleranceSets: the levels the ticked rows hold, 0 to 3.
  int64_t maxToleranceSets() const;

  // ---- Rows, as the containers read and set them
  int rowCount() const;
  // The row of a test, -1 when the table has none.
  int rowOfTest(int64_t test) const;
  int64_t testOfRow(int row) const;
  bool isTicked(int row) const;
  QString toleranceText(int row) const;
  // Sets tick and text by code: no tick handling runs and the cell's kind
  // stays as it is.
  void setRow(int row, bool ticked, const QString& text);
  // The ticked rows with their texts, in row order.
  QVector<ToleranceRows::TickedRow> tickedRows() const;
  // Opens the cell editor on the row's tolerance, the caret after the text.
  void reopenAtEnd(int row);

 private:
  void message(const QString& text);
  void editTolerance(int row);

  ToleranceRows::Table table_;
  Controls c_;
};
