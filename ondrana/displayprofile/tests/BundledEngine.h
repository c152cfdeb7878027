#pragma once
// The display tests' engine: the bundled one beside the program, loaded
// afresh for each test.

#include "Binder.h"

#include <gtest/gtest.h>

#include <cstdlib>

inline void useBundledEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
}

class BundledEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { useBundledEngine(); }
};
