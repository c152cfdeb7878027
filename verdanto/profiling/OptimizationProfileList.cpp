/*
 * Fills a list box with the engine's profiles and paints the rows from pictures made in advance.
 * refreshList() fetches, sorts and drops duplicate copies, then stores two things per row: the
 * profile as row tag and the finished picture as tag of cell 0. Selection queries and painting
 * read those tags and do not ask the engine again. Opening a list fills it and enters it in a
 * registry shared by the lists; closing or destroying it takes it out.
 */
#include "OptimizationProfileList.h"

#include "Errors.h"
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "Localize.h"
#include "Vantor.h"
#include "kvTag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kRowHeight = 82;
constexpr Vantor::KvColorSpace kCmyk = 9;
const QString kPrinterClass = QStringLiteral("prtr");

// Gives paths one separator style, so that the same file written in two ways compares equal.
QString nativePath(const QString& file) { return file.isEmpty() ? QString() : QDir::toNativeSeparators(file); }

// Another file holding the same bytes: a copy of one profile under a second
// name (the bundle carries the profiling program's own copy of a shipped
// profile beside the main program's).
bool copyOfFile(const QString& file, const QString& other) {
  // A path is not a copy of itself, and a profile without a file cannot be compared.
  if (file.isEmpty() || other.isEmpty() || nativePath(file) == nativePath(other))
    return false;
  const QFileInfo a(file), b(other);
  // The cheap checks come first: files of different sizes cannot match, so their contents are not
  // read.
  if (!a.isFile() || !b.isFile() || a.size() != b.size())
    return false;
  QFile first(file), second(other);
  if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
    return false;
  return first.readAll() == second.readAll();
}
} // namespace

OptimizationProfileList::OptimizationProfileList(QWidget* parent) : kvListBox(parent) {
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::Box);
  // The list box calls these function members to paint; they capture this and so must not be
  // called after the list is gone.
  CellBackgrounPaint = [this](QPainter& g, int row, int column) { return list_CellBackgrounPaint(g, row, column); };
  TextPaint = [this](QPainter& g, int row, int column, int x, int y) { return list_TextPaint(g, row, column, x, y); };
  connect(this, &kvListBox::Open, this, [this] { list_Open(); });
}

// The registry entry still points to this object here, so list_Close() finds it by address.
OptimizationProfileList::~OptimizationProfileList() { list_Close(); }

QVector<QPointer<OptimizationProfileList>>& OptimizationProfileList::registry() {
  static QVector<QPointer<OptimizationProfileList>> lists;
  return lists;
}

const QVector<QPointer<OptimizationProfileList>>& OptimizationProfileList::registeredLists() { return registry(); }

void OptimizationProfileList::list_Open() {
  // Set before the rows are made, as refreshList() adds them straight away.
  setDefaultRowHeight(kRowHeight);
  refreshList();
  auto& lists = registry();
  // Opening the same list again refills it but must not register it twice, or one registry refresh
  // would rebuild it twice.
  const bool known = std::any_of(lists.begin(), lists.end(), [this](const auto& l) { return l.data() == this; });
  if (!known)
    lists.append(this);
}

void OptimizationProfileList::list_Close() {
  auto& lists = registry();
  // Runs backwards because removeAt() shifts the later entries down; entries whose list was
  // destroyed go as well.
  for (int i = lists.size() - 1; i >= 0; --i)
    if (lists[i].isNull() || lists[i].data() == this)
      lists.removeAt(i);
}

void OptimizationProfileList::RefreshRegisteredLists() {
  // A copy: a refresh may open or close other lists.
  const auto lists = registry();
  // The pointers are guarded: a list destroyed by an earlier refresh in this loop reads as null
  // and is skipped.
  for (const auto& list : lists)
    if (list)
      list->refreshList();
}

KvProfileRefPtr OptimizationProfileList::getSelectedProfile() const {
  const int row = int(ListIndex());
  if (row < 0)
    return nullptr;
  return RowTag(row).value<kvTag>().as<KvProfileRef>();
}

QImage OptimizationProfileList::rowPicture(int row) const {
  if (row < 0 || row >= RowCount())
    return QImage();
  return CellTag(row, 0).value<QImage>();
}

QDateTime OptimizationProfileList::fileCreated(const QString& file) {
  const QFileInfo info(file);
  const QDateTime born = info.birthTime();
  return born.isValid() ? born : info.lastModified();
}

QImage OptimizationProfileList::renderRow(const QImage& rowImage, const QString& displayName,
                                          const QDateTime& created) {
  // The picture takes the row image's size; the name goes in the upper half and the date in the
  // lower half.
  const int w = rowImage.width(), h = rowImage.height();
  QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter g(&picture);
  g.setRenderHint(QPainter::TextAntialiasing);
  g.drawImage(0, 0, rowImage);
  g.setPen(QColor(255, 255, 255));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(18);
  font.setBold(true);
  g.setFont(font);
  const int nameBaseline = Extensions::VerticalCenterPosition(&g, 3, h / 2);
  // The text starts at 42, so 22 pixels stay free on the right: at a width of 400 the name gets
  // 336 and ends by 378. Below a width of 64 the limit is held at 0 instead of going negative.
  const QString shown = QFontMetrics(font).elidedText(displayName, Qt::ElideRight, std::max(0, w - 64));
  g.drawText(42, nameBaseline, shown);
  font.setBold(false);
  font.setPointSize(14);
  g.setFont(font);
  const QLocale locale;
  const QString date = Localize::klCreated() + QLatin1Char(' ') +
                       locale.toString(created.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                       locale.toString(created.time(), QLocale::ShortFormat);
  g.drawText(42, Extensions::VerticalCenterPosition(&g, h / 2, h - 3), date);
  g.end();
  return picture;
}

void OptimizationProfileList::refreshList() {
  QVector<KvProfileRefPtr> profiles = Vantor::ListProfiles(kCmyk, kPrinterClass, true);
  QString remembered;
  // Read before the rows are deleted, since the selected profile is found through its row's tag.
  // The path is kept, not the row number, because sorting may move the file to another row.
  if (const KvProfileRefPtr selected = getSelectedProfile())
    remembered = nativePath(selected->GetLocation());
  DeleteAllRows();
  const QImage rowImage = GraphicsLibrary::NamedImage(QStringLiteral("iccprofile"), QStringLiteral("targetdisplay"));
  if (rowImage.isNull())
    throw vdt::shell::MissingObjectException("the row image targetdisplay/iccprofile cannot be loaded");

  // Sorted by the raw description; equal ones keep their loading order.
  QVector<QPair<QString, KvProfileRefPtr>> keyed;
  keyed.reserve(profiles.size());
  for (const KvProfileRefPtr& profile : profiles)
    keyed.append(qMakePair(profile->GetDescription(), profile));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  QVector<QPair<QString, QString>> listed;  // description and file of each row
  for (const auto& entry : keyed) {
    const KvProfileRefPtr& profile = entry.second;
    const QString file = profile->GetLocation();
    // One profile is one row, whichever of its copies was loaded first.
    const bool copy = std::any_of(listed.begin(), listed.end(), [&](const QPair<QString, QString>& row) {
      return row.first == entry.first && copyOfFile(file, row.second);
    });
    if (copy)
      continue;
    listed.append(qMakePair(entry.first, file));
    // A blank description shows the file name instead, but the row keeps the place its raw
    // description gave it in the sort.
    const QString displayName = entry.first.trimmed().isEmpty() ? QFileInfo(file).fileName() : entry.first;
    AddRow(QStringList{displayName});
    const int row = int(LastIndex());
    // Tagged before the row is selected, so that getSelectedProfile() finds the profile as soon as
    // the selection is restored.
    setRowTag(row, QVariant::fromValue(kvTag::of(profile)));
    if (!remembered.isEmpty() && nativePath(file) == remembered)
      setListIndex(row);
    // Drawn once per refresh; repainting then copies the stored picture without touching the file
    // or laying out text.
    setCellTag(row, 0, QVariant::fromValue(renderRow(rowImage, displayName, fileCreated(file))));
  }
}

// Returns true when the row's picture was drawn, and false when there is no such row, no paint
// device or no picture.
bool OptimizationProfileList::list_CellBackgrounPaint(QPainter& g, int row, int) {
  if (row < 0 || row >= RowCount() || !g.device())
    return false;
  const QImage picture = rowPicture(row);
  if (picture.isNull())
    return false;
  // The highlight goes first; filled afterwards it would cover the picture.
  if (Selected(row))
    g.fillRect(0, 0, g.device()->width(), g.device()->height(), QColor(0, 0, 255));
  g.drawImage(1, 4, picture);
  return true;
}

// The name and date are already part of the row picture, so this reports the text as painted and
// draws nothing.
bool OptimizationProfileList::list_TextPaint(QPainter&, int, int, int, int) { return true; }
