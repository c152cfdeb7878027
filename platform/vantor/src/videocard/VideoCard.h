#pragma once
// Video-card curves: reading them from display profiles and loading them
// into a display's video card (its virtual monitor, then the real ramps).
//
// Curves are 768 values, 256 per channel, red, green, blue. A profile holds
// them in its 'vcgt' tag (table or formula type) and, for a display
// calibrated in hardware, in the private tag 'kvlc' laid out exactly as a
// table 'vcgt' (the display's own curves; its 'vcgt' is then linear).

#include <lcms2.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace vantor::videocard {

inline constexpr int kEntries = 256;
inline constexpr int kValues = 3 * kEntries;
inline constexpr cmsTagSignature kVcgtTag = static_cast<cmsTagSignature>(0x76636774);           // 'vcgt'
inline constexpr cmsTagSignature kHardwareCurvesTag = static_cast<cmsTagSignature>(0x6B766C63);  // 'kvlc'

using Curves = std::vector<uint16_t>;

// The curves of a 'vcgt' tag's raw bytes (type signature included); none
// for bytes that are no well-formed table or formula 'vcgt'. Tables of
// another length are resampled to 256 entries, one-channel tables serve
// all three, 8-bit entries are scaled to 16 bits.
std::optional<Curves> parseVcgt(const uint8_t* data, size_t size);
// The curves of the first of `tags` the profile has; none when it has none
// of them; KV_ERR_BAD_VALUE when that tag is damaged. Call under lcmsLock().
std::optional<Curves> readCurves(cmsHPROFILE h, std::initializer_list<cmsTagSignature> tags);

Curves linearCurves();
// Within one count of the identity.
bool isLinear(const Curves& curves);

// Loads curves into display `index`'s video card: KV_OK, KV_ERR_OUT_OF_RANGE
// (no such display), KV_ERR_SET_LUTS, KV_ERR_UNSUPPORTED_PLATFORM. Call on
// the application's thread.
int64_t loadCurves(int32_t index, const Curves& curves);

} // namespace vantor::videocard
