#pragma once
// The profiling program's door to the colour engine.

#include "BlackCoordinate.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <vector>

namespace KvCT {
class LabColorValue;
}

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

  // Profile queries of single pages. None raises; a failure is logged and
  // leaves the out-parameter as it was.
  // The media white point as L*a*b* (D50).
  bool getProfileWhitePoint(const QString& path, KvCT::LabColorValue& out);
  // Appends the profile's extra colours in order; false when it has none.
  bool profileExtraColors(const QString& path, std::vector<KvCT::LabColorValue>& out);
  // The input image converted through the profile into the output file and
  // loaded; a null pixmap on failure.
  QPixmap transformImage(const QString& inputPath, const QString& outputPath, const QString& profilePath);
  // The contrast ratio stored in a display profile.
  bool profileContrastRatio(const QString& path, double& out);
  // Writes the profile embedded in the image to the output path.
  bool extractProfileFromImage(const QString& imagePath, const QString& outputPath);

 private:
  VantorSDKWrapper() = default;
};
