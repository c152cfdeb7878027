// Pages that name their own patch grid, and the prints on the virtual press:
// the newest one lies on the instruments.
#include <tiffio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "KvTestSupport.h"
#include "PressPrintSupport.h"

using namespace kvtest;

class VirtualPress : public KvTest {
 protected:
  void TearDown() override {
    rec.stop("Qe Sorta");
    KvTest::TearDown();
  }
  // The reader's M2 Lab of every patch of page `page`, in reading order.
  std::vector<std::vector<double>> measure(int64_t page) {
    rec.answers.clear();
    KvSimulatorInsertChart(page);
    command("Qe Sorta", "Measure");
    run();
    std::vector<std::vector<double>> out;
    const auto answers = rec.to("Measure");
    if (answers.empty()) return out;
    for (const Patch& p : answers.front().patches) out.push_back(p.lab("M2"));
    return out;
  }
  // Whether page `page` on the reader reads as the page's inks (column by
  // column, each column from the top, as the reader reports).
  void expectPage(int64_t page, const GridPage& g) {
    const auto read = measure(page);
    ASSERT_EQ(read.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      double lab[3];
      KvSimulatorPrintLab(g.inks[i].data(), 2, lab);
      bool found = false;
      for (const auto& r : read) found = found || distance(r, {lab[0], lab[1], lab[2]}) < 1.0;
      EXPECT_TRUE(found) << "patch " << i;
    }
  }
  Recorder rec;
};

TEST_F(VirtualPress, APageNamesItsOwnPatchGrid) {
  const std::string home = std::getenv("HOME");
  GridPage good = tints(0.2);
  ASSERT_TRUE(writeGridPage(home + "/good.tif", good));
  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  ASSERT_EQ(KvSimulatorAddTIFFPage((home + "/good.tif").c_str(), 0, 0, 0, 0, 0, 0), 0);
  const auto read = measure(0);
  ASSERT_EQ(read.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    double lab[3];
    KvSimulatorPrintLab(good.inks[i].data(), 2, lab);
    EXPECT_LT(distance(read[i], {lab[0], lab[1], lab[2]}), 1.0) << i;
  }

  struct Bad {
    const char* what;
    std::string description;
    bool resolution;
  };
  const Bad bad[] = {
      {"no description", "", true},
      {"another description", "Scanned with care", true},
      {"a number that is none", "patch-grid/1 rows=two columns=3 left=0.5 top=0.4 cell-width=0.3 cell-height=0.3", true},
      {"a value missing", "patch-grid/1 rows=2 columns=3 left=0.5 top=0.4 cell-width=0.3", true},
      {"no rows", "patch-grid/1 rows=0 columns=3 left=0.5 top=0.4 cell-width=0.3 cell-height=0.3", true},
      {"a grid off the page", "patch-grid/1 rows=2 columns=30 left=0.5 top=0.4 cell-width=0.3 cell-height=0.3", true},
      {"no resolution to place it by", good.description, false},
      {"a gap as wide as its cell", good.description + " column-gap=0.3", true},
      {"a gap less than none", good.description + " column-gap=-0.01", true},
      {"a grid off the page by more than its last gap",
       "patch-grid/1 rows=2 columns=3 left=1.0 top=0.4 cell-width=0.35 cell-height=0.3 column-gap=0.03", true},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    GridPage g = good;
    g.description = b.description;
    g.resolution = b.resolution;
    ASSERT_TRUE(writeGridPage(home + "/bad.tif", g));
    EXPECT_EQ(KvSimulatorAddTIFFPage((home + "/bad.tif").c_str(), 0, 0, 0, 0, 0, 0), -1);
  }
  EXPECT_EQ(KvSimulatorPageCount(), 1);

  // A chart whose last column's gap passes the page's edge lies on it.
  GridPage gapped = good;
  gapped.description =
      "patch-grid/1 rows=2 columns=3 left=1.0 top=0.4 cell-width=0.35 cell-height=0.3 column-gap=0.06";
  ASSERT_TRUE(writeGridPage(home + "/gapped.tif", gapped));
  EXPECT_EQ(KvSimulatorAddTIFFPage((home + "/gapped.tif").c_str(), 0, 0, 0, 0, 0, 0), 1);
}

TEST_F(VirtualPress, TheNewestPrintLiesOverThePagesAddedAndIsReadFromItsStart) {
  const std::vector<double> own(6 * 4, 0.3);
  KvSimulatorAddPage(2, 3, own.data());
  const GridPage older = tints(0.1), newest1 = tints(0.7), newest2 = tints(0.9);
  layPrint("20261201-101010-000-0000001-0000", {older});
  layPrint("20261202-101010-000-0000001-0001", {newest1, newest2});
  // Passed over: a print still being written, a print of pictures that are
  // no chart, and a link out of the press folder.
  layPrint(".print-abc", {tints(0.5)});
  GridPage picture = tints(0.4);
  picture.description.clear();
  layPrint("20261204-000000-000-0000001-0000", {picture});
  const std::string outside = std::string(std::getenv("HOME")) + "/outside";
  makeFolders(outside);
  ASSERT_TRUE(writeGridPage(outside + "/page-001.tif", tints(0.6)));
  ASSERT_EQ(::symlink(outside.c_str(), (pressFolder() + "/20261231-000000-000-0000001-0000").c_str()), 0);

  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  EXPECT_EQ(KvSimulatorPageCount(), 2);
  expectPage(0, newest1);
  expectPage(1, newest2);

  // A print laid while the instrument is attached lies on it for the next
  // command.
  const GridPage later = tints(0.35);
  layPrint("20261205-000000-000-0000001-0000", {later});
  expectPage(0, later);
  EXPECT_EQ(KvSimulatorPageCount(), 1);
}

TEST_F(VirtualPress, TheHandheldsHeadRestsWhereThePrintSaysThenReadsPatchByPatch) {
  const GridPage page = tints(0.3);
  KvSimulatorAttach("Za Dav 3");
  Recorder hand;
  hand.listen("Za Dav 3");
  KvSimulatorSetCalibrated("Za Dav 3", true);
  command("Za Dav 3", "SetMode", {"Mode", "SingleReflectance"});
  run();
  // The inks of the patches the next readings take.
  const auto read = [&](int count) {
    std::vector<std::vector<double>> labs;
    for (int i = 0; i < count; ++i) {
      command("Za Dav 3", "Measure");
      run();
      const auto answers = hand.to("Measure");
      labs.push_back(answers.empty() || answers.back().patches.empty() ? std::vector<double>{}
                                                                       : answers.back().patches.front().lab("M2"));
    }
    return labs;
  };
  const auto patchesOf = [&](const std::vector<std::vector<double>>& labs) {
    std::vector<int> found;
    for (const auto& lab : labs) {
      int which = -1;
      for (int i = 0; i < 6; ++i) {
        double aim[3];
        KvSimulatorPrintLab(page.inks[static_cast<size_t>(i)].data(), 2, aim);
        if (distance(lab, {aim[0], aim[1], aim[2]}) < 1.0) which = i;
      }
      found.push_back(which);
    }
    return found;
  };
  struct Case {
    const char* head;  // the print's "head" file; null for none
    std::vector<int> patches;
  };
  const Case cases[] = {
      {"1 2 2\n", {4, 5, 0}},  // row B, column 2, then on to the end of the page and round
      {"1 1 3", {2, 3, 4}},     // the end of row A, then row B
      {nullptr, {0, 1, 2}},     // no head: the first patch
      {"2 1 1", {0, 1, 2}},     // no such page
      {"1 3 1", {0, 1, 2}},     // no such row
      {"1 1 4", {0, 1, 2}},     // no such column
      {"B2", {0, 1, 2}},        // no numbers
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head ? c.head : "no head");
    const std::string name = "20261210-000000-000-0000001-000" + std::to_string(n++);
    layPrint(name, {page});
    if (c.head) std::ofstream(pressFolder() + "/" + name + "/head") << c.head;
    EXPECT_EQ(patchesOf(read(3)), c.patches);
  }
  hand.stop("Za Dav 3");
}

TEST_F(VirtualPress, ASimulatedUsersNextSpotReadingTakesThePrintJustLaid) {
  const GridPage first = tints(0.2), second = tints(0.8);
  layPrint("20261211-000000-000-0000001-0000", {first});
  KvSimulatorSetAutoScan(true);
  KvSimulatorAttach("Za Dav 3");
  Recorder hand;
  hand.listen("Za Dav 3");
  KvSimulatorSetCalibrated("Za Dav 3", true);
  command("Za Dav 3", "SetMode", {"Mode", "SingleReflectance"});
  KvSimulatorRunFor(5000);
  ASSERT_EQ(hand.to("Measure").size(), 1u);
  // Laid while nothing is sent to the instrument: the user's next reading
  // reads it, from its first patch.
  layPrint("20261211-000000-000-0000001-0001", {second});
  KvSimulatorRunFor(4500);
  const auto readings = hand.to("Measure");
  ASSERT_EQ(readings.size(), 2u);
  double aim[3];
  KvSimulatorPrintLab(second.inks[0].data(), 2, aim);
  EXPECT_LT(distance(readings.back().patches.at(0).lab("M2"), {aim[0], aim[1], aim[2]}), 1.0);
  hand.stop("Za Dav 3");
  KvSimulatorRunUntilIdle();
}

// The acting user takes a print to the empty reader as soon as it is laid,
// whether or not a program sends the reader anything meanwhile.
TEST_F(VirtualPress, TheActingUserFeedsTheReaderAPrintLaidWhileNothingIsSent) {
  KvSimulatorSetAutoScan(true);
  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  KvSimulatorRunFor(4000);
  Str chartIn("ChartInDevice");
  EXPECT_NE(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), chartIn)), "YES");  // nothing printed
  const GridPage laid = tints(0.4);
  layPrint("20261211-000000-000-0000001-0002", {laid});
  KvSimulatorRunFor(4000);
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), chartIn)), "YES");
  rec.answers.clear();
  command("Qe Sorta", "Measure");
  run();
  const auto answers = rec.to("Measure");
  ASSERT_EQ(answers.size(), 1u);
  double aim[3];
  KvSimulatorPrintLab(laid.inks[0].data(), 2, aim);
  bool found = false;
  for (const Patch& p : answers.front().patches)
    found = found || distance(p.lab("M2"), {aim[0], aim[1], aim[2]}) < 1.0;
  EXPECT_TRUE(found);
}

// The instruments a person sees come from the settings file; this needs a
// fresh process, which every test gets under CTest.
TEST(VirtualPressSettings, ASettingsPageWithoutNumbersTakesTheGridItNames) {
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  const std::string home = std::getenv("HOME");
  const GridPage page = tints(0.25);
  ASSERT_TRUE(writeGridPage(home + "/chart.tif", page));
  GridPage none = page;
  none.description.clear();
  ASSERT_TRUE(writeGridPage(home + "/picture.tif", none));
  const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  makeFolders(folder);
  std::ofstream(folder + "/Simulator.conf") << "attach = Qe Sorta 2\npage = " << home << "/chart.tif\npage = " << home
                                            << "/picture.tif\n";
  KvDeviceCenterGetDistributedCenter();
  EXPECT_EQ(KvSimulatorPageCount(), 1);  // the picture names no grid
  KvSimulatorReset();
}

// The reader reads the bar code each page of a print carries in its
// description; a page without one reads as its number and the page count.
TEST_F(VirtualPress, ThePrescanReadsTheBarcodeOfThePageInside) {
  GridPage first = tints(0.2), second = tints(0.4), plain = tints(0.6);
  first.description += " barcode: 1 CHART A";
  second.description += " barcode: 2 CHART A";
  layPrint("print-001", {first, second, plain});
  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  auto barcodeAfterPrescan = [this](int64_t page) {
    KvSimulatorInsertChart(page);
    run();
    command("Qe Sorta", "Prescan");
    run();
    Str key("BarcodeText");
    return text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), key));
  };
  EXPECT_EQ(barcodeAfterPrescan(1), "2 CHART A");
  EXPECT_EQ(barcodeAfterPrescan(0), "1 CHART A");
  EXPECT_EQ(barcodeAfterPrescan(2), "3 3");
  // The grid is read as before.
  expectPage(1, second);
}
