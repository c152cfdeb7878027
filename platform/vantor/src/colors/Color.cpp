/*
 * Checks colour values, turns colours into CIELAB and offers the exported calls that create, read,
 * change and release them through handles. A colour is checked against its space before it is
 * stored, and later code relies on that when it indexes coordinates without looking at their
 * count. Exported calls run their body inside guarded or quiet, so a failed require ends as an
 * error code or a fallback value. Reads go through visit and changes through modify on the shared
 * handle table. Setters check their input before the first write, so a refused call leaves the
 * colour as it was.
 */
#include "colors/Color.h"

#include "strings/UniString.h"

#include <cmath>
#include <optional>

namespace vantor {

// Two results are not counts: 0 means the number varies (spectral), -1 means the space is unknown.
// Callers must test for both before comparing sizes.
int expectedCoordinates(int32_t space) {
  switch (space) {
    case KV_CS_XYZ: case KV_CS_LAB: case KV_CS_LUV: case KV_CS_YCBCR: case KV_CS_YXY:
    case KV_CS_RGB: case KV_CS_HSV: case KV_CS_HLS: case KV_CS_CMY: case KV_CS_LCH:
      return 3;
    case KV_CS_GREY: return 1;
    case KV_CS_CMYK: return 4;
    case KV_CS_5COLOR: return 5;
    case KV_CS_6COLOR: return 6;
    case KV_CS_7COLOR: return 7;
    case KV_CS_8COLOR: return 8;
    case KV_CS_SPECTRAL: return 0;
    default: return isDensitySpace(space) ? 3 : -1;
  }
}

// The order of the checks decides which code a caller sees. A null pointer with count 0 passes the
// pointer check and is then refused for its count: a Lab colour expects 3, so it ends in
// KV_ERR_NUM_COORDS_MISMATCH.
void validateColor(int32_t space, const double* coords, int64_t count) {
  const int expected = expectedCoordinates(space);
  require(expected >= 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  require(count >= 0, KV_ERR_BAD_PARAMETER);
  require(coords != nullptr || count == 0, KV_ERR_INVALID_PTR);
  // A spectrum may hold a single value: one wavelength, one reading.
  if (expected == 0)
    require(count >= 1 && count <= 1024, KV_ERR_NUM_COORDS_MISMATCH);
  else
    require(count == expected, KV_ERR_NUM_COORDS_MISMATCH);
  // Finiteness comes before the density check, so a NaN density is reported as KV_ERR_BAD_VALUE
  // and not as out of range.
  for (int64_t i = 0; i < count; ++i)
    require(std::isfinite(coords[i]), KV_ERR_BAD_VALUE);
  // A density is the negative logarithm of a reflectance of at most 1.
  if (isDensitySpace(space))
    for (int64_t i = 0; i < count; ++i)
      require(coords[i] >= 0.0, KV_ERR_OUT_OF_RANGE);
}

void validateLocations(const double* values, int64_t count) {
  require(count >= 0 && count <= kMaxLocations, KV_ERR_BAD_PARAMETER);
  require(values != nullptr || count == 0, KV_ERR_INVALID_PTR);
  for (int64_t i = 0; i < count; ++i)
    require(std::isfinite(values[i]), KV_ERR_BAD_VALUE);
}

int64_t makeColor(int32_t space, Coordinates coords) {
  // The check must come before the next line, which moves the coordinates away.
  validateColor(space, coords.data(), static_cast<int64_t>(coords.size()));
  return makeHandle<Color>(space, std::move(coords));
}

std::vector<int64_t> makeColors(int32_t space, const std::vector<std::vector<double>>& coordinates) {
  std::vector<int64_t> made;
  // With the room reserved up front, push_back does not reallocate, so it cannot throw and lose a
  // handle that was just made but not yet listed.
  made.reserve(coordinates.size());
  try {
    for (const std::vector<double>& c : coordinates)
      made.push_back(makeColor(space, Coordinates(c)));
  } catch (...) {
    // Colours already made are known only to this vector; unless they are released here, their
    // handles would stay in the table with no owner.
    for (int64_t h : made)
      handles().release(h, Kind::Color);
    throw;
  }
  return made;
}

// Lab is returned as stored, LCh and XYZ are converted, and a spectrum is integrated under D50 for
// the 2° observer. The colour's emissive mark and own white play no part in the result.
science::Lab toLab(const Color& c) {
  using namespace science;
  switch (c.space) {
    case KV_CS_LAB: return {c.coords[0], c.coords[1], c.coords[2]};
    case KV_CS_LCH: return lchToLab(c.coords[0], c.coords[1], c.coords[2]);
    case KV_CS_XYZ: return xyzToLab({c.coords[0], c.coords[1], c.coords[2]});
    case KV_CS_SPECTRAL: {
      SpectralRange range{c.start, c.interval, static_cast<int>(c.coords.size())};
      // KvColorSetSpectralParams accepts any positive start and interval, so whether the range
      // fits the grid is settled only here, when a Lab is needed.
      require(rangeOnGrid(range), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
      // Looked up on the first spectral colour and shared by all later calls.
      static const Spd d50 = *standardIlluminant(1);
      const Lab lab = spectrumToLab(c.coords.data(), range, d50, Observer::Cie1931TwoDegree);
      // Finite readings can still overflow on the way to Lab, so the result is tested as well as
      // the input.
      require(std::isfinite(lab.L) && std::isfinite(lab.a) && std::isfinite(lab.b), KV_ERR_BAD_VALUE);
      return lab;
    }
    default: fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }
}

science::Lab labOf(int64_t handle) {
  return handles().visit<Color>(handle, [](const Color& c) { return toLab(c); });
}

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvColorCreate(const double* coordinates, int32_t count, int32_t colorSpace,
                                 int64_t userData, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // Must run before the coordinates are built: a negative count cast to size_t would become a
    // huge length.
    validateColor(colorSpace, coordinates, count);
    return makeHandle<Color>(colorSpace, Coordinates(coordinates, static_cast<size_t>(count)), userData);
  });
}

KV_EXPORT KvHandle KvColorCopy(KvHandle color, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // The copy constructor takes everything along, user data, maps and locations included. The
    // copy is added to the table only after the visit has ended.
    auto copy = handles().visit<Color>(color, [](const Color& c) { return std::make_shared<Color>(c); });
    return handles().add(std::move(copy));
  });
}

// Equality is exact, with no tolerance, and covers space, coordinates and, for spectra, start and
// interval. Emissive mark, white, user data, maps and locations are ignored, so colours that
// differ only in those compare as the same.
KV_EXPORT uint8_t KvColorCompare(KvHandle color, KvHandle other, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().visit2<Color>(color, other, [](const Color& a, const Color& b) {
      bool same = a.space == b.space && a.coords == b.coords;
      if (same && a.space == KV_CS_SPECTRAL)
        same = a.start == b.start && a.interval == b.interval;
      return static_cast<uint8_t>(same ? 1 : 0);
    });
  });
}

KV_EXPORT int32_t KvColorGetColorSpace(KvHandle color, int64_t* error) {
  return guarded<int32_t>(error, KV_CS_NONE,
                          [&] { return handles().visit<Color>(color, [](const Color& c) { return c.space; }); });
}

KV_EXPORT int64_t KvColorGetNumberOfCoordinates(KvHandle color, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return handles().visit<Color>(color, [](const Color& c) { return static_cast<int64_t>(c.coords.size()); });
  });
}

// The buffer's size is not passed in, so it must have room for as many doubles as
// KvColorGetNumberOfCoordinates reports.
KV_EXPORT uint8_t KvColorGetCoordinates(KvHandle color, double* coordinates, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(coordinates != nullptr, KV_ERR_INVALID_PTR);
    return handles().visit<Color>(color, [&](const Color& c) {
      std::copy(c.coords.begin(), c.coords.end(), coordinates);
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorGetSpectralParams(KvHandle color, double* start, double* end, double* interval,
                                           int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().visit<Color>(color, [&](const Color& c) {
      require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
      // Each output may be null when the caller does not want it.
      if (start)
        *start = c.start;
      if (interval)
        *interval = c.interval;
      // The end is derived, not stored: 36 values from 380 at interval 10 give 380 + 35 * 10 =
      // 730. A single value ends where it starts.
      if (end)
        *end = c.start + (static_cast<double>(c.coords.size()) - 1.0) * c.interval;
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorSetSpectralParams(KvHandle color, double start, double interval, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(std::isfinite(start) && std::isfinite(interval) && start > 0 && interval > 0, KV_ERR_BAD_VALUE);
    // Only the wavelengths assigned to the readings change; the readings are not resampled.
    return handles().modify<Color>(color, [&](Color& c) {
      require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
      c.start = start;
      c.interval = interval;
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorGetEmmisive(KvHandle color, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().visit<Color>(color, [](const Color& c) { return static_cast<uint8_t>(c.emissive ? 1 : 0); });
  });
}

KV_EXPORT uint8_t KvColorSetEmmisive(KvHandle color, uint8_t emissive, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().modify<Color>(color, [&](Color& c) {
      c.emissive = emissive != 0;
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorSetWhitePoint(KvHandle color, double X, double Y, double Z, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // A white has light in it: Y above 0, no negative tristimulus value.
    require(std::isfinite(X) && std::isfinite(Y) && std::isfinite(Z), KV_ERR_BAD_VALUE);
    require(X >= 0 && Y > 0 && Z >= 0, KV_ERR_BAD_VALUE);
    // The emissive mark is left alone; it has its own setter.
    return handles().modify<Color>(color, [&](Color& c) {
      c.hasWhitePoint = true;
      c.whitePoint[0] = X;
      c.whitePoint[1] = Y;
      c.whitePoint[2] = Z;
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorSetCoordinates(KvHandle color, const double* coordinates, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(coordinates != nullptr, KV_ERR_INVALID_PTR);
    // The count comes from the colour itself, so the check has to happen inside modify. The
    // caller's array must hold at least that many values.
    return handles().modify<Color>(color, [&](Color& c) {
      // As many values as the colour has; they must be valid for its space.
      validateColor(c.space, coordinates, static_cast<int64_t>(c.coords.size()));
      std::copy(coordinates, coordinates + c.coords.size(), c.coords.data());
      return uint8_t{1};
    });
  });
}

KV_EXPORT KvHandle KvColorGetUserMap(KvHandle color, KvHandle key, int64_t* error) {
  // Most colours read from a file carry no map under the key asked for (a
  // measurement has no location): that answer is told by its code without
  // throwing, which cost more than the whole lookup thousands of times a file.
  bool present = true;
  // A missing key leaves the lambda by a normal return with present cleared, while a bad key or
  // colour handle throws and leaves present true. The pairs are copied out, so the returned map is
  // a new object the caller releases, and changing it does not alter the colour.
  const KvHandle map = guarded<int64_t>(error, 0, [&]() -> int64_t {
    const std::string k = stringText(key);
    std::optional<NameValuePairs> pairs =
        handles().visit<Color>(color, [&](const Color& c) -> std::optional<NameValuePairs> {
          for (const auto& m : c.userMaps)
            if (m.first == k)
              return m.second;
          return std::nullopt;
        });
    if (!pairs) {
      present = false;
      return 0;
    }
    return makeHandle<NameValueMap>(std::move(*pairs));
  });
  // Written after guarded has finished, and only for a missing key, so the code of a real failure
  // is not overwritten.
  if (!present && error)
    *error = KV_ERR_NOT_PRESENT;
  return map;
}

KV_EXPORT uint8_t KvColorAddUserMap(KvHandle color, KvHandle key, KvHandle map, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string k = stringText(key);
    // The colour keeps its own copy: later changes of the caller's map do
    // not reach it.
    NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    return handles().modify<Color>(color, [&](Color& c) {
      for (auto& m : c.userMaps)
        if (m.first == k) {
          // A known key keeps its place in the list and its old pairs are replaced whole, not
          // merged.
          m.second = std::move(pairs);
          return uint8_t{1};
        }
      c.userMaps.emplace_back(k, std::move(pairs));
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorSetColorLocations(KvHandle color, int32_t count, const double* locations,
                                           int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // Checked before the copy below, since a negative count would give the vector a backwards
    // range. A count of 0 is valid, even with a null pointer, and clears the locations.
    validateLocations(locations, count);
    std::vector<double> values(locations, locations + count);
    return handles().modify<Color>(color, [&](Color& c) {
      c.locations = std::move(values);
      return uint8_t{1};
    });
  });
}

// Answers for fewer spaces than expectedCoordinates: LUV, HSV or grey, for example, return 0 here.
// On a 0 result the caller's count is not written.
KV_EXPORT uint8_t KvColorSpaceCoordinateCount(int32_t colorSpace, int32_t* count) {
  int32_t n = 0;
  switch (colorSpace) {
    case KV_CS_XYZ: case KV_CS_LAB: case KV_CS_YXY: case KV_CS_RGB: case KV_CS_LCH: n = 3; break;
    case KV_CS_CMYK: n = 4; break;
    case KV_CS_5COLOR: case KV_CS_6COLOR: case KV_CS_7COLOR: case KV_CS_8COLOR:
      // Relies on the four constants being consecutive: KV_CS_7COLOR lies 2 above KV_CS_5COLOR,
      // and 2 + 5 = 7.
      n = colorSpace - KV_CS_5COLOR + 5;
      break;
    // Spectra as the instruments deliver them: 380 to 730 nm every 10 nm.
    case KV_CS_SPECTRAL: n = 36; break;
    default: n = isDensitySpace(colorSpace) ? 3 : 0; break;
  }
  if (n == 0 || count == nullptr)
    return 0;
  *count = n;
  return 1;
}

KV_EXPORT uint8_t KvReleaseChart(const KvHandle* colors, int32_t count) {
  return quiet<uint8_t>(0, [&] {
    if (count == 0)
      return uint8_t{1};  // nothing handed out, nothing to release
    if (colors == nullptr || count < 0)
      return uint8_t{0};
    // Every colour of the array is released; an entry that is no live
    // colour is passed over and reported in the result.
    bool all = true;
    // The release stands left of the && so that it still runs once all is false. With the operands
    // swapped, the first failure would leave the remaining colours unreleased.
    for (int32_t i = 0; i < count; ++i)
      all = handles().release(colors[i], Kind::Color) && all;
    return static_cast<uint8_t>(all ? 1 : 0);
  });
}

// Returns 0 when the handle could not be released as a colour; there is no error code to consult.
KV_EXPORT uint8_t KvColorRelease(KvHandle color) {
  return quiet<uint8_t>(0, [&] { return handles().release(color, Kind::Color) ? 1 : 0; });
}

} // extern "C"
