/*
 * Installs login items as desktop entries in the autostart folder, reads them back and removes
 * them. The main concern is the Exec line, where a program path or argument with blanks, quotes or
 * other special characters must survive two layers of escaping. Names that contain a path are
 * refused with an exception.
 */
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

// "$" first becomes "\$" for the quotes, then "\\$" as a string value. A single backslash doubles
// twice and ends up as four, while "%" is doubled once, to "%%".
TEST(LoginItem, QuotesExecArguments) {
  // In the file a reserved character inside the quotes stands behind a
  // backslash that is itself escaped as a string value is.
  struct Case { const char* in; const char* out; } cases[] = {
      {"/usr/bin/tray", "/usr/bin/tray"},
      {"a b", "\"a b\""},
      {"$(rm -rf ~)", "\"\\\\$(rm -rf ~)\""},
      {"100%", "\"100%%\""},
      {"say \"hi\"", "\"say \\\\\"hi\\\\\"\""},
      {"C:\\x", "\"C:\\\\\\\\x\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quoteExecArgument(c.in), QString(c.out)) << c.in;
}

TEST(LoginItem, TheSessionStartsExactlyTheProgramAndArgumentsGiven) {
  const QStringList arguments{"--plain", "two words", "$HOME `id` \"q\"", "back\\slash", "100%", "tab\there", "line\nbreak"};
  LoginItem item{"com.korvel.Quoting", "Quoting", "/opt/My \"Apps\" $1/Verdanto Tray.app/Contents/MacOS/VerdantoTray",
                 arguments};
  ASSERT_TRUE(installLoginItem(item));
  // Reads the written entry back into a command and compares it with what went in, so writing and
  // quoting are tested together, tab and line break included.
  EXPECT_EQ(vdt::test::desktopEntryCommand(loginItemPath(item.name)), QStringList{item.program} + arguments);
  EXPECT_TRUE(removeLoginItem(item.name));
}

TEST(LoginItem, RejectsNamesWithPaths) {
  EXPECT_THROW(loginItemPath("../evil"), std::invalid_argument);
  EXPECT_THROW(loginItemPath("a/b"), std::invalid_argument);
}
