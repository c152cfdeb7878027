#include "LinkProfileInfo.h"

#include "WorkflowModel.h"

namespace {

int intValue(const QMap<QString, QString>& map, const QString& key, int current) {
  const auto it = map.constFind(key);
  return it == map.constEnd() ? current : it->toInt();
}

double realValue(const QMap<QString, QString>& map, const QString& key, double current) {
  const auto it = map.constFind(key);
  return it == map.constEnd() ? current : it->toDouble();
}

bool boolValue(const QMap<QString, QString>& map, const QString& key, bool current) {
  const auto it = map.constFind(key);
  return it == map.constEnd() ? current : it->toInt() != 0;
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
  attributes.insert(QStringLiteral("WorkflowType"), WorkflowModel::workflowTypeName(20));
  attributes.insert(QStringLiteral("WorkflowStep"), WorkflowModel::stepName(workflowStep));
  attributes.insert(QStringLiteral("LinkProfileName"), linkProfileName);
  attributes.insert(QStringLiteral("SourceProfileName"), sourceProfileName);
  attributes.insert(QStringLiteral("DestinationProfileName"), destinationProfileName);
  attributes.insert(QStringLiteral("SourceColorSpace"), QString::number(sourceColorSpace));
  attributes.insert(QStringLiteral("DestinationColorSpace"), QString::number(destinationColorSpace));
}

void LinkProfileInfo::setAttributes(const QMap<QString, QString>& attributes) {
  const auto step = attributes.constFind(QStringLiteral("WorkflowStep"));
  if (step != attributes.constEnd()) workflowStep = WorkflowModel::stepForName(*step);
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

void LinkProfileInfo::setSettingsAttributes(const QMap<QString, QString>& parameters) {
  profileVersion = intValue(parameters, QStringLiteral("ProfileVersion"), profileVersion);
  colorMapping = intValue(parameters, QStringLiteral("ColorMapping"), colorMapping);
  blackGenerationType = intValue(parameters, QStringLiteral("LinkBlackGenerationType"), blackGenerationType);
  for (int kind = 0; kind < ColorKindCount; ++kind) {
    const QString name = colorKindName(kind);
    solidInkMapping[kind] = intValue(parameters, QStringLiteral("SolidInkMapping") + name, solidInkMapping[kind]);
    preserve[kind] = boolValue(parameters, QStringLiteral("Preserve") + name, preserve[kind]);
    toneRange[kind] = intValue(parameters, QStringLiteral("ToneRange") + name, toneRange[kind]);
    colorRange[kind] = intValue(parameters, QStringLiteral("ColorRange") + name, colorRange[kind]);
  }
  blackStart = intValue(parameters, QStringLiteral("BlackStart"), blackStart);
  blackWidth = intValue(parameters, QStringLiteral("BlackWidth"), blackWidth);
  maxBlack = intValue(parameters, QStringLiteral("MaxBlack"), maxBlack);
  blackCurve = intValue(parameters, QStringLiteral("BlackCurve"), blackCurve);
  totalInkCoverage = intValue(parameters, QStringLiteral("TotalInkCoverage"), totalInkCoverage);
  linkTableSize = intValue(parameters, QStringLiteral("LinkTableSize"), linkTableSize);
  sourceSmoothing = realValue(parameters, QStringLiteral("SourceSmoothing"), sourceSmoothing);
  destinationSmoothing = realValue(parameters, QStringLiteral("DestinationSmoothing"), destinationSmoothing);
  maximumBlack = boolValue(parameters, QStringLiteral("MaximumBlack"), maximumBlack);
  intelligentBlack = boolValue(parameters, QStringLiteral("IntelligentBlack"), intelligentBlack);
}
