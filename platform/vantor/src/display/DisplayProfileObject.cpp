// The display profile object, display matching and the uniformity targets
// (VantorProfiling.h).

#include "display/DisplayProfileObject.h"

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "core/Files.h"
#include "science/Adaptation.h"
#include "science/Spectral.h"
#include "strings/UniString.h"

#include <cmath>
#include <filesystem>

using namespace vantor;
using display::Vec3;

namespace {

// Where a proposed patch sits: page 1, rows of ten.
constexpr int kColumns = 10;

// Clearing the vector after the releases means a second call on the same vector releases nothing
// twice, so the destructor and handOut can both use it.
void releaseColors(std::vector<int64_t>& colors) {
  for (int64_t h : colors)
    handles().release(h, Kind::Color);
  colors.clear();
}

// Makes one RGB colour on the 0..255 scale and registers it; the caller owns the handle and must
// release it. The position is stored twice, as numbers in `locations` and as text in the
// "Location" map, and the two have to agree.
int64_t locatedRgb(const Vec3& rgb, size_t index) {
  auto c = std::make_shared<Color>(KV_CS_RGB, Coordinates{rgb[0], rgb[1], rgb[2]});
  // Rows and columns count from 1 while the index counts from 0: index 23 gives row 3, column 4.
  // There is no upper limit on rows, so a long list stays on page 1.
  const int row = static_cast<int>(index / kColumns) + 1, column = static_cast<int>(index % kColumns) + 1;
  c->locations = {1.0, double(row), double(column)};
  c->userMaps.push_back(
      {"Location", {{"Page", "1"}, {"Row", std::to_string(row)}, {"Column", std::to_string(column)}}});
  return handles().add(std::move(c));
}

// Replaces an object's handed-out colours by new ones, all or none; the
// array stays valid until the same call again.
const KvHandle* handOut(std::vector<int64_t>& slot, const std::vector<Vec3>& rgb, int32_t* count) {
  // The new handles are collected apart from the slot, so a failure halfway leaves the caller's
  // earlier array and its colours as they were.
  std::vector<int64_t> made;
  try {
    for (size_t i = 0; i < rgb.size(); ++i)
      made.push_back(locatedRgb(rgb[i], i));
  } catch (...) {
    releaseColors(made);
    throw;
  }
  // The old colours go only once the new set is complete. From here on the pointer handed out
  // earlier for this slot is no longer valid.
  releaseColors(slot);
  slot = std::move(made);
  *count = static_cast<int32_t>(slot.size());
  // An empty list still gets a non-null pointer, so callers can tell "no targets" (count 0) from
  // an error, for which the exported calls return null.
  static const KvHandle kNone = 0;
  return slot.empty() ? &kNone : slot.data();
}

// The shared pointer keeps the object, and with it its mutex, alive for the whole call, even if
// another thread releases the handle meanwhile.
std::shared_ptr<DisplayProfileObject> objectAt(KvHandle h) { return handles().get<DisplayProfileObject>(h); }

// Returns a copy, so later changes to the caller's parameter record do not reach a profile object
// until it is given the record again.
DisplayParams paramsAt(KvHandle h) {
  return handles().visit<DisplayParams>(h, [](const DisplayParams& p) { return p; });
}



// An emissive reading as XYZ in cd/m2: XYZ, or a radiance spectrum.
Vec3 emittedXyz(KvHandle reading) {
  return handles().visit<Color>(reading, [](const Color& c) -> Vec3 {
    if (c.space == KV_CS_XYZ && c.coords.size() == 3) {
      const Vec3 v{c.coords[0], c.coords[1], c.coords[2]};
      // Only Y has to be non-negative; X and Z merely have to be finite, so a slightly negative X
      // or Z in a near-black reading passes.
      require(std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) && v[1] >= 0, KV_ERR_BAD_VALUE);
      return v;
    }
    if (c.space == KV_CS_SPECTRAL) {
      const science::SpectralRange range{c.start, c.interval, static_cast<int>(c.coords.size())};
      // The range is checked before the integration, which relies on the start, interval and count
      // describing the coordinates.
      require(science::rangeOnGrid(range), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
      for (size_t i = 0; i < c.coords.size(); ++i)
        require(std::isfinite(c.coords[i]), KV_ERR_BAD_VALUE);
      const science::Xyz x = science::emissiveXyz(c.coords.data(), range, science::Observer::Cie1931TwoDegree);
      return {x.X, x.Y, x.Z};
    }
    fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
  });
}

// Targets must be three finite values in 0..255, the scale of Reading::rgb; values in 0..1 would
// pass unnoticed as near-black drives.
Vec3 rgbTarget(KvHandle target) {
  return handles().visit<Color>(target, [](const Color& c) -> Vec3 {
    require(c.space == KV_CS_RGB && c.coords.size() == 3, KV_ERR_COLORSPACE_MISMATCH);
    for (int i = 0; i < 3; ++i)
      require(std::isfinite(c.coords[i]) && c.coords[i] >= 0 && c.coords[i] <= 255, KV_ERR_BAD_VALUE);
    return {c.coords[0], c.coords[1], c.coords[2]};
  });
}

// Status-returning calls: the code, or 0.
template <typename F>
int64_t status(F&& body) {
  // guarded stores the code of an exception here; the int it returns is a dummy, as the error
  // alone is the result.
  int64_t error = 0;
  guarded<int>(&error, 0, [&] {
    body();
    return 0;
  });
  return error;
}

// The display the object knows now: the built one, else the panel of the
// patches measured so far with linear curves.
std::optional<display::CalibratedDisplay> currentDisplay(const DisplayProfileObject& o) {
  // Reads the object's shared state, so the caller must hold its mutex. `built` can be trusted to
  // match the readings because each call that changes readings, flare or parameters resets it.
  if (o.built)
    return o.built;
  auto panel = display::fitPanel(o.readings, o.meanFlare());
  if (!panel)
    return std::nullopt;
  display::CalibratedDisplay d{*panel, {}};
  // With linear curves the calibrated RGB equals the drive, so the white and black are simply
  // those of the fitted panel.
  d.calibration.curves = display::linearCurves();
  d.calibration.white = panel->white();
  d.calibration.black = panel->black;
  return d;
}

}  // namespace

DisplayProfileObject::~DisplayProfileObject() {
  releaseColors(nextTargets);
  releaseColors(previewTargets);
  releaseColors(colorTargets);
}

// Black, white and the three primaries come first because fitPanel gives nothing without them; the
// rest of the set is a grey ramp strictly between black and white.
std::vector<Vec3> DisplayProfileObject::firstPass() const {
  int n = params.initialPatchSet;
  // Zero selects 11 patches and any other count is raised to at least 6, so the ramp below has one
  // grey or more.
  n = n == 0 ? 11 : std::max(n, 6);
  std::vector<Vec3> out = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const int ramp = n - 5;
  for (int i = 1; i <= ramp; ++i) {
    // Dividing by ramp + 1 leaves out both ends, which the fixed patches already cover. With 11
    // patches the ramp is 6 long: 36, 73, 109, 146, 182, 219.
    const double v = std::round(255.0 * i / (ramp + 1));
    out.push_back({v, v, v});
  }
  return out;
}

// Calls fitPanel and calibrate afresh on each call, so the result follows the readings held at
// that moment. The caller must hold the mutex.
std::vector<Vec3> DisplayProfileObject::secondPass() const {
  std::vector<Vec3> out;
  // The ramp through the provisional curves of pass 1 (linear before it was
  // measured).
  display::Curves curves = display::linearCurves();
  if (auto panel = display::fitPanel(readings, meanFlare()))
    curves = display::calibrate(*panel, params).curves;
  for (const Vec3& grey : firstPass())
    if (grey[0] == grey[1] && grey[1] == grey[2] && grey[0] > 0 && grey[0] < 255) {
      // Readings are taken with the video card linear, so the curve is applied to the patch
      // itself. Entries are 16 bit and 65535 / 257 = 255, so an entry of 30000 becomes a drive of
      // 117.
      const int v = static_cast<int>(grey[0]);
      out.push_back({std::round(curves[0][v] / 257.0), std::round(curves[1][v] / 257.0),
                     std::round(curves[2][v] / 257.0)});
    }
  // Adds an n by n by n grid over the full range, both ends included, blue changing fastest: n = 3
  // gives 27 patches at 0, 128 and 255. Below 2 there is no grid, which also keeps n - 1 from
  // being zero.
  const int n = params.iterativeGridPoints;
  if (n >= 2)
    for (int r = 0; r < n; ++r)
      for (int g = 0; g < n; ++g)
        for (int b = 0; b < n; ++b)
          out.push_back({std::round(255.0 * r / (n - 1)), std::round(255.0 * g / (n - 1)),
                         std::round(255.0 * b / (n - 1))});
  return out;
}

// Without flare measurements the mean is zero, so the fit then gets no flare; the check on empty
// avoids a division by zero.
Vec3 DisplayProfileObject::meanFlare() const {
  Vec3 sum{};
  for (const Vec3& f : flare)
    for (int i = 0; i < 3; ++i)
      sum[i] += f[i];
  if (!flare.empty())
    for (double& v : sum)
      v /= double(flare.size());
  return sum;
}

// Code 6 is refused. Code 7 is accepted although matchingPrimaries has no entry for it, so a
// caller must expect a valid space without primaries.
bool vantor::isMatchingColorSpace(int32_t code) { return (code >= 0 && code <= 5) || code == 7; }

// The eight values are x, y pairs for red, green, blue and the white point, in that order.
std::optional<std::array<double, 8>> vantor::matchingPrimaries(int32_t code) {
  switch (code) {
    case 0:  // sRGB
    case 2:  // Rec. 709
      return std::array<double, 8>{0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290};
    case 1:  // Adobe RGB (1998)
      return std::array<double, 8>{0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 0.3127, 0.3290};
    case 3:  // Rec. 601 (625 lines)
      return std::array<double, 8>{0.64, 0.33, 0.29, 0.60, 0.15, 0.06, 0.3127, 0.3290};
    case 4:  // SMPTE-C
      return std::array<double, 8>{0.630, 0.340, 0.310, 0.595, 0.155, 0.070, 0.3127, 0.3290};
    case 5:  // DCI-P3
      return std::array<double, 8>{0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.314, 0.351};
    default:
      return std::nullopt;
  }
}

extern "C" {

KV_EXPORT KvHandle KvDisplayProfileObjectRefCreate(KvHandle params, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] { return makeHandle<DisplayProfileObject>(paramsAt(params)); });
}

// Readings, flare and the pass counter survive the change. The new record brings its own
// ambientLux, replacing one stored with earlier flare measurements.
KV_EXPORT int64_t KvDisplayProfileObjectModifyParameters(KvHandle object, KvHandle params) {
  return status([&] {
    auto o = objectAt(object);
    DisplayParams p = paramsAt(params);
    std::lock_guard lock(o->mutex);
    o->params = std::move(p);
    o->built.reset();
  });
}

// The first call gives the first pass, the second call the second, and later calls a count of 0.
// Readings of the first pass should be set before the second call, as its ramp is computed from
// them.
KV_EXPORT const KvHandle* KvDisplayProfileObjectGetNextTarget(KvHandle object, int32_t* count, int64_t* error) {
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    auto o = objectAt(object);
    std::lock_guard lock(o->mutex);
    const std::vector<Vec3> pass =
        o->passesGiven == 0 ? o->firstPass() : o->passesGiven == 1 ? o->secondPass() : std::vector<Vec3>{};
    const KvHandle* out = handOut(o->nextTargets, pass, count);
    // Advanced only after handOut succeeded, so a failed call can be repeated and yields the same
    // pass. The cap at 2 keeps further calls at the empty list.
    o->passesGiven = std::min(o->passesGiven + 1, 2);
    return out;
  });
}

// Shows a pass without moving the pass counter, and keeps its handles in a slot of its own, so an
// array from GetNextTarget stays valid.
KV_EXPORT const KvHandle* KvDisplayProfileObjectGetTargetPreview(KvHandle object, int32_t* count, int32_t kind,
                                                                 int64_t* error) {
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    require(kind == 0 || kind == 1, KV_ERR_BAD_PARAMETER);
    auto o = objectAt(object);
    std::lock_guard lock(o->mutex);
    return handOut(o->previewTargets, kind == 0 ? o->firstPass() : o->secondPass(), count);
  });
}

KV_EXPORT const KvHandle* KvDisplayProfileObjectGetTargetForColors(KvHandle object, const KvHandle* labColors,
                                                                   int32_t count, int64_t* error) {
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count >= 0, KV_ERR_BAD_PARAMETER);
    require(count == 0 || labColors != nullptr, KV_ERR_INVALID_PTR);
    auto o = objectAt(object);
    std::vector<science::Lab> labs;
    for (int32_t i = 0; i < count; ++i)
      labs.push_back(labOf(labColors[i]));
    std::lock_guard lock(o->mutex);
    const auto d = currentDisplay(*o);
    // A display is known either after a build or once the readings suffice for a fit; before that
    // no colour can be turned into a drive.
    require(d.has_value(), KV_ERR_TARGET_INVALID_DATA);
    // L*a*b* (D50) to the display's light: undo the adaptation to D50 and
    // scale to its white.
    const auto fromD50 = display::inverse(display::adaptationToD50(d->calibration.white, o->params.chromaticAdaptation));
    require(fromD50.has_value(), KV_ERR_TARGET_INVALID_DATA);
    std::vector<Vec3> rgb;
    for (const auto& lab : labs) {
      const science::Xyz x = science::labToXyz(lab);
      // The division brings Y of white to 1, and the multiplication by the white's Y below then
      // gives cd/m2: L* = 100 on a 120 cd/m2 display ends at Y = 120.
      Vec3 xyz = display::mul(*fromD50, Vec3{x.X / 100.0, x.Y / 100.0, x.Z / 100.0});
      for (double& v : xyz)
        v *= d->calibration.white[1];
      // rgbFor clips to 0..1, so a colour outside the display's gamut yields a target at the
      // gamut's edge instead of an error.
      const Vec3 device = d->rgbFor(xyz);
      rgb.push_back({device[0] * 255.0, device[1] * 255.0, device[2] * 255.0});
    }
    return handOut(o->colorTargets, rgb, &count);
  });
}

// Patches are added to those already held, not put in their place. All pairs are converted before
// the lock is taken, so one bad patch rejects the whole call and leaves the readings unchanged.
KV_EXPORT int64_t KvDiplayProfileObjectSetPatches(KvHandle object, const KvHandle* rgbTargets,
                                                  const KvHandle* measurements, int32_t count) {
  return status([&] {
    require(count > 0, KV_ERR_BAD_PARAMETER);
    require(rgbTargets != nullptr && measurements != nullptr, KV_ERR_INVALID_PTR);
    auto o = objectAt(object);
    std::vector<display::Reading> add;
    for (int32_t i = 0; i < count; ++i)
      add.push_back({rgbTarget(rgbTargets[i]), emittedXyz(measurements[i])});
    std::lock_guard lock(o->mutex);
    o->readings.insert(o->readings.end(), add.begin(), add.end());
    o->built.reset();
  });
}

KV_EXPORT int64_t KvDiplayProfileObjectAddFlareMeasurements(KvHandle object, const KvHandle* flare, int32_t count,
                                                            double ambientLux) {
  return status([&] {
    require(count > 0, KV_ERR_BAD_PARAMETER);
    require(flare != nullptr, KV_ERR_INVALID_PTR);
    // Besides real illuminances, exactly -1 is let through; other negative values, infinities and
    // NaN are refused.
    require(std::isfinite(ambientLux) && (ambientLux >= 0 || ambientLux == -1), KV_ERR_BAD_PARAMETER);
    auto o = objectAt(object);
    std::vector<Vec3> add;
    for (int32_t i = 0; i < count; ++i)
      add.push_back(emittedXyz(flare[i]));
    std::lock_guard lock(o->mutex);
    o->flare.insert(o->flare.end(), add.begin(), add.end());
    // The latest call's illuminance replaces the former one, while the flare readings accumulate
    // and are averaged.
    o->params.ambientLux = ambientLux;
    o->built.reset();
  });
}

// Fits the panel to all readings so far, derives the curves and keeps both for saving. Any later
// change of patches, flare or parameters discards the result, so a build has to come last before
// SaveProfile.
KV_EXPORT int64_t KvDiplayProfileObjectBuildProfile(KvHandle object) {
  return status([&] {
    auto o = objectAt(object);
    std::lock_guard lock(o->mutex);
    auto panel = display::fitPanel(o->readings, o->meanFlare());
    require(panel.has_value(), KV_ERR_TARGET_INVALID_DATA);
    display::Calibration cal = display::calibrate(*panel, o->params);
    o->built = display::CalibratedDisplay{*panel, cal};
  });
}

KV_EXPORT int64_t KvDisplayProfileObjectSaveProfile(KvHandle object, KvHandle cxfText, KvHandle path) {
  return status([&] {
    auto o = objectAt(object);
    const std::string file = stringText(path);
    require(!file.empty(), KV_ERR_BAD_PARAMETER);
    const std::string cxf = cxfText ? stringText(cxfText) : std::string();
    std::vector<uint8_t> bytes;
    {
      // The lock covers only the making of the bytes; the file is written after it is released, so
      // a slow disk does not hold up other calls on the object.
      std::lock_guard lock(o->mutex);
      require(o->built.has_value(), KV_ERR_TARGET_INVALID_DATA);
      // The profile's description is the file name without folder and last extension:
      // "desk/Office.icc" gives "Office".
      const std::string name = std::filesystem::path(file).stem().string();
      bytes = display::displayProfileBytes(*o->built, o->params, name.empty() ? "Display" : name, cxf);
    }
    if (const int64_t e = replaceFile(file, bytes))
      fail(e);
  });
}

KV_EXPORT uint8_t KvDisplayProfileObjectRefRelease(KvHandle object) {
  return quiet<uint8_t>(0, [&] { return handles().release(object, Kind::DisplayProfileObject) ? 1 : 0; });
}

KV_EXPORT KvHandle KvDisplayMatchingParamsCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<DisplayMatchingParams>(); });
}

KV_EXPORT uint8_t KvDisplayMatchingParamsSetRGBColorSpace(KvHandle params, int32_t colorSpace, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(isMatchingColorSpace(colorSpace), KV_ERR_BAD_PARAMETER);
    // Both fields change within one modify, so the code and its primaries stay in step; a space
    // without primaries clears those of an earlier choice.
    handles().modify<DisplayMatchingParams>(params, [&](DisplayMatchingParams& p) {
      p.colorSpace = colorSpace;
      p.primaries = matchingPrimaries(colorSpace);
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvDisplayMatchingParamsRelease(KvHandle params) {
  return quiet<uint8_t>(0, [&] { return handles().release(params, Kind::DisplayMatchingParams) ? 1 : 0; });
}

// Gives 20 patches: five falling levels each of white, red, green and blue. With ten to a row,
// white and red fill row 1, green and blue row 2.
KV_EXPORT const KvHandle* KvDisplayUniformityGetPrimaryTarget(int32_t channels, int32_t levels, int32_t* count,
                                                             int64_t* error) {
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    // This is the one combination supported; the tables below are fixed and do not depend on the
    // arguments.
    require(channels == 15 && levels == 5, KV_ERR_BAD_PARAMETER);
    static const Vec3 kChannels[4] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    static const double kLevels[5] = {255, 204, 153, 102, 51};
    std::vector<Vec3> rgb;
    for (const Vec3& c : kChannels)
      for (double level : kLevels)
        rgb.push_back({c[0] * level, c[1] * level, c[2] * level});
    // The engine's array for this thread, until its next call.
    thread_local std::vector<int64_t> last;
    // As the slot belongs to the thread, calls on different threads do not invalidate each other's
    // arrays, but the next call on the same thread does.
    return handOut(last, rgb, count);
  });
}

} // extern "C"
