#pragma once
// The one dialog that asks for the right head of the third-generation
// handheld when the instrument refuses a reading because the wrong head is
// on, and the program's record of the head attached now. It listens to the
// handheld's and the third-generation table's controllers all the time.

#include "instruments/ZaDavDeviceController.h"

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include <map>
#include <string>

class QDialogButtonBox;
class QLabel;
class TitleWidget;

class M3MismatchDialog : public QDialog, public KorvelDevice::ZaDavDeviceControllerListener {
  Q_OBJECT
 public:
  // The pictures, by what they show.
  enum Picture { StandardToM3 = 0, M3ToStandard = 1, NoHead = 2, AmbientHead = 3 };

  // The single dialog, made on first use over the main window.
  static M3MismatchDialog* instance();

  M3MismatchDialog(int messageKind, QWidget* parent);
  ~M3MismatchDialog() override;

  // The head attached now (one of the framework's head names).
  std::string currentHead;

  // The advice of a message kind 0 to 5; empty for any other.
  static QString messageText(int kind);
  // The advice for the current workflow kind when the M3 filter is on.
  static QString workflowMessage();
  void setMessage(int kind);
  void updateFilterTitle();

  bool isMeasuring() const { return measuring_; }
  const std::string& deviceMode() const { return deviceMode_; }
  const QPixmap& picture(Picture which) const { return pictures_[which]; }
  // The copy of a picture last shown, scaled to the image label.
  const QPixmap& displayedPicture(Picture which) const { return scaled_[which]; }
  static QSize rememberedSize();

  // Listener callbacks.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep state) override;
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController* controller,
                                         const std::map<std::string, std::string>& attributes) override;
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}

 signals:
  void sgDeviceControllerState();
  void sgGoHomeAndUpdateLabels();
  void sgHeadChanged();
  void sgCancelMeasurement();

 public slots:
  int exec() override;
  void on_buttonBox_accepted();
  void on_buttonBox_rejected();
  void onStartMeasurement();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void registerWithControllers();
  void updateHead(const std::map<std::string, std::string>& attributes);
  void showPicture(Picture which);
  // Runs the dialog and answers the page; from a queued call, so the
  // controller's callback has returned and its later callbacks (the
  // instrument going away) reach the open dialog.
  void runQueued();
  void storeSize();

  bool measuring_ = false;
  std::string deviceMode_;
  QPoint pressPosition_;
  QPixmap pictures_[4];
  QPixmap scaled_[4];
  int shownPicture_ = -1;
  bool runPending_ = false;
  bool goneWhilePending_ = false;
  TitleWidget* titleWidget_ = nullptr;
  QLabel* imageLabel_ = nullptr;
  QLabel* mismatchLabel_ = nullptr;
  QDialogButtonBox* buttonBox_ = nullptr;
  std::vector<KorvelDevice::DeviceController*> controllers_;
};
