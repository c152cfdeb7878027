#pragma once
// The list from which the user picks the patches of one patch group of a
// tolerance set: one row per patch of a chart with a tick box, a swatch in
// the patch's screen colour, the name and the source colour's coordinates.
// Its state is its rows; getSelection hands back the ticked names.

#include "kvChartMeasurementGrid.h"
#include "kvListBox.h"

#include <QStringList>

class QPainter;

class PatchList : public kvListBox {
  Q_OBJECT
 public:
  explicit PatchList(QWidget* parent = nullptr);

  // The swatch of column 1; false (the list's own background) elsewhere and
  // for the empty row slots below the last row.
  bool PatchList_CellBackgroundPaint(QPainter* g, int row, int column);
  // The columns, before any row exists.
  void PatchList_Open();

  // The names (column 2) of the ticked rows, in row order.
  QStringList getSelection() const;
  // One unticked row per patch of the chart, blanks included, in chart order.
  // No chart: the list empties and a missing-object failure is raised.
  void SetTarget(const kvChartMeasurementGridPtr& chart);
  // The colour's coordinates in the reference text's number form, joined by
  // single blanks. No colour: a missing-object failure.
  static QString DisplayVals(const KvColorRefPtr& colour);
};
