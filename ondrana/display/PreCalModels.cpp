/*
 * Reduces emissive patch readings to XYZ and derives the pre-calibration figures from them. The
 * brightness and white point models share the base class's primaries: the three measured patches
 * must be handed over with setPatches before an RGB conversion can succeed, and the matrix is
 * rebuilt from them on each call, so new patches take effect at once. XYZ values go to display RGB
 * through the inverse of that matrix and come back through the matrix itself. The contrast model
 * uses no primaries; it keeps a reference white and grey between calls, so its answers depend on
 * the readings that came before.
 */
#include "display/PreCalModels.h"

#include "core/ColorEngine.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <algorithm>
#include <cmath>

namespace {

// Makes a patch with a target colour alone, in device values of 0 to 255. It has no measured
// colour yet, so emissiveOf finds nothing in it until it has been read.
KvCT::Patch rgbPatch(double r, double g, double b) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::RgbColorValue(r, g, b));
  return patch;
}

// Each link is tested before the next is used, so a null measurement or one without an XYZ entry
// gives false. The pointer handed out is borrowed: callers here read or copy it and never delete
// it.
bool xyzOf(KvCT::MeasuredColorValue* measured, KvCT::XYZColorValue*& xyz) {
  KvCT::ColorValue* value = nullptr;
  return measured && measured->colorValue(KvCT::KvCS_XYZ, value) && value && value->toXYZ(xyz);
}

KvCT::MeasuredColorValue* emissiveOf(KvCT::Patch* patch) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch || !patch->measuredColor(eIlluminationEmissive, measured))
    return nullptr;
  return measured;
}

// Reading a patch's measured colours does not change it.
KvCT::Patch* patchAt(const KvCT::PatchList_t& patches, int index) {
  // Callers check the list's size before they ask for an index.
  return const_cast<KvCT::Patch*>(&patches.at(index));
}

}  // namespace

// ---- PreCalBaseModel ------------------------------------------------------

PreCalBaseModel::PreCalBaseModel(DisplayProfileOptionsInfo* options) : options_(options) {}

// patches() hands out a reference to primaries_, so a caller may pass the model its own list; the
// copy is then skipped.
bool PreCalBaseModel::setPatches(const KvCT::PatchList_t& patches) {
  if (&patches != &primaries_)
    primaries_ = patches;
  return true;
}

// Copies the value out, so the result does not depend on the patch afterwards. On failure xyz is
// left as it was.
bool PreCalBaseModel::getXYZColorValue(KvCT::Patch* patch, KvCT::XYZColorValue* xyz) {
  KvCT::XYZColorValue* found = nullptr;
  if (!xyz || !xyzOf(emissiveOf(patch), found)) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("PreCalBaseModel::getXYZColorValue() - Could not get XYZ measurement for patch"));
    return false;
  }
  *xyz = *found;
  return true;
}

// Elements 0 to 2 are red's X, Y and Z, 3 to 5 green's, 6 to 8 blue's. With fewer than three
// patches a null patch is passed on, which getXYZColorValue logs and refuses. On false, m may be
// partly filled.
bool PreCalBaseModel::primariesMatrix(double m[9]) {
  for (int i = 0; i < 3; ++i) {
    KvCT::XYZColorValue xyz;
    KvCT::Patch* patch = i < primaries_.size() ? &primaries_[i] : nullptr;
    if (!getXYZColorValue(patch, &xyz))
      return false;
    m[i * 3 + 0] = xyz.X();
    m[i * 3 + 1] = xyz.Y();
    m[i * 3 + 2] = xyz.Z();
  }
  return true;
}

// Inverts by cofactors divided by the determinant. The exact zero test is needed besides the
// relative one: for an all-zero matrix the relative test compares 0 > 0 and would let it through.
bool PreCalBaseModel::invertMatrix(const double m[9], double inv[9]) {
  const double det =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  if (det == 0.0)
    return false;
  double magnitude = 0.0;
  // The determinant is held against the mean size of the elements. For the unit matrix the mean is
  // 3 / 9, the limit 4e-7 and the determinant 1, so it passes; two nearly equal rows push the
  // determinant towards 0 and fail.
  for (int i = 0; i < 9; ++i)
    magnitude += std::fabs(m[i]);
  if (magnitude / 9.0 * 1.2e-6 > std::fabs(det))
    return false;
  inv[0] = (m[4] * m[8] - m[5] * m[7]) / det;
  inv[1] = (m[2] * m[7] - m[1] * m[8]) / det;
  inv[2] = (m[1] * m[5] - m[2] * m[4]) / det;
  inv[3] = (m[5] * m[6] - m[3] * m[8]) / det;
  inv[4] = (m[0] * m[8] - m[2] * m[6]) / det;
  inv[5] = (m[2] * m[3] - m[0] * m[5]) / det;
  inv[6] = (m[3] * m[7] - m[4] * m[6]) / det;
  inv[7] = (m[1] * m[6] - m[0] * m[7]) / det;
  inv[8] = (m[0] * m[4] - m[1] * m[3]) / det;
  return true;
}

// The primaries are rows, so XYZ = rgb * M and rgb = XYZ * inverse: the sum runs down the columns
// of inv. Feeding in red's own XYZ gives 1, 0, 0.
bool PreCalBaseModel::calcRGB(const QList<double>& xyz, QList<double>& rgb) {
  double m[9];
  if (xyz.size() < 3 || !primariesMatrix(m))
    return false;
  double inv[9];
  if (!invertMatrix(m, inv)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Matrix of primaries not invertable"));
    return false;
  }
  // The three results are appended behind whatever rgb already holds, so callers that read places
  // 0 to 2 must pass an empty list. On failure nothing is appended.
  const int base = rgb.size();
  rgb << 0.0 << 0.0 << 0.0;
  for (int i = 0; i < 3; ++i)
    rgb[base + i] = inv[0 * 3 + i] * xyz[0] + inv[1 * 3 + i] * xyz[1] + inv[2 * 3 + i] * xyz[2];
  return true;
}

// Discards the measured primaries. RGB conversions fail from here on until setPatches brings
// patches that have been read.
KvCT::PatchList_t PreCalBaseModel::freshPrimaries() {
  primaries_.clear();
  primaries_ << rgbPatch(255, 0, 0) << rgbPatch(0, 255, 0) << rgbPatch(0, 0, 255);
  return primaries_;
}

// ---- PreCalBrightnessModel ------------------------------------------------

bool PreCalBrightnessModel::setPatches(const KvCT::PatchList_t& patches) { return PreCalBaseModel::setPatches(patches); }

bool PreCalBrightnessModel::calcRGBfromXYZ(KvCT::MeasuredColorValue* measured, QList<double>& rgb) {
  KvCT::XYZColorValue* xyz = nullptr;
  if (!xyzOf(measured, xyz)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("PreCalBrightnessModel::calcRGBfromXYZ() - Could not get XYZ "
                                                 "measurement for white patch"));
    return false;
  }
  return calcRGB({xyz->X(), xyz->Y(), xyz->Z()}, rgb);
}

// The way back from calcRGB: the sum of the primaries' rows weighted by rgb, so 1, 1, 1 gives the
// XYZ sum of the three primaries. Results are appended here too.
bool PreCalBrightnessModel::calcXYZfromRGB(const QList<double>& rgb, QList<double>& xyz) {
  double m[9];
  if (rgb.size() < 3 || !primariesMatrix(m))
    return false;
  const int base = xyz.size();
  xyz << 0.0 << 0.0 << 0.0;
  for (int i = 0; i < 3; ++i)
    xyz[base + i] = m[0 * 3 + i] * rgb[0] + m[1 * 3 + i] * rgb[1] + m[2 * 3 + i] * rgb[2];
  return true;
}

// Expresses the target white and the measured white in display RGB, scales the target until its
// first channel meets the measured white's, and takes Y of that mixture.
bool PreCalBrightnessModel::getTargetLuminance(KvCT::MeasuredColorValue* white, double& luminance) {
  KvCT::XYZColorValue* measured = nullptr;
  if (!xyzOf(white, measured)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not get XYZ measurement for white patch."));
    return false;
  }
  const QList<double> target = options_ ? options_->targetWhitePoint() : QList<double>();
  if (target.size() < 3)
    return false;
  const KvCT::YxyColorValue targetYxy(target[0], target[1], target[2]);
  KvCT::XYZColorValue targetXYZ;
  if (!targetYxy.convertTo(targetXYZ))
    return false;

  // The factor 100 and the target's own luminance cancel out: a target twice as bright halves k
  // below, and the scaled mixture stays the same.
  KvCT::MeasuredColorValue scaledTarget(eIlluminationEmissive, nullptr);
  scaledTarget.addColorValue(new KvCT::XYZColorValue(targetXYZ.X() * 100, targetXYZ.Y() * 100, targetXYZ.Z() * 100));
  QList<double> rgbTarget, rgbWhite;
  if (!calcRGBfromXYZ(&scaledTarget, rgbTarget) || !calcRGBfromXYZ(white, rgbWhite))
    return false;
  // Both whites must be mixtures of the measured primaries: otherwise (a
  // target the display cannot show, or primaries that were not read off
  // their patches) the scaled target is no luminance the display reaches,
  // and may even exceed the white it measured.
  for (int i = 0; i < 3; ++i) {
    // Written as a negated comparison so that NaN is refused as well as zero and negative values.
    // A zero target channel would also divide by zero in k.
    if (!(rgbTarget[i] > 0.0) || !(rgbWhite[i] > 0.0)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("The target white or the measured white is outside the measured "
                                                   "primaries."));
      return false;
    }
  }

  // The smallest ratio is the limit. With a target of 1.0, 0.8, 0.5 and a white of 0.9, 1.0, 1.0
  // the ratios are 0.9, 1.25 and 2.0, so k is 0.9 and red sets the limit; a larger k would ask for
  // more red than the white has.
  const double k = std::min(rgbWhite[2] / rgbTarget[2], std::min(rgbWhite[1] / rgbTarget[1], rgbWhite[0] / rgbTarget[0]));
  QList<double> reached;
  if (!calcXYZfromRGB({rgbTarget[0] * k, rgbTarget[1] * k, rgbTarget[2] * k}, reached))
    return false;
  luminance = reached[1];
  return true;
}

// ---- PreCalWhitePointModel ------------------------------------------------

bool PreCalWhitePointModel::getRGBIndicators(KvCT::MeasuredColorValue* white, QList<double>& deviations,
                                             double& temperature) {
  KvCT::XYZColorValue* measured = nullptr;
  if (!xyzOf(white, measured)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not get XYZ measurement for white patch."));
    return false;
  }
  try {
    const double w[3] = {measured->X(), measured->Y(), measured->Z()};
    const QList<double> target = options_ ? options_->targetWhitePoint() : QList<double>();
    KvCT::XYZColorValue targetXYZ;
    // The target is taken at Y = 1, not at its own luminance target[0], so that it can be compared
    // with a white scaled to 100.
    if (target.size() < 3 || !KvCT::YxyColorValue(1.0, target[1], target[2]).convertTo(targetXYZ)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Could not convert Yxy white patch to XYZ."));
      return false;
    }
    const double t[3] = {targetXYZ.X(), targetXYZ.Y(), targetXYZ.Z()};
    QList<double> d;
    // A white of 190, 200, 210 becomes 95, 100, 105; against a target of 0.95, 1.0, 1.09 the
    // difference is 0, 0, -4. Y cancels, which leaves the chromaticity error. As the conversion is
    // linear, the RGB of this difference equals the difference of the two RGB values.
    for (int i = 0; i < 3; ++i)
      d << w[i] * (100.0 / w[1]) - t[i] * 100.0;
    if (!calcRGB(d, deviations)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Could not calculate RGB from XYZ."));
      return false;
    }
    const KvCT::XYZColorValue normalised(w[0] / w[1] * 100, 100.0, w[2] / w[1] * 100);
    // The deviations have already been appended when this step fails, so a caller must go by the
    // return value.
    if (!normalised.colorTemperature(temperature)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Could not calculate color temperature from XYZ color value."));
      return false;
    }
    return true;
  } catch (...) {
    // Exceptions thrown by the colour conversions above end here as a logged false.
    logDisplayError(LOG_LOCATION, QStringLiteral("Error getting color Temperature and RGB indicators."));
    return false;
  }
}

// Both engine handles are released by hand on each way out once they have been obtained; the
// returned value belongs to the caller.
std::unique_ptr<KvCT::YxyColorValue> PreCalWhitePointModel::daylightWhitePoint(double kelvin) {
  // The engine knows daylight only in its range: each step is checked, so an
  // out-of-range temperature gives no value rather than a dangling one.
  int64_t status = 0;
  const int64_t illuminant = KvCT::Engine::illuminantCreateForDaylight(kelvin, status);
  if (!illuminant || status != 0) {
    KvCT::Engine::illuminantRelease(illuminant);
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("No daylight illuminant for %1 K, error %2.").arg(kelvin).arg(status));
    return nullptr;
  }
  _KvColor* color = KvCT::Engine::computeIlluminantYxy(illuminant, status);
  std::unique_ptr<KvCT::YxyColorValue> result;
  if (color && status == 0) {
    std::unique_ptr<KvCT::ColorValue> value(KvCT::ColorValue::colorValueFactory(color));
    KvCT::YxyColorValue* yxy = nullptr;
    if (value && value->toYxy(yxy)) {
      // yxy is the same object as value, so ownership is moved: without the release both pointers
      // would delete it. If toYxy fails, value still deletes it.
      value.release();
      result.reset(yxy);
    }
  }
  // Released only after the factory has read the colour.
  KvCT::Engine::colorRelease(color);
  KvCT::Engine::illuminantRelease(illuminant);
  if (!result)
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("No daylight chromaticity for %1 K, error %2.").arg(kelvin).arg(status));
  return result;
}

// ---- PreCalContrastModel --------------------------------------------------

void PreCalContrastModel::reset() {
  // With the references at zero, the next white above 0.1 is taken as the new reference and gives
  // no level.
  referenceWhite_ = 0.0;
  referenceGrey_ = 0.0;
}

// The order is fixed: calcContrastLevel reads white at place 0 and grey at place 1.
KvCT::PatchList_t PreCalContrastModel::contrastPatches() {
  return {rgbPatch(255, 255, 255), rgbPatch(242, 242, 242)};
}

// Three white and grey pairs, six patches; checkContrastClip reads the last pair, places 4 and 5.
KvCT::PatchList_t PreCalContrastModel::clipTestPatches() {
  KvCT::PatchList_t patches;
  for (int i = 0; i < 3; ++i)
    patches << contrastPatches();
  return patches;
}

bool PreCalContrastModel::getLuminances(KvCT::Patch* white, KvCT::Patch* grey, double& whiteValue,
                                        double& greyValue) {
  KvCT::MeasuredColorValue* a = emissiveOf(white);
  KvCT::MeasuredColorValue* b = emissiveOf(grey);
  if (!a || !b)
    return false;
  KvCT::ColorValue* va = nullptr;
  KvCT::ColorValue* vb = nullptr;
  if (a->colorValue(KvCT::KvCS_XYZ, va) && b->colorValue(KvCT::KvCS_XYZ, vb)) {
    KvCT::XYZColorValue *xa = nullptr, *xb = nullptr;
    if (va && va->toXYZ(xa) && vb && vb->toXYZ(xb)) {
      whiteValue = xa->Y();
      greyValue = xb->Y();
    }
    return true;
  }
  // Lab is used only when the two readings do not both carry XYZ. Y and L* are different scales,
  // so one is never set against the other.
  if (a->colorValue(KvCT::KvCS_Lab, va) && b->colorValue(KvCT::KvCS_Lab, vb)) {
    KvCT::LabColorValue *la = nullptr, *lb = nullptr;
    if (va && va->toLab(la) && vb && vb->toLab(lb)) {
      whiteValue = la->L();
      greyValue = lb->L();
    }
    return true;
  }
  return false;
}

bool PreCalContrastModel::calcContrastLevel(double& level, const KvCT::PatchList_t& patches) {
  double w = 0.0, g = 0.0;
  if (patches.size() < 2 || !getLuminances(patchAt(patches, 0), patchAt(patches, 1), w, g)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Unable to find White or Gray measurement from patches"));
    return false;
  }
  if (w - referenceWhite_ > 0.1) {
    // The white has risen: new references, no level this time.
    referenceWhite_ = w;
    referenceGrey_ = g;
    return false;
  }
  // With a reference white of 100 and a grey of 98.4 the level is 1 - 0.5 * 1.6 = 0.2; from a gap
  // of 2 on this part is 0.
  double value = std::max(1.0 - 0.5 * (referenceWhite_ - g), 0.0);
  // Going below zero takes a grey that fell at least 0.5 under its reference: with references 100
  // and 90 and a grey of 88, d is 1.5 and the level -0.15.
  const double d = referenceGrey_ - g - 0.5;
  if (d >= 0)
    value -= 0.1 * d;
  level = std::clamp(value, -1.0, 1.0);
  return true;
}

bool PreCalContrastModel::checkContrastClip(const KvCT::PatchList_t& patches) {
  double white = 0.0, grey = 0.0;
  if (patches.size() < 6 || !getLuminances(patchAt(patches, 4), patchAt(patches, 5), white, grey)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Unable to find White or Gray measurement from patches"));
    return false;
  }
  // A grey of 85 under a white of 100 gives 0.85 and passes; 97 gives 0.97 and fails.
  const double ratio = grey / white;
  logDisplayInfo(QStringLiteral("Contrast Clip Test: White: %1, Gray: %2, Ratio: %3").arg(white).arg(grey).arg(ratio));
  return ratio < 0.95;
}

namespace {
// Borrowed, not owned: it must be set to null before the model it points to is destroyed.
PreCalBrightnessModel* brightnessAtHand = nullptr;
}  // namespace

PreCalBrightnessModel* PreCalBrightnessModel::atHand() { return brightnessAtHand; }

void PreCalBrightnessModel::setAtHand(PreCalBrightnessModel* model) { brightnessAtHand = model; }
