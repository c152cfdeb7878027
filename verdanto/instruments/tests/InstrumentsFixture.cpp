#include "InstrumentsFixture.h"

#include "Preferences.h"
#include "TestSupport.h"
#include "InstrumentFramework.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QThread>

#include <cstdlib>

namespace instest {

namespace {
// Set before anything reaches the framework: the stand-in of this build, with
// no simulated instrument attached until a test attaches one. (Only the first
// variable of a test's ENV list reaches the test process, so the fixture sets
// its own.)
const bool environmentSet = [] {
  vdt::test::useBuiltInstrumentFramework();
  return true;
}();

bool onMainThread() {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
} // namespace

void Listener::listen(const QString& device) {
  auto c = KvDeviceCenter::sharedCenter();
  c->registerDeviceObserver(this, device);
  c->registerCommandResponseObserver(this, device, true);
}

void Listener::stop(const QString& device) {
  auto c = KvDeviceCenter::sharedCenter();
  c->unregisterDeviceObserver(this, device);
  c->unregisterCommandResponseObserver(this, device);
}

void Listener::watchCommands(const QString& device) {
  KvDeviceCenter::sharedCenter()->registerCommandObserver(this, device, true);
}

void Listener::deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) {
  HeardEvent e;
  if (device) {
    e.device = device->name()->toText();
    e.handle = device->handle();
    if (keepDevices)
      keptDevices.push_back(device);
  }
  e.event = event;
  e.onMainThread = onMainThread();
  events.push_back(e);
  if (onEvent)
    onEvent();
}

void Listener::commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  HeardAnswer a;
  a.source = response->sourceDeviceName()->toText();
  const auto command = response->command();
  a.command = command->command()->toText();
  a.note = command->argument(QStringLiteral("note"))->toText();
  a.code = response->code();
  a.set = response->measurementSet();
  a.onMainThread = onMainThread();
  answers.push_back(a);
}

void Listener::commandReceived(const std::shared_ptr<KvDeviceCommandRef>& command) {
  HeardCommand c;
  c.command = command->command()->toText();
  for (const char* key : {"Key", "Value", "Mode", "note", "Enabled"}) {
    const QString value = command->argument(QString::fromLatin1(key))->toText();
    if (!value.isEmpty())
      c.arguments.append(QString::fromLatin1(key) + QLatin1Char('=') + value);
  }
  commands.push_back(c);
}

std::vector<HeardAnswer> Listener::to(const QString& command) const {
  std::vector<HeardAnswer> out;
  for (const auto& a : answers)
    if (a.command == command)
      out.push_back(a);
  return out;
}

std::vector<HeardCommand> Listener::sent(const QString& command) const {
  std::vector<HeardCommand> out;
  for (const auto& c : commands)
    if (c.command == command)
      out.push_back(c);
  return out;
}

void Listener::clear() {
  events.clear();
  answers.clear();
  commands.clear();
  keptDevices.clear();
}

void InstrumentsTest::SetUp() {
  KvSimulatorReset();
  KvSimulatorSetSeed(7);
  KvSimulatorSetNoise(0);
  KvDeviceCenter::resetForTests();
  KvDeviceHelper::LastUsedZaDav = 0;
  KvDeviceHelper::LastUsedQeSorta = 0;
  KvDeviceHelper::lastUsedTarvoZaDav = 0;
  KvDeviceHelper::currentSortaPage = 0;
  KvDeviceHelper::hasCancelledSorta = false;
  KvDeviceHelper::SortaBusy = false;
  KvDeviceHelper::WrongRowDeThreshold = 20.0;
  KvDeviceHelper::updateDeviceButtonImages = nullptr;
  KvDeviceHelper::updateCalibrationImages = nullptr;
  KvDeviceCenterGetDistributedCenter();
  liveAtStart = KvSimulatorLiveObjectCount();
}

void InstrumentsTest::TearDown() {
  KvDeviceCenter::resetForTests();
  KvDeviceHelper::updateDeviceButtonImages = nullptr;
  KvDeviceHelper::updateCalibrationImages = nullptr;
  KvSimulatorReset();
  // Every reference the bindings took has been given back.
  EXPECT_EQ(KvSimulatorLiveObjectCount(), liveAtStart);
}

bool InstrumentsTest::waitFor(const std::function<bool()>& condition, int ms) {
  return QTest::qWaitFor(condition, ms);
}

void InstrumentsTest::openPreferences() {
  QDir().mkpath(vdt::test::homeFolder() + QStringLiteral("/.config"));
  Preferences::Initialize(QStringLiteral("InstrumentTests"));
}

} // namespace instest
