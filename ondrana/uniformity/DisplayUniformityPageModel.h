#pragma once
// The uniformity grid page's model: finds a cell's patches in the shared
// measurement list and writes a measured cell back in its place.

#include "core/Patch.h"
#include "uniformity/UniformityCell.h"

#include <QMap>
#include <QObject>
#include <QVector>

#include <memory>

class DisplayMeasurementModel;
struct _KvColor;
class DisplayUniformityInfo;
class UniformityColorSource;

class DisplayUniformityPageModel : public QObject {
  Q_OBJECT
 public:
  // The settings are not owned.
  explicit DisplayUniformityPageModel(DisplayUniformityInfo* info);
  ~DisplayUniformityPageModel() override;

  DisplayUniformityInfo* uniformityInfo() const { return uniformityInfo_; }
  // The run's display measurement model, whose primaries the correction
  // hands over; the main frame sets its own. Not owned.
  DisplayMeasurementModel* measurementModel() const { return measurementModel_; }
  void setMeasurementModel(DisplayMeasurementModel* model) { measurementModel_ = model; }
  UniformityColorSource* colorSource() const { return colorSource_.get(); }
  int displayIndex() const;
  int gridSize() const;

  // The first entry whose white patch lies at the cell's row and column,
  // copied into out; false when there is none.
  bool findCellPatches(const UniformityCell& cell, QMap<int, KvCT::Patch>& out) const;
  // Checks every patch of a measured cell, gives each its colour
  // temperature and replaces the cell's entry; false when a patch holds no
  // usable reading or the cell is not in the list.
  bool storeCellMeasurements(QMap<int, KvCT::Patch>& cell);
  void pageHidden() {}

  // ---- The hardware uniformity correction of a display-profiling run.
  // Rows and columns of the chosen grid; false while none is chosen.
  bool gridSize(int& rows, int& columns) const;
  // Each cell's white target (RGB) and its emissive XYZ reading, row after
  // row; the handles stay the list's. False, with a display-log line, at
  // the first cell that lacks either or when the list is shorter than the
  // grid.
  bool collectGridMeasurements(QVector<_KvColor*>& targets, QVector<_KvColor*>& measurements);

 public slots:
  // Hands the run's primaries and the grid's white cells to the selected
  // display's controller, which computes and stores the correction; the
  // outcome goes out as sgUniformityComplete.
  bool applyUniformityCorrection();

 signals:
  void sgUniformityComplete(bool status);

 protected:
  DisplayMeasurementModel* measurementModel_ = nullptr;

 private:
  void logCell(const QMap<int, KvCT::Patch>& cell) const;

  DisplayUniformityInfo* uniformityInfo_;
  std::unique_ptr<UniformityColorSource> colorSource_;
};
