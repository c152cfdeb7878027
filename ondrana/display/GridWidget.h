#pragma once
// The result of a display uniformity measurement as a grid of cells, one
// per measured screen area: each cell shows the area's luminance, its
// luminance difference in percent or its colour difference from the centre
// area, and is marked pass or fail against the threshold of that value.
// The results page builds a new grid whenever its data, the value kind or a
// threshold changes.

#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/XYZColorValue.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QWidget>

#include <memory>

class QFrame;
class QGridLayout;
class QLabel;

// What one cell shows, computed from the area's patches.
class GridWidgetItem : public QObject {
 public:
  // The row of a value kind: 0 luminance, 2 luminance difference, 6 and 7
  // dE2000 shown and judged, 8 and 9 dEab shown and judged.
  using Rows = QMap<QString, QString>;

  static const char* const kNeutralStyle;
  static const char* const kPassStyle;
  static const char* const kFailStyle;
  // An area without a reading under the key: neither judged nor blank.
  static const char* const kNotMeasuredStyle;

  // base: the centre area's luminance and measured colour, absent when the
  // centre has none.
  // A value strictly above its threshold fails; the thresholds keep their
  // fractions (2.5 judges as 2.5).
  GridWidgetItem(const QMap<int, KvCT::Patch>& patches, bool isBase, double luminanceThreshold,
                 double deltaEThreshold, double deltaEabThreshold, int baseLuminance,
                 const KvCT::MeasuredColorValue* baseColour);
  ~GridWidgetItem() override;

  bool luminance(int key, int& value) const;
  bool luminanceDifference(int key, double& value) const;
  bool deltaE2000(int key, const KvCT::XYZColorValue& referenceWhite, double& value) const;
  bool deltaEab(int key, const KvCT::XYZColorValue& referenceWhite, double& value) const;

  // Adds the row of one value kind and sets the cell's style.
  void cellRows(int kind, int key, Rows& rows);
  // Keeps the reference white, empties the rows and adds those of every kind.
  void collectRows(const QList<int>& kinds, int key, const KvCT::XYZColorValue& referenceWhite, Rows& rows);

  QString styleSheet() const { return styleSheet_; }

  // The emissive measured colour of the area's patch under the key; false
  // for a key the area lacks.
  bool measuredColour(int key, KvCT::MeasuredColorValue& colour) const;

 private:
  bool colourDifference(int key, const KvCT::XYZColorValue& referenceWhite, eDeltaEType type, double& value) const;
  void judge(bool pass);

  QString styleSheet_;
  QMap<int, KvCT::Patch> patches_;
  bool isBase_ = false;
  double luminanceThreshold_ = -1;
  double deltaEThreshold_ = 0;
  double deltaEabThreshold_ = 0;
  int baseLuminance_ = -1;
  std::unique_ptr<KvCT::MeasuredColorValue> baseColour_;
  KvCT::XYZColorValue referenceWhite_;
};

class GridWidget : public QWidget {
  Q_OBJECT
 public:
  using Area = QMap<int, KvCT::Patch>;

  // The area list is not owned and must outlive the grid.
  GridWidget(QWidget* parent, const QList<Area>* areas);
  ~GridWidget() override;

  void setValueKinds(const QList<int>& kinds) { valueKinds_ = kinds; }
  const QList<int>& valueKinds() const { return valueKinds_; }
  // Takes the centre area as base and builds every cell.
  void setBasePatch();

  QGridLayout* gridLayout() const { return grid_; }
  int baseLuminance() const { return baseLuminance_; }
  // Of the last build: the areas without a reading under the key, and
  // those with one.
  int unmeasuredCount() const { return unmeasured_; }
  int measuredCount() const { return measured_; }
  // Shows in the label how many areas the last build could not judge for
  // want of a reading; hides it when there are none, or no reading at all.
  void reportUnmeasured(QLabel* label) const;
  // The pages' label for it ("gridWarningLabel"), hidden.
  static QLabel* makeUnmeasuredLabel(QWidget* parent);
  static int centreIndex(int count) { return (count - 1) / 2; }

  // Set by the results page before the build.
  int greyLevel = 0;  // the key under which every cell's patch is taken
  double luminanceThreshold = -1;
  double deltaEThreshold = 0;
  double deltaEabThreshold = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildCell(GridWidgetItem& item, int index);
  // Shrinks the cells' font, all alike, until every row's label and value
  // fit the cell width the grid has; back to the grid's own font when they
  // fit at it.
  void fitCellText();

  QList<QFrame*> cells_;
  bool fitting_ = false;
  int unmeasured_ = 0;
  int measured_ = 0;

  const QList<Area>* areas_ = nullptr;
  QList<int> valueKinds_{0, 6};
  int baseLuminance_ = -1;
  std::unique_ptr<KvCT::MeasuredColorValue> baseColour_;
  KvCT::XYZColorValue referenceWhite_;
  QGridLayout* grid_ = nullptr;
};
