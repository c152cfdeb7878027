#pragma once
// The displays of the desktop and the ICC profile assigned to each.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace vdt::desktop {

struct ScreenInfo {
  int index = 0;
  QString name;
  QString model;
  QString manufacturer;
  QString serialNumber;  // empty when the screen reports none
  qreal refreshRate = 0;  // Hz
  QRect geometry;
  QRect availableGeometry;
  qreal devicePixelRatio = 1.0;
  bool primary = false;
  // The profile file assigned to the screen: a per-screen file under the
  // user's ICC folder.
  QString profilePath;
};

QList<ScreenInfo> screens();
// The folder of the per-screen profile files, under the user's ICC folder.
QString screenProfileFolder();
// The profile file of a screen name; the name is reduced to safe characters.
QString screenProfilePath(const QString& screenName);
// The profile files installed for screens, connected or not, by file name.
QStringList installedScreenProfiles();
// Whether a window manager frames the windows: false only on an X server
// that no running manager has claimed (no title bar is ever drawn there).
// Any other platform counts as framed.
bool windowManagerFrames();

} // namespace vdt::desktop
