#pragma once
// Setting a display's backlight brightness, as the programs ask the system
// for it: the displays under a point, whether one has a current mode, the
// service port of its brightness, and setting the brightness (0..1) there.
//
// The system's provider sets a virtual monitor's backlight directly
// (libVirtualMonitor, where the screen has no EDID or was given a model) and
// a built-in panel's (eDP, LVDS, DSI) through its /sys/class/backlight
// device and logind; any other display has no service port. The provider is
// replaceable as a whole.

#include <QDBusConnection>
#include <QPoint>
#include <QString>
#include <QVector>

#include <memory>

namespace vdt::desktop {

// Results of the brightness calls: 0 is success.
enum BacklightResult : int {
  kBacklightOk = 0,
  kBacklightBadPort = 1,       // no display with a backlight behind the port
  kBacklightBadParameter = 2,  // a parameter other than "brightness"
  kBacklightBadValue = 3,      // a level that is not a number in 0..1
  kBacklightFailed = 4         // the device or the system refused
};

// A built-in panel's backlight: the device under /sys/class/backlight
// ("firmware" devices first, then "platform", then "raw"), read there and
// set through logind's Session.SetBrightness on the system bus, which lets
// the session's user set it.
class PanelBacklight {
 public:
  PanelBacklight();
  // Tests hand a folder of devices and a bus of their own.
  PanelBacklight(const QString& devicesFolder, const QDBusConnection& bus);

  // The connectors of built-in panels.
  static bool isBuiltInConnector(const QString& connector);

  // The device's name, empty without one.
  QString device() const { return device_; }
  // The level now, 0..1; false without a readable device.
  bool level(double& level) const;
  BacklightResult setLevel(double level);
  QString lastError() const { return lastError_; }

 private:
  QString folder_;
  QDBusConnection bus_;
  QString device_;
  int maximum_ = 0;
  QString lastError_;
};

class Backlight {
 public:
  virtual ~Backlight() = default;
  // The displays under a global point, at most `capacity`: 0 and the
  // displays (numbered from 1), or an error.
  virtual int displaysWithPoint(const QPoint& point, int capacity, QVector<quint32>& displays) = 0;
  // Whether the display shows a mode now.
  virtual bool hasCurrentMode(quint32 display) = 0;
  // The port through which its backlight is set; 0 when it has none.
  virtual quint32 servicePort(quint32 display) = 0;
  // Sets a parameter ("brightness", 0..1) of the display behind the port.
  virtual int setFloatParameter(quint32 port, const QString& parameter, float value) = 0;

  // The process's provider: the system's unless replaced.
  static Backlight& provider();
  // Replaces it; null brings the system's back.
  static void replaceProvider(std::unique_ptr<Backlight> provider);
};

// The system's provider over the application's screens.
class SystemBacklight : public Backlight {
 public:
  int displaysWithPoint(const QPoint& point, int capacity, QVector<quint32>& displays) override;
  bool hasCurrentMode(quint32 display) override;
  quint32 servicePort(quint32 display) override;
  int setFloatParameter(quint32 port, const QString& parameter, float value) override;
};

} // namespace vdt::desktop
