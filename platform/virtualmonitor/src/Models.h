#pragma once
// The monitor models: what each panel is made of, and the quantities derived
// from it once (primary matrix, emission bands).

#include <array>
#include <string>
#include <vector>

#include "Colorimetry.h"
#include "Matrix3.h"

namespace vm {

// XYZ with Y = 1 of a chromaticity, and of a u'v' chromaticity.
Vec3 xyzOfXy(double x, double y);
Vec3 xyzOfUv(double u, double v);
// u'v' of an XYZ.
std::array<double, 2> uvOf(const Vec3& xyz);
// The CIE daylight locus, 4000-25000 K.
std::array<double, 2> daylightXy(double kelvin);

// How the white luminance is set: fixed, by VCP 0x10, or by the backlight.
enum class Luminance { Fixed, Vcp, Backlight };

struct Band {
  double centre, width;  // nm: the peak and the standard deviation
};

struct ModelTraits {
  std::string name;
  double primaries[3][2];  // xy of red, green, blue
  Vec3 white;              // XYZ of the white, Y = 1
  Vec3 gamma;
  Luminance luminance = Luminance::Fixed;
  double whiteLuminance = 0;  // cd/m2: fixed, or at backlight 1
  double blackLuminance = 0;  // cd/m2; 0: the white over the contrast ratio
  double contrastRatio = 0;
  bool ddc = false, hardwareCalibration = false;
  bool identity = false, apple = false;
  std::string maker, connector, firmware;
  char serialPrefix = 'V';
  double reflectance = 0;
  Band bands[3];
  double blackFloor = 0;  // share of the black sent as a flat spectrum
  double cornerLuminance = 1, whiteShift = 0;  // non-uniformity at start
};

// What the light model needs of a model, computed once.
struct Panel {
  const ModelTraits* traits = nullptr;
  Mat3 primaries{};         // columns: XYZ of the primaries at full drive, summing to the white
  Mat3 primariesInverse{};
  Vec3 srgbBalance{};       // drives that make the white D65 (the "sRGB" preset)
  kv::cie::Spectrum bandSpectra[3]{};
  Mat3 bandsInverse{};      // XYZ to band weights
  kv::cie::Spectrum flat{};  // the black floor's shape, Y = 1
};

// Every model, "Ideal" first.
const std::vector<Panel>& panels();
// The panel of a model name, or null.
const Panel* panelNamed(const std::string& name);

} // namespace vm
