// Watched in the user's own runtime folder, never in the shared temporary
// folder, where any user could create or hold the file.

#include "ResetTrigger.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kv {

namespace {

std::string cleaned(const std::string& path) {
  std::string s = std::filesystem::path(path).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool absolute(const char* value) { return value && value[0] == '/'; }

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return cleaned(home);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return cleaned(pw->pw_dir);
  return "/";
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string runtimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (absolute(runtime) && isFolder(runtime)) return cleaned(runtime);
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base = absolute(cache) ? cleaned(cache) : homeFolder() + "/.cache";
  return base + "/runtime";
}

bool resetTriggerPresent() {
  struct stat st {};
  return ::lstat((runtimeFolder() + "/kvd").c_str(), &st) == 0;
}

} // namespace kv
