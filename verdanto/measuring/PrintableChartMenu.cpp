#include "PrintableChartMenu.h"

#include "ChartPrintOutcome.h"
#include "ConfigurationUtilities.h"
#include "FileActions.h"
#include "PIPrint.h"
#include "TargetSelectionByDeviceWidget.h"

#include <QDir>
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
  if (location_.isEmpty())
    return true;
  if (openFolder)
    openFolder(location_);
  const QStringList pages = chartPages();
  if (pages.isEmpty())
    return true;
  // The ready-made charts are laid out on the region's own paper.
  const int64_t paper =
      ConfigurationUtilities::currentRegion == QLatin1String("NA") ? PIPrint::PIUSLetter : PIPrint::PIA4;
  PIPrint printer;
  const QString outcome = printChartPages(printer, pages, PIPrint::PIPortrait, paper, text());
  printer.Destructor();
  if (!outcome.isEmpty() && TargetSelectionByDeviceWidget::tellUser)
    TargetSelectionByDeviceWidget::tellUser(outcome);
  return true;
}

QStringList PrintableChartMenu::chartPages() const {
  QStringList pages;
  if (location_.isEmpty())
    return pages;
  const QDir folder(location_);
  for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.tif"), QStringLiteral("*.tiff")},
                                                    QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
    pages << file.absoluteFilePath();
  return pages;
}

void PrintableChartMenu::Event_EnableMenu() {
  setEnabled(!location_.isEmpty() && QFileInfo(location_).isDir());
}
