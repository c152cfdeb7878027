#pragma once
// The measurement page of the automatic scanning table: the table's arm
// carries the handheld over a printed chart. One page is measured as
// Measure, (calibration), (spot mode), layout, three corner positions taught
// with the arm, scanning mode, corner check, the rows one by one, page done.
// Each row is filed into the chart's patches of the current page; rows far
// from the chart's estimated colours ask once whether the right chart lies
// on the table. The later generations derive from this view.

#include "instruments/DeviceController.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/TableRows.h"

#include <string>
#include <vector>

class DeviceStatusControlBase;
class QeTarvoInstructions;
class QeTarvoPatchGridScene;

namespace KvCT {
class Patch;
}

namespace KorvelDevice {
class QeTarvoDeviceController;
}

class QeTarvoMeasurementView : public MeasurementViewBase, public KorvelDevice::IDeviceControllerListener {
  Q_OBJECT
 public:
  // Without a status panel the first generation's own is made.
  explicit QeTarvoMeasurementView(MeasurementModel* model, DeviceStatusControlBase* statusPanel = nullptr);
  ~QeTarvoMeasurementView() override;

  // ---- The controller's callbacks
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* controller) override;
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController* controller, bool byButton, int code) override;
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}

  // ---- The sequence
  virtual void updateModeButtons(KorvelDevice::DeviceController* controller);
  virtual void setMeasurementMode(int mode);
  virtual void setupModeControls();
  virtual void startMeasuring(const std::string& deviceIdentifier);
  virtual void showDeviceReady(KorvelDevice::DeviceController* controller);
  virtual void startReadingRows(KorvelDevice::QeTarvoDeviceController* controller);

  // 0 filed, 1 error (logged, the message on _messageLabel), 2 the colours
  // differ too much from the chart. Only 0 files the row: the chart keeps
  // its readings as they were otherwise. Colours accepted by the user are
  // filed without the comparison.
  int processMeasurementsReceived(const std::vector<KorvelDevice::Measurement>& measurements,
                                  bool coloursAccepted = false);
  // ΔE*ab of the patch's first reading against the L*a*b* its target would
  // print; 0 for five to eight inks; -1 on failure (logged). Also the film
  // table page's check.
  static double getTarget2MeasurementDeltaE(KvCT::Patch& patch);
  // Asks at most once per measurement; true to go on.
  bool confirmWrongChart();
  void showMeasuringRow();
  void showReadyToMeasure(KorvelDevice::DeviceController* controller);
  void showDeviceNotConnected();
  void finishPage(KorvelDevice::QeTarvoDeviceController* controller);
  void restartAtReady(KorvelDevice::QeTarvoDeviceController* controller);
  QString readyText() const;
  // Shown again over pages read (hidden, the page went back to page 1): the
  // page in view is the first one not read whole, the one the table reads
  // next.
  void showThePageMeasuringGoesOn();

  bool cancelRequested() const { return cancelRequested_; }
  bool wrongChartConfirmed() const { return wrongChartConfirmed_; }
  QeTarvoPatchGridScene* tableScene() const;
  QeTarvoInstructions* instructions() const { return instructions_; }

  // The controller the page listens to, null when there is none.
  virtual KorvelDevice::QeTarvoDeviceController* tableController() const;
  void attachToController() override;
  void detachFromController() override;

 public slots:
  void onUpdateView() override;
  void on_numberOfMeasurementPerPatch_dataChanged(float value) override;
  void on_lowResolutionTestChartCheckBox_toggled(bool checked) override;
  void on_measureButton_clicked() override;
  void on_cancelButton_clicked() override;
  void on_dualSpotMode_clicked() override {}
  void on_spotMode_clicked() override;
  void on_singleScan_clicked() override;
  void on_dualScan_clicked() override;
  void onMeasureButtonFromInstructions();
  void onShowErrorDialog();

 protected:
  void showEvent(QShowEvent* event) override;

  // The corner check of step 4 with the gap added to the patch width.
  void checkCorners(KorvelDevice::QeTarvoDeviceController* controller, double gap);
  // Steps 101 to 103: the page's patches drawn for the first, the marker of
  // the corner shown and the instruction.
  void showCornerStep(int corner, const QString& text);
  // Step handling shared by every generation after its own part.
  void handleCommonStep(KorvelDevice::DeviceController* controller, KorvelDevice::DeviceControllerStep step);
  void setIdleControls(bool idle);
  // The chart's mode with the controls of a spot or a scanning mode.
  void applyMeasurementMode(int mode, bool spot);
  // The mode a radio was clicked for. A chart is read under one set of
  // conditions: over readings the mode would not read alike, the one
  // question first; Yes keeps them and the mode they were read in, No lets
  // them go and the chart is read afresh in the mode chosen.
  void chooseMeasurementMode(int mode);
  // Whether the two modes read the same conditions; on the first and second
  // generations only the dual modes read M0, M1 and M2 together.
  virtual bool readsTheSameConditions(int mode, int other) const;
  void checkModeRadio(int mode);
  void setAveragingVisible(bool visible);
  void setPatchDoubleClick(bool enabled);
  // The main frame leaves its patch detail page.
  void leaveDetailPage();
  // The first and second generation's table.
  static KorvelDevice::QeTarvoDeviceController* firstTableController();
  static std::string firstTableIdentifier();

 private:
  QeTarvoInstructions* instructions_ = nullptr;
  bool cancelRequested_ = false;
  // What the page says of the rows a stop kept whenever the table is ready
  // again, while they are what the chart holds.
  TableRows::KeptRows kept_;
  bool wrongChartConfirmed_ = false;
  // The controller the listener part was added to.
  KorvelDevice::DeviceController* listenedTo_ = nullptr;
};
