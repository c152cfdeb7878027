/*
 * Keeps the ink limit within bounds and turns the black curve and table choices into text and
 * back. Construction goes through setDefaults, which also asks BlackCurves for the starting curve.
 * The ink limit depends on the device colour space: choosing a new space overwrites the limit, so
 * a limit of one's own must be set after it. Extra inks live in a separate PlusNColorInfo that is
 * either owned or borrowed; the setters for a single ink value go through changePlusNColor.
 */
#include "core/ProfileSettingsInfo.h"

#include "core/BaseSettings.h"
#include "core/BlackCurves.h"
#include "core/PlusNColorInfo.h"
#include "core/Settings.h"

#include <QStringList>

#include <algorithm>

ProfileSettingsInfo::ProfileSettingsInfo() : plusNColorInfo_(new PlusNColorInfo(-1)) { setDefaults(true); }

ProfileSettingsInfo::~ProfileSettingsInfo() {
  if (ownsPlusNColorInfo_)
    delete plusNColorInfo_;
}

void ProfileSettingsInfo::setDefaults(bool resetWhitePoint) {
  // -1 means that no colour space is set, which leaves setTotalInkLimit without its upper bound
  // until setDeviceColorSpace is called.
  deviceColorSpace_ = -1;
  useMedianSmoothing = false;
  neutralizeGray_ = 0;
  saturation_ = 50;
  smoothness_ = 50;
  contrast_ = 50;
  intelligentBlack_ = true;
  useMaximumBlack = false;
  maxBlack_ = 100;
  totalInkLimit_ = 300;
  blackStart_ = 30;
  blackWidth_ = 50;
  geometry_ = 45;
  iccVersion_ = 4;
  embeddedProfileVersion_ = -1;
  if (resetWhitePoint) {
    whitePointType = 0;
    whitePoint.setL(-999);
    whitePoint.setA(-999);
    whitePoint.setB(-999);
  }
  tableBitDepth_ = 16;
  aToBTableSize_ = 1;
  bToATableSize_ = 1;
  tableType_ = 0;
  perceptualType_ = 0;
  blackType_ = 0;
  // Type, start and maximum must hold their defaults before the preset call below, which takes all
  // three; setting them later leaves the curve as it is.
  blackCurveType_ = 4;
  curvePoints_.clear();
  // The engine's preset for the curve type, start and maximum just set; on
  // an engine error it is logged and the curve stays empty.
  curvePoints_ = BlackCurves::preset(blackStart_, blackCurveType_, maxBlack_);
  chromaticAdaptation_ = 0;
}

void ProfileSettingsInfo::setBlackCurvePoints(const QList<BlackCoordinate>& points) {
  if (!curvePoints_.isSharedWith(points))
    curvePoints_ = points;
}

QString ProfileSettingsInfo::blackCurvePointsText() const {
  QString text = QString::number(curvePoints_.size());
  if (curvePoints_.isEmpty())
    return text;
  QStringList points;
  for (const BlackCoordinate& point : curvePoints_)
    points << QString::number(point.x(), 'f', 2) + QLatin1Char(',') + QString::number(point.y(), 'f', 2);
  return text + QStringLiteral("::") + points.join(QLatin1Char('|'));
}

QList<BlackCoordinate> ProfileSettingsInfo::blackCurvePointsFromText(const QString& text) {
  // The "0" written for an empty curve has no "::", so it gives one part and an empty list.
  const QStringList parts = text.split(QStringLiteral("::"), Qt::KeepEmptyParts);
  if (parts.size() != 2)
    return {};
  const int count = parts[0].toInt();
  QList<BlackCoordinate> points;
  for (const QString& piece : parts[1].split(QLatin1Char('|'))) {
    const QStringList numbers = piece.split(QLatin1Char(','));
    points << BlackCoordinate(numbers.value(0).toDouble(), numbers.value(1).toDouble());
  }
  // The leading count guards against a shortened text: "3::0.00,0.00|50.00,40.00" gives two
  // points, not three, and is refused whole. An unreadable count becomes 0, which cannot match, as
  // the split gives at least one piece.
  if (points.size() != count)
    return {};
  return points;
}

void ProfileSettingsInfo::setTotalInkLimit(double limit) {
  // Index 1 caps the limit at 400, so 450 becomes 400, while 90 is raised to 120. The lower bound
  // is applied last and so wins over the cap.
  if (deviceColorSpace_ != -1)
    limit = std::min(limit, 100.0 * deviceColorSpace_ + 300.0);
  totalInkLimit_ = std::max(120.0, limit);
}

void ProfileSettingsInfo::onInkLimitUpdated(int val) { setTotalInkLimit(double(val)); }

void ProfileSettingsInfo::setDeviceColorSpace(int index) {
  // Setting the current index again must not reach the assignments below, or it would discard a
  // limit that had been lowered since.
  if (index == deviceColorSpace_)
    return;
  deviceColorSpace_ = index;
  totalInkLimit_ = std::max(120.0, 100.0 * index + 300.0);
}

PlusNColor ProfileSettingsInfo::plusNColor(int channel) const {
  return plusNColorInfo_ ? plusNColorInfo_->getColor(channel) : PlusNColor();
}

void ProfileSettingsInfo::setPlusNColor(int channel, const PlusNColor& color) {
  if (plusNColorInfo_)
    plusNColorInfo_->setColor(channel, color);
}

// Works on a copy, so the set changes only when setPlusNColor stores it. The value travels as a
// double so that one plain function pointer serves switches, modes and amounts; the lambdas passed
// in therefore cannot capture.
void ProfileSettingsInfo::changePlusNColor(int channel, void (*change)(PlusNColor&, double), double value) {
  // The set drops a channel it does not hold.
  PlusNColor color = plusNColor(channel);
  change(color, value);
  setPlusNColor(channel, color);
}

int ProfileSettingsInfo::plusInkMode(int channel) const { return plusNColor(channel).separationsRange; }

void ProfileSettingsInfo::setPlusInkMode(int channel, int mode) {
  changePlusNColor(
      channel, [](PlusNColor& c, double m) { c.separationsRange = m < 0 ? 2 : (m > 3 ? 3 : int(m)); }, mode);
}

bool ProfileSettingsInfo::plusInkEnabled(int channel) const { return plusNColor(channel).preserveGamut; }

void ProfileSettingsInfo::setPlusInkEnabled(int channel, bool enabled) {
  changePlusNColor(channel, [](PlusNColor& c, double on) { c.preserveGamut = on != 0; }, enabled ? 1 : 0);
}

double ProfileSettingsInfo::plusInkValue1(int channel) const { return plusNColor(channel).neutralAmount; }

void ProfileSettingsInfo::setPlusInkValue1(int channel, double value) {
  changePlusNColor(channel, [](PlusNColor& c, double v) { c.neutralAmount = v; }, value);
}

double ProfileSettingsInfo::plusInkValue2(int channel) const { return plusNColor(channel).hueLikeness; }

void ProfileSettingsInfo::setPlusInkValue2(int channel, double value) {
  changePlusNColor(channel, [](PlusNColor& c, double v) { c.hueLikeness = v; }, value);
}

QString ProfileSettingsInfo::plusNColorText(const PlusNColor& color) const { return PlusNColorInfo::toString(color); }

PlusNColor ProfileSettingsInfo::plusNColorFromText(const QString& text) const {
  return PlusNColorInfo::fromString(text);
}

void ProfileSettingsInfo::setPlusNColorInfo(PlusNColorInfo* set, bool takeOwnership) {
  if (!set)
    return;
  // Handing in the set already held only changes who owns it; deleting it here would leave a
  // dangling pointer. A borrowed set must stay alive while it is held, as plusNColor reads through
  // it.
  if (set != plusNColorInfo_ && ownsPlusNColorInfo_)
    delete plusNColorInfo_;
  ownsPlusNColorInfo_ = takeOwnership;
  plusNColorInfo_ = set;
}

void ProfileSettingsInfo::copyPlusNColorInfo(const PlusNColorInfo* set) {
  if (!set)
    return;
  // Copied before the old set is deleted, because the source may be the very set held here.
  auto* copy = new PlusNColorInfo(*set);
  if (ownsPlusNColorInfo_)
    delete plusNColorInfo_;
  plusNColorInfo_ = copy;
  ownsPlusNColorInfo_ = true;
}

QMap<QString, QString> ProfileSettingsInfo::toMap() const {
  QMap<QString, QString> map;
  // Written as the choice's name, not its number; loadFromMap looks the name up in the same list.
  map.insert(QStringLiteral("TableType"), Settings::profileSizeChoices().value(tableType_));
  map.insert(QStringLiteral("PerceptualType"), profileStyleNames().value(perceptualType_));
  map.insert(QStringLiteral("ProfileWhitePointType"), QString::number(whitePointType));
  if (whitePointType > 0) {
    map.insert(QStringLiteral("ProfileWhitePoint_L"), QString::number(whitePoint.L(), 'f', 4));
    map.insert(QStringLiteral("ProfileWhitePoint_a"), QString::number(whitePoint.a(), 'f', 4));
    map.insert(QStringLiteral("ProfileWhitePoint_b"), QString::number(whitePoint.b(), 'f', 4));
  }
  return map;
}

namespace {
// The lowest number whose name is exactly the text; 0 when none is.
int numberOfName(const QMap<int, QString>& names, const QString& text) {
  for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
    if (it.value() == text)
      return it.key();
  }
  return 0;
}
} // namespace

void ProfileSettingsInfo::loadFromMap(const QMap<QString, QString>& map, bool withWhitePoint) {
  // Key order puts the white point type before its coordinates.
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const QString& key = it.key();
    const QString& value = it.value();
    bool ok = false;
    if (key == QLatin1String("TableType")) {
      // A name not in the list resets the type to 0, whereas an unreadable white point value
      // leaves its field alone.
      tableType_ = numberOfName(Settings::profileSizeChoices(), value);
    } else if (key == QLatin1String("PerceptualType")) {
      perceptualType_ = numberOfName(profileStyleNames(), value);
    } else if (key == QLatin1String("ProfileFilename")) {
      profileFileName = value;
    } else if (!withWhitePoint) {
      continue;
    } else if (key == QLatin1String("ProfileWhitePointType")) {
      const int type = value.toInt(&ok, 10);
      if (ok)
        whitePointType = type;
    } else if (key == QLatin1String("ProfileWhitePoint_L") || key == QLatin1String("ProfileWhitePoint_a") ||
               key == QLatin1String("ProfileWhitePoint_b")) {
      const double number = value.toDouble(&ok);
      // whitePointType is the one just read, or the present one when the map's type is absent or
      // unreadable. At 0 or below the coordinates are ignored, matching toMap, which leaves them
      // out.
      if (!ok || whitePointType <= 0)
        continue;
      if (key.endsWith(QLatin1Char('L')))
        whitePoint.setL(number);
      else if (key.endsWith(QLatin1Char('a')))
        whitePoint.setA(number);
      else
        whitePoint.setB(number);
    }
  }
}
