#pragma once
// The colour space a display profile aims at, by its primaries kind (0
// AdobeRGB, 1 sRGB, 2 Rec. 601, 3 Rec. 709, 4 DCI-P3 Emulation, 5 SMPTE-C,
// 6 Native, 7 and 8 custom, 9 NTSC, 10 PAL/SECAM): the engine's display
// matching parameters configured for it, its white point and default tone
// curve, and the primaries object of the kind.

#include <QObject>
#include <QString>

#include <cstdint>

class RGBPrimaries;

namespace KvCT {
class xyColorValue;
}

class DisplayColorSpace : public QObject {
  Q_OBJECT
 public:
  // A new object for the kind; none (logged) when the kind cannot be set.
  static DisplayColorSpace* factory(int kind);

  DisplayColorSpace();
  ~DisplayColorSpace() override;

  // Any integer is taken; kinds outside 0..10 make no engine call.
  bool setColorSpace(int kind);
  // The standard illuminant index (2, D65) of kinds 0, 1, 2, 3, 5, 10.
  bool whitePointIlluminant(int& index) const;
  bool whitePointXy(KvCT::xyColorValue& xy) const;
  // False for sRGB, which gives only the name "sRGB".
  bool defaultGamma(double& gamma, QString& toneCurveName) const;
  bool isSRGB() const { return kind == 1; }

  // The gamma the options model applies with PAL/SECAM.
  float palSecamGamma = 2.8f;
  int64_t matchingParams = 0;
  bool custom = false;
  int kind = -1;
  // Set for kind 6; the options model later sets it to whether the white
  // point is native.
  bool native = false;
  bool srgbToneCurve = false;
  RGBPrimaries* primaries = nullptr;
};
