// Editable profiles: XYZ tags read and set on the file's bytes, so that a
// save changes nothing but the tags set.

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "core/Files.h"
#include "profiles/IccFile.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace vantor {

// The parsed file stays untouched, and edits collect in the map. Reads look in the map first, and
// a save merges both, so setting a tag twice keeps only the last data.
class EditableProfile : public TypedObject<Kind::EditableProfile> {
 public:
  explicit EditableProfile(IccFile f) : file(std::move(f)) {}
  const IccFile file;
  std::map<uint32_t, std::vector<uint8_t>> changed;  // tag -> new data
};

} // namespace vantor

using namespace vantor;

namespace {

// Limits the colours in one set call; a full tag takes 8 + 12 * 256 = 3080 bytes.
constexpr int32_t kMaxXyzValues = 256;

// The XYZ numbers of an XYZType tag's data (1.0 is the PCS white).
std::vector<double> xyzNumbers(const std::vector<uint8_t>& data) {
  // A tag of another type is a mismatch, while an XYZ tag that is empty or has a partial triple is
  // a damaged profile. One colour takes 20 bytes: 8 of header and 12 of numbers.
  require(data.size() >= 8 && std::memcmp(data.data(), "XYZ ", 4) == 0, KV_ERR_TYPE_MISMATCH);
  require((data.size() - 8) % 12 == 0 && data.size() > 8, KV_ERR_NOT_VALID_ICC);
  std::vector<double> v;
  // The cast to a signed type matters for negative numbers: 0xFFFF8000 becomes -0.5.
  for (size_t i = 8; i < data.size(); i += 4)
    v.push_back(static_cast<int32_t>(readU32(data.data() + i)) / 65536.0);
  return v;
}

// Turns 0.9642 into 63190, or 0xF6D6. The upper bound rounds to the largest int32_t, so the cast
// can't overflow, and NaN is refused before lround sees it.
uint32_t s15Fixed16(double v) {
  require(std::isfinite(v) && v >= -32768.0 && v <= 32767.99998, KV_ERR_BAD_VALUE);
  return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 65536.0)));
}

} // namespace

extern "C" {

KV_EXPORT KvHandle KvEditableICCProfileFromPathCreate(KvHandle path, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string file = stringText(path);
    require(!file.empty(), KV_ERR_FILE_OPEN);
    return makeHandle<EditableProfile>(parseIccFile(readFile(file, kMaxProfileBytes)));
  });
}

KV_EXPORT const KvHandle* KvEditableICCProfileGetXYZTagValues(KvHandle profile, uint32_t signature, int32_t* count,
                                                              int64_t* error) {
  // The returned pointer stays good until the next successful call on the same thread. That call
  // replaces the array without releasing the colours, so the caller has to release each handle.
  thread_local std::vector<KvHandle> array;
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    // Copies the data out, so the colours are made after the visit has ended. A tag that was set
    // but not yet saved wins over the file's.
    const std::vector<uint8_t> data = handles().visit<EditableProfile>(profile, [&](const EditableProfile& p) {
      const auto c = p.changed.find(signature);
      if (c != p.changed.end())
        return c->second;
      const IccTagEntry* t = p.file.find(signature);
      require(t != nullptr, KV_ERR_NOT_PRESENT);
      return p.file.tagData(*t);
    });
    const std::vector<double> v = xyzNumbers(data);
    std::vector<KvHandle> made;
    try {
      for (size_t i = 0; i + 3 <= v.size(); i += 3)
        made.push_back(makeColor(KV_CS_XYZ, {v[i] * 100.0, v[i + 1] * 100.0, v[i + 2] * 100.0}));
    } catch (...) {
      // The caller never sees these handles when a later colour fails, so they are released here.
      for (KvHandle c : made)
        handles().release(c, Kind::Color);
      throw;
    }
    array = std::move(made);
    *count = static_cast<int32_t>(array.size());
    return array.data();
  });
}

KV_EXPORT uint8_t KvEditableICCProfileSetXYZTagValues(KvHandle profile, uint32_t signature, const KvHandle* colors,
                                                      int32_t count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(count > 0 && count <= kMaxXyzValues, KV_ERR_BAD_PARAMETER);
    require(colors != nullptr, KV_ERR_INVALID_PTR);
    // The zero fill also supplies the four reserved bytes after the type.
    std::vector<uint8_t> data(8 + 12 * static_cast<size_t>(count), 0);
    std::memcpy(data.data(), "XYZ ", 4);
    for (int32_t i = 0; i < count; ++i) {
      // The colours are all converted before the profile is modified, so one bad handle or colour
      // space leaves it unchanged.
      const auto xyz = handles().visit<Color>(colors[i], [](const Color& c) {
        require(c.space == KV_CS_XYZ, KV_ERR_COLORSPACE_MISMATCH);
        return std::array<double, 3>{c.coords[0], c.coords[1], c.coords[2]};
      });
      // Colours run to 100 where the file has 1.0, so a Y of 100 is stored as 0x00010000. The
      // second colour's Y lands at 8 + 12 + 4 = 24.
      for (int k = 0; k < 3; ++k)
        writeU32(data.data() + 8 + 12 * static_cast<size_t>(i) + 4 * static_cast<size_t>(k), s15Fixed16(xyz[k] / 100.0));
    }
    return handles().modify<EditableProfile>(profile, [&](EditableProfile& p) {
      // Only an XYZ tag is replaced by XYZ numbers.
      if (const IccTagEntry* t = p.file.find(signature))
        require(t->size >= 4 && std::memcmp(p.file.bytes.data() + t->offset, "XYZ ", 4) == 0, KV_ERR_TYPE_MISMATCH);
      // A signature the file lacks is accepted as well and becomes a new entry in the map.
      p.changed[signature] = std::move(data);
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvEditableICCProfileSaveToPath(KvHandle profile, KvHandle path, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string file = stringText(path);
    require(!file.empty(), KV_ERR_FILE_CREATE);
    std::vector<uint8_t> bytes;
    handles().visit<EditableProfile>(profile, [&](const EditableProfile& e) {
      // The map is not cleared, so the profile can be edited further and saved again.
      bytes = rebuildIccFile(e.file, e.changed);
      return 0;
    });
    {
      // What is written must read back as a profile.
      auto lock = lcmsLock();
      cmsCloseProfile(openProfileBytes(bytes));
    }
    // replaceFile reports failure by a nonzero code, which is passed on here. The lcms lock has
    // ended with its block, so it isn't held during the write.
    if (const int64_t e = replaceFile(file, bytes))
      fail(e);
    return uint8_t{1};
  });
}

// Changes not saved by now are lost with the object.
KV_EXPORT uint8_t KvEditableICCProfileRelease(KvHandle profile) {
  return quiet<uint8_t>(0, [&] { return handles().release(profile, Kind::EditableProfile) ? 1 : 0; });
}

} // extern "C"
