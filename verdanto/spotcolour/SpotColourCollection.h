#pragma once
// The list of the user's named-colour collections on the spot-colour library
// page: one editable row per collection, its name in cell 0 and the
// collection itself as the row tag. Editing a row renames the collection and
// its file; the page adds and removes collections through the list.

#include "ColourCollection.h"
#include "kvListBox.h"

#include <QMetaType>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<ColourCollection>)

class SpotColourCollection : public kvListBox {
  Q_OBJECT
 public:
  explicit SpotColourCollection(QWidget* parent = nullptr);

  // True while the list puts a refused name back into its cell.
  bool changing = false;

  // Appends a row for every stored collection (the list is not cleared).
  void Load();
  // A new collection under the first free name ("Untitled", "Untitled 1",
  // ...), written at once; with edit, its row is selected and its name opened
  // for typing over.
  void AddCollection(const QString& name, bool edit);
  // Whether a row shows the name, without regard to case.
  bool NameExists(const QString& name) const;
  // Removes the selected row and deletes its collection's file. Callers ask
  // the user first.
  void removeSelectedCollection();
  void Destructor() {}

  // The collection of a row; none outside the rows.
  std::shared_ptr<ColourCollection> collectionAt(int row) const;

  // The message box of a refused name; tests replace it.
  std::function<void(const QString& message)> showMessage;

 signals:
  void nameUpdated();

 private:
  void AddCollection(const std::shared_ptr<ColourCollection>& collection);
  void renameFromCell(int row, int column);
  void restoreName(int row, const QString& name);
};
