#include "kvListBox.h"

#include "GlobalAccess.h"
#include "Preferences.h"

#include <QHeaderView>
#include <algorithm>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {
// Cell data the list keeps beside the text, out of the roles Qt's own
// delegates act on (a check state there would tick on every click).
constexpr int kCellTypeRole = Qt::UserRole + 101;
constexpr int kCellCheckRole = Qt::UserRole + 102;
constexpr int kRowTagRole = Qt::UserRole + 103;
constexpr int kCellTagRole = Qt::UserRole + 104;
constexpr int kCheckBoxSide = 13;
// Between a cell's edge, its check box and its text.
constexpr int kTextInset = 4;
}  // namespace

bool kvListBox::hasSetup = false;
QColor kvListBox::backColor = QColor(0, 0, 0);
QColor kvListBox::outlineColor = QColor(0, 0, 0);
QColor kvListBox::textCol = QColor(0, 0, 0);
QString kvListBox::font;
qint64 kvListBox::font_Size = 0;

class kvListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit kvListBoxDelegate(kvListBox* list) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    list_->paintCell(painter, option.rect, index.row(), index.column(), index.data(Qt::DisplayRole).toString(),
                     option.state & QStyle::State_Selected);
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    list_->editor_ = editor;
    list_->editing_ = index;
    return editor;
  }

 private:
  kvListBox* list_;
};

kvListBox::kvListBox(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new kvListBoxDelegate(this));
  setShowGrid(false);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Columns share the width until a page sets its own.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setColumnCount(1);
  connect(this, &QTableWidget::itemSelectionChanged, this, &kvListBox::Change);
}

void kvListBox::Setup() {
  backColor = GlobalAccess::workflowBackgroundColourDark();
  outlineColor = Preferences::gui().ColorValue(QStringLiteral("listlinecolor"));
  textCol = Preferences::gui().ColorValue(QStringLiteral("listtextcolor"));
  font = Preferences::gui().StringValue(QStringLiteral("uitextfont"));
  font_Size = Preferences::gui().IntegerValue(QStringLiteral("uitextsize"));
  hasSetup = true;
}

void kvListBox::Event_Open() {
  if (opened_)
    return;
  opened_ = true;
  if (!hasSetup)
    Setup();
  QFont f = QTableWidget::font();
  f.setFamily(font);
  if (font_Size > 0)
    f.setPointSize(int(font_Size));
  setFont(f);
  emit Open();
}

void kvListBox::showEvent(QShowEvent* event) {
  QTableWidget::showEvent(event);
  Event_Open();
}

int kvListBox::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
void kvListBox::setDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void kvListBox::AddRow(const QStringList& cells) {
  const int row = rowCount();
  insertRow(row);
  if (columnCount() < cells.size())
    setColumnCount(cells.size());
  for (int c = 0; c < cells.size(); ++c)
    setItem(row, c, new QTableWidgetItem(cells[c]));
  lastIndex_ = row;
}

void kvListBox::RemoveRow(int row) {
  if (row < 0 || row >= rowCount())
    return;
  removeRow(row);
  if (lastIndex_ == row)
    lastIndex_ = -1;
  else if (lastIndex_ > row)
    --lastIndex_;
}

void kvListBox::DeleteAllRows() {
  setRowCount(0);
  lastIndex_ = -1;
}

QTableWidgetItem* kvListBox::cellItem(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0)
    return nullptr;
  if (column >= columnCount())
    setColumnCount(column + 1);
  QTableWidgetItem* cell = item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem();
    setItem(row, column, cell);
  }
  return cell;
}

QVariant kvListBox::RowTag(int row) const {
  const QTableWidgetItem* cell = item(row, 0);
  return cell ? cell->data(kRowTagRole) : QVariant();
}

void kvListBox::setRowTag(int row, const QVariant& tag) {
  if (QTableWidgetItem* cell = cellItem(row, 0))
    cell->setData(kRowTagRole, tag);
}

QString kvListBox::CellText(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

void kvListBox::setCellText(int row, int column, const QString& text) {
  if (QTableWidgetItem* cell = cellItem(row, column))
    cell->setText(text);
}

QVariant kvListBox::CellTag(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->data(kCellTagRole) : QVariant();
}

void kvListBox::setCellTag(int row, int column, const QVariant& tag) {
  if (QTableWidgetItem* cell = cellItem(row, column))
    cell->setData(kCellTagRole, tag);
}

int kvListBox::CellType(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->data(kCellTypeRole).toInt() : TypeDefault;
}

void kvListBox::setCellType(int row, int column, int type) {
  if (QTableWidgetItem* cell = cellItem(row, column)) {
    cell->setData(kCellTypeRole, type);
    viewport()->update(visualItemRect(cell));
  }
}

bool kvListBox::CellCheck(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell && cell->data(kCellCheckRole).toBool();
}

void kvListBox::setCellCheck(int row, int column, bool on) {
  if (QTableWidgetItem* cell = cellItem(row, column))
    cell->setData(kCellCheckRole, on);
}

int kvListBox::ListIndex() const {
  int first = -1;
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (first < 0 || index.row() < first)
      first = index.row();
  return first;
}

void kvListBox::setListIndex(int row) {
  if (row < 0 || row >= rowCount()) {
    clearSelection();
    return;
  }
  selectRow(row);
}

bool kvListBox::Selected(int row) const {
  return row >= 0 && row < rowCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

void kvListBox::setMultipleSelection(bool several) {
  setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void kvListBox::setColumnWidths(const QString& widths) {
  columnWidths_ = widths;
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Narrow columns stay as narrow as asked ("0%" hides a column).
  horizontalHeader()->setMinimumSectionSize(0);
  applyColumnWidths();
}

void kvListBox::applyColumnWidths() {
  const int columns = columnCount();
  if (columnWidths_.isNull() || columns <= 0)
    return;
  // From the list's own size: the viewport is laid out only once the list is
  // shown, and sizing by it before then leaves every column a sliver.
  int available = contentsRect().width();
  if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
      (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && verticalScrollBar()->isVisible()))
    available -= verticalScrollBar()->sizeHint().width();
  available = std::max(available, 0);
  const QStringList parts = columnWidths_.split(QLatin1Char(','));
  QVector<int> given(columns, -1);
  int used = 0;
  for (int c = 0; c < columns && c < parts.size(); ++c) {
    const QString part = parts[c].trimmed();
    bool ok = false;
    double value = 0;
    if (part.endsWith(QLatin1Char('%'))) {
      value = part.chopped(1).trimmed().toDouble(&ok);
      value = available * value / 100.0;
    } else {
      value = part.toDouble(&ok);
    }
    if (!ok || value < 0)
      continue;
    given[c] = int(value);
    used += given[c];
  }
  const int rest = int(std::count(given.begin(), given.end(), -1));
  const int share = rest > 0 ? std::max(available - used, 0) / rest : 0;
  for (int c = 0; c < columns; ++c)
    setColumnWidth(c, given[c] >= 0 ? given[c] : share);
}

void kvListBox::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  applyColumnWidths();
}

void kvListBox::setHeading(const QString& headings) {
  const QStringList names = headings.split(QLatin1Char('\t'));
  if (columnCount() < names.size())
    setColumnCount(names.size());
  setHorizontalHeaderLabels(names);
}

void kvListBox::setHasHeading(bool shown) { horizontalHeader()->setVisible(shown); }

void kvListBox::EditCell(int row, int column, bool caretAtEnd) {
  QTableWidgetItem* cell = cellItem(row, column);
  if (!cell)
    return;
  // One editor at a time: the open one commits and closes first.
  if (QWidget* open = editor_) {
    commitData(open);
    closeEditor(open, QAbstractItemDelegate::NoHint);
  }
  cell->setFlags(cell->flags() | Qt::ItemIsEditable);
  editItem(cell);
  if (!editor_)
    return;
  // Installed after the delegate's filter, so it sees the keys first.
  editor_->installEventFilter(this);
  if (caretAtEnd) {
    editor_->deselect();
    editor_->end(false);
  } else {
    editor_->selectAll();
  }
}

QLineEdit* kvListBox::ActiveEditor() const { return editor_; }

void kvListBox::commitData(QWidget* editor) {
  QTableWidget::commitData(editor);
  if (editor == editor_ && editing_.isValid())
    emit CellAction(editing_.row(), editing_.column());
}

void kvListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool ours = editor == editor_;
  const int row = editing_.row(), column = editing_.column();
  // Tab moves to no other cell: the page decides what opens next.
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  Q_UNUSED(hint);
  if (!ours)
    return;
  editor_ = nullptr;
  editing_ = QPersistentModelIndex();
  if (row >= 0)
    emit CellLostFocus(row, column);
}

bool kvListBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress && CellKeyDown && editing_.isValid()) {
    const int row = editing_.row(), column = editing_.column();
    if (CellKeyDown(row, column, static_cast<QKeyEvent*>(event)))
      return true;
  }
  return QTableWidget::eventFilter(watched, event);
}

void kvListBox::mousePressEvent(QMouseEvent* event) {
  QModelIndex index = indexAt(event->pos());
  if (index.isValid() && CellClick) {
    const QRect cell = visualRect(index);
    QPointer<kvListBox> alive(this);
    const bool handled = CellClick(index.row(), index.column(), event->pos().x() - cell.x(), event->pos().y() - cell.y());
    if (!alive)
      return;
    if (handled) {
      event->accept();
      return;
    }
    // The page may have changed the rows.
    index = indexAt(event->pos());
  }
  QTableWidget::mousePressEvent(event);
  if (!index.isValid() || event->button() != Qt::LeftButton)
    return;
  const int row = index.row(), column = index.column();
  switch (CellType(row, column)) {
    case TypeCheckBox:
      setCellCheck(row, column, !CellCheck(row, column));
      viewport()->update(visualRect(index));
      emit CellAction(row, column);
      break;
    case TypeEditable:
      EditCell(row, column, false);
      break;
    default:
      break;
  }
}

void kvListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  emit DoubleClick();
}

bool kvListBox::CellBackgroundPaint(QPainter& g, int row, int column) {
  const int w = g.device()->width(), h = g.device()->height();
  g.fillRect(0, 0, w, h, backColor);
  if (row >= 0 && row < rowCount()) {
    // With pen 1 an outline covers columns 0 to width - 1: one pixel wider
    // than the cell, the right edge of a cell in a multi-column list falls
    // outside it, so neighbours share one line and the last column has none.
    const int boxWidth = columnCount() == 1 ? w : w + 1;
    g.setPen(QPen(outlineColor, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, boxWidth - 1, DefaultRowHeight() - 1);
  }
  return CellBackgrounPaint ? CellBackgrounPaint(g, row, column) : false;
}

QFont kvListBox::fittingFont(const QFont& base, const QString& text, int width) {
  // By the exact width, as the ellipsis is put: a text whose rounded width
  // just fits would still be cut.
  const auto tooWide = [&](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(text) > width; };
  QFont f = base;
  if (!tooWide(f))
    return f;
  // Condensed first, then smaller a step at a time, down to two thirds of
  // the list's size.
  f.setStretch(QFont::Condensed);
  const qreal smallest = base.pointSizeF() * 2 / 3;
  while (tooWide(f) && f.pointSizeF() - 0.5 >= smallest)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  return f;
}

int kvListBox::textLeft(int row, int column) const {
  return CellType(row, column) == TypeCheckBox ? kTextInset + kCheckBoxSide + kTextInset : kTextInset;
}

QFont kvListBox::textFont(const QString& text, int width) const {
  const QFont base = QTableWidget::font();
  return condenseLongText ? fittingFont(base, text, width) : base;
}

int kvListBox::cellTextWidth(int row, int column) const {
  return columnWidth(column) - 2 * textLeft(row, column);
}

QFont kvListBox::cellTextFont(int row, int column) const {
  return textFont(CellText(row, column), cellTextWidth(row, column));
}

bool kvListBox::CellTextPaint(QPainter& g, int row, int column, int x, int y) {
  g.setPen(textCol);
  return TextPaint ? TextPaint(g, row, column, x, y) : false;
}

void kvListBox::paintCell(QPainter* painter, const QRect& rect, int row, int column, const QString& text,
                          bool selected) {
  if (rect.width() <= 0 || rect.height() <= 0)
    return;
  QImage cell(rect.size(), QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  QPainter g(&cell);
  g.setFont(QTableWidget::font());
  if (!CellBackgroundPaint(g, row, column) && selected) {
    QColor mark = palette().color(QPalette::Highlight);
    mark.setAlpha(140);
    g.fillRect(cell.rect(), mark);
  }
  if (row >= 0 && row < rowCount()) {
    const QFontMetrics fm(g.font());
    const int x = textLeft(row, column);
    if (CellType(row, column) == TypeCheckBox) {
      QStyleOptionButton box;
      box.rect = QRect(kTextInset, (rect.height() - kCheckBoxSide) / 2, kCheckBoxSide, kCheckBoxSide);
      box.state = QStyle::State_Enabled | (CellCheck(row, column) ? QStyle::State_On : QStyle::State_Off);
      style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &g, this);
    }
    const int y = (rect.height() - fm.height()) / 2 + fm.ascent();
    if (!CellTextPaint(g, row, column, x, y)) {
      const int width = rect.width() - 2 * x;
      const QFont face = textFont(text, width);
      if (face != g.font()) {
        // Centred on the row as the list's own text is.
        g.setFont(face);
        const QFontMetrics fitted(g.font());
        g.drawText(x, (rect.height() - fitted.height()) / 2 + fitted.ascent(),
                   fitted.elidedText(text, Qt::ElideRight, width));
      } else {
        g.drawText(x, y, fm.elidedText(text, Qt::ElideRight, width));
      }
    }
  }
  g.end();
  painter->drawImage(rect.topLeft(), cell);
}

void kvListBox::paintEvent(QPaintEvent* event) {
  QTableWidget::paintEvent(event);
  // The rows the list shows below its last row get the background too.
  const int defaultHeight = DefaultRowHeight();
  if (defaultHeight <= 0 || columnCount() == 0)
    return;
  int top = 0;
  if (rowCount() > 0)
    top = rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1);
  QPainter painter(viewport());
  for (int row = rowCount(); top < viewport()->height(); ++row, top += defaultHeight)
    for (int c = 0; c < columnCount(); ++c) {
      const QRect rect(columnViewportPosition(c), top, columnWidth(c), defaultHeight);
      paintCell(&painter, rect, row, c, QString(), false);
    }
}
