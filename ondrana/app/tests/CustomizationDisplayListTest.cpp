/*
 * Checks how availableDisplays() answers from an installed provider: the caller's list is
 * replaced, and the result tells whether any display was given. The provider is shared by all
 * Customization objects, so each test removes it again through a guard object.
 */
#include "app/Customization.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

namespace {
struct DisplayListProviderReset {
  // Done in a destructor, so the provider also goes when a failed ASSERT leaves the test early.
  ~DisplayListProviderReset() { Customization::setDisplayListProvider({}); }
};
} // namespace

TEST(CustomizationDisplayList, ReplacesTheListByTheProvidersDisplays) {
  DisplayListProviderReset reset;
  DisplayInfo first;
  first.name = "Left";
  first.displayIndex = 0;
  DisplayInfo second;
  second.name = "Right";
  second.displayIndex = 1;
  Customization::setDisplayListProvider([&] { return QList<DisplayInfo>{first, second}; });

  DisplayInfo stale;
  stale.name = "Gone";
  QList<DisplayInfo> displays{stale};
  Customization customization;
  ASSERT_TRUE(customization.availableDisplays(displays));
  ASSERT_EQ(displays.size(), 2);
  EXPECT_EQ(displays[0].name, "Left");
  EXPECT_EQ(displays[1].name, "Right");
  EXPECT_EQ(displays[1].displayIndex, 1);
}

TEST(CustomizationDisplayList, NoDisplayAnswersFalseWithAnEmptyList) {
  DisplayListProviderReset reset;
  Customization::setDisplayListProvider([] { return QList<DisplayInfo>{}; });
  DisplayInfo stale;
  QList<DisplayInfo> displays{stale};
  Customization customization;
  EXPECT_FALSE(customization.availableDisplays(displays));
  EXPECT_TRUE(displays.isEmpty());
}
