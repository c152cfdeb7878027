#include "Nocto.h"
#include "ExportedFunctions.h"

#include <QByteArray>
#include <cstdint>

namespace Nocto {
namespace {
// The settings record the framework takes: 28 bytes, native byte order.
#pragma pack(push, 4)
struct Settings {
  int64_t size;
  const char* feed;
  int32_t reserved1;
  int32_t reserved2;
  int32_t reserved3;
};
#pragma pack(pop)
static_assert(sizeof(Settings) == 28, "the framework reads a 28-byte record");
} // namespace

vdt::binder::Library& library() { return vdt::binder::nocto(); }

bool CheckForUpdates(const QString& address, bool interactive) {
  if (address.trimmed().isEmpty())
    return false;
  // Only the emptiness test trims: the framework gets the address as given.
  const QByteArray feed = address.toUtf8();
  Settings settings{28, feed.constData(), 0, 0, 0};
  const int32_t ready = library().call(VDT_FN(NoctoInitialize), &settings);
  if (ready != 0)
    return false;
  library().call(VDT_FN(NoctoCheckForUpdates), int32_t(interactive ? 1 : 0));
  return true;
}

} // namespace Nocto
