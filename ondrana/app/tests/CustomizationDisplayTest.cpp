/*
 * Checks that createDeviceMatrixSelector() makes a new object on each call and how that selector
 * picks a technology type for a panel it does not know.
 */
#include "app/Customization.h"
#include "display/DeviceMatrixSelector.h"
#include "settings/DeviceProfileRecordManager.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CustomizationDisplay, MakesANewSelectorEachTime) {
  std::unique_ptr<DeviceMatrixSelector> first(Customization::instance()->createDeviceMatrixSelector());
  std::unique_ptr<DeviceMatrixSelector> second(Customization::instance()->createDeviceMatrixSelector());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  // Without a parent no QObject tree deletes the selector, so the unique_ptr can own it.
  EXPECT_EQ(first->parent(), nullptr);
  // The test run has no technology table: the stored choice, else the
  // generic default.
  DeviceProfileRecord record;
  record.calibrationMatrix = "Generic Type 4";
  EXPECT_EQ(first->technologyType(record, "Unlisted panel"), "Generic Type 4");
  record.calibrationMatrix.clear();
  EXPECT_EQ(first->technologyType(record, "Unlisted panel"), "Generic Type 9");
}
