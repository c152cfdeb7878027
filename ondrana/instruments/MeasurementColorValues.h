#pragma once
// An instrument measurement turned into the colour values of core/: the
// framework's representations sorted into measured colours by condition and
// colour space. The colour values know nothing of the framework; the
// conversion lives here, beside it.

#include "core/IlluminationModeList.h"

#include <string>

namespace KvCT {
class ColorValue;
class MeasuredColor;
class MeasuredColorValue;
}  // namespace KvCT

namespace KorvelDevice {

class Measurement;
class MeasurementRep;

// The representation's coordinates into the value: a spectrum takes the
// representation's range first, an "yxY" reading arrives as y, x, Y and is
// taken reversed. An exception of the representation goes to the caller; a
// spectrum whose range cannot be read is left unchanged.
void assignRepresentation(KvCT::ColorValue& value, const MeasurementRep& representation);

// Stores one representation of a measurement in the measured colour value:
// a "LUX" reading as its lux, any other as a colour value of its colour
// space, replacing one of the same space. False (logged) for a reading
// without values or with values the colour space refuses.
bool setColorValue(KvCT::MeasuredColorValue& value, const MeasurementRep& representation);
// Stores every representation, in the measurement's order; the first
// failure ends with false, the ones stored before it stay.
bool addColorValues(KvCT::MeasuredColorValue& value, const Measurement& measurement);

// The condition of a representation of a measurement of that mode: the
// representation's illumination for a reflective reading, emissive and
// ambient by the mode; eIlluminationNone for anything else.
eIlluminationMode illuminationModeForRepresentation(const std::string& mode, const MeasurementRep& representation);
// Sorts a measurement into conditions of the measured colour; values held
// stay and are updated.
bool setMeasuredColorValues(KvCT::MeasuredColor& color, const Measurement& measurement);

}  // namespace KorvelDevice
