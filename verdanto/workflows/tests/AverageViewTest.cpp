// The patch comparison view: the grid geometry, the outlines of the worst
// patches, the patch under the pointer with its details, and the scroll bar.
#include "AverageFixture.h"

#include "AveragePatchCanvas.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>
#include <vector>

using namespace averagetest;

namespace {

QImage paintOf(AveragePatchCanvas* canvas) {
  QImage image(canvas->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter g(&image);
  canvas->Event_Paint(g);
  g.end();
  return image;
}

}  // namespace

class AverageViewTest : public AverageTest {
 protected:
  // A page on Compare with a reference and one compared file of n patches.
  std::unique_ptr<AverageWidget> comparing(int n, const QVector<int>& blanks = {}) {
    auto page = makePage();
    page->addChartRow("A", makeChart(n, [](int i) { return sampleLab(1, i); }, "Chart A", "M1", blanks));
    page->addChartRow("B", makeChart(n, [](int i) { return sampleLab(2, i); }, "Chart A", "M1", blanks));
    tick(*page, 0);
    page->setSubStepIndex(1);
    return page;
  }
};

TEST_F(AverageViewTest, ScrollBarFollowsTheRowsOfPatches) {
  const struct {
    int n, rows, maximum;
    bool shown;
  } cases[] = {{33, 1, 0, false}, {34, 2, 0, false}, {1485, 45, 0, false}, {1486, 46, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    auto page = comparing(c.n);
    EXPECT_EQ(page->patchRows(), c.rows);
    EXPECT_EQ(page->ScrollDisplayPatchCanvas()->maximum(), c.maximum);
    EXPECT_EQ(page->ScrollDisplayPatchCanvas()->value(), 0);
    EXPECT_EQ(page->ScrollDisplayPatchCanvas()->isVisibleTo(page.get()), c.shown);
  }
}

// Until the pointer is on a patch its details show nothing, rather than a
// made-up 00.00 that a narrow field broke into "00.0" over "0"; a value is
// one line.
TEST_F(AverageViewTest, TheDetailsAreEmptyUntilAPatchIsPointedAt) {
  auto page = comparing(40);
  std::vector<QLabel*> details{page->IndividualPatchDetails_Delta()};
  for (int i = 0; i < 3; ++i)
    details.insert(details.end(), {page->IndividualPatchDetails_Ref(i), page->IndividualPatchDetails_Sample(i)});
  for (QLabel* label : details) {
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(label->wordWrap());
  }
  page->DisplayPatchesCanvas_MouseMove(0, 0);
  for (QLabel* label : details)
    EXPECT_FALSE(label->text().isEmpty());
}

TEST_F(AverageViewTest, PointerFindsThePatchColumnByColumn) {
  auto page = comparing(100);  // R = 4, 25 columns
  const struct {
    int x, y;
    qint64 patch;
  } cases[] = {{0, 0, 0}, {9, 39, 3}, {10, 0, 4}, {245, 35, 99}, {250, 0, -1}, {5, 45, -1}, {-3, 5, -1}};
  for (const auto& c : cases) {
    page->DisplayPatchesCanvas_MouseMove(c.x, c.y);
    EXPECT_EQ(page->PatchIDToShow, c.patch) << c.x << "," << c.y;
  }
  page->DisplayPatchesCanvas_MouseMove(10, 0);
  const kvMeasuredPatch& p = *page->PatchesToDisplay[4];
  const QVector<double> ref = coords(p.getReferenceValue());
  EXPECT_EQ(page->IndividualPatchDetails_Ref(0)->text(), Extensions::FormatNumber(ref[0], "-0.00"));
  EXPECT_EQ(page->IndividualPatchDetails_Sample(2)->text(),
            Extensions::FormatNumber(coords(p.getMeasuredValue())[2], "-0.00"));
  EXPECT_EQ(page->IndividualPatchDetails_Delta()->text(), Extensions::FormatNumber(p.getDelta()->DeltaE2000, "-0.00"));
  page->DisplayPatchesCanvas_MouseExit();
  EXPECT_EQ(page->PatchIDToShow, -1);
  EXPECT_EQ(page->IndividualPatchDetails_Ref(0)->text(), "");
  EXPECT_EQ(page->IndividualPatchDetails_Delta()->text(), "");
}

TEST_F(AverageViewTest, ScrolledGridShowsLaterRows) {
  auto page = comparing(1486);  // R = 46
  page->ScrollDisplayPatchCanvas()->setValue(1);
  page->DisplayPatchesCanvas_MouseMove(15, 0);
  EXPECT_EQ(page->PatchIDToShow, 1 * 46 + 0 + 1);
}

TEST_F(AverageViewTest, BlankPatchShowsNoValues) {
  auto page = comparing(10, {2});
  page->DisplayPatchesCanvas_MouseMove(0, 25);  // R = 1: column 0 only... row 2 is outside
  EXPECT_EQ(page->PatchIDToShow, -1);
  page->DisplayPatchesCanvas_MouseMove(25, 5);  // column 2, the blank patch
  EXPECT_EQ(page->PatchIDToShow, 2);
  EXPECT_EQ(page->IndividualPatchDetails_Sample(0)->text(), "");
  EXPECT_EQ(page->IndividualPatchDetails_Delta()->text(), "");
  // The sample square still paints, without a missing colour.
  const QImage sample = paintOf(page->IndividualPatchSample());
  EXPECT_EQ(sample.size(), QSize(55, 55));
}

TEST_F(AverageViewTest, CellsAreSplitAndTheWorstAreOutlined) {
  auto page = comparing(20);  // R = 1, k = 2
  page->DeltaEMethod()->setListIndex(0);
  int worst = -1, second = -1;
  for (int i = 0; i < 20; ++i) {
    if (page->PatchesToDisplay[i]->WorstDelta)
      worst = i;
    else if (page->PatchesToDisplay[i]->inWorst10Percent)
      second = i;
  }
  ASSERT_GE(worst, 0);
  ASSERT_GE(second, 0);
  const QImage grid = paintOf(page->DisplayPatchesCanvas());
  const kvMeasuredPatch& p = *page->PatchesToDisplay[worst];
  EXPECT_EQ(grid.pixelColor(worst * 10, 0), QColor(255, 0, 0));
  EXPECT_EQ(grid.pixelColor(second * 10, 0), QColor(255, 255, 0));
  // Inside the cell: the reference's colour upper left, the sample's lower right.
  EXPECT_EQ(grid.pixelColor(worst * 10 + 2, 2), p.GetAnticipatedReferenceRGB());
  EXPECT_EQ(grid.pixelColor(worst * 10 + 7, 7), p.getMeasurementRGB());
  const int plain = (worst == 0 || second == 0) ? ((worst == 1 || second == 1) ? 2 : 1) : 0;
  EXPECT_EQ(grid.pixelColor(plain * 10, 0), page->PatchesToDisplay[plain]->GetAnticipatedReferenceRGB());
  // Nothing below the one row.
  EXPECT_EQ(grid.pixelColor(5, 15).alpha(), 0);
}

TEST_F(AverageViewTest, PanelsShowTheComparisonAndTheFilesToSave) {
  // Three press runs of one chart: the second and third drift from the first.
  auto page = makePage();
  const int n = 600;
  const auto run = [](double drift) {
    return [drift](int i) {
      const Lab base = sampleLab(1, i);
      const double wobble = std::sin(i * 0.37) * 1.5 + (i % 97 == 0 ? 6 : 0);
      return Lab{base[0] + drift * wobble, base[1] + drift, base[2] - drift * wobble};
    };
  };
  page->addChartRow("Press run 1", makeChart(n, run(0)));
  page->addChartRow("Press run 2", makeChart(n, run(0.8)));
  page->addChartRow("Press run 3", makeChart(n, run(1.6)));
  tick(*page, 0);
  page->resize(650, 597);
  page->show();
  page->setSubStepIndex(1);
  page->DisplayPatchesCanvas_MouseMove(25, 15);
  QApplication::processEvents();
  const QImage compare = page->grab().toImage();
  // The statistics block on its grey ground, the grid's first cell in the
  // reference file's colour.
  EXPECT_EQ(compare.pixelColor(365, 415), QColor(81, 81, 81));
  EXPECT_EQ(compare.pixelColor(12, 132), page->PatchesToDisplay[0]->GetAnticipatedReferenceRGB());
  EXPECT_EQ(page->PatchIDToShow, 2 * page->patchRows() + 1);
  page->setSubStepIndex(2);
  QApplication::processEvents();
  const QImage average = page->grab().toImage();
  EXPECT_EQ(page->FilesToSave()->RowCount(), 3);
  if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR")) {
    compare.save(QDir(dir).filePath("average-compare.png"));
    average.save(QDir(dir).filePath("average-save.png"));
  }
}
