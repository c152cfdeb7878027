#include "FakeScreenSaver.h"
#include "settings/PowerAwareApplication.h"
#include "SingleInstance.h"
#include "settings/Utilities.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {
// Qt keeps a reference to argc and uses argv for as long as the application lives, so both are
// static here.
int appArgc = 1;
char appName[] = "Verdanto Display";
char* appArgv[] = {appName, nullptr};
} // namespace

class PowerAwareApplicationOnBus : public ScreenSaverBusTest {
 protected:
  void SetUp() override {
    ScreenSaverBusTest::SetUp();
    // A skip or a fatal failure in the base SetUp() returns from that function alone, so it is
    // checked here before the service is started.
    if (IsSkipped() || HasFatalFailure())
      return;
    // The application reaches the session bus through the usual variable.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8().constData(), 1);
    startService();
  }
};

TEST(PowerAwareApplication, SecondInstanceIsSeen) {
  PowerAwareApplication app(appArgc, appArgv, QStringLiteral("ondrana-power-test"));
  EXPECT_EQ(PowerAwareApplication::instance(), &app);
  EXPECT_FALSE(app.isRunning());
  // The application already holds this key, so a second holder cannot be the primary one.
  vdt::desktop::SingleInstance second(QStringLiteral("ondrana-power-test"));
  EXPECT_FALSE(second.isPrimary());
}

TEST(PowerAwareApplication, DefaultKeyComesFromTheExecutableName) {
  // The executable name is "Verdanto Display". The key made from it has a hyphen in place of the
  // space, so the application built below finds this instance running.
  vdt::desktop::SingleInstance first(QStringLiteral("Verdanto-Display"));
  ASSERT_TRUE(first.isPrimary());
  PowerAwareApplication app(appArgc, appArgv);
  EXPECT_TRUE(app.isRunning());
}

TEST_F(PowerAwareApplicationOnBus, SecondPreventSleepKeepsTheOneHeld) {
  PowerAwareApplication app(appArgc, appArgv, QStringLiteral("ondrana-power-bus"));
  app.setApplicationName(QStringLiteral("Verdanto Display"));
  app.allowSleep();  // nothing held: leaves the system as it was
  EXPECT_EQ(fake_->counts().uninhibits, 0);
  app.preventSleep();
  EXPECT_TRUE(app.isSleepPrevented());
  // A second call while sleep is already prevented sends no new request. The count stays at 1, and
  // one allowSleep() is enough to release it.
  app.preventSleep();
  auto counts = fake_->counts();
  EXPECT_EQ(counts.inhibits, 1);
  EXPECT_EQ(counts.active, 1);
  EXPECT_EQ(counts.application, QStringLiteral("Verdanto Display"));
  app.allowSleep();
  EXPECT_FALSE(app.isSleepPrevented());
  counts = fake_->counts();
  EXPECT_EQ(counts.active, 0);
  EXPECT_EQ(counts.lastReleased, 1001u);
  // And again after the release.
  app.preventSleep();
  // inhibits counts all requests so far, while active tells how many are held now.
  EXPECT_EQ(fake_->counts().inhibits, 2);
  app.allowSleep();
  EXPECT_EQ(fake_->counts().active, 0);
}

TEST(PowerAwareApplication, WithoutABusMeasuringGoesOn) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus-socket", 1);
  PowerAwareApplication app(appArgc, appArgv, QStringLiteral("ondrana-power-nobus"));
  app.preventSleep();
  // The request cannot reach a bus, yet the state is kept as if it had, so callers can pair the
  // two calls as usual.
  EXPECT_TRUE(app.isSleepPrevented());
  app.allowSleep();
  EXPECT_FALSE(app.isSleepPrevented());
}

TEST(AmbientMonitorIntervals, OfferedAndAllNames) {
  const QMap<int, QString> offered = ambientMonitorIntervalNames();
  EXPECT_EQ(offered.keys(), (QList<int>{2, 3, 4}));
  // Interval 1, five minutes, is missing from the offered list but still has a name in the full
  // one.
  EXPECT_FALSE(offered.contains(1));
  EXPECT_EQ(offered.value(3), QStringLiteral("30 minutes"));
  const QMap<int, QString> all = allAmbientMonitorIntervalNames();
  EXPECT_EQ(all.keys(), (QList<int>{1, 2, 3, 4}));
  EXPECT_EQ(all.value(1), QStringLiteral("5 minutes"));
  EXPECT_EQ(all.value(4), QStringLiteral("60 minutes"));
  // The type name shows that the enum is known to the meta-type system and can travel in a
  // QVariant.
  const QVariant asVariant = QVariant::fromValue(TenMinutes);
  EXPECT_EQ(QMetaType::typeName(asVariant.userType()), QByteArray("AmbientMonitorIntervals"));
}

TEST(ApplicationVersion, FromTextAndNumbers) {
  // Read before a version is set below, so these are the values the process starts with.
  EXPECT_EQ(Utilities::applicationShortVersion(), QStringLiteral("1.0.0"));
  EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral("1.0.0.0"));
  struct Case {
    const char* text;
    const char* shortForm;
    const char* longForm;
  };
  const Case cases[] = {{"2.1", "2.1.0", "2.1.0.0"},
                        {"2.x.5.7", "2.0.5", "2.0.5.7"},
                        {"", "0.0.0", "0.0.0.0"},
                        {"3.4.5.6.7", "3.4.5", "3.4.5.6"},
                        {"-1.b", "-1.0.0", "-1.0.0.0"}};
  for (const Case& c : cases) {
    Utilities::setApplicationVersion(QString::fromUtf8(c.text));
    EXPECT_EQ(Utilities::applicationShortVersion(), QString::fromUtf8(c.shortForm)) << c.text;
    EXPECT_EQ(Utilities::applicationVersion(), QString::fromUtf8(c.longForm)) << c.text;
  }
  // Four numbers replace the version taken from the last text.
  Utilities::setApplicationVersionNumbers(5, 6, 7, 8);
  EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral("5.6.7.8"));
}
