#pragma once
// The colour science of a display calibration: a model of the panel fitted
// to measured patches, the calibration curves that bring it to the targets
// of a DisplayParams record, and the ICC profile of the calibrated display.
//
// The panel model is additive: XYZ = K + M a, K the black (with the mean
// flare), the columns of M the three primaries at full drive less the black,
// a_c = f_c(v_c) the linear amount of channel c at drive v_c (0..1). Each
// f_c is a smooth curve of log amount over log drive, fitted to every
// reading's share of that channel as the reading's noise lets it count: a
// power law is a straight line there and is held exactly, and a panel that
// departs from one near black (a linear toe, a lifted shadow) is followed
// as closely as the dark readings show it, closer the more there are.
//
// A panel whose channels interact (a colour's light is not the sum of its
// channels' lights) departs from that sum: where the patches measured are
// enough to show it, a smooth correction over the drives, fitted to what
// the sum misses, scales each channel's amount.

#include "displays/DisplayProfiles.h"
#include "science/Matrix3.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::display {

using science::inverse;
using science::Mat3;
using science::mul;
using science::Vec3;

// One measured patch: the RGB sent (0..255, the video card linear) and the
// emitted XYZ in cd/m2.
struct Reading {
  Vec3 rgb;
  Vec3 xyz;
};

// The log amount at drives of half an octave apart, from 2^-8 (about the
// first drive step) to 1 (amount 1); between the knots the curve is a power
// law, below the first it goes on as the first.
struct ChannelResponse {
  static constexpr int kKnots = 17;
  static double knotLog(int k) { return M_LN2 * (0.5 * k - 8.0); }
  std::array<double, kKnots> logAmount = [] {
    std::array<double, kKnots> g{};
    for (int k = 0; k < kKnots; ++k)
      g[k] = 2.2 * knotLog(k);
    return g;
  }();
  double operator()(double x) const;
};

// What the additive model misses, over the drives (0..1): the share by
// which each channel's amount is to grow (a_c (1 + share_c)), a grid of
// `size` nodes along each drive, trilinear between them. Empty
// (size 0) for a panel whose measurements show no interaction, or too few
// mixed colours to tell.
struct PanelCorrection {
  int size = 0;
  std::vector<Vec3> nodes;  // red slowest, blue fastest
  Vec3 at(const Vec3& drive) const;
  bool empty() const { return size == 0; }
};

struct PanelModel {
  Vec3 black{};  // cd/m2, flare included
  Mat3 primaries{};  // columns: full red, green, blue less the black
  Mat3 toAmounts{};  // inverse of primaries
  std::array<ChannelResponse, 3> channels;
  PanelCorrection correction;

  Vec3 xyz(const Vec3& drive) const;  // drives 0..1, the correction included
  Vec3 additiveXyz(const Vec3& drive) const;  // the sum of the channels alone
  Vec3 amounts(const Vec3& xyz) const;
  Vec3 white() const { return xyz({1.0, 1.0, 1.0}); }
};

// Nothing when the readings lack black, white or a primary, or the primaries
// do not span a colour space.
std::optional<PanelModel> fitPanel(const std::vector<Reading>& readings, const Vec3& flare);

using Curves = std::array<std::array<uint16_t, 256>, 3>;
Curves linearCurves();
// Curve value at a fractional entry (0..255), as the video card interpolates.
double curveAt(const std::array<uint16_t, 256>& curve, double entry);

// What a calibration reaches, from the panel model and the targets.
struct Calibration {
  Curves curves;  // the video card's curves that bring the panel to the targets
  Vec3 white{};   // XYZ of the calibrated white, cd/m2
  Vec3 black{};   // XYZ of the calibrated black, cd/m2
  double toneGamma = 2.2;  // the exponent used (after the ambient adaptation)
};
Calibration calibrate(const PanelModel& panel, const DisplayParams& params);

// The tone target of a grey step t (0..1) as a share of the way from the
// calibrated black to the white, as `calibrate` aims at it.
double toneTarget(const DisplayParams& params, double t, double whiteY, double blackY, double gamma,
                  const PanelModel& panel);

// The display through its curves: calibrated RGB (0..1) to XYZ, cd/m2.
struct CalibratedDisplay {
  PanelModel panel;
  Calibration calibration;
  Vec3 xyz(const Vec3& rgb) const;
  // The calibrated RGB (0..1, clipped) that shows an XYZ (cd/m2), by the
  // additive model.
  Vec3 rgbFor(const Vec3& xyz) const;
};

// The surround factor c of CIECAM02 (average 0.69, dim 0.59, dark 0.525)
// for room light of `lux` around a screen whose white has `whiteY` cd/m2:
// the surround ratio is the luminance of a white surface in that light
// (lux / pi) over the screen's white; >= 0.2 average, >= 0.01 dim, else dark.
double surroundFactor(double lux, double whiteY);

// The chromatic adaptation to D50 of the method code (2 Bradford, 3 Sharp,
// 4 CMCCAT2000, 5 CAT02) for a white, as the 'chad' tag holds it.
Mat3 adaptationToD50(const Vec3& white, int32_t method);

// The ICC file of the calibrated display (creator "kvcm"): matrix and TRC
// (profile type 1), A2B0 / B2A0 tables (0) or both (2). The A2B0 holds the
// whole model, the correction of interacting channels included: device
// curves to each channel's share in even lightness steps, then a table of
// XYZ. The B2A0 is its inverse: a matrix, lightness curves, a table that
// undoes the A2B0's (the identity for an additive panel), device curves;
// lut16 in version 2 and lutBtoA in 4. The matrix and TRC tags are the
// additive model. 'wtpt' (D50 in
// version 4, the display's white in version 2), 'chad',
// 'lumi', 'vcgt' (linear, with the curves in the private tag 'kvlc', for a
// display calibrated in hardware), 'meta' from the record's dictionary,
// 'mmod' when asked, the CxF3 text when there is one. Version 2 is written
// as 2.4, 4 and 5 as 4.3.
std::vector<uint8_t> displayProfileBytes(const CalibratedDisplay& display, const DisplayParams& params,
                                         const std::string& description, const std::string& cxf);

// The private tag of a hardware calibration's curves: the bytes of a table
// 'vcgt' tag (type signature, reserved, gamma type 0, 3 channels, 256
// entries of 2 bytes, big-endian).
inline constexpr uint32_t kLutCurvesTag = 0x6B766C63;  // 'kvlc'
std::vector<uint8_t> vcgtTableBytes(const Curves& curves);

} // namespace vantor::display
