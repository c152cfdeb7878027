// An engine object a record keeps: released once, by its maker's function,
// when it is replaced, reset or destroyed.
#include "core/OwnedEngineObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int64_t> released;
void recordRelease(int64_t handle) { released.push_back(handle); }

class OwnedEngineObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { released.clear(); }
};

TEST_F(OwnedEngineObjectTest, ANewSlotHoldsNothingAndReleasesNothing) {
  {
    OwnedEngineObject object;
    EXPECT_EQ(object.get(), 0);
    EXPECT_FALSE(object);
    object.reset();
  }
  EXPECT_TRUE(released.empty());
}

TEST_F(OwnedEngineObjectTest, TheHandleIsReleasedOnceByItsMakersFunctionWhenReplacedResetOrDestroyed) {
  {
    OwnedEngineObject object;
    object.reset(7, &recordRelease);
    EXPECT_TRUE(object);
    EXPECT_EQ(object.get(), 7);
    EXPECT_TRUE(released.empty());
    object.reset(8, &recordRelease);
    EXPECT_EQ(released, std::vector<int64_t>{7});
    object.reset();
    EXPECT_EQ(object.get(), 0);
    EXPECT_EQ(released, (std::vector<int64_t>{7, 8}));
    object.reset();
    EXPECT_EQ(released.size(), 2u);
    object.reset(9, &recordRelease);
  }
  EXPECT_EQ(released, (std::vector<int64_t>{7, 8, 9}));
}

TEST_F(OwnedEngineObjectTest, AHandleGivenWithoutAReleaseFunctionIsOnlyForgotten) {
  OwnedEngineObject object;
  object.reset(5);
  EXPECT_EQ(object.get(), 5);
  object.reset();
  EXPECT_TRUE(released.empty());
}

}  // namespace
