#pragma once
// The dispilot page: a full-screen patch surface with a status line and a
// progress bar, shown while the monitor adjusts itself. The page paints what
// the controller asks for (through its model) and ends with the model's
// result, or goes back when the instrument leaves the screen.

#include "display/BaseDeviceView.h"
#include "displayhardware/DisplayDDCPageModel.h"

#include <QList>

class QLabel;
class QProgressBar;

class DisplayDDCPageView : public BaseDeviceView {
  Q_OBJECT

 public:
  // The model is not owned.
  DisplayDDCPageView(DisplayDDCPageModel* model, const std::string& deviceIdentifier, QWidget* parent = nullptr);

  // Shows the page full screen on the main window's screen and starts the
  // model's run, under the wait cursor.
  void activate();
  // A step of a monitor's own pre-calibration: each status once per run;
  // the known ones show as "[Step n of m] ...".
  void onPrecalStatus(int status);
  void setPrecalProgress(int count);
  const QList<int>& statusesSeen() const { return statusesSeen_; }

  DisplayDDCPageModel* model() const { return model_; }
  QLabel* statusLabel() const { return status_; }
  QLabel* stepLabel() const { return step_; }
  QProgressBar* progressBar() const { return progress_; }

 signals:
  void sgCalibrationDone(eCalibrationResult result, int statusCode);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 protected slots:
  void onPreviousPageClicked() override;

 private slots:
  void onDisplayPatchForDDC(int red, int green, int blue);
  void onCalibrationDone(eCalibrationResult calResult, int statusCode);
  void onIsAppleDisplay(bool isApple, bool isContrastSupported);
  void onDisplayHasInternalLUTs(bool hasInternalLUTs);
  void onDisplayColor(const KvCT::RgbColorValue& rgb);

 private:
  void hideAll();

  DisplayDDCPageModel* model_;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* step_ = nullptr;
  int stepCounter_ = 0;
  int stepTotal_ = 5;
  QList<int> statusesSeen_;
};
