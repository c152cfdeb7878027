#pragma once
// The program's one binding of libQuillonDDC, reached by name at every call
// through the binder. The library's result codes are translated into the
// program's: 1 is success for every call; from the discovery and the
// adjustment 7 means the instrument is not on the monitor; 8, 9 and 10 are
// an adjustment done with a target out of reach. A missing library or
// function is logged and answers 0 (failure).

#include <QPoint>

#include <array>

class CCalTargetDisplayBase;
class CGenericCalibrator;

class QuillonDDCWrapper {
 public:
  // The program's codes.
  enum Code : int {
    Failed = 0,
    Success = 1,
    InstrumentOffMonitor = 7,
    LuminanceOutOfReach = 8,
    WhiteOutOfReach = 9,
    OutOfReach = 10,
    NotSupported = 11,
  };

  virtual ~QuillonDDCWrapper() = default;

  // Nonzero when the library keeps both objects and is ready; returned as
  // the library gives it.
  virtual int init(CCalTargetDisplayBase* display, CGenericCalibrator* calibrator);
  virtual int doPrecalibration(const QPoint& point, double luminance, double whiteX, double whiteY);
  virtual int discoverMonitor(const QPoint& point, double whiteX, double whiteY);
  virtual int checkMonitor(const QPoint& point);
  virtual int isMonitorSupported(const QPoint& point);
  // Into a buffer of 256 bytes; returned as the library gives it.
  virtual int monitorName(const QPoint& point, char* name);
  virtual int monitorDirectDeviceId(const QPoint& point, char* identifier);
  // The controls an adjustment sets (luminance and the three gains), read
  // and set back; program codes.
  using Settings = std::array<int, 4>;
  virtual int settings(const QPoint& point, Settings& values);
  virtual int setSettings(const QPoint& point, const Settings& values);

  // The program's code of a library code: 1..11 by the table, else 0.
  static int mapResult(int libraryCode);
  // Whether an adjustment's program code leaves the monitor adjusted.
  static bool isAdjusted(int code);
};
