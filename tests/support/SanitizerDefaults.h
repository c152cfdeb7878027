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
// shows in the test output. The test mains keep the offscreen screen of every
// application object reachable (PlatformScreens.h), so the entry below has
// nothing left to match in the usual run; it still serves a run with the full
// unwinder (below), the only one whose stacks reach the function's name deep
// inside Qt.
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return
      // The offscreen platform plugin makes its integration, screen and cursor
      // when the application object starts and never deletes the screen it
      // announced; everything allocated there is the plugin's, made once.
      "leak:QGuiApplicationPrivate::createPlatformIntegration\n"
      // GLib drops its first quark block (2048 pointers, made when it starts)
      // on purpose once the quarks outgrow it, as the movie player's
      // GStreamer types make them do: lock-free readers may still hold it.
      // GLib has no frame pointers, so the allocator's own frame is all the
      // fast unwinder finds of it.
      "leak:^g_malloc$\n";
}
// Allocation stacks are taken with the fast unwinder, which follows frame
// pointers: our code keeps them (-fno-omit-frame-pointer), so a leak report
// names the frames of ours that allocated, as the canary's report shows
// (LeakCheck.*). Qt's libraries have no frame pointers, so a stack may stop
// inside them. The full unwinder (fast_unwind_on_malloc=0 in ASAN_OPTIONS)
// gives whole stacks for a closer look, at several times the cost of every
// allocation: it made the widget tests run seven times longer.
// The runtime's __tls_get_addr interceptor takes a dynamic TLS block that
// happens to start 16 bytes into a page for an old glibc layout and reads a
// length from before it; the leak check then crashes scanning that "range"
// after a test that passed (seen with the engine's thread-local result lists,
// depending only on where the heap puts the block). glibc's blocks come from
// malloc and stay reachable through the thread's vector, so nothing is lost
// by not intercepting.
__attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=1:detect_odr_violation=0:fast_unwind_on_malloc=1:intercept_tls_get_addr=0";
}
__attribute__((used, visibility("default"))) const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
