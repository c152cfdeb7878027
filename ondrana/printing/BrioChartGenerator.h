#pragma once
// The patches of the compact spectrophotometer's two printer charts: the
// first chart of the engine's patches for the chart's colour space, and
// once that is printed and measured the optimised second chart the engine
// fits to it. Target colours only; the chart record and wrapper lay them
// out. Every failure is an ERROR line in the program's log.

#include "core/Patch.h"

#include <QList>

class BrioChartGenerator {
 public:
  // The list's content becomes the first chart (emptied first, so that a
  // failure hands back an empty list); true when it holds as many patches
  // as the engine's chart has colours.
  static bool generateCmykTestChart(QList<KvCT::Patch>& patches);
  static bool generateRgbTestChart(QList<KvCT::Patch>& patches);
  // From the measured first chart (its targets and M2 spectral readings,
  // read only) the second chart replaces secondChart's content; a failure
  // before the engine's optimisation leaves secondChart as it was.
  static bool generateOptimizedCmykTestChart(QList<KvCT::Patch>& firstChart, QList<KvCT::Patch>& secondChart);
  static bool generateOptimizedRgbTestChart(QList<KvCT::Patch>& firstChart, QList<KvCT::Patch>& secondChart);
};
