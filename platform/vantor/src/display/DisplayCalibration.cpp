#include "display/DisplayCalibration.h"

#include "core/Errors.h"
#include "profiles/CxfTag.h"
#include "profiles/Profile.h"
#include "science/Adaptation.h"
#include "science/LinearSolve.h"
#include "science/Spectral.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace vantor::display {

namespace {

Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scale(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// XYZ of a chromaticity with Y = 1.
Vec3 unitWhite(double x, double y) { return {x / y, 1.0, (1.0 - x - y) / y}; }
Vec3 unitWhite(const science::Xyz& w) { return {w.X / w.Y, 1.0, w.Z / w.Y}; }

// A local exponent fitted by weighted least squares; fewer terms when the
// samples cannot carry three.
ChannelResponse fitChannel(const std::vector<std::array<double, 3>>& samples) {
  ChannelResponse r;
  std::map<long, int> distinct;
  for (const auto& s : samples)
    distinct[std::lround(s[0] * 4096)]++;
  const int terms = std::min<int>(3, static_cast<int>(distinct.size()));
  if (terms == 0)
    return r;
  double a[9] = {}, b[3] = {};
  for (const auto& [x, e, w] : samples) {
    const double p[3] = {1.0, x, x * x};
    for (int i = 0; i < terms; ++i) {
      b[i] += w * p[i] * e;
      for (int j = 0; j < terms; ++j)
        a[i * terms + j] += w * p[i] * p[j];
    }
  }
  if (!science::solveLinear(a, b, terms, 1e-18))
    return r;
  r.exponent = {b[0], terms > 1 ? b[1] : 0.0, terms > 2 ? b[2] : 0.0};
  return r;
}

// The drive whose amount is `a`, by bisection (the responses rise).
template <typename F>
double invertRising(F&& f, double a) {
  double lo = 0, hi = 1;
  if (a <= f(0.0))
    return 0;
  if (a >= f(1.0))
    return 1;
  for (int i = 0; i < 40; ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) < a ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace

double ChannelResponse::operator()(double x) const {
  if (x <= 0)
    return 0;
  if (x >= 1)
    return 1;
  const double e = std::clamp(exponent[0] + exponent[1] * x + exponent[2] * x * x, 0.2, 8.0);
  return std::pow(x, e);
}

Vec3 PanelModel::xyz(const Vec3& drive) const {
  const Vec3 a{channels[0](drive[0]), channels[1](drive[1]), channels[2](drive[2])};
  return add(black, mul(primaries, a));
}

Vec3 PanelModel::amounts(const Vec3& xyz) const { return mul(toAmounts, sub(xyz, black)); }

std::optional<PanelModel> fitPanel(const std::vector<Reading>& readings, const Vec3& flare) {
  // The mean reading of each full-on or full-off colour.
  auto meanOf = [&](const Vec3& rgb) -> std::optional<Vec3> {
    Vec3 sum{};
    int n = 0;
    for (const auto& r : readings)
      if (r.rgb == rgb) {
        sum = add(sum, r.xyz);
        ++n;
      }
    if (n == 0)
      return std::nullopt;
    return scale(sum, 1.0 / n);
  };
  const auto black = meanOf({0, 0, 0});
  const auto white = meanOf({255, 255, 255});
  const auto red = meanOf({255, 0, 0});
  const auto green = meanOf({0, 255, 0});
  const auto blue = meanOf({0, 0, 255});
  if (!black || !white || !red || !green || !blue)
    return std::nullopt;
  PanelModel m;
  const Vec3 cols[3] = {sub(*red, *black), sub(*green, *black), sub(*blue, *black)};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c)
      m.primaries[i][c] = cols[c][i];
  const auto inv = inverse(m.primaries);
  if (!inv || cols[0][1] <= 0 || cols[1][1] <= 0 || cols[2][1] <= 0)
    return std::nullopt;
  m.toAmounts = *inv;
  // Each reading gives every channel one sample of its response; the local
  // exponent's weight follows its uncertainty for a reading of constant
  // absolute noise.
  std::array<std::vector<std::array<double, 3>>, 3> samples;
  for (const auto& r : readings) {
    const Vec3 a = mul(m.toAmounts, sub(r.xyz, *black));
    for (int c = 0; c < 3; ++c) {
      const double x = r.rgb[c] / 255.0;
      if (x <= 0 || x >= 1 || !(a[c] > 1e-6) || a[c] >= 1)
        continue;
      const double lx = std::log(x);
      const double w = a[c] * lx * a[c] * lx;
      samples[c].push_back({x, std::log(a[c]) / lx, w});
    }
  }
  for (int c = 0; c < 3; ++c)
    m.channels[c] = fitChannel(samples[c]);
  m.black = add(*black, flare);
  return m;
}

Curves linearCurves() {
  Curves c{};
  for (auto& ch : c)
    for (int i = 0; i < 256; ++i)
      ch[i] = static_cast<uint16_t>(i * 257);
  return c;
}

double curveAt(const std::array<uint16_t, 256>& curve, double entry) {
  entry = std::clamp(entry, 0.0, 255.0);
  const int i = std::min(254, static_cast<int>(entry));
  const double f = entry - i;
  return curve[i] + f * (curve[i + 1] - curve[i]);
}

double surroundFactor(double lux, double whiteY) {
  const double ratio = whiteY > 0 ? (lux / M_PI) / whiteY : 0;
  if (ratio >= 0.2)
    return 0.69;
  if (ratio >= 0.01)
    return 0.59;
  return 0.525;
}

namespace {

// The target white's chromaticity as XYZ with Y = 1.
Vec3 targetWhite(const DisplayParams& p, const PanelModel& panel) {
  using namespace science;
  switch (p.whitePointType) {
    case 0:
      if (auto spd = standardIlluminant(p.illuminant + 1))
        return unitWhite(whiteOf(*spd, Observer::Cie1931TwoDegree));
      break;
    case 3:
    case 4:
    case 7:
      return unitWhite(p.whiteYxy[1], p.whiteYxy[2]);
    case 5:
      if (auto spd = daylight(p.daylightKelvin, false))
        return unitWhite(whiteOf(*spd, Observer::Cie1931TwoDegree));
      break;
    case 6:
      if (p.measuredWhite) {
        const Color& c = *p.measuredWhite;
        if (c.space == KV_CS_YXY && c.coords.size() == 3 && c.coords[2] > 0)
          return unitWhite(c.coords[1], c.coords[2]);
        if (c.space == KV_CS_XYZ && c.coords.size() == 3 && c.coords[1] > 0)
          return {c.coords[0] / c.coords[1], 1.0, c.coords[2] / c.coords[1]};
        if (c.space == KV_CS_SPECTRAL) {
          const SpectralRange range{c.start, c.interval, static_cast<int>(c.coords.size())};
          if (rangeOnGrid(range)) {
            const Xyz w = emissiveXyz(c.coords.data(), range, Observer::Cie1931TwoDegree);
            if (w.Y > 0)
              return unitWhite(w);
          }
        }
      }
      break;
    default:
      break;
  }
  const Vec3 w = panel.white();
  return scale(w, 1.0 / w[1]);
}

double baseGamma(const DisplayParams& p) {
  switch (p.gammaType) {
    case 5: return 2.4;
    case 2:
    case 3: return 1.0;
    default: return p.gamma;
  }
}

}  // namespace

double toneTarget(const DisplayParams& p, double t, double whiteY, double blackY, double gamma,
                  const PanelModel& panel) {
  t = clamp01(t);
  switch (p.gammaType) {
    case 1: {
      const auto& [s, offset, slope, breakpoint] = p.customGamma;
      const double top = std::pow(std::max(0.0, s + offset), gamma);
      const double v = t < breakpoint ? slope * t : std::pow(std::max(0.0, s * t + offset), gamma);
      return top > 0 ? clamp01(v / top) : t;
    }
    case 2:
      return t <= 0.04045 ? t / 12.92 : std::pow((t + 0.055) / 1.055, 2.4);
    case 3: {
      // The panel's own response, weighted by the channels' luminance.
      double sum = 0, weight = 0;
      for (int c = 0; c < 3; ++c) {
        sum += panel.primaries[1][c] * panel.channels[c](t);
        weight += panel.primaries[1][c];
      }
      return weight > 0 ? sum / weight : t;
    }
    case 5: {
      // ITU-R BT.1886 over the calibrated black.
      if (whiteY <= blackY || blackY <= 0)
        return std::pow(t, gamma);
      const double lw = std::pow(whiteY, 1.0 / gamma), lb = std::pow(blackY, 1.0 / gamma);
      const double a = std::pow(lw - lb, gamma), b = lb / (lw - lb);
      const double L = a * std::pow(t + b, gamma);
      return clamp01((L - blackY) / (whiteY - blackY));
    }
    default:
      return std::pow(t, gamma);
  }
}

Calibration calibrate(const PanelModel& panel, const DisplayParams& p) {
  Calibration cal;
  const Vec3 w = targetWhite(p, panel);
  // The brightest white of that chromaticity the panel reaches: every
  // channel's amount at most 1.
  const Vec3 u = mul(panel.toAmounts, w);
  const Vec3 k = mul(panel.toAmounts, panel.black);
  double yMax = INFINITY;
  for (int c = 0; c < 3; ++c)
    if (u[c] > 0)
      yMax = std::min(yMax, (1.0 + k[c]) / u[c]);
  if (!std::isfinite(yMax) || yMax <= panel.black[1])
    yMax = panel.white()[1];
  double whiteY = yMax;
  if (p.luminanceType != 2 && p.hitTargetLuminance && p.targetLuminance > 0)
    whiteY = std::min(p.targetLuminance, yMax);
  // The black: a ratio or a luminance asked for, never below the panel's own
  // black (with the flare), raised with light of the target white.
  const double nativeBlack = panel.black[1];
  double blackY = nativeBlack;
  if (p.blackLuminance > 0)
    blackY = p.blackLuminance;
  else if (p.contrastRatio > 0)
    blackY = whiteY / p.contrastRatio;
  blackY = std::clamp(blackY, nativeBlack, std::max(nativeBlack, 0.5 * whiteY));
  const Vec3 blackTarget = add(panel.black, scale(w, blackY - nativeBlack));
  const Vec3 whiteTarget = scale(w, whiteY);

  double gamma = baseGamma(p);
  if (p.useCiecam02 && p.ambientLux >= 0 && (p.gammaType == 0 || p.gammaType == 1 || p.gammaType == 5))
    gamma *= 0.69 / surroundFactor(p.ambientLux, whiteY);
  cal.toneGamma = gamma;

  for (int v = 0; v < 256; ++v) {
    const double T = toneTarget(p, v / 255.0, whiteY, blackY, gamma, panel);
    const Vec3 xyz = add(blackTarget, scale(sub(whiteTarget, blackTarget), T));
    const Vec3 a = panel.amounts(xyz);
    for (int c = 0; c < 3; ++c) {
      const double d = invertRising(panel.channels[c], clamp01(a[c]));
      uint16_t value = static_cast<uint16_t>(std::lround(clamp01(d) * 65535.0));
      if (v > 0)
        value = std::max(value, cal.curves[c][v - 1]);
      cal.curves[c][v] = value;
    }
  }
  const CalibratedDisplay display{panel, cal};
  cal.white = display.xyz({1, 1, 1});
  cal.black = display.xyz({0, 0, 0});
  return cal;
}

Vec3 CalibratedDisplay::xyz(const Vec3& rgb) const {
  Vec3 drive{};
  for (int c = 0; c < 3; ++c)
    drive[c] = curveAt(calibration.curves[c], clamp01(rgb[c]) * 255.0) / 65535.0;
  return panel.xyz(drive);
}

Vec3 CalibratedDisplay::rgbFor(const Vec3& xyz) const {
  const Vec3 a = panel.amounts(xyz);
  Vec3 rgb{};
  for (int c = 0; c < 3; ++c) {
    const auto composed = [&](double x) {
      return panel.channels[c](curveAt(calibration.curves[c], x * 255.0) / 65535.0);
    };
    rgb[c] = invertRising(composed, clamp01(a[c]));
  }
  return rgb;
}

Mat3 adaptationToD50(const Vec3& white, int32_t method) {
  using namespace science;
  Adaptation how = adaptationFromCode(method);
  if (how == Adaptation::None)
    how = Adaptation::Bradford;
  const Xyz from{white[0] / white[1] * 100.0, 100.0, white[2] / white[1] * 100.0};
  Mat3 m{};
  for (int c = 0; c < 3; ++c) {
    Xyz e{c == 0 ? 1.0 : 0.0, c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0};
    const Xyz r = adapt(e, from, kD50White, how);
    m[0][c] = r.X;
    m[1][c] = r.Y;
    m[2][c] = r.Z;
  }
  return m;
}

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xff));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v >> 16));
  put16(out, static_cast<uint16_t>(v & 0xffff));
}

struct ContextDeleter {
  void operator()(void* c) const { cmsDeleteContext(static_cast<cmsContext>(c)); }
};
struct CurveDeleter {
  void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using CurvePtr = std::unique_ptr<cmsToneCurve, CurveDeleter>;

constexpr int kTrcEntries = 4096;
constexpr int kGrid = 17;
// XYZ in the 16-bit PCS encoding of the tables: 1.0 is 0x8000.
constexpr double kXyzEncoding = 32768.0;

bool writeRaw(cmsHPROFILE h, uint32_t tag, const std::vector<uint8_t>& bytes) {
  return cmsWriteRawTag(h, static_cast<cmsTagSignature>(tag), bytes.data(),
                        static_cast<cmsUInt32Number>(bytes.size()));
}

std::vector<uint8_t> mmodBytes(const std::array<uint32_t, 4>& mmod) {
  std::vector<uint8_t> out;
  put32(out, 0x6D6D6F64);  // 'mmod'
  put32(out, 0);
  for (uint32_t v : mmod)
    put32(out, v);
  out.resize(40, 0);
  return out;
}

// Stages that own their curves once built.
cmsStage* curvesStage(cmsContext ctx, const std::array<std::vector<uint16_t>, 3>& tables) {
  CurvePtr curves[3];
  for (int c = 0; c < 3; ++c) {
    curves[c].reset(cmsBuildTabulatedToneCurve16(ctx, static_cast<cmsUInt32Number>(tables[c].size()),
                                                  tables[c].data()));
    if (!curves[c])
      return nullptr;
  }
  cmsToneCurve* raw[3] = {curves[0].get(), curves[1].get(), curves[2].get()};
  return cmsStageAllocToneCurves(ctx, 3, raw);
}

std::vector<uint16_t> identityTable() { return {0, 65535}; }

// The lightness of a linear share, 0..1 for L* 0..100: even steps of it are
// even steps to the eye, down to the black.
double lightnessOf(double share) {
  constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
  share = clamp01(share);
  return share <= e ? k * share / 100.0 : 1.16 * std::cbrt(share) - 0.16;
}
double shareOf(double lightness) {
  constexpr double k = 24389.0 / 27.0;
  const double f = (clamp01(lightness) + 0.16) / 1.16;
  return f > 6.0 / 29.0 ? f * f * f : 100.0 * clamp01(lightness) / k;
}

// Writes the stages in order as one pipeline; the stages are freed either way.
bool writePipeline(cmsHPROFILE h, cmsTagSignature tag, std::vector<cmsStage*> stages) {
  cmsContext ctx = cmsGetProfileContextID(h);
  cmsPipeline* lut = cmsPipelineAlloc(ctx, 3, 3);
  bool ok = lut != nullptr;
  for (cmsStage*& s : stages) {
    ok = ok && s && cmsPipelineInsertStage(lut, cmsAT_END, s);
    if (ok)
      s = nullptr;
  }
  for (cmsStage* s : stages)
    if (s)
      cmsStageFree(s);
  ok = ok && cmsWriteTag(h, tag, lut);
  if (lut)
    cmsPipelineFree(lut);
  return ok;
}

}  // namespace

std::vector<uint8_t> vcgtTableBytes(const Curves& curves) {
  std::vector<uint8_t> out;
  out.reserve(18 + 3 * 256 * 2);
  put32(out, 0x76636774);  // 'vcgt'
  put32(out, 0);
  put32(out, 0);  // table
  put16(out, 3);
  put16(out, 256);
  put16(out, 2);
  for (const auto& ch : curves)
    for (uint16_t v : ch)
      put16(out, v);
  return out;
}

std::vector<uint8_t> displayProfileBytes(const CalibratedDisplay& display, const DisplayParams& params,
                                         const std::string& description, const std::string& cxf) {
  const PanelModel& panel = display.panel;
  const Calibration& cal = display.calibration;
  // XYZ = M (k + a(x)): the black as amounts of the channels, so that each
  // channel's curve holds its share of the black and the matrix holds none.
  const Vec3 k = mul(panel.toAmounts, panel.black);
  const double whiteY = cal.white[1];
  require(whiteY > 0 && std::isfinite(whiteY), KV_ERR_TARGET_INVALID_DATA);
  const Mat3 chad = adaptationToD50(cal.white, params.chromaticAdaptation);

  std::array<double, 3> top{};
  for (int c = 0; c < 3; ++c) {
    top[c] = k[c] + panel.channels[c](cal.curves[c][255] / 65535.0);
    require(top[c] > 0, KV_ERR_TARGET_INVALID_DATA);
  }
  // Relative colorimetry adapted to D50: columns of the calibrated primaries.
  Mat3 columns{};
  for (int c = 0; c < 3; ++c) {
    Vec3 col{panel.primaries[0][c] * top[c] / whiteY, panel.primaries[1][c] * top[c] / whiteY,
             panel.primaries[2][c] * top[c] / whiteY};
    col = mul(chad, col);
    for (int i = 0; i < 3; ++i)
      columns[i][c] = col[i];
  }
  // The curves of the display through its video-card curves, 0..1 of each
  // channel's full share.
  std::array<std::vector<uint16_t>, 3> trc;
  std::array<std::vector<double>, 3> trcValue;
  for (int c = 0; c < 3; ++c) {
    trc[c].resize(kTrcEntries);
    trcValue[c].resize(kTrcEntries);
    for (int i = 0; i < kTrcEntries; ++i) {
      const double x = i / double(kTrcEntries - 1);
      const double a = panel.channels[c](curveAt(cal.curves[c], x * 255.0) / 65535.0);
      const double v = clamp01((k[c] + a) / top[c]);
      trcValue[c][i] = v;
      trc[c][i] = static_cast<uint16_t>(std::lround(v * 65535.0));
    }
  }

  std::unique_ptr<void, ContextDeleter> ctxOwner(cmsCreateContext(nullptr, nullptr));
  require(ctxOwner != nullptr, KV_ERR_MEM_ALLOC);
  cmsContext ctx = static_cast<cmsContext>(ctxOwner.get());
  cmsHPROFILE h = cmsCreateProfilePlaceholder(ctx);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  // Version 5 is written as 4: LittleCMS writes no version 5 profiles.
  cmsSetProfileVersion(h, params.profileVersion == 2 ? 2.4 : 4.3);
  cmsSetDeviceClass(h, cmsSigDisplayClass);
  cmsSetColorSpace(h, cmsSigRgbData);
  cmsSetPCS(h, cmsSigXYZData);
  cmsSetHeaderRenderingIntent(h, INTENT_PERCEPTUAL);

  // Version 4 puts the PCS illuminant in 'wtpt' and the display's own white
  // in 'chad' (the adaptation that takes it to D50); version 2 keeps the
  // display's white there, as that version's readers expect.
  const cmsCIEXYZ wtpt = params.profileVersion == 2 ? cmsCIEXYZ{cal.white[0] / whiteY, 1.0, cal.white[2] / whiteY}
                                                    : *cmsD50_XYZ();
  const cmsCIEXYZ lumi{cal.white[0], cal.white[1], cal.white[2]};
  double chadNumbers[9];
  for (int i = 0; i < 9; ++i)
    chadNumbers[i] = chad[i / 3][i % 3];
  bool ok = true;
  try {
    setDescription(h, description);
    setDescription(h, kEngineCopyright, cmsSigCopyrightTag);
  } catch (const Error&) {
    ok = false;
  }
  ok = ok && cmsWriteTag(h, cmsSigMediaWhitePointTag, &wtpt) && cmsWriteTag(h, cmsSigLuminanceTag, &lumi) &&
            cmsWriteTag(h, cmsSigChromaticAdaptationTag, chadNumbers);

  const bool matrix = params.profileType != 0;
  const bool table = params.profileType != 1;
  if (ok && matrix) {
    const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature trcTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    for (int c = 0; c < 3 && ok; ++c) {
      const cmsCIEXYZ col{columns[0][c], columns[1][c], columns[2][c]};
      CurvePtr curve(cmsBuildTabulatedToneCurve16(ctx, kTrcEntries, trc[c].data()));
      ok = curve && cmsWriteTag(h, colorants[c], &col) && cmsWriteTag(h, trcTags[c], curve.get());
    }
  }
  if (ok && table) {
    // A2B0: the curves, then the colorant matrix as a table (exact for the
    // additive display).
    std::vector<cmsUInt16Number> forward(kGrid * kGrid * kGrid * 3);
    for (int r = 0, n = 0; r < kGrid; ++r)
      for (int g = 0; g < kGrid; ++g)
        for (int b = 0; b < kGrid; ++b) {
          const Vec3 v{r / double(kGrid - 1), g / double(kGrid - 1), b / double(kGrid - 1)};
          const Vec3 xyz = mul(columns, v);
          for (int i = 0; i < 3; ++i)
            forward[n++] = static_cast<cmsUInt16Number>(std::clamp(std::lround(xyz[i] * kXyzEncoding), 0L, 65535L));
        }
    ok = writePipeline(h, cmsSigAToB0Tag,
                       {curvesStage(ctx, trc), cmsStageAllocCLut16bit(ctx, kGrid, 3, 3, forward.data()),
                        curvesStage(ctx, {identityTable(), identityTable(), identityTable()})});
    // B2A0: the exact inverse of the A2B0, with no table of nodes between
    // the PCS and the shares: a grid over the PCS cube has most of its
    // cells across the gamut's surface and all the dark colours in its
    // first cell, and blends nodes clipped to the gamut with nodes inside.
    // The inverse matrix takes the PCS to the channels' linear shares (the
    // PCS white to (1, 1, 1), the greys to equal shares); a colour beyond
    // the gamut is clipped share by share. The shares are then carried in
    // lightness steps, even to the eye down to the black, through an
    // identity table (white on its far corner, greys on its diagonal), and
    // the last curves turn lightness into the device values.
    const auto toShares = inverse(columns);
    ok = ok && toShares.has_value();
    if (ok) {
      // The PCS arrives as 0..1 of its 16-bit XYZ encoding.
      const double f = 65535.0 / kXyzEncoding;
      double matrixNumbers[9];
      for (int i = 0; i < 9; ++i)
        matrixNumbers[i] = (*toShares)[i / 3][i % 3] * f;
      std::array<std::vector<uint16_t>, 3> toLightness, toDevice;
      for (int c = 0; c < 3; ++c) {
        toLightness[c].resize(kTrcEntries);
        toDevice[c].resize(kTrcEntries);
        for (int i = 0; i < kTrcEntries; ++i)
          toLightness[c][i] =
              static_cast<uint16_t>(std::lround(lightnessOf(i / double(kTrcEntries - 1)) * 65535.0));
        // The curve's inverse by its own samples, rising.
        const auto& values = trcValue[c];
        size_t j = 0;
        for (int i = 0; i < kTrcEntries; ++i) {
          const double target = shareOf(i / double(kTrcEntries - 1));
          while (j + 1 < values.size() && values[j + 1] < target)
            ++j;
          double x;
          if (target <= values.front())
            x = 0;
          else if (j + 1 >= values.size())
            x = 1;
          else {
            const double span = values[j + 1] - values[j];
            x = (j + (span > 0 ? std::clamp((target - values[j]) / span, 0.0, 1.0) : 0.0)) / double(kTrcEntries - 1);
          }
          toDevice[c][i] = static_cast<uint16_t>(std::lround(clamp01(x) * 65535.0));
        }
      }
      const cmsUInt16Number identityNodes[8 * 3] = {0,     0,     0,     0,     0,     65535, 0,     65535,
                                                    0,     0,     65535, 65535, 65535, 0,     0,     65535,
                                                    0,     65535, 65535, 65535, 0,     65535, 65535, 65535};
      // Version 2 (lut16) starts with the matrix; version 4 (lutBtoA) has
      // curves before it, here the identity.
      std::vector<cmsStage*> stages;
      if (params.profileVersion != 2)
        stages.push_back(curvesStage(ctx, {identityTable(), identityTable(), identityTable()}));
      stages.push_back(cmsStageAllocMatrix(ctx, 3, 3, matrixNumbers, nullptr));
      stages.push_back(curvesStage(ctx, toLightness));
      stages.push_back(cmsStageAllocCLut16bit(ctx, 2, 3, 3, identityNodes));
      stages.push_back(curvesStage(ctx, toDevice));
      ok = writePipeline(h, cmsSigBToA0Tag, stages);
    }
  }
  // The video card's curves; linear for a display calibrated in hardware,
  // whose own curves travel in the private tag.
  ok = ok && writeRaw(h, cmsSigVcgtTag, vcgtTableBytes(params.applyLinearVideoLuts ? linearCurves() : cal.curves));
  if (ok && params.applyLinearVideoLuts)
    ok = writeRaw(h, kLutCurvesTag, vcgtTableBytes(cal.curves));
  ok = ok && writeMetaDictionary(h, params.dictTag);
  if (ok && params.writeMmodTag)
    ok = writeRaw(h, 0x6D6D6F64, mmodBytes(params.mmod));
  if (ok && !cxf.empty()) {
    auto lock = lcmsLock();
    try {
      writeCxfTag(h, cxf);
    } catch (const Error&) {
      ok = false;
    }
  }
  std::vector<uint8_t> bytes;
  if (ok) {
    try {
      bytes = saveEngineProfile(h);
    } catch (const Error&) {
      ok = false;
    }
  }
  cmsCloseProfile(h);
  require(ok, KV_ERR_FAILURE);
  // Read back: it must open.
  cmsHPROFILE back = cmsOpenProfileFromMemTHR(ctx, bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  require(back != nullptr, KV_ERR_FAILURE);
  cmsCloseProfile(back);
  return bytes;
}

} // namespace vantor::display
