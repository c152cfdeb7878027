#pragma once
// Output profiles of CMYK with one to four extra inks, made from the paper
// and the solids alone, and the built device profiles the engine hands out.

#include "core/Handles.h"
#include "science/ColorScience.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// A profile the engine built (a printer, display or link profile file).
class DeviceProfile : public TypedObject<Kind::DeviceProfile> {
 public:
  explicit DeviceProfile(std::string p) : path(std::move(p)) {}
  const std::string path;
};

namespace plusn {

// Print of 4 + n inks from its paper and solids (absolute L*a*b*, D50): each
// ink a filter over the paper whose strength grows with its coverage, the
// inks stacking multiplicatively (XYZ relative to the paper), with a
// moderate dot gain.
class InkModel {
 public:
  // paper, then one solid per ink (5 to 8 inks).
  InkModel(const science::Lab& paper, const std::vector<science::Lab>& solids);
  int inks() const { return static_cast<int>(transmit_.size()); }
  // Absolute XYZ (Y = 100 for the perfect diffuser) of coverages 0..1.
  science::Xyz xyz(const double* coverage) const;
  science::Lab absolute(const double* coverage) const;
  // Relative to the paper as the ICC connection space takes it.
  science::Lab relative(const double* coverage) const;
  const science::Xyz& paper() const { return paper_; }
  // The paper-relative Lab of one ink's solid.
  science::Lab solid(int ink) const;

 private:
  science::Xyz paper_;
  std::vector<science::Xyz> transmit_;  // per ink, per tristimulus value
};

// The coverages (0..1) whose paper-relative Lab is nearest `target`: damped
// Gauss-Newton within the unit box from a customary separation (black by
// lightness and neutrality, an extra ink for saturated colours of its hue),
// with a weak pull towards it that picks one among the many ink mixtures of
// a colour.
std::vector<double> separate(const InkModel& model, const science::Lab& target);

// The profile file's bytes (ICC 4.3, output class, spaces 5CLR..8CLR, A2B0
// and B2A0, media white point = the paper, the colorant table and the gamut
// tag).
std::vector<uint8_t> plusNProfile(const science::Lab& paper, const std::vector<science::Lab>& solids,
                                  const std::string& description);

// The resource profiles' colours: paper, C, M, Y, K, then orange, green,
// violet and light black, as many as `extraInks` (1..4) asks.
std::vector<science::Lab> defaultSolids(int extraInks);
science::Lab defaultPaper();

} // namespace plusn
} // namespace vantor
