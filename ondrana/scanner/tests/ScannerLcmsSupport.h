#pragma once
// Built scanner profiles judged by LittleCMS: the patches' image colours
// through the profile against their reference colours, and press colours on
// no target, scanned by the kind's virtual scanner, against their own
// L*a*b*.

#include "core/ColorValue.h"
#include "ExportedFunctions.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include "scantargets/BundledEngines.h"
#include "scantargets/Render.h"

#include <QFile>
#include <QList>
#include <QString>

#include <lcms2.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace scannerlcms {

inline std::vector<double> coordinatesOf(const KvCT::Patch& patch, bool target) {
  if (target) {
    KvCT::ColorValue* value = nullptr;
    return patch.targetColor(value) && value ? value->coordinates() : std::vector<double>();
  }
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColorByIndex(0, measured) || !measured->colorValue(KvCT::KvColorSpace(1), value) || !value)
    return {};
  return value->coordinates();
}

struct LcmsFigures {
  double deltaE76 = 0, deltaE2000 = 0;
};

// RGB 0..255 through the profile (relative colorimetric) into L*a*b*.
inline std::vector<cmsCIELab> throughProfile(const QString& path, const std::vector<std::array<double, 3>>& rgb) {
  std::vector<cmsCIELab> labs(rgb.size());
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
  if (!profile)
    return {};
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM transform =
      cmsCreateTransform(profile, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  for (size_t i = 0; i < rgb.size(); ++i) {
    const double in[3] = {rgb[i][0] / 255.0, rgb[i][1] / 255.0, rgb[i][2] / 255.0};
    cmsDoTransform(transform, in, &labs[i], 1);
  }
  cmsDeleteTransform(transform);
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
  return labs;
}

// The profile applied to the patches' image colours against their
// reference colours, as means.
inline LcmsFigures evaluate(const QString& path, const QList<KvCT::Patch>& patches) {
  std::vector<std::array<double, 3>> rgb;
  for (const KvCT::Patch& patch : patches) {
    const std::vector<double> c = coordinatesOf(patch, true);
    rgb.push_back({c[0], c[1], c[2]});
  }
  const std::vector<cmsCIELab> got = throughProfile(path, rgb);
  LcmsFigures figures;
  if (got.size() != rgb.size() || got.empty())
    return figures;
  for (int i = 0; i < patches.size(); ++i) {
    const std::vector<double> want = coordinatesOf(patches[i], false);
    const cmsCIELab reference{want[0], want[1], want[2]};
    figures.deltaE76 += cmsDeltaE(&got[size_t(i)], &reference);
    figures.deltaE2000 += cmsCIE2000DeltaE(&got[size_t(i)], &reference, 1, 1, 1);
  }
  figures.deltaE76 /= patches.size();
  figures.deltaE2000 /= patches.size();
  return figures;
}

// A hundred press colours on no target, scanned by the virtual scanner of
// the kind, through the profile: the mean CIEDE2000 against the press's own
// L*a*b* of them.
inline double heldOutMeanDeltaE2000(const QString& path, int kindCode) {
  scantargets::Engines& engines = scantargets::bundledEngines();
  const scantargets::Target target = scantargets::makeTarget(kindCode);
  const scantargets::VirtualScanner scanner(engines.d50(), scantargets::scannerFor(*target.kind));
  std::vector<std::array<double, 3>> rgb;
  std::vector<scantargets::Lab> want;
  for (const scantargets::Cmyk& c : scantargets::pressColours(100, 77)) {
    const scantargets::Spectrum s = engines.print(c);
    rgb.push_back(scanner.scanned(s));
    want.push_back(engines.lab(s));
  }
  const std::vector<cmsCIELab> got = throughProfile(path, rgb);
  if (got.size() != want.size())
    return 1e9;
  double sum = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    const cmsCIELab w{want[i].L, want[i].a, want[i].b};
    sum += cmsCIE2000DeltaE(&w, &got[i], 1, 1, 1);
  }
  return sum / double(got.size());
}

// Image colours (0..255) through the profile against the virtual press's own
// L*a*b* (M1, as the synthetic targets are printed) of their CMYK: the mean
// CIEDE2000.
inline double meanDeltaE2000AgainstPress(const QString& path, const std::vector<std::array<double, 3>>& rgb,
                                         const std::vector<scantargets::Cmyk>& cmyk) {
  const std::vector<cmsCIELab> got = throughProfile(path, rgb);
  if (got.size() != cmyk.size() || got.empty())
    return 1e9;
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  double sum = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    const double dots[4] = {cmyk[i].c / 100, cmyk[i].m / 100, cmyk[i].y / 100, cmyk[i].k / 100};
    double lab[3] = {0, 0, 0};
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintLab), dots,
                                     int64_t{1}, lab);
    const cmsCIELab want{lab[0], lab[1], lab[2]};
    sum += cmsCIE2000DeltaE(&want, &got[i], 1, 1, 1);
  }
  return sum / double(got.size());
}

}  // namespace scannerlcms
