#include "creator/ProfileBuilder.h"

#include "VantorPrinting.h"
#include "core/Files.h"
#include "creator/CorrectionField.h"
#include "creator/Parallel.h"
#include "gamut/GamutBoundary.h"
#include "profiles/CxfTag.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <unistd.h>
#include <system_error>
#include <thread>
#include <utility>

namespace vantor::creator {

using science::Xyz;

Lab toMediaRelative(const Lab& absolute, const Xyz& white) {
  const Xyz xyz = science::labToXyz(absolute);
  const Xyz d50 = science::kD50White;
  return science::xyzToLab({xyz.X * d50.X / white.X, xyz.Y * d50.Y / white.Y, xyz.Z * d50.Z / white.Z});
}

double settingFactor(double setting) { return std::exp2((std::clamp(setting, 0.0, 100.0) - 50) / 50); }

namespace {

bool isBlank(const Sample& s) { return s.device[0] + s.device[1] + s.device[2] + s.device[3] < 0.005; }

} // namespace

std::vector<Sample> medianSmoothed(const std::vector<Sample>& samples, double percent, ModelSpace space) {
  if (space == ModelSpace::Density && percent > 0) {
    std::vector<Sample> densities = samples;
    for (Sample& s : densities)
      s.lab = densitiesOf(s.lab);
    const std::vector<Sample> smoothed = medianSmoothed(densities, percent);
    std::vector<Sample> out = samples;
    for (size_t i = 0; i < out.size(); ++i)
      if (smoothed[i].lab.L != densities[i].lab.L || smoothed[i].lab.a != densities[i].lab.a ||
          smoothed[i].lab.b != densities[i].lab.b)
        out[i].lab = labOfDensities(smoothed[i].lab);
    return out;
  }
  constexpr size_t kNeighbours = 16;
  constexpr double kReach = 0.4;  // farther patches say nothing about this one
  // The neighbours' local slope is a mean and four slopes: from fewer than
  // twice as many neighbours it follows them exactly and carries their
  // curvature over to this patch as if it were a stray reading (a sparse
  // chart's solids and corners), so such a patch keeps its reading.
  constexpr size_t kFewest = 10;
  const double w = std::clamp(percent, 0.0, 100.0) / 100;
  std::vector<Sample> out = samples;
  if (w <= 0)
    return out;
  std::vector<std::pair<double, size_t>> near;
  for (size_t i = 0; i < samples.size(); ++i) {
    const Sample& me = samples[i];
    if (isBlank(me))
      continue;
    near.clear();
    for (size_t j = 0; j < samples.size(); ++j) {
      if (j == i)
        continue;
      double d2 = 0;
      for (int c = 0; c < 4; ++c)
        d2 += (me.device[c] - samples[j].device[c]) * (me.device[c] - samples[j].device[c]);
      if (d2 <= kReach * kReach)
        near.emplace_back(d2, j);
    }
    if (near.size() < kFewest)
      continue;
    const size_t k = std::min(kNeighbours, near.size());
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(k), near.end());
    // The neighbours' local slope (Lab per ink, least squares about their
    // mean, a little ridge for inks they do not vary) carries each
    // neighbour's reading over to this patch's inks.
    double mean[4] = {0, 0, 0, 0}, meanLab[3] = {0, 0, 0};
    for (size_t n = 0; n < k; ++n) {
      const Sample& o = samples[near[n].second];
      for (int c = 0; c < 4; ++c)
        mean[c] += o.device[c] / static_cast<double>(k);
      meanLab[0] += o.lab.L / static_cast<double>(k);
      meanLab[1] += o.lab.a / static_cast<double>(k);
      meanLab[2] += o.lab.b / static_cast<double>(k);
    }
    double a[4][4] = {}, rhs[4][3] = {};
    for (size_t n = 0; n < k; ++n) {
      const Sample& o = samples[near[n].second];
      double x[4];
      for (int c = 0; c < 4; ++c)
        x[c] = o.device[c] - mean[c];
      const double y[3] = {o.lab.L - meanLab[0], o.lab.a - meanLab[1], o.lab.b - meanLab[2]};
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
          a[r][c] += x[r] * x[c];
        for (int c = 0; c < 3; ++c)
          rhs[r][c] += x[r] * y[c];
      }
    }
    for (int r = 0; r < 4; ++r)
      a[r][r] += 1e-4;
    for (int col = 0; col < 4; ++col) {  // Gauss-Jordan; the matrix is positive definite
      const double pivot = a[col][col];
      for (int c = 0; c < 4; ++c)
        a[col][c] /= pivot;
      for (int c = 0; c < 3; ++c)
        rhs[col][c] /= pivot;
      for (int r = 0; r < 4; ++r) {
        if (r == col)
          continue;
        const double f = a[r][col];
        for (int c = 0; c < 4; ++c)
          a[r][c] -= f * a[col][c];
        for (int c = 0; c < 3; ++c)
          rhs[r][c] -= f * rhs[col][c];
      }
    }
    std::array<std::vector<double>, 3> values;
    values[0].push_back(me.lab.L);
    values[1].push_back(me.lab.a);
    values[2].push_back(me.lab.b);
    for (size_t n = 0; n < k; ++n) {
      const Sample& o = samples[near[n].second];
      const double v[3] = {o.lab.L, o.lab.a, o.lab.b};
      for (int ch = 0; ch < 3; ++ch) {
        double moved = v[ch];
        for (int c = 0; c < 4; ++c)
          moved += rhs[c][ch] * (me.device[c] - o.device[c]);
        values[ch].push_back(moved);
      }
    }
    double median[3];
    for (int c = 0; c < 3; ++c) {
      auto mid = values[c].begin() + static_cast<std::ptrdiff_t>(values[c].size() / 2);
      std::nth_element(values[c].begin(), mid, values[c].end());
      median[c] = *mid;
    }
    const Lab& raw = me.lab;
    out[i].lab = {raw.L + w * (median[0] - raw.L), raw.a + w * (median[1] - raw.a), raw.b + w * (median[2] - raw.b)};
  }
  return out;
}

Lab neutralizedGray(const Lab& lab, double percent) {
  constexpr double kNeutralChroma = 8;  // chroma of half the pull's reach
  const double w = std::clamp(percent, 0.0, 100.0) / 100;
  if (w <= 0)
    return lab;
  Lab out = lab;
  const double c = std::hypot(out.a, out.b);
  const double keep = 1 - w * std::exp(-0.5 * (c / kNeutralChroma) * (c / kNeutralChroma));
  out.a *= keep;
  out.b *= keep;
  return out;
}

void neutralizeGrays(std::vector<Sample>& samples, double percent) {
  if (std::clamp(percent, 0.0, 100.0) <= 0)
    return;
  for (Sample& smp : samples)
    smp.lab = neutralizedGray(smp.lab, percent);
}

namespace {

void check(const BuildContext& c) {
  if (c.cancelled && c.cancelled->load())
    throw Cancelled{};
}

void report(const BuildContext& c, double f) {
  check(c);
  if (c.progress)
    c.progress(std::clamp(f, 0.0, 1.0));
}

// The end of a build whose file is written: a stop that comes now is too
// late to take the profile back, so it is not looked at.
void finish(const BuildContext& c) {
  if (c.progress)
    c.progress(1.0);
}

void encodeLab(const Lab& lab, int version, uint16_t out[3]) {
  cmsCIELab l{std::clamp(lab.L, 0.0, 100.0), std::clamp(lab.a, -128.0, 127.0), std::clamp(lab.b, -128.0, 127.0)};
  if (version == 2)
    cmsFloat2LabEncodedV2(out, &l);
  else
    cmsFloat2LabEncoded(out, &l);
}

Lab decodeLab(const uint16_t in[3], int version) {
  cmsCIELab l;
  if (version == 2)
    cmsLabEncoded2FloatV2(&l, in);
  else
    cmsLabEncoded2Float(&l, in);
  return {l.L, l.a, l.b};
}

uint16_t encodeUnit(double v) {
  return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0));
}

std::string number(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
  return std::string(buf, r.ptr);
}

std::string baseName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name.empty() ? "Printer profile" : name;
}

// Everything a printer profile file holds.
struct ProfileContent {
  int version = 4;
  Xyz white{};  // media white, Y = 100 for the perfect diffuser
  std::string description;
  std::vector<std::vector<uint16_t>> shapers;  // per channel: device -> A2B grid coordinates
  int aToBGrid = 17;
  std::vector<uint16_t> aToB;  // CMYK grid (C slowest) -> encoded Lab
  int bToAGrid = 33;
  std::array<std::vector<uint16_t>, 3> bToA;  // per intent: Lab grid -> CMYK
  std::string target;  // measurement data (CGATS), may be empty
  int tableBits = 16;
  bool rgb = false;  // device space RGB (3 channels) instead of CMYK
  int inks = 4;      // CMYK and 0 to 4 extra inks
  // The colorant table of a profile of extra inks: each ink's name and
  // solid (media-relative).
  std::vector<std::pair<std::string, Lab>> colorants;
  std::optional<std::string> cxf;
  std::vector<std::pair<std::string, std::string>> metadata;
  std::optional<std::array<double, 9>> chad;
  bool transparency = false;  // device attribute of film profiles
  int threads = 1;  // for the gamut tag's work
  int channels() const { return rgb ? 3 : inks; }
  cmsColorSpaceSignature space() const {
    if (rgb)
      return cmsSigRgbData;
    switch (inks) {
      case 5: return cmsSig5colorData;
      case 6: return cmsSig6colorData;
      case 7: return cmsSig7colorData;
      case 8: return cmsSig8colorData;
      default: return cmsSigCmykData;
    }
  }
  // LittleCMS's double format of the device space.
  cmsUInt32Number deviceFormat() const {
    if (rgb)
      return TYPE_RGB_DBL;
    if (inks == 4)
      return TYPE_CMYK_DBL;
    return FLOAT_SH(1) | COLORSPACE_SH(static_cast<cmsUInt32Number>(PT_MCH5 + inks - 5)) |
           CHANNELS_SH(static_cast<cmsUInt32Number>(inks)) | BYTES_SH(0);
  }
  // 8-bit tables hold L*a*b* in the one 8-bit encoding, whatever the version.
  int labEncoding() const { return tableBits == 8 ? 4 : version; }
};

struct ContextDeleter {
  void operator()(void* c) const { cmsDeleteContext(static_cast<cmsContext>(c)); }
};

bool setText(cmsHPROFILE h, cmsTagSignature tag, const std::string& text) {
  cmsMLU* mlu = cmsMLUalloc(cmsGetProfileContextID(h), 1);
  if (!mlu)
    return false;
  const bool ok = cmsMLUsetASCII(mlu, "en", "US", text.c_str()) && cmsWriteTag(h, tag, mlu);
  cmsMLUfree(mlu);
  return ok;
}

cmsStage* curves(cmsContext ctx, int n, const std::vector<uint16_t>* tables, bool eightBit) {
  // 8-bit tables take tabulated curves only; two entries make the identity.
  static const uint16_t identity[2] = {0, 65535};
  std::vector<cmsToneCurve*> list(static_cast<size_t>(n), nullptr);
  bool ok = true;
  for (int i = 0; i < n; ++i) {
    list[i] = tables     ? cmsBuildTabulatedToneCurve16(ctx, static_cast<cmsUInt32Number>(tables[i].size()), tables[i].data())
              : eightBit ? cmsBuildTabulatedToneCurve16(ctx, 2, identity)
                         : cmsBuildGamma(ctx, 1.0);
    ok = ok && list[i];
  }
  cmsStage* stage = ok ? cmsStageAllocToneCurves(ctx, static_cast<cmsUInt32Number>(n), list.data()) : nullptr;
  for (cmsToneCurve* c : list)
    if (c)
      cmsFreeToneCurve(c);
  return stage;
}

bool writeLut(cmsHPROFILE h, cmsTagSignature tag, int in, int out, int grid,
              const std::vector<uint16_t>& table, const std::vector<uint16_t>* inputCurves, bool eightBit) {
  cmsContext ctx = cmsGetProfileContextID(h);
  cmsPipeline* lut = cmsPipelineAlloc(ctx, static_cast<cmsUInt32Number>(in), static_cast<cmsUInt32Number>(out));
  if (!lut)
    return false;
  cmsPipelineSetSaveAs8bitsFlag(lut, eightBit);
  cmsStage* a = curves(ctx, in, inputCurves, eightBit);
  cmsStage* clut = cmsStageAllocCLut16bit(ctx, static_cast<cmsUInt32Number>(grid), static_cast<cmsUInt32Number>(in),
                                          static_cast<cmsUInt32Number>(out), table.data());
  cmsStage* b = curves(ctx, out, nullptr, eightBit);
  bool ok = a && clut && b;
  if (ok) {
    ok = cmsPipelineInsertStage(lut, cmsAT_END, a) && cmsPipelineInsertStage(lut, cmsAT_END, clut) &&
         cmsPipelineInsertStage(lut, cmsAT_END, b);
    a = clut = b = nullptr;
  }
  for (cmsStage* s : {a, clut, b})
    if (s)
      cmsStageFree(s);
  ok = ok && cmsWriteTag(h, tag, lut);
  cmsPipelineFree(lut);
  return ok;
}

uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at) {
  return at + 4 <= b.size() ? (uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3])
                            : 0;
}

// A tag's offset and size from a profile file's tag table; {0, 0} when the
// tag is not listed.
std::pair<size_t, size_t> tagEntry(const std::vector<uint8_t>& b, cmsTagSignature signature) {
  const uint32_t count = bigEndian(b, 128);
  for (uint32_t i = 0; i < count && 132 + 12 * (size_t(i) + 1) <= b.size(); ++i) {
    const size_t entry = 132 + 12 * size_t(i);
    if (bigEndian(b, entry) == static_cast<uint32_t>(signature))
      return {bigEndian(b, entry + 4), bigEndian(b, entry + 8)};
  }
  return {0, 0};
}

// An empty printer profile: its header.
cmsHPROFILE newPrinterProfile(cmsContext ctx, const ProfileContent& c) {
  cmsHPROFILE h = cmsCreateProfilePlaceholder(ctx);
  if (!h)
    return nullptr;
  cmsSetProfileVersion(h, c.version == 2 ? 2.4 : 4.3);
  cmsSetDeviceClass(h, cmsSigOutputClass);
  cmsSetColorSpace(h, c.space());
  cmsSetPCS(h, cmsSigLabData);
  cmsSetHeaderRenderingIntent(h, INTENT_PERCEPTUAL);
  if (c.transparency)
    cmsSetHeaderAttributes(h, cmsTransparency);
  return h;
}

// One table of the profile, with the tags that hold it, and the bytes
// LittleCMS writes for it once made.
struct LutTag {
  std::vector<cmsTagSignature> tags;
  int in = 0, out = 0, grid = 0;
  const std::vector<uint16_t>* table = nullptr;
  const std::vector<uint16_t>* curves = nullptr;
  std::vector<uint8_t> bytes;
};

// The A2B table of a printer profile, which its three A2B tags hold. It
// reads nothing of the B2A tables, which may still be being solved.
LutTag aToBLut(const ProfileContent& c) {
  const std::vector<uint16_t>* shapers = c.shapers.empty() ? nullptr : c.shapers.data();
  return {{cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag}, c.channels(), 3, c.aToBGrid, &c.aToB, shapers, {}};
}

// The tables of a printer profile, each once: the three A2B tags hold one
// table, the saturation B2A the perceptual one unless it differs.
std::vector<LutTag> lutTags(const ProfileContent& c) {
  const int n = c.channels();
  std::vector<LutTag> luts;
  luts.push_back(aToBLut(c));
  luts.push_back({{cmsSigBToA0Tag}, 3, n, c.bToAGrid, &c.bToA[0], nullptr, {}});
  luts.push_back({{cmsSigBToA1Tag}, 3, n, c.bToAGrid, &c.bToA[1], nullptr, {}});
  if (c.bToA[2] == c.bToA[0])
    luts[1].tags.push_back(cmsSigBToA2Tag);
  else
    luts.push_back({{cmsSigBToA2Tag}, 3, n, c.bToAGrid, &c.bToA[2], nullptr, {}});
  return luts;
}

// The bytes LittleCMS writes for one table tag (type, data, no padding),
// made in a context and profile of its own so that tables can be made at
// once; empty on failure.
std::vector<uint8_t> lutTagBytes(const ProfileContent& c, const LutTag& lut) {
  std::unique_ptr<void, ContextDeleter> ctx(cmsCreateContext(nullptr, nullptr));
  if (!ctx)
    return {};
  cmsHPROFILE h = newPrinterProfile(static_cast<cmsContext>(ctx.get()), c);
  if (!h)
    return {};
  const cmsTagSignature tag = lut.tags.front();
  std::vector<uint8_t> file;
  if (writeLut(h, tag, lut.in, lut.out, lut.grid, *lut.table, lut.curves, c.tableBits == 8))
    file = serializeProfile(h);
  cmsCloseProfile(h);
  const auto [at, size] = tagEntry(file, tag);
  if (at == 0 || size == 0 || at + size > file.size())
    return {};
  return std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at),
                              file.begin() + static_cast<std::ptrdiff_t>(at + size));
}

// The tags of a printer profile up to its gamut tag, in the file's order.
// The tables go in as LittleCMS's own objects when `luts` is null, else as
// the bytes made for them.
bool writeTagsBeforeGamut(cmsHPROFILE h, const ProfileContent& c, const std::vector<LutTag>* luts) {
  const cmsCIEXYZ white{c.white.X / 100, c.white.Y / 100, c.white.Z / 100};
  bool ok = setText(h, cmsSigProfileDescriptionTag, c.description) &&
            setText(h, cmsSigCopyrightTag, kEngineCopyright) &&
            cmsWriteTag(h, cmsSigMediaWhitePointTag, &white);
  const cmsTagSignature aToB[] = {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag};
  const cmsTagSignature bToA[] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
  const int n = c.channels();
  auto writeRaw = [luts, h](cmsTagSignature tag) {
    for (const LutTag& lut : *luts)
      if (std::find(lut.tags.begin(), lut.tags.end(), tag) != lut.tags.end())
        return !lut.bytes.empty() &&
               cmsWriteRawTag(h, tag, lut.bytes.data(), static_cast<cmsUInt32Number>(lut.bytes.size()));
    return false;
  };
  for (int i = 0; i < 3 && ok; ++i)
    ok = luts ? writeRaw(aToB[i]) && writeRaw(bToA[i])
              : writeLut(h, aToB[i], n, 3, c.aToBGrid, c.aToB, c.shapers.empty() ? nullptr : c.shapers.data(),
                         c.tableBits == 8) &&
                    writeLut(h, bToA[i], 3, n, c.bToAGrid, c.bToA[i], nullptr, c.tableBits == 8);
  if (ok && !c.target.empty())
    ok = setText(h, cmsSigCharTargetTag, c.target);
  if (ok && c.chad) {
    // The tag's nine numbers, row by row (LittleCMS's 3 x 3 matrix layout).
    const std::array<double, 9> m = *c.chad;
    ok = cmsWriteTag(h, cmsSigChromaticAdaptationTag, m.data());
  }
  ok = ok && writeMetaDictionary(h, c.metadata);
  if (ok && !c.colorants.empty()) {
    std::vector<std::pair<std::string, std::array<double, 3>>> table;
    for (const auto& [name, solid] : c.colorants)
      table.push_back({name, {solid.L, solid.a, solid.b}});
    ok = writeColorantTable(h, table);
  }
  return ok;
}

struct ProfileCloser {
  void operator()(void* h) const { cmsCloseProfile(static_cast<cmsHPROFILE>(h)); }
};

// What of a printer profile needs only its A2B table: the gamut tag, which
// is judged through LittleCMS's reading of the colorimetric A2B table (the
// direction the device's gamut is measured in), and the table's bytes. A
// build makes them while its B2A tables are solved, and a stop of the build
// stops them at their next share of work.
struct EarlyTags {
  std::unique_ptr<void, ContextDeleter> ctx;
  std::unique_ptr<void, ProfileCloser> gamut;  // holds the gamut tag, in ctx
  std::vector<uint8_t> aToBBytes;
  bool made() const { return gamut && !aToBBytes.empty(); }
};

EarlyTags earlyTags(const ProfileContent& c, int threads, const std::atomic<bool>* cancelled = nullptr) {
  EarlyTags e;
  e.ctx.reset(cmsCreateContext(nullptr, nullptr));
  if (!e.ctx)
    return e;
  const cmsContext ctx = static_cast<cmsContext>(e.ctx.get());
  e.gamut.reset(newPrinterProfile(ctx, c));
  const LutTag aToB = aToBLut(c);
  if (!e.gamut ||
      !writeLut(static_cast<cmsHPROFILE>(e.gamut.get()), cmsSigAToB1Tag, aToB.in, aToB.out, aToB.grid, *aToB.table,
                aToB.curves, c.tableBits == 8) ||
      !writeGamutTag(static_cast<cmsHPROFILE>(e.gamut.get()), c.tableBits == 8, threads, cancelled) ||
      (cancelled && cancelled->load())) {
    e.gamut.reset();
    return e;
  }
  e.aToBBytes = lutTagBytes(c, aToB);
  return e;
}

// The ICC file of a printer profile, creator "kvcm"; empty on failure.
// `early` is what was made of it before its B2A tables, if anything.
std::vector<uint8_t> iccBytes(const ProfileContent& c, EarlyTags early = {}) {
  if (!early.made())
    early = earlyTags(c, c.threads);
  if (!early.made())
    return {};
  const cmsContext ctx = static_cast<cmsContext>(early.ctx.get());
  // The tables are most of the file, and LittleCMS writes them one number
  // at a time, in two passes over the whole profile: the saved profile takes
  // each table's bytes, made once and on the build's threads, which its own
  // save then copies. The bytes are LittleCMS's own.
  std::vector<LutTag> luts = lutTags(c);
  luts.front().bytes = std::move(early.aToBBytes);
  parallelFor(luts.size() - 1, c.threads, [&](size_t i) { luts[i + 1].bytes = lutTagBytes(c, luts[i + 1]); });
  cmsHPROFILE h = newPrinterProfile(ctx, c);
  bool ok = h && writeTagsBeforeGamut(h, c, &luts);
  if (ok) {
    const void* gamut = cmsReadTag(static_cast<cmsHPROFILE>(early.gamut.get()), cmsSigGamutTag);
    ok = gamut && cmsWriteTag(h, cmsSigGamutTag, gamut);
  }
  if (!h)
    return {};
  if (ok && c.cxf) {
    auto lock = lcmsLock();
    try {
      writeCxfTag(h, *c.cxf);
    } catch (const Error&) {
      ok = false;
    }
  }
  std::vector<uint8_t> bytes;
  if (ok)
    bytes = serializeProfile(h);
  ok = ok && bytes.size() > 128;
  const auto size = static_cast<cmsUInt32Number>(bytes.size());
  cmsCloseProfile(h);
  if (!ok)
    return {};
  stampProfileCreator(bytes);
  // Read back: it must open and convert, into and out of L*a*b*. The two
  // directions are checked at once, each in a context of its own, while the
  // profile ID is worked out (an MD5 of the whole file, which the reading
  // does not look at).
  const cmsUInt32Number device = c.deviceFormat();
  bool converts[2] = {false, false};
  std::array<uint8_t, 16> id{};
  parallelFor(3, c.threads, [&](size_t task) {
    if (task == 2) {
      id = profileIdOf(bytes);
      return;
    }
    const size_t direction = task;
    std::unique_ptr<void, ContextDeleter> own(cmsCreateContext(nullptr, nullptr));
    const cmsContext cx = static_cast<cmsContext>(own.get());
    cmsHPROFILE back = own ? cmsOpenProfileFromMemTHR(cx, bytes.data(), size) : nullptr;
    cmsHPROFILE lab = back ? cmsCreateLab4ProfileTHR(cx, nullptr) : nullptr;
    cmsHTRANSFORM t = nullptr;
    if (lab)
      t = direction == 0 ? cmsCreateTransformTHR(cx, back, device, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0)
                         : cmsCreateTransformTHR(cx, lab, TYPE_Lab_DBL, back, device, INTENT_PERCEPTUAL, 0);
    converts[direction] = t != nullptr;
    if (t)
      cmsDeleteTransform(t);
    if (lab)
      cmsCloseProfile(lab);
    if (back)
      cmsCloseProfile(back);
  });
  std::memcpy(bytes.data() + 84, id.data(), id.size());
  const bool usable = converts[0] && converts[1];
  return usable ? bytes : std::vector<uint8_t>{};
}

std::string targetText(const std::vector<Sample>& samples, bool rgb = false) {
  std::string t = rgb ? "CGATS.17\nORIGINATOR \"Vantor\"\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\n"
                        "SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                      : "CGATS.17\nORIGINATOR \"Vantor\"\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
                        "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n";
  t += "NUMBER_OF_SETS " + std::to_string(samples.size()) + "\nBEGIN_DATA\n";
  int id = 1;
  for (const Sample& s : samples) {
    t += std::to_string(id++);
    if (rgb)
      for (int i = 0; i < 3; ++i)
        t += " " + number((1 - s.device[i]) * 255);
    else
      for (double v : s.device)
        t += " " + number(v * 100);
    t += " " + number(s.lab.L) + " " + number(s.lab.a) + " " + number(s.lab.b) + "\n";
  }
  return t + "END_DATA\n";
}

bool usableSamples(const std::vector<Sample>& samples, size_t minimum) {
  if (samples.size() < minimum)
    return false;
  for (const Sample& s : samples) {
    for (double v : s.device)
      if (!std::isfinite(v) || v < -1e-9 || v > 1 + 1e-9)
        return false;
    if (!std::isfinite(s.lab.L) || !std::isfinite(s.lab.a) || !std::isfinite(s.lab.b) || s.lab.L < 0 ||
        s.lab.L > 110)
      return false;
  }
  return true;
}

int64_t folderWritable(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return ::access(dir.c_str(), W_OK | X_OK) == 0 ? KV_OK : KV_ERR_FILE_CREATE;
}

// A2B: the model sampled on the grid of the shaped coordinates.
void sampleAToB(const ForwardModel& model, ProfileContent& c, const BuildContext& ctx, double from,
                double to) {
  const int g = c.aToBGrid;
  if (c.rgb) {
    // Regular RGB steps (R slowest); the model's inks are 1 - R, 1 - G, 1 - B.
    c.aToB.resize(static_cast<size_t>(g) * g * g * 3);
    size_t o = 0;
    for (int ri = 0; ri < g; ++ri) {
      report(ctx, from + (to - from) * ri / g);
      for (int gi = 0; gi < g; ++gi)
        for (int bi = 0; bi < g; ++bi) {
          const Lab lab = model({1 - double(ri) / (g - 1), 1 - double(gi) / (g - 1), 1 - double(bi) / (g - 1), 0});
          encodeLab(lab, c.labEncoding(), &c.aToB[o]);
          o += 3;
        }
    }
    return;
  }
  c.shapers.resize(4);
  for (int i = 0; i < 4; ++i) {
    auto& table = c.shapers[i];
    table.resize(256);
    for (int j = 0; j < 256; ++j)
      table[j] = encodeUnit(model.shapers()[i](j / 255.0));
  }
  std::vector<double> x(g);
  std::array<std::vector<double>, 4> at;
  for (int i = 0; i < 4; ++i) {
    at[i].resize(g);
    for (int j = 0; j < g; ++j)
      at[i][j] = model.shapers()[i].inverse(double(j) / (g - 1));
  }
  const size_t cube = static_cast<size_t>(g) * g * g;
  c.aToB.resize(cube * g * 3);
  // Each cyan level's cube of nodes on a thread of its own.
  report(ctx, from);
  parallelFor(
      static_cast<size_t>(g), buildThreads(ctx.threads),
      [&](size_t ci) {
        size_t o = ci * cube * 3;
        for (int mi = 0; mi < g; ++mi)
          for (int yi = 0; yi < g; ++yi)
            for (int ki = 0; ki < g; ++ki) {
              const Lab lab = model({at[0][ci], at[1][mi], at[2][yi], at[3][ki]});
              encodeLab(lab, c.labEncoding(), &c.aToB[o]);
              o += 3;
            }
      },
      ctx.cancelled, [&](size_t finished) { report(ctx, from + (to - from) * static_cast<double>(finished) / g); });
  check(ctx);
}

// Solves `grids` B2A grids of g³ nodes (L slowest, then a, then b), each
// node starting from its solved neighbour as one pass in that order would:
// the node before it along b, a row's first node from the row before along
// a, a plane's first node from the plane before. Those chains of first
// nodes are solved first, then every row on its own, so that the threads
// share the rows and the result is the same whatever their number.
// solve(grid, l, a, b, start) turns the start into the node's solution.
template <typename Solve>
void solveGrids(int grids, int g, const Device& first, Solve solve, const BuildContext& ctx, double from,
                double to) {
  const size_t plane = static_cast<size_t>(g) * g, cube = plane * g;
  std::vector<Device> solved(static_cast<size_t>(grids) * cube);
  auto at = [&](size_t grid, int l, int a, int b) -> Device& {
    return solved[grid * cube + (static_cast<size_t>(l) * g + a) * g + b];
  };
  auto stopped = [&] { return ctx.cancelled && ctx.cancelled->load(); };
  const int threads = buildThreads(ctx.threads);
  const double total = static_cast<double>(grids) * cube;
  double before = 0;  // nodes of the earlier stages
  // Each stage's tasks, each a chain of `length` nodes.
  auto stage = [&](size_t tasks, int length, const auto& chain) {
    parallelFor(tasks, threads, chain, ctx.cancelled, [&](size_t finished) {
      report(ctx, from + (to - from) * (before + static_cast<double>(finished) * length) / total);
    });
    check(ctx);
    before += static_cast<double>(tasks) * length;
  };
  stage(static_cast<size_t>(grids), g, [&](size_t grid) {
    for (int l = 0; l < g && !stopped(); ++l) {
      Device d = l > 0 ? at(grid, l - 1, 0, 0) : first;
      solve(static_cast<int>(grid), l, 0, 0, d);
      at(grid, l, 0, 0) = d;
    }
  });
  stage(static_cast<size_t>(grids) * g, g - 1, [&](size_t task) {
    const size_t grid = task / g;
    const int l = static_cast<int>(task % g);
    for (int a = 1; a < g && !stopped(); ++a) {
      Device d = at(grid, l, a - 1, 0);
      solve(static_cast<int>(grid), l, a, 0, d);
      at(grid, l, a, 0) = d;
    }
  });
  stage(static_cast<size_t>(grids) * plane, g - 1, [&](size_t task) {
    const size_t grid = task / plane;
    const int l = static_cast<int>(task % plane / g), a = static_cast<int>(task % g);
    for (int b = 1; b < g && !stopped(); ++b) {
      Device d = at(grid, l, a, b - 1);
      solve(static_cast<int>(grid), l, a, b, d);
      at(grid, l, a, b) = d;
    }
  });
}

// Quantisation must not push a CMYK node of a B2A table over the total ink
// limit (0..4): the largest chromatic ink gives up the excess.
void keepWithinInk(std::vector<uint16_t>& table, double limit) {
  const double cap = limit * 65535.0;
  for (size_t node = 0; node + 4 <= table.size(); node += 4) {
    uint16_t* o = &table[node];
    while (double(o[0]) + o[1] + o[2] + o[3] > cap + 0.5) {
      int big = 0;
      for (int i = 1; i < 3; ++i)
        if (o[i] > o[big])
          big = i;
      if (o[big] == 0)
        break;
      --o[big];
    }
  }
}

// B2A tables, one per aim: every node's Lab (decoded by the profile
// version's encoding) through the aim, then inverted with a black target.
template <typename Black>
void invertGrids(const ForwardModel& model, const InkRules& rules, int version, int g,
                 const std::vector<std::function<Lab(const Lab&)>>& aims, Black blackTarget,
                 const std::vector<std::vector<uint16_t>*>& outs, const BuildContext& ctx, double from, double to,
                 const Device& neutralStart, bool rgb = false) {
  const int n = rgb ? 3 : 4;
  const size_t nodes = static_cast<size_t>(g) * g * g;
  for (std::vector<uint16_t>* out : outs)
    out->resize(nodes * n);
  auto solve = [&](int grid, int li, int ai, int bi, Device& guess) {
    const uint16_t enc[3] = {encodeUnit(double(li) / (g - 1)), encodeUnit(double(ai) / (g - 1)),
                             encodeUnit(double(bi) / (g - 1))};
    const Lab node = decodeLab(enc, version);
    const Lab target = aims[grid](node);
    const double k = blackTarget(target);
    invertWithNeutralRetry(model, target, k, rules, guess);
    uint16_t* o = &(*outs[grid])[((static_cast<size_t>(li) * g + ai) * g + bi) * n];
    for (int i = 0; i < n; ++i)
      o[i] = encodeUnit(rgb ? 1 - guess[i] : guess[i]);
  };
  solveGrids(static_cast<int>(outs.size()), g, neutralStart, solve, ctx, from, to);
  if (rgb)
    return;
  for (std::vector<uint16_t>* out : outs)
    keepWithinInk(*out, rules.totalLimit);
}

} // namespace

int64_t buildPrinterProfile(const std::vector<Sample>& samplesIn, const BuildSettings& s,
                            const std::string& path, const BuildContext& ctx) {
  if (!usableSamples(samplesIn, 10))
    return KV_ERR_BAD_VALUE;
  if (int64_t e = folderWritable(path))
    return e;
  report(ctx, 0.0);
  const double smoothness = std::pow(4.0, (std::clamp(s.smoothness, 0.0, 100.0) - 50) / 50);
  const int fitGridSize = fitGridFor(samplesIn.size());
  const ModelSpace space = s.transparency ? ModelSpace::Density : ModelSpace::Lab;
  // What the fit sees; the profile keeps the readings as measured.
  const std::vector<Sample> readings = medianSmoothed(samplesIn, s.medianSmoothing, space);
  // Media white: the blank patches (else the fitted paper).
  Lab paper{0, 0, 0};
  int blanks = 0;
  for (const Sample& smp : readings)
    if (isBlank(smp)) {
      paper = {paper.L + smp.lab.L, paper.a + smp.lab.a, paper.b + smp.lab.b};
      ++blanks;
    }
  if (blanks > 0) {
    paper = {paper.L / blanks, paper.a / blanks, paper.b / blanks};
  } else {
    const ForwardModel absolute = fitModel(readings, {fitGridSize, smoothness, ctx.threads, space}, ctx.cancelled);
    check(ctx);
    paper = absolute({0, 0, 0, 0});
  }
  const Xyz white = science::labToXyz(paper);
  std::vector<Sample> samples = readings;
  for (Sample& smp : samples)
    smp.lab = toMediaRelative(smp.lab, white);
  neutralizeGrays(samples, s.neutralizeGray);

  const ForwardModel model = fitModel(samples, {fitGridSize, smoothness, ctx.threads, space}, ctx.cancelled);
  check(ctx);
  report(ctx, 0.25);

  ProfileContent c;
  c.version = s.version;
  c.white = white;
  c.description = s.description.empty() ? baseName(path) : s.description;
  c.aToBGrid = s.aToBGrid;
  c.bToAGrid = s.bToAGrid;
  c.tableBits = s.tableBits == 8 ? 8 : 16;
  c.rgb = s.rgb;
  c.cxf = s.cxfText;
  c.metadata = s.metadata;
  c.chad = s.chad;
  c.transparency = s.transparency;
  c.threads = buildThreads(ctx.threads);
  c.target = targetText(samplesIn, s.rgb);
  sampleAToB(model, c, ctx, 0.25, 0.35);

  InkRules rules;
  rules.totalLimit = s.rgb ? 3.0 : std::clamp(s.totalInk, 0.0, 400.0) / 100;
  rules.maxBlack = s.rgb ? 0.0 : std::clamp(s.black.maxK(), 0.0, 100.0) / 100;
  const GamutShell shell(model, rules);
  const double blackL = shell.blackL(), whiteL = shell.whiteL();
  const BlackAim blackAim(s.black, blackL, whiteL);
  auto blackTarget = [&](const Lab& lab) { return s.rgb ? 0.0 : blackAim(lab); };
  auto colorimetric = [](const Lab& lab) { return lab; };
  auto perceptual = [&](const Lab& in) {
    const double L = std::clamp(50 + (in.L - 50) * s.contrast, 0.0, 100.0);
    const double Lm = blackL + L * (whiteL - blackL) / 100;
    double Lx, C, h;
    science::labToLch(in, Lx, C, h);
    C *= s.saturation;
    const double cmax = shell.maxChroma(Lm, h);
    const double knee = 0.8 * cmax;
    if (C > knee && cmax > 0)
      C = knee + (cmax - knee) * (1 - std::exp(-(C - knee) / (cmax - knee)));
    return science::lchToLab(Lm, C, h);
  };
  // The gamut tag and the A2B table's bytes are made on a thread of their
  // own while the B2A tables are solved. Both share out their tasks among
  // all the build's threads, each thread taking whichever task is free:
  // a fixed split (the gamut had two threads) left the B2A tables waiting
  // for the gamut whenever another program held up one of its two.
  EarlyTags early;
  std::thread side;
  if (c.threads > 1) {
    try {
      side = std::thread([&] {
        try {
          early = earlyTags(c, c.threads, ctx.cancelled);
        } catch (...) {
          early = {};  // iccBytes makes them again, and reports what fails
        }
      });
    } catch (const std::system_error&) {
      // no thread to be had: iccBytes makes them afterwards
    }
  }
  struct Join {
    std::thread& t;
    ~Join() {
      if (t.joinable())
        t.join();
    }
  } join{side};
  const Device start{0.3, 0.25, 0.25, s.rgb ? 0.0 : 0.2};
  invertGrids(model, rules, c.labEncoding(), c.bToAGrid, {colorimetric, perceptual}, blackTarget,
              {&c.bToA[1], &c.bToA[0]}, ctx, 0.35, 0.95, start, s.rgb);
  if (side.joinable())
    side.join();
  c.bToA[2] = c.bToA[0];
  check(ctx);
  const std::vector<uint8_t> bytes = iccBytes(c, std::move(early));
  if (bytes.empty())
    return KV_ERR_FAILURE;
  check(ctx);
  const int64_t written = replaceFile(path, bytes);
  if (written == KV_OK)
    finish(ctx);
  return written;
}

// ---- CMYK and extra inks ------------------------------------------------

namespace {

// An extra ink as a filter over the print: relative XYZ times
// 1 - coverage(a) (1 - t) per tristimulus value.
struct InkFilter {
  std::array<double, 3> transmit{1, 1, 1};
  Shaper coverage;  // printed coverage of a nominal amount
  double factor(int channel, double amount) const {
    return 1 - coverage(amount) * (1 - transmit[static_cast<size_t>(channel)]);
  }
};

struct ExtraInkModel {
  ForwardModel base;  // CMYK, media-relative
  int extras = 0;
  std::array<InkFilter, 4> filters;

  Xyz filterOf(const double* amounts) const {
    Xyz f{1, 1, 1};
    for (int e = 0; e < extras; ++e) {
      f.X *= filters[e].factor(0, amounts[e]);
      f.Y *= filters[e].factor(1, amounts[e]);
      f.Z *= filters[e].factor(2, amounts[e]);
    }
    return f;
  }
  Lab operator()(const Device& cmyk, const double* amounts) const {
    const Xyz x = science::labToXyz(base(cmyk));
    const Xyz f = filterOf(amounts);
    return science::xyzToLab({x.X * f.X, x.Y * f.Y, x.Z * f.Z});
  }
};

bool withoutExtras(const std::array<double, 4>& a, int n) {
  for (int e = 0; e < n; ++e)
    if (a[e] > 0.005)
      return false;
  return true;
}

// One extra ink's filter from the patches where it prints alone on a CMYK
// the base model knows: its solid gives the transmittance, every patch the
// coverage its amount prints as.
std::optional<InkFilter> fitFilter(const ForwardModel& base, const std::vector<Sample>& samples,
                                   const ExtraInks& extras, int ink) {
  std::vector<std::pair<double, std::array<double, 3>>> ratios;  // amount, XYZ over the base's
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto& a = extras.amounts[i];
    bool alone = a[ink] > 0.01;
    for (int e = 0; e < extras.count && alone; ++e)
      if (e != ink && a[e] > 0.005)
        alone = false;
    if (!alone)
      continue;
    const Xyz m = science::labToXyz(samples[i].lab), b = science::labToXyz(base(samples[i].device));
    if (!(b.X > 0.01 && b.Y > 0.01 && b.Z > 0.01))
      continue;
    ratios.push_back({a[ink], {m.X / b.X, m.Y / b.Y, m.Z / b.Z}});
  }
  InkFilter f;
  int solids = 0;
  std::array<double, 3> t{0, 0, 0};
  for (const auto& [amount, r] : ratios)
    if (amount >= 0.95) {
      for (int c = 0; c < 3; ++c)
        t[c] += r[c];
      ++solids;
    }
  if (solids == 0)
    return std::nullopt;
  for (int c = 0; c < 3; ++c)
    f.transmit[c] = std::clamp(t[c] / solids, 0.001, 1.0);
  // Coverage of each patch: least squares over the tristimulus values the
  // ink absorbs.
  constexpr int kSteps = 32;
  std::vector<double> sum(kSteps + 1, 0.0), weight(kSteps + 1, 0.0);
  for (const auto& [amount, r] : ratios) {
    double num = 0, den = 0;
    for (int c = 0; c < 3; ++c) {
      const double k = 1 - f.transmit[c];
      num += (1 - r[c]) * k;
      den += k * k;
    }
    if (den < 1e-6)
      continue;
    const double cov = std::clamp(num / den, 0.0, 1.0);
    const double x = amount * kSteps;
    const int lo = std::min(static_cast<int>(x), kSteps - 1);
    const double w = x - lo;
    sum[lo] += (1 - w) * cov;
    weight[lo] += 1 - w;
    sum[lo + 1] += w * cov;
    weight[lo + 1] += w;
  }
  // Steps without patches take the line between their neighbours; the
  // coverage never falls and runs from 0 to 1.
  std::vector<double> table(kSteps + 1, -1.0);
  table[0] = 0;
  for (int i = 1; i <= kSteps; ++i)
    if (weight[i] > 1e-9)
      table[i] = sum[i] / weight[i];
  table[kSteps] = table[kSteps] < 0 ? 1.0 : table[kSteps];
  int last = 0;
  for (int i = 1; i <= kSteps; ++i) {
    if (table[i] < 0)
      continue;
    for (int j = last + 1; j < i; ++j)
      table[j] = table[last] + (table[i] - table[last]) * (j - last) / (i - last);
    last = i;
  }
  const double top = std::max(table[kSteps], 1e-3);
  for (int i = 0; i <= kSteps; ++i) {
    table[i] = std::clamp(table[i] / top, 0.0, 1.0);
    if (i > 0)
      table[i] = std::max(table[i], table[i - 1] + 1e-6);
  }
  for (double& v : table)
    v /= table.back();
  f.coverage = Shaper(std::move(table));
  return f;
}

double curveAt(const InkGeneration& g, double x) {
  const size_t n = std::min(g.first.size(), g.second.size());
  if (n == 0)
    return 0;
  std::vector<std::pair<double, double>> pts;
  for (size_t i = 0; i < n; ++i)
    pts.push_back({g.first[i], g.second[i]});
  std::sort(pts.begin(), pts.end());
  if (x <= pts.front().first)
    return pts.front().second / 100;
  for (size_t i = 1; i < pts.size(); ++i)
    if (x <= pts[i].first) {
      const double span = pts[i].first - pts[i - 1].first;
      const double t = span > 0 ? (x - pts[i - 1].first) / span : 1.0;
      return (pts[i - 1].second + t * (pts[i].second - pts[i - 1].second)) / 100;
    }
  return pts.back().second / 100;
}

} // namespace

int64_t buildExtraInkProfile(const std::vector<Sample>& samplesIn, const ExtraInks& extras,
                             const BuildSettings& s, const std::string& path, const BuildContext& ctx) {
  if (extras.count < 1 || extras.count > 4 || extras.amounts.size() != samplesIn.size())
    return KV_ERR_BAD_PARAMETER;
  if (!usableSamples(samplesIn, 10))
    return KV_ERR_BAD_VALUE;
  for (const auto& a : extras.amounts)
    for (int e = 0; e < extras.count; ++e)
      if (!std::isfinite(a[e]) || a[e] < 0 || a[e] > 1)
        return KV_ERR_BAD_VALUE;
  if (int64_t e = folderWritable(path))
    return e;
  report(ctx, 0.0);
  const int n = extras.count;
  // Paper: the patches without any ink.
  Lab paper{0, 0, 0};
  int blanks = 0;
  for (size_t i = 0; i < samplesIn.size(); ++i)
    if (isBlank(samplesIn[i]) && withoutExtras(extras.amounts[i], n)) {
      paper = {paper.L + samplesIn[i].lab.L, paper.a + samplesIn[i].lab.a, paper.b + samplesIn[i].lab.b};
      ++blanks;
    }
  if (blanks == 0)
    return KV_ERR_BAD_VALUE;  // without paper the inks' filters mean nothing
  paper = {paper.L / blanks, paper.a / blanks, paper.b / blanks};
  const Xyz white = science::labToXyz(paper);
  std::vector<Sample> samples = samplesIn;
  for (Sample& smp : samples)
    smp.lab = toMediaRelative(smp.lab, white);
  neutralizeGrays(samples, s.neutralizeGray);

  std::vector<Sample> process;
  for (size_t i = 0; i < samples.size(); ++i)
    if (withoutExtras(extras.amounts[i], n))
      process.push_back(samples[i]);
  if (process.size() < 10)
    return KV_ERR_BAD_VALUE;
  const double smoothness = std::pow(4.0, (std::clamp(s.smoothness, 0.0, 100.0) - 50) / 50);
  const int fitGridSize = fitGridFor(process.size());
  ExtraInkModel model;
  model.base = fitModel(medianSmoothed(process, s.medianSmoothing), {fitGridSize, smoothness, ctx.threads}, ctx.cancelled);
  check(ctx);
  model.extras = n;
  for (int e = 0; e < n; ++e) {
    const auto f = fitFilter(model.base, samples, extras, e);
    if (!f)
      return KV_ERR_BAD_VALUE;  // an extra ink without its solid among the patches
    model.filters[e] = *f;
  }
  report(ctx, 0.25);

  ProfileContent c;
  c.version = s.version;
  c.white = white;
  c.description = s.description.empty() ? baseName(path) : s.description;
  c.inks = 4 + n;
  c.tableBits = s.tableBits == 8 ? 8 : 16;
  c.cxf = s.cxfText;
  c.metadata = s.metadata;
  c.chad = s.chad;
  c.transparency = s.transparency;
  c.threads = buildThreads(ctx.threads);
  // Grid points a side: the table stays a few megabytes at most.
  static constexpr int kAToBGrid[] = {9, 7, 6, 5};
  c.aToBGrid = std::min(s.aToBGrid, kAToBGrid[n - 1]);
  c.bToAGrid = s.bToAGrid;

  // A2B on the shaped coordinates of every ink.
  const int channels = 4 + n;
  std::vector<const Shaper*> shaper;
  for (int i = 0; i < 4; ++i)
    shaper.push_back(&model.base.shapers()[i]);
  for (int e = 0; e < n; ++e)
    shaper.push_back(&model.filters[e].coverage);
  c.shapers.assign(static_cast<size_t>(channels), std::vector<uint16_t>(256));
  std::vector<std::vector<double>> at(static_cast<size_t>(channels));
  for (int i = 0; i < channels; ++i) {
    for (int j = 0; j < 256; ++j)
      c.shapers[i][j] = encodeUnit((*shaper[i])(j / 255.0));
    for (int j = 0; j < c.aToBGrid; ++j)
      at[i].push_back(shaper[i]->inverse(double(j) / (c.aToBGrid - 1)));
  }
  size_t nodes = 1;
  for (int i = 0; i < channels; ++i)
    nodes *= static_cast<size_t>(c.aToBGrid);
  c.aToB.resize(nodes * 3);
  std::vector<int> idx(static_cast<size_t>(channels), 0);
  for (size_t node = 0; node < nodes; ++node) {
    if (node % 4096 == 0)
      report(ctx, 0.25 + 0.1 * double(node) / double(nodes));
    size_t rest = node;
    for (int i = channels - 1; i >= 0; --i) {  // first channel slowest
      idx[i] = static_cast<int>(rest % static_cast<size_t>(c.aToBGrid));
      rest /= static_cast<size_t>(c.aToBGrid);
    }
    const Device cmyk{at[0][idx[0]], at[1][idx[1]], at[2][idx[2]], at[3][idx[3]]};
    double amounts[4] = {0, 0, 0, 0};
    for (int e = 0; e < n; ++e)
      amounts[e] = at[4 + e][idx[4 + e]];
    encodeLab(model(cmyk, amounts), c.labEncoding(), &c.aToB[node * 3]);
  }

  // The extra inks' solids: names and hues for the table and separations.
  std::vector<Lab> solids;
  for (int e = 0; e < n; ++e) {
    double amounts[4] = {0, 0, 0, 0};
    amounts[e] = 1;
    solids.push_back(model({0, 0, 0, 0}, amounts));
  }
  const std::vector<std::string> names = inkNames(channels, extras.names);
  for (int i = 0; i < 4; ++i) {
    Device d{0, 0, 0, 0};
    d[i] = 1;
    c.colorants.push_back({names[static_cast<size_t>(i)], model.base(d)});
  }
  for (int e = 0; e < n; ++e)
    c.colorants.push_back({names[static_cast<size_t>(4 + e)], solids[e]});

  InkRules rules;
  rules.totalLimit = std::clamp(s.totalInk, 0.0, 100.0 * channels) / 100;
  rules.maxBlack = std::clamp(s.black.maxK(), 0.0, 100.0) / 100;
  const GamutShell shell(model.base, rules);
  const double blackL = shell.blackL(), whiteL = shell.whiteL();
  const BlackAim blackTarget(s.black, blackL, whiteL);
  // How much of each extra ink a colour takes by its generation.
  auto generated = [&](const Lab& t, double* amounts) {
    const double chroma = std::hypot(t.a, t.b), hue = std::atan2(t.b, t.a);
    for (int e = 0; e < n; ++e) {
      const Lab& solid = solids[e];
      const double inkChroma = std::hypot(solid.a, solid.b);
      const auto& g = extras.generations[e];
      double amount = 0;
      if (inkChroma > 20) {
        const double sharpness = g ? 1 + 15 * std::clamp(g->hueLikeness, 0.0, 100.0) / 100 : 8.0;
        const double closeness =
            chroma > 0 ? std::pow(std::max(0.0, std::cos(hue - std::atan2(solid.b, solid.a))), sharpness) : 0.0;
        const double x = std::clamp(closeness * chroma / inkChroma, 0.0, 1.0);
        amount = g ? curveAt(*g, x) : std::clamp((x - 0.5) / 0.5, 0.0, 1.0);
      } else if (g) {
        // A neutral extra ink (a light black) in the neutrals, by darkness.
        const double x = std::clamp(1 - t.L / 100, 0.0, 1.0) * std::max(0.0, 1 - chroma / 30);
        amount = curveAt(*g, x) * std::clamp(g->neutralAmount, 0.0, 100.0) / 100;
      }
      amounts[e] = std::clamp(amount, 0.0, 1.0);
    }
  };
  // CMYK for what the extra inks leave: the target divided by their filter.
  auto separate = [&](const Lab& t, double* amounts, Device& cmyk) {
    double used = 0;
    for (int e = 0; e < n; ++e)
      used += amounts[e];
    if (used > rules.totalLimit) {
      for (int e = 0; e < n; ++e)
        amounts[e] *= rules.totalLimit / used;
      used = rules.totalLimit;
    }
    InkRules left = rules;
    left.totalLimit = std::max(0.0, rules.totalLimit - used);
    const Xyz x = science::labToXyz(t), f = model.filterOf(amounts);
    const Lab rest = science::xyzToLab({x.X / f.X, x.Y / f.Y, x.Z / f.Z});
    invert(model.base, rest, blackTarget(rest), left, cmyk);
    return science::deltaE76(model(cmyk, amounts), t);
  };
  auto perceptual = [&](const Lab& in) {
    const double L = std::clamp(50 + (in.L - 50) * s.contrast, 0.0, 100.0);
    const double Lm = blackL + L * (whiteL - blackL) / 100;
    double Lx, C, h;
    science::labToLch(in, Lx, C, h);
    C *= s.saturation;
    // The extra inks widen the process gamut in their hues: the knee sits
    // at the wider of the two.
    double cmax = shell.maxChroma(Lm, h);
    for (const Lab& solid : solids)
      if (std::cos((h - std::atan2(solid.b, solid.a) * 180 / M_PI) * M_PI / 180) > 0.9)
        cmax = std::max(cmax, std::hypot(solid.a, solid.b) * std::clamp(1 - std::fabs(Lm - solid.L) / 50, 0.0, 1.0));
    const double knee = 0.8 * cmax;
    if (C > knee && cmax > 0)
      C = knee + (cmax - knee) * (1 - std::exp(-(C - knee) / (cmax - knee)));
    return science::lchToLab(Lm, C, h);
  };
  const int g = c.bToAGrid;
  std::vector<uint16_t>* const outs[2] = {&c.bToA[1], &c.bToA[0]};
  for (std::vector<uint16_t>* out : outs)
    out->resize(static_cast<size_t>(g) * g * g * channels);
  // Each node starts from its solved neighbour, so that neighbouring
  // separations agree and interpolate between them prints in between.
  auto solve = [&](int intent, int li, int ai, int bi, Device& cmyk) {
    const uint16_t enc[3] = {encodeUnit(double(li) / (g - 1)), encodeUnit(double(ai) / (g - 1)),
                             encodeUnit(double(bi) / (g - 1))};
    const Lab node = decodeLab(enc, c.labEncoding());
    const Lab t = intent == 0 ? node : perceptual(node);
    double amounts[4] = {0, 0, 0, 0};
    generated(t, amounts);
    double err = separate(t, amounts, cmyk);
    if (err > 1.0) {
      // A second start from a neutral of the colour's lightness.
      const double depth = std::clamp(1 - t.L / 100, 0.0, 1.0);
      Device other{depth * 0.7, depth * 0.6, depth * 0.6, blackTarget(t)};
      const double e2 = separate(t, amounts, other);
      if (e2 < err - 1e-6) {
        err = e2;
        cmyk = other;
      }
    }
    // Where the colour is beyond what that mixture reaches, an extra
    // ink whose generation preserves the gamut takes more.
    for (int e = 0; e < n && err > 1.0; ++e) {
      if (!extras.generations[e] || !extras.generations[e]->preserveGamut)
        continue;
      for (int k = 1; k <= 4 && err > 1.0; ++k) {
        double trial[4] = {amounts[0], amounts[1], amounts[2], amounts[3]};
        trial[e] = amounts[e] + (1 - amounts[e]) * k / 4;
        Device d = cmyk;
        const double e2 = separate(t, trial, d);
        if (e2 < err - 0.05) {
          err = e2;
          cmyk = d;
          std::copy(trial, trial + 4, amounts);
        }
      }
    }
    uint16_t* o = &(*outs[intent])[((static_cast<size_t>(li) * g + ai) * g + bi) * channels];
    for (int i = 0; i < 4; ++i)
      o[i] = encodeUnit(cmyk[i]);
    for (int e = 0; e < n; ++e)
      o[4 + e] = encodeUnit(amounts[e]);
  };
  solveGrids(2, g, Device{0.3, 0.25, 0.25, 0.2}, solve, ctx, 0.35, 0.95);
  c.bToA[2] = c.bToA[0];
  check(ctx);
  const std::vector<uint8_t> bytes = iccBytes(c);
  if (bytes.empty())
    return KV_ERR_FAILURE;
  check(ctx);
  const int64_t written = replaceFile(path, bytes);
  if (written == KV_OK)
    finish(ctx);
  return written;
}

namespace {

struct LcmsProfile {
  cmsHPROFILE h = nullptr;
  ~LcmsProfile() {
    if (h)
      cmsCloseProfile(h);
  }
};
struct LcmsTransform {
  cmsHTRANSFORM t = nullptr;
  ~LcmsTransform() {
    if (t)
      cmsDeleteTransform(t);
  }
};

std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

// Where the data of a tag starts in a profile file; 0 when the tag is not
// there or lies outside the file.
size_t tagData(const std::vector<uint8_t>& b, cmsTagSignature signature) {
  const auto [at, size] = tagEntry(b, signature);
  (void)size;
  return at != 0 && at + 32 <= b.size() ? at : 0;
}

// Grid points of the CLUT of a lut16 or lutAtoB/lutBtoA tag in a profile
// file; `fallback` when the tag or its table cannot be read.
int clutGridOf(const std::vector<uint8_t>& b, cmsTagSignature signature, int fallback) {
  const size_t at = tagData(b, signature);
  if (at == 0)
    return fallback;
  int grid = 0;
  if (std::memcmp(&b[at], "mft2", 4) == 0 || std::memcmp(&b[at], "mft1", 4) == 0) {
    grid = b[at + 10];
  } else if (std::memcmp(&b[at], "mAB ", 4) == 0 || std::memcmp(&b[at], "mBA ", 4) == 0) {
    const size_t clut = bigEndian(b, at + 24);
    if (clut != 0 && at + clut < b.size())
      grid = b[at + clut];
  }
  return grid >= 2 && grid <= 64 ? grid : fallback;
}

struct PipelineDeleter {
  void operator()(cmsPipeline* p) const { cmsPipelineFree(p); }
};

// The encoding of L*a*b* in a table tag of a profile file as LittleCMS
// reads it: lut16 holds the legacy (version 2) encoding, lut8 and the
// version 4 types the version 4 one.
int tagLabEncoding(const std::vector<uint8_t>& b, cmsTagSignature signature) {
  const size_t at = tagData(b, signature);
  return at != 0 && std::memcmp(&b[at], "mft2", 4) == 0 ? 2 : 4;
}

// The colorimetric A2B of a CMYK printer profile as a model on the table's
// own device curves and grid, with the curves as they are stored. Each node
// holds what the table holds there, so a table written from the nodes on
// the same curves predicts what the old one did wherever its nodes are left
// alone. A table whose curves cannot be taken over (none, or falling) or
// whose grid is uneven is sampled through its curves on a grid of 17.
struct DeviceTable {
  std::array<std::vector<uint16_t>, 4> curves;
  ForwardModel model;
};

std::optional<DeviceTable> deviceTable(cmsHPROFILE h, const std::vector<uint8_t>& file) {
  const cmsTagSignature tag = cmsIsTag(h, cmsSigAToB1Tag) ? cmsSigAToB1Tag : cmsSigAToB0Tag;
  const auto* lut = static_cast<const cmsPipeline*>(cmsReadTag(h, tag));
  if (!lut || cmsPipelineInputChannels(lut) != 4 || cmsPipelineOutputChannels(lut) != 3)
    return std::nullopt;
  std::unique_ptr<cmsPipeline, PipelineDeleter> rest(cmsPipelineDup(lut));
  if (!rest)
    return std::nullopt;
  DeviceTable t;
  t.curves.fill({0, 65535});  // none: the identity
  const cmsStage* first = cmsPipelineGetPtrToFirstStage(rest.get());
  if (first && cmsStageType(first) == cmsSigCurveSetElemType) {
    const auto* data = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(first));
    bool own = data && data->nCurves == 4;
    std::array<std::vector<uint16_t>, 4> curves;
    for (int i = 0; i < 4 && own; ++i) {
      const cmsUInt32Number n = cmsGetToneCurveEstimatedTableEntries(data->TheCurves[i]);
      const cmsUInt16Number* v = cmsGetToneCurveEstimatedTable(data->TheCurves[i]);
      own = n >= 2 && v && std::is_sorted(v, v + n) && v[n - 1] > v[0];
      if (own)
        curves[i].assign(v, v + n);
    }
    if (own) {
      t.curves = std::move(curves);
      cmsStage* taken = nullptr;
      cmsPipelineUnlinkStage(rest.get(), cmsAT_BEGIN, &taken);
      if (taken)
        cmsStageFree(taken);
    }
  }
  int g = 17;
  const cmsStage* clut = cmsPipelineGetPtrToFirstStage(rest.get());
  if (clut && cmsStageType(clut) == cmsSigCLutElemType) {
    const cmsUInt32Number* points = static_cast<const _cmsStageCLutData*>(cmsStageData(clut))->Params->nSamples;
    const bool even = std::all_of(points, points + 4, [&](cmsUInt32Number p) { return p == points[0]; });
    if (even && points[0] >= 2 && points[0] <= 33)
      g = static_cast<int>(points[0]);
  }
  std::array<Shaper, 4> shapers;
  for (int i = 0; i < 4; ++i) {
    std::vector<double> v;
    for (uint16_t x : t.curves[i])
      v.push_back(x / 65535.0);
    shapers[i] = Shaper(std::move(v));
  }
  const int encoding = tagLabEncoding(file, tag);
  std::vector<Lab> nodes(static_cast<size_t>(g) * g * g * g);
  size_t n = 0;
  for (int k = 0; k < g; ++k)
    for (int y = 0; y < g; ++y)
      for (int m = 0; m < g; ++m)
        for (int c = 0; c < g; ++c) {
          const cmsFloat32Number in[4] = {float(c) / (g - 1), float(m) / (g - 1), float(y) / (g - 1),
                                          float(k) / (g - 1)};
          cmsFloat32Number out[3];
          cmsPipelineEvalFloat(in, out, rest.get());
          const uint16_t enc[3] = {encodeUnit(out[0]), encodeUnit(out[1]), encodeUnit(out[2])};
          nodes[n++] = decodeLab(enc, encoding);
        }
  t.model = ForwardModel(std::move(shapers), g, std::move(nodes));
  return t;
}

} // namespace

int64_t optimizePrinterProfile(const std::vector<Sample>& samples, const std::string& source,
                               const std::string& path, const BuildContext& context) {
  return optimizePrinterProfile(samples, source, path, context, OptimizeExtras{});
}

int64_t optimizePrinterProfile(const std::vector<Sample>& samplesIn, const std::string& source,
                               const std::string& path, const BuildContext& ctx, const OptimizeExtras& extras) {
  if (!usableSamples(samplesIn, 5))
    return KV_ERR_BAD_VALUE;
  if (int64_t e = folderWritable(path))
    return e;
  report(ctx, 0.0);
  const std::vector<uint8_t> original = readWholeFile(source);
  if (original.empty())
    return KV_ERR_OPEN_PROFILE;
  std::unique_ptr<void, ContextDeleter> lctx(cmsCreateContext(nullptr, nullptr));
  const cmsContext c = static_cast<cmsContext>(lctx.get());
  LcmsProfile old{cmsOpenProfileFromMemTHR(c, original.data(), static_cast<cmsUInt32Number>(original.size()))};
  if (!old.h)
    return KV_ERR_OPEN_PROFILE;
  if (cmsGetDeviceClass(old.h) != cmsSigOutputClass || cmsGetColorSpace(old.h) != cmsSigCmykData ||
      cmsGetPCS(old.h) != cmsSigLabData)
    return KV_ERR_NOT_VALID_ICC;
  const int version = (cmsGetEncodedICCversion(old.h) >> 24) == 2 ? 2 : 4;
  Xyz white = science::kD50White;
  if (auto* w = static_cast<cmsCIEXYZ*>(cmsReadTag(old.h, cmsSigMediaWhitePointTag)))
    white = {w->X * 100, w->Y * 100, w->Z * 100};
  LcmsProfile lab{cmsCreateLab4ProfileTHR(c, nullptr)};
  LcmsTransform forward{lab.h ? cmsCreateTransformTHR(c, old.h, TYPE_CMYK_DBL, lab.h, TYPE_Lab_DBL,
                                                      INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                              : nullptr};
  // The B2A of each intent, the colorimetric one standing in for a missing
  // one, with the encoding its table holds.
  std::array<cmsTagSignature, 3> bToATags = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
  if (!cmsIsTag(old.h, bToATags[1]))
    bToATags[1] = bToATags[0];
  for (int i : {0, 2})
    if (!cmsIsTag(old.h, bToATags[i]))
      bToATags[i] = bToATags[1];
  std::array<const cmsPipeline*, 3> oldBToA{};
  std::array<int, 3> bToAEncoding{};
  for (int i = 0; i < 3; ++i) {
    oldBToA[i] = static_cast<const cmsPipeline*>(cmsReadTag(old.h, bToATags[i]));
    if (!oldBToA[i] || cmsPipelineInputChannels(oldBToA[i]) != 3 || cmsPipelineOutputChannels(oldBToA[i]) != 4)
      return KV_ERR_NOT_VALID_ICC;
    bToAEncoding[i] = tagLabEncoding(original, bToATags[i]);
  }
  std::optional<DeviceTable> table = deviceTable(old.h, original);
  if (!forward.t || !table)
    return KV_ERR_NOT_VALID_ICC;
  auto oldForward = [&](const Device& d) {
    const double in[4] = {d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100};
    cmsCIELab out;
    cmsDoTransform(forward.t, in, &out, 1);
    return Lab{out.L, out.a, out.b};
  };

  ProfileContent content;
  content.threads = buildThreads(ctx.threads);
  content.version = version;
  content.white = white;
  content.description = baseName(path);
  content.bToAGrid = std::clamp(clutGridOf(original, bToATags[1], 33), 9, 65);
  content.target = targetText(samplesIn);
  content.cxf = extras.cxfText;
  content.metadata = extras.metadata;
  content.chad = extras.chad;
  if (!content.chad && cmsIsTag(old.h, cmsSigChromaticAdaptationTag)) {
    try {
      content.chad = chadNumbers(old.h);
    } catch (const Error& e) {
      return e.code();
    }
  }
  const int g = content.bToAGrid;
  // The old separation of a B2A node (its Lab in this profile's encoding).
  auto oldSeparation = [&](int intent, const Lab& node, const uint16_t enc[3]) {
    uint16_t own[3] = {enc[0], enc[1], enc[2]};
    if (bToAEncoding[intent] != content.labEncoding())
      encodeLab(node, bToAEncoding[intent], own);
    const cmsFloat32Number in[3] = {own[0] / 65535.0f, own[1] / 65535.0f, own[2] / 65535.0f};
    cmsFloat32Number out[4];
    cmsPipelineEvalFloat(in, out, oldBToA[intent]);
    return Device{std::clamp<double>(out[0], 0, 1), std::clamp<double>(out[1], 0, 1),
                  std::clamp<double>(out[2], 0, 1), std::clamp<double>(out[3], 0, 1)};
  };
  auto nodeOf = [&](int li, int ai, int bi, uint16_t enc[3]) {
    enc[0] = encodeUnit(double(li) / (g - 1));
    enc[1] = encodeUnit(double(ai) / (g - 1));
    enc[2] = encodeUnit(double(bi) / (g - 1));
    return decodeLab(enc, content.labEncoding());
  };
  // The ink rules of the old separations: what they never exceed.
  InkRules rules{0, 0};
  for (int intent = 0; intent < 3; ++intent)
    for (int li = 0; li < g; li += 2)
      for (int ai = 0; ai < g; ai += 2)
        for (int bi = 0; bi < g; bi += 2) {
          uint16_t enc[3];
          const Lab node = nodeOf(li, ai, bi, enc);
          const Device d = oldSeparation(intent, node, enc);
          rules.totalLimit = std::max(rules.totalLimit, d[0] + d[1] + d[2] + d[3]);
          rules.maxBlack = std::max(rules.maxBlack, d[3]);
        }
  rules.totalLimit = std::min(4.0, rules.totalLimit + 1e-4);
  rules.maxBlack = std::min(1.0, rules.maxBlack + 1e-4);

  // What the old profile gets wrong on the new measurements.
  std::vector<Sample> measured = samplesIn, differences = samplesIn;
  for (size_t i = 0; i < measured.size(); ++i) {
    measured[i].lab = toMediaRelative(samplesIn[i].lab, white);
    const Lab predicted = oldForward(measured[i].device);
    differences[i].lab = {measured[i].lab.L - predicted.L, measured[i].lab.a - predicted.a,
                          measured[i].lab.b - predicted.b};
  }
  // The device-space distance over which a reading corrects the profile:
  // more than twice the spacing of a coarse chart (five steps an ink), so
  // that between its patches the correction holds; beyond it, none.
  constexpr double kReach = 0.6;
  // Earlier readings within the reach of the new ones, and not near any
  // (0.3 in ink space), hold the correction there to what they said.
  constexpr double kNear = 0.3;
  for (const Sample& e : extras.earlier) {
    double nearest = 1e9;
    for (const Sample& m : measured) {
      double d2 = 0;
      for (int ch = 0; ch < 4; ++ch)
        d2 += (e.device[ch] - m.device[ch]) * (e.device[ch] - m.device[ch]);
      nearest = std::min(nearest, d2);
    }
    if (nearest < kNear * kNear || nearest >= kReach * kReach || !std::isfinite(e.lab.L) ||
        !std::isfinite(e.lab.a) || !std::isfinite(e.lab.b))
      continue;
    Sample r = e;
    const Lab was = toMediaRelative(e.lab, white);
    const Lab predicted = oldForward(e.device);
    r.lab = {was.L - predicted.L, was.a - predicted.a, was.b - predicted.b};
    differences.push_back(r);
  }
  // The paper is where every colour of the profile is measured from: unless
  // a reading says what it is, it stays as it was (a chart of colours has
  // no aim for it, however near its lightest patches come).
  const auto atPaper = [](const Sample& s) {
    return std::all_of(s.device.begin(), s.device.end(), [](double ink) { return ink < 1e-3; });
  };
  std::vector<Device> anchors;
  if (std::none_of(differences.begin(), differences.end(), atPaper))
    anchors.push_back({0, 0, 0, 0});
  const CorrectionField correction(differences, kReach, rules.totalLimit, ctx.cancelled, anchors);
  check(ctx);
  report(ctx, 0.1);
  // Scale the correction back until it helps on the measurements.
  double bestScale = 0, bestError = 0;
  for (double scale : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    check(ctx);
    double sum = 0;
    for (size_t i = 0; i < measured.size(); ++i) {
      const Lab p = oldForward(measured[i].device);
      const Lab r = correction(measured[i].device);
      sum += science::deltaE2000({p.L + scale * r.L, p.a + scale * r.a, p.b + scale * r.b}, measured[i].lab, 1, 1, 1);
    }
    if (scale == 0.0 || sum < bestError - 1e-9) {
      bestError = sum;
      bestScale = scale;
    }
  }
  if (bestScale == 0.0 && !extras.cxfText && extras.metadata.empty()) {
    // Nothing to gain: the profile stays as it was.
    const int64_t e = replaceFile(path, original);
    if (e == KV_OK)
      finish(ctx);
    return e;
  }

  // A2B: the old table on its own curves and grid, each node moved by the
  // correction there; where the correction does not reach, it is the old
  // table node for node.
  const int threads = buildThreads(ctx.threads);
  const ForwardModel& before = table->model;
  const int ga = before.grid();
  std::array<std::vector<double>, 4> at;  // each grid line's device value, per ink
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < ga; ++j)
      at[i].push_back(before.shapers()[i].inverse(double(j) / (ga - 1)));
  std::vector<Lab> nodes = before.nodes();
  const size_t plane = static_cast<size_t>(ga) * ga;
  parallelFor(
      plane * ga, threads,
      [&](size_t line) {  // the nodes of one K, Y and M, along C
        const size_t k = line / plane, y = line / ga % ga, m = line % ga;
        for (size_t cc = 0; cc < static_cast<size_t>(ga); ++cc) {
          Lab& node = nodes[line * ga + cc];
          const Lab r = correction({at[0][cc], at[1][m], at[2][y], at[3][k]});
          node = {node.L + bestScale * r.L, node.a + bestScale * r.a, node.b + bestScale * r.b};
        }
      },
      ctx.cancelled, [&](size_t finished) { report(ctx, 0.1 + 0.25 * static_cast<double>(finished) / (plane * ga)); });
  check(ctx);
  const ForwardModel after(before.shapers(), ga, std::move(nodes));
  content.aToBGrid = ga;
  content.shapers.assign(table->curves.begin(), table->curves.end());
  content.aToB.resize(plane * plane * 3);
  size_t o = 0;
  for (int ci = 0; ci < ga; ++ci)
    for (int mi = 0; mi < ga; ++mi)
      for (int yi = 0; yi < ga; ++yi)
        for (int ki = 0; ki < ga; ++ki) {
          encodeLab(after.nodes()[((static_cast<size_t>(ki) * ga + yi) * ga + mi) * ga + ci], content.labEncoding(),
                    &content.aToB[o]);
          o += 3;
        }

  // B2A: each old separation that the correction reaches is moved to where
  // the refined table prints what the old one printed, keeping its black
  // and the ink rules; the colorimetric intent aims at its node's colour as
  // far as the correction reaches. The others stay as they were.
  for (auto& out : content.bToA)
    out.resize(static_cast<size_t>(g) * g * g * 4);
  const size_t rows = 3 * static_cast<size_t>(g) * g;
  parallelFor(
      rows, threads,
      [&](size_t row) {
        const int intent = static_cast<int>(row / (static_cast<size_t>(g) * g));
        const int li = static_cast<int>(row / g % g), ai = static_cast<int>(row % g);
        uint16_t* out = &content.bToA[intent][row % (static_cast<size_t>(g) * g) * g * 4];
        for (int bi = 0; bi < g; ++bi) {
          uint16_t enc[3];
          const Lab node = nodeOf(li, ai, bi, enc);
          Device d = oldSeparation(intent, node, enc);
          const Lab was = before(d), now = after(d);
          if (was.L != now.L || was.a != now.a || was.b != now.b) {
            const double w = intent == 1 ? correction.weight(d) : 0.0;
            const Lab aim{was.L + w * (node.L - was.L), was.a + w * (node.a - was.a), was.b + w * (node.b - was.b)};
            invert(after, aim, d[3], rules, d);
          }
          for (int i = 0; i < 4; ++i)
            out[bi * 4 + i] = encodeUnit(d[i]);
        }
      },
      ctx.cancelled, [&](size_t finished) { report(ctx, 0.35 + 0.6 * static_cast<double>(finished) / rows); });
  check(ctx);
  for (auto& out : content.bToA)
    keepWithinInk(out, rules.totalLimit);
  const std::vector<uint8_t> bytes = iccBytes(content);
  if (bytes.empty())
    return KV_ERR_FAILURE;
  const int64_t written = replaceFile(path, bytes);
  if (written == KV_OK)
    finish(ctx);
  return written;
}

} // namespace vantor::creator
