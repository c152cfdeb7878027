#pragma once
// The machine's processor family, as the option lists need it before they
// offer options that exist only on Intel machines.

#include <QString>

class AppleCpuType {
 public:
  virtual ~AppleCpuType() = default;
  // "x86_64" or "arm64"; a null string when the processor is neither or
  // cannot be told.
  static QString architecture();
};

// The settings' name for the same detection.
inline QString machineArchitecture() { return AppleCpuType::architecture(); }
