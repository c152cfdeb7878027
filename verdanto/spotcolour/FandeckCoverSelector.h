#pragma once
// The list of colour-book covers from which the conversion page picks a book:
// the built-in books first (shared with every other list), then the user's
// own books of "Decks". One row per book, drawn as its cover picture; the
// row's cell holds the book. A book saved from a collection joins every open
// list at once through NewFandeckAdded.

#include "Fandeck.h"
#include "kvListBox.h"

#include <QColor>
#include <QVector>

#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<Fandeck>)

class FandeckCoverSelector : public kvListBox {
  Q_OBJECT
 public:
  explicit FandeckCoverSelector(QWidget* parent = nullptr);
  ~FandeckCoverSelector() override;

  static constexpr int kRowHeight = 82;

  // Every open list, in the order in which they opened.
  static QVector<FandeckCoverSelector*> FandeckCoverLists;
  // Appends the book to every open list; no selection changes.
  static void NewFandeckAdded(const std::shared_ptr<Fandeck>& book);
  // The collections' "Send to Convert" wrote this custom book file: opened as
  // a user book and appended to every open list (read only while one is open).
  static void CustomFandeckWritten(const QString& file);

  // One row at the end: the cover in the row tag, the book in the cell.
  void AddPublication(const std::shared_ptr<Fandeck>& book);
  // The book of the selected row, or none.
  std::shared_ptr<Fandeck> getSelectedFandeck() const;

  QColor BackgroundColour;

  bool CellBackgroundPaint_(QPainter& g, int row, int column);

 private:
  void onOpen();
  void Close();
  void updatePublications();
};
