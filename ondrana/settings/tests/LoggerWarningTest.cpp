#include "core/CoreHooks.h"
#include "core/Logger.h"
#include "settings/SettingsRegistration.h"
#include "settings/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using settingstest::logFolder;

// The log files reach the message boxes through the hook the settings
// folder fills at start.
TEST(Logger, UnmakeableFolderWarnsOncePerNameAndDiscardsLines) {
  registerSettingsServices();
  settingstest::RecordingPresenter boxes;
  // The Logs folder is a plain file, so the log folder cannot be made.
  const QString plain = vdt::test::makeTempFolder() + QStringLiteral("/Logs");
  vdt::test::writeFile(plain, "not a folder");
  ::setenv("XDG_STATE_HOME", plain.toUtf8().constData(), 1);
  Logger* a = Logger::instance(QStringLiteral("Verdanto DisplayLogger.txt"));
  a->info(QStringLiteral("goes nowhere"));
  a->error(QStringLiteral("/x:1"), QStringLiteral("nor this"));
  EXPECT_EQ(Logger::instance(QStringLiteral("Verdanto DisplayLogger.txt")), a);
  Logger::instance(QStringLiteral("Verdanto DisplayDisplayLogger.txt"))->info(QStringLiteral("x"));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].kind, MessagePresenter::Kind::Warning);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Verdanto"));
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Verdanto Display Failed to create logger at ") + logFolder());
  EXPECT_TRUE(a->filePath().isEmpty());
  EXPECT_EQ(vdt::test::readFile(plain), QByteArray("not a folder"));
}

// The colour values' critical messages reach a critical box through the
// hook the settings folder fills at start.
TEST(Logger, TheColourValuesCriticalHookShowsACriticalBox) {
  registerSettingsServices();
  settingstest::RecordingPresenter boxes;
  ASSERT_TRUE(CoreHooks::criticalOverActiveWindow);
  CoreHooks::criticalOverActiveWindow(QStringLiteral("Verdanto Display"), QStringLiteral("No white patches found."));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, MessagePresenter::Kind::Critical);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Verdanto Display"));
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("No white patches found."));
}
