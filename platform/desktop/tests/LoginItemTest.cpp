#include "Folders.h"
#include "LoginItem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace vdt::desktop;

TEST(LoginItem, InstallWritesAnAutostartEntryAndRemoveDeletesIt) {
  LoginItem item{"com.korvel.VerdantoTray", "Verdanto Tray", "/opt/Verdanto Tray.app/Contents/MacOS/VerdantoTray", {}};
  EXPECT_FALSE(isLoginItemInstalled(item.name));
  ASSERT_TRUE(installLoginItem(item));
  EXPECT_TRUE(isLoginItemInstalled(item.name));
  const QString text = QString::fromUtf8(vdt::test::readFile(autostartFolder() + "/com.korvel.VerdantoTray.desktop"));
  EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
  EXPECT_TRUE(text.contains("Name=Verdanto Tray\n"));
  EXPECT_TRUE(text.contains("Exec=\"/opt/Verdanto Tray.app/Contents/MacOS/VerdantoTray\"\n"));
  EXPECT_TRUE(removeLoginItem(item.name));
  EXPECT_FALSE(isLoginItemInstalled(item.name));
  EXPECT_TRUE(removeLoginItem(item.name));  // removing a missing item is fine
}

TEST(LoginItem, QuotesExecArguments) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"/usr/bin/tray", "/usr/bin/tray"},
      {"a b", "\"a b\""},
      {"$(rm -rf ~)", "\"\\$(rm -rf ~)\""},
      {"100%", "\"100%%\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quoteExecArgument(c.in), QString(c.out)) << c.in;
}

TEST(LoginItem, RejectsNamesWithPaths) {
  EXPECT_THROW(loginItemPath("../evil"), std::invalid_argument);
  EXPECT_THROW(loginItemPath("a/b"), std::invalid_argument);
}
