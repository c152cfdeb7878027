// Property lists read from files, the process table and the desktop folder.
#include "DesktopFolder.h"
#include "Folders.h"
#include "Processes.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The name is fixed, so a second call in the same folder replaces the first file. The file is
// closed when the function returns, so the bytes are written out before the caller reads them.
QString write(const QTemporaryDir& dir, const QByteArray& text) {
  const QString path = dir.filePath("Info.plist");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return path;
}

} // namespace

// One value of each kind, with a nested dictionary that repeats a key of the top one. The top
// CFBundleVersion comes after the nested one, so a reader that stopped at the first match would
// return "9".
TEST(PropertyList, TheTopDictionaryWithItsValues) {
  QTemporaryDir dir;
  const QString path = write(dir, R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleIdentifier</key><string>com.example.helper</string>
  <key>LaunchApp</key><true/>
  <key>Hidden</key><false/>
  <key>Count</key><integer>42</integer>
  <key>Scale</key><real>1.5</real>
  <key>Nested</key><dict><key>CFBundleVersion</key><string>9</string></dict>
  <key>List</key><array><string>a</string><integer>2</integer></array>
  <key>CFBundleVersion</key><string>1.2.3</string>
</dict>
</plist>
)");
  QVariantMap map;
  ASSERT_TRUE(vdt::desktop::readPropertyList(path, map));
  EXPECT_EQ(map.value("CFBundleIdentifier").toString(), "com.example.helper");
  // The type is checked as well, since a text such as "true" would also convert to a true value.
  EXPECT_EQ(map.value("LaunchApp").type(), QVariant::Bool);
  EXPECT_TRUE(map.value("LaunchApp").toBool());
  EXPECT_FALSE(map.value("Hidden").toBool());
  EXPECT_EQ(map.value("Count").toLongLong(), 42);
  EXPECT_DOUBLE_EQ(map.value("Scale").toDouble(), 1.5);
  EXPECT_EQ(map.value("Nested").toMap().value("CFBundleVersion").toString(), "9");
  EXPECT_EQ(map.value("List").toList().size(), 2);
  // The nested dictionary's key does not stand for the top one's.
  EXPECT_EQ(map.value("CFBundleVersion").toString(), "1.2.3");
}

TEST(PropertyList, UnreadableFilesGiveNothing) {
  QTemporaryDir dir;
  // Filled beforehand to show that a failed read empties the map and leaves no earlier values to
  // be taken for the file's.
  QVariantMap map{{"stale", 1}};
  EXPECT_FALSE(vdt::desktop::readPropertyList(dir.filePath("missing.plist"), map));
  EXPECT_TRUE(map.isEmpty());
  // Three ways to fail: no XML at all, a list where the top dictionary belongs, and a dictionary
  // that breaks off after its first key. The last must not leave "a" in the map.
  for (const QByteArray& text : {QByteArray("not xml at all"), QByteArray("<plist><array/></plist>"),
                                 QByteArray("<plist><dict><key>a</key><string>b</dict>")}) {
    EXPECT_FALSE(vdt::desktop::readPropertyList(write(dir, text), map)) << text.constData();
    EXPECT_TRUE(map.isEmpty());
  }
}

TEST(Processes, TheTableHoldsThisProcessWithItsExecutable) {
  bool found = false;
  for (const vdt::desktop::RunningProcess& process : vdt::desktop::runningProcesses()) {
    if (process.pid != getpid()) continue;
    found = true;
    // Canonical paths are compared, so a symbolic link on the way to the program makes no
    // difference.
    EXPECT_EQ(QFileInfo(process.executable).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
  }
  // Without this check a table that lacks this process would pass, as the loop would compare
  // nothing.
  EXPECT_TRUE(found);
}

// Both sides follow the same home folder, so this holds wherever the tests place it.
TEST(DesktopFolder, LiesInTheHomeFolder) {
  EXPECT_EQ(vdt::desktop::desktopFolder(), vdt::desktop::homeFolder() + "/Desktop");
}
