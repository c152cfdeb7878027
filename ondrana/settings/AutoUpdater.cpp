#include "settings/AutoUpdater.h"

#include "ExportedFunctions.h"
#include "Binder.h"
#include "core/Logger.h"
#include "settings/OndranaSettings.h"

#include <QByteArray>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The framework's initialisation record: 72 bytes, native byte order.
struct NoctoInitializationRecord {
  uint64_t size;
  const char* appcastAddress;
  uint64_t reserved[7];
};
static_assert(sizeof(NoctoInitializationRecord) == 72, "the framework reads a 72-byte record");

// Copies of "UpdateServer" handed to the framework: it may keep the address,
// so each stays until the process ends.
std::vector<std::unique_ptr<char[]>>& feedCopies() {
  static std::vector<std::unique_ptr<char[]>> copies;
  return copies;
}

} // namespace

AutoUpdater::AutoUpdater() = default;

AutoUpdater::~AutoUpdater() = default;

bool AutoUpdater::initialize(const char* editionFeed) {
  NoctoInitializationRecord record{};
  record.size = sizeof record;
  const QString server = OndranaSettings::instance()->updateServer();
  if (!server.isEmpty()) {
    const QByteArray utf8 = server.toUtf8();
    // A NUL inside the text ends the address there.
    const std::size_t length = std::strlen(utf8.constData());
    if (length < std::size_t(kMaximumAddressBytes)) {
      auto copy = std::make_unique<char[]>(kMaximumAddressBytes);
      std::memcpy(copy.get(), utf8.constData(), length + 1);
      record.appcastAddress = copy.get();
      feedCopies().push_back(std::move(copy));
    } else {
      record.appcastAddress = editionFeed;
    }
  } else {
    record.appcastAddress = editionFeed;
  }
  const int32_t result = vdt::binder::nocto().call(VDT_FN(NoctoInitialize), &record);
  if (result != 0) {
    logError(LOG_LOCATION, QStringLiteral("Auto-update library initialization failure = %1.").arg(result));
    return false;
  }
  return true;
}

void AutoUpdater::checkForUpdates(bool userAsked) {
  vdt::binder::nocto().call(VDT_FN(NoctoCheckForUpdates), int32_t(userAsked ? 1 : 0));
}
