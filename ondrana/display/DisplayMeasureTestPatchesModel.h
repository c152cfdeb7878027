#pragma once
// The measuring loop of a display profiling run, behind the full-screen
// test-patch page: the engine's two passes of targets (the second with the
// run's two extra patch sets re-targeted behind it), each reading answered
// with the page's next step, the passes stored in the engine's display
// profile object and in the run's measurement record, the profile built on
// its own thread and its curves loaded, then white, black and the
// verification ramp. Also the uniformity pass of a uniformity correction and
// the readings of a monitor's own luminance adjustment.

#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CreateProfileThread;
class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;
class QTemporaryDir;
class VantorTarget;

// The loop's state, and the next step processMeasurement gives the page.
enum PreCalStatus {
  PreCalStatus_NotStarted = -1,
  PreCalStatus_PatchesDone = 0,
  PreCalStatus_MeasurePatch = 1,
  PreCalStatus_MeasureWhite = 2,
  PreCalStatus_MeasureBlack = 3,
  PreCalStatus_UniformityDone = 5,
  PreCalStatus_UniformitySetLuminance = 7,
  PreCalStatus_ResultsDone = 8,
  PreCalStatus_NoMeasurementData = 9,
  PreCalStatus_SetMeasureError = 10,
  PreCalStatus_SetTargetError = 11,
};

class DisplayMeasureTestPatchesModel : public QObject {
  Q_OBJECT
 public:
  // The build's error codes beside the thread's own status.
  static constexpr int kNotSerialized = 12;
  static constexpr int kVideoLutsNotLoaded = 82;
  static constexpr int kDisplayLutsNotWritten = 125;

  // Neither record is owned; both outlive the model.
  DisplayMeasureTestPatchesModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurement);
  ~DisplayMeasureTestPatchesModel() override;

  PreCalStatus processMeasurement(const KvCT::MeasuredColorValue& measured);
  QColor patchColor(int position) const;
  QColor currentPatchColor() const { return patchColor(index_); }
  bool loadNextTargets();
  void createProfile();
  void setMeasurementKind(int kind);
  int measurementKind() const { return measurementKind_; }
  void setState(PreCalStatus state) { state_ = state; }
  PreCalStatus state() const { return state_; }
  bool isDuplicateMeasurement() const;
  int displayIndex() const;
  static QList<KvCT::Patch> qualityPatches();
  bool setDisplayMeasurements(QList<KvCT::Patch>& measuredPass);
  void setPatchList(const QList<KvCT::Patch>& patches);

  bool profilingDone() const { return profilingDone_; }
  int errorCode() const { return errorCode_; }
  bool isFirstPass() const { return firstPass_; }
  int total() const { return total_; }
  int index() const { return index_; }
  const QList<KvCT::Patch>& currentList() const { return currentList_; }
  QString temporaryProfilePath() const { return temporaryProfilePath_; }
  bool uniformityCorrection() const { return uniformityCorrection_; }
  void setUniformityCorrection(bool on) { uniformityCorrection_ = on; }
  DisplayProfileOptionsInfo* options() const { return options_; }
  VantorTarget* targetSource() const { return target_.get(); }

  // The measurement log of the four stored sets: the RGB and XYZ text for
  // the display log and the Yxy text for the measurement log.
  void measurementLogTexts(QString& rgbXyz, QString& yxy) const;
  // The profile file name for a typed profile name: no folder parts, never
  // empty, ending in ".icc" or ".icm".
  static QString profileFileName(const QString& profileName);

 public slots:
  virtual bool onPageShown();
  void onProfilingThreadFinished(bool profileCreationResult, int kvStatus);

 signals:
  void sgStatusMessage(const QString& message);
  void sgProfilingDone(int errCode);

 private:
  PreCalStatus processPatchMeasurement(const KvCT::MeasuredColorValue& measured);
  void emitProgress();
  // The run's patch count once a pass's targets are loaded.
  void countRunPatches();
  void writeMeasurementLog() const;
  static void writePostCalibrationLog(const QList<KvCT::Patch>& pass);
  bool storeMeasuredXYZ(const KvCT::MeasuredColorValue& measured, bool white);
  void endProfileThread();

  DisplayProfileOptionsInfo* options_;
  DisplayMeasurementInfo* measurement_;
  std::unique_ptr<CreateProfileThread> thread_;
  QList<KvCT::Patch> currentList_;
  int total_ = 0;
  int index_ = 0;
  int processed_ = 0;
  bool firstPass_ = true;
  QString temporaryProfilePath_;
  // Private to this process: the typed name never reaches a shared folder.
  std::unique_ptr<QTemporaryDir> profileFolder_;
  int errorCode_ = 53;
  bool profilingDone_ = false;
  PreCalStatus state_ = PreCalStatus_NotStarted;
  bool uniformityCorrection_ = false;
  int measurementKind_ = 0;
  std::unique_ptr<VantorTarget> target_;
};
