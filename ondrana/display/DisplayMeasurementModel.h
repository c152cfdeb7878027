#pragma once
// The model of the main-window page that starts the measurement of a display
// or projector: it frames a run (the machine kept awake, the display's curves
// linear and its profile remembered, the run's measurements cleared, the
// dispilot and pre-calibration choices handed to the full-screen host) and
// ends it (curves and profile put back, the measurements published or
// discarded). It also loads and saves display measurements and hands the
// primary measurements to the uniformity correction. It owns no data: it
// works on the run's options and measurement record.

#include "core/DisplayMeasurementInfo.h"
#include "core/Patch.h"
#include "core/Step.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class DisplayMeasurementInfo;
class QTemporaryDir;
class DisplayProfileOptionsInfo;
struct _KvColor;

// What the model needs of the full-screen host that runs the measuring
// pages. The host reports the run's end back to the model's
// onRunFinished slots.
class DisplayMeasurementHost {
 public:
  virtual ~DisplayMeasurementHost() = default;
  virtual void showOnScreen(int screenIndex, bool useDispilot, bool runPreCalibration) = 0;
};

class DisplayMeasurementModel : public QObject {
  Q_OBJECT
 public:
  // The workflow steps whose buttons a load animates: this page's, the
  // patch-set page's and the display-settings page's.
  static constexpr Step kDisplaySettingsStep = Step::DisplayProfileOptions;
  static constexpr Step kProfileSettingsStep = Step::DisplayProfileSettings;
  static constexpr Step kPatchSetStep = Step::MonitorPatchSet;
  static constexpr Step kMeasurementStep = Step::DisplayMeasurement;

  // What the dispilot and pre-calibration choices are derived from.
  struct ChoiceInputs {
    bool monitorMakerEdition = false;
    bool calibratesAtNativeTargets = false;
    bool storedPerformDDC = false;
    bool storedPerformPreCal = false;
    bool nativePrimariesAndLuminance = false;  // primaries kind 6, luminance kind 3
    bool nativeCalibration = false;            // white kind 4, luminance kind 3
    bool appleAtNativeLuminance = false;
    bool ddcBlocked = false;
  };
  struct Choices {
    bool performDDC = false;
    bool ddcLocked = false;
    bool performPreCal = false;
    bool preCalLocked = false;
  };
  static Choices deriveChoices(const ChoiceInputs& in);

  // Neither record is owned; both outlive the model.
  DisplayMeasurementModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* info);
  ~DisplayMeasurementModel() override;

  // The file reader and writer; without one every file operation fails
  // with a log line. The process owns it.

  // The host is not owned; null leaves runs without pages.
  void setHost(DisplayMeasurementHost* host) { host_ = host; }
  DisplayMeasurementHost* host() const { return host_; }

  bool updatePerformDDC();
  bool updatePerformPreCal();
  void setPerformDDC(bool perform);
  void setPerformPreCal(bool perform);
  // The choice the user made by a click, kept for the next start.
  void keepAdjustmentChoice();
  bool isDisplayDDCBlocked() const;
  int displayIndex() const;

  // Prepares the record and the display for a run; false, with nothing
  // changed and the reason in runRefusal(), when the profile in use cannot
  // be kept to put back.
  bool onStartMeasure(bool ambientSupported);
  // Ends a run: the display's curves and profile put back, the measurements
  // published on success, discarded otherwise; a finished run the start
  // replaced then comes back.
  void onMeasurementsDone(bool success);
  // The finished run held goes, as the user let it go before a new run:
  // a new run that ends without readings leaves none.
  void letTheRunGo();

  // A whole run: the machine kept awake, the run prepared and the host shown
  // on the measured display with the choices. False, nothing started, while
  // a run is on, without a host, or refused (runRefusal()).
  bool startRun(bool ambientSupported);
  // Why the last start was refused; empty when it was not.
  const QString& runRefusal() const { return refusal_; }
  bool isRunning() const { return running_; }
  // What is damaged in the file the last load refused, for the page's box;
  // empty when it was not refused as damaged.
  const QString& loadRefusal() const { return loadRefusal_; }

  bool measurementsDone() const;
  QList<KvCT::Patch> allPatches() const;
  // The warning for an instrument without ambient readings, naming the
  // options that will be switched off; false, `text` untouched, when none
  // is on.
  bool ambientWarning(QString& text) const;
  bool isAcceleratedMode() const;
  void setAcceleratedMode(bool on);

  Q_INVOKABLE bool saveMeasurements(const QString& path);
  Q_INVOKABLE bool loadMeasurements(const QString& path);
  Q_INVOKABLE bool loadFromProfile(const QString& path);

  // The current patch list's targets and emissive XYZ readings as engine
  // colours; the list's colour values keep them. False at the first that
  // fails.
  bool primaryMeasurements(std::vector<_KvColor*>& targets, std::vector<_KvColor*>& measurements);

  DisplayProfileOptionsInfo* options() const { return options_; }
  DisplayMeasurementInfo* measurementInfo() const { return info_; }

 public slots:
  virtual void onPageShown();
  // The host's two ends of a run: after the test patches, and after a
  // dispilot calibration that ended the run (result 1 is success).
  void onRunFinished(bool success);
  void onRunFinished(int calibrationResult, int statusCode);

 signals:
  void sgUpdateView();
  // The second argument locks the choice: the view disables its control.
  void sgDDC(bool performDDC, bool enableDDC);
  void sgPreCal(bool performPrecal, bool enablePrecal);
  void sgDisplayMeasurementsUpdated(QString titleString);
  void sgUpdateIndependentTitleString(QString titleString);
  void sgAnimateUpdate(Step step);

 private:
  ChoiceInputs choiceInputs() const;
  // Reads a measurement file or the measurements a profile carries.
  bool loadThrough(const QString& path, bool fromProfile);
  void onMeasurementsLoaded(const QString& path);
  // The white of the measurements becomes the display's white the colour
  // toolkit draws readings against.
  void drawAgainstMeasuredWhite();
  void endRun(bool success);
  // A private copy of the profile in use into kept, or the path itself when
  // there is no file to copy; false when the copy cannot be made.
  bool keepProfileBefore(const QString& inUse, QString& kept);

  DisplayProfileOptionsInfo* options_;
  DisplayMeasurementInfo* info_;
  DisplayMeasurementHost* host_ = nullptr;
  bool running_ = false;
  std::unique_ptr<QTemporaryDir> beforeFolder_;
  QString refusal_;
  QString loadRefusal_;
  // The finished run a start replaced, until the new run ends.
  std::optional<DisplayMeasurementInfo::Readings> earlierRun_;
};
