// The exported device-link parameters and the link build.

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "creator/Progress.h"
#include "links/LinkBuilder.h"
#include "links/LinkParams.h"
#include "namevaluemap/NameValueMap.h"
#include "profiles/PlusNProfile.h"
#include "strings/UniString.h"

#include <atomic>
#include <cmath>

namespace vantor {

namespace {

using links::LinkParams;

// Code that tests for RGB alone and takes the rest as CMYK, such as readChart, relies on this
// check at creation.
bool linkSpace(int32_t space) { return space == KV_CS_RGB || space == KV_CS_CMYK; }

// Setters answer 1 or 0 with the error code; nothing changes on refusal.
template <typename F>
uint8_t changeLink(KvHandle h, int64_t* error, F&& f) {
  // The callbacks below make their checks before they assign, so a refused value leaves the
  // settings as they were.
  return guarded<uint8_t>(error, 0, [&] {
    handles().modify<LinkParams>(h, [&](LinkParams& p) { f(p.settings); });
    return uint8_t{1};
  });
}

void requirePercent(double value) {
  // Tested first, so that NaN and infinity give KV_ERR_BAD_VALUE and not a range error.
  require(std::isfinite(value), KV_ERR_BAD_VALUE);
  require(value >= 0 && value <= 100, KV_ERR_OUT_OF_RANGE);
}

// A side's chart from the caller's colours: device values in the side's
// space (held as inks 0..1) and readings as L*a*b*.
std::vector<creator::Sample> readChart(int32_t space, const KvHandle* device, const KvHandle* measured,
                                       int32_t count) {
  // Entry i of one array belongs to entry i of the other, and both must hold `count` handles. One
  // bad patch refuses the whole chart.
  require(device != nullptr && measured != nullptr, KV_ERR_INVALID_PTR);
  require(count >= 1, KV_ERR_BAD_PARAMETER);
  std::vector<creator::Sample> out;
  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    creator::Sample s{};
    handles().visit<Color>(device[i], [&](const Color& c) {
      require(c.space == space, KV_ERR_COLORSPACE_MISMATCH);
      const double full = space == KV_CS_RGB ? 255.0 : 100.0;
      // A sample has four device slots. For RGB the fourth keeps the zero it was created with.
      for (size_t k = 0; k < c.coords.size() && k < 4; ++k) {
        require(std::isfinite(c.coords[k]), KV_ERR_BAD_VALUE);
        require(c.coords[k] >= 0 && c.coords[k] <= full, KV_ERR_OUT_OF_RANGE);
        // RGB is inverted so that white is zero ink in both spaces: 255 becomes 0, 51 becomes 0.8,
        // while a CMYK value of 40 becomes 0.4.
        s.device[k] = space == KV_CS_RGB ? 1 - c.coords[k] / full : c.coords[k] / full;
      }
      return 0;
    });
    s.lab = labOf(measured[i]);
    require(std::isfinite(s.lab.L) && std::isfinite(s.lab.a) && std::isfinite(s.lab.b), KV_ERR_BAD_VALUE);
    out.push_back(s);
  }
  return out;
}

// Gives the link's description from its file path: "out/press.v2.icc" becomes "press.v2". A dot in
// first place is kept, so ".icc" stays whole, and a path ending in a slash gives the fallback.
std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name.empty() ? "Device link" : name;
}

} // namespace

extern "C" {

// The two spaces are fixed here; no setter below changes them, so their checks against the spaces
// stay valid.
KV_EXPORT KvHandle KvLinkProfileParamsCreate(int32_t sourceSpace, int32_t targetSpace, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    require(linkSpace(sourceSpace) && linkSpace(targetSpace), KV_ERR_COLORSPACE_NOT_SUPPORTED);
    return makeHandle<LinkParams>(sourceSpace, targetSpace);
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsRelease(KvHandle params) {
  return quiet<uint8_t>(0, [&] { return handles().release(params, Kind::LinkParams) ? 1 : 0; });
}

// Replaces the source chart as a whole. The colours are read before the parameters are modified,
// so a bad patch leaves the earlier chart in place. The length needed for a fit is not tested
// until the build.
KV_EXPORT uint8_t KvLinkProfileParamsSetSourceData(KvHandle params, const KvHandle* deviceColors,
                                                   const KvHandle* measuredColors, int32_t count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const int32_t space = handles().visit<LinkParams>(params, [](const LinkParams& p) {
      return p.settings.source.space;
    });
    auto chart = readChart(space, deviceColors, measuredColors, count);
    handles().modify<LinkParams>(params, [&](LinkParams& p) { p.settings.source.samples = std::move(chart); });
    return uint8_t{1};
  });
}

// Works like the source setter. This chart becomes the input side of the link.
KV_EXPORT uint8_t KvLinkProfileParamsSetTargetData(KvHandle params, const KvHandle* deviceColors,
                                                   const KvHandle* measuredColors, int32_t count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const int32_t space = handles().visit<LinkParams>(params, [](const LinkParams& p) {
      return p.settings.target.space;
    });
    auto chart = readChart(space, deviceColors, measuredColors, count);
    handles().modify<LinkParams>(params, [&](LinkParams& p) { p.settings.target.samples = std::move(chart); });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsSetProfileVersion(KvHandle params, int32_t version, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    require(version == 2 || version == 4, KV_ERR_INVALID_VERSION);
    s.version = version;
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsSetEmbeddedProfileVersion(KvHandle params, int32_t version,
                                                               int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    require(version == 2 || version == 4 || version == -1, KV_ERR_INVALID_VERSION);
    s.embeddedVersion = version;
  });
}

// 0 is absolute between the two papers, 1 media-relative, 2 adds black-point compensation and 3 is
// perceptual, with contrast and saturation. A spectral match link uses 0 whatever is set here.
KV_EXPORT uint8_t KvLinkProfileParamsSetGamutMapping(KvHandle params, int32_t mapping, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    require(mapping >= 0 && mapping <= 3, KV_ERR_OUT_OF_RANGE);
    s.mapping = mapping;
  });
}

// The limit applies to the inks the link puts out, which are the source's, so an RGB source is
// refused. modelSide turns the percentage into a sum of ink amounts.
KV_EXPORT uint8_t KvLinkProfileParamsSetInkLimit(KvHandle params, int32_t totalPercent, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    require(s.source.space == KV_CS_CMYK, KV_ERR_COLORSPACE_MISMATCH);
    require(totalPercent >= 1 && totalPercent <= 400, KV_ERR_OUT_OF_RANGE);
    s.inkLimit = totalPercent;
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsSetLinkType(KvHandle params, int32_t linkType, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    // The range test relies on the link types being numbered without gaps between these two.
    require(linkType >= kKvLinkType_BlackGenParameters && linkType <= kKvLinkType_SpectralMatch,
            KV_ERR_OUT_OF_RANGE);
    // Keeping black needs a black ramp on both sides to match tones between.
    if (linkType == kKvLinkType_PreserveBlackChannel)
      require(s.source.space == KV_CS_CMYK && s.target.space == KV_CS_CMYK, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    s.linkType = linkType;
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsSetBlackGeneration(KvHandle params, KvHandle blackGeneration,
                                                        int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // Stored by value and fetched before the parameters are modified: a bad handle changes
    // nothing, and another object can be set later to replace it.
    const BlackGeneration copy = *handles().get<BlackGeneration>(blackGeneration);
    handles().modify<LinkParams>(params, [&](LinkParams& p) { p.settings.black = copy; });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsSetTableDimensions(KvHandle params, int32_t gridPoints, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    // computeLink divides by the grid less one, so 2 is the least. The upper end bounds the work:
    // 33 nodes a side with four inputs are 1185921 nodes to solve.
    require(gridPoints >= 2 && gridPoints <= 33, KV_ERR_OUT_OF_RANGE);
    s.grid = gridPoints;
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(
    KvHandle params, int32_t component, int32_t toneRange, int32_t colorRange, int32_t solidMapping,
    int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    require(component >= 0 && component < links::kPreserveComponents, KV_ERR_OUT_OF_RANGE);
    require(toneRange >= 0 && toneRange <= 100 && colorRange >= 0 && colorRange <= 100, KV_ERR_OUT_OF_RANGE);
    require(solidMapping >= 1 && solidMapping <= 3, KV_ERR_OUT_OF_RANGE);
    // Switches the component on and replaces its earlier settings. computeLink reads them when
    // both sides are CMYK; `solidMapping` picks the tone match in matchTone.
    s.preserve[component] = {true, toneRange, colorRange, solidMapping};
  });
}

// 50 is neutral. The value is multiplied with the target's and scales chroma under gamut mapping
// 3.
KV_EXPORT uint8_t KvLinkProfileParamsSetSourcePerceptualSaturation(KvHandle params, double value, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    requirePercent(value);
    s.source.saturation = value;
  });
}

// 50 is neutral. Together with the target's it stretches or flattens lightness about the middle
// under gamut mapping 3.
KV_EXPORT uint8_t KvLinkProfileParamsSetSourcePerceptualContrast(KvHandle params, double value, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    requirePercent(value);
    s.source.contrast = value;
  });
}

// Acts on the fit of the source's model and so under every gamut mapping: 0 quarters the
// smoothness, 50 keeps it and 100 makes it four times as strong.
KV_EXPORT uint8_t KvLinkProfileParamsSetSourceSmoothing(KvHandle params, double value, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    requirePercent(value);
    s.source.smoothing = value;
  });
}

KV_EXPORT uint8_t KvLinkProfileParamsSetTargetPerceptualSaturation(KvHandle params, double value, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    requirePercent(value);
    s.target.saturation = value;
  });
}

// Combined with the source's contrast by multiplication, so 100 here and 50 there give a factor of
// 1.5.
KV_EXPORT uint8_t KvLinkProfileParamsSetTargetPerceptualContrast(KvHandle params, double value, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    requirePercent(value);
    s.target.contrast = value;
  });
}

// The same scale as for the source, applied to the model the link's input colours are read
// through.
KV_EXPORT uint8_t KvLinkProfileParamsSetTargetSmoothing(KvHandle params, double value, int64_t* error) {
  return changeLink(params, error, [&](links::Settings& s) {
    requirePercent(value);
    s.target.smoothing = value;
  });
}

KV_EXPORT KvHandle KvLinkProfileCreateAdv(KvHandle params, KvHandle path, KvHandle map, KvHandle control,
                                          int64_t* error) {
  return guarded<KvHandle>(error, 0, [&]() -> KvHandle {
    // The build works on its own copy, so setters called meanwhile do not affect it.
    const links::Settings settings =
        handles().visit<LinkParams>(params, [](const LinkParams& p) { return p.settings; });
    const std::string file = stringText(path);
    // Refused before the long computation starts.
    require(!file.empty(), KV_ERR_BAD_PARAMETER);
    NameValuePairs meta;
    // The map is optional; zero leaves the metadata empty.
    if (map != 0)
      meta = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    const std::shared_ptr<ProgressControl> progress = progressControlOf(control);
    const creator::BuildContext context = buildContextOf(progress);
    try {
      const links::LinkTable table = links::computeLink(settings, context);
      const std::vector<uint8_t> bytes = links::linkIccBytes(settings, table, meta, baseName(file));
      // The last chance to stop before the file exists.
      if (context.cancelled && context.cancelled->load())
        throw creator::Cancelled{};
      // replaceFile answers zero for success and otherwise the error code to pass on.
      if (const int64_t written = replaceFile(file, bytes))
        fail(written);
    } catch (const creator::Cancelled&) {
      // Turns a stop from the model fits, the table or the test above into one error code; other
      // errors go on to guarded.
      fail(KV_ERR_STOPPED_BY_USER);
    }
    // computeLink ends at 0.9; the rest is reported once the file is written.
    if (context.progress)
      context.progress(1.0);
    return makeHandle<DeviceProfile>(file);
  });
}

} // extern "C"

} // namespace vantor
