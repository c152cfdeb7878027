/*
 * Keeps one book colour's CMYK simulation together with its ΔE, method and tolerance, so that the
 * gamut test can compare ΔE and tolerance at any time.
 */
#include "CMYKSwatch.h"

#include "Extensions.h"
#include "KvDeltaE.h"
#include "KvSpotColorOptimization.h"

#include <cmath>

CMYKSwatch::CMYKSwatch(const KvColorRefPtr& cmyk, const KvColorRefPtr& deviceLab, const KvColorRefPtr& originalLab,
                       const KvProfileRefPtr& profile)
    : CMYKData(cmyk), LabData(deviceLab), LabDataOrigional(originalLab), ReferenceProfile(profile) {
  if (!cmyk)
    Vantor::missing("CMYKSwatch: no CMYK colour");
  // Rounded before formatting, so 49.6 is listed as 50, while getCMYK still returns the unrounded
  // colour.
  for (int i = 0; i < 4; ++i)
    CMYKString << Extensions::FormatNumber(std::round(cmyk->getCoordinateAtIndex(i)), QStringLiteral("-#"));
}

void CMYKSwatch::setDeltaE(double deltaE, Vantor::KvDeltaEType method, double newTolerance) {
  DeltaE = deltaE;
  deltaEMethod = method;
  // updateDeltaE has no such exception: there -1.0 would be stored as the tolerance.
  if (newTolerance != -1.0)
    tolerance = newTolerance;
}

void CMYKSwatch::updateDeltaE(Vantor::KvDeltaEType method, double newTolerance) {
  deltaEMethod = method;
  tolerance = newTolerance;
  // CMC and CIE 1994 are not symmetric, so the order book Lab, then device Lab matters to the
  // result.
  switch (method) {
    case Vantor::kvDeltaE1976:
      DeltaE = KvDeltaE::DeltaE(LabDataOrigional, LabData);
      break;
    case Vantor::kvDeltaECMC:
      DeltaE = KvDeltaE::DeltaECMC(LabDataOrigional, LabData, 2.0, 0.5);
      break;
    case Vantor::kvDeltaE1994:
      DeltaE = KvDeltaE::DeltaE94(LabDataOrigional, LabData, 1.0, 1.0, 1.0);
      break;
    case Vantor::kvDeltaE2000:
      DeltaE = KvDeltaE::DeltaE2000(LabDataOrigional, LabData, 1.0, 1.0, 1.0);
      break;
    default:
      break;
  }
}
