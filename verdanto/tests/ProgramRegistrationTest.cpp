// The program's start-up registration leaves no extension point empty.
#include "Hooks.h"
#include "ProgramRegistration.h"
#include "ReviewHooks.h"

#include <gtest/gtest.h>

// Checks that unregisteredHooks() returns nothing after registration and names exactly the hooks
// that are then emptied.
TEST(ProgramRegistration, TheStartSequenceFillsEveryExtensionPoint) {
  registerProgramServices();
  EXPECT_EQ(unregisteredHooks(), QStringList()) << unregisteredHooks().join(", ").toStdString();
}

TEST(ProgramRegistration, AnEmptyExtensionPointIsNamed) {
  registerProgramServices();
  const auto keptPreferences = std::move(Hooks::showPreferences);
  const auto keptInfo = std::move(ReviewHooks::showProfileInfo);
  // Being moved from does not guarantee an empty hook, hence the explicit nullptr. The hooks are
  // shared by the process, so both are put back afterwards.
  Hooks::showPreferences = nullptr;
  ReviewHooks::showProfileInfo = nullptr;
  EXPECT_EQ(unregisteredHooks(), (QStringList{"Hooks::showPreferences", "ReviewHooks::showProfileInfo"}));
  Hooks::showPreferences = keptPreferences;
  ReviewHooks::showProfileInfo = keptInfo;
}
