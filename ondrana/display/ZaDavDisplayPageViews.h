#pragma once
// The handheld spectrophotometers' own ambient-light and flare pages. The
// older handheld reads the room in its ambient-light mode and the screen in
// its emission mode: the page asks the instrument for the mode it needs and
// lets the user go on once the instrument is in it. The third generation
// reads the room only with its ambient head mounted, and the screen only
// without it: its pages also follow the head.

#include "display/DisplayAmbientPageView.h"
#include "display/DisplayFlarePageView.h"

class ZaDavDisplayAmbientPageView : public DisplayAmbientPageView {
  Q_OBJECT
 public:
  using DisplayAmbientPageView::DisplayAmbientPageView;

  QString instructionText() const override;
  QPixmap instrumentPixmap() const override;
  void onDeviceMode(KorvelDevice::DeviceController* controller, const std::string& mode) override;
};

class ZaDav3DisplayAmbientPageView : public ZaDavDisplayAmbientPageView {
 public:
  using ZaDavDisplayAmbientPageView::ZaDavDisplayAmbientPageView;

  QPixmap instrumentPixmap() const override;
  void onDeviceMode(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  // A head mounted or taken off: the same check again.
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
};

class ZaDavDisplayFlarePageView : public DisplayFlarePageView {
  Q_OBJECT
 public:
  using DisplayFlarePageView::DisplayFlarePageView;

  QString instructionText() const override;
  QPixmap instrumentPixmap() const override;
  void onDeviceMode(KorvelDevice::DeviceController* controller, const std::string& mode) override;
};

class ZaDav3DisplayFlarePageView : public ZaDavDisplayFlarePageView {
 public:
  using ZaDavDisplayFlarePageView::ZaDavDisplayFlarePageView;

  QPixmap instrumentPixmap() const override;
  void onDeviceMode(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
};
