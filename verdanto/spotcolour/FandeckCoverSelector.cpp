/*
 * Keeps a picture list of colour books in step with the books on disk and those saved while it is
 * shown. Opening a list enters it in a static register and fills its rows; the destructor takes it
 * out again. The static functions use that register to pass a new book to the open lists, where it
 * becomes one more row. Painting works from the row tag alone and does not ask the book.
 */
#include "FandeckCoverSelector.h"

#include "GlobalAccess.h"
#include "MarluneLibrary.h"

#include <QDir>
#include <QHeaderView>
#include <QPainter>

QVector<FandeckCoverSelector*> FandeckCoverSelector::FandeckCoverLists;

FandeckCoverSelector::FandeckCoverSelector(QWidget* parent) : kvListBox(parent) {
  setColumnCount(1);
  setHasHeading(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setShowGrid(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  CellBackgrounPaint = [this](QPainter& g, int row, int column) { return CellBackgroundPaint_(g, row, column); };
  connect(this, &kvListBox::Open, this, &FandeckCoverSelector::onOpen);
}

// Without this the static register would keep a pointer to a destroyed list, and the next new book
// would be sent to it.
FandeckCoverSelector::~FandeckCoverSelector() { Close(); }

void FandeckCoverSelector::onOpen() {
  FandeckCoverLists.append(this);
  BackgroundColour = GlobalAccess::workflowBackgroundColour();
  setDefaultRowHeight(kRowHeight);
  updatePublications();
}

void FandeckCoverSelector::Close() {
  // Walked from the end, so a removal does not shift the entries still to be checked. A list that
  // never opened is simply not found.
  for (int i = FandeckCoverLists.size() - 1; i >= 0; --i)
    if (FandeckCoverLists[i] == this)
      FandeckCoverLists.removeAt(i);
}

void FandeckCoverSelector::NewFandeckAdded(const std::shared_ptr<Fandeck>& book) {
  // A copy: a list may close while the others are told.
  const auto lists = FandeckCoverLists;
  for (FandeckCoverSelector* list : lists)
    list->AddPublication(book);
}

void FandeckCoverSelector::CustomFandeckWritten(const QString& file) {
  // No book needs to be read here: a list opened later scans the custom folder itself.
  if (FandeckCoverLists.isEmpty())
    return;
  NewFandeckAdded(std::make_shared<Fandeck>(file, true));
}

void FandeckCoverSelector::AddPublication(const std::shared_ptr<Fandeck>& book) {
  AddRow(QStringList{QString()});
  const int row = LastIndex();
  // Without a book the tag stays invalid, and the painter stops after the plain background.
  setRowTag(row, book ? QVariant(book->getCover()) : QVariant());
  setCellTag(row, 0, QVariant::fromValue(book));
}

std::shared_ptr<Fandeck> FandeckCoverSelector::getSelectedFandeck() const {
  const int row = ListIndex();
  if (row < 0)
    return nullptr;
  return CellTag(row, 0).value<std::shared_ptr<Fandeck>>();
}

void FandeckCoverSelector::updatePublications() {
  QString remembered;
  // The title is taken before the rows go, because the selected book is reached through its row.
  if (const auto selected = getSelectedFandeck())
    remembered = selected->GetTitle();
  DeleteAllRows();
  const auto builtIn = MarluneLibrary::loadFandecks();
  for (int i = 0; i < builtIn.size(); ++i) {
    AddPublication(builtIn[i]);
    // The built-in books are added to an emptied list, so book i stands in row i.
    if (!remembered.isEmpty() && builtIn[i]->GetTitle().compare(remembered, Qt::CaseInsensitive) == 0)
      setListIndex(i);
  }
  const QString folder = MarluneLibrary::getCustomFandeckFolder();
  if (folder.isEmpty())
    return;
  const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  // The ending is compared without regard to case, so "Blues.DECK" is listed too.
  for (const QFileInfo& item : items)
    if (item.fileName().right(5).compare(QLatin1String(".deck"), Qt::CaseInsensitive) == 0)
      AddPublication(std::make_shared<Fandeck>(item.absoluteFilePath(), true));
}

bool FandeckCoverSelector::CellBackgroundPaint_(QPainter& g, int row, int) {
  const int w = g.device()->width(), h = g.device()->height();
  g.fillRect(0, 0, w, h, BackgroundColour);
  if (row > LastIndex() || row < 0)
    return false;
  const QVariant tag = RowTag(row);
  if (!tag.isValid())
    return false;
  if (Selected(row))
    g.fillRect(0, 0, w, h, GlobalAccess::highlightColour());
  const QImage cover = tag.value<QImage>();
  // A null picture still makes a valid tag, so such a row shows its highlight but no cover.
  if (cover.isNull())
    return false;
  const int rowHeight = DefaultRowHeight();
  // Centres the cover: one 60 high in a row of 82 starts at (82 - 60) / 2 = 11.
  g.drawImage(1, int((rowHeight - cover.height()) / 2.0), cover);
  // Rows are parted by a double thin line.
  g.setPen(QPen(QColor(0, 0, 0), 1));
  g.drawLine(0, h - 1, w, h - 1);
  g.drawLine(0, h - 3, w, h - 3);
  return true;
}
