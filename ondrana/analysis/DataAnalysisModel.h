#pragma once
// The model behind a data-analysis page: the two data sets it compares, A
// (role 1, the measured data) and B (role 2, the target or reference data),
// each a patch list with the file it came from, the measurement conditions
// it offers and the one selected. In the current workflow data set A is
// index 0 and B index 1. Calibration standards live in the chart record.

#include "core/IlluminationModeList.h"
#include "core/Patch.h"
#include "formats/cxf3/MeasurementDocumentModel.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class CxfWrapper;
class LabDataMapper;
class DisplayQAReferenceInfo;
struct IDEAllianceOptionsInfo;
class PrinterQAInfo;
class TestChartInfo;

class DataAnalysisModel : public QObject, public DataAnalysisDocumentModel {
  Q_OBJECT
 public:
  // None of the four records is owned.
  DataAnalysisModel(CxfWrapper* cxf, TestChartInfo* chart, PrinterQAInfo* printerQA,
                    DisplayQAReferenceInfo* displayQA);
  ~DataAnalysisModel() override;

  // The process-wide model the main frame made for the data-compare page;
  // null until then.
  static DataAnalysisModel* instance();
  static void setInstance(DataAnalysisModel* model);

  // The printer-QA record the model was made with (not owned).
  PrinterQAInfo* printerQAInfo() const override { return printerQA_; }
  // The chart record the model was made with (not owned); the main frame
  // titles the report through it.
  Q_INVOKABLE TestChartInfo* testChartInfo() const { return chart_; }

  // The documents replace a data set's patches and file name in place.
  QList<KvCT::Patch>& getDataSetA() override { return dataSetA_; }
  QList<KvCT::Patch>& getDataSetB() override { return dataSetB_; }
  QString getDataSetAFileName() const { return dataSetAFileName_; }
  QString getDataSetBFileName() const { return dataSetBFileName_; }
  void setDataSetAFileName(const QString& name) override { dataSetAFileName_ = name; }
  void setDataSetBFileName(const QString& name) override { dataSetBFileName_ = name; }

  // The chart record's measured standard, with the current workflow type:
  // in every kind but 7, 13 and 15 also its target standard.
  void setDataSetACalibrationStandard(int standard) override;
  // The chart record's target standard only.
  void setDataSetBCalibrationStandard(int standard) override;
  int getDataSetACalibrationStandard() const;
  int getDataSetBCalibrationStandard() const;

  // The converter that says how data set A (role 1) or B (role 2) becomes
  // L*a*b*: its condition follows the selected one, the statistics set its
  // illuminant and observer. Any other role is logged and gives A's.
  LabDataMapper& getLabConverter(int role);

  // Loaders of a data set (role 1 or 2) by kind of file; false, with the
  // user told or the log written, when the file does not fit. A failed
  // CGATS load leaves the data set empty; a failed CxF3 or profile load
  // leaves it as it was.
  bool loadCgatsFile(const QString& path, int role);
  // Why the last loadCgatsFile did not read the file, where its reader says
  // (a sheet without patch measurements); empty otherwise.
  QString cgatsRefusal() const { return cgatsRefusal_; }
  bool loadMeasurementFile(const QString& path, int role);
  bool loadMeasurementOnlyFile(const QString& path, int role);
  bool loadProfile(const QString& path, int role);

  // Pairs the patches of a and b by CMYK target (within 0.1): when every
  // patch of b has a partner in a, A becomes those partners in b's order
  // with b's locations and B a copy of b; else the same the other way
  // round; else false and nothing changes.
  bool matchDataSets(const QList<KvCT::Patch>& a, const QList<KvCT::Patch>& b);

  // In display QA the active profile's base name, else the chart's title.
  QString getTitle() const;

  // Writes the printer-QA record as quality-report XML with the job
  // information given; false, logged, when it makes no report (an existing
  // file is then left as it was).
  bool exportIDEAllianceReport(const QString& fileName, IDEAllianceOptionsInfo* options);
  DisplayQAReferenceInfo* getDisplayQAReferenceInfo() const { return displayQA_; }
  void clearDisplayQAReferenceInfo();

 public slots:
  // conditionA for role 1, conditionB for role 2, 0 for any other role.
  int getSelectedMeasurementCondition(int role) const;
  // Stores the condition for the role and records it, replacing any earlier
  // one, as the current workflow's condition of that data set. Throws
  // Exception when there is no current workflow.
  void setSelectedMeasurementCondition(int role, int condition) override;
  // The conditions the two data sets are compared in when the workflow has
  // already settled them with the user: stored and given to the converters,
  // the workflow left as it is.
  void useSettledMeasurementConditions(int conditionA, int conditionB);
  // False, and the list untouched, for a role never offered.
  bool getMeasurementConditionChoices(int role, KvCT::IlluminationModeList& choices) const;
  // Stores the offered conditions of the role and makes them the current
  // workflow's available conditions of that data set. Throws Exception when
  // there is no current workflow.
  void setMeasurementConditionChoices(int role, const KvCT::IlluminationModeList& choices) override;
  void clearDataSetA();
  void clearDataSetB();
  // Resets the printer-QA record: no control wedge, no reference file, no
  // patches. Nothing without a record.
  void clearPrinterQAInfo();

  // The analysis illuminant (0 D50, 2 D65) and observer angle (2 or 10
  // degrees); no signal.
  void setIlluminant(int illuminant) { illuminant_ = illuminant; }
  int getIlluminant() const { return illuminant_; }
  void setObserverAngle(int degrees) { observerAngle_ = degrees; }
  int getObserverAngle() const { return observerAngle_; }

 signals:
  void sgUpdateDataSetA();
  void sgUpdateDataSetB();

 private:
  CxfWrapper* cxf_;
  TestChartInfo* chart_;
  PrinterQAInfo* printerQA_;
  DisplayQAReferenceInfo* displayQA_;
  QList<KvCT::Patch> dataSetA_;
  QList<KvCT::Patch> dataSetB_;
  QString dataSetAFileName_;
  QString dataSetBFileName_;
  int conditionA_ = -1;
  int conditionB_ = -1;
  QString cgatsRefusal_;
  bool loadCgats(const QString& path, int role, bool isCopy);
  // The loaded set's condition: offered alone and selected.
  void takeCondition(int role, int condition);

  QMap<int, KvCT::IlluminationModeList> conditionChoices_;
  std::unique_ptr<LabDataMapper> labConverterA_;
  std::unique_ptr<LabDataMapper> labConverterB_;
  int illuminant_ = 0;
  int observerAngle_ = 2;
};

// When the first patch's first measured colour holds a spectral or L*a*b*
// value, its condition becomes the selected condition of data-set role
// `role` (1 or 2) of the process-wide data analysis; false otherwise.
bool selectMeasurementConditionForDataSet(QList<KvCT::Patch>& patches, int role);
