#pragma once
// Sanitizer settings compiled into every test executable, so that they hold
// however the executable is started (ctest, the test discovery run with
// --gtest_list_tests, by hand).

extern "C" {
// Leaks that are not ours and happen once per process. Each entry names the
// function the allocation is made under, never a whole library: our slots,
// timers and event handlers run with Qt's libraries and the platform plugin on
// the stack, so a library pattern would hide every leak of ours made there.
// What is suppressed is printed at exit ("Suppressions used"), so a new entry
// shows in the test output.
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return
      // The offscreen platform plugin makes its integration, screen and cursor
      // when the application object starts and never deletes the screen it
      // announced; everything allocated there is the plugin's, made once.
      "leak:QGuiApplicationPrivate::createPlatformIntegration\n";
}
// Qt's libraries are built without frame pointers, so the fast unwinder stops
// inside them and a leak's stack would show only its first frames. The full
// unwinder gives whole stacks, which both the suppressions above (matched on
// a caller's name) and the reports of our own leaks need.
__attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=1:detect_odr_violation=0:fast_unwind_on_malloc=0";
}
__attribute__((used, visibility("default"))) const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
