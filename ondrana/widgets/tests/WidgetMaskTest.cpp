/*
 * Checks a dimming mask with a wait indicator, then a drop-accepting guide label and a click area.
 * Fades are not waited for: the tests set the animation's current time to its full 250 ms, which
 * ends it at once. The indicator is stepped by calling its tick directly, since no event loop
 * delivers timer events. Painting is judged from offscreen pictures, and input from events sent
 * straight to the widgets, with signal spies counting what comes out.
 */
#include "widgets/WidgetMask.h"

#include "widgets/tests/WidgetPixels.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace widgetpixels;

TEST(WidgetMask, ANewMaskIsTransparentWithItsTimerRunning) {
  QWidget pane;
  pane.resize(300, 200);
  WidgetMask mask(&pane);
  EXPECT_EQ(mask.opacity(), 0);
  EXPECT_FALSE(mask.showWaitCursor());
  EXPECT_TRUE(mask.timer()->isActive());
  EXPECT_EQ(mask.timer()->interval(), 75);
  EXPECT_TRUE(mask.acceptDrops());
  EXPECT_EQ(mask.fadeAnimation()->duration(), 250);
  EXPECT_EQ(mask.fadeAnimation()->easingCurve().type(), QEasingCurve::OutCubic);
  EXPECT_EQ(mask.fadeAnimation()->propertyName(), QByteArray("opacity"));
}

TEST(WidgetMask, FadingInCoversTheRectangleAndFadingOutCollapsesIt) {
  QWidget pane;
  pane.resize(300, 200);
  auto* below = new QWidget(&pane);
  WidgetMask* mask = new WidgetMask(&pane);
  // Puts the sibling on top of the mask, so the mask can only end up last among the children if
  // fadeIn raises it.
  below->raise();
  mask->fadeIn(QRect(10, 20, 200, 100));
  EXPECT_EQ(mask->geometry(), QRect(10, 20, 200, 100));
  EXPECT_EQ(pane.children().last(), mask);  // raised above its siblings
  EXPECT_EQ(mask->fadeAnimation()->endValue().toInt(), 150);
  // Jumping to the full duration sets the end value and finishes the animation synchronously, so
  // the next lines see the completed fade.
  mask->fadeAnimation()->setCurrentTime(250);
  EXPECT_EQ(mask->opacity(), 150);
  EXPECT_EQ(mask->step(), 0);
  EXPECT_TRUE(mask->timer()->isActive());
  mask->fadeOut();
  EXPECT_EQ(mask->fadeAnimation()->endValue().toInt(), 0);
  mask->fadeAnimation()->setCurrentTime(250);
  EXPECT_EQ(mask->opacity(), 0);
  EXPECT_EQ(mask->geometry(), QRect(0, 0, 0, 0));
  EXPECT_FALSE(mask->timer()->isActive());
  EXPECT_FALSE(mask->isHidden() && !pane.isHidden());  // not hidden, just empty
}

// The opacity runs from 0 to 0 here and never changes, so the collapse has to follow from the end
// of the fade and not from a new opacity value.
TEST(WidgetMask, FadingOutAMaskAlreadyAtZeroStillCollapsesIt) {
  QWidget pane;
  pane.resize(300, 200);
  WidgetMask mask(&pane);
  mask.setGeometry(0, 0, 300, 200);
  mask.fadeOut();
  mask.fadeAnimation()->setCurrentTime(250);
  EXPECT_EQ(mask.geometry(), QRect(0, 0, 0, 0));
  EXPECT_FALSE(mask.timer()->isActive());
}

TEST(WidgetMask, TheWaitIndicatorStepsThroughSixteenBars) {
  WidgetMask mask;
  for (int i = 0; i < 16; ++i)
    mask.timesup();
  EXPECT_EQ(mask.step(), 16);
  mask.timesup();
  // After 16 the count goes on from 1, not 0, so a full turn is the sixteen values 1 to 16.
  EXPECT_EQ(mask.step(), 1);
  const struct {
    int bar, step, grey;
  } cases[] = {
      {1, 0, 255},   // the bright bar is step + 1
      {0, 0, 240},   // the one before it, one shade darker
      {2, 0, 16},    // the one after it, the darkest
      {5, 4, 255},
      {0, 15, 255},  // wraps round
      {8, 0, 112},   // 255 - 9 * 255 / 16
  };
  for (const auto& c : cases)
    EXPECT_EQ(WidgetMask::barGrey(c.bar, c.step, 16), c.grey) << c.bar << " at " << c.step;
}

TEST(WidgetMask, ItPaintsBlackAtItsOpacityAndTheBarsOnlyWhenAsked) {
  WidgetMask mask;
  mask.resize(120, 120);
  // The name lets picture() save a snapshot when its folder variable is set; each later picture in
  // this test replaces the one before.
  mask.setObjectName(QStringLiteral("mask"));
  const QColor background = mask.palette().color(QPalette::Window);
  QImage image = picture(mask);
  EXPECT_EQ(image.pixelColor(5, 5), background);
  mask.setOpacity(255);
  mask.setShowWaitCursor(true);
  image = picture(mask);
  // The centre is (59, 59) and the bars reach 45 pixels out, so (5, 5) shows the mask's fill with
  // no bar over it.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
  // Bar 0 points up from the centre, 21 to 45 pixels out; at step 0 its grey is 240.
  const QPoint centre = mask.rect().center();
  EXPECT_TRUE(near(image.pixelColor(centre.x(), centre.y() - 30), 240, 240, 240, 2));
  mask.setShowWaitCursor(false);
  image = picture(mask);
  EXPECT_EQ(image.pixelColor(centre.x(), centre.y() - 30), QColor(Qt::black));
}

TEST(WidgetMask, DropsOnTheMaskAndTheGuideLabelArePassedOnAsSignals) {
  WidgetMask mask;
  WidgetTopLabel label;
  QMimeData data;
  data.setText(QStringLiteral("file:///tmp/a.icc"));
  for (QWidget* target : {static_cast<QWidget*>(&mask), static_cast<QWidget*>(&label)}) {
    // The string form finds the signal by name in the target's own class at run time; QWidget, the
    // type of the pointer, does not declare it.
    QSignalSpy dropped(target, SIGNAL(sgDropFile(QDropEvent*)));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(dropped.count(), 1) << target->metaObject()->className();
  }
}

TEST(WidgetTopLabel, ItShowsTheEasyModeGuide) {
  WidgetTopLabel label;
  EXPECT_EQ(label.objectName(), QStringLiteral("widgetTop"));
  EXPECT_TRUE(label.acceptDrops());
  // A pixmap that failed to load would measure 0 x 0, so the size also shows that the picture was
  // found.
  EXPECT_EQ(label.pixmap(Qt::ReturnByValue).size(), QSize(104, 104));
}

TEST(ClickableWidget, EveryButtonReleaseIsAClick) {
  ClickableWidget area;
  EXPECT_EQ(area.objectName(), QStringLiteral("ClickableWidget"));
  EXPECT_NE(area.findChild<QWidget*>(QStringLiteral("widget")), nullptr);
  QSignalSpy clicked(&area, &ClickableWidget::sgClicked);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    QTest::mouseRelease(&area, button);
  EXPECT_EQ(clicked.count(), 3);
}
