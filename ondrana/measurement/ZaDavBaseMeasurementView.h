#pragma once
// The measurement page of the handheld spectrophotometer, common to its three
// generations: the controller's steps turned into the page's state, the
// measuring mode, the instrument calibration, the instrument's errors in its
// own words, and the checks and filing of received rows and spots. Each
// generation supplies its status panel and calibration page and checks and
// stores one scanned row.

#include "core/Patch.h"
#include "measurement/MeasurementViewBase.h"
#include "instruments/ZaDavDeviceController.h"

#include <QColor>
#include <QList>

#include <string>
#include <vector>

class DeviceBaseCalibration;

namespace KvCT {
class MeasuredColor;
}

class ZaDavBaseMeasurementView : public MeasurementViewBase, public KorvelDevice::ZaDavDeviceControllerListener {
  Q_OBJECT
 public:
  using DeviceController = KorvelDevice::DeviceController;
  using Measurements = std::vector<KorvelDevice::Measurement>;

  ZaDavBaseMeasurementView(MeasurementModel* model, DeviceStatusControlBase* statusPanel,
                           DeviceBaseCalibration* calibration, QWidget* parent = nullptr);
  ~ZaDavBaseMeasurementView() override;

  void attachToController() override;
  void detachFromController() override;

  // ---- The controller's callbacks
  void deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) override;
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& measurements) override = 0;
  void deviceControllerDidBeginCalibration(DeviceController* controller) override;
  void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) override;
  void deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) override;
  void deviceControllerModeChanged(DeviceController* controller, const std::string& mode) override;
  void deviceControllerError(DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(DeviceController*, const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(DeviceController*) override {}

  // ---- Page and mode
  virtual void setupDeviceControls();
  void connectSignals();
  virtual void showMeasurementModeButtons(int mode);
  // The instrument mode of the chart's measurement mode; for another chart
  // mode single scan is checked and the text is empty.
  virtual std::string desiredMode();
  static bool isSpotMode(const std::string& mode);
  static bool isScanMode(const std::string& mode);
  virtual void applyMeasurementModeToDevice();
  // True for the instrument's diagnostic codes 28, 62 and 65.
  virtual bool handleHardwareError(int code, DeviceController* controller);

  // ---- Rows, spots and their filing
  // The selected row counted over all pages, from 1.
  int currentRowNumber() const;
  // The row to scan as the page names it: its number on its page, with the
  // page on a chart of more than one ("9 on page 2").
  QString rowToScan() const;
  // A, B, ... Z, then 2A, 2B, ...
  static QString columnLabel(int columnIndex);
  static bool isM0M2LightnessConsistent(const KvCT::MeasuredColor& measured);
  bool updatePatchWithMeasurement(const KvCT::MeasuredColor& measured, int page, int rowIndex, int columnIndex);
  bool processMeasurementReceived(DeviceController* controller, const Measurements& measurements);
  virtual bool processMeasurementsReceivedPerRow(const Measurements& measurements) = 0;
  bool processMeasurementReceivedPerSpot(const Measurements& measurements);
  // The patches the chart has on the row (0-based, current page); the
  // chart's columns when it places none there.
  int expectedRowPatchCount(int rowIndex) const;
  bool checkRowPatchCount(const Measurements& measurements);
  // One measured colour per reading, in order; false at the first that
  // cannot be converted (it stays appended), with an error line.
  static bool convertMeasurements(const Measurements& measurements, QList<KvCT::MeasuredColor>& measuredColors);
  // The targets from `firstColumn` on (a short row stored into its last
  // columns is compared with the patches there).
  bool getReferenceAndMeasuredQColors(const QList<KvCT::MeasuredColor>& measuredColors, int rowIndex,
                                      QList<QColor>& referenceColors, QList<QColor>& measuredQColors,
                                      int firstColumn = 0);
  // The same for any patch list: each reading's sRGB colour, and the target
  // of the patch at (page, row, firstColumn + i), else `missingReference`
  // while inside the row's columns. False, with an error line, at the first
  // colour that cannot be converted.
  static bool rowReferenceAndMeasuredColors(const QList<KvCT::Patch>& patches, bool targets, int columns, int page,
                                            int row, int firstColumn, const QColor& missingReference,
                                            const QList<KvCT::MeasuredColor>& measuredColors,
                                            QList<QColor>& referenceColors, QList<QColor>& measuredQColors);
  void selectFirstPatchIfCalibrated(DeviceController* controller);
  // The first row (a patch in spot mode) the chart holds no reading of,
  // on its page: a chart measured in part, reopened or shown again, goes
  // on where its readings end. The first row of a chart without readings.
  // No row or patch stays asked for over the file's readings: the
  // instrument's next set-up asks for the first one they lack, if any.
  void afterAFileLoaded(bool averaged) override;
  void selectWhereMeasuringGoesOn();
  virtual bool acceptsController(DeviceController* controller);
  // 1 success, 2 failed, 3 wrong row: the instrument's indicator.
  virtual void signalMeasurementResult(int result);
  virtual QColor defaultReferenceColor() = 0;
  virtual void onControllerReady(DeviceController* controller) = 0;
  bool hasTargetColors() const;
  // Pauses, then plays the user's alert sound once.
  virtual void beepAfter(unsigned milliseconds);
  virtual KorvelDevice::ZaDavDeviceController* deviceController();

  // Cancel stops the run: the page takes no reading until a row (a patch
  // in spot modes) is picked in the chart again; the readings stored so far
  // stay.
  bool isMeasuringCancelled() const { return measuringCancelled_; }

  bool isCalibrating() const { return calibrating_; }
  bool isDeviceReady() const { return deviceReady_; }
  bool hardwareErrorShown() const { return hardwareErrorShown_; }
  bool focusTrackingConnected() const { return focusConnected_; }
  DeviceController* registeredController() const { return registered_; }

 signals:
  void sgDeviceCalibrationChanged(bool calStatus);

 public slots:
  void on_lowResolutionTestChartCheckBox_toggled(bool on) override;
  void on_calibrateButton_clicked() override;
  void on_cancelButton_clicked() override;
  QString decodeError(int responseCode) override;
  void on_spotMode_clicked() override;
  void on_dualScan_clicked() override;
  void on_singleScan_clicked() override;
  void on_scanModeM3_clicked() override;
  void on_spotModeM3_clicked() override;
  virtual void onColorPatchSelected(int rowIndex, int columnIndex);
  void onCalibrateDevice();
  void onFocusChanged(QWidget* oldWidget, QWidget* newWidget);
  void onDeviceCalibrationChanged(bool calibrationStatus);
  void deviceBecameOffline();
  virtual void deviceBecameOnline(DeviceController* controller);
  virtual void handleDeviceMeasurementMode(int desiredMode);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // In Basic Printer Profiling a spot chart is measured in single scan.
  void singleScanInBasicProfiling();
  // Registers the listener with the controller, once.
  void registerWith(DeviceController* controller);
  void unregister();
  // Restores the wait cursor of a running calibration.
  void endCalibrationCursor();
  // The one place the main frame's patch viewer is closed from.
  static void closeDetailPage();

  // ---- What the generations share around a stored row or spot
  // The current workflow measures a reference chart read from a Tessvane
  // XML file (its rows bring one reading more than the chart has).
  static bool referenceFromXml();
  // The readings of a row in the order the order check found (0 same, 1
  // reversed, 2 and 3 the same with an extra reading in front) into the
  // row's columns from `firstColumn` on; false at the first that fails.
  bool storeRowReadings(const QList<KvCT::MeasuredColor>& colours, int order, int referenceCount, int rowIndex,
                        int firstColumn);
  // The order check of a row's readings against its targets from
  // `firstColumn` on: -1 when the colours cannot be built (the failed
  // indicator sent), 4 when they match no order (message and alert; the
  // caller sends the wrong-row indicator), else the order 0 to 3.
  int checkRowOrder(const QList<KvCT::MeasuredColor>& colours, int rowIndex, int firstColumn, int& referenceCount);
  // A row whose processing raised: message, alert, the failed indicator.
  void refuseInvalidRow();
  // After a stored reading: the alert once, then the next row or patch, the
  // next page, or the chart completed (serial number, finished, step 8
  // green, the confirmation); false when the chart was not completed.
  bool advanceAfterReading(DeviceController* controller);
  // After the last row or patch of page `completed` of `pages`: the next
  // page shown from its first row or patch, the completed page announced.
  void turnToNextPage(int completed, int pages);
  // Before a mode change throws measured data away: the one question over
  // readings no file keeps. True when they went (the user let them go, or a
  // file keeps them): the chart's measurements are cleared and the chart is
  // shown from its first row again; false keeps them and the mode.
  bool confirmClearingMeasurements();
  // A reading that arrives after Cancel: not stored, the instrument told
  // it failed, the page says why; false while the page measures.
  bool refusedAfterCancel();
  // What a generation resets on its instrument when the run is cancelled.
  virtual void resetInstrumentAfterCancel() {}
  // What a generation tells its instrument when the user picks the row to
  // go on from after Cancel, so that the next scan is taken there.
  virtual void prepareRowAfterCancel() {}
  // Cancel is offered while the page would store the next reading.
  void updateCancelButton();
  // What the page says after Cancel: how much of the chart it keeps.
  QString cancelledText() const;
  // The settings that switch precision calibration (default on) and the
  // lamp-restore simulation (default off) on when the instrument connects.
  static bool precisionCalibrationWanted();
  static bool lampRestoreWanted();

  bool calibrating_ = false;
  bool focusConnected_ = false;
  bool hardwareErrorShown_ = false;
  // Set while the instrument is connected; the calibrate button follows it
  // after an error.
  bool deviceReady_ = false;
  bool measuringCancelled_ = false;

 private:
  DeviceController* registered_ = nullptr;
  bool waitCursor_ = false;
};
