/*
 * Checks one page of a chart as a grid of shared patches: how columns are placed, how cells and
 * neighbours are looked up, and how measurements and measuring conditions are stored. Most tests
 * build a list of patches, hand it to a page and then look at the list again, which works because
 * the page holds the same patch objects. A measurement goes into the active pass of a patch, so
 * tests that switch passes must select one before they read. The simulation tests read
 * SpectralSimulate.txt from the fixture's resource folder, and some replace or remove it first.
 */
#include "ChartFixture.h"

#include "ChartSupport.h"
#include "Errors.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>

using namespace charttest;

namespace {
class PageTest : public ChartTest {};

// Ids run on from firstId, and a* is the position in the list, so no two references are alike.
QVector<kvMeasuredPatchPtr> patches(int n, int firstId = 1) {
  QVector<kvMeasuredPatchPtr> out;
  for (int i = 0; i < n; ++i)
    out << patch(firstId + i, 50, i, 0);
  return out;
}

// A page filled column by column from the list.
kvPageGrid filled(int rows, int columns, const QVector<kvMeasuredPatchPtr>& list) {
  // The last two arguments are the page index and the number of the page's first patch row.
  kvPageGrid page(rows, columns, 0, 1);
  int64_t n = 0;
  // setPatches returns where the next column starts, and that value is passed back in. On a page
  // of 2 rows the starts are 0, 2 and 4.
  for (int c = 0; c < columns; ++c)
    n = page.setPatches(list, c, n);
  return page;
}
} // namespace

TEST_F(PageTest, NewPage) {
  kvPageGrid page(3, 4, 2, 7);
  EXPECT_EQ(page.getRowCount(), 3);
  EXPECT_EQ(page.getColumnCount(), 4);
  EXPECT_EQ(page.getPageIndex(), 2);
  const auto row0 = page.getRowAtIndex(0);
  ASSERT_EQ(row0.size(), 4);
  for (const auto& cell : row0)
    EXPECT_EQ(cell, nullptr);
  // A row outside the page gives an empty list, while a row without patches gives one null per
  // column.
  EXPECT_TRUE(page.getRowAtIndex(3).isEmpty());
  EXPECT_TRUE(page.getRowAtIndex(-1).isEmpty());
  const Extensions::Dictionary props = page.getProperties();
  EXPECT_EQ(props.keys(), (QStringList{"Timestamp", "Device", "Geometry", "Illuminant", "Illumination",
                                       "IlluminationMode", "Mode", "Observer", "Profile", "Range", "UVMode", "MMode"}));
  // Starts at 1 because the first entry, the timestamp, is filled in when the page is made; the
  // other conditions exist from the start but are empty.
  for (int i = 1; i < props.count(); ++i)
    EXPECT_EQ(props.valueAt(i).toString(), "");
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$")
                  .match(props.value("Timestamp").toString())
                  .hasMatch());
}

TEST_F(PageTest, PlacingAColumn) {
  const auto list = patches(5);
  kvPageGrid page(4, 2, 0, 1);
  // The result is start plus rows, 3 + 4 = 7, even though the list ends after two patches. Cells
  // past the end of the list stay null.
  EXPECT_EQ(page.setPatches(list, 0, 3), 7);
  EXPECT_EQ(page.getPatchAtGridPosition(0, 0), list[3]);
  EXPECT_EQ(page.getPatchAtGridPosition(1, 0), list[4]);
  EXPECT_EQ(page.getPatchAtGridPosition(2, 0), nullptr);
  EXPECT_EQ(page.getPatchAtGridPosition(3, 0), nullptr);
  EXPECT_EQ(page.placedPatches().size(), 2);
  // A wrong column throws here, whereas reading a cell outside the page just gives null.
  EXPECT_THROW(page.setPatches(list, 2, 0), vdt::shell::OutOfRangeException);
  EXPECT_THROW(page.setPatches(list, -1, 0), vdt::shell::OutOfRangeException);
}

TEST_F(PageTest, WalkingAlongTheRows) {
  const auto list = patches(5, 11);  // ids 11..15 down the columns of a 2 × 3 page
  kvPageGrid page = filled(2, 3, list);
  // Row 0: 11 13 15; row 1: 12 14 (empty).
  struct Case { int64_t id; int64_t next; };
  // After the last column the walk goes on at the start of the next row, so 15 is followed by 12.
  // The cell after 14 is empty and ends the walk with -1, as does an id that isn't on the page.
  const Case cases[] = {{11, 13}, {13, 15}, {15, 12}, {12, 14}, {14, -1}, {99, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(page.GetNextPatchID(c.id), c.next) << c.id;
  kvPageGrid full = filled(2, 3, patches(6, 1));
  // On a full page the last cell, here id 6, has no successor either.
  EXPECT_EQ(full.GetNextPatchID(6), -1);
}

TEST_F(PageTest, DisplayRowNumbers) {
  kvPageGrid page(5, 2, 1, 13);
  // The row at index 1 shows the page's first number itself, so index 4 shows 13 + 3 = 16.
  EXPECT_EQ(page.getDisplayRowNumberOfRowAtIndex(1), 13);
  EXPECT_EQ(page.getDisplayRowNumberOfRowAtIndex(4), 16);
}

TEST_F(PageTest, ReadingCellsOutsideThePage) {
  kvPageGrid page = filled(2, 2, patches(4));
  struct Case { int64_t row, column; bool found; };
  const Case cases[] = {{0, 0, true}, {1, 1, true}, {-1, 0, false}, {0, -1, false}, {2, 0, false}, {0, 2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(page.getPatchAtGridPosition(c.row, c.column) != nullptr, c.found) << c.row << "," << c.column;
}

TEST_F(PageTest, StoringByPosition) {
  struct Case {
    const char* name;
    QVector<int64_t> rows, columns;
    kvPageGrid::MeasurementCodes result;
    int stored;
  };
  // Positions are checked before anything is stored: in the first case (0, 0) is valid, yet
  // nothing is written. In the second case the bad column comes first in the lists and the row
  // error still wins. In the last case (-1, 0) and the empty cell (4, 5) are passed over without
  // an error, which leaves (0, 0) and (1, 1), so 2 are stored.
  const Case cases[] = {
      {"row beyond the page", {0, 5}, {0, 0}, kvPageGrid::RowOutOfRange, 0},
      {"row checked before column", {0, 5}, {9, 0}, kvPageGrid::RowOutOfRange, 0},
      {"column beyond the page", {0, 1}, {0, 9}, kvPageGrid::ColumnMismatch, 0},
      {"nothing to store", {}, {}, kvPageGrid::Success, 0},
      {"negative index and empty cell skipped", {0, -1, 4, 1}, {0, 0, 5, 1}, kvPageGrid::Success, 2},
  };
  for (const Case& c : cases) {
    auto list = patches(29);  // 5 × 6 page, the last cell stays empty
    kvPageGrid page = filled(5, 6, list);
    QVector<KvColorRefPtr> labs;
    for (int i = 0; i < c.rows.size(); ++i)
      labs << lab(60 + i, 0, 0);
    EXPECT_EQ(page.setMeasurementsByPosition(labs, {}, c.rows, c.columns), c.result) << c.name;
    int stored = 0;
    // The bool adds 1 for each patch that holds a Lab value. The patches are counted through the
    // list because the page shares them.
    for (const auto& p : list)
      stored += p->getHasMeasuredValue("lab");
    EXPECT_EQ(stored, c.stored) << c.name;
  }
}

TEST_F(PageTest, StoringByPositionRefusesShortLists) {
  auto list = patches(4);
  kvPageGrid page = filled(2, 2, list);
  // One Lab value for two positions is refused as a whole; the first position isn't written before
  // the exception.
  EXPECT_THROW(page.setMeasurementsByPosition({lab(50, 0, 0)}, {}, {0, 1}, {0, 0}), vdt::shell::OutOfRangeException);
  for (const auto& p : list)
    EXPECT_FALSE(p->getHasMeasuredValue("lab"));
}

TEST_F(PageTest, StoringByIdOnlyOnThisPage) {
  auto list = patches(6);
  // Two pages share one list: the first takes ids 1 to 3, the second starts at list position 3 and
  // takes ids 4 to 6.
  kvPageGrid first(3, 1, 0, 1), second(3, 1, 1, 4);
  first.setPatches(list, 0, 0);
  second.setPatches(list, 0, 3);
  auto measured = lab(70, 1, 1);
  // Id 5 exists in the list but not on this page, so the call returns false and leaves the patch
  // as it was.
  EXPECT_FALSE(first.setMeasurementForPatchAtID(5, measured, QColor(1, 1, 1), nullptr));
  EXPECT_FALSE(list[4]->getHasMeasuredValue("lab"));
  EXPECT_TRUE(second.setMeasurementForPatchAtID(5, measured, QColor(1, 1, 1), nullptr));
  EXPECT_EQ(list[4]->getMeasuredValue(), measured);
  EXPECT_EQ(list[4]->getMeasurementRGB(), QColor(1, 1, 1));
}

TEST_F(PageTest, ClearingThePage) {
  auto list = patches(4);
  kvPageGrid page = filled(2, 2, list);
  // Each patch gets two passes and is left with pass 1 active.
  for (const auto& p : list) {
    p->setMeasuredValue(lab(50, 0, 0), kWhite, nullptr);
    p->setAveragingIndex(1);
    p->setMeasuredValue(lab(51, 0, 0), kWhite, nullptr);
  }
  page.setProperty("Device", "ZaDav 2");
  // Clears the active pass only: pass 0 still has its Lab value afterwards, and the page's
  // conditions survive too.
  page.clearMeasurements();
  for (const auto& p : list) {
    EXPECT_FALSE(p->getHasMeasuredValue("lab"));
    p->setAveragingIndex(0);
    EXPECT_TRUE(p->getHasMeasuredValue("lab"));
  }
  EXPECT_EQ(page.getProperties().value("Device").toString(), "ZaDav 2");
}

TEST_F(PageTest, Conditions) {
  kvPageGrid page(1, 1, 0, 1);
  // Kept to show that the timestamp set on construction can't be replaced through setProperty.
  const QString stamp = page.getProperties().value("Timestamp").toString();
  page.setProperty("Range", "380,730");
  // An empty value doesn't overwrite one already stored, so Range keeps 380,730.
  page.setProperty("Range", "");
  // Keys outside the fixed set are dropped, both here and for PaperFormat in the dictionary below.
  // Known keys match in any case: uvmode lands in UVMode.
  page.setProperty("Colour", "red");
  page.setProperty("Timestamp", "2001-01-01T00:00:00Z");
  page.setProperty("uvmode", "1");
  Extensions::Dictionary d;
  d.setValue("PaperFormat", "A4");
  d.setValue("Device", "QeSorta");
  d.setValue("MMode", 2);
  page.setProperty(d);
  const Extensions::Dictionary props = page.getProperties();
  EXPECT_EQ(props.value("Range").toString(), "380,730");
  EXPECT_EQ(props.value("UVMode").toString(), "1");
  EXPECT_EQ(props.value("Device").toString(), "QeSorta");
  EXPECT_EQ(props.value("MMode").toString(), "2");
  EXPECT_EQ(props.value("Timestamp").toString(), stamp);
  EXPECT_FALSE(props.hasKey("Colour"));
  EXPECT_FALSE(props.hasKey("PaperFormat"));
}

TEST_F(PageTest, SimulatedMeasurements) {
  auto list = patches(5);
  // The blank takes a cell of the page but no line of the simulation file, which is why the line
  // counter below advances for coloured patches only.
  list.insert(1, std::make_shared<kvMeasuredPatch>(99));  // a blank between them
  kvPageGrid page = filled(3, 2, list);
  // A page with nothing but a blank still has to receive the simulated conditions.
  kvPageGrid blankPage(1, 1, 1, 4);
  blankPage.setPatches({std::make_shared<kvMeasuredPatch>(100)}, 0, 0);
  page.FakeAllMeasurements("ZaDav 3", 1, "0");
  blankPage.FakeAllMeasurements("ZaDav 3", 1, "0");

  QFile file(resources + "/SpectralSimulate.txt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  int line = 0;
  for (const auto& p : page.placedPatches()) {
    if (p->getIsBlank()) {
      EXPECT_FALSE(p->getHasMeasuredValue("lab"));
      continue;
    }
    EXPECT_EQ(coords(p->getMeasuredValue()), coords(p->getReferenceValue()));
    // Same numbers, different object: the simulated measurement isn't the reference itself.
    EXPECT_NE(p->getMeasuredValue(), p->getReferenceValue());
    EXPECT_NEAR(p->getDelta()->DeltaE2000, 0, 1e-9);
    const QVector<double> sp = coords(p->getMeasuredSpectralValue());
    const QStringList fields = lines[line++].split(' ');
    ASSERT_EQ(sp.size(), fields.size());
    EXPECT_NEAR(sp.first(), fields.first().toDouble(), 1e-9);
  }
  for (const kvPageGrid* pg : {&page, &blankPage}) {
    const Extensions::Dictionary props = pg->getProperties();
    struct Case { const char* key; const char* value; };
    // The mode passed as 1 shows up three times, as Illumination M1, IlluminationMode 1 and MMode
    // 1; the last argument becomes UVMode.
    const Case cases[] = {{"Device", "ZaDav 3"}, {"Geometry", "45:0"},   {"Illuminant", "D50"},
                          {"Illumination", "M1"}, {"IlluminationMode", "1"}, {"Mode", "Reflectance"},
                          {"Observer", "2"},     {"Profile", "Simulation"}, {"Range", "380,730"},
                          {"UVMode", "0"},       {"MMode", "1"}};
    for (const Case& c : cases)
      EXPECT_EQ(props.value(c.key).toString(), c.value) << c.key;
  }
}

TEST_F(PageTest, SimulationLinesWithExtraBlanks) {

  // The line is split at each single blank, and an empty field counts as 0. The double blank and
  // the trailing one therefore turn two numbers into four: 0.5, 0, 0.7, 0.
  vdt::test::writeFile(resources + "/SpectralSimulate.txt", "0.5  0.7 \n");
  auto list = patches(2);
  kvPageGrid page = filled(2, 1, list);
  page.FakeAllMeasurements("x", 0, "1");
  EXPECT_EQ(coords(list[0]->getMeasuredSpectralValue()), (QVector<double>{0.5, 0, 0.7, 0}));
  // Past the end of the file its first line is read again.
  EXPECT_EQ(coords(list[1]->getMeasuredSpectralValue()), (QVector<double>{0.5, 0, 0.7, 0}));
  EXPECT_EQ(coords(list[1]->getMeasuredValue()), coords(list[1]->getReferenceValue()));
  EXPECT_EQ(page.getProperties().value("Illumination").toString(), "M0");
}

TEST_F(PageTest, AnEmptySimulationLineGivesNoSpectrum) {
  // The file starts with an empty line, which is used for the first patch and not skipped; the
  // second patch takes 0.5 0.7.
  vdt::test::writeFile(resources + "/SpectralSimulate.txt", "\n0.5 0.7\n");
  auto list = patches(2);
  kvPageGrid page = filled(2, 1, list);
  page.FakeAllMeasurements("x", 0, "1");
  // An empty line gives a single value 0, which makes no spectrum; the Lab
  // value is stored all the same.
  EXPECT_TRUE(coords(list[0]->getMeasuredSpectralValue()).isEmpty());
  EXPECT_EQ(coords(list[0]->getMeasuredValue()), coords(list[0]->getReferenceValue()));
  EXPECT_EQ(coords(list[1]->getMeasuredSpectralValue()), (QVector<double>{0.5, 0.7}));
}

TEST_F(PageTest, SimulationWithoutItsFile) {
  QFile::remove(resources + "/SpectralSimulate.txt");
  auto list = patches(2);
  kvPageGrid page = filled(2, 1, list);
  // The missing file is noticed before the conditions are written, so Device is still empty after
  // the exception.
  EXPECT_THROW(page.FakeAllMeasurements("x", 0, "1"), vdt::shell::MissingObjectException);
  EXPECT_EQ(page.getProperties().value("Device").toString(), "");
}

TEST_F(PageTest, DisplayColourOfStoredMeasurements) {
  auto list = patches(2);
  kvPageGrid page = filled(1, 2, list);
  auto grey = lab(50, 0, 0);
  // A null Lab value in the list isn't an error for the call; its patch simply gets the white
  // display colour.
  ASSERT_EQ(page.setMeasurementsByPosition({grey, nullptr}, {}, {0, 0}, {0, 1}), kvPageGrid::Success);
  // No Lab value: white.
  EXPECT_EQ(list[1]->getMeasurementRGB(), kWhite);
  EXPECT_EQ(ChartSupport::displayColour(nullptr), kWhite);
  // A colour in another space than Lab also gives white, without conversion.
  EXPECT_EQ(ChartSupport::displayColour(cmyk(0, 0, 0, 0)), kWhite);
  // L* 50 is a luminance of about 18.4 %, which sRGB encodes as about 119 in each channel.
  const QColor shown = list[0]->getMeasurementRGB();
  EXPECT_EQ(shown, ChartSupport::displayColour(grey));
#if __has_include("Lab2SRGBTransformer.h")
  // Through the Lab and sRGB profiles: a neutral mid grey.
  EXPECT_NEAR(shown.red(), 119, 3);
  EXPECT_NEAR(shown.green(), 119, 3);
  EXPECT_NEAR(shown.blue(), 119, 3);
#endif
}
