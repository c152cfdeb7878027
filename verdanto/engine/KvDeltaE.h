#pragma once
// Colour differences between two colours: the four ΔE formulas, computed by
// the engine, and chroma, ΔCh and ΔH, computed here from L*, a*, b*
// (coordinates 0, 1, 2). Also the spectral-to-Lab conversion of the
// handheld spectrophotometer's readings.

#include "KvColorRef.h"

class KvDeltaE {
 public:
  static double DeltaE(const KvColorRefPtr& first, const KvColorRefPtr& second);
  static double DeltaE94(const KvColorRefPtr& first, const KvColorRefPtr& second, double kL, double kC, double kH);
  static double DeltaECMC(const KvColorRefPtr& first, const KvColorRefPtr& second, double l, double c);
  static double DeltaE2000(const KvColorRefPtr& first, const KvColorRefPtr& second, double kL, double kC,
                           double kH);
  static double Chroma(const KvColorRefPtr& colour);
  static double DeltaCh(const KvColorRefPtr& first, const KvColorRefPtr& second);
  static double DeltaH(const KvColorRefPtr& first, const KvColorRefPtr& second);
};

class KvNonDeviceTransform {
 public:
  // 36 reflectance samples from 380 nm to 730 nm every 10 nm under the named
  // illuminant; none when the engine makes no colour.
  static KvColorRefPtr ConvertSpectralToLabWithIlluminant(const QVector<double>* spectrum, const QString& illuminant,
                                                          int32_t option);
};
