// The strip measuring-order check: the pure check as a table, then the
// model's two entries with the tolerances of the workflow settings.
#include "app/Customization.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementOrder.h"
#include "measurement/NoTestChartMeasurementModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

QList<QColor> greys(std::initializer_list<int> levels) {
  QList<QColor> out;
  for (int level : levels) out.append(QColor(level, level, level));
  return out;
}

QList<QColor> reversed(QList<QColor> colors) {
  std::reverse(colors.begin(), colors.end());
  return colors;
}

QStringList generalLogLines() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines a call adds to the general log.
template <typename Call>
QStringList linesOf(Call call) {
  const int before = generalLogLines().size();
  call();
  return generalLogLines().mid(before);
}

struct OrderCase {
  const char* name;
  QList<QColor> targets;
  QList<QColor> measured;
  double tolerance;
  int expected;
};

const QList<QColor> kStrip = greys({10, 60, 120, 180, 240});

}  // namespace

TEST(MeasurementOrder, ChoosesTheOrderThatFits) {
  const QColor extra(200, 10, 10);
  const OrderCase cases[] = {
      {"identical", kStrip, kStrip, 1.5, 0},
      {"reversed", kStrip, reversed(kStrip), 1.5, 1},
      {"extra first reading", kStrip, QList<QColor>{extra} + kStrip, 1.5, 2},
      {"extra first, reversed", kStrip, QList<QColor>{extra} + reversed(kStrip), 1.5, 3},
      {"reversed, extra last", kStrip, reversed(kStrip) + QList<QColor>{extra}, 1.5, 1},
      {"one patch, one reading", greys({0}), greys({255}), 0.0, 0},
      {"no patches", {}, {}, 1.5, 0},
      // A symmetric strip reads the same both ways: the forward order wins.
      {"tie forward against backward", greys({0, 255, 0}), greys({0, 255, 0}), 1.5, 0},
      // Every order equally far: the order 0, 1, 2, 3 decides.
      {"shifted tie", greys({100, 100}), greys({100, 100, 100}), 1.5, 0},
      {"five against seven", kStrip, kStrip + greys({1, 2}), 1.5, 4},
      {"five against four", kStrip, greys({10, 60, 120, 180}), 1.5, 4},
      // 230.4 (RGB default) against white on black both ways (441.7).
      {"white on black beyond the RGB limit", greys({0, 0, 0}), greys({0, 255, 0}), 0.6, 4},
      // 576 lies beyond the largest possible distance: only the order is chosen.
      {"white on black within the CMYK limit", greys({0, 0, 0}), greys({0, 255, 0}), 1.5, 0},
      {"zero tolerance, any difference", greys({10, 20}), greys({11, 20}), 0.0, 4},
      {"zero tolerance, exact", greys({10, 20}), greys({10, 20}), 0.0, 0},
  };
  for (const OrderCase& c : cases)
    EXPECT_EQ(MeasurementOrder::check(c.targets, c.measured, c.tolerance), c.expected) << c.name;
}

TEST(MeasurementOrder, OneErrorLinePerRefusal) {
  const struct {
    QList<QColor> targets, measured;
    double tolerance;
    const char* line;
  } cases[] = {
      {kStrip, kStrip + greys({1, 2}), 1.5, "Data set does not match."},
      {greys({0, 0, 0}), greys({0, 255, 0}), 0.6,
       "MeasureOrder_Invalid at PatchIndex[1]: deltaForward:[441.673] - deltaBackward[441.673] - magicNumber[230.4]"},
      {greys({0, 0}), greys({9, 255, 255}), 0.6,
       "MeasureOrder_Invalid at PatchIndex[0]: deltaForward_shifted:[441.673] - deltaBackward_shifted[441.673] - "
       "magicNumber[230.4]"},
      // Each patch within its limit in one direction, the sums beyond both.
      {greys({0, 0, 255, 255}), greys({0, 255, 0, 255}), 0.5,
       "MeasureOrder_Invalid: deltaForward_sum:[883.346] - deltaBackward_sum[883.346] - list_overLimit_sum[768]"},
  };
  for (const auto& c : cases) {
    const QStringList lines = linesOf([&] { EXPECT_EQ(MeasurementOrder::check(c.targets, c.measured, c.tolerance), 4); });
    ASSERT_EQ(lines.size(), 1) << c.line;
    EXPECT_TRUE(lines.first().contains(QLatin1String(c.line))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QLatin1String("ERROR"), Qt::CaseInsensitive)) << lines.first().toStdString();
  }
  EXPECT_TRUE(linesOf([] { MeasurementOrder::check(kStrip, kStrip, 1.5); }).isEmpty());
}

namespace {

KvCT::Patch labPatch(double targetL, double measuredL) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::LabColorValue(targetL, 0, 0, 1, 0));
  patch.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(measuredL, 0, 0, 1, 0));
  return patch;
}

class MeasurementModelOrder : public testing::Test {
 protected:
  void SetUp() override { setTolerances(1.5, 0.6); }
  // The shipped defaults for the tests after this one.
  void TearDown() override {
    QSettings editor(WorkflowSettings::instance()->store()->fileName(), QSettings::IniFormat);
    editor.remove("MeasurementTolerance");
    editor.remove("MeasurementRGBTolerance");
    editor.sync();
  }
  // A hand edit of the settings file, as a user would make it.
  static void setTolerances(double cmyk, double rgb) {
    QSettings editor(WorkflowSettings::instance()->store()->fileName(), QSettings::IniFormat);
    editor.setValue("MeasurementTolerance", cmyk);
    editor.setValue("MeasurementRGBTolerance", rgb);
    editor.sync();
  }
};

}  // namespace

TEST_F(MeasurementModelOrder, VerifiesTheChartsReadingsAgainstItsTargets) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  chart.setCorePatches({labPatch(10, 10), labPatch(50, 50), labPatch(90, 90)});
  MeasurementModel model(nullptr, &chart);
  EXPECT_EQ(model.verifyMeasurementOrder(eIlluminationM0), 0);

  chart.setCorePatches({labPatch(10, 90), labPatch(50, 50), labPatch(90, 10)});
  EXPECT_EQ(model.verifyMeasurementOrder(eIlluminationM0), 1);

  // No reading under M2: refused with its line.
  const QStringList lines = linesOf([&] { EXPECT_EQ(model.verifyMeasurementOrder(eIlluminationM2), 4); });
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().contains(QLatin1String("Could not find the illumination mode for measure color")));

  KvCT::Patch noTarget;
  noTarget.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(50, 0, 0, 1, 0));
  chart.setCorePatches({labPatch(10, 10), noTarget});
  const QStringList targetLines = linesOf([&] { EXPECT_EQ(model.verifyMeasurementOrder(eIlluminationM0), 4); });
  ASSERT_EQ(targetLines.size(), 1);
  EXPECT_TRUE(targetLines.first().contains(QLatin1String("Could not convert target color to sRGB")));

  chart.setCorePatches({});
  EXPECT_EQ(model.verifyMeasurementOrder(eIlluminationM0), 0);
}

TEST_F(MeasurementModelOrder, TheToleranceFollowsTheChartColourSpaceAndAHandEdit) {
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  const QList<QColor> black = greys({0, 0, 0});
  const QList<QColor> whiteInTheMiddle = greys({0, 255, 0});
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);  // RGB: 0.6 × 384 = 230.4
  EXPECT_EQ(model.checkMeasurementOrder(black, whiteInTheMiddle), 4);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);  // CMYK: 1.5 × 384 = 576
  EXPECT_EQ(model.checkMeasurementOrder(black, whiteInTheMiddle), 0);
  setTolerances(0.0, 0.6);               // read again after the edit
  EXPECT_EQ(model.checkMeasurementOrder(greys({10, 20}), greys({11, 20})), 4);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
  EXPECT_EQ(model.checkMeasurementOrder(greys({10, 20}), greys({11, 20})), 0);
}

TEST_F(MeasurementModelOrder, ChartsWithoutDeviceValuesAreNotChecked) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 0);
  TestChartInfo chart;
  chart.setCorePatches({labPatch(10, 90), labPatch(50, 50), labPatch(90, 10)});
  NoTestChartMeasurementModel printChart(&chart, 0);
  EXPECT_FALSE(printChart.hasDeviceValues());
  EXPECT_EQ(printChart.checkMeasurementOrder(greys({0, 0, 0}), greys({0, 255, 0})), 0);
  EXPECT_EQ(printChart.checkMeasurementOrder(kStrip, kStrip + greys({1, 2})), 0);
  EXPECT_EQ(printChart.verifyMeasurementOrder(eIlluminationM2), 0);

  NoTestChartMeasurementModel referenceChart(&chart, 1);
  EXPECT_TRUE(referenceChart.hasDeviceValues());
  EXPECT_EQ(referenceChart.checkMeasurementOrder(kStrip, kStrip + greys({1, 2})), 4);
  EXPECT_EQ(referenceChart.verifyMeasurementOrder(eIlluminationM0), 1);
}
