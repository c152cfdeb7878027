#include "TrayVantor.h"

#include "Binder.h"
#include "Errors.h"

namespace tray {

namespace Vantor {

int64_t Error = 0;
int32_t numberOfDisplays = -1;
const int64_t* displayListPointer = nullptr;

void LastError(int64_t code) { Error = code; }

std::optional<QList<std::shared_ptr<KvDisplayInfo>>> getDisplayInfos() {
  QList<std::shared_ptr<KvDisplayInfo>> result;
  numberOfDisplays = -1;
  int64_t error = 0;
  displayListPointer =
      vdt::binder::vantor().call<const int64_t*(int32_t*, int64_t*)>("KvGetDisplayList", &numberOfDisplays, &error);
  LastError(error);
  if (error != 0)
    return std::nullopt;
  // The array stays the engine's; each handle is released by its wrapper.
  for (int32_t k = 0; displayListPointer && k < numberOfDisplays; ++k)
    result.append(std::make_shared<KvDisplayInfo>(displayListPointer[k]));
  return result;
}

std::shared_ptr<kvUniString> KvDisplayProfilePath(int32_t index) {
  int64_t error = 0;
  const int64_t h = vdt::binder::vantor().call<int64_t(int32_t, int64_t*)>("KvDisplayProfileGetPathWithMonitorIndex",
                                                                           index, &error);
  LastError(error);
  if (error != 0 || h <= 0)
    return nullptr;
  return std::make_shared<kvUniString>(h);
}

KvDateTime KvProfileCreationTime(const std::shared_ptr<kvUniString>& path) {
  if (!path)
    throw vdt::shell::MissingObjectException("KvProfileCreationTime: no path");
  int64_t error = 0;
  const KvDateTime t =
      vdt::binder::vantor().call<KvDateTime(int64_t, int64_t*)>("KvProfileGetCreationTime", path->getHandle(), &error);
  LastError(error);
  return t;
}

} // namespace Vantor

KvDisplayInfo::KvDisplayInfo(int64_t h) { handle = h; }

KvDisplayInfo::~KvDisplayInfo() { destroy(); }

QString KvDisplayInfo::DisplayName() const {
  int64_t error = 0;
  const int64_t h =
      vdt::binder::vantor().call<int64_t(int64_t, int64_t*)>("KvDisplayInfoGetDisplayName", handle, &error);
  Vantor::LastError(error);
  if (error != 0)
    return QString();
  return kvUniString(h).GetString();
}

void KvDisplayInfo::cleanup() { vdt::binder::vantor().call<uint8_t(int64_t)>("KvDisplayInfoRelease", handle); }

} // namespace tray
