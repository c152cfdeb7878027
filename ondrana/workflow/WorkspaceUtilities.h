#pragma once
// Where the program's bundle keeps its resources, and its version.

#include <QString>

class WorkspaceUtilities {
 public:
  // The executable's folder + "/../Resources".
  static QString resourcesPath();
  // Passes the bundle's version to the utilities' version numbers.
  static void bundleVersion();
  // The workspace folder of an n by n display-uniformity grid:
  // <product data>/DisplayUniformityMeasurements/<n>_<n>/, made when missing.
  static QString displayUniformityMeasurementFileName(int gridSize);
};
