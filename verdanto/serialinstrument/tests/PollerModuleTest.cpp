// The poller's timing and the receivers' list and broadcast.
#include "OculaFixture.h"

#include "OculaModule.h"
#include "OculaPoller.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using ocutest::OculaTest;
using ocutest::RecordingReceiver;

namespace {
KvColorRefPtr someLab() {
  return std::make_shared<KvColorRef>(QVector<double>{50, 10, -10}, Vantor::kvColorSpaceLab);
}
} // namespace

// Covers the list without simulator or instrument object. The list is global, so it is emptied
// before and after each test.
struct OculaReceivers : ::testing::Test {
  void SetUp() override {
    ocutest::useBuiltLibraries();
    clear();
  }
  void TearDown() override { clear(); }
  static void clear() {
    // Works on a copy, since each removal changes the list itself.
    const QList<OculaMeasurementReceiver*> registered = OculaModule::Receivers();
    for (OculaMeasurementReceiver* r : registered)
      OculaModule::removeReceiver(r);
  }
};

TEST_F(OculaReceivers, EachViewIsListedOnceAndRemovedWhollyOnce) {
  RecordingReceiver a, b, stranger;
  a.RegisterOculaReceiver();
  b.RegisterOculaReceiver();
  // The second registration of a neither adds an entry nor moves it behind b.
  a.RegisterOculaReceiver();
  EXPECT_EQ(OculaModule::Receivers(), (QList<OculaMeasurementReceiver*>{&a, &b}));
  // Removing a receiver that was never registered leaves the list alone.
  stranger.UnregisterOculaReceiver();
  EXPECT_EQ(OculaModule::Receivers().size(), 2);
  a.UnregisterOculaReceiver();
  EXPECT_EQ(OculaModule::Receivers(), (QList<OculaMeasurementReceiver*>{&b}));
}

TEST_F(OculaReceivers, ActiveViewsGetTheSameColourInRegistrationOrder) {
  std::vector<QString> order;
  RecordingReceiver chart(&order, "chart"), comparison(&order, "comparison"), collection(&order, "collection");
  comparison.active = false;
  chart.RegisterOculaReceiver();
  comparison.RegisterOculaReceiver();
  collection.RegisterOculaReceiver();
  const KvColorRefPtr colour = someLab();
  OculaModule::sendMeasurement(colour);
  OculaModule::sendMeasurement(colour);
  EXPECT_EQ(order, (std::vector<QString>{"chart", "collection", "chart", "collection"}));
  // Compares pointers: the receivers share the one colour object rather than equal copies.
  EXPECT_EQ(chart.received.front(), colour);
  EXPECT_EQ(collection.received.front(), colour);
  // An inactive receiver is asked again at each delivery, so it could become active between two.
  EXPECT_EQ(comparison.asked, 2);
  EXPECT_TRUE(comparison.received.empty());
}

TEST_F(OculaReceivers, AViewThatLeavesWhileTakingAColourMovesTheRestUp) {
  std::vector<QString> order;
  RecordingReceiver first(&order, "first"), second(&order, "second"), third(&order, "third");
  first.onReceive = [&] { first.UnregisterOculaReceiver(); };
  first.RegisterOculaReceiver();
  second.RegisterOculaReceiver();
  third.RegisterOculaReceiver();
  // Place 0 serves "first", which leaves; "second" slides into place 0 while the loop goes on to
  // place 1, now "third".
  OculaModule::sendMeasurement(someLab());
  // The list is read afresh at each step: "second" moved into the place just served.
  EXPECT_EQ(order, (std::vector<QString>{"first", "third"}));
  // "second" missed this colour but stays registered.
  EXPECT_EQ(OculaModule::Receivers().size(), 2);
}

TEST_F(OculaReceivers, AnErrorOfAViewEndsTheDelivery) {
  RecordingReceiver failing, later;
  failing.onReceive = [] { throw std::runtime_error("view failed"); };
  failing.RegisterOculaReceiver();
  later.RegisterOculaReceiver();
  // The exception passes through sendMeasurement before "later" has its turn.
  EXPECT_THROW(OculaModule::sendMeasurement(someLab()), std::runtime_error);
  EXPECT_TRUE(later.received.empty());
}

TEST_F(OculaTest, ThePollerFiresOnce1500msAfterStartAndNotAfterStop) {
  OculaPoller poller(ocula.get());
  EXPECT_FALSE(poller.isActive());
  EXPECT_EQ(poller.interval(), 1500);
  poller.Start();
  EXPECT_TRUE(poller.isActive());
  EXPECT_TRUE(poller.isSingleShot());
  EXPECT_EQ(poller.interval(), 1500);
  EXPECT_LE(poller.remainingTime(), 1500);
  // Leaves up to 500 ms of slack between Start and this check.
  EXPECT_GT(poller.remainingTime(), 1000);
  poller.Stop();
  EXPECT_FALSE(poller.isActive());
  // Disconnected: the action does nothing and arms nothing.
  poller.Event_Action();
  EXPECT_FALSE(poller.isActive());
  EXPECT_TRUE(sim.commands().isEmpty());
}

TEST_F(OculaTest, OneCommandAtATimeThePollerWaitsForTheCycleToEnd) {
  connectToSimulator();
  OculaPoller* poller = Ocula::Poller;
  ASSERT_TRUE(poller->isActive());
  // The filter stops the poller while it talks and starts it afresh after.
  QSignalSpy fired(poller, &QTimer::timeout);
  ASSERT_TRUE(ocula->SetFilter(2));
  EXPECT_TRUE(poller->isActive());
  EXPECT_EQ(fired.count(), 0);
  // The action runs a cycle, which arms the next one at its end.
  poller->stop();
  // The timer was stopped just before, so its being active afterwards can only come from the cycle
  // itself.
  poller->Event_Action();
  EXPECT_EQ(heard("; 7").size(), 1);
  EXPECT_TRUE(poller->isActive());
  EXPECT_GT(poller->remainingTime(), 1000);
  // Once disconnected the next action asks nothing and the polling ends.
  ocula->Disconnect();
  // Calls the action by hand, as a timeout would, so the connection check alone has to keep it
  // quiet.
  poller->Event_Action();
  EXPECT_EQ(heard("; 7").size(), 1);
  EXPECT_FALSE(poller->isActive());
}

TEST_F(OculaTest, AFailingViewLeavesThePollerStopped) {
  RecordingReceiver failing;
  failing.onReceive = [] { throw std::runtime_error("view failed"); };
  failing.RegisterOculaReceiver();
  connectToSimulator();
  // With the timer off, the isActive check below shows that the failing cycle did not arm it.
  Ocula::Poller->Stop();
  sim.triggerReading();
  // The error leaves Poke before its end, where the timer would be armed.
  EXPECT_THROW(ocula->Poke(), std::runtime_error);
  EXPECT_FALSE(Ocula::Poller->isActive());
  // The next filter change starts it again.
  EXPECT_TRUE(ocula->SetFilter(1));
  EXPECT_TRUE(Ocula::Poller->isActive());
}

TEST_F(OculaTest, TheTimerItselfRunsTheCycle) {
  connectToSimulator();
  sim.triggerReading();
  RecordingReceiver receiver;
  receiver.RegisterOculaReceiver();
  // The one real wait of these tests: the poller's own 1500 ms.
  QDeadlineTimer limit(5000);
  // The timer fires only while events are processed, which qWait does; the 5 s limit keeps a
  // failure from hanging the test.
  while (receiver.received.empty() && !limit.hasExpired())
    QTest::qWait(20);
  EXPECT_EQ(receiver.received.size(), 1u);
  // The wait ends within about 20 ms of the colour, long before a second cycle is due.
  EXPECT_EQ(heard("; 7").size(), 1);
}
