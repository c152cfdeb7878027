/*
 * Checks the stored options by a round trip through the real INI file, which is removed around
 * each test so that none sees another's values. One test loads with nothing stored and expects the
 * defaults to replace what the record held. The other saves a record, inspects the file's keys
 * directly, then loads into a second record to tell stored fields from untouched ones.
 */
#include "CGATSWrapper.h"

#include "Customization.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Must name the same format, scope, organisation and application as the wrapper, or the tests
// would clear and inspect a different file.
QSettings optionsFile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, Customization::instance()->applicationName(),
                   QStringLiteral("CGATS_OPTIONS"));
}

class CGATSWrapperTest : public ::testing::Test {
 protected:
  // A file left by an earlier run would hide the defaults; when there is none, remove just returns
  // false, which is ignored.
  void SetUp() override { QFile::remove(optionsFile().fileName()); }
  void TearDown() override { QFile::remove(optionsFile().fileName()); }
};

TEST_F(CGATSWrapperTest, NoStoredOptionsGiveTheCustomDialectAndTheLoadDefaults) {
  CGATSOptionsInfo options;
  EXPECT_EQ(options.selectedCGATSVersion, 0);
  // These three values differ from the load defaults, so the checks below pass only if load
  // overwrites them.
  options.writeLab = true;
  options.writeSpectrum = false;
  options.selectedMeasurementCondition = 1;
  CGATSWrapper::loadOptions(options);
  EXPECT_EQ(options.selectedCGATSVersion, 2);
  EXPECT_EQ(options.selectedMeasurementCondition, -1);
  EXPECT_FALSE(options.writeLab);
  EXPECT_TRUE(options.writeSpectrum);
  EXPECT_TRUE(options.writeSAMPLE_NAMELocationCode);
  EXPECT_TRUE(options.usePeriodSeparator);
}

TEST_F(CGATSWrapperTest, SavedFieldsComeBackAndTheUnstoredOnesStay) {
  CGATSOptionsInfo saved;
  saved.selectedCGATSVersion = 7;
  saved.selectedMeasurementCondition = 2;
  // Every stored flag the other way round from its default.
  for (bool CGATSOptionsInfo::*flag :
       {&CGATSOptionsInfo::writeSampleID, &CGATSOptionsInfo::writeSAMPLE_NAME,
        &CGATSOptionsInfo::writeSAMPLE_NAMELocationCode, &CGATSOptionsInfo::writeXYZ, &CGATSOptionsInfo::writexyY,
        &CGATSOptionsInfo::writeInkColorValues, &CGATSOptionsInfo::writeLab, &CGATSOptionsInfo::writeLch,
        &CGATSOptionsInfo::writeSpectrum, &CGATSOptionsInfo::writeDensity, &CGATSOptionsInfo::writeMinusPaper,
        &CGATSOptionsInfo::usePeriodSeparator, &CGATSOptionsInfo::use0_1Scale, &CGATSOptionsInfo::use380_730Range})
    saved.*flag = !(saved.*flag);
  // These four have no key; they are set so that a leak into the file would show up below.
  saved.illuminant = 3;
  saved.observer = 1;
  saved.writeM0Only = true;
  saved.controlWedgeType = 4;
  CGATSWrapper::saveOptions(saved);

  const QSettings file = optionsFile();
  // Two integers plus fourteen flags; a new entry in the wrapper's table raises this count.
  EXPECT_EQ(file.allKeys().size(), 16);
  // QSettings puts a slash between group and key, so a key without one lies at the top level.
  for (const QString& key : file.allKeys()) EXPECT_FALSE(key.contains(QLatin1Char('/'))) << key.toStdString();

  CGATSOptionsInfo loaded;
  // Unlike the saved 3 and 4, so finding 20 and 9 after the load shows they were left alone.
  loaded.illuminant = 20;
  loaded.controlWedgeType = 9;
  CGATSWrapper::loadOptions(loaded);
  EXPECT_EQ(loaded.selectedCGATSVersion, 7);
  EXPECT_EQ(loaded.selectedMeasurementCondition, 2);
  EXPECT_FALSE(loaded.writeSampleID);
  EXPECT_FALSE(loaded.writeSAMPLE_NAME);
  EXPECT_FALSE(loaded.writeSAMPLE_NAMELocationCode);
  EXPECT_TRUE(loaded.writeXYZ);
  EXPECT_TRUE(loaded.writexyY);
  EXPECT_FALSE(loaded.writeInkColorValues);
  EXPECT_TRUE(loaded.writeLab);
  EXPECT_TRUE(loaded.writeLch);
  EXPECT_FALSE(loaded.writeSpectrum);
  EXPECT_TRUE(loaded.writeDensity);
  EXPECT_TRUE(loaded.writeMinusPaper);
  EXPECT_FALSE(loaded.usePeriodSeparator);
  EXPECT_FALSE(loaded.use0_1Scale);
  EXPECT_FALSE(loaded.use380_730Range);
  EXPECT_EQ(loaded.illuminant, 20);
  EXPECT_EQ(loaded.observer, 0);
  EXPECT_FALSE(loaded.writeM0Only);
  EXPECT_EQ(loaded.controlWedgeType, 9);
}

}  // namespace
