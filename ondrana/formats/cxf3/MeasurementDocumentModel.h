#pragma once
// What a measurement document asks of the model it is saved from or loaded
// into: the chart and the chart-reader geometry kept beside it. The
// measurement page's model answers; the documents never name it, so they
// stay below the pages.

#include <QList>
#include <QMap>
#include <QString>

class TestChartInfo;

class MeasurementDocumentModel {
 public:
  virtual ~MeasurementDocumentModel() = default;

  // The chart the document writes or fills; null when the model has none.
  virtual TestChartInfo* testChartInfo() const = 0;
  // Adds the geometry keys for chart-reader charts (nothing, and true, for
  // any other instrument); false when the chart has no geometry.
  virtual bool addChartGeometryAttributes(QMap<QString, QString>& attributes) = 0;
  // Takes the geometry keys from a file's attributes.
  virtual void setChartGeometry(const QMap<QString, QString>& attributes) = 0;
  // The 1-based positions of the paper patches the print-QA wedge in use
  // holds beyond its measured ones; a saved chart of that wedge's size
  // leaves them out. Empty for every other wedge and without one.
  virtual QList<int> printQAPaperPatchPositions() const { return {}; }
};
