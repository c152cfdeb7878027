#pragma once
// What a profile got wrong, as a field over device space that holds only
// near the measurements. Two parts, both on a kernel of compact support: a
// trend, the kernel-weighted mean of the measured differences, which holds
// between the patches of a chart and fades where the kernels thin out; and
// an interpolation of what the trend leaves at each patch. The field is
// nothing farther than the reach from every measurement, and fades out
// beyond the separations' total ink, where no chart made through the
// profile measures. Anchors are device values where the profile is known
// to be right: the field is nothing there, exactly.

#include "creator/PrinterModel.h"

#include <atomic>
#include <vector>

namespace vantor::creator {

class CorrectionField {
 public:
  // `differences`: per device value, measured minus predicted Lab. `reach`:
  // the device-space distance (CMYK 0..1) beyond which a measurement says
  // nothing. `inkLimit`: the separations' total ink (0..4). `cancelled` is
  // polled; once it is set the field is left empty (nothing everywhere).
  // `anchors`: where the field is held to nothing.
  CorrectionField(const std::vector<Sample>& differences, double reach, double inkLimit,
                  const std::atomic<bool>* cancelled = nullptr, const std::vector<Device>& anchors = {});

  // The correction at a device value.
  Lab operator()(const Device& d) const;
  // How much the measurements say at d, 0..1: 1 where their kernels add up
  // to at least one measurement's own, falling to 0 at the reach (and over
  // the ink limit's fade). Anchors are no measurements and count for none.
  double weight(const Device& d) const;

 private:
  double kernel(const Device& a, const Device& b) const;
  double inkFade(const Device& d) const;
  // The trend at d; `weight` (may be null) gets the measurements' share,
  // 0..1.
  Lab trend(const Device& d, double* weight) const;

  std::vector<Device> at_;         // the measurements, then the anchors
  size_t measurements_ = 0;
  std::vector<Lab> measured_;      // the differences (nothing at the anchors)
  std::vector<Lab> coefficients_;  // of the interpolation, one per measurement
  double reach_, inkLimit_;
};

} // namespace vantor::creator
