/*
 * Runs a tolerance table made of controls that the container supplies, from filling the list to
 * deciding whether the save button is enabled. Ticking a row opens its tolerance cell; the
 * committed text comes back through the same cell event, is cleaned by the ToleranceRows functions
 * and written back to the list. The list is the store for ticks and texts: level counts and the
 * save rule read it afresh, so a text has to be written back before they are asked. The
 * constructor connects the handlers, and the rows appear when the list reports that it opens.
 */
#include "ToleranceTableEditor.h"

#include "Errors.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "kvCheckButton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

namespace {

// Presses and releases on the rounding label, handed to the editor.
class RoundLabelFilter : public QObject {
 public:
  RoundLabelFilter(ToleranceTableEditor* editor, QObject* parent) : QObject(parent), editor_(editor) {}
  // Press and release are both consumed here; other events go on to the label as usual. The toggle
  // happens on release.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress)
      return editor_->roundLabel_MouseDown();
    if (event->type() == QEvent::MouseButtonRelease) {
      editor_->roundLabel_MouseUp();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  ToleranceTableEditor* editor_;
};

}  // namespace

ToleranceTableEditor::ToleranceTableEditor(ToleranceRows::Table table, const Controls& controls, QObject* parent)
    : QObject(parent), table_(table), c_(controls) {
  // This check comes before the first connection, so a missing control throws with nothing wired
  // up.
  if (!c_.standardSpecification || !c_.theDeltaEMethod || !c_.RoundDEs || !c_.roundLabel ||
      !c_.SaveCustomStandardButton || !c_.newCustomname || !c_.customQCName)
    throw vdt::shell::MissingObjectException("ToleranceTableEditor: a control is missing");

  kvListBox* list = c_.standardSpecification;
  const bool page = table_ == ToleranceRows::Table::Page;
  list->setColumnCount(3);
  list->setColumnWidths(page ? QStringLiteral("25,200") : QStringLiteral("40,220"));
  list->setHasHeading(false);
  list->setDefaultRowHeight(24);
  list->setMultipleSelection(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(page ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // The criterion column's width is fixed, and the longest criteria are
  // wider: they are drawn whole in a condensed, smaller face, never cut.
  list->condenseLongText = true;
  connect(list, &kvListBox::Open, this, [this] { standardSpecification_Open(); });
  connect(list, &kvListBox::CellAction, this, [this](int row, int column) { standardSpecification_CellAction(row, column); });
  connect(list, &kvListBox::DoubleClick, this, [this] { standardSpecification_DoubleClick(); });
  // The page alone listens for lost focus; in the specification editor an empty or zero text is
  // dealt with when the cell is committed.
  if (table_ == ToleranceRows::Table::Page)
    connect(list, &kvListBox::CellLostFocus, this,
            [this](int row, int column) { standardSpecification_CellLostFocus(row, column); });
  // An unticked criterion has no tolerance: it reads "NA", as the exported
  // results say, while its cell keeps the "0" the standard's file stores.
  list->TextPaint = [this](QPainter& g, int row, int column, int x, int y) {
    // Returning false leaves the cell to the list's own drawing. The range test comes first
    // because isTicked reads the row.
    if (column != kToleranceColumn || row < 0 || row >= rowCount() || isTicked(row))
      return false;
    g.drawText(x, y, Localize::klNA());
    return true;
  };
  c_.RoundDEs->setBackgroundColour = [this] { return RoundDEs_setBackgroundColour(); };
  // The filter is a child of the editor, so it goes away with it, and Qt then drops it from the
  // label.
  c_.roundLabel->installEventFilter(new RoundLabelFilter(this, this));
  connect(c_.SaveCustomStandardButton, &kvPushButton::Initialization, this,
          [this] { SaveCustomStandardButton_Initialization(); });
  connect(c_.newCustomname, &QLineEdit::textChanged, this, [this] { CheckCanSave(); });
  connect(c_.customQCName, &QLineEdit::textChanged, this, [this] { CheckCanSave(); });
}

void ToleranceTableEditor::message(const QString& text) {
  if (showMessage) {
    showMessage(text);
    return;
  }
  QMessageBox box(c_.standardSpecification->window());
  box.setIcon(QMessageBox::Warning);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

// ---- Opening -------------------------------------------------------------------

void ToleranceTableEditor::standardSpecification_Open() {
  kvListBox* list = c_.standardSpecification;
  if (list->RowCount() > 0)
    return;  // the rows are built once
  for (const int64_t test : ToleranceRows::tests(table_)) {
    list->AddRow({QString(), ToleranceRows::label(test), QStringLiteral("0")});
    const int row = list->LastIndex();
    // The tag ties a row to its test number, as positions differ between the tables: index 6 is
    // test 7 on the page and test 6 in the specification editor.
    list->setRowTag(row, QVariant(qlonglong(test)));
    list->setCellType(row, kTickColumn, kvListBox::TypeCheckBox);
  }
}

void ToleranceTableEditor::theDeltaEMethod_Open() {
  kvPopupMenu* popup = c_.theDeltaEMethod;
  popup->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  if (popup->ListCount() == 0)
    for (const char* method : {"Delta E 76", "Delta E CMC", "Delta E 94", "Delta E 2000"})
      popup->addRow(QString::fromLatin1(method));
  // The methods are added once, but the choice goes back to the first one each time this runs.
  popup->setListIndex(0);
}

QColor ToleranceTableEditor::RoundDEs_setBackgroundColour() { return GlobalAccess::workflowBackgroundColour(); }

bool ToleranceTableEditor::roundLabel_MouseDown() { return true; }

void ToleranceTableEditor::roundLabel_MouseUp() { c_.RoundDEs->setValue(!c_.RoundDEs->Value()); }

void ToleranceTableEditor::SaveCustomStandardButton_Initialization() {
  c_.SaveCustomStandardButton->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  c_.SaveCustomStandardButton->setCaption(Localize::klSaveCustomPrintStandard());
}

// ---- Cell events ---------------------------------------------------------------

void ToleranceTableEditor::standardSpecification_CellAction(int row, int column) {
  kvListBox* list = c_.standardSpecification;
  if (row >= 0 && row < list->RowCount()) {
    if (column == kTickColumn) {
      // Ticking makes the cell editable before the editor is opened on it. Unticking locks the
      // cell again; on the page it also resets the text to "0", while the specification editor
      // keeps what was typed.
      if (list->CellCheck(row, kTickColumn)) {
        list->setCellType(row, kToleranceColumn, kvListBox::TypeEditable);
        list->EditCell(row, kToleranceColumn);
      } else {
        if (table_ == ToleranceRows::Table::Page)
          list->setCellText(row, kToleranceColumn, QStringLiteral("0"));
        list->setCellType(row, kToleranceColumn, kvListBox::TypeDefault);
      }
    } else if (column == kToleranceColumn) {
      // editTolerance decides for itself when to update the save button, so the shared call at the
      // end is skipped.
      editTolerance(row);
      return;
    }
  }
  CheckCanSave();
}

void ToleranceTableEditor::editTolerance(int row) {
  kvListBox* list = c_.standardSpecification;
  const QString typed = list->CellText(row, kToleranceColumn);
  if (table_ == ToleranceRows::Table::Specification) {
    const QString text = ToleranceRows::specificationText(typed);
    list->setCellText(row, kToleranceColumn, text);
    // Zero means the test is not in use, so a typed 0, or a text with no number, takes the tick
    // away.
    if (text == QLatin1String("0"))
      list->setCellCheck(row, kTickColumn, false);
    CheckCanSave();
    return;
  }

  QString text = ToleranceRows::pageText(typed);
  // The cleaned text must be in the list before maxToleranceSets is called, because that count
  // includes this row when it is ticked and reads its cell.
  list->setCellText(row, kToleranceColumn, text);
  if (testOfRow(row) == ToleranceRows::kAllPatchesQuantile) {
    // With another ticked row at "3,5" there are two levels, so "4,95" is one field short. The
    // user then gets the warning and the cell editor again; this path converts nothing and does
    // not update the save button. The timer is bound to this object, so the call is dropped if the
    // table editor is gone by then.
    if (!ToleranceRows::quantileComplete(text, maxToleranceSets())) {
      // After the list has finished closing the editor that committed.
      QTimer::singleShot(0, this, [this, row] {
        message(Localize::klAllPatchesQuantileWarning());
        reopenAtEnd(row);
      });
      return;
    }
    text = ToleranceRows::quantileAsFraction(text);
    list->setCellText(row, kToleranceColumn, text);
  }
  if (text == QLatin1String("0"))
    list->setCellCheck(row, kTickColumn, false);
  CheckCanSave();
}

void ToleranceTableEditor::standardSpecification_DoubleClick() {
  kvListBox* list = c_.standardSpecification;
  // With no row selected the index is out of range and nothing happens.
  const int row = list->ListIndex();
  if (row < 0 || row >= list->RowCount())
    return;
  list->setCellCheck(row, kTickColumn, true);
  list->EditCell(row, kToleranceColumn);
}

void ToleranceTableEditor::standardSpecification_CellLostFocus(int row, int column) {
  Q_UNUSED(column)
  kvListBox* list = c_.standardSpecification;
  if (row < 0 || row >= list->RowCount())
    return;
  // Leaving a cell empty or at zero gives up the test; other text is left for the commit to clean.
  const QString text = list->CellText(row, kToleranceColumn).trimmed();
  if (text.isEmpty() || text == QLatin1String("0")) {
    list->setCellText(row, kToleranceColumn, QStringLiteral("0"));
    list->setCellCheck(row, kTickColumn, false);
  }
}

// ---- The save rule and the levels ---------------------------------------------

void ToleranceTableEditor::CheckCanSave() {
  kvPushButton* save = c_.SaveCustomStandardButton;
  // The container's condition is asked first; while it fails, names and ticks are not looked at.
  // An unset function counts as met.
  if (hasSomethingToSave && !hasSomethingToSave()) {
    save->setEnabled(false);
    return;
  }
  if (c_.newCustomname->text().trimmed().isEmpty() || c_.customQCName->text().trimmed().isEmpty()) {
    save->setEnabled(false);
    return;
  }
  save->setEnabled(!tickedRows().isEmpty());
}

int64_t ToleranceTableEditor::maxToleranceSets() const { return ToleranceRows::maxLevels(tickedRows()); }

// ---- Rows ---------------------------------------------------------------------------

int ToleranceTableEditor::rowCount() const { return c_.standardSpecification->RowCount(); }

int ToleranceTableEditor::rowOfTest(int64_t test) const {
  for (int row = 0; row < rowCount(); ++row)
    if (testOfRow(row) == test)
      return row;
  return -1;
}

int64_t ToleranceTableEditor::testOfRow(int row) const {
  // An untagged row would read as 0, which is a real test number, so rows need their tag as soon
  // as they are added.
  return c_.standardSpecification->RowTag(row).toLongLong();
}

bool ToleranceTableEditor::isTicked(int row) const { return c_.standardSpecification->CellCheck(row, kTickColumn); }

QString ToleranceTableEditor::toleranceText(int row) const {
  return c_.standardSpecification->CellText(row, kToleranceColumn);
}

void ToleranceTableEditor::setRow(int row, bool ticked, const QString& text) {
  c_.standardSpecification->setCellCheck(row, kTickColumn, ticked);
  c_.standardSpecification->setCellText(row, kToleranceColumn, text);
}

QVector<ToleranceRows::TickedRow> ToleranceTableEditor::tickedRows() const {
  QVector<ToleranceRows::TickedRow> out;
  for (int row = 0; row < rowCount(); ++row)
    if (isTicked(row))
      out.append({toleranceText(row), ToleranceRows::isQuantile(testOfRow(row))});
  return out;
}

void ToleranceTableEditor::reopenAtEnd(int row) {
  c_.standardSpecification->EditCell(row, kToleranceColumn, true);
}
