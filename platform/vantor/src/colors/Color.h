#pragma once
// Colour values: a colour space and its coordinates (see Vantor.h for the
// scale of each space), with what travels with a reading: the emissive mark
// and its white, the caller's user maps and the colour's locations. The
// colour space and the number of coordinates never change after creation.

#include "colors/Coordinates.h"
#include "core/Handles.h"
#include "namevaluemap/NameValueMap.h"
#include "science/ColorScience.h"
#include "science/Density.h"
#include "science/Spectral.h"

#include <string>
#include <vector>

namespace vantor {

class Color : public TypedObject<Kind::Color> {
 public:
  Color(int32_t space, Coordinates coordinates, int64_t userData = 0)
      : space(space), coords(std::move(coordinates)), userData(userData) {}
  int32_t space;
  Coordinates coords;
  int64_t userData;
  // Spectral colours: first wavelength and interval in nm.
  double start = 380.0;
  double interval = 10.0;
  // Emissive readings (displays, light) are relative to their own white.
  bool emissive = false;
  bool hasWhitePoint = false;
  double whitePoint[3] = {0.0, 0.0, 0.0};  // XYZ of the white, in the reading's own units
  // Name/value maps the callers attach under a key (a patch's "Location"),
  // in the order the keys were first added.
  std::vector<std::pair<std::string, NameValuePairs>> userMaps;
  // Where the colour sits on its chart (row and column, as callers set it).
  std::vector<double> locations;
  // The CxF3 object a colour handed out by a stream was read from (its
  // ObjectType, Name and Id), so that a reader can place it by the file's
  // own links; empty for any other colour.
  std::string objectType, objectName, objectId;
  bool fromObject = false;
};

// Density colour spaces: three values of optical density, blue, green, red.
using science::isDensitySpace;

// The number of coordinates a colour space takes; -1 for a space the engine
// has no colours of. Spectral colours take any count from 2 to 1024 (0 here).
int expectedCoordinates(int32_t space);
// Checks space, count and values; throws the matching KV_ERR_*.
void validateColor(int32_t space, const double* coords, int64_t count);
// Checks a colour's location numbers (count 0..kMaxLocations, finite).
constexpr int32_t kMaxLocations = 1024;
void validateLocations(const double* values, int64_t count);

int64_t makeColor(int32_t space, Coordinates coords);
// New colours of one space, all or none: when one cannot be made, those made
// before it are released and the error is thrown.
std::vector<int64_t> makeColors(int32_t space, const std::vector<std::vector<double>>& coordinates);

// CIELAB (D50 PCS) of a Lab, LCh, XYZ or spectral colour (D50, 2°);
// KV_ERR_COLORSPACE_NOT_SUPPORTED for any other space.
science::Lab toLab(const Color& color);
// The colour's Lab, read under the table's lock.
science::Lab labOf(int64_t handle);

} // namespace vantor
