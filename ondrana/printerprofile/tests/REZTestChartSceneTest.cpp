// The REZ grey chart's scenes: the layout of both grey chart types, the
// colours by state, the notices, and the markers moved by clicks and
// letters.
#include "printerprofile/REZTestChartScene.h"

#include "charts/tests/ChartTestSupport.h"

#include "widgets/PatchGraphicsItems.h"
#include "printerprofile/tests/REZSceneTestSupport.h"
#include "widgets/PixmapItem.h"
#include "TestSupport.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPropertyAnimation>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using rezscenetest::cellAt;
using rezscenetest::releaseAt;

// Grey patches with a Lab target, a lighter grey per row.
QList<KvCT::Patch> greyPatches(int count) {
  // The lightness climbs by 3 per row and starts over with each column of 19. Patch 0 has L 20,
  // patch 18 has L 74, and patch 19 is back at 20 as the top of the second column.
  QList<KvCT::Patch> patches;
  for (int k = 0; k < count; ++k) {
    KvCT::Patch patch;
    KvCT::ColorValue* lab = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_Lab);
    EXPECT_TRUE(lab->setCoordinates({20.0 + 3.0 * (k % 19), 0.0, 0.0}));
    patch.addTargetColor(lab);
    patches << patch;
  }
  return patches;
}

// Type 1 takes the subclass, any other value the base scene. The pixel positions expected in the
// layout test belong to the 600 by 820 scene set here, so a change of size changes those numbers
// too.
std::unique_ptr<REZTestChartScene> makeScene(int type) {
  std::unique_ptr<REZTestChartScene> scene(type == 1 ? new REZZaDavGen2TestChartScene(nullptr)
                                                     : new REZTestChartScene(nullptr));
  scene->setSceneRect(0, 0, 600, 820);
  return scene;
}

// Ascending order lists siblings of equal Z in the order they were added. The layout test relies
// on this when it reads column and letter from a cell's place in the list.
QList<PatchWithLabel*> cells(QGraphicsScene& scene) {
  QList<PatchWithLabel*> out;
  for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
    if (auto* cell = dynamic_cast<PatchWithLabel*>(item)) out << cell;
  return out;
}

// Only simple text items are gathered. A chart in state 1 is expected to give an empty list, so
// letters drawn by the cells must not be items of this kind.
QStringList texts(QGraphicsScene& scene) {
  QStringList out;
  for (QGraphicsItem* item : scene.items())
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) out << text->text();
  return out;
}

}  // namespace

TEST(REZTestChartScene, LayoutOfBothGreyChartTypes) {
  struct Case {
    int type;
    int cellWidth;
    std::set<int> xs;
    bool lettersInside;
    std::set<std::pair<int, int>> sideLabels;  // x, width
  };
  // Columns repeat at the cell width plus a gap of 3: 143 + 3 gives steps of 146 from x 8, and 117
  // + 3 gives steps of 120 from x 60. The side labels of type 1 are 234 wide, twice a cell.
  const Case cases[] = {
      {0, 143, {8, 154, 300, 446}, true, {}},
      {1, 117, {60, 180, 300, 420}, false, {{8, 234}, {358, 234}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto scene = makeScene(c.type);
    scene->drawChart(greyPatches(76), 1);
    const QList<PatchWithLabel*> all = cells(*scene);
    ASSERT_EQ(all.size(), 76);
    std::set<int> xs, ys;
    for (int k = 0; k < all.size(); ++k) {
      PatchWithLabel* cell = all.at(k);
      EXPECT_EQ(cell->width, c.cellWidth);
      EXPECT_EQ(cell->height, 40);
      EXPECT_EQ(cell->showLabel, c.lettersInside);
      // The chart fills column by column: k = 40 is column 2 (40 / 19) and letter C (40 % 19 = 2).
      EXPECT_EQ(cell->getColumnIndex(), k / 19);
      EXPECT_EQ(cell->getLabel(), QString(QChar('A' + k % 19)));
      xs.insert(int(cell->pos().x()));
      ys.insert(int(cell->pos().y()));
    }
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(*ys.begin(), 30);
    // Nineteen rows of height 40 without a gap: 30 + 18 * 40 = 750.
    EXPECT_EQ(*ys.rbegin(), 750);
    // Labels sharing x and width fall into one entry, so this checks where the label columns
    // stand, not how many labels they hold.
    std::set<std::pair<int, int>> sides;
    for (QGraphicsItem* item : scene->items())
      if (auto* side = dynamic_cast<LabelWithoutPatch*>(item)) sides.insert({int(side->pos().x()), side->width});
    EXPECT_EQ(sides, c.sideLabels);
    // Four hidden markers of one cell's size.
    for (int column = 0; column < 4; ++column) {
      ASSERT_NE(scene->marker(column), nullptr);
      EXPECT_FALSE(scene->marker(column)->isVisible());
      EXPECT_EQ(scene->marker(column)->pixmap().size(), QSize(c.cellWidth, 40));
    }
  }
}

TEST(REZTestChartScene, ColoursAndNoticesFollowTheState) {
  const QColor grey(Qt::gray);
  struct Case {
    int count;
    int state;
    int coloured;
    QString notice;
  };
  // Fewer patches than cells colour just that many. State 0 leaves every cell grey even with 76
  // patches at hand, while state -1 keeps the colours and still puts its notice on top.
  const Case cases[] = {
      {76, 1, 76, {}},
      {30, 1, 30, {}},
      {0, -1, 0, QStringLiteral("Test chart was not generated.")},
      {76, 0, 0, QStringLiteral("Test chart generation in progress...")},
      {76, -1, 76, QStringLiteral("Test chart was not generated.")},
  };
  for (int type : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(QStringLiteral("type %1, %2 patches, state %3").arg(type).arg(c.count).arg(c.state).toStdString());
      auto scene = makeScene(type);
      scene->drawChart(greyPatches(c.count), c.state);
      int coloured = 0;
      for (PatchWithLabel* cell : cells(*scene)) coloured += cell->color != grey ? 1 : 0;
      EXPECT_EQ(coloured, c.coloured);
      const QStringList shown = texts(*scene);
      if (c.notice.isEmpty()) {
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_NE(scene->marker(0), nullptr);
      } else {
        EXPECT_EQ(shown, QStringList{c.notice});
        // Under a notice there is no marker at all, unlike a ready chart, where the marker exists
        // but may be hidden.
        EXPECT_EQ(scene->marker(0), nullptr);
        // The veil covers the cells: a click reaches no patch.
        QSignalSpy clicked(scene.get(), &REZTestChartScene::sgGrayPatchLetterClicked);
        // The case without patches comes through here as well, so the cells must be drawn even for
        // an empty chart.
        releaseAt(*scene, cellAt(*scene, QStringLiteral("C"), 1)->scenePos() + QPointF(5, 5));
        EXPECT_TRUE(clicked.isEmpty());
      }
    }
  }
}

TEST(REZTestChartScene, ClicksMoveTheMarkerAndReportTheLetter) {
  auto scene = makeScene(0);
  scene->drawChart(greyPatches(76), 1);
  QSignalSpy clicked(scene.get(), &REZTestChartScene::sgGrayPatchLetterClicked);
  PatchWithLabel* c2 = cellAt(*scene, QStringLiteral("C"), 2);
  ASSERT_NE(c2, nullptr);
  // A hidden marker shows up at once on the patch.
  releaseAt(*scene, c2->scenePos() + QPointF(10, 10));
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("C"));
  // The signal carries the column as an enum value; the third column, index 2, reports N5.
  EXPECT_EQ(clicked.at(0).at(1).value<REZColumnIndex>(), N5);
  PixmapItem* marker = scene->marker(2);
  EXPECT_TRUE(marker->isVisible());
  // Checked before any event runs, so the first placement must be immediate and not animated.
  EXPECT_EQ(marker->scenePos(), c2->scenePos());
  EXPECT_EQ(scene->rememberedLetter(2), QStringLiteral("C"));

  // A click on the visible marker hits the marker and does nothing.
  releaseAt(*scene, c2->scenePos() + QPointF(10, 10));
  EXPECT_EQ(clicked.count(), 1);

  // A visible marker moves in 500 ms to the next patch of its column.
  PatchWithLabel* g2 = cellAt(*scene, QStringLiteral("G"), 2);
  // G lies four rows below C, 160 further down, so the release is clear of the marker and reaches
  // the patch.
  releaseAt(*scene, g2->scenePos() + QPointF(10, 10));
  // The letter is reported with the click itself, before the marker has begun to travel.
  ASSERT_EQ(clicked.count(), 2);
  EXPECT_EQ(clicked.at(1).at(0).toString(), QStringLiteral("G"));
  auto* animation = marker->findChild<QPropertyAnimation*>();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->duration(), 500);
  EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::Linear);
  EXPECT_EQ(animation->endValue().toPointF(), g2->scenePos());
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return marker->scenePos() == g2->scenePos(); }, 3000));
  EXPECT_EQ(scene->rememberedLetter(2), QStringLiteral("G"));

  // A click on the white background does nothing.
  releaseAt(*scene, QPointF(2, 2));
  // The point (2, 2) is left of the first column at x 8 and above the first row at y 30.
  EXPECT_EQ(clicked.count(), 2);
}

TEST(REZTestChartScene, LettersSurviveRedrawsInStateOneOnly) {
  auto scene = makeScene(1);
  scene->drawChart(greyPatches(76), 1);
  EXPECT_TRUE(scene->selectLetter(QStringLiteral("B"), 0));
  EXPECT_TRUE(scene->selectLetter(QStringLiteral("S"), 3));
  // A letter the column lacks hides its marker; letter case counts.
  EXPECT_TRUE(scene->selectLetter(QStringLiteral("D"), 1));
  // The failed choice also undoes the D picked just before: its marker disappears and the
  // remembered letter is emptied.
  EXPECT_FALSE(scene->selectLetter(QStringLiteral("d"), 1));
  EXPECT_FALSE(scene->marker(1)->isVisible());
  EXPECT_TRUE(scene->rememberedLetter(1).isEmpty());

  // A resize redraws on the remembered letters.
  scene->clear();
  // Clearing deletes the items, so the letters have to live in the scene itself. The smaller size
  // moves the cells, which is why the markers are compared with cells looked up afresh.
  scene->setSceneRect(0, 0, 450, 615);
  scene->drawChart(greyPatches(76), 1);
  EXPECT_TRUE(scene->marker(0)->isVisible());
  EXPECT_EQ(scene->marker(0)->scenePos(), cellAt(*scene, QStringLiteral("B"), 0)->scenePos());
  EXPECT_EQ(scene->marker(3)->scenePos(), cellAt(*scene, QStringLiteral("S"), 3)->scenePos());
  EXPECT_FALSE(scene->marker(1)->isVisible());

  // A notice forgets them.
  for (int state : {0, -1}) {
    scene->clear();
    scene->drawChart(greyPatches(76), state);
    EXPECT_TRUE(scene->rememberedLetter(0).isEmpty());
    EXPECT_TRUE(scene->rememberedLetter(3).isEmpty());
  }
  scene->clear();
  scene->drawChart(greyPatches(76), 1);
  // Back in state 1 the marker exists again but stays hidden, because no letter is left to
  // restore.
  EXPECT_FALSE(scene->marker(0)->isVisible());
}
