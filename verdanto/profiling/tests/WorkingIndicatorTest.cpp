// The working indicator: its frames, the step of each tick, the text over
// the frame, and the timer that drives it. Ticks are called directly.
#include "ProfilingFixture.h"
#include "WorkingIndicator.h"

using namespace proftest;

using Indicator = ProfilingTest;

TEST_F(Indicator, OpensWithThirteenFramesAndARepeatingTimer) {
  WorkingIndicator w;
  w.resize(128, 128);
  w.getBackgroundColor = [] { return QColor(10, 20, 30); };
  w.Event_Open();
  EXPECT_EQ(w.images.size(), 13);
  EXPECT_EQ(w.backgroundColor, QColor(10, 20, 30));
  ASSERT_TRUE(w.theTimer);
  EXPECT_EQ(w.theTimer->interval(), 100);
  EXPECT_FALSE(w.theTimer->isSingleShot());
  EXPECT_TRUE(w.theTimer->isActive());
  EXPECT_EQ(w.offScreen.size(), QSize(128, 128));
  w.Event_Close();
  EXPECT_FALSE(w.theTimer);
}

TEST_F(Indicator, TicksStepThroughTheFramesAndWrap) {
  WorkingIndicator w;
  w.Event_Open();
  const int before = w.redrawRequests();
  w.theTimer->Action();
  EXPECT_EQ(w.currentImage, 1);
  EXPECT_EQ(w.redrawRequests(), before + 1);
  for (int i = 0; i < 11; ++i)
    w.ping();
  EXPECT_EQ(w.currentImage, 12);
  w.ping();
  EXPECT_EQ(w.currentImage, 0);
  // Disabled: no step, no repaint.
  w.setEnabled(false);
  const int frozen = w.redrawRequests();
  w.ping();
  EXPECT_EQ(w.currentImage, 0);
  EXPECT_EQ(w.redrawRequests(), frozen);
  // A timer whose indicator is gone does nothing.
  ProgressTimer orphan(&w);
  orphan.Cleanup();
  w.setEnabled(true);
  orphan.Action();
  EXPECT_EQ(w.currentImage, 0);
}

TEST_F(Indicator, TheTextOverTheFrame) {
  const struct {
    int64_t progress;
    const char* text;
  } cases[] = {{0, "0%"}, {42, "42%"}, {150, "150%"}, {-1, "..."}, {-7, "..."}};
  for (const auto& c : cases)
    EXPECT_EQ(WorkingIndicator::progressText(c.progress), QString(c.text));
}

TEST_F(Indicator, ComposesBackgroundFrameAndTextAt128) {
  WorkingIndicator w;
  w.getBackgroundColor = [] { return QColor(40, 44, 52); };
  w.Event_Open();
  w.SetTheProgress(45);
  const QImage withText = w.compose().copy();
  ASSERT_EQ(withText.size(), QSize(128, 128));
  w.SetTheProgress(-1);
  const QImage dots = w.compose().copy();
  EXPECT_NE(withText, dots);
  // Without frames nothing is painted at all.
  WorkingIndicator empty;
  EXPECT_TRUE(empty.compose().isNull());
}
