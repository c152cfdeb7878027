#pragma once
// The offscreen platform plugin announces its screen when an application
// object starts and never deletes it (nor the QScreen, cursor and bookkeeping
// made for it). Holding the screen in a global keeps those objects reachable,
// so the leak check at exit has nothing of Qt's to report: with allocation
// stacks from the fast unwinder (SanitizerDefaults.h) a suppression could not
// find the plugin's function in them. Anything of ours that leaks is still
// reported as before.
//
// Including this header (the test mains and the leak canary do, once each)
// registers it as a start-up function: it runs in the constructor of each
// application object, the tests' own and those a test makes (a program's
// start), after the platform plugin has made its screen. Test executables
// without a GUI do not link QtGui, so QGuiApplication::primaryScreen() is
// looked up in the process; where QtGui is not loaded there is no screen.

#include <QCoreApplication>

#include <dlfcn.h>

namespace vdt::test {

inline void keepPlatformScreenReachable() {
  [[maybe_unused]] static void* volatile held[16] = {};
  static int next = 0;
  using PrimaryScreen = void* (*)();
  static const auto primaryScreen =
      reinterpret_cast<PrimaryScreen>(::dlsym(RTLD_DEFAULT, "_ZN15QGuiApplication13primaryScreenEv"));
  if (primaryScreen && QCoreApplication::instance()->inherits("QGuiApplication"))
    if (void* screen = primaryScreen())
      held[next++ % 16] = screen;
}

} // namespace vdt::test

namespace {
void keepPlatformScreenOfEachApplication() { vdt::test::keepPlatformScreenReachable(); }
} // namespace
Q_COREAPP_STARTUP_FUNCTION(keepPlatformScreenOfEachApplication)
