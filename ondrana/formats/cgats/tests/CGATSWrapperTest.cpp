/*
 * Checks CGATSWrapper in three respects: how it stores and restores the export options, which
 * dialect objects it makes, and how it recognises and loads chart files. The option tests share
 * one INI file in the user's settings, which their fixture removes before and after each test, and
 * they reopen it to see what was really stored. The load tests save a small chart with the
 * program's own writer, alter the bytes of the file where a case needs it, and read it back
 * through the wrapper.
 */
#include "formats/cgats/CGATSWrapper.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include "core/TestChartInfo.h"
#include "formats/cgats/CGATSFile.h"
#include "app/Customization.h"
#include "core/DeviceColorValues.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Scope, application name and file name must be those the wrapper stores under, or the tests would
// look at another file. QSettings cannot be copied; returning it like this relies on the object
// being built directly in the caller.
QSettings optionsFile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, Customization::instance()->applicationName(),
                   QStringLiteral("CGATS_OPTIONS"));
}

class CGATSWrapperTest : public ::testing::Test {
 protected:
  // A file left by an aborted run would pass for stored options, so it goes before the test as
  // well as after it.
  void SetUp() override { QFile::remove(optionsFile().fileName()); }
  void TearDown() override { QFile::remove(optionsFile().fileName()); }
};

// The fields are first moved away from the expected values, so the test shows loadOptions writing
// its defaults and not merely leaving them. The dialect also differs: a new CGATSOptionsInfo
// starts with 0, an empty store gives 2.
TEST_F(CGATSWrapperTest, NoStoredOptionsGiveTheCustomDialectAndTheLoadDefaults) {
  CGATSOptionsInfo options;
  EXPECT_EQ(options.selectedCGATSVersion, 0);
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
  // These four are not among the stored fields. They are set to unusual values so that it would
  // show if one of them came back.
  saved.illuminant = 3;
  saved.observer = 1;
  saved.writeM0Only = true;
  saved.controlWedgeType = 4;
  CGATSWrapper::saveOptions(saved);

  const QSettings file = optionsFile();
  // The fourteen flags, the dialect and the condition. A newly stored field changes this count.
  // Keys without a slash lie at the top level and not in a group.
  EXPECT_EQ(file.allKeys().size(), 16);
  for (const QString& key : file.allKeys()) EXPECT_FALSE(key.contains(QLatin1Char('/'))) << key.toStdString();

  CGATSOptionsInfo loaded;
  // Different from the 3 and the 4 that were saved, so 20 and 9 afterwards show that loading left
  // these fields alone.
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

// The options file re-encoded as UTF-16 by a text editor: read as it stands
// it gives junk keys and the defaults, and the next save writes over it.
// It is set aside unchanged instead, the defaults are read, and the save
// writes a new file beside it.
TEST_F(CGATSWrapperTest, AnOptionsFileInAnotherEncodingIsSetAsideUnchanged) {
  const QString file = optionsFile().fileName();
  const QString text = QStringLiteral("[General]\nSelectedCGATSVersion=7\nWriteLab=true\n");
  // The byte order mark of little-endian UTF-16. The text follows in the machine's own order, two
  // bytes for each QChar, hence the size times two.
  QByteArray unicode("\xff\xfe");
  unicode.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  // QFile does not create folders, and none may exist yet, as no options have been saved in this
  // test.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
  {
    // The inner scope closes the file, so that its bytes are on disk before loadOptions reads
    // them.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(unicode), unicode.size());
  }
  CGATSOptionsInfo options;
  CGATSWrapper::loadOptions(options);
  // The default 2 and not the 7 written in the file shows that nothing was taken from it.
  EXPECT_EQ(options.selectedCGATSVersion, 2);
  EXPECT_FALSE(options.writeLab);
  CGATSWrapper::saveOptions(options);

  const QDir folder = QFileInfo(file).absoluteDir();
  const QStringList aside = folder.entryList({QFileInfo(file).fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
  // One copy and no more: the load sets the file aside, and the save after it finds nothing more
  // to set aside.
  ASSERT_EQ(aside.size(), 1);
  QFile kept(folder.filePath(aside.first()));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), unicode);
  // TearDown removes the options file alone, so this copy has to be removed here.
  EXPECT_TRUE(kept.remove());
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // ASCII text in UTF-16 has a zero byte in each character, so finding none shows that the new
  // file did not carry the old bytes on.
  EXPECT_FALSE(written.readAll().contains('\0'));
  EXPECT_EQ(optionsFile().value(QStringLiteral("SelectedCGATSVersion")).toInt(), 2);
}

// Here -2 means that no object was made; -1 would not do, as targetKind can itself return it.
// Dialects 0 to 2 give kind 0 and 3 and 4 give kind 1, and the others tried, -1 among them, give
// no object.
TEST(CGATSWrapperFactoryTest, MakesOnlyThisProgramsAndTheEarlierProductsDialects) {
  const struct {
    int dialect;
    int kind;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, -2}, {6, -2}, {7, -2}, {-1, -2}};
  for (const auto& c : cases) {
    CGATSOptionsInfo options;
    options.selectedCGATSVersion = c.dialect;
    std::unique_ptr<CGATSFile> file(CGATSWrapper::createForOptions(options));
    EXPECT_EQ(file ? file->targetKind() : -2, c.kind) << c.dialect;
  }
}

class CGATSWrapperLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The loads are handed the session of WorkflowModel, so a workflow is chosen before it is
    // asked for.
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  }
  // A four-patch CMYK chart's targets written by this program's dialect,
  // optionally with a first line of the earlier product's keyword and with
  // carriage returns alone as line ends.
  QString writeTargets(const QString& name, bool logoFirst, bool carriageReturns) {
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setNumberPatchRows(2);
    chart.setNumberPatchColumns(2);
    QList<KvCT::Patch> patches;
    for (int i = 0; i < 4; ++i) {
      KvCT::Patch patch;
      KvCT::PatchLocation location;
      location.setPage(0);
      location.setRow(i / 2);
      location.setColumn(i % 2);
      patch.setLocation(location);
      // Cyan runs 0, 25, 50, 75, so a patch can be told by its ink; the test below expects 75 in
      // the fourth.
      patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{25.0 * i, 0, 0, 0}));
      patches.append(patch);
    }
    chart.setCorePatches(patches);
    // Options left as constructed select dialect 0, the program's own.
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> file(CGATSWrapper::createForOptions(options));
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(file->save(path, chart));
    QFile written(path);
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray bytes = written.readAll();
    written.close();
    // The keyword goes in before the line ends are changed, so its own newline is changed with the
    // others.
    if (logoFirst) bytes.prepend("LOGO\n");
    if (carriageReturns) bytes.replace('\n', '\r');
    EXPECT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(CGATSWrapperLoadTest, LoadsThisProgramsFileAndCarriageReturnFilesThroughARemovedCopy) {
  for (bool carriageReturns : {false, true}) {
    const QString path = writeTargets(QStringLiteral("targets%1.txt").arg(carriageReturns), false, carriageReturns);
    // Where the copy goes: the private folder, under the file's name.
    const QString copy = CGATSFile::copyWithUnixLineEnds(path);
    // The call above serves only to learn the path. Its copy has to go, or the check after the
    // load would find this one and not one the load left behind.
    ASSERT_TRUE(QFile::remove(copy));
    TestChartInfo chart;
    CGATSWrapper wrapper;
    ASSERT_EQ(wrapper.load(path, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0) << carriageReturns;
    EXPECT_FALSE(QFile::exists(copy));
    ASSERT_EQ(chart.getCorePatches().size(), 4);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(chart.getCorePatches().at(3).targetColor(target));
    EXPECT_DOUBLE_EQ(target->coordinates()[0], 75.0);
    EXPECT_EQ(chart.getNumberPatchRows(), 2);
  }
}

TEST_F(CGATSWrapperLoadTest, OnlyTheFirstLineChoosesTheEarlierDialectAndUnreadableFilesGiveTwo) {
  const QString logo = writeTargets(QStringLiteral("logo.txt"), true, false);
  EXPECT_EQ(CGATSWrapper::detectDialect(logo), 3);
  const QString own = writeTargets(QStringLiteral("own.txt"), false, false);
  EXPECT_EQ(CGATSWrapper::detectDialect(own), 0);
  TestChartInfo chart;
  CGATSWrapper wrapper;
  // A missing file gives -1 as its dialect but 2 as the result of a load, and the chart stays
  // empty.
  EXPECT_EQ(CGATSWrapper::detectDialect(dir_.filePath(QStringLiteral("none.txt"))), -1);
  EXPECT_EQ(wrapper.load(dir_.filePath(QStringLiteral("none.txt")), chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 2);
  EXPECT_TRUE(chart.getCorePatches().isEmpty());
}

}  // namespace
