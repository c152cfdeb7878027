#pragma once
// What a built film profile is held against: LittleCMS's colorimetric
// answer (AToB1) of the profile, the light a film passes as XYZ and as
// L*a*b* relative to the film's white, and seeded device colours no chart
// held, through the stand-in's film over a box's light.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <QString>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace filmprediction {

// XYZ (2 degrees) of the light a film passes: the reading's spectrum as an
// emission.
inline cmsCIEXYZ xyzOfLight(const std::vector<double>& spectrum) {
  KvCT::SpectralColorValue light(spectrum, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
  light.setDisplayMethod(KvCT::SpectralColorValue::kDisplayEmissive);
  KvCT::XYZColorValue xyz;
  EXPECT_TRUE(light.convertEmissiveTo(xyz));
  const std::vector<double> c = xyz.coordinates();
  return {c[0], c[1], c[2]};
}

// CIE L*a*b* (D50) of a light seen relative to the film's white: scaled to
// the white, adapted from it to D50 (Bradford).
inline cmsCIELab labRelativeTo(const cmsCIEXYZ& xyz, const cmsCIEXYZ& white) {
  const cmsCIEXYZ scaled{xyz.X / white.Y, xyz.Y / white.Y, xyz.Z / white.Y};
  const cmsCIEXYZ whiteScaled{white.X / white.Y, 1.0, white.Z / white.Y};
  cmsCIEXYZ adapted;
  cmsAdaptToIlluminant(&adapted, &whiteScaled, cmsD50_XYZ(), &scaled);
  cmsCIELab lab;
  cmsXYZ2Lab(cmsD50_XYZ(), &lab, &adapted);
  return lab;
}

// The stand-in's translucent film at device values (0..1).
inline std::vector<double> filmTransmittance(const std::vector<double>& device) {
  std::vector<double> t(36, 0.0);
  EXPECT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorFilmSpectrum), device.data(), int64_t(device.size()), int64_t(1), t.data())));
  return t;
}

// A profile's colorimetric answer (AToB1) for device values 0..1.
class ProfileLab {
 public:
  ProfileLab(const QString& path, int colorSpace) : colorSpace_(colorSpace) {
    icc_ = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
    lab_ = cmsCreateLab4Profile(nullptr);
    if (icc_)
      toLab_ = cmsCreateTransform(icc_, colorSpace == 0 ? TYPE_RGB_DBL : TYPE_CMYK_DBL, lab_, TYPE_Lab_DBL,
                                  INTENT_RELATIVE_COLORIMETRIC, 0);
  }
  ~ProfileLab() {
    if (toLab_) cmsDeleteTransform(toLab_);
    if (icc_) cmsCloseProfile(icc_);
    cmsCloseProfile(lab_);
  }
  cmsHPROFILE profile() const { return icc_; }
  bool usable() const { return toLab_ != nullptr; }
  cmsCIELab operator()(const std::vector<double>& device) const {
    double in[4] = {0, 0, 0, 0};
    // LittleCMS takes RGB 0..1 and CMYK 0..100.
    for (size_t i = 0; i < device.size() && i < 4; ++i) in[i] = colorSpace_ == 0 ? device[i] : device[i] * 100.0;
    cmsCIELab out{0, 0, 0};
    cmsDoTransform(toLab_, in, &out, 1);
    return out;
  }

 private:
  int colorSpace_;
  cmsHPROFILE icc_ = nullptr;
  cmsHPROFILE lab_ = nullptr;
  cmsHTRANSFORM toLab_ = nullptr;
};

// LittleCMS takes the profile as an output profile of the chart's space
// (0 RGB, 1 CMYK) with a Lab connection and a colorimetric answer.
inline void expectOutputProfileOf(const ProfileLab& lab, int colorSpace) {
  ASSERT_NE(lab.profile(), nullptr);
  EXPECT_EQ(cmsGetDeviceClass(lab.profile()), cmsSigOutputClass);
  EXPECT_EQ(cmsGetColorSpace(lab.profile()), colorSpace == 0 ? cmsSigRgbData : cmsSigCmykData);
  EXPECT_EQ(cmsGetPCS(lab.profile()), cmsSigLabData);
  EXPECT_TRUE(cmsIsIntentSupported(lab.profile(), INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT));
  ASSERT_TRUE(lab.usable());
}

// CIEDE2000 differences; the worst one's device values and both colours.
struct Differences {
  double mean = 0, max = 0;
  int count = 0;
  std::string worst;
  void add(const cmsCIELab& want, const cmsCIELab& got, const std::vector<double>& device) {
    const double d = cmsCIE2000DeltaE(&want, &got, 1, 1, 1);
    mean = (mean * count + d) / (count + 1);
    if (d > max) {
      std::ostringstream text;
      for (double v : device) text << v << " ";
      text << "want " << want.L << "/" << want.a << "/" << want.b << " got " << got.L << "/" << got.a << "/" << got.b;
      worst = text.str();
      max = d;
    }
    ++count;
  }
};

// Seeded device colours no chart held: the box's light (`box`, 36 bands)
// through the stand-in's film at them, relative to the film's white, against
// the profile's colorimetric answer.
inline Differences heldOutThroughProfile(const ProfileLab& lab, int colorSpace, const std::vector<double>& box) {
  const int channels = colorSpace == 0 ? 3 : 4;
  const auto throughFilm = [&box](const std::vector<double>& device) {
    std::vector<double> light = filmTransmittance(device);
    for (size_t i = 0; i < light.size() && i < box.size(); ++i) light[i] *= box[i];
    return xyzOfLight(light);
  };
  const cmsCIEXYZ white = throughFilm(std::vector<double>(channels, colorSpace == 0 ? 1.0 : 0.0));
  std::mt19937 seeded(8529);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Differences d;
  for (int i = 0; i < 50; ++i) {
    std::vector<double> device(channels);
    for (double& v : device) v = unit(seeded);
    d.add(labRelativeTo(throughFilm(device), white), lab(device), device);
  }
  return d;
}

}  // namespace filmprediction
