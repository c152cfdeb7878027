#pragma once
// The modal window in which the user picks the sample picture of the
// separation preview: every ".tif" of the sample folder, one picture per row,
// the rows not selected washed out by a white veil. It hands back the number
// of the chosen picture, or the number it was given after Cancel.

#include "kvPushButton.h"

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QListWidget>

class selectionSampleImage : public QDialog {
  Q_OBJECT
 public:
  explicit selectionSampleImage(int64_t current, QWidget* parent = nullptr);
  ~selectionSampleImage() override;

  // The chosen number; 1 when it is negative.
  int64_t getSelection() const { return theSelectionNumber < 0 ? 1 : theSelectionNumber; }
  // True when construction found no sample folder and closed the window.
  bool closedItself() const { return closedItself_; }

  void theSelection_Change();
  // Draws one cell: its picture, veiled unless the row is selected. False
  // leaves the cell to the list's own painting.
  bool theSelection_CellBackgroundPaint(QPainter* g, int row, int column, const QRect& cell) const;
  void theOKbutton_Action();
  void kvPushButton1_Action();

  QImage screenimage;
  int64_t theOriginalNumber = 0;
  int64_t theSelectionNumber = 0;

  QFrame* Rectangle1;
  QListWidget* theSelection;
  kvPushButton* theOKbutton;
  kvPushButton* kvPushButton1;

 private:
  bool closedItself_ = false;
};
