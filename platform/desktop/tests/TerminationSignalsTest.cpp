#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// The signals the object received, in order, once the event loop ran.
std::vector<int> receivedAfter(const std::vector<int>& raised) {
  std::vector<int> received;
  vdt::desktop::TerminationSignals handlers([&](int signal) { received.push_back(signal); });
  EXPECT_TRUE(handlers.installed());
  for (int signal : raised)
    ::raise(signal);
  // The handler only wrote to the pipe: nothing ran yet.
  EXPECT_TRUE(received.empty());
  for (int i = 0; i < 20 && received.size() < raised.size(); ++i)
    QTest::qWait(10);
  return received;
}

TEST(TerminationSignals, TermAndIntReachTheEventLoopInOrder) {
  EXPECT_EQ(receivedAfter({SIGTERM}), std::vector<int>{SIGTERM});
  EXPECT_EQ(receivedAfter({SIGINT, SIGTERM}), (std::vector<int>{SIGINT, SIGTERM}));
}

TEST(TerminationSignals, ThePreviousHandlersComeBackWhenItGoes) {
  struct sigaction before = {};
  ::sigaction(SIGTERM, nullptr, &before);
  { vdt::desktop::TerminationSignals handlers([](int) {}); }
  struct sigaction after = {};
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  // A second object after the first works as the first did.
  EXPECT_EQ(receivedAfter({SIGINT}), std::vector<int>{SIGINT});
}

} // namespace
