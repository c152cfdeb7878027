#pragma once
// A monitor's calibration as the library keeps it, computes it and stores it.

#include <QString>

#include <array>
#include <vector>

#include "VirtualMonitor.h"

namespace temperon {

struct Calibration {
  QString profileName, date, serialNumber;
  int colorSpace = 2;
  QString whitePointName;
  bool whiteNative = false, luminanceNative = false, gammaSrgb = false;
  std::array<double, 2> white{};
  std::array<std::array<double, 2>, 3> primaries{};
  std::array<double, 9> matrix{};
  double luminance = 0, gamma = 2.2;
  int luminanceSetting = 75, contrastSetting = 50;  // VCP 0x10 and 0x12
  VmPreset preset{};
  // The zone scaling saved with it (3 x VM_ZONE_COUNT), none when empty.
  std::vector<uint16_t> zones;
};

// The colour space's name, "" for a code out of range.
QString colorSpaceName(int code);

// Writes the calibration to path, whole or not at all.
bool save(const Calibration& c, const QString& path);
// Reads a stored calibration; false for a file that is missing, damaged or
// out of range (c is then unchanged).
bool load(const QString& path, Calibration& c);

} // namespace temperon
