#pragma once
// The full-screen instruction page: tells the user where to put the
// instrument on the display or in front of the projector, then takes the
// first reading. The pictures, the reaction to a change of the instrument's
// measuring mode, a reminder message and the first reading belong to the
// instrument variants.

#include "BaseDeviceView.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <memory>

class ConfirmationMessage;
class DisplayInstructionPageModel;
class MonitorCalibrationIndicatorWindow;
class QLabel;

namespace KvCT {
class MeasuredColorValue;
}

class DisplayInstructionPageView : public BaseDeviceView {
  Q_OBJECT

 public:
  DisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind, const std::string& deviceIdentifier,
                             QWidget* parent = nullptr);
  ~DisplayInstructionPageView() override;

  void showPage(ePageAction action) override;
  void hidePage() override;
  // The mode-change handling of the page: the device check, never leaving.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  // The first reading: kept, then the run goes on.
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;

  // The instrument's picture for the current set-up (display or projector).
  virtual QString devicePicture() const = 0;
  // A reminder shown when the page is ready; none here. The caller owns it.
  virtual ConfirmationMessage* confirmationMessage(QWidget* parent);
  // Reacts to the instrument's measuring mode; nothing here.
  virtual void checkDeviceMode();
  // Whether the numbered display-settings steps show.
  virtual bool hasDisplaySettingsSteps() const;
  // Title and picture of the indicator window, the instruction text, the
  // instrument's picture, then the mode check.
  virtual void updatePage();
  void updateIndicatorTitle();

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicator_; }
  QLabel* instructionLabel() const { return instruction_; }
  QLabel* pictureLabel() const { return picture_; }
  QWidget* settingsStep1() const { return step1_; }
  QWidget* settingsStep2() const { return step2_; }
  bool isProjector() const { return projector_; }
  int deviceKind() const { return deviceKind_; }
  DisplayInstructionPageModel* pageModel() const { return model_; }
  // The first reading, null until it came.
  const KvCT::MeasuredColorValue* firstReading() const { return firstReading_.get(); }

  static QString titleForWorkflow(int workflowType);

 signals:
  void sgChangePage(ePageAction pageAction, int workflowType);
  void sgShowConfirmationDialog(ConfirmationMessage* message);

 public slots:
  // Shows the reminder (through the replaceable runner), deletes it, and
  // lets the user go on.
  void showConfirmationDialog(ConfirmationMessage* message);

 protected slots:
  void onNextPageClicked() override;
  void onPreviousPageClicked() override;
  void onDelayedMeasureNextPatch();

 protected:
  // The measuring step after Next and after a reading that calls for
  // another.
  void scheduleMeasurement();
  void setInstructionText(const QString& text);
  void showPicture(const QString& path);
  void showPicture(const QPixmap& picture);
  // Whether the page is shown and checks the instrument.
  bool isChecking() const { return checking_; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  DisplayInstructionPageModel* model_;
  int deviceKind_;
  bool projector_ = false;
  bool checking_ = false;
  MonitorCalibrationIndicatorWindow* indicator_ = nullptr;
  QLabel* instruction_ = nullptr;
  QLabel* picture_ = nullptr;
  QWidget* step1_ = nullptr;
  QWidget* step2_ = nullptr;
  std::unique_ptr<KvCT::MeasuredColorValue> firstReading_;
};
