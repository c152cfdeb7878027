#include "kvListBox.h"

#include "GlobalAccess.h"
#include "Preferences.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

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
    const int x = 4;
    const int y = (rect.height() - fm.height()) / 2 + fm.ascent();
    if (!CellTextPaint(g, row, column, x, y))
      g.drawText(x, y, fm.elidedText(text, Qt::ElideRight, rect.width() - 2 * x));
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
