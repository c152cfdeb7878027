#include "PrintableChartMenu.h"

#include "ChartPrintOutcome.h"
#include "ConfigurationUtilities.h"
#include "FileActions.h"
#include "Localize.h"
#include "MeasurementWidget.h"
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
  // A print is a new chart: the chart being measured is not read on as its.
  if (!MeasurementWidget::leaveChartsOnScreenForAPrint())
    return false;
  // A desktop without a file manager opens nothing: the user is told where
  // the charts are, together with what became of the print.
  QStringList told;
  if (!openFolder || !openFolder(location_))
    told << Localize::lookup(QStringLiteral("PrintableChartMenu.klFolderNotOpened"),
                             QStringLiteral("The folder of these charts could not be opened on the desktop. "
                                            "Its charts are in:\n%1"))
                .arg(QDir::toNativeSeparators(location_));
  const QStringList pages = chartPages();
  if (!pages.isEmpty()) {
    // The ready-made charts are laid out on the region's own paper.
    const int64_t paper =
        ConfigurationUtilities::currentRegion == QLatin1String("NA") ? PIPrint::PIUSLetter : PIPrint::PIA4;
    PIPrint printer;
    const QString outcome = printChartPages(printer, pages, PIPrint::PIPortrait, paper, text());
    printer.Destructor();
    if (!outcome.isEmpty())
      told.prepend(outcome);
  }
  if (!told.isEmpty() && TargetSelectionByDeviceWidget::tellUser)
    TargetSelectionByDeviceWidget::tellUser(told.join(QStringLiteral("\n\n")));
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
