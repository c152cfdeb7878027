#pragma once
// The process-wide utilities of the profiling program. So far: the program's
// version number and its two text forms, and one pass of the instrument
// framework's run loop.

#include <QString>

class Utilities {
 public:
  // From "major.minor.patch.build"; a missing or non-numeric section is 0.
  static void setApplicationVersion(const QString& version);
  static void setApplicationVersionNumbers(int major, int minor, int patch, int build);
  // "major.minor.patch"
  static QString applicationShortVersion();
  // "major.minor.patch.build"
  static QString applicationVersion();

  // Delivers the instrument framework's pending device events and command
  // answers to their observers, on the calling thread. Without the
  // framework nothing happens.
  static void pumpDeviceEvents();
};
