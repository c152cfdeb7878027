#ifndef TEMPERON_H
#define TEMPERON_H
/*
 * libTemperon: hardware calibration of monitors that calibrate themselves.
 *
 * One process-wide ColorCalibrator (ColorCalibrator::getInstance, the C entry
 * TemperonColorCalibrator) selects a monitor, takes the calibration targets,
 * measures the monitor through the program's measure observer, computes the
 * monitor's own tables (input curves, matrix, output curves) and writes them
 * into one of its presets CAL1-CAL3. Stored calibrations are XML files.
 *
 * Runs (start, startLuminanceCalibration, startSendCalibration) work on the
 * library's own thread. The library calls the latest attached measure
 * observer's display, measure and complete slots on the observer's thread
 * (QMetaObject::invokeMethod), waits for its done (60 s; then the run
 * completes with 34) and reports each step to every message observer's
 * statusUpdate, from its own thread. cancel(110) ends a run with 110.
 *
 * The observer bases and the values are defined here in full: the program
 * derives from them and runs moc on this header.
 *
 * Real monitors cannot be calibrated from this system: scan finds only the
 * virtual calibrating panels (platform/virtualmonitor).
 */

#include <QObject>
#include <QString>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__GNUC__)
#define TEMPERON_EXPORT __attribute__((visibility("default")))
#else
#define TEMPERON_EXPORT
#endif

struct _KvColor;

namespace CVAL {

// A colour the library wants shown: R, G, B as fractions 0..1 of full drive.
struct RgbColorValue {
  double R = 0, G = 0, B = 0;
};

// A measured colour: Y in cd/m2 and the chromaticity x, y.
struct YxyColorValue {
  double Y = 0, x = 0, y = 0;
};

} // namespace CVAL

// The program's side of a run: the library fills the target and waits for
// done or cancel. The exchange is the library's; the program only calls the
// operations.
class IMeasureObserver : public QObject {
  Q_OBJECT

 public:
  explicit IMeasureObserver(QObject* parent = nullptr) : QObject(parent) {}

  // The patch being shown, 1-based, and how many the run has.
  virtual int targetNumber() {
    std::lock_guard lock(exchange.mutex);
    return exchange.number;
  }
  virtual int targetCount() {
    std::lock_guard lock(exchange.mutex);
    return exchange.count;
  }
  virtual void target(CVAL::RgbColorValue& rgb) {
    std::lock_guard lock(exchange.mutex);
    rgb = exchange.target;
  }
  // The reading of the patch shown; ignored when none is asked for.
  virtual void done(CVAL::YxyColorValue& value) {
    {
      std::lock_guard lock(exchange.mutex);
      if (!exchange.waiting) return;
      exchange.reading = value;
      exchange.answered = true;
    }
    exchange.changed.notify_all();
  }
  // Ends the run this observer follows; it completes with the status.
  virtual void cancel(unsigned status) {
    {
      std::lock_guard lock(exchange.mutex);
      exchange.cancelled = status;
    }
    exchange.changed.notify_all();
  }

  virtual void display() = 0;
  virtual void measure() = 0;
  virtual void complete(int statusCode) = 0;

  struct Exchange {
    std::mutex mutex;
    std::condition_variable changed;
    CVAL::RgbColorValue target;
    int number = 0, count = 0;
    bool waiting = false, answered = false;
    CVAL::YxyColorValue reading;
    unsigned cancelled = 0;
  } exchange;
};

class IMessageObserver {
 public:
  virtual ~IMessageObserver() = default;
  virtual void messageUpdate(const QString& message) = 0;
  virtual void statusUpdate(int status) = 0;
};

// Writes the library's messages and statuses to "Temperon.log" in the log
// folder it is given.
class FileObserver : public IMessageObserver {
 public:
  void setLogFolder(const QString& folder) {
    std::lock_guard lock(mutex_);
    path_ = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Temperon.log"));
  }
  void messageUpdate(const QString& message) override { write(message); }
  void statusUpdate(int status) override { write(QStringLiteral("status %1").arg(status)); }

 private:
  void write(const QString& line) {
    std::lock_guard lock(mutex_);
    if (path_.isEmpty()) return;
    QFile f(path_);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&f) << QDateTime::currentDateTime().toString(Qt::ISODate) << ' ' << line << '\n';
  }
  std::mutex mutex_;
  QString path_;
};

class ColorCalibrator {
 public:
  enum eDisplayPreset { CAL1 = 5, CAL2 = 6, CAL3 = 7 };
  // 0 custom primaries, then the standard colour spaces.
  enum eDisplayColorSpace {
    Custom = 0, AdobeRGB = 1, sRGB = 2, Rec601 = 3, Rec709 = 4, DCIP3Emulation = 5, SMPTEC = 6, Native = 7,
    NTSC = 8, PALSECAM = 9
  };
  enum eCIEIlluminant { D50 = 0, D55 = 1, D65 = 2, D75 = 3 };
  enum eAxisColor { Red = 0, Green = 1, Blue = 2, Cyan = 3, Magenta = 4, Yellow = 5 };

  static ColorCalibrator* getInstance();

  virtual ~ColorCalibrator() = default;

  // observers
  virtual bool attach(IMeasureObserver* observer) = 0;
  virtual bool attach(IMessageObserver* observer) = 0;
  virtual bool detach(IMeasureObserver* observer) = 0;
  virtual bool detach(IMessageObserver* observer) = 0;

  // monitor: key is the maker's id, "" for any
  virtual bool scan(const QString& key, std::vector<uint16_t>& displays) = 0;
  virtual bool isMultipleConnectionSupported(const QString& key, std::vector<uint16_t>& displays) = 0;
  virtual bool setCurrentDisplay(const QString& key, const QString& serialNumber) = 0;
  virtual bool setCurrentDisplayDirect(const QString& key, int display) = 0;
  virtual bool closeCurrentDisplay() = 0;
  virtual bool firmwareVersion(uint8_t& major, uint8_t& minor) = 0;
  virtual bool isFirmwareVersionSupported() = 0;

  // controls
  virtual bool setCurrentPreset(int preset) = 0;
  virtual bool sendCurrentPreset() = 0;
  virtual bool sendDisableOsdControls() = 0;
  virtual bool sendEnableOsdControls() = 0;
  virtual bool setHue(eAxisColor axis, uint8_t value) = 0;
  virtual bool setSaturation(eAxisColor axis, uint8_t value) = 0;
  virtual bool getHueSaturation(std::vector<uint8_t>& gains) = 0;

  // targets of the next run
  virtual bool setColorSpace(int colorSpace) = 0;
  virtual bool setWhitePoint(double kelvin) = 0;
  virtual bool setWhitePoint(double x, double y) = 0;
  virtual bool setWhitePointIlluminant(int illuminant) = 0;
  virtual bool setWhitePointNative() = 0;
  virtual bool setRedPrimary(double x, double y) = 0;
  virtual bool setGreenPrimary(double x, double y) = 0;
  virtual bool setBluePrimary(double x, double y) = 0;
  virtual bool setGamma(double gamma) = 0;
  virtual bool setGammaSrgb() = 0;
  virtual bool setLuminance(double candelas) = 0;
  virtual bool setNativeLuminance() = 0;
  virtual bool setContrastRatio(double ratio) = 0;
  virtual bool setContrastRatioNative() = 0;
  virtual bool setConstantBrightness(bool on) = 0;
  virtual bool setDoingUniformity(bool on) = 0;
  virtual bool setUniformity(bool on) = 0;

  // runs
  virtual bool start() = 0;
  virtual bool startLuminanceCalibration(double candelas) = 0;
  virtual bool desiredLuminance(double& candelas) = 0;
  virtual bool achievedLuminance(double& candelas) = 0;
  virtual bool isUsingContrastAdjustment() = 0;
  virtual bool testApplyColorSpace() = 0;
  virtual bool finalizeCalibration() = 0;

  // stored calibrations
  virtual bool stateSetCalibrationPath(const QString& path) = 0;
  virtual bool stateCalibrationPath(QString& path) = 0;
  virtual bool stateProfileName(QString& name) = 0;
  virtual bool stateSave(const QString& path, const QString& serialNumber) = 0;
  virtual bool stateLoad(const QString& path, const QString& serialNumber) = 0;
  virtual bool stateIsCalibrationLoaded() = 0;
  virtual bool isSaveCalibrationSupported() = 0;
  // The stored calibration's profile name, date (ISO 8601) and monitor serial.
  virtual bool readCalibrationHeader(const QString& path, QString& profileName, QString& date,
                                     QString& serialNumber) = 0;
  virtual bool startSendCalibration() = 0;
  virtual bool colorSpaceName(QString& name) = 0;
  virtual bool whitePointName(QString& name) = 0;
  virtual bool isWhitePointNative() = 0;
  virtual bool whitePoint(double& x, double& y) = 0;
  virtual bool redPrimary(double& x, double& y) = 0;
  virtual bool greenPrimary(double& x, double& y) = 0;
  virtual bool bluePrimary(double& x, double& y) = 0;
  virtual bool stateColorMatrix(std::vector<double>& matrix) = 0;
  virtual bool luminance(double& candelas) = 0;
  virtual bool isNativeLuminance() = 0;
  virtual bool gamma(double& value) = 0;
  virtual bool isGammaSrgb() = 0;

  // uniformity: the monitor's zones of luminance and colour scaling
  virtual bool uniformityDeviceGridSize(int& rows, int& columns) = 0;
  virtual bool uniformitySetGridSize(int rows, int columns) = 0;
  virtual bool uniformitySetPrimaryMeasurements(const std::vector<_KvColor*>& targets,
                                                const std::vector<_KvColor*>& measurements) = 0;
  virtual bool uniformitySetGridMeasurements(int row, int column, const std::vector<_KvColor*>& targets,
                                             const std::vector<_KvColor*>& measurements) = 0;
  virtual bool uniformityStart() = 0;
  virtual bool uniformityComputeScaling(std::vector<uint16_t>& scaling) = 0;
  virtual bool uniformitySetScaling(const std::vector<uint16_t>& scaling) = 0;
  virtual bool uniformitySave() = 0;
  virtual bool resetUniformity() = 0;
};

extern "C" TEMPERON_EXPORT ColorCalibrator* TemperonColorCalibrator(void);

inline ColorCalibrator* ColorCalibrator::getInstance() { return TemperonColorCalibrator(); }

#endif
