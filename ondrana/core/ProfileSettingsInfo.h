#pragma once
// The separation and table settings from which the colour engine builds a
// printer ICC profile, with the defaults of a new profile (the black curve
// asked of the engine), the ink-limit clamp to the printer's channels, the
// extra inks by channel and the text-map form that travels with a profile.

#include "core/BlackCoordinate.h"
#include "core/LabColorValue.h"
#include "core/PlusNColor.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class PlusNColorInfo;

class ProfileSettingsInfo : public QObject {
  Q_OBJECT
 public:
  ProfileSettingsInfo();
  ~ProfileSettingsInfo() override;

  // The defaults of a new profile; the white point only when asked. Keeps
  // the extra inks, the embed-CxF switch and the profile file name.
  void setDefaults(bool resetWhitePoint);

  double neutralizeGray() const { return neutralizeGray_; }
  void setNeutralizeGray(double value) { neutralizeGray_ = value; }
  double saturation() const { return saturation_; }
  void setSaturation(double value) { saturation_ = value; }
  double smoothness() const { return smoothness_; }
  void setSmoothness(double value) { smoothness_ = value; }
  double contrast() const { return contrast_; }
  void setContrast(double value) { contrast_ = value; }
  int chromaticAdaptation() const { return chromaticAdaptation_; }
  void setChromaticAdaptation(int position) { chromaticAdaptation_ = position; }

  QList<BlackCoordinate> blackCurvePoints() const { return curvePoints_; }
  void setBlackCurvePoints(const QList<BlackCoordinate>& points);
  // "2::0.00,100.00|100.00,0.00"; "0" for no points.
  QString blackCurvePointsText() const;
  // The points of such a text; empty when it does not read or its count
  // differs from its points.
  static QList<BlackCoordinate> blackCurvePointsFromText(const QString& text);

  int blackType() const { return blackType_; }
  int blackStart() const { return blackStart_; }
  void setBlackStart(int value) { blackStart_ = value; }
  int blackWidth() const { return blackWidth_; }
  void setBlackWidth(int value) { blackWidth_ = value; }
  double maxBlack() const { return maxBlack_; }
  void setMaxBlack(double value) { maxBlack_ = value; }
  int blackCurveType() const { return blackCurveType_; }
  void setBlackCurveType(int type) { blackCurveType_ = type; }
  bool intelligentBlack() const { return intelligentBlack_; }
  void setIntelligentBlack(bool on) { intelligentBlack_ = on; }

  double totalInkLimit() const { return totalInkLimit_; }
  // At least 120, and at most 100 per channel of the device colour space
  // when one is set.
  void setTotalInkLimit(double limit);
  int deviceColorSpace() const { return deviceColorSpace_; }
  // A new index also sets the ink limit to 100 per channel (at least 120).
  void setDeviceColorSpace(int index);

  double geometry() const { return geometry_; }
  void setGeometry(double value) { geometry_ = value; }
  int iccVersion() const { return iccVersion_; }
  void setIccVersion(int version) { iccVersion_ = version; }
  int embeddedProfileVersion() const { return embeddedProfileVersion_; }
  void setEmbeddedProfileVersion(int version) { embeddedProfileVersion_ = version; }
  int tableBitDepth() const { return tableBitDepth_; }
  void setTableBitDepth(int bits) { tableBitDepth_ = bits; }
  int aToBTableSize() const { return aToBTableSize_; }
  void setAToBTableSize(int size) { aToBTableSize_ = size; }
  int bToATableSize() const { return bToATableSize_; }
  void setBToATableSize(int size) { bToATableSize_ = size; }
  int tableType() const { return tableType_; }
  void setTableType(int type) { tableType_ = type; }
  int perceptualType() const { return perceptualType_; }
  void setPerceptualType(int type) { perceptualType_ = type; }
  bool enableCxfData() const { return enableCxfData_; }
  void setEnableCxfData(bool on) { enableCxfData_ = on; }

  // Extra inks by channel 1 to 4. A channel the set does not hold reads as
  // a fresh colour and its changes are dropped.
  PlusNColor plusNColor(int channel) const;
  void setPlusNColor(int channel, const PlusNColor& color);
  int plusInkMode(int channel) const;
  // Below 0 is stored as 2, above 3 as 3.
  void setPlusInkMode(int channel, int mode);
  bool plusInkEnabled(int channel) const;
  void setPlusInkEnabled(int channel, bool enabled);
  double plusInkValue1(int channel) const;
  void setPlusInkValue1(int channel, double value);
  double plusInkValue2(int channel) const;
  void setPlusInkValue2(int channel, double value);
  QString plusNColorText(const PlusNColor& color) const;
  PlusNColor plusNColorFromText(const QString& text) const;
  // Holds the set; deletes the one held so far when it is owned. Null is
  // ignored.
  void setPlusNColorInfo(PlusNColorInfo* set, bool takeOwnership);
  // Holds and owns a copy of someone else's set. Null is ignored.
  void copyPlusNColorInfo(const PlusNColorInfo* set);

  // "TableType", "PerceptualType", "ProfileWhitePointType" and, for a white
  // point type above 0, its three coordinates with four decimals.
  QMap<QString, QString> toMap() const;
  // Takes the known keys (and "ProfileFilename"); the white point only when
  // asked. Values that do not read are skipped.
  void loadFromMap(const QMap<QString, QString>& map, bool withWhitePoint);

  // Public data the owning models and the engine wrapper use directly.
  bool useMedianSmoothing = false;
  bool useMaximumBlack = false;
  int whitePointType = 0;
  KvCT::LabColorValue whitePoint;
  QString profileFileName;
  // The film profile model's proposed name: the printer models' name above
  // stays theirs.
  QString filmProfileFileName;

 public slots:
  void onInkLimitUpdated(int val);

 private:
  void changePlusNColor(int channel, void (*change)(PlusNColor&, double), double value);

  double neutralizeGray_ = 0;
  double saturation_ = 50;
  double smoothness_ = 50;
  double contrast_ = 50;
  int chromaticAdaptation_ = 0;
  QList<BlackCoordinate> curvePoints_;
  int blackType_ = 0;
  int blackStart_ = 30;
  int blackWidth_ = 50;
  double maxBlack_ = 100;
  double totalInkLimit_ = 300;
  double geometry_ = 45;
  int iccVersion_ = 4;
  int embeddedProfileVersion_ = -1;
  int tableBitDepth_ = 16;
  bool intelligentBlack_ = true;
  int deviceColorSpace_ = -1;
  PlusNColorInfo* plusNColorInfo_ = nullptr;
  int blackCurveType_ = 4;
  int aToBTableSize_ = 1;
  int bToATableSize_ = 1;
  int tableType_ = 0;
  int perceptualType_ = 0;
  bool enableCxfData_ = true;
  bool ownsPlusNColorInfo_ = true;
};
