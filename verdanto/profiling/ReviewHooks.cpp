#include "ReviewHooks.h"

namespace ReviewHooks {
std::function<void(const KvProfileRefPtr& profile)> showProfileInGamutViewer;
} // namespace ReviewHooks
