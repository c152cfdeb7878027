#pragma once
// The skinned drop-down chooser: a left cap, a stretched fill and a handle
// with the selected row's text; a press opens the native menu from a timer
// 5 ms later, and the chosen entry becomes the selection (event Change).

#include "kvCanvas.h"
#include "kvTag.h"

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QVector>

#include <functional>

class QMenu;
class QAction;
class kvPopupMenu;

// One row: its text ("-" is a separator in the menu) and the caller's tag.
struct kvPopupRow {
  QString text;
  kvTag tag;
};

// Opens one pop-up menu shortly after the press that armed it.
class PopupTimer : public QTimer {
  Q_OBJECT
 public:
  explicit PopupTimer(kvPopupMenu* menu);
  ~PopupTimer() override;
  void fire();
  kvPopupMenu* myMenu = nullptr;

 private:
  void Action();
};

class kvPopupMenu : public kvCanvas {
  Q_OBJECT
 public:
  explicit kvPopupMenu(QWidget* parent = nullptr);
  ~kvPopupMenu() override;

  static void Setup();
  static bool HasSetup;
  static QImage PopupLeft, PopupLeftSel, PopupFill, PopupFillSel, PopupHandle, PopupHandleSel;
  static QString Font;
  static qint64 FontSize;
  static QColor TextColor, TextColorDisabled;

  // How the native menu is shown: the chosen action or none. Tests replace it.
  static std::function<QAction*(QMenu& menu, const QPoint& screenPoint)> showMenu;

  // Asked at every paint; true leaves the control undrawn. Unanswered: false.
  std::function<bool()> repress;

  void addRow(const QString& text);
  void addSeparator();
  virtual void DeleteAllRows();
  void InsertRow(qint64 index, const QString& text);
  QString List(qint64 index) const;
  qint64 ListCount() const { return rows_.size(); }
  qint64 ListIndex() const { return selIndex_; }
  // Clamped to -1 .. last row; redraws and raises Change on every assignment.
  virtual void setListIndex(qint64 value);
  virtual void pop();
  void removeRow(qint64 index);
  kvTag RowTag(qint64 index) const;
  void setRowTag(qint64 index, const kvTag& tag);
  void setBackgroundColor(const QColor& colour) { backgroundColor_ = colour; }
  QColor backgroundColor() const { return backgroundColor_; }
  QString Text() const;
  QString TextFont() const { return Font; }
  void setTextFont(const QString& face) { Font = face; }
  qint64 TextSize() const { return FontSize; }
  void setTextSize(qint64 size) { FontSize = size; }

  bool isOpen() const { return isOpen_; }
  PopupTimer* timer() const { return myTimer_; }
  // The off-screen picture of the last paint.
  const QImage& offscreen() const { return p_; }
  // The first entry's text padded with spaces until the menu is about as wide
  // as the control.
  QString PadMenuText(const QString& text) const;

 signals:
  void Change();

 protected:
  bool MouseDown(int x, int y) override;
  void Paint(QPainter& g) override;

 private:
  void doDraw(QPainter& g);

  QVector<kvPopupRow> rows_;
  qint64 selIndex_ = -1;
  bool isOpen_ = false;
  QColor backgroundColor_ = QColor(0, 0, 0);
  QImage p_;
  PopupTimer* myTimer_ = nullptr;
};
