#include "transforms/Transform.h"

#include "colors/Color.h"
#include "profiles/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <vector>

namespace vantor {

cmsUInt32Number lcmsFormat(int32_t space, double& scale) {
  scale = 1.0;
  switch (space) {
    case KV_CS_XYZ: scale = 0.01; return TYPE_XYZ_DBL;
    case KV_CS_LAB: return TYPE_Lab_DBL;
    case KV_CS_RGB: scale = 1.0 / 255.0; return TYPE_RGB_DBL;
    case KV_CS_GREY: scale = 1.0 / 255.0; return TYPE_GRAY_DBL;
    // LittleCMS's floating-point ink spaces already run 0..100.
    case KV_CS_CMYK: return TYPE_CMYK_DBL;
    case KV_CS_CMY: return FLOAT_SH(1) | COLORSPACE_SH(PT_CMY) | CHANNELS_SH(3) | BYTES_SH(0);
    case KV_CS_5COLOR: return FLOAT_SH(1) | COLORSPACE_SH(PT_MCH5) | CHANNELS_SH(5) | BYTES_SH(0);
    case KV_CS_6COLOR: return FLOAT_SH(1) | COLORSPACE_SH(PT_MCH6) | CHANNELS_SH(6) | BYTES_SH(0);
    case KV_CS_7COLOR: return FLOAT_SH(1) | COLORSPACE_SH(PT_MCH7) | CHANNELS_SH(7) | BYTES_SH(0);
    case KV_CS_8COLOR: return FLOAT_SH(1) | COLORSPACE_SH(PT_MCH8) | CHANNELS_SH(8) | BYTES_SH(0);
    default: return 0;
  }
}

} // namespace vantor

using namespace vantor;

namespace {

// A transform through `chain` (first the source, last the destination).
std::shared_ptr<Transform> makeTransform(const std::vector<std::shared_ptr<Profile>>& chain, int32_t intent) {
  require(intent >= 0 && intent <= 3, KV_ERR_BAD_PARAMETER);
  const auto count = static_cast<int32_t>(chain.size());
  std::vector<cmsHPROFILE> hs;
  for (const auto& p : chain)
    hs.push_back(p->h);

  auto lock = lcmsLock();
  for (cmsHPROFILE h : hs)
    require(cmsGetDeviceClass(h) != cmsSigNamedColorClass, KV_ERR_CREATING_TRANSFORM);
  // The first profile is read towards the connection space, the last away
  // from it; a device link carries its output space in the PCS field, and a
  // lone profile converts into its connection space.
  const int32_t in = kvSpaceFromSignature(cmsGetColorSpace(hs.front()));
  cmsHPROFILE last = hs.back();
  const bool lastToPcs = count == 1 || cmsGetDeviceClass(last) == cmsSigLinkClass ||
                         cmsGetDeviceClass(last) == cmsSigAbstractClass;
  const int32_t out = kvSpaceFromSignature(lastToPcs ? cmsGetPCS(last) : cmsGetColorSpace(last));
  double scale;
  const cmsUInt32Number inFormat = lcmsFormat(in, scale), outFormat = lcmsFormat(out, scale);
  require(inFormat != 0 && outFormat != 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  cmsHTRANSFORM xf = cmsCreateMultiprofileTransform(hs.data(), static_cast<cmsUInt32Number>(count), inFormat,
                                                    outFormat, static_cast<cmsUInt32Number>(intent),
                                                    cmsFLAGS_NOCACHE);
  require(xf != nullptr, KV_ERR_CREATING_TRANSFORM);
  lock.unlock();
  try {
    return std::make_shared<Transform>(xf, in, out);
  } catch (...) {
    cmsDeleteTransform(xf);
    throw;
  }
}

int64_t transformThrough(const std::vector<std::shared_ptr<Profile>>& chain, int32_t intent) {
  return handles().add(makeTransform(chain, intent));
}

int64_t createTransform(const KvHandle* profiles, int32_t count, const int32_t* intents) {
  require(count > 0, KV_ERR_BAD_PARAMETER);
  require(profiles != nullptr, KV_ERR_INVALID_PTR);
  require(count <= 255, KV_ERR_BAD_PARAMETER);
  const int32_t intent = intents ? intents[0] : INTENT_PERCEPTUAL;
  std::vector<std::shared_ptr<Profile>> chain;
  for (int32_t i = 0; i < count; ++i)
    chain.push_back(handles().get<Profile>(profiles[i]));
  return transformThrough(chain, intent);
}

// A profile of the bytes of `file`, closed with the last transform using it.
std::shared_ptr<Profile> profileFromBytes(const std::vector<uint8_t>& bytes, const std::string& file) {
  auto lock = lcmsLock();
  cmsHPROFILE h = openProfileBytes(bytes);
  lock.unlock();
  try {
    return std::make_shared<Profile>(h, file);
  } catch (...) {
    auto again = lcmsLock();
    cmsCloseProfile(h);
    throw;
  }
}

// Whether the file at `path` holds exactly `bytes`, read through a small
// buffer so that a comparison allocates nothing.
bool holds(const char* path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == bytes.size();
  uint8_t buffer[16384];
  size_t at = 0;
  while (same) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      same = n == 0 && at == bytes.size();
      break;
    }
    same = at + static_cast<size_t>(n) <= bytes.size() && std::memcmp(buffer, bytes.data() + at, size_t(n)) == 0;
    at += static_cast<size_t>(n);
  }
  ::close(fd);
  return same;
}

// Transforms between two profile files, kept by the files' bytes: the
// programs convert colour after colour through one pair (every patch of a
// measured row to sRGB for its swatch), and parsing and linking two table
// profiles for each colour cost far more than the conversion. Comparing the
// files' bytes, not their times, keeps a profile rewritten in place within
// the file system's clock tick from being taken for the old one. A transform
// only reads its tables (cmsFLAGS_NOCACHE), so the handles of one entry
// share it.
class FilePairTransforms {
 public:
  std::shared_ptr<Transform> transform(const char* source, const char* destination, int32_t intent) {
    require(source != nullptr && destination != nullptr, KV_ERR_INVALID_PTR);
    require(*source != 0 && *destination != 0, KV_ERR_FILE_OPEN);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      for (auto e = entries_.begin(); e != entries_.end(); ++e)
        if (e->intent == intent && holds(source, *e->source) && holds(destination, *e->destination)) {
          entries_.splice(entries_.begin(), entries_, e);
          return entries_.front().transform;
        }
    }
    auto from = std::make_shared<const std::vector<uint8_t>>(readFile(source, kMaxProfileBytes));
    auto to = std::make_shared<const std::vector<uint8_t>>(readFile(destination, kMaxProfileBytes));
    auto made = makeTransform({profileFromBytes(*from, source), profileFromBytes(*to, destination)}, intent);
    std::lock_guard<std::mutex> hold(mutex_);
    entries_.push_front({std::move(from), std::move(to), intent, made});
    if (entries_.size() > kEntries)
      entries_.pop_back();
    return made;
  }

 private:
  struct Entry {
    std::shared_ptr<const std::vector<uint8_t>> source, destination;
    int32_t intent;
    std::shared_ptr<Transform> transform;
  };
  static constexpr size_t kEntries = 8;
  std::mutex mutex_;
  std::list<Entry> entries_;  // the most recently used first
};

FilePairTransforms& filePairTransforms() {
  static FilePairTransforms* cache = new FilePairTransforms;  // outlives every caller at exit
  return *cache;
}

// The colour's coordinates in the transform's input space.
void inputCoordinates(const Color& c, int32_t space, double* in) {
  if (c.space == space) {
    std::copy(c.coords.begin(), c.coords.end(), in);
    return;
  }
  // Lab and XYZ inputs take the colours that have a CIELAB value.
  require(space == KV_CS_LAB || space == KV_CS_XYZ, KV_ERR_COLORSPACE_MISMATCH);
  require(c.space == KV_CS_LAB || c.space == KV_CS_LCH || c.space == KV_CS_XYZ || c.space == KV_CS_SPECTRAL,
          KV_ERR_COLORSPACE_MISMATCH);
  const science::Lab lab = toLab(c);
  if (space == KV_CS_LAB) {
    in[0] = lab.L, in[1] = lab.a, in[2] = lab.b;
  } else {
    const science::Xyz xyz = science::labToXyz(lab);
    in[0] = xyz.X, in[1] = xyz.Y, in[2] = xyz.Z;
  }
}

} // namespace

extern "C" {

KV_EXPORT KvHandle KvTransformCreate(const KvHandle* profiles, int32_t count, const int32_t* intents,
                                     int64_t* error) {
  return guarded<int64_t>(error, 0, [&] { return createTransform(profiles, count, intents); });
}

KV_EXPORT KvHandle KvTransformCreateFast(const KvHandle* profiles, int32_t count, const int32_t* intents,
                                         int64_t* error) {
  return guarded<int64_t>(error, 0, [&] { return createTransform(profiles, count, intents); });
}

KV_EXPORT KvHandle KvTransformCreateHandleFromTwoProfiles(const char* sourcePath, const char* destinationPath,
                                                         int32_t intent, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    require(intent >= 0 && intent <= 3, KV_ERR_BAD_PARAMETER);
    return handles().add(filePairTransforms().transform(sourcePath, destinationPath, intent));
  });
}

KV_EXPORT KvHandle KvTransformDoTransform(KvHandle transform, KvHandle color, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    double out[cmsMAXCHANNELS];
    int32_t outSpace = 0;
    int outChannels = 0;
    // One shared hold of the table covers both lookups and the conversion,
    // which only reads the transform.
    handles().visitPair<Transform, Color>(transform, color, [&](const Transform& t, const Color& c) {
      double in[cmsMAXCHANNELS];
      inputCoordinates(c, t.inSpace, in);
      for (int i = 0; i < t.inChannels; ++i)
        in[i] *= t.inScale;
      cmsDoTransform(t.xf, in, out, 1);
      // LittleCMS's floating-point transforms are unbounded; a device value
      // outside the device's range does not exist, so it is clipped (which
      // is what makes a colour outside a display's gamut come back changed).
      for (int i = 0; i < t.outChannels; ++i) {
        out[i] /= t.outScale;
        require(std::isfinite(out[i]), KV_ERR_BAD_TRANSFORM_APPLY);
        if (t.outIsDevice)
          out[i] = std::clamp(out[i], 0.0, t.outTop);
      }
      outSpace = t.outSpace;
      outChannels = t.outChannels;
      return 0;
    });
    return makeHandle<Color>(outSpace, Coordinates(out, static_cast<size_t>(outChannels)));
  });
}

KV_EXPORT uint8_t KvTransformRelease(KvHandle transform) {
  return quiet<uint8_t>(0, [&] { return handles().release(transform, Kind::Transform) ? 1 : 0; });
}

} // extern "C"
