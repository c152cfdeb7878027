// The program's start-up registration leaves no extension point empty.
#include "Hooks.h"
#include "ProgramRegistration.h"
#include "VDTWindow.h"

#include <gtest/gtest.h>

TEST(ProgramRegistration, TheStartSequenceFillsEveryExtensionPoint) {
  registerProgramServices();
  EXPECT_EQ(unregisteredHooks(), QStringList()) << unregisteredHooks().join(", ").toStdString();
}

TEST(ProgramRegistration, AnEmptyExtensionPointIsNamed) {
  registerProgramServices();
  const auto keptPreferences = std::move(Hooks::showPreferences);
  const auto keptBuilder = std::move(VDTWindow::showVerificationBuilder);
  Hooks::showPreferences = nullptr;
  VDTWindow::showVerificationBuilder = nullptr;
  EXPECT_EQ(unregisteredHooks(), (QStringList{"Hooks::showPreferences", "VDTWindow::showVerificationBuilder"}));
  Hooks::showPreferences = keptPreferences;
  VDTWindow::showVerificationBuilder = keptBuilder;
}
