#pragma once
// The full-screen host of one measuring run as the pages that start a run
// see it: they show it on a screen, hand it the dispilot's calibration
// result and hear when the run ends. The host itself
// (FullScreenStackedWidget), which makes and chains the run's pages, stands
// above the pages with the frame.

#include "display/DisplayMeasurementModel.h"

#include <QStackedWidget>

class FullScreenHost : public QStackedWidget, public DisplayMeasurementHost {
  Q_OBJECT

 public:
  using QStackedWidget::QStackedWidget;

  // Starts a run on the screen of the main window (else the screen at the
  // index, else the primary screen). A host already shown starts over.
  virtual void showOnScreen(int screenIndex) = 0;
  using DisplayMeasurementHost::showOnScreen;

 signals:
  // A failed dispilot calibration ended the run (monitor-maker edition only).
  void sgMeasurementsDone(int calibrationResult, int statusCode);
  // The run ended; true is success.
  void sgMeasurementsDone(bool success);
  // After sgMeasurementsDone(bool), at the end of every run but the one above.
  void sgProcessComplete();

 public slots:
  virtual void onCalibrationDone(int calibrationResult, int statusCode = 0) = 0;
};
