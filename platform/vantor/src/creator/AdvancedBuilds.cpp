// The printer-profile builds the profiling program runs on its own thread:
// a build from patches with the CxF3 text and metadata the profile carries,
// a transmissive build under a light box, the refinement of a profile from
// new readings and the patches for it. Each reports into a progress control
// and ends with KV_ERR_STOPPED_BY_USER, no handle and no file when stopped.

#include "VantorProfiling.h"
#include "core/Errors.h"
#include "creator/FilmReadings.h"
#include "creator/LightBoxLight.h"
#include "creator/Progress.h"
#include "creator/Readings.h"
#include "cxf3/Cxf3Document.h"
#include "cxf3/Cxf3Exports.h"
#include "namevaluemap/NameValueMap.h"
#include "profiles/CxfTag.h"
#include "profiles/PlusNProfile.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"
#include "targets/TargetGeneration.h"
#include "viewing/Viewing.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

namespace {

using creator::FilmInput;

// Everything of a build that comes from the caller's objects, copied at
// the call so that the caller may release them at once.
struct BuildJob {
  std::string path;
  std::shared_ptr<ProgressControl> control;
  creator::BuildSettings settings;
  creator::BuildViewing viewing;
  int32_t paramsSpace = KV_CS_CMYK;
  std::optional<int32_t> inkLimitSpace;
  bool embedCxf = false;
  std::optional<REZParams> rez;
  std::shared_ptr<const ViewingBacklight> backlight;
  std::vector<std::string> extraNames;
  std::array<std::optional<InkGeneration>, 4> extraGenerations;
};

std::string outputPath(KvHandle path) {
  std::string p = stringText(path);
  require(!p.empty(), KV_ERR_FILE_CREATE);
  return p;
}

BuildJob prepare(KvHandle path, KvHandle params, KvHandle metadata, KvHandle control) {
  BuildJob job;
  job.path = outputPath(path);
  job.control = progressControlOf(control);
  const auto read = [&](const PrinterParams& p) {
    job.settings = creator::settingsOf(p);
    job.viewing = creator::viewingOf(p);
    job.paramsSpace = p.colorSpace;
    if (p.inkLimit)
      job.inkLimitSpace = p.inkLimitSpace;
    job.embedCxf = p.enableCxfData;
    job.rez = p.rez;
    job.backlight = p.viewingBacklight;
    job.extraNames = p.extraColorNames;
    job.extraGenerations = p.extraInks;
    return 0;
  };
  if (params != 0)
    handles().visit<PrinterParams>(params, read);
  else
    read(PrinterParams{});
  if (metadata != 0)
    job.settings.metadata =
        handles().visit<NameValueMap>(metadata, [](const NameValueMap& m) { return m.pairs; });
  return job;
}

// The CxF3 text of a stream as it would write it now (a profile's stream:
// the text as that profile carries it).
std::string streamText(KvHandle stream) {
  return cxf3::onStream(stream, [](cxf3::Stream& s) { return s.profileText ? *s.profileText : cxf3::write(s.doc); });
}

struct Patches {
  int32_t space = KV_CS_CMYK;
  std::vector<creator::Sample> samples;
  std::vector<std::array<double, 4>> extraAmounts;  // CMYK+n: the extra inks, 0..1
  std::vector<std::shared_ptr<const Color>> spectra;
};

Patches readPatches(const KvHandle* targets, const KvHandle* measurements, int32_t count) {
  require(count > 0, KV_ERR_BAD_PARAMETER);
  require(targets != nullptr && measurements != nullptr, KV_ERR_INVALID_PTR);
  Patches p;
  p.space = handles().visit<Color>(targets[0], [](const Color& c) { return c.space; });
  const bool extra = p.space >= KV_CS_5COLOR && p.space <= KV_CS_8COLOR;
  require(p.space == KV_CS_RGB || p.space == KV_CS_CMYK || extra, KV_ERR_COLORSPACE_MISMATCH);
  p.samples.reserve(static_cast<size_t>(count));
  p.spectra.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    if (extra) {
      // The process inks as a CMYK patch, the extra inks beside it.
      const int n = p.space - KV_CS_5COLOR + 1;
      std::array<double, 4> amounts{};
      const Color cmyk = handles().visit<Color>(targets[i], [&](const Color& c) {
        require(c.space == p.space && c.coords.size() == static_cast<size_t>(4 + n), KV_ERR_COLORSPACE_MISMATCH);
        for (int e = 0; e < n; ++e) {
          const double v = c.coords[static_cast<size_t>(4 + e)];
          require(std::isfinite(v), KV_ERR_BAD_VALUE);
          require(v >= 0 && v <= 100, KV_ERR_OUT_OF_RANGE);
          amounts[static_cast<size_t>(e)] = v / 100;
        }
        return Color(KV_CS_CMYK, Coordinates{c.coords[0], c.coords[1], c.coords[2], c.coords[3]});
      });
      p.samples.push_back(creator::readPatch(cmyk, measurements[i], KV_CS_CMYK));
      p.extraAmounts.push_back(amounts);
    } else {
      p.samples.push_back(creator::readPatch(targets[i], measurements[i], p.space));
    }
    p.spectra.push_back(creator::spectralCopy(measurements[i]));
  }
  return p;
}

// Parameters of another printer, or an ink limit of one, do not fit the
// patches.
void requireFits(const BuildJob& job, int32_t space) {
  const auto fits = [space](int32_t s) { return s == space || s == KV_CS_NONE; };
  require(fits(job.paramsSpace), KV_ERR_COLORSPACE_MISMATCH);
  if (space != KV_CS_RGB && job.inkLimitSpace)
    require(fits(*job.inkLimitSpace), KV_ERR_COLORSPACE_MISMATCH);
}

// The readings as the build fits them: brighteners corrected for the
// viewing light when the parameters carry readings with and without
// ultraviolet, then spectra seen under the viewing light.
void prepareReadings(Patches& p, const BuildJob& job) {
  creator::BuildViewing viewing = job.viewing;
  if (job.rez && !job.rez->chartM0.empty()) {
    creator::correctBrighteners(p.spectra, job.rez->chartM0, job.rez->chartM2, viewing);
    if (!viewing.illuminant)
      viewing.illuminant = science::standardIlluminant(1);  // D50, as the readings were taken
  }
  creator::viewReadings(p.samples, p.spectra, viewing);
}

// Runs a build; the device profile of the file written, or the failure.
template <typename Build>
KvHandle run(const BuildJob& job, Build&& build) {
  const creator::BuildContext ctx = buildContextOf(job.control);
  int64_t status;
  try {
    if (ctx.cancelled && ctx.cancelled->load())
      throw creator::Cancelled{};
    status = build(ctx);
  } catch (const creator::Cancelled&) {
    status = KV_ERR_STOPPED_BY_USER;
  }
  require(status == KV_OK, status);
  return makeHandle<DeviceProfile>(job.path);
}

KvHandle buildFromPatches(KvHandle stream, Patches& patches, BuildJob& job) {
  requireFits(job, patches.space);
  prepareReadings(patches, job);
  job.settings.rgb = patches.space == KV_CS_RGB;
  job.settings.chad = creator::adaptationMatrix(job.viewing, patches.spectra);
  if (job.embedCxf && stream != 0)
    job.settings.cxfText = streamText(stream);
  if (!patches.extraAmounts.empty()) {
    creator::ExtraInks extras;
    extras.count = patches.space - KV_CS_5COLOR + 1;
    extras.amounts = patches.extraAmounts;
    extras.names = job.extraNames;
    extras.generations = job.extraGenerations;
    return run(job, [&](const creator::BuildContext& ctx) {
      return creator::buildExtraInkProfile(patches.samples, extras, job.settings, job.path, ctx);
    });
  }
  return run(job, [&](const creator::BuildContext& ctx) {
    return creator::buildPrinterProfile(patches.samples, job.settings, job.path, ctx);
  });
}

// A spectral colour's values on its own range; KV_ERR_COLORSPACE_MISMATCH
// for other colours.
Color spectralColor(KvHandle h) {
  return handles().visit<Color>(h, [](const Color& c) {
    require(c.space == KV_CS_SPECTRAL && c.coords.size() > 0, KV_ERR_COLORSPACE_MISMATCH);
    return c;
  });
}

bool sameRange(const Color& a, const Color& b) {
  return a.coords.size() == b.coords.size() && a.start == b.start && a.interval == b.interval;
}

science::Spd onGrid(const Color& c) {
  const auto spd = science::resampleToGrid(c.coords.data(), {c.start, c.interval, static_cast<int>(c.coords.size())});
  require(spd.has_value(), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
  return *spd;
}

// The CxF3 text a profile file carries, if any.
std::optional<std::string> profileCxf(const std::string& path) {
  const std::vector<uint8_t> bytes = readFile(path, kMaxProfileBytes);
  auto lock = lcmsLock();
  cmsHPROFILE h = openProfileBytes(bytes);
  std::optional<std::string> text;
  try {
    text = readCxfTag(h);
  } catch (...) {
    cmsCloseProfile(h);
    throw;
  }
  cmsCloseProfile(h);
  return text;
}

// The readings a profile was built from, as its CxF3 text holds them: the
// targets ("Target") with the measurements the processing parameters select
// (by default "Measurement"); none when the text has no such pair. A
// selection the text lacks is an error, as for the unmarshal functions.
std::vector<creator::Sample> earlierReadings(const std::string& text, KvHandle processParams) {
  std::string message;
  const cxf3::Document doc = cxf3::read(text, message);
  if (!doc.hasGroup("Target"))
    return {};
  const std::vector<Color> targets = cxf3::groupColors(doc, "Target");
  const auto measured = cxf3::chosenMeasurements(doc, processParams, {"Measurement"}, message);
  std::vector<creator::Sample> out;
  if (!measured || measured->size() != targets.size())
    return out;
  for (size_t i = 0; i < targets.size(); ++i) {
    const Color& t = targets[i];
    if (t.space != KV_CS_CMYK || t.coords.size() != 4)
      continue;
    creator::Sample smp;
    for (int c = 0; c < 4; ++c)
      smp.device[c] = std::clamp(t.coords[c] / 100, 0.0, 1.0);
    try {
      smp.lab = toLab((*measured)[i]);
    } catch (const Error&) {
      continue;
    }
    out.push_back(smp);
  }
  return out;
}

// How the light-box readings of a transmissive chart are given (the
// integer argument of the backlight build).
enum { kReadingsAreTransmittance = 0, kReadingsAreLightThrough = 1 };
enum { kMediaClear = 4, kMediaTranslucent = 5 };

void requireFilmArguments(const KvHandle* lightBoxSpectra, int32_t lightBoxCount, int32_t count, double lightFactor,
                          int32_t readingKind, int32_t media) {
  require(lightBoxCount > 0 && count > 0, KV_ERR_BAD_PARAMETER);
  require(lightBoxSpectra != nullptr, KV_ERR_INVALID_PTR);
  require(std::isfinite(lightFactor) && lightFactor > 0, KV_ERR_BAD_PARAMETER);
  require(readingKind == kReadingsAreTransmittance || readingKind == kReadingsAreLightThrough,
          KV_ERR_BAD_PARAMETER);
  require(media == kMediaClear || media == kMediaTranslucent, KV_ERR_BAD_PARAMETER);
}

// A film chart's patches as the build fits them: each reading over the
// light box's light where the patch lay (readings of the light through the
// film; the box's mean light when the readings say no places), and the
// light the film is seen in: the viewing backlight when there is one, else
// the light box times the factor, through the diffusing medium of a
// translucent film (from its reflectance over white and over black).
Patches readFilm(const FilmInput& in, const KvHandle* targets, const KvHandle* measurements, int32_t count,
                 const ViewingBacklight* backlight, science::Spd& light) {
  Patches patches = readPatches(targets, measurements, count);

  // The light box: its readings, their mean its light.
  std::vector<Color> boxReadings;
  boxReadings.reserve(static_cast<size_t>(in.lightBoxCount));
  for (int32_t i = 0; i < in.lightBoxCount; ++i) {
    boxReadings.push_back(spectralColor(in.lightBoxSpectra[i]));
    require(sameRange(boxReadings.back(), boxReadings.front()), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
  }
  const creator::LightBoxLight boxLight(std::move(boxReadings));
  const Color& box = boxLight.mean();

  // Where the patches lay: their page's grid, when every reading says its
  // place; a box whose readings say theirs then lights each patch as it
  // lit the template there.
  int pageRows = 0, pageColumns = 0;
  bool placed = boxLight.mapped();
  for (size_t i = 0; i < patches.spectra.size() && placed; ++i) {
    int row = 0, column = 0;
    placed = patches.spectra[i] && creator::placeOf(*patches.spectra[i], row, column);
    pageRows = std::max(pageRows, row + 1);
    pageColumns = std::max(pageColumns, column + 1);
  }

  // Each patch's transmittance: its reading over the light box's light.
  for (size_t i = 0; i < patches.spectra.size(); ++i) {
    require(patches.spectra[i] != nullptr, KV_ERR_COLORSPACE_MISMATCH);
    const Color& r = *patches.spectra[i];
    require(sameRange(r, box), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
    auto t = std::make_shared<Color>(r);
    t->emissive = false;
    if (in.readingKind == kReadingsAreLightThrough) {
      int row = 0, column = 0;
      const Color light = placed && creator::placeOf(r, row, column)
                              ? boxLight.at(row, column, pageRows, pageColumns)
                              : box;
      for (size_t k = 0; k < t->coords.size(); ++k)
        t->coords.data()[k] =
            light.coords[k] > 1e-9 ? std::clamp(r.coords[k] / light.coords[k], 0.0, 1.5) : 0.0;
    }
    patches.spectra[i] = std::move(t);
  }

  if (backlight) {
    light = backlight->light;
  } else {
    light = onGrid(box);
    std::optional<science::Spd> medium;
    if (in.reflectiveSpot != 0) {
      const science::Spd front = onGrid(spectralColor(in.reflectiveSpot));
      if (in.media == kMediaTranslucent && in.backSpot != 0)
        medium = transmittanceFromBackings(front, onGrid(spectralColor(in.backSpot)));
    }
    for (size_t k = 0; k < light.size(); ++k)
      light[k] *= in.lightFactor * (medium ? (*medium)[k] : 1.0);
  }
  double total = 0;
  for (double v : light)
    total += std::max(0.0, v);
  require(std::isfinite(total) && total > 0, KV_ERR_BAD_VALUE);
  return patches;
}

} // namespace

std::vector<creator::Sample> creator::filmSamples(const FilmInput& in, const KvHandle* targets,
                                                  const KvHandle* measurements, int32_t count, int32_t& space) {
  requireFilmArguments(in.lightBoxSpectra, in.lightBoxCount, count, in.lightFactor, in.readingKind, in.media);
  science::Spd light{};
  Patches patches = readFilm(in, targets, measurements, count, nullptr, light);
  space = patches.space;
  creator::BuildViewing viewing;
  viewing.illuminant = light;
  creator::viewReadings(patches.samples, patches.spectra, viewing);
  return std::move(patches.samples);
}

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvCxf3CreateProfileAdv(KvHandle stream, const KvHandle* targets, const KvHandle* measurements,
                                          KvHandle outputPath, int32_t count, KvHandle params, KvHandle metadata,
                                          KvHandle control, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    BuildJob job = prepare(outputPath, params, metadata, control);
    Patches patches = readPatches(targets, measurements, count);
    return buildFromPatches(stream, patches, job);
  });
}

KV_EXPORT KvHandle KvCxf3CreateProfileWithBacklightAdv(
    KvHandle stream, const KvHandle* lightBoxSpectra, KvHandle reflectiveSpot, const KvHandle* targets,
    const KvHandle* measurements, KvHandle backSpot, double lightFactor, int32_t readingKind, int32_t media,
    KvHandle outputPath, int32_t count, int32_t lightBoxCount, KvHandle params, KvHandle metadata,
    KvHandle control, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    requireFilmArguments(lightBoxSpectra, lightBoxCount, count, lightFactor, readingKind, media);
    BuildJob job = prepare(outputPath, params, metadata, control);
    const FilmInput film{lightBoxSpectra, lightBoxCount, reflectiveSpot, backSpot, lightFactor, readingKind, media};
    science::Spd light{};
    Patches patches = readFilm(film, targets, measurements, count, job.backlight.get(), light);
    job.viewing.illuminant = light;
    job.rez.reset();  // brighteners glow under reflected ultraviolet, not in a light box
    job.settings.transparency = true;
    return buildFromPatches(stream, patches, job);
  });
}

KV_EXPORT KvHandle KvProfileCreateOptimizedAdv(KvHandle profilePath, const KvHandle* targets,
                                               const KvHandle* measurements, KvHandle outputPath, int32_t count,
                                               KvHandle params, KvHandle control, KvHandle metadata,
                                               KvHandle processParams, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    BuildJob job = prepare(outputPath, params, metadata, control);
    const std::string source = stringText(profilePath);
    require(!source.empty(), KV_ERR_FILE_OPEN);
    Patches patches = readPatches(targets, measurements, count);
    require(patches.space == KV_CS_CMYK, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    requireFits(job, KV_CS_CMYK);
    if (processParams != 0)
      handles().get<cxf3::ProcessFileParams>(processParams);  // a wrong handle is an error, not "none"
    prepareReadings(patches, job);
    creator::OptimizeExtras extras;
    extras.metadata = job.settings.metadata;
    // Readings seen in a viewing light say how the refined profile is
    // adapted; without one it keeps the source's adaptation.
    if (job.viewing.illuminant)
      extras.chad = creator::adaptationMatrix(job.viewing, patches.spectra);
    const std::optional<std::string> text = profileCxf(source);
    if (text) {
      extras.earlier = earlierReadings(*text, processParams);
      if (job.embedCxf)
        extras.cxfText = text;  // the refined profile carries the data it was first built from
    }
    return run(job, [&](const creator::BuildContext& ctx) {
      return creator::optimizePrinterProfile(patches.samples, source, job.path, ctx, extras);
    });
  });
}

KV_EXPORT const KvHandle* KvOptimizedTargetCreateFromProfile(KvHandle profilePath, int32_t count, int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count > 0, KV_ERR_BAD_PARAMETER);
    const std::string path = stringText(profilePath);
    require(!path.empty(), KV_ERR_FILE_OPEN);
    const std::vector<uint8_t> bytes = readFile(path, kMaxProfileBytes);
    int32_t space = KV_CS_NONE;
    double limit = 0;  // percent: the most ink the profile's separations use
    {
      auto lock = lcmsLock();
      cmsHPROFILE h = openProfileBytes(bytes);
      space = kvSpaceFromSignature(cmsGetColorSpace(h));
      const auto* bToA = static_cast<const cmsPipeline*>(cmsReadTag(h, cmsSigBToA1Tag));
      if (!bToA)
        bToA = static_cast<const cmsPipeline*>(cmsReadTag(h, cmsSigBToA0Tag));
      const bool extraInks = space >= KV_CS_5COLOR && space <= KV_CS_8COLOR;
      const int inks = space == KV_CS_CMYK ? 4 : extraInks ? space - KV_CS_5COLOR + 5 : 0;
      if (inks > 0 && bToA && cmsPipelineInputChannels(bToA) == 3 &&
          cmsPipelineOutputChannels(bToA) == static_cast<cmsUInt32Number>(inks)) {
        constexpr int kSteps = 17;
        for (int l = 0; l < kSteps; ++l)
          for (int a = 0; a < kSteps; ++a)
            for (int b = 0; b < kSteps; ++b) {
              const cmsFloat32Number in[3] = {float(l) / (kSteps - 1), float(a) / (kSteps - 1),
                                              float(b) / (kSteps - 1)};
              cmsFloat32Number out[cmsMAXCHANNELS];
              cmsPipelineEvalFloat(in, out, bToA);
              double sum = 0;
              for (int i = 0; i < inks; ++i)
                sum += std::clamp<double>(out[i], 0, 1);
              limit = std::max(limit, sum * 100);
            }
      }
      const bool output = cmsGetDeviceClass(h) == cmsSigOutputClass;
      const bool hasAToB = cmsIsTag(h, cmsSigAToB0Tag) || cmsIsTag(h, cmsSigAToB1Tag);
      cmsCloseProfile(h);
      require(output && hasAToB, KV_ERR_NOT_VALID_ICC);
    }
    std::vector<Color> colors;
    if (space == KV_CS_CMYK) {
      // A profile without separations of its own allows every ink.
      const double inkLimit = limit > 0 ? std::min(400.0, std::ceil(limit)) : 400.0;
      for (const Cmyk& c : generateTarget(9, inkLimit, count))
        colors.emplace_back(KV_CS_CMYK, Coordinates{c[0], c[1], c[2], c[3]});
    } else if (space == KV_CS_RGB) {
      // The largest cube that fits, then greys between its steps.
      int n = 2;
      while ((n + 1) * (n + 1) * (n + 1) <= count)
        ++n;
      require(n * n * n <= count, KV_ERR_OUT_OF_RANGE);
      for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
          for (int b = 0; b < n; ++b)
            colors.emplace_back(KV_CS_RGB, Coordinates{255.0 * r / (n - 1), 255.0 * g / (n - 1), 255.0 * b / (n - 1)});
      const int greys = count - n * n * n;
      for (int i = 0; i < greys; ++i) {
        const double v = 255.0 * (i + 0.5) / greys;
        colors.emplace_back(KV_CS_RGB, Coordinates{v, v, v});
      }
    } else if (space >= KV_CS_5COLOR && space <= KV_CS_8COLOR) {
      // Three quarters CMYK as for a CMYK profile; the rest each extra ink's
      // ramp and the extra inks over spread CMYK, all within the limit.
      const int extras = space - KV_CS_5COLOR + 1;
      const double inkLimit = limit > 0 ? std::min(100.0 * (4 + extras), std::ceil(limit)) : 100.0 * (4 + extras);
      const int process = count * 3 / 4;
      for (const Cmyk& c : generateTarget(9, std::min(400.0, inkLimit), process)) {
        std::vector<double> v{c[0], c[1], c[2], c[3]};
        v.resize(static_cast<size_t>(4 + extras), 0.0);
        colors.emplace_back(space, Coordinates(v));
      }
      const std::vector<Cmyk> spread = generateTarget(9, std::min(400.0, inkLimit), std::max(count, 100));
      for (int i = 0; static_cast<int>(colors.size()) < count; ++i) {
        std::vector<double> v(static_cast<size_t>(4 + extras), 0.0);
        const int e = i % extras;
        const int step = i / extras;
        if (step < 10) {
          v[static_cast<size_t>(4 + e)] = 10.0 * (step + 1);  // the ramp
        } else {
          const Cmyk& c = spread[static_cast<size_t>((step * 7919 + e) % spread.size())];
          const double amount = 20.0 + 10.0 * (step % 9);
          const double cmykTotal = std::max(1.0, c[0] + c[1] + c[2] + c[3]);
          const double scale = std::min(1.0, std::max(0.0, inkLimit - amount) / cmykTotal);
          for (int k = 0; k < 4; ++k)
            v[static_cast<size_t>(k)] = c[static_cast<size_t>(k)] * scale * 0.5;
          v[static_cast<size_t>(4 + e)] = amount;
        }
        colors.emplace_back(space, Coordinates(v));
      }
    } else {
      fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
    }
    return cxf3::handOutColors(array, colors);
  });
}

} // extern "C"
