#pragma once
// What a display-uniformity document reads and writes: the grid cells'
// readings by grey level, the order of the grey levels, where the grid's
// files go and under which display's name, and the check of a set read from
// the older layout. The uniformity page's model provides it; the document
// knows nothing of the page.

#include "core/Patch.h"

#include <QList>
#include <QMap>
#include <QString>

class UniformityMeasurementSet {
 public:
  virtual ~UniformityMeasurementSet() = default;

  // One map per grid cell, in cell order: the cell's reading by grey level.
  virtual QList<QMap<int, KvCT::Patch>>& measurements() = 0;
  // Every grey level a plan may measure, in the order the files list them.
  virtual QList<int> grayLevelOrder() const = 0;
  // The folder and file-name start of the grid's files.
  virtual QString assetFilePrefix() const = 0;
  virtual QString displayName() const = 0;
  // A set read from an older file: true when it fits the current grid.
  virtual bool checkMeasurementSet(const QList<KvCT::Patch*>& patches) const = 0;
  // Puts a checked older set in as the cells' white measurements.
  virtual void placeWhiteMeasurements(const QList<KvCT::Patch>& patches) = 0;
};
