#pragma once
// The print-QA model: the control wedge printed beside a job, the reference
// measurement it is judged against, and the printer-QA record kept in step
// with its two own chart records (the wedge chart and the reference chart).

#include "core/Patch.h"
#include "core/PatchList.h"
#include "core/Step.h"
#include "formats/cxf3/MeasurementDocumentModel.h"

#include <QList>
#include <QObject>
#include <QSet>

class Cxf3MeasurementFile;
class PrinterQAInfo;
class TestChartInfo;
class TestChartWrapper;

class ReferenceQASettingsModel : public QObject, public PrintQAReferenceDocumentModel {
  Q_OBJECT
 public:
  // Over the chart generator, the program's current chart record and the
  // printer-QA record; none of them owned.
  ReferenceQASettingsModel(TestChartWrapper* chartWrapper, TestChartInfo* sharedChart, PrinterQAInfo* printerQAInfo,
                           QObject* parent = nullptr);
  ~ReferenceQASettingsModel() override;

  // The process-wide model the model factory made; null until then.
  static ReferenceQASettingsModel* instance();
  static void setInstance(ReferenceQASettingsModel* model);

  // The 1-based positions of the five paper patches that the 1679-patch
  // wedge (type 15) holds beyond the 1674 measured ones.
  static const QList<int>& paperPatchPositions();

  // The record's control-wedge type, -1 none.
  int controlWedgeType() const;
  // Only in the print-QA workflow: whether the wedge is a Japan Color proof
  // chart (14, 15) or, with allStrips, any Japan Color wedge (11 to 15).
  bool usesSpecialWedge(bool allStrips) const;
  // The wedge's name among the settings' control-wedge names, empty for a
  // type without one.
  QString controlWedgeName() const;
  // The translated name of the wedge's standard family; "Not defined" for
  // a type outside -1..15 and none.
  QString qaStandardName() const;
  static QString qaStandardName(int wedgeType);
  // The 1-based patch of the 1674-patch proof chart measured at the 0-based
  // position (chart order, 31 rows of 54 read from the last row up); -1
  // beyond the chart.
  static int getChartPatchIndex(int position);
  // The 1-based strip patch measured at the 0-based position (the odd
  // patches, then the even ones); -1 beyond the 54 patches.
  static int getWedgePatchIndex(int position);
  // The QA sample (wedge) chart, CMYK after construction, and the reference
  // chart.
  TestChartInfo* wedgeChart() const override { return wedgeChart_; }
  TestChartInfo* referenceChart() const override { return referenceChart_; }
  TestChartInfo* sharedChart() const { return sharedChart_; }
  PrinterQAInfo* printerQAInfo() const { return printerQAInfo_; }

  // The calibration standard in which the reference data are held; -1
  // while none is set.
  int anchorCalibration() const override { return anchorCalibration_; }
  // The chart of the running workflow's measurement model; raises without a
  // workflow.
  TestChartInfo* workflowMeasuredChart() const override;
  // Through the running workflow; raises without one.
  int offerWorkflowConditions(const KvCT::IlluminationModeList& conditions, int selected) override;
  // The process-wide data analysis.
  DataAnalysisDocumentModel* dataAnalysis() const override;
  void setAnchorCalibration(int standard) { anchorCalibration_ = standard; }
  // The measurement condition the reference is compared in (the reference
  // chart's); -1 while none is chosen.
  int referenceMeasurementCondition() const;
  // Makes the condition the reference data set's, in the current workflow
  // as well, and tells the pages.
  void setReferenceMeasurementCondition(int condition);

  // ---- Control-wedge layout
  // Lays the wedge of the type out on the wedge chart and on the shared
  // chart for the instrument that measures it, and makes it the record's
  // type. Without keepDevice nothing happens when the type is already the
  // record's and the shared chart holds patches, and an instrument that
  // cannot measure the wedge is replaced by one that can; with keepDevice
  // the wedge is laid out again and the device codes stay. Types outside
  // 0..15 clear the layout and lay out nothing. Nothing happens without a
  // current workflow.
  void loadControlWedge(int type, bool keepDevice);
  // The target patches of a type's table in wedge order (one CMYK target
  // each); empty for a type without a table.
  static QList<KvCT::Patch> controlWedgeTargets(int type);
  // Japan Color wedges (11 to 15) name their patches after the chart
  // patches of the same colour; other types and patches beyond the
  // table keep their names.
  static void assignSampleNames(int type, QList<KvCT::Patch>& patches);
  // Empties the reference chart and the record's reference patches.
  void resetReferenceChart();

  // ---- Recognition
  // The wedge type of the chart's patches, stored on the chart unless none
  // is recognised (-1); current is the type chosen so far, which decides
  // between wedges of the same patches.
  int identifyControlWedge(TestChartInfo* chart, int current);
  static int recognizeControlWedge(const TestChartInfo* chart, int current);
  // Finds every wedge patch outside the excluded positions in the reference
  // by its CMYK target and copies the reference's measured values into it;
  // false, with a log line per miss, when a patch is not found, and for
  // wedges of 45 patches or fewer.
  static bool matchControlWedge(QList<KvCT::Patch>& wedge, const QList<KvCT::Patch>& reference,
                                const QSet<int>& excluded);
  // Both lists of 72 patches with exactly equal CMYK targets.
  static bool sameCmykTargets(const QList<KvCT::Patch>& first, const QList<KvCT::Patch>& second);

  // ---- Reference measurements
  // Fills a copy of the wedge chart's patches with the reference chart's
  // measurements; on success the copy becomes the wedge chart's patches and
  // the file the record's reference. False, with both charts unchanged,
  // when no file is at the path or a wedge patch is not in the reference.
  bool setReferenceMeasurement(const QString& path);
  // Has the opened document load itself into the model.
  bool loadReferenceMeasurement(Cxf3MeasurementFile* document);

  // The print-QA record's match (PrinterQAInfo::findPatchByTargetColor).
  static bool findPatchByTargetColor(const QList<KvCT::Patch>& patches, const KvCT::Patch& patch,
                                     KvCT::Patch& found);

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  // Declared for the wedge page's connection; the model never emits it.
  void sgUpdatePatchWedgeView(TestChartInfo* chart);
  void sgQAReferenceFileSelected(TestChartInfo* chart);
  void sgReferenceChartNameChanged(const QString& name);
  void sgResetReferenceChart();
  void sgUpdateView();
  // A measurement was loaded on the measurement page; the instrument views
  // show it.
  void sgUpdateDeviceView();

 public slots:
  // The workflow file's record was loaded: the charts take its patches.
  void onPrinterQAInfoChanged();
  // A wedge was measured or a wedge layout dropped: of another type it
  // starts afresh, of the record's type it is matched against the
  // record's reference file.
  void onControlWedgeMeasurementDropped(int type, KvCT::PatchList_t& measurements);

 private:
  TestChartWrapper* chartWrapper_;
  TestChartInfo* sharedChart_;
  PrinterQAInfo* printerQAInfo_;
  TestChartInfo* wedgeChart_;
  TestChartInfo* referenceChart_;
  int anchorCalibration_ = -1;
};
