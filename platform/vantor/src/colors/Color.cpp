#include "colors/Color.h"

#include <cmath>

namespace vantor {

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
    default: return -1;
  }
}

void validateColor(int32_t space, const double* coords, int64_t count) {
  const int expected = expectedCoordinates(space);
  require(expected >= 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  require(count >= 0, KV_ERR_BAD_PARAMETER);
  require(coords != nullptr || count == 0, KV_ERR_INVALID_PTR);
  if (expected == 0)
    require(count >= 2 && count <= 1024, KV_ERR_NUM_COORDS_MISMATCH);
  else
    require(count == expected, KV_ERR_NUM_COORDS_MISMATCH);
  for (int64_t i = 0; i < count; ++i)
    require(std::isfinite(coords[i]), KV_ERR_BAD_VALUE);
}

int64_t makeColor(int32_t space, Coordinates coords) {
  validateColor(space, coords.data(), static_cast<int64_t>(coords.size()));
  return makeHandle<Color>(space, std::move(coords));
}

science::Lab toLab(const Color& c) {
  using namespace science;
  switch (c.space) {
    case KV_CS_LAB: return {c.coords[0], c.coords[1], c.coords[2]};
    case KV_CS_LCH: return lchToLab(c.coords[0], c.coords[1], c.coords[2]);
    case KV_CS_XYZ: return xyzToLab({c.coords[0], c.coords[1], c.coords[2]});
    case KV_CS_SPECTRAL: {
      SpectralRange range{c.start, c.interval, static_cast<int>(c.coords.size())};
      require(rangeOnGrid(range), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
      static const Spd d50 = *standardIlluminant(1);
      const Lab lab = spectrumToLab(c.coords.data(), range, d50, Observer::Cie1931TwoDegree);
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
    validateColor(colorSpace, coordinates, count);
    return makeHandle<Color>(colorSpace, Coordinates(coordinates, static_cast<size_t>(count)), userData);
  });
}

KV_EXPORT KvHandle KvColorCopy(KvHandle color, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto copy = handles().visit<Color>(color, [](const Color& c) { return std::make_shared<Color>(c); });
    return handles().add(std::move(copy));
  });
}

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
      if (start)
        *start = c.start;
      if (interval)
        *interval = c.interval;
      if (end)
        *end = c.start + (static_cast<double>(c.coords.size()) - 1.0) * c.interval;
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorSetSpectralParams(KvHandle color, double start, double interval, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(std::isfinite(start) && std::isfinite(interval) && start > 0 && interval > 0, KV_ERR_BAD_VALUE);
    return handles().modify<Color>(color, [&](Color& c) {
      require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
      c.start = start;
      c.interval = interval;
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvColorRelease(KvHandle color) {
  return quiet<uint8_t>(0, [&] { return handles().release(color, Kind::Color) ? 1 : 0; });
}

} // extern "C"
