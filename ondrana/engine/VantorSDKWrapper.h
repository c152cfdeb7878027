#pragma once
// The profiling program's door to the colour engine.

#include "BlackCoordinate.h"

#include <QList>
#include <QString>

#include <cstdint>

class LightingInfo;
class PlusNColorInfo;
class ProfileSettingsInfo;

struct DisplayInfo {
  QString name;
  int displayIndex = -1;  // position in the engine's list
  int adapterId = -1;
};

class VantorSDKWrapper {
 public:
  static VantorSDKWrapper* instance();

  // The connected displays in the engine's order; empty when there is none.
  QList<DisplayInfo> displayList() const;
  // The adapter of the display with that index; -1 when none matches.
  int adapterIdForDisplayIndex(int displayIndex) const;
  // The preset black-generation curve (K, L points, in the engine's order);
  // empty on an engine error, which is logged.
  QList<BlackCoordinate> presetBlackCurve(double blackStart, int curveType, int maximumBlack) const;

  // ---- Printer-profile parameters ------------------------------------------
  // Engine parameter objects (KvProfilePrinterParams handles, 0 for none)
  // made from, and read back into, the separation settings. A returned
  // handle belongs to the caller (KvProfilePrinterParamsRelease). Failures
  // are logged and answered with 0, false or -1; nothing is thrown.

  // Params carrying the settings only.
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings) const;
  // Params carrying the settings and the viewing light.
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting) const;
  // Params carrying only the viewing light.
  int64_t createPrinterProfileParamsForLighting(const LightingInfo& lighting) const;
  // An engine viewing environment of the light (KvViewingEnvironmentRelease).
  int64_t createViewingEnvRef(const LightingInfo& lighting, int& err) const;
  // The viewing light into the params; on false they are still the caller's.
  bool setViewingIlluminant(int64_t params, const LightingInfo& lighting) const;
  // The params' viewing light into the lighting, replacing it as a whole.
  // True also when the params hold none (the lighting is then untouched).
  bool viewingIlluminantFromParams(int64_t params, LightingInfo& lighting) const;
  // Params with the defaults of a fresh record of that device colour space
  // and, when given, a copy of those extra inks.
  int64_t createPrinterProfileParamsForKind(int& colorSpaceIndex, const PlusNColorInfo* extraInks) const;
  // The engine black generation of the settings; err 47 for an unknown
  // black type. The caller releases it (KvBlackGenerationRelease).
  int64_t createBlackGen(const ProfileSettingsInfo& settings, int& err) const;
  // The extra-ink curve preset (0..4) a curve matches, or -1.
  static int plusInkModeFromCurve(const double* first, const double* second, int count);
  // Hands every setting to the params; on false the params are released.
  bool setPrinterProfileParams(int64_t params, const ProfileSettingsInfo& settings) const;
  // The ink generations of a CMYK+n colour space (codes 13..16): n, or -1.
  int setExtraColorInkGeneration(int colorSpaceCode, int64_t params, const ProfileSettingsInfo& settings) const;
  // Reads every value first and changes the record only when all could be
  // read; false leaves it as given. The params stay the caller's.
  bool populatePrinterProfileSettingsWithProfileParams(int64_t params, ProfileSettingsInfo& settings,
                                                       bool withWhitePoint) const;

 private:
  VantorSDKWrapper() = default;
};
