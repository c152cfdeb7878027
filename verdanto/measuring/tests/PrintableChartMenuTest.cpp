// The entries of the printable-charts menu.
#include "ChartsFixture.h"
#include "ConfigurationUtilities.h"
#include "Hooks.h"
#include "MeasuringRegistration.h"
#include "MenuBar1.h"
#include "PIPrint.h"
#include "PrintableChartMenu.h"
#include "TargetSelectionByDeviceWidget.h"
#include "Binder.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(PrintableChartMenu, NoFolderNoLocation) {
  const QString root = vdt::test::makeTempFolder("targets");
  vdt::test::writeFile(root + "/plain.txt", "x");
  for (const QString& given : {QString(), root + "/absent", root + "/plain.txt"}) {
    PrintableChartMenu item(given);
    EXPECT_TRUE(item.text().isEmpty()) << given.toStdString();
    EXPECT_TRUE(item.location().isEmpty());
    item.Event_EnableMenu();
    EXPECT_FALSE(item.isEnabled());
    EXPECT_TRUE(item.Event_Action());
  }
}

TEST(PrintableChartMenu, OpensItsFolderWhileItExists) {
  const QString root = vdt::test::makeTempFolder("targets");
  const QString folder = root + "/Za Dav Charts";
  QDir().mkpath(folder);
  QStringList opened;
  PrintableChartMenu::openFolder = [&opened](const QString& f) {
    opened << f;
    return true;
  };
  PrintableChartMenu item(folder);
  EXPECT_EQ(item.text(), "Za Dav Charts");
  item.Event_EnableMenu();
  EXPECT_TRUE(item.isEnabled());
  item.trigger();
  EXPECT_EQ(opened, QStringList{QDir(folder).absolutePath()});
  QDir(folder).removeRecursively();
  vdt::test::writeFile(folder, "now a file");
  item.Event_EnableMenu();
  EXPECT_FALSE(item.isEnabled());
  QFile::remove(folder);
  QDir().mkpath(folder);
  item.Event_EnableMenu();
  EXPECT_TRUE(item.isEnabled());
}

TEST(PrintableChartMenu, PrintsTheFoldersChartPagesOnTheRegionsPaperAsOnePrint) {
  const QString folder = vdt::test::makeTempFolder("targets") + "/Za Dav Charts";
  QDir().mkpath(folder);
  for (const char* name : {"b chart.tif", "A chart.TIFF", "README.txt", "hand print.pdf"})
    vdt::test::writeFile(folder + "/" + name, "x");
  QDir().mkpath(folder + "/folder.tif");
  PrintableChartMenu::openFolder = [](const QString&) { return true; };
  chartstest::useRecordingPressel();
  const struct {
    const char* region;
    const char* paper;
  } cases[] = {{"EU", "PaperSize 7 0"}, {"NA", "PaperSize 7 2"}};  // A4, US Letter
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    ConfigurationUtilities::currentRegion = QString::fromLatin1(c.region);
    vdt::binder::pressel().call<void()>("RecorderReset");
    PrintableChartMenu item(folder);
    item.trigger();
    EXPECT_EQ(chartstest::presselCalls(),
              (QStringList{"Create 7", c.paper,
                           "Print 7 2 1 0 \"Za Dav Charts\" " + folder + "/A chart.TIFF " + folder + "/b chart.tif",
                           "Delete 7"}));
  }
  // Without a printer the menu says where the chart went, as the chart page does.
  QStringList told;
  const auto keep = TargetSelectionByDeviceWidget::tellUser;
  TargetSelectionByDeviceWidget::tellUser = [&told](const QString& m) { told << m; };
  vdt::binder::pressel().call<void()>("RecorderReset");
  vdt::binder::pressel().call<void(int64_t)>("RecorderSetPrintResult", PIPrint::PINoPrinter);
  vdt::binder::pressel().call<void(const char*)>("RecorderSetPressFolder", "/press/print-2");
  PrintableChartMenu(folder).trigger();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith("No printer is set up")) << told[0].toStdString();
  EXPECT_TRUE(told[0].endsWith("/press/print-2")) << told[0].toStdString();
  TargetSelectionByDeviceWidget::tellUser = keep;
  // A folder without chart pages is only opened.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  vdt::binder::pressel().call<void()>("RecorderReset");
  PrintableChartMenu(folder).trigger();
  EXPECT_TRUE(chartstest::presselCalls().isEmpty());
  ConfigurationUtilities::currentRegion.clear();
}

// A desktop that opens nothing (no file manager) does not leave the user
// with nothing: the one message names the folder after the print's outcome.
TEST(PrintableChartMenu, AFolderTheDesktopCannotOpenIsNamedToTheUser) {
  const QString folder = vdt::test::makeTempFolder("targets") + "/Za Dav Charts";
  QDir().mkpath(folder);
  PrintableChartMenu::openFolder = [](const QString&) { return false; };
  chartstest::useRecordingPressel();
  QStringList told;
  const auto keep = TargetSelectionByDeviceWidget::tellUser;
  TargetSelectionByDeviceWidget::tellUser = [&told](const QString& m) { told << m; };
  // No chart pages: only the folder.
  PrintableChartMenu(folder).trigger();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains("could not be opened")) << told[0].toStdString();
  EXPECT_TRUE(told[0].endsWith(folder)) << told[0].toStdString();
  // With pages and no printer: where the print went, then the folder.
  told.clear();
  vdt::test::writeFile(folder + "/chart.tif", "x");
  vdt::binder::pressel().call<void()>("RecorderReset");
  vdt::binder::pressel().call<void(int64_t)>("RecorderSetPrintResult", PIPrint::PINoPrinter);
  vdt::binder::pressel().call<void(const char*)>("RecorderSetPressFolder", "/press/print-3");
  PrintableChartMenu(folder).trigger();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith("No printer is set up")) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains("/press/print-3\n\n")) << told[0].toStdString();
  EXPECT_TRUE(told[0].endsWith(folder)) << told[0].toStdString();
  TargetSelectionByDeviceWidget::tellUser = keep;
  PrintableChartMenu::openFolder = [](const QString&) { return true; };
}

TEST(PrintableChartMenu, RegisteredItemsFollowTheMenuBarsEnablingPass) {
  MenuBar1::rebuildForTests();
  vdt::measuring::registerServices();
  ASSERT_TRUE(Hooks::createPrintableChartMenu);
  const QString folder = vdt::test::makeTempFolder("targets") + "/Qe Sorta Charts";
  QDir().mkpath(folder);
  QObject owner;
  QAction* item = Hooks::createPrintableChartMenu(folder, &owner);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "Qe Sorta Charts");
  MenuBar1::instance().enableMenuItems();
  EXPECT_TRUE(item->isEnabled());
  QDir(folder).removeRecursively();
  MenuBar1::instance().enableMenuItems();
  EXPECT_FALSE(item->isEnabled());
  Hooks::createPrintableChartMenu = nullptr;
}
