#include "QeCalibration.h"

#include "DefaultLocalization.h"
#include "GlobalAccess.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "ZaDavCalibrationImage.h"
#include "kvDeviceConnectionStatusButton.h"
#include "kvLabel.h"
#include "kvPushButton.h"

namespace {

// A transparent label of white text in the skin's font, which the program's
// pages use wherever the layout asks for the system font.
kvLabel* calibrationLabel(const QString& text, QWidget* parent, const QRect& place, bool bold, bool wrap) {
  kvLabel* label = kvLabel::white(text, parent, place, bold);
  label->setWordWrap(wrap);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The catalogue keeps line breaks as carriage returns; a label breaks on line feeds.
QString calibrationLines(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

} // namespace

QeCalibration::QeCalibration(QWidget* parent) : kvContainerControl(parent) {
  resize(478, 291);
  stCalibrationStatusHeader =
      calibrationLabel(Localize::klZaDavCalibration(), this, QRect(13, 14, 445, 20), true, false);
  QeCalibrationImage = new ZaDavCalibrationImage(this);
  QeCalibrationImage->setGeometry(13, 66, 200, 158);
  calibrationInstructions = calibrationLabel(calibrationLines(Localize::klZaDavCalibrationInstructions()), this,
                                             QRect(225, 66, 233, 158), false, true);
  kvDeviceConnectionStatusButton1 = new kvDeviceConnectionStatusButton(this);
  kvDeviceConnectionStatusButton1->setGeometry(13, 249, 21, 21);
  kvDeviceConnectionStatusButton1->setTransparent(true);
  stCalibrationStatus = calibrationLabel(Localize::klNotCalibrated(), this, QRect(40, 250, 140, 20), false, false);
  CancelButton = new kvPushButton(this);
  CancelButton->setGeometry(220, 243, 105, 31);
  CalibrationButton = new kvPushButton(this);
  CalibrationButton->setGeometry(353, 243, 105, 31);

  setTabOrder(kvDeviceConnectionStatusButton1, CancelButton);
  setTabOrder(CancelButton, CalibrationButton);
  setTabOrder(CalibrationButton, QeCalibrationImage);

  CalibrationButton->captionOnInitialization([] { return Localize::klCalibrate(); });
  CancelButton->captionOnInitialization([] { return DefaultLocalization::klCancel(); });
  connect(CalibrationButton, &kvPushButton::Action, this, [this] { CalibrationButton_Action(); });
  connect(CancelButton, &kvPushButton::Action, this, [this] { CancelButton_Action(); });
  kvDeviceConnectionStatusButton1->GetDeviceIdentity = [](kvDeviceConnectionStatusButton* button) {
    button->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    return KvDeviceHelper::GetLastUsedZaDavName();
  };
  connect(kvDeviceConnectionStatusButton1, &kvDeviceConnectionStatusButton::WasUpdated, this,
          [this] { updateCalibrationStatus(); });
}

void QeCalibration::Open() {
  // The controls open before the page's own opening work.
  for (kvLabel* label : {stCalibrationStatusHeader, calibrationInstructions, stCalibrationStatus})
    label->Event_Open();
  QeCalibrationImage->Event_Open();
  kvDeviceConnectionStatusButton1->Event_Open();
  CancelButton->Event_Open();
  CalibrationButton->Event_Open();
  // The instrument's name is taken anew at each opening.
  mZaDavVersion = KvDeviceHelper::GetLastUsedZaDavName();
  KvDeviceCenter::sharedCenter()->registerCommandResponseObserver(this, mZaDavVersion, true);
  registered_ = true;
}

void QeCalibration::Event_Close() {
  if (!isOpened() || closed_)
    return;
  closed_ = true;
  QeCalibrationImage->Event_Close();
  kvDeviceConnectionStatusButton1->Event_Close();
  if (registered_) {
    registered_ = false;
    KvDeviceCenter::sharedCenter()->unregisterCommandResponseObserver(this, mZaDavVersion);
  }
}

void QeCalibration::setStatusText(const QString& text) {
  stCalibrationStatus->setText(text);
  stCalibrationStatus->update();
}

void QeCalibration::CalibrationButton_Action() {
  // Nothing changes on the page until the instrument says it began.
  const auto device = KvDeviceHelper::getZaDav();
  if (device && device->handle() != 0)
    device->doCalibrate();
}

void QeCalibration::CancelButton_Action() {
  if (cancelled)
    cancelled();
  NavigationBar::SetLocked(false);
}

void QeCalibration::leaveUnfinished() {
  CancelButton->setEnabled(true);
  CalibrationButton->setEnabled(true);
  // The answer to a calibration begun reaches no page the host has left: the
  // page says what the instrument says now, not "Calibrating".
  const auto device = KvDeviceHelper::getZaDav();
  lastStatus = device && device->handle() != 0 && device->calibrated();
  setStatusText(lastStatus ? Localize::klCalibrated() : Localize::klNotCalibrated());
  CancelButton_Action();
}

void QeCalibration::commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  if (!hostIsActive())
    return;
  if (!response || response->handle() == 0)
    return;
  // Fetched for every answer: it keeps the model code and the pictures current.
  const auto device = KvDeviceHelper::getZaDav();
  const auto command = response->command();
  const auto name = command && command->handle() != 0 ? command->command() : nullptr;
  if (!name)
    return;
  if (name->equals(QStringLiteral("BeginCalibrate"))) {
    CancelButton->setEnabled(false);
    CalibrationButton->setEnabled(false);
    setStatusText(Localize::klCalibrating());
    return;
  }
  if (!name->equals(QStringLiteral("Calibrate")))
    return;

  NavigationBar::SetLocked(false);
  CancelButton->setEnabled(true);
  CalibrationButton->setEnabled(true);
  // An instrument that went away during its calibration is not calibrated:
  // the host hears of a failure, never of a success it cannot check.
  const bool calibrated = device && device->handle() != 0 && device->calibrated();
  setStatusText(calibrated ? Localize::klCalibrated() : Localize::klNotCalibrated());
  if (device)
    KvDeviceHelper::GetControlOfZaDavLED();
  if (Result)
    Result(device && device->handle() != 0 && device->calibrated());
  CancelButton->redraw();
  CalibrationButton->redraw();
}

void QeCalibration::updateCalibrationStatus() {
  const auto device = KvDeviceHelper::getZaDav();
  if (!device || device->handle() == 0)
    return;
  const bool calibrated = device->calibrated();
  if (calibrated == lastStatus)
    return;
  setStatusText(calibrated ? Localize::klCalibrated() : Localize::klNotCalibrated());
  lastStatus = calibrated;
}
