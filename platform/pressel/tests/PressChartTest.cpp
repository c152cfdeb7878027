// press-chart, the bundle's tool that lays chart pages on the virtual press
// without printing: what it lays, what it refuses, and the simulated
// handheld reading the patch it put the head on.

#include "KvTestSupport.h"
#include "PresselFixture.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>

using namespace presseltest;

namespace {

// Two rows of three patches of 0.2 in, naming their grid as chart pages do.
TestPage chartPage() {
  // The description has to agree with the pixels: the default cell of 20 pixels at 100 per inch is
  // 0.2 in, in 2 rows of 3. Change one and the other must follow.
  TestPage page;
  page.description = "patch-grid/1 rows=2 columns=3 left=0.0000 top=0.0000 cell-width=0.2000 cell-height=0.2000";
  // The first ink rises by 0.15 a patch, so no two patches share a mix: patch 4 is {0.6, 0, 0, 0},
  // patch 5 is {0.75, 0.6, 0, 0}.
  for (int i = 0; i < 6; ++i)
    page.inks.push_back({0.15 * i, i % 2 ? 0.6 : 0.0, i % 3 ? 0.0 : 0.4, 0});
  return page;
}

struct ToolRun {
  // Stays -1 when the tool does not start or finish in time, which matches neither the 0 nor the 2
  // the tests expect.
  int code = -1;
  QString error;
};

ToolRun pressChart(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(VDT_PRESS_CHART), arguments);
  if (!tool.waitForFinished(60000))
    return {};
  return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

class PressChart : public kvtest::KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    folder = vdt::test::makeTempFolder("charts");
    page = folder + "/chart.tif";
    ASSERT_TRUE(writePage(page.toStdString(), chartPage()));
  }
  QString folder, page;
};

} // namespace

TEST_F(PressChart, LaysThePagesAsOnePrintWithTheHeadOnThePatchNamed) {
  const QString second = folder + "/second.tif";
  ASSERT_TRUE(writePage(second.toStdString(), chartPage()));
  // Letters name rows and numbers columns, so "B2" gives row 2, column 2 of page 1. A page number
  // may stand before a colon, and a small letter counts too: "2:a3" gives page 2, row 1, column 3.
  const struct {
    QStringList arguments;
    QStringList pages;
    QByteArray head;  // empty: none
  } cases[] = {
      {{page}, {"page-001.tif"}, {}},
      {{page, "--patch", "B2"}, {"head", "page-001.tif"}, "1 2 2\n"},
      {{page, second, "--patch", "2:a3"}, {"head", "page-001.tif", "page-002.tif"}, "2 1 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // The cases lay their prints on the same press, so each is judged by how much the list grows.
    const int before = pressPrints().size();
    const ToolRun run = pressChart(c.arguments);
    ASSERT_EQ(run.code, 0) << run.error.toStdString();
    ASSERT_EQ(pressPrints().size(), before + 1);
    const QString print = pressFolder() + "/" + pressPrints().front();
    EXPECT_EQ(printPages(pressPrints().front()), c.pages);
    EXPECT_TRUE(sameBytes(print + "/page-001.tif", page));
    EXPECT_EQ(QFileInfo::exists(print + "/head") ? vdt::test::readFile(print + "/head") : QByteArray(), c.head);
  }
}

TEST_F(PressChart, RefusesWhatIsNoChartPageAndPatchesTheChartLacks) {
  TestPage picture = chartPage();
  picture.description.clear();
  const QString plain = folder + "/picture.tif";
  ASSERT_TRUE(writePage(plain.toStdString(), picture));
  vdt::test::writeFile(folder + "/notes.txt", "no image");
  // The chart has rows A and B and columns 1 to 3, so C1, A4 and A0 lie outside it, and 2:A1 asks
  // for a second page where one file is given. One bad file refuses the whole list, as {page,
  // plain} shows.
  const QStringList refused[] = {
      {},
      {folder + "/missing.tif"},
      {plain},
      {folder + "/notes.txt"},
      {page, plain},
      {page, "--patch"},
      {page, "--patch", "7"},
      {page, "--patch", "C1"},
      {page, "--patch", "A4"},
      {page, "--patch", "2:A1"},
      {page, "--patch", "A0"},
  };
  for (const QStringList& arguments : refused) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ToolRun run = pressChart(arguments);
    EXPECT_EQ(run.code, 2);
    EXPECT_FALSE(run.error.isEmpty());
    EXPECT_TRUE(pressPrints().isEmpty());
  }
}

TEST_F(PressChart, TheHandheldReadsThePatchUnderTheHeadThenTheNext) {
  KvSimulatorSetNoise(0);
  KvSimulatorAttach("Za Dav 3");
  kvtest::Recorder hand;
  hand.listen("Za Dav 3");
  KvSimulatorSetCalibrated("Za Dav 3", true);
  command("Za Dav 3", "SetMode", {"Mode", "SingleReflectance"});
  run();
  const ToolRun laid = pressChart({page, "--patch", "B2"});
  ASSERT_EQ(laid.code, 0) << laid.error.toStdString();
  const TestPage inks = chartPage();
  for (int patch : {4, 5}) {  // B2, then B3
    SCOPED_TRACE(patch);
    command("Za Dav 3", "Measure");
    run();
    const auto answers = hand.to("Measure");
    ASSERT_FALSE(answers.empty());
    ASSERT_FALSE(answers.back().patches.empty());
    double aim[3];
    // The expected colour comes from the simulator's own print model fed with the patch's inks;
    // with noise set to 0 the reading has to land within a distance of 1.0.
    KvSimulatorPrintLab(inks.inks[size_t(patch)].data(), 2, aim);
    EXPECT_LT(kvtest::distance(answers.back().patches.front().lab("M2"), {aim[0], aim[1], aim[2]}), 1.0);
  }
  hand.stop("Za Dav 3");
}
