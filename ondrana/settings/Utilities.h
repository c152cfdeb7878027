#pragma once
// The profiling program's shared utilities: one process-wide object (made by
// the first instance() call, never destroyed) and class-level operations that
// talk to the platform: units, pauses and alert sounds, the instrument
// framework's run loop, keeping the display awake while it is measured,
// locale and language, web addresses, the main window and its screen, the
// tray program, display measurement estimates, file and name helpers, the
// program's version, the end-of-measurement messages and three button looks.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTextStream;
class QTimer;
class QWidget;
class TestChartInfo;

namespace KvCT {
class ColorValue;
class DensityColorValue;
class MeasuredColor;
class MeasuredColorValue;
class Patch;
} // namespace KvCT

namespace vdt::desktop {
class SleepInhibitor;
} // namespace vdt::desktop

class Utilities : public QObject {
  Q_OBJECT
 public:
  static Utilities* instance();
  ~Utilities() override;

  // "²" (as in cd/m²) and "®".
  static const QString kSuperscriptTwo;
  static const QString kRegisteredSign;

  // ---- The program's version
  // From "major.minor.patch.build"; a missing or non-numeric section is 0.
  static void setApplicationVersion(const QString& version);
  static void setApplicationVersionNumbers(int major, int minor, int patch, int build);
  // "major.minor.patch"
  static QString applicationShortVersion();
  // "major.minor.patch.build"
  static QString applicationVersion();

  // ---- Platform codes. 5 while the system is not known, 4 on this platform.
  int osVersion();
  virtual bool osFlag();
  virtual bool hasScreenHook() { return false; }
  virtual bool isScreenHookOn() { return false; }
  virtual void setScreenHookOn(bool) {}

  // ---- Keeping the display awake while it is measured: tells the desktop
  // at once and then every 30 s that the user is active. At most one timer;
  // starting again keeps the running one.
  virtual void startSystemActivityTimer();
  virtual void stopSystemActivityTimer();
  bool isSystemActivityTimerRunning() const;
  // A measuring run's start (true) or end (false): the activity timer and
  // the application's sleep block together.
  static void keepMachineAwake(bool awake);
  // What each firing does: by default the desktop screen saver's
  // SimulateUserActivity. An empty reporter restores that.
  using ActivityReporter = std::function<void()>;
  static void setActivityReporter(ActivityReporter reporter);

  // ---- Units
  static double inchToMm(double x) { return x * 25.4; }
  static double mmToInch(double x) { return x / 25.4; }
  static double inchToCm(double x) { return x * 2.54; }
  static double cmToInch(double x) { return x / 2.54; }
  static double mmToCm(double x) { return x / 10.0; }
  static double cmToMm(double x) { return x * 10.0; }

  // ---- Timing, sounds and the instrument framework
  // Blocks the calling thread, for the pause fraction of the time asked.
  static void sleepMs(unsigned milliseconds);
  // The pauses sleepMs serves wait on an instrument or a screen; with the
  // instruments' world at a fraction of real time they take that fraction
  // (1, the whole, unless set; rounded up to whole milliseconds).
  static void setPauseFraction(double fraction);
  // The pace of the instrument framework's world against real time: 1 for
  // instruments a person uses, a fraction for a simulated world run at a
  // test's pace; 1 without the framework.
  static double devicePace();
  // Plays the alert sound once and returns at once; the argument is unused.
  static void playAlert(int unused);
  // Three times: waits 250 ms, then plays the alert sound.
  static void playAlertSound();
  // Plays the alert sound once; by default the desktop's bell. An empty
  // player restores that.
  using SoundPlayer = std::function<void()>;
  static void setSoundPlayer(SoundPlayer player);
  // What sleepMs does instead of blocking (the pauses around the alert
  // sounds of the measuring pages); an empty one restores the real sleep.
  using Sleeper = std::function<void(unsigned milliseconds)>;
  static void setSleeper(Sleeper wait);
  // Delivers the instrument framework's pending device events and command
  // answers to their observers, on the calling thread. Without the
  // framework nothing happens.
  static void pumpDeviceEvents();

  // ---- Locale and language
  // The first preferred language ("AppleLanguages" in the program's
  // settings, else the system's UI languages) contains "Hant".
  static bool isTraditionalChinese();
  // A name containing "zh" becomes "zh_TW" or "zh_CN"; others stay.
  static QString normalizedChineseLocale(const QString& localeName);
  // "ZH-CHT"/"ZH-CHS" for Chinese, else the locale name's first two letters.
  static QString languageCode();
  static bool isMetricLocale();

  // ---- System
  // Opens a valid address with the desktop's handler; others are ignored.
  static void openUrl(const QString& address);
  static bool isInternetAvailable() { return true; }
  // Whether the program may look for updates at start; this build always may.
  static bool updateCheckAllowed() { return true; }
  // "x86_64", "arm64" or empty.
  static QString processorArchitecture();
  static QString userNameFromEnvironment();
  // A path in the program's private temporary folder: "<name>_<number>.icc".
  static QString temporaryProfilePath(const QString& name, int number);
  // "<first>_<second with '.' as '_'>_<number>.icc" in the same folder.
  static QString temporaryProfilePath(const QString& first, const QString& second, int number);
  static bool removeFile(const QString& path);

  // ---- Windows and screens
  static QWidget* mainWindow();
  static QWidget* firstVisibleWindow();
  static int activeScreenNumber();
  // The geometry of the screen that shows the main window; 0,0 10×10 and an
  // error line when there is none.
  static QRect screenOfMainWindow();
  // Told when a full-screen measuring run ends; nothing on this platform
  // needs to be put back then.
  static void fullScreenRunEnded(bool) {}
  static bool isLargeDisplay();
  static QSize fitSize(int boxWidth, int boxHeight, int contentWidth, int contentHeight);

  // ---- The tray program
  // Running processes whose executable's file name is exactly that name;
  // processes whose executable cannot be read are not counted.
  static int processCount(const QString& executableName);
  // Starts the suite's tray program beside this program's bundle unless that
  // very executable runs; a warning box when it cannot be started.
  static void launchTrayProgram();
  static QString trayProgramPath();
  // This program's executable file; tests place it in a bundle. Empty
  // restores the application's own.
  static void setExecutablePath(const QString& path);
  static QString executablePath();

  // ---- Display measurement
  // Milliseconds for that many patches with the default display
  // instrument; -1 (and an error line) for an instrument without estimate.
  double estimatedDisplayMeasuringTime(int patchCount);

  // ---- Help video (kept for VideoLink's callers; nothing fills it here)
  void openLocalVideo();
  QString videoName;
  QString videoAddress;

  // ---- Messages at the end of a measurement and the don't-ask boxes
  static void measurementCompletedText(bool success, bool nextOnly, QString& text, QString& iconPath);
  static void showMeasurementCompletedMessage(QWidget* parent, bool success, bool nextOnly,
                                              const QString& checkBoxText);
  static void showMessageWithDontAsk(const QString& text, const QString& iconPath, const QString& checkBoxText);
  static void showMeasurementCompletedWithDontAsk(bool success, bool nextOnly);
  // The button chosen (or remembered): Yes, No or Help.
  static int askYesNoWithDontAsk(const QString& text, const QString& iconPath, const QString& checkBoxText);
  static void showCriticalMessage(const QString& text);

  // ---- Looks of push buttons and combo boxes
  static void styleOrangeButton(QWidget* widget);
  static void styleBlueButton(QWidget* widget);
  static void styleGradientButton(QWidget* widget);

  // ---- Patch and measurement utilities ----
  // The CxF3 measurement type of a measurement condition: 1 for 0 to 4, 0 for
  // 5 (ambient) and 6 (emissive), -1 otherwise.
  static int cxfMeasurementType(int illuminationMode);
  // The log-line name of a display primaries choice; "Unknown" outside 0..10.
  static QString primariesLogName(int primaries);
  // Whether a position lies inside cell index, 8 mm clear of both edges;
  // cell 0 takes every position.
  static bool isInsideCell(int index, int cellSize, double position);
  // Not empty and nothing but ASCII digits and "-".
  static bool isDigits(const QByteArray& text);
  // The spot-reading instrument names kept in measurement files; null for a
  // kind without one.
  static QString spotInstrumentName(int instrumentKind);
  static bool isSpotInstrumentName(const QByteArray& name);
  // "MeasurementDevice" of a file's attributes (null when missing), and the
  // same only when it names a spot-reading instrument.
  static QString measurementDeviceAttribute(const QMap<QString, QString>& attributes);
  static QString instrumentNameFromMap(const QMap<QString, QString>& attributes);
  // The instrument named in the CxF3 data embedded in an ICC profile; null
  // when there is none. A profile without CxF3 data shows an error box.
  static QString anchorMeasurementDevice(const QString& profilePath);
  // True when the chart's device colour space is the current workflow's;
  // otherwise warns and answers false.
  static bool checkMeasurementColorSpace(const TestChartInfo& chart);
  // Marks the first measured value's spectrum emissive and adds its D50
  // L*a*b* relative to the white.
  static void markMeasurementEmissive(KvCT::MeasuredColor& measured, KvCT::ColorValue& referenceWhite);
  // Picks one measurement per patch of a continuous light-box scan by its
  // position (metres) and marks each emissive; true when every patch got one.
  static bool selectMeasurementsByPosition(int patchCount, int patchSpacing, const std::vector<double>& positions,
                                           KvCT::ColorValue& referenceWhite,
                                           const std::vector<KvCT::MeasuredColor>& measurements,
                                           std::vector<KvCT::MeasuredColor>& selected);
  static int patchCountOnRow(const QList<KvCT::Patch>& patches, int page, int row);

  // ---- Measurement logs ----
  // CSV files in "Logger/" of the log folder, written only where that folder
  // exists. The target values of each patch in the running workflow's colour
  // space, optionally with its spectrum (core/PatchMeasurements.h's log);
  // fileName becomes the file's full path.
  static void writeMeasurementLog(const QList<KvCT::Patch>& patches, QString& fileName, bool withSpectral);
  static void writeSingleMeasurementLog(const QString& baseName, const KvCT::MeasuredColor& measured);
  static void writeLightBoxLog(const std::vector<double>& positions, const std::vector<KvCT::MeasuredColor>& measured);
  // Appends one block to "<baseName>_Row_<row>.csv".
  static void writeRowLog(const QString& baseName, int row, const std::vector<KvCT::MeasuredColor>& measured);
  // The L, a, b and spectral cells of a value, each followed by ","; nothing
  // when it lacks either part.
  static void writeLabAndSpectral(QTextStream& stream, const KvCT::MeasuredColorValue* value);

 public slots:
  void onVideoRequestFinished(bool success);

 private:
  Utilities();
  void reportActivity();

  int osCode_ = 5;
  QTimer* activityTimer_ = nullptr;
  std::unique_ptr<vdt::desktop::SleepInhibitor> inhibitor_;
};

// The grid of a light-box template (codes 2 to 7, 15, 16); false and the
// outputs untouched for any other code.
bool lightTemplateNumberOfColumnsAndRows(int templateCode, int& columns, int& rows);
