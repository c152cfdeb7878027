#pragma once
// The common base of the instrument measurement panels: a main-window
// widget that takes one reading with the display colorimeter or the handheld
// spectrophotometer and hands it to its host. A stack of pages follows the
// instrument's state (reconnect, connect, calibrate, measure, error); the
// user measures, then keeps the reading (to the host or a measurement
// delegate), saves it as a CxF3 file or cancels. The instrument-dependent
// parts (the listener callbacks, pictures, texts, the mode) are the
// subclasses'.
//
// The panel listens to its instrument only between connectSignals and
// disconnectSignals, and only while the program is the active application.

#include "instruments/DeviceController.h"
#include "core/MeasuredColorValue.h"

#include <QString>
#include <QWidget>

#include <string>

class ChromaticityWidget;
class QPixmap;
class DeviceStatusControlBase;
class DisplayPatchMeasureDelegate;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QHBoxLayout;
class ReflectionContainerWidget;
class TitleWidget;

class DeviceDisplayMeasurementBase : public QWidget, public KorvelDevice::IDeviceControllerListener {
  Q_OBJECT
 public:
  // What a single-reading panel measures.
  enum eMeasureMode { MeasureAmbient = 0, MeasureSecondDisplay = 1, MeasurePaperInBooth = 2 };
  // The pages of deviceStackedWidget.
  enum DevicePage { ReconnectPage = 0, ConnectionPage = 1, CalibrationPage = 2, MeasurementPage = 3, ErrorPage = 4 };
  // The pages of measurementStackedWidget.
  enum MeasurePage {
    AmbientMeasurePage = 0,
    SecondDisplayMeasurePage = 1,
    PaperInBoothMeasurePage = 2,
    ShoeSolePage = 3,
    IlluminantPage = 4
  };

  // statusControl is the host's to place and delete.
  DeviceDisplayMeasurementBase(bool saveButtonHidden, bool isWhite, QWidget* statusControl,
                               const std::string& deviceIdentifier);
  ~DeviceDisplayMeasurementBase() override;

  // The panel for the default display instrument's kind and the reading
  // (owned by the caller), not yet listening; null for an unknown mode.
  static DeviceDisplayMeasurementBase* createMeasurementPanel(DisplayPatchMeasureDelegate* delegate,
                                                              int displayDeviceKind, int measureMode);

  virtual void resetPanel();
  virtual void connectSignals();
  virtual void disconnectSignals();
  virtual void clearCalibration() {}
  virtual void calibrate() {}
  virtual void restartDevice() {}
  virtual void setOnHolder(bool) {}
  virtual bool isAmbientModeAvailable() = 0;
  virtual QString measurementsFolder() = 0;
  virtual void deviceConnected(KorvelDevice::DeviceController* controller);
  virtual void updatePictures() {}

  // The panels' pictures; each panel registers them, once per run.
  static void registerDisplayPanelImages();

  void setMeasureDelegate(DisplayPatchMeasureDelegate* delegate);
  DisplayPatchMeasureDelegate* measureDelegateOf() const { return measureDelegate; }
  void setCancelConnectionVisible(bool visible);

  QWidget* statusControlWidget() const { return statusControl; }
  QDialog* patchWindow() const { return whitePatchWindow; }
  const std::string& identifier() const { return deviceIdentifier; }
  bool isListening() const { return signalsConnected; }
  bool isMeasurementAccepted() const { return measurementAccepted; }
  const KvCT::MeasuredColorValue& measurement() const { return lastMeasurement; }
  QString savedPath() const { return lastSavedPath; }
  // Wait cursors this panel has on the application's cursor stack.
  int waitCursorCount() const { return cursorPushes_; }

 signals:
  void sgSavedMeasurements(const QString& filename, bool isWhite);
  void sgMeasurementKept(const KvCT::MeasuredColorValue& lastMeasurement, bool isWhite);
  void sgCancelled(bool isWhite);
  void sgDeviceCalibrationChanged(bool isCalibrated);
  void sgDeviceOnline(bool online);
  void sgDeviceModeChanged(const QString& deviceMode);
  void sgAmbientModeAvailable(bool ambientAvailable);
  void sgMeasurementReceived();

 protected slots:
  virtual void onTakeMeasurement();
  virtual void onKeepMeasurementClicked();
  virtual void onSave();
  virtual void onCancel();
  virtual void onWhitePatch() {}
  virtual void onWhitePatchFinished(int) {}
  virtual void onFocusChanged(QWidget* oldWidget, QWidget* newWidget);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // The listener the controller is told of; the spectrophotometer panels
  // register their own listener part, which forwards to the panel.
  virtual KorvelDevice::IDeviceControllerListener* controllerListener() { return this; }
  KorvelDevice::DeviceController* controller() const;
  // The status panel as what it is; null when the subclass gave another.
  DeviceStatusControlBase* statusPanel() const;

  // The patch window the user drags to the display to be measured, made on
  // first use in the delegate's patch colour; showing it enables Measure,
  // closing it disables Measure again.
  void showWhitePatchWindow();
  bool isWhitePatchWindowVisible() const;
  void hideWhitePatchWindow();

  // The wait cursor while the instrument works; each restore pops one that
  // this panel pushed, never another's.
  void pushWaitCursor();
  void restoreCursor();
  // The size pictures are scaled to: the container's content, but never
  // below 350 x 200 (both sides).
  static QSize pictureSize(ReflectionContainerWidget* container);
  // The picture within that size, aspect kept; empty for an empty one.
  static QPixmap scaledPicture(const QPixmap& picture, const QSize& size);

  // Keep Measurement and Save As follow measurementAccepted.
  void updateKeepAndSave();
  // The measurement condition every display reading carries.
  void resetLastMeasurement();

  bool saveButtonHidden;
  bool isWhite;
  bool measurementAccepted = false;
  bool signalsConnected = false;
  std::string deviceIdentifier;
  KvCT::MeasuredColorValue lastMeasurement;

  // The form.
  QStackedWidget* deviceStackedWidget = nullptr;
  QWidget* reconnectPage = nullptr;
  TitleWidget* reconnectTitleWidget = nullptr;
  QLabel* warningLabel = nullptr;
  QLabel* label_4 = nullptr;
  QPushButton* reconnectButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QHBoxLayout* reconnectLayout = nullptr;
  QWidget* connectionPage = nullptr;
  QLabel* label = nullptr;
  QLabel* label_2 = nullptr;
  QPushButton* cancelDeviceConnectionButton = nullptr;
  QWidget* calibrationPage = nullptr;
  TitleWidget* calibrationTitleWidget = nullptr;
  QStackedWidget* calibrationStackedWidget = nullptr;
  QLabel* ambientInstructionsLabel = nullptr;
  ReflectionContainerWidget* reflectionContainerAmbientCalWidget = nullptr;
  QLabel* secondDisplayInstructionsLabel = nullptr;
  ReflectionContainerWidget* secondDisplayCalReflWidget = nullptr;
  QLabel* boothInstructionsLabel = nullptr;
  ReflectionContainerWidget* paperInBoothCalReflWidget = nullptr;
  QPushButton* calibrateButton = nullptr;
  QPushButton* cancelCalibrationButton = nullptr;
  QWidget* measurementPage = nullptr;
  QStackedWidget* measurementStackedWidget = nullptr;
  TitleWidget* measurementTitleWidget = nullptr;
  ReflectionContainerWidget* ambMeasureReflWidget = nullptr;
  QLabel* ambientMeasureInstructionsLabel = nullptr;
  QWidget* noAmbientWidget = nullptr;
  QLabel* label_12 = nullptr;
  QLabel* noAmbientLabel = nullptr;
  ReflectionContainerWidget* secondDisplayMeasureReflWidget = nullptr;
  QLabel* secondDisplayMeasureInstructionsLabel = nullptr;
  QPushButton* whitePatchButton = nullptr;
  ReflectionContainerWidget* paperInBoothMeasureReflWidget = nullptr;
  QLabel* boothMeasureInstructionsLabel = nullptr;
  ChromaticityWidget* chromaticityWidget = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
  QPushButton* measureButton = nullptr;
  QWidget* errMeasureWidget = nullptr;
  QLabel* label_13 = nullptr;
  QLabel* errMeasureLabel = nullptr;
  QFrame* line = nullptr;
  QPushButton* keepMeasurementButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* cancelMeasurementButton = nullptr;
  QWidget* errorPage = nullptr;
  QLabel* label_3 = nullptr;
  QLabel* lbDeviceError = nullptr;
  QPushButton* cancelSingleAmbientButton = nullptr;

  QWidget* statusControl;
  DisplayPatchMeasureDelegate* measureDelegate = nullptr;
  bool focusTracking = false;
  QString lastSavedPath;
  QDialog* whitePatchWindow = nullptr;

 private:
  void setupForm();
  // Connects or disconnects the buttons of connectSignals.
  void wireButtons(bool on);

  int cursorPushes_ = 0;
};
