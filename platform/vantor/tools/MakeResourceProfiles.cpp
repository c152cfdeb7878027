// Writes the programs' resource profiles into a folder (run by the build).
//   vantor_make_profiles <folder>

#include "core/Errors.h"
#include "core/Files.h"
#include "profiles/BuiltinProfiles.h"
#include "profiles/Profile.h"

#include <sys/stat.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  ::mkdir(folder.c_str(), 0755);
  try {
    for (const auto& p : vantor::builtin::resourceProfiles())
      if (const int64_t e = vantor::replaceFile(folder + "/" + p.fileName, p.bytes))
        vantor::fail(e);
  } catch (const vantor::Error& e) {
    std::fprintf(stderr, "%s: could not write the profiles (error %lld)\n", argv[0], static_cast<long long>(e.code()));
    return 1;
  }
  return 0;
}
