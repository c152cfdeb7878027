#include "instruments/DeviceStatusControlBase.h"
#include "common/Pictures.h"

#include "instruments/DeviceErrorMessage.h"
#include "common/LabelPicture.h"

#include <QCoreApplication>
#include <QLabel>

#include <mutex>

// The pictures live in this library's resource file; a static library's
// resources must be registered by hand.
static void registerDevicePictures() {
  static std::once_flag once;
  std::call_once(once, [] { Q_INIT_RESOURCE(DevicePictures); });
}

namespace {
const char* const kTransparent = "background-color: rgba(255, 255, 255, 0);";

}

QPixmap DeviceStatusControlBase::devicePicture(const QString& name) {
  registerDevicePictures();
  return pictures::pixmap(QStringLiteral(":/Qeg2style/Devices/ZEZ-") + name + QStringLiteral("-332x92.png"));
}

QLabel* DeviceStatusControlBase::pictureLabel(const char* name, const QString& resource) {
  auto* label = new QLabel(this);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(0, 0, 332, 92);
  label->setStyleSheet(QLatin1String(kTransparent));
  label->setPixmap(pictures::pixmap(resource));
  return label;
}

DeviceStatusControlBase::DeviceStatusControlBase(QWidget* parent) : QWidget(parent) {
  registerDevicePictures();
  setObjectName(QStringLiteral("DeviceStatusBaseWidget"));
  setWindowTitle(tr("Form"));
  resize(332, 92);
  setMinimumHeight(92);
  setStyleSheet(QString());

  lblBackground_ = pictureLabel("lblBackground", QStringLiteral(":/Qeg2style/Devices/Device-Status-Disp-332x92.png"));
  lblDevice_ = pictureLabel("lblDevice", QStringLiteral(":/Qeg2style/Devices/ZEZ-ZaDav-332x92.png"));
  lblScanMode_ = pictureLabel("lblScanMode", QStringLiteral(":/Qeg2style/Devices/ZEZ-ZaDav-Scan-332x92.png"));
  lblNoFilter_ = pictureLabel("lblNoFilter", QStringLiteral(":/Qeg2style/Devices/ZEZ-Mode-UVcut-332x92.png"));
  lblCalibrationStatus_ =
      pictureLabel("lblCalibrationStatus", QStringLiteral(":/Qeg2style/Devices/ZEZ-CALstate-false-332x92.png"));
  lblWarning_ = pictureLabel("lblWarning", QStringLiteral(":/Qeg2style/Devices/ZEZ-Error-332x92.png"));
  lblUVCut_ = pictureLabel("lblUVCut", QStringLiteral(":/Qeg2style/ZEZ-UVcut-330x90.png"));
  lblBarCode_ = pictureLabel("lblBarCode", QStringLiteral(":/Qeg2style/Devices/ZEZ-QeSorta-Barcode-332x92.png"));
  lblPageIcon_ = pictureLabel("lblPageIcon", QStringLiteral(":/Qeg2style/Devices/ZEZ-Page-332x92.png"));

  lblTitle_ = new QLabel(tr("No device found"), this);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  lblTitle_->setGeometry(85, 12, 240, 16);
  lblTitle_->setStyleSheet(QStringLiteral("big-font"));
  lblTitle_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  lblStatusMessage_ = new QLabel(QStringLiteral("TextLabel"), this);
  lblStatusMessage_->setObjectName(QStringLiteral("lblStatusMessage"));
  lblStatusMessage_->setGeometry(70, 26, 255, 41);
  lblStatusMessage_->setStyleSheet(QStringLiteral("device_message_font"));
  lblStatusMessage_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblStatusMessage_->setWordWrap(true);
  lblStatusMessage_->setMargin(0);
  lblStatusMessage_->setIndent(0);

  lblPageNumber_ = new QLabel(QStringLiteral("10/10"), this);
  lblPageNumber_->setObjectName(QStringLiteral("lblPageNumber"));
  lblPageNumber_->setGeometry(295, 68, 30, 20);
  lblPageNumber_->setFixedWidth(30);
  lblPageNumber_->setStyleSheet(QStringLiteral("device_message_font"));

  lblKvGA_ = new QLabel(this);
  lblKvGA_->setObjectName(QStringLiteral("lblKvGA"));
  lblKvGA_->setGeometry(0, 0, 392, 92);
  lblKvGA_->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/Devices/ZEZ-KvGA-332x92.png")));

  static const char* const names[PictureCount] = {
      "CALstate-true", "CALstate-false", "CALstate-false", "nodevice",    "Mode-UVincluded", "Mode-M0M2",
      "Mode-UVcut",    "Mode-REZ",       "Dual-Scan",      "Mode-M012",   "Mode-M3",         "QeSorta-Barcode",
      "ZaDav-Spot",    "Screen",         "Mode-Ambient",   "Single-Scan", "KvGA",            "Error"};
  for (int i = 0; i < PictureCount; ++i)
    pictures_[i] = devicePicture(QLatin1String(names[i]));
  // Loading the same file twice shares one cached pixmap; the calibrating
  // state keeps a copy of its own so the two states can be told apart.
  pictures_[NotCalibratedSecond] = pictures_[NotCalibrated].copy();
}

DeviceStatusControlBase::~DeviceStatusControlBase() = default;

void DeviceStatusControlBase::deviceModeChanged(KorvelDevice::DeviceController*, const std::string&) {}
void DeviceStatusControlBase::calibrationStarted() {}
void DeviceStatusControlBase::calibrationFinished(KorvelDevice::DeviceController*, int) {}
void DeviceStatusControlBase::calibrationStatusChanged(KorvelDevice::DeviceController*, int) {}
void DeviceStatusControlBase::measurementStarted() {}

void DeviceStatusControlBase::setDevicePicture(const QPixmap& picture) { showLabelPicture(lblDevice_, picture); }

void DeviceStatusControlBase::setCalibrationState(const QString& title, const QPixmap& picture) {
  showLabelPicture(lblCalibrationStatus_, picture);
  lblTitle_->setText(title);
}

void DeviceStatusControlBase::setConditionPictures(const QPixmap& first, const QPixmap& second) {
  showLabelPicture(lblNoFilter_, first);
  showLabelPicture(lblUVCut_, second);
}

void DeviceStatusControlBase::setBarCodePicture(const QPixmap& picture) { showLabelPicture(lblBarCode_, picture); }
void DeviceStatusControlBase::setScanModePicture(const QPixmap& picture) { showLabelPicture(lblScanMode_, picture); }
void DeviceStatusControlBase::setStandardPicture(const QPixmap& picture) { showLabelPicture(lblKvGA_, picture); }
void DeviceStatusControlBase::setWarningPicture(const QPixmap& picture) { showLabelPicture(lblWarning_, picture); }

void DeviceStatusControlBase::showError(int code) {
  setWarningPicture(pictures_[ErrorMark]);
  setStatusMessage(deviceErrorMessage(code));
}

void DeviceStatusControlBase::clearError() {
  setWarningPicture(QPixmap());
  setStatusMessage(QString());
}

void DeviceStatusControlBase::setStatusMessage(const QString& text) { lblStatusMessage_->setText(text); }
void DeviceStatusControlBase::setTitle(const QString& text) { lblTitle_->setText(text); }

void DeviceStatusControlBase::setPageProgress(int current, int total) {
  lblPageNumber_->setText(QStringLiteral("%1/%2").arg(current).arg(total));
  lblPageNumber_->show();
  lblPageIcon_->show();
}

void DeviceStatusControlBase::setPageNumber(int number) {
  if (number == -1) {
    lblPageNumber_->hide();
    lblPageIcon_->hide();
    return;
  }
  lblPageNumber_->setText(QStringLiteral("%1").arg(number));
  lblPageNumber_->show();
  lblPageIcon_->show();
}

QString DeviceStatusControlBase::panelText(const char* source) const {
  return QCoreApplication::translate(metaObject()->className(), source);
}

void DeviceStatusControlBase::showCalibrationStatus(int status) {
  switch (status) {
    case 1:
      setCalibrationState(panelText(QT_TR_NOOP("Device ready")), pictures_[Calibrated]);
      break;
    case 0:
      setCalibrationState(panelText(QT_TR_NOOP("Device not calibrated")), pictures_[NotCalibrated]);
      break;
    case -1:
      setCalibrationState(panelText(QT_TR_NOOP("Device not calibrated")), pictures_[NotCalibratedSecond]);
      break;
    default:
      break;
  }
}

void DeviceStatusControlBase::showNotFoundLayers(const QString& title) {
  setDevicePicture(pictures_[NoDevice]);
  setCalibrationState(title, QPixmap());
  setStatusMessage(panelText(QT_TR_NOOP("Please connect your measurement instrument to your computer.")));
  setConditionPictures(QPixmap(), QPixmap());
  setScanModePicture(QPixmap());
  setWarningPicture(QPixmap());
  setStandardPicture(QPixmap());
}
