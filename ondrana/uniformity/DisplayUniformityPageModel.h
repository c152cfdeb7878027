#pragma once
// The uniformity grid page's model: finds a cell's patches in the shared
// measurement list and writes a measured cell back in its place.

#include "Patch.h"
#include "UniformityCell.h"

#include <QMap>
#include <QObject>

#include <memory>

class DisplayMeasurementModel;
class DisplayUniformityInfo;
class UniformityColorSource;

class DisplayUniformityPageModel : public QObject {
  Q_OBJECT
 public:
  // The settings are not owned.
  explicit DisplayUniformityPageModel(DisplayUniformityInfo* info);
  ~DisplayUniformityPageModel() override;

  DisplayUniformityInfo* uniformityInfo() const { return uniformityInfo_; }
  DisplayMeasurementModel* measurementModel() const { return measurementModel_; }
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

 signals:
  void sgUniformityComplete(bool status);

 protected:
  DisplayMeasurementModel* measurementModel_ = nullptr;

 private:
  void logCell(const QMap<int, KvCT::Patch>& cell) const;

  DisplayUniformityInfo* uniformityInfo_;
  std::unique_ptr<UniformityColorSource> colorSource_;
};
