// Saving the chart as TIFF or PDF, and printing it through the chart-printing
// library (the recording stand-in) from a private temporary folder.
#include "ChartsFixture.h"

#include "Binder.h"
#include "ConfigurationUtilities.h"
#include "KvDeviceHelper.h"
#include "PIPrint.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <tiffio.h>

using namespace chartstest;

namespace {

class PrintAndSave : public ChartsTest {
 protected:
  // TMPDIR is set for the whole process, so each test points it at its own root before anything is
  // printed. That lets the tests look for leftovers in a folder nothing else should be using.
  void SetUp() override {
    ChartsTest::SetUp();
    useRealEngineWithProfiles();
    // Print folders go below a temporary root of the test's own.
    tempRoot = vdt::test::makeTempFolder("printtmp");
    ::setenv("TMPDIR", QFile::encodeName(tempRoot).constData(), 1);
    useRecordingPressel();
  }
  // A handheld chart of "Profile 917 Patches" on A4 in the orientation row.
  TargetSelectionByDeviceWidget& chartPage(int orientationRow, int chartRow = 1) {
    // The model code is set before the page is made, so the page already finds it when it is
    // built.
    KvDeviceHelper::LastUsedZaDav = 3;
    auto& p = makePage(0, 0);
    p.PageSize[0]->setListIndex(1);
    p.orientation[0]->setListIndex(orientationRow);
    p.TargetList[0]->selectRow(chartRow);
    return p;
  }
  // Folders and hidden entries count too, so an emptied print folder that was not itself removed
  // still shows up as a leftover.
  QStringList leftInTemp() const {
    return QDir(tempRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  QString tempRoot;
};

// Everything starts at zero, so a file that cannot be opened comes back with no pages and fails
// the checks on its contents.
struct TiffFacts {
  int pages = 0;
  uint32_t width = 0, height = 0;
  uint16_t samples = 0, photometric = 0;
  float xResolution = 0;
};

TiffFacts readTiff(const QString& file) {
  TiffFacts facts;
  TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
  if (!tif)
    return facts;
  // The fields are read before the pages are counted, because TIFFReadDirectory moves on to the
  // next page and they would then describe that one.
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &facts.width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &facts.height);
  TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &facts.samples);
  TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &facts.photometric);
  TIFFGetField(tif, TIFFTAG_XRESOLUTION, &facts.xResolution);
  // TIFFOpen has already loaded the first page, so the count is raised before the first step. A
  // file of three pages passes the loop three times and ends when no further directory is found.
  do {
    ++facts.pages;
  } while (TIFFReadDirectory(tif));
  TIFFClose(tif);
  return facts;
}

} // namespace

TEST_F(PrintAndSave, PrintHandsAllPagesOverInOneCallAndRemovesThem) {
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    auto& p = chartPage(row);
    ASSERT_TRUE(p.getHasTargetSelection());
    const int pages = int(p.getSelectedTarget()->getPageCount());
    ASSERT_GE(pages, 1);
    // The recorder is emptied for each orientation, so the four calls expected below belong to
    // this print alone.
    vdt::binder::pressel().call<void()>("RecorderReset");
    p.printTestChart_Action(0);
    const QStringList calls = presselCalls();
    ASSERT_EQ(calls.size(), 4) << calls.join('\n').toStdString();
    EXPECT_EQ(calls[0], "Create 7");
    // A4, the second paper of the European list, before the print.
    EXPECT_EQ(calls[1], "PaperSize 7 0");
    // The line is split at spaces: six leading fields, then one path for each page. The third
    // field is the page count and the fifth the orientation row. A temporary root with a space in
    // its name would break a path into pieces.
    const QStringList print = calls[2].split(' ');
    ASSERT_GE(print.size(), 6);
    EXPECT_EQ(print.mid(0, 6), (QStringList{"Print", "7", QString::number(pages), "1", QString::number(row), "\"\""}));
    QStringList names;
    for (const QString& path : print.mid(6)) {
      EXPECT_FALSE(path.endsWith("(missing)")) << path.toStdString();
      EXPECT_TRUE(path.startsWith(tempRoot + "/")) << path.toStdString();
      names << QFileInfo(path).fileName();
    }
    QStringList expected;
    if (pages == 1)
      expected << "temp.tif";
    // The condition on pages is in the loop head, so a single page adds nothing here and keeps the
    // plain name. Three pages give temp_1_3.tif, temp_2_3.tif and temp_3_3.tif.
    for (int k = 1; pages > 1 && k <= pages; ++k)
      expected << QString("temp_%1_%2.tif").arg(k).arg(pages);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(calls[3], "Delete 7");
    // The paths were handed over during the call, but once the action returns the root must be
    // empty, including the folder that held the pages.
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(',').toStdString();
  }
}

TEST_F(PrintAndSave, TheChosenPaperSizeReachesTheLibrary) {
  const struct {
    int row;
    const char* call;
  } cases[] = {{0, "PaperSize 7 1"}, {1, "PaperSize 7 0"}};  // A3, A4
  auto& p = chartPage(0);
  for (const auto& c : cases) {
    vdt::binder::pressel().call<void()>("RecorderReset");
    // The size is changed on the same page between prints, so it has to be taken from the list at
    // each print. The numbers run against the rows: row 0 gives 1 and row 1 gives 0.
    p.PageSize[0]->setListIndex(c.row);
    p.printTestChart_Action(0);
    const QStringList calls = presselCalls();
    ASSERT_EQ(calls.size(), 4) << calls.join('\n').toStdString();
    EXPECT_EQ(calls[1], c.call);
    EXPECT_TRUE(calls[2].startsWith("Print 7 "));
  }
}

TEST_F(PrintAndSave, AnObjectThatWasNotCreatedIsNeitherUsedNorReleased) {
  auto& p = chartPage(0);
  // A handle of 0 stands for a failed creation. The list below must then hold the creation alone,
  // with no paper size, print or release for handle 0.
  vdt::binder::pressel().call<void(int64_t)>("RecorderSetCreateResult", 0);
  p.printTestChart_Action(0);
  EXPECT_EQ(presselCalls(), QStringList{"Create 0"});
  EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(PrintAndSave, ReleasedExactlyOnce) {
  {
    // The inner block ends the printer's life before the calls are read, so its own destruction
    // counts as well. After two explicit releases and the end of the scope, a single "Delete 7"
    // may be recorded.
    PIPrint printer;
    EXPECT_EQ(printer.handle, 7);
    // The third argument travels ahead in a call of its own, "PaperSize 7 2", and the other values
    // follow in "PageSetup".
    printer.runPageSetupDialog(1, 1, 2, "Chart");
    printer.Destructor();
    EXPECT_EQ(printer.handle, 0);
    printer.Destructor();
    // Printing after the release must not reach the library: the expected list has no "Print"
    // entry.
    printer.print({"/nowhere.tif"}, 1, 0, 0, "x");
  }
  EXPECT_EQ(presselCalls(), (QStringList{"Create 7", "PaperSize 7 2", "PageSetup 7 1 1 \"Chart\"", "Delete 7"}));
}

TEST_F(PrintAndSave, WithoutTheLibraryPrintingFailsAndLeavesNoFiles) {
  auto& p = chartPage(0);
  usePresselAt(tempRoot + "/../no-such-libPressel.so");
  // The exception is caught by hand to look at the function it names. Creation is the first
  // function asked for, so the failure comes there and passes through the action to the caller.
  try {
    p.printTestChart_Action(0);
    FAIL() << "no failure";
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    EXPECT_EQ(e.function(), "PIPresselCreate");
  }
  EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(',').toStdString();
}

// Without a printer nothing comes out of any machine: the user is told so,
// and where the pages went when the library laid them on the virtual press.
TEST_F(PrintAndSave, WhatDidNotReachPaperIsToldWithWhereItWent) {
  const struct {
    int64_t result;
    const char* folder;
    QStringList told;
    bool asksFolder;
  } cases[] = {
      {PIPrint::PIOK, "", {}, false},
      {PIPrint::PINoPrinter, "/data/KorvelDevice/Virtual Press/print-7",
       {"No printer is set up, so the chart was not printed on paper. Its pages were laid on the virtual press, "
        "where the simulated instruments measure them:\n/data/KorvelDevice/Virtual Press/print-7"},
       true},
      {PIPrint::PINoPrinter, "", {"No printer is set up: the chart was not printed."}, true},
      {PIPrint::PIPrintFailed, "", {"The chart could not be printed."}, false},
  };
  auto& p = chartPage(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    vdt::binder::pressel().call<void()>("RecorderReset");
    vdt::binder::pressel().call<void(int64_t)>("RecorderSetPrintResult", c.result);
    vdt::binder::pressel().call<void(const char*)>("RecorderSetPressFolder", c.folder);
    // Messages pile up from one case to the next, so the list is emptied to compare this case's
    // text alone.
    toldUser.clear();
    p.printTestChart_Action(0);
    EXPECT_EQ(toldUser, c.told);
    const QStringList calls = presselCalls();
    // The folder is asked for only when there was no printer. An empty answer selects the short
    // message, while a path is added to the long one.
    EXPECT_EQ(calls.contains("PressFolder 7"), c.asksFolder) << calls.join('\n').toStdString();
    // The release comes last for every result, failed prints included, so the folder has to be
    // asked for while the handle is still valid.
    EXPECT_EQ(calls.last(), "Delete 7");
    EXPECT_TRUE(leftInTemp().isEmpty());
  }
}

TEST_F(PrintAndSave, SaveProposesTheChartNameAndWritesTiffPages) {
  auto& p = chartPage(1);
  const QString folder = vdt::test::makeTempFolder("saved");
  QString offeredFilter, offeredName;
  // This takes the place of the save dialog. It captures the test's locals by reference, so it may
  // only be called while they exist.
  TargetSelectionByDeviceWidget::chooseSaveFile = [&](const QString& filter, const QString& name) {
    offeredFilter = filter;
    offeredName = name;
    return folder + "/Chart.tif";
  };
  p.saveTestChart_Action(0);
  EXPECT_EQ(offeredName, "Profile 917 Patches.tif");
  EXPECT_LT(offeredFilter.indexOf("TIFF", 0, Qt::CaseInsensitive), offeredFilter.indexOf("PDF", 0, Qt::CaseInsensitive));
  const int pages = int(p.getSelectedTarget()->getPageCount());
  QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), pages);
  const TiffFacts first = readTiff(folder + "/" + files.first());
  // The pages are spread over separate files, so each file count equals the page count and the
  // first file holds one page.
  EXPECT_EQ(first.pages, 1);
  EXPECT_EQ(first.samples, 4);
  EXPECT_EQ(first.photometric, PHOTOMETRIC_SEPARATED);
  // A4 landscape at the image's resolution.
  ASSERT_GT(first.xResolution, 0);
  // Pixels divided by pixels per inch give inches: 297 mm is about 11.69 and 210 mm about 8.27.
  // The horizontal resolution serves for the height as well, which assumes square pixels. The
  // tolerance of 0.2 inch is about 5 mm.
  EXPECT_NEAR(first.width / first.xResolution, 297 / 25.4, 0.2);
  EXPECT_NEAR(first.height / first.xResolution, 210 / 25.4, 0.2);
  EXPECT_TRUE(toldUser.isEmpty());
}

TEST_F(PrintAndSave, SaveAsPdfAndCancel) {
  auto& p = chartPage(0);
  const QString folder = vdt::test::makeTempFolder("saved");
  // An empty name is how the chooser reports a cancelled dialog. The action must then write
  // nothing and, as the last check shows, tell the user nothing.
  TargetSelectionByDeviceWidget::chooseSaveFile = [](const QString&, const QString&) { return QString(); };
  p.saveTestChart_Action(0);
  EXPECT_TRUE(QDir(folder).isEmpty());
  // The extension is in capitals, so the choice of format must not depend on its case.
  TargetSelectionByDeviceWidget::chooseSaveFile = [&](const QString&, const QString&) { return folder + "/c.PDF"; };
  p.saveTestChart_Action(0);
  // One file per page, each a PDF document.
  const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), int(p.getSelectedTarget()->getPageCount()));
  for (const QString& name : files) {
    QFile pdf(folder + "/" + name);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-")) << name.toStdString();
  }
  EXPECT_TRUE(toldUser.isEmpty());
}

TEST_F(PrintAndSave, ASaveThatWroteNothingSaysSo) {
  auto& p = chartPage(0);
  // A folder that cannot be written.
  TargetSelectionByDeviceWidget::chooseSaveFile = [this](const QString&, const QString&) {
    return tempRoot + "/missing/folder/c.tif";
  };
  p.saveTestChart_Action(0);
  // One message covers the whole save, however many pages the chart has.
  ASSERT_EQ(toldUser.size(), 1);
  EXPECT_TRUE(toldUser.first().contains("could not be saved"));
}
