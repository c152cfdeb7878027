#pragma once
// The instrument variants of the uniformity page: the display colorimeter,
// whose ambient diffuser can be turned in front of its lens (the page then
// waits until it is turned away), and the handheld spectrophotometer, whose
// own button measures as Next does.

#include "uniformity/DisplayUniformityPageView.h"

#include <QImage>

namespace KorvelDevice {
class DeviceController;
}

class QeD3DisplayUniformityPageView : public DisplayUniformityPageView {
  Q_OBJECT
 public:
  QeD3DisplayUniformityPageView(DisplayUniformityPageModel* model, ScreenPatchesPainter* painter,
                                const std::string& deviceIdentifier, QWidget* parent = nullptr);
  ~QeD3DisplayUniformityPageView() override;

  // The diffuser: over the lens the page turns plain grey and waits.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void measureNextPatch() override;
  void setupInstructions() override;
  QImage* deviceImage() override;
  ConfirmationMessage* confirmationMessage() override;

 private:
  void diffuserCheck(KorvelDevice::DeviceController* controller, const std::string& mode);

  QImage* placementImage_ = nullptr;
};

class ZaDavDisplayUniformityPageView : public DisplayUniformityPageView {
  Q_OBJECT
 public:
  ZaDavDisplayUniformityPageView(DisplayUniformityPageModel* model, ScreenPatchesPainter* painter,
                                 const std::string& deviceIdentifier, QWidget* parent = nullptr);
  ~ZaDavDisplayUniformityPageView() override;

  // The instrument's own button measures as Next does.
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton) override;
  QImage* deviceImage() override;

 private:
  QImage* placementImage_ = nullptr;
};
