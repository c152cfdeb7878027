#include "instruments/DeviceSDKWrapper.h"

#include "core/Logger.h"

#include <QMetaMethod>

#include <exception>

using KorvelDevice::KvTypeRef;
namespace kvf = KorvelDevice::kv;

namespace {

// The framework strings of the wrapper, made once and kept for the process.
struct WrapperStrings {
  WrapperStrings()
      : sourceName(kvf::KvConstStringCreateWithCString("Ondrana")),
        zaDav(kvf::KvConstStringCreateWithCString("Za Dav")),
        zaDav3(kvf::KvConstStringCreateWithCString("Za Dav 3")),
        qeDisplay(kvf::KvConstStringCreateWithCString("Qe Display")),
        colorBrio(kvf::KvConstStringCreateWithCString("ColorBrio")),
        measure(kvf::KvConstStringCreateWithCString("Measure")),
        lock(kvf::KvConstStringCreateWithCString("Lock")),
        setMode(kvf::KvConstStringCreateWithCString("SetMode")) {}
  KvTypeRef sourceName, zaDav, zaDav3, qeDisplay, colorBrio, measure, lock, setMode;
};

const WrapperStrings& wrapperStrings() {
  static const WrapperStrings strings;
  return strings;
}

void wrapperDeviceCallback(int64_t context, KvTypeRef device, int64_t) {
  try {
    reinterpret_cast<DeviceSDKWrapper*>(context)->onDeviceCallback(device);
  } catch (...) {
    // Nothing may reach the framework.
  }
}

void wrapperResponseCallback(int64_t context, KvTypeRef response) {
  try {
    reinterpret_cast<DeviceSDKWrapper*>(context)->onResponseCallback(response);
  } catch (...) {
  }
}

const QString kMeasureNoDevice = QStringLiteral("DeviceSDKWrapper::measure - Failed to get device Exiting... ");

} // namespace

DeviceSDKWrapper::DeviceSDKWrapper() : QObject(nullptr) {
  // The signals' arguments may cross threads in queued connections.
  qRegisterMetaType<MeasurementDevice>("MeasurementDevice");
  qRegisterMetaType<KvMeasurementSetWrapper*>("KvMeasurementSetWrapper*");
}

DeviceSDKWrapper::~DeviceSDKWrapper() {
  try {
    if (center_) {
      unregisterObservers(wrapperStrings().zaDav);
      unregisterObservers(wrapperStrings().zaDav3);
    }
    if (receipt_)
      kvf::KvRelease(receipt_);
  } catch (...) {
  }
}

void DeviceSDKWrapper::open() {
  try {
    const WrapperStrings& s = wrapperStrings();
    center_ = kvf::KvDeviceCenterGetDistributedCenter();
    kvf::KvDeviceCenterRegisterSourceName(center_, s.sourceName);
    const int64_t self = reinterpret_cast<int64_t>(this);
    kvf::KvDeviceCenterRegisterDeviceObserver(center_, self, s.zaDav, &wrapperDeviceCallback);
    kvf::KvDeviceCenterRegisterDeviceObserver(center_, self, s.zaDav3, &wrapperDeviceCallback);
    kvf::KvDeviceCenterRegisterCommandResponseObserver(center_, self, s.zaDav, &wrapperResponseCallback, true);
  } catch (const std::exception& e) {
    // Without the framework the program runs on without instruments.
    center_ = 0;
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
}

bool DeviceSDKWrapper::track(KvTypeRef receipt) {
  if (receipt_)
    kvf::KvRelease(receipt_);
  receipt_ = receipt ? kvf::KvRetain(receipt) : 0;
  return receipt != 0;
}

bool DeviceSDKWrapper::isAvailable(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  return d ? kvf::KvDeviceGetAvailable(d) : false;
}

bool DeviceSDKWrapper::isEnabled(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  return d ? kvf::KvDeviceGetEnabled(d) : false;
}

bool DeviceSDKWrapper::isConnected(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  return d ? kvf::KvDeviceGetConnected(d) : false;
}

bool DeviceSDKWrapper::enable(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  return d ? track(kvf::KvDeviceSendEnableCommand(d, true)) : false;
}

bool DeviceSDKWrapper::disable(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  return d ? track(kvf::KvDeviceSendEnableCommand(d, false)) : false;
}

bool DeviceSDKWrapper::isBlackCalibrated(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  if (!d) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Got NULL for device reference."));
    return false;
  }
  KorvelDevice::FrameworkString key("IsBlackCalibrated");
  const KvTypeRef value = kvf::KvDeviceGetAttributeForKey(d, key.ref());
  if (!value || kvf::KvGetTypeID(value) != kvf::KvStringGetTypeID())
    return false;
  return QString::fromStdString(KorvelDevice::textOf(value)).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool DeviceSDKWrapper::measure(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  if (!d) {
    logInfo(kMeasureNoDevice);
    return false;
  }
  return track(kvf::KvDeviceSendMeasureCommand(d));
}

bool DeviceSDKWrapper::lock(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  if (!d) {
    logInfo(kMeasureNoDevice);
    return false;
  }
  return track(kvf::KvDeviceSendLockCommand(d));
}

bool DeviceSDKWrapper::unlock(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  if (!d) {
    logInfo(kMeasureNoDevice);
    return false;
  }
  return kvf::KvDeviceSendUnlockCommand(d) != 0;
}

int DeviceSDKWrapper::calibrationStatus(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  return d ? int(kvf::KvDeviceGetCalibrationStatus(d)) : 0;
}

bool DeviceSDKWrapper::setMode(const QString& mode, MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  if (!center_) {
    logError(LOG_LOCATION, QStringLiteral("Got NULL for device center when trying to set current mode."));
    return false;
  }
  if (!d)
    return false;
  KorvelDevice::OwnedReference modeString(kvf::KvStringCreateWithCString(mode.toUtf8().constData()));
  track(kvf::KvDeviceSendSetModeCommand(d, modeString.ref()));
  return true;
}

QString DeviceSDKWrapper::currentMode(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  if (!d) {
    logError(LOG_LOCATION, QStringLiteral("Got NULL for device reference when trying to get current mode."));
    return QString();
  }
  return QString::fromStdString(KorvelDevice::textOf(kvf::KvDeviceGetMode(d)));
}

QStringList DeviceSDKWrapper::modes(MeasurementDevice device) {
  const KvTypeRef d = getDevice(device);
  if (!d) {
    logError(LOG_LOCATION, QStringLiteral("Got NULL for device reference when trying to get mode."));
    return QStringList();
  }
  QStringList result;
  const KvTypeRef array = kvf::KvDeviceGetModes(d);
  const int64_t n = array ? kvf::KvArrayGetCount(array) : 0;
  for (int64_t i = 0; i < n; ++i)
    result.append(QString::fromStdString(KorvelDevice::textOf(kvf::KvArrayGetValueAtIndex(array, i))));
  return result;
}

KvTypeRef DeviceSDKWrapper::getDevice(MeasurementDevice device) {
  switch (device) {
  case eZaDav3SA:
  case eZaDav3Plus:
  case eZaDav:
    return getZaDavDevice();
  case eQeDisplay:
    return getQeDisplayDevice();
  default:
    logError(LOG_LOCATION, QStringLiteral("DeviceSDKWrapper::getDevice(): device %1 not handled").arg(int(device)));
    return 0;
  }
}

KvTypeRef DeviceSDKWrapper::getZaDavDevice() {
  if (!center_) {
    logError(LOG_LOCATION, QStringLiteral("Got NULL for device center for ZaDav."));
    return 0;
  }
  return kvf::KvDeviceCenterGetDeviceByName(center_, wrapperStrings().zaDav);
}

KvTypeRef DeviceSDKWrapper::getQeDisplayDevice() {
  if (qeDisplayDevice_)
    return qeDisplayDevice_;
  if (!center_) {
    logError(LOG_LOCATION, QStringLiteral("Got NULL for device center when trying to get Qe Display reference."));
    return 0;
  }
  qeDisplayDevice_ = kvf::KvDeviceCenterGetDeviceByName(center_, wrapperStrings().qeDisplay);
  if (qeDisplayDevice_)
    logInfo(QStringLiteral("getQeDisplayDevice(): Found Device"));
  return qeDisplayDevice_;
}

KvTypeRef DeviceSDKWrapper::getColorBrioDevice() {
  if (!center_)
    return 0;
  return kvf::KvDeviceCenterGetDeviceByName(center_, wrapperStrings().colorBrio);
}

void DeviceSDKWrapper::unregisterObservers(KvTypeRef deviceName) {
  const int64_t self = reinterpret_cast<int64_t>(this);
  kvf::KvDeviceCenterUnregisterDeviceObserver(center_, self, deviceName);
  kvf::KvDeviceCenterUnregisterCommandResponseObserver(center_, self, deviceName);
}

void DeviceSDKWrapper::setCommandResponseOption(bool value) {
  if (value == commandResponseOption_)
    return;
  const WrapperStrings& s = wrapperStrings();
  const int64_t self = reinterpret_cast<int64_t>(this);
  unregisterObservers(s.zaDav);
  kvf::KvDeviceCenterRegisterDeviceObserver(center_, self, s.zaDav, &wrapperDeviceCallback);
  kvf::KvDeviceCenterRegisterCommandResponseObserver(center_, self, s.zaDav, &wrapperResponseCallback, value);
  commandResponseOption_ = value;
}

MeasurementDevice DeviceSDKWrapper::deviceForName(KvTypeRef name) {
  const WrapperStrings& s = wrapperStrings();
  if (kvf::KvEqual(name, s.colorBrio))
    return eLanternaMeter;
  if (kvf::KvEqual(name, s.qeDisplay))
    return eQeDisplay;
  if (kvf::KvEqual(name, s.zaDav))
    return eZaDav;
  if (kvf::KvEqual(name, s.zaDav3))
    return eZaDav3Plus;
  return eMeasurementDeviceNone;
}

bool DeviceSDKWrapper::isResponseToCommand(KvTypeRef name, KvTypeRef response) {
  KorvelDevice::OwnedReference command(kvf::KvDeviceCommandResponseCopyCommand(response));
  if (!command.ref())
    return false;
  return kvf::KvEqual(kvf::KvDeviceCommandGetCommandName(command.ref()), name);
}

KvTypeRef DeviceSDKWrapper::firstColorOfResponse(KvTypeRef response) {
  KorvelDevice::OwnedReference set(kvf::KvDeviceCommandResponseCopyMeasurementSet(response));
  if (!set.ref())
    return 0;
  const int64_t count = kvf::KvMeasurementSetGetCount(set.ref());
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef measurement = kvf::KvMeasurementSetGetMeasurementAtIndex(set.ref(), i);
    const int64_t colours = measurement ? kvf::KvMeasurementGetColorCount(measurement) : 0;
    for (int64_t c = 0; c < colours; ++c)
      if (const KvTypeRef colour = kvf::KvMeasurementGetColorAtIndex(measurement, c))
        return colour;
  }
  return 0;
}

void DeviceSDKWrapper::onDeviceCallback(KvTypeRef device) {
  if (!device) {
    logInfo(QStringLiteral("Device callback for unknown device."));
    return;
  }
  emit sgDeviceState(deviceForName(kvf::KvDeviceGetName(device)));
}

void DeviceSDKWrapper::onResponseCallback(KvTypeRef response) {
  const KvTypeRef deviceName = kvf::KvDeviceCommandResponseGetSourceDeviceName(response);
  if (!deviceName)
    return;
  kvf::KvRetain(response);
  try {
    onControlResponseCallbackImpl(response, deviceName);
  } catch (...) {
    kvf::KvRelease(response);
    throw;
  }
  kvf::KvRelease(response);
}

void DeviceSDKWrapper::onControlResponseCallbackImpl(KvTypeRef response, KvTypeRef deviceName) {
  KorvelDevice::OwnedReference command(kvf::KvDeviceCommandResponseCopyCommand(response));
  if (!command.ref() || !kvf::KvEqual(kvf::KvDeviceCommandGetReceipt(command.ref()), receipt_))
    return;
  const int code = int(kvf::KvDeviceCommandResponseGetCode(response));
  const MeasurementDevice device = deviceForName(deviceName);
  if (code != 0) {
    logInfo(QStringLiteral("DeviceSDKWrapper::onControlResponseCallbackImpl - Error response code: %1 emitting "
                           "sgDeviceError... ")
                .arg(code));
    emit sgDeviceError(code, device);
  }
  const WrapperStrings& s = wrapperStrings();
  const KvTypeRef name = kvf::KvDeviceCommandGetCommandName(command.ref());
  if (kvf::KvEqual(name, s.measure)) {
    const KvTypeRef set = kvf::KvDeviceCommandResponseCopyMeasurementSet(response);
    if (!set) {
      logInfo(QStringLiteral("DeviceSDKWrapper::onControlResponseCallbackImpl - measurement set is NULL Exiting... "));
      return;
    }
    // The receiver deletes the wrapper; with no receiver the set goes back
    // at once instead of being lost.
    if (!isSignalConnected(QMetaMethod::fromSignal(&DeviceSDKWrapper::sgMeasurementSetReceived))) {
      kvf::KvRelease(set);
      return;
    }
    emit sgMeasurementSetReceived(new KvMeasurementSetWrapper(set), device);
  } else if (kvf::KvEqual(name, s.lock)) {
    emit sgLockCommand(code == 0);
  } else if (kvf::KvEqual(name, s.setMode)) {
    emit sgSetModeCommand(code == 0);
  }
}
