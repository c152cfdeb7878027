// Devices and the device centre: state, attributes and sends of a device,
// observer maps, registration and callbacks delivered on the main thread.
#include "GuardedApplication.h"
#include "InstrumentsFixture.h"

#include <QCoreApplication>

using namespace instest;

namespace {

using Devices = InstrumentsTest;
using Centre = InstrumentsTest;
using vdt::shell::MissingObjectException;

// Devices and Centre are both aliases of InstrumentsTest, so the tests report under two suite
// names but share one fixture. Here one wrapper is looked up once, then the simulated instrument
// is changed underneath it. The later reads go through the same wrapper and must show the new
// state, so its getters may not cache what they found at lookup.
TEST_F(Devices, StateNamesAndAttributesOfADevice) {
  // Attaching takes the model name, while lookups and simulator setters take the device name: the
  // model "Qe Sorta 2 XL" answers to "Qe Sorta".
  KvSimulatorAttach("Qe Sorta 2 XL");
  auto reader = device(QStringLiteral("Qe Sorta"));
  ASSERT_NE(reader, nullptr);
  EXPECT_FALSE(reader->owns());
  EXPECT_EQ(reader->name()->toText(), QStringLiteral("Qe Sorta"));
  EXPECT_FALSE(reader->displayName().isEmpty());
  EXPECT_FALSE(reader->serialNumber()->toText().isEmpty());
  EXPECT_TRUE(reader->connected());
  EXPECT_TRUE(reader->available());
  EXPECT_TRUE(reader->enabled());
  EXPECT_EQ(reader->GetAttribute(QStringLiteral("IsXL"))->toText(), QStringLiteral("YES"));
  // An unknown attribute must still come back as a string object with empty text, because callers
  // chain toText() without a null check.
  EXPECT_EQ(reader->GetAttribute(QStringLiteral("NoSuchAttribute"))->toText(), QString());
  EXPECT_EQ(reader->GetAttributeArray(QStringLiteral("AvailableIlluminations")),
            (QStringList{QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")}));
  EXPECT_EQ(reader->GetAttributeArray(QStringLiteral("NoSuchAttribute")), QStringList());
  // Blanks are the framework's and are kept.
  KvSimulatorSetAttribute("Qe Sorta", "AvailableIlluminations", " M0 ");
  EXPECT_EQ(reader->GetAttributeArray(QStringLiteral("AvailableIlluminations")), QStringList{QStringLiteral(" M0 ")});

  // Calibrated exactly for the status 1.
  KvSimulatorSetCalibrated("Qe Sorta", false);
  EXPECT_FALSE(reader->calibrated());
  KvSimulatorSetCalibrated("Qe Sorta", true);
  EXPECT_TRUE(reader->calibrated());
  EXPECT_EQ(reader->calibrationStatus(), 1);

  // A device over any value; an absent value is the missing-object failure.
  auto same = KvDeviceRef::fromValue(reader);
  // Handles are compared rather than wrapper pointers, which leaves open whether fromValue hands
  // back the same object or a new one.
  EXPECT_EQ(same->handle(), reader->handle());
  EXPECT_THROW(KvDeviceRef::fromValue(nullptr), MissingObjectException);
  // Looking up a name that is not attached gives null, unlike fromValue, which throws on an absent
  // value.
  EXPECT_EQ(device(QStringLiteral("Qe Tarvo")), nullptr);
  settle();
}

// The command observer is registered before the failing calls, so a command sent ahead of the null
// check would be recorded. The settle() before the final check gives such a command time to
// arrive; without it the list could be empty merely because nothing had been delivered yet.
TEST_F(Devices, AMissingKeySendsNothing) {
  KvSimulatorAttach("Za Dav 2");
  auto dav = device(QStringLiteral("Za Dav"));
  Listener listener;
  listener.watchCommands(QStringLiteral("Za Dav"));
  // The typed null selects the KvStringRef overload, as GetAttribute takes a QString too.
  EXPECT_THROW(dav->GetAttribute(std::shared_ptr<KvStringRef>()), MissingObjectException);
  EXPECT_THROW(dav->GetAttributeArray(std::shared_ptr<KvStringRef>()), MissingObjectException);
  // The value is valid here, so the exception can only come from the missing key.
  EXPECT_THROW(dav->SendSetAttributeCommand(nullptr, KvStringRef::fromText(QStringLiteral("1"))),
               MissingObjectException);
  EXPECT_THROW(dav->doCommand(nullptr), MissingObjectException);
  EXPECT_THROW(dav->doSetMode(nullptr), MissingObjectException);
  settle();
  EXPECT_TRUE(listener.commands.empty());
}

// Each send is seen from two sides: listener.sent() holds the commands as the command observer saw
// them, listener.to() the answers that came back for a command name. The wrapper's own state is
// read last, to show that the commands took effect.
TEST_F(Devices, SendsAreAnsweredThroughTheCentre) {
  KvSimulatorAttach("Za Dav 2");
  auto dav = device(QStringLiteral("Za Dav"));
  Listener listener;
  listener.listen(QStringLiteral("Za Dav"));
  listener.watchCommands(QStringLiteral("Za Dav"));
  // Deliver and discard whatever attaching and registering caused, so that the exact counts below
  // cover this test's sends alone.
  settle();
  listener.clear();

  auto receipt = dav->doEnable(false);
  EXPECT_FALSE(receipt->owns());
  dav->doEnable(true);
  dav->doSetMode(KvStringRef::fromText(QStringLiteral("SingleReflectance")));
  dav->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), QStringLiteral("2"));
  dav->doCalibrate();
  settle();

  // Commands are kept in sending order, so index 0 is the disable and index 1 the enable. The size
  // is asserted first because both are indexed afterwards.
  const auto enables = listener.sent(QStringLiteral("Enable"));
  ASSERT_EQ(enables.size(), 2u);
  EXPECT_TRUE(enables[0].arguments.contains(QStringLiteral("Enabled=0"))) << enables[0].arguments.join(',').toStdString();
  EXPECT_TRUE(enables[1].arguments.contains(QStringLiteral("Enabled=1"))) << enables[1].arguments.join(',').toStdString();
  EXPECT_EQ(dav->mode()->toText(), QStringLiteral("SingleReflectance"));
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("ScanDirectionKey"))->toText(), QStringLiteral("2"));
  // One doCalibrate() brings two answers, "BeginCalibrate" and "Calibrate". Code waiting for the
  // result must select by command name, not take the first answer.
  ASSERT_EQ(listener.to(QStringLiteral("Calibrate")).size(), 1u);
  EXPECT_EQ(listener.to(QStringLiteral("Calibrate"))[0].code, 0);
  EXPECT_EQ(listener.to(QStringLiteral("BeginCalibrate")).size(), 1u);
  EXPECT_TRUE(dav->calibrated());
  for (const auto& a : listener.answers)
    EXPECT_EQ(a.source, QStringLiteral("Za Dav"));

  // After the instrument has gone, a kept wrapper still reads.
  KvSimulatorDetach("Za Dav");
  settle();
  EXPECT_FALSE(dav->connected());
  EXPECT_EQ(dav->name()->toText(), QStringLiteral("Za Dav"));
}

TEST_F(Centre, TheSharedCentreIsMadeOnce) {
  // The counter is sampled before the first sharedCenter() call. That call retains once and the
  // second returns the same wrapper without retaining, hence a difference of 1. Fetching the
  // centre above this line would spoil the count.
  const int64_t retains = KvSimulatorRetainCallCount();
  auto first = KvDeviceCenter::sharedCenter();
  auto second = KvDeviceCenter::sharedCenter();
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first->owns());
  EXPECT_EQ(KvSimulatorRetainCallCount() - retains, 1);
  EXPECT_FALSE(first->GetVersion().isEmpty());
  first->registerSource(QStringLiteral("Verdanto"));
  KvSimulatorAttach("Qe Tarvo");
  // The list is read without settle(): it already holds the new device, while notifications to
  // observers wait for the event loop.
  EXPECT_EQ(first->deviceList()->count(), 1);
  settle();
}

// The observer maps are keyed by observer, not by device name, so two listen() calls of one
// listener leave one entry in each map. Both devices are still heard, although they were attached
// before the listener registered.
TEST_F(Centre, OneEntryPerObserverHowManyNamesItRegisters) {
  KvSimulatorAttach("Za Dav 2");
  KvSimulatorAttach("Za Dav 3");
  Listener listener;
  listener.listen(QStringLiteral("Za Dav"));
  listener.listen(QStringLiteral("Za Dav 3"));
  EXPECT_EQ(KvDeviceCenter::deviceObserverMap().size(), 1u);
  EXPECT_EQ(KvDeviceCenter::commandResponseObserverMap().size(), 1u);
  settle();
  ASSERT_EQ(listener.events.size(), 2u);
  QStringList heard{listener.events[0].device, listener.events[1].device};
  // Sorted so that the test does not depend on which device is reported first.
  heard.sort();
  EXPECT_EQ(heard, (QStringList{QStringLiteral("Za Dav"), QStringLiteral("Za Dav 3")}));

  // Unregistering one name removes the entry: events of the other are dropped.
  centre()->unregisterDeviceObserver(&listener, QStringLiteral("Za Dav"));
  EXPECT_TRUE(KvDeviceCenter::deviceObserverMap().empty());
  // The two maps are independent: removing the device observer leaves the command response entry
  // in place until stop() is called.
  EXPECT_EQ(KvDeviceCenter::commandResponseObserverMap().size(), 1u);
  listener.clear();
  KvSimulatorSetAttribute("Za Dav 3", "DeviceTypeKey", "ZaDav3(LA)");
  settle();
  EXPECT_TRUE(listener.events.empty());
  listener.stop(QStringLiteral("Za Dav 3"));
  EXPECT_TRUE(KvDeviceCenter::commandResponseObserverMap().empty());
}

// The stranger names the same device as the member but was never registered. Removal must go by
// observer; going by name would silence the member.
TEST_F(Centre, UnregisteringAStrangerChangesNoMap) {
  Listener member, stranger;
  member.listen(QStringLiteral("Qe Sorta"));
  centre()->unregisterDeviceObserver(&stranger, QStringLiteral("Qe Sorta"));
  centre()->unregisterCommandResponseObserver(&stranger, QString());
  EXPECT_EQ(KvDeviceCenter::deviceObserverMap().size(), 1u);
  EXPECT_EQ(KvDeviceCenter::commandResponseObserverMap().size(), 1u);
  member.stop(QStringLiteral("Qe Sorta"));
}

TEST_F(Centre, AnEmptyDeviceNameObservesEveryDevice) {
  Listener all;
  centre()->registerDeviceObserver(&all, QString());
  KvSimulatorAttach("Qe Tarvo");
  KvSimulatorAttach("Qe Sorta");
  settle();
  EXPECT_EQ(all.events.size(), 2u);
  // The empty name is also what ends the registration. The count then stays at 2, although both
  // devices are detached.
  centre()->unregisterDeviceObserver(&all, QString());
  KvSimulatorDetachAll();
  settle();
  EXPECT_EQ(all.events.size(), 2u);
}

TEST_F(Centre, CallbacksWrapTheirHandlesAfresh) {
  KvSimulatorAttach("Za Dav 2");
  Listener listener;
  // Both wrappers are kept alive while their addresses are compared; if the first were freed, the
  // second could be created at the same address and look identical.
  listener.keepDevices = true;
  centre()->registerDeviceObserver(&listener, QStringLiteral("Za Dav"));
  // The key is taken through the KvDeviceObserver base, the role in which the listener was
  // registered. Listener serves as other kinds of observer too, so the cast states which one is
  // meant.
  const int64_t key = KvDeviceCenter::observerKey(static_cast<KvDeviceObserver*>(&listener));
  const KvHandle dav = device(QStringLiteral("Za Dav"))->handle();

  // The static callbacks are called directly with the key as context. They deliver before
  // returning, so no settle() is needed before the checks.
  KvDeviceCenter::x_deviceObserverCallback(key, dav, 3);
  KvDeviceCenter::x_deviceObserverCallback(key, dav, 3);
  ASSERT_EQ(listener.keptDevices.size(), 2u);
  EXPECT_NE(listener.keptDevices[0].get(), listener.keptDevices[1].get());
  EXPECT_EQ(listener.keptDevices[0]->handle(), listener.keptDevices[1]->handle());

  // No device: the observer hears an empty device and the event unchanged.
  KvDeviceCenter::x_deviceObserverCallback(key, 0, 42);
  ASSERT_EQ(listener.events.size(), 3u);
  EXPECT_EQ(listener.events[2].handle, 0);
  EXPECT_EQ(listener.events[2].event, 42);

  // A context of nobody: nothing wrapped, nothing counted.
  const int64_t retains = KvSimulatorRetainCallCount(), releases = KvSimulatorReleaseCallCount();
  // No observer is registered under key + 8. Each callback has to look up its context before it
  // wraps the handle, otherwise the retain and release counts would move.
  KvDeviceCenter::x_deviceObserverCallback(key + 8, dav, 3);
  KvDeviceCenter::x_commandResponseObserverCallback(key + 8, dav);
  KvDeviceCenter::x_commandObserverCallback(key + 8, dav);
  EXPECT_EQ(KvSimulatorRetainCallCount(), retains);
  EXPECT_EQ(KvSimulatorReleaseCallCount(), releases);
  EXPECT_EQ(listener.events.size(), 3u);
  listener.keptDevices.clear();
  centre()->unregisterDeviceObserver(&listener, QStringLiteral("Za Dav"));
  settle();
}

TEST_F(Centre, CallbacksArriveOnTheMainThreadFromTheEventLoop) {
  Listener listener;
  listener.listen(QStringLiteral("Za Dav"));
  KvSimulatorAttach("Za Dav 2");
  // A failed wait ends the test here, before events[0] is read from an empty list.
  ASSERT_TRUE(waitFor([&] { return !listener.events.empty(); }));
  EXPECT_EQ(listener.events[0].event, KV_EVENT_DEVICE_ATTACHED);
  EXPECT_TRUE(listener.events[0].onMainThread);

  device(QStringLiteral("Za Dav"))->doCalibrate();
  ASSERT_TRUE(waitFor([&] { return !listener.to(QStringLiteral("Calibrate")).empty(); }));
  for (const auto& a : listener.answers)
    EXPECT_TRUE(a.onMainThread);
  listener.stop(QStringLiteral("Za Dav"));
}

TEST_F(Centre, AnErrorInAnObserverGoesToTheApplicationsHandler) {
  QStringList reported;
  vdt::desktop::GuardedApplication::setCrashHook(
      [&](const vdt::desktop::CrashReport&) { reported.append(QStringLiteral("report")); });
  Listener listener;
  // The listener records the event before it runs onEvent, so the event still counts although the
  // handler throws.
  listener.onEvent = [] { throw std::runtime_error("observer failed"); };
  listener.listen(QStringLiteral("Qe Sorta"));
  KvSimulatorAttach("Qe Sorta");
  settle();
  EXPECT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(reported.size(), 1);
  // The framework goes on delivering.
  listener.onEvent = nullptr;
  KvSimulatorDetach("Qe Sorta");
  settle();
  ASSERT_EQ(listener.events.size(), 2u);
  EXPECT_EQ(listener.events[1].event, KV_EVENT_DEVICE_GONE);
  // The hook refers to the local list "reported" and must be removed before that list goes out of
  // scope.
  vdt::desktop::GuardedApplication::setCrashHook(nullptr);
  listener.stop(QStringLiteral("Qe Sorta"));
}

TEST_F(Centre, AnObserverThatGoesAwayHearsNothingMore) {
  KvSimulatorAttach("Za Dav 2");
  {
    // stop() is never called for this listener: leaving the scope alone has to clear its entries
    // from all three maps.
    Listener shortLived;
    shortLived.listen(QStringLiteral("Za Dav"));
    shortLived.watchCommands(QStringLiteral("Za Dav"));
    EXPECT_EQ(KvDeviceCenter::deviceObserverMap().size(), 1u);
  }
  EXPECT_TRUE(KvDeviceCenter::deviceObserverMap().empty());
  EXPECT_TRUE(KvDeviceCenter::commandResponseObserverMap().empty());
  EXPECT_TRUE(KvDeviceCenter::commandObserverMap().empty());
  // A calibration is answered, so a leftover entry would be called with the key of a destroyed
  // observer.
  device(QStringLiteral("Za Dav"))->doCalibrate();
  settle();  // under ASan a callback into the gone observer would be reported
}

} // namespace
