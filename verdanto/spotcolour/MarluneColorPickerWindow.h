#pragma once
// A sheet for taking colours from the built-in colour books: the books on the
// left, the chosen book's colours (swatch and number) on the right, a filter
// over the numbers above them. OK, Return or a double-click hands back every
// selected colour in list order; Cancel or Escape hands back none.

#include "Fandeck.h"
#include "Swatch.h"
#include "kvNamedColour.h"

#include <QDialog>
#include <QVector>

class QLineEdit;
class QPainter;
class QPushButton;
class kvListBox;

class MarluneColorPickerWindow : public QDialog {
  Q_OBJECT
 public:
  explicit MarluneColorPickerWindow(QWidget* parent = nullptr);

  // Read after the window has closed; empty unless OK, Return or a
  // double-click closed it.
  QVector<kvNamedColourPtr> resultColors;

  kvListBox* fandeckList = nullptr;
  kvListBox* colorList = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* okButton = nullptr;
  QLineEdit* searchField = nullptr;

  void fandeckList_Change();
  bool colorList_CellBackgroundPaint(QPainter& g, int row, int column);
  void colorList_Change();
  void colorList_DoubleClick();
  void cancelButton_Action();
  void okButton_Action();
  void searchField_TextChange();
  void Event_Open();
  // Lists the colours of the book on show whose number holds the trimmed
  // text, ignoring case; every colour for an empty text.
  void FilterColorsWithText(const QString& text);

  void reject() override;

  // Shown window-modal over parent; the picked colours, or none.
  static QVector<kvNamedColourPtr> pick(QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LoadDeck(const FandeckPtr& book);
  void DoOkAction();

  QVector<SwatchPtr> swatches;
};
