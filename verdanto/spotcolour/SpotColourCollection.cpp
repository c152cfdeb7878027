#include "SpotColourCollection.h"

#include "Localize.h"
#include "MarluneLibrary.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

SpotColourCollection::SpotColourCollection(QWidget* parent) : kvListBox(parent) {
  setColumnCount(1);
  // A long collection name is drawn whole, condensed, as the colours' are.
  condenseLongText = true;
  showMessage = [this](const QString& message) { QMessageBox::information(window(), QString(), message); };
  connect(this, &kvListBox::CellAction, this, &SpotColourCollection::renameFromCell);
  // The click that chooses a collection only chooses it; a click on the
  // chosen one opens its name for editing.
  CellClick = [this](int row, int, int, int) {
    if (row == ListIndex())
      return false;
    setFocus(Qt::MouseFocusReason);
    setListIndex(row);
    return true;
  };
}

void SpotColourCollection::Load() {
  for (const std::shared_ptr<ColourCollection>& collection : MarluneLibrary::getColourCollections())
    AddCollection(collection);
}

void SpotColourCollection::AddCollection(const std::shared_ptr<ColourCollection>& collection) {
  AddRow({collection->GetName()});
  const int row = LastIndex();
  setCellType(row, 0, TypeEditable);
  setRowTag(row, QVariant::fromValue(collection));
}

void SpotColourCollection::AddCollection(const QString& name, bool edit) {
  // A name is free when no row shows it and no file of the spot folder has
  // it: an unlisted file is never replaced.
  const QString folder = ColourCollection::spotFolder();
  const auto taken = [&](const QString& candidate) {
    const QString file = ColourCollection::collectionFile(folder, candidate);
    return NameExists(candidate) || (!file.isEmpty() && QFileInfo::exists(file));
  };
  QString free = name;
  for (int counter = 1; taken(free); ++counter)
    free = name + QLatin1Char(' ') + QString::number(counter);
  // A refused name or a failed first write passes to the caller.
  AddCollection(std::make_shared<ColourCollection>(free));
  if (!edit)
    return;
  const int row = LastIndex();
  setListIndex(row);
  EditCell(row, 0, false);
  if (QLineEdit* editor = ActiveEditor()) {
    editor->setCursorPosition(0);
    editor->selectAll();
  }
}

bool SpotColourCollection::NameExists(const QString& name) const {
  for (int row = 0; row < RowCount(); ++row)
    if (CellText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

std::shared_ptr<ColourCollection> SpotColourCollection::collectionAt(int row) const {
  if (row < 0 || row >= RowCount())
    return nullptr;
  return RowTag(row).value<std::shared_ptr<ColourCollection>>();
}

void SpotColourCollection::removeSelectedCollection() {
  const int row = ListIndex();
  const std::shared_ptr<ColourCollection> collection = collectionAt(row);
  if (!collection)
    return;
  RemoveRow(row);
  collection->Delete();
}

void SpotColourCollection::restoreName(int row, const QString& name) {
  changing = true;
  setCellText(row, 0, name);
  changing = false;
}

void SpotColourCollection::renameFromCell(int row, int column) {
  if (changing)
    return;
  const std::shared_ptr<ColourCollection> collection = collectionAt(row);
  if (!collection)
    return;
  const QString newName = CellText(row, column);
  if (newName.compare(collection->GetName(), Qt::CaseInsensitive) == 0)
    return;
  QString folder;
  try {
    folder = MarluneLibrary::getMarluneUserFolder(QStringLiteral("spot"));
  } catch (const std::exception&) {
    return;
  }
  if (folder.isEmpty())
    return;
  const QString file = ColourCollection::collectionFile(folder, newName);
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    showMessage(Localize::klErrorNameInUse());
    restoreName(row, collection->GetName());
    return;
  }
  // A name that cannot be a file name ("", "a/b", ".hidden") or a rename the
  // disk refuses keeps the old name and file, and the user hears why.
  try {
    collection->SetName(newName);
  } catch (const std::exception& refused) {
    showMessage(QString::fromStdString(refused.what()));
    restoreName(row, collection->GetName());
    return;
  }
  emit nameUpdated();
}
