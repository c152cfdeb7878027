#pragma once
// Sanitizer settings compiled into every test executable, so that they hold
// however the executable is started (ctest, test discovery, by hand).

extern "C" {
// Allocations that Qt, its platform plugins and system libraries keep for the
// life of the process. Their stacks show only the library, so the library is
// what is named.
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libQt5Core\n"
         "leak:libQt5Gui\n"
         "leak:libQt5Widgets\n"
         "leak:libQt5Network\n"
         "leak:libQt5Test\n"
         "leak:libqoffscreen\n"
         "leak:libfontconfig\n"
         "leak:libdbus\n"
         "leak:libglib\n"
         "leak:libX11\n"
         "leak:libxcb\n";
}
__attribute__((used, visibility("default"))) const char* __asan_default_options() { return "detect_leaks=1:detect_odr_violation=0"; }
__attribute__((used, visibility("default"))) const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
