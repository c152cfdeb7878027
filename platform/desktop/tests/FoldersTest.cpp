/*
 * Compares the folder functions with paths under the test home, then changes environment variables
 * and checks which values are followed and which are passed over. The environment belongs to the
 * whole process, so each test that changes a variable puts it back before it ends, and the other
 * tests rely on that. The last test builds on the ICC folder to check where screen profiles lie.
 */
#include "Folders.h"
#include "Screens.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vdt::desktop;

TEST(Folders, FollowTheTestHome) {
  const QString home = vdt::test::homeFolder();
  EXPECT_EQ(homeFolder(), home);
  EXPECT_EQ(preferencesFolder(), home + "/.config");
  EXPECT_EQ(applicationSupportFolder(), home + "/.local/share");
  EXPECT_EQ(logsFolder(), home + "/.local/state");
  EXPECT_EQ(cacheFolder(), home + "/.cache");
  EXPECT_EQ(documentsFolder(), home + "/Documents");
  EXPECT_EQ(userIccFolder(), home + "/.local/share/icc");
  EXPECT_EQ(autostartFolder(), home + "/.config/autostart");
  EXPECT_EQ(runtimeFolder(), home + "/run");
  EXPECT_EQ(systemIccFolders(), QStringList({"/usr/share/color/icc", "/usr/local/share/color/icc"}));
}

// An absolute path replaces both default folders and loses its trailing slash; a relative or empty
// value leaves the defaults in place.
TEST(Folders, SystemIccFolderOverride) {
  struct Case {
    const char* value;
    QStringList expected;
  };
  const Case cases[] = {
      {"/tmp/own/icc/", {"/tmp/own/icc"}},
      {"relative/icc", {"/usr/share/color/icc", "/usr/local/share/color/icc"}},
      {"", {"/usr/share/color/icc", "/usr/local/share/color/icc"}},
  };
  for (const Case& c : cases) {
    qputenv("VDT_SYSTEM_ICC_FOLDER", c.value);
    EXPECT_EQ(systemIccFolders(), c.expected) << c.value;
  }
  qunsetenv("VDT_SYSTEM_ICC_FOLDER");
}

// A relative value must give the same folder as no value at all, so both are tried in turn.
TEST(Folders, RelativeXdgValuesAreIgnored) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(preferencesFolder(), vdt::test::homeFolder() + "/.config");
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(preferencesFolder(), vdt::test::homeFolder() + "/.config");
  qputenv("XDG_CONFIG_HOME", saved);
}

TEST(Folders, RuntimeFolderFallsBackToAPrivateFolder) {
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qunsetenv("XDG_RUNTIME_DIR");
  // With the variable gone the call has to create the folder itself, closed to reading by group
  // and others.
  const QString folder = runtimeFolder();
  EXPECT_EQ(folder, vdt::test::homeFolder() + "/.cache/runtime");
  EXPECT_TRUE(QDir(folder).exists());
  EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(Screens, ListsTheOffscreenScreenWithItsProfileFile) {
  const auto list = screens();
  ASSERT_FALSE(list.isEmpty());
  EXPECT_TRUE(list.first().primary);
  EXPECT_TRUE(list.first().profilePath.startsWith(userIccFolder() + "/screens/"));
  // Each dot and slash becomes an underscore, so "../../" turns into six of them and the name
  // cannot climb out of the screens folder.
  EXPECT_EQ(screenProfilePath("../../etc/x"), userIccFolder() + "/screens/______etc_x.icc");
}
