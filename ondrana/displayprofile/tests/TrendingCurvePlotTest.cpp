// The QA trend plot: one point per day, the axes and the threshold
// background it draws, picking a point near the pointer and removing its day.

#include "displayprofile/TrendingCurvePlot.h"

#include "settings/MessagePresenter.h"

#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Picking works in canvas pixels, so the plot gets a fixed size and is shown before any test maps
// a point. Questions to the user are recorded in questions_ and answered with answer_, so no
// dialog blocks the run.
class TrendPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    plot_.setupPlot();
    plot_.resize(700, 450);
    plot_.show();
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions_ << text;
      return answer_;
    });
  }
  // The asker captures this fixture and is held outside it, so it has to be cleared before the
  // fixture is destroyed.
  void TearDown() override { MessagePresenter::setAsker({}); }

  // The canvas pixel of point i.
  QPoint pixelOf(int i) {
    // A sample's x is the number of days since the first date and its y the day's value. The
    // result depends on the current axes, so it must be taken after setTrendData.
    const QPointF p = plot_.curve()->sample(size_t(i));
    return QPoint(qRound(plot_.transform(QwtPlot::xBottom, p.x())), qRound(plot_.transform(QwtPlot::yLeft, p.y())));
  }
  void pressDelete() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot_, &press);
  }

  TrendingCurvePlot plot_;
  QStringList questions_;
  bool answer_ = true;
};

}  // namespace

// The date counts only when more text follows it: "2024 03 07 x" is accepted, the bare "2024 03
// 07" is not. Month 13 gives an invalid date, which compares equal to QDate().
TEST(TrendingCurvePlotKeys, DatesOfKeys) {
  struct Case {
    const char* key;
    QDate date;
  } cases[] = {
      {"2024 03 07 - 09:05:01", QDate(2024, 3, 7)}, {"2024 03 07 x", QDate(2024, 3, 7)},
      {"2024 03 07", QDate()},                      {"2024-03-07 - 09:05", QDate()},
      {"", QDate()},                                {"2024 13 07 - 09:05:01", QDate()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrendingCurvePlot::dateFromKey(c.key), c.date) << c.key;
}

// March 7 has 1.5 in the morning and 0.7 in the evening: the point takes 0.7, but its date key
// stays that of the first entry. The x values count days from the first date, so March 9 is 2 and
// March 12 is 5. Keys sort as text, which for year, month, day, time is also time order.
TEST_F(TrendPlot, OnePointPerDayWithTheDaysLatestValue) {
  plot_.setTrendData({{"2024 03 07 - 09:05:01", 1.5},
                      {"2024 03 07 - 17:00:00", 0.7},
                      {"2024 03 09 - 08:00:00", 2.25},
                      {"2024 03 12 - 08:00:00", 0.4}});
  ASSERT_EQ(plot_.pointCount(), 3);
  EXPECT_EQ(plot_.dateKeys(), (QStringList{"2024 03 07 - 09:05:01", "2024 03 09 - 08:00:00", "2024 03 12 - 08:00:00"}));
  const QwtSeriesData<QPointF>* samples = plot_.curve()->data();
  ASSERT_EQ(samples->size(), 3u);
  EXPECT_EQ(samples->sample(0), QPointF(0, 0.7));
  EXPECT_EQ(samples->sample(1), QPointF(2, 2.25));
  EXPECT_EQ(samples->sample(2), QPointF(5, 0.4));
  // The maximum is the largest value rounded up, plus 1: 2.25 gives 3 + 1 = 4.
  EXPECT_DOUBLE_EQ(plot_.yMaximum(), 4.0);
  // Five days wide, steps of one day, one step of margin either side.
  const QwtScaleDiv x = plot_.axisScaleDiv(QwtPlot::xBottom);
  EXPECT_DOUBLE_EQ(x.lowerBound(), -1.0);
  EXPECT_DOUBLE_EQ(x.upperBound(), 6.0);
}

TEST_F(TrendPlot, TheLeftAxisFollowsTheLargestValue) {
  // 19.5 rounds up to 20 and gives 21, while 150 is already whole and gives 151. The step grows
  // with the maximum, from 1 at 5 to 10 at 151.
  struct Case {
    double largest;
    double yMax;
    double step;
  } cases[] = {{3.2, 5, 1}, {0.2, 2, 1}, {19.5, 21, 2}, {49.5, 51, 5}, {150, 151, 10}};
  for (const Case& c : cases) {
    plot_.setTrendData({{"2024 03 07 - 09:05:01", 0.5}, {"2024 03 08 - 09:05:01", c.largest}});
    EXPECT_DOUBLE_EQ(plot_.yMaximum(), c.yMax) << c.largest;
    const QList<double> ticks = plot_.axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick);
    ASSERT_GE(ticks.size(), 2) << c.largest;
    EXPECT_DOUBLE_EQ(ticks[1] - ticks[0], c.step) << c.largest;
  }
}

TEST_F(TrendPlot, AnEmptyTrendKeepsTheLastMaximumAndShowsTheDaysAroundToday) {
  plot_.setTrendData({{"2024 03 07 - 09:05:01", 3.2}});
  plot_.setTrendData({});
  EXPECT_EQ(plot_.pointCount(), 0);
  EXPECT_EQ(plot_.curve()->dataSize(), 0u);
  // The 5 comes from the earlier 3.2. The x axis falls back to a width of one day, 0 to 1, with a
  // day of margin either side.
  EXPECT_DOUBLE_EQ(plot_.yMaximum(), 5.0);
  const QwtScaleDiv x = plot_.axisScaleDiv(QwtPlot::xBottom);
  EXPECT_DOUBLE_EQ(x.lowerBound(), -1.0);
  EXPECT_DOUBLE_EQ(x.upperBound(), 2.0);
  // A key without a readable date adds no point, even though its value is valid.
  plot_.setTrendData({{"bad", 3.0}});
  EXPECT_EQ(plot_.pointCount(), 0);
}

TEST_F(TrendPlot, TheThresholdBackground) {
  plot_.setTrendData({{"2024 03 07 - 09:05:01", 3.2}});  // maximum 5
  const QString tabs = QString(10, QLatin1Char('\t'));
  // The gradient runs from top to bottom, so the threshold sits at 1 - threshold / maximum: 1 -
  // 1/5 = 0.8, with the neighbouring stops 0.01 away. That position is kept within 0.01 to 0.99,
  // so thresholds 5 and 9 both give 0.01 and threshold 0 gives 0.99.
  struct Case {
    double threshold;
    const char* low;
    const char* at;
    const char* high;
  } cases[] = {{1.0, "0.79", "0.8", "0.81"}, {5.0, "0", "0.01", "0.02"}, {9.0, "0", "0.01", "0.02"},
               {0.0, "0.98", "0.99", "1"}};
  for (const Case& c : cases) {
    plot_.setThreshold(c.threshold);
    const QString expected =
        QString("background: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, %1  stop:0     rgba(255, 0, 0, 50), "
                "%1  stop:%2    rgba(255, 0, 0, 50), %1  stop:%3    rgba(255, 255, 0, 200), %1  stop:%4    rgba(0, "
                "255, 0, 50), %1  stop:1.0   rgba(0, 255, 0, 50));")
            .arg(tabs, c.low, c.at, c.high);
    EXPECT_EQ(plot_.canvas()->styleSheet().toStdString(), expected.toStdString()) << c.threshold;
  }
}

TEST_F(TrendPlot, SymbolsShrinkFromTwentyOnePoints) {
  for (int count : {20, 21}) {
    QMap<QString, double> trend;
    // The day is padded to two digits to keep the key in the form the date parser accepts.
    for (int day = 1; day <= count; ++day)
      trend.insert(QString("2024 03 %1 - 09:00:00").arg(day, 2, 10, QLatin1Char('0')), 1.0);
    plot_.setTrendData(trend);
    EXPECT_EQ(plot_.curve()->symbol()->size(), count < 21 ? QSize(10, 10) : QSize(5, 5)) << count;
    EXPECT_EQ(plot_.marker()->symbol()->size(), count < 21 ? QSize(5, 5) : QSize(2, 2)) << count;
  }
}

TEST_F(TrendPlot, APointPickedWithinTwentyFivePixelsAndItsDayRemoved) {
  // The second day is ten days away, so its point lies far to the right and cannot be the one
  // picked near the first.
  plot_.setTrendData({{"2024 03 07 - 09:05:01", 1.5}, {"2024 03 07 - 17:00:00", 0.7}, {"2024 03 17 - 08:00:00", 2.0}});
  QSignalSpy removed(&plot_, &TrendingCurvePlot::sgRemoveDate);
  // Nothing marked: Delete asks nothing.
  pressDelete();
  EXPECT_TRUE(questions_.isEmpty());

  const QPoint first = pixelOf(0);
  // The limit is 25 pixels; 26 and 24 leave a pixel either side for the rounding in pixelOf.
  EXPECT_FALSE(plot_.selectPoint(first + QPoint(0, 26)));
  EXPECT_EQ(plot_.markedPoint(), -1);
  ASSERT_TRUE(plot_.selectPoint(first + QPoint(0, 24)));
  EXPECT_EQ(plot_.markedPoint(), 0);
  EXPECT_TRUE(plot_.marker()->isVisible());
  EXPECT_EQ(plot_.toolTipText(), QDate(2024, 3, 7).toString(Qt::TextDate) + " : \u2206E 0.70");

  // The pointer moved away: the mark stays, a No keeps everything.
  EXPECT_FALSE(plot_.selectPoint(QPoint(-500, -500)));
  answer_ = false;
  pressDelete();
  ASSERT_EQ(questions_.size(), 1);
  // "Thu Mar 7 2024" is 14 characters, so left(15) also takes the space after it and the expected
  // question ends in "2024 ?".
  EXPECT_EQ(questions_[0], "Do you want to remove " + plot_.toolTipText().left(15) + "?");
  EXPECT_TRUE(removed.isEmpty());
  EXPECT_TRUE(plot_.marker()->isVisible());

  answer_ = true;
  pressDelete();
  ASSERT_EQ(removed.size(), 1);
  // The signal carries the date without a time, since the day's point stands for two measurements.
  EXPECT_EQ(removed[0][0].toString(), "2024 03 07");
  EXPECT_FALSE(plot_.marker()->isVisible());
  EXPECT_EQ(plot_.markedPoint(), -1);
}
