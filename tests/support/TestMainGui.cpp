// Test main for widget tests: a private home and a guarded application on
// the offscreen platform.
#include "GuardedApplication.h"
#include "EachTestApart.h"
#include "PlatformScreens.h"
#include "SanitizerDefaults.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  vdt::test::isolateHome();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  vdt::test::EachTestApart::install();
  vdt::desktop::GuardedApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
