#pragma once
// The page on which two data sets are compared patch by patch. The main frame
// makes two of them: the QA-report page (display, projector and printer QA)
// and the data-compare page (data analysis). The page loads the data sets,
// checks that they can be compared, fills the per-patch detail and the patch
// grid, and shows the statistics of the current quality standard with their
// pass marks. Workflow kinds and steps travel as the numbers of their
// `WorkflowKind` and `Step` values (toNumber).

#include "analysis/AnalysisStatistics.h"
#include "analysis/CriteriaWidgets.h"
#include "analysis/DataAnalysisForm.h"
#include "analysis/PatchFilterProxyModels.h"
#include "analysis/QualityStandards.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

class DataAnalysisModel;
class DisplayQAReferenceInfo;
class QIODevice;
class TestChartInfo;
class MeasurementDetailModel;
class PatchGridScene;
class QAbstractItemModel;
class QLabel;
class StandardCriteria;
class Tolerance;

namespace KvCT {
class Patch;
}

class DataAnalysisView : public QWidget, public Ui::DataAnalysisForm {
  Q_OBJECT
  // 0 data-analysis report, 1 QA report; the QA report shows the ΔE row.
  Q_PROPERTY(int _reportMode READ reportMode WRITE setReportMode)
  // The patch grid's layout mode and its column or row count.
  Q_PROPERTY(int _gridMode READ gridMode WRITE setGridMode)
  Q_PROPERTY(int _gridCount READ gridCount WRITE setGridCount)

 public:
  explicit DataAnalysisView(DataAnalysisModel* model);
  ~DataAnalysisView() override;

  DataAnalysisModel* model() const { return _model; }
  int reportMode() const { return _reportMode; }
  void setReportMode(int mode);
  int gridMode() const { return _gridMode; }
  void setGridMode(int mode) { _gridMode = mode; }
  int gridCount() const { return _gridCount; }
  void setGridCount(int count) { _gridCount = count; }
  int deltaEType() const { return _deltaEType; }
  int isoStandard() const { return _isoStandard; }
  bool dataSetALoaded() const { return _dataSetALoaded; }
  bool dataSetBLoaded() const { return _dataSetBLoaded; }
  bool cmxfPair() const { return _cmxfPair; }
  bool resultsShown() const { return _resultsShown; }
  bool allPassed() const { return _allPassed; }
  bool deviceValuesUsable() const { return _deviceValuesUsable; }
  bool extraStatisticsShown() const { return _extraStatisticsShown; }
  bool secondDataSetShown() const { return _secondDataSetShown; }
  bool deltaEWarningPending() const { return _deltaEWarningPending; }
  double meanDeltaE() const { return _meanDeltaE; }
  double averageThreshold() const { return _averageThreshold; }
  double maximumThreshold() const { return _maximumThreshold; }
  QRectF gridRect() const { return _gridRect; }
  PatchGridScene* scene() const { return _scene; }
  QWidget* criteriaWidget() const { return _criteriaWidget; }
  const QualityStandards& standards() const { return _standards; }
  StandardCriteria* currentCriteria() const { return _currentCriteria; }
  // The statistics row slots' widgets: container, label, value, tolerance
  // and mark.
  struct RowWidgets {
    QWidget* container;
    QLabel *label, *value, *tolerance, *mark;
  };
  RowWidgets rowWidgets(int slot) const;

  // ---- life cycle and workflow kinds
  Q_INVOKABLE void setPageTitle(const QString& text);
  void setCriteriaSelector(QWidget* widget);
  Q_INVOKABLE void useDisplayQualityCriteria();
  Q_INVOKABLE void selectCriteriaForControlWedge();
  Q_INVOKABLE void resetDataSetLabel();
  Q_INVOKABLE void setSecondDataSetShown(bool shown);

  // ---- standards, choice boxes and buttons
  void updateButtonStates();
  void fillDeltaETypeChoices(bool japanColor);
  void fillIsoStandardChoices();
  bool isIdeAllianceWedge() const;
  bool isFograMediaWedge() const;
  static int deviceColorFamily(int colorSpace) { return QualityStandards::deviceColorFamily(colorSpace); }

  // ---- loading and acceptance
  void loadDataSetFile(const QString& fileName, int role);
  bool checkDataSetsAcceptable();
  static bool sameTargets(const QList<KvCT::Patch>& a, const QList<KvCT::Patch>& b);
  void updateCalibrationWarning();

  // ---- comparison and statistics
  bool canCompareDataSets(const QList<KvCT::Patch>& a, const QString& nameA, const QList<KvCT::Patch>& b,
                          const QString& nameB);
  void compareDataSets(QList<KvCT::Patch> a, QList<KvCT::Patch> b, int deviceFamily);
  int rowKind(int rowSlot) const;

 signals:
  void sgUpdateStats(MeasurementDetailModel* mdm, int deType);
  void sgSetCriteriaResult(bool pass);
  void sgClearCriteriaResult();
  void sgAnnotationsChanged();
  void sgWorkflowStepSetGreen(Step step, bool green);
  void sgAnimateUpdate(Step step);
  void sgUpdateDataSetAMetaInfo(const QString& info);
  void sgUpdateDataSetBMetaInfo(const QString& info);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgSetComboboxesEnabled(bool enabled);
  // The shown results are kept: a report written, or the check added to
  // the display's trend.
  void sgResultsKept();

 public slots:
  void onPrintDataAnalysisButtonPressed() {}
  void on__AnalyzeButton_clicked(bool clicked = false);
  void onDataSetADropped(const QString& fileName);
  void onDataSetBDropped(const QString& fileName);
  void onIlluminantChanged(int illuminant);
  void onObserverChanged(int observer);
  void onClearResults();
  void setWorkflowType(WorkflowKind workflowType);
  void showAnalyzeButton(bool show);
  void onPerformDataAnalysis();
  void onUpdateStats();
  void onLoadGridControl() {}
  void onSetDeltaEType(eDeltaEType deType, bool performAnalysis = false);
  void showDeltaEType();
  void on_btnSaveReport_clicked();
  void onShowDeltaEWarning();
  void onAverageDeltaEThresholdChanged(float val);
  void onMaxDeltaEThresholdChanged(float val);
  void onDeltaESelectionChanged(int index);
  void onIsoStandardSelectionChanged(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  AnalysisStatistics::Context statisticsContext() const;
  void fitGrid();
  void applyThresholds();
  bool japanWedge() const;
  bool proofWedge() const;
  // What a report or a trend entry may be made from: in display QA only a
  // check read whole, compared with its references; every other kind as
  // its results stand.
  bool checkReadWhole() const;
  // A check read whole that the display's trend does not hold yet.
  bool checkForTheTrend() const;
  void refuse(const QString& text);
  // The page's texts are translated in the context QWidget.
  static QString pageText(const char* text);
  // The print-QA control-wedge type, -1 none.
  static int wedgeType();

  int _deltaEType = 5;
  int _isoStandard = 0;
  DataAnalysisModel* _model = nullptr;
  bool _dataSetALoaded = false;
  bool _dataSetBLoaded = false;
  bool _cmxfPair = false;
  PatchGridScene* _scene = nullptr;
  QRectF _gridRect;
  int _gridCount = 4;
  QWidget* _criteriaWidget = nullptr;
  bool _extraStatisticsShown = false;
  bool _secondDataSetShown = false;
  bool _allPassed = true;
  int _reportMode = 0;
  int _gridMode = 0;
  bool _resultsShown = false;
  // The six standards and the two Japan Color proof standards, each with
  // its row map; the page's current standard is one of them.
  QualityStandards _standards;
  StandardCriteria* _currentCriteria = nullptr;
  ThresholdProxyModel _thresholdProxy;
  QString _notAvailableText;
  bool _deltaEWarningPending = false;
  double _meanDeltaE = 0.0;
  double _averageThreshold = 15.0;
  double _maximumThreshold = 50.0;
  QPixmap _passedIcon;
  QPixmap _failedIcon;
  bool _deviceValuesUsable = false;
  QString _referenceFileText;

  // ---- reports, trend file and quality-report export
  // (DataAnalysisViewReports.cpp); display QA, reference measurements and
  // the patch tooltip (DataAnalysisViewQA.cpp)
 public:
  // Prints the HTML of the open file into a landscape PDF at pdfPath; true
  // when the PDF was written. The HTML file itself is the caller's.
  static bool convertHtmlReportToPdf(QIODevice* file, const QString& pdfPath);
  // The report's illuminant name: one text for the whole program.
  QString& illuminantName() const;
  int observerAngle() const;

 public slots:
  void onSaveAsDataAnalysisButtonPressed();
  void onSaveAsQAReportButtonPressed();
  void on_btnAddToTrending_clicked();
  void on_btnIDEAlliance_clicked();
  void onDisplayQAMeasurements(const DisplayQAReferenceInfo& displayQAInfo);
  void onClearDisplayQAMeasurements();
  void onReferenceFileSelected(const QString& fileName);
  void onQAReferenceFileSelected(TestChartInfo* chart);
  void onPatchMouseHover(const QAbstractItemModel* model, int row);
  void onPatchMouseExit();

 private:
  void saveReport(bool qaReport);
};
