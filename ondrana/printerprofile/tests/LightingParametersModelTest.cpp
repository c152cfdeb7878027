#include "LightingParametersModel.h"

#include "TestChartInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(LightingParametersModelTest, StartsWithTheTwelveStandardIlluminantsByCode) {
  const QMap<int, LightingInfo>& lightings = LightingParametersModel::instance().lightings();
  EXPECT_EQ(lightings.keys(), (QList<int>{1, 3, 7, 10, 11, 12, 16, 17, 18, 19, 20, 21}));
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "D50"}, {3, "D65"}, {7, "A"}, {10, "F1"}, {21, "F12"}};
  for (const auto& c : cases) {
    EXPECT_EQ(lightings.value(c.code).kind(), LightingInfo::kStandardIlluminant) << c.code;
    EXPECT_EQ(lightings.value(c.code).illuminantType(), c.code);
    EXPECT_EQ(lightings.value(c.code).name(), QLatin1String(c.name));
  }
}

}  // namespace

TEST(LightingParametersModelTest, ReadsTheChartRecordItWasGiven) {
  LightingParametersModel none;
  EXPECT_EQ(none.testChartInfo(), nullptr);
  TestChartInfo chart;
  LightingParametersModel model(&chart);
  EXPECT_EQ(model.testChartInfo(), &chart);
  EXPECT_EQ(model.standardIlluminants().keys(), LightingParametersModel::instance().lightings().keys());
}
