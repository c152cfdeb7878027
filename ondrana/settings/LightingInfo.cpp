/*
 * Describes a light source by illuminant number, colour temperature or spectrum. The constructor
 * chosen sets kind_, and the accessors return -1 for a value that does not belong to that kind.
 */
#include "LightingInfo.h"

LightingInfo::LightingInfo() = default;

LightingInfo::LightingInfo(int32_t illuminantType)
    : illuminantType_(illuminantType), kind_(kStandardIlluminant) {}

// The argument type decides: 5000.0 makes a daylight source whose illuminantType() is -1 despite
// the stored 5, while an int32_t selects a standard illuminant.
LightingInfo::LightingInfo(double colorTemperature)
    : illuminantType_(5), colorTemperature_(colorTemperature), kind_(kDaylight) {}

LightingInfo::LightingInfo(const KvCT::SpectralColorValue& spectrumValue)
    : spectrum(spectrumValue), illuminantType_(0), kind_(kSpectrum) {}

// Members are copied by hand, so a new one must be added here and in operator=.
LightingInfo::LightingInfo(const LightingInfo& other)
    : spectrum(other.spectrum),
      name_(other.name_),
      illuminantType_(other.illuminantType_),
      colorTemperature_(other.colorTemperature_),
      kind_(other.kind_) {}

LightingInfo& LightingInfo::operator=(const LightingInfo& other) {
  if (this != &other) {
    spectrum = other.spectrum;
    name_ = other.name_;
    illuminantType_ = other.illuminantType_;
    colorTemperature_ = other.colorTemperature_;
    kind_ = other.kind_;
  }
  return *this;
}

LightingInfo::~LightingInfo() = default;

int32_t LightingInfo::illuminantType() const { return kind_ == kStandardIlluminant ? illuminantType_ : -1; }

double LightingInfo::colorTemperature() const { return kind_ == kDaylight ? colorTemperature_ : -1.0; }
