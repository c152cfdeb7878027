/*
 * Checks the button mostly by drawing it into an image and counting the pixels of a given colour
 * inside given rectangles, and for the rest by its getters and animations. Time is never waited
 * for: finishCheck moves the growing check mark to its end, and the two wheels are turned by
 * calling their timer slots directly. Order matters for the pictures: the size is set first
 * because the expected positions depend on it, and the mark is finished after the last change of a
 * check flag, since such a change sets it back to 0. Each test builds its own button, so no state
 * passes between them.
 */
#include "widgets/KvGlossyButton.h"

#include "widgets/tests/WidgetPixels.h"

#include <QApplication>
#include <QFont>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace widgetpixels;

namespace {

// The animations are children of the button, which is how they are reached without an accessor.
// Gives null when none drives the property, so callers must check before use.
QPropertyAnimation* animationOf(KvGlossyButton& button, const char* property) {
  for (auto* a : button.findChildren<QPropertyAnimation*>())
    if (a->propertyName() == property)
      return a;
  return nullptr;
}

// Lets a button's check mark finish growing without waiting.
void finishCheck(KvGlossyButton& button) {
  // On failure ASSERT leaves only this helper; the calling test carries on with an unfinished
  // mark.
  QPropertyAnimation* grow = animationOf(button, "iconCheckSize");
  ASSERT_NE(grow, nullptr);
  // Jumping to the full duration writes the end value into the property at once.
  grow->setCurrentTime(grow->duration());
}

// The bar is drawn in two blues: with a full bar the lighter one is met at y 70 and the darker at
// y 76. Counting accepts either, so one row can be counted whichever half it lies in.
bool barTop(const QColor& c) { return near(c, 153, 174, 230, 20); }
bool barBottom(const QColor& c) { return near(c, 74, 95, 218, 20); }
bool bar(const QColor& c) { return barTop(c) || barBottom(c); }

} // namespace

TEST(KvGlossyButton, ANewButtonIsABlackRoundedRectangleWithoutBarOrCheck) {
  KvGlossyButton button;
  button.resize(100, 100);
  EXPECT_EQ(button.sizeHint(), QSize(100, 100));
  EXPECT_EQ(button.color(), QColor(0, 0, 0, 255));
  // A new button has no progress, which is told apart from a progress of 0: at 0 the empty track
  // is drawn.
  EXPECT_EQ(button.progressValue(), -1);
  EXPECT_TRUE(button.testAttribute(Qt::WA_Hover));
  QPropertyAnimation* grow = animationOf(button, "iconCheckSize");
  ASSERT_NE(grow, nullptr);
  EXPECT_EQ(grow->state(), QAbstractAnimation::Running);
  EXPECT_EQ(grow->endValue().toReal(), 28.0);
  finishCheck(button);
  EXPECT_EQ(button.iconCheckSize(), 28.0);
  button.setObjectName(QStringLiteral("glossy-new"));
  const QImage image = picture(button);
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(3, 50), button.palette().color(QPalette::Window));  // outside the rectangle
  EXPECT_EQ(count(image, QRect(10, 68, 60, 10), bar), 0);
  EXPECT_EQ(count(image, image.rect(), greenish), 0);  // the mark is grown, but not green
}

TEST(KvGlossyButton, TheProgressBarLiesFromY68AndIsSixtyPixelsWhenFull) {
  // The bar is 60 pixels at 100, less one outline column at each end: 60 - 2 = 58. At 50 it is 30
  // - 2 = 28, and at 0 nothing blue is left. 150 is cut to 100 and so gives the same 58.
  const struct {
    int given;
    int stored;
    int barPixelsInRow;  // blue pixels of row 73 (inside the bar) between x 0 and 99
  } cases[] = {{150, 100, 58}, {100, 100, 58}, {50, 50, 28}, {0, 0, 0}};
  for (const auto& c : cases) {
    KvGlossyButton button;
    button.resize(100, 100);
    button.setObjectName(QStringLiteral("glossy-bar-%1").arg(c.given));
    button.onUpdateProgressValue(c.given);
    EXPECT_EQ(button.progressValue(), c.stored);
    const QImage image = picture(button);
    // Between the outlines: the full bar covers x 11..68.
    EXPECT_NEAR(count(image, QRect(0, 73, 100, 1), bar), c.barPixelsInRow, 2) << c.given;
    EXPECT_EQ(count(image, QRect(0, 60, 100, 7), bar), 0) << c.given;  // nothing above y 68
    EXPECT_EQ(count(image, QRect(72, 60, 28, 30), bar), 0) << c.given;  // nothing right of x 70
    if (c.stored == 100) {
      EXPECT_TRUE(barTop(image.pixelColor(40, 70)));
      EXPECT_TRUE(barBottom(image.pixelColor(40, 76)));
    }
    // The track's white lower half shows where the bar is not.
    if (c.stored == 0) {
      EXPECT_TRUE(near(image.pixelColor(40, 74), 255, 255, 255, 10)) << c.given;
    }
  }
}

TEST(KvGlossyButton, AValueBelowMinusOneIsStoredAndHidesTheBarAtTheNextPaint) {
  KvGlossyButton button;
  button.resize(100, 100);
  button.onUpdateProgressValue(40);
  button.onUpdateProgressValue(-5);
  // Only the top is clamped. Because lower values are kept as given, a test for "no bar" must not
  // compare with -1 alone.
  EXPECT_EQ(button.progressValue(), -5);
  EXPECT_EQ(count(picture(button), QRect(0, 66, 100, 14), bar), 0);
}

TEST(KvGlossyButton, TheGreenCheckShowsAtTheBottomRightOnlyWhenGreen) {
  KvGlossyButton button;
  button.resize(100, 100);
  button.setObjectName(QStringLiteral("glossy-check"));
  button.setUseCheck(true);
  finishCheck(button);
  EXPECT_EQ(count(picture(button), button.rect(), greenish), 0);
  button.setIsGreen(true);
  // The change restarted the mark from 0.
  EXPECT_EQ(button.iconCheckSize(), 0.0);
  finishCheck(button);
  const QImage image = picture(button);
  // The 28-pixel mark centred on (86, 86).
  EXPECT_GT(count(image, QRect(72, 72, 28, 28), greenish), 200);
  EXPECT_EQ(count(image, QRect(0, 0, 70, 70), greenish), 0);
}

TEST(KvGlossyButton, OnlyAChangeOfTheCheckFlagsRestartsTheMark) {
  KvGlossyButton button;
  finishCheck(button);
  // Both flags are already false on a new button, so these calls change nothing and the mark keeps
  // its full 28.
  button.setIsGreen(false);
  button.setUseCheck(false);
  EXPECT_EQ(button.iconCheckSize(), 28.0);
  button.setUseCheck(true);
  EXPECT_EQ(button.iconCheckSize(), 0.0);
}

TEST(KvGlossyButton, TheBadgeSitsAtX43AndGoesWithTheProgressWheel) {
  KvGlossyButton button;
  button.resize(100, 100);
  button.setObjectName(QStringLiteral("glossy-badge"));
  button.setShowMetaInfo(true);
  EXPECT_EQ(count(picture(button), QRect(0, 0, 100, 8), reddish), 0);  // no text, no badge
  button.onUpdateMetaInfo(QStringLiteral("3"));
  QImage image = picture(button);
  // The badge is 44 pixels wide, x 43 to 86. The two counts after this one look at the columns on
  // either side and must find no red.
  EXPECT_GT(count(image, QRect(43, 0, 44, 18), reddish), 200);
  EXPECT_EQ(count(image, QRect(0, 0, 43, 18), reddish), 0);
  EXPECT_EQ(count(image, QRect(87, 0, 13, 18), reddish), 0);
  button.onRunProgressTimer(true);
  EXPECT_TRUE(button.isProgressWheelRunning());
  // After a run of the wheel the text is empty, so the badge stays away until onUpdateMetaInfo
  // brings a new one.
  button.onRunProgressTimer(false);
  EXPECT_TRUE(button.metaInfo().isEmpty());
  EXPECT_EQ(count(picture(button), QRect(43, 0, 44, 18), reddish), 0);
}

TEST(KvGlossyButton, ALongCountIsDrawnWholeInsideTheBadge) {
  // The text is clipped to the badge: text too wide for it reaches the
  // badge's first and last columns, where a short count leaves only the
  // badge's light rim. The text's pen is rgb(250, 250, 250).
  auto text = [](const QColor& c) { return near(c, 250, 250, 250, 8); };
  auto drawn = [](const char* metaInfo) {
    KvGlossyButton button;
    button.resize(100, 100);
    button.setObjectName(QStringLiteral("glossy-long-badge"));
    QFont font = button.font();
    font.setPointSize(14);  // larger than the badge was drawn for
    button.setFont(font);
    QPalette dark = button.palette();
    // With a light window colour, background pixels beside the badge could be counted as the
    // near-white text.
    dark.setColor(QPalette::Window, Qt::black);
    button.setPalette(dark);
    button.setShowMetaInfo(true);
    button.onUpdateMetaInfo(QString::fromLatin1(metaInfo));
    return picture(button);
  };
  const QRect ends[] = {QRect(43, 0, 3, 18), QRect(84, 0, 3, 18)};
  const QImage shortCount = drawn("3");
  for (const char* metaInfo : {"2033", "2033000"}) {
    const QImage image = drawn(metaInfo);
    for (const QRect& end : ends)
      EXPECT_EQ(count(image, end, text), count(shortCount, end, text)) << metaInfo;
    // Without this a badge whose text was left out altogether would pass the comparison at the
    // ends.
    EXPECT_GT(count(image, QRect(46, 2, 38, 14), text), 0) << metaInfo;  // drawn, smaller
  }
}

TEST(KvGlossyButton, TheUpdateWheelTurnsForDurationOverHundredPlusTwoTicks) {
  const struct {
    int duration;
    int ticks;
  } cases[] = {{0, 2}, {100, 3}, {150, 3}, {1600, 18}};
  for (const auto& c : cases) {
    KvGlossyButton button;
    button.startUpdateTimer(c.duration);
    EXPECT_TRUE(button.isUpdateWheelRunning());
    QTimer* timer = button.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    int ticks = 0;
    // The bound of 100 ends the loop should the wheel never stop; the longest case needs 18.
    while (button.isUpdateWheelRunning() && ticks < 100) {
      button.timesupForUpdateTimer();
      ++ticks;
    }
    // The last tick is the one that finds the time over and stops the wheel.
    EXPECT_EQ(ticks, c.ticks) << c.duration;
    EXPECT_EQ(button.updateTicks(), 0);
  }
}

TEST(KvGlossyButton, TheProgressWheelRunsThroughTwelveFramesAndKeepsItsFrame) {
  KvGlossyButton button;
  button.resize(100, 100);
  button.onRunProgressTimer(true);
  // Eleven ticks lead from frame 0 to 11 and the twelfth wraps to 0. One more gives frame 1, which
  // has to survive the stop and restart below.
  for (int i = 0; i < 11; ++i)
    button.timesupForProgressTimer();
  EXPECT_EQ(button.progressFrame(), 11);
  button.timesupForProgressTimer();
  EXPECT_EQ(button.progressFrame(), 0);
  button.timesupForProgressTimer();
  button.onRunProgressTimer(false);
  button.onRunProgressTimer(true);
  EXPECT_EQ(button.progressFrame(), 1);
}

TEST(KvGlossyButton, TheProgressWheelHidesTheCheckMark) {
  KvGlossyButton button;
  button.resize(100, 100);
  button.setObjectName(QStringLiteral("glossy-wheel"));
  button.setUseCheck(true);
  button.setIsGreen(true);
  finishCheck(button);
  button.onRunProgressTimer(true);
  const QImage image = picture(button);
  EXPECT_EQ(count(image, QRect(72, 72, 28, 28), greenish), 0);
  // The wheel's 75-pixel picture at (8, 8) shows.
  EXPECT_GT(count(image, QRect(8, 8, 75, 75), [](const QColor& c) { return c.blue() > 150 && c.red() < 120; }),
            50);
}

TEST(KvGlossyButton, AnIconWithTextIsDrawnLeftOfCentreAndTheTextLeftOut) {
  QPixmap red(20, 20);
  red.fill(Qt::red);
  KvGlossyButton button;
  button.resize(120, 100);
  button.setIconSize(QSize(20, 20));
  button.setIcon(QIcon(red));
  button.setText(QStringLiteral("Measure"));
  button.setObjectName(QStringLiteral("glossy-icon"));
  const QImage image = picture(button);
  // int(120 / 6 - 10 + 8) = 18, int((100 - 20) / 2) = 40.
  EXPECT_EQ(count(image, QRect(18, 40, 20, 20), reddish), 400);
  EXPECT_EQ(count(image, image.rect(), reddish), 400);
  // No filled rectangle and no text: everything else is the background.
  const QColor background = button.palette().color(QPalette::Window);
  EXPECT_EQ(count(image, image.rect(), [&](const QColor& c) { return !reddish(c) && c != background; }), 0);
}

TEST(KvGlossyButton, HoverDimsOnlyADimmedButtonAndAnimatesTheHoverLevel) {
  KvGlossyButton button;
  QSignalSpy spy(&button, &KvGlossyButton::sgOpacityChanged);
  QEvent enter(QEvent::Enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &enter);
  EXPECT_EQ(spy.count(), 0);  // no effect: nothing to dim
  QPropertyAnimation* hover = animationOf(button, "backColorLimit");
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(hover->endValue().toReal(), 1.0);
  auto* effect = new QGraphicsOpacityEffect;
  effect->setOpacity(1.0);
  // The button takes ownership of the effect, so it is not deleted here.
  button.setGraphicsEffect(effect);
  EXPECT_EQ(button.opacity(), 1.0);
  QApplication::sendEvent(&button, &leave);
  EXPECT_EQ(spy.count(), 0);  // fully opaque keeps its opacity
  EXPECT_EQ(hover->endValue().toReal(), 0.0);
  // From 0.5 entering raises the opacity to 0.7 and leaving brings it back to 0.5. The signal
  // carries the new value as its second argument.
  button.setOpacity(0.5);
  QApplication::sendEvent(&button, &enter);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_DOUBLE_EQ(spy.at(0).at(1).toReal(), 0.7);
  EXPECT_DOUBLE_EQ(button.opacity(), 0.7);
  QApplication::sendEvent(&button, &leave);
  EXPECT_DOUBLE_EQ(spy.at(1).at(1).toReal(), 0.5);
  button.setDoMouseHover(false);
  QApplication::sendEvent(&button, &enter);
  // Still the two signals from before: with hovering switched off, entering neither emits nor
  // changes the opacity.
  EXPECT_EQ(spy.count(), 2);
  EXPECT_DOUBLE_EQ(button.opacity(), 0.5);
}
