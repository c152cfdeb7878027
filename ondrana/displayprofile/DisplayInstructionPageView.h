#pragma once
// The full-screen instruction page that opens a display run: it tells the
// user where to put the instrument on the display or in front of the
// projector and, in a display profiling run with adjustment, asks which of
// the display's controls can be set by hand. Next paints black, then white,
// reads both, and the run goes on only when the two differ enough for the
// instrument to be seeing the screen; otherwise a red warning asks to place
// it again. The placement picture, the reaction to the instrument's mode
// and a reminder message belong to the instrument variants.

#include "core/WorkflowKind.h"
#include "display/BaseDeviceView.h"

#include <QPixmap>
#include <QString>

class ConfirmationMessage;
class DisplayInstructionPageModel;
class MonitorCalibrationIndicatorWindow;
class QCheckBox;
class QLabel;

class DisplayInstructionPageView : public BaseDeviceView {
  Q_OBJECT

 public:
  DisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind, const std::string& deviceIdentifier,
                             QWidget* parent = nullptr);
  ~DisplayInstructionPageView() override;

  void showPage(ePageAction action) override;
  void hidePage() override;
  // Steps 0 and 6 leave as Previous does; 1 lets the controller go on.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  // The mode check of the variant; the page stays.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  // A reading of the test in the spot-emission mode: kept, then the white
  // patch or the result.
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;

  // The path of the instrument's picture for the current set-up (display or
  // projector).
  virtual QString devicePicture() const = 0;
  QPixmap placementPicture() const { return QPixmap(devicePicture()); }
  // A reminder to confirm before measuring; none here. The caller owns it.
  virtual ConfirmationMessage* confirmationMessage(QWidget* parent);
  // Title and picture of the indicator window, the instruction text, the
  // placement picture, then the mode check.
  virtual void setupPage();
  void updatePage() { setupPage(); }
  void showTitleAndImage();
  void updateIndicatorTitle() { showTitleAndImage(); }
  void showInstructions();
  void showAdjustmentSteps();
  // Whether the page asks for the display's manual controls.
  virtual bool offersAdjustmentChoices() const;
  bool hasDisplaySettingsSteps() const { return offersAdjustmentChoices(); }
  // Reacts to the instrument's measuring mode; nothing here.
  virtual void checkDeviceMode();
  // Off for the uniformity run.
  void setStoreNativeLuminance(bool on);

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicator_; }
  QLabel* instructionLabel() const { return instruction_; }
  QLabel* warningLabel() const { return warning_; }
  QLabel* pictureLabel() const { return picture_; }
  // The numbered steps 2 and 3, and the three check boxes.
  QWidget* stepsPanel() const { return stepsPanel_; }
  QWidget* adjustmentPanel() const { return adjustmentPanel_; }
  QLabel* step3Label() const { return step3_; }
  QCheckBox* brightnessBox() const { return brightness_; }
  QCheckBox* contrastBox() const { return contrast_; }
  QCheckBox* rgbBox() const { return rgb_; }
  bool isProjector() const { return projector_; }
  int displayIndex() const { return displayIndex_; }
  int deviceKind() const { return deviceKind_; }
  DisplayInstructionPageModel* pageModel() const { return model_; }

 signals:
  void sgChangePage(ePageAction pageAction, WorkflowKind workflowType);
  void sgShowConfirmationDialog(ConfirmationMessage* message);

 public slots:
  // The reminder at (700, 0); the answer enables or disables the buttons.
  void showConfirmationDialog(ConfirmationMessage* message);
  void onDeviceOnScreen(bool deviceIsOnScreen);
  void onBrightnessChecked(bool checked);
  void onContrastChecked(bool checked);
  void onRGBChecked(bool checked);

 protected slots:
  void onNextPageClicked() override;
  void onPreviousPageClicked() override;
  void onDelayedMeasureNextPatch();

 protected:
  void setInstructionText(const QString& text);
  void showPicture(const QString& path);
  void showPicture(const QPixmap& picture);
  // Whether the page is shown and follows the instrument.
  bool isChecking() const { return checking_; }
  bool isMeasuring() const { return measuring_; }
  void paintEvent(QPaintEvent* event) override;

 private:
  void setNavigationEnabled(bool enabled);
  // The test stopped short of a result: the user places the instrument
  // again and presses Next, or leaves.
  void offerRetry();

  DisplayInstructionPageModel* model_;
  int deviceKind_;
  int displayIndex_ = 0;
  bool projector_ = false;
  bool checking_ = false;
  bool measuring_ = false;
  bool resultSignalled_ = false;
  MonitorCalibrationIndicatorWindow* indicator_ = nullptr;
  QLabel* instruction_ = nullptr;
  QLabel* warning_ = nullptr;
  QLabel* spacer_ = nullptr;
  QLabel* picture_ = nullptr;
  QWidget* stepsPanel_ = nullptr;
  QWidget* adjustmentPanel_ = nullptr;
  QLabel* step2_ = nullptr;
  QLabel* step3_ = nullptr;
  QCheckBox* brightness_ = nullptr;
  QCheckBox* contrast_ = nullptr;
  QCheckBox* rgb_ = nullptr;
};
