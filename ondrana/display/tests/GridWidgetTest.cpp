// The uniformity result cells: the value kinds, their thresholds and
// colours, the row order, the centre cell and areas without a reading.
#include "display/GridWidget.h"

#include "workflow/tests/LogLines.h"
#include "core/tests/PatchMakers.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"
#include "TestPictures.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Builds lists of made-up measurement areas, hands each list to a GridWidget and reads the
// finished cells back as texts and a style sheet. The area at the centre is the reference the
// other cells are compared with, so the helpers that make the input treat it specially. Whatever a
// test sets on the widget, such as value kinds, grey level or thresholds, it sets before
// setBasePatch(), and it reads the cells only after that call. The list goes in by address and is
// declared ahead of its widget, so it outlives it. The last test lays the widget out in a window
// and measures its labels.
constexpr int kGrey = 255;

// An area whose patch under the grey key has the luminance y (none: the
// area was not measured), the chromaticity of D65 shifted by dx in x.
GridWidget::Area area(std::optional<double> y, int row, int column, double dx = 0.0) {
  GridWidget::Area a;
  // An area without a reading is an empty map: row and column are not stored anywhere, so its cell
  // can only be placed by its position in the list.
  if (!y)
    return a;
  KvCT::Patch patch;
  patch.location().setRow(row);
  patch.location().setColumn(column);
  const double x = 0.3127 + dx, yy = 0.329;
  // Turns chromaticity and luminance into XYZ: X = x / y * Y and Z = (1 - x - y) / y * Y. With Y =
  // 100 and no shift this gives about 95.0, 100, 108.9. A shift in x changes X and Z but leaves Y
  // alone, so colour and luminance differences can be tested apart.
  patch.addMeasuredColor(eIlluminationEmissive,
                         new KvCT::XYZColorValue(x / yy * *y, *y, (1 - x - yy) / yy * *y));
  // The key has to match the greyLevel the tests give the widget.
  a.insert(kGrey, patch);
  return a;
}

// A square grid of side n with the luminances in list order.
QList<GridWidget::Area> grid(int n, const std::vector<std::optional<double>>& ys, double dx = 0.0) {
  QList<GridWidget::Area> areas;
  for (int i = 0; i < static_cast<int>(ys.size()); ++i)
    areas.append(area(ys[static_cast<size_t>(i)], i / n, i % n, i == static_cast<int>(ys.size() - 1) / 2 ? 0 : dx));
  return areas;
}

// What one cell shows: its label and value texts from top to bottom, and the style sheet that
// carries the verdict.
struct Cell {
  std::vector<std::pair<QString, QString>> rows;
  QString style;
};

Cell cellAt(GridWidget& widget, int row, int column) {
  Cell cell;
  QLayoutItem* item = widget.gridLayout()->itemAtPosition(row, column);
  // Both an empty grid position and an item that is no QFrame end up as null here.
  auto* frame = item ? qobject_cast<QFrame*>(item->widget()) : nullptr;
  if (!frame) {
    // The ASSERT macros need a function that returns void, so this records the failure and hands
    // back an empty cell. A caller that takes front() or back() of the rows relies on the cell
    // being there.
    ADD_FAILURE() << "no cell at " << row << "," << column;
    return cell;
  }
  EXPECT_NE(frame->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_14")), nullptr);
  cell.style = frame->styleSheet();
  const auto labels = frame->findChildren<QLabel*>(QStringLiteral("rowLabel"));
  const auto values = frame->findChildren<QLabel*>(QStringLiteral("rowValue"));
  EXPECT_EQ(labels.size(), values.size());
  // Bounded by both lists, so a count mismatch reported above does not turn into an access past
  // the end.
  for (int i = 0; i < labels.size() && i < values.size(); ++i)
    cell.rows.emplace_back(labels[i]->text(), values[i]->text());
  return cell;
}

// Held as QString so that they compare by text with what styleSheet() returns.
const QString kNeutral = GridWidgetItem::kNeutralStyle;
const QString kPass = GridWidgetItem::kPassStyle;
const QString kFail = GridWidgetItem::kFailStyle;

class UniformityCells : public ::testing::Test {
 protected:
  void SetUp() override { patchtest::loadEngine(); }
};

TEST_F(UniformityCells, LuminanceDifferenceAgainstItsThreshold) {
  const struct {
    int threshold;
    QString style;
  } cases[] = {{5, kFail}, {10, kPass}, {20, kPass}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    const auto areas = grid(3, {100, 100, 100, 100, 100, 90, 100, 100, 100});
    GridWidget widget(nullptr, &areas);
    widget.setValueKinds({0, 2});
    widget.greyLevel = kGrey;
    widget.luminanceThreshold = c.threshold;
    widget.setBasePatch();
    EXPECT_EQ(widget.baseLuminance(), 100);
    const Cell cell = cellAt(widget, 1, 2);
    // Rows in label order: "Luminance % ∆:" before "Luminance:".
    const std::vector<std::pair<QString, QString>> rows = {{QStringLiteral("Luminance % \u2206:"), "10%"},
                                                           {"Luminance:", "90"}};
    EXPECT_EQ(cell.rows, rows);
    EXPECT_EQ(cell.style, c.style);
    const Cell base = cellAt(widget, 1, 1);
    // The centre keeps the row for its difference but leaves label and text blank, so its
    // luminance stays level with that of its neighbours.
    const std::vector<std::pair<QString, QString>> baseRows = {{"", ""}, {"Luminance:", "100"}};
    EXPECT_EQ(base.rows, baseRows);
    EXPECT_EQ(base.style, kPass);
    widget.resize(480, 240);
    // The threshold in the name gives each case a picture of its own.
    widget.grab().save(vdt::test::picturePath(QStringLiteral("uniformity-grid-%1.png").arg(c.threshold)));
  }
}

TEST_F(UniformityCells, ColourDifferencesShownAndJudged) {
  const struct {
    QList<int> kinds;
    const char* label;
    int threshold;
    QString style;
  } cases[] = {{{6, 7}, "\u2206E:", 1, kFail},   {{6, 7}, "\u2206E:", 50, kPass},
               {{8, 9}, "\u2206Eab:", 1, kFail}, {{8, 9}, "\u2206Eab:", 50, kPass},
               {{6}, "\u2206E:", 1, kNeutral}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SCOPED_TRACE(c.threshold);
    const auto areas = grid(3, {100, 100, 100, 100, 100, 100, 100, 100, 100}, 0.03);
    GridWidget widget(nullptr, &areas);
    widget.setValueKinds(c.kinds);
    widget.greyLevel = kGrey;
    widget.deltaEThreshold = c.threshold;
    widget.deltaEabThreshold = c.threshold;
    widget.setBasePatch();
    const Cell cell = cellAt(widget, 0, 0);
    ASSERT_FALSE(cell.rows.empty());
    // The difference is in the last row, whether the cell has one row or two.
    const auto& shown = cell.rows.back();
    EXPECT_EQ(shown.first, QString::fromUtf8(c.label));
    bool number = false;
    const double difference = shown.second.toDouble(&number);
    EXPECT_TRUE(number) << qPrintable(shown.second);
    // These bounds tie the value to the thresholds 1 and 50 above; outside them the expected fail
    // and pass would not follow.
    EXPECT_GT(difference, 1.0);
    EXPECT_LT(difference, 50.0);
    EXPECT_LE(shown.second.count(QRegularExpression("[0-9]")), 6) << "6 significant digits";
    EXPECT_EQ(cell.style, c.style);
    EXPECT_EQ(cell.rows.size(), c.kinds.size());
    // The centre: no difference to itself, always a pass where judged.
    const Cell base = cellAt(widget, 1, 1);
    EXPECT_EQ(base.rows.back(), std::make_pair(QString::fromUtf8(c.label), QString("0")));
    EXPECT_EQ(base.style, c.kinds.size() == 2 ? kPass : kNeutral);
  }
}

TEST_F(UniformityCells, ThresholdsKeepTheirFractions) {
  // 112 against 125 is 10.4 %: shown as "10%", yet above 10 and below 10.5.
  const struct {
    double threshold;
    QString style;
  } luminanceCases[] = {{10.0, kFail}, {10.4, kPass}, {10.5, kPass}, {10.39, kFail}};
  for (const auto& c : luminanceCases) {
    SCOPED_TRACE(c.threshold);
    const auto areas = grid(3, {125, 125, 125, 125, 125, 112, 125, 125, 125});
    GridWidget widget(nullptr, &areas);
    widget.setValueKinds({0, 2});
    widget.greyLevel = kGrey;
    widget.luminanceThreshold = c.threshold;
    widget.setBasePatch();
    const Cell cell = cellAt(widget, 1, 2);
    EXPECT_EQ(cell.rows.front().second, "10%");
    EXPECT_EQ(cell.style, c.style);
  }
  // A colour difference judged just below and above its own value: the
  // whole-number part of the upper threshold would fail it.
  for (const QList<int>& kinds : {QList<int>{6, 7}, QList<int>{8, 9}}) {
    const auto areas = grid(3, {100, 100, 100, 100, 100, 100, 100, 100, 100}, 0.004);
    double shown = 0;
    {
      GridWidget probe(nullptr, &areas);
      // Only the kind that shows the value is needed, because the probe just reads the number that
      // the thresholds below are built around.
      probe.setValueKinds({kinds.front()});
      probe.greyLevel = kGrey;
      probe.setBasePatch();
      shown = cellAt(probe, 0, 0).rows.back().second.toDouble();
    }
    // The fraction makes the check meaningful: a difference of 2.30 against 2.32 passes, but
    // against 2.32 cut to 2 it would fail.
    ASSERT_GT(shown - std::floor(shown), 0.05) << shown;
    for (const auto& [offset, style] : {std::make_pair(-0.02, kFail), std::make_pair(0.02, kPass)}) {
      SCOPED_TRACE(offset);
      GridWidget widget(nullptr, &areas);
      widget.setValueKinds(kinds);
      widget.greyLevel = kGrey;
      // Both thresholds are set so that one loop serves both pairs of kinds.
      widget.deltaEThreshold = shown + offset;
      widget.deltaEabThreshold = shown + offset;
      widget.setBasePatch();
      EXPECT_EQ(cellAt(widget, 0, 0).style, style) << shown;
    }
  }
}

TEST_F(UniformityCells, AnAreaWithoutAReadingShowsNotAvailable) {
  const struct {
    QList<int> kinds;
    std::vector<std::pair<QString, QString>> rows;
  } cases[] = {
      {{0, 2}, {{QStringLiteral("Luminance % \u2206:"), "n/a"}, {"Luminance:", "n/a"}}},
      {{6, 7}, {{"n/a", "n/a"}, {QStringLiteral("\u2206E:"), "n/a"}}},
      {{8, 9}, {{"n/a", "n/a"}, {QStringLiteral("\u2206Eab:"), "n/a"}}},
  };
  for (const auto& c : cases) {
    auto areas = grid(3, {100, 100, 100, 100, 100, 100, 100, 100, 100});
    // Index 2 is row 0, column 2. The entry is replaced, not removed, so the areas after it keep
    // their places.
    areas[2] = area(std::nullopt, 0, 2);
    GridWidget widget(nullptr, &areas);
    widget.setValueKinds(c.kinds);
    widget.greyLevel = kGrey;
    widget.setBasePatch();
    const Cell cell = cellAt(widget, 0, 2);
    EXPECT_EQ(cell.rows, c.rows);
    // Neither a result nor blank: the area the run left out stands out, and
    // the pages can say so.
    EXPECT_EQ(cell.style, QString(GridWidgetItem::kNotMeasuredStyle));
    EXPECT_EQ(widget.unmeasuredCount(), 1);
    EXPECT_EQ(widget.measuredCount(), 8);
  }
  // Before any reading the grid is plain.
  auto fresh = grid(3, std::vector<std::optional<double>>(9, std::nullopt));
  GridWidget unmeasured(nullptr, &fresh);
  unmeasured.setValueKinds({0, 2});
  unmeasured.greyLevel = kGrey;
  unmeasured.setBasePatch();
  EXPECT_EQ(cellAt(unmeasured, 0, 2).style, kNeutral);
  EXPECT_EQ(unmeasured.unmeasuredCount(), 9);
  EXPECT_EQ(unmeasured.measuredCount(), 0);
}

// A handheld's reading holds the spectrum of the light before its XYZ: the
// cells take the XYZ all the same.
TEST_F(UniformityCells, AReadingThatHoldsItsSpectrumFirstIsJudgedByItsXyz) {
  auto areas = grid(3, {100, 100, 100, 100, 120, 100, 100, 100, 100}, 0.03);
  for (GridWidget::Area& a : areas) {
    KvCT::MeasuredColorValue* reading = nullptr;
    ASSERT_TRUE(a[kGrey].measuredColor(eIlluminationEmissive, reading));
    KvCT::MeasuredColorValue handheld(eIlluminationEmissive, nullptr);
    // Added before the XYZ on purpose: the order is what this test is about, as code that takes
    // the first colour value would meet the spectrum.
    handheld.addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.2), eDeviceCalibrationStandard(0)));
    KvCT::ColorValue* xyz = nullptr;
    ASSERT_TRUE(reading->colorValue(KvCT::KvCS_XYZ, xyz));
    // The coordinates come from the reading that grid() made, so the expected luminances still
    // hold.
    handheld.addColorValue(new KvCT::XYZColorValue(xyz->coordinates()));
    // The patch gets a heap copy, since the local object ends with this pass of the loop.
    a[kGrey].addMeasuredColor(new KvCT::MeasuredColorValue(handheld));
  }
  for (const QList<int>& kinds : {QList<int>{0, 2}, QList<int>{8, 9}}) {
    GridWidget widget(nullptr, &areas);
    widget.setValueKinds(kinds);
    widget.greyLevel = kGrey;
    widget.luminanceThreshold = 10;
    widget.deltaEabThreshold = 1;
    widget.setBasePatch();
    EXPECT_EQ(widget.baseLuminance(), 120);
    const Cell cell = cellAt(widget, 0, 0);
    for (const auto& row : cell.rows)
      EXPECT_NE(row.second, "n/a") << row.first.toStdString();
    // For luminance (120 - 100) / 120 is about 16.7 %, above the threshold of 10.
    EXPECT_EQ(cell.style, kFail) << "16 % darker, or 0.03 away in x";
  }
}

TEST_F(UniformityCells, TheCentreOfAnEvenListAndACentreWithoutReading) {
  const auto four = grid(2, {100, 80, 100, 100});
  GridWidget even(nullptr, &four);
  even.setValueKinds({0, 2});
  even.greyLevel = kGrey;
  even.luminanceThreshold = 5;
  even.setBasePatch();
  // An even count has no true middle, and (4 - 1) / 2 = 1 picks row 0, column 1, the area with 80.
  EXPECT_EQ(GridWidget::centreIndex(4), 1);
  EXPECT_EQ(even.baseLuminance(), 80);
  // The difference is taken relative to the centre and without a sign: a brighter cell gives 20 /
  // 80 = 25 %, not 20 / 100.
  EXPECT_EQ(cellAt(even, 0, 0).rows.front().second, "25%");

  auto areas = grid(3, {100, 100, 100, 100, 100, 100, 100, 100, 100});
  areas[4] = area(std::nullopt, 1, 1);
  // Remembers where the log ends before setBasePatch() runs, so a message left by an earlier run
  // cannot satisfy the check.
  const int logged = logFileText("DisplayLogger.txt").size();
  GridWidget noCentre(nullptr, &areas);
  noCentre.setValueKinds({0, 2});
  noCentre.greyLevel = kGrey;
  noCentre.setBasePatch();
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(logged).contains("Unable to determine white point, no XYZ data available"));
  const Cell cell = cellAt(noCentre, 0, 0);
  // This cell has its own reading, but without a centre there is nothing to compare it with, so it
  // gets no verdict either.
  EXPECT_EQ(cell.rows.front().second, "n/a");
  EXPECT_EQ(cell.style, kNeutral);
  EXPECT_EQ(noCentre.gridLayout()->count(), 9) << "every area gets its cell";

  const QList<GridWidget::Area> none;
  GridWidget empty(nullptr, &none);
  // An empty list has no centre to look up; the call must cope with that and leave the layout
  // without cells.
  empty.setBasePatch();
  EXPECT_EQ(empty.gridLayout()->count(), 0);
}

}  // namespace

namespace gridfit {

// Every label and value of every cell shown whole at the widget's size.
::testing::AssertionResult textsFit(GridWidget& widget) {
  for (QLabel* label : widget.findChildren<QLabel*>()) {
    // Measured with the label's current font, so a font that was shrunk counts at its smaller
    // size. Blank labels need 0 px and fit at any width.
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (label->width() < needed)
      return ::testing::AssertionFailure() << '"' << label->text().toStdString() << "\" needs " << needed
                                           << " px, has " << label->width();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace gridfit

TEST_F(UniformityCells, ANarrowGridShrinksItsTextUntilEveryValueIsWhole) {
  const auto areas = grid(3, {170, 175, 170, 175, 179, 175, 170, 175, 170}, 0.004);
  const struct {
    const char* name;
    int width;
    bool smaller;  // the font shrank
  } cases[] = {{"wide", 900, false}, {"as narrow as the measuring page leaves it", 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // Without margins the grid gets the full window width, which the width check further down
    // depends on.
    layout->setContentsMargins(0, 0, 0, 0);
    // Belongs to the window, which deletes it at the end of each pass, while the areas live on
    // outside the loop.
    auto* widget = new GridWidget(&window, &areas);
    layout->addWidget(widget);
    widget->setValueKinds({0, 8});
    widget->greyLevel = kGrey;
    widget->setBasePatch();
    // The host squeezes the grid below what its cells ask for.
    window.setFixedSize(c.width, 370);
    window.show();
    // Lets the pending show, layout and resize events run; before that the label widths and fonts
    // are not the final ones.
    QCoreApplication::processEvents();
    ASSERT_EQ(widget->width(), c.width);
    EXPECT_TRUE(gridfit::textsFit(*widget));
    const QLabel* value = widget->findChild<QLabel*>(QStringLiteral("rowValue"));
    ASSERT_NE(value, nullptr);
    // The widget's own font is the yardstick: at 900 px the values keep at least its size, at 300
    // px they must be smaller.
    EXPECT_EQ(value->font().pointSizeF() < widget->font().pointSizeF(), c.smaller);
    window.grab().save(vdt::test::picturePath(QStringLiteral("u3-grid-%1.png").arg(c.width)));
  }
}
