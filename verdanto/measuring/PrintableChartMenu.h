#pragma once
// One entry of the menu of ready-made printable charts: a chart folder of the
// product configuration, opened with the desktop when chosen, and enabled
// only while the folder is still there.

#include <QAction>
#include <QString>

#include <functional>

class PrintableChartMenu : public QAction {
  Q_OBJECT
 public:
  // Takes the folder when it exists and is a folder; otherwise the item keeps
  // an empty text and no location.
  explicit PrintableChartMenu(const QString& folder, QObject* parent = nullptr);

  // Opens the folder when there is one; always handled.
  bool Event_Action();
  // Enabled exactly while the location is set, exists and is a folder.
  void Event_EnableMenu();

  QString location() const { return location_; }

  // How a folder is opened; tests replace it.
  static std::function<bool(const QString& folder)> openFolder;

 private:
  QString location_;
};
