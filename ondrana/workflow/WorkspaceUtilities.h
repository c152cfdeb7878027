#pragma once
// Where the program's bundle keeps its resources, and its version.

#include <QString>

class WorkspaceUtilities {
 public:
  // The executable's folder + "/../Resources".
  static QString resourcesPath();
  // Passes the bundle's version to the utilities' version numbers.
  static void bundleVersion();
};
