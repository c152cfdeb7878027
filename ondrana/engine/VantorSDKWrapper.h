#pragma once
// The profiling program's door to the colour engine.

#include "BlackCoordinate.h"

#include <QList>
#include <QString>

struct DisplayInfo {
  QString name;
  int displayIndex = -1;  // position in the engine's list
  int adapterId = -1;
};

class VantorSDKWrapper {
 public:
  static VantorSDKWrapper* instance();

  // The connected displays in the engine's order; empty when there is none.
  QList<DisplayInfo> displayList() const;
  // The adapter of the display with that index; -1 when none matches.
  int adapterIdForDisplayIndex(int displayIndex) const;
  // The preset black-generation curve (K, L points, in the engine's order);
  // empty on an engine error, which is logged.
  QList<BlackCoordinate> presetBlackCurve(double blackStart, int curveType, int maximumBlack) const;

 private:
  VantorSDKWrapper() = default;
};
