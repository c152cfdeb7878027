#include "CxfWrapper.h"
#include "CxfSerialTestSupport.h"

#include "DisplayMeasurementInfo.h"
#include "XYZColorValue.h"

#include <gtest/gtest.h>

using namespace cxftest;
using namespace cxfserialtest;

TEST(CxfDisplayData, DisplayMeasurementSets) {
  useBundledEngine();
  DisplayMeasurementInfo measurements;
  QList<KvCT::Patch> first;
  for (int i = 0; i < 3; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{255.0 * i / 2, 128, 0}));
    patch.addMeasuredColor(eIlluminationEmissive,
                           new KvCT::XYZColorValue(std::vector<double>{20.0 + i, 30.0 + i, 10.0 + i}));
    first.append(patch);
  }
  measurements.setPatches(0, first);
  const QString cxf = CxfWrapper::instance()->serializeDisplayMeasurementsToCxf(measurements, 0);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "display.cxf"), "");
  // Objects are named after their group and position.
  EXPECT_TRUE(cxf.contains("Measurement3"));
  EXPECT_FALSE(cxf.contains("Measurement4"));

  // Targets only: the set is written without readings.
  DisplayMeasurementInfo targetsOnly;
  QList<KvCT::Patch> plain;
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{10, 20, 30}));
  plain.append(patch);
  targetsOnly.setPatches(0, plain);
  const QString unmeasured = CxfWrapper::instance()->serializeDisplayMeasurementsToCxf(targetsOnly, 0);
  ASSERT_FALSE(unmeasured.isEmpty());
  EXPECT_EQ(validate(unmeasured, "display-targets.cxf"), "");
  EXPECT_TRUE(unmeasured.contains("Target1"));
  EXPECT_FALSE(unmeasured.contains("Measurement1"));

  DisplayMeasurementInfo none;
  EXPECT_EQ(CxfWrapper::instance()->serializeDisplayMeasurementsToCxf(none, 0), "");
}
