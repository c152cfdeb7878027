/*
 * Drives colour samples, the chart scene, its view and the patch-set scene through synthetic Qt
 * events and checks the signals, positions, pixels and log lines that come out. The fixture points
 * the binder at a Vantor library before each test. Its static helpers build patches, read the log
 * and send mouse events straight to a QGraphicsScene, so the sample and scene tests need no view.
 * The view tests show or grab real widgets. The moc include at the end is needed because
 * ChartViewerWindow declares Q_OBJECT in a .cpp file.
 */
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "widgets/PatchSetScene.h"

#include "Binder.h"
#include "app/Customization.h"
#include "core/DeviceColorValues.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "settings/SettingsRegistration.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace KvCT;

// Stands for the program's main window, which opens the patch viewer.
class ChartViewerWindow : public QWidget {
  Q_OBJECT
 public:
  // Patch indices in the order the slot received them, so a test can check both how often it was
  // called and with what.
  std::vector<int> shown;
 public slots:
  // The class is local to this .cpp file and no test connects the slot, so the call can only
  // arrive by name through Qt's meta-object system. Renaming the slot or changing its parameter
  // breaks the double-click test at run time, not at compile time.
  void onShowPatchViewerDialog(int index) { shown.push_back(index); }
};

namespace {

class ColorChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // The variable is set before the reset, so that a library looked up afterwards is found under
    // the new path.
    vdt::binder::vantor().reset();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without the
    // library.
    ASSERT_TRUE(vdt::binder::vantor().available());
  }

  // Builds a patch with one RGB target and no measurement. The index stays at -1 in tests that do
  // not look at it.
  static Patch rgbPatch(int r, int g, int b, int index = -1) {
    Patch patch;
    patch.addTargetColor(new RgbColorValue(r, g, b));
    patch.setPatchIndex(index);
    return patch;
  }

  // Reads the whole log from disk at each call, so a caller can count a line before and after an
  // action. A file that cannot be opened gives an empty string, which counts as no occurrence.
  static QString generalLog() {
    QFile file(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath());
    if (!file.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(file.readAll());
  }

  // Ascending order lists the bottom item first, which for siblings of equal z value is the order
  // of insertion. Entry k is therefore the k-th sample added, with items of other types left out.
  static std::vector<ColorSample*> samplesOf(QGraphicsScene& scene) {
    std::vector<ColorSample*> samples;
    for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
      if (auto* sample = dynamic_cast<ColorSample*>(item))
        samples.push_back(sample);
    return samples;
  }

  // Sends a scene mouse event of the given type at a scene position.
  static void sendMouse(QGraphicsScene& scene, QEvent::Type type, const QPointF& pos) {
    QGraphicsSceneMouseEvent event(type);
    // The scene finds the item under the mouse from the scene position, so no view or screen
    // position is needed.
    event.setScenePos(pos);
    event.setButton(Qt::LeftButton);
    // buttons() tells what is still held down after the event, so a release reports none, while
    // button() names the one that changed.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QApplication::sendEvent(&scene, &event);
  }

  // The whole sequence: the scene hands the second press over as a double
  // click only to the item that took the first.
  static void doubleClick(QGraphicsScene& scene, const QPointF& pos) {
    sendMouse(scene, QEvent::GraphicsSceneMousePress, pos);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, pos);
    sendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, pos);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, pos);
  }
};

// ---- Samples

TEST_F(ColorChartTest, AClickSelectsTheSampleAndAKeyStopsAtIt) {
  QGraphicsScene scene;
  // addItem() hands the sample to the scene, which deletes it, so the test holds only a borrowed
  // pointer.
  auto* sample = new ColorSample(rgbPatch(0, 0, 255), 100);
  scene.addItem(sample);
  sendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(50, 50));
  sendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(50, 50));
  EXPECT_TRUE(sample->isSelected());

  // Focus needs an active scene.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&scene, &activate);
  scene.setFocusItem(sample);
  ASSERT_EQ(scene.focusItem(), sample);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // A QKeyEvent starts out accepted. Ignoring it first makes isAccepted() show whether something
  // took the key.
  key.ignore();
  QApplication::sendEvent(&scene, &key);
  EXPECT_TRUE(key.isAccepted());
  // The sample swallowed the Delete key and is still in the scene.
  EXPECT_EQ(scene.items().size(), 1);
}

TEST_F(ColorChartTest, ADoubleClickOpensThePatchViewerOnTheSamplesPatch) {
  // The program's settings tell the patches the active window.
  registerSettingsServices();
  ChartViewerWindow window;
  window.show();
  QApplication::setActiveWindow(&window);
  // The double click is expected to reach the active window, so a failed activation is reported
  // here and not as a missing call further down.
  ASSERT_EQ(QApplication::activeWindow(), &window);

  QGraphicsScene scene;
  auto* sample = new ColorSample(rgbPatch(0, 0, 255, 17), 100);
  scene.addItem(sample);
  // The point lies inside the 100-unit square at the origin. One entry in the list shows that the
  // four events of a double click open the viewer once, not once per press.
  doubleClick(scene, QPointF(20, 20));
  EXPECT_EQ(window.shown, std::vector<int>{17});
  // A double click on empty scene space opens nothing.
  doubleClick(scene, QPointF(500, 500));
  EXPECT_EQ(window.shown, std::vector<int>{17});
}

// ---- The chart scene

TEST_F(ColorChartTest, AClickOnASampleShowsACopyOfItsPatch) {
  ColorChart chart(nullptr);
  auto* sample = new ColorSample(rgbPatch(10, 20, 30, 4), 100);
  // The square now spans x from 200 to 300 and its bounds start at 195. So x = 250 hits the
  // middle, 197 hits the margin and 100 misses.
  sample->setPos(200, 0);
  chart.addItem(sample);
  std::vector<int> indices;
  // Only the address is kept, to compare it with the sample's own patch. It is not dereferenced,
  // since nothing here makes the signalled patch outlive the slot call.
  const Patch* shown = nullptr;
  QObject::connect(&chart, &ColorChart::sgShowPatch, [&](Patch& patch) {
    indices.push_back(patch.patchIndex());
    shown = &patch;
  });

  sendMouse(chart, QEvent::GraphicsSceneMousePress, QPointF(250, 50));
  // Only the press has been sent so far, so the signal belongs to the press and not to the
  // release.
  ASSERT_EQ(indices, std::vector<int>{4});
  EXPECT_NE(shown, &sample->patch());
  // The base handler still runs: the click selected the sample.
  EXPECT_TRUE(sample->isSelected());
  sendMouse(chart, QEvent::GraphicsSceneMouseRelease, QPointF(250, 50));

  // The outline margin counts as the sample; empty space does not.
  sendMouse(chart, QEvent::GraphicsSceneMousePress, QPointF(197, 50));
  sendMouse(chart, QEvent::GraphicsSceneMouseRelease, QPointF(197, 50));
  sendMouse(chart, QEvent::GraphicsSceneMousePress, QPointF(100, 50));
  EXPECT_EQ(indices, (std::vector<int>{4, 4}));
}

TEST_F(ColorChartTest, AClickOnAnotherItemShowsNothing) {
  ColorChart chart(nullptr);
  // A plain rectangle lies under the click, so an item being hit is not enough: it has to be a
  // ColorSample.
  chart.addRect(0, 0, 100, 100);
  int shown = 0;
  QObject::connect(&chart, &ColorChart::sgShowPatch, [&](Patch&) { ++shown; });
  sendMouse(chart, QEvent::GraphicsSceneMousePress, QPointF(50, 50));
  EXPECT_EQ(shown, 0);
}

// ---- The chart view

TEST_F(ColorChartTest, TheViewSelectsWholeSamplesAndKeepsNoAnchor) {
  ColorChartView view(nullptr);
  // The band must enclose a sample's whole bounding rectangle, including the 5-unit margin, before
  // the sample is selected.
  EXPECT_EQ(view.rubberBandSelectionMode(), Qt::ContainsItemBoundingRect);
  EXPECT_EQ(view.transformationAnchor(), QGraphicsView::NoAnchor);
  EXPECT_EQ(view.dragMode(), QGraphicsView::NoDrag);
}

TEST_F(ColorChartTest, ShiftSwitchesToRubberBandOnlyWhenNothingTookTheKey) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // When true, a sample holds the scene's focus and accepts the key before the view can act on
    // it.
    bool focusedSample;
    bool rubberBand;
  };
  // The modifier decides, not the key: A with Shift switches to the rubber band, A alone does not.
  const Case cases[] = {
      {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, false, true},
      {"shift and a letter", Qt::Key_A, Qt::ShiftModifier, false, true},
      {"a letter", Qt::Key_A, Qt::NoModifier, false, false},
      {"shift taken by a sample", Qt::Key_Shift, Qt::ShiftModifier, true, false},
  };
  for (const Case& c : cases) {
    // Declared before the view, the chart is destroyed after it, so the view does not outlive its
    // scene.
    ColorChart chart(nullptr);
    ColorChartView view(nullptr);
    view.setScene(&chart);
    view.show();
    // The view is made active before a sample gets the focus, because focus needs an active scene.
    QApplication::setActiveWindow(&view);
    if (c.focusedSample) {
      auto* sample = new ColorSample(rgbPatch(1, 2, 3), 50);
      chart.addItem(sample);
      chart.setFocusItem(sample);
    }
    QTest::keyPress(&view, c.key, c.modifiers);
    EXPECT_EQ(view.dragMode() == QGraphicsView::RubberBandDrag, c.rubberBand) << c.name;
    EXPECT_EQ(view.cursor().shape() == Qt::CrossCursor, c.rubberBand) << c.name;
    // Nothing switches it back.
    QTest::keyRelease(&view, c.key, c.modifiers);
    QTest::keyPress(&view, Qt::Key_B, Qt::NoModifier);
    // In the rows that expect no rubber band, this also shows that a later plain key does not
    // switch it on.
    EXPECT_EQ(view.dragMode() == QGraphicsView::RubberBandDrag, c.rubberBand) << c.name;
  }
}

TEST_F(ColorChartTest, EveryResizeAsksThePageToRedraw) {
  ColorChartView view(nullptr);
  QSignalSpy spy(&view, &ColorChartView::sgRedraw);
  view.resize(300, 200);
  view.show();
  // How many resize events come up to and including show() is left open. The count so far is the
  // baseline, and only the one resize after it is judged.
  const int afterShow = spy.count();
  view.resize(400, 250);
  EXPECT_EQ(spy.count(), afterShow + 1);
}

TEST_F(ColorChartTest, NeitherTheViewNorTheSceneBackgroundIsPainted) {
  ColorChart chart(nullptr);
  chart.setSceneRect(0, 0, 100, 100);
  chart.setBackgroundBrush(Qt::red);
  ColorChartView view(nullptr);
  // Scene and view are both given a red background, so whichever of the two were painted would
  // show up.
  view.setBackgroundBrush(Qt::red);
  view.setScene(&chart);
  view.resize(200, 200);
  // A plain QGraphicsView on the same scene is the control: it proves that the grabbed centre
  // pixel would be red if the background were painted.
  QGraphicsView plain;
  plain.setBackgroundBrush(Qt::red);
  plain.setScene(&chart);
  plain.resize(200, 200);

  const QImage painted = view.grab().toImage();
  const QImage control = plain.grab().toImage();
  EXPECT_EQ(control.pixelColor(100, 100), QColor(Qt::red));
  EXPECT_NE(painted.pixelColor(100, 100), QColor(Qt::red)) << painted.pixelColor(100, 100).name().toStdString();
}

// ---- The patch-set scene

TEST_F(ColorChartTest, SamplesFillColumnsTopToBottom) {
  struct Case {
    int patches;
    int perColumn;
    std::vector<QPointF> positions;
  };
  // Patch k goes to column k / perColumn and row k % perColumn, 3000 units apart. With 5 patches
  // and 2 per column, k = 3 lands in column 1, row 1, at (3000, 3000), and k = 4 opens column 2 at
  // (6000, 0). In the last case the patches do not fill one column, so x stays 0.
  const Case cases[] = {
      {5, 2, {{0, 0}, {0, 3000}, {3000, 0}, {3000, 3000}, {6000, 0}}},
      {4, 3, {{0, 0}, {0, 3000}, {0, 6000}, {3000, 0}}},
      {3, 1, {{0, 0}, {3000, 0}, {6000, 0}}},
      {2, 5, {{0, 0}, {0, 3000}}},
  };
  for (const Case& c : cases) {
    QList<Patch> patches;
    for (int i = 0; i < c.patches; ++i)
      patches.append(rgbPatch(10 * i, 0, 0, i));
    QString asked;
    PatchSetScene scene;
    // The source captures the list and the asked name by reference. Both are declared before the
    // scene and so outlive it.
    scene.setPatchListSource([&](const QString& collection) {
      asked = collection;
      return patches;
    });
    scene.drawPatchesByColumn(QStringLiteral("Image"), c.perColumn);
    EXPECT_EQ(asked, QStringLiteral("Image"));
    const std::vector<ColorSample*> samples = samplesOf(scene);
    // Fatal, because the loop below indexes both lists with the same k.
    ASSERT_EQ(samples.size(), c.positions.size()) << c.patches << " by " << c.perColumn;
    for (size_t k = 0; k < samples.size(); ++k) {
      // Items come back in insertion order; each holds its own copy.
      EXPECT_EQ(samples[k]->patch().patchIndex(), int(k));
      EXPECT_EQ(samples[k]->pos(), c.positions[k]) << c.patches << " by " << c.perColumn << " #" << k;
      EXPECT_EQ(samples[k]->size(), 3000);
      // The margin adds 5 units on each side: 3000 + 5 + 5 = 3010. As samples sit 3000 apart, the
      // bounds of neighbours overlap by 10 units.
      EXPECT_EQ(samples[k]->sceneBoundingRect(), QRectF(c.positions[k] - QPointF(5, 5), QSizeF(3010, 3010)));
    }
  }
}

TEST_F(ColorChartTest, APatchWithoutTargetEndsTheDrawingWithOneError) {
  struct Case {
    int missing;
    int kept;
  };
  // Drawing stops at the first patch without a target and keeps the samples placed before it. With
  // index 3 missing out of six, patches 0, 1 and 2 remain; with index 0 missing, none do.
  for (const Case c : {Case{3, 3}, Case{0, 0}, Case{5, 5}}) {
    QList<Patch> patches;
    for (int i = 0; i < 6; ++i)
      patches.append(i == c.missing ? Patch() : rgbPatch(0, 10 * i, 0, i));
    PatchSetScene scene;
    scene.addRect(0, 0, 10, 10);  // an earlier drawing, cleared first
    scene.setPatchListSource([&](const QString&) { return patches; });
    const QString line =
        QStringLiteral("PatchSetScene::drawPatchesByColumn(): Error getting targetColor at index %1.").arg(c.missing);
    // The log may already hold this line, so the test compares counts. A rise of exactly one shows
    // that the patches after the missing one add no further errors.
    const int before = generalLog().count(line);
    scene.drawPatchesByColumn(QStringLiteral("Image"), 2);
    EXPECT_EQ(generalLog().count(line), before + 1) << c.missing;
    EXPECT_EQ(int(samplesOf(scene).size()), c.kept) << c.missing;
    // This count would include the earlier rectangle, so equality shows that it was removed even
    // when no sample was drawn.
    EXPECT_EQ(scene.items().size(), c.kept) << c.missing;
  }
}

TEST_F(ColorChartTest, AnEmptyCollectionOrNoColumnsLeaveTheSceneAsItWas) {
  PatchSetScene scene;
  // The rectangle is a marker: the count would fall to 0 if the scene were cleared and rise if
  // samples were drawn.
  scene.addRect(0, 0, 10, 10);
  scene.drawPatchesByColumn(QStringLiteral("Image"), 2);  // no source yet
  EXPECT_EQ(scene.items().size(), 1);

  scene.setPatchListSource([](const QString&) { return QList<Patch>(); });
  scene.drawPatchesByColumn(QStringLiteral("Image"), 2);
  EXPECT_EQ(scene.items().size(), 1);

  // Two valid patches are on offer now, so only the number per column can be the reason that
  // nothing is drawn.
  const QList<Patch> patches{rgbPatch(1, 1, 1), rgbPatch(2, 2, 2)};
  scene.setPatchListSource([&](const QString&) { return patches; });
  for (int perColumn : {0, -3}) {
    scene.drawPatchesByColumn(QStringLiteral("Image"), perColumn);
    EXPECT_EQ(scene.items().size(), 1) << perColumn;
    EXPECT_TRUE(generalLog().contains(
        QStringLiteral("PatchSetScene::drawPatchesByColumn(): Invalid number of patches per column %1.").arg(perColumn)));
  }
}

TEST_F(ColorChartTest, TheSceneKeepsItsPage) {
  PatchSetScene scene;
  EXPECT_EQ(scene.page(), nullptr);
  auto* page = new QWidget;
  scene.setPage(page);
  EXPECT_EQ(scene.page(), page);
  // The test deletes the page itself, so the scene must not own it. The scene has to notice the
  // deletion and return null, not a dangling pointer.
  delete page;
  EXPECT_EQ(scene.page(), nullptr);
}

}  // namespace

#include "ColorChartTest.moc"
