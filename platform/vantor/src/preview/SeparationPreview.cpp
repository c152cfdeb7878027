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
#include <cmath>
#include <memory>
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

class PreviewTransform : public TypedObject<Kind::PreviewTransform> {
 public:
  std::string imagePath;  // the TIFF file of the file-based preview
  Image image;
  // Empty for the L*a*b* proof, which shows the picture's colours with the
  // perceptual settings and no printer.
  std::vector<uint8_t> cmykProfile;  // the printer whose separation is shown
  std::shared_ptr<const creator::ForwardModel> model;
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

Lab neutralized(const Lab& lab, double percent) {
  if (percent <= 0)
    return lab;
  std::vector<creator::Sample> one{{Device{}, lab}};
  creator::neutralizeGrays(one, percent);
  return one[0].lab;
}

constexpr int kGrid = 17;

// Lab -> CMYK on a grid, as a profile's perceptual table would be.
std::vector<Device> separationGrid(const creator::ForwardModel& model, const PreviewLook& look) {
  constexpr int g = kGrid;
  creator::InkRules rules;
  rules.totalLimit = look.totalInk / 100;
  rules.maxBlack = std::clamp(look.black.maxK(), 0.0, 100.0) / 100;
  const creator::GamutShell shell(model, rules);
  const MonotoneCurve curve = blackCurve(look.black);
  const double blackL = shell.blackL(), whiteL = shell.whiteL();
  std::vector<Device> lut(g * g * g);
  Device guess{0.3, 0.25, 0.25, 0.2};
  for (int li = 0; li < g; ++li)
    for (int ai = 0; ai < g; ++ai)
      for (int bi = 0; bi < g; ++bi) {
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
        if (bi == 0 && ai > 0)
          guess = lut[(li * g + ai - 1) * g];
        else if (bi == 0 && li > 0)
          guess = lut[(li - 1) * g * g];
        creator::invert(model, target, k, rules, guess);
        lut[(li * g + ai) * g + bi] = guess;
      }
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
  cmsHTRANSFORM toLab = lab ? cmsCreateTransformTHR(lcms.ctx, source, pictureFormat(picture), lab, TYPE_Lab_DBL,
                                                    INTENT_PERCEPTUAL, 0)
                            : nullptr;
  cmsCloseProfile(source);
  if (lab)
    cmsCloseProfile(lab);
  require(toLab != nullptr, KV_ERR_CREATING_TRANSFORM);
  std::vector<cmsCIELab> labs(static_cast<size_t>(picture.width) * picture.height);
  for (uint32_t y = 0; y < picture.height; ++y)
    cmsDoTransform(toLab, picture.pixels.data() + y * picture.stride(),
                   labs.data() + static_cast<size_t>(y) * picture.width, picture.width);
  cmsDeleteTransform(toLab);
  return labs;
}

// The proof: the picture's colours with contrast, saturation and grey
// neutralisation as the separation would apply them, on an sRGB screen.
Picture proofPicture(const Picture& picture, const PreviewLook& look) {
  std::vector<cmsCIELab> labs = pictureLab(picture);
  for (cmsCIELab& v : labs) {
    const Lab n = neutralized({v.L, v.a, v.b}, look.neutralizeGray);
    double L, C, h;
    science::labToLch(n, L, C, h);
    const Lab adjusted =
        science::lchToLab(std::clamp(50 + (n.L - 50) * look.contrast, 0.0, 100.0), C * look.saturation, h);
    v = {adjusted.L, adjusted.a, adjusted.b};
  }
  Lcms lcms;
  cmsHPROFILE lab = cmsCreateLab4ProfileTHR(lcms.ctx, nullptr);
  cmsHPROFILE srgb = cmsCreate_sRGBProfileTHR(lcms.ctx);
  cmsHTRANSFORM toScreen = lab && srgb ? cmsCreateTransformTHR(lcms.ctx, lab, TYPE_Lab_DBL, srgb, TYPE_RGB_8,
                                                               INTENT_RELATIVE_COLORIMETRIC, 0)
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
  cmsDoTransform(toScreen, labs.data(), out.pixels.data(), static_cast<cmsUInt32Number>(labs.size()));
  cmsDeleteTransform(toScreen);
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
    Picture result;
    if (!p->model) {
      result = proofPicture(picture, look);
    } else {
      const std::vector<cmsCIELab> labs = pictureLab(picture);
      result.width = picture.width;
      result.height = picture.height;
      result.samples = 4;
      result.icc = p->cmykProfile;
      result.pixels.resize(result.stride() * result.height);
      separate(separationGrid(*p->model, look), labs.data(), labs.size(), result.pixels.data());
    }
    std::lock_guard lock(target->mutex);
    target->picture = std::move(result);
    return static_cast<uint8_t>(1);
  });
}

} // extern "C"

