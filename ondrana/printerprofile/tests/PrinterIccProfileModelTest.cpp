#include "PrinterIccProfileModel.h"

#include "ProfileSettingsInfo.h"

#include <gtest/gtest.h>

TEST(PrinterIccProfileModelTest, ClearingTheProfileNameEmptiesTheRecordsFileName) {
  ProfileSettingsInfo settings;
  settings.profileFileName = QStringLiteral("Press run.icc");
  PrinterIccProfileModel model(&settings);
  model.clearProfileName();
  EXPECT_TRUE(settings.profileFileName.isEmpty());
  EXPECT_EQ(model.profileSettings(), &settings);
  PrinterIccProfileModel none(nullptr);
  none.clearProfileName();  // no record: nothing to clear
}
