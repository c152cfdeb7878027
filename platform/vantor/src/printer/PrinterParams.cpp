#include "printer/PrinterParams.h"

#include "VantorPrinting.h"
#include "core/Errors.h"
#include "inklimits/InkLimit.h"

#include <cmath>

namespace vantor {

namespace {
constexpr int kAToB[] = {9, 13, 17, 21};
constexpr int kBToA[] = {17, 25, 33, 45};

void requireTableSize(int32_t size) { require(size >= 0 && size <= 3, KV_ERR_OUT_OF_RANGE); }

template <typename R, typename F>
R read(KvHandle h, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<PrinterParams>(h, [&](const PrinterParams& p) { return static_cast<R>(f(p)); });
  });
}
} // namespace

int aToBGridPoints(int32_t size) { return kAToB[size >= 0 && size <= 3 ? size : 2]; }
int bToAGridPoints(int32_t size) { return kBToA[size >= 0 && size <= 3 ? size : 2]; }

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvProfilePrinterParamsCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<PrinterParams>(); });
}

KV_EXPORT uint8_t KvProfilePrinterParamsRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::PrinterParams) ? 1 : 0; });
}

KV_EXPORT void KvProfilePrinterParamsSetColorSpace(KvHandle h, int32_t cs, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(cs == KV_CS_CMYK, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    p.colorSpace = cs;
  });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetColorSpace(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, KV_CS_NONE, [](const PrinterParams& p) { return p.colorSpace; });
}

KV_EXPORT void KvProfilePrinterParamsSetTableSizeAToBWithEnum(KvHandle h, int32_t size, int32_t cs,
                                                              int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    requireTableSize(size);
    require(cs == KV_CS_CMYK, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    p.tableSizeAToB = size;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetTableSizeBToAWithEnum(KvHandle h, int32_t size, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    requireTableSize(size);
    p.tableSizeBToA = size;
  });
}

KV_EXPORT int64_t KvProfilePrinterParamsGetTableSizeAToB(KvHandle h, int64_t* error) {
  return read<int64_t>(h, error, 0, [](const PrinterParams& p) { return p.tableSizeAToB; });
}

KV_EXPORT int64_t KvProfilePrinterParamsGetTableSizeBToA(KvHandle h, int64_t* error) {
  return read<int64_t>(h, error, 0, [](const PrinterParams& p) { return p.tableSizeBToA; });
}

KV_EXPORT void KvProfilePrinterParamsSetProfileVersion(KvHandle h, int32_t version, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(version == 2 || version == 4, KV_ERR_INVALID_VERSION);
    p.version = version;
  });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetProfileVersion(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, 0, [](const PrinterParams& p) { return p.version; });
}

KV_EXPORT void KvProfilePrinterParamsSetMeasurementType(KvHandle h, int32_t type, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(type >= 0 && type <= 3, KV_ERR_OUT_OF_RANGE);
    p.measurementType = type;
  });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetMeasurementType(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, 0, [](const PrinterParams& p) { return p.measurementType; });
}

KV_EXPORT void KvProfilePrinterParamsSetDeviceFilterType(KvHandle h, int32_t type, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(type >= 0, KV_ERR_OUT_OF_RANGE);
    p.deviceFilter = type;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetGeometry(KvHandle h, double geometry, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(std::isfinite(geometry), KV_ERR_BAD_VALUE);
    p.geometry = geometry;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetInkLimit(KvHandle h, KvHandle inkLimit, int64_t* error) {
  guarded<int>(error, 0, [&] {
    const auto limit = handles().get<InkLimit>(inkLimit);
    require(limit->space == KV_CS_CMYK, KV_ERR_COLORSPACE_MISMATCH);
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.inkLimit = limit->total; });
    return 0;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetBlackGeneration(KvHandle h, KvHandle bg, int64_t* error) {
  guarded<int>(error, 0, [&] {
    const auto black = handles().get<BlackGeneration>(bg);
    BlackGeneration copy = *black;
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.blackGeneration = std::move(copy); });
    return 0;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetCustomAttributes(KvHandle h, KvHandle map, int64_t* error) {
  guarded<int>(error, 0, [&] {
    auto object = handles().get(map, Kind::NameValueMap);
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.customAttributes = std::move(object); });
    return 0;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetSaturation(KvHandle h, double v, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(std::isfinite(v), KV_ERR_BAD_VALUE);
    require(v >= 0 && v <= 2, KV_ERR_OUT_OF_RANGE);
    p.saturation = v;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetContrast(KvHandle h, double v, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(std::isfinite(v), KV_ERR_BAD_VALUE);
    require(v >= 0 && v <= 2, KV_ERR_OUT_OF_RANGE);
    p.contrast = v;
  });
}

KV_EXPORT double KvProfilePrinterParamsGetContrast(KvHandle h, int64_t* error) {
  return read<double>(h, error, 0.0, [](const PrinterParams& p) { return p.contrast; });
}

KV_EXPORT double KvProfilePrinterParamsGetSaturation(KvHandle h, int64_t* error) {
  return read<double>(h, error, 0.0, [](const PrinterParams& p) { return p.saturation; });
}

KV_EXPORT uint8_t KvProfilePrinterParamsHasInkLimit(KvHandle h, int64_t* error) {
  return read<uint8_t>(h, error, 0, [](const PrinterParams& p) { return p.inkLimit.has_value(); });
}

KV_EXPORT uint8_t KvProfilePrinterParamsHasBlackGeneration(KvHandle h, int64_t* error) {
  return read<uint8_t>(h, error, 0, [](const PrinterParams& p) { return p.blackGeneration.has_value(); });
}

KV_EXPORT KvHandle KvProfilePrinterParamsInkLimitCopy(KvHandle h, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const auto limit = handles().visit<PrinterParams>(h, [](const PrinterParams& p) { return p.inkLimit; });
    require(limit.has_value(), KV_ERR_NOT_PRESENT);
    return makeHandle<InkLimit>(KV_CS_CMYK, *limit);
  });
}

KV_EXPORT KvHandle KvProfilePrinterParamsBlackGenerationCopy(KvHandle h, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto bg = handles().visit<PrinterParams>(h, [](const PrinterParams& p) { return p.blackGeneration; });
    require(bg.has_value(), KV_ERR_NOT_PRESENT);
    return handles().add(std::make_shared<BlackGeneration>(std::move(*bg)));
  });
}

} // extern "C"
