/*
 * Exercises a patch-set model together with the view built on it and compares the colour samples
 * in the view's scene with the model's list. The fixture loads the colour library and builds
 * patches; a test then makes the model, gives it to the view and calls setPatches. That call
 * signals a change and the view redraws its scene before the call returns, so samples can be read
 * straight after it. clearPatches can skip the signal, and scene and model then differ until
 * onUpdateView runs. Where both exist the model is declared first, so the view is destroyed first.
 */
#include "widgets/BasePatchSetModel.h"
#include "widgets/ColorSample.h"
#include "widgets/GenericPatchSetView.h"
#include "widgets/tests/WidgetPixels.h"

#include "Binder.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/ColorimetryTypes.h"
#include "core/MeasuredColorValue.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace KvCT;

namespace {

class PatchSetViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // The library path must be in the environment before the binder is reset and asked for the
    // library. A fatal failure here keeps the test body from running.
    vdt::binder::vantor().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
  }

  static Patch rgbPatch(int r, int g, int b) {
    Patch patch;
    // The colour is handed over as a raw pointer and not deleted here; the patch is then returned
    // by value.
    patch.addTargetColor(new RgbColorValue(r, g, b));
    return patch;
  }

  static PatchList_t rgbPatches(int count) {
    PatchList_t list;
    // Red runs through 0..255 and then repeats, so patches differ from one another up to a count
    // of 256.
    for (int i = 0; i < count; ++i)
      list.append(rgbPatch(i % 256, 100, 200));
    return list;
  }

  // The samples of a scene ordered by row, then column.
  static QList<ColorSample*> samples(QGraphicsScene* scene) {
    // The scene lists its items in stacking order, which says nothing about the grid, and may hold
    // items of other types; the cast drops those and the sort restores reading order.
    QList<ColorSample*> result;
    for (QGraphicsItem* item : scene->items())
      if (auto* sample = dynamic_cast<ColorSample*>(item))
        result.append(sample);
    // The y values are compared exactly, so this order holds only while the samples of one row
    // share the very same y.
    std::sort(result.begin(), result.end(), [](ColorSample* a, ColorSample* b) {
      return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y() : a->pos().x() < b->pos().x();
    });
    return result;
  }
};

// One expected layout: the patch count, and the columns, sample side in scene units and occupied
// rows that must follow from it.
struct GridCase {
  int count;
  int columns;
  int side;
  int rows;
};

TEST_F(PatchSetViewTest, SquareGridHasFloorOfRootPlusOneColumns) {
  // Worked for 24: the root is 4.9, its floor 4, plus one gives 5 columns, a side of 10000 / 5 =
  // 2000, and 5 rows. A perfect square still gets the extra column: 25 gives 6 columns, a side of
  // 1666 after integer division, and 5 rows.
  const GridCase cases[] = {{24, 5, 2000, 5}, {25, 6, 1666, 5}, {1, 2, 5000, 1}, {4, 3, 3333, 2}, {100, 11, 909, 10}};
  for (const GridCase& c : cases) {
    BasePatchSetModel model;
    GenericPatchSetView view(&model);
    model.setPatches(rgbPatches(c.count), QStringLiteral("grid"));
    const QList<ColorSample*> items = samples(view.scene());
    ASSERT_EQ(items.size(), c.count) << c.count;
    int maxRow = 0;
    for (int i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->size(), c.side) << c.count;
      // The grid fills row by row. With 24 patches, index 7 is column 2 of row 1 and sits at
      // (4000, 2000).
      EXPECT_EQ(items[i]->pos(), QPointF((i % c.columns) * c.side, (i / c.columns) * c.side)) << c.count << " " << i;
      // The side is rounded down so that the last column stays inside the scene: 11 columns of 909
      // end at 9999.
      EXPECT_LE(items[i]->pos().x() + c.side, 10000) << c.count;
      maxRow = std::max(maxRow, int(items[i]->pos().y()) / c.side);
    }
    EXPECT_EQ(maxRow + 1, c.rows) << c.count;
  }
}

TEST_F(PatchSetViewTest, PatchWithoutTargetLeavesNoGap) {
  BasePatchSetModel model;
  GenericPatchSetView view(&model);
  PatchList_t list = rgbPatches(5);
  // The list becomes two coloured patches, the empty one, then three coloured ones.
  list.insert(2, Patch());
  model.setPatches(list, QStringLiteral("gap"));
  const QList<ColorSample*> items = samples(view.scene());
  ASSERT_EQ(items.size(), 5);
  // Six patches: a = 2, three columns of 3333; the patch after the empty one takes its cell.
  EXPECT_EQ(items[2]->pos(), QPointF(6666, 0));
  // If the empty patch kept its cell, this sample would sit one column further right, at (3333,
  // 3333).
  EXPECT_EQ(items[3]->pos(), QPointF(0, 3333));
  EXPECT_EQ(items[4]->pos(), QPointF(3333, 3333));
}

TEST_F(PatchSetViewTest, SampleHoldsOnlyACopyOfTheFirstTarget) {
  Patch patch = rgbPatch(10, 20, 30);
  // A second target and a measurement are added so that the sample's copy has something to leave
  // out.
  patch.addTargetColor(new LabColorValue(50, 10, 10, kDefaultIlluminant, kDefaultObserver));
  auto* measured = new MeasuredColorValue(eIlluminationMode(0), nullptr);
  measured->addColorValue(new LabColorValue(60, 0, 0, kDefaultIlluminant, kDefaultObserver));
  patch.addMeasuredColor(measured);
  BasePatchSetModel model;
  GenericPatchSetView view(&model);
  model.setPatches(PatchList_t{patch}, QStringLiteral("one"));
  const QList<ColorSample*> items = samples(view.scene());
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0]->patch().targetCount(), 1);
  EXPECT_EQ(items[0]->patch().measuredColorCount(), 0);
  ColorValue* target = nullptr;
  ASSERT_TRUE(items[0]->patch().targetColor(target));
  ColorValue* modelTarget = nullptr;
  ASSERT_TRUE(model.patches()[0].targetColor(modelTarget));
  EXPECT_EQ(target->colorSpace(), modelTarget->colorSpace());
  // Equal colour space but a different address: the sample holds its own colour object, not a
  // pointer into the model.
  EXPECT_NE(target, modelTarget);
  // The measurement is missing from the sample's copy alone; the model's patch still has it.
  EXPECT_EQ(model.patches()[0].measuredColorCount(), 1);
}

TEST_F(PatchSetViewTest, SetPatchesAlwaysSignalsAndClearOnlyWhenAsked) {
  BasePatchSetModel model;
  QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
  model.setPatches(rgbPatches(3), QStringLiteral("three"));
  // patches() refers to the model's own list, so the model is fed its own contents here. They must
  // survive that, and an unchanged list still counts as a change.
  model.setPatches(model.patches(), QStringLiteral("three"));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(model.patches().size(), 3);
  EXPECT_EQ(model.patchSetName(), QStringLiteral("three"));

  model.clearPatches(false);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_TRUE(model.patches().isEmpty());
  EXPECT_TRUE(model.patchSetName().isEmpty());
  model.setPatches(rgbPatches(1), QStringLiteral("x"));
  model.clearPatches(true);
  // Two signals from before, one from setPatches and one from clearPatches(true).
  EXPECT_EQ(changed.count(), 4);
}

TEST_F(PatchSetViewTest, ClearWithoutSignalKeepsTheOldSamplesUntilTheNextUpdate) {
  BasePatchSetModel model;
  GenericPatchSetView view(&model);
  model.setPatches(rgbPatches(4), QStringLiteral("four"));
  model.clearPatches(false);
  EXPECT_EQ(samples(view.scene()).size(), 4);
  QStringList names;
  // Starts at -1 so that an announced size of 0 can be told from no announcement.
  int announcedSize = -1;
  QObject::connect(&view, &BasePatchSetView::sgViewPatchesChanged, [&](QString name, PatchList_t& list) {
    names.append(name);
    announcedSize = list.size();
  });
  view.onUpdateView();
  EXPECT_TRUE(samples(view.scene()).isEmpty());
  // Comparing the whole list also proves that the signal came exactly once, with an empty name.
  EXPECT_EQ(names, QStringList{QString()});
  EXPECT_EQ(announcedSize, 0);
}

TEST_F(PatchSetViewTest, UpdateAnnouncesNameAndTheModelsList) {
  BasePatchSetModel model;
  GenericPatchSetView view(&model);
  QString name;
  PatchList_t* announcedList = nullptr;
  QObject::connect(&view, &BasePatchSetView::sgViewPatchesChanged, [&](QString setName, PatchList_t& list) {
    name = setName;
    announcedList = &list;
  });
  model.setPatches(rgbPatches(2), QStringLiteral("pair"));
  EXPECT_EQ(name, QStringLiteral("pair"));
  // The addresses are compared because the signal passes the model's list by reference; a listener
  // sees the model's own patches, not a copy.
  EXPECT_EQ(announcedList, &model.patches());
}

TEST_F(PatchSetViewTest, ViewIsPreparedOverTheSquareScene) {
  BasePatchSetModel model;
  GenericPatchSetView view(&model);
  QGraphicsView* graphics = view.graphicsView();
  EXPECT_EQ(graphics->scene(), view.scene());
  EXPECT_EQ(view.scene()->sceneRect(), QRectF(0, 0, 10000, 10000));
  EXPECT_TRUE(graphics->isInteractive());
  EXPECT_EQ(graphics->alignment(), Qt::AlignCenter);
  EXPECT_EQ(graphics->frameStyle(), 0);
  EXPECT_EQ(graphics->backgroundBrush(), QBrush(Qt::transparent, Qt::SolidPattern));
  EXPECT_EQ(view.scene()->backgroundBrush(), QBrush(Qt::transparent, Qt::SolidPattern));
  EXPECT_EQ(graphics->renderHints(), QPainter::RenderHints(QPainter::Antialiasing));
  EXPECT_EQ(view.patches().size(), 0);
}

TEST_F(PatchSetViewTest, PageShowsTheTargetColours) {
  BasePatchSetModel model;
  GenericPatchSetView view(&model);
  view.resize(300, 300);
  view.show();
  // Four patches: a = 2, three columns; red first, green second.
  PatchList_t list{rgbPatch(255, 0, 0), rgbPatch(0, 255, 0), rgbPatch(0, 0, 255), rgbPatch(255, 255, 255)};
  model.setPatches(list, QStringLiteral("rgb"));
  // Wait for the page to show the red patch, not for a fixed time.
  QImage image;
  // Events are processed between the polls, which lets the page paint. The result is not checked:
  // after a timeout the last picture goes on to the expectations below, which then report what is
  // missing.
  QTest::qWaitFor(
      [&] {
        image = widgetpixels::picture(*view.graphicsView());
        const int third = image.width() / 3;
        return widgetpixels::count(image, QRect(0, 0, third, image.height()), widgetpixels::reddish) >
               third * third / 4;
      },
      10000);
  const int third = image.width() / 3;
  // A sample is about a third of the width on each side and a quarter of its area must match. In a
  // picture 300 wide that is more than 2500 of 10000 pixels, which leaves room for edges.
  EXPECT_GT(widgetpixels::count(image, QRect(0, 0, third, image.height()), widgetpixels::reddish), third * third / 4);
  EXPECT_GT(widgetpixels::count(image, QRect(third, 0, third, image.height()), widgetpixels::greenish), third * third / 4);
  EXPECT_EQ(widgetpixels::count(image, QRect(2 * third, 0, third, image.height()), widgetpixels::reddish), 0);
}

TEST_F(PatchSetViewTest, NewProfileDropsCachedScreenColoursOfMeasurements) {
  BasePatchSetModel model;
  Patch patch = rgbPatch(1, 2, 3);
  auto* measured = new MeasuredColorValue(eIlluminationMode(0), nullptr);
  measured->addColorValue(new LabColorValue(60, 10, 0, kDefaultIlluminant, kDefaultObserver));
  patch.addMeasuredColor(measured);
  model.setPatches(PatchList_t{patch}, QStringLiteral("m"));
  MeasuredColorValue* stored = nullptr;
  // The pointers fetched here lead into the model's own patch, so markers written through them are
  // seen by the model.
  ASSERT_TRUE(model.patches()[0].measuredColorByIndex(0, stored));
  ColorValue* lab = nullptr;
  ASSERT_TRUE(stored->colorValue(KvCS_Lab, lab));
  // A marker in the cache shows whether the cache survives.
  lab->displayRGB(0) = QColor(1, 2, 3);
  ASSERT_EQ(lab->displayRGB(0), QColor(1, 2, 3));
  ColorValue* target = nullptr;
  ASSERT_TRUE(model.patches()[0].targetColor(target));
  target->displayRGB(0) = QColor(4, 5, 6);
  QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
  model.setTargetColorProfilePath(QStringLiteral("/some/display.icc"));
  EXPECT_EQ(model.targetColorProfilePath(), QStringLiteral("/some/display.icc"));
  // The pointer from before the change is read again, so the cache has to be dropped in place,
  // with the colour object itself kept.
  EXPECT_NE(lab->displayRGB(0), QColor(1, 2, 3));
  // Targets keep their screen colours.
  EXPECT_EQ(target->displayRGB(0), QColor(4, 5, 6));
  // A new profile path alone does not announce a change of patches.
  EXPECT_EQ(changed.count(), 0);
}

}  // namespace
