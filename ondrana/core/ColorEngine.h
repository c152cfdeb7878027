#pragma once
// The colour engine's colour, transform and profile calls as the toolkit
// uses them. Each call reaches libVantor by name at the moment it is made;
// a missing library or function is written to stream 0 and answered as an
// engine failure (status kMissingEngineFunction), so no exception leaves the
// toolkit. Every handle returned belongs to the caller.

#include <QString>

#include <cstdint>
#include <vector>

struct _KvColor;
struct _KvTransform;

namespace KvCT {

// Colour-space codes of the engine as the toolkit uses them.
enum KvColorSpace : int {
  KvCS_XYZ = 0,
  KvCS_Lab = 1,
  KvCS_Yxy = 4,
  KvCS_RGB = 5,
  KvCS_CMYK = 9,
  KvCS_Spectral = 12,
  KvCS_5Color = 13,
  KvCS_6Color = 14,
  KvCS_7Color = 15,
  KvCS_8Color = 16,
  KvCS_LCh = 17,
  KvCS_xy = 18,
  KvCS_uv = 19,
  KvCS_DensityFirst = 21,
  KvCS_DensityLast = 28,
  KvCS_None = 29,
};

namespace Engine {

// The status of a call whose engine function could not be reached.
constexpr int64_t kMissingEngineFunction = -1;
// The rendering intent the toolkit always asks for.
constexpr int kToolkitIntent = 3;

_KvColor* colorCreate(const double* coordinates, int count, int colorSpace, int64_t& status);
_KvColor* colorCopy(_KvColor* color, int64_t& status);
void colorRelease(_KvColor* color);
// KvCS_None on failure.
int colorGetColorSpace(_KvColor* color, int64_t& status);
// 0 on failure.
int64_t colorGetNumberOfCoordinates(_KvColor* color, int64_t& status);
// Fills buffer with colorGetNumberOfCoordinates values.
bool colorGetCoordinates(_KvColor* color, double* buffer, int64_t& status);
// Overwrites start, end and interval for a spectral colour only.
bool colorGetSpectralParams(_KvColor* color, double& start, double& end, double& interval, int64_t& status);
bool colorGetEmissive(_KvColor* color, int64_t& status);
bool colorSetEmissive(_KvColor* color, bool emissive, int64_t& status);
// True and the count for a colour space the engine knows.
bool colorSpaceCoordinateCount(int colorSpace, int& count);

// Colour-space definitions are engine handles, 0 for none.
int64_t createSrgbDefinition();
void colorSpaceDefinitionRelease(int64_t definition);
_KvColor* convertColorWithDefinition(_KvColor* color, int64_t definition, int64_t& status);

_KvTransform* transformCreateFromTwoProfiles(const QString& sourcePath, const QString& destinationPath, int intent,
                                             int64_t& status);
_KvColor* transformDoTransform(_KvTransform* transform, _KvColor* color, int64_t& status);
void transformRelease(_KvTransform* transform);

// Profiles are engine handles, 0 for none.
int64_t profileFromPathCreate(const QString& path, int64_t& status);
void profileRelease(int64_t profile);
int profileGetColorSpace(int64_t profile, int64_t& status);
// The ICC device class ("prtr", "mntr", "link", ...); empty on failure.
QString profileGetDeviceClass(int64_t profile, int64_t& status);

}  // namespace Engine
}  // namespace KvCT

// ---- Colorimetric values: illuminants, definitions, conversions, ΔE,
// colour temperature, lux and calibration standards.
namespace KvCT::Engine {

// Illuminants are engine handles, 0 for none.
int64_t illuminantCreateForStandard(int code, int64_t& status);
int64_t illuminantCreateForDaylight(double kelvin, int64_t& status);
int64_t illuminantCreateForCustom(_KvColor* spectrum, int64_t& status);
bool illuminantSetName(int64_t illuminant, int64_t engineString, int64_t& status);
void illuminantRelease(int64_t illuminant);
// A new Yxy colour (Y 100) of the illuminant's white; the caller releases it.
_KvColor* computeIlluminantYxy(int64_t illuminant, int64_t& status);

int64_t createColorSpaceWithSpaceIllumAndObserver(int colorSpace, int64_t illuminant, int observer, int64_t& status);
int64_t createD50LabDefinition();
int64_t createD50XyzDefinition();
// The ISO density definition of a density colour space (21 to 28); 0 for
// another code or when the engine makes none.
int64_t createDensityDefinition(int colorSpace);
// The engine's name of the creator of a density colour space's definition.
QString densityDefinitionCreatorName(int colorSpace);
bool setDefinitionIlluminant(int64_t definition, int64_t illuminant, int64_t& status);
bool setDefinitionObserverCurve(int64_t definition, int observer, int64_t& status);

_KvColor* convertColor(_KvColor* color, int colorSpace, int64_t& status);
// The results belong to the caller; empty on failure.
std::vector<_KvColor*> convertColorsWithDefinition(const std::vector<_KvColor*>& colors, int64_t definition,
                                                   int64_t& status);
std::vector<_KvColor*> convertColorsWithDefinitionAndAdaptation(const std::vector<_KvColor*>& colors,
                                                                int64_t illuminant, int64_t definition,
                                                                int adaptation, int64_t& status);
std::vector<_KvColor*> convertDisplayMeasurementsToD50Lab(const std::vector<_KvColor*>& colors, _KvColor* white,
                                                          const double* reserved, int64_t& status);
_KvColor* convertSpectralToXyz(const double* values, int reserved, int type, int count, int64_t& status);

double calculateDeltaE(_KvColor* first, _KvColor* second, int64_t& status);
double calculateDeltaE2000(_KvColor* first, _KvColor* second, double kL, double kC, double kH, int64_t& status);

bool colorSetWhitePoint(_KvColor* color, double X, double Y, double Z, int64_t& status);
// Spectral colours only: the first wavelength and the interval (nm).
bool colorSetSpectralParams(_KvColor* color, double start, double interval, int64_t& status);
double colorTempFromXyz(double X, double Y, double Z, int64_t& status);
double colorTempFromSpectralEmissive(_KvColor* color, int64_t& status);
double luxFromEmissiveSpectral(const double* values, int units, int count, int64_t& status);

// libKorvelStandard: nonzero on success; 0 also when the library or the
// function cannot be reached (logged).
int calTransform(const double* values, int count, int from, int to, int reserved, double* out);

}  // namespace KvCT::Engine

// ---- Name/value maps and colour locations ---------------------------------
// Keys are engine strings the caller holds; values pass as texts.
namespace KvCT::Engine {

// A new map (the caller releases it) with a copy of the colour's user map
// under the key; 0 when the colour has none.
int64_t colorGetUserMap(_KvColor* color, int64_t key, int64_t& status);
// The entry's text; false (and an empty text) when the map has no such entry.
bool nameValueMapGetValue(int64_t map, int64_t key, QString& value, int64_t& status);
int64_t nameValueMapCreate(int64_t& status);
bool nameValueMapAddValue(int64_t map, int64_t key, const QString& value, int64_t& status);
void nameValueMapRelease(int64_t map);
bool colorAddUserMap(_KvColor* color, int64_t key, int64_t map, int64_t& status);
bool colorSetColorLocations(_KvColor* color, int count, const double* locations, int64_t& status);

}  // namespace KvCT::Engine
