#pragma once
// The base of every full-screen page of the display workflow: a widget that
// listens to an instrument controller. It paints one patch colour through
// the page's patch surface and lets the screen settle, asks the page's
// instrument for one reading, turns a reading into colour values, and keeps
// the navigation: a Previous or Next click that arrives while a reading runs
// is remembered and carried out when the page has handled that reading. A
// page ends by emitting sgChangePage. Instrument errors and mode changes
// leave the page by default.
//
// The page listens to no controller itself: the display device factory
// passes its controllers' callbacks on to the page while it is current.

#include "instruments/ZaDavDeviceController.h"

#include <QColor>
#include <QMetaType>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class ConfirmationMessage;
class QAbstractButton;
class ScreenPatchesPainter;

namespace KvCT {
class MeasuredColorValue;
}

// How a full-screen page ends: 0 goes on to the next page of the run, any
// other value goes back (the page chain ends the run).
enum ePageAction : int { PageActionNext = 0, PageActionBack = 1 };
Q_DECLARE_METATYPE(ePageAction)

class BaseDeviceView : public QWidget, public KorvelDevice::ZaDavDeviceControllerListener {
  Q_OBJECT

 public:
  BaseDeviceView(ScreenPatchesPainter* painter, const std::string& deviceIdentifier, QWidget* parent = nullptr);
  ~BaseDeviceView() override;

  // The instrument callbacks.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* controller) override;
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController* controller, bool byButton, int code) override;
  // "Device mode changed", then leavePage.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController* controller, int status) override;
  // Logged; the patch colour becomes white; the page is left unless the
  // code is 80 (the ambient head is not mounted), which waits.
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
  void deviceControllerDidUpdate(KorvelDevice::DeviceController* controller) override;

  // Clears ready and both pending clicks; the action is not used here.
  virtual void showPage(ePageAction action);
  virtual void setDeviceIdentifier(const std::string& identifier);
  // Shows the colour, processes the pending events once, then waits the
  // settling time; nothing at all without a patch surface.
  virtual void displayPatch(const QColor& color);
  // Carries out a click made during a reading (Next before Previous); true
  // when there was one.
  virtual bool resumePendingClick();
  virtual void cancelProcess();
  virtual void hidePage();
  // Asks the page's instrument for one reading and clears ready.
  virtual void measureNextPatch();
  // Sets ready and goes back: the run ends one step later.
  virtual void leavePage();
  // Whether the user may measure on the screen with the colorimeter; asks
  // with the dialog (which it deletes) when it should.
  virtual bool confirmDeviceReady(ConfirmationMessage* dialog, const QPoint& position);
  // The picture of the page's instrument; none in the base.
  virtual QPixmap instrumentPixmap() const;
  // The way back the page offers now, which Esc presses: its indicator
  // window's Previous or its Cancel, shown and enabled; null when it offers
  // none (a reading in progress, a page without either).
  QAbstractButton* wayBack() const;

  // The reading's colour values, with XYZ and L*a*b* derived from a
  // spectrum; false (logged) when a value cannot be added or converted.
  bool processMeasurements(const KorvelDevice::Measurement& measurement, KvCT::MeasuredColorValue& value);

  ScreenPatchesPainter* patchPainter() const { return painter_; }
  void setPatchPainter(ScreenPatchesPainter* painter) { painter_ = painter; }
  QColor patchColor() const { return patchColor_; }
  const std::string& deviceIdentifier() const { return deviceIdentifier_; }
  bool isReady() const { return ready_; }
  void setReady(bool ready) { ready_ = ready; }
  bool isNextPending() const { return nextPending_; }
  bool isPreviousPending() const { return previousPending_; }
  QWidget* confirmationDialog() const { return confirmationDialog_; }

 signals:
  void sgChangePage(ePageAction pageAction);

 protected slots:
  virtual void onPreviousPageClicked();
  virtual void onNextPageClicked();
  void emitButtonClick();

 protected:
  // The first step of every reading conversion: the reading's own values
  // added. False (logged under the caller's name) on failure; the colour
  // values are then completed by the functions of core/ReadingConversion.h.
  static bool addReadingValues(const KorvelDevice::Measurement& measurement, KvCT::MeasuredColorValue& value,
                               const char* caller);

  void paintEvent(QPaintEvent* event) override;
  void setPatchColor(const QColor& color) { patchColor_ = color; }

 private:
  void carryOutClick();

  ScreenPatchesPainter* painter_ = nullptr;
  QColor patchColor_;
  std::string deviceIdentifier_;
  bool ready_ = false;
  bool nextPending_ = false;
  bool previousPending_ = false;
  QPointer<QWidget> confirmationDialog_;
};
