// The colour-value factory: the value class of a colour-space code, copies
// through the class of the code, and values from engine colours and screen
// colours. Density, xy and u'v' values are made directly, never here.

#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/ValueErrorLog.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

namespace KvCT {
namespace {

// A default value of the class, or a copy of a source of that class (or of
// a class derived from it); none for a source of another class.
template <typename Value>
ColorValue* makeValue(const ColorValue* source) {
  if (!source)
    return new Value();
  // A source of a derived class passes this cast too, but the copy is a plain Value: only the
  // Value part of the source is taken over, and the result's dynamic class is Value, not the
  // derived one.
  if (const auto* typed = dynamic_cast<const Value*>(source))
    return new Value(*typed);
  return nullptr;
}

}  // namespace

ColorValue* ColorValue::colorValueFactory(KvColorSpace colorSpace) { return factoryHelper(colorSpace, nullptr); }

ColorValue* ColorValue::colorValueFactory(const ColorValue* source) {
  // The class is chosen by the code the source carries, not by its dynamic type, so the two must
  // agree: a source with code KvCS_Lab that is no LabColorValue gives null and an error line. A
  // null source gives null without one.
  return source ? factoryHelper(source->colorSpace(), source) : nullptr;
}

// Without a source the case makes a default value, with one it makes a copy. A code without a case
// and a source that fails the cast both leave `made` null, so the single check after the switch
// reports either.
ColorValue* ColorValue::factoryHelper(KvColorSpace colorSpace, const ColorValue* source) {
  ColorValue* made = nullptr;
  switch (colorSpace) {
    case KvCS_XYZ: made = makeValue<XYZColorValue>(source); break;
    case KvCS_Lab: made = makeValue<LabColorValue>(source); break;
    case KvCS_Yxy: made = makeValue<YxyColorValue>(source); break;
    case KvCS_RGB: made = makeValue<RgbColorValue>(source); break;
    case KvCS_CMYK: made = makeValue<CmykColorValue>(source); break;
    case KvCS_Spectral: made = makeValue<SpectralColorValue>(source); break;
    case KvCS_5Color: made = makeValue<FiveColorValue>(source); break;
    case KvCS_6Color: made = makeValue<SixColorValue>(source); break;
    case KvCS_7Color: made = makeValue<SevenColorValue>(source); break;
    case KvCS_8Color: made = makeValue<EightColorValue>(source); break;
    case KvCS_LCh: made = makeValue<LchColorValue>(source); break;
    default: break;
  }
  if (!made)
    KVCT_VALUE_ERROR(
        QStringLiteral("ColorValue::factoryHelper(): Create class failed for colorspace %1.").arg(int(colorSpace)));
  return made;
}

// Code, count and coordinates are read in that order, and each status is tested before its result
// is used. No value is created until all three reads have succeeded, so the early returns have
// nothing to delete.
ColorValue* ColorValue::colorValueFactory(_KvColor* handle) {
  if (!handle)
    return nullptr;
  int64_t status = 0;
  const int code = Engine::colorGetColorSpace(handle, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(
        QStringLiteral("ColorValue::colorValueFactory: KvColorGetColorSpace() failed. Error=%1.").arg(status));
    return nullptr;
  }
  const int64_t count = Engine::colorGetNumberOfCoordinates(handle, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(
        QStringLiteral("ColorValue::colorValueFactory: KvColorGetNumberOfCoordinates() failed. Error=%1.").arg(status));
    return nullptr;
  }
  // A negative count is raised to 0 first, because size_t(-1) would ask for an enormous vector.
  // With a count of 0 the read is skipped and the value class receives an empty vector.
  std::vector<double> coordinates(size_t(count > 0 ? count : 0), 0.0);
  if (count > 0) {
    // The engine writes through the bare pointer, so the vector must already have its full size
    // here; reserving capacity would not be enough.
    Engine::colorGetCoordinates(handle, coordinates.data(), status);
    if (status != 0) {
      KVCT_VALUE_ERROR(
          QStringLiteral("ColorValue::colorValueFactory: KvColorGetCoordinates() failed. Error=%1.").arg(status));
      return nullptr;
    }
  }
  switch (code) {
    case KvCS_XYZ: return new XYZColorValue(coordinates);
    // The handle is not asked for its illuminant and observer; the value gets the defaults, codes
    // 1 and 0.
    case KvCS_Lab: return new LabColorValue(coordinates, kDefaultIlluminant, kDefaultObserver);
    case KvCS_Yxy: return new YxyColorValue(coordinates);
    case KvCS_RGB: return new RgbColorValue(coordinates);
    case KvCS_CMYK: return new CmykColorValue(coordinates);
    case KvCS_5Color: return new FiveColorValue(coordinates);
    case KvCS_6Color: return new SixColorValue(coordinates);
    case KvCS_7Color: return new SevenColorValue(coordinates);
    case KvCS_8Color: return new EightColorValue(coordinates);
    case KvCS_LCh: return new LchColorValue(coordinates);
    case KvCS_Spectral: {
      // These starting values describe 36 bands, (730 - 380) / 10 + 1, and remain in force for
      // whatever the call does not write.
      double start = 380.0, end = 730.0, interval = 10.0;
      int64_t paramsStatus = 0;
      Engine::colorGetSpectralParams(handle, start, end, interval, paramsStatus);
      // The band count comes from the coordinates rather than from `end`, so range and vector have
      // the same length: 31 coordinates from 400 in steps of 10 run to 700.
      return new SpectralColorValue(coordinates, SpectralRange(int(coordinates.size()), start, interval),
                                    kCalibrationStandardKvGA);
    }
    default:
      KVCT_VALUE_ERROR(QStringLiteral("ColorValue::colorValueFactory: Create class failed for colorspace %1.").arg(code));
      return nullptr;
  }
}

ColorValue* ColorValue::colorValueFactory(const QColor& color, DevDependentColorSpace_e kind) {
  switch (kind) {
    case DevDependentCMYK: return new CmykColorValue(color);
    case DevDependentRGB: return new RgbColorValue(color);
    // Reached only by a number cast to the enum, since both enumerators have a case.
    default:
      KVCT_VALUE_ERROR(
          QStringLiteral("ColorValue::colorValueFactory: Create class failed for colorspace %1.").arg(int(kind)));
      return nullptr;
  }
}

}  // namespace KvCT
