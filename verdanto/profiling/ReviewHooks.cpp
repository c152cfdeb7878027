#include "ReviewHooks.h"

namespace ReviewHooks {
Verification verification;
std::function<void(const KvProfileRefPtr& profile)> showProfileInGamutViewer;
} // namespace ReviewHooks
