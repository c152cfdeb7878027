#include "NamedLock.h"
#include "SingleInstance.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vdt::desktop;

TEST(NamedLock, OneHolderAtATime) {
  NamedLock first("VerdantoTray");
  NamedLock second("VerdantoTray");
  EXPECT_FALSE(first.isHeldElsewhere());
  ASSERT_TRUE(first.tryLock());
  EXPECT_TRUE(first.isHeld());
  EXPECT_TRUE(second.isHeldElsewhere());
  EXPECT_FALSE(second.tryLock());
  first.unlock();
  EXPECT_FALSE(second.isHeldElsewhere());
  EXPECT_TRUE(second.tryLock());
}

TEST(NamedLock, RejectsNamesThatLeaveTheRuntimeFolder) {
  for (const char* bad : {"../x", "a/b", "", ".hidden", "a b"})
    EXPECT_THROW(NamedLock{QString::fromLatin1(bad)}, std::invalid_argument) << bad;
}

TEST(SingleInstance, SecondInstanceHandsItsMessageToTheFirst) {
  SingleInstance first("vdt-test-app");
  ASSERT_TRUE(first.isPrimary());
  QSignalSpy spy(&first, &SingleInstance::messageReceived);
  SingleInstance second("vdt-test-app");
  EXPECT_FALSE(second.isPrimary());
  EXPECT_TRUE(second.sendMessage("activate"));
  ASSERT_TRUE(spy.wait(3000));
  EXPECT_EQ(spy.at(0).at(0).toString(), "activate");
}
