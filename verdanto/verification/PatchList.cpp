/*
 * Fills a list control with the patches of a chart and reads the ticked names back out of its
 * cells. The Open signal sets up the columns, SetTarget replaces the rows and leaves each patch's
 * screen colour in the row tag, and the paint callback later draws the swatch from that tag.
 * getSelection needs nothing but the cells, so the list does not hold on to the chart after
 * SetTarget returns.
 */
#include "PatchList.h"

#include "Errors.h"
#include "KvColorRef.h"

#include <QPainter>

namespace {
constexpr int kTickColumn = 0;
constexpr int kSwatchColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kValuesColumn = 3;
}  // namespace

PatchList::PatchList(QWidget* parent) : kvListBox(parent) {
  connect(this, &kvListBox::Open, this, [this] { PatchList_Open(); });
  CellBackgrounPaint = [this](QPainter& g, int row, int column) { return PatchList_CellBackgroundPaint(&g, row, column); };
}

void PatchList::PatchList_Open() {
  setColumnCount(4);
  setColumnWidths(QStringLiteral("28,28,60"));
  setDefaultRowHeight(28);
}

bool PatchList::PatchList_CellBackgroundPaint(QPainter* g, int row, int column) {
  if (!g || row < 0 || row > RowCount() - 1 || column != kSwatchColumn)
    return false;
  // With the default row height of 28 the square is 26 by 26 pixels, starting at (1, 1).
  const int h = DefaultRowHeight();
  const QRect square(1, 1, h - 2, h - 2);
  g->fillRect(square, RowTag(row).value<QColor>());
  g->setPen(QPen(QColor(0, 0, 0), 1));
  g->setBrush(Qt::NoBrush);
  // The outline on the square's own edge pixels.
  g->drawRect(square.adjusted(0, 0, -1, -1));
  return true;
}

QStringList PatchList::getSelection() const {
  QStringList names;
  for (int row = 0; row < RowCount(); ++row)
    if (CellCheck(row, kTickColumn))
      names << CellText(row, kNameColumn);
  return names;
}

void PatchList::SetTarget(const kvChartMeasurementGridPtr& chart) {
  // The old rows go before the chart is checked, so a failed call cannot leave an earlier chart's
  // patches on show.
  DeleteAllRows();
  if (!chart)
    throw vdt::shell::MissingObjectException("PatchList.SetTarget: no chart");
  const QVector<kvMeasuredPatchPtr> patches = chart->getMeasuredPatches(false);
  // One layout pass for the whole list, not one per row.
  setUpdatesEnabled(false);
  // The destructor turns updates back on even when a call in the loop throws; otherwise the list
  // would stay frozen.
  struct Resume {
    PatchList* list;
    ~Resume() { list->setUpdatesEnabled(true); }
  } resume{this};
  for (const kvMeasuredPatchPtr& patch : patches) {
    AddRow({QStringLiteral(" ")});
    const int row = LastIndex();
    setCellText(row, kNameColumn, patch->getPatchName());
    setCellText(row, kValuesColumn, DisplayVals(patch->getSourceValue()));
    setRowTag(row, patch->GetAnticipatedReferenceRGB());
    setCellType(row, kTickColumn, TypeCheckBox);
    setCellCheck(row, kTickColumn, false);
  }
}

QString PatchList::DisplayVals(const KvColorRefPtr& colour) {
  if (!colour)
    throw vdt::shell::MissingObjectException("PatchList.DisplayVals: no colour");
  QStringList texts;
  // The reference text's number form: up to seven significant digits, no
  // trailing zeros, a point as separator.
  for (double v : colour->getCoordinates())
    texts << QString::number(v, 'g', 7);
  return texts.join(QLatin1Char(' '));
}
