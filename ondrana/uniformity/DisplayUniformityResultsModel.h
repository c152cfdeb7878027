#pragma once
// The uniformity results page's model: per cell and grey level the
// luminance, the colour temperature and the u'v' distance to the centre
// cell, computed on demand from the shared measurement list.

#include "display/DisplayUniformityInfo.h"
#include "core/Patch.h"

#include <QList>
#include <QMap>
#include <QObject>

namespace KvCT {
class MeasuredColorValue;
}

class DisplayUniformityResultsModel : public QObject {
  Q_OBJECT
 public:
  // The settings are not owned.
  explicit DisplayUniformityResultsModel(DisplayUniformityInfo* info);

  DisplayUniformityInfo* uniformityInfo() const { return uniformityInfo_; }
  // Cells row after row; each maps grey-level key (0 white, 1 grey, 2 dark
  // grey) to the cell's patch.
  QList<QMap<int, KvCT::Patch>>& measurements() { return uniformityInfo_->measurements; }

  // Outside the list or without an emissive reading: false with out 0.
  bool luminance(int index, int greyLevel, double& out) const;
  bool colorTemperature(int index, int greyLevel, double& out) const;
  bool deltaUV(int index, int greyLevel, double& out) const;
  // The list's own value, not a copy; out unchanged on false.
  bool measuredColor(int index, int greyLevel, KvCT::MeasuredColorValue*& out) const;
  // u'v' of the centre cell, (cells - 1) / 2; false without one.
  bool baseUV(int greyLevel, double out[2]) const;

 signals:
  void sgUpdateView();

 private:
  // The emissive reading of a cell; false when the index is outside the list
  // or there is none.
  bool emissiveOf(int index, int greyLevel, KvCT::MeasuredColorValue*& out) const;

  DisplayUniformityInfo* uniformityInfo_;
};
