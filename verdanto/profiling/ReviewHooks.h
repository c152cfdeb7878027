#pragma once
// What the review page needs of a neighbour that registers later.
//
// showProfileInGamutViewer: the gamut viewer's ShowProfile (bring the open
// viewer to the front, or open one, and add the profile). Empty, the review
// page's gamut button does nothing. The optimisation page's Open Gamut Viewer
// uses it too.
//
// showProfileInfo: a new, non-modal profile information window for the
// profile (one more window per call). Empty, Show Info does nothing.

#include "KvProfileRef.h"

#include <functional>

namespace ReviewHooks {

// Circle otherwise: gamut -> profiling.
extern std::function<void(const KvProfileRefPtr& profile)> showProfileInGamutViewer;
// Circle otherwise: spotcolour -> profiling.
extern std::function<void(const KvProfileRefPtr& profile)> showProfileInfo;

} // namespace ReviewHooks
