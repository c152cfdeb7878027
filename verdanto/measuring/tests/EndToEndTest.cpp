// The chart selection page in the assembled program's setting: the program's
// resources, the real colour engine and the simulated instruments of the
// framework stand-in, offscreen. The chart printer is the recording one,
// except where a test prints through the bundled one.
#include "App.h"
#include "Binder.h"
#include "ConfigurationUtilities.h"
#include "ProgramRegistration.h"
#include "DeviceButton.h"
#include "Extensions.h"
#include "Hooks.h"
#include "InstrumentsFixture.h"
#include "KvDeviceHelper.h"
#include "MeasuringRegistration.h"
#include "MenuBar1.h"
#include "PresselFixture.h"
#include "Preferences.h"
#include "QC.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "kvCheckButton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinterInfo>
#include <QTest>

#include <cstdlib>
#include <tiffio.h>

using namespace instest;

// Each test gets its own page, temporary folder and freshly reset library bindings. The page is
// held by pointer so that TearDown can destroy it ahead of the state it works with.
class ChartPageEndToEnd : public InstrumentsTest {
 protected:
  void SetUp() override {
    ::setenv("VDT_VERDANTO_RESOURCES", VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources", 1);
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_PRESSEL_LIBRARY", VDT_RECORDING_PRESSEL, 1);
    // The bindings are reset after the variables are set, so that a library bound by an earlier
    // test gives way to the paths above.
    vdt::binder::vantor().reset();
    vdt::binder::pressel().reset();
    // Forgets the calls recorded for earlier tests; the print test below counts and indexes them
    // from zero.
    vdt::binder::pressel().call<void()>("RecorderReset");
    // Qt takes its temporary folder from TMPDIR, so an empty folder of the test's own lets it
    // check afterwards that printing left nothing behind.
    tempRoot = vdt::test::makeTempFolder("printtmp");
    ::setenv("TMPDIR", QFile::encodeName(tempRoot).constData(), 1);
    InstrumentsTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without resources or with the wrong region.
    ASSERT_FALSE(Extensions::GetResourceFolder().isEmpty());
    QDir().mkpath(vdt::test::homeFolder() + "/.config");
    Preferences::Initialize("VIZi3");
    // The region has to be in the preferences before loadCurrentRegion reads it; the assertion
    // after that call shows that it arrived.
    Preferences::userPrefs->StringValue("userregion", "EU");
    ConfigurationUtilities::loadCurrentRegion();
    ASSERT_EQ(ConfigurationUtilities::currentRegion, "EU");
    registerProgramServices();
    TargetSelectionByDeviceWidget::isZaDav3LA = [] { return KvDeviceHelper::IsZaDav3LA(); };
    TargetSelectionByDeviceWidget::releaseStage = [] { return 3; };
  }
  void TearDown() override {
    // The page goes first, while the instruments and preferences are still there; the preferences
    // are dropped last.
    page.reset();
    ::unsetenv("VDT_PRESSEL_OUTPUT");
    InstrumentsTest::TearDown();
    Preferences::userPrefs.reset();
    Preferences::GUI.reset();
  }
  // A page of the profiling workflow, shown, with the family's button pressed
  // once its instrument is there.
  TargetSelectionByDeviceWidget& openPage(int targetType, int family) {
    page = std::make_unique<TargetSelectionByDeviceWidget>();
    page->resize(577, 420);
    page->show();
    page->setTargetType(targetType);
    // The button becomes enabled some time after the page is shown, hence the wait. EXPECT is used
    // because ASSERT returns without a value, which a function returning a reference can't do.
    EXPECT_TRUE(waitFor([&] { return page->deviceImage[size_t(family)]->getIsEnabled(); }));
    page->deviceImage_Action(family);
    return *page;
  }
  QStringList rowNames() const {
    QStringList out;
    // There is one list per target type, so the names are those of the type the page shows at the
    // moment.
    kvListBox* list = page->TargetList[size_t(page->targetType)];
    for (int r = 0; r < list->rowCount(); ++r)
      out << list->item(r, 0)->text();
    return out;
  }
  QString tempRoot;
  std::unique_ptr<TargetSelectionByDeviceWidget> page;
};

namespace {

// The CMYK of one pixel of a separated TIFF page, in percent.
QVector<double> pixelCmyk(const QString& file, uint32_t x, uint32_t y, uint32_t* width, uint32_t* height,
                          float* resolution) {
  // The result stays empty when the file can't be opened, is not 8 bits with four samples, or has
  // no such pixel. The size and resolution are read before that check, so a caller can ask for
  // pixel (0, 0) first to learn them.
  QVector<double> out;
  TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
  if (!tif)
    return out;
  uint16_t samples = 0, bits = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetField(tif, TIFFTAG_XRESOLUTION, resolution);
  if (samples == 4 && bits == 8 && y < *height && x < *width) {
    std::vector<uint8_t> line(TIFFScanlineSize(tif));
    // Compressed TIFF strips can't be entered at a chosen row, so the rows are read in order from
    // the top. Each overwrites the buffer, which holds row y at the end.
    for (uint32_t row = 0; row <= y; ++row)
      TIFFReadScanline(tif, line.data(), row);
    // The four inks of a pixel lie side by side: pixel 10 takes bytes 40 to 43. A byte of 255
    // gives 100 percent and 51 gives 20.
    for (int k = 0; k < 4; ++k)
      out << line[x * 4 + k] * 100.0 / 255.0;
  }
  TIFFClose(tif);
  return out;
}

} // namespace

// Follows one chart through the three ways out of the page, with the recording printer at the end:
// TIFF files, PDF files and a print. The saved pixels are compared with the chart's own colours,
// so the page layout and the ink values are checked together.
TEST_F(ChartPageEndToEnd, ProfileChartForTheAttachedHandheldSavedAndPrinted) {
  ASSERT_GT(KvSimulatorAttach("Za Dav 3"), 0);
  auto& p = openPage(0, 0);
  // The generation becomes known some time after attaching. Listing the targets before that could
  // still show the names and layouts of another handheld.
  ASSERT_TRUE(waitFor([] { return KvDeviceHelper::LastUsedZaDav == 3; }));
  p.listTargets();
  EXPECT_EQ(p.deviceType, "ZaDav 3");
  EXPECT_EQ(rowNames(), (QStringList{"Profile ECI", "Profile 917 Patches", "Profile 1379 Patches"}));
  EXPECT_EQ(p.QeiProlabel->text(), "ZaDav 3");
  EXPECT_TRUE(p.selectedDeviceActive());
  EXPECT_FALSE(p.CB_LegacyMode[0]->isHidden());

  // "Profile 917 Patches" on A4 landscape.
  p.PageSize[0]->setListIndex(1);
  p.orientation[0]->setListIndex(1);
  p.TargetList[0]->selectRow(1);
  const auto chart = p.getSelectedTarget();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->getMeasuredPatches(true).size(), 917);
  const int pages = int(chart->getPageCount());
  // The expected text uses the plural because this chart takes several pages; a single one is
  // written "1 page", as in the reader test below.
  EXPECT_EQ(p.selectionInfo[0]->text(), QString("%1 pages %2 patches").arg(pages).arg(chart->getPatchCount()));
  EXPECT_TRUE(p.printTestChart[0]->isEnabled());
  if (const QByteArray shot = qgetenv("MEASURING_CHART_PAGE_SHOT"); !shot.isEmpty())
    p.grab().save(QString::fromLocal8Bit(shot));

  // Save: TIFF pages, read back.
  const QString folder = vdt::test::makeTempFolder("saved");
  // Takes the place of the file dialog. The hook is static and refers to the local folder, so the
  // end of the test replaces it with one that returns an empty name.
  TargetSelectionByDeviceWidget::chooseSaveFile = [&](const QString&, const QString& name) {
    return folder + "/" + name;
  };
  p.saveTestChart_Action(0);
  const QStringList tiffs = QDir(folder).entryList({"*.tif"}, QDir::Files, QDir::Name);
  ASSERT_EQ(tiffs.size(), pages);
  // The page number and page count are expected in the file name when there is more than one page,
  // for instance "_1_3" for the first of three.
  if (pages > 1) {
    EXPECT_EQ(tiffs.first(), QString("Profile 917 Patches_1_%1.tif").arg(pages));
  }
  uint32_t width = 0, height = 0;
  float resolution = 0;
  // The middle of the first patch: the grid starts 0.3 in right of the left
  // margin and 0.55 in below the top margin (margins 0.5 in).
  const auto first = chart->getPageAtIndex(0);
  ASSERT_TRUE(first);
  const double w = chart->getPatchWidthAbsolute(), h = chart->getPatchHeightAbsolute();
  // This first call is made for the size and resolution, which are needed to turn inches into
  // pixels; its colour is not used.
  const QVector<double> probe = pixelCmyk(folder + "/" + tiffs.first(), 0, 0, &width, &height, &resolution);
  ASSERT_GT(resolution, 0);
  // 297 mm is 11.69 in and 210 mm is 8.27 in, so the width being the longer side also proves that
  // the landscape choice reached the file.
  EXPECT_NEAR(width / resolution, 297 / 25.4, 0.2);
  EXPECT_NEAR(height / resolution, 210 / 25.4, 0.2);
  // Margin and grid offset add up to 0.8 in across and 1.05 in down, and half a patch more reaches
  // the middle. With a patch 0.4 in wide at 300 dots per inch, x is (0.8 + 0.2) * 300 = 300.
  const QVector<double> cmyk = pixelCmyk(folder + "/" + tiffs.first(), uint32_t((0.8 + w / 2) * resolution),
                                         uint32_t((1.05 + h / 2) * resolution), &width, &height, &resolution);
  ASSERT_EQ(cmyk.size(), 4);
  // The tolerance of one percent leaves room for 8-bit storage, where one step is about 0.39
  // percent.
  const QVector<double> source = chart->getOriginalPatch(0)->getSourceValue()->getCoordinates();
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(cmyk[k], source[k], 1.0) << "component " << k;

  // And as PDF.
  TargetSelectionByDeviceWidget::chooseSaveFile = [&](const QString&, const QString&) { return folder + "/chart.pdf"; };
  p.saveTestChart_Action(0);
  // The TIFF files are still in this folder, so the list is narrowed to names that begin with
  // "chart". Saving gives one PDF file per page, whereas printing below makes one document.
  const QStringList pdfs = QDir(folder).entryList(QDir::Files).filter(QRegExp("^chart"));
  ASSERT_EQ(pdfs.size(), pages);

  // Print: one call with every page, then nothing left behind.
  p.printTestChart_Action(0);
  QStringList calls;
  // The count covers everything recorded since SetUp, the two saves included.
  const int n = vdt::binder::pressel().call<int32_t()>("RecorderCallCount");
  for (int i = 0; i < n; ++i)
    calls << QString::fromUtf8(vdt::binder::pressel().call<const char*(int32_t)>("RecorderCallAt", i));
  // Stops the test here if the number differs, as the next lines index into the list.
  ASSERT_EQ(calls.size(), 4);
  EXPECT_EQ(calls[1], "PaperSize 7 0");
  EXPECT_TRUE(calls[2].startsWith(QString("Print 7 %1 1 1 ").arg(pages))) << calls[2].toStdString();
  EXPECT_FALSE(calls[2].contains("(missing)"));
  // Hidden files count as leftovers too. Without NoDotAndDotDot the folder's own "." and ".."
  // would keep the list from being empty.
  EXPECT_TRUE(QDir(tempRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  TargetSelectionByDeviceWidget::chooseSaveFile = [](const QString&, const QString&) { return QString(); };
}

// Printing through the bundled chart printer: one A4 landscape sheet per chart
// page in the PDF, the same pages on the virtual press, where the simulated
// instruments find them, and no temporary file left.
TEST_F(ChartPageEndToEnd, ProfileChartPrintedReachesThePdfAndTheVirtualPress) {
  ::setenv("VDT_PRESSEL_LIBRARY", VDT_FRAMEWORKS_DIR "/libPressel.so", 1);
  // SetUp has already bound the recording library by calling RecorderReset, so changing the
  // variable is not enough; the reset lets the bundled printer take its place.
  vdt::binder::pressel().reset();
  const QString pdf = vdt::test::makeTempFolder("printed") + "/chart.pdf";
  ::setenv("VDT_PRESSEL_OUTPUT", QFile::encodeName(pdf).constData(), 1);
  ASSERT_GT(KvSimulatorAttach("Za Dav 3"), 0);
  auto& p = openPage(0, 0);
  ASSERT_TRUE(waitFor([] { return KvDeviceHelper::LastUsedZaDav == 3; }));
  p.listTargets();
  p.PageSize[0]->setListIndex(1);
  p.orientation[0]->setListIndex(1);
  p.TargetList[0]->selectRow(1);
  const auto chart = p.getSelectedTarget();
  ASSERT_TRUE(chart);
  const int pages = int(chart->getPageCount());
  // With a single page, the checks for one sheet per page would prove little.
  ASSERT_GT(pages, 1);

  p.printTestChart_Action(0);
  const std::vector<QSizeF> sheets = presseltest::pdfSheets(pdf);
  ASSERT_EQ(int(sheets.size()), pages);
  for (const QSizeF& sheet : sheets) {
    // PDF sizes are in points, 72 to the inch: A4 landscape is about 841.9 by 595.3, with 3 points
    // of leeway.
    EXPECT_NEAR(sheet.width(), 297 / 25.4 * 72, 3);
    EXPECT_NEAR(sheet.height(), 210 / 25.4 * 72, 3);
  }
  const QStringList prints = presseltest::pressPrints();
  // All pages must arrive as one print, and the simulator must then count the same number of
  // pages.
  ASSERT_EQ(prints.size(), 1);
  EXPECT_EQ(presseltest::printPages(prints.first()).size(), pages);
  EXPECT_EQ(KvSimulatorPageCount(), pages);
  EXPECT_TRUE(QDir(tempRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// No printer and no output file: nothing comes out, and the user is told so
// and where the chart went instead, the print the simulated instruments now
// measure.
TEST_F(ChartPageEndToEnd, WithoutAPrinterTheUserIsToldTheChartWentToTheVirtualPress) {
  // This stands before anything is attached or printed, since the skip leaves the test at once.
  if (!QPrinterInfo::defaultPrinter().isNull())
    GTEST_SKIP() << "this machine has a default printer; the test would print on it";
  ::setenv("VDT_PRESSEL_LIBRARY", VDT_FRAMEWORKS_DIR "/libPressel.so", 1);
  vdt::binder::pressel().reset();
  ::unsetenv("VDT_PRESSEL_OUTPUT");
  QStringList told;
  // The hook is static, so the present one is kept and put back after the print.
  const auto keep = TargetSelectionByDeviceWidget::tellUser;
  TargetSelectionByDeviceWidget::tellUser = [&told](const QString& m) { told << m; };
  ASSERT_GT(KvSimulatorAttach("Za Dav 3"), 0);
  auto& p = openPage(0, 0);
  ASSERT_TRUE(waitFor([] { return KvDeviceHelper::LastUsedZaDav == 3; }));
  p.listTargets();
  p.TargetList[0]->selectRow(0);
  ASSERT_TRUE(p.getSelectedTarget());
  p.printTestChart_Action(0);
  // Put back before the assertions below, which may end the test early, because the replacement
  // refers to the local list of messages.
  TargetSelectionByDeviceWidget::tellUser = keep;
  const QStringList prints = presseltest::pressPrints();
  ASSERT_EQ(prints.size(), 1);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith("No printer is set up")) << told[0].toStdString();
  // The message has to end with the full path of the very print found in the press folder, so the
  // user can locate it.
  EXPECT_TRUE(told[0].endsWith(presseltest::pressFolder() + "/" + prints.first())) << told[0].toStdString();
}

// A first start knows no handheld yet; once the attached second generation
// answers, the page names it as its charts are formatted for it.
TEST_F(ChartPageEndToEnd, AFirstStartNamesTheAttachedHandheldAsItsChartsDo) {
  // Zero stands for no handheld known. It is set before attaching, so the wait below can end only
  // when the instrument itself has answered.
  KvDeviceHelper::LastUsedZaDav = 0;
  ASSERT_GT(KvSimulatorAttach("Za Dav 2"), 0);
  auto& p = openPage(0, 0);
  ASSERT_TRUE(waitFor([] { return KvDeviceHelper::LastUsedZaDav == 2; }));
  // Unlike the tests above, this one does not call listTargets: the page has to take up the new
  // generation by itself.
  EXPECT_EQ(p.deviceType, "ZaDav 2");
  EXPECT_EQ(p.QeiProlabel->text(), "ZaDav 2");
  p.TargetList[0]->selectRow(0);
  ASSERT_TRUE(p.getSelectedTarget());
  // Layout 4 belongs to the second generation; the generation tests expect the same number for a
  // third one in legacy mode.
  EXPECT_EQ(p.getSelectedTarget()->getInstrumentLayoutType(), 4);
}

TEST_F(ChartPageEndToEnd, ReaderXLChartsCarryTheBarcode) {
  ASSERT_GT(KvSimulatorAttach("Qe Sorta 2 XL"), 0);
  auto& p = openPage(0, 2);
  // The value 4 stands for the XL reader, and the list is filled after it is known, so that the
  // device type and chart layouts follow it.
  ASSERT_TRUE(waitFor([] { return KvDeviceHelper::LastUsedQeSorta == 4; }));
  p.listTargets();
  EXPECT_EQ(p.deviceType, "QeSorta 2 XL");
  EXPECT_EQ(p.QeSortalabel->text(), "QeSorta 2 XL");
  EXPECT_EQ(rowNames().last(), "Profile 2989 Patches");
  p.TargetList[0]->selectRow(0);
  ASSERT_TRUE(p.getSelectedTarget());
  // Name, layout number and barcode all depend on the reader being recognised as the XL.
  EXPECT_EQ(p.getSelectedTarget()->getInstrumentLayoutType(), 14);
  EXPECT_TRUE(p.getSelectedTarget()->chartBuilder->IsDSCABarcodeEnabled());
  // The large sheet takes the 917 patches on one page.
  p.TargetList[0]->selectRow(int(rowNames().indexOf("Profile 917 Patches")));
  ASSERT_TRUE(p.getSelectedTarget());
  EXPECT_EQ(p.selectionInfo[0]->text(), "1 page 917 patches");
}

TEST_F(ChartPageEndToEnd, M1ChartsAreRefusedForTheFirstGenerationHandheld) {
  ASSERT_GT(KvSimulatorAttach("Za Dav 1"), 0);
  // A custom verification target that needs M1, and one that does not.
  const QString references = Extensions::GetSupportFolder("VIZi3") + "/References/ZaDav";
  QDir().mkpath(references);
  // The two charts have the same patches and differ only in their names and what is derived from
  // them, so a refusal of one must come from its "(M1)".
  for (const char* name : {"Press", "Press (M1)"}) {
    QStringList names{"A", "B"};
    // Each patch has a four-component source colour and a Lab reference; the second argument tells
    // the two kinds apart.
    QVector<KvColorRefPtr> sources{std::make_shared<KvColorRef>(QVector<double>{0, 0, 0, 0}, 9),
                                   std::make_shared<KvColorRef>(QVector<double>{0, 100, 0, 0}, 9)};
    QVector<KvColorRefPtr> labs{std::make_shared<KvColorRef>(QVector<double>{95, 0, 0}, 1),
                                std::make_shared<KvColorRef>(QVector<double>{48, 74, -3}, 1)};
    kvChartMeasurementGrid chart(names, sources, labs, 1, 2, 1, 3, false);
    chart.setTestChartName(name);
    chart.setTestChartFormat("ISO Coated");
    // "Press (M1)" becomes "PressM1". The same string goes into the chart and into the name of the
    // tolerance file, and the two must agree for the target to find its tolerances.
    const QString set = QString(name).remove(' ').remove('(').remove(')');
    chart.setCustomTolerance(set);
    chart.Save(references + "/" + QString(name).remove(' ') + ".reference");
    vdt::test::writeFile(QC::GetQCFolder(false) + "/" + set + ".qet",
                         QString("<Tolerances Name=\"%1\" ChartFormat=\"ISO Coated\"><QCDescription Name=\"%1\" "
                                 "ToleranceSetNames=\"Standard\" MaximumDeltaE=\"10\"/></Tolerances>")
                             .arg(set)
                             .toUtf8());
  }
  // Opened after the files are written, so that the page finds both targets when it fills its
  // list.
  auto& p = openPage(2, 0);
  ASSERT_TRUE(waitFor([] { return KvDeviceHelper::LastUsedZaDav == 1; }));
  p.listTargets();
  EXPECT_EQ(p.deviceType, "ZaDav");
  // The region's built-in standard is listed beside the two custom targets.
  ASSERT_EQ(rowNames().size(), 3);
  // The rows are looked up by name, as their order is not part of the test. A missing name gives
  // -1 and stops the test before a click is aimed at it.
  const int m1 = rowNames().indexOf("Press (M1)");
  const int plain = rowNames().indexOf("Press");
  ASSERT_GE(m1, 0);
  ASSERT_GE(plain, 0);
  // A real click on the row.
  kvListBox* list = p.TargetList[2];
  const QRect cell = list->visualRect(list->model()->index(m1, 0));
  // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
  // list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(p.shownToolTip, "This selection requires an ZaDav2 or ZaDav 3 with M1 support.");
  // The refused click must leave no row selected and no chart; -1 means that no row is selected.
  EXPECT_EQ(TargetSelectionByDeviceWidget::selectedRow(list), -1);
  EXPECT_FALSE(p.getHasTargetSelection());
  const QRect other = list->visualRect(list->model()->index(plain, 0));
  // The other target must still be selectable afterwards, which shows that the refusal concerns
  // the row and not the instrument or the whole list.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, other.center());
  EXPECT_EQ(TargetSelectionByDeviceWidget::selectedRow(list), plain);
  EXPECT_TRUE(p.getHasTargetSelection());
}

// The services are registered before the menu is filled, and the menu is then looked up by its
// identifier. Entries must also stay enabled after the menu bar has gone over its items.
TEST_F(ChartPageEndToEnd, TheMeasurementsMenuListsTheChartFolders) {
  App app;
  MenuBar1::rebuildForTests();
  vdt::measuring::registerServices();
  app.addPrintableTargetsMenu();
  QMenu* menu = MenuBar1::instance().menu("MeasurementsPreconfiguredPrintTargets");
  ASSERT_TRUE(menu);
  QStringList entries;
  for (QAction* a : menu->actions())
    entries << a->text();
  EXPECT_EQ(entries, (QStringList{"Qe Sorta Charts", "Qe Tarvo Charts", "Za Dav Charts"}));
  MenuBar1::instance().enableMenuItems();
  for (QAction* a : menu->actions())
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  // The hook is static and would outlast this test's App, so it is cleared here.
  Hooks::createPrintableChartMenu = nullptr;
}
