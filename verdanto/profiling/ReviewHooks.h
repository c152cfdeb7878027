#pragma once
// What the review page needs of a neighbour that registers later.
//
// showProfileInGamutViewer: the gamut viewer's ShowProfile (bring the open
// viewer to the front, or open one, and add the profile). Empty, the review
// page's gamut button does nothing.

#include "KvProfileRef.h"

#include <functional>

namespace ReviewHooks {

extern std::function<void(const KvProfileRefPtr& profile)> showProfileInGamutViewer;

} // namespace ReviewHooks
