#pragma once
// The tray reminder's About window: the program's name, its version and its
// maker. One at most.

#include "Extensions.h"

#include <QDialog>

class QLabel;

namespace tray {

class AboutWin : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWin(const Extensions::VersionInfo& version, QWidget* parent = nullptr);
  // "Version " + the printable version + "(" + the build + ")".
  static QString versionLine(const Extensions::VersionInfo& version);
  // Brings the open one to the front, or makes and shows one.
  static AboutWin* present(const Extensions::VersionInfo& version);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
};

} // namespace tray
