#include "RestoreLuts.h"

#include "DisplayProfileUtil.h"
#include "EizoUtil.h"

#include <QCoreApplication>
#include <QStringList>

bool restoreLutsAndActivateProfile(const QString& profilePath, int displayIndex, bool earlierCurves,
                                   QString& errorOut) {
  QStringList errors;
  if (profilePath.isEmpty()) {
    errorOut = QCoreApplication::translate("RestoreLuts", "No profile to restore on display index %1.")
                   .arg(displayIndex);
    return false;
  }
  // A monitor that keeps curves of its own takes them from the profile; the
  // video card of any other display gets them when the profile is
  // activated below.
  EizoUtil* monitors = EizoUtil::instance();
  if (monitors->findMonitor(displayIndex)) {
    QString monitorError;
    if (!monitors->setDisplayLutsFromProfile(displayIndex, profilePath, monitorError))
      errors << monitorError;
  }
  Q_UNUSED(earlierCurves);
  QString installError;
  if (!DisplayProfileUtil::installActivateProfile(profilePath, displayIndex, installError))
    errors << installError;
  errorOut = errors.join(QLatin1Char('\n'));
  return errors.isEmpty();
}
