#include "devicelink/LinkProfileInfo.h"

#include "FileNumbers.h"
#include "core/WorkflowNames.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

int intValue(const QMap<QString, QString>& map, const QString& key, int current) {
  const auto it = map.constFind(key);
  return it == map.constEnd() ? current : it->toInt();
}

// The settings' numbers go through the shared finite-number check; the first
// that is not one (or not whole where a whole number is kept) is named in
// *error, which a caller's later reads then leave alone.
double checkedReal(const QMap<QString, QString>& map, const QString& key, double current, QString& error) {
  const auto it = map.constFind(key);
  if (it == map.constEnd() || !error.isEmpty()) return current;
  const std::optional<double> value = vdt::desktop::finiteNumber(*it, key, &error);
  return value ? *value : current;
}

int checkedInt(const QMap<QString, QString>& map, const QString& key, int current, QString& error) {
  const auto it = map.constFind(key);
  if (it == map.constEnd() || !error.isEmpty()) return current;
  const double value = checkedReal(map, key, current, error);
  if (!error.isEmpty()) return current;
  if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max()) {
    error = QStringLiteral("\"%1\" holds \"%2\", which is not a whole number").arg(key, *it);
    return current;
  }
  return int(value);
}

bool checkedBool(const QMap<QString, QString>& map, const QString& key, bool current, QString& error) {
  return checkedInt(map, key, current ? 1 : 0, error) != 0;
}

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

LinkProfileInfo::LinkProfileInfo() : linkProfileName(QStringLiteral("DeviceLinkProfile")) {}

void LinkProfileInfo::reset() { *this = LinkProfileInfo(); }

QString LinkProfileInfo::colorKindName(int kind) {
  static const char* const names[ColorKindCount] = {"Cyan", "Magenta", "Yellow", "Black", "Red", "Green", "Blue"};
  if (kind < 0 || kind >= ColorKindCount) return QString();
  return QString::fromLatin1(names[kind]);
}

void LinkProfileInfo::getAttributes(QMap<QString, QString>& attributes) const {
  attributes.insert(QStringLiteral("WorkflowType"), WorkflowNames::typeName(WorkflowKind::DeviceLinkProfile));
  attributes.insert(QStringLiteral("WorkflowStep"), WorkflowNames::stepName(workflowStep));
  attributes.insert(QStringLiteral("LinkProfileName"), linkProfileName);
  attributes.insert(QStringLiteral("SourceProfileName"), sourceProfileName);
  attributes.insert(QStringLiteral("DestinationProfileName"), destinationProfileName);
  attributes.insert(QStringLiteral("SourceColorSpace"), QString::number(sourceColorSpace));
  attributes.insert(QStringLiteral("DestinationColorSpace"), QString::number(destinationColorSpace));
}

void LinkProfileInfo::setAttributes(const QMap<QString, QString>& attributes) {
  const auto step = attributes.constFind(QStringLiteral("WorkflowStep"));
  if (step != attributes.constEnd()) workflowStep = WorkflowNames::stepForName(*step);
  linkProfileName = attributes.value(QStringLiteral("LinkProfileName"), linkProfileName);
  sourceProfileName = attributes.value(QStringLiteral("SourceProfileName"), sourceProfileName);
  destinationProfileName = attributes.value(QStringLiteral("DestinationProfileName"), destinationProfileName);
  sourceColorSpace = intValue(attributes, QStringLiteral("SourceColorSpace"), sourceColorSpace);
  destinationColorSpace = intValue(attributes, QStringLiteral("DestinationColorSpace"), destinationColorSpace);
}

void LinkProfileInfo::getSettingsAttributes(QMap<QString, QString>& parameters) const {
  parameters.insert(QStringLiteral("ProfileVersion"), QString::number(profileVersion));
  parameters.insert(QStringLiteral("ColorMapping"), QString::number(colorMapping));
  parameters.insert(QStringLiteral("LinkBlackGenerationType"), QString::number(blackGenerationType));
  for (int kind = 0; kind < ColorKindCount; ++kind)
    parameters.insert(QStringLiteral("SolidInkMapping") + colorKindName(kind), QString::number(solidInkMapping[kind]));
  for (int kind = 0; kind < ColorKindCount; ++kind)
    parameters.insert(QStringLiteral("Preserve") + colorKindName(kind), boolText(preserve[kind]));
  for (int kind = 0; kind < ColorKindCount; ++kind)
    parameters.insert(QStringLiteral("ToneRange") + colorKindName(kind), QString::number(toneRange[kind]));
  for (int kind = 0; kind < ColorKindCount; ++kind)
    parameters.insert(QStringLiteral("ColorRange") + colorKindName(kind), QString::number(colorRange[kind]));
  parameters.insert(QStringLiteral("BlackStart"), QString::number(blackStart));
  parameters.insert(QStringLiteral("BlackWidth"), QString::number(blackWidth));
  parameters.insert(QStringLiteral("MaxBlack"), QString::number(maxBlack));
  parameters.insert(QStringLiteral("BlackCurve"), QString::number(blackCurve));
  parameters.insert(QStringLiteral("TotalInkCoverage"), QString::number(totalInkCoverage));
  parameters.insert(QStringLiteral("LinkTableSize"), QString::number(linkTableSize));
  parameters.insert(QStringLiteral("SourceSmoothing"), QString::number(sourceSmoothing, 'f', 6));
  parameters.insert(QStringLiteral("DestinationSmoothing"), QString::number(destinationSmoothing, 'f', 6));
  parameters.insert(QStringLiteral("MaximumBlack"), boolText(maximumBlack));
  parameters.insert(QStringLiteral("IntelligentBlack"), boolText(intelligentBlack));
}

bool LinkProfileInfo::setSettingsAttributes(const QMap<QString, QString>& parameters, QString* error) {
  // Read into a copy: a refused map leaves the record as it was.
  LinkProfileInfo read = *this;
  QString refused;
  read.profileVersion = checkedInt(parameters, QStringLiteral("ProfileVersion"), profileVersion, refused);
  read.colorMapping = checkedInt(parameters, QStringLiteral("ColorMapping"), colorMapping, refused);
  read.blackGenerationType =
      checkedInt(parameters, QStringLiteral("LinkBlackGenerationType"), blackGenerationType, refused);
  for (int kind = 0; kind < ColorKindCount; ++kind) {
    const QString name = colorKindName(kind);
    read.solidInkMapping[kind] =
        checkedInt(parameters, QStringLiteral("SolidInkMapping") + name, solidInkMapping[kind], refused);
    read.preserve[kind] = checkedBool(parameters, QStringLiteral("Preserve") + name, preserve[kind], refused);
    read.toneRange[kind] = checkedInt(parameters, QStringLiteral("ToneRange") + name, toneRange[kind], refused);
    read.colorRange[kind] = checkedInt(parameters, QStringLiteral("ColorRange") + name, colorRange[kind], refused);
  }
  read.blackStart = checkedInt(parameters, QStringLiteral("BlackStart"), blackStart, refused);
  read.blackWidth = checkedInt(parameters, QStringLiteral("BlackWidth"), blackWidth, refused);
  read.maxBlack = checkedInt(parameters, QStringLiteral("MaxBlack"), maxBlack, refused);
  read.blackCurve = checkedInt(parameters, QStringLiteral("BlackCurve"), blackCurve, refused);
  read.totalInkCoverage = checkedInt(parameters, QStringLiteral("TotalInkCoverage"), totalInkCoverage, refused);
  read.linkTableSize = checkedInt(parameters, QStringLiteral("LinkTableSize"), linkTableSize, refused);
  read.sourceSmoothing = checkedReal(parameters, QStringLiteral("SourceSmoothing"), sourceSmoothing, refused);
  read.destinationSmoothing =
      checkedReal(parameters, QStringLiteral("DestinationSmoothing"), destinationSmoothing, refused);
  read.maximumBlack = checkedBool(parameters, QStringLiteral("MaximumBlack"), maximumBlack, refused);
  read.intelligentBlack = checkedBool(parameters, QStringLiteral("IntelligentBlack"), intelligentBlack, refused);
  if (!refused.isEmpty()) {
    if (error) *error = refused;
    return false;
  }
  *this = read;
  return true;
}
