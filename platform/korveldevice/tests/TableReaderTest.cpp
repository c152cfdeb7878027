// The scanning table and the chart reader, and pages from TIFF files.
#include <tiffio.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "KvTestSupport.h"

using namespace kvtest;

namespace {

// Three rows of five patches; each patch a different tint of cyan and yellow.
std::vector<double> makePage(int rows, int columns) {
  // The page is flat and row-major, four doubles per patch in the order cyan, magenta, yellow,
  // black. The patch at row 2, column 4 gets cyan 0.8 and yellow 0.6, and patch 0 is bare paper.
  // Inks stay within 0 to 1 for up to six columns and four rows.
  std::vector<double> v;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      v.insert(v.end(), {0.2 * c, 0.0, 0.3 * r, 0.0});
    }
  return v;
}

// Computes the Lab a reading should come close to from the page's own inks. The columns argument
// must be the width the page was built with: for five columns, row 2, column 4 is patch 14, so its
// inks start at element 56. Conditions 0, 1 and 2 are compared with "M0", "M1" and "M2" readings.
std::vector<double> expectedLab(const std::vector<double>& page, int columns, int row, int column, int condition) {
  double lab[3];
  KvSimulatorPrintLab(&page[4 * (row * columns + column)], condition, lab);
  return {lab[0], lab[1], lab[2]};
}

class Table : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    page = makePage(3, 5);
    KvSimulatorAddPage(3, 5, page.data());
    // Index 0 is the page added just above, so the page has to be added before it is laid on the
    // table.
    KvSimulatorSetTablePage(0);
  }
  void TearDown() override {
    // The recorder is stopped while the fixture is still whole, ahead of the base class's own
    // clean-up and of the destruction of rec.
    rec.stop("Qe Tarvo");
    KvTest::TearDown();
  }
  // Teaches a corner as the user does: head over the patch, instrument button.
  Answer teach(int row, int column) {
    // The position comes from the simulator, so the tests hold no copy of the table's geometry.
    double x, y;
    KvSimulatorTablePatchPosition(row, column, &x, &y);
    KvSimulatorMoveTableHead(x, y);
    // No command is sent here: the reading started from the button also arrives as a "Measure"
    // answer, which is why the result is looked up under that name.
    KvSimulatorTriggerReading("Qe Tarvo");
    run();
    // The last answer is the one just triggered only because run() has delivered it first. There
    // must be at least one, since back() on an empty list is undefined.
    return rec.to("Measure").back();
  }
  // Takes the head position from the first spectral entry of the first patch. The values stay
  // text, exactly as reported, and go back unchanged as the corner arguments of a row scan. An
  // answer without patches throws at at(0).
  std::vector<std::string> corner(const Answer& a) {
    for (const Colour& c : a.patches.at(0).colours)
      if (c.space == "Spectral") return {c.x, c.y};
    // With no spectral entry the result is empty, which callers can tell by checking for a size of
    // 2.
    return {};
  }
  std::vector<double> page;
  Recorder rec;
};

TEST_F(Table, SetUpCalibrationCornersAndRowScans) {
  KvSimulatorAttach("Qe Tarvo");
  rec.listen("Qe Tarvo");
  run();
  Str serialKey("ZaDavSerialNumber");
  // A serial number is there because a handheld is mounted; the test with the empty table expects
  // an empty text for the same key.
  EXPECT_NE(text(KvDeviceGetAttributeForKeyAsString(device("Qe Tarvo"), serialKey)), "");

  // The list alternates keys and values. The note has no effect on the mode checked here; it comes
  // back in the answer, so a caller can tell which of its requests was answered.
  command("Qe Tarvo", "SetMode", {"Mode", "SingleReflectance", "note", "Starting"});
  run();
  ASSERT_EQ(rec.to("SetMode").size(), 1u);
  EXPECT_EQ(rec.to("SetMode")[0].note, "Starting");
  EXPECT_EQ(rec.to("SetMode")[0].code, 0);

  KvDeviceSendCalibrateCommand(device("Qe Tarvo"));
  run();
  // One calibrate command gives two answers, "BeginCalibrate" and then the result under
  // "Calibrate".
  EXPECT_EQ(rec.to("BeginCalibrate").size(), 1u);
  EXPECT_EQ(rec.to("Calibrate").at(0).code, 0);

  // Three corners place the grid: top left to bottom left spans the rows, bottom left to bottom
  // right spans the columns. The declarators are initialised from left to right, so the bottom
  // right corner is taught last, and the check below on the latest answer relies on that.
  auto tl = corner(teach(0, 0)), bl = corner(teach(2, 0)), br = corner(teach(2, 4));
  ASSERT_EQ(tl.size(), 2u);
  // Positions are reported as text with two decimals, so these are string comparisons.
  EXPECT_EQ(tl[0], "25.00");
  EXPECT_EQ(tl[1], "30.00");
  EXPECT_LT(distance(rec.to("Measure").back().patches[0].lab("M0"), expectedLab(page, 5, 2, 4, 0)), 1.0);

  // Corners were taught one patch at a time; the table has to be in a scanning mode before whole
  // rows are asked for.
  command("Qe Tarvo", "SetMode", {"Mode", "ScanningReflectance", "note", "Measuring"});
  run();
  EXPECT_EQ(rec.to("SetMode").back().note, "Measuring");

  for (int row = 0; row < 3; ++row) {
    // The same three corners go with each request and only "RowToScan" changes, counted from 0.
    command("Qe Tarvo", "Measure",
            {"TopLeftX", tl[0], "TopLeftY", tl[1], "BotLeftX", bl[0], "BotLeftY", bl[1], "BotRightX", br[0],
             "BotRightY", br[1], "Rows", "3", "Columns", "5", "RowToScan", std::to_string(row)});
    run();
    Answer a = rec.to("Measure").back();
    // These two checks end the test on failure, because the loop below indexes five patches
    // without a bounds check.
    ASSERT_EQ(a.code, 0) << row;
    ASSERT_EQ(a.patches.size(), 5u);
    for (int c = 0; c < 5; ++c) {
      EXPECT_LT(distance(a.patches[c].lab("M0"), expectedLab(page, 5, row, c, 0)), 1.0) << row << "," << c;
      EXPECT_EQ(a.patches[c].colours.size(), 2u);  // one condition: the table reads with UV
    }
    expectFrameworkConditionTexts(a);
    // Row and column come back as text counted from 0, so the last of five patches is column "4".
    EXPECT_EQ(a.patches[4].colours[1].row, std::to_string(row));
    EXPECT_EQ(a.patches[4].colours[1].column, "4");
  }

  // Corners taught wrongly put the head over the wrong patches.
  command("Qe Tarvo", "Measure",
          {"TopLeftX", bl[0], "TopLeftY", bl[1], "BotLeftX", bl[0], "BotLeftY", bl[1], "BotRightX", br[0],
           "BotRightY", br[1], "Rows", "3", "Columns", "5", "RowToScan", "0"});
  run();
  // With the top left corner given as the bottom left one, both row ends coincide and row 0 is
  // read at row 2. The request still gives a reading, but of yellow 0.6 where the page has none in
  // row 0, hence a distance well beyond the 1.0 allowed elsewhere.
  EXPECT_GT(distance(rec.to("Measure").back().patches[0].lab("M0"), expectedLab(page, 5, 0, 0, 0)), 3.0);

  // A scan without corner positions is refused with no measurement set, and the command queued
  // behind it is still carried out.
  command("Qe Tarvo", "Measure", {"Rows", "3", "Columns", "5", "RowToScan", "0"});
  command("Qe Tarvo", "GoHome", {"note", "SetToHomePosition"});
  run();
  EXPECT_EQ(rec.to("Measure").back().code, KV_RESULT_BAD_ARGUMENT);
  EXPECT_FALSE(rec.to("Measure").back().hasSet);
  EXPECT_EQ(rec.to("GoHome").at(0).code, 0);
  EXPECT_EQ(rec.to("GoHome").at(0).note, "SetToHomePosition");
}

// Cancel while a row is under way: the head stops part-way, the row's
// "Measure" answers as cancelled with no reading of any patch, before the
// cancel's own answer; the table's next row is the row stopped, read whole.
TEST_F(Table, CancelStopsTheRowUnderWayAndTheTableReadsItAgainWhole) {
  KvSimulatorAttach("Qe Tarvo");
  rec.listen("Qe Tarvo");
  KvDeviceSendCalibrateCommand(device("Qe Tarvo"));
  run();
  auto tl = corner(teach(0, 0)), bl = corner(teach(2, 0)), br = corner(teach(2, 4));
  ASSERT_EQ(br.size(), 2u);
  command("Qe Tarvo", "SetMode", {"Mode", "ScanningReflectance"});
  run();
  // Without "RowToScan" the table reads its own next row, as the pages ask.
  const std::vector<std::string> grid = {"TopLeftX", tl[0],  "TopLeftY", tl[1],  "BotLeftX", bl[0], "BotLeftY", bl[1],
                                         "BotRightX", br[0], "BotRightY", br[1], "Rows",     "3",   "Columns",  "5"};
  // This first scan reads row 0 and moves the table's own row counter on, so the request to be
  // cancelled is for row 1.
  command("Qe Tarvo", "Measure", grid);
  run();
  ASSERT_EQ(rec.to("Measure").back().code, 0);
  ASSERT_EQ(rec.to("Measure").back().patches.at(0).colours.at(1).row, "0");

  // The count so far includes the answers from teaching the corners, so later checks are made
  // relative to it.
  const size_t before = rec.to("Measure").size();
  // Clearing leaves just the entries of the cancelled scan, whose order is compared below.
  rec.sequence.clear();
  // Both commands are sent before run(), so the cancel arrives while the row is still under way. A
  // run() between them would let the row finish first.
  command("Qe Tarvo", "Measure", grid);
  command("Qe Tarvo", "CancelMeasure");
  run();
  ASSERT_EQ(rec.to("Measure").size(), before + 1);  // answered once, as cancelled
  const Answer stopped = rec.to("Measure").back();
  EXPECT_EQ(stopped.code, KV_RESULT_CANCELLED);
  EXPECT_FALSE(stopped.hasSet);
  EXPECT_TRUE(stopped.patches.empty());
  EXPECT_EQ(rec.to("CancelMeasure").at(0).code, 0);
  std::vector<std::string> answered;
  // The sequence can hold other entries too; rfind with position 0 matches only at the start, so
  // this is a prefix test.
  for (const std::string& s : rec.sequence)
    if (s.rfind("answer ", 0) == 0) answered.push_back(s);
  EXPECT_EQ(answered, (std::vector<std::string>{"answer Measure", "answer CancelMeasure"}));

  command("Qe Tarvo", "Measure", grid);
  run();
  const Answer again = rec.to("Measure").back();
  ASSERT_EQ(again.code, 0);
  ASSERT_EQ(again.patches.size(), 5u);
  for (int c = 0; c < 5; ++c) {
    // Row "1" shows that the cancelled scan did not advance the row counter; otherwise this would
    // be row "2".
    EXPECT_EQ(again.patches[c].colours.at(1).row, "1") << c;
    EXPECT_EQ(again.patches[c].colours.at(1).column, std::to_string(c));
    EXPECT_LT(distance(again.patches[c].lab("M0"), expectedLab(page, 5, 1, c, 0)), 1.0) << c;
  }

  // Between rows nothing is under way: the cancel alone is answered.
  command("Qe Tarvo", "CancelMeasure");
  run();
  // The two extra answers are the stopped row and its repeat, so this cancel has added none.
  EXPECT_EQ(rec.to("Measure").size(), before + 2);
  EXPECT_EQ(rec.to("CancelMeasure").back().code, 0);
}

TEST_F(Table, WithoutAMountedHandheldNothingWorks) {
  // The name attached selects the simulated model, while the device is addressed as "Qe Tarvo" in
  // both cases.
  KvSimulatorAttach("Qe Tarvo Empty");
  rec.listen("Qe Tarvo");
  Str serialKey("ZaDavSerialNumber");
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Tarvo"), serialKey)), "");
  command("Qe Tarvo", "SetMode", {"Mode", "ScanningReflectance", "note", "Release"});
  KvSimulatorTriggerReading("Qe Tarvo");
  run();
  // A failed mode change still returns the caller's note.
  EXPECT_EQ(rec.to("SetMode").at(0).code, KV_RESULT_MODE_CHANGE_FAILED);
  EXPECT_EQ(rec.to("SetMode").at(0).note, "Release");
  // Pressing the button without a handheld gives a "Measure" answer with an error code rather than
  // silence.
  EXPECT_NE(rec.to("Measure").at(0).code, 0);
}

// Unlike the table fixture this one adds no page, so tests that compare colours add their own
// before inserting a chart.
class Reader : public KvTest {
 protected:
  void TearDown() override {
    rec.stop("Qe Sorta");
    KvTest::TearDown();
  }
  Recorder rec;
};

TEST_F(Reader, PrescanMeasuresThePageWhoseBarcodeItSees) {
  auto p0 = makePage(2, 3), p1 = makePage(2, 3);
  // Element i + 1 is the magenta of each patch. The two pages are otherwise equal, so this ink
  // alone shows which one was read.
  for (size_t i = 0; i < p1.size(); i += 4) p1[i + 1] = 0.6;  // page 2 carries magenta
  KvSimulatorAddPage(2, 3, p0.data());
  KvSimulatorAddPage(2, 3, p1.data());
  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  run();
  // Events from attaching are dropped, so that inserting the chart can be checked to raise exactly
  // one.
  rec.events.clear();

  command("Qe Sorta", "Prescan");
  run();
  // Without a chart the prescan is answered with its own code, distinct from a failed reading.
  EXPECT_EQ(rec.to("Prescan").at(0).code, KV_RESULT_NO_CHART);

  // Pages are numbered from 0 in the order added, so this is the one with magenta.
  KvSimulatorInsertChart(1);
  run();
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].event, KV_EVENT_DEVICE_CHANGED);
  Str chartIn("ChartInDevice"), rows("NumberOfRows"), columns("NumberOfColumns"), barcode("BarcodeText");
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), chartIn)), "YES");

  command("Qe Sorta", "Prescan");
  run();
  EXPECT_EQ(rec.to("Prescan").back().code, 0);
  // The grid size is read after the prescan, which finds the page by its barcode; the caller never
  // states the rows and columns.
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), rows)), "2");
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), columns)), "3");
  // The barcode text starts with the page number counted from 1, so page index 1 gives "2 ".
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), barcode)).substr(0, 2), "2 ");

  command("Qe Sorta", "Measure");
  run();
  Answer a = rec.to("Measure").at(0);
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(a.patches.size(), 6u);
  // Each condition contributes two colour entries, so three conditions make 3 x 2 = 6.
  EXPECT_EQ(a.patches[5].colours.size(), 6u);  // M0, M1 and M2 on the second generation
  expectFrameworkConditionTexts(a);
  for (int i = 0; i < 6; ++i) {
    // Patches arrive row by row: with three columns, patch 5 is row 1, column 2.
    EXPECT_LT(distance(a.patches[i].lab("M1"), expectedLab(p1, 3, i / 3, i % 3, 1)), 1.0) << i;
    EXPECT_EQ(a.patches[i].colours[1].row, std::to_string(i / 3));
    EXPECT_EQ(a.patches[i].colours[1].column, std::to_string(i % 3));
  }
  // The page has gone through.
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), chartIn)), "NO");
}

// In dual scan the page passes through once per condition the reader
// offers, and each pass is delivered whole: M0, M1 and M2 on the second
// generation, M0 and M2 on the first.
TEST_F(Reader, ADualScanDeliversThePageOncePerPass) {
  // The passes are listed in the order they must be delivered.
  struct Case {
    const char* model;
    std::vector<std::string> passes;
  };
  for (const Case& c : {Case{"Qe Sorta 2", {"M0", "M1", "M2"}}, Case{"Qe Sorta", {"M0", "M2"}}}) {
    SCOPED_TRACE(c.model);
    auto p0 = makePage(2, 3);
    KvSimulatorAddPage(2, 3, p0.data());
    KvSimulatorAttach(c.model);
    rec.listen("Qe Sorta");
    command("Qe Sorta", "SetMode", {"Mode", "ScanningReflectanceDual"});
    KvSimulatorInsertChart(0);
    run();
    ASSERT_EQ(rec.to("SetMode").at(0).code, 0);
    command("Qe Sorta", "Measure");
    run();
    const auto answers = rec.to("Measure");
    // A single "Measure" command is answered once per pass, so here three times and then twice.
    // The sizes must agree before passes is indexed by the answer number.
    ASSERT_EQ(answers.size(), c.passes.size());
    for (size_t pass = 0; pass < answers.size(); ++pass) {
      ASSERT_EQ(answers[pass].code, 0);
      ASSERT_EQ(answers[pass].patches.size(), 6u);
      for (const auto& patch : answers[pass].patches) {
        ASSERT_FALSE(patch.colours.empty());
        EXPECT_EQ(patch.colours[0].illumination, c.passes[pass]) << pass;
      }
    }
    // Each model needs a fresh start: without the new recorder, the lookups at index 0 would find
    // the first model's answers in the second turn. Listening ends before the recorder is
    // replaced.
    rec.stop("Qe Sorta");
    rec = Recorder{};
    KvSimulatorReset();
  }
}

TEST_F(Reader, CancelStopsThePageUnderWay) {
  KvSimulatorAttach("Qe Sorta 2 XL");
  rec.listen("Qe Sorta");
  KvSimulatorInsertChart(0);
  command("Qe Sorta", "Measure");
  // Sent before run(), so that the page is still being read when the cancel arrives.
  command("Qe Sorta", "CancelMeasure");
  run();
  EXPECT_EQ(rec.to("CancelMeasure").at(0).code, 0);
  EXPECT_EQ(rec.to("Measure").at(0).code, KV_RESULT_CANCELLED);
  EXPECT_FALSE(rec.to("Measure").at(0).hasSet);
  KvSimulatorInsertChart(0);
  // The failure is scripted for the next reading, so it has to be set before "Measure" is sent. It
  // must be reported as failed, not as cancelled like the one before.
  KvSimulatorScriptNextReading("Qe Sorta", KV_SIM_READ_FAIL, 0);
  command("Qe Sorta", "Measure");
  run();
  EXPECT_EQ(rec.to("Measure").back().code, KV_RESULT_FAILED);
}

TEST_F(Reader, TheFirstGenerationReadsTheConditionItsFilterGives) {
  KvSimulatorAttach("Qe Sorta");
  rec.listen("Qe Sorta");
  Str key("IlluminationMode"), on("1"), bad("7");
  // The unsupported value goes first: it is refused, and the valid one after it still takes
  // effect. The answers keep the order of sending.
  KvDeviceSendSetAttributeCommand(device("Qe Sorta"), key, bad);
  KvDeviceSendSetAttributeCommand(device("Qe Sorta"), key, on);
  KvSimulatorInsertChart(0);
  command("Qe Sorta", "Measure");
  run();
  EXPECT_EQ(rec.to("SetAttribute").at(0).code, KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(rec.to("SetAttribute").at(1).code, 0);
  Answer a = rec.to("Measure").at(0);
  ASSERT_FALSE(a.patches.empty());
  // Two entries mean a single condition, and with the attribute set to "1" that condition is M2.
  ASSERT_EQ(a.patches[0].colours.size(), 2u);
  EXPECT_EQ(a.patches[0].colours[0].illumination, "M2");
}

TEST_F(Reader, ReadsAChartPageSavedAsACmykTiff) {
  // Two rows of three patches of 20 x 20 pixels, 8 bits per ink.
  std::string path = std::string(std::getenv("HOME")) + "/page.tif";
  // Three patches of 20 pixels across and two down.
  const int w = 60, h = 40;
  // Patches in reading order, each as cyan, magenta, yellow and black from 0 to 1.
  double inks[6][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0.5, 0.4, 0.4, 0}};
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The strip is as high as the image, so the whole page is one strip.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, h);
  std::vector<unsigned char> line(w * 4);
  for (int y = 0; y < h; ++y) {
    // Dividing by 20 gives the patch: pixel (45, 25) is row 1, column 2, so patch 5. Its cyan of
    // 0.5 becomes 127.5 and is rounded to 128.
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 4; ++k) line[x * 4 + k] = static_cast<unsigned char>(std::lround(inks[(y / 20) * 3 + x / 20][k] * 255));
    TIFFWriteScanline(t, line.data(), y, 0);
  }
  // Closing writes out the directory, so it has to happen before the simulator opens the file.
  TIFFClose(t);

  // A file that cannot be opened gives -1 and uses up no index, so the next page still becomes
  // page 0.
  EXPECT_EQ(KvSimulatorAddTIFFPage("/nonexistent.tif", 2, 3, 0, 0, 0, 0), -1);
  ASSERT_EQ(KvSimulatorAddTIFFPage(path.c_str(), 2, 3, 0, 0, 0, 0), 0);
  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  KvSimulatorInsertChart(0);
  command("Qe Sorta", "Measure");
  run();
  Answer a = rec.to("Measure").at(0);
  ASSERT_EQ(a.patches.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    double lab[3];
    KvSimulatorPrintLab(inks[i], 2, lab);
    // The tolerance leaves room for the rounding to 8 bits, such as 128/255 for an ink of 0.5.
    EXPECT_LT(distance(a.patches[i].lab("M2"), {lab[0], lab[1], lab[2]}), 1.0) << i;
  }
}

// Pages as image programs and the chart generator write them: compressed
// strips of a few rows, tiles, one plane per ink, 16 bits, and RGB pages,
// which are separated into CMYK (black from the darkest channel).
struct TiffLayout {
  const char* what;
  bool rgb;
  uint16_t compression;
  uint32_t rowsPerStrip;  // 0: tiled 16 x 16
  uint16_t planar;
  uint16_t bits;
  // 0 leaves the predictor tag unset.
  uint16_t predictor;
};

// Writes six patches of 20 x 20 pixels in the given layout and returns false if the file cannot be
// opened or a write fails. The inks must hold six patches, and the image may be at most 60 x 40,
// since larger coordinates would index the wrong patch or run past the array.
bool writePage(const std::string& path, const TiffLayout& f, const double (*inks)[4], int w, int h) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (!t) return false;
  const uint16_t spp = f.rgb ? 3 : 4;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, spp);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, f.bits);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, f.rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_SEPARATED);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, f.planar);
  // The compression must be set before the predictor, because libtiff knows the predictor tag only
  // once a codec that supports it has been chosen.
  TIFFSetField(t, TIFFTAG_COMPRESSION, f.compression);
  if (f.predictor) TIFFSetField(t, TIFFTAG_PREDICTOR, f.predictor);
  if (f.rowsPerStrip) {
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, f.rowsPerStrip);
  } else {
    TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
  }
  const double top = f.bits == 8 ? 255 : 65535;
  // Sample s of pixel (x, y).
  auto value = [&](int x, int y, int s) -> uint32_t {
    // For RGB, inks 0.5, 0.4, 0 and black 0.2 give 0.3, 0.4 and 0.8. Going back, the brightest
    // channel gives black 1 - 0.8 = 0.2, and the rest follows as 0.5, 0.4 and 0. The lower bound
    // of 0 keeps a negative value from wrapping in the unsigned cast.
    const double* ink = inks[(y / 20) * 3 + x / 20];
    // RGB: what the separation takes back to these inks (black beneath).
    const double v = f.rgb ? std::max(0.0, 1 - ink[s] - ink[3]) : ink[s];
    return static_cast<uint32_t>(std::lround(v * top));
  };
  // Separate planes hold one sample per pixel each, so CMYK takes four passes and RGB three;
  // interleaved data takes one pass with all samples together.
  const int planes = f.planar == PLANARCONFIG_SEPARATE ? spp : 1;
  const int perPixel = f.planar == PLANARCONFIG_SEPARATE ? 1 : spp;
  const int bytes = f.bits / 8;
  // Fills a block of the image whose top left pixel is (x0, y0). A negative plane means
  // interleaved samples; otherwise the block holds just that plane's sample.
  auto fill = [&](std::vector<unsigned char>& buf, int x0, int y0, int cols, int rows, int plane) {
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x)
        for (int s = 0; s < perPixel; ++s) {
          // Tiles reach past the image: at 60 x 40 the last column covers x 48 to 63 and the last
          // row y 32 to 47. The excess is zero, which also keeps value() from looking up a patch
          // that does not exist.
          const uint32_t v = (x0 + x < w && y0 + y < h) ? value(x0 + x, y0 + y, plane < 0 ? s : plane) : 0;
          const size_t at = (static_cast<size_t>(y) * cols * perPixel + static_cast<size_t>(x) * perPixel + s) * bytes;
          if (bytes == 1) {
            buf[at] = static_cast<unsigned char>(v);
          } else {
            // libtiff takes 16-bit samples in the machine's byte order, so the value is copied as
            // it lies in memory; memcpy avoids writing through a misaligned pointer.
            const uint16_t v16 = static_cast<uint16_t>(v);
            std::memcpy(&buf[at], &v16, 2);
          }
        }
  };
  bool ok = true;
  if (f.rowsPerStrip) {
    std::vector<unsigned char> line(static_cast<size_t>(w) * perPixel * bytes);
    // The plane is the outer loop, so the rows of each compressed strip are written one after
    // another. The first failed write ends both loops.
    for (int p = 0; p < planes && ok; ++p)
      for (int y = 0; y < h && ok; ++y) {
        fill(line, 0, y, w, 1, planes > 1 ? p : -1);
        ok = TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(p)) >= 0;
      }
  } else {
    // A whole tile is always passed, even at the edges: 1024 bytes for interleaved 8-bit CMYK, 512
    // for one 16-bit plane.
    std::vector<unsigned char> tile(16 * 16 * static_cast<size_t>(perPixel) * bytes);
    for (int p = 0; p < planes && ok; ++p)
      for (int y = 0; y < h && ok; y += 16)
        for (int x = 0; x < w && ok; x += 16) {
          fill(tile, x, y, 16, 16, planes > 1 ? p : -1);
          ok = TIFFWriteTile(t, tile.data(), static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0,
                             static_cast<uint16_t>(p)) >= 0;
        }
  }
  // Reached after a failed write too, so the handle is released either way.
  TIFFClose(t);
  return ok;
}

TEST_F(Reader, ReadsTiffPagesHoweverTheyAreOrganised) {
  // Two rows of three patches of 20 x 20 pixels; the RGB pages can carry
  // them exactly (no patch holds all three of cyan, magenta and yellow).
  const double inks[6][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0.5, 0.4, 0, 0.2}};
  // Strip heights of 16, 3, 7 and 5 rows do not divide the image evenly into patches: with 16 the
  // strips are 16, 16 and 8 rows, and the second one crosses the patch edge at row 20.
  const TiffLayout layouts[] = {
      {"CMYK, LZW, 16 rows per strip", false, COMPRESSION_LZW, 16, PLANARCONFIG_CONTIG, 8, 0},
      {"CMYK, LZW with predictor, 3 rows per strip", false, COMPRESSION_LZW, 3, PLANARCONFIG_CONTIG, 8, 2},
      {"CMYK, Deflate, tiles", false, COMPRESSION_ADOBE_DEFLATE, 0, PLANARCONFIG_CONTIG, 8, 0},
      {"CMYK, PackBits, one plane per ink", false, COMPRESSION_PACKBITS, 7, PLANARCONFIG_SEPARATE, 8, 0},
      {"CMYK, 16 bits, tiles, one plane per ink", false, COMPRESSION_LZW, 0, PLANARCONFIG_SEPARATE, 16, 0},
      {"CMYK, uncompressed, one strip", false, COMPRESSION_NONE, 40, PLANARCONFIG_CONTIG, 8, 0},
      {"RGB, LZW, 16 rows per strip", true, COMPRESSION_LZW, 16, PLANARCONFIG_CONTIG, 8, 0},
      {"RGB, Deflate, tiles, 16 bits", true, COMPRESSION_ADOBE_DEFLATE, 0, PLANARCONFIG_CONTIG, 16, 0},
      {"RGB, one plane per channel", true, COMPRESSION_NONE, 5, PLANARCONFIG_SEPARATE, 8, 0},
  };
  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  const std::string path = std::string(std::getenv("HOME")) + "/page.tif";
  for (const TiffLayout& f : layouts) {
    SCOPED_TRACE(f.what);
    // Clearing makes the new page index 0 again, which the check on the returned index and the
    // inserted chart both rely on.
    KvSimulatorClearPages();
    ASSERT_TRUE(writePage(path, f, inks, 60, 40));
    ASSERT_EQ(KvSimulatorAddTIFFPage(path.c_str(), 2, 3, 0, 0, 0, 0), 0);
    // Dropping the earlier answers makes index 0 below the answer for this layout. The chart must
    // be inserted again as well, since a measured page has left the reader.
    rec.answers.clear();
    KvSimulatorInsertChart(0);
    command("Qe Sorta", "Measure");
    run();
    const Answer a = rec.to("Measure").at(0);
    ASSERT_EQ(a.patches.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      double lab[3];
      // The expectation comes from the original inks for RGB pages too, so it also checks their
      // separation into CMYK.
      KvSimulatorPrintLab(inks[i], 2, lab);
      EXPECT_LT(distance(a.patches[i].lab("M2"), {lab[0], lab[1], lab[2]}), 1.0) << i;
    }
  }
}

TEST_F(Reader, AnUnreadablePageIsRefusedAndNoPageTakesItsPlace) {
  const std::string home = std::getenv("HOME");
  const double inks[6][4] = {};
  // Grey pages are neither CMYK nor RGB.
  TIFF* t = TIFFOpen((home + "/grey.tif").c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 8);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  std::vector<unsigned char> line(8, 128);
  for (uint32_t y = 0; y < 8; ++y) TIFFWriteScanline(t, line.data(), y, 0);
  TIFFClose(t);
  // A compressed page cut short: its strips cannot be decoded.
  const TiffLayout lzw{"", false, COMPRESSION_LZW, 16, PLANARCONFIG_CONTIG, 8, 0};
  ASSERT_TRUE(writePage(home + "/cut.tif", lzw, inks, 60, 40));
  {
    // The block closes the file at its end, so the changed bytes are on disk before the simulator
    // reads them.
    QFile f(QString::fromStdString(home + "/cut.tif"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The strips lie between the header and the directory at the end.
    for (int i = 16; i < bytes.size() - 200; ++i) bytes[i] = static_cast<char>(0xff);
    // Reading has left the position at the end; without going back, the bytes would be appended.
    // The length stays the same, and the first 16 and last 200 bytes are unchanged, so the file
    // can still be opened and the damage shows when its strips are decoded.
    f.seek(0);
    f.write(bytes);
  }
  KvSimulatorClearPages();
  EXPECT_EQ(KvSimulatorAddTIFFPage((home + "/grey.tif").c_str(), 2, 3, 0, 0, 0, 0), -1);
  EXPECT_EQ(KvSimulatorAddTIFFPage((home + "/cut.tif").c_str(), 2, 3, 0, 0, 0, 0), -1);
  EXPECT_EQ(KvSimulatorAddTIFFPage((home + "/missing.tif").c_str(), 2, 3, 0, 0, 0, 0), -1);
  // Three refusals leave the count at 0, so none of them put a blank or partial page in the list.
  EXPECT_EQ(KvSimulatorPageCount(), 0);
}

} // namespace
