/*
 * Turns the scan of a colour chart into an RGB to L*a*b* ICC profile file and answers questions
 * about it through C entry points. Both create calls check their arguments, collect the colour
 * handles into patches and hand them to one common build. That build fits a model, encodes its
 * table as profile bytes, measures those bytes against the same patches and only then writes the
 * file. Two handle objects carry the state: the parameters supply the version and receive the
 * figures of the fit, the profile keeps the differences and patch counts. Failed checks surface as
 * error codes through the guard around each build, setter and getter.
 */
#include "input/InputProfiles.h"

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace vantor {
namespace input {

namespace {

// A LittleCMS context of the call's own: builds run on several threads at
// once and share nothing.
struct Context {
  Context() : ctx(cmsCreateContext(nullptr, nullptr)) { require(ctx != nullptr, KV_ERR_MEM_ALLOC); }
  ~Context() { cmsDeleteContext(ctx); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  cmsContext ctx;
};

// Lets unique_ptr own a profile: cmsHPROFILE is a plain void pointer, so the owner is a unique_ptr
// to void with this deleter. The deleter is not run for a null handle, so a failed open can be
// held first and checked afterwards.
struct ProfileCloser {
  void operator()(void* h) const { cmsCloseProfile(static_cast<cmsHPROFILE>(h)); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

struct PipelineFree {
  void operator()(cmsPipeline* p) const { cmsPipelineFree(p); }
};

// One linear curve stands for all three channels. LittleCMS duplicates the curves into the stage,
// so the single original is freed once here, before the stage is checked, and does not leak when
// the allocation failed. The caller owns the returned stage until a pipeline takes it.
cmsStage* identityCurves(cmsContext ctx) {
  cmsToneCurve* curve = cmsBuildGamma(ctx, 1.0);
  require(curve != nullptr, KV_ERR_MEM_ALLOC);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsStage* stage = cmsStageAllocToneCurves(ctx, 3, curves);
  cmsFreeToneCurve(curve);
  require(stage != nullptr, KV_ERR_MEM_ALLOC);
  return stage;
}

// The table as 16-bit PCS L*a*b*, in the encoding of the profile's version
// (a version 2 table holds the legacy encoding, which LittleCMS converts
// when it reads the tag).
std::vector<uint16_t> encodedTable(const std::vector<science::Lab>& nodes, int version) {
  // Three values per node, in node order, because the table stage reads the array as one flat
  // block.
  std::vector<uint16_t> table(nodes.size() * 3);
  for (size_t k = 0; k < nodes.size(); ++k) {
    // The correction added to the nodes has no bounds, so a node near white can overshoot: an L*
    // of 100.6 is stored as 100. The limits are those of the PCS encoding.
    const cmsCIELab lab{std::clamp(nodes[k].L, 0.0, 100.0), std::clamp(nodes[k].a, -128.0, 127.0),
                        std::clamp(nodes[k].b, -128.0, 127.0)};
    // The two encodings differ in scale: L* 100 is 0xFF00 in version 2 and 0xFFFF in version 4,
    // and a* 0 is 0x8000 against 0x8080. Using the wrong one would shift every colour slightly.
    if (version == 2)
      cmsFloat2LabEncodedV2(&table[k * 3], &lab);
    else
      cmsFloat2LabEncoded(&table[k * 3], &lab);
  }
  return table;
}

// Builds the pipeline curves, table, curves. The curves change nothing, but LittleCMS needs them
// on both sides of a colour table to store it as a version 4 A to B tag.
void writeTable(cmsHPROFILE h, cmsContext ctx, const std::vector<uint16_t>& table) {
  std::unique_ptr<cmsPipeline, PipelineFree> lut(cmsPipelineAlloc(ctx, 3, 3));
  require(lut != nullptr, KV_ERR_MEM_ALLOC);
  // The table must hold kGrid cubed times 3 values. LittleCMS varies the first input channel
  // slowest, which matches the model's node order of red, green, blue; the stage keeps its own
  // copy of the values.
  cmsStage* clut = cmsStageAllocCLut16bit(ctx, kGrid, 3, 3, table.data());
  require(clut != nullptr, KV_ERR_MEM_ALLOC);
  // The operands run left to right, and each stage is appended at the end, so this order is the
  // order of processing.
  const bool ok = cmsPipelineInsertStage(lut.get(), cmsAT_END, identityCurves(ctx)) &&
                  cmsPipelineInsertStage(lut.get(), cmsAT_END, clut) &&
                  cmsPipelineInsertStage(lut.get(), cmsAT_END, identityCurves(ctx));
  if (!ok)
    cmsStageFree(clut);
  require(ok, KV_ERR_FAILURE);
  // The same colorimetric table serves both intents a reader may ask for.
  require(cmsWriteTag(h, cmsSigAToB0Tag, lut.get()) && cmsWriteTag(h, cmsSigAToB1Tag, lut.get()), KV_ERR_FAILURE);
}

} // namespace

// Builds the profile in memory and returns its file image. The header fields come first, then the
// text tags, the white point and the table.
std::vector<uint8_t> profileBytes(const ScannerModel& model, int version, const std::string& description) {
  // Declared before the profile handle so that it is destroyed after it: a profile must be closed
  // while its context still exists.
  Context c;
  ProfileHandle h(cmsCreateProfilePlaceholder(c.ctx));
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  cmsHPROFILE p = h.get();
  // Has to precede the tags, since LittleCMS picks the storage type of a tag by the profile
  // version: the same pipeline becomes a 16-bit lut in version 2 and an A to B table in version 4.
  // It must also agree with the encoding passed to encodedTable.
  cmsSetProfileVersion(p, version == 2 ? 2.1 : 4.3);
  cmsSetDeviceClass(p, cmsSigInputClass);
  cmsSetColorSpace(p, cmsSigRgbData);
  cmsSetPCS(p, cmsSigLabData);
  cmsSetHeaderRenderingIntent(p, INTENT_PERCEPTUAL);
  setDescription(p, description);
  setDescription(p, kEngineCopyright, cmsSigCopyrightTag);
  // The table gives the references as measured (relative to the perfect
  // diffuser), so the media white is the connection space's.
  require(cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ()), KV_ERR_FAILURE);
  writeTable(p, c.ctx, encodedTable(model.nodes, version));
  return saveEngineProfile(p);
}

// Opens the finished bytes as a reader would, so the differences include the rounding to 16 bits
// and LittleCMS's own interpolation, which the fitted model alone would not show.
void measureProfile(const std::vector<uint8_t>& bytes, const std::vector<ScanPatch>& patches, InputProfile& out) {
  // First in, last out: both profiles below live in this context.
  Context c;
  ProfileHandle profile(cmsOpenProfileFromMemTHR(c.ctx, bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
  ProfileHandle lab(cmsCreateLab4ProfileTHR(c.ctx, nullptr));
  require(profile && lab, KV_ERR_NOT_VALID_ICC);
  // Relative colorimetric selects the AToB1 table. With the D50 media white written by
  // profileBytes, no white scaling separates the result from the measured references.
  cmsHTRANSFORM t = cmsCreateTransformTHR(c.ctx, profile.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                          INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  require(t != nullptr, KV_ERR_NOT_VALID_ICC);
  DeltaEMeans all, in;
  int32_t inCount = 0;
  for (const ScanPatch& p : patches) {
    // LittleCMS expects floating point RGB in 0 to 1, while patches hold 0 to 255: a scanned 51
    // goes in as 0.2.
    const double rgb[3] = {p.rgb[0] / 255.0, p.rgb[1] / 255.0, p.rgb[2] / 255.0};
    cmsCIELab got;
    cmsDoTransform(t, rgb, &got, 1);
    const cmsCIELab ref{p.reference.L, p.reference.a, p.reference.b};
    // The reference goes first because CMC takes its weights from the first colour, so swapping
    // the two would change the result. CMC uses a lightness to chroma ratio of 2:1, CIEDE2000 unit
    // factors.
    const DeltaEMeans d{cmsDeltaE(&ref, &got), cmsCIE2000DeltaE(&ref, &got, 1, 1, 1), cmsCMCdeltaE(&ref, &got, 2, 1)};
    all.de76 += d.de76;
    all.de2000 += d.de2000;
    all.cmc += d.cmc;
    // In gamut means that no channel of the scan is clipped; the test takes the raw 0 to 255
    // values, not the scaled ones.
    if (!clipped(p.rgb)) {
      ++inCount;
      in.de76 += d.de76;
      in.de2000 += d.de2000;
      in.cmc += d.cmc;
    }
  }
  cmsDeleteTransform(t);
  // Works on a copy of the sums. A count of zero skips the division, so an empty set gives zeros
  // and not NaN; readMean relies on the count to tell that case from a perfect match.
  auto mean = [](DeltaEMeans m, int32_t n) {
    if (n > 0) {
      m.de76 /= n;
      m.de2000 /= n;
      m.cmc /= n;
    }
    return m;
  };
  out.all = mean(all, static_cast<int32_t>(patches.size()));
  out.inGamut = mean(in, inCount);
  out.inGamutCount = inCount;
  // The two counts add up to the number of patches: 24 patches with 3 clipped give 21 and 3.
  out.outOfGamutCount = static_cast<int32_t>(patches.size()) - inCount;
}

} // namespace input

namespace {

using input::ScanPatch;

// The name a profile is described by: its file name without the suffix.
std::string baseName(const std::string& path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is kept.
  // "/out/flatbed.v2.icc" becomes "flatbed.v2", since only the last suffix goes.
  std::string name = path.substr(path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  // A dot in first place is part of the name: ".icc" stays ".icc" and does not become an empty
  // description.
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name;
}

// Pairs the two arrays by index; both must hold at least count handles. One bad handle or value
// fails the whole list, so the fit never sees a partial chart.
std::vector<ScanPatch> scanPatches(const KvHandle* labColors, const KvHandle* rgbColors, int32_t count) {
  require(labColors != nullptr && rgbColors != nullptr, KV_ERR_INVALID_PTR);
  std::vector<ScanPatch> patches(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    ScanPatch& p = patches[static_cast<size_t>(i)];
    p.reference = handles().visit<Color>(labColors[i], [](const Color& c) {
      // The references must be measured colours that toLab can turn into L*a*b*; a device colour
      // such as RGB is refused.
      require(c.space == KV_CS_LAB || c.space == KV_CS_LCH || c.space == KV_CS_XYZ || c.space == KV_CS_SPECTRAL,
              KV_ERR_COLORSPACE_MISMATCH);
      return toLab(c);
    });
    p.rgb = handles().visit<Color>(rgbColors[i], [](const Color& c) {
      require(c.space == KV_CS_RGB, KV_ERR_COLORSPACE_MISMATCH);
      return std::array<double, 3>{c.coords[0], c.coords[1], c.coords[2]};
    });
    // NaN and infinity are refused along with values outside 0 to 255, because a single one would
    // spread through all the sums of the fit.
    for (double v : p.rgb)
      require(std::isfinite(v) && v >= 0 && v <= 255, KV_ERR_BAD_VALUE);
  }
  return patches;
}

// One build, whichever layout: the figures go into the parameters as soon as
// the model is fitted, so a file that cannot be written still leaves them.
// `warning` receives KV_WARN_SCAN_OVEREXPOSED for an overexposed scan.
KvHandle buildProfile(const std::vector<ScanPatch>& patches, KvHandle params, KvHandle path, int64_t& warning) {
  // Read before the fit, so a bad parameter handle fails before the expensive work; the empty path
  // below is refused early for the same reason.
  const int32_t version = handles().visit<InputParams>(params, [](const InputParams& p) { return p.version; });
  const std::string file = stringText(path);
  require(!file.empty(), KV_ERR_BAD_PARAMETER);
  const input::ScannerModel model = input::fitScanner(patches);
  // Replaces the figures only; the versions set by the caller stay for the next build.
  handles().modify<InputParams>(params, [&](InputParams& p) { p.figures = model.figures; });
  const std::vector<uint8_t> bytes = input::profileBytes(model, version, baseName(file));
  auto profile = std::make_shared<InputProfile>();
  profile->path = file;
  // Runs before the file is written, so bytes that LittleCMS cannot open never replace an existing
  // file.
  input::measureProfile(bytes, patches, *profile);
  // A failed write is reported with the same code as an unusable profile.
  require(replaceFile(file, bytes) == KV_OK, KV_ERR_NOT_VALID_ICC);
  warning = model.figures.overexposed ? int64_t{KV_WARN_SCAN_OVEREXPOSED} : int64_t{KV_OK};
  // Comes last, so a caller holds a handle only for a profile whose file has been written.
  return handles().add(profile);
}

// Runs a build under the guard; a profile made from an overexposed scan
// comes with the warning in place of 0.
template <typename F>
KvHandle guardedBuild(int64_t* error, F&& build) {
  // The warning travels beside the handle because a build can succeed and still have something to
  // report.
  int64_t warning = KV_OK;
  const KvHandle h = guarded<KvHandle>(error, 0, [&] { return build(warning); });
  // Only a successful build stores the warning; after a failure the guard's own error code must
  // stay. Callers may pass a null error pointer.
  if (h != 0 && error)
    *error = warning;
  return h;
}

// A version setter: the value is taken when the setter allows it.
template <typename F>
uint8_t setVersion(KvHandle params, int64_t* error, bool allowed, F&& set) {
  // The version is judged before the handle is looked up, so a refused version gives
  // KV_ERR_BAD_PARAMETER whatever the handle is, and the parameters stay unchanged.
  return guarded<uint8_t>(error, 0, [&] {
    require(allowed, KV_ERR_BAD_PARAMETER);
    handles().modify<InputParams>(params, set);
    return uint8_t{1};
  });
}

// Shared by the figure getters. They pass -1 as the fallback, a value no build produces:
// percentages, bump counts, differences and gammas are all zero or more.
template <typename R, typename F>
R readParams(KvHandle h, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<InputParams>(h, [&](const InputParams& p) { return static_cast<R>(f(p)); });
  });
}

// The member pointer picks the formula and inGamut the set of patches, so six getters share one
// set of checks.
uint8_t readMean(KvHandle h, double* value, int64_t* error, bool inGamut, double DeltaEMeans::*which) {
  return guarded<uint8_t>(error, 0, [&] {
    require(value != nullptr, KV_ERR_INVALID_PTR);
    *value = handles().visit<InputProfile>(h, [&](const InputProfile& p) {
      // With every patch clipped the stored mean is 0, which would read as a perfect match; the
      // caller gets KV_ERR_NOT_PRESENT in its place.
      require(!inGamut || p.inGamutCount > 0, KV_ERR_NOT_PRESENT);
      return (inGamut ? p.inGamut : p.all).*which;
    });
    return uint8_t{1};
  });
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvProfileInputParamsCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<InputParams>(); });
}

KV_EXPORT uint8_t KvProfileInputParamsRelease(KvHandle params) {
  return quiet<uint8_t>(0, [&] { return handles().release(params, Kind::InputParams) ? 1 : 0; });
}

KV_EXPORT uint8_t KvProfileInputParamsSetProfileVersion(KvHandle params, int32_t version, int64_t* error) {
  return setVersion(params, error, version == 2 || version == 4, [&](InputParams& p) { p.version = version; });
}

// Accepts 5, or -1, which is also the default.
KV_EXPORT uint8_t KvProfileInputParamsSetEmbeddedProfileVersion(KvHandle params, int32_t version, int64_t* error) {
  return setVersion(params, error, version == 5 || version == -1,
                    [&](InputParams& p) { p.embeddedVersion = version; });
}

KV_EXPORT double KvProfileInputParamsGetHighlightClipPercent(KvHandle params, int64_t* error) {
  return readParams<double>(params, error, -1.0, [](const InputParams& p) { return p.figures.highlightClipPercent; });
}

KV_EXPORT double KvProfileInputParamsGetShadowClipPercent(KvHandle params, int64_t* error) {
  return readParams<double>(params, error, -1.0, [](const InputParams& p) { return p.figures.shadowClipPercent; });
}

KV_EXPORT double KvProfileInputParamsGetNeutralRampBumps(KvHandle params, int64_t* error) {
  return readParams<double>(params, error, -1.0, [](const InputParams& p) { return p.figures.neutralRampBumps; });
}

// The mean CIE 1976 difference of the gamma and matrix stage alone, before the table corrects it;
// the differences of the finished profile come from the profile handle.
KV_EXPORT double KvProfileInputParamsGetInitialDeltaE(KvHandle params, int64_t* error) {
  return readParams<double>(params, error, -1.0, [](const InputParams& p) { return p.figures.initialDeltaE; });
}

KV_EXPORT double KvProfileInputParamsGetMaximumInitialDeltaE(KvHandle params, int64_t* error) {
  return readParams<double>(params, error, -1.0,
                            [](const InputParams& p) { return p.figures.maximumInitialDeltaE; });
}

KV_EXPORT double KvProfileInputParamsGetAverageGamma(KvHandle params, int64_t* error) {
  return readParams<double>(params, error, -1.0, [](const InputParams& p) { return p.figures.averageGamma; });
}

KV_EXPORT KvHandle KvProfileScannerCreate(int32_t targetCode, const KvHandle* labColors, const KvHandle* rgbColors,
                                          int32_t labCount, int32_t rgbCount, KvHandle params, KvHandle path,
                                          int64_t* error) {
  return guardedBuild(error, [&](int64_t& warning) {
    int32_t expected = -1;
    // Each known target code fixes the number of patches. An unknown code leaves -1, which the
    // check below refuses together with a wrong count: code 0 with 25 colours fails.
    switch (targetCode) {
      case 0: expected = 24; break;
      case 1: expected = 140; break;
      case 7: expected = 264; break;
      case 10: expected = 288; break;
      default: break;
    }
    require(expected > 0 && labCount == expected && rgbCount == expected, KV_ERR_BAD_PARAMETER);
    return buildProfile(scanPatches(labColors, rgbColors, labCount), params, path, warning);
  });
}

KV_EXPORT KvHandle KvProfileScannerGenericCreate(const KvHandle* labColors, const KvHandle* rgbColors,
                                                 int32_t labCount, int32_t rgbCount, const int32_t* locations,
                                                 const int32_t* locationsAgain, KvHandle params, KvHandle path,
                                                 int64_t* error) {
  return guardedBuild(error, [&](int64_t& warning) {
    require(labCount >= 4 && labCount == rgbCount, KV_ERR_BAD_PARAMETER);
    require(locations != nullptr && locationsAgain != nullptr, KV_ERR_INVALID_PTR);
    // Locations are pairs of numbers, so both arrays must hold twice as many entries as there are
    // patches.
    const size_t n = static_cast<size_t>(labCount) * 2;
    // The same locations are expected twice, entry for entry; any difference refuses the build.
    require(std::equal(locations, locations + n, locationsAgain), KV_ERR_BAD_PARAMETER);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (size_t i = 0; i < n; i += 2) {
      require(locations[i] >= 0 && locations[i + 1] >= 0, KV_ERR_BAD_PARAMETER);
      // emplace reports false for a pair already in the set, so two patches cannot claim the same
      // place. The locations are only checked here; colours are matched by index.
      require(seen.emplace(locations[i], locations[i + 1]).second, KV_ERR_BAD_PARAMETER);
    }
    return buildProfile(scanPatches(labColors, rgbColors, labCount), params, path, warning);
  });
}

KV_EXPORT uint8_t KvInputProfileRelease(KvHandle profile) {
  return quiet<uint8_t>(0, [&] { return handles().release(profile, Kind::InputProfile) ? 1 : 0; });
}

KV_EXPORT uint8_t KvInputProfileGetAverageDeltaEAll(KvHandle profile, double* value, int64_t* error) {
  return readMean(profile, value, error, false, &DeltaEMeans::de76);
}

KV_EXPORT uint8_t KvInputProfileGetAverageDeltaE2000(KvHandle profile, double* value, int64_t* error) {
  return readMean(profile, value, error, false, &DeltaEMeans::de2000);
}

KV_EXPORT uint8_t KvInputProfileGetAverageDeltaECMC(KvHandle profile, double* value, int64_t* error) {
  return readMean(profile, value, error, false, &DeltaEMeans::cmc);
}

KV_EXPORT uint8_t KvInputProfileGetAverageDeltaEInGamut(KvHandle profile, double* value, int64_t* error) {
  return readMean(profile, value, error, true, &DeltaEMeans::de76);
}

KV_EXPORT uint8_t KvInputProfileGetAverageDeltaE2000InGamut(KvHandle profile, double* value, int64_t* error) {
  return readMean(profile, value, error, true, &DeltaEMeans::de2000);
}

KV_EXPORT uint8_t KvInputProfileGetAverageDeltaECMCInGamut(KvHandle profile, double* value, int64_t* error) {
  return readMean(profile, value, error, true, &DeltaEMeans::cmc);
}

// Delivers numbers of patches, not percentages; a caller that wants a share divides by their sum.
KV_EXPORT uint8_t KvInputProfileGetPercentInAndOutGamut(KvHandle profile, int32_t* inGamut, int32_t* outOfGamut,
                                                        int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(inGamut != nullptr && outOfGamut != nullptr, KV_ERR_INVALID_PTR);
    handles().visit<InputProfile>(profile, [&](const InputProfile& p) {
      *inGamut = p.inGamutCount;
      *outOfGamut = p.outOfGamutCount;
    });
    return uint8_t{1};
  });
}

} // extern "C"
