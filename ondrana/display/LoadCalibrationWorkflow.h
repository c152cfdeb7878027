#pragma once
// The workflow behind the load-calibration page of monitor hardware
// calibration: it keeps the page's choices (display, preset, calibration
// file) between the steps, has the display's controller load the chosen
// calibration and then installs and activates the ICC profile that belongs
// to it. The page finds it as the current workflow and connects its four
// signals to the slots while it is shown.

#include "core/DisplayProfileOptionsInfo.h"
#include "workflow/WorkFlow.h"

#include <QString>

#include <memory>

struct DisplayInfo;

class LoadCalibrationWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  static constexpr int kWorkflowType = toNumber(WorkflowKind::LoadCalibration);

  explicit LoadCalibrationWorkflow(QObject* parent = nullptr);
  ~LoadCalibrationWorkflow() override;

  // The current workflow when it is this kind; else null.
  static LoadCalibrationWorkflow* getInstance();

  const DisplayInfo* selectedDisplay() const { return selectedDisplay_.get(); }
  QString associatedProfilePath() const { return associatedProfilePath_; }
  bool profileExists() const { return profileExists_; }
  bool isCalibrationLoaded() const { return calibrationLoaded_; }
  // Read and cleared by the page when the first display is chosen.
  bool isFirstSelectionPending() const { return firstSelectionPending_; }
  void setFirstSelectionPending(bool pending) { firstSelectionPending_ = pending; }

  // Asks the display controller for the calibration's profile; a failure
  // leaves no path and no profile.
  void updateAssociatedProfile();

 public slots:
  void onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
  void onSelectFile(const QString& path);
  void onSelectDisplay(const DisplayInfo& display);
  void onLoadCalibrationFinished(bool success);

 private:
  std::unique_ptr<DisplayInfo> selectedDisplay_;
  QString associatedProfilePath_;
  bool profileExists_ = false;
  bool calibrationLoaded_ = false;
  bool firstSelectionPending_ = true;
};
