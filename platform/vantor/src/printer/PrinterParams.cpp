#include "printer/PrinterParams.h"

#include "VantorPrinting.h"
#include "VantorProfiling.h"
#include "core/Errors.h"
#include "inklimits/InkLimit.h"
#include "strings/UniString.h"

#include <cmath>

namespace vantor {

namespace {
constexpr int kAToB[] = {9, 13, 17, 21};
constexpr int kBToA[] = {17, 25, 33, 45};

void requireTableSize(int32_t size) { require(size >= 0 && size <= 3, KV_ERR_OUT_OF_RANGE); }

void requirePercent(double v) {
  require(std::isfinite(v), KV_ERR_BAD_VALUE);
  require(v >= 0 && v <= 100, KV_ERR_OUT_OF_RANGE);
}

void requireInk(int32_t ink) { require(ink >= 1 && ink <= 4, KV_ERR_OUT_OF_RANGE); }

template <typename R, typename F>
R read(KvHandle h, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<PrinterParams>(h, [&](const PrinterParams& p) { return static_cast<R>(f(p)); });
  });
}
} // namespace

bool printerColorSpace(int32_t space) {
  return space == KV_CS_RGB || space == KV_CS_CMYK || (space >= KV_CS_5COLOR && space <= KV_CS_8COLOR) ||
         space == KV_CS_NONE;
}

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
    require(printerColorSpace(cs), KV_ERR_COLORSPACE_NOT_SUPPORTED);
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
    require(printerColorSpace(cs), KV_ERR_COLORSPACE_NOT_SUPPORTED);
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
    require(printerColorSpace(limit->space), KV_ERR_COLORSPACE_MISMATCH);
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) {
      p.inkLimit = limit->total;
      p.inkLimitSpace = limit->space;
    });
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
    NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.customAttributes = std::move(pairs); });
    return 0;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetSaturation(KvHandle h, double v, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(std::isfinite(v), KV_ERR_BAD_VALUE);
    require(v >= 0 && v <= 100, KV_ERR_OUT_OF_RANGE);
    p.saturation = v;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetContrast(KvHandle h, double v, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(std::isfinite(v), KV_ERR_BAD_VALUE);
    require(v >= 0 && v <= 100, KV_ERR_OUT_OF_RANGE);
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
    const auto [limit, space] = handles().visit<PrinterParams>(
        h, [](const PrinterParams& p) { return std::pair(p.inkLimit, p.inkLimitSpace); });
    require(limit.has_value(), KV_ERR_NOT_PRESENT);
    return makeHandle<InkLimit>(space, *limit);
  });
}

KV_EXPORT KvHandle KvProfilePrinterParamsBlackGenerationCopy(KvHandle h, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto bg = handles().visit<PrinterParams>(h, [](const PrinterParams& p) { return p.blackGeneration; });
    require(bg.has_value(), KV_ERR_NOT_PRESENT);
    return handles().add(std::make_shared<BlackGeneration>(std::move(*bg)));
  });
}

// ---- Build settings, extra inks, brighteners, viewing ----

KV_EXPORT void KvProfilePrinterParamsSetSmoothness(KvHandle h, double v, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    requirePercent(v);
    p.smoothness = v;
  });
}

KV_EXPORT double KvProfilePrinterParamsGetSmoothness(KvHandle h, int64_t* error) {
  return read<double>(h, error, 0.0, [](const PrinterParams& p) { return p.smoothness; });
}

KV_EXPORT void KvProfilePrinterParamsSetMedianOverallSmoothing(KvHandle h, double v, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    requirePercent(v);
    p.medianOverallSmoothing = v;
  });
}

KV_EXPORT double KvProfilePrinterParamsGetMedianOverallSmoothing(KvHandle h, int64_t* error) {
  return read<double>(h, error, 0.0, [](const PrinterParams& p) { return p.medianOverallSmoothing; });
}

KV_EXPORT void KvProfilePrinterParamsSetUseMedianSmoothing(KvHandle h, uint8_t on, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) { p.useMedianSmoothing = on != 0; });
}

KV_EXPORT uint8_t KvProfilePrinterParamsGetUseMedianSmoothing(KvHandle h, int64_t* error) {
  return read<uint8_t>(h, error, 0, [](const PrinterParams& p) { return p.useMedianSmoothing ? 1 : 0; });
}

KV_EXPORT void KvProfilePrinterParamsSetNeutralizeGray(KvHandle h, double v, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    requirePercent(v);
    p.neutralizeGray = v;
  });
}

KV_EXPORT double KvProfilePrinterParamsGetNeutralizeGray(KvHandle h, int64_t* error) {
  return read<double>(h, error, 0.0, [](const PrinterParams& p) { return p.neutralizeGray; });
}

KV_EXPORT void KvProfilePrinterParamsSetTableBitDepth(KvHandle h, int32_t bits, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(bits == 8 || bits == 16, KV_ERR_BAD_PARAMETER);
    p.tableBitDepth = bits;
  });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetTableBitDepth(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, 0, [](const PrinterParams& p) { return p.tableBitDepth; });
}

KV_EXPORT void KvProfilePrinterParamsSetEmbeddedProfileVersion(KvHandle h, int32_t version, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(version == -1 || version == 2 || version == 4, KV_ERR_BAD_PARAMETER);
    p.embeddedProfileVersion = version;
  });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetEmbeddedProfileVersion(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, 0, [](const PrinterParams& p) { return p.embeddedProfileVersion; });
}

KV_EXPORT void KvProfilePrinterParamsSetChromaticAdaptation(KvHandle h, int32_t code, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) {
    require(code >= 2 && code <= 5, KV_ERR_BAD_PARAMETER);
    p.chromaticAdaptation = code;
  });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetChromaticAdaptation(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, 0, [](const PrinterParams& p) { return p.chromaticAdaptation; });
}

KV_EXPORT double KvProfilePrinterParamsGetGeometry(KvHandle h, int64_t* error) {
  return read<double>(h, error, 0.0, [](const PrinterParams& p) { return p.geometry; });
}

KV_EXPORT KvHandle KvProfilePrinterParamsGetCustomAttributes(KvHandle h, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    NameValuePairs pairs = handles().visit<PrinterParams>(
        h, [](const PrinterParams& p) { return p.customAttributes.value_or(NameValuePairs{}); });
    return makeHandle<NameValueMap>(std::move(pairs));
  });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetTableSizeAToBEnum(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, -1, [](const PrinterParams& p) { return p.tableSizeAToB; });
}

KV_EXPORT int32_t KvProfilePrinterParamsGetTableSizeBToAEnum(KvHandle h, int64_t* error) {
  return read<int32_t>(h, error, -1, [](const PrinterParams& p) { return p.tableSizeBToA; });
}

KV_EXPORT void KvProfilePrinterParamsSetEnableCxfData(KvHandle h, uint8_t on, int64_t* error) {
  changeObject<PrinterParams>(h, error, [&](PrinterParams& p) { p.enableCxfData = on != 0; });
}

KV_EXPORT void KvProfilePrinterParamsSetExtraColorNames(KvHandle h, const KvHandle* names, int32_t count,
                                                        int64_t* error) {
  guarded<int>(error, 0, [&] {
    require(count >= 0 && count <= 4, KV_ERR_OUT_OF_RANGE);
    require(names || count == 0, KV_ERR_INVALID_PTR);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < count; ++i)
      texts.push_back(stringText(names[i]));
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.extraColorNames = std::move(texts); });
    return 0;
  });
}

KV_EXPORT void KvProfilePrinterParamsSetExtraColorInkGeneration(KvHandle h, KvHandle inkGeneration, int32_t ink,
                                                                int64_t* error) {
  guarded<int>(error, 0, [&] {
    requireInk(ink);
    InkGeneration copy = handles().visit<InkGeneration>(inkGeneration, [](const InkGeneration& g) { return g; });
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.extraInks[ink - 1] = std::move(copy); });
    return 0;
  });
}

KV_EXPORT uint8_t KvProfilePrinterParamsHasExtraColorInkGeneration(KvHandle h, int32_t ink, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    requireInk(ink);
    return handles().visit<PrinterParams>(
        h, [&](const PrinterParams& p) { return static_cast<uint8_t>(p.extraInks[ink - 1].has_value()); });
  });
}

KV_EXPORT KvHandle KvProfilePrinterParamsExtraColorInkGenerationCopy(KvHandle h, int32_t ink, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    requireInk(ink);
    auto g = handles().visit<PrinterParams>(h, [&](const PrinterParams& p) { return p.extraInks[ink - 1]; });
    require(g.has_value(), KV_ERR_NOT_PRESENT);
    return handles().add(std::make_shared<InkGeneration>(std::move(*g)));
  });
}

KV_EXPORT void KvProfilePrinterParamsSetREZParams(KvHandle h, KvHandle rezParams, int64_t* error) {
  guarded<int>(error, 0, [&] {
    REZParams copy = handles().visit<REZParams>(rezParams, [](const REZParams& r) { return r; });
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.rez = std::move(copy); });
    return 0;
  });
}

KV_EXPORT KvHandle KvProfilePrinterParamsGetREZParams(KvHandle h, int64_t* error) {
  return guarded<int64_t>(error, 0, [&]() -> int64_t {
    auto rez = handles().visit<PrinterParams>(h, [](const PrinterParams& p) { return p.rez; });
    if (!rez)
      return 0;  // none is an answer, not an error
    return handles().add(std::make_shared<REZParams>(std::move(*rez)));
  });
}

KV_EXPORT void KvProfilePrinterParamsSetViewIlluminant(KvHandle h, KvHandle environment, int64_t* error) {
  guarded<int>(error, 0, [&] {
    std::shared_ptr<const ViewingEnvironment> env = handles().get<ViewingEnvironment>(environment);
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.viewEnvironment = std::move(env); });
    return 0;
  });
}

KV_EXPORT uint8_t KvProfilePrinterParamsHasViewIlluminant(KvHandle h, int64_t* error) {
  return read<uint8_t>(h, error, 0, [](const PrinterParams& p) { return p.viewEnvironment != nullptr; });
}

KV_EXPORT KvHandle KvProfilePrinterParamsViewIlluminantCopy(KvHandle h, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto env = handles().visit<PrinterParams>(h, [](const PrinterParams& p) { return p.viewEnvironment; });
    require(env != nullptr, KV_ERR_NOT_PRESENT);
    return makeHandle<ViewingEnvironment>(env->illuminant);
  });
}

KV_EXPORT void KvProfilePrinterParamsSetViewingBacklight(KvHandle h, KvHandle backlight, int64_t* error) {
  guarded<int>(error, 0, [&] {
    std::shared_ptr<const ViewingBacklight> light = handles().get<ViewingBacklight>(backlight);
    handles().modify<PrinterParams>(h, [&](PrinterParams& p) { p.viewingBacklight = std::move(light); });
    return 0;
  });
}

} // extern "C"
