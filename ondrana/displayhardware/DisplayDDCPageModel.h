#pragma once
// The model of the dispilot page: runs the automatic adjustment of the
// monitor itself (luminance and, where the monitor allows, contrast and
// colour temperature) through the display controller the customisation
// gives the display, and turns its outcome into one result. While a run
// goes it listens to the controller: the patches to show, the end of the
// run, the instrument leaving the screen and reading errors.

#include "display/BaseDisplayController.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>

class QWidget;

class DisplayProfileOptionsInfo;

namespace KvCT {
class RgbColorValue;
}

// The dispilot page's result. Only an adjusted monitor lets the run go on to
// the test patches.
enum eCalibrationResult : int {
  CalibrationAdjusted = 1,
  CalibrationDisplayNotSelected = 2,  // the controller could not select the monitor
  CalibrationNotPossible = 3,         // no controller, or it is not ready
  CalibrationAdjustmentFailed = 4,    // the controller finished with a failure
};
Q_DECLARE_METATYPE(eCalibrationResult)

class DisplayDDCPageModel : public QObject {
  Q_OBJECT

 public:
  // The options are not owned.
  explicit DisplayDDCPageModel(DisplayProfileOptionsInfo* options, QObject* parent = nullptr);
  ~DisplayDDCPageModel() override;

  // The controller of the next run (set before each one); not owned.
  void setController(BaseDisplayController* controller);
  BaseDisplayController* controller() const { return controller_; }
  // Checks the controller and begins the adjustment; every way out ends in
  // one sgCalibrationDone or one sgDDCError.
  void start();
  // Hands the page that shows the pre-calibration steps to the controller.
  void setPrecalibrationView(QWidget* page);

  DisplayProfileOptionsInfo* options() const { return options_; }
  bool isStarted() const { return started_; }
  // Whether the model listens to the controller.
  bool isConnected() const { return connected_; }
  // The instrument left the screen or failed during a run; stays set.
  bool hadInstrumentError() const { return instrumentError_; }

 signals:
  void sgDisplayPatchForDDC(int red, int green, int blue);
  void sgCalibrationDone(eCalibrationResult result, int statusCode);
  void sgDDCError();
  void sgIsAppleDisplay(bool isApple, bool isContrastSupported);
  void sgDisplayHasInternalLUTs(bool hasInternalLUTs);
  void sgDisplayColor(const KvCT::RgbColorValue& rgb);

 public slots:
  virtual void onDisplayPatchForDDC(int red, int green, int blue);
  virtual void onFinishDDC(bool ddcFailed);
  virtual void onFinishDDC(bool ddcFailed, int statusCode);

 private slots:
  void onDeviceOffScreen();
  void onMeasurementError(int errorCode);

 private:
  void beginAdjustment();
  void endEarly(eCalibrationResult result);
  void connectController();
  void disconnectController();
  void instrumentTrouble();

  DisplayProfileOptionsInfo* options_;
  bool instrumentError_ = false;
  QPointer<BaseDisplayController> controller_;
  // The controller the connections were made to (the next run's may differ).
  QPointer<BaseDisplayController> connectedTo_;
  bool started_ = false;
  bool connected_ = false;
};
