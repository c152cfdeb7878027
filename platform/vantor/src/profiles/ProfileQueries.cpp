// What the profiling program asks of a profile: its metadata, attributes,
// CxF3 text, A2B colours, contrast, white and adaptation, and its tags.

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "profiles/CxfTag.h"
#include "profiles/Profile.h"
#include "science/Matrix3.h"
#include "strings/UniString.h"
#include "targets/TargetGeneration.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>


using namespace vantor;

namespace {

// Runs f(cmsHPROFILE) on the profile file of an engine-string path, under
// the LittleCMS lock.
template <typename F>
auto onProfileFile(KvHandle path, F&& f) {
  // f runs with the mutex held, and std::mutex is not recursive, so nothing f calls may take
  // lcmsLock() again.
  const std::string file = stringText(path);
  require(!file.empty(), KV_ERR_FILE_OPEN);
  // The file is read while the argument is evaluated, before onProfileBytes takes the lock, so
  // slow disk access does not hold up other threads' LittleCMS work.
  return onProfileBytes(readFile(file, kMaxProfileBytes), std::forward<F>(f));
}

// Runs f on a profile that is already open, and leaves it open. The locking rule of onProfileFile
// holds here too.
template <typename F>
auto onProfileHandle(KvHandle profile, F&& f) {
  // Declared before the lock and so destroyed after it: p outlives every use of p->h, and the
  // mutex is free again by the time p goes.
  auto p = handles().get<Profile>(profile);
  auto lock = lcmsLock();
  return f(p->h);
}

// D50 as the 'wtpt' tag's s15Fixed16 numbers hold it, whatever its Y.
bool isPcsWhite(const cmsCIEXYZ& xyz) {
  const cmsCIEXYZ* d50 = cmsD50_XYZ();
  // Dividing by Y compares chromaticity only: X 0.4821, Y 0.5, Z 0.41245 gives 0.9642 and 0.8249,
  // which is D50, while a D65 white with Z/Y near 1.089 fails. The Y test comes first to keep zero
  // out of the divisions. The tolerance is far wider than the tag's rounding step of 1/65536.
  return xyz.Y > 0 && std::fabs(xyz.X / xyz.Y - d50->X) < 1e-3 && std::fabs(xyz.Z / xyz.Y - d50->Z) < 1e-3;
}

// Asks for lookup tables in particular. An RGB profile built from a matrix and curves has neither
// tag, so callers that need tables turn it down even though LittleCMS could transform it.
bool hasAToB(cmsHPROFILE h) { return cmsIsTag(h, cmsSigAToB0Tag) || cmsIsTag(h, cmsSigAToB1Tag); }

// Channels of a device space the engine has colours of; 0 for others.
int deviceChannels(int32_t space) {
  switch (space) {
    case KV_CS_GREY: return 1;
    case KV_CS_RGB: case KV_CS_CMY: return 3;
    case KV_CS_CMYK: return 4;
    case KV_CS_5COLOR: return 5;
    case KV_CS_6COLOR: return 6;
    case KV_CS_7COLOR: return 7;
    case KV_CS_8COLOR: return 8;
    default: return 0;
  }
}

// Decides two things for the callers: the engine scale (0..255 here, percent for inks) and which
// end is white (all channels on here, none for inks).
bool additive(int32_t space) { return space == KV_CS_RGB || space == KV_CS_GREY; }

// The LittleCMS double format of a device space: inks in percent, RGB and
// grey 0..1 (the engine's colours use 0..255 for those).
cmsUInt32Number deviceFormat(cmsHPROFILE h, int channels) {
  const int pt = _cmsLCMScolorSpace(cmsGetColorSpace(h));
  // BYTES_SH(0) is how LittleCMS marks 8-byte doubles, since 8 does not fit the field's three
  // bits.
  return FLOAT_SH(1) | COLORSPACE_SH(static_cast<cmsUInt32Number>(pt)) |
         CHANNELS_SH(static_cast<cmsUInt32Number>(channels)) | BYTES_SH(0);
}

// Device values (engine scale) to absolute colorimetry through the profile's
// device-to-PCS direction, as Lab (D50) or XYZ (Y = 1 for the PCS white).
std::vector<std::array<double, 3>> deviceToPcs(cmsHPROFILE h, int32_t space, const std::vector<double>& device,
                                               bool lab) {
  // Must not be 0, as the patch count below divides by it; callers check the space first. They
  // also hold lcmsLock(), because building the transform reads the profile's tags.
  const int n = deviceChannels(space);
  cmsHPROFILE pcs = lab ? cmsCreateLab4Profile(nullptr) : cmsCreateXYZProfile();
  require(pcs != nullptr, KV_ERR_MEM_ALLOC);
  // Absolute intent keeps the paper or display white in the result instead of mapping it to the
  // PCS white. Without optimisation LittleCMS evaluates the profile's own pipeline rather than a
  // resampled table.
  cmsHTRANSFORM t = cmsCreateTransform(h, deviceFormat(h, n), pcs, lab ? TYPE_Lab_DBL : TYPE_XYZ_DBL,
                                       INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
  // The finished transform no longer needs this profile. Closing it before the check frees it on
  // the failure path as well.
  cmsCloseProfile(pcs);
  require(t != nullptr, KV_ERR_CREATING_TRANSFORM);
  const size_t count = device.size() / static_cast<size_t>(n);
  std::vector<double> in(device);
  if (additive(space))
    for (double& v : in)
      v /= 255.0;
  std::vector<std::array<double, 3>> out(count);
  cmsDoTransform(t, in.data(), out.data(), static_cast<cmsUInt32Number>(count));
  cmsDeleteTransform(t);
  // cmsDoTransform returns no status, so a damaged table that yields NaN or infinity can only be
  // noticed in the numbers.
  for (const auto& o : out)
    require(std::isfinite(o[0]) && std::isfinite(o[1]) && std::isfinite(o[2]), KV_ERR_BAD_TRANSFORM_APPLY);
  return out;
}

// New colours of `values` (n each), all or none.
std::vector<KvHandle> makeColors(int32_t space, int n, const std::vector<double>& values) {
  std::vector<KvHandle> made;
  try {
    // Steps one whole colour at a time; a remainder shorter than n values makes no colour.
    for (size_t i = 0; i + static_cast<size_t>(n) <= values.size(); i += static_cast<size_t>(n))
      made.push_back(makeColor(space, Coordinates(values.data() + i, static_cast<size_t>(n))));
  } catch (...) {
    for (KvHandle c : made)
      handles().release(c, Kind::Color);
    throw;
  }
  return made;
}

void releaseColors(const std::vector<KvHandle>& colors) {
  for (KvHandle c : colors)
    handles().release(c, Kind::Color);
}

std::vector<double> flatten(const std::vector<std::array<double, 3>>& v) {
  std::vector<double> out;
  out.reserve(v.size() * 3);
  for (const auto& a : v)
    out.insert(out.end(), a.begin(), a.end());
  return out;
}

} // namespace

extern "C" {

KV_EXPORT KvHandle KvProfileGetMetaDataMap(KvHandle profile, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    NameValuePairs pairs = onProfileHandle(profile, [](cmsHPROFILE h) {
      NameValuePairs out;
      // Entries are gathered under the lock, and the map object is made from them after it is
      // released.
      for (const auto& [name, value] : readMetaDictionary(h))
        setNameValue(out, name, value);
      return out;
    });
    return makeHandle<NameValueMap>(std::move(pairs));
  });
}

KV_EXPORT uint64_t KvProfileGetDeviceAttributes(KvHandle profile, int64_t* error) {
  return guarded<uint64_t>(error, 0, [&] {
    return onProfileHandle(profile, [](cmsHPROFILE h) {
      cmsUInt64Number flags = 0;
      cmsGetHeaderAttributes(h, &flags);
      // Zero is a valid answer (reflective, glossy, positive, colour), so a caller cannot take it
      // as a sign of failure.
      return static_cast<uint64_t>(flags);
    });
  });
}

KV_EXPORT KvHandle KvProfileGetCxfDataBuffer(KvHandle path, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    std::string text = onProfileFile(path, [](cmsHPROFILE h) {
      std::optional<std::string> t = readCxfTag(h);
      require(t.has_value(), KV_ERR_NOT_PRESENT);
      return std::move(*t);
    });
    return makeString(std::move(text));
  });
}

KV_EXPORT uint8_t KvProfileGetExtraColorData(KvHandle profile, int64_t* reserved, const KvHandle** colors,
                                             int32_t* count, int64_t* error) {
  // Backs the pointer handed out, which stays good until this thread's next successful call
  // replaces the contents. Replacing them releases none of the earlier colours.
  thread_local std::vector<KvHandle> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(colors != nullptr && count != nullptr, KV_ERR_INVALID_PTR);
    std::vector<std::array<double, 3>> labs = onProfileHandle(profile, [](cmsHPROFILE h) {
      const int32_t space = kvSpaceFromSignature(cmsGetColorSpace(h));
      const int n = deviceChannels(space);
      require(n > 4, KV_ERR_NOT_PRESENT);
      require(hasAToB(h), KV_ERR_NOT_PRESENT);
      // One patch per extra ink, each with that ink at 100 and the rest at 0. The first four
      // channels are taken as the process inks. For n = 6 there are 12 values, with index 4 set
      // for the first patch and 6 + 5 = 11 for the second.
      std::vector<double> solids(static_cast<size_t>(n * (n - 4)), 0.0);
      for (int e = 0; e < n - 4; ++e)
        solids[static_cast<size_t>(e * n + 4 + e)] = 100.0;
      return deviceToPcs(h, space, solids, true);
    });
    std::vector<KvHandle> made = makeColors(KV_CS_LAB, 3, flatten(labs));
    // Replaced only once every colour exists, so a failed call leaves the previous array as it
    // was.
    array = std::move(made);
    if (reserved)
      *reserved = 0;
    *colors = array.data();
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvProfileGetColorDataFromAtoB(KvHandle path, const KvHandle** deviceColors,
                                                const KvHandle** labColors, int32_t* count, int64_t* error) {
  // As above, one pair per thread: both returned pointers last until this thread's next successful
  // call.
  thread_local std::vector<KvHandle> devices, labs;
  return guarded<uint8_t>(error, 0, [&] {
    require(deviceColors != nullptr && labColors != nullptr && count != nullptr, KV_ERR_INVALID_PTR);
    int32_t space = KV_CS_NONE;
    std::vector<double> device;
    std::vector<std::array<double, 3>> lab = onProfileFile(path, [&](cmsHPROFILE h) {
      // Known only once the profile is open, so space and device are filled in here by reference
      // and used again after the lock is released.
      space = kvSpaceFromSignature(cmsGetColorSpace(h));
      require(space == KV_CS_CMYK || space == KV_CS_RGB, KV_ERR_COLORSPACE_NOT_SUPPORTED);
      require(hasAToB(h), KV_ERR_NOT_PRESENT);
      if (space == KV_CS_CMYK) {
        for (const Cmyk& p : generateTarget(5, 400, nominalPatchCount(5)))
          device.insert(device.end(), p.begin(), p.end());
      } else {
        // A 9 x 9 x 9 grid, 729 patches with blue running fastest. Steps are 32 apart (0, 32 ...
        // 224), and the ninth is set to 255 because 8 * 32 = 256 would leave the range.
        for (int r = 0; r < 9; ++r)
          for (int g = 0; g < 9; ++g)
            for (int b = 0; b < 9; ++b)
              for (int v : {r, g, b})
                device.push_back(v == 8 ? 255.0 : v * 32.0);
      }
      return deviceToPcs(h, space, device, true);
    });
    // Device and Lab colours are made in the same patch order, so entry i of one array belongs to
    // entry i of the other and a single count serves both.
    std::vector<KvHandle> d = makeColors(space, deviceChannels(space), device);
    std::vector<KvHandle> l;
    try {
      l = makeColors(KV_CS_LAB, 3, flatten(lab));
    } catch (...) {
      // makeColors has already cleaned up its own partial Lab list; the finished device colours
      // are still held here and have to be released too.
      releaseColors(d);
      throw;
    }
    devices = std::move(d);
    labs = std::move(l);
    *deviceColors = devices.data();
    *labColors = labs.data();
    *count = static_cast<int32_t>(devices.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvProfileGetContrastRatio(KvHandle path, double* ratio, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(ratio != nullptr, KV_ERR_INVALID_PTR);
    const double r = onProfileFile(path, [](cmsHPROFILE h) {
      const int32_t space = kvSpaceFromSignature(cmsGetColorSpace(h));
      const int n = deviceChannels(space);
      require(n > 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
      const double full = additive(space) ? 255.0 : 100.0;
      // Two patches, white first and then black. RGB becomes 255, 255, 255, 0, 0, 0; CMYK becomes
      // four zeros and then four times 100, so its black is all inks at full.
      std::vector<double> device(static_cast<size_t>(2 * n), 0.0);
      // Additive spaces: white is all on; inks: white is no ink.
      for (int i = 0; i < n; ++i)
        device[static_cast<size_t>(additive(space) ? i : n + i)] = full;
      const auto xyz = deviceToPcs(h, space, device, false);
      const double white = xyz[0][1];
      const double black = xyz[1][1];
      // Keeps the division away from zero and the ratio above 1. A white Y of 0.9 over a black Y
      // of 0.009 gives 100.
      require(black > 1e-9 && white > black, KV_ERR_BAD_VALUE);
      return white / black;
    });
    *ratio = r;
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvProfileGetWhiteXYZ(KvHandle path, double* X, double* Y, double* Z, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(X != nullptr && Y != nullptr && Z != nullptr, KV_ERR_INVALID_PTR);
    const std::array<double, 3> white = onProfileFile(path, [](cmsHPROFILE h) {
      // cmsReadTag gives null both for an absent tag and for an unreadable one. Asking for
      // presence first lets the two cases report different errors.
      require(cmsIsTag(h, cmsSigLuminanceTag) && cmsIsTag(h, cmsSigMediaWhitePointTag), KV_ERR_NOT_PRESENT);
      const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigLuminanceTag));
      const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
      require(lumi != nullptr && wtpt != nullptr, KV_ERR_NOT_VALID_ICC);
      // Copied out because the tag data belongs to the profile, which is closed when this function
      // returns.
      science::Vec3 white{wtpt->X, wtpt->Y, wtpt->Z};
      // A version 4 display's 'wtpt' is the PCS white, D50: the adaptation
      // that took the display's white there is undone. One that holds
      // another white (as earlier writers put the display's own there) is
      // that white.
      if (cmsGetEncodedICCversion(h) >= 0x4000000 && cmsIsTag(h, cmsSigChromaticAdaptationTag) &&
          isPcsWhite(*wtpt)) {
        const std::array<double, 9> m = chadNumbers(h);
        // 'chad' maps the display's white to D50, so its inverse maps D50 back to the display's
        // white. A singular matrix has no inverse and is refused.
        const auto back = science::inverse({{{m[0], m[1], m[2]}, {m[3], m[4], m[5]}, {m[6], m[7], m[8]}}});
        require(back.has_value(), KV_ERR_NOT_VALID_ICC);
        white = science::mul(*back, white);
      }
      require(std::isfinite(lumi->Y) && lumi->Y > 0 && std::isfinite(white[1]) && white[1] > 0, KV_ERR_BAD_VALUE);
      // 'lumi' gives the luminance in cd/m2, while the white is only relative. Scaling to it turns
      // 0.95, 1, 1.09 at 120 cd/m2 into 114, 120, 130.8.
      const double scale = lumi->Y / white[1];
      return std::array<double, 3>{white[0] * scale, lumi->Y, white[2] * scale};
    });
    *X = white[0];
    *Y = white[1];
    *Z = white[2];
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvProfileGetChromaticAdaptation(KvHandle profile, double* matrix, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(matrix != nullptr, KV_ERR_INVALID_PTR);
    // The caller's buffer must hold nine doubles, filled row by row. Reading into a local first
    // leaves it untouched when the tag is absent or damaged.
    const std::array<double, 9> m = onProfileHandle(profile, chadNumbers);
    std::memcpy(matrix, m.data(), sizeof(double) * 9);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvIsTagInProfile(KvHandle path, uint32_t signature, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return onProfileFile(path, [&](cmsHPROFILE h) {
      // Looks only at the tag directory, so a tag with damaged contents still counts as present.
      // The signature is the four characters as one number, first character highest: 'wtpt' is
      // 0x77747074.
      return static_cast<uint8_t>(cmsIsTag(h, static_cast<cmsTagSignature>(signature)) ? 1 : 0);
    });
  });
}

} // extern "C"
