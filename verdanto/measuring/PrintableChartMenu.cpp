#include "PrintableChartMenu.h"

#include "FileActions.h"

#include <QFileInfo>

std::function<bool(const QString&)> PrintableChartMenu::openFolder = [](const QString& folder) {
  return vdt::desktop::openPath(folder);
};

PrintableChartMenu::PrintableChartMenu(const QString& folder, QObject* parent) : QAction(parent) {
  if (!folder.isEmpty()) {
    const QFileInfo info(folder);
    if (info.exists() && info.isDir()) {
      location_ = info.absoluteFilePath();
      setText(info.fileName());
    }
  }
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
  Event_EnableMenu();
}

bool PrintableChartMenu::Event_Action() {
  if (!location_.isEmpty() && openFolder)
    openFolder(location_);
  return true;
}

void PrintableChartMenu::Event_EnableMenu() {
  setEnabled(!location_.isEmpty() && QFileInfo(location_).isDir());
}
