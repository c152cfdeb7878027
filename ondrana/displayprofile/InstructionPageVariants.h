#pragma once
// The instrument variants of the instruction page: the display colorimeter,
// whose ambient diffuser can be turned in front of its lens (the page then
// waits until it is turned away), and the handheld spectrophotometer, which
// must be in emission mode.

#include "displayprofile/DisplayInstructionPageView.h"

namespace KorvelDevice {
class DeviceController;
}

class QeD3DisplayInstructionPageView : public DisplayInstructionPageView {
  Q_OBJECT
 public:
  QeD3DisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind,
                                 const std::string& deviceIdentifier, QWidget* parent = nullptr);

  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void measureNextPatch() override;
  QString devicePicture() const override;
  void setupPage() override;
  ConfirmationMessage* confirmationMessage(QWidget* parent) override;

 public slots:
  void onPreviousPageClicked() override;

 protected:
  // The page's reaction to the diffuser, on every mode report while the page
  // is shown and when it is rebuilt.
  virtual void diffuserCheck(KorvelDevice::DeviceController* controller, const std::string& mode);
};

class ZaDavDisplayInstructionPageView : public DisplayInstructionPageView {
  Q_OBJECT
 public:
  ZaDavDisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind,
                                  const std::string& deviceIdentifier, QWidget* parent = nullptr);

  QString devicePicture() const override;
  void checkDeviceMode() override;
};
