#pragma once
// The data-analysis page's report as one HTML document: the job information,
// for a QA report the summary of the standard's tolerances with their pass
// marks, and one row per patch. The writer never opens a file; the page puts
// a text stream on the file and closes it afterwards. Failures throw
// Exception; what was written before stays in the stream.

#include <QObject>
#include <QString>

class DataAnalysisModel;
class DetailDataMapper;
class QAbstractItemModel;
class QTextStream;
class StandardCriteria;
class Tolerance;

class QADataReportWriter : public QObject {
  Q_OBJECT
 public:
  // The stream stays the caller's; its codec becomes UTF-8.
  explicit QADataReportWriter(QTextStream* stream);
  ~QADataReportWriter() override;

  // Writes the whole document from the per-patch table: column 0 the
  // measured patch, column 1 the second data set's (the reference in a QA
  // report), the colour difference in the difference mapper's column.
  void writeReport(QAbstractItemModel* model);
  virtual QString styleSheet();
  // Detail-model device kind to device columns: 2 gives 1 (RGB), 1 gives 2
  // (CMYK), anything else 0.
  static int deviceColumnsForKind(int kind);
  // "%1" filled with the value right-aligned in six characters, fixed-point.
  static QString formatNumber(double value, int decimals);

  QString title;
  QString resultText;
  DetailDataMapper* deltaEMapper = nullptr;
  QAbstractItemModel* model = nullptr;
  StandardCriteria* criteria = nullptr;
  int deviceColumns;
  bool passed = false;
  bool printQA = true;
  bool qaReport = false;
  bool noDeviceValues = false;
  int pdfOutput = 0;
  int deltaEType = -1;
  // The model whose data sets, conditions, illuminant and observer the
  // report names; the data-compare page's (DataAnalysisModel::instance) when
  // not set.
  DataAnalysisModel* analysisModel = nullptr;

 private:
  void writeHtmlTag(bool open);
  void writeBodyTag(bool open);
  void writeHeaderTable(bool open);
  void writeSummaryTable(bool open);
  void writeDataTable(bool open);
  void writeJobInformation();
  void addSummaryRecords(bool largeChart);
  void addSummaryRecord(Tolerance* tolerance, int& row);
  void addDataTableRecords(QAbstractItemModel* table);
  bool hasDeviceValues();
  DataAnalysisModel* reportModel() const;
  // The text with every "." as the locale's decimal point.
  static QString localised(QString text);

  QTextStream* stream;
  QString passLabel, failLabel, testLabel, toleranceLabel, measuredLabel, statusLabel, summaryLabel,
      patchSetLabel, referenceLabel, dataSetLabel, unknownLabel, dateFormatLabel, observerLabel,
      illuminantLabel, patchLabel, targetLabel, generalResultsLabel, indexLabel, cmykLabel, rgbLabel;
};
