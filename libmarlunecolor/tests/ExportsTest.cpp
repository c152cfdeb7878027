// The library as the programs see it: loaded by path, every function found
// by its exported name, and nothing of its inside visible.

#include "TestDecks.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

const char* const kLibrary = VDT_FRAMEWORKS_DIR "/libMarluneColor.so";

// The defined functions of the library's dynamic symbol table, with default
// visibility.
std::set<std::string> exportedFunctions(const std::string& path) {
  const std::string file = mctest::readBytes(path);
  std::set<std::string> names;
  if (file.size() < sizeof(Elf64_Ehdr))
    return names;
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM)
      continue;
    const Elf64_Shdr& strtab = sections[sections[i].sh_link];
    const auto* syms = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
    const size_t n = sections[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < n; ++k) {
      const Elf64_Sym& s = syms[k];
      if (s.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(s.st_info) != STT_FUNC ||
          ELF64_ST_VISIBILITY(s.st_other) != STV_DEFAULT)
        continue;
      names.insert(file.data() + strtab.sh_offset + s.st_name);
    }
  }
  return names;
}

// Instantiations of the standard library's templates keep the standard
// library's own visibility; they are not the library's interface.
bool fromStandardLibrary(const std::string& name) {
  for (const char* prefix : {"_ZNSt", "_ZSt", "_ZNKSt", "_ZZNSt", "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx", "__", "_init",
                             "_fini"}) {
    if (name.rfind(prefix, 0) == 0)
      return true;
  }
  return false;
}

} // namespace

TEST(MarluneColorExports, EveryFunctionIsFoundByNameInTheLibraryLoadedByPath) {
  void* lib = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  for (const auto& name : mctest::exportedNames())
    EXPECT_NE(::dlsym(lib, name.c_str()), nullptr) << name;
  // The swatch interface is forty functions.
  EXPECT_EQ(std::count_if(mctest::exportedNames().begin(), mctest::exportedNames().end(),
                          [](const std::string& n) { return n.rfind("MCSwatch", 0) == 0; }),
            40);
  // Functions the interface deliberately does not have.
  for (const char* absent : {"MCSwatchGetRGB", "MCSwatchSetRGB", "MCSwatchGetPageNum", "WriteDatabase"})
    EXPECT_EQ(::dlsym(lib, absent), nullptr) << absent;

  // Called through the loaded library: a deck made and given back.
  using Create = MCFandeckRef (*)();
  using Count = uint64_t (*)(MCFandeckRef);
  using Destroy = void (*)(MCFandeckRef);
  auto create = reinterpret_cast<Create>(::dlsym(lib, "MCFandeckCreateEmpty"));
  auto count = reinterpret_cast<Count>(::dlsym(lib, "MCFandeckGetSwatchCount"));
  auto destroy = reinterpret_cast<Destroy>(::dlsym(lib, "MCFandeckDestroy"));
  MCFandeckRef deck = create();
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(count(deck), 0u);
  destroy(deck);
  ::dlclose(lib);
}

TEST(MarluneColorExports, OnlyTheInterfaceIsVisible) {
  const std::set<std::string> expected(mctest::exportedNames().begin(), mctest::exportedNames().end());
  std::set<std::string> visible;
  for (const auto& name : exportedFunctions(kLibrary)) {
    if (!fromStandardLibrary(name))
      visible.insert(name);
  }
  EXPECT_EQ(visible, expected);
}
