#pragma once
// The averaging page: measurement files of one chart are loaded and one is
// ticked as the reference (Select), each other file is compared with it patch
// by patch (Compare), and the average of all files is saved as a CxF3 file
// and can be handed to the profiling workflow's build settings (Average).
// Each loaded file is one list row whose tag is the chart read from it; the
// average is built in the reference file's own chart, one averaging pass per
// file.

#include "AverageCalculator.h"
#include "RefreshingPanel.h"
#include "WizardStep.h"
#include "kvChartMeasurementGrid.h"
#include "kvContainerControl.h"

#include <QStringList>
#include <QVector>

#include <functional>

class AveragePatchCanvas;
class QFrame;
class QLabel;
class QScrollBar;
class WizardTracker;
class kvListBox;
class kvPopupMenu;
class kvPushButton;
class kvSmallButton;

namespace Utilities {
class CxF3ImportDialogs;
}

class AverageWidget : public kvContainerControl, public WizardStep, public Notification {
  Q_OBJECT
 public:
  explicit AverageWidget(QWidget* parent = nullptr);
  ~AverageWidget() override;

  // ---- What the page asks of the user and of the main window; tests
  // replace these.
  struct OpenRequest {
    QString folder, title, prompt, filter;
  };
  struct SaveRequest {
    QString folder, suggestedName, title, prompt, filter;
  };
  // The chosen files in the dialog's order; none when cancelled.
  static std::function<QStringList(const OpenRequest&)> chooseFilesToOpen;
  // The chosen file; empty when cancelled.
  static std::function<QString(const SaveRequest&)> chooseSaveFile;
  // A plain modal message box.
  static std::function<void(const QString& message)> showMessage;
  // A modal question with Cancel and an action button of that caption; true
  // for the action.
  static std::function<bool(const QString& message, const QString& actionCaption)> askToContinue;
  // The CxF3 reader's questions; none: the program's message boxes.
  static Utilities::CxF3ImportDialogs* importDialogs;
  // The main window's workflow panel (none while there is no main window),
  // and the choice of the workflow at an index of its navigation bar.
  static std::function<WizardTracker*()> workflowPanel;
  static std::function<void(qint64 index)> selectWorkflow;

  // ---- WizardStep
  bool canStepBack() override { return getSubStepIndex() > 0; }
  bool canStepBeginning() override { return true; }
  bool canStepEnd() override { return true; }
  bool canStepForward() override;
  qint64 getSubStepIndex() override { return subStepPanel_->Value(); }
  void setSubStepIndex(qint64 index) override;
  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  void setWorkflowActiveState(bool active) override { isActive = active; }

  // ---- Notification
  void Notify() override;

  // ---- Page state
  bool isActive = false;
  QVector<kvMeasuredPatchPtr> PatchesToDisplay;
  qint64 PatchIDToShow = -1;
  kvChartMeasurementGridPtr ReferenceGrid;
  // The statistics of the comparison on show.
  AverageCalculator::Summary lastSummary;
  // The last average saved on this visit of the Average panel, held apart
  // from the reference chart; what Go to Profiling hands over.
  kvChartMeasurementGridPtr averagedChart() const { return averagedCopy_; }

  static QString kLAB(const QString& language = QString());

  // ---- Controls
  RefreshingPanel* subStepPanel() const { return subStepPanel_; }
  kvListBox* FilesToAverageList() const { return filesToAverageList_; }
  QLabel* stSelectDirections() const { return stSelectDirections_; }
  kvSmallButton* addFile() const { return addFile_; }
  kvSmallButton* removeFile() const { return removeFile_; }
  QLabel* stReference() const { return stReference_; }
  QLabel* ReferenceFileName() const { return referenceFileName_; }
  QLabel* stComparison() const { return stComparison_; }
  kvPopupMenu* CompareList() const { return compareList_; }
  QFrame* Separator1() const { return separator1_; }
  kvPushButton* removeFromCompareList() const { return removeFromCompareList_; }
  kvPopupMenu* DeltaEMethod() const { return deltaEMethod_; }
  QFrame* DeltaESummaryBackground() const { return deltaESummaryBackground_; }
  QLabel* stAvgE() const { return stAvgE_; }
  QLabel* stMeasured() const { return stMeasured_; }
  QLabel* stAvgPatches() const { return stAvgPatches_; }
  QLabel* AverageDEValues() const { return averageDEValues_; }
  QLabel* stStDevE() const { return stStDevE_; }
  QLabel* stStDevPatches() const { return stStDevPatches_; }
  QLabel* StandardDeviationValues() const { return standardDeviationValues_; }
  QLabel* stMaxE() const { return stMaxE_; }
  QLabel* stMaxPatches() const { return stMaxPatches_; }
  QLabel* MaxDEValues() const { return maxDEValues_; }
  // How many patches the statistics are taken over, of the places compared.
  QLabel* PatchesCompared() const { return patchesCompared_; }
  QLabel* stSaveDirections() const { return stSaveDirections_; }
  kvListBox* FilesToSave() const { return filesToSave_; }
  kvPushButton* AverageAndSave() const { return averageAndSave_; }
  QLabel* stIndividualPatchTitles() const { return stIndividualPatchTitles_; }
  kvPushButton* GoToProfiling() const { return goToProfiling_; }
  AveragePatchCanvas* DisplayPatchesCanvas() const { return displayPatchesCanvas_; }
  QLabel* stLAB() const { return stLAB_; }
  QScrollBar* ScrollDisplayPatchCanvas() const { return scrollDisplayPatchCanvas_; }
  AveragePatchCanvas* IndividualPatchSample() const { return individualPatchSample_; }
  QLabel* IndividualPatchDetails_Ref(int index) const;
  QLabel* IndividualPatchDetails_Sample(int index) const;
  QLabel* IndividualPatchDetails_Delta() const { return individualPatchDetails_Delta_; }

  // ---- Handlers
  void subStepPanel_Change();
  void addFile_Open();
  void addFile_Action();
  void removeFile_Open();
  void removeFile_Action();
  void FilesToAverageList_Change();
  bool FilesToAverageList_CellClick(int row, int column, int x, int y);
  void CompareList_Open();
  void CompareList_Change();
  void removeFromCompareList_Initialization();
  void removeFromCompareList_Action();
  void DeltaEMethod_Open();
  void DeltaEMethod_Change();
  bool FilesToSave_CellClick(int row, int column, int x, int y);
  void AverageAndSave_Initialization();
  void AverageAndSave_Action();
  void GoToProfiling_Initialization();
  void GoToProfiling_Action();
  void DisplayPatchesCanvas_Paint(QPainter& g);
  void DisplayPatchesCanvas_MouseMove(int x, int y);
  void DisplayPatchesCanvas_MouseExit();
  void ScrollDisplayPatchCanvas_ValueChanged();
  void IndividualPatchSample_Paint(QPainter& g);

  // Ranks the comparison, flags its worst patches, fills the statistics and
  // resets the patch view.
  void DisplayDeltaAverages();
  // Adds the files as rows, in order; a file the reader rejects adds none.
  void addFiles(const QStringList& files);
  // Appends the row of a chart read from a file: unticked, the chart as tag.
  void addChartRow(const QString& name, const kvChartMeasurementGridPtr& grid);
  // Averages every loaded file into the reference chart and writes it; false
  // (with the message shown) when the file cannot be written.
  bool averageAndWrite(const QString& target);
  // The rows of patches in the patch view: ceil(n / 33).
  int patchRows() const;
  // The chart of a list row (its tag); none for a row without one.
  static kvChartMeasurementGridPtr rowChart(kvListBox* list, int row);

 protected:
  void Open() override;

 private:
  void CreateControls();
  void clearPatchDetails();
  void setStatistics(const AverageCalculator::Summary& s);

  RefreshingPanel* subStepPanel_ = nullptr;
  kvListBox* filesToAverageList_ = nullptr;
  QLabel* stSelectDirections_ = nullptr;
  kvSmallButton* addFile_ = nullptr;
  kvSmallButton* removeFile_ = nullptr;
  QLabel* stReference_ = nullptr;
  QLabel* referenceFileName_ = nullptr;
  QLabel* stComparison_ = nullptr;
  kvPopupMenu* compareList_ = nullptr;
  QFrame* separator1_ = nullptr;
  kvPushButton* removeFromCompareList_ = nullptr;
  kvPopupMenu* deltaEMethod_ = nullptr;
  QFrame* deltaESummaryBackground_ = nullptr;
  QLabel* stAvgE_ = nullptr;
  QLabel* stMeasured_ = nullptr;
  QLabel* stAvgPatches_ = nullptr;
  QLabel* averageDEValues_ = nullptr;
  QLabel* stStDevE_ = nullptr;
  QLabel* stStDevPatches_ = nullptr;
  QLabel* standardDeviationValues_ = nullptr;
  QLabel* stMaxE_ = nullptr;
  QLabel* stMaxPatches_ = nullptr;
  QLabel* maxDEValues_ = nullptr;
  QLabel* patchesCompared_ = nullptr;
  QLabel* stSaveDirections_ = nullptr;
  kvListBox* filesToSave_ = nullptr;
  kvPushButton* averageAndSave_ = nullptr;
  QLabel* stIndividualPatchTitles_ = nullptr;
  kvPushButton* goToProfiling_ = nullptr;
  AveragePatchCanvas* displayPatchesCanvas_ = nullptr;
  QLabel* stLAB_ = nullptr;
  QScrollBar* scrollDisplayPatchCanvas_ = nullptr;
  AveragePatchCanvas* individualPatchSample_ = nullptr;
  QLabel* individualPatchDetails_Ref_[3] = {nullptr, nullptr, nullptr};
  QLabel* individualPatchDetails_Sample_[3] = {nullptr, nullptr, nullptr};
  QLabel* individualPatchDetails_Delta_ = nullptr;
  kvChartMeasurementGridPtr averagedCopy_;
};
