#include "core/ReadingConversion.h"

#include "core/ColorimetryTypes.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <memory>

namespace KvCT {

ReadingConversionResult addEmissiveXyz(MeasuredColorValue& value, SpectralColorValue** spectrumOut) {
  if (spectrumOut)
    *spectrumOut = nullptr;
  ColorValue* held = nullptr;
  SpectralColorValue* spectrum = nullptr;
  if (!value.colorValue(KvCS_Spectral, held) || !held->toSpectral(spectrum))
    return {};  // a colorimeter's reading: XYZ only
  spectrum->setEmissive(true);
  if (spectrumOut)
    *spectrumOut = spectrum;
  if (value.colorValue(KvCS_XYZ, held))
    return {};
  auto xyz = std::make_unique<XYZColorValue>();
  if (!spectrum->convertEmissiveTo(*xyz) || !value.addColorValue(xyz.get()))
    return ReadingConversionResult::failure(QStringLiteral("Convert-Spectral-to-XYZ failed."));
  xyz.release();
  return {};
}

ReadingConversionResult addEmissiveXyzAndLab(MeasuredColorValue& value) {
  SpectralColorValue* spectrum = nullptr;
  if (ReadingConversionResult xyz = addEmissiveXyz(value, &spectrum); !xyz)
    return xyz;
  ColorValue* held = nullptr;
  if (!spectrum || value.colorValue(KvCS_Lab, held))
    return {};
  auto lab = std::make_unique<LabColorValue>();
  if (!spectrum->convertTo(*lab, kDefaultIlluminant, kDefaultObserver) || !value.addColorValue(lab.get()))
    return ReadingConversionResult::failure(QStringLiteral("Convert-Spectral-to-Lab failed."));
  lab.release();
  return {};
}

ReadingConversionResult addEmissiveXyzAndYxy(MeasuredColorValue& value) {
  if (ReadingConversionResult xyz = addEmissiveXyz(value); !xyz)
    return xyz;
  ColorValue* held = nullptr;
  XYZColorValue* xyz = nullptr;
  if (!value.colorValue(KvCS_XYZ, held) || !held->toXYZ(xyz))
    return {};
  auto yxy = std::make_unique<YxyColorValue>();
  if (!xyz->convertTo(*yxy) || !value.addColorValue(yxy.get()))
    return ReadingConversionResult::failure(QStringLiteral("Convert-XYZ-to-Yxy failed."));
  yxy.release();
  return {};
}

bool emissiveXyzOf(ColorValue* value, XYZColorValue& out) {
  if (!value)
    return false;
  XYZColorValue* xyz = nullptr;
  if (value->toXYZ(xyz) && xyz) {
    out = *xyz;
    return true;
  }
  SpectralColorValue* spectral = nullptr;
  return value->toSpectral(spectral) && spectral && spectral->convertEmissiveTo(out);
}

}  // namespace KvCT
