/*
 * Stands in for the program when the library is driven in tests: one object paints the requested
 * patch as real pixels and counts the calls, the other answers everything about the instrument
 * except the reading. The library sets the colour and has it shown, then a calibrator derived from
 * the base here measures it. The window is a widget, so a QApplication must exist before the
 * display is made.
 */
#pragma once
// The program's two objects as the tests make them: a patch display that
// paints a full-screen window, and a calibrator base with the fixed answers
// the program gives to everything but the measurement.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "QuillonDDC.h"

namespace quillontest {

// The patch the library asks for, full screen.
class PatchWindow : public QWidget {
 public:
  QColor colour = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

class PatchDisplay : public CCalTargetDisplayBase {
 public:
  // Waits until the window is exposed, since a patch painted earlier might not reach the screen. A
  // timeout is recorded as a test failure but does not stop the constructor.
  PatchDisplay() {
    window.setGeometry(QGuiApplication::screens().front()->geometry());
    window.showFullScreen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void showPatch() override {
    window.colour = QColor(red, green, blue);
    // Paints before returning, where update() would only schedule it; a reading taken right after
    // must see the new colour, not the last one.
    window.repaint();
    ++patches;
  }
  void adjustmentStarted() override { ++started; }
  void adjustmentFinished() override { ++finished; }

  PatchWindow window;
  // Running totals that nothing here resets: a test zeroes patches before a run to compare it with
  // the number of readings.
  int patches = 0, started = 0, finished = 0;
};

// Describes an instrument that is open, connected, calibrated and never busy, with the optional
// abilities turned down. The measurement is left to the derived class, so a test decides what is
// read and can count the readings.
class FixedAnswersCalibrator : public CGenericCalibrator {
 public:
  bool open() override { return true; }
  bool initialise() override { return true; }
  bool isConnected() override { return true; }
  bool prepareMeasurement() override { return true; }
  void close() override {}
  const char* driverVersion() override { return "V0.0"; }
  const char* firmwareVersion() override { return "v0.0"; }
  bool isBusy() override { return false; }
  bool isCalibrated() override { return true; }
  bool supportsSpectral() override { return false; }
  bool supportsAmbient() override { return false; }
  bool supportsFlash() override { return false; }
  bool supportsRefreshSync() override { return false; }
  bool supportsIntegrationTime() override { return false; }
  bool supportsHighResolution() override { return false; }
  bool supportsContactMode() override { return false; }
  bool supportsProjectorMode() override { return false; }
  bool supportsCrtMode() override { return false; }
  bool supportsAdaptiveMode() override { return false; }
  bool supportsLed() override { return false; }
  bool supportsTemperature() override { return false; }
  bool supportsAperture() override { return false; }
  bool supportsFilter() override { return false; }
  bool supportsUsbPower() override { return false; }
  bool isEmissive() override { return true; }
  bool needsDarkCalibration() override { return false; }
  bool needsWhiteCalibration() override { return false; }
  int32_t maximumReadings() override { return 9999; }
  bool hasError() override { return false; }
  void setIntegrationTime(double) override {}
  void setRefreshRate(double) override {}
  void setAveraging(int32_t) override {}
  void setDisplayType(int32_t) override {}
  void setPosition(int32_t, int32_t) override {}
  void setLed(bool) override {}
  void resetStatistics() override {}
  // Consistent with the answers above that neither dark nor white calibration is needed.
  bool calibrateDark() override { return false; }
  bool calibrateWhite() override { return false; }
  void cancel() override {}
  bool readAmbient(double*) override { return false; }
  void beginSession() override {}
  void endSession() override {}
  bool readSpectrum(double*, int32_t) override { return false; }
  void setObserver(int32_t) override {}
  // Returns false without writing to the buffer, so callers must not read it afterwards.
  bool lastErrorText(char*, int32_t) override { return false; }
  bool serialNumber(char*, int32_t) override { return false; }
  bool selfTest() override { return false; }
  bool isRemoved() override { return false; }

};

} // namespace quillontest
