/*
 * Drives a SleepInhibitor against a fake screen saver service on a D-Bus bus and checks, from the
 * service's side, which calls arrived. A test that needs the service calls startService() first,
 * builds the inhibitor on the fixture's client connection and then compares its answers with the
 * counts in fake_. The last two tests go without the service, one on a bus where it was not
 * started and one without a reachable bus.
 */
#include "SleepInhibitor.h"

#include "FakeScreenSaver.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

class SleepInhibitorBus : public ScreenSaverBusTest {
 protected:
  // Qt keeps connections by name, and connectToBus() with a name still in use returns the existing
  // connection. Without the disconnect here, the next test would get this test's connection
  // instead of one to its own address_.
  void TearDown() override {
    ScreenSaverBusTest::TearDown();
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
  }
  QDBusConnection client() { return QDBusConnection::connectToBus(address_, QStringLiteral("client")); }
};

TEST_F(SleepInhibitorBus, InhibitAndReleaseOneCookie) {
  startService();
  vdt::desktop::SleepInhibitor inhibitor(QStringLiteral("Verdanto Display"), client());
  EXPECT_FALSE(inhibitor.isInhibited());
  ASSERT_TRUE(inhibitor.inhibit(QStringLiteral("Measuring the display"))) << inhibitor.lastError().toStdString();
  EXPECT_TRUE(inhibitor.isInhibited());
  // This is a copy, so the release further down shows only after counts() is read again.
  auto counts = fake_->counts();
  EXPECT_EQ(counts.inhibits, 1);
  EXPECT_EQ(counts.application, QStringLiteral("Verdanto Display"));
  EXPECT_EQ(counts.reason, QStringLiteral("Measuring the display"));
  inhibitor.uninhibit();
  EXPECT_FALSE(inhibitor.isInhibited());
  counts = fake_->counts();
  EXPECT_EQ(counts.uninhibits, 1);
  // The number of releases alone would not tell which cookie was sent back; this does.
  EXPECT_EQ(counts.lastReleased, 1001u);
  EXPECT_EQ(counts.active, 0);
}

TEST_F(SleepInhibitorBus, SecondInhibitWhileHeldTakesNoSecondInhibition) {
  startService();
  vdt::desktop::SleepInhibitor inhibitor(QStringLiteral("app"), client());
  ASSERT_TRUE(inhibitor.inhibit(QStringLiteral("a")));
  // A second inhibit() while one is held succeeds without a call, so reason "b" never reaches the
  // service and one uninhibit() ends it all.
  ASSERT_TRUE(inhibitor.inhibit(QStringLiteral("b")));
  EXPECT_EQ(fake_->counts().inhibits, 1);
  inhibitor.uninhibit();
  inhibitor.uninhibit();  // nothing held: no call
  const auto counts = fake_->counts();
  EXPECT_EQ(counts.uninhibits, 1);
  EXPECT_EQ(counts.active, 0);
}

TEST_F(SleepInhibitorBus, ReleaseWithoutInhibitAndReleaseOnDestruction) {
  startService();
  {
    // The inner scope ends the inhibitor while an inhibition is held. The count after the brace is
    // read without waiting, so the destructor's release must have reached the service by then.
    vdt::desktop::SleepInhibitor inhibitor(QStringLiteral("app"), client());
    inhibitor.uninhibit();
    EXPECT_EQ(fake_->counts().uninhibits, 0);
    ASSERT_TRUE(inhibitor.inhibit(QStringLiteral("x")));
  }
  EXPECT_EQ(fake_->counts().active, 0);
}

TEST_F(SleepInhibitorBus, UserActivityReachesTheService) {
  startService();
  vdt::desktop::SleepInhibitor inhibitor(QStringLiteral("app"), client());
  EXPECT_TRUE(inhibitor.simulateUserActivity());
  // Activity is not merged as a repeated inhibit() is: two calls have to arrive as two.
  EXPECT_TRUE(inhibitor.simulateUserActivity());
  EXPECT_EQ(fake_->counts().activity, 2);
}

TEST_F(SleepInhibitorBus, BusWithoutScreenSaverIsNotSupported) {
  vdt::desktop::SleepInhibitor inhibitor(QStringLiteral("app"), client());
  EXPECT_FALSE(inhibitor.inhibit(QStringLiteral("x")));
  EXPECT_FALSE(inhibitor.isInhibited());
  EXPECT_TRUE(inhibitor.lastError().contains(QLatin1String("not supported"))) << inhibitor.lastError().toStdString();
  EXPECT_FALSE(inhibitor.simulateUserActivity());
}

TEST(SleepInhibitor, NoSessionBusIsNotSupported) {
  // Nothing listens at this path, so the connection object exists but is not connected.
  const QDBusConnection none =
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus-socket"), QStringLiteral("none"));
  vdt::desktop::SleepInhibitor inhibitor(QStringLiteral("app"), none);
  EXPECT_FALSE(inhibitor.inhibit(QStringLiteral("x")));
  EXPECT_FALSE(inhibitor.isInhibited());
  EXPECT_EQ(inhibitor.lastError(),
            QStringLiteral("Keeping the display awake is not supported: there is no session bus."));
  // After a failed inhibit() nothing is held, and this has to return quietly even without a bus.
  inhibitor.uninhibit();
  EXPECT_FALSE(inhibitor.simulateUserActivity());
  QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

