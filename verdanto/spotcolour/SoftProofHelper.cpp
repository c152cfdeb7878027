/*
 * Decides whether a cached display colour still fits the display it is shown on: a null cached
 * colour, one without a transformer and one whose transformer is no longer valid all lead to a
 * fresh conversion.
 */
#include "SoftProofHelper.h"

#include "Vantor.h"

namespace SoftProofHelper {

std::shared_ptr<KvDisplayColorReference> validateSwatchColour(const std::shared_ptr<KvDisplayColorReference>& cached,
                                                              int64_t displayIndex, const KvColorRefPtr& lab) {
  if (cached) {
    const auto transformer = cached->getTransformer();
    if (transformer && transformer->ValidForDisplayAtIndex(displayIndex))
      return cached;
  }
  const auto transformer = Vantor::getTransformerForDisplayAtIndex(displayIndex);
  if (!transformer)
    Vantor::missing("validateSwatchColour: no display transformer");
  return transformer->GetDisplayRGB(lab);
}

}  // namespace SoftProofHelper
