#pragma once
// The colour values a display reading is completed with once the
// instrument's own values are in it: the spectrum marked emissive, the XYZ
// of the light, and the L*a*b* (D50, 2 degree observer) or the Yxy the
// pages show. Plain functions over the reading: nothing is logged here, the
// caller writes the failed step's text under its own name.

#include <QString>

namespace KvCT {

class ColorValue;
class MeasuredColorValue;
class SpectralColorValue;
class XYZColorValue;

// What a conversion gave: true, or false with the failed step
// ("Convert-Spectral-to-XYZ failed."). The values added before a failure
// stay in the reading.
struct ReadingConversionResult {
  bool ok = true;
  QString error;

  explicit operator bool() const { return ok; }
  static ReadingConversionResult failure(const QString& text) { return {false, text}; }
};

// Marks the reading's spectrum emissive and adds the spectrum's XYZ when the
// reading holds none (an XYZ the reading carried stays). A reading without a
// spectrum, a colorimeter's, is left as it is. `spectrum`, when given, is
// set to the reading's spectrum, null without one.
ReadingConversionResult addEmissiveXyz(MeasuredColorValue& value, SpectralColorValue** spectrum = nullptr);

// addEmissiveXyz, then the spectrum's L*a*b* (D50, 2 degree observer) when
// the reading holds none.
ReadingConversionResult addEmissiveXyzAndLab(MeasuredColorValue& value);

// addEmissiveXyz, then the Yxy of the reading's XYZ, added even when the
// reading carried a Yxy of its own. Nothing more without an XYZ.
ReadingConversionResult addEmissiveXyzAndYxy(MeasuredColorValue& value);

// The XYZ of one reading value: the value itself when it is an XYZ, else
// the emissive XYZ of its spectrum; false for any other value or a refused
// conversion.
bool emissiveXyzOf(ColorValue* value, XYZColorValue& out);

}  // namespace KvCT
