#pragma once
// The model of the launcher strip: the applications found, their shown
// flags, and launching, revealing and icons.

#include "assets/launcher/Launcher.h"

#include <QObject>

class LauncherModel : public QObject {
  Q_OBJECT
 public:
  // Finds the applications.
  LauncherModel();
  ~LauncherModel() override;

  // Empties the list, reads the white list, then finds the applications.
  void findApplications();
  // Appends the white list's lines to the white list kept.
  void findWhiteListApplications();
  // Appends the applications found to the list, skipping folders whose path
  // contains "AddressBook".
  void findUserApplications();
  // The records, which the strip reads and whose shown flags it sets.
  QVector<AppInfo>* getInfo() { return &apps_; }
  const QStringList& whiteList() const { return whiteList_; }

  void launchApp(const QString& path, const QString& file);
  void showInFolder(const QString& path);
  // No picture is taken from a bundle: always a null icon.
  QIcon ExtractAppIcon(const QString& path);

 private:
  QVector<AppInfo> apps_;
  QStringList whiteList_;
};
