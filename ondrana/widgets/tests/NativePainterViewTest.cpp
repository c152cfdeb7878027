/*
 * Checks how a view fills itself with one flat colour: the rectangle worked out by
 * nativePatchRect, the pixels that reach the widget, and what causes a repaint. The pixel tests
 * set size, flag and colour, start painting and read the result from a grab. The tests that count
 * repaints show a real window and run the event loop, because repaint requests are served there.
 */
#include "widgets/NativePainterView.h"
#include "widgets/WidgetHooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Grabbing renders the widget and its children without a shown window. The conversion gives 8 bit
// channels that compare equal to a plain QColor.
QColor nativeTestPixel(QWidget& widget, int x, int y) {
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(x, y);
}

// Counts its repaints.
class CountingPainterView : public NativePainterView {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // A grab is counted too, since it renders through paintEvent, so compare counts before reading
    // pixels.
    ++paints;
    NativePainterView::paintEvent(event);
  }
};

// Clears the process-wide hook on leaving the test, even through a failed ASSERT; otherwise it
// would keep a reference to a dead local and change the answer for later tests.
struct HighLuminanceGuard {
  ~HighLuminanceGuard() { WidgetHooks::highLuminanceTarget = nullptr; }
};

}  // namespace

TEST(NativePatchRect, CentredPatchOnlyWhenAskedOrOnALargeBrightNonProjectorScreen) {
  struct Case {
    const char* name;
    bool npc;
    bool large;
    bool high;
    bool centred;
  };
  // The patch is centred for npc alone, or for large and high together. The projector row passes
  // large as false, so the function itself knows nothing of workflows.
  const Case cases[] = {
      {"small screen (400 x 250 mm)", false, false, true, false},
      {"large screen, target luminance 250", false, true, false, false},
      {"large screen, display workflow, target luminance 300", false, true, true, true},
      {"large screen in a projector workflow", false, false, true, false},
      {"centred patch asked for", true, false, false, true},
      {"centred patch asked for on a large bright screen", true, true, true, true},
  };
  const QRectF bounds(0, 0, 400, 250);
  // The patch takes 34 % of each side: 400 * 0.34 = 136, leaving (400 - 136) / 2 = 132 on the
  // left; 250 * 0.34 = 85, leaving 82.5 above.
  const QRectF centred(132, 82.5, 136, 85);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(nativePatchRect(bounds, k.npc, k.large, k.high), k.centred ? centred : bounds);
  }
  // The offset of the bounds counts as well: 100 + (1000 - 340) / 2 = 430 and 50 + (200 - 68) / 2
  // = 116.
  EXPECT_EQ(nativePatchRect(QRectF(100, 50, 1000, 200), true, false, false), QRectF(430, 116, 340, 68));
  EXPECT_EQ(nativePatchRect(QRectF(), true, false, false), QRectF());
}

TEST(NativePainterView, ANewViewWaitsWithATransparentColour) {
  NativePainterView view;
  EXPECT_EQ(view.colorToDraw(), QColor(Qt::transparent));
  EXPECT_FALSE(view.startPainting());
  EXPECT_FALSE(view.npcSupported());
  EXPECT_FALSE(NativePainterView::isHighLuminanceTarget());
}

TEST(NativePainterView, ShowsNothingOfItsOwnUntilPaintingStarts) {
  QWidget page;
  page.resize(200, 100);
  page.setAutoFillBackground(true);
  QPalette palette = page.palette();
  palette.setColor(QPalette::Window, QColor(0, 200, 0));
  page.setPalette(palette);
  auto* view = new NativePainterView(&page);
  view->setGeometry(page.rect());
  view->setColorToDraw(QColor(255, 0, 0));
  EXPECT_EQ(nativeTestPixel(page, 100, 50), QColor(0, 200, 0));
  view->setStartPainting(true);
  EXPECT_EQ(nativeTestPixel(page, 100, 50), QColor(255, 0, 0));
  EXPECT_EQ(nativeTestPixel(page, 0, 0), QColor(255, 0, 0));
}

TEST(NativePainterView, PaintsTheColourAsGivenOverTheWholeViewOrTheCentredPatch) {
  struct Case {
    const char* name;
    QColor color;
    bool npc;
  };
  const Case cases[] = {
      {"whole view", QColor(255, 0, 0), false},
      {"alpha ignored", QColor(255, 0, 0, 128), false},
      {"odd values kept", QColor(17, 131, 254), false},
      {"centred patch", QColor(255, 0, 0), true},
      {"centred patch, alpha ignored", QColor(3, 250, 9, 1), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    NativePainterView view;
    view.resize(400, 250);
    view.setNpcSupported(k.npc);
    view.setColorToDraw(k.color);
    view.setStartPainting(true);
    const QColor expected(k.color.red(), k.color.green(), k.color.blue());
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixelColor(200, 125), expected);
    const QColor edge = k.npc ? QColor(Qt::black) : expected;
    // The patch spans 132 to 268 across and 82.5 to 167.5 down, so 131 and 81 lie just outside it.
    // Rows 82 and 167 are half covered and are not sampled.
    for (const QPoint& p : {QPoint(0, 0), QPoint(399, 249), QPoint(131, 125), QPoint(200, 81)})
      EXPECT_EQ(image.pixelColor(p), edge) << p.x() << "," << p.y();
    if (k.npc) {
      EXPECT_EQ(image.pixelColor(133, 84), expected);
      EXPECT_EQ(image.pixelColor(266, 166), expected);
      EXPECT_EQ(image.pixelColor(269, 125), QColor(Qt::black));
    }
  }
}

TEST(NativePainterView, TheCentredPatchFlagWaitsForTheNextRepaint) {
  CountingPainterView view;
  view.resize(300, 200);
  view.setColorToDraw(QColor(0, 0, 255));
  view.setStartPainting(true);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Serves repaints still pending from showing the window, so that they are not put down to the
  // flag.
  QCoreApplication::processEvents();
  const int before = view.paints;
  view.setNpcSupported(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.paints, before);
  // The new colour requests the repaint, and that repaint also picks up the flag set earlier.
  view.setColorToDraw(QColor(0, 0, 254));
  QTRY_VERIFY(view.paints > before);
  EXPECT_EQ(nativeTestPixel(view, 0, 0), QColor(Qt::black));
  EXPECT_EQ(nativeTestPixel(view, 150, 100), QColor(0, 0, 254));
}

TEST(NativePainterView, TheHighLuminanceTargetComesFromItsSource) {
  HighLuminanceGuard guard;
  double target = 300;
  // Captures target by reference, so the later change to 250 shows that the hook is asked on each
  // call.
  WidgetHooks::highLuminanceTarget = [&] { return target > 250; };
  EXPECT_TRUE(NativePainterView::isHighLuminanceTarget());
  target = 250;
  EXPECT_FALSE(NativePainterView::isHighLuminanceTarget());
  // Without a large screen the whole view is still filled.
  target = 300;
  NativePainterView view;
  view.resize(400, 250);
  view.setColorToDraw(QColor(255, 0, 0));
  view.setStartPainting(true);
  EXPECT_EQ(nativeTestPixel(view, 0, 0), QColor(255, 0, 0));
}

TEST(NativePainterView, ANewOrRewrittenScreenProfileRepaints) {
  CountingPainterView view;
  view.resize(200, 100);
  view.setStartPainting(true);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QString path = view.watchedProfilePath();
  ASSERT_FALSE(path.isEmpty());
  QSignalSpy changed(&view, &NativePainterView::screenProfileChanged);

  // Assigned for the first time: the folders on the way are made as well.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("first profile");
  file.close();
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path) && changed.count() > 0, 5000);
  // Let the folder's notices settle, then rewrite the file in place.
  QTest::qWait(200);
  // Both counts are taken after the wait, so late notices about the file's creation cannot pass
  // for the rewrite.
  const int before = changed.count();
  const int paints = view.paints;
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
  file.write(" rewritten");
  file.close();
  QTRY_VERIFY_WITH_TIMEOUT(changed.count() > before, 5000);
  // The repaint may follow the signal in a later turn of the event loop, so it gets a wait of its
  // own.
  QTRY_VERIFY_WITH_TIMEOUT(view.paints > paints, 5000);
  QFile::remove(path);
}
