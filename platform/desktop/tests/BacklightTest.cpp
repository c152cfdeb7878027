// Backlight brightness: a built-in panel's device set through logind on a
// private bus, over a fake device folder; virtual monitors set directly.
#include "Backlight.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "FakeScreenSaver.h"
#include "TestSupport.h"
#include "VirtualMonitor.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

using vdt::desktop::Backlight;
using vdt::desktop::PanelBacklight;
using vdt::desktop::SystemBacklight;

// logind's session object: it writes the brightness into the device, as
// logind does for the session's user.
class FakeLogindSession : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
 public:
  explicit FakeLogindSession(QString folder) : folder_(std::move(folder)) {}
  struct Call {
    QString subsystem, name;
    uint brightness = 0;
  };
  // Returns a copy taken under the lock SetBrightness also takes, so a test reads a snapshot that
  // a later call can't change.
  QList<Call> calls() {
    QMutexLocker lock(&mutex_);
    return calls_;
  }

 public slots:
  // Qt D-Bus matches a call by the slot's argument types, here two strings and an unsigned 32-bit
  // number (ssu); other types here would leave such a call without a match. The subsystem is only
  // recorded, as the path is built from the name alone.
  void SetBrightness(const QString& subsystem, const QString& name, uint brightness) {
    QMutexLocker lock(&mutex_);
    calls_.append({subsystem, name, brightness});
    // Written before the slot returns, and so before the reply goes out: a caller that waited for
    // the reply finds the new value in the file.
    vdt::test::writeFile(folder_ + QLatin1Char('/') + name + QStringLiteral("/brightness"),
                         QByteArray::number(brightness) + '\n');
  }

 private:
  QMutex mutex_;
  QString folder_;
  QList<Call> calls_;
};

namespace {

// Each value ends in a newline, as in sysfs, so the reading side has to cope with it.
void addDevice(const QString& folder, const QString& name, const char* type, int maximum, int now) {
  vdt::test::writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/type"), QByteArray(type) + '\n');
  vdt::test::writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/max_brightness"),
                       QByteArray::number(maximum) + '\n');
  vdt::test::writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/brightness"), QByteArray::number(now) + '\n');
}

class PanelBacklightBus : public PrivateBusTest {
 protected:
  void SetUp() override {
    PrivateBusTest::SetUp();
    // A skip in the base class only leaves the base's own SetUp, so it has to be asked for here.
    if (IsSkipped())
      return;
    folder = vdt::test::makeTempFolder(QStringLiteral("backlight"));
  }
  // The client connection is dropped by name: connectToBus returns an existing connection of that
  // name, and the next test would otherwise get this one instead of one to its own bus.
  void TearDown() override {
    PrivateBusTest::TearDown();
    logind.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
  }
  // Call after SetUp, since the session copies the folder's path. A test that doesn't call it has
  // a bus on which this object doesn't answer.
  void startLogind() {
    logind = std::make_unique<FakeLogindSession>(folder);
    serve(logind.get(), QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"));
  }
  QDBusConnection client() { return QDBusConnection::connectToBus(address_, QStringLiteral("client")); }

  QString folder;
  std::unique_ptr<FakeLogindSession> logind;
};

} // namespace

TEST_F(PanelBacklightBus, TheFirmwareDeviceIsSetThroughLogind) {
  // Both devices stand at half, so the level alone can't tell which was picked. The name does, and
  // so does the value sent: 0.3 of 100 is 30, where 0.3 of 96000 would be 28800.
  addDevice(folder, QStringLiteral("intel_backlight"), "raw", 96000, 48000);
  addDevice(folder, QStringLiteral("acpi_video0"), "firmware", 100, 50);
  startLogind();
  PanelBacklight panel(folder, client());
  EXPECT_EQ(panel.device(), QStringLiteral("acpi_video0"));
  double level = -1;
  ASSERT_TRUE(panel.level(level));
  EXPECT_DOUBLE_EQ(level, 0.5);
  ASSERT_EQ(panel.setLevel(0.3), vdt::desktop::kBacklightOk) << panel.lastError().toStdString();
  const auto calls = logind->calls();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].subsystem, QStringLiteral("backlight"));
  EXPECT_EQ(calls[0].name, QStringLiteral("acpi_video0"));
  EXPECT_EQ(calls[0].brightness, 30u);
  // Read again from the device's file, which the fake session has rewritten: 30 / 100 = 0.3.
  ASSERT_TRUE(panel.level(level));
  EXPECT_DOUBLE_EQ(level, 0.3);
}

TEST_F(PanelBacklightBus, RefusalsAndFailuresChangeNothing) {
  addDevice(folder, QStringLiteral("intel_backlight"), "raw", 1000, 700);
  startLogind();
  PanelBacklight panel(folder, client());
  EXPECT_EQ(panel.device(), QStringLiteral("intel_backlight"));
  // NaN compares false with everything, so a range check made only of "below 0 or above 1" would
  // let it pass.
  for (double bad : {-0.1, 1.5, double(NAN)})
    EXPECT_EQ(panel.setLevel(bad), vdt::desktop::kBacklightBadValue) << bad;
  EXPECT_TRUE(logind->calls().isEmpty());
  // No device at all, and a bus without logind.
  PanelBacklight none(vdt::test::makeTempFolder(QStringLiteral("empty")), client());
  EXPECT_TRUE(none.device().isEmpty());
  EXPECT_EQ(none.setLevel(0.5), vdt::desktop::kBacklightBadPort);
  double level;
  EXPECT_FALSE(none.level(level));
  const QDBusConnection nowhere =
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus-socket"), QStringLiteral("nowhere"));
  // The device is found in the folder, so the failure comes from the call over a connection that
  // never opened, not from a missing device.
  PanelBacklight unreachable(folder, nowhere);
  EXPECT_EQ(unreachable.setLevel(0.5), vdt::desktop::kBacklightFailed);
  EXPECT_FALSE(unreachable.lastError().isEmpty());
  QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
  // Still 700 of 1000, the value the device began with.
  ASSERT_TRUE(panel.level(level));
  EXPECT_DOUBLE_EQ(level, 0.7);
}

TEST(BuiltInConnectors, OnlyThePanelsOfNotebooks) {
  for (const char* c : {"eDP-1", "eDP1", "LVDS-1", "DSI-1"})
    EXPECT_TRUE(PanelBacklight::isBuiltInConnector(QString::fromLatin1(c))) << c;
  // "DP-1" is the tail of "eDP-1", so finding one name inside the other is not enough to tell them
  // apart.
  for (const char* c : {"DP-1", "HDMI-A-1", "VGA-1", "DVI-D-1", "offscreen", ""})
    EXPECT_FALSE(PanelBacklight::isBuiltInConnector(QString::fromLatin1(c))) << c;
}

namespace {
// Signature can't be deduced from a plain name, so the caller spells it out; the overload below
// takes it from the typed handle.
template <typename Signature, typename... Args>
auto vm(const char* name, Args... args) {
  return vdt::binder::virtualMonitor().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto vm(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::virtualMonitor().call(fn, args...);
}
} // namespace

class VirtualBacklight : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
    // The library's path is set before the binder is reset, and the first call comes last. A
    // failed assertion here keeps the test body from running.
    vdt::binder::virtualMonitor().reset();
    ASSERT_EQ(vm(VDT_FN(VmReset)), VM_OK);
  }
  SystemBacklight system;
};

TEST_F(VirtualBacklight, TheBuiltInPanelTakesTheBrightnessDirectly) {
  ASSERT_EQ((vm(VDT_FN(VmAttach), 0, "Built-in Panel")), VM_OK);
  const QRect g = QGuiApplication::screens().front()->geometry();
  QVector<quint32> displays;
  ASSERT_EQ(system.displaysWithPoint(g.topLeft() + QPoint(10, 10), 4, displays), 0);
  // Monitor 0 of the Vm calls is display 1 here; display 0 has no port, as the next test shows.
  ASSERT_EQ(displays, QVector<quint32>{1});
  EXPECT_TRUE(system.hasCurrentMode(1));
  const quint32 port = system.servicePort(1);
  ASSERT_NE(port, 0u);
  // 0.5 is exact as a float, so it compares equal once widened to double; 0.3f would not equal
  // 0.3.
  ASSERT_EQ(system.setFloatParameter(port, QStringLiteral("brightness"), 0.5f), 0);
  double level = -1;
  ASSERT_EQ((vm(VDT_FN(VmGetBacklight), 0, &level)), VM_OK);
  EXPECT_DOUBLE_EQ(level, 0.5);
  // A wrong parameter, value and port each have their own error, and the level read afterwards is
  // still 0.5.
  EXPECT_EQ(system.setFloatParameter(port, QStringLiteral("contrast"), 0.5f), vdt::desktop::kBacklightBadParameter);
  EXPECT_EQ(system.setFloatParameter(port, QStringLiteral("brightness"), 1.5f), vdt::desktop::kBacklightBadValue);
  EXPECT_EQ(system.setFloatParameter(port + 1, QStringLiteral("brightness"), 0.5f), vdt::desktop::kBacklightBadPort);
  ASSERT_EQ((vm(VDT_FN(VmGetBacklight), 0, &level)), VM_OK);
  EXPECT_DOUBLE_EQ(level, 0.5);
}

TEST_F(VirtualBacklight, OtherMonitorsAndPointsHaveNoBacklight) {
  ASSERT_EQ((vm(VDT_FN(VmAttach), 0, "DDC Panel")), VM_OK);
  // Port 0 means no backlight, though the monitor is attached.
  EXPECT_EQ(system.servicePort(1), 0u);
  EXPECT_EQ(system.setFloatParameter(1, QStringLiteral("brightness"), 0.5f), vdt::desktop::kBacklightBadPort);
  EXPECT_EQ(system.servicePort(0), 0u);
  EXPECT_FALSE(system.hasCurrentMode(99));
  // Filled beforehand, so the check shows that the list is emptied; a point on no display is still
  // a success.
  QVector<quint32> displays{7};
  EXPECT_EQ(system.displaysWithPoint(QPoint(-100000, -100000), 4, displays), 0);
  EXPECT_TRUE(displays.isEmpty());
}

TEST_F(VirtualBacklight, TheProviderCanBeReplacedAndBroughtBack) {
  class Recording : public Backlight {
   public:
    int displaysWithPoint(const QPoint&, int, QVector<quint32>& d) override {
      d = {42};
      return 0;
    }
    bool hasCurrentMode(quint32) override { return true; }
    quint32 servicePort(quint32) override { return 9; }
    int setFloatParameter(quint32, const QString&, float) override { return 0; }
  };
  // The address is kept to show that nullptr brings back the same object, not a new one. The
  // provider is shared by the whole process, so it has to be restored before the test ends.
  Backlight* system = &Backlight::provider();
  Backlight::replaceProvider(std::make_unique<Recording>());
  EXPECT_NE(&Backlight::provider(), system);
  EXPECT_EQ(Backlight::provider().servicePort(1), 9u);
  Backlight::replaceProvider(nullptr);
  EXPECT_EQ(&Backlight::provider(), system);
}

#include "BacklightTest.moc"
