#pragma once
// The colorimeter's own ambient-light, flare and test-patch pages. The
// colorimeter's diffuser decides its mode: over the lens it reads the room
// (ambient light), turned to the rear it reads the screen (emission). The
// pages let the user go on only in the mode they need and tell the user
// through the instrument's indicator: a slow pulse when the instrument is
// placed right, a quick flash while it is not.

#include "display/DisplayAmbientPageView.h"
#include "display/DisplayFlarePageView.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "display/DisplayProjectorAngleFinderPageView.h"

namespace KorvelDevice {
class QeD3DeviceController;
}

class QeD3DisplayAmbientPageView : public DisplayAmbientPageView {
  Q_OBJECT
 public:
  using DisplayAmbientPageView::DisplayAmbientPageView;

  QString instructionText() const override;
  QPixmap instrumentPixmap() const override;
  void onDeviceMode(KorvelDevice::DeviceController* controller, const std::string& mode) override;

 protected slots:
  // The indicator back to its resting pulse before the page goes back.
  void onPreviousPageClicked() override;
};

class QeD3DisplayFlarePageView : public DisplayFlarePageView {
  Q_OBJECT
 public:
  using DisplayFlarePageView::DisplayFlarePageView;

  QString instructionText() const override;
  QPixmap instrumentPixmap() const override;
  void onDeviceMode(KorvelDevice::DeviceController* controller, const std::string& mode) override;

 protected slots:
  void onPreviousPageClicked() override;
};

class QeD3DisplayMeasureTestPatchesView : public DisplayMeasureTestPatchesView {
 public:
  using DisplayMeasureTestPatchesView::DisplayMeasureTestPatchesView;

  // The colorimeter flashes twice to say the run is over; then the page's
  // own ending.
  void finishMeasurements(bool success, const QString& message) override;
};

class QeD3DisplayProjectorAngleFinderPageView : public DisplayProjectorAngleFinderPageView {
 public:
  using DisplayProjectorAngleFinderPageView::DisplayProjectorAngleFinderPageView;

  // A projector is always read with the colorimeter's projector correction:
  // while another is selected the reading selects it instead (the
  // colorimeter then reads by itself); with it selected, a plain reading.
  void measureNextPatch() override;

  // The colorimeter's correction for projectors.
  static const std::string& projectorCalibrationKey();
};

// A picture of the instrument pages (theirs or the measurement panels'),
// with both picture sets registered first.
QPixmap instrumentPagePicture(const QString& resource);

// The colorimeter serving the identifier, or null when there is none or it
// is another instrument's.
KorvelDevice::QeD3DeviceController* colorimeterControllerFor(const std::string& identifier);

// The colorimeter's indicator says whether it is placed right: a slow pulse
// when it is, a quick flash while it is not. Gives the colorimeter, or null
// (and sends nothing) for no controller or another instrument's.
KorvelDevice::QeD3DeviceController* signalColorimeterPlacement(KorvelDevice::DeviceController* controller,
                                                               bool placedRight);

// A picture from the customisation's colorimeter picture folder.
QPixmap colorimeterPagePicture(const char* name);
// The colorimeter with its diffuser over the lens, reading the room's light.
QPixmap colorimeterAmbientModePicture();
// How to turn the diffuser over the lens for the room's light.
QPixmap colorimeterCoverLensPicture();
