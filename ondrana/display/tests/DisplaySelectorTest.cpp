/*
 * Checks that the shared DisplaySelector turns a selected index into the calibration matrix
 * remembered for that display, and that DDCBlockedDisplays matches a name against the lines of a
 * text file. The selector tests set a list first, then an index, and compare the answers with the
 * records in DeviceProfileRecordManager. Selector and record manager are both reached through
 * instance(), so each selector test empties the list at its end.
 */
#include "settings/DeviceProfileRecordManager.h"
#include "display/DDCBlockedDisplays.h"
#include "settings/DisplaySelector.h"
#include "core/FolderUtils.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(DisplaySelector, GivesTheMatrixRememberedForTheSelectedDisplay) {
  DisplaySelector* selector = DisplaySelector::instance();
  EXPECT_EQ(selector, DisplaySelector::instance());
  EXPECT_EQ(selector->selectedIndex(), -1);
  EXPECT_TRUE(selector->selectedDisplayName().isEmpty());

  // The matrix is stored under the id "Left", and selectedDisplayName() then answers with that
  // matrix, not with the id.
  DeviceProfileRecordManager::instance()->setDisplayValue(QStringLiteral("CalibrationMatrix"),
                                                          QStringLiteral("Generic Type 17"), QStringLiteral("Left"));
  selector->setDisplayIds({QStringLiteral("Left"), QStringLiteral("Right")});
  selector->setSelectedIndex(0);
  EXPECT_EQ(selector->selectedDisplayName(), QStringLiteral("Generic Type 17"));
  selector->setSelectedIndex(1);  // nothing remembered for it
  EXPECT_TRUE(selector->selectedDisplayName().isEmpty());
  selector->setSelectedIndex(2);  // out of range
  EXPECT_TRUE(selector->selectedDisplayName().isEmpty());
  // Emptying the list also drops the selection, so the index is back at -1 as at the start.
  selector->setDisplayIds({});
  EXPECT_EQ(selector->selectedIndex(), -1);
}

TEST(DisplaySelector, ListedDisplaysKeepTheirCalibrationMatrices) {
  DisplaySelector* selector = DisplaySelector::instance();
  selector->setSelectedIndex(-1);
  EXPECT_TRUE(selector->selectedCalibrationMatrix().isEmpty());
  DisplayInfo left, right;
  left.name = QStringLiteral("Left");
  right.name = QStringLiteral("Right");
  selector->setDisplays({left, right});
  EXPECT_EQ(selector->displayIds(), (QStringList{"Left", "Right"}));
  EXPECT_EQ(DeviceProfileRecordManager::instance()->displayIds().contains(QStringLiteral("Right")), true);

  selector->setCalibrationMatrix(1, QStringLiteral("Generic Type 22"));
  EXPECT_EQ(selector->calibrationMatrix(1), QStringLiteral("Generic Type 22"));
  // Setting a matrix by index writes through to the record stored under that display's name.
  EXPECT_EQ(DeviceProfileRecordManager::instance()->record(0, QStringLiteral("Right")).calibrationMatrix,
            QStringLiteral("Generic Type 22"));
  // Off the list or without a name: nothing changes, nothing is written.
  selector->setCalibrationMatrix(2, QStringLiteral("Generic Type 9"));
  // Index 0 is on the list, so the empty name alone must stop this call.
  selector->setCalibrationMatrix(0, QString());
  EXPECT_TRUE(selector->calibrationMatrix(0).isEmpty());
  EXPECT_TRUE(selector->calibrationMatrix(2).isEmpty());
  EXPECT_TRUE(DeviceProfileRecordManager::instance()->record(0, QStringLiteral("Left")).calibrationMatrix.isEmpty());
  EXPECT_TRUE(selector->selectedCalibrationMatrix().isEmpty());
  // Index 1 has had its matrix since the call above, but the selected getters follow the
  // selection, which was -1 until here.
  selector->setSelectedIndex(1);
  EXPECT_EQ(selector->selectedTechnologyKey(), QStringLiteral("Generic Type 22"));
  // The list held already still refreshes the records.
  selector->setDisplays(selector->displays());
  EXPECT_EQ(selector->calibrationMatrix(1), QStringLiteral("Generic Type 22"));
  selector->setDisplays({});
}

TEST(DDCBlockedDisplays, WholeLinesLetterCaseCounting) {
  // With no list file in the data folder yet, no name is blocked.
  EXPECT_FALSE(DDCBlockedDisplays::load(QStringLiteral("Color LCD")));
  const QString folder = FolderUtils::instance()->productDataFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(folder + QDir::separator() + QStringLiteral("DDC-BlockedDisplays.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Color LCD\nStudio \nDELL U2720Q\n");
  // Closing flushes the buffered text, so that load() finds all three lines.
  file.close();
  EXPECT_TRUE(DDCBlockedDisplays::load(QStringLiteral("Color LCD")));
  EXPECT_TRUE(DDCBlockedDisplays::load(QStringLiteral("DELL U2720Q")));
  EXPECT_FALSE(DDCBlockedDisplays::load(QStringLiteral("color lcd")));
  // The line is "Studio" with a trailing space, which is not trimmed, so the bare name differs
  // from it.
  EXPECT_FALSE(DDCBlockedDisplays::load(QStringLiteral("Studio")));
  // A name that is only the start of a line, here of "DELL U2720Q", does not match.
  EXPECT_FALSE(DDCBlockedDisplays::load(QStringLiteral("DELL")));
}
