#pragma once
// Reads a Tessvane XML chart description: the chart's colour space, title,
// ink limit, margins, orientation, patch size and instrument, its pages with
// their rows and columns, and one patch per position with its device values,
// put in measuring order. For charts of the chart reader it also derives the
// reader's sheet geometry. The program never writes this format.

#include "core/TestChartInfo.h"
#include "core/ChartReaderGeometry.h"
#include "core/WorkflowSession.h"

#include <QList>
#include <QString>

#include <atomic>

class Logger;
class QDomElement;

class XMLTessvaneFile {
 public:
  // Starts from a copy of the caller's chart; the logger is not owned. The
  // session picks the chart's patch list the measuring order is made from.
  XMLTessvaneFile(TestChartInfo* chart, Logger* logger, WorkflowSession session);
  virtual ~XMLTessvaneFile();

  // True when the file was read; the chart is then the file's, and the
  // caller gives the workflow the chart's colour space. A load may run on a
  // thread of its own; once `cancelled` is set it stops at the next page or
  // run of patches, false and with the chart unchanged.
  bool load(const QString& path, const std::atomic<bool>* cancelled = nullptr);
  TestChartInfo chartInfo() const { return m_testChart; }
  bool hasChartGeometry() const { return m_hasChartGeometry; }
  const ChartReaderGeometry& chartGeometry() const { return m_chartGeometry; }
  // Why the last load failed, as its first log line says it; empty after a
  // load that read the file or was cancelled.
  QString reason() const { return m_reason; }

 private:
  // Logs a failure; the first of a load is its reason.
  void refuse(const QString& location, const QString& text);
  bool parseHeader(const QDomElement& root);
  bool parseChartPage(TestChartInfo& chart, QList<KvCT::Patch>& patches, const QDomElement& page, int& pageRows);
  bool setUpPatchesInMeasureOrder(bool variant);
  bool stopped() const { return m_cancelled && m_cancelled->load(); }

  Logger* m_logger;
  WorkflowSession m_session;
  TestChartInfo m_testChart;
  QString m_fileName;
  bool m_hasChartGeometry = false;
  ChartReaderGeometry m_chartGeometry;
  int m_emptySlots = 0;
  const std::atomic<bool>* m_cancelled = nullptr;
  QString m_reason;
};
