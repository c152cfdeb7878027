#pragma once
// The interface to monitors that hold calibration curves and settings of
// their own. A platform variant supplies the four primitive operations; the
// queries the program makes are built on them and answer "no monitor" or
// failure wherever the variant reports no monitor.

#include <QByteArray>
#include <QtGlobal>

class CGenericCalibrator;

// A monitor's settings as the interface saves them; opaque to the program.
struct Cncs_EizoSettings {
  QByteArray data;
};

class Cncs_EizoIF_base {
 public:
  virtual ~Cncs_EizoIF_base() = default;

  // ---- The platform's primitives
  // Opens the interface's channel to the monitors; 0 when none answers.
  virtual int openChannel() = 0;
  // The code of the last failure.
  virtual quint32 lastErrorCode() = 0;
  // Closes the channel.
  virtual void closeChannel() = 0;
  // How many such monitors the channel reaches.
  virtual int monitorCount() = 0;

  // ---- The program's queries
  virtual bool isMonitorConnected();
  // The monitor under the global point x, y into `index`; -1 (index left as
  // the caller set it) when there is none.
  virtual int findMonitorAtPoint(qint16& index, int x, int y);
  virtual bool performCalibration(CGenericCalibrator* calibrator, qint16 index, double luminance, double whiteX,
                                  double whiteY);
  virtual bool saveSettings(qint16 index, Cncs_EizoSettings& settings);
  virtual bool restoreSettings(qint16 index, const Cncs_EizoSettings& settings);
  // Three curves of 256 entries each.
  virtual bool setLuts(qint16 index, const quint16* first, const quint16* second, const quint16* third);
  virtual bool commitLuts(qint16 index);
};
