#pragma once
// The virtual press's colours of a patch's inks and a patch's readings in
// L*a*b*, for the tests that compare what an instrument read with what the
// press printed.
#include "engine/tests/EngineTestSupport.h"
#include "ExportedFunctions.h"
#include "instruments/tests/InstrumentsTestSupport.h"

#include "instruments/DeviceCenter.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include <QList>

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pressloop {

// The build's engine and the simulated instruments over an empty press,
// reading without noise.
inline void useSimulatedPress() {
  enginetest::useBuiltEngine();
  instrtest::useSimulator("");
  KorvelDevice::DeviceCenter::sharedInstance();
  instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
}

using Inks = std::array<double, 4>;

// The press's L*a*b* (D50, 2°) of coverage in percent under the condition.
inline cmsCIELab pressLab(const Inks& percent, int condition) {
  const double dots[4] = {percent[0] / 100, percent[1] / 100, percent[2] / 100, percent[3] / 100};
  double lab[3] = {0, 0, 0};
  instrtest::kvCall(VDT_FN(KvSimulatorPrintLab), dots, int64_t(condition), lab);
  return {lab[0], lab[1], lab[2]};
}

inline Inks inksOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  Inks inks{};
  if (!patch.targetColor(KvCT::KvCS_CMYK, target) || !target) return inks;
  const std::vector<double>& c = target->coordinates();
  for (size_t i = 0; i < 4 && i < c.size(); ++i) inks[i] = c[i];
  return inks;
}

// The patch's reading under the condition in the program's default L*a*b*.
inline bool readingLab(const KvCT::Patch& patch, int condition, cmsCIELab& out) {
  KvCT::MeasuredColorValue* reading = nullptr;
  KvCT::LabColorValue lab;
  if (!patch.measuredColor(eIlluminationMode(condition), reading) || !reading || !reading->convertToDefaultLab(lab))
    return false;
  const std::vector<double>& v = lab.coordinates();
  out = {v[0], v[1], v[2]};
  return true;
}

// The largest CIEDE2000 of the patches' readings under the conditions (M0,
// M1 and M2 unless told) against the press's colours of their inks; false
// when a patch lacks one of them.
inline bool worstAgainstPress(const QList<KvCT::Patch>& patches, double& worst,
                              std::initializer_list<int> conditions = {0, 1, 2}) {
  worst = 0;
  for (const KvCT::Patch& patch : patches)
    for (const int condition : conditions) {
      cmsCIELab read{};
      if (!readingLab(patch, condition, read)) return false;
      const cmsCIELab printed = pressLab(inksOf(patch), condition);
      worst = std::max(worst, cmsCIE2000DeltaE(&read, &printed, 1, 1, 1));
    }
  return true;
}

}  // namespace pressloop
