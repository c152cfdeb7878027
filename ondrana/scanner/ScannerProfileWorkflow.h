#pragma once
// The scanner-profiling workflow (types 16 and 17): an input profile for a
// scanner or camera from an image of a reference target. It holds what the
// four scanner pages share (the target image, the patches with their image
// and reference colours, the reference in force, the profile-page model and
// the view transform), builds the profile through the engine on the
// profile-building thread and keeps the engine's figures of that build.

#include "Binder.h"
#include "core/Patch.h"
#include "core/WorkflowKind.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerReferenceModel.h"
#include "workflow/WorkFlow.h"

#include <QList>
#include <QString>
#include <QTransform>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class TargetImage;

class ScannerProfileWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  explicit ScannerProfileWorkflow(WorkflowKind workflowType = WorkflowKind::ScannerProfile, QObject* parent = nullptr);
  // Stops being the current workflow first, then waits for a build still
  // running on the profile-building thread (it reads this object until it
  // returns); then releases the engine's profile and deletes the image.
  ~ScannerProfileWorkflow() override;

  // The current workflow when it is a scanner workflow, else null; never
  // logs.
  static ScannerProfileWorkflow* getInstance();
  // The current scanner workflow's build to `path`, on the building thread:
  // false when no scanner workflow is current (CreateProfileThread).
  static bool buildCurrent(const QString& path, int& status);

  // ---- WorkFlow
  // The workflow's own profile-page model.
  IccProfileModel* iccProfileModel() override;
  // Takes the ICC version from the stored "Scanner Icc Version" text.
  void setup() override;

  // ---- What the pages share
  TargetImage* targetImage() const { return targetImage_.get(); }
  // Takes the image over (null clears it); the previous one is deleted.
  // Never while a build runs: the build reads the image.
  void setTargetImage(TargetImage* image);
  const QList<KvCT::Patch>& patches() const { return patches_; }
  // Replaces the patch list; the lists share their data until one changes.
  void setPatches(const QList<KvCT::Patch>& patches);
  ScannerReferenceModel& referenceModel() { return referenceModel_; }
  ScannerIccProfileModel& profileModel() { return iccProfileModel_; }
  QString profileName() const { return profileName_; }
  void setProfileName(const QString& name) { profileName_ = name; }
  // 0 "Version 2", 1 "Version 4"; the embedded choice is 2 for the iccMAX
  // compatible version 4, else -1.
  int iccVersionIndex() const { return iccVersionIndex_; }
  int embeddedVersionChoice() const { return embeddedVersionChoice_; }
  void setIccVersionChoice(int versionIndex, int embeddedChoice);
  QTransform viewTransform() const { return viewTransform_; }
  void setViewTransform(const QTransform& transform) { viewTransform_ = transform; }

  // ---- Patches and reference colours
  // Loads the reference stored for the target type (types 0 and 1 default
  // to their built-in file); a reference that cannot be loaded is an error
  // line in the scanner log and leaves no reference in force.
  void loadDefaultReference(int targetType);
  bool isReadyForProfile() const;
  // Every patch has a measured spectral colour, or every patch a measured
  // L*a*b* colour.
  bool hasReferenceColors() const;
  // Some patch has an RGB target colour.
  bool hasTargetColors() const;
  void clearTargetColors();
  // Gives the patches, by position, the reference patches' measured
  // colours. The lists must be of one length; a reference patch without a
  // colour is (0, 0, 0) on an HCT target and an error elsewhere. Either
  // every patch takes its colour or none does (after the error box).
  bool matchReferenceColors(const QList<KvCT::Patch>& referencePatches);

  // ---- The build
  // Counts a build as running before it starts: the profile-building thread
  // calls it while it holds the current-workflow lock (WorkFlow::withCurrent)
  // in which it found this workflow, so that a destructor starting after the
  // lock is let go waits for the build.
  void registerBuild();
  // Builds the input profile at `path` on the profile-building thread;
  // `status` receives the engine's code. True for a profile made (status 0,
  // or 79 for an overexposed scan).
  bool buildScannerProfile(const QString& path, int& status);
  // Reads the six figures of the build from the engine's input parameters.
  void readInputParameterStatistics(int64_t params);

  // ---- Figures of the last build (-1 until a build reads them)
  double highlightClipPercent() const { return highlightClipPercent_; }
  double shadowClipPercent() const { return shadowClipPercent_; }
  double neutralRampBumps() const { return neutralRampBumps_; }
  double initialDeltaE() const { return initialDeltaE_; }
  double maximumInitialDeltaE() const { return maximumInitialDeltaE_; }
  double averageGamma() const { return averageGamma_; }
  bool overexposed() const { return overexposed_; }
  bool hasScannerProfile() const { return scannerProfile_ != 0; }

  // The statistics of the built profile; false after an error line when
  // there is no profile or the engine cannot give the value.
  bool averageDeltaEAll(double& value) const;
  bool averageDeltaE2000(double& value) const;
  bool averageDeltaECMC(double& value) const;
  bool averageDeltaEInGamut(double& value) const;
  bool averageDeltaE2000InGamut(double& value) const;
  bool averageDeltaECMCInGamut(double& value) const;
  bool percentInGamut(double& value) const;

  // Advice on the scan after a build: true with the message of the first
  // figure over its bound; an overexposed scan shows its warning at once and
  // gives false.
  bool scanProblemMessage(QString& message) const;

  // The figures the advice is drawn from.
  struct ScanFigures {
    double highlightClipPercent = -1.0;
    double shadowClipPercent = -1.0;
    double neutralRampBumps = -1.0;
    double initialDeltaE = -1.0;
    double maximumInitialDeltaE = -1.0;
    bool overexposed = false;
  };
  // The advice of scanProblemMessage for these figures: 1 with the message
  // of the first figure over its bound (each compared strictly), 2 for an
  // overexposed scan (the warning's text in `message`), else 0.
  static int scanAdvice(const ScanFigures& figures, QString& message);

 private:
  bool averageStatistic(vdt::binder::Exported<uint8_t(int64_t, double*, int64_t*)> call, double& value) const;
  void releaseScannerProfile();
  void resetPages();

  std::unique_ptr<TargetImage> targetImage_;
  QList<KvCT::Patch> patches_;
  QString profileName_;
  int iccVersionIndex_ = 1;
  int embeddedVersionChoice_ = -1;
  QTransform viewTransform_;
  ScannerReferenceModel referenceModel_;
  ScannerIccProfileModel iccProfileModel_;
  int64_t scannerProfile_ = 0;
  double highlightClipPercent_ = -1.0;
  double shadowClipPercent_ = -1.0;
  double neutralRampBumps_ = -1.0;
  double initialDeltaE_ = -1.0;
  double maximumInitialDeltaE_ = -1.0;
  double averageGamma_ = -1.0;
  bool overexposed_ = false;

  std::mutex buildLock_;
  std::condition_variable buildEnded_;
  bool building_ = false;
};
