#pragma once
// The optimisation pages on the real engine: printer profiles made from the
// engine's generic CMYK profile under descriptions and creators of the test's
// choosing, and a loaded-profile list the test sets itself.

#include "ProfilingFixture.h"

#include "KvProfileRef.h"
#include "NavigationNotifier.h"

#include <QString>

namespace proftest {

class OptimiseTest : public ProfilingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A copy of the engine's generic CMYK printer profile in the test's
  // profile folder under the file name, with the description and the
  // creator signature given; opened by the engine.
  KvProfileRefPtr makeProfile(const QString& fileName, const QString& description, const char* creator = "kvcm");
  // The engine's sRGB display profile, made by the engine.
  KvProfileRefPtr displayProfile();

  QString profileFolder;
  NavigationNotifier notifier;
  int notices = 0;
};

} // namespace proftest
