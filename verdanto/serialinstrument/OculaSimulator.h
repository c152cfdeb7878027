#pragma once
// A simulated serial handheld spectrophotometer on a pseudo-terminal: the
// program opens the terminal's device path as its serial port, the
// simulator answers the five commands of the protocol on the master side from
// a thread of its own. A reading is the spectrum that the instrument
// framework's simulated press prints for a chosen CMYK patch.
//
// Tests make one in-process; the tool "ocula-simulator" runs one for the
// program and names its port in the simulator settings.

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

class OculaSimulator {
 public:
  OculaSimulator();
  ~OculaSimulator();
  OculaSimulator(const OculaSimulator&) = delete;
  OculaSimulator& operator=(const OculaSimulator&) = delete;

  // Opens the pseudo-terminal and starts answering; false when none can be had.
  bool start();
  void stop();
  // The device path the program opens ("/dev/pts/N").
  QString portName() const { return slavePath_; }

  // ---- What the instrument does (may be changed while it runs) ----
  // Answers only while the line runs at this speed (0: at any speed).
  void answerOnlyAt(qint32 baud) { onlySpeed_ = baud; }
  // Answers nothing at all.
  void setSilent(bool on) { silent_ = on; }
  // Sends each answer in two writes, the second a little later.
  void setSplitLines(bool on) { split_ = on; }
  // Puts a ":" after the first field of every answer.
  void setColons(bool on) { colons_ = on; }
  // Sends more bytes after the answer's line end, in the same write.
  void setTrailingBytes(bool on) { trailing_ = on; }
  // Refuses this filter code (field 2 is 1).
  void refuseFilter(qint64 code);
  // Leaves the filter command unanswered.
  void setFilterSilent(bool on) { filterSilent_ = on; }
  // The reading has 40 fields instead of 41.
  void setShortReading(bool on) { shortReading_ = on; }
  // The instrument kind in the identity (6 is this instrument).
  void setKind(int kind) { kind_ = kind; }
  // The identity answer, replaced wholesale (empty: the normal one).
  void setIdentity(const QString& line);
  // The answer to "; 0", replaced wholesale (empty: the normal "11 0").
  void setGreeting(const QString& line);
  // The reading answer, replaced wholesale (empty: the normal one).
  void setReading(const QString& line);

  // The patch the user holds the instrument on, and under which measurement
  // condition of the simulated press (0 M0, 1 M1, 2 M2) it reads.
  void setPatch(const std::array<double, 4>& cmyk, int condition = 0);
  // The user presses the button: a reading waits until it is read out.
  void triggerReading();
  bool readingWaiting() const { return waiting_; }

  // ---- What it heard ----
  // The commands received, without lead byte and line end.
  QStringList commands() const;
  // The speed of the line when each command arrived.
  QList<qint32> speedsHeard() const;
  void clearRecord();
  qint64 filter() const { return filter_; }

  // The identity the simulator gives, field by field.
  static constexpr const char* kSerial = "208417";
  static constexpr const char* kRelease = "1.27";

  // The line's settings as the program left them (the master sees them).
  struct LineSettings {
    bool eightBits = false, parity = false, twoStopBits = false, rtsCts = false, xonXoff = false;
  };
  LineSettings lineSettings() const;

  // The file of the simulator settings: the port of the running tool.
  static QString settingsFile();
  // The port the running tool named there, when that terminal still exists.
  static QString configuredPort();
  static void writeSettings(const QString& port);

 private:
  void run();
  void handle(const QByteArray& command, qint32 speed);
  void send(const QByteArray& line);
  QByteArray reading();
  qint32 lineSpeed() const;

  int master_ = -1;
  int wake_[2] = {-1, -1};
  QString slavePath_;
  std::thread thread_;
  std::atomic<bool> running_{false};

  std::atomic<qint32> onlySpeed_{0};
  std::atomic<bool> silent_{false}, split_{false}, colons_{false}, trailing_{false};
  std::atomic<bool> filterSilent_{false}, shortReading_{false}, waiting_{false};
  std::atomic<int> kind_{6};
  std::atomic<qint64> filter_{1};

  mutable std::mutex mutex_;
  std::set<qint64> refused_;
  QString identity_, reading_, greeting_;
  std::array<double, 4> cmyk_{0, 0, 0, 0};
  int condition_ = 0;
  QStringList heard_;
  QList<qint32> speeds_;
};
