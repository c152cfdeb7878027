/*
 * Wraps the engine's display and profile calls, turning raw handles into owning objects. Each call
 * that takes an error argument passes its code through LastError, so Error describes only the
 * latest one and has to be read before the next call.
 */
#include "TrayVantor.h"
#include "ExportedFunctions.h"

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
  // Reset to -1 so that a call that leaves the count unfilled yields no loop pass. With no error
  // reported, a null array likewise gives an empty list, not nullopt.
  numberOfDisplays = -1;
  int64_t error = 0;
  displayListPointer =
      vdt::binder::vantor().call(VDT_FN(KvGetDisplayList), &numberOfDisplays, &error);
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
  const int64_t h = vdt::binder::vantor().call(VDT_FN(KvDisplayProfileGetPathWithMonitorIndex),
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
  const ::KvDateTime t =
      vdt::binder::vantor().call(VDT_FN(KvProfileGetCreationTime), path->getHandle(), &error);
  LastError(error);
  return KvDateTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
}

} // namespace Vantor

KvDisplayInfo::KvDisplayInfo(int64_t h) { handle = h; }

// The destroy call belongs here: by the time the base destructor runs, virtual calls no longer
// reach this class's cleanup.
KvDisplayInfo::~KvDisplayInfo() { destroy(); }

QString KvDisplayInfo::DisplayName() const {
  int64_t error = 0;
  const int64_t h =
      vdt::binder::vantor().call(VDT_FN(KvDisplayInfoGetDisplayName), handle, &error);
  Vantor::LastError(error);
  if (error != 0)
    return QString();
  // The temporary owns the returned string handle and lets go of it once the text has been copied
  // into the QString.
  return kvUniString(h).GetString();
}

void KvDisplayInfo::cleanup() { vdt::binder::vantor().call(VDT_FN(KvDisplayInfoRelease), handle); }

} // namespace tray
