// The charts the program lays out and a user measures, for the round trips of
// its CxF3 saves: charts of the chart generator on every paper format and
// instrument layout, charts of the chart constructor, patch counts that leave
// a short last page, measured under one condition or several by page, whole,
// in part (a later page never measured) and with a page cleared.
//
// Each patch's readings tell its patch and condition apart, so that a
// reading read onto another patch or condition is seen.
#pragma once

#include "kvChartMeasurementGrid.h"

#include <QString>
#include <QVector>

namespace cxf3charts {

// How the chart was measured: the condition of each page ("" for a page no
// reading came to), and the page cleared after measuring (-1 for none).
struct Measuring {
  QString name;
  QStringList conditions;  // by page; the last stands for the pages after it
  int clearedPage = -1;    // -2 for the chart's last page
  QString lastPageCondition;  // the last page's, where it has one of its own
};

struct RealChart {
  QString name;  // also the name of its files
  kvChartMeasurementGridPtr chart;
};

// The charts, each laid out and measured. Needs the engine's chart generator
// and the resources' generic CMYK profile; a layout the generator does not
// make on a paper is left out.
QVector<RealChart> realCharts();

// The reading a patch takes under a condition (0 M0, 1 M1, 2 M2).
QVector<double> spectrumOf(int64_t patchId, int condition);
QVector<double> labOf(int64_t patchId, int condition);

// The condition a page was measured under (0 M0, 1 M1, 2 M2), -1 for none.
int conditionCode(const kvPageGridPtr& page);

// The conditions the chart's readings were taken under, in order: a cleared
// page, or one never measured, holds none.
QList<int> conditionsRead(const kvChartMeasurementGrid& chart);

// Measures the chart as `measuring` says, page by page.
void measure(kvChartMeasurementGrid& chart, const Measuring& measuring);

} // namespace cxf3charts
