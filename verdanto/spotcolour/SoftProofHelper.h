#pragma once
// Display colours of simulated colours: a cached display colour is reused
// while its display still shows through the same profile.

#include "KvColorRef.h"
#include "KvDisplayTransformer.h"

#include <memory>

namespace SoftProofHelper {

// The cached colour when its transformer is still valid for the display,
// otherwise a new display colour of the Lab colour through that display's
// transformer. Nothing is stored; the caller keeps the result if it wants.
std::shared_ptr<KvDisplayColorReference> validateSwatchColour(const std::shared_ptr<KvDisplayColorReference>& cached,
                                                              int64_t displayIndex, const KvColorRefPtr& lab);

}  // namespace SoftProofHelper
