/*
 * Checks a spinner of fading bars through its getters and through the pixels it paints. No event
 * loop runs here, so the timer never fires and the frame moves only when a test steps it by hand,
 * which keeps the counter predictable. The counter is the index of the bright bar, and the alpha
 * of the painted bars is held against the same fade formula that is tested on its own. The last
 * two tests give the spinner a parent, because start and stop act on position, visibility, timer,
 * counter and the parent's enabled state together.
 */
#include "widgets/WaitingSpinnerWidget.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The direct connection finishes the step before returning, so the counter can be read at once.
// The name is looked up at run time: if rotate were no longer a slot or invokable, this would
// still compile and the counter would simply stay put.
void rotate(WaitingSpinnerWidget& spinner) { QMetaObject::invokeMethod(&spinner, "rotate", Qt::DirectConnection); }

// DrawChildren without DrawWindowBackground keeps the backdrop transparent, so a pixel's alpha
// comes from the bars alone.
QImage paintedAlone(WaitingSpinnerWidget& spinner) {
  QImage image(spinner.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  spinner.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

} // namespace

TEST(WaitingSpinnerWidget, ANewSpinnerIsHiddenStillAndThirtyFourPixelsSquare) {
  for (bool dialog : {false, true}) {
    WaitingSpinnerWidget* spinner = dialog ? new WaitingSpinnerWidget(Qt::ApplicationModal, nullptr, true, false)
                                           : new WaitingSpinnerWidget(nullptr, true, false);
    EXPECT_EQ(spinner->size(), QSize(34, 34));
    EXPECT_EQ(spinner->timer()->interval(), 83);
    EXPECT_FALSE(spinner->timer()->isActive());
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(spinner->isSpinning());
    EXPECT_EQ(spinner->numberOfLines(), 12);
    EXPECT_EQ(spinner->color(), QColor(255, 255, 255, 255));
    EXPECT_EQ(spinner->roundness(), 70.0);
    if (dialog) {
      EXPECT_TRUE(spinner->windowFlags() & Qt::FramelessWindowHint);
      EXPECT_EQ(spinner->windowModality(), Qt::ApplicationModal);
      EXPECT_TRUE(spinner->testAttribute(Qt::WA_TranslucentBackground));
    }
    delete spinner;
  }
}

TEST(WaitingSpinnerWidget, TheSettersRecomputeSizeAndInterval) {
  WaitingSpinnerWidget spinner(nullptr, false, false);
  spinner.setInnerRadius(20);
  // The side is twice the sum of inner radius and line length: 2 * (20 + 7) = 54 here, then 2 *
  // (20 + 10) = 60.
  EXPECT_EQ(spinner.size(), QSize(54, 54));
  spinner.setLineLength(10);
  EXPECT_EQ(spinner.size(), QSize(60, 60));
  spinner.setRevolutionsPerSecond(2);
  EXPECT_EQ(spinner.timer()->interval(), 41);  // 1000 / 24, truncated
  spinner.setNumberOfLines(8);
  // 1000 / (8 bars * 2 turns) = 62.5, truncated. A change of either factor has to reach the timer.
  EXPECT_EQ(spinner.timer()->interval(), 62);
  spinner.setRoundness(150);
  EXPECT_EQ(spinner.roundness(), 100.0);
  spinner.setRoundness(-1);
  EXPECT_EQ(spinner.roundness(), 0.0);
}

// The distance is current minus line, wrapped modulo 12. A span of 70 percent of 12 bars gives a
// trail of 8, and alpha falls towards the floor in ninths, so the eighth bar still stands above
// it: 1 - 8 * 0.85 / 9 = 0.244 against 0.15.
TEST(WaitingSpinnerWidget, TheTrailFadesByTheFormula) {
  const QColor white(255, 255, 255, 255);
  const struct {
    int line, current;
    qreal fadeSpan, floor;
    QColor color;
    qreal opacity;
  } cases[] = {
      {0, 0, 70, 15, white, 1.0},                        // the leading bar
      {11, 0, 70, 15, white, 1.0 - 1 * 0.85 / 9},         // one behind (0 - 11 wraps to 1)
      {0, 8, 70, 15, white, 1.0 - 8 * 0.85 / 9},          // eight behind: the last of the trail
      {0, 9, 70, 15, white, 0.15},                       // beyond the trail of eight
      {5, 4, 70, 15, white, 0.15},                       // eleven behind
      {3, 4, 0, 15, white, 0.15},                        // no trail at all
      {0, 2, 70, 15, QColor(255, 255, 255, 128), 128 / 255.0 - 2 * (128 / 255.0 - 0.15) / 9},
      {0, 1, 70, 150, white, 1.0},                       // clamped to 1
  };
  for (const auto& c : cases) {
    const QColor color = WaitingSpinnerWidget::lineColor(c.line, c.current, 12, c.fadeSpan, c.floor, c.color);
    EXPECT_NEAR(color.alphaF(), c.opacity, 1e-3) << c.line << " behind " << c.current << " span " << c.fadeSpan;
    // Only alpha may fade; red, green and blue must come back unchanged.
    EXPECT_EQ(color.rgb() & 0xffffff, c.color.rgb() & 0xffffff);
  }
}

TEST(WaitingSpinnerWidget, TheBrightBarTurnsOneStepPerTickAndWraps) {
  WaitingSpinnerWidget spinner(nullptr, false, false);
  QImage image = paintedAlone(spinner);
  // Bar 0 points right (x 27..33 at y 17); bar 6 points left.
  EXPECT_GT(qAlpha(image.pixel(30, 17)), 240);
  // Bar 6 is six steps behind bar 0 and the reverse, so the same alpha of about 110 is expected
  // here and for bar 0 after six ticks.
  EXPECT_NEAR(qAlpha(image.pixel(3, 17)), 255 * (1 - 6 * 0.85 / 9), 12);
  for (int i = 0; i < 6; ++i)
    rotate(spinner);
  EXPECT_EQ(spinner.currentCounter(), 6);
  image = paintedAlone(spinner);
  EXPECT_GT(qAlpha(image.pixel(3, 17)), 240);
  EXPECT_NEAR(qAlpha(image.pixel(30, 17)), 255 * (1 - 6 * 0.85 / 9), 12);
  for (int i = 0; i < 6; ++i)
    rotate(spinner);
  EXPECT_EQ(spinner.currentCounter(), 0);
}

TEST(WaitingSpinnerWidget, LoweringTheBarCountStartsAgainAtBarZero) {
  WaitingSpinnerWidget spinner(nullptr, false, false);
  for (int i = 0; i < 10; ++i)
    rotate(spinner);
  // The counter stands at 10, which is no valid index among 6 bars.
  spinner.setNumberOfLines(6);
  paintedAlone(spinner);
  EXPECT_EQ(spinner.currentCounter(), 0);
}

TEST(WaitingSpinnerWidget, StartCentresShowsAndDisablesTheParentAndStopUndoesIt) {
  QWidget parent;
  parent.resize(201, 100);
  auto* spinner = new WaitingSpinnerWidget(&parent, true, true);
  spinner->stop();  // never started: stays hidden, the parent enabled
  EXPECT_TRUE(spinner->isHidden());
  EXPECT_TRUE(parent.isEnabled());
  // Moves the counter to 1, so that the 0 read after start shows a reset.
  rotate(*spinner);
  spinner->start();
  EXPECT_EQ(spinner->pos(), QPoint(100 - 17, 50 - 17));
  // The parent is never shown, so isVisible would be false even after start; isHidden reads the
  // spinner's own state.
  EXPECT_FALSE(spinner->isHidden());
  EXPECT_TRUE(spinner->isSpinning());
  EXPECT_FALSE(parent.isEnabled());
  EXPECT_TRUE(spinner->timer()->isActive());
  EXPECT_EQ(spinner->currentCounter(), 0);
  rotate(*spinner);
  spinner->start();  // running already: the frame stays
  EXPECT_EQ(spinner->currentCounter(), 1);
  spinner->stop();
  EXPECT_TRUE(spinner->isHidden());
  EXPECT_FALSE(spinner->isSpinning());
  EXPECT_TRUE(parent.isEnabled());
  EXPECT_FALSE(spinner->timer()->isActive());
  EXPECT_EQ(spinner->currentCounter(), 0);
}

// The third constructor argument decides whether start disables the parent; centring happens
// either way, here at (100 - 34) / 2 = 33.
TEST(WaitingSpinnerWidget, ThePanelSpinnerLeavesItsParentEnabled) {
  QWidget parent;
  parent.resize(100, 100);
  WaitingSpinnerWidget spinner(&parent, true, false);
  spinner.start();
  EXPECT_TRUE(parent.isEnabled());
  EXPECT_EQ(spinner.pos(), QPoint(33, 33));
}
