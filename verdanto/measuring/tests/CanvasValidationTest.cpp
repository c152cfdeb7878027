// The validation display of a verification chart measured with the
// simulated handheld: one result per tolerance set once the chart is
// complete, the panels stacked from the bottom, the bands a click on them
// hits, and what takes the results away again. Also paints the screenshots
// of a measured page when VDT_SCREENSHOT_DIR is set.
#include "DrawFixture.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>

using namespace canvastest;
using namespace drawtest;
namespace H = KvDeviceHelper;

namespace {

// Three sets: the first and last pass at their level "Gold", the middle one
// allows no difference at all and fails.
const QByteArray kThreeSets =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Tolerances Name=\"Press check\" ChartFormat=\"3x4\">\n"
    "  <QCDescription GroupName=\"Coated\" MaximumDeltaE=\"6\" ToleranceSetNames=\"Gold\"/>\n"
    "  <QCDescription GroupName=\"Uncoated\" MaximumDeltaE=\"-1\"/>\n"
    "  <QCDescription GroupName=\"Newsprint\" MaximumDeltaE=\"8,12\" ToleranceSetNames=\"Gold,Silver\"/>\n"
    "</Tolerances>\n";

class CanvasValidationTest : public DrawTest {
 protected:
  // A one-page handheld chart checked against the named tolerance file,
  // shown on a canvas of 620 by 500.
  PrintedChart verificationChart(const QString& tolerances) {
    auto printed = makeChart(6, 1, 3, 4, 0);
    printed.chart->setCustomTolerance(tolerances);
    printPages(printed);
    openSized(620, 500);
    show(printed);
    return printed;
  }
};

TEST_F(CanvasValidationTest, ACompletelyMeasuredVerificationChartShowsOneResultPerSet) {
  writeTolerances("Press check", kThreeSets);
  const auto printed = verificationChart("Press check");
  EXPECT_FALSE(canvas->validationResultsShowing());
  ASSERT_NE(handheld("Za Dav 3", "ScanningReflectance"), nullptr);
  canvas->ZaDav2Updated();
  settle();
  for (int64_t row = 0; row < 2; ++row) {
    scan(QStringLiteral("Za Dav 3"), 0, row);
    // Incomplete: no results yet.
    EXPECT_FALSE(canvas->validationResultsShowing());
  }
  scan(QStringLiteral("Za Dav 3"), 0, 2);
  ASSERT_TRUE(messages.empty()) << messages.front();
  ASSERT_TRUE(canvas->measurementComplete());
  EXPECT_EQ(pagesCompleted, 1);
  EXPECT_LT(worstOnPage(printed, 0, 0), 0.5);
  // The end of the page validated the chart.
  ASSERT_TRUE(canvas->validationResultsShowing());
  EXPECT_EQ(canvas->validationPassed(), QVector<bool>({true, false, true}));
  EXPECT_EQ(canvas->validationPassedSet(), QVector<QString>({"Gold", "", "Gold"}));
  EXPECT_EQ(canvas->validationVerdicts(), QVector<QString>({"Successful Gold", "Unsuccessful", "Successful Gold"}));
  EXPECT_EQ(canvas->validationQCGroup(), QVector<QString>({"Coated", "Uncoated", "Newsprint"}));

  // Panels from the bottom up, centred: a status picture of 300 by 100 on a
  // canvas of 620 by 500 puts panel 0 at (160, 385), panel 1 at y 270,
  // panel 2 at y 155; the icon sits at (40, 40) within its panel.
  const QImage picture = paintCanvas();
  const struct {
    int top;
    QColor icon;
  } panels[] = {{385, colours.pass}, {270, colours.fail}, {155, colours.pass}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.top);
    EXPECT_TRUE(near(picture, 160 + 2, p.top + 2, colours.status));
    EXPECT_TRUE(near(picture, 160 + kStatusW - 1, p.top + kStatusH - 1, colours.status));
    EXPECT_FALSE(near(picture, 159, p.top + 2, colours.status));
    EXPECT_TRUE(near(picture, 200 + kIconSize / 2, p.top + 50, p.icon));
    // The status line is written from tx = 115 onward, above the middle.
    int inked = 0;
    for (int x = 160 + 115; x < 160 + kStatusW; ++x)
      for (int y = p.top + 15; y < p.top + 50; ++y)
        if (!near(picture, x, y, colours.status))
          ++inked;
    EXPECT_GT(inked, 50);
  }
}

TEST_F(CanvasValidationTest, ASetThatJudgesNoTestIsNotEvaluatedAndGetsNoIcon) {
  // An unknown ΔE method and a paper ID that names no patch judge nothing;
  // the last set passes beside them.
  writeTolerances("Unjudged", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<Tolerances Name=\"Unjudged\" ChartFormat=\"3x4\">\n"
                              "  <QCDescription GroupName=\"Method\" DeltaEMethod=\"9\" MaximumDeltaE=\"6\"/>\n"
                              "  <QCDescription GroupName=\"Paper\" PaperIDs=\"Z99\" PaperDeltaH=\"6\"/>\n"
                              "  <QCDescription GroupName=\"Coated\" MaximumDeltaE=\"6\"/>\n"
                              "</Tolerances>\n");
  const auto printed = verificationChart("Unjudged");
  ASSERT_TRUE(measureAll(printed));
  ASSERT_TRUE(canvas->validationResultsShowing());
  EXPECT_EQ(canvas->validationPassed(), QVector<bool>({false, false, true}));
  EXPECT_EQ(canvas->validationVerdicts(), QVector<QString>({"Not evaluated", "Not evaluated", "Successful "}));
  const QImage picture = paintCanvas();
  // Panels at y 385, 270 and 155: neither icon on the two unjudged ones.
  for (int top : {385, 270}) {
    SCOPED_TRACE(top);
    EXPECT_FALSE(near(picture, 200 + kIconSize / 2, top + 50, colours.pass));
    EXPECT_FALSE(near(picture, 200 + kIconSize / 2, top + 50, colours.fail));
  }
  EXPECT_TRUE(near(picture, 200 + kIconSize / 2, 155 + 50, colours.pass));
}

TEST_F(CanvasValidationTest, AClickOnAPanelReportsItsSetAndAClickBetweenPanelsPicksARow) {
  writeTolerances("Press check", kThreeSets);
  const auto printed = verificationChart("Press check");
  ASSERT_TRUE(measureAll(printed));
  ASSERT_TRUE(canvas->validationResultsShowing());
  paintCanvas();
  // Bands (canvas 500 high, panels 100 high): 385..485, 270..370, 155..255.
  const struct {
    int y;
    int64_t set;  // -1: no band
  } clicks[] = {{485, 0}, {385, 0}, {370, 1}, {320, 1}, {270, 1}, {255, 2}, {155, 2}, {486, -1}, {377, -1}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.y);
    messages.clear();
    canvas->setSelectedRow(1);
    const bool claimed = canvas->Event_MouseDown(300, c.y);
    if (c.set >= 0) {
      ASSERT_TRUE(claimed);
      canvas->Event_MouseUp(300, c.y);
      EXPECT_EQ(canvas->ValidationSetClicked, c.set);
      EXPECT_EQ(messages, std::vector<int64_t>({H::kvMessage7}));
      EXPECT_EQ(canvas->getSelectedRow(), 1);
    } else {
      // Outside the bands the press is the page's: the row under it.
      if (claimed)
        canvas->Event_MouseUp(300, c.y);
      EXPECT_TRUE(messages.empty());
    }
  }
  // y 377 lies on the page's third row (patches 125 high from y 10).
  canvas->setSelectedRow(1);
  ASSERT_TRUE(canvas->Event_MouseDown(300, 377));
  canvas->Event_MouseUp(300, 377);
  EXPECT_EQ(canvas->getSelectedRow(), 3);
  // The next drawing of the panels starts again from set 0.
  ASSERT_TRUE(canvas->Event_MouseDown(300, 320));
  canvas->Event_MouseUp(300, 320);
  EXPECT_EQ(canvas->ValidationSetClicked, 1);
  paintCanvas();
  EXPECT_EQ(canvas->ValidationSetClicked, 0);
}

TEST_F(CanvasValidationTest, ResultsGoWhenTheChartIsNoLongerCompleteOrHasNoSetsAndAreOnlyDrawnForARow) {
  writeTolerances("Press check", kThreeSets);
  writeTolerances("Empty", "<Tolerances Name=\"Empty\"/>");
  const auto printed = verificationChart("Press check");
  ASSERT_TRUE(measureAll(printed));
  ASSERT_TRUE(canvas->validationResultsShowing());

  // Row -1: no panels, though the results exist.
  canvas->setSelectedRow(-1);
  QImage picture = paintCanvas();
  EXPECT_FALSE(near(picture, 162, 387, colours.status));
  canvas->setSelectedRow(0);
  picture = paintCanvas();
  EXPECT_TRUE(near(picture, 162, 387, colours.status));

  // A second averaging pass makes the chart incomplete: no results, the
  // earlier ones stay in the arrays.
  canvas->setNumberOfAveragingPasses(2);
  canvas->ping();
  EXPECT_FALSE(canvas->validationResultsShowing());
  EXPECT_EQ(canvas->validationPassed().size(), 3);
  canvas->setNumberOfAveragingPasses(1);
  canvas->ping();
  EXPECT_TRUE(canvas->validationResultsShowing());

  // A tolerance file without sets, or none at all: no results.
  for (const char* name : {"Empty", "Missing"}) {
    SCOPED_TRACE(name);
    printed.chart->setCustomTolerance(QString::fromLatin1(name));
    canvas->ping();
    EXPECT_FALSE(canvas->validationResultsShowing());
    EXPECT_TRUE(canvas->validationPassed().isEmpty());
  }
  // Not a verification chart.
  printed.chart->setCustomTolerance(QString());
  canvas->doValidate();
  EXPECT_FALSE(canvas->validationResultsShowing());
  // Clearing the measurements takes the results away.
  printed.chart->setCustomTolerance(QStringLiteral("Press check"));
  canvas->ping();
  ASSERT_TRUE(canvas->validationResultsShowing());
  canvas->clearAllMeasurements();
  EXPECT_FALSE(canvas->validationResultsShowing());
}

TEST_F(CanvasValidationTest, ScreenshotsOfAMeasuredPage) {
  // A page half measured with the handheld: triangles on the measured rows
  // (the press prints a fifth more cyan than the references, so readings
  // and references differ), the veil on the rest, the glow on the row due
  // next.
  const auto printed = makeChart(6, 1, 8, 12, 0);
  PrintedChart drifted = printed;
  for (auto& cmyk : drifted.cmyk)
    cmyk[0] = std::min(1.0, cmyk[0] + 0.2);
  printPages(drifted);
  openSized(900, 560);
  show(printed);
  ASSERT_NE(handheld("Za Dav 3", "ScanningReflectance"), nullptr);
  canvas->ZaDav2Updated();
  settle();
  for (int64_t row = 0; row < 4; ++row)
    scan(QStringLiteral("Za Dav 3"), 0, row);
  ASSERT_TRUE(messages.empty());
  const QImage half = paintCanvas();
  EXPECT_TRUE(canvas->pageHasData);
  EXPECT_EQ(canvas->getSelectedRow(), 5);

  writeTolerances("Press check", kThreeSets);
  auto verified = makeChart(6, 1, 3, 4, 0);
  verified.chart->setCustomTolerance(QStringLiteral("Press check"));
  printPages(verified);
  canvas->Event_Close();
  canvas.reset();
  openSized(900, 560);
  show(verified);
  ASSERT_TRUE(measureAll(verified));
  const QImage validated = paintCanvas();
  EXPECT_TRUE(canvas->validationResultsShowing());

  if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR")) {
    half.save(QDir(dir).filePath("measuring-canvas.png"));
    validated.save(QDir(dir).filePath("measuring-validation.png"));
  }
}

} // namespace
