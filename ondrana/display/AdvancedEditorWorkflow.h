#pragma once
// The advanced calibration editor (workflow kind 28): a hardware-calibrated
// monitor is chosen, one of its stored calibrations and a calibration preset
// loaded, and the hue and saturation of its six colour axes changed, every
// request carried out by the display controller of the chosen monitor.
// Failures go to the display log; nothing is shown to the user.

#include "core/DisplayProfileOptionsInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"

#include <QString>

#include <memory>
#include <vector>

class BaseDisplayController;

class AdvancedEditorWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  static constexpr int kWorkflowType = toNumber(WorkflowKind::AdvancedCalibrationEditor);
  // Hue of axis i at i, its saturation at i + 6.
  static constexpr int kGainCount = 12;

  explicit AdvancedEditorWorkflow(QObject* parent = nullptr);
  ~AdvancedEditorWorkflow() override;

  // The current workflow when it is an advanced editor; otherwise the error
  // line "AdvancedEditorWorkflow error." and null.
  static AdvancedEditorWorkflow* getInstance();
  // Whether the controller's monitor has the firmware for the hue and
  // saturation commands (1.2 or later); the reason is logged when not.
  // Without a controller the customisation's is asked.
  bool isHueSaturationSupported(BaseDisplayController* display = nullptr) const;

  const std::vector<unsigned char>& gains() const { return gains_; }
  bool isCalibrationLoaded() const { return calibrationLoaded_; }
  const DisplayInfo* selectedDisplay() const { return selectedDisplay_.get(); }
  // Read and cleared by the editor page on its first display choice.
  bool takeFirstDisplayChoicePending() {
    const bool pending = firstDisplayChoicePending_;
    firstDisplayChoicePending_ = false;
    return pending;
  }

 public slots:
  void onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
  void onSetHue(DisplayProfileOptionsInfo::eAxisColor color, float gain);
  void onSetSaturation(DisplayProfileOptionsInfo::eAxisColor color, float gain);
  void onSelectFile(QString path);
  void onSelectDisplay(DisplayInfo di);
  void onGetHueSaturation(std::vector<unsigned char>& gains);
  // Refuses fewer than twelve values: the second half would be read past
  // the end.
  void onSetHueSaturation(std::vector<unsigned char>& gains);
  void onGetFeatureSupport(bool& supported);
  void onEditingDone();

 private:
  BaseDisplayController* controller() const;
  static void pause();

  std::unique_ptr<DisplayInfo> selectedDisplay_;
  std::vector<unsigned char> gains_;
  bool calibrationLoaded_ = false;
  bool firstDisplayChoicePending_ = true;
};
