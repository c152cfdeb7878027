#pragma once
// The lightings that colours computed from spectra may be seen under,
// keyed by the engine's illuminant code. It starts with the twelve standard
// illuminants D50, D65, A and F1 to F3, F7 to F12.

#include "LightingInfo.h"

#include <QMap>

class LightingParametersModel {
 public:
  LightingParametersModel();

  const QMap<int, LightingInfo>& lightings() const { return lightings_; }

  // The program's model.
  static LightingParametersModel& instance();

 private:
  QMap<int, LightingInfo> lightings_;
};
