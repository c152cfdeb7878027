#pragma once
// Small helpers of the scanner pages: where the load page's file dialog
// opens, the bundle's "IT8" resource folder and the corner template picture
// of a target kind.

#include <QString>

class ScannerUtilities {
 public:
  // Made on first use and kept for the run.
  static ScannerUtilities* instance();

  // The folder of the last loaded target image, else the user's Pictures
  // folder.
  QString lastTargetFolder() const;
  // The "IT8" folder of the program's resources; empty when it is missing.
  QString it8ResourceFolder() const;
  // The corner picture (0 top-left .. 3 bottom-right) of a kind; empty for a
  // kind or corner without one.
  QString cornerTemplatePath(int kind, int corner) const;

 private:
  ScannerUtilities() = default;
};
