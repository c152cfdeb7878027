// Fuzz entry point of the engine's profile reader.
//
// With clang: clang++ -fsanitize=fuzzer,address -DVANTOR_LIBFUZZER ... gives a
// libFuzzer target; without it this is a small program that reads each file
// named on the command line through the same entry point. The test suite runs
// the entry point briefly over mutated profiles (ProfileTests).

#include "profiles/Profile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::exerciseProfileBytes(data, size);
  return 0;
}

#ifndef VANTOR_LIBFUZZER
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("%s: %lld\n", argv[i], static_cast<long long>(vantor::exerciseProfileBytes(bytes.data(), bytes.size())));
  }
  return 0;
}
#endif
