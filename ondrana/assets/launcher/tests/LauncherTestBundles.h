#pragma once
// Test bundles for the launcher: an Info.plist and a program that notes
// the arguments it was started with.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace launchertest {

// A bundle under the folder; its program is the given file (copied) or a
// script that writes its arguments, one a line, to <bundle>.args.
inline QString makeBundle(const QString& folder, const QString& name, bool launchable, const QString& identifier = {},
                   const QString& program = {}) {
  const QString bundle = folder + "/" + name;
  QDir().mkpath(bundle + "/Contents/MacOS");
  QDir().mkpath(bundle + "/Contents/Resources");
  QFile plist(bundle + "/Contents/Info.plist");
  EXPECT_TRUE(plist.open(QIODevice::WriteOnly));
  plist.write(QStringLiteral("<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n"
                             "<key>CFBundleIdentifier</key><string>%1</string>\n"
                             "<key>CFBundleIconFile</key><string>icon</string>\n"
                             "<key>CFBundleExecutable</key><string>helper</string>\n"
                             "<key>LaunchApp</key><%2/>\n</dict>\n</plist>\n")
                  .arg(identifier, launchable ? "true" : "false")
                  .toUtf8());
  plist.close();
  const QString executable = bundle + "/Contents/MacOS/helper";
  if (!program.isEmpty()) {
    EXPECT_TRUE(QFile::copy(program, executable));
  } else {
    QFile script(executable);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.args.tmp'\n"
                                "echo end >> '%1.args.tmp'\nmv '%1.args.tmp' '%1.args'\n")
                     .arg(bundle)
                     .toUtf8());
  }
  QFile::setPermissions(executable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return bundle;
}

inline QStringList argumentsOf(const QString& bundle) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(bundle + ".args"); }, 10000));
  QFile file(bundle + ".args");
  file.open(QIODevice::ReadOnly);
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.value(lines.size() - 1), "end");
  lines.removeLast();
  QFile::remove(bundle + ".args");
  return lines;
}

} // namespace launchertest
