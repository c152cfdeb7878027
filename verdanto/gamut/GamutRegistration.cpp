#include "GamutRegistration.h"

#include "GLWindow.h"
#include "Hooks.h"
#include "ReviewHooks.h"

namespace vdt::gamut {

void registerViewer() {
  Hooks::showGamutViewer = [] { GLWindow::ShowAGLViewer(); };
  ReviewHooks::showProfileInGamutViewer = [](const KvProfileRefPtr& profile) {
    // The pages never pass none; a page without a profile does nothing.
    if (profile)
      GLWindow::ShowProfile(profile);
  };
}

}  // namespace vdt::gamut
