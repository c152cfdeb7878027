/*
 * Collects messages instead of stopping at the first failure: a failed settings restore still lets
 * the profile be installed, and success means that no message was gathered.
 */
#include "display/RestoreLuts.h"

#include "display/DisplayProfileUtil.h"
#include "display/EizoUtil.h"

#include <QCoreApplication>

bool restoreLutsAndActivateProfile(const QString& profilePath, int displayIndex, bool earlierCurves,
                                   QString& errorOut) {
  auto tr = [](const char* text) { return QCoreApplication::translate("RestoreLuts", text); };
  // The final answer tests this string, so a leftover message would read as a failure.
  errorOut.clear();
  // One monitor settings object for the process: the measurement model saved
  // the settings into the same one.
  if (!EizoUtil::instance()->restoreSettings(displayIndex, earlierCurves))
    errorOut += tr("Failed to restore the %1 display LUTs for display: %2")
                    .arg(earlierCurves ? QStringLiteral("original") : QStringLiteral("new"))
                    .arg(displayIndex);
  // The monitor settings have already been put back by now; just the installation is left out.
  if (profilePath.isEmpty()) {
    errorOut += tr("Empty profile name. Unable to install and activate");
    return false;
  }
  QString installError;
  const bool installed = DisplayProfileUtil::installActivateProfile(profilePath, displayIndex, installError);
  // Appended, so an earlier restore message survives.
  errorOut += installError;
  if (!installed)
    errorOut += tr("Failed to install and active profile: %1").arg(profilePath);
  return errorOut.isEmpty();
}
