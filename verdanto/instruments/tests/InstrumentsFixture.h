#pragma once
// Fixture of the instrument-binding tests: the bindings reach the real
// framework stand-in by name (VDT_KORVELDEVICE_LIBRARY), the test drives its
// simulated instruments through the test-control functions of the same
// loaded library, and every test starts with nothing attached and ends with
// every framework object given back.

#include "Binder.h"
#include "Errors.h"
#include "KorvelDevice.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace instest {

// What an observer heard, copied out of the borrowed wrappers.
struct HeardEvent {
  QString device;  // empty for an event without a device
  int64_t handle = 0;
  int64_t event = 0;
  bool onMainThread = false;
};
struct HeardAnswer {
  QString source, command, note;
  int64_t code = -1;
  std::shared_ptr<KvMeasurementSetRef> set;  // owned copy, or empty
  bool onMainThread = false;
};
struct HeardCommand {
  QString command;
  QStringList arguments;  // key=value of the keys asked for
};

// An observer of device events, command responses and commands.
class Listener : public KvDeviceObserver, public KvDeviceCommandResponseObserver, public KvDeviceCommandObserver {
 public:
  void listen(const QString& device);  // device events and responses
  void stop(const QString& device);
  void watchCommands(const QString& device);

  void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) override;
  void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) override;
  void commandReceived(const std::shared_ptr<KvDeviceCommandRef>& command) override;

  std::vector<HeardAnswer> to(const QString& command) const;
  // The commands seen of a name, with the arguments asked for.
  std::vector<HeardCommand> sent(const QString& command) const;
  void clear();

  std::vector<HeardEvent> events;
  std::vector<HeardAnswer> answers;
  std::vector<HeardCommand> commands;
  std::vector<std::shared_ptr<KvDeviceRef>> keptDevices;  // when keepDevices
  bool keepDevices = false;
  std::function<void()> onEvent;
};

class InstrumentsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Everything queued, delivered now (the simulated clock moves on).
  static void settle() { KvSimulatorRunUntilIdle(); }
  // Runs the Qt event loop until the condition holds (the framework's own
  // scheduling delivers the callbacks there).
  static bool waitFor(const std::function<bool()>& condition, int ms = 10000);
  static std::shared_ptr<KvDeviceCenter> centre() { return KvDeviceCenter::sharedCenter(); }
  static std::shared_ptr<KvDeviceRef> device(const QString& name) { return centre()->deviceByName(name); }
  // A fresh preference file as the user's preferences.
  static void openPreferences();
  int64_t liveAtStart = 0;
};

} // namespace instest
