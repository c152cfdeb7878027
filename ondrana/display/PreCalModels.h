#pragma once
// The arithmetic behind the pre-calibration pages: the display's primaries
// matrix, the luminance the display reaches at the target white, the red,
// green and blue deviations of a measured white, and the contrast level and
// clip test from white and near-white grey readings. Plain classes; every
// failure is logged to the display log and answered false.

#include "core/PatchList.h"

#include <QList>

#include <memory>

class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
class Patch;
class XYZColorValue;
class YxyColorValue;
}  // namespace KvCT

class PreCalBaseModel {
 public:
  explicit PreCalBaseModel(DisplayProfileOptionsInfo* options);
  virtual ~PreCalBaseModel() = default;

  // Takes a copy of the measured red, green and blue patches (places 0 to 2).
  virtual bool setPatches(const KvCT::PatchList_t& patches);
  const KvCT::PatchList_t& patches() const { return primaries_; }

  // The emissive XYZ reading of the patch.
  static bool getXYZColorValue(KvCT::Patch* patch, KvCT::XYZColorValue* xyz);
  // XYZ to the display's linear RGB (1.0 = the primary as measured).
  bool calcRGB(const QList<double>& xyz, QList<double>& rgb);
  // Row-major 3 x 3; false when singular, relative to the elements' size.
  static bool invertMatrix(const double m[9], double inverse[9]);

 protected:
  // The primaries' XYZ as rows red, green, blue; false (logged) when one is missing.
  bool primariesMatrix(double m[9]);
  // Refills the primaries with unmeasured red, green and blue; a copy of them.
  KvCT::PatchList_t freshPrimaries();

  DisplayProfileOptionsInfo* options_;
  KvCT::PatchList_t primaries_;
};

class PreCalBrightnessModel : public PreCalBaseModel {
 public:
  using PreCalBaseModel::PreCalBaseModel;

  // The brightness arithmetic of the newest display model factory still
  // alive (the main frame's), for controllers made away from the frame;
  // null without one. The factory sets and clears it.
  static PreCalBrightnessModel* atHand();
  static void setAtHand(PreCalBrightnessModel* model);

  bool setPatches(const KvCT::PatchList_t& patches) override;
  KvCT::PatchList_t primariesPatches() { return freshPrimaries(); }

  bool calcRGBfromXYZ(KvCT::MeasuredColorValue* measured, QList<double>& rgb);
  bool calcXYZfromRGB(const QList<double>& rgb, QList<double>& xyz);
  // The highest white luminance at the target chromaticity that the display's
  // present white allows.
  bool getTargetLuminance(KvCT::MeasuredColorValue* white, double& luminance);
};

class PreCalWhitePointModel : public PreCalBaseModel {
 public:
  using PreCalBaseModel::PreCalBaseModel;

  KvCT::PatchList_t primariesPatches() { return freshPrimaries(); }

  // Red, green and blue deviations of the white from the target white (both
  // at luminance 100; positive: too strong) and the white's colour temperature.
  bool getRGBIndicators(KvCT::MeasuredColorValue* white, QList<double>& deviations, double& temperature);
  // The chromaticity of daylight of the temperature; none when the engine
  // cannot give it (outside its daylight range).
  static std::unique_ptr<KvCT::YxyColorValue> daylightWhitePoint(double kelvin);
};

class PreCalContrastModel {
 public:
  PreCalContrastModel() = default;
  void reset();

  static KvCT::PatchList_t contrastPatches();
  static KvCT::PatchList_t clipTestPatches();

  // Y of both emissive readings, else L* of both.
  static bool getLuminances(KvCT::Patch* white, KvCT::Patch* grey, double& whiteValue, double& greyValue);
  // True when the pair at places 0 and 1 gave a level in [-1, 1].
  bool calcContrastLevel(double& level, const KvCT::PatchList_t& patches);
  // True when the last grey stays below 0.95 of its white (no clipping).
  static bool checkContrastClip(const KvCT::PatchList_t& patches);

  double referenceWhite() const { return referenceWhite_; }
  double referenceGrey() const { return referenceGrey_; }

 private:
  double referenceWhite_ = 0.0;
  double referenceGrey_ = 0.0;
};
