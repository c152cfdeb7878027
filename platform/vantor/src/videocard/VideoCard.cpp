/*
 * Reads calibration curves out of display profiles as 16-bit values and loads them into a display.
 * The exported functions open a profile's bytes through onProfileBytes, whose callback lets
 * readCurves pick a tag and parseVcgt send its bytes to the table or formula parser. Both parsers
 * lay the result out as red, green, blue, and loadCurves depends on that layout when it splits the
 * vector. Unusable bytes come back from the parsers as an empty optional, which readCurves raises
 * as KV_ERR_BAD_VALUE and the exported functions turn into their own codes.
 */
#include "videocard/VideoCard.h"
#include "ExportedFunctions.h"

#include "VantorProfiling.h"
#include "core/Errors.h"
#include "displays/DisplayProfiles.h"
#include "displays/Displays.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include "Binder.h"
#include "VideoCardRamps.h"
#include "VirtualMonitor.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace vantor::videocard {

namespace {

using vdt::desktop::VideoCardRamps;

// Big-endian read with no bounds check, so callers test the size first. Each byte is widened to
// unsigned before shifting; as a plain int, a first byte of 0x80 or more would overflow when
// shifted by 24.
uint32_t be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
// The signed cast keeps negative numbers: 0x00018000 gives 1.5 and 0xFFFF8000 gives -0.5.
double s15Fixed16(const uint8_t* p) { return static_cast<int32_t>(be32(p)) / 65536.0; }

// The samples start at byte 18, after the three 16-bit header fields, and are stored one whole
// channel after another.
std::optional<Curves> parseTable(const uint8_t* data, size_t size) {
  if (size < 18)
    return std::nullopt;
  const int channels = be16(data + 12), entries = be16(data + 14), bytes = be16(data + 16);
  if ((channels != 1 && channels != 3) || entries < 2 || (bytes != 1 && bytes != 2))
    return std::nullopt;
  // Three channels of 256 two-byte entries need 18 + 1536 = 1554 bytes. Longer data is accepted
  // and its tail ignored.
  const size_t need = 18 + size_t(channels) * size_t(entries) * size_t(bytes);
  if (size < need)
    return std::nullopt;
  Curves out;
  out.reserve(kValues);
  std::vector<uint16_t> channel(static_cast<size_t>(entries));
  for (int c = 0; c < 3; ++c) {
    // A one-channel table stays at offset 0 for all three passes, so the same curve is emitted
    // three times.
    const uint8_t* p = data + 18 + size_t(channels == 1 ? 0 : c) * size_t(entries) * size_t(bytes);
    // Multiplying by 257 maps 8 bits onto the full 16-bit range: 0 stays 0 and 255 becomes 65535.
    for (int i = 0; i < entries; ++i)
      channel[size_t(i)] = bytes == 2 ? be16(p + 2 * i) : static_cast<uint16_t>(p[i] * 257);
    const std::vector<uint16_t> r = VideoCardRamps::resample(channel.data(), entries, kEntries);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

std::optional<Curves> parseFormula(const uint8_t* data, size_t size) {
  // Per channel gamma, minimum and maximum: output = min + (max - min) x input^gamma.
  if (size < 12 + 9 * 4)
    return std::nullopt;
  Curves out;
  out.reserve(kValues);
  // Each channel holds three 4-byte numbers, so channels lie 12 bytes apart: red at 12, 16 and 20,
  // green from 24, blue from 36.
  for (int c = 0; c < 3; ++c) {
    const double gamma = s15Fixed16(data + 12 + 12 * c), low = s15Fixed16(data + 16 + 12 * c),
                 high = s15Fixed16(data + 20 + 12 * c);
    // One bad channel rejects the whole tag. Equal minimum and maximum pass and give a flat curve.
    if (!(gamma > 0) || low < 0 || high > 1 || low > high)
      return std::nullopt;
    for (int i = 0; i < kEntries; ++i) {
      // With gamma 2, minimum 0 and maximum 1, entry 51 is 0.2 squared = 0.04, stored as 2621.
      const double v = low + (high - low) * std::pow(i / 255.0, gamma);
      out.push_back(static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)));
    }
  }
  return out;
}

} // namespace

// Twelve bytes are the least that hold the signature at 0 and the table or formula selector at 8;
// each parser then checks its own, larger minimum.
std::optional<Curves> parseVcgt(const uint8_t* data, size_t size) {
  if (!data || size < 12 || be32(data) != 0x76636774u)
    return std::nullopt;
  switch (be32(data + 8)) {
    case 0: return parseTable(data, size);
    case 1: return parseFormula(data, size);
    default: return std::nullopt;
  }
}

// The first tag present decides. If it is damaged the call throws and does not fall back to the
// next one, so the order of `tags` matters.
std::optional<Curves> readCurves(cmsHPROFILE h, std::initializer_list<cmsTagSignature> tags) {
  for (const cmsTagSignature tag : tags) {
    if (!cmsIsTag(h, tag))
      continue;
    // With a null buffer LittleCMS only reports the tag's size, and 0 means it could not be read.
    // The second call must deliver exactly that many bytes.
    const cmsUInt32Number size = cmsReadRawTag(h, tag, nullptr, 0);
    require(size > 0, KV_ERR_BAD_VALUE);
    std::vector<uint8_t> raw(size);
    require(cmsReadRawTag(h, tag, raw.data(), size) == size, KV_ERR_BAD_VALUE);
    std::optional<Curves> curves = parseVcgt(raw.data(), raw.size());
    require(curves.has_value(), KV_ERR_BAD_VALUE);
    return curves;
  }
  return std::nullopt;
}

Curves linearCurves() {
  Curves c;
  c.reserve(kValues);
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < kEntries; ++i)
      c.push_back(static_cast<uint16_t>(i * 257));
  return c;
}

// The index wraps at each channel: value 300 is green's entry 44, expected at 11308, and 11307 to
// 11309 pass.
bool isLinear(const Curves& curves) {
  if (curves.size() != size_t(kValues))
    return false;
  for (size_t i = 0; i < curves.size(); ++i)
    if (std::abs(int(curves[i]) - int((i % kEntries) * 257)) > 1)
      return false;
  return true;
}

// Reports its own failures as return codes, so callers must check the result. The length test
// comes first because the pointer offsets below assume 768 values.
int64_t loadCurves(int32_t index, const Curves& curves) {
  if (curves.size() != size_t(kValues))
    return KV_ERR_BAD_PARAMETER;
  const auto list = displays::current();
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    return KV_ERR_OUT_OF_RANGE;
  // The screen's virtual monitor always takes the curves, so that the
  // simulated instruments read what a calibration loaded, offscreen too.
  bool virtualCard = false;
  // Only a missing virtual monitor function is tolerated. A refusal by the virtual monitor returns
  // before the real card is touched.
  try {
    auto& vm = vdt::binder::virtualMonitor();
    const int32_t r = vm.call(VDT_FN(VmSetRamps), index, curves.data(), curves.data() + kEntries, curves.data() + 2 * kEntries, kEntries);
    if (r != VM_OK)
      return KV_ERR_SET_LUTS;
    virtualCard = true;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    // No virtual monitors beside the engine: only the real video card.
  }
  // On X11 the real card's answer is the result, whatever the virtual monitor accepted.
  if (VideoCardRamps::onX11()) {
    switch (VideoCardRamps::set(QString::fromStdString(list[size_t(index)].name), curves)) {
      case VideoCardRamps::Status::Ok: return KV_OK;
      case VideoCardRamps::Status::Unsupported: return KV_ERR_UNSUPPORTED_PLATFORM;
      case VideoCardRamps::Status::Refused: return KV_ERR_SET_LUTS;
    }
  }
  // Offscreen the virtual monitor is the only video card; other platforms
  // (Wayland, minimal) give no access to the ramps.
  const bool offscreen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
                         QGuiApplication::platformName() == QLatin1String("offscreen");
  return offscreen && virtualCard ? KV_OK : KV_ERR_UNSUPPORTED_PLATFORM;
}

} // namespace vantor::videocard

using namespace vantor;
using namespace vantor::videocard;

namespace {

// The curves the video card takes: 'vcgt' (linear for a display calibrated
// in hardware), else the display's own.
const std::initializer_list<cmsTagSignature> kCardTags = {kVcgtTag, kHardwareCurvesTag};
// The curves the display holds.
const std::initializer_list<cmsTagSignature> kDisplayTags = {kHardwareCurvesTag, kVcgtTag};

// `missing` is reported both when no listed tag exists and when the one found is damaged; other
// error codes pass through. A null `buffer` just asks for the count; otherwise it must have room
// for 768 values.
uint8_t extractCurves(KvHandle profilePath, uint16_t* buffer, int32_t* count, int64_t* error,
                      std::initializer_list<cmsTagSignature> tags, int64_t missing) {
  return guarded<uint8_t>(error, 0, [&] {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    const std::string file = stringText(profilePath);
    require(!file.empty(), KV_ERR_FILE_OPEN);
    std::vector<uint8_t> bytes = readFile(file, kMaxProfileBytes);
    std::optional<Curves> curves;
    try {
      curves = onProfileBytes(bytes, [&](cmsHPROFILE h) { return readCurves(h, tags); });
    } catch (const Error& e) {
      fail(e.code() == KV_ERR_BAD_VALUE ? missing : e.code());
    }
    // Checked before any output is written, so a profile without curves leaves `count` and
    // `buffer` untouched.
    require(curves.has_value(), missing);
    *count = kValues;
    if (buffer)
      std::copy(curves->begin(), curves->end(), buffer);
    return uint8_t{1};
  });
}

} // namespace

extern "C" {

KV_EXPORT uint8_t KvSetLUTs(int32_t displayIndex, const uint16_t* luts, int32_t count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(count == kValues, KV_ERR_BAD_PARAMETER);
    require(luts != nullptr, KV_ERR_INVALID_PTR);
    if (const int64_t e = loadCurves(displayIndex, Curves(luts, luts + kValues)))
      fail(e);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvProfileExtractLutData(KvHandle profilePath, uint16_t* buffer, int32_t* count, int64_t* error) {
  return extractCurves(profilePath, buffer, count, error, kCardTags, KV_ERR_GET_LUTS);
}

// Differs from KvProfileExtractLutData in tag order and error code: a profile holding both tags
// yields its 'kvlc' curves here and its 'vcgt' curves there.
KV_EXPORT uint8_t KvProfileExtractDisplayLutData(KvHandle profilePath, uint16_t* buffer, int32_t* count,
                                                 int64_t* error) {
  return extractCurves(profilePath, buffer, count, error, kDisplayTags, KV_ERR_GET_DISPLAY_LUTS);
}

KV_EXPORT uint8_t KvInstallActivateDisplayProfile(KvHandle profilePath, int32_t displayIndex, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string path = stringText(profilePath);
    std::vector<uint8_t> bytes;
    try {
      bytes = displays::displayProfileBytes(path);
    } catch (const Error& e) {
      fail(e.code() == KV_ERR_NOT_VALID_ICC ? KV_ERR_NOT_VALID_ICC : KV_ERR_INSTALL_PROFILE);
    }
    // Everything is checked before the display changes. The curves are those
    // KvProfileExtractLutData reads; without any the video card goes linear.
    Curves curves;
    try {
      // No curve tag means linear curves, but a damaged one throws and stops the installation.
      curves = onProfileBytes(bytes, [](cmsHPROFILE h) { return readCurves(h, kCardTags); }).value_or(linearCurves());
    } catch (const Error&) {
      fail(KV_ERR_INSTALL_PROFILE);
    }
    const auto list = displays::current();
    require(displayIndex >= 0 && static_cast<size_t>(displayIndex) < list.size(), KV_ERR_OUT_OF_RANGE);
    const std::string& target = list[size_t(displayIndex)].profilePath;
    require(!target.empty(), KV_ERR_INSTALL_PROFILE);
    // When the profile already is the display's own file, there is nothing to write.
    if (target != path && displays::writeProfileFile(target, bytes) != KV_OK)
      fail(KV_ERR_INSTALL_PROFILE);
    if (vdt::desktop::VideoCardRamps::onX11() &&
        !vdt::desktop::VideoCardRamps::setScreenProfileProperty(
            displayIndex, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()))))
      fail(KV_ERR_INSTALL_PROFILE);
    // Where ramps cannot be loaded, a profile without curve tags still installs, while one with
    // real corrections reports KV_ERR_UNSUPPORTED_PLATFORM.
    switch (loadCurves(displayIndex, curves)) {
      case KV_OK: break;
      case KV_ERR_UNSUPPORTED_PLATFORM:
        // Linear curves are what a display without loadable ramps shows anyway.
        require(isLinear(curves), KV_ERR_UNSUPPORTED_PLATFORM);
        break;
      default: fail(KV_ERR_INSTALL_PROFILE);
    }
    return uint8_t{1};
  });
}

} // extern "C"
