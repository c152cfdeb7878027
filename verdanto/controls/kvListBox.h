#pragma once
// The program's list: rows and columns of text cells drawn in the skin's
// colours and font, with the page's own cell painting on top.

#include <QColor>
#include <QTableWidget>

#include <functional>

class kvListBox : public QTableWidget {
  Q_OBJECT
 public:
  explicit kvListBox(QWidget* parent = nullptr);

  static void Setup();
  static bool hasSetup;
  static QColor backColor, outlineColor, textCol;
  static QString font;
  static qint64 font_Size;

  // The page's painting after the skin's; answer true when the cell is done.
  std::function<bool(QPainter& g, int row, int column)> CellBackgrounPaint;
  std::function<bool(QPainter& g, int row, int column, int x, int y)> TextPaint;

  // The toolkit's Open: once, at the first show unless called earlier.
  void Event_Open();

  // The list box's cell painting, called for every visible cell (also for the
  // empty rows below the last one) with graphics that cover exactly the cell.
  bool CellBackgroundPaint(QPainter& g, int row, int column);
  bool CellTextPaint(QPainter& g, int row, int column, int x, int y);

  int DefaultRowHeight() const;
  void setDefaultRowHeight(int height);

  // Convenience for pages: a row of texts at the end.
  void AddRow(const QStringList& cells);

 signals:
  void Open();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class kvListBoxDelegate;
  void paintCell(QPainter* painter, const QRect& rect, int row, int column, const QString& text, bool selected);

  bool opened_ = false;
};
