#include "profiles/BuiltinProfiles.h"

#include "core/Errors.h"
#include "profiles/Profile.h"
#include "science/ColorScience.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace vantor::builtin {

namespace {

// The ink model: each of C, M and Y takes away one third of the spectrum,
// black takes away all of it, multiplicatively (the classic subtractive
// model); the three band transmittances, raised to 1.8 for dot gain, run
// between the paper's reflectance and the darkest black and are seen through
// the D50-adapted sRGB primaries. It is closed-form both ways, so the tables
// of the generic profile invert each other inside the gamut.
constexpr double kPaper = 0.88;     // paper reflectance: L* ≈ 95
constexpr double kDarkest = 0.012;  // four inks at 100 %: L* ≈ 11
constexpr double kGain = 1.8;
constexpr double kToXyz[3][3] = {{0.4360747, 0.3850649, 0.1430804},
                                 {0.2225045, 0.7168786, 0.0606169},
                                 {0.0139322, 0.0971045, 0.7141733}};

void invert3(const double m[3][3], double r[3][3]) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
}

cmsHPROFILE newProfile() {
  cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return h;
}

std::vector<uint8_t> finish(cmsHPROFILE h, const std::string& description) {
  std::vector<uint8_t> bytes;
  try {
    setDescription(h, description);
    setDescription(h, "No copyright, use freely", cmsSigCopyrightTag);
    bytes = saveEngineProfile(h);
  } catch (...) {
    cmsCloseProfile(h);
    throw;
  }
  cmsCloseProfile(h);
  return bytes;
}

} // namespace

void cmykToLab(const double cmyk[4], double lab[3]) {
  const double k = std::clamp(cmyk[3], 0.0, 1.0);
  double rho[3];
  for (int i = 0; i < 3; ++i) {
    const double t = (1.0 - std::clamp(cmyk[i], 0.0, 1.0)) * (1.0 - k);
    rho[i] = kDarkest + (kPaper - kDarkest) * std::pow(t, kGain);
  }
  science::Xyz xyz{0, 0, 0};
  double* out[3] = {&xyz.X, &xyz.Y, &xyz.Z};
  for (int r = 0; r < 3; ++r)
    *out[r] = 100.0 * (kToXyz[r][0] * rho[0] + kToXyz[r][1] * rho[1] + kToXyz[r][2] * rho[2]);
  const science::Lab l = science::xyzToLab(xyz);
  lab[0] = l.L, lab[1] = l.a, lab[2] = l.b;
}

void labToCmyk(const double lab[3], double blackStrength, double cmyk[4]) {
  static const auto inverse = [] {
    std::array<std::array<double, 3>, 3> r{};
    double m[3][3];
    invert3(kToXyz, m);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        r[i][j] = m[i][j];
    return r;
  }();
  const science::Xyz xyz = science::labToXyz({lab[0], lab[1], lab[2]});
  double t[3];
  for (int i = 0; i < 3; ++i) {
    const double rho = (inverse[i][0] * xyz.X + inverse[i][1] * xyz.Y + inverse[i][2] * xyz.Z) / 100.0;
    const double x = std::clamp((rho - kDarkest) / (kPaper - kDarkest), 0.0, 1.0);
    t[i] = std::pow(x, 1.0 / kGain);
  }
  // Grey component replacement: black takes over a share of the grey
  // component, more of it in the shadows.
  const double grey = 1.0 - std::max({t[0], t[1], t[2]});
  const double k = std::min(grey, blackStrength * grey * grey * (3.0 - 2.0 * grey));
  for (int i = 0; i < 3; ++i)
    cmyk[i] = k >= 1.0 ? 0.0 : std::clamp(1.0 - t[i] / (1.0 - k), 0.0, 1.0);
  cmyk[3] = k;
}

std::vector<uint8_t> srgbProfile() {
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, "sRGB IEC61966-2.1");
}

std::vector<uint8_t> labProfile(const std::string& description, int majorVersion) {
  cmsHPROFILE h = majorVersion == 2 ? cmsCreateLab2Profile(nullptr) : cmsCreateLab4Profile(nullptr);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, description);
}

std::vector<uint8_t> xyzProfile(const std::string& description) {
  cmsHPROFILE h = cmsCreateXYZProfile();
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, description);
}

namespace {

int sampleCmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
  const double cmyk[4] = {in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0, in[3] / 65535.0};
  double lab[3];
  cmykToLab(cmyk, lab);
  const cmsCIELab l{lab[0], lab[1], lab[2]};
  cmsFloat2LabEncoded(out, &l);
  return TRUE;
}

int sampleLabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  cmsCIELab l;
  cmsLabEncoded2Float(&l, in);
  const double lab[3] = {l.L, l.a, l.b};
  double cmyk[4];
  labToCmyk(lab, *static_cast<const double*>(cargo), cmyk);
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<cmsUInt16Number>(std::lround(cmyk[i] * 65535.0));
  return TRUE;
}

cmsPipeline* tablePipeline(int inputs, int outputs, int gridPoints, cmsSAMPLER16 sampler, void* cargo) {
  cmsPipeline* p = cmsPipelineAlloc(nullptr, inputs, outputs);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, gridPoints, inputs, outputs, nullptr);
  bool ok = p && clut && cmsStageSampleCLut16bit(clut, sampler, cargo, 0);
  // The lutAtoB / lutBtoA types need curves on both sides of the table.
  ok = ok && cmsPipelineInsertStage(p, cmsAT_END, cmsStageAllocToneCurves(nullptr, inputs, nullptr));
  ok = ok && cmsPipelineInsertStage(p, cmsAT_END, clut);
  if (ok)
    clut = nullptr;
  ok = ok && cmsPipelineInsertStage(p, cmsAT_END, cmsStageAllocToneCurves(nullptr, outputs, nullptr));
  if (clut)
    cmsStageFree(clut);
  if (!ok) {
    if (p)
      cmsPipelineFree(p);
    fail(KV_ERR_MEM_ALLOC);
  }
  return p;
}

} // namespace

std::vector<uint8_t> cmykProfile(const std::string& description, double blackStrength) {
  cmsHPROFILE h = newProfile();
  cmsPipeline* a2b = nullptr;
  cmsPipeline* b2a = nullptr;
  try {
    cmsSetProfileVersion(h, 4.3);
    cmsSetDeviceClass(h, cmsSigOutputClass);
    cmsSetColorSpace(h, cmsSigCmykData);
    cmsSetPCS(h, cmsSigLabData);
    cmsSetHeaderRenderingIntent(h, INTENT_PERCEPTUAL);
    a2b = tablePipeline(4, 3, 11, sampleCmykToLab, nullptr);
    b2a = tablePipeline(3, 4, 33, sampleLabToCmyk, &blackStrength);
    const bool ok = cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ()) && cmsWriteTag(h, cmsSigAToB0Tag, a2b) &&
                    cmsWriteTag(h, cmsSigBToA0Tag, b2a);
    require(ok, KV_ERR_FAILURE);
  } catch (...) {
    if (a2b)
      cmsPipelineFree(a2b);
    if (b2a)
      cmsPipelineFree(b2a);
    cmsCloseProfile(h);
    throw;
  }
  cmsPipelineFree(a2b);
  cmsPipelineFree(b2a);
  return finish(h, description);
}

std::vector<ResourceProfile> resourceProfiles() {
  return {
      {"sRGB-Profile.icc", srgbProfile()},
      {"Korvel Generic Lab Profile.icm", labProfile("Korvel Generic Lab Profile", 4)},
      {"Lab-Profile.icm", labProfile("Lab Profile", 4)},
      {"LabPreview.icc", labProfile("Lab Preview", 2)},
      {"XYZ-Profile.icc", xyzProfile("XYZ Profile")},
      {"VDT Generic CMYK Profile.icc", cmykProfile("VDT Generic CMYK Profile", 0.6)},
      {"CMYK-Profile.icc", cmykProfile("CMYK Profile", 0.6)},
      {"FullInkPreviewProfile.icc", cmykProfile("Full Ink Preview Profile", 0.0)},
  };
}

} // namespace vantor::builtin
