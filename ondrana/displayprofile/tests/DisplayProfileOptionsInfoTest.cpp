#include "DisplayProfileOptionsInfo.h"

#include <gtest/gtest.h>

TEST(DisplayProfileOptionsInfo, FreshOptions) {
  const DisplayProfileOptionsInfo options;
  EXPECT_TRUE(options.displayId.isEmpty());
  EXPECT_TRUE(options.calibrationMatrix.isEmpty());
  EXPECT_TRUE(options.adjustBrightness);
  EXPECT_TRUE(options.adjustContrast);
  EXPECT_FALSE(options.adjustRGBGains);
  EXPECT_FALSE(options.hardwareCalibrated);
}
