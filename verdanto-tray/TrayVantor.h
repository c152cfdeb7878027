#pragma once
// The tray reminder's own bindings of libVantor: the display list, each
// display's profile path and a profile's creation time. Each function is
// looked up by name at the moment of its call; a missing library or function
// raises vdt::binder::FunctionNotFoundException.

#include "KvDisplayInfo.h"
#include "kvUniString.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

namespace tray::Vantor {

// A date and time as the engine gives it: six 32-bit integers, 24 bytes.
struct KvDateTime {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
static_assert(sizeof(KvDateTime) == 24, "the engine's record is 24 bytes");

// The error code of the latest call made here (0 is success).
extern int64_t Error;
extern int32_t numberOfDisplays;
extern const int64_t* displayListPointer;
void LastError(int64_t code);

// The connected displays in the engine's order; none at all (not an empty
// list) when the engine reports an error.
std::optional<QList<std::shared_ptr<KvDisplayInfo>>> getDisplayInfos();
// The profile path of the display at that index in the list; null on an
// engine error or when the engine gives no string.
std::shared_ptr<kvUniString> KvDisplayProfilePath(int32_t index);
// The creation time of the profile at that path, as the engine fills it; a
// null path raises the null-object exception before the engine is called.
KvDateTime KvProfileCreationTime(const std::shared_ptr<kvUniString>& path);

} // namespace tray::Vantor
