#pragma once
// The handheld's calibration page, embedded by a host as page 1 of its step
// panel: asks for the instrument in its cradle, sends the calibration, follows
// the instrument's answers and tells the host how the calibration ended.
//
// Answers arrive on the user-interface thread through the device centre; the
// page acts on them only while its host answers getIsActive with true.

#include "KvDeviceObservers.h"
#include "kvContainerControl.h"

#include <QString>

#include <functional>
#include <memory>

class kvLabel;
class ZaDavCalibrationImage;
class kvDeviceConnectionStatusButton;
class kvPushButton;

class QeCalibration : public kvContainerControl, public KvDeviceCommandResponseObserver {
  Q_OBJECT
 public:
  explicit QeCalibration(QWidget* parent = nullptr);

  // ---- Events towards the host; an event not set is skipped ---------------------
  // Whether the page is the shown page of an active host; not set: false.
  std::function<bool()> getIsActive;
  // A calibration ended; the argument is the instrument's calibrated state.
  std::function<void(bool calibrated)> Result;
  std::function<void()> cancelled;

  // Brings the status text up to date with the instrument.
  void updateCalibrationStatus();
  void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) override;
  // The page's closing: it stops listening to the instrument. Runs once, after
  // the opening; a page destroyed without it is forgotten by the
  // device centre all the same.
  void Event_Close();

  // ---- Controls and state, for the host's layout and for tests ------------------
  kvLabel* header() const { return stCalibrationStatusHeader; }
  kvLabel* instructions() const { return calibrationInstructions; }
  kvLabel* status() const { return stCalibrationStatus; }
  kvPushButton* calibrationButton() const { return CalibrationButton; }
  kvPushButton* cancelButton() const { return CancelButton; }
  ZaDavCalibrationImage* picture() const { return QeCalibrationImage; }
  kvDeviceConnectionStatusButton* indicator() const { return kvDeviceConnectionStatusButton1; }
  bool getLastStatus() const { return lastStatus; }
  QString zaDavVersion() const { return mZaDavVersion; }

  // The button handlers, as a click runs them.
  void CalibrationButton_Action();
  void CancelButton_Action();
  // The host leaves the page before the calibration ended (Home, another
  // step or workflow, a print): the page ends as its Cancel ends it, with
  // its buttons the user's again and its status the instrument's, even when
  // the instrument's answer to a calibration begun is still to come.
  void leaveUnfinished();

 protected:
  void Open() override;

 private:
  bool hostIsActive() const { return getIsActive && getIsActive(); }
  void setStatusText(const QString& text);

  kvLabel* stCalibrationStatusHeader = nullptr;
  ZaDavCalibrationImage* QeCalibrationImage = nullptr;
  kvLabel* calibrationInstructions = nullptr;
  kvDeviceConnectionStatusButton* kvDeviceConnectionStatusButton1 = nullptr;
  kvLabel* stCalibrationStatus = nullptr;
  kvPushButton* CancelButton = nullptr;
  kvPushButton* CalibrationButton = nullptr;

  bool lastStatus = false;
  QString mZaDavVersion;
  bool registered_ = false;
  bool closed_ = false;
};
