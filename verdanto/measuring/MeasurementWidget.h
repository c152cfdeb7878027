#pragma once
// The measuring step of the profiling, optimisation and verification
// workflows: a page panel with the measurement viewer (page 0), the handheld's
// calibration page (page 1) and the scanning table's set-up wizard (page 2).
// It measures nothing itself: it turns the instrument messages the viewer
// passes up into page changes, beeps and message boxes (dropping a message
// that repeats within 5 seconds), tells its pages whether they may act, and
// forwards the workflow page's calls to the viewer.

#include "MeasuredTestChartProvider.h"
#include "kvChartMeasurementGrid.h"
#include "kvContainerControl.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class MeasurementViewer;
class QeCalibration;
class QStackedWidget;
class TarvoConfiguration;
class Wallpaper;
class WizardStep;

class MeasurementWidget : public kvContainerControl, public MeasuredTestChartProvider {
  Q_OBJECT
 public:
  explicit MeasurementWidget(QWidget* parent = nullptr);
  ~MeasurementWidget() override;

  // ---- Events towards the workflow page; each raised only when set --------
  std::function<void()> Advance;
  std::function<void()> faked;
  std::function<void()> MeasurementUpdated;
  // Whether the embedding workflow is the main window's current one;
  // unanswered: false.
  std::function<bool()> myWorkflowActive;

  // The arrival time of a message; the current time unless a test sets it.
  std::function<QDateTime()> clock;

  // ---- Operations of the workflow page -------------------------------------
  // The workflow page this step is the step `index` of: a print started
  // from a later step brings the workflow back to it, as its Back does.
  void setWorkflowStep(WizardStep* workflow, qint64 index);
  int64_t getMeasurementCount() const;
  std::shared_ptr<kvChartMeasurementGrid> getTarget() override;
  bool MeasurementComplete();
  // Whether the step is the workflow's current one: only then does the
  // viewer take readings. Off: the step is left (for another step or
  // workflow), and a calibration left open ends (endCalibrationLeftOpen)
  // with the viewer off.
  void setMeasurementActive(bool active);
  // The workflow leaves the step (Home, another step or workflow, a print)
  // while its calibration page shows: the calibration ends as its Cancel
  // ends it, so that the step shows the viewer, which measures, when it is
  // shown again. Nothing happens on any other page.
  void endCalibrationLeftOpen();
  void setTarget(const std::shared_ptr<kvChartMeasurementGrid>& chart);
  // "All measurements will be discarded": the chart keeps none of them.
  void discardMeasurements();
  // Asked before the program quits: whether it may. Measurements that no
  // file keeps are asked about (save, leave, stay); with no one to ask
  // (`mayAsk` false, the session ending) they are left, and the log says so.
  bool mayQuit(bool mayAsk);
  // Asked before the step's chart is left for another (Back, Home, a new
  // print): unkept measurements are asked about as a quit asks; Stay keeps
  // them and answers false. Otherwise the chart keeps no reading, so a new
  // print of it is never shown another print's readings.
  bool leaveChart();
  // A print from a menu starts a new chart on the measuring step of the
  // workflow on screen, from whichever of its steps: readings that no file
  // keeps are asked about first; after Save... or Leave, or when a file
  // keeps them, the chart keeps none and the workflow shows the measuring
  // step. False when the user stays: nothing changes.
  static bool leaveChartsOnScreenForAPrint();

  // ---- Controls -------------------------------------------------------------------
  QStackedWidget* MeasurementStep() const { return measurementStep_; }
  MeasurementViewer* viewer() const { return viewer_; }
  QeCalibration* QeCalibrationWidget() const { return qeCalibrationWidget_; }
  Wallpaper* Wallpaper1() const { return wallpaper1_; }
  TarvoConfiguration* tarvoConfig() const { return tarvoConfig_; }

  // ---- Handlers ---------------------------------------------------------------------
  void MeasurementStep_Change();
  void viewer_DeviceMessage(int64_t message);
  bool viewer_isActive();
  void QeCalibrationWidget_Result(bool calibrated);
  void QeCalibrationWidget_cancelled();
  bool QeCalibrationWidget_getIsActive();
  void tarvoConfig_MeasurementReady();
  void tarvoConfig_cancelSetupCalled();
  bool tarvoConfig_isActive();

  // Shows a page of the panel (0 viewer, 1 calibration, 2 table set-up).
  void showPage(int page);

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutPages();
  bool workflowActive();
  // The repeat filter: records the message and answers whether it repeats
  // the one before within 5 seconds.
  bool isRepeat(int64_t message);
  // The viewer's question about unkept measurements: whether the user lets
  // them go (saved, or left); true when there is nothing to ask about.
  bool mayLetUnkeptGo();
  void alert(bool beep, const QString& text);

  QStackedWidget* measurementStep_ = nullptr;
  MeasurementViewer* viewer_ = nullptr;
  QWidget* calibrationPage_ = nullptr;  // the calibration page and the wallpaper beside it
  QeCalibration* qeCalibrationWidget_ = nullptr;
  Wallpaper* wallpaper1_ = nullptr;
  TarvoConfiguration* tarvoConfig_ = nullptr;
  // The workflow's last word (setMeasurementActive): its step is current.
  // Off, no page change switches the viewer on.
  bool stepCurrent_ = false;
  int64_t lastMessage = 0;
  std::optional<QDateTime> lastMessageTime;
  // Where the wrong-row box was last shown: the chart, its row and how many
  // readings it held. Wrong rows read on from there are told by the beep
  // alone, so a print that is not the chart gives one box, not one a scan.
  struct WrongRowTold {
    std::weak_ptr<kvChartMeasurementGrid> chart;
    int64_t row = -1;
    int64_t readings = -1;
  };
  std::optional<WrongRowTold> wrongRowTold_;
  // True where the box was shown for this run of wrong rows already.
  bool toldOfThisWrongRun();
  // Back step by step from a later step of the workflow to this one.
  void showAgainForANewPrint();
  WizardStep* workflow_ = nullptr;
  qint64 workflowStep_ = -1;
};
