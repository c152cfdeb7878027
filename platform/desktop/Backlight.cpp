/*
 * Tells which of the application's screens lie under a point and have a backlight, and sets its
 * brightness through the virtual monitor library or through sysfs and logind. Displays count from
 * 1 in Qt's screen list and a port is the same number, while the library counts from 0, hence the
 * subtractions. Setting a level works the port out again first, so a port whose screen has gone is
 * refused. The system's provider keeps no state; only a replacement provider is held, under a
 * mutex.
 */
#include "Backlight.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "VirtualMonitor.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <mutex>

namespace vdt::desktop {

namespace {

// A file that cannot be opened reads as an empty string, which toInt then reports as not a number.
QString readLine(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(f.readLine()).trimmed();
}

// The virtual monitor behind a screen, when there is one: the library is
// reached by name, as the programs reach every outside library.
bool virtualMonitor(int screen, VmMonitorInfo& info) {
  try {
    auto& lib = vdt::binder::virtualMonitor();
    return lib.call(VDT_FN(VmDescribe), screen, &info) == VM_OK && info.isVirtual;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    // Without the library or its function the screen counts as not virtual, and the callers go on
    // to the built-in panel.
    return false;
  }
}

// With two screens, display 2 gives screens[1], while 0 and 3 give null.
QScreen* screenOf(quint32 display) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return nullptr;
  const QList<QScreen*> screens = QGuiApplication::screens();
  return display >= 1 && display <= static_cast<quint32>(screens.size()) ? screens[static_cast<int>(display) - 1]
                                                                         : nullptr;
}

std::unique_ptr<Backlight>& replacement() {
  static std::unique_ptr<Backlight> p;
  return p;
}

std::mutex& providerMutex() {
  static std::mutex m;
  return m;
}

} // namespace

PanelBacklight::PanelBacklight()
    : PanelBacklight(QStringLiteral("/sys/class/backlight"), QDBusConnection::systemBus()) {}

PanelBacklight::PanelBacklight(const QString& devicesFolder, const QDBusConnection& bus)
    : folder_(devicesFolder), bus_(bus) {
  const QStringList names = QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  // The type is the outer loop, so it outranks the name: a firmware device "b" is taken before a
  // raw device "a".
  for (const char* type : {"firmware", "platform", "raw"}) {
    for (const QString& name : names) {
      bool ok = false;
      const int maximum = readLine(folder_ + QLatin1Char('/') + name + QStringLiteral("/max_brightness")).toInt(&ok);
      // A maximum above 0 is required here because level() divides by it.
      if (ok && maximum > 0 && readLine(folder_ + QLatin1Char('/') + name + QStringLiteral("/type")) == QLatin1String(type)) {
        device_ = name;
        maximum_ = maximum;
        return;
      }
    }
  }
}

bool PanelBacklight::isBuiltInConnector(const QString& connector) {
  for (const char* prefix : {"eDP", "LVDS", "DSI"})
    if (connector.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
      return true;
  return false;
}

bool PanelBacklight::level(double& level) const {
  if (device_.isEmpty())
    return false;
  bool ok = false;
  const int now = readLine(folder_ + QLatin1Char('/') + device_ + QStringLiteral("/brightness")).toInt(&ok);
  if (!ok)
    return false;
  level = std::clamp(double(now) / maximum_, 0.0, 1.0);
  return true;
}

BacklightResult PanelBacklight::setLevel(double level) {
  // NaN passes both range comparisons, so it needs the isfinite test.
  if (!std::isfinite(level) || level < 0 || level > 1)
    return kBacklightBadValue;
  if (device_.isEmpty()) {
    lastError_ = QStringLiteral("no backlight device in ") + folder_;
    return kBacklightBadPort;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
      QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
  // logind takes the device's own steps as an unsigned number: 0.5 with a maximum of 937 is 468.5,
  // sent as 469.
  call << QStringLiteral("backlight") << device_ << static_cast<uint>(std::lround(level * maximum_));
  const QDBusMessage answer = bus_.call(call);
  if (answer.type() == QDBusMessage::ErrorMessage) {
    lastError_ = answer.errorName() + QStringLiteral(": ") + answer.errorMessage();
    return kBacklightFailed;
  }
  return kBacklightOk;
}

// The lock covers only the choice: a replacement returned here lives until the next
// replaceProvider.
Backlight& Backlight::provider() {
  std::lock_guard lock(providerMutex());
  static SystemBacklight system;
  return replacement() ? *replacement() : system;
}

void Backlight::replaceProvider(std::unique_ptr<Backlight> provider) {
  std::lock_guard lock(providerMutex());
  replacement() = std::move(provider);
}

// Screens that overlap at the point are all listed, in screen order, until capacity is reached; a
// capacity of 0 succeeds with none.
int SystemBacklight::displaysWithPoint(const QPoint& point, int capacity, QVector<quint32>& displays) {
  displays.clear();
  if (capacity < 0)
    return kBacklightBadValue;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return kBacklightOk;
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (int i = 0; i < screens.size() && displays.size() < capacity; ++i)
    if (screens[i]->geometry().contains(point))
      displays << static_cast<quint32>(i + 1);
  return kBacklightOk;
}

bool SystemBacklight::hasCurrentMode(quint32 display) {
  const QScreen* s = screenOf(display);
  return s && !s->geometry().isEmpty();
}

// The port is the display's number when it has a backlight to set.
quint32 SystemBacklight::servicePort(quint32 display) {
  const QScreen* s = screenOf(display);
  if (!s)
    return 0;
  VmMonitorInfo info{};
  if (virtualMonitor(static_cast<int>(display) - 1, info))
    return info.backlight ? display : 0;
  // The panel is looked up afresh at each call, and only after the virtual monitor library has not
  // claimed the screen.
  return PanelBacklight::isBuiltInConnector(s->name()) && !PanelBacklight().device().isEmpty() ? display : 0;
}

int SystemBacklight::setFloatParameter(quint32 port, const QString& parameter, float value) {
  // servicePort answers 0 or the number it was given. Port 0 needs its own test, since
  // servicePort(0) is 0 and would match.
  if (port == 0 || servicePort(port) != port)
    return kBacklightBadPort;
  if (parameter != QLatin1String("brightness"))
    return kBacklightBadParameter;
  if (!std::isfinite(value) || value < 0 || value > 1)
    return kBacklightBadValue;
  VmMonitorInfo info{};
  if (virtualMonitor(static_cast<int>(port) - 1, info)) {
    auto& lib = vdt::binder::virtualMonitor();
    return lib.call(VDT_FN(VmBacklight), static_cast<int32_t>(port) - 1, double(value)) == VM_OK
               ? kBacklightOk
               : kBacklightFailed;
  }
  return PanelBacklight().setLevel(value);
}

} // namespace vdt::desktop
