#pragma once
// One entry of the menu of ready-made printable charts: a chart folder of the
// product configuration, opened with the desktop when chosen, and enabled
// only while the folder is still there. Choosing it also prints the folder's
// chart pages (its TIFF files) through the chart printer, as the chart page's
// Print does, so that a ready-made chart reaches the printer and the
// simulated instruments' virtual press like a chart the program lays out.

#include <QAction>
#include <QString>
#include <QStringList>

#include <functional>

class PrintableChartMenu : public QAction {
  Q_OBJECT
 public:
  // Takes the folder when it exists and is a folder; otherwise the item keeps
  // an empty text and no location.
  explicit PrintableChartMenu(const QString& folder, QObject* parent = nullptr);

  // Opens the folder when there is one and prints its chart pages; always
  // handled.
  bool Event_Action();
  // Enabled exactly while the location is set, exists and is a folder.
  void Event_EnableMenu();

  QString location() const { return location_; }
  // The folder's chart pages in name order: its TIFF files.
  QStringList chartPages() const;

  // How a folder is opened; tests replace it.
  static std::function<bool(const QString& folder)> openFolder;

 private:
  QString location_;
};
