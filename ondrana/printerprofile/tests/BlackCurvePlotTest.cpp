/*
 * Drives the black curve plot and its picker with hand-made mouse, key and focus events and checks
 * the signals they send and the points the plot shows afterwards. ShownPlot puts a plot on the
 * screen, turns chart positions into canvas pixels and reads the points back from the plotted
 * curve. The picker has to have taken the curve, through a paint or the focus, before a press
 * means anything. A press sets the selection, which the plot and the picker both report and which
 * later moves and keys act on. Adding and removing points are requests by signal, so the test
 * plays the page's part and sets the new points itself.
 */
#include "printerprofile/BlackCurvePlot.h"

#include <qwt_curve_fitter.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace blackcurveplottest {

struct Point {
  double x;
  double y;
};

// A plot on the screen with the picker installed before the set-up, as the
// settings page builds it, and the given control points.
struct ShownPlot {
  // The plot gets its fixed size and is shown before the points are set, because pixel() depends
  // on the canvas size through the axis scales.
  explicit ShownPlot(const std::vector<Point>& points) {
    plot = std::make_unique<BlackCurvePlot>();
    picker = new BlackCurvePicker(plot.get());
    plot->setupPlot();
    plot->resize(420, 420);
    plot->show();
    // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(plot.get()));
    setPoints(points);
    // The picker takes the control points after the next paint.
    plot->canvas()->repaint();
    // Delivers what is queued for the picker at once, so the constructor ends with the picker
    // ready and no event loop has to run.
    QCoreApplication::sendPostedEvents(picker);
  }

  void setPoints(const std::vector<Point>& points) {
    std::vector<double> x, y;
    for (const Point& p : points) {
      x.push_back(p.x);
      y.push_back(p.y);
    }
    plot->setKLValues(x.data(), y.data(), int(points.size()));
  }

  // The canvas pixel of a chart position; `centred` aims at the middle of
  // the whole unit, so that the picker's truncation gives the unit back.
  QPoint pixel(double x, double y, bool centred = false) const {
    // A drag to unit 65 aims at 65.5. Rounding to a pixel then shifts it a little either way, and
    // truncation still gives 65. Aimed at 65 exactly, it could come back as 64.99 and be cut to
    // 64.
    const double offset = centred ? 0.5 : 0.0;
    // The right axis is used for y because both curves are attached to it.
    return QPoint(int(std::lround(plot->transform(QwtPlot::xBottom, x + offset))),
                  int(std::lround(plot->transform(QwtPlot::yRight, y + offset))));
  }

  // Sends directly to the canvas, so a position outside the chart is delivered too, as the row
  // dragged to -20 needs. On a release the changed button is the left one while the set of held
  // buttons is empty.
  void send(QEvent::Type type, const QPoint& at) {
    QMouseEvent event(type, QPointF(at), plot->canvas()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot->canvas(), &event);
  }

  // Reads the curve the plot draws and not the picker's state, so the tests see what the user
  // would see.
  std::vector<Point> points() const {
    std::vector<Point> out;
    for (size_t i = 0; i < plot->klCurve()->dataSize(); ++i)
      out.push_back({plot->klCurve()->sample(i).x(), plot->klCurve()->sample(i).y()});
    return out;
  }

  std::unique_ptr<BlackCurvePlot> plot;
  BlackCurvePicker* picker = nullptr;
};

// Index 0 is the paper white, 1 the black start with K 0, 2 and 3 are the interior points and 4 is
// the full black at x = 100. The tests below refer to the points by these indices.
const std::vector<Point> kFivePoints = {{0, 0}, {20, 0}, {50, 40}, {80, 70}, {100, 90}};

} // namespace blackcurveplottest

using namespace blackcurveplottest;

TEST(BlackCurvePlot, SetUpGivesTheSplineAndTheControlPointsOnAFixedSquareScale) {
  BlackCurvePlot plot;
  EXPECT_EQ(plot.objectName(), "_blackCurvePlot");
  // Before setupPlot() there are no curves, and -1 means that no point is selected.
  EXPECT_EQ(plot.splineCurve(), nullptr);
  EXPECT_EQ(plot.selectedPoint(), -1);
  plot.setupPlot();
  ASSERT_NE(plot.splineCurve(), nullptr);
  ASSERT_NE(plot.klCurve(), nullptr);
  EXPECT_EQ(plot.splineCurve()->title().text(), "Spline");
  EXPECT_EQ(plot.klCurve()->title().text(), "KL-Values");
  EXPECT_TRUE(plot.splineCurve()->testCurveAttribute(QwtPlotCurve::Fitted));
  auto* fitter = dynamic_cast<QwtSplineCurveFitter*>(plot.splineCurve()->curveFitter());
  ASSERT_NE(fitter, nullptr);
  EXPECT_EQ(fitter->fitMode(), QwtSplineCurveFitter::ParametricSpline);
  EXPECT_EQ(plot.splineCurve()->pen().width(), 3);
  EXPECT_EQ(plot.splineCurve()->yAxis(), int(QwtPlot::yRight));
  EXPECT_EQ(plot.klCurve()->yAxis(), int(QwtPlot::yRight));
  ASSERT_NE(plot.klCurve()->symbol(), nullptr);
  EXPECT_EQ(plot.klCurve()->symbol()->size(), QSize(8, 8));
  EXPECT_TRUE(plot.axisEnabled(QwtPlot::yRight));
  for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft, QwtPlot::yRight}) {
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(axis).lowerBound(), 0);
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(axis).upperBound(), 100);
    EXPECT_EQ(plot.axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick).size(), 5);
  }
  EXPECT_EQ(plot.axisTitle(QwtPlot::yLeft).text(), "K%");
  plot.setYAxisTitle("Ink%");
  EXPECT_EQ(plot.axisTitle(QwtPlot::yLeft).text(), "Ink%");
  EXPECT_TRUE(plot.axisWidget(QwtPlot::xBottom)->isColorBarEnabled());
  EXPECT_EQ(plot.contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_TRUE(plot.autoReplot());

  plot.setCurveColors(QColor(255, 128, 0), QColor(255, 128, 0));
  EXPECT_EQ(plot.splineCurve()->pen().color(), QColor(255, 128, 0));
  const double x[] = {0, 50, 100};
  const double y[] = {0, 30, 90};
  plot.setSplineValues(x, y, 3);
  EXPECT_EQ(plot.splineCurve()->dataSize(), 3u);
  // Asked again after the values were set, so a setter that suspends the automatic replot has to
  // turn it back on.
  EXPECT_TRUE(plot.autoReplot());
  // A count of 0 empties the curve, even though the arrays passed hold three values.
  plot.setSplineValues(x, y, 0);
  EXPECT_EQ(plot.splineCurve()->dataSize(), 0u);
  // The count decides how much is taken: two of the three values, so sample 1 is the point 50, 30.
  plot.setKLValues(x, y, 2);
  EXPECT_DOUBLE_EQ(plot.klCurve()->sample(1).y(), 30);
}

// Each row presses on one control point of the five, drags to a chart
// position and releases; the picker's announcements and the points shown
// afterwards follow the curve's rules.
TEST(BlackCurvePicker, DraggingAPointFollowsTheCurveRules) {
  // One expected sgPointChanged: the point's index and its new whole-number position.
  struct Change {
    int index, x, y;
  };
  // The point pressed, the chart position dragged to, the announcements in the order they must
  // come, and the full curve afterwards. An empty list of changes means the drag must stay silent.
  struct Row {
    const char* what;
    int index;
    Point to;
    std::vector<Change> changes;
    std::vector<Point> after;
  };
  // Worked limits for point 2, whose neighbours are at 20, 0 and 80, 70: x is held to 21 to 79,
  // and y ends at 69 at the highest. Lowering is not held back by the left side but pushes it
  // down. With point 3 at 10, point 2 drops from 40 to 10 and point 1, already at 0, stays. The
  // points pushed down are announced before the dragged one.
  const std::vector<Row> rows = {
      {"the black start moves across only, its K stays 0", 1, {30, 55}, {{1, 30, 0}},
       {{0, 0}, {30, 0}, {50, 40}, {80, 70}, {100, 90}}},
      {"the full black moves up and down only; higher points on its left come down", 4, {60, 50},
       {{3, 80, 50}, {4, 100, 50}}, {{0, 0}, {20, 0}, {50, 40}, {80, 50}, {100, 50}}},
      {"the paper-white anchor never moves", 0, {40, 60}, {}, kFivePoints},
      {"left of its left neighbour it stops just right of it", 2, {5, 40}, {{2, 21, 40}},
       {{0, 0}, {20, 0}, {21, 40}, {80, 70}, {100, 90}}},
      {"right of its right neighbour it stops 1 short of it", 2, {95, 40}, {{2, 79, 40}},
       {{0, 0}, {20, 0}, {79, 40}, {80, 70}, {100, 90}}},
      {"raised up to its right neighbour it ends 1 below it, lowering nothing", 2, {50, 95}, {{2, 50, 69}},
       {{0, 0}, {20, 0}, {50, 69}, {80, 70}, {100, 90}}},
      {"lowered, every higher point on its left comes down", 3, {80, 10}, {{2, 50, 10}, {3, 80, 10}},
       {{0, 0}, {20, 0}, {50, 10}, {80, 10}, {100, 90}}},
      {"dragged below the chart it stops at 0", 3, {80, -20}, {{2, 50, 0}, {3, 80, 0}},
       {{0, 0}, {20, 0}, {50, 0}, {80, 0}, {100, 90}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new plot for each row, as a drag changes the points that the next row starts from.
    ShownPlot shown(kFivePoints);
    QSignalSpy changed(shown.picker, &BlackCurvePicker::sgPointChanged);
    QSignalSpy added(shown.picker, &BlackCurvePicker::sgAddPoint);
    const Point from = kFivePoints[size_t(row.index)];
    // The press aims at the point itself, while the move and the release aim at the middle of the
    // unit, where truncation matters.
    shown.send(QEvent::MouseButtonPress, shown.pixel(from.x, from.y));
    EXPECT_EQ(shown.picker->selectedPoint(), row.index);
    EXPECT_EQ(shown.plot->selectedPoint(), row.index);
    shown.send(QEvent::MouseMove, shown.pixel(row.to.x, row.to.y, true));
    shown.send(QEvent::MouseButtonRelease, shown.pixel(row.to.x, row.to.y, true));
    EXPECT_EQ(added.count(), 0);
    // Counted after both the move and the release, so a release at the same place must not
    // announce the change again. The check is fatal because the loop below indexes the spy by the
    // row's changes.
    ASSERT_EQ(changed.count(), int(row.changes.size()));
    for (size_t i = 0; i < row.changes.size(); ++i) {
      EXPECT_EQ(changed[int(i)][0].toInt(), row.changes[i].index);
      EXPECT_EQ(changed[int(i)][1].toInt(), row.changes[i].x) << "change " << i;
      EXPECT_EQ(changed[int(i)][2].toInt(), row.changes[i].y) << "change " << i;
    }
    const std::vector<Point> after = shown.points();
    ASSERT_EQ(after.size(), row.after.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_DOUBLE_EQ(after[i].x, row.after[i].x) << "point " << i;
      EXPECT_DOUBLE_EQ(after[i].y, row.after[i].y) << "point " << i;
    }
    // The closed hand of the press is gone once the button is released.
    EXPECT_EQ(shown.plot->canvas()->cursor().shape(), Qt::CrossCursor);
  }
}

TEST(BlackCurvePicker, APressSelectsNearbyPointsAndElsewhereAsksForANewOne) {
  ShownPlot shown(kFivePoints);
  QSignalSpy custom(shown.picker, &BlackCurvePicker::sgSwitch2CustomMode);
  QSignalSpy added(shown.picker, &BlackCurvePicker::sgAddPoint);
  // Only an interior point asks for the custom curve.
  for (int index : {0, 1, 4}) {
    // Presses follow each other without a release, so a press has to replace the selection left by
    // the one before. The paper white can be selected although it cannot be moved.
    shown.send(QEvent::MouseButtonPress, shown.pixel(kFivePoints[size_t(index)].x, kFivePoints[size_t(index)].y));
    EXPECT_EQ(shown.picker->selectedPoint(), index);
    EXPECT_EQ(shown.plot->canvas()->cursor().shape(), Qt::ClosedHandCursor);
  }
  EXPECT_EQ(custom.count(), 0);
  // A few pixels off still selects.
  shown.send(QEvent::MouseButtonPress, shown.pixel(50, 40) + QPoint(5, -4));
  EXPECT_EQ(shown.picker->selectedPoint(), 2);
  EXPECT_EQ(custom.count(), 1);
  EXPECT_EQ(added.count(), 0);

  shown.send(QEvent::MouseButtonPress, shown.pixel(65, 20, true));
  // A press away from the points drops the earlier selection of point 2, in the plot as well as in
  // the picker.
  EXPECT_EQ(shown.picker->selectedPoint(), -1);
  EXPECT_EQ(shown.plot->selectedPoint(), -1);
  ASSERT_EQ(added.count(), 1);
  EXPECT_EQ(added[0][0].toInt(), 65);
  EXPECT_EQ(added[0][1].toInt(), 20);
  // Nothing is selected, so a drag moves nothing.
  QSignalSpy changed(shown.picker, &BlackCurvePicker::sgPointChanged);
  shown.send(QEvent::MouseMove, shown.pixel(70, 30, true));
  EXPECT_EQ(changed.count(), 0);
  // The page announces the accepted point; the drag then moves it.
  shown.setPoints({{0, 0}, {20, 0}, {50, 40}, {65, 20}, {80, 70}, {100, 90}});
  // The new point at x = 65 sits between 50 and 80 and so has index 3. Selecting it by this call
  // lets the drag go on without a second press.
  shown.picker->onSelectKLPoint(3);
  EXPECT_EQ(shown.plot->selectedPoint(), 3);
  // 66, 45 lies between the neighbours 50, 40 and 80, 70, so it passes unchanged and announces a
  // single point.
  shown.send(QEvent::MouseMove, shown.pixel(66, 45, true));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toInt(), 3);
  EXPECT_EQ(changed[0][1].toInt(), 66);
  EXPECT_EQ(changed[0][2].toInt(), 45);
}

// The points run from 0, 0 to 99, 88 on a slope, so a press at 30, 90 is far from each of them. It
// can fail to add a point only because of the count.
TEST(BlackCurvePicker, TwelvePointsTakeNoFurtherPoint) {
  std::vector<Point> points = {{0, 0}};
  for (int i = 1; i < 12; ++i)
    points.push_back({double(i * 9), double(i * 8)});
  ASSERT_EQ(points.size(), 12u);
  ShownPlot shown(points);
  QSignalSpy added(shown.picker, &BlackCurvePicker::sgAddPoint);
  shown.send(QEvent::MouseButtonPress, shown.pixel(30, 90, true));
  EXPECT_EQ(added.count(), 0);
  // The same press with eleven points asks for a new one, which shows that twelve is the limit and
  // that the place was free.
  points.pop_back();
  shown.setPoints(points);
  shown.send(QEvent::MouseButtonPress, shown.pixel(30, 90, true));
  EXPECT_EQ(added.count(), 1);
}

TEST(BlackCurvePicker, ThePointsAreTakenOnlyAfterAPaintOrTheFocus) {
  ShownPlot shown(kFivePoints);
  // A second picker made before any paint has no curve yet: presses and
  // drags do nothing.
  BlackCurvePlot plot;
  // This plot is never shown, so no paint can hand the curve to the picker and the focus event
  // remains as the one way.
  auto* picker = new BlackCurvePicker(&plot);
  plot.setupPlot();
  EXPECT_EQ(picker->selectedCurve(), nullptr);
  QSignalSpy added(picker, &BlackCurvePicker::sgAddPoint);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(plot.canvas(), &press);
  // Without a curve the press is ignored and does not count as a press on an empty place, which
  // would ask for a point.
  EXPECT_EQ(added.count(), 0);
  QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(plot.canvas(), &focus);
  // The focus alone is enough, and what the picker takes is the curve of the control points, not
  // the spline.
  EXPECT_EQ(picker->selectedCurve(), plot.klCurve());
  EXPECT_EQ(plot.canvas()->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(shown.picker->selectedCurve(), shown.plot->klCurve());
  EXPECT_EQ(plot.canvas()->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(plot.canvas()->whatsThis(), "Move points with left mouse button");
}

TEST(BlackCurvePlot, DeleteAndBackspaceAskToRemoveTheSelectedPoint) {
  ShownPlot shown(kFivePoints);
  QSignalSpy removed(shown.plot.get(), &BlackCurvePlot::sgRemovePoint);
  QTest::keyClick(shown.plot->canvas(), Qt::Key_Delete);
  ASSERT_EQ(removed.count(), 1);
  // The request is sent even with nothing selected and then carries -1, so a receiver has to
  // expect that index.
  EXPECT_EQ(removed[0][0].toInt(), -1);
  // Selects the point at 80, 70, which has index 3, the index the next request must carry.
  shown.send(QEvent::MouseButtonPress, shown.pixel(80, 70));
  QTest::keyClick(shown.plot->canvas(), Qt::Key_Backspace);
  ASSERT_EQ(removed.count(), 2);
  EXPECT_EQ(removed[1][0].toInt(), 3);
  // Another key leaves the count at 2, so it sends no request.
  QTest::keyClick(shown.plot->canvas(), Qt::Key_A);
  EXPECT_EQ(removed.count(), 2);
}
