/*
 * Gives each test built on OculaTest a fresh simulator and instrument object, and empties the
 * shared state, namely the OculaModule pointer and the receiver list, around it. SetUp starts the
 * simulator first, as connectToSimulator needs its port; TearDown stops it after the instrument
 * object is gone.
 */
#include "OculaFixture.h"

#include "Binder.h"
#include "OculaModule.h"
#include "OculaPoller.h"
#include "Vantor.h"
#include "InstrumentFramework.h"

#include <cstdlib>

namespace ocutest {

void useBuiltLibraries() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  vdt::test::useBuiltInstrumentFramework();
  Vantor::LastError = 0;
}

void OculaTest::SetUp() {
  useBuiltLibraries();
  ASSERT_TRUE(sim.start());
  ocula = std::make_unique<Ocula>();
  // A tenth of the real waits: 200 ms for "; 0", 100 ms for "; 43", 500 ms
  // for a filter.
  ocula->timeoutScale = 0.1;
  OculaModule::ocl = ocula.get();
  // A copy, because removeReceiver changes the list that Receivers refers to.
  const QList<OculaMeasurementReceiver*> registered = OculaModule::Receivers();
  for (OculaMeasurementReceiver* r : registered)
    OculaModule::removeReceiver(r);
}

void OculaTest::TearDown() {
  const QList<OculaMeasurementReceiver*> registered = OculaModule::Receivers();
  for (OculaMeasurementReceiver* r : registered)
    OculaModule::removeReceiver(r);
  OculaModule::ocl = nullptr;
  ocula.reset();
  // Destroying the instrument object must also clear its static poller pointer.
  EXPECT_EQ(Ocula::Poller, nullptr);
  sim.stop();
}

void OculaTest::connectToSimulator() {
  ASSERT_TRUE(ocula->Connect(sim.portName()));
  sim.clearRecord();
}

QStringList OculaTest::heard(const QString& prefix) const {
  QStringList out;
  for (const QString& c : sim.commands())
    if (c.startsWith(prefix))
      out << c;
  return out;
}

} // namespace ocutest
