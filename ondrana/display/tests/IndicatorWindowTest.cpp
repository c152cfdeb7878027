// The indicator window of the full-screen pages with its quality indicators
// and the page utilities that dress it, rendered offscreen.
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/QualityIndicator.h"
#include "TestPictures.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The contrast ratio of two colours as readers of text perceive it: 1 for
// equal lightness, 21 for black on white.
double contrast(const QColor& a, const QColor& b) {
  // Each channel is taken out of its sRGB encoding before the weighted sum. The weights add up to
  // 1, so white gives 1 and black gives 0.
  auto luminance = [](const QColor& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter and the result
  // never drops below 1. The 0.05 keeps black from dividing by zero: white against black gives
  // 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Looks a label up by object name. It reads the label's own hidden flag rather than isVisible(),
// which would be false for every child of an indicator that is not on the screen. A name that is
// not found records a failure, so a check that expects false cannot pass on a misspelt name.
bool shown(QWidget* parent, const char* name) {
  auto* label = parent->findChild<QLabel*>(QLatin1String(name));
  EXPECT_NE(label, nullptr) << name;
  return label && !label->isHidden();
}

// The top of the drawn thumb, found in the bar's own picture: the thumb's
// light body starts one pixel under its outline; -1 when no thumb is drawn.
int drawnThumbTop(QualityIndicator_IndicatorV* bar) {
  // grab() paints the bar into a pixmap, so the bar need not be on the screen. A thumb at the very
  // top has its body from row 1 and gives 0, which leaves -1 free for "no thumb".
  const QImage image = bar->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    if (image.pixelColor(2, y) == QColor(235, 235, 235))
      return y - 1;
  return -1;
}

TEST(QualityIndicators, TheSingleIndicatorsMarksWithinATenth) {
  // The limit itself still counts as good: -0.1 and 0.1 show the OK mark, -0.1001 and 0.1001 do
  // not. A level that is too low asks for up, one that is too high for down.
  const struct {
    double level;
    bool up, down, ok;
  } cases[] = {{-0.1, false, false, true},  {0.1, false, false, true},  {0.0, false, false, true},
               {-0.1001, true, false, false}, {0.1001, false, true, false}, {-3.0, true, false, false},
               {0.5, false, true, false}};
  QualityIndicatorV indicator;
  // Before the first level no mark may show, not even the OK mark that level 0.0 would give.
  EXPECT_FALSE(shown(&indicator, "upArrow"));
  EXPECT_FALSE(shown(&indicator, "downArrow"));
  EXPECT_FALSE(shown(&indicator, "okMark"));
  EXPECT_EQ(indicator.width(), 280);
  // One indicator runs through all the levels, so each step must also take down the mark of the
  // step before: going from 0.0 to -0.1001 has to hide the OK mark as well as show the up arrow.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    indicator.setQualityLevel(c.level);
    EXPECT_EQ(shown(&indicator, "upArrow"), c.up);
    EXPECT_EQ(shown(&indicator, "downArrow"), c.down);
    EXPECT_EQ(shown(&indicator, "okMark"), c.ok);
    EXPECT_TRUE(indicator.bar()->isShown());
  }
}

TEST(QualityIndicators, EachChannelMarksWithinTwoHundredthsAndLeavesTheOthers) {
  // The channels are held to a tighter limit than the single indicator: 0.021 already asks for
  // down here, while the single one accepts up to 0.1.
  const struct {
    double level;
    bool up, down, ok;
  } cases[] = {{0.02, false, false, true}, {-0.02, false, false, true}, {0.021, false, true, false},
               {-0.021, true, false, false}};
  QualityIndicatorRGB indicator;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Only red is given a level in this loop, so a mark on green or blue would mean that one
    // channel's setter touches another's labels.
    indicator.setRedLevel(c.level);
    EXPECT_EQ(shown(&indicator, "redUpArrow"), c.up);
    EXPECT_EQ(shown(&indicator, "redDownArrow"), c.down);
    EXPECT_EQ(shown(&indicator, "redOkMark"), c.ok);
    for (const char* other : {"greenUpArrow", "greenDownArrow", "greenOkMark", "blueUpArrow", "blueDownArrow",
                              "blueOkMark"})
      EXPECT_FALSE(shown(&indicator, other)) << other;
  }
  // Red still carries the up arrow of the last case, -0.021, and setting blue must not take it
  // away.
  indicator.setBlueLevel(-0.5);
  EXPECT_TRUE(shown(&indicator, "blueUpArrow"));
  EXPECT_TRUE(shown(&indicator, "redUpArrow"));
}

TEST(QualityIndicators, TheThumbStandsAtTheClampedLevel) {
  // The tops follow 90 - 90 * level: 0.5 gives 45, 1.0 gives 0 and -1.0 gives 180. Levels beyond
  // -1 and 1 stop at the ends, so 2.5 is drawn and stored like 1.0.
  const struct {
    double level;
    int top;
    double stored;  // after the paint
  } cases[] = {{0.0, 90, 0.0}, {0.5, 45, 0.5}, {-1.0, 180, -1.0}, {1.0, 0, 1.0}, {2.5, 0, 1.0}, {-7.0, 180, -1.0}};
  QualityIndicator_IndicatorV bar;
  ASSERT_EQ(bar.size(), QSize(30, 200));
  EXPECT_EQ(drawnThumbTop(&bar), -1) << "blank until the first level";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    bar.setQualityLevel(c.level);
    EXPECT_EQ(drawnThumbTop(&bar), c.top);
    // Read after drawnThumbTop() has painted the bar, because the table's stored value is the one
    // that holds after a paint.
    EXPECT_EQ(bar.level(), c.stored);
  }
  // Clearing takes the thumb away although a level had been set, so the bar looks as it did before
  // its first level.
  bar.clearIndicator();
  EXPECT_EQ(drawnThumbTop(&bar), -1);
}

TEST(QualityIndicators, AfterHidingOnlyANewChannelLevelDrawsTheThumb) {
  QualityIndicatorRGB indicator;
  indicator.setRedLevel(0.3);
  EXPECT_TRUE(indicator.redBar()->isShown());
  indicator.hide();
  EXPECT_TRUE(indicator.isHidden());
  EXPECT_FALSE(indicator.redBar()->isShown());
  // The same 0.3 that the channel held before hiding counts as no change, so the cleared bar stays
  // blank.
  indicator.setRedLevel(0.3);
  EXPECT_FALSE(indicator.redBar()->isShown());
  EXPECT_EQ(drawnThumbTop(indicator.redBar()), -1);
  // A different value brings the thumb back, at 90 - 90 * 0.2 = 72.
  indicator.setRedLevel(0.2);
  EXPECT_TRUE(indicator.redBar()->isShown());
  EXPECT_EQ(drawnThumbTop(indicator.redBar()), 72);
}

TEST(QualityIndicators, TheIndicatorPicturesReachTheirLabels) {
  QualityIndicatorV indicator;
  indicator.setIndicatorImages(QStringLiteral(":/Arrow1_UP.png"), QStringLiteral(":/OK2.png"));
  // Asked for by value, a label without a picture gives a null pixmap of size 0 x 0, so a missing
  // picture fails the comparison instead of being read through a null pointer.
  EXPECT_EQ(indicator.findChild<QLabel*>("upperPicture")->pixmap(Qt::ReturnByValue).size(), QSize(24, 24));
  EXPECT_FALSE(indicator.findChild<QLabel*>("lowerPicture")->pixmap(Qt::ReturnByValue).isNull());
}

// A window that counts its positioning calls.
class CountingWindow : public MonitorCalibrationIndicatorWindow {
 public:
  using MonitorCalibrationIndicatorWindow::MonitorCalibrationIndicatorWindow;
  using MonitorCalibrationIndicatorWindow::move;
  // Counts the call and then passes it on, so the window really moves. Declaring this override
  // would hide the base's other overloads, such as move(40, 50), which is why they are brought in
  // by the using line above.
  void move(const QPoint& position) override {
    ++moves;
    MonitorCalibrationIndicatorWindow::move(position);
  }
  // Tests set this back to 0 after placing the window themselves, so that only moves made by the
  // code under test are counted.
  int moves = 0;
};

// A page under the window that records the presses reaching it.
class PressPage : public QWidget {
 public:
  int presses = 0;

 protected:
  // Qt offers a mouse press that a child ignores to its parent, so a press on the window that is
  // counted here was not stopped by the window.
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(IndicatorWindow, TheIndicatorsWidthIsFixedOnceAndHidingClearsIt) {
  QWidget page;
  CountingWindow window(&page);
  // The window is a plain child of the page, so its positions are relative to the page's corner.
  EXPECT_FALSE(window.isWindow());
  EXPECT_EQ(window.width(), 300);
  window.move(40, 50);
  window.moves = 0;
  // The first show fixes the indicator's width at 200 and places the window exactly once. The
  // position checked further down is still (40, 50), so that call must put the window back where
  // it was.
  window.setIndicatorVisible(true);
  EXPECT_EQ(window.moves, 1);
  EXPECT_EQ(window.qualityIndicator()->width(), 200);
  EXPECT_FALSE(window.qualityIndicator()->isHidden());
  window.setIndicatorVisible(true);
  EXPECT_EQ(window.moves, 1) << "the second show keeps the position as it is";
  EXPECT_EQ(window.pos(), QPoint(40, 50));

  window.setQualityLevel(0.4);
  EXPECT_TRUE(window.qualityIndicator()->bar()->isShown());
  // Hiding the indicator also clears its bar, so the old 0.4 cannot reappear with the next show.
  window.setIndicatorVisible(false);
  EXPECT_TRUE(window.qualityIndicator()->isHidden());
  EXPECT_FALSE(window.qualityIndicator()->bar()->isShown());
  // A new level is enough to bring the indicator back; no call to setIndicatorVisible(true) is
  // needed.
  window.setQualityLevel(-0.6);
  EXPECT_FALSE(window.qualityIndicator()->isHidden());
  EXPECT_TRUE(window.qualityIndicator()->bar()->isShown());
  EXPECT_EQ(window.qualityIndicator()->bar()->level(), -0.6);
  EXPECT_EQ(window.pos(), QPoint(40, 50));
}

TEST(IndicatorWindow, TheButtonsSignalOnceAndShowTheirDisabledPictures) {
  PressPage page;
  // Large enough that the point (700, 500), pressed at the end, lies on the page and outside the
  // window.
  page.resize(800, 600);
  MonitorCalibrationIndicatorWindow window(&page);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QSignalSpy next(&window, &MonitorCalibrationIndicatorWindow::sgNextPageClicked);
  QSignalSpy previous(&window, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked);
  QTest::mouseClick(window.nextButton(), Qt::LeftButton);
  EXPECT_EQ(next.count(), 1);
  EXPECT_EQ(previous.count(), 0);
  EXPECT_EQ(window.nextButton()->text(), QStringLiteral("Next  "));
  EXPECT_EQ(window.nextButton()->iconSize(), QSize(16, 11));

  // The click on the disabled button must leave the count at the 1 from the first click.
  window.setNextEnabled(false);
  QTest::mouseClick(window.nextButton(), Qt::LeftButton);
  EXPECT_EQ(next.count(), 1);
  // QIcon derives a greyed picture itself when none was given for the disabled state, so the
  // comparison with the resource shows that the button's own picture is in use. Both sides are
  // brought to one pixel format, since QImage's comparison can fail on the format alone.
  const QImage disabled = window.nextButton()->icon().pixmap(QSize(16, 11), QIcon::Disabled).toImage();
  EXPECT_EQ(disabled.convertToFormat(QImage::Format_ARGB32),
            QImage(QStringLiteral(":/IconNextDisabled.png")).convertToFormat(QImage::Format_ARGB32));
  window.setPreviousEnabled(false);
  EXPECT_FALSE(window.previousButton()->isEnabled());

  // A press on the panel itself stops there.
  QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(page.presses, 0);
  // The counterpart of the check before: a press beside the window does count, so the zero was not
  // due to a counter that never runs.
  QTest::mousePress(&page, Qt::LeftButton, Qt::NoModifier, QPoint(700, 500));
  EXPECT_EQ(page.presses, 1);
}

TEST(IndicatorWindow, ItIsPlacedInTheCornerAwayFromTheRectangle) {
  QWidget page;
  MonitorCalibrationIndicatorWindow window(&page);
  const QRect area(0, 0, 1920, 1080);
  // A rectangle near the upper left sends the window to the lower right, 10 pixels from the right
  // edge and 20 from the bottom. A window 300 wide therefore starts at x = 1920 - 300 - 10 = 1610.
  window.placeAwayFrom(area, QRect(100, 100, 200, 200));
  const QSize size = window.frameGeometry().size();
  EXPECT_EQ(window.pos(), QPoint(1920 - size.width() - 10, 1080 - size.height() - 20));
  // A rectangle near the lower right sends it to the fixed place at the upper left. The move must
  // not change its size.
  window.placeAwayFrom(area, QRect(1500, 800, 200, 200));
  EXPECT_EQ(window.pos(), QPoint(10, 35));
  EXPECT_EQ(window.frameGeometry().size(), size);
}

TEST(IndicatorWindow, TitleTaskAndAddedWidgetsReachThePanel) {
  QWidget page;
  page.resize(400, 900);
  MonitorCalibrationIndicatorWindow window(&page);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  // A spy records only what is emitted after it was made, so it has to exist before the title is
  // set.
  QSignalSpy titles(&window, &MonitorCalibrationIndicatorWindow::setTitleSignal);
  window.setTitle(QStringLiteral("Measuring flare"));
  EXPECT_EQ(window.findChild<QLabel*>("titleLabel")->text(), QStringLiteral("Measuring flare"));
  EXPECT_EQ(titles.count(), 1);
  window.setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(QStringLiteral("Flare")));
  EXPECT_EQ(window.findChild<QLabel*>("taskLabel")->pixmap(Qt::ReturnByValue).size(), QSize(282, 34));
  const int before = window.height();
  // Created without a parent. Adding it has to make it a descendant of the window, which also
  // hands its deletion to Qt's parent and child ownership.
  auto* extra = new QLabel(QStringLiteral("Place the instrument\non the screen"));
  extra->setMinimumHeight(60);
  window.addIndicatorWidget(extra);
  EXPECT_TRUE(window.isAncestorOf(extra));
  // The window must grow by at least the label's minimum height; otherwise the new widget would
  // squeeze the ones already there.
  EXPECT_GE(window.height(), before + 60);
  EXPECT_TRUE(window.progressBar()->isHidden());
  window.setProgressVisible(true);
  EXPECT_FALSE(window.progressBar()->isHidden());
}

TEST(IndicatorWindow, RenderedAsAUserSeesIt) {
  QWidget page;
  page.resize(400, 700);
  page.setStyleSheet(QStringLiteral("background: black;"));
  MonitorCalibrationIndicatorWindow window(&page);
  // Style sheets pass down to child widgets, so without a sheet of its own the window would take
  // on the page's black.
  window.setStyleSheet(QStringLiteral("background: rgb(60,60,60); color: white;"));
  DisplayMeasurePatchesUtility* utility = DisplayMeasurePatchesUtility::instance();
  window.setTitle(QStringLiteral("White point"));
  window.setImage(utility->lcdMonitorPixmap());
  window.setTask(utility->captionPixmap(QStringLiteral("Adjust the monitor's red, green and blue gains")));
  window.setQualityLevel(0.35);
  window.updateRGBIndicators(0.05, 0.0, -0.3);
  window.setProgressVisible(true);
  window.progressBar()->setValue(40);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  utility->resetIndicatorPosition(&window, true);
  EXPECT_EQ(window.pos(), QPoint(0, 0));
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.width(), 300);
  // Both indicators' titles read against the window's dark grey: their
  // lightest text far from the grey around it.
  int titles = 0;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    // Both indicators carry a title with the same words. The count after the loop makes sure that
    // two were examined, since a loop that matches nothing would pass.
    if (label->text() != QStringLiteral("Quality Indicator") || !label->isVisible())
      continue;
    ++titles;
    // The label's area is cut out of the window's picture, so the background is the one a user
    // sees behind the text. Its corner pixel stands for that background.
    const QImage drawn = window.grab(QRect(label->mapTo(&window, QPoint()), label->size())).toImage();
    const int behind = drawn.pixelColor(0, 0).lightness();
    // Lightness runs from 0 to 255. White text on the grey of 60 lies 195 away and passes; black
    // text lies only 60 away and fails.
    int farthest = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        farthest = std::max(farthest, std::abs(drawn.pixelColor(x, y).lightness() - behind));
    EXPECT_GE(farthest, 100) << "the title's text is " << farthest << " from the grey behind it";
  }
  EXPECT_EQ(titles, 2);
  // The task caption shows whole: its picture's bottom rows are plain grey,
  // and the label shows all of the picture.
  auto* task = window.findChild<QLabel*>(QStringLiteral("taskLabel"));
  ASSERT_TRUE(task && task->pixmap());
  const QImage caption = task->pixmap()->toImage();
  EXPECT_GE(task->height(), caption.height());
  // Stays -1 when the last two rows hold nothing but the background colour.
  int cutRow = -1;
  for (int y = caption.height() - 2; y < caption.height(); ++y)
    for (int x = 0; x < caption.width(); ++x)
      if (caption.pixelColor(x, y) != QColor(100, 100, 100))
        cutRow = y;
  EXPECT_EQ(cutRow, -1) << "the caption is cut at its bottom edge";
  // The channels' letters read against the grey: their text colour far
  // enough from the background in contrast, and still their channel's hue.
  const struct {
    const char* letter;
    int hue;
  } letters[] = {{"R", 0}, {"G", 120}, {"B", 240}};
  for (const auto& l : letters) {
    SCOPED_TRACE(l.letter);
    QLabel* label = nullptr;
    for (QLabel* candidate : window.findChildren<QLabel*>())
      if (candidate->text() == QLatin1String(l.letter))
        label = candidate;
    ASSERT_TRUE(label && label->isVisible());
    const QImage drawn = window.grab(QRect(label->mapTo(&window, QPoint()), label->size())).toImage();
    const QColor behind = drawn.pixelColor(0, 0);
    // Starts at the ratio of a colour to itself, so only a pixel that differs from the background
    // can replace it. Letter edges are blended with the grey, and the pixel of highest contrast
    // comes closest to the true text colour.
    double best = 1.0;
    QColor text;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (contrast(drawn.pixelColor(x, y), behind) > best) {
          best = contrast(drawn.pixelColor(x, y), behind);
          text = drawn.pixelColor(x, y);
        }
    EXPECT_GE(best, 4.5) << "the letter's text is " << text.name().toStdString() << " on "
                         << behind.name().toStdString();
    // Hue is a circle, so the shorter way round counts: a red of hue 350 is 350 away from 0 one
    // way but only 10 the other way, and passes.
    const int off = std::abs(text.hsvHue() - l.hue);
    EXPECT_LE(std::min(off, 360 - off), 20) << text.name().toStdString();
  }
  EXPECT_TRUE(image.save(vdt::test::picturePath(QStringLiteral("indicator-window.png"))));
}

TEST(PageUtilities, OneUtilityItsPicturesAndItsCaptions) {
  DisplayMeasurePatchesUtility* utility = DisplayMeasurePatchesUtility::instance();
  EXPECT_EQ(DisplayMeasurePatchesUtility::instance(), utility);
  EXPECT_EQ(utility->lcdMonitorPixmap().size(), QSize(53, 70));
  EXPECT_EQ(utility->lcdMonitorUniformityPixmap().size(), QSize(53, 70));
  EXPECT_EQ(utility->projectorPixmap().size(), QSize(53, 40));

  // An empty caption still gives a picture of full size in plain background colour, so a caller
  // need not treat it as a special case.
  const QImage empty = utility->captionPixmap(QString()).toImage();
  ASSERT_EQ(empty.size(), QSize(282, 34));
  bool plain = true;
  for (int y = 0; y < empty.height(); ++y)
    for (int x = 0; x < empty.width(); ++x)
      plain = plain && empty.pixelColor(x, y) == QColor(100, 100, 100);
  EXPECT_TRUE(plain);

  // A long caption wraps: text on a second line, none above the inset.
  const QImage long_ = utility->captionPixmap(
      QStringLiteral("Place the instrument in the middle of the screen and keep it there while measuring"))
                           .toImage();
  // A row counts as text as soon as one pixel differs from the background, which includes the soft
  // edges of letters.
  auto rowHasText = [&](int y) {
    for (int x = 0; x < long_.width(); ++x)
      if (long_.pixelColor(x, y) != QColor(100, 100, 100))
        return true;
    return false;
  };
  for (int y = 0; y < 8; ++y)
    EXPECT_FALSE(rowHasText(y)) << y;
  EXPECT_TRUE(rowHasText(10));
  EXPECT_TRUE(rowHasText(31)) << "the second line starts inside the picture";
}

// A caption that takes more lines than the picture's usual height makes the
// picture taller, so none of its lines is cut; one line keeps 282 x 34.
TEST(PageUtilities, ACaptionOfSeveralLinesShowsWhole) {
  const struct {
    const char* text;
    bool taller;
  } cases[] = {
      {"Contrast Test", false},
      {"Adjust the monitor's red, green and blue gains", true},
      {"Place the instrument in the middle of the screen and keep it there while the program measures "
       "the patches one after another",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QImage caption = DisplayMeasurePatchesUtility::instance()->captionPixmap(QLatin1String(c.text)).toImage();
    EXPECT_EQ(caption.width(), 282);
    EXPECT_EQ(caption.height() > 34, c.taller) << caption.height();
    // Rows are scanned downwards and each hit overwrites the last, so this ends as the lowest row
    // with text.
    int lowest = -1;
    for (int y = 0; y < caption.height(); ++y)
      for (int x = 0; x < caption.width(); ++x)
        if (caption.pixelColor(x, y) != QColor(100, 100, 100))
          lowest = y;
    // A blank picture would leave -1 and pass the next check, so some text must be found first.
    EXPECT_GE(lowest, 10);
    // Asks for at least two plain rows under the text: in a picture of 34 rows the text may reach
    // row 31 at most.
    EXPECT_LT(lowest, caption.height() - 2) << "the caption's last line is cut";
  }
}

TEST(PageUtilities, ThePositionResetNeedsAWindowAndTheFlag) {
  QWidget page;
  CountingWindow window(&page);
  window.move(QPoint(120, 80));
  window.moves = 0;
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(&window, false);
  EXPECT_EQ(window.pos(), QPoint(120, 80));
  // A null window together with a set flag must simply be accepted.
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(nullptr, true);
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(&window, true);
  EXPECT_EQ(window.pos(), QPoint(0, 0));
  // The count covers both calls made on the window, so it also shows that the call without the
  // flag did not move it at all.
  EXPECT_EQ(window.moves, 1) << "through the window's own positioning";
}

}  // namespace
