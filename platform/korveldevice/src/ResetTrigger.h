#pragma once
// The file with which a program asks the device services to reset their
// connection to the instruments: "kvd" in the per-user runtime folder.

#include <string>

namespace kv {

// $XDG_RUNTIME_DIR when it is an absolute path of an existing folder, else
// <$XDG_CACHE_HOME or $HOME/.cache>/runtime: the desktop's runtime folder.
std::string runtimeFolder();
bool resetTriggerPresent();

} // namespace kv
