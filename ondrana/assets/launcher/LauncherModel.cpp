/*
 * Fills the application list on construction and on each later search through free scanning
 * functions; launches and folder reveals are passed straight on.
 */
#include "assets/launcher/LauncherModel.h"

#include "FileActions.h"

LauncherModel::LauncherModel() { findApplications(); }

LauncherModel::~LauncherModel() = default;

void LauncherModel::findApplications() {
  // References to single records end here, while the pointer from getInfo() stays valid.
  apps_.clear();
  // Comes before the search, which takes the white list as input.
  findWhiteListApplications();
  findUserApplications();
}

void LauncherModel::findWhiteListApplications() { ReadMacWhiteList(whiteList_); }

void LauncherModel::findUserApplications() { findLaunchableApplications(launcherRootFolders(), apps_, whiteList_, true); }

void LauncherModel::launchApp(const QString& path, const QString& file) { launchBundle(path, file); }

void LauncherModel::showInFolder(const QString& path) { vdt::desktop::revealPath(path); }

QIcon LauncherModel::ExtractAppIcon(const QString&) { return QIcon(); }
