#pragma once
// The page of the measuring step on which a chart is measured: a header band
// (chart name, page, strip and pass numbers, page buttons, the handheld's
// two-pass status), the measuring canvas between two page shadows and the
// instrument panel. The viewer keeps no state of its own: the page, row,
// pass and pass count live in the canvas and the chart, the viewer mirrors
// them and passes the canvas's messages and questions up to its host.
//
// The operations are grouped in files: layout, relaying and the clearing
// commands (MeasurementViewer.cpp), CxF3 load and save
// (MeasurementViewerFiles.cpp) and the simulated measurements
// (MeasurementViewerDebug.cpp).

#include "MeasuredTestChartProvider.h"
#include "kvChartMeasurementGrid.h"
#include "kvContainerControl.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class MeasurementChart;
class QLabel;
class QPushButton;
class QWidget;
class TheDeviceSelection;
class ZaDav2Status;
class kvLabel;
class kvPopupMenu;
class kvPushButton;
class kvSmallButton;
class pageShadow;

class MeasurementViewer : public kvContainerControl, public MeasuredTestChartProvider {
  Q_OBJECT
 public:
  explicit MeasurementViewer(QWidget* parent = nullptr);
  ~MeasurementViewer() override;

  // ---- Events towards the host; each raised only when set -----------------
  std::function<void(int64_t message)> DeviceMessage;
  std::function<void()> faked;
  // Unanswered: false.
  std::function<bool()> isActive;
  std::function<void()> MeasurementUpdated;

  // ---- Controls ---------------------------------------------------------------
  pageShadow* measurementPageShadow() const { return measurementPageShadow_; }
  QWidget* Rectangle1() const { return rectangle1_; }
  ZaDav2Status* ZaDav2Status1() const { return zaDav2Status1_; }
  kvLabel* targetName() const { return targetName_; }
  kvSmallButton* NextPage() const { return nextPage_; }
  kvSmallButton* PreviousPage() const { return previousPage_; }
  kvLabel* StripNumber() const { return stripNumber_; }
  kvLabel* PageNumber() const { return pageNumber_; }
  kvLabel* Label1() const { return label1_; }
  kvPopupMenu* NumberOfAveragingPasses() const { return numberOfAveragingPasses_; }
  kvLabel* PassNumber() const { return passNumber_; }
  kvPushButton* fakeMeasurementButton() const { return fakeMeasurementButton_; }
  TheDeviceSelection* DevControl() const { return devControl_; }
  MeasurementChart* MeasureDisplay() const { return measureDisplay_; }
  QPushButton* PB_DebugFindWorstPatch() const { return pbDebugFindWorstPatch_; }
  pageShadow* measurementPageShadow1() const { return measurementPageShadow1_; }
  kvPushButton* LoadCxFButton() const { return loadCxFButton_; }
  kvPushButton* SaveCxFButton() const { return saveCxFButton_; }

  // ---- Handlers of the controls' events ----------------------------------------
  void MeasureDisplay_pageNumberChanged(int64_t pageNumber, int64_t pageCount);
  void MeasureDisplay_DeviceMessage(int64_t message);
  void MeasureDisplay_RowSelected(int64_t row);
  void MeasureDisplay_patchSelected(const kvMeasuredPatchPtr& patch);
  bool MeasureDisplay_isActive();
  void MeasureDisplay_pageMeasureComplete();
  void MeasureDisplay_averagingIndexChanged(int64_t index);
  void DevControl_QeCalibrationCalled();
  bool DevControl_conditionChosen(qint64 condition);
  // The condition of the measurements the chart holds; -1 without any.
  qint64 heldMeasurementCondition() const;
  static QString conditionChartKey(const kvChartMeasurementGrid& chart);
  void DevControl_tarvoSetupCalled();
  void DevControl_CancelCalled();
  void DevControl_EnableMenuItems();
  void NextPage_Action();
  void PreviousPage_Action();
  bool StripNumber_MouseDown();
  void StripNumber_MouseUp();
  void NumberOfAveragingPasses_Open();
  void NumberOfAveragingPasses_Change();
  void fakeMeasurementButton_Initialization();
  void fakeMeasurementButton_Action();
  void PB_DebugFindWorstPatch_Open();
  void PB_DebugFindWorstPatch_Action();
  void LoadCxFButton_Initialization();
  void LoadCxFButton_Action();
  void SaveCxFButton_Initialization();
  void SaveCxFButton_Action();
  // Save...: true once a file holds the chart's measurements, false when the
  // user cancels or the file cannot be written (the user is told why).
  bool saveMeasurements();

  // ---- Menu commands -------------------------------------------------------------
  void AddMenuHandlers();
  bool _InstrumentClearAllMeasurements_Action();
  bool _InstrumentClearPage_Action();

  // ---- Operations ---------------------------------------------------------------
  void fakeMeasurements();
  int64_t getAveragingIndex() const;
  // The patches holding a measured value in the current pass; 0 without a chart.
  int64_t getMeasurementCount() const;
  std::shared_ptr<kvChartMeasurementGrid> getTarget() override;
  void measureQeTarvoChart();
  bool measurementComplete();
  // Switched on (the workflow shown again, its measuring page back on
  // screen), the instrument is set to the chart's own condition and asked
  // for the row due: a chart never mixes conditions.
  void setActive(bool active);
  void setAveragingIndex(int64_t index);
  void setTarget(const std::shared_ptr<kvChartMeasurementGrid>& chart);
  void updateAfterCalibration() {}
  // The chart's measurements gone, as "All measurements will be discarded"
  // promises: every pass, the imported state and Save... with them. The
  // handheld is asked for no row: the step is being left.
  void discardMeasurements();
  // Whether the chart holds measurements that no file keeps: measured since
  // it was last saved or loaded, or never saved.
  bool holdsUnkeptReadings();
  // The chart's readings as they stand are kept: a file or a profile built
  // from them holds them.
  void markKept();
  // The one question over readings that no file keeps (Save... where the
  // step offers it, Leave, Stay), asked by every way that would drop them:
  // whether the user lets them go (saved, or left); true when there is
  // nothing to ask about.
  bool mayLetUnkeptGo();

  // The workflow page the viewer sits in ("ProfileWidget", "OptimizeWidget",
  // "VerifyWidget"), the nearest of them above the file buttons; empty when
  // there is none.
  QString workflowKind() const;
  // The measurement folder's name for that kind, empty for none.
  static QString measurementFolderName(const QString& kind);
  // What a save proposes: "<base> M<condition>.cxf", with the export prefix
  // for the profiling program's flavour.
  static QString defaultSaveName(const QString& base, int64_t condition, bool ondranaFlavour);
  // The file a save writes for the chosen path: ".cxf" appended unless the
  // name already ends in it (any case).
  static QString saveTarget(const QString& chosen);

 protected:
  void Open() override;
  void Close();
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The condition the chart is measured under: that of the readings it
  // holds, else its aims', the one the user chose for it, the one it was
  // given when shown or the one its name gives; the instrument panel is set
  // to it where the instrument offers it.
  void takeTheChartsCondition(const kvChartMeasurementGrid& chart);
  void createControls();
  void layoutControls();
  void wireCanvas();
  bool clearFromMenu(bool wholeChart);
  // Creates the measurement folder of the workflow when missing; empty when
  // there is no kind, no documents folder or it cannot be made.
  QString measurementFolder() const;

  pageShadow* measurementPageShadow_ = nullptr;
  QWidget* rectangle1_ = nullptr;
  ZaDav2Status* zaDav2Status1_ = nullptr;
  kvLabel* targetName_ = nullptr;
  kvSmallButton* nextPage_ = nullptr;
  kvSmallButton* previousPage_ = nullptr;
  kvLabel* stripNumber_ = nullptr;
  kvLabel* pageNumber_ = nullptr;
  kvLabel* label1_ = nullptr;
  kvPopupMenu* numberOfAveragingPasses_ = nullptr;
  kvLabel* passNumber_ = nullptr;
  kvPushButton* fakeMeasurementButton_ = nullptr;
  TheDeviceSelection* devControl_ = nullptr;
  // The condition the user chose for the chart of that name and layout: the
  // same chart given again (Back, then Next) is measured under it again.
  qint64 chosenCondition_ = -1;
  QString chosenConditionChart_;
  // The condition the chart on display was given when shown (its
  // instrument's, its name's or the user's): it is measured under it from
  // its first row, whatever another workflow left on the instrument.
  std::weak_ptr<const kvChartMeasurementGrid> givenChart_;
  qint64 givenCondition_ = -1;
  MeasurementChart* measureDisplay_ = nullptr;
  QPushButton* pbDebugFindWorstPatch_ = nullptr;
  pageShadow* measurementPageShadow1_ = nullptr;
  kvPushButton* loadCxFButton_ = nullptr;
  kvPushButton* saveCxFButton_ = nullptr;
  bool stripPressed_ = false;
  bool closed_ = false;
  // The chart and its readings as the last file saved or loaded holds them.
  std::weak_ptr<kvChartMeasurementGrid> keptChart_;
  QVector<double> keptReadings_;
};
