#include "Binder.h"
#include "ExportedFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>

#include <unistd.h>

// The test library's functions, declared as a library's header declares them.
extern "C" int binderTestAdd(int a, int b);
extern "C" double binderTestScale(const double* v, int n, double k);
// Declared, but the test library does not export it.
extern "C" int binderTestNotExported(int a);

using vdt::binder::FunctionNotFoundException;
using vdt::binder::Library;

namespace {
struct EnvGuard {
  const char* name;
  explicit EnvGuard(const char* n, const std::string& value) : name(n) { ::setenv(n, value.c_str(), 1); }
  ~EnvGuard() { ::unsetenv(name); }
};
} // namespace

TEST(Binder, CallsAnExportedFunctionThroughTheOverride) {
  EnvGuard env("VDT_BINDER_TEST_LIB", BINDER_TESTLIB);
  Library lib("VDT_BINDER_TEST_LIB", "../Frameworks/libNotThere.so");
  EXPECT_EQ(lib.path(), BINDER_TESTLIB);
  EXPECT_EQ((lib.call<int(int, int)>("binderTestAdd", 2, 40)), 42);
  const double v[] = {1.0, 2.0, 3.5};
  EXPECT_DOUBLE_EQ((lib.call<double(const double*, int, double)>("binderTestScale", v, 3, 2.0)), 13.0);
  EXPECT_TRUE(lib.available());
}

TEST(Binder, MissingLibraryNamesFunctionAndLibrary) {
  Library lib("VDT_BINDER_TEST_UNSET", "../Frameworks/libNotThere.so");
  try {
    lib.call<int()>("someFunction");
    FAIL() << "no exception";
  } catch (const FunctionNotFoundException& e) {
    EXPECT_EQ(e.function(), "someFunction");
    EXPECT_NE(e.library().find("libNotThere.so"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("someFunction"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("libNotThere.so"), std::string::npos);
  }
  EXPECT_FALSE(lib.available());
}

TEST(Binder, MissingFunctionNamesFunctionAndLibrary) {
  EnvGuard env("VDT_BINDER_TEST_LIB", BINDER_TESTLIB);
  Library lib("VDT_BINDER_TEST_LIB", "x.so");
  try {
    lib.symbol("binderTestMissing");
    FAIL() << "no exception";
  } catch (const FunctionNotFoundException& e) {
    EXPECT_EQ(e.function(), "binderTestMissing");
    EXPECT_EQ(e.library(), BINDER_TESTLIB);
  }
}

// Found addresses are kept for the library they were found in: the same name
// from another buffer finds the same function, a missing function is
// reported at every call, and once the override goes the library it named is
// no longer reached.
TEST(Binder, KeptAddressesServeOnlyTheLibraryTheyCameFrom) {
  Library lib("VDT_BINDER_TEST_LIB", "../Frameworks/libNotThere.so");
  {
    EnvGuard env("VDT_BINDER_TEST_LIB", BINDER_TESTLIB);
    const std::string name = "binderTestAdd";
    void* first = lib.symbol("binderTestAdd");
    EXPECT_EQ(lib.symbol(name.c_str()), first);
    EXPECT_EQ((lib.call<int(int, int)>(name.c_str(), 1, 2)), 3);
    for (int call = 0; call < 2; ++call)
      EXPECT_THROW(lib.symbol("binderTestMissing"), FunctionNotFoundException) << call;
  }
  try {
    lib.call<int(int, int)>("binderTestAdd", 1, 2);
    FAIL() << "the function of a library no longer named was called";
  } catch (const FunctionNotFoundException& e) {
    EXPECT_NE(e.library().find("libNotThere.so"), std::string::npos);
  }
}

TEST(Binder, DefaultPathIsRelativeToTheExecutable) {
  Library lib("VDT_BINDER_TEST_UNSET", "../Frameworks/libVantor.so");
  const auto expected = (std::filesystem::path(vdt::binder::executableFolder()) /
                         "../Frameworks/libVantor.so").lexically_normal();
  EXPECT_EQ(lib.path(), expected.string());
}

TEST(Binder, OverrideChangeTakesEffectAfterReset) {
  Library lib("VDT_BINDER_TEST_LIB", "../Frameworks/libNotThere.so");
  EXPECT_THROW(lib.symbol("binderTestAdd"), FunctionNotFoundException);
  EnvGuard env("VDT_BINDER_TEST_LIB", BINDER_TESTLIB);
  lib.reset();
  EXPECT_NE(lib.symbol("binderTestAdd"), nullptr);
}

TEST(Binder, UpdateFrameworkSitsInTheBundlesFrameworksUnlessOverridden) {
  ::unsetenv("VDT_NOCTO_LIBRARY");
  const auto bundled =
      (std::filesystem::path(vdt::binder::executableFolder()) / "../Frameworks/Nocto.so").lexically_normal();
  EXPECT_EQ(vdt::binder::nocto().path(), bundled.string());
  EnvGuard env("VDT_NOCTO_LIBRARY", BINDER_TESTLIB);
  EXPECT_EQ(vdt::binder::nocto().path(), BINDER_TESTLIB);
  EXPECT_EQ(&vdt::binder::nocto(), &vdt::binder::nocto());
}

TEST(Binder, TargetRecognitionSitsInTheBundlesFrameworksUnlessOverridden) {
  ::unsetenv("VDT_VANTORDIGITALCAMERA_LIBRARY");
  const auto bundled = (std::filesystem::path(vdt::binder::executableFolder()) /
                        "../Frameworks/libVantorDigitalCamera.so")
                           .lexically_normal();
  EXPECT_EQ(vdt::binder::vantorDigitalCamera().path(), bundled.string());
  EnvGuard env("VDT_VANTORDIGITALCAMERA_LIBRARY", BINDER_TESTLIB);
  EXPECT_EQ(vdt::binder::vantorDigitalCamera().path(), BINDER_TESTLIB);
  EXPECT_EQ(&vdt::binder::vantorDigitalCamera(), &vdt::binder::vantorDigitalCamera());
}

// A library that could not be loaded is not tried again from the same path
// (an engine call per colour would pay a failed load each time) but still
// fails every call with the loader's reason; another path is tried at once,
// and once another load has worked the failed path is tried again.
TEST(Binder, AFailedLoadIsRememberedForItsPathUntilAnotherLoadOrReset) {
  const auto folder = std::filesystem::temp_directory_path() / ("vdt-binder-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string later = (folder / "libLater.so").string();
  Library lib("VDT_BINDER_TEST_LIB", "../Frameworks/libNotThere.so");
  std::string firstReason;
  {
    EnvGuard env("VDT_BINDER_TEST_LIB", later);
    try {
      lib.call<int(int, int)>("binderTestAdd", 1, 2);
      FAIL() << "no exception";
    } catch (const FunctionNotFoundException& e) {
      firstReason = e.what();
      EXPECT_EQ(e.library(), later);
    }
    std::filesystem::copy_file(BINDER_TESTLIB, later);
    try {
      lib.call<int(int, int)>("binderTestAdd", 1, 2);
      FAIL() << "the failed path was loaded again";
    } catch (const FunctionNotFoundException& e) {
      EXPECT_EQ(std::string(e.what()), firstReason);
    }
  }
  {
    EnvGuard env("VDT_BINDER_TEST_LIB", BINDER_TESTLIB);
    EXPECT_EQ((lib.call<int(int, int)>("binderTestAdd", 1, 2)), 3);
  }
  {
    EnvGuard env("VDT_BINDER_TEST_LIB", later);
    EXPECT_EQ((lib.call<int(int, int)>("binderTestAdd", 2, 2)), 4);
  }
  std::filesystem::remove_all(folder);
}

namespace {
// Whether lib.call(fn, args...) compiles.
template <typename Fn, typename Arguments, typename = void>
struct CallCompiles : std::false_type {};
template <typename Fn, typename... Args>
struct CallCompiles<Fn, void(Args...),
                    std::void_t<decltype(std::declval<Library&>().call(std::declval<Fn>(), std::declval<Args>()...))>>
    : std::true_type {};

using ColorCreate = decltype(VDT_FN(KvColorCreate));
using ColorGetColorSpace = decltype(VDT_FN(KvColorGetColorSpace));
using DeviceGetName = decltype(VDT_FN(KvDeviceGetName));

// The engine's header decides what a call may pass.
static_assert(CallCompiles<ColorCreate, void(const double*, int32_t, int32_t, int64_t, int64_t*)>::value);
// The colour space first, as an old example of ours had it, does not compile.
static_assert(!CallCompiles<ColorCreate, void(int32_t, const double*, int32_t, int64_t*)>::value);
// A 32-bit error code where the engine writes 64 bits does not compile.
static_assert(!CallCompiles<ColorGetColorSpace, void(int64_t, int32_t*)>::value);
static_assert(CallCompiles<ColorGetColorSpace, void(int64_t, int64_t*)>::value);
// The instrument framework's too: a missing argument does not compile.
static_assert(!CallCompiles<DeviceGetName, void()>::value);
static_assert(CallCompiles<DeviceGetName, void(int64_t)>::value);
// The result is the declared one.
static_assert(std::is_same_v<decltype(std::declval<Library&>().call(VDT_FN(KvColorGetColorSpace), int64_t{}, nullptr)),
                             int32_t>);
} // namespace

TEST(TypedCall, TakesTheNameAndTheSignatureFromTheDeclaration) {
  EnvGuard env("VDT_BINDER_TEST_LIB", BINDER_TESTLIB);
  Library lib("VDT_BINDER_TEST_LIB", "../Frameworks/libNotThere.so");
  const auto add = VDT_FN(binderTestAdd);
  EXPECT_STREQ(add.name, "binderTestAdd");
  EXPECT_EQ(lib.call(add, 2, 40), 42);
  const double v[] = {1, 2, 3.5};
  EXPECT_DOUBLE_EQ(lib.call(VDT_FN(binderTestScale), v, 3, 2.0), 13.0);
  EXPECT_EQ(lib.function(add)(1, 2), 3);
}

TEST(TypedCall, AFunctionTheLibraryLacksStillRaisesNamingIt) {
  EnvGuard env("VDT_BINDER_TEST_LIB", BINDER_TESTLIB);
  Library lib("VDT_BINDER_TEST_LIB", "../Frameworks/libNotThere.so");
  try {
    lib.call(VDT_FN(binderTestNotExported), 1);
    FAIL() << "no exception";
  } catch (const FunctionNotFoundException& e) {
    EXPECT_EQ(e.function(), "binderTestNotExported");
    EXPECT_EQ(e.library(), BINDER_TESTLIB);
  }
}

// A typed call keeps the address it found only for the library it found it
// in: the override is read at every call, whether the library came from the
// default path or from an override, and a call after the library changed
// reaches the new one or fails naming it.
TEST(TypedCall, FollowsTheLibraryOfTheMomentFromEitherPath) {
  ::unsetenv("VDT_BINDER_TEST_SWITCH");
  Library lib("VDT_BINDER_TEST_SWITCH", BINDER_TESTLIB);
  const auto add = VDT_FN(binderTestAdd);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(lib.call(add, 2, 3), 5);
    {
      EnvGuard missing("VDT_BINDER_TEST_SWITCH", "/nonexistent/libNotThere.so");
      try {
        lib.call(add, 2, 3);
        FAIL() << "the default path's function was called under an override";
      } catch (const FunctionNotFoundException& e) {
        EXPECT_EQ(e.library(), "/nonexistent/libNotThere.so");
      }
    }
    EXPECT_EQ(lib.call(add, 4, 5), 9);
    lib.reset();
  }
  Library overridden("VDT_BINDER_TEST_SWITCH", "../Frameworks/libNotThere.so");
  {
    EnvGuard env("VDT_BINDER_TEST_SWITCH", BINDER_TESTLIB);
    EXPECT_EQ(overridden.call(add, 1, 1), 2);
  }
  EXPECT_THROW(overridden.call(add, 1, 1), FunctionNotFoundException);
}
