// The update check hands the feed to the update framework by name.
#include "Nocto.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Holds a library path in the environment for one test. Both ends change the variable before
// resetting the shared library object, so a later load meets the new setting.
struct Framework {
  explicit Framework(const char* path = NOCTO_TESTLIB) {
    ::setenv("VDT_NOCTO_LIBRARY", path, 1);
    Nocto::library().reset();
  }
  ~Framework() {
    ::unsetenv("VDT_NOCTO_LIBRARY");
    Nocto::library().reset();
  }
  // Sig cannot be deduced from the arguments, so callers spell out the C function's signature,
  // which must match the one in NoctoTestLib.c.
  template <typename Sig, typename... A>
  auto test(const char* name, A... args) {
    return Nocto::library().call<Sig>(name, args...);
  }
};
} // namespace

TEST(Nocto, HandsTheUntrimmedFeedAndTheFlag) {
  Framework f;
  f.test<void(int32_t)>("NoctoTestSetInitResult", 0);
  EXPECT_TRUE(Nocto::CheckForUpdates(QString::fromUtf8("https://example.org/f\u00fcr.xml "), true));
  EXPECT_EQ(f.test<int64_t()>("NoctoTestLastSize"), 28);
  // The bytes c3 bc are the UTF-8 form of the letter escaped as 00fc above, and the closing space
  // must survive.
  EXPECT_STREQ(f.test<const char*()>("NoctoTestLastFeed"), "https://example.org/f\xc3\xbcr.xml ");
  EXPECT_EQ(f.test<int32_t()>("NoctoTestLastFlag"), 1);
  EXPECT_TRUE(Nocto::CheckForUpdates("https://example.org/feed.xml", false));
  EXPECT_EQ(f.test<int32_t()>("NoctoTestLastFlag"), 0);
}

TEST(Nocto, BlankAddressOrRefusalStartsNoCheck) {
  Framework f;
  // The library's counter is never set back, so the test compares with its value at the start
  // instead of with 0.
  const int before = f.test<int()>("NoctoTestChecks");
  EXPECT_FALSE(Nocto::CheckForUpdates("   ", true));
  f.test<void(int32_t)>("NoctoTestSetInitResult", 5);
  EXPECT_FALSE(Nocto::CheckForUpdates("https://example.org/feed.xml", true));
  EXPECT_EQ(f.test<int()>("NoctoTestChecks"), before);
}

TEST(Nocto, MissingFrameworkRaisesFunctionNotFound) {
  Framework f("/nonexistent/Nocto.so");
  EXPECT_FALSE(Nocto::CheckForUpdates("", true));  // nothing is loaded for a blank feed
  EXPECT_THROW(Nocto::CheckForUpdates("https://example.org/feed.xml", true), vdt::binder::FunctionNotFoundException);
}

TEST(Nocto, TheModuleUsesTheBindersUpdateFramework) {
  EXPECT_EQ(&Nocto::library(), &vdt::binder::nocto());
}
