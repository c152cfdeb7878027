/*
 * Exercises the store of per-display profile records and the typed settings writer. Tests write
 * values through the single manager, read them back as a record, and then open the file with a
 * separate QSettings to see what a later run would find. The two views differ on purpose in
 * places: some values are in the file but are not returned by record(). The file's path is fixed
 * by recordsFile(), and nextRun() has to sync the manager before reading it.
 */
#include "settings/DeviceProfileRecordManager.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "Folders.h"
#include "core/Logger.h"
#include "settings/tests/SettingsTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

namespace {
QString recordsFile() { return vdt::desktop::preferencesFolder() + QStringLiteral("/Verdanto/Verdanto Display.conf"); }

// What the next run reads from the file.
std::unique_ptr<QSettings> nextRun() {
  // Without the sync, values still held in memory by the manager could be absent from the file
  // that the second QSettings parses.
  DeviceProfileRecordManager::instance()->sync();
  return std::make_unique<QSettings>(recordsFile(), QSettings::IniFormat);
}
} // namespace

TEST(DeviceProfileRecords, OnlyAFileNameGivesTheDefaults) {
  DeviceProfileRecordManager* m = DeviceProfileRecordManager::instance();
  EXPECT_EQ(m, DeviceProfileRecordManager::instance());
  m->setDisplayValue(QStringLiteral("ProfileFilename"), QStringLiteral("Office.icc"), QStringLiteral("DELL U2720Q"));
  const DeviceProfileRecord r = m->record(0, QStringLiteral("DELL U2720Q"));
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.deviceId, QStringLiteral("DELL U2720Q"));
  // These switches were never stored, so the values are defaults: brightness and contrast are on,
  // RGB gains are off.
  EXPECT_TRUE(r.brightness);
  EXPECT_TRUE(r.contrast);
  EXPECT_FALSE(r.rgbGains);
  EXPECT_TRUE(r.calibrationMatrix.isEmpty());
  EXPECT_EQ(r.reminder, 0);
  EXPECT_TRUE(r.profileFileName.isEmpty());  // not read back by record()
  EXPECT_EQ(nextRun()->value("Devices/Displays/DELL U2720Q/ProfileFilename").toString(), QStringLiteral("Office.icc"));
  // The name left out of the record is still reachable through this list.
  EXPECT_EQ(m->profileFilenames(), QStringList{QStringLiteral("Office.icc")});
}

TEST(DeviceProfileRecords, TheSuiteReadsTheAmbientNumbersAsZero) {
  DeviceProfileRecordManager* m = DeviceProfileRecordManager::instance();
  const QString id = QStringLiteral("Screen-1");
  m->setDisplayValue(QStringLiteral("Reminder"), 14, id);
  m->setDisplayValue(QStringLiteral("AmbientMonitoringMode"), 2, id);
  m->setDisplayValue(QStringLiteral("PerformAmbientLightPeriod"), 3, id);
  m->setDisplayValue(QStringLiteral("CalibrationMatrix"), QStringLiteral("WLED"), id);
  m->setDisplayValue(QStringLiteral("RGBGains"), true, id);
  const DeviceProfileRecord r = m->record(2, id);
  EXPECT_EQ(r.kind, 2);
  // Reminder was stored as 14, the mode as 2 and the period as 3, yet record() returns 0 for all
  // three. The file itself keeps the 14, as the last check shows, while the matrix and the gains
  // flag come back as stored.
  EXPECT_EQ(r.reminder, 0);
  EXPECT_EQ(r.ambientMonitoringMode, 0);
  EXPECT_EQ(r.ambientLightPeriod, 0);
  EXPECT_EQ(r.calibrationMatrix, QStringLiteral("WLED"));
  EXPECT_TRUE(r.rgbGains);
  EXPECT_EQ(nextRun()->value("Devices/Displays/Screen-1/Reminder").toInt(), 14);
}

TEST(DeviceProfileRecords, UnknownKindsAndDevices) {
  DeviceProfileRecordManager* m = DeviceProfileRecordManager::instance();
  Logger::instance(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
  m->setDisplayValue(QStringLiteral("ProfileFilename"), QStringLiteral("a.icc"), QStringLiteral("A"));
  // An unsupported kind gives the same result as a default-constructed record; the kind of -1
  // marks a record that was not found.
  EXPECT_EQ(m->record(5, QStringLiteral("A")), DeviceProfileRecord());
  EXPECT_EQ(m->record(-1, QStringLiteral("A")).kind, -1);
  EXPECT_EQ(m->record(0, QStringLiteral("missing")).kind, -1);
  EXPECT_EQ(m->record(1, QStringLiteral("A")).kind, -1);  // printers are a group of their own
  QStringList lines = settingstest::logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
  // Just the kinds 5 and -1 are logged. Looking up a missing display, or a display's name among
  // the printers, is an ordinary miss and adds no line.
  ASSERT_EQ(lines.size(), 2);
  // mid(27) cuts off the stamp at the start of the line, which changes from run to run.
  EXPECT_EQ(lines[0].mid(27), QStringLiteral("ERROR  DeviceProfileRecordManager.cpp:162 : Unsupported device type: 5"));
  EXPECT_EQ(lines[1].mid(27), QStringLiteral("ERROR  DeviceProfileRecordManager.cpp:162 : Unsupported device type: -1"));
  // The store is back at its top after every call.
  m->setDisplayValue(QStringLiteral("ProfileFilename"), QStringLiteral("b.icc"), QStringLiteral("B"));
  EXPECT_EQ(m->displayIds(), (QStringList{"A", "B"}));
}

TEST(DeviceProfileRecords, ConnectedDisplaysAsOneAndZero) {
  DeviceProfileRecordManager* m = DeviceProfileRecordManager::instance();
  m->setDisplayValue(QStringLiteral("ProfileFilename"), QStringLiteral("a.icc"), QStringLiteral("A"));
  m->setDisplayValue(QStringLiteral("ProfileFilename"), QStringLiteral("b.icc"), QStringLiteral("B"));
  // A is known but not listed, B is both, and New is listed without having a record, so the three
  // possible cases are covered by one call.
  m->setConnectedDisplays({QStringLiteral("B"), QStringLiteral("New")});
  auto file = nextRun();
  EXPECT_EQ(file->value("Devices/Displays/A/DisplayConnected").toString(), QStringLiteral("0"));
  EXPECT_EQ(file->value("Devices/Displays/B/DisplayConnected").toString(), QStringLiteral("1"));
  // Inside the group allKeys() gives relative names. New has got a group with the connection flag
  // and nothing else.
  file->beginGroup("Devices/Displays/New");
  EXPECT_EQ(file->allKeys(), QStringList{QStringLiteral("DisplayConnected")});
  file->endGroup();
  // An empty list marks the known displays as disconnected, including New, which exists only
  // because of the call above.
  m->setConnectedDisplays({});
  file = nextRun();
  for (const char* id : {"A", "B", "New"})
    EXPECT_EQ(file->value(QStringLiteral("Devices/Displays/%1/DisplayConnected").arg(id)).toString(), QStringLiteral("0"));
}

TEST(DeviceProfileRecords, AdjustmentsAndEquality) {
  DisplayProfileOptionsInfo options;
  options.displayId = QStringLiteral("Screen-2");
  options.calibrationMatrix = QStringLiteral("CCFL");
  options.adjustBrightness = false;
  options.adjustRGBGains = true;
  DeviceProfileRecordManager* m = DeviceProfileRecordManager::instance();
  m->saveDisplayAdjustments(options);
  const DeviceProfileRecord r = m->record(0, QStringLiteral("Screen-2"));
  EXPECT_EQ(r.calibrationMatrix, QStringLiteral("CCFL"));
  EXPECT_FALSE(r.brightness);
  EXPECT_TRUE(r.contrast);
  EXPECT_TRUE(r.rgbGains);
  EXPECT_EQ(nextRun()->value("Devices/Displays/Screen-2/Brightness").toString(), QStringLiteral("false"));
  DeviceProfileRecord other = r;
  // Equality ignores the gains and brightness switches, so records that differ in both still
  // compare equal. The reminder does count, as the change to 7 shows.
  other.rgbGains = !r.rgbGains;
  other.brightness = !r.brightness;
  EXPECT_TRUE(other == r);
  other.reminder = 7;
  EXPECT_TRUE(other != r);
}

TEST(DeviceProfileRecordWriter, TypedValues) {
  DeviceProfileRecordWriter w;
  EXPECT_TRUE(w.isEmpty());
  // The result tells whether the group already holds something: false here, true when G is opened
  // again after values were written.
  EXPECT_FALSE(w.beginGroup(QStringLiteral("G")));
  const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 1));
  w.setDateTime(QStringLiteral("When"), when);
  w.setFlagText(QStringLiteral("On"), true);
  w.setDouble(QStringLiteral("Real"), -2.9);
  w.setInt(QStringLiteral("Int"), 12);
  EXPECT_EQ(w.string(QStringLiteral("When")), QStringLiteral("2024-03-05T09:07:01"));
  EXPECT_EQ(w.dateTime(QStringLiteral("When")), when);
  EXPECT_FALSE(w.dateTime(QStringLiteral("Missing")).isValid());
  EXPECT_EQ(w.string(QStringLiteral("On")), QStringLiteral("1"));
  EXPECT_TRUE(w.flag(QStringLiteral("On")));
  EXPECT_FALSE(w.flag(QStringLiteral("Missing")));
  // The fraction is cut off toward zero, so -2.9 gives -2 and not -3.
  EXPECT_EQ(w.intFromDouble(QStringLiteral("Real")), -2);
  EXPECT_EQ(w.intFromDouble(QStringLiteral("Missing")), 0);
  EXPECT_EQ(w.intValue(QStringLiteral("Missing"), 4), 4);
  EXPECT_TRUE(w.contains(QStringLiteral("Int")));
  w.remove(QStringLiteral("Int"));
  EXPECT_FALSE(w.contains(QStringLiteral("Int")));
  w.endGroup();
  EXPECT_TRUE(w.beginGroup(QStringLiteral("G")));
  w.endGroup();
  // Removing Int left three keys in G, so the store is not empty once the group is closed.
  EXPECT_FALSE(w.isEmpty());
}

// The records' file in another encoding (a text editor's UTF-16) is kept as
// it was before the first record is written, not rewritten with its lines
// as junk keys.
TEST(DeviceProfileRecords, ARecordsFileInAnotherEncodingIsSetAsideUnchanged) {
  const QString folder = vdt::desktop::preferencesFolder() + QStringLiteral("/Verdanto");
  vdt::desktop::ensureFolder(folder);
  // The line follows the INI syntax of QSettings, where a backslash separates groups within a key
  // and %20 stands for a space.
  const QString text = QStringLiteral("[Devices]\nDisplays\\DELL%20U2720Q\\ProfileFilename=Old.icc\n");
  // FF FE is the byte order mark of little-endian UTF-16. The text follows as raw code units of
  // two bytes, hence the size times two.
  QByteArray unicode("\xff\xfe");
  unicode.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  vdt::test::writeFile(recordsFile(), unicode);
  DeviceProfileRecordManager* m = DeviceProfileRecordManager::instance();
  m->setDisplayValue(QStringLiteral("ProfileFilename"), QStringLiteral("Office.icc"), QStringLiteral("DELL U2720Q"));
  const QStringList aside = QDir(folder).entryList({QStringLiteral("Verdanto Display.conf.unreadable-*")}, QDir::Files);
  // Exactly one copy is expected; its name ends in a part that varies, so it is found by pattern.
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(vdt::test::readFile(folder + QLatin1Char('/') + aside.first()), unicode);
  const auto next = nextRun();
  EXPECT_EQ(next->value("Devices/Displays/DELL U2720Q/ProfileFilename").toString(), QStringLiteral("Office.icc"));
  // The old file's entries are not merged in: the new file has the one key just written.
  EXPECT_EQ(next->allKeys(), QStringList{QStringLiteral("Devices/Displays/DELL U2720Q/ProfileFilename")});
}
