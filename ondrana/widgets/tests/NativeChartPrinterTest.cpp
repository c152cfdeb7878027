// The chart printer's print session and its PostScript pages: printed into a
// PDF and read back with poppler's tools, PostScript rendered back with
// Ghostscript, CMYK jobs recorded at the queue, every print on the press.

#include "displayprofile/tests/DisplayLogLines.h"
#include "widgets/tests/ChartPrintTestSupport.h"
#include "settings/MessagePresenter.h"
#include "widgets/NativeChartPrinter.h"
#include "printing/tests/PageRenderSupport.h"
#include "PresselFixture.h"
#include "widgets/TestChartPrint.h"
#include "TestSupport.h"
#include "TiffPostScript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <tiffio.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

using chartprinttest::RecordingQueue;
using chartprinttest::ScriptedDialogs;
using presseltest::TestPage;

namespace nativeprinttest {

using pagerender::readSamples;
using pagerender::renderCmyk;
using pagerender::run;
using pagerender::Samples;

// One row of the listing. The interpolation column stays the word the tool prints, such as "no".
struct PdfImage {
  int page = 0, width = 0, height = 0, xPpi = 0, yPpi = 0;
  QString interpolated;
};

// The images of a PDF as "pdfimages -list" lists them.
std::vector<PdfImage> pdfImages(const QString& pdf) {
  std::vector<PdfImage> images;
  const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
  // The first two lines are the column names and a rule.
  for (int i = 2; i < lines.size(); ++i) {
    const QStringList f = lines[i].simplified().split(' ');
    // Skips the empty string that split leaves after the last line break, and any other line too
    // short to index safely.
    if (f.size() < 14) continue;
    // The object number fills two columns, 10 and 11, so the resolutions stand at 12 and 13. A
    // tool that printed other columns would shift these indexes.
    images.push_back({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toInt(), f[13].toInt(), f[9]});
  }
  return images;
}

// A page whose patches carry different inks, row by row.
TestPage patchPage(int columns, int rows, int cell, double resolution, bool rgb = false) {
  TestPage page;
  page.columns = columns;
  page.rows = rows;
  page.cell = cell;
  page.resolution = resolution;
  page.rgb = rgb;
  // Each ink has its own step and modulus, so the four run out of step with each other and stay
  // between 0 and 1. Patch 1, for example, gets 37/100, 53/96, 17/88 and 1/6. Shifted, turned or
  // swapped patches therefore show up as differences.
  for (int i = 0; i < columns * rows; ++i)
    page.inks.push_back({(i * 37 % 101) / 100.0, (i * 53 % 97) / 96.0, (i * 17 % 89) / 88.0, (i % 7) / 6.0});
  return page;
}

// Gives each test its own folder and collects message boxes in `boxes` instead of opening them.
// The presenter hook is static and captures the fixture, so TearDown clears it.
class ChartPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = vdt::test::makeTempFolder(QStringLiteral("chartprint"));
    dialogs->pdf = folder + "/printed.pdf";
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + "|" + text;
    });
  }
  void TearDown() override { MessagePresenter::setPresenter(nullptr); }

  QString writePage(const QString& name, const TestPage& page) {
    const QString path = folder + "/" + name;
    // An EXPECT and not an ASSERT, because ASSERT cannot be used in a function that returns a
    // value. After a failure the path is still returned and the test goes on.
    EXPECT_TRUE(presseltest::writePage(path.toStdString(), page));
    return path;
  }
  // The names start at page-1.tif each time, so a second call within one test overwrites the files
  // of the first.
  std::vector<std::string> writePages(int count, const TestPage& page) {
    std::vector<std::string> pages;
    for (int i = 1; i <= count; ++i) pages.push_back(writePage(QStringLiteral("page-%1.tif").arg(i), page).toStdString());
    return pages;
  }
  // Built at first use: the tests that work with TestChartPrint never ask for it and so never
  // create a second printer.
  NativeChartPrinter& session() {
    if (!session_) session_ = std::make_unique<NativeChartPrinter>(dialogs, queue);
    return *session_;
  }
  // The printed PDF's sheet rendered at 50 dots an inch into `sheet`, and
  // the rectangle of every pixel on it that is not paper white.
  QRect inkOfPrintedSheet(QImage& sheet) {
    // A sheet left from an earlier round would otherwise be read again if the rendering failed.
    // With it gone the image is null, the loops don't run and the result is an empty rectangle, so
    // callers check for a null sheet.
    QFile::remove(folder + "/sheet.png");
    run("pdftoppm", {"-r", "50", "-png", "-singlefile", dialogs->pdf, folder + "/sheet"});
    sheet = QImage(folder + "/sheet.png");
    QRect inked;
    // The rectangle grows by each pixel that is not pure white. It is a bounding box, so white
    // patches inside the page don't matter, but a stray mark far out would widen it.
    for (int y = 0; y < sheet.height(); ++y)
      for (int x = 0; x < sheet.width(); ++x)
        if (sheet.pixel(x, y) != qRgb(255, 255, 255)) inked |= QRect(x, y, 1, 1);
    return inked;
  }

  QString folder;
  QStringList boxes;
  // The session holds these same two objects, so a test can change its answers or its queue after
  // the session is built and the next print sees it.
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
  std::unique_ptr<NativeChartPrinter> session_;
};

} // namespace nativeprinttest

using namespace nativeprinttest;

// ---- The PostScript pages

TEST_F(ChartPrinting, APostScriptPageIsLevelThreeAscii85UninterpolatedAndEndsWithItsTrailer) {
  // 6 x 50 by 4 x 50 gives the 300 x 200 pixels expected below. On a sheet of 612 x 792 points the
  // 144 x 96 point page starts at (612 - 144) / 2 = 234 and (792 - 96) / 2 = 348.
  const QString tiff = writePage("page.tif", patchPage(6, 4, 50, 150));
  const QString ps = folder + "/page.ps";
  ASSERT_EQ(pressel::tiffToPostScript(tiff, ps, 612, 792), pressel::kTiffPostScriptWritten);
  const QString text = QString::fromLatin1(vdt::test::readFile(ps));
  EXPECT_TRUE(text.startsWith("%!PS-Adobe-3.0\n"));
  for (const char* line : {"%%LanguageLevel: 3\n", "%%Page: 1 1\n", "/PageSize [612 792] /Policies << /PageSize 3 >>",
                           "/DeviceCMYK setcolorspace", "/ASCII85Decode filter", "/Interpolate false",
                           "/Width 300\n/Height 200\n", "/ImageMatrix [300 0 0 -200 0 200]",
                           // 300 x 200 pixels at 150 per inch: 144 x 96 points, centred.
                           "234 348 translate\n144 96 scale\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
  EXPECT_TRUE(text.endsWith("showpage\n%%Trailer\n%%Pages: 1\n%%EOF\n"));
  // No line of the image data passes for a comment.
  for (const QString& line : text.split('\n'))
    if (line.startsWith('%')) EXPECT_TRUE(line.startsWith("%%") || line.startsWith("%!")) << line.toStdString();
}

TEST_F(ChartPrinting, GhostscriptRendersAPostScriptPageBackToItsInksCentredOnTheSheet) {
  // 7.5 x 9 inches on Letter: half an inch left and right, one above and
  // below; the page turned on the paper turned.
  struct Case {
    int columns, rows;
    double width, height;
    int offsetX, offsetY;
  };
  // 15 patches of 75 pixels are 1125 pixels, and 612 points at 150 per inch are 1275, which leaves
  // (1275 - 1125) / 2 = 75 on each side. Down the sheet it is (1650 - 1350) / 2 = 150. The second
  // case swaps the two.
  for (const Case& c : {Case{15, 18, 612, 792, 75, 150}, Case{18, 15, 792, 612, 150, 75}}) {
    const QString tiff = writePage(QStringLiteral("page-%1.tif").arg(c.columns), patchPage(c.columns, c.rows, 75, 150));
    const Samples source = readSamples(tiff);
    ASSERT_EQ(source.width, c.columns * 75);
    const QString ps = folder + QStringLiteral("/page-%1.ps").arg(c.columns);
    ASSERT_EQ(pressel::tiffToPostScript(tiff, ps, c.width, c.height), pressel::kTiffPostScriptWritten);
    const Samples printed = renderCmyk(ps, 150);
    ASSERT_EQ(printed.channels, 4);
    ASSERT_EQ(printed.width, static_cast<int>(c.width * 150 / 72));
    ASSERT_EQ(printed.height, static_cast<int>(c.height * 150 / 72));
    int worst = 0;
    // Starts at 37, the middle of a 75-pixel patch, and steps by one patch. Each patch is read
    // once, well away from its edges, where neighbouring inks could mix.
    for (int y = 37; y < source.height; y += 75)
      for (int x = 37; x < source.width; x += 75)
        for (int k = 0; k < 4; ++k)
          worst = std::max(worst, std::abs(printed.at(x + c.offsetX, y + c.offsetY, k) - source.at(x, y, k)));
    // One step of difference is allowed for rounding on the way through the renderer.
    EXPECT_LE(worst, 1) << c.width;
    // The paper around the page stays blank.
    for (int k = 0; k < 4; ++k) {
      // Halfway into the margin at the left and at the top, at the middle of the other direction.
      EXPECT_EQ(printed.at(c.offsetX / 2, printed.height / 2, k), 0);
      EXPECT_EQ(printed.at(printed.width / 2, c.offsetY / 2, k), 0);
    }
  }
}

TEST_F(ChartPrinting, PostScriptOfAnRgbPageKeepsItsColourSpace) {
  const QString tiff = writePage("rgb.tif", patchPage(2, 2, 20, 72, true));
  ASSERT_EQ(pressel::tiffToPostScript(tiff, folder + "/rgb.ps", 612, 792), pressel::kTiffPostScriptWritten);
  EXPECT_TRUE(vdt::test::readFile(folder + "/rgb.ps").contains("/DeviceRGB setcolorspace"));
}

TEST_F(ChartPrinting, PostScriptOfNoImageOrIntoNoFileFails) {
  // A file that exists but holds no TIFF must give the same result as a missing one.
  vdt::test::writeFile(folder + "/text.tif", "no image");
  const QString tiff = writePage("page.tif", patchPage(2, 2, 20, 72));
  struct Case {
    QString input, output;
    int result;
  };
  for (const Case& c : {Case{folder + "/missing.tif", folder + "/a.ps", pressel::kTiffPostScriptUnreadable},
                        Case{folder + "/text.tif", folder + "/b.ps", pressel::kTiffPostScriptUnreadable},
                        Case{tiff, folder + "/no/such/folder/c.ps", pressel::kTiffPostScriptCannotWrite}}) {
    EXPECT_EQ(pressel::tiffToPostScript(c.input, c.output, 612, 792), c.result) << c.input.toStdString();
    // A failure leaves no half-written output behind.
    EXPECT_FALSE(QFileInfo::exists(c.output));
  }
}

// ---- Printing into a PDF

TEST_F(ChartPrinting, APageLiesAtItsPhysicalSizeAtAnyDeviceResolution) {
  // 2400 pixels at 300 per inch print 8 inches wide; without a resolution
  // the same pixels count 72 per inch.
  struct Case {
    double resolution;
    int ppi;
  };
  // A resolution of 0 stands for a file without one. At 72 per inch its 2400 pixels are over 33
  // inches wide, far more than the sheet, and the image must still not be shrunk to fit.
  for (const Case& c : {Case{300, 300}, Case{0, 72}}) {
    TestPage page = patchPage(24, 3, 100, c.resolution, true);
    const std::vector<std::string> pages = writePages(1, page);
    // print() returns true for a failure, so false is the good answer. It also returns false for a
    // cancelled print, which is why the PDF itself is examined next.
    EXPECT_FALSE(session().print(pages, std::string(), false));
    const std::vector<PdfImage> images = pdfImages(dialogs->pdf);
    ASSERT_EQ(images.size(), 1u) << c.resolution;
    EXPECT_EQ(images[0].width, 2400);
    EXPECT_EQ(images[0].xPpi, c.ppi);
    EXPECT_EQ(images[0].yPpi, c.ppi);
    EXPECT_EQ(images[0].interpolated, "no");
  }
}

TEST_F(ChartPrinting, APageIsCentredOnThePaperAndNeverScaled) {
  // A 2 x 1 inch page and one larger than the paper (cut off, not made
  // smaller), rendered at 50 dots per inch.
  struct Case {
    int columns, rows, cell;
    double resolution;
  };
  // The first page is 600 x 300 pixels at 300 per inch, so 100 x 50 on the rendered sheet. The
  // second is 3000 x 200 at 100 per inch, so 1500 x 100, wider than the paper.
  for (const Case& c : {Case{4, 2, 150, 300}, Case{30, 2, 100, 100}}) {
    const std::vector<std::string> pages = writePages(1, patchPage(c.columns, c.rows, c.cell, c.resolution, true));
    ASSERT_FALSE(session().print(pages, std::string(), false));
    QImage sheet;
    const QRect inked = inkOfPrintedSheet(sheet);
    ASSERT_FALSE(sheet.isNull());
    const double width = c.columns * c.cell * 50.0 / c.resolution, height = c.rows * c.cell * 50.0 / c.resolution;
    EXPECT_NEAR(inked.height(), height, 1.5);
    // center() names a pixel, whose middle lies half a pixel further on. The tolerance takes up
    // the rounding of the edges.
    EXPECT_NEAR(inked.center().y() + 0.5, sheet.height() / 2.0, 1.5);
    if (width < sheet.width()) {
      EXPECT_NEAR(inked.width(), width, 1.5);
      EXPECT_NEAR(inked.center().x() + 0.5, sheet.width() / 2.0, 1.5);
    } else {
      // A page too wide fills the sheet from edge to edge; its height, checked above, shows that
      // it was cut and not scaled down.
      EXPECT_EQ(inked.width(), sheet.width());
    }
  }
}

TEST_F(ChartPrinting, APageOfANamedPaperPrintsOnThatPaperWhole) {
  // A Letter page (8.5 x 11 inches at 50 pixels an inch) sent to a printer
  // set up for A4: the sheet is Letter and the page is not cut at its sides.
  session().printer().setPageSize(QPageSize(QPageSize::A4));
  // 17 x 25 = 425 pixels by 22 x 25 = 550, which at 50 per inch is exactly Letter.
  const std::vector<std::string> pages = writePages(1, patchPage(17, 22, 25, 50, true));
  ASSERT_FALSE(session().print(pages, std::string(), false));
  const std::vector<QSizeF> sheets = presseltest::pdfSheets(dialogs->pdf);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_NEAR(sheets[0].width(), 612, 1);
  EXPECT_NEAR(sheets[0].height(), 792, 1);
  QImage sheet;
  const QRect inked = inkOfPrintedSheet(sheet);
  ASSERT_FALSE(sheet.isNull());
  // A4 is only about 413 pixels wide at this scale, so a page cut to it would miss 425 by far more
  // than the tolerance.
  EXPECT_NEAR(inked.width(), 425, 2);
}

TEST_F(ChartPrinting, ThePagesAskedForPrintFromTheFirstToTheLastAndReachThePress) {
  const std::vector<std::string> pages = writePages(4, patchPage(3, 2, 40, 100, true));
  // Pages are counted from 1 in the dialog and from 0 in the vector: 2 to 3 are pages[1] and
  // pages[2], hence the i + 1 in the comparison below.
  dialogs->from = 2;
  dialogs->to = 3;
  EXPECT_FALSE(session().print(pages, std::string(), true));
  EXPECT_EQ(dialogs->offeredFrom, 1);
  EXPECT_EQ(dialogs->offeredTo, 4);
  EXPECT_EQ(presseltest::pdfSheets(dialogs->pdf).size(), 2u);
  const QStringList prints = presseltest::pressPrints();
  ASSERT_FALSE(prints.isEmpty());
  const QStringList laid = presseltest::printPages(prints.front());
  ASSERT_EQ(laid.size(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(presseltest::sameBytes(presseltest::pressFolder() + "/" + prints.front() + "/" + laid[i],
                                       QString::fromStdString(pages[static_cast<size_t>(i + 1)])));
  // The next print asks for all pages again.
  dialogs->from = 0;
  EXPECT_FALSE(session().print(pages, std::string(), true));
  EXPECT_EQ(presseltest::pdfSheets(dialogs->pdf).size(), 4u);
}

TEST_F(ChartPrinting, ACancelledPrintOrAnUnreadablePagePrintsNothing) {
  const std::vector<std::string> good = writePages(2, patchPage(3, 2, 40, 100, true));
  // The press folder may already hold prints, so only the difference counts.
  const int before = presseltest::pressPrints().size();
  dialogs->confirmPrint = false;
  // Cancelling is no failure, so false is returned although nothing was printed. The checks at the
  // end cover this call as well as the failing one.
  EXPECT_FALSE(session().print(good, std::string(), false));
  dialogs->confirmPrint = true;
  std::vector<std::string> bad = good;
  // The unreadable page comes last on purpose: the two good ones before it must not be printed
  // either, so all pages have to be checked before the first is drawn.
  bad.push_back((folder + "/missing.tif").toStdString());
  EXPECT_TRUE(session().print(bad, std::string(), false));
  EXPECT_TRUE(generalLogHas("missing.tif cannot be printed"));
  EXPECT_FALSE(QFileInfo::exists(dialogs->pdf));
  EXPECT_EQ(presseltest::pressPrints().size(), before);
}

TEST_F(ChartPrinting, AnEmptyOrUnknownPrinterNameLeavesThePrinter) {
  const QString before = session().printer().printerName();
  // An empty name means "keep the present printer" and succeeds. An unknown name fails but changes
  // nothing either.
  EXPECT_TRUE(session().selectPrinter(std::string()));
  EXPECT_FALSE(session().selectPrinter("No Such Queue"));
  EXPECT_EQ(session().printer().printerName(), before);
  // With an unknown name the page setup still opens, and on the printer that was set before.
  EXPECT_TRUE(session().runPageLayout("No Such Queue"));
  EXPECT_EQ(dialogs->pageSetups, 1);
  EXPECT_EQ(dialogs->setupPrinterName, before);
}

// ---- CMYK pages for a printer queue

TEST_F(ChartPrinting, CmykPagesGoToAPostScriptQueueOneJobAPageInCalibrationMode) {
  const std::vector<std::string> pages = writePages(3, patchPage(6, 4, 50, 150));
  // Without a PDF path the print goes to the named queue. The fixture sets one by default, so
  // every queue test has to clear it.
  dialogs->pdf.clear();
  queue->queue = QStringLiteral("ChartPress");
  // Fixes the sheet at 612 x 792 points, on which the expected page sizes for both orientations
  // rest.
  session().printer().setPageSize(QPageSize(QPageSize::Letter));
  for (bool landscape : {false, true}) {
    // Emptied each round so that three jobs means one job for each page of this orientation. What
    // remains after the loop is the landscape round.
    queue->jobs.clear();
    session().setOrientation(landscape);
    EXPECT_FALSE(session().print(pages, std::string(), true));
    ASSERT_EQ(queue->jobs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const RecordingQueue::Job& job = queue->jobs[i];
      EXPECT_EQ(job.printer, "ChartPress");
      EXPECT_EQ(job.title, QStringLiteral("page-%1.tif").arg(i + 1));
      EXPECT_EQ(job.options, (PostScriptQueue::Options{{"cm-calibration", "true"}}));
      EXPECT_TRUE(job.document.startsWith("%!PS-Adobe-3.0\n"));
      EXPECT_TRUE(job.document.contains(landscape ? "/PageSize [792 612]" : "/PageSize [612 792]"));
      EXPECT_TRUE(job.document.endsWith("%%Pages: 1\n%%EOF\n"));
    }
  }
  // The PostScript pages lived in a private folder that is gone.
  ASSERT_FALSE(queue->files.isEmpty());
  // Both the page file and the folder around it must be gone once print() has returned, so the
  // queue has to take the document over before that.
  const QFileInfo page(queue->files.front());
  EXPECT_FALSE(page.exists());
  EXPECT_FALSE(QFileInfo::exists(page.absolutePath()));
  EXPECT_FALSE(QFileInfo::exists(folder + "/printed.pdf"));
  // The render of a job gives the page's inks back.
  vdt::test::writeFile(folder + "/job.ps", queue->jobs.front().document);
  const Samples printed = renderCmyk(folder + "/job.ps", 150), source = readSamples(QString::fromStdString(pages[0]));
  // The first job kept is a landscape one: 792 points at 150 per inch are 1650 pixels.
  ASSERT_EQ(printed.width, 1650);
  // The sheet's middle is (825, 637). Half the 300 x 200 page back from there is its corner, and
  // 25 further on is the middle of the first 50-pixel patch.
  EXPECT_NEAR(printed.at(825 - 150 + 25, 637 - 100 + 25, 0), source.at(25, 25, 0), 1);
}

TEST_F(ChartPrinting, AQueueWithoutPostScriptGetsNoCmykPage) {
  const std::vector<std::string> pages = writePages(2, patchPage(3, 2, 40, 100));
  dialogs->pdf.clear();
  queue->queue = QStringLiteral("PhotoOnly");
  queue->postScript = false;
  EXPECT_TRUE(session().print(pages, std::string(), true));
  // The queue is asked once for the whole print, not once for each page, and no job is sent before
  // the answer.
  EXPECT_EQ(queue->asked, QStringList{"PhotoOnly"});
  EXPECT_TRUE(queue->jobs.empty());
  EXPECT_TRUE(generalLogHas("The printer PhotoOnly takes no PostScript"));
  // An RGB chart for the same queue is drawn, never sent as PostScript.
  queue->asked.clear();
  session().print(writePages(1, patchPage(3, 2, 40, 100, true)), std::string(), false);
  EXPECT_TRUE(queue->asked.isEmpty());
}

TEST_F(ChartPrinting, CmykPagesForAPdfAreDrawnAsRgbPagesAre) {
  const std::vector<std::string> pages = writePages(2, patchPage(24, 3, 100, 300));
  // The same CMYK pages as for a queue, but with the fixture's PDF path still set: they are drawn
  // at their own 300 per inch and no job reaches the queue.
  EXPECT_FALSE(session().print(pages, std::string(), true));
  const std::vector<PdfImage> images = pdfImages(dialogs->pdf);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[1].page, 2);
  EXPECT_EQ(images[1].xPpi, 300);
  EXPECT_TRUE(queue->jobs.empty());
}

// ---- The test chart printer

TEST_F(ChartPrinting, TheChartPrinterRefusesEmptyListsFirstThenOtherColourSpaces) {
  // This helper brings its own dialogs and queue, reached as pdf.dialogs and pdf.queue. The
  // fixture's `dialogs` only lends its path here, and changing it would not affect the print.
  chartprinttest::PrintIntoPdf pdf(dialogs->pdf);
  TestChartPrint printer;
  const QString file = writePage("page.tif", patchPage(3, 2, 40, 100));
  // The second argument is the colour space: the tests below give 0 with RGB pages and 1 with CMYK
  // pages.
  printer.printTestChart({}, 2, 0, QString());
  printer.printTestChart({file}, 3, 0, QString());
  // Refused as well, but without a box: the list below holds only the two from the print calls,
  // and no page setup was opened.
  printer.pageSetup(3, 0, QString());
  EXPECT_EQ(boxes, (QStringList{"Error|No images to print.",
                                "Error|Application only supports printing RGB or CYMK test charts."}));
  EXPECT_EQ(pdf.dialogs->prints, 0);
  EXPECT_EQ(pdf.dialogs->pageSetups, 0);
  EXPECT_FALSE(QFileInfo::exists(dialogs->pdf));
  EXPECT_TRUE(generalLogHas("No images to print."));
  EXPECT_TRUE(generalLogHas("Application only supports printing RGB or CYMK test charts"));
  // A print that fails is logged and told.
  pdf.dialogs->pdf = folder + "/no/such/folder/printed.pdf";
  EXPECT_EQ(printer.printTestChart({file}, 1, 0, QString()), TestChartPrint::Result::Failed);
  EXPECT_TRUE(generalLogHas("Printing the test chart failed (1 pages)."));
  ASSERT_EQ(boxes.size(), 3);
  EXPECT_TRUE(boxes[2].startsWith("Error|The test chart was not printed.")) << boxes[2].toStdString();
}

// What went wrong reaches the user in a box, the print ends failed, and the
// chart's pages are still there: once the printer is put right, the same
// files print.
TEST_F(ChartPrinting, EveryFailedPrintIsToldWithWhatFailedAndTheChartPrintsOnceThePrinterIsRight) {
  // breakIt spoils one thing after the files and the printer are ready, and mendIt undoes just
  // that, so the second print runs on the same printer with the same files. `told` is the part of
  // the box that names the cause.
  struct Case {
    const char* name;
    bool cmyk;
    const char* told;
    std::function<void(chartprinttest::PrintIntoPdf&, QStringList&)> breakIt, mendIt;
  };
  const QString pdfFile = folder + "/printed.pdf";
  // Clearing the path sends the print to the queue instead of into the PDF.
  const auto toQueue = [](chartprinttest::PrintIntoPdf& p, const char* queue) {
    p.dialogs->pdf.clear();
    p.queue->queue = QString::fromLatin1(queue);
  };
  const Case cases[] = {
      {"a CMYK chart for a queue without PostScript", true,
       "The printer PhotoOnly takes no PostScript, which a CMYK chart is printed as, so no page was printed.",
       [&](auto& p, auto&) {
         toQueue(p, "PhotoOnly");
         p.queue->postScript = false;
       },
       [&](auto& p, auto&) { p.queue->postScript = true; }},
      {"a queue that refuses the jobs", true, "The printer Jammed did not take page 1 of the chart.\n"
                                              "The printer Jammed did not take page 2 of the chart.",
       [&](auto& p, auto&) {
         // The expected text names both pages, so a refused first job must not end the attempts
         // for the second.
         toQueue(p, "Jammed");
         p.queue->takesJobs = false;
       },
       [&](auto& p, auto&) { p.queue->takesJobs = true; }},
      {"a printer that cannot start", false, "could not start the print, so no page was printed.",
       [&](auto& p, auto&) { p.dialogs->pdf = folder + "/no/such/folder/printed.pdf"; },
       [&](auto& p, auto&) { p.dialogs->pdf = pdfFile; }},
      {"an unreadable page", false, "cannot be read, so no page was printed.",
       [&](auto&, QStringList& files) { files.append(folder + "/missing.tif"); },
       [&](auto&, QStringList& files) { files.removeLast(); }},
      {"a page range beyond the chart", false, "The pages 3 to 4 asked for are not among the chart's 2 pages.",
       [&](auto& p, auto&) {
         // The chart has two pages, so the whole range lies beyond it. Setting from back to 0 asks
         // for all pages again.
         p.dialogs->from = 3;
         p.dialogs->to = 4;
       },
       [&](auto& p, auto&) { p.dialogs->from = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    // The cases share one PDF path, and a file from the case before would make the page count at
    // the end meaningless.
    QFile::remove(pdfFile);
    chartprinttest::PrintIntoPdf pdf(pdfFile);
    TestChartPrint printer;
    QStringList files;
    for (int i = 1; i <= 2; ++i)
      files << writePage(QStringLiteral("chart-%1.tif").arg(i), patchPage(3, 2, 40, 100, !c.cmyk));
    // Must come after the files are written, because one case adds a missing file to the list.
    c.breakIt(pdf, files);
    EXPECT_EQ(printer.printTestChart(files, c.cmyk ? 1 : 0, 0, QString()), TestChartPrint::Result::Failed);
    // One box for the whole print, even when two pages failed: their lines are gathered into it.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Error|The test chart was not printed.\n\n")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QString::fromUtf8(c.told))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith("The chart is kept: print it again when the printer is ready."));
    EXPECT_TRUE(generalLogHas("Printing the test chart failed"));
    EXPECT_TRUE(pdf.queue->jobs.empty());
    // Nothing of the chart is lost: the same pages print as they should.
    c.mendIt(pdf, files);
    // Checked after mendIt, which has taken the missing file off the list again, so what remains
    // are the chart's own pages.
    for (const QString& file : files) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    boxes.clear();
    EXPECT_EQ(printer.printTestChart(files, c.cmyk ? 1 : 0, 0, QString()), TestChartPrint::Result::Printed);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The path is still empty in the two queue cases, where pages are counted as jobs. In the
    // others they are counted as sheets of the PDF.
    if (pdf.dialogs->pdf.isEmpty())
      EXPECT_EQ(pdf.queue->jobs.size(), 2u);
    else
      EXPECT_EQ(presseltest::pdfSheets(pdfFile).size(), 2u);
  }
}

TEST_F(ChartPrinting, ACancelledPrintIsNeitherToldNorFailed) {
  chartprinttest::PrintIntoPdf pdf(dialogs->pdf);
  pdf.dialogs->confirmPrint = false;
  TestChartPrint printer;
  EXPECT_EQ(printer.printTestChart({writePage("page.tif", patchPage(3, 2, 40, 100))}, 1, 0, QString()),
            TestChartPrint::Result::Cancelled);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  // Cancelled and failed are kept apart: the flag is set and the failure text stays empty, so
  // nothing is shown to the user.
  EXPECT_TRUE(printer.nativePrinter().lastCancelled());
  EXPECT_TRUE(printer.nativePrinter().lastFailure().isEmpty());
}

TEST_F(ChartPrinting, TheChartsOrientationHoldsOverThePageSetupsChoice) {
  chartprinttest::PrintIntoPdf pdf(dialogs->pdf);
  const QPageLayout::Orientation landscape = QPageLayout::Landscape;
  // The dialogs keep only a pointer, so the variable has to live until the page setup has run.
  pdf.dialogs->setupOrientation = &landscape;
  TestChartPrint printer;
  printer.pageSetup(0, 0, QString());
  EXPECT_EQ(pdf.dialogs->pageSetups, 1);
  EXPECT_EQ(printer.nativePrinter().printer().pageLayout().orientation(), QPageLayout::Landscape);
  // The page is 120 x 80 pixels, wider than high, and the page setup chose landscape. The 0 for
  // orientation still puts it on an upright sheet, so neither the page's shape nor the earlier
  // choice decides.
  printer.printTestChart({writePage("page.tif", patchPage(3, 2, 40, 100, true))}, 0, 0, QString());
  const std::vector<QSizeF> sheets = presseltest::pdfSheets(dialogs->pdf);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_LT(sheets[0].width(), sheets[0].height());
  EXPECT_TRUE(boxes.isEmpty());
}
