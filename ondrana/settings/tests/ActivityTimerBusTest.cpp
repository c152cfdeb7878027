// The activity timer against a screen saver service on a private bus.
#include "FakeScreenSaver.h"
#include "settings/Utilities.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ActivityTimerOnBus : public ScreenSaverBusTest {
 protected:
  void SetUp() override {
    ScreenSaverBusTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // The program reaches the session bus through the usual variable.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8().constData(), 1);
    startService();
  }
};

} // namespace

TEST_F(ActivityTimerOnBus, TellsTheScreenSaverTheUserIsActive) {
  Utilities* u = Utilities::instance();
  u->startSystemActivityTimer();
  EXPECT_EQ(fake_->counts().activity, 1);  // at once
  QTimer* timer = u->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  emit timer->timeout({});  // as every 30 s
  EXPECT_EQ(fake_->counts().activity, 2);
  u->stopSystemActivityTimer();
  EXPECT_FALSE(u->isSystemActivityTimerRunning());
  EXPECT_EQ(fake_->counts().activity, 2);
  EXPECT_EQ(fake_->counts().inhibits, 0);
}
