// The library as the programs see it: opened by path, every function looked
// up by its exported name, nothing else visible.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Names exactly as dlsym must find them. Functions with C linkage keep their plain name, while the
// last three are mangled: _Z11ACBSwabLongPl is a name of 11 characters, ACBSwabLong, taking a
// pointer to long. Changing the parameter types of one of those three changes its symbol and
// breaks programs that look it up.
const char* const exportedNames[] = {
    "ACColorCreateWithColorSpace", "ACColorRetain", "ACColorRelease", "ACColorSetCoordinates",
    "ACColorCopyCoordinates", "ACColorGetColorSpace", "ACColorGetCoordinateCount", "ACColorSetName",
    "ACColorSetShortName", "ACColorCopyName", "ACColorCopyShortName", "ACColorCreateFromFileType",
    "ACColorWriteToFile", "ACPaletteCreate", "ACPaletteRetain", "ACPaletteRelease", "ACPaletteSetBookId",
    "ACPaletteGetBookId", "ACPaletteSetPrefix", "ACPaletteSetPostfix", "ACPaletteCopyPrefix",
    "ACPaletteCopyPostfix", "ACPaletteAddColor", "ACPaletteGetColorCount", "ACPaletteGetColorAtIndex",
    "ACPaletteCreateWithFile", "ACPaletteCanLoadFromData", "ACPaletteWriteACOToFile", "ACPaletteWriteACBToFile",
    "ACPaletteWriteASEToFile", "ACStringCreate", "ACStringCreateWithPlatformString", "ACStringCreateWithCString",
    "ACStringCreateWithBytes", "ACStringCreateWithWideString", "ACStringCopy", "ACStringRetain", "ACStringRelease",
    "ACStringCopyCString", "ACStringCopyWideString", "ACStringOpenAsFile", "ACStringGetCharacterAtIndex",
    "ACStringGetLength", "ACStringGetNumberOfBytesForEncoding", "ACStringShow", "ACStringAppendString",
    "ACStringCopyLastComponentSeparatedByString", "ACStringCopyLastPathComponent",
    "ACStringGetNumberOfComponentsSeparatedByString", "ACStringCopyComponentsSeparatedByString", "ACSwabShort",
    "ACSwabUShort", "ACSwabShorts", "ACSwabLong", "ACSwabFloat", "ACSwabFloats", "ACBSwabShort", "ACBSwabUShort",
    "ACBSwabShorts", "ACBSwabFloat", "ACBSwabFloats",
    // under their C++ symbols
    "_Z11ACBSwabLongPl", "_Z21_doCleanupForWriteACBP8_IO_FILEP9_ACStringi", "_Z20_filenameWithoughExtPKcPc"};

// The first three are the plain spellings of the functions listed above by their mangled symbols,
// so they must fail here while the mangled forms succeed. Giving one of them C linkage would break
// both lists at once.
const char* const hiddenNames[] = {"ACBSwabLong", "_doCleanupForWriteACB", "_filenameWithoughExt",
                                   "_ACPaletteRemoveAllColors", "_ACPaletteReadColorBookVersionFromFile",
                                   "_ACPaletteReadACBFromFile", "_ACPaletteReadAdobeSwatchExchangeFromFile",
                                   "sfWriteASE", "sfReadUnitsBE", "sfFinishWrite"};

// Opens the library anew for each test and looks functions up through the handle, so a signature
// is checked by nothing but the type written at the call to fn.
class Library : public ::testing::Test {
protected:
  void SetUp() override {
    // RTLD_NOW resolves every function the library needs at once, so an unresolved symbol fails
    // here and not in the middle of a call. RTLD_LOCAL keeps its symbols out of the global scope,
    // leaving the handle as the way to reach them.
    handle = ::dlopen(VDT_FRAMEWORKS_DIR "/Swatchform.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
  }
  // Runs even when the assertion in SetUp has failed, hence the check for a null handle.
  void TearDown() override {
    if (handle)
      ::dlclose(handle);
  }
  // Sig is a plain function type such as void(Ref), and the result is a pointer to it. It must
  // match the library's real signature, because the cast accepts any type.
  template <typename Sig>
  Sig* fn(const char* name) {
    void* p = ::dlsym(handle, name);
    // A missing name is recorded without stopping, so one run reports all of them. The caller gets
    // null and must check for failures before calling anything.
    if (!p)
      ADD_FAILURE() << name << " not found";
    return reinterpret_cast<Sig*>(p);
  }
  void* handle = nullptr;
};

TEST_F(Library, ExportsEveryFunctionUnderItsName) {
  for (const char* name : exportedNames)
    EXPECT_NE(::dlsym(handle, name), nullptr) << name;
}

TEST_F(Library, HidesEverythingElse) {
  // dlsym on a handle also searches the libraries that this one depends on, so a name must be
  // absent from those too.
  for (const char* name : hiddenNames)
    EXPECT_EQ(::dlsym(handle, name), nullptr) << name;
}

// A round trip the way the main program makes one: every call by name.
TEST_F(Library, WritesAndReadsAPaletteThroughItsExports) {
  using Ref = void*;
  auto createString = fn<Ref(const char*, uint32_t)>("ACStringCreateWithCString");
  auto releaseString = fn<void(Ref)>("ACStringRelease");
  auto createColor = fn<Ref(int32_t)>("ACColorCreateWithColorSpace");
  auto setCoordinates = fn<void(Ref, const double*, int32_t)>("ACColorSetCoordinates");
  auto setName = fn<void(Ref, Ref)>("ACColorSetName");
  auto releaseColor = fn<void(Ref)>("ACColorRelease");
  auto createPalette = fn<Ref()>("ACPaletteCreate");
  auto addColor = fn<void(Ref, Ref)>("ACPaletteAddColor");
  auto releasePalette = fn<void(Ref)>("ACPaletteRelease");
  auto writeASE = fn<int32_t(Ref, Ref)>("ACPaletteWriteASEToFile");
  auto open = fn<Ref(Ref)>("ACPaletteCreateWithFile");
  auto count = fn<int32_t(Ref)>("ACPaletteGetColorCount");
  auto at = fn<Ref(Ref, int32_t)>("ACPaletteGetColorAtIndex");
  auto copyName = fn<Ref(Ref)>("ACColorCopyName");
  auto copyCString = fn<char*(Ref, uint32_t)>("ACStringCopyCString");
  auto copyCoordinates = fn<void(Ref, double*)>("ACColorCopyCoordinates");
  auto space = fn<int32_t(Ref)>("ACColorGetColorSpace");
  // Any lookup that failed left a null function pointer, so the test has to stop before the first
  // call.
  ASSERT_FALSE(HasFailure());

  const uint32_t utf8 = 0x08000100;
  const std::string file = vdt::test::makeTempFolder("exports").toStdString() + "/Exports.ase";

  Ref palette = createPalette();
  // Space 2 takes four coordinates, which matches the count of 4 passed below. With another count
  // the library would leave the colour at zero.
  Ref color = createColor(2);
  // These values are exact in binary, so they survive being stored as 32-bit floats. A value such
  // as 0.1 would come back slightly different and fail the comparison of doubles.
  const double cmyk[4] = {0, 0.5, 1, 0.25};
  setCoordinates(color, cmyk, 4);
  Ref name = createString("Orange", utf8);
  setName(color, name);
  // The colour has made its own copy of the name, so the caller's string can go at once.
  releaseString(name);
  addColor(palette, color);
  // The palette holds its own reference, which keeps the colour alive until the palette is
  // released.
  releaseColor(color);
  Ref path = createString(file.c_str(), utf8);
  EXPECT_EQ(writeASE(palette, path), 1);
  // The written palette is gone before the file is opened, while the path string is kept for the
  // second use.
  releasePalette(palette);

  Ref back = open(path);
  releaseString(path);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(count(back), 1);
  // This colour is borrowed from the palette: it is not released here and must not be used after
  // the palette goes. The name copied from it belongs to the caller.
  Ref c = at(back, 0);
  Ref copied = copyName(c);
  char* text = copyCString(copied, utf8);
  EXPECT_STREQ(text, "Orange");
  // The text comes from the C heap, so it is given back with free and not through the library's
  // release function.
  std::free(text);
  releaseString(copied);
  double v[4] = {};
  copyCoordinates(c, v);
  EXPECT_EQ(space(c), 2);
  EXPECT_DOUBLE_EQ(v[1], 0.5);
  EXPECT_DOUBLE_EQ(v[3], 0.25);
  releasePalette(back);
}

}  // namespace
