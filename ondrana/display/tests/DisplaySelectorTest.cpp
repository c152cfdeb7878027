#include "DeviceProfileRecordManager.h"
#include "DisplaySelector.h"

#include <gtest/gtest.h>

TEST(DisplaySelector, GivesTheMatrixRememberedForTheSelectedDisplay) {
  DisplaySelector* selector = DisplaySelector::instance();
  EXPECT_EQ(selector, DisplaySelector::instance());
  EXPECT_EQ(selector->selectedIndex(), -1);
  EXPECT_TRUE(selector->selectedDisplayName().isEmpty());

  DeviceProfileRecordManager::instance()->setDisplayValue(QStringLiteral("CalibrationMatrix"),
                                                          QStringLiteral("Generic Type 17"), QStringLiteral("Left"));
  selector->setDisplayIds({QStringLiteral("Left"), QStringLiteral("Right")});
  selector->setSelectedIndex(0);
  EXPECT_EQ(selector->selectedDisplayName(), QStringLiteral("Generic Type 17"));
  selector->setSelectedIndex(1);  // nothing remembered for it
  EXPECT_TRUE(selector->selectedDisplayName().isEmpty());
  selector->setSelectedIndex(2);  // out of range
  EXPECT_TRUE(selector->selectedDisplayName().isEmpty());
  selector->setDisplayIds({});
  EXPECT_EQ(selector->selectedIndex(), -1);
}
