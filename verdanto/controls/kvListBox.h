#pragma once
// The program's list: rows and columns of text cells drawn in the skin's
// colours and font, with the page's own cell painting on top. Cells can be
// plain text, check boxes or editable text; rows and cells carry tags.

#include <QColor>
#include <QPointer>
#include <QTableWidget>
#include <QVariant>

#include <functional>

class QKeyEvent;
class QLineEdit;

class kvListBox : public QTableWidget {
  Q_OBJECT
 public:
  enum CellTypes { TypeDefault = 0, TypeCheckBox = 1, TypeEditable = 3 };

  explicit kvListBox(QWidget* parent = nullptr);

  static void Setup();
  static bool hasSetup;
  static QColor backColor, outlineColor, textCol;
  static QString font;
  static qint64 font_Size;

  // The page's painting after the skin's; answer true when the cell is done.
  std::function<bool(QPainter& g, int row, int column)> CellBackgrounPaint;
  std::function<bool(QPainter& g, int row, int column, int x, int y)> TextPaint;
  // A text too wide for its cell is drawn whole in a condensed, smaller face
  // (fittingFont) rather than cut off; off, it is cut with an ellipsis.
  bool condenseLongText = false;
  // The font in which the text fits the width: the base, else its condensed
  // face, down to two thirds of its size (the smallest when none fits).
  static QFont fittingFont(const QFont& base, const QString& text, int width);
  // The face and the width in which a cell's own text is drawn (unless the
  // page's TextPaint draws it): the list's font, or the fitting one for a
  // text too wide while condenseLongText is on.
  QFont cellTextFont(int row, int column) const;
  int cellTextWidth(int row, int column) const;
  // A press on a cell, x and y inside the cell; true means the page handled
  // it and the list neither selects, ticks nor opens an editor.
  std::function<bool(int row, int column, int x, int y)> CellClick;
  // A key pressed in an open cell editor, before the editor sees it; true
  // means the page handled it (Tab and Shift-Tab arrive as Qt::Key_Tab and
  // Qt::Key_Backtab).
  std::function<bool(int row, int column, QKeyEvent* key)> CellKeyDown;

  // The toolkit's Open: once, at the first show unless called earlier.
  void Event_Open();

  // The list box's cell painting, called for every visible cell (also for the
  // empty rows below the last one) with graphics that cover exactly the cell.
  bool CellBackgroundPaint(QPainter& g, int row, int column);
  bool CellTextPaint(QPainter& g, int row, int column, int x, int y);

  int DefaultRowHeight() const;
  void setDefaultRowHeight(int height);

  // Rows.
  void AddRow(const QStringList& cells);
  int LastIndex() const { return lastIndex_; }
  int RowCount() const { return rowCount(); }
  void RemoveRow(int row);
  void DeleteAllRows();
  QVariant RowTag(int row) const;
  void setRowTag(int row, const QVariant& tag);

  // Cells. Reading a cell that does not exist gives the empty value.
  QString CellText(int row, int column) const;
  void setCellText(int row, int column, const QString& text);
  QVariant CellTag(int row, int column) const;
  void setCellTag(int row, int column, const QVariant& tag);
  int CellType(int row, int column) const;
  void setCellType(int row, int column, int type);
  // A tick set here raises no CellAction: only the user's toggles do.
  bool CellCheck(int row, int column) const;
  void setCellCheck(int row, int column, bool on);

  // Selection: the first selected row, -1 for none.
  int ListIndex() const;
  void setListIndex(int row);
  bool Selected(int row) const;
  void setMultipleSelection(bool several);

  // Layout: "7%, 50%, 30%, 13%" shares of the width, or "25,200" in pixels;
  // columns without a width share what is left.
  void setColumnWidths(const QString& widths);
  QString ColumnWidths() const { return columnWidths_; }
  // Headings separated by tab characters.
  void setHeading(const QString& headings);
  void setHasHeading(bool shown);

  // Opens the editor on a cell (of any type), its text selected or the caret
  // at the end. The editor commits on Return, Tab or losing focus.
  void EditCell(int row, int column, bool caretAtEnd = false);
  QLineEdit* ActiveEditor() const;

 signals:
  void Open();
  // The user toggled a check box or committed an edited cell.
  void CellAction(int row, int column);
  void DoubleClick();
  // The cell's editor closed.
  void CellLostFocus(int row, int column);
  // The selection changed.
  void Change();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class kvListBoxDelegate;
  void paintCell(QPainter* painter, const QRect& rect, int row, int column, const QString& text, bool selected);
  QTableWidgetItem* cellItem(int row, int column);
  void applyColumnWidths();
  int textLeft(int row, int column) const;
  QFont textFont(const QString& text, int width) const;

  bool opened_ = false;
  int lastIndex_ = -1;
  QString columnWidths_;
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editing_;
};
