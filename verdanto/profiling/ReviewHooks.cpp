/*
 * Defines the two hooks, both empty until something assigns them.
 */
#include "ReviewHooks.h"

namespace ReviewHooks {
std::function<void(const KvProfileRefPtr& profile)> showProfileInGamutViewer;
std::function<void(const KvProfileRefPtr& profile)> showProfileInfo;
} // namespace ReviewHooks
