#include "VerificationResults.h"

#include <QScrollBar>
#include <algorithm>

#include "Extensions.h"
#include "Localize.h"
#include "MenuBar1.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"

#include <QHeaderView>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kDesignWidth = 610;
constexpr int kDesignHeight = 304;

QLabel* makeLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setWordWrap(false);
  return label;
}

void setupList(kvListBox* list, int columns, int rowHeight, Qt::ScrollBarPolicy vertical, const QStringList& headings) {
  list->setColumnCount(columns);
  list->setHorizontalHeaderLabels(headings);
  list->horizontalHeader()->show();
  list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list->setDefaultRowHeight(rowHeight);
  list->setVerticalScrollBarPolicy(vertical);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFrameShape(QFrame::Box);
  list->setDragEnabled(false);
}

// "Header type 1": a plain heading that a click does not sort by.
void setHeaderType1(kvListBox* list) {
  list->horizontalHeader()->setSectionsClickable(false);
  list->setSortingEnabled(false);
}

// The width a heading needs to show whole, margins of the header included.
// What the style needs to show the heading whole: its text in the header's
// font with the section's own margins.
int headingWidth(const kvListBox* list, int column) {
  return list->horizontalHeaderItem(column) ? list->horizontalHeader()->sectionSizeHint(column) : 0;
}

// Whether the rows need more height than the list shows below its heading,
// so that a scroll bar kept hidden while not needed comes up.
bool rowsOverflow(const kvListBox* list) {
  int rows = 0;
  for (int r = 0; r < list->rowCount(); ++r)
    rows += list->rowHeight(r);
  const QHeaderView* header = list->horizontalHeader();
  const int heading = header->isHidden() ? 0 : header->sizeHint().height();
  return rows > list->contentsRect().height() - heading;
}

// The first column takes the share, the others split the rest equally; a
// value column whose heading needs more (three levels with long names) gets
// it, from the first column's share.
void applyColumnWidths(kvListBox* list, double firstShare) {
  const int columns = list->columnCount();
  if (columns <= 0)
    return;
  // From the list's own size: its viewport is laid out only once the list is
  // shown, and sizing by it before then leaves every column a sliver.
  int width = list->contentsRect().width();
  const Qt::ScrollBarPolicy vertical = list->verticalScrollBarPolicy();
  if (vertical == Qt::ScrollBarAlwaysOn || (vertical == Qt::ScrollBarAsNeeded && rowsOverflow(list)))
    width -= list->verticalScrollBar()->sizeHint().width();
  width = std::max(width, 0);
  if (columns == 1) {
    list->setColumnWidth(0, width);
    return;
  }
  const int first = int(width * firstShare);
  const int share = (width - first) / (columns - 1);
  std::vector<int> widths(size_t(columns), share);
  int others = 0;
  for (int c = 1; c < columns; ++c) {
    widths[size_t(c)] = std::max(share, headingWidth(list, c));
    others += widths[size_t(c)];
  }
  list->setColumnWidth(0, std::max(0, std::min(first, width - others)));
  for (int c = 1; c < columns; ++c)
    list->setColumnWidth(c, widths[size_t(c)]);
}

QString methodName(int64_t code) {
  static const char* const names[] = {"Delta E 76", "Delta E CMC", "Delta E 94", "Delta E 2000"};
  return code >= 0 && code <= 3 ? QString::fromLatin1(names[code]) : QString();
}

QStringList testNames() {
  return {Localize::klMaxDeltaE(),           Localize::klAvgDeltaE(),
          Localize::klPaperDeltaE(),         Localize::klPrimaryDeltaE(),
          Localize::klPrimaryDeltaH(),       Localize::klComposedGreyDeltaH(),
          Localize::klComposedGreyDeltaE(),  Localize::klComposedGreyMaxDeltaCh(),
          Localize::klComposedGreyAveDeltaCh(), Localize::klAllPatchesQuantile(),
          Localize::klBlackPointDiff(),      Localize::klWhitePointDiff(),
          Localize::klSelectPatchesQuantileMax(), Localize::klSelectPatchesAvgDeltaE(),
          Localize::klAvgDeltaCh(),          Localize::klMaxDeltaCh()};
}

void setCell(kvListBox* list, int row, int column, const QString& text) {
  QTableWidgetItem* item = list->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    list->setItem(row, column, item);
  }
  item->setText(text);
}

void setCellTag(kvListBox* list, int row, int column, const QVariant& tag) {
  QTableWidgetItem* item = list->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    list->setItem(row, column, item);
  }
  item->setData(VerificationResults::kTagRole, tag);
}

} // namespace

VerificationResults::VerificationResults(QWidget* parent) : kvContainerControl(parent) {
  resize(kDesignWidth, kDesignHeight);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(158, 158, 158));
  setPalette(p);
  setFocusPolicy(Qt::NoFocus);

  targetName_ = makeLabel(this, QStringLiteral("..."));
  basicResults_ = new kvListBox(this);
  setupList(basicResults_, 3, 18, Qt::ScrollBarAsNeeded,
            {Localize::klTest(), Localize::klTolerance(), Localize::klActual()});
  patchResults_ = new kvListBox(this);
  setupList(patchResults_, 4, 28, Qt::ScrollBarAlwaysOn,
            {Localize::KlPatch(), Localize::klDeltaE(), Localize::klDeltaH(), Localize::klType()});
  // The hue difference is always the CIELAB one, whatever formula the Delta E
  // column uses: said on its heading, so it is not read as that formula's
  // hue term.
  patchResults_->horizontalHeaderItem(2)->setToolTip(
      Localize::lookup(QStringLiteral("VerificationResults.klDeltaHTip"), QString::fromUtf8("\u0394H*ab")));
  deltaEMethod_ = makeLabel(this, Localize::klDeltaEMethod());
  groupMenu_ = new kvPopupMenu(this);
  groupMenu_->hide();
  layoutControls();

  basicResults_->TextPaint = [this](QPainter& g, int row, int column, int x, int y) {
    return BasicResults_TextPaint(g, row, column, x, y);
  };
  basicResults_->CellBackgrounPaint = [this](QPainter& g, int row, int column) {
    return BasicResults_CellBackgrounPaint(g, row, column);
  };
  patchResults_->TextPaint = [this](QPainter& g, int row, int column, int x, int y) {
    return PatchResults_TextPaint(g, row, column, x, y);
  };
  connect(patchResults_, &kvListBox::Open, this, &VerificationResults::PatchResults_Open);
  // A list takes the skin's font when it first shows, after the page may
  // have filled it: the headings are measured again in that font.
  connect(basicResults_, &kvListBox::Open, this, [this] { applyColumnWidths(basicResults_, 0.5); });
  connect(groupMenu_, &kvPopupMenu::Change, this, &VerificationResults::pmQCGroup_Change);
}

VerificationResults::~VerificationResults() = default;

void VerificationResults::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  layoutControls();
}

void VerificationResults::layoutControls() {
  // Every control keeps its design margins to the sides it is locked to.
  const int w = width(), h = height();
  const int grow = w - kDesignWidth;
  targetName_->setGeometry(20, 6, 570 + grow, 26);
  basicResults_->setGeometry(20, 58, 570 + grow, 138);
  patchResults_->setGeometry(20, 200, 570 + grow, 84 + (h - kDesignHeight));
  deltaEMethod_->setGeometry(20, 34, 283 + grow, 20);
  groupMenu_->setGeometry(403, 33, 187 + grow, 20);
  applyColumnWidths(basicResults_, 0.5);
  applyColumnWidths(patchResults_, 0.4);
}

// ---- Choosing the set ------------------------------------------------------------

void VerificationResults::SetTargetGroup(const QCGroupPtr& group) {
  q.reset();
  groupMenu_->hide();
  groupMenu_->DeleteAllRows();
  qg = group;
  if (qg) {
    for (int64_t i = 0; i <= qg->maxQCs(); ++i)
      groupMenu_->addRow(qg->fetchQC(i)->getGroupName());
    if (groupMenu_->ListCount() > 0) {
      const int64_t row = validationSetToDisplay >= 0 && validationSetToDisplay < groupMenu_->ListCount()
                              ? validationSetToDisplay
                              : 0;
      // Hidden, so the change refreshes nothing.
      groupMenu_->setListIndex(row);
      q = qg->fetchQC(row);
    }
  }
  ProcesstheQCReport();
  MenuBar1::instance().enableMenuItems();
}

void VerificationResults::pmQCGroup_Change() {
  if (!groupMenu_->isHidden())
    ProcesstheQCReport();
}

// ---- Filling the lists -------------------------------------------------------------

QImage VerificationResults::swatch(const Deltas& patch) {
  QImage picture(24, 24, QImage::Format_RGB32);
  picture.fill(patch.GetTargetColourSimulation());
  QPainter g(&picture);
  g.setPen(Qt::NoPen);
  g.setBrush(patch.GetMeasurementSimuation());
  g.drawPolygon(QPolygon({QPoint(0, 0), QPoint(24, 0), QPoint(24, 24)}));
  g.setBrush(Qt::NoBrush);
  g.setPen(QPen(QColor(0, 0, 0), 1));
  g.drawRect(0, 0, 23, 23);
  return picture;
}

void VerificationResults::ProcesstheQCReport() {
  basicResults_->setRowCount(0);
  patchResults_->setRowCount(0);
  if (!qg && !q) {
    targetName_->setText(QStringLiteral("NA"));
    emit ResultsRefreshed();
    return;
  }
  if (groupMenu_->ListCount() > 1) {
    groupMenu_->show();
    q = qg ? qg->fetchQC(groupMenu_->ListIndex() < 0 ? 0 : groupMenu_->ListIndex()) : q;
  } else {
    groupMenu_->hide();
  }
  if (!q) {
    targetName_->setText(QStringLiteral("NA"));
    emit ResultsRefreshed();
    return;
  }
  targetName_->setText(q->name());
  const int64_t method = q->getDeltaEmethod();
  deltaEMethod_->setText(Localize::klDeltaEMethod() + QStringLiteral(": ") + methodName(method));

  const QStringList levels = q->SetNames.isEmpty() ? QStringList{QString()} : q->SetNames;
  const int L = levels.size();
  basicResults_->setColumnCount(L + 2);
  QStringList headings{Localize::klTest()};
  for (const QString& level : levels)
    headings << (level.isEmpty() ? Localize::klTolerance() : level);
  headings << Localize::klActual();
  basicResults_->setHorizontalHeaderLabels(headings);
  setHeaderType1(basicResults_);
  applyColumnWidths(basicResults_, 0.5);

  const QStringList names = testNames();
  for (int test = 0; test < QC::kTestCount; ++test) {
    // A test gets a row when some level judges it: one that fails level 0
    // and has no tolerance at level 1 has failed, and shows so.
    const QC::TestVerdict v = q->testVerdict(test);
    if (v.result == QC::kNotApplicable)
      continue;
    const QString actualText = v.rounded ? Extensions::FormatNumber(std::floor(v.actual + 0.5), QStringLiteral("-#"))
                                         : Extensions::FormatNumber(v.actual, QStringLiteral("-#.00"));
    QStringList texts{names[test]};
    texts += q->getToleranceString(test).split(QLatin1Char(','));
    if (test == QC::AllPatchesQuantileTest || test == QC::InGamutPatchesQuantileTest) {
      const QString percent = QC::percentText(Extensions::LeadingNumber(texts.last())) + QLatin1Char('%');
      texts[0].replace(QStringLiteral("%1"), percent);
    }
    // Texts beyond the actual column are not shown.
    const int row = basicResults_->rowCount();
    basicResults_->insertRow(row);
    for (int c = 0; c < texts.size() && c < L + 2; ++c)
      setCell(basicResults_, row, c, texts[c]);
    setCell(basicResults_, row, L + 1, actualText);
    // Levels after the one passed are not evaluated and count as not failed;
    // a level that does not judge the test keeps the list's colours.
    bool failedBefore = false;
    for (int k = 0; k < L; ++k) {
      const int r = k < v.levels.size() ? v.levels[k] : QC::kPassed;
      if (r == QC::kFailed)
        failedBefore = true;
      if (r != QC::kNotApplicable)
        setCellTag(basicResults_, row, k + 1, r == QC::kFailed ? kFailed : kNotFailed);
    }
    const int overall = v.result == QC::kFailed ? kFailed : (failedBefore ? kPassedLater : kNotFailed);
    setCellTag(basicResults_, row, L + 1, overall);
  }
  // The rows may have brought up the scroll bar, which takes its width
  // from the columns.
  applyColumnWidths(basicResults_, 0.5);

  const QVector<DeltasPtr> patches = QC::SortToRow(q->getValues());
  for (const DeltasPtr& d : patches) {
    const int row = patchResults_->rowCount();
    patchResults_->insertRow(row);
    setCell(patchResults_, row, 0, d->getName());
    patchResults_->item(row, 0)->setData(kRowTagRole, QVariant::fromValue(d));
    setCellTag(patchResults_, row, 0, swatch(*d));
    setCell(patchResults_, row, 1, Extensions::FormatNumber(d->getDeltaE(method), QStringLiteral("-#.00")));
    setCell(patchResults_, row, 2, Extensions::FormatNumber(d->getDeltaH(), QStringLiteral("-#.00")));
    setCell(patchResults_, row, 3, q->getPatchTypeDisplayName(d));
  }
  emit ResultsRefreshed();
}

// ---- Painting ------------------------------------------------------------------------

bool VerificationResults::BasicResults_TextPaint(QPainter&, int, int, int, int) { return false; }

bool VerificationResults::BasicResults_CellBackgrounPaint(QPainter& g, int row, int column) {
  if (row < 0 || row >= basicResults_->rowCount())
    return false;
  // The test names keep the list's colours; the level columns and the
  // actual column show their status (20 only ever stands in the last).
  if (column <= 0 || column >= basicResults_->columnCount())
    return false;
  const QTableWidgetItem* item = basicResults_->item(row, column);
  const int code = item ? item->data(kTagRole).toInt() : 0;
  QColor fill;
  switch (code) {
    case kNotFailed: fill = QColor(0, 192, 0); break;
    case kFailed: fill = QColor(255, 0, 0); break;
    case kPassedLater: fill = QColor(192, 192, 0); break;
    default: return false;
  }
  g.fillRect(0, 0, g.device()->width(), g.device()->height(), fill);
  return false;
}

bool VerificationResults::PatchResults_TextPaint(QPainter& g, int row, int column, int, int) {
  if (column != 0 || row < 0 || row >= patchResults_->rowCount() || !g.isActive())
    return false;
  const QTableWidgetItem* item = patchResults_->item(row, 0);
  if (!item)
    return false;
  const QVariant tag = item->data(kTagRole);
  if (!tag.canConvert<QImage>() || tag.value<QImage>().isNull())
    return false;
  const QImage picture = tag.value<QImage>();
  const double y = patchResults_->DefaultRowHeight() / 2.0 - picture.height() / 2.0;
  g.drawImage(QPointF(3, y), picture);
  g.drawText(picture.width() + 8, Extensions::VerticalCenterPosition(&g, -1, -1), item->text());
  return true;
}

void VerificationResults::PatchResults_Open() {
  setHeaderType1(patchResults_);
}
