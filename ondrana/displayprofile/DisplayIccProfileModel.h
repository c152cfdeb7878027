#pragma once
// The model of the last page of the display and projector profiling
// workflows: it names the profile, has it built on the profiling thread from
// the run's options and measurements, installs it on the display, works out
// what was achieved, keeps the per-display reminder and ambient-monitoring
// choices, and switches the display between the previous and the new
// profile for the before / after preview.

#include "core/Step.h"
#include "profileviews/IccProfileModel.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <array>
#include <memory>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;
class QTemporaryDir;

class DisplayIccProfileModel : public IccProfileModel {
  Q_OBJECT
 public:
  struct TrayOptions {
    int monitorInterval = 0;
    int reminderWeeks = 0;
    int ambientMonitorMode = 0;
  };

  // Neither record is owned.
  DisplayIccProfileModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurements,
                         QObject* parent = nullptr);
  ~DisplayIccProfileModel() override;

  void clearProfileName() override;
  void setProfileName(const QString& name) override;
  QString profileName() override;
  QString measurementDeviceName() override;
  bool isDataComplete() override;
  void createProfile(const QString& profilePath) override;
  QString hotFolderPath() override { return QString(); }
  bool isHotFolderSelected() override { return false; }
  int measuredPatchCount() override;
  bool hasMeasurements() override;
  QList<KvCT::Patch> measuredPatches() override;
  bool isAmbientMonitoringAvailable() override;
  bool includeCxfData() override;
  void setIncludeCxfData(bool include) override;

  // The run's options record the model works on.
  DisplayProfileOptionsInfo* optionsRecord() const { return options_; }

  // After a successful creation: install and activate, restore a monitor
  // that calibrates itself, work out the results, record the profile.
  virtual void installCreatedProfile(bool result, int status);
  int reminderWeeks();
  void setReminderWeeks(int weeks);
  QString ambientMonitorModeText();
  void setAmbientMonitorMode(int mode);
  int monitorInterval();
  void setMonitorInterval(int interval);

  void resetResults();
  bool computeResults();
  bool whitePointResultTexts(QString& cct, QString& xy, QString& upvp) const;
  bool measuredWhiteXy(QList<double>& xy) const;
  bool targetWhitePointTexts(QString& cct, QString& xy, QString& upvp) const;
  bool targetWhiteXy(QList<double>& xy) const;
  QString targetLuminanceText() const;
  QString targetContrastText() const;
  QString achievedLuminanceText() const { return luminanceText_; }
  QString achievedContrastText() const { return contrastText_; }
  QString redPrimaryText() const { return redText_; }
  QString greenPrimaryText() const { return greenText_; }
  QString bluePrimaryText() const { return blueText_; }
  // The video-card curves stored in the saved profile, as 0..255 (the high
  // byte of each 16-bit entry).
  bool profileLutCurves(std::array<double, 256>& red, std::array<double, 256>& green, std::array<double, 256>& blue);

  // The before / after preview.
  bool hasPreviousProfileFile() const;
  // The copy of the display's previous profile kept before the build.
  QString beforeProfileCopyPath() const;
  bool activateBeforeProfile();
  bool activateNewProfile();
  QPixmap transformedPreview(const QString& imagePath, bool after, bool useDefaultProfile);

  // The texts the results use; for the results' tables.
  static QString kelvinText(double kelvin);
  static QString xyText(double x, double y);
  static QString luminanceText(double Y);
  static QString contrastText(double whiteY, double blackY);

 signals:
  void sgWorkflowButtonPressed(Step step);
  void sgUpdateView();

 public slots:
  void onDisplayNameChanged(const QString& displayName);
  void onDisplayMeasurementsUpdated(const QString& title);

 private:
  // The profile at path, read back as a profile dropped on the workflow is
  // read, holds the run's readings by value and place: they are kept.
  bool profileGivesTheRunBack(const QString& path);
  // The previous profile (or none) on the screen, as Before shows it.
  bool showBeforeProfile();
  void computePrimaries();
  // Forgets the before / after pictures made through an earlier profile.
  void dropPreviews();
  void ensureTrayOptions();
  TrayOptions& currentTrayOptions();
  void saveTrayOptions();

  DisplayProfileOptionsInfo* options_;
  DisplayMeasurementInfo* measurements_;
  QPixmap beforePreview_;
  QPixmap afterPreview_;
  QString beforePreviewSource_;
  QString afterPreviewSource_;
  QMap<QString, TrayOptions> trayOptions_;
  QString notAvailable_;
  QString cctTemplate_;
  QString xyTemplate_;
  QString upvpTemplate_;
  QString cctText_;
  QString xyText_;
  QString upvpText_;
  QList<double> whiteXy_;
  QString luminanceText_;
  QString contrastText_;
  QString native_;
  QString redText_;
  QString greenText_;
  QString blueText_;
  std::unique_ptr<QTemporaryDir> previewFolder_;
};
