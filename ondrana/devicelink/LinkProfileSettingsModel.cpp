/*
 * Turns the current link's black settings into a sampled curve for the plot, and its two profile
 * paths into a default link name; without a current workflow neither does anything.
 */
#include "devicelink/LinkProfileSettingsModel.h"

#include "devicelink/LinkProfileWorkflow.h"
#include "engine/VantorSDKWrapper.h"

#include <QFileInfo>

void LinkProfileSettingsModel::updateCurve() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  const LinkProfileInfo& record = link->record();
  // The settings page lists medium, light, heavy; the engine numbers them 3, 1, 5.
  static const int kEngineCurveTypes[] = {3, 1, 5};
  // Heavy, stored as 2, becomes 5; a stored value outside 0 to 2 gives -1 instead of reading past
  // the table.
  const int type = record.blackCurve >= 0 && record.blackCurve <= 2 ? kEngineCurveTypes[record.blackCurve] : -1;
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  QList<BlackCoordinate> control = engine->presetBlackCurve(record.blackStart, type, double(record.maxBlack));
  // Black starting at once: the paper anchor would share its L with the start.
  if (record.blackStart == 0 && !control.isEmpty())
    control.removeFirst();
  emit sgUpdateCurve(engine->sampledBlackCurve(control));
}

bool LinkProfileSettingsModel::updateLinkName() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return false;
  auto part = [](const QString& path, const QString& none) {
    // completeBaseName cuts at the last dot only: Press.v2.icc gives Press.v2.
    const QString name = QFileInfo(path).completeBaseName().left(29);
    return name.isEmpty() ? none : name;
  };
  const QString& source = link->profilePath(0);
  const QString& destination = link->profilePath(1);
  link->record().linkProfileName =
      part(source, QStringLiteral("Source")) + QLatin1Char('_') + part(destination, QStringLiteral("Destination"));
  // False only for equal, non-empty paths; the name has been written by then in either case.
  return !(!source.isEmpty() && !destination.isEmpty() && source == destination);
}
