/*
 * Carries device-link settings to and from a CxF3 document by way of a string map. Saving lets the
 * workflow fill the map and puts it into the stream beside a placeholder target; loading parses
 * path_, reads the map back and hands it to the workflow. A step that fails while loading is
 * reported and ends the load with false.
 */
#include "formats/cxf3/Cxf3LinkProfileSettingsFile.h"

#include "core/MultiLogger.h"

#include <QMap>

#define LINK_SETTINGS_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

Cxf3LinkProfileSettingsFile* Cxf3LinkProfileSettingsFile::create(const QString& path) {
  auto* document = new Cxf3LinkProfileSettingsFile(KvCT::ColorToolsLogger::getStream(0));
  document->setPath(path);
  return document;
}

bool Cxf3LinkProfileSettingsFile::saveProfileSettings(LinkSettingsAttributes& workflow, bool withWorkflowKeys) {
  addUndefinedTarget();
  QMap<QString, QString> attributes;
  if (withWorkflowKeys) workflow.writeWorkflowAttributes(attributes);
  workflow.writeSettingsAttributes(attributes);
  if (!addCustomAttributes(attributes)) {
    reportError(LINK_SETTINGS_LOCATION,
                QStringLiteral("Cxf3LinkProfileSettingsFile::saveProfileSettings(): Error saving custom attributes."));
    return false;
  }
  return true;
}

bool Cxf3LinkProfileSettingsFile::loadProfileSettings(LinkSettingsAttributes& workflow, bool withWorkflowKeys) {
  if (!parseFile(path_)) {
    reportError(LINK_SETTINGS_LOCATION,
                QStringLiteral("Cxf3LinkProfileSettingsFile::loadProfileSettings(): Error in readFile()"));
    return false;
  }
  QMap<QString, QString> attributes;
  if (!readCustomAttributes(attributes)) {
    reportError(LINK_SETTINGS_LOCATION,
                QStringLiteral("Cxf3LinkProfileSettingsFile::loadProfileSettings(): Error loading custom attributes."));
    return false;
  }
  QString refused;
  // The settings go first because they can be refused: a refused file then leaves the workflow
  // keys unread, and the text in `refused` goes into the message.
  if (!workflow.readSettingsAttributes(attributes, &refused)) {
    reportError(LINK_SETTINGS_LOCATION,
                QStringLiteral("Cxf3LinkProfileSettingsFile::loadProfileSettings(): Link settings refused: %1.")
                    .arg(refused));
    return false;
  }
  if (withWorkflowKeys) workflow.readWorkflowAttributes(attributes);
  return true;
}
