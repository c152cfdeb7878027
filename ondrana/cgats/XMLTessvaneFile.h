#pragma once
// Reads a Tessvane XML chart description: the chart's colour space, title,
// ink limit, margins, orientation, patch size and instrument, its pages with
// their rows and columns, and one patch per position with its device values,
// put in measuring order. For charts of the chart reader it also derives the
// reader's sheet geometry. The program never writes this format.

#include "core/ChartReaderGeometry.h"
#include "charts/TestChartInfo.h"

#include <QList>
#include <QString>

class Logger;
class QDomElement;

class XMLTessvaneFile {
 public:
  // Starts from a copy of the caller's chart; the logger is not owned.
  XMLTessvaneFile(TestChartInfo* chart, Logger* logger);
  virtual ~XMLTessvaneFile();

  // True when the file was read; the chart is then the file's.
  bool load(const QString& path);
  TestChartInfo chartInfo() const { return m_testChart; }
  bool hasChartGeometry() const { return m_hasChartGeometry; }
  const ChartReaderGeometry& chartGeometry() const { return m_chartGeometry; }

 private:
  bool parseHeader(const QDomElement& root);
  bool parseChartPage(TestChartInfo& chart, QList<KvCT::Patch>& patches, const QDomElement& page, int& pageRows);
  bool setUpPatchesInMeasureOrder(bool variant);

  Logger* m_logger;
  TestChartInfo m_testChart;
  QString m_fileName;
  bool m_hasChartGeometry = false;
  ChartReaderGeometry m_chartGeometry;
  int m_emptySlots = 0;
};
