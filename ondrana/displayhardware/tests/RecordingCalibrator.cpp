// The recording library's entry: its one calibrator.
#include "displayhardware/tests/RecordingCalibrator.h"

extern "C" TEMPERON_EXPORT ColorCalibrator* TemperonColorCalibrator(void) {
  static RecordingCalibrator calibrator;
  return &calibrator;
}
