// Test main for tests without a GUI: a private home, then every test.
#include "EachTestApart.h"
#include "PlatformScreens.h"
#include "SanitizerDefaults.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  vdt::test::isolateHome();
  ::testing::InitGoogleTest(&argc, argv);
  vdt::test::EachTestApart::install();
  return RUN_ALL_TESTS();
}
