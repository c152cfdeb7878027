// The chart printer on its own: sheets of a PDF, the copy on the virtual
// press, bad input, the object's lifetime, the page-set-up dialog and what
// the library exports.

#include "PresselFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QPrinterInfo>
#include <QTimer>

#include <tiffio.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

using namespace presseltest;

class PresselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = vdt::test::makeTempFolder("pressel").toStdString();
    pdf = QString::fromStdString(folder + "/out.pdf");
    ::setenv("VDT_PRESSEL_OUTPUT", QFile::encodeName(pdf).constData(), 1);
    object = lib.create();
    ASSERT_GT(object, 0);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp failed, so there may be no object to release.
    if (object > 0) lib.release(object);
    ::unsetenv("VDT_PRESSEL_OUTPUT");
  }
  std::string page(const std::string& name, const TestPage& p) {
    const std::string path = folder + "/" + name;
    // An ASSERT cannot be used in a function that returns a value, so a failed write is recorded
    // here and the test goes on with the path.
    EXPECT_TRUE(writePage(path, p)) << path;
    return path;
  }
  PresselLibrary lib;
  std::string folder;
  QString pdf;
  int64_t object = 0;
};

namespace {

// Six inks fill the default grid of 2 rows by 3 as well as the 3 by 2 grid of the portrait pages:
// bare paper, the four solid inks and one mixed tone.
TestPage cmykPage(int cell, double resolution) {
  TestPage p;
  p.cell = cell;
  p.resolution = resolution;
  p.inks = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0.5, 0.4, 0.4, 0}};
  return p;
}

} // namespace

TEST_F(PresselTest, EachFileIsOneSheetAtItsPhysicalSizeInListOrder) {
  struct Case {
    const char* what;
    TestPage page;
    double widthPt, heightPt;  // the sheet
  };
  TestPage rgbTiled = cmykPage(40, 80);  // 120 x 80 pixels at 80 ppi: 1.5 x 1 in
  rgbTiled.rgb = true;
  rgbTiled.tiled = true;
  // At 30 pixels per centimetre the 90 pixels are 3 cm, about 85 points. Read as pixels per inch
  // they would be 216 points, so a unit that is ignored shows at once.
  TestPage centimetres = cmykPage(30, 30);  // 90 x 60 pixels at 30 per cm: 3 x 2 cm
  centimetres.centimetres = true;
  // Upright this page is 40 x 60 pixels at 100 per inch, 28.8 x 43.2 points. Turned for landscape
  // it becomes 43.2 x 28.8, which the table writes as 60 and 40 times 0.72.
  TestPage tall = cmykPage(20, 100);  // a portrait page: 3 rows of 2
  tall.rows = 3;
  tall.columns = 2;
  TestPage noResolution = cmykPage(24, 0);  // 72 x 48 pixels: 1 x 2/3 in at 72 ppi
  Case cases[] = {
      {"CMYK, LZW strips, 150 ppi", cmykPage(50, 150), 72.0, 48.0},  // 150 x 100 px: 1 x 2/3 in
      {"RGB, LZW tiles, 80 ppi", rgbTiled, 108.0, 72.0},
      {"CMYK, resolution per centimetre", centimetres, 3 / 2.54 * 72, 2 / 2.54 * 72},
      {"portrait page printed landscape: turned onto a landscape sheet", tall, 60.0 * 0.72, 40.0 * 0.72},
      {"no resolution recorded", noResolution, 72.0, 48.0},
  };
  std::vector<std::string> files;
  for (size_t i = 0; i < std::size(cases); ++i) files.push_back(page("p" + std::to_string(i) + ".tif", cases[i].page));
  // The pages go into one job although their sizes differ, so the sheet has to change from page to
  // page. Sheet i is compared with case i, which checks the order too.
  ASSERT_EQ(lib.print(object, files, 1, 1, "chart"), PRESSEL_OK);

  const std::vector<QSizeF> sheets = pdfSheets(pdf);
  ASSERT_EQ(sheets.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(sheets[i].width(), cases[i].widthPt, 1.0);
    EXPECT_NEAR(sheets[i].height(), cases[i].heightPt, 1.0);
  }
}

TEST_F(PresselTest, TheChosenPaperIsTheSheetOfEveryPage) {
  struct Case {
    int64_t paper;
    int64_t orientation;
    double widthMm, heightMm;  // the sheet
  };
  const Case cases[] = {
      {PRESSEL_PAPER_A4, PRESSEL_PORTRAIT, 210, 297},         {PRESSEL_PAPER_A4, PRESSEL_LANDSCAPE, 297, 210},
      {PRESSEL_PAPER_A3, PRESSEL_LANDSCAPE, 420, 297},        {PRESSEL_PAPER_US_LETTER, PRESSEL_PORTRAIT, 215.9, 279.4},
      {PRESSEL_PAPER_US_LEGAL, PRESSEL_PORTRAIT, 215.9, 355.6}, {PRESSEL_PAPER_TABLOID, PRESSEL_LANDSCAPE, 431.8, 279.4},
  };
  // A page far smaller than any paper, and one larger than A4.
  TestPage large = cmykPage(300, 100);  // 900 x 600 pixels: 9 x 6 in
  const std::vector<std::string> files = {page("small.tif", cmykPage(20, 100)), page("large.tif", large)};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.paper) + " / " + std::to_string(c.orientation));
    // The paper is a setting of the object and holds for its later prints, so it has to be set
    // before each one here. A4 upright comes out as 210 / 25.4 * 72, about 595 points wide.
    ASSERT_EQ(lib.paper(object, c.paper), PRESSEL_OK);
    ASSERT_EQ(lib.print(object, files, 1, c.orientation, "chart"), PRESSEL_OK);
    const std::vector<QSizeF> sheets = pdfSheets(pdf);
    // Two sheets after every round also show that each print replaces the PDF rather than adding
    // to it.
    ASSERT_EQ(sheets.size(), 2u);
    for (const QSizeF& sheet : sheets) {
      EXPECT_NEAR(sheet.width(), c.widthMm / 25.4 * 72, 1.0);
      EXPECT_NEAR(sheet.height(), c.heightMm / 25.4 * 72, 1.0);
    }
  }
  // Back to the image's own size; unknown codes and objects are refused.
  ASSERT_EQ(lib.paper(object, PRESSEL_PAPER_IMAGE), PRESSEL_OK);
  ASSERT_EQ(lib.print(object, {files.front()}, 1, PRESSEL_LANDSCAPE, "chart"), PRESSEL_OK);
  ASSERT_EQ(pdfSheets(pdf).size(), 1u);
  // The small page is 60 pixels at 100 per inch, so without a chosen paper the sheet is 43.2
  // points wide again.
  EXPECT_NEAR(pdfSheets(pdf).front().width(), 0.6 * 72, 1.0);
  EXPECT_EQ(lib.paper(object, 5), PRESSEL_ERR_BAD_ARGUMENT);
  EXPECT_EQ(lib.paper(object, -2), PRESSEL_ERR_BAD_ARGUMENT);
  EXPECT_EQ(lib.paper(0, PRESSEL_PAPER_A4), PRESSEL_ERR_BAD_OBJECT);
}

TEST_F(PresselTest, PortraitOrientationKeepsPortraitPagesUpright) {
  TestPage tall = cmykPage(20, 100);
  tall.rows = 3;
  tall.columns = 2;  // 40 x 60 pixels: 0.4 x 0.6 in
  const std::string wide = page("wide.tif", cmykPage(20, 100));  // 0.6 x 0.4 in, turned
  // The second page is wider than tall and is turned, so both sheets measure 28.8 x 43.2 points.
  ASSERT_EQ(lib.print(object, {page("tall.tif", tall), wide}, 1, 0, "chart"), PRESSEL_OK);
  const std::vector<QSizeF> sheets = pdfSheets(pdf);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_NEAR(sheets[0].width(), 0.4 * 72, 1.0);
  EXPECT_NEAR(sheets[0].height(), 0.6 * 72, 1.0);
  EXPECT_NEAR(sheets[1].width(), 0.4 * 72, 1.0);
  EXPECT_NEAR(sheets[1].height(), 0.6 * 72, 1.0);
}

TEST_F(PresselTest, EveryPrintIsLaidOnTheVirtualPressAsItsFilesWere) {
  const std::string a = page("a.tif", cmykPage(20, 100)), b = page("b.tif", cmykPage(30, 150));
  ASSERT_EQ(lib.print(object, {a, b}), PRESSEL_OK);
  QStringList prints = pressPrints();
  ASSERT_EQ(prints.size(), 1);
  const QStringList pages = printPages(prints.front());
  ASSERT_EQ(pages, QStringList({"page-001.tif", "page-002.tif"}));
  // The press gets the file itself, byte for byte, not the picture as it was turned or converted
  // for the printer.
  EXPECT_TRUE(sameBytes(pressFolder() + "/" + prints.front() + "/page-001.tif", QString::fromStdString(a)));
  EXPECT_TRUE(sameBytes(pressFolder() + "/" + prints.front() + "/page-002.tif", QString::fromStdString(b)));

  // The caller deletes its files right away; the next print sorts newest.
  QFile::remove(QString::fromStdString(a));
  ASSERT_EQ(lib.print(object, {b}), PRESSEL_OK);
  prints = pressPrints();
  ASSERT_EQ(prints.size(), 2);
  EXPECT_EQ(printPages(prints.front()), QStringList({"page-001.tif"}));
  // The older print still holds both pages although a.tif is gone, so the press keeps copies of
  // its own and does not lean on the caller's files.
  EXPECT_EQ(printPages(prints.back()).size(), 2);
  // Nothing half written is left beside them.
  EXPECT_TRUE(QDir(pressFolder()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size() == 2);
}

TEST_F(PresselTest, ThePressKeepsTheTenNewestPrints) {
  const std::string a = page("a.tif", cmykPage(10, 100));
  QStringList first;
  // Twelve prints are two more than the press keeps. They may fall within one millisecond; the
  // counter at the end of the name then keeps them in order, so the very first is among those
  // removed.
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(lib.print(object, {a}), PRESSEL_OK);
    if (i == 0) first = pressPrints();
  }
  const QStringList prints = pressPrints();
  EXPECT_EQ(prints.size(), 10);
  EXPECT_FALSE(prints.contains(first.front()));
}

TEST_F(PresselTest, BadInputPrintsNothingAndSaysWhy) {
  const std::string good = page("good.tif", cmykPage(20, 100));
  const std::string text = folder + "/text.tif";
  vdt::test::writeFile(QString::fromStdString(text), "not a picture");
  const std::string grey = folder + "/grey.tif";
  {
    TIFF* t = TIFFOpen(grey.c_str(), "w");
    ASSERT_NE(t, nullptr);
    // One sample per pixel makes a sound TIFF of a kind the printer does not take, which has to
    // give another code than a file that cannot be read.
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 8);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    std::vector<unsigned char> line(8, 128);
    for (uint32_t y = 0; y < 8; ++y) TIFFWriteScanline(t, line.data(), y, 0);
    TIFFClose(t);
  }
  // A compressed page whose strips are garbage.
  const std::string cut = page("cut.tif", cmykPage(20, 100));
  {
    QFile f(QString::fromStdString(cut));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The first 16 bytes, with the TIFF header, and the last 300, where libtiff put the directory
    // on closing, stay as they were. The page can still be opened, and the damage shows when its
    // strips are decoded.
    for (int i = 16; i < bytes.size() - 300; ++i) bytes[i] = static_cast<char>(0xff);
    // Reading the whole file left the position at its end; without going back, the changed bytes
    // would be added after the old ones.
    f.seek(0);
    f.write(bytes);
  }
  const int64_t gone = lib.create();
  ASSERT_EQ(lib.release(gone), PRESSEL_OK);
  // The NULL stands second, after a good path, so looking at the first entry alone would not find
  // it.
  const char* withNull[] = {good.c_str(), nullptr};
  const char* one[] = {good.c_str()};

  struct Case {
    const char* what;
    int64_t result;
    // Each call is stored and made later in the loop, so that the output file and the press can be
    // looked at right after it.
    std::function<int64_t()> call;
  };
  // Where a list mixes good and bad files the good one comes first. The print must still leave no
  // trace, so the whole list has to be checked before anything is written.
  const Case cases[] = {
      {"a missing file", PRESSEL_ERR_UNREADABLE_FILE, [&] { return lib.print(object, {good, folder + "/none.tif"}); }},
      {"a file that is no TIFF", PRESSEL_ERR_UNREADABLE_FILE, [&] { return lib.print(object, {text}); }},
      {"strips that cannot be decoded", PRESSEL_ERR_UNREADABLE_FILE, [&] { return lib.print(object, {cut}); }},
      {"a grey page", PRESSEL_ERR_UNSUPPORTED_FILE, [&] { return lib.print(object, {good, grey}); }},
      {"an empty list", PRESSEL_ERR_NO_FILES, [&] { return lib.print(object, {}); }},
      {"no table", PRESSEL_ERR_BAD_ARGUMENT, [&] { return lib.printTable(object, nullptr, 1, 1, 0, ""); }},
      {"a NULL path", PRESSEL_ERR_BAD_ARGUMENT, [&] { return lib.printTable(object, withNull, 2, 1, 0, ""); }},
      {"a negative count", PRESSEL_ERR_BAD_ARGUMENT, [&] { return lib.printTable(object, one, -1, 1, 0, ""); }},
      {"an unknown colour space", PRESSEL_ERR_BAD_ARGUMENT, [&] { return lib.print(object, {good}, 2, 0); }},
      {"an unknown orientation", PRESSEL_ERR_BAD_ARGUMENT, [&] { return lib.print(object, {good}, 1, 2); }},
      {"no object", PRESSEL_ERR_BAD_OBJECT, [&] { return lib.print(0, {good}); }},
      {"a deleted object", PRESSEL_ERR_BAD_OBJECT, [&] { return lib.print(gone, {good}); }},
      {"an object never made", PRESSEL_ERR_BAD_OBJECT, [&] { return lib.print(gone + 1000, {good}); }},
  };
  // The text stands in for an earlier PDF. A refused print that had so much as opened the output
  // for writing would have emptied it.
  vdt::test::writeFile(pdf, "the earlier print");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.result);
    EXPECT_EQ(vdt::test::readFile(pdf), QByteArray("the earlier print"));
    EXPECT_TRUE(pressPrints().isEmpty());
  }
  // A NULL name is no name.
  EXPECT_EQ(lib.printTable(object, one, 1, 1, 0, nullptr), PRESSEL_OK);
  // One sheet also shows that this print did replace the text left in the output file.
  EXPECT_EQ(pdfSheets(pdf).size(), 1u);
}

TEST_F(PresselTest, AnObjectIsReleasedOnceAndItsHandleNeverComesBack) {
  const int64_t a = lib.create();
  ASSERT_GT(a, 0);
  EXPECT_EQ(lib.release(a), PRESSEL_OK);
  EXPECT_EQ(lib.release(a), PRESSEL_ERR_BAD_OBJECT);
  const int64_t b = lib.create();
  EXPECT_GT(b, 0);
  // If a number were given out again, a caller still holding the old handle would reach, or
  // release, somebody else's object.
  EXPECT_NE(b, a);
  EXPECT_EQ(lib.release(b), PRESSEL_OK);
  EXPECT_EQ(lib.release(0), PRESSEL_ERR_BAD_OBJECT);
  EXPECT_EQ(lib.release(-5), PRESSEL_ERR_BAD_OBJECT);
}

TEST_F(PresselTest, WithoutAPrinterThePrintStillReachesTheVirtualPress) {
  // With no output file named, the print goes to the default printer, so the test can run only
  // where there is none.
  if (!QPrinterInfo::defaultPrinter().isNull())
    GTEST_SKIP() << "this machine has a default printer; the test would print on it";
  ::unsetenv("VDT_PRESSEL_OUTPUT");
  // The code reports the missing printer, yet the pages are on the press: a caller must not take
  // this error to mean that nothing was laid.
  EXPECT_EQ(lib.print(object, {page("a.tif", cmykPage(20, 100))}), PRESSEL_ERR_NO_PRINTER);
  ASSERT_EQ(pressPrints().size(), 1);
  // The object tells where the pages went.
  char folderName[4096] = {};
  const int64_t length = lib.pressFolder(object, folderName, sizeof folderName);
  EXPECT_EQ(QString::fromLocal8Bit(folderName), pressFolder() + "/" + pressPrints().front());
  // The length leaves out the closing zero byte.
  EXPECT_EQ(length, int64_t(std::strlen(folderName)));
}

TEST_F(PresselTest, ThePressFolderOfTheObjectsLastPrint) {
  char folderName[4096] = "untouched";
  // Before the first print the answer is length 0, and the buffer is overwritten with an empty
  // string rather than left as it was.
  EXPECT_EQ(lib.pressFolder(object, folderName, sizeof folderName), 0);
  EXPECT_STREQ(folderName, "");
  EXPECT_EQ(lib.pressFolder(0, folderName, sizeof folderName), PRESSEL_ERR_BAD_OBJECT);
  const std::string a = page("a.tif", cmykPage(20, 100));
  ASSERT_EQ(lib.print(object, {a}), PRESSEL_OK);
  ASSERT_EQ(lib.print(object, {a}), PRESSEL_OK);
  const QStringList prints = pressPrints();
  ASSERT_EQ(prints.size(), 2);
  // Newest first.
  const QByteArray expected = QFile::encodeName(pressFolder() + "/" + prints.front());
  EXPECT_EQ(lib.pressFolder(object, folderName, sizeof folderName), expected.size());
  EXPECT_EQ(std::string(folderName), expected.toStdString());
  // Too small a buffer is left alone; the length says what it needs.
  char small[4] = "abc";
  // The result is the full length although nothing was copied, so a caller can tell a short buffer
  // by a length that is not below its size. It then needs that length plus one byte for the
  // closing zero.
  EXPECT_EQ(lib.pressFolder(object, small, sizeof small), expected.size());
  EXPECT_STREQ(small, "abc");
  // No buffer and size 0 is the way to ask for the length alone.
  EXPECT_EQ(lib.pressFolder(object, nullptr, 0), expected.size());
  // Another object has laid nothing.
  const int64_t other = lib.create();
  // The press is shared, but the folder of the last print belongs to the object that laid it.
  EXPECT_EQ(lib.pressFolder(other, folderName, sizeof folderName), 0);
  lib.release(other);
}

TEST_F(PresselTest, AnOutputFileThatCannotBeWrittenIsAFailedPrint) {
  const std::string missing = folder + "/no such folder/out.pdf";
  ::setenv("VDT_PRESSEL_OUTPUT", missing.c_str(), 1);
  // The parent folder does not exist. The print has to fail with its own code and must not make
  // the folder to get by.
  EXPECT_EQ(lib.print(object, {page("a.tif", cmykPage(20, 100))}), PRESSEL_ERR_PRINT_FAILED);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}

TEST_F(PresselTest, ThePageSetupDialogCanBeAcceptedOrCancelled) {
  struct Case {
    bool accept;
    int64_t result;
  };
  // The dialog opens on the object's paper.
  ASSERT_EQ(lib.paper(object, PRESSEL_PAPER_A3), PRESSEL_OK);
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    QString title;
    // Starts at a value the test does not expect, so it fails if the timer finds no page-set-up
    // dialog.
    QPageSize::PageSizeId paper = QPageSize::Custom;
    // The set-up call returns only once the dialog is closed, so the timer is started first and
    // fires inside the dialog's own event loop. Started after the call, it would come too late to
    // close anything.
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      // A cast of a null or unrelated widget gives null, so both steps are passed over when no
      // such dialog is up. A page-set-up dialog is also a QDialog and passes both.
      if (auto* s = qobject_cast<QPageSetupDialog*>(w)) paper = s->printer()->pageLayout().pageSize().id();
      if (auto* d = qobject_cast<QDialog*>(w)) {
        title = d->windowTitle();
        c.accept ? d->accept() : d->reject();
      }
    });
    EXPECT_EQ(lib.setup(object, 1, 1, "Test chart"), c.result);
    EXPECT_EQ(title, QStringLiteral("Test chart"));
    // The paper was set once before the loop, so this also shows that a cancelled dialog leaves it
    // alone.
    EXPECT_EQ(paper, QPageSize::A3);
  }
  // No timer is waiting to close a dialog here, so these arguments have to be refused before one
  // opens.
  EXPECT_EQ(lib.setup(object, 1, 7, "x"), PRESSEL_ERR_BAD_ARGUMENT);
  EXPECT_EQ(lib.setup(object, 0, 0, "x"), PRESSEL_ERR_BAD_ARGUMENT);
  EXPECT_EQ(lib.setup(0, 1, 0, "x"), PRESSEL_ERR_BAD_OBJECT);
}

// The dialog measures in the paper's own units, whatever the desktop's
// language: US papers in inches, the ISO ones in millimetres.
TEST_F(PresselTest, ThePageSetupDialogMeasuresInThePapersOwnUnits) {
  // The default locale belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  const QLocale language = QLocale();
  // One desktop measures in centimetres and the other in inches, and each paper is tried on both.
  // Units taken from the desktop would fail for A4 on one and for Letter on the other.
  for (const QLocale& desktop : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    QLocale::setDefault(desktop);
    for (const auto& [code, units] : {std::pair{int64_t(PRESSEL_PAPER_US_LETTER), QPageLayout::Inch},
                                      std::pair{int64_t(PRESSEL_PAPER_TABLOID), QPageLayout::Inch},
                                      std::pair{int64_t(PRESSEL_PAPER_A4), QPageLayout::Millimeter}}) {
      SCOPED_TRACE(desktop.name().toStdString() + " paper " + std::to_string(code));
      ASSERT_EQ(lib.paper(object, code), PRESSEL_OK);
      // Points are expected of no paper, so this start value fails the test if no dialog was seen.
      QPageLayout::Unit shown = QPageLayout::Point;
      QString unitChoice;
      QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        if (!s) return;
        shown = s->printer()->pageLayout().units();
        // What the user reads in the dialog.
        if (auto* choice = s->findChild<QComboBox*>(QStringLiteral("unitCombo"))) unitChoice = choice->currentText();
        s->reject();
      });
      EXPECT_EQ(lib.setup(object, 1, 0, "Test chart"), 0);
      EXPECT_EQ(shown, units);
      EXPECT_TRUE(unitChoice.startsWith(units == QPageLayout::Inch ? "Inches" : "Millimeters")) << unitChoice.toStdString();
    }
  }
  QLocale::setDefault(language);
}

TEST(PresselExports, TheLibraryExportsExactlyItsSixFunctions) {
  QProcess nm;
  // Lists just the symbols the library itself defines in its dynamic table, which are the ones a
  // program can look up by name.
  nm.start("nm", {"-D", "--defined-only", VDT_FRAMEWORKS_DIR "/libPressel.so"});
  ASSERT_TRUE(nm.waitForFinished(30000));
  ASSERT_EQ(nm.exitCode(), 0);
  QStringList functions;
  for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    // A line reads address, type, name. The empty piece after the last line break has fewer
    // fields, and testing the count first keeps f[1] within the list. T is code, W a weak symbol
    // and i an indirect function.
    if (f.size() == 3 && (f[1] == "T" || f[1] == "W" || f[1] == "i")) functions << QString::fromLatin1(f[2]);
  }
  // The comparison is by position, so the expected names must be kept in alphabetical order too.
  functions.sort();
  EXPECT_EQ(functions, QStringList({"PIPresselCreate", "PIPresselDelete", "PIPresselGetPressFolder", "PIPresselPrint",
                                    "PIPresselRunPageSetupDialog", "PIPresselSetPaperSize"}));
}
