#pragma once
// The calibrator that runs the DDC library's adjustment on the controller's
// worker thread: the monitor's own interface first where it reports a
// monitor, otherwise discovery and adjustment over DDC/CI at the display's
// screen. The outcome goes into the options' DDC-failed flag and out as
// sgFinished.

#include "displayhardware/DorraDDCCalibratorThread.h"

class Cncs_EizoIF_base;
class QuillonDDCWrapper;

class QuillonDDCCalibratorThread : public DorraDDCCalibratorThread {
  Q_OBJECT

 public:
  QuillonDDCCalibratorThread(DisplayProfileOptionsInfo* options, BaseDisplayController* controller,
                             Cncs_EizoIF_base* monitorInterface, QObject* parent = nullptr);

  // What the next run works with; the wrapper is not owned.
  virtual void init(QuillonDDCWrapper* wrapper, bool useMonitorInterface, qint16 monitorIndex, double luminance,
                    double whiteX, double whiteY);

 signals:
  // The instrument is not on the monitor being adjusted.
  void sgDeviceOffScreen();

 public slots:
  void onPerformDDCCalibration();

 private:
  void judgeResult();

  QuillonDDCWrapper* wrapper_ = nullptr;
  Cncs_EizoIF_base* monitorInterface_;
  int monitorIndex_ = 0;
  double luminance_ = 0.0;
  double whiteX_ = -1.0;
  double whiteY_ = -1.0;
};
