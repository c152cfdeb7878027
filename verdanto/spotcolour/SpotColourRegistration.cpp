/*
 * Fills in the function hooks through which lower libraries reach optimisation sources and profile
 * windows, so they need no knowledge of this one.
 */
#include "SpotColourRegistration.h"

#include "Hooks.h"
#include "KvProfileRef.h"
#include "OptimizationSources.h"
#include "ProfileInfoAndVerifyWindow.h"
#include "ProfileInfoWindow.h"
#include "ReviewHooks.h"

#include <QApplication>

namespace vdt::spotcolour {

void registerServices() {
  vdt::measuring::optimizationSources = [] { return optimizationSources(); };
  Hooks::inspectProfile = [](const QString& path) {
    Hooks::ProfileFacts facts;
    const KvProfileRef profile(path);
    // An invalid profile leaves the other facts at their defaults, so callers look at valid first.
    facts.valid = profile.Valid();
    if (facts.valid) {
      facts.colorSpace = int(profile.GetColorSpace());
      facts.deviceClass = profile.GetDeviceClass();
    }
    return facts;
  };
  Hooks::showProfileInfo = [](const QString& path) {
    // The window lives on the stack because exec() blocks until it is closed.
    ProfileInfoAndVerifyWindow window(std::make_shared<KvProfileRef>(path), QApplication::activeWindow());
    window.exec();
  };
  // One more independent window per press; each deletes itself on close.
  ReviewHooks::showProfileInfo = [](const KvProfileRefPtr& profile) {
    if (!profile)
      return;
    auto* window = new ProfileInfoWindow(profile);
    window->show();
  };
}

}  // namespace vdt::spotcolour
