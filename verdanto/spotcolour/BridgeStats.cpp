/*
 * Shows how closely a fandeck's colours can be reproduced with a chosen profile: summary labels
 * above, a table with one row per colour below. setFandeck stores the book and has it simulate the
 * profile; UpdateStats then reads the simulation of each colour, fills the labels and calls
 * listSwatches for the rows. Cell tags carry the data behind the texts, and the paint callbacks
 * and the sort both work from them. Refilling the table discards the sort order, and sorting
 * rebuilds the rows from saved copies, so tags must be written back together with the texts.
 */
#include "BridgeStats.h"

#include "CMYKSwatch.h"
#include "Extensions.h"
#include "Localize.h"
#include "SoftProofHelper.h"
#include "Swatch.h"

#include <QHeaderView>
#include <QPainter>

#include <algorithm>

namespace {

const QString kStatsNA = QStringLiteral("NA");
constexpr int kStatsRowHeight = 48;

QLabel* statsLabel(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, 20);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
  return label;
}

// One table row as it was filled, so a sort can lay the rows out again.
struct StatsRow {
  // One text per column; the tags beside them are indexed by the same column numbers.
  QStringList texts;
  QVariant tags[6];
  QVariant rowTag;
};

}  // namespace

namespace BridgeStatsText {

QString methodName(Vantor::KvDeltaEType method) {
  switch (method) {
    case Vantor::kvDeltaE1976:
      return QStringLiteral("DE CieLab");
    case Vantor::kvDeltaECMC:
      return QStringLiteral("DE CMC");
    case Vantor::kvDeltaE1994:
      return QStringLiteral("DE 94");
    case Vantor::kvDeltaE2000:
      return QStringLiteral("DE 2000");
    // An unlisted method gives an empty name, and the tolerance line then starts with its
    // separator.
    default:
      return QString();
  }
}

QString deltaE(double value) { return Extensions::FormatNumber(value, QStringLiteral("-##.00")); }

QString toleranceLine(Vantor::KvDeltaEType method, double tolerance, qint64 within, qint64 total) {
  // The translated text decides where the two counts stand. A placeholder missing from a
  // translation is skipped and its count is not shown.
  QString counted = Localize::klInTolerance();
  const int first = counted.indexOf(QLatin1String("%1"));
  if (first >= 0)
    counted.replace(first, 2, Extensions::FormatNumber(double(within), QStringLiteral("-#")));
  // Searched only after the first replacement, because the inserted number may have moved the
  // second placeholder.
  const int second = counted.indexOf(QLatin1String("%2"));
  if (second >= 0)
    counted.replace(second, 2, Extensions::FormatNumber(double(total), QStringLiteral("-#")));
  return methodName(method) + QStringLiteral(" -  ") + Extensions::FormatNumber(tolerance, QStringLiteral("-#.0")) +
         QStringLiteral(" (") + counted + QStringLiteral(")");
}

QString company(const QString& companyName) {
  // Appends the registered sign to one maker's name, matched regardless of case; the caller's
  // spelling is kept and other names pass unchanged.
  if (companyName.compare(QLatin1String("Marlune"), Qt::CaseInsensitive) == 0)
    return companyName + QChar(0x00AE);
  return companyName;
}

}  // namespace BridgeStatsText

BridgeStats::BridgeStats(QWidget* parent) : kvContainerControl(parent) {
  // Qt holds back the resize event of a widget that is not yet shown, so resizeEvent does not run
  // before the labels and the table exist.
  resize(kDesignWidth, kDesignHeight);
  StaticText10_ = statsLabel(this, Localize::klFandeck(), 0, 6, 171);
  fandeckName_ = statsLabel(this, Localize::klNA(), 183, 6, 434);
  StaticText8_ = statsLabel(this, Localize::klIccProfile(), 0, 28, 171);
  fandeckIccProfile_ = statsLabel(this, Localize::klNA(), 183, 28, 434);
  StaticText6_ = statsLabel(this, Localize::klTolerance(), 0, 50, 171);
  tolerance_ = statsLabel(this, Localize::klNA(), 183, 50, 434);
  StaticText4_ = statsLabel(this, Localize::klMinMaxDE(), 0, 72, 171);
  minandMaxDE_ = statsLabel(this, Localize::klNA(), 183, 72, 365);
  avgdeLabel_ = statsLabel(this, Localize::klAvgDE(), 0, 94, 171);
  avgDE_ = statsLabel(this, Localize::klNA(), 183, 94, 331);

  Values_ = new kvListBox(this);
  Values_->setGeometry(0, 134, 629, 153);
  Values_->setColumnCount(6);
  Values_->setDefaultRowHeight(kStatsRowHeight);
  // The Lab columns hold a strong colour's three values ("35.4 78.6
  // -102.9") and the CMYK column four ink boxes with room for "100"; the
  // name column gives up what they need (its texts are shortened to fit).
  Values_->setColumnWidths(QStringLiteral("60,110,132,132,120"));
  Values_->setHasHeading(true);
  Values_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Values_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Values_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The list's own sorting stays off because onHeaderClicked sorts by the cell tags, which the
  // visible texts cannot replace.
  Values_->setSortingEnabled(false);
  Values_->setDragEnabled(false);
  Values_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Values_->horizontalHeader()->setSectionsMovable(false);
  Values_->verticalHeader()->setSectionsMovable(false);
  Values_->setFocusPolicy(Qt::NoFocus);
  // Both callbacks capture this object and return true where they have drawn the cell's content
  // themselves.
  Values_->CellBackgrounPaint = [this](QPainter& g, int row, int column) {
    return Values_CellBackgroundPaint(g, row, column);
  };
  Values_->TextPaint = [this](QPainter& g, int row, int column, int x, int y) {
    return Values_CellTextPaint(g, row, column, x, y);
  };
  connect(Values_, &kvListBox::Open, this, &BridgeStats::Values_Open);
  // The header belongs to the list, so its clicks are connected separately to start the sort.
  connect(Values_->horizontalHeader(), &QHeaderView::sectionClicked, this, &BridgeStats::onHeaderClicked);
}

void BridgeStats::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  // Value labels follow the right edge; the table follows all four.
  const int w = width(), h = height();
  // Keeps the right margin each label had in the design. At the design width this gives 617 - 183
  // = 434, the width set in the constructor; 548 and 514 likewise give 365 and 331. Very narrow
  // sizes stop at 0.
  fandeckName_->resize(std::max(0, w - 183 - (kDesignWidth - 617)), 20);
  fandeckIccProfile_->resize(std::max(0, w - 183 - (kDesignWidth - 617)), 20);
  tolerance_->resize(std::max(0, w - 183 - (kDesignWidth - 617)), 20);
  minandMaxDE_->resize(std::max(0, w - 183 - (kDesignWidth - 548)), 20);
  avgDE_->resize(std::max(0, w - 183 - (kDesignWidth - 514)), 20);
  Values_->setGeometry(0, 134, std::max(0, w), std::max(0, h - 134));
}

void BridgeStats::Values_Open() {
  QFont font = Values_->QWidget::font();
  // The font is read through QWidget explicitly, so a member of the same name in the list class
  // would not be picked up.
  font.setPointSize(11);
  Values_->setFont(font);
  Values_->setHeading(QStringList{Localize::klSample(), Localize::klName(), Localize::klInputLab(),
                                  Localize::klOutputLab(), Localize::klCMYK(), Localize::klDeltaE()}
                          .join(QLatin1Char('\t')));
}

void BridgeStats::resetLabels() {
  for (QLabel* label : {fandeckName_, fandeckIccProfile_, tolerance_, minandMaxDE_, avgDE_})
    label->setText(kStatsNA);
}

// Unlike resetLabels, this keeps the book's name and profile on display, since they still hold
// when the statistics do not.
void BridgeStats::clearStats() {
  for (QLabel* label : {tolerance_, minandMaxDE_, avgDE_})
    label->setText(kStatsNA);
  Values_->DeleteAllRows();
}

void BridgeStats::setFandeck(const std::shared_ptr<Fandeck>& book, const KvProfileRefPtr& profile,
                             Vantor::KvDeltaEType method, double toleranceValue) {
  resetLabels();
  Values_->DeleteAllRows();
  // No column counts as sorted in a new book, so the first header click sorts upwards.
  sortColumn_ = -1;
  // Stored even when null, so that later calls to the update methods find no book and return.
  theFandeck = book;
  if (!book)
    return;
  // The simulation must run before UpdateStats below, which reads its results from the colours.
  if (profile)
    book->setReferenceProfile(profile, method, toleranceValue);
  fandeckName_->setText(book->GetTitle());
  fandeckIccProfile_->setText(profile ? profile->GetDescription() : Localize::klNA());
  // Without a profile, any simulation left on the book is removed and the table stays empty.
  if (profile)
    UpdateStats();
  else
    book->clearDigitalBridge();
}

void BridgeStats::UpdateTolerance(double toleranceValue) {
  if (!theFandeck)
    return;
  // The method in use is passed back unchanged; only the limit differs. UpdateStats then counts
  // again and refills the table, which also drops the current sort order.
  theFandeck->SetDeltaETolerance(toleranceValue, theFandeck->getDeltaEMethod());
  UpdateStats();
}

void BridgeStats::SetPrintSafe(bool on) {
  printSafeOn = on;
  // The choice is stored in any case and takes effect with the next listing. The labels are not
  // recalculated, since the statistics do not depend on this filter.
  if (theFandeck && theFandeck->getHasDigitalBridge())
    listSwatches();
}

void BridgeStats::UpdateStats() {
  if (!theFandeck)
    return;
  const double limit = theFandeck->getDeltaETolerance();
  const auto colours = theFandeck->getSwatches();
  // Statistics need colours and a simulation on each of them; a book without
  // (no colours, a simulation that gave no result, or one cleared) keeps
  // "NA" and an empty table rather than dividing by nothing.
  QVector<double> values;
  values.reserve(colours.size());
  double sum = 0;
  for (const auto& colour : colours) {
    // One missing colour or simulation is enough to clear the statistics, so an average over part
    // of the book is never shown.
    const auto bridge = colour ? colour->getDigitalBridge() : nullptr;
    if (!bridge) {
      clearStats();
      return;
    }
    values.append(bridge->getDeltaE());
    sum += values.last();
  }
  if (values.isEmpty()) {
    clearStats();
    return;
  }
  // A sorted copy gives the smallest and largest difference at its two ends. For 1.2, 3.0 and 4.8
  // these are 1.2 and 4.8, with an average of 3.0.
  QVector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  minandMaxDE_->setText(BridgeStatsText::deltaE(sorted.first()) + QStringLiteral(" / ") +
                        BridgeStatsText::deltaE(sorted.last()));
  avgDE_->setText(BridgeStatsText::deltaE(sum / values.size()));
  qint64 within = 0;
  for (double value : values)
    if (value <= limit)
      ++within;
  tolerance_->setText(
      BridgeStatsText::toleranceLine(theFandeck->getDeltaEMethod(), limit, within, theFandeck->GetSwatchCount()));
  listSwatches();
}

void BridgeStats::listSwatches() {
  const QVector<SwatchPtr> colours = theFandeck ? theFandeck->getPrintSafeSwatches(printSafeOn) : QVector<SwatchPtr>();
  Values_->DeleteAllRows();
  sortColumn_ = -1;
  // Repainting is held back while the rows are added and must be switched on again after the loop.
  Values_->setUpdatesEnabled(false);
  for (const auto& colour : colours) {
    const auto bridge = colour->getDigitalBridge();
    const QStringList parts{BridgeStatsText::company(colour->GetCompanyName()), colour->GetName()};
    // The first text stays empty because that cell is painted as a colour sample. Without a
    // simulation the last four stay empty too.
    QStringList texts{QString(), parts.join(QLatin1Char(' ')), QString(), QString(), QString(), QString()};
    if (bridge) {
      texts[2] = Vantor::lab2String(bridge->getOriginalLab());
      texts[3] = Vantor::lab2String(bridge->getDeviceLab());
      texts[4] = bridge->getCMYKAsString(QStringLiteral(" "));
      texts[5] = BridgeStatsText::deltaE(bridge->getDeltaE());
    }
    Values_->AddRow(texts);
    const int row = Values_->LastIndex();
    // RowCount already includes the new row, so the tags run 1, 2, 3 and so on. They record the
    // original order, which the sort uses for columns that have no order of their own.
    Values_->setCellTag(row, 0, Values_->RowCount());
    Values_->setRowTag(row, QVariant::fromValue(colour));
    // The cell text joins maker and name for sorting, while this tag keeps them apart so that the
    // painter can draw them on two lines.
    Values_->setCellTag(row, 1, copyArray(parts));
    if (bridge) {
      Values_->setCellTag(row, 2, QVariant::fromValue(bridge->getOriginalLab()));
      Values_->setCellTag(row, 3, QVariant::fromValue(bridge->getDeviceLab()));
      Values_->setCellTag(row, 4, QVariant::fromValue(bridge->getCMYK()));
      Values_->setCellTag(row, 5, bridge->getDeltaE());
    }
  }
  Values_->setUpdatesEnabled(true);
}

bool BridgeStats::Values_CellBackgroundPaint(QPainter& g, int row, int column) {
  if (row > Values_->LastIndex())
    return false;
  const int w = g.device()->width(), h = g.device()->height();
  if (column >= 1) {
    // The thin dotted line under every cell but the sample's.
    g.save();
    g.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    g.drawLine(0, h - 1, w, h - 1);
    g.restore();
    return false;
  }
  // The row tag holds the colour itself, so the sample still belongs to its row after a sort.
  const auto colour = Values_->RowTag(row).value<std::shared_ptr<Swatch>>();
  if (!colour)
    return false;
  const auto bridge = colour->getDigitalBridge();
  if (!bridge)
    return false;
  const int display = Extensions::DisplayIndexForControlRect(Values_, Values_->x(), Values_->y(), Values_->width(),
                                                             Values_->height());
  const int rowHeight = Values_->DefaultRowHeight();
  // The simulated colour fills the whole cell first and the book's own colour then covers the left
  // half, leaving the two side by side. Reversing the order would hide the book's colour.
  if (const auto reached = SoftProofHelper::validateSwatchColour(bridge->getDisplayColor(), display,
                                                                  bridge->getDeviceLab()))
    g.fillRect(0, 0, w, h, reached->getDisplayColour());
  if (const auto own = SoftProofHelper::validateSwatchColour(colour->getDisplayColor(), display, colour->GetLab()))
    g.fillRect(0, 0, w / 2, h, own->getDisplayColour());
  // The lower quarter becomes a white strip: with rows 48 high it starts at 36. It must follow the
  // two colour fills, which run the full height of the cell.
  g.fillRect(QRectF(0, rowHeight * 0.75, w, rowHeight * 0.25), QColor(255, 255, 255));
  g.setPen(QColor(0, 0, 0));
  g.setBrush(Qt::NoBrush);
  // A one-pixel pen draws at x + width and y + height, hence the extra 1 subtracted. For a row of
  // 48 the bottom edge falls on 45.
  g.drawRect(0, 0, w - 1, rowHeight - 2 - 1);
  return true;
}

bool BridgeStats::Values_CellTextPaint(QPainter& g, int row, int column, int, int) {
  if (row > Values_->LastIndex())
    return false;
  const int w = g.device()->width(), h = g.device()->height();
  const int rowHeight = Values_->DefaultRowHeight();
  if (column == 1) {
    // value() gives an empty string for a missing entry, so a row without this tag draws no text
    // rather than failing.
    const QStringList parts = Values_->CellTag(row, 1).toStringList();
    const QString companyText = parts.value(0), name = parts.value(1);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(16);
    g.setFont(font);
    // Four pixels stay free on either side, hence the start at 4 and the width less 8. With rows
    // of 48 the maker's baseline lies at 21, just above the middle.
    if (!companyText.isEmpty())
      g.drawText(4, rowHeight / 2 - 3, QFontMetrics(font).elidedText(companyText, Qt::ElideRight, w - 8));
    font.setBold(false);
    font.setPointSize(12);
    g.setFont(font);
    const QFontMetrics small(font);
    const QString shown = small.elidedText(name, Qt::ElideRight, w - 8);
    // Without a maker the name moves to the vertical centre; otherwise it sits in the lower half
    // of the row.
    if (companyText.isEmpty())
      g.drawText(4, Extensions::VerticalCenterPosition(&g, -1, -1), shown);
    else
      g.drawText(4, small.height() + rowHeight / 2, shown);
    return true;
  }
  if (column == 4) {
    const auto cmyk = Values_->CellTag(row, 4).value<KvColorRefPtr>();
    if (!cmyk)
      return false;
    // Four inks are needed for the boxes below; with fewer, the cell is left to the list.
    const QVector<double> inks = cmyk->getCoordinates();
    if (inks.size() < 4)
      return false;
    // Small enough that "100" fits its box.
    QFont font = g.font();
    font.setPointSize(10);
    g.setFont(font);
    g.fillRect(0, 0, w, rowHeight - 2, QColor(255, 255, 255));
    // Integer division: a cell 120 wide gives boxes of 30, and up to three pixels can remain
    // unused at the right for other widths.
    const int q = w / 4;
    const QColor inkColours[4] = {QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0), QColor(0, 0, 0)};
    const QFontMetrics fm(font);
    for (int i = 0; i < 4; ++i) {
      // The ink patch takes the upper 55 percent of the box, 26.4 of a 48-pixel row, and leaves
      // the rest for the number.
      g.fillRect(QRectF(q * i, 0, q, rowHeight * 0.55), inkColours[i]);
      const QString text = Extensions::FormatNumber(inks[i], QStringLiteral("#"));
      g.setPen(QColor(0, 0, 0));
      // Centres the number under its patch by taking half its width from the middle of the box.
      // With boxes of 30, the third one is centred on 75.
      g.drawText(q * i + q / 2 - fm.horizontalAdvance(text) / 2, rowHeight - 6, text);
      g.setPen(QColor(220, 220, 220));
      g.setBrush(Qt::NoBrush);
      g.drawRect(q * i, 0, q - 1, rowHeight - 2 - 1);
    }
    (void)h;
    return true;
  }
  if (column != 0) {
    // The remaining text columns only get their font here; returning false leaves the drawing to
    // the list.
    QFont font = g.font();
    font.setPointSize(11);
    g.setFont(font);
  }
  return false;
}

// Returns true when it has set result itself, and false to have sortValues compare the cell texts.
bool BridgeStats::Values_CompareRows(int row1, int row2, int column, int& result) const {
  auto order = [](double first, double second) { return first > second ? 1 : (first < second ? -1 : 0); };
  switch (column) {
    case 1:
      return false;
    case 0:
    case 2:
    case 3:
    case 4:
      // Samples, Lab values and inks have no natural order, so these columns sort by the original
      // position; clicking one brings back the order in which the rows were listed.
      result = order(Values_->CellTag(row1, 0).toDouble(), Values_->CellTag(row2, 0).toDouble());
      return true;
    case 5:
      // Compared as numbers, so 9.80 comes before 10.20, which a text comparison would reverse. A
      // row without a simulation has no tag here and counts as 0.
      result = order(Values_->CellTag(row1, 5).toDouble(), Values_->CellTag(row2, 5).toDouble());
      return true;
    default:
      result = 0;
      return true;
  }
}

void BridgeStats::onHeaderClicked(int column) {
  // Clicking the sorted column again reverses it; another column starts ascending. sortColumn_
  // still holds the previous column here, as sortValues updates it at its end.
  sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
  sortValues(column, sortAscending_);
}

void BridgeStats::sortValues(int column, bool ascending) {
  const int count = Values_->RowCount();
  // Row numbers are sorted instead of the rows, which stay in place and readable during the
  // comparisons. A result of 2, 0, 1 means that the old third row comes first.
  QVector<int> order(count);
  for (int i = 0; i < count; ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    int result = 0;
    if (!Values_CompareRows(a, b, column, result))
      result = QString::compare(Values_->CellText(a, column), Values_->CellText(b, column), Qt::CaseInsensitive);
    // Both directions use a strict comparison, as std::stable_sort requires: equal rows must
    // compare false either way. They then keep their present order, in a descending sort too.
    return ascending ? result < 0 : result > 0;
  });
  QVector<StatsRow> rows(count);
  // Everything is copied out before the table is emptied, because deleting the rows takes their
  // texts and tags away.
  for (int i = 0; i < count; ++i) {
    StatsRow& saved = rows[i];
    const int from = order[i];
    for (int c = 0; c < 6; ++c) {
      saved.texts << Values_->CellText(from, c);
      saved.tags[c] = Values_->CellTag(from, c);
    }
    saved.rowTag = Values_->RowTag(from);
  }
  Values_->DeleteAllRows();
  for (const StatsRow& saved : rows) {
    Values_->AddRow(saved.texts);
    const int row = Values_->LastIndex();
    Values_->setRowTag(row, saved.rowTag);
    // Only tags that existed are written back, so a row without a simulation still has none and
    // the painters go on treating it as such.
    for (int c = 0; c < 6; ++c)
      if (saved.tags[c].isValid())
        Values_->setCellTag(row, c, saved.tags[c]);
  }
  sortColumn_ = column;
  sortAscending_ = ascending;
}
