// Separation preview: a sample image separated into CMYK with the current
// black generation and ink limit, written as a composite and four
// separations (RGB TIFFs the program reads as pictures).

#include "VantorPrinting.h"
#include "blackgen/BlackGeneration.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "creator/PrinterModel.h"
#include "creator/ProfileBuilder.h"
#include "images/TiffWriter.h"
#include "images/VantorImage.h"
#include "strings/UniString.h"

#include <lcms2.h>
#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

using creator::Device;
using science::Lab;

struct Image {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

Image readTiff(const std::string& path) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  require(t != nullptr, KV_ERR_FILE_OPEN);
  Image img;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &img.width);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &img.height);
  if (img.width == 0 || img.height == 0 || static_cast<uint64_t>(img.width) * img.height > (64u << 20)) {
    TIFFClose(t);
    fail(KV_ERR_BAD_VALUE);
  }
  std::vector<uint32_t> raster(static_cast<size_t>(img.width) * img.height);
  const int ok = TIFFReadRGBAImageOriented(t, img.width, img.height, raster.data(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(t);
  require(ok == 1, KV_ERR_BAD_VALUE);
  img.rgba.resize(raster.size() * 4);
  for (size_t i = 0; i < raster.size(); ++i) {
    img.rgba[i * 4 + 0] = static_cast<uint8_t>(TIFFGetR(raster[i]));
    img.rgba[i * 4 + 1] = static_cast<uint8_t>(TIFFGetG(raster[i]));
    img.rgba[i * 4 + 2] = static_cast<uint8_t>(TIFFGetB(raster[i]));
    img.rgba[i * 4 + 3] = 255;
  }
  return img;
}

int64_t writeRgbTiff(const std::string& path, uint32_t w, uint32_t h, const std::vector<uint8_t>& rgb) {
  TiffPicture picture;
  picture.width = w;
  picture.height = h;
  picture.samples = 3;
  picture.pixels = rgb.data();
  return writeTiff(path, picture);
}

struct Lcms {
  cmsContext ctx = cmsCreateContext(nullptr, nullptr);
  ~Lcms() {
    if (ctx)
      cmsDeleteContext(ctx);
  }
};

} // namespace

// A picture's colours: each distinct pixel value once with its L*a*b*, and
// for every pixel the place of its value in that list. Every pixel of one
// value comes out the same, so each value is worked out once.
struct PreviewColours {
  std::vector<cmsCIELab> labs;
  std::vector<uint32_t> index;
};

class PreviewTransform : public TypedObject<Kind::PreviewTransform> {
 public:
  std::string imagePath;  // the TIFF file of the file-based preview
  Image image;
  // Empty for the L*a*b* proof, which shows the picture's colours with the
  // perceptual settings and no printer.
  std::vector<uint8_t> cmykProfile;  // the printer whose separation is shown
  std::shared_ptr<const creator::ForwardModel> model;

  // What the last preview worked out, kept for the next one: the settings
  // page asks again for every change of one setting, on the same picture.
  std::mutex cacheMutex;
  std::vector<uint8_t> labSourcePixels, labSourceIcc;
  uint32_t labSourceWidth = 0, labSourceHeight = 0;
  int labSourceSamples = 0;
  std::shared_ptr<const PreviewColours> colours;  // the picture's colours
  std::vector<double> gridKey;  // the settings the grid was made for
  std::shared_ptr<const std::vector<creator::Device>> grid;
};

namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
  std::vector<uint8_t> b;
  FILE* f = std::fopen(path.c_str(), "rb");
  require(f != nullptr, KV_ERR_OPEN_PROFILE);
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && b.size() < (64u << 20))
    b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  return b;
}

// The black curve handed over without a count: points run from L 100 down
// to L 0, so the point with L 0 is the last one read.
BlackGeneration curveFrom(const double* k, const double* l, int32_t curveType) {
  require(k && l, KV_ERR_INVALID_PTR);
  BlackGeneration bg;
  for (int i = 0; i < 64; ++i) {
    require(std::isfinite(k[i]) && std::isfinite(l[i]) && k[i] >= 0 && k[i] <= 100 && l[i] <= 100 && l[i] >= 0,
            KV_ERR_BAD_VALUE);
    if (i > 0)
      require(l[i] < l[i - 1], KV_ERR_BAD_VALUE);
    bg.k.push_back(k[i]);
    bg.l.push_back(l[i]);
    if (l[i] <= 0)
      break;
  }
  require(bg.l.size() >= 2 && bg.l.back() <= 0, KV_ERR_BAD_VALUE);
  bg.curveType = curveType;
  return bg;
}

void requireLabProfile(cmsContext ctx, const std::string& labPath) {
  // The Lab profile only has to be a readable Lab profile: colours are
  // taken as D50 Lab between the image and the printer.
  cmsHPROFILE lab = cmsOpenProfileFromFileTHR(ctx, labPath.c_str(), "r");
  require(lab != nullptr, KV_ERR_OPEN_PROFILE);
  const bool isLab = cmsGetColorSpace(lab) == cmsSigLabData;
  cmsCloseProfile(lab);
  require(isLab, KV_ERR_COLORSPACE_MISMATCH);
}

// The printer of a separation preview: its profile and a model of its
// colours sampled from the profile's A2B.
void setUpPrinter(PreviewTransform& p, const std::string& labPath, const std::string& cmykPath) {
  Lcms lcms;
  requireLabProfile(lcms.ctx, labPath);
  p.cmykProfile = readBytes(cmykPath);
  cmsHPROFILE cmyk =
      cmsOpenProfileFromMemTHR(lcms.ctx, p.cmykProfile.data(), static_cast<cmsUInt32Number>(p.cmykProfile.size()));
  require(cmyk != nullptr, KV_ERR_OPEN_PROFILE);
  cmsHPROFILE lab4 = cmsCreateLab4ProfileTHR(lcms.ctx, nullptr);
  cmsHTRANSFORM toLab = cmsGetColorSpace(cmyk) == cmsSigCmykData && lab4
                            ? cmsCreateTransformTHR(lcms.ctx, cmyk, TYPE_CMYK_DBL, lab4, TYPE_Lab_DBL,
                                                    INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                            : nullptr;
  cmsCloseProfile(cmyk);
  if (lab4)
    cmsCloseProfile(lab4);
  require(toLab != nullptr, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  p.model = std::make_shared<const creator::ForwardModel>(creator::sampledModel(
      [&](const Device& d) {
        const double in[4] = {d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100};
        cmsCIELab out;
        cmsDoTransform(toLab, in, &out, 1);
        return Lab{out.L, out.a, out.b};
      },
      9));
  cmsDeleteTransform(toLab);
}

// How a preview renders: saturation and contrast as factors (1 keeps the
// picture's), grey neutralisation 0..100 percent, ink limit and black.
struct PreviewLook {
  double totalInk = 400;
  double saturation = 1;
  double contrast = 1;
  double neutralizeGray = 0;
  BlackGeneration black;
};

// The grid node or pixel pulled towards grey by `percent`.
Lab neutralized(const Lab& lab, double percent) {
  return percent <= 0 ? lab : creator::neutralizedGray(lab, percent);
}

// Runs fn(begin, end) over pieces of [0, n) of at least `minimum` items on
// the machine's cores (at most eight), each core taking the next piece when
// it is done with one. Every item is worked out alone, so the result does
// not depend on the pieces. The first exception of any piece is passed on
// once all have ended.
template <class Fn>
void previewInParallel(size_t n, size_t minimum, Fn&& fn) {
  const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  const size_t piece = std::max<size_t>({minimum, 1, n / (cores * 4)});
  const size_t pieces = (n + piece - 1) / piece;
  const size_t threads = std::min(cores, pieces);
  if (threads <= 1) {
    if (n > 0)
      fn(size_t(0), n);
    return;
  }
  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  std::exception_ptr error;
  auto run = [&] {
    for (size_t p = next++; p < pieces; p = next++) {
      try {
        fn(p * piece, std::min(n, (p + 1) * piece));
      } catch (...) {
        std::lock_guard lock(errorMutex);
        if (!error)
          error = std::current_exception();
      }
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  for (size_t t = 1; t < threads; ++t)
    workers.emplace_back(run);
  run();
  for (std::thread& worker : workers)
    worker.join();
  if (error)
    std::rethrow_exception(error);
}

constexpr int kGrid = 17;

// Lab -> CMYK on a grid, as a profile's perceptual table would be. Each node
// starts from its neighbour's answer: along b* from the previous node, the
// first of a row from the first of the row before, the first of a plane
// from the first of the plane before. So the first nodes of the planes are
// solved in turn, then the first nodes of the rows plane by plane, then the
// rows, these two steps on the cores.
std::vector<Device> separationGrid(const creator::ForwardModel& model, const PreviewLook& look) {
  constexpr int g = kGrid;
  creator::InkRules rules;
  rules.totalLimit = look.totalInk / 100;
  rules.maxBlack = std::clamp(look.black.maxK(), 0.0, 100.0) / 100;
  const creator::GamutShell shell(model, rules);
  const MonotoneCurve curve = blackCurve(look.black);
  const double blackL = shell.blackL(), whiteL = shell.whiteL();
  std::vector<Device> lut(g * g * g);
  auto solve = [&](int li, int ai, int bi, Device& guess) {
    const Lab node = neutralized(
        {100.0 * li / (g - 1), -128 + 256.0 * ai / (g - 1), -128 + 256.0 * bi / (g - 1)}, look.neutralizeGray);
    double Lx, C, hue;
    science::labToLch(node, Lx, C, hue);
    const double Lc = std::clamp(50 + (node.L - 50) * look.contrast, 0.0, 100.0);
    const double Lm = blackL + Lc * (whiteL - blackL) / 100;
    C *= look.saturation;
    const double cmax = shell.maxChroma(Lm, hue), knee = 0.8 * cmax;
    if (C > knee && cmax > 0)
      C = knee + (cmax - knee) * (1 - std::exp(-(C - knee) / (cmax - knee)));
    const Lab target = science::lchToLab(Lm, C, hue);
    const double lrel = std::clamp((Lm - blackL) / std::max(whiteL - blackL, 1.0) * 100, 0.0, 100.0);
    const double k = std::clamp(curve(lrel) / 100, 0.0, 1.0) * std::exp(-C / 35.0);
    creator::invert(model, target, k, rules, guess);
    lut[(li * g + ai) * g + bi] = guess;
  };
  Device first{0.3, 0.25, 0.25, 0.2};
  for (int li = 0; li < g; ++li)
    solve(li, 0, 0, first);
  previewInParallel(g, 1, [&](size_t from, size_t to) {
    for (int li = int(from); li < int(to); ++li) {
      Device guess = lut[li * g * g];
      for (int ai = 1; ai < g; ++ai)
        solve(li, ai, 0, guess);
    }
  });
  previewInParallel(g * g, 1, [&](size_t from, size_t to) {
    for (int row = int(from); row < int(to); ++row) {
      Device guess = lut[row * g];
      for (int bi = 1; bi < g; ++bi)
        solve(row / g, row % g, bi, guess);
    }
  });
  return lut;
}

// Each L*a*b* through the grid (trilinear) into CMYK bytes.
void separate(const std::vector<Device>& lut, const cmsCIELab* labs, size_t n, uint8_t* cmyk) {
  constexpr int g = kGrid;
  for (size_t i = 0; i < n; ++i) {
    const double x[3] = {std::clamp(labs[i].L / 100, 0.0, 1.0) * (g - 1),
                         std::clamp((labs[i].a + 128) / 256, 0.0, 1.0) * (g - 1),
                         std::clamp((labs[i].b + 128) / 256, 0.0, 1.0) * (g - 1)};
    int c0[3];
    double t[3];
    for (int d = 0; d < 3; ++d) {
      c0[d] = std::min(static_cast<int>(x[d]), g - 2);
      t[d] = x[d] - c0[d];
    }
    double v[4] = {0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
      double w = 1;
      int idx[3];
      for (int d = 0; d < 3; ++d) {
        const bool hi = (corner >> d) & 1;
        w *= hi ? t[d] : 1 - t[d];
        idx[d] = c0[d] + (hi ? 1 : 0);
      }
      const Device& dv = lut[(idx[0] * g + idx[1]) * g + idx[2]];
      for (int k = 0; k < 4; ++k)
        v[k] += w * dv[k];
    }
    for (int k = 0; k < 4; ++k)
      cmyk[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(v[k], 0.0, 1.0) * 255));
  }
}

} // namespace

} // namespace vantor

namespace vantor {

namespace {

// A black curve of `count` points handed over with its count, in either
// order of lightness.
BlackGeneration curveOf(const double* k, const double* l, int32_t count, int32_t curveType) {
  require(k && l, KV_ERR_INVALID_PTR);
  require(count >= 2 && count <= 4096, KV_ERR_BAD_PARAMETER);
  BlackGeneration bg;
  bg.k.assign(k, k + count);
  bg.l.assign(l, l + count);
  for (int32_t i = 0; i < count; ++i)
    require(std::isfinite(k[i]) && std::isfinite(l[i]) && k[i] >= 0 && k[i] <= 100 && l[i] >= 0 && l[i] <= 100,
            KV_ERR_BAD_VALUE);
  const bool falling = l[0] > l[count - 1];
  for (int32_t i = 1; i < count; ++i)
    require(falling ? l[i] < l[i - 1] : l[i] > l[i - 1], KV_ERR_BAD_VALUE);
  bg.curveType = curveType;
  return bg;
}

Picture pictureOf(KvHandle h) {
  const auto image = handles().get<VantorImage>(h);
  std::lock_guard lock(image->mutex);
  return image->picture;
}

std::vector<uint8_t> profileBytes(cmsHPROFILE h) {
  cmsUInt32Number size = 0;
  std::vector<uint8_t> bytes;
  // A version 4 profile carries its ID; LittleCMS fills it in the header.
  if (cmsGetEncodedICCversion(h) >= 0x4000000 && !cmsMD5computeID(h))
    return bytes;
  if (cmsSaveProfileToMem(h, nullptr, &size) && size > 0) {
    bytes.resize(size);
    if (!cmsSaveProfileToMem(h, bytes.data(), &size))
      bytes.clear();
  }
  return bytes;
}

// The picture's pixels as L*a*b* D50, perceptually from its profile (sRGB
// when an RGB or grey picture has none).
std::vector<cmsCIELab> pictureLab(const Picture& picture) {
  Lcms lcms;
  cmsHPROFILE source = openPictureProfile(lcms.ctx, picture, true);
  cmsHPROFILE lab = cmsCreateLab4ProfileTHR(lcms.ctx, nullptr);
  // Shared by the cores: no one-pixel cache.
  cmsHTRANSFORM toLab = lab ? cmsCreateTransformTHR(lcms.ctx, source, pictureFormat(picture), lab, TYPE_Lab_DBL,
                                                    INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE)
                            : nullptr;
  cmsCloseProfile(source);
  if (lab)
    cmsCloseProfile(lab);
  require(toLab != nullptr, KV_ERR_CREATING_TRANSFORM);
  std::vector<cmsCIELab> labs(static_cast<size_t>(picture.width) * picture.height);
  // Rows follow each other without padding: the pixels are one run.
  const size_t samples = static_cast<size_t>(picture.samples);
  try {
    previewInParallel(labs.size(), 4096, [&](size_t from, size_t to) {
      cmsDoTransform(toLab, picture.pixels.data() + from * samples, labs.data() + from,
                     static_cast<cmsUInt32Number>(to - from));
    });
  } catch (...) {
    cmsDeleteTransform(toLab);
    throw;
  }
  cmsDeleteTransform(toLab);
  return labs;
}

PreviewColours previewColoursOf(const Picture& picture) {
  PreviewColours colours;
  const size_t n = static_cast<size_t>(picture.width) * picture.height;
  const int samples = picture.samples;
  if (samples != 1 && samples != 3 && samples != 4) {
    colours.labs = pictureLab(picture);
    colours.index.resize(n);
    for (size_t i = 0; i < n; ++i)
      colours.index[i] = static_cast<uint32_t>(i);
    return colours;
  }
  Picture distinct;
  distinct.height = 1;
  distinct.samples = samples;
  distinct.icc = picture.icc;
  std::unordered_map<uint32_t, uint32_t> seen;
  seen.reserve(std::min<size_t>(n, 1u << 18));
  colours.index.resize(n);
  const uint8_t* pixel = picture.pixels.data();
  for (size_t i = 0; i < n; ++i, pixel += samples) {
    uint32_t key = 0;
    std::memcpy(&key, pixel, static_cast<size_t>(samples));
    const auto [place, fresh] = seen.try_emplace(key, static_cast<uint32_t>(seen.size()));
    if (fresh)
      distinct.pixels.insert(distinct.pixels.end(), pixel, pixel + samples);
    colours.index[i] = place->second;
  }
  distinct.width = static_cast<uint32_t>(seen.size());
  colours.labs = pictureLab(distinct);
  return colours;
}

// The picture's colours, kept by the preview transform for the next preview
// of the same picture.
std::shared_ptr<const PreviewColours> previewPictureColours(PreviewTransform& p, const Picture& picture) {
  {
    std::lock_guard lock(p.cacheMutex);
    if (p.colours && p.labSourceWidth == picture.width && p.labSourceHeight == picture.height &&
        p.labSourceSamples == picture.samples && p.labSourceIcc == picture.icc && p.labSourcePixels == picture.pixels)
      return p.colours;
  }
  auto colours = std::make_shared<const PreviewColours>(previewColoursOf(picture));
  std::lock_guard lock(p.cacheMutex);
  p.labSourcePixels = picture.pixels;
  p.labSourceIcc = picture.icc;
  p.labSourceWidth = picture.width;
  p.labSourceHeight = picture.height;
  p.labSourceSamples = picture.samples;
  p.colours = colours;
  return colours;
}

// Every pixel takes the `bytes` bytes worked out for its colour.
void previewScatter(const PreviewColours& colours, const std::vector<uint8_t>& perColour, size_t bytes,
                    uint8_t* out) {
  previewInParallel(colours.index.size(), 16384, [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      std::memcpy(out + i * bytes, perColour.data() + size_t(colours.index[i]) * bytes, bytes);
  });
}

// The separation grid of the settings, kept by the preview transform until
// the settings change.
std::shared_ptr<const std::vector<Device>> previewSeparationGrid(PreviewTransform& p, const PreviewLook& look) {
  std::vector<double> key{look.totalInk,
                          look.saturation,
                          look.contrast,
                          look.neutralizeGray,
                          double(look.black.curveType),
                          look.black.gcr,
                          look.black.intelligent ? 1.0 : 0.0,
                          look.black.useMaximumBlack ? 1.0 : 0.0,
                          double(look.black.k.size())};
  key.insert(key.end(), look.black.k.begin(), look.black.k.end());
  key.insert(key.end(), look.black.l.begin(), look.black.l.end());
  {
    std::lock_guard lock(p.cacheMutex);
    if (p.grid && p.gridKey == key)
      return p.grid;
  }
  auto grid = std::make_shared<const std::vector<Device>>(separationGrid(*p.model, look));
  std::lock_guard lock(p.cacheMutex);
  p.gridKey = std::move(key);
  p.grid = grid;
  return grid;
}

// The proof: the picture's colours with contrast, saturation and grey
// neutralisation as the separation would apply them, on an sRGB screen.
Picture proofPicture(const Picture& picture, const PreviewColours& colours, const PreviewLook& look) {
  const std::vector<cmsCIELab>& labs = colours.labs;
  Lcms lcms;
  cmsHPROFILE lab = cmsCreateLab4ProfileTHR(lcms.ctx, nullptr);
  cmsHPROFILE srgb = cmsCreate_sRGBProfileTHR(lcms.ctx);
  // Shared by the cores: no one-pixel cache.
  cmsHTRANSFORM toScreen = lab && srgb ? cmsCreateTransformTHR(lcms.ctx, lab, TYPE_Lab_DBL, srgb, TYPE_RGB_8,
                                                               INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                                       : nullptr;
  Picture out;
  out.width = picture.width;
  out.height = picture.height;
  out.samples = 3;
  if (srgb)
    out.icc = profileBytes(srgb);
  for (cmsHPROFILE pr : {lab, srgb})
    if (pr)
      cmsCloseProfile(pr);
  require(toScreen != nullptr, KV_ERR_CREATING_TRANSFORM);
  out.pixels.resize(out.stride() * out.height);
  std::vector<uint8_t> screen(labs.size() * 3);
  try {
    previewInParallel(labs.size(), 4096, [&](size_t from, size_t to) {
      // A block at a time through LittleCMS, small enough to stay in cache.
      constexpr size_t kBlock = 1024;
      cmsCIELab adjusted[kBlock];
      for (size_t start = from; start < to; start += kBlock) {
        const size_t count = std::min(kBlock, to - start);
        for (size_t i = 0; i < count; ++i) {
          const cmsCIELab& v = labs[start + i];
          const Lab n = neutralized({v.L, v.a, v.b}, look.neutralizeGray);
          double L, C, h;
          science::labToLch(n, L, C, h);
          const Lab a =
              science::lchToLab(std::clamp(50 + (n.L - 50) * look.contrast, 0.0, 100.0), C * look.saturation, h);
          adjusted[i] = {a.L, a.a, a.b};
        }
        cmsDoTransform(toScreen, adjusted, screen.data() + start * 3, static_cast<cmsUInt32Number>(count));
      }
    });
  } catch (...) {
    cmsDeleteTransform(toScreen);
    throw;
  }
  cmsDeleteTransform(toScreen);
  previewScatter(colours, screen, 3, out.pixels.data());
  return out;
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(KvHandle labProfilePath,
                                                                             KvHandle cmykProfilePath,
                                                                             KvHandle imagePath, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto p = std::make_shared<PreviewTransform>();
    setUpPrinter(*p, stringText(labProfilePath), stringText(cmykProfilePath));
    p->imagePath = stringText(imagePath);
    p->image = readTiff(p->imagePath);
    return handles().add(std::move(p));
  });
}

KV_EXPORT uint8_t KvPrintPreviewTransformRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::PreviewTransform) ? 1 : 0; });
}

KV_EXPORT uint8_t KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(
    KvHandle h, KvHandle imagePath, KvHandle compositePath, KvHandle cyanPath, KvHandle magentaPath,
    KvHandle yellowPath, KvHandle blackPath, int64_t reserved1, int32_t curveType, int64_t reserved2,
    int32_t reserved3, const double* kCurve, const double* lCurve, int64_t* error, double totalInk,
    double saturation, double contrast, double reserved4, double blackWidth) {
  return guarded<uint8_t>(error, 0, [&] {
    const auto p = handles().get<PreviewTransform>(h);
    const std::string source = stringText(imagePath);
    const std::string out[5] = {stringText(compositePath), stringText(cyanPath), stringText(magentaPath),
                                stringText(yellowPath), stringText(blackPath)};
    require(curveType >= 0 && curveType <= 7, KV_ERR_BAD_PARAMETER);
    for (double v : {totalInk, saturation, contrast})
      require(std::isfinite(v), KV_ERR_BAD_VALUE);
    require(totalInk >= 0 && totalInk <= 400, KV_ERR_OUT_OF_RANGE);
    for (double v : {saturation, contrast})
      require(v >= 0 && v <= 100, KV_ERR_OUT_OF_RANGE);
    const BlackGeneration black = curveFrom(kCurve, lCurve, curveType);
    const Image image = source == p->imagePath ? p->image : readTiff(source);
    require(p->model != nullptr, KV_ERR_TYPE_MISMATCH);  // the L*a*b* proof separates nothing
    PreviewLook look;
    look.totalInk = totalInk;
    look.saturation = creator::settingFactor(saturation);
    look.contrast = creator::settingFactor(contrast);
    look.black = black;
    const std::vector<Device> lut = separationGrid(*p->model, look);

    Lcms lcms;
    cmsHPROFILE srgb = cmsCreate_sRGBProfileTHR(lcms.ctx);
    cmsHPROFILE lab = cmsCreateLab4ProfileTHR(lcms.ctx, nullptr);
    cmsHPROFILE printer = cmsOpenProfileFromMemTHR(lcms.ctx, p->cmykProfile.data(),
                                                   static_cast<cmsUInt32Number>(p->cmykProfile.size()));
    cmsHTRANSFORM toLab = srgb && lab ? cmsCreateTransformTHR(lcms.ctx, srgb, TYPE_RGBA_8, lab, TYPE_Lab_DBL,
                                                              INTENT_PERCEPTUAL, 0)
                                      : nullptr;
    cmsHTRANSFORM toScreen = printer && srgb ? cmsCreateTransformTHR(lcms.ctx, printer, TYPE_CMYK_8, srgb, TYPE_RGB_8,
                                                                     INTENT_RELATIVE_COLORIMETRIC, 0)
                                             : nullptr;
    for (cmsHPROFILE pr : {srgb, lab, printer})
      if (pr)
        cmsCloseProfile(pr);
    if (!toLab || !toScreen) {
      if (toLab)
        cmsDeleteTransform(toLab);
      if (toScreen)
        cmsDeleteTransform(toScreen);
      fail(KV_ERR_CREATING_TRANSFORM);
    }
    const size_t n = static_cast<size_t>(image.width) * image.height;
    std::vector<cmsCIELab> labs(n);
    cmsDoTransform(toLab, image.rgba.data(), labs.data(), static_cast<cmsUInt32Number>(n));
    std::vector<uint8_t> cmyk(n * 4);
    separate(lut, labs.data(), n, cmyk.data());
    std::vector<uint8_t> composite(n * 3);
    cmsDoTransform(toScreen, cmyk.data(), composite.data(), static_cast<cmsUInt32Number>(n));
    cmsDeleteTransform(toLab);
    cmsDeleteTransform(toScreen);
    if (int64_t e = writeRgbTiff(out[0], image.width, image.height, composite))
      fail(e);
    // Each separation in its ink's tint on white; black as grey.
    for (int ink = 0; ink < 4; ++ink) {
      std::vector<uint8_t> sep(n * 3, 255);
      for (size_t i = 0; i < n; ++i) {
        const uint8_t rest = static_cast<uint8_t>(255 - cmyk[i * 4 + ink]);
        if (ink == 3)
          sep[i * 3] = sep[i * 3 + 1] = sep[i * 3 + 2] = rest;
        else
          sep[i * 3 + ink] = rest;
      }
      if (int64_t e = writeRgbTiff(out[ink + 1], image.width, image.height, sep))
        fail(e);
    }
    return static_cast<uint8_t>(1);
  });
}

KV_EXPORT KvHandle KvGetPrintPreviewTransformPerceptualCMYKWithVantorImage(KvHandle labProfilePath,
                                                                          KvHandle cmykProfilePath, KvHandle image,
                                                                          int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // The picture has to be one the preview can read colours from.
    pictureLab(resizedPicture(pictureOf(image), 1, 1));
    auto p = std::make_shared<PreviewTransform>();
    setUpPrinter(*p, stringText(labProfilePath), stringText(cmykProfilePath));
    return handles().add(std::move(p));
  });
}

KV_EXPORT KvHandle KvGetPrintPreviewTransformPerceptualLabWithVantorImage(KvHandle labProfilePath, KvHandle image,
                                                                         int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    pictureLab(resizedPicture(pictureOf(image), 1, 1));
    const std::string labPath = stringText(labProfilePath);
    Lcms lcms;
    requireLabProfile(lcms.ctx, labPath);
    return handles().add(std::make_shared<PreviewTransform>());
  });
}

KV_EXPORT uint8_t KvApplyPrintPreviewWithVantorImage(KvHandle transform, KvHandle image, KvHandle output,
                                                     int32_t blackType, int32_t curveType, int32_t reserved,
                                                     double totalInk, double saturation, double contrast,
                                                     double neutralizeGray, double blackWidth, int32_t count,
                                                     const double* kCurve, const double* lCurve, int64_t* error) {
  (void)reserved;
  return guarded<uint8_t>(error, 0, [&] {
    const auto p = handles().get<PreviewTransform>(transform);
    const Picture picture = pictureOf(image);
    const auto target = handles().get<VantorImage>(output);
    require(blackType >= 0 && blackType <= 3, KV_ERR_BAD_PARAMETER);
    require(curveType >= 0 && curveType <= 8, KV_ERR_BAD_PARAMETER);
    for (double v : {totalInk, saturation, contrast, neutralizeGray, blackWidth})
      require(std::isfinite(v), KV_ERR_BAD_VALUE);
    require(totalInk >= 0 && totalInk <= 400, KV_ERR_OUT_OF_RANGE);
    for (double v : {saturation, contrast, neutralizeGray})
      require(v >= 0 && v <= 100, KV_ERR_OUT_OF_RANGE);
    PreviewLook look;
    look.totalInk = totalInk;
    look.saturation = creator::settingFactor(saturation);
    look.contrast = creator::settingFactor(contrast);
    look.neutralizeGray = neutralizeGray;
    look.black = curveOf(kCurve, lCurve, count, curveType);
    {
      std::lock_guard lock(target->mutex);
      require(target->picture.width == picture.width && target->picture.height == picture.height,
              KV_ERR_BAD_PARAMETER);
    }
    const std::shared_ptr<const PreviewColours> colours = previewPictureColours(*p, picture);
    Picture result;
    if (!p->model) {
      result = proofPicture(picture, *colours, look);
    } else {
      const std::shared_ptr<const std::vector<Device>> grid = previewSeparationGrid(*p, look);
      result.width = picture.width;
      result.height = picture.height;
      result.samples = 4;
      result.icc = p->cmykProfile;
      result.pixels.resize(result.stride() * result.height);
      std::vector<uint8_t> inks(colours->labs.size() * 4);
      previewInParallel(colours->labs.size(), 4096, [&](size_t from, size_t to) {
        separate(*grid, colours->labs.data() + from, to - from, inks.data() + from * 4);
      });
      previewScatter(*colours, inks, 4, result.pixels.data());
    }
    std::lock_guard lock(target->mutex);
    target->picture = std::move(result);
    return static_cast<uint8_t>(1);
  });
}

} // extern "C"

