/*
 * Checks how a display's name becomes a technology key: a parser loads an XML table from disk, and
 * a selector asks it before falling back to the choice stored in a record. Each test has a
 * temporary folder of its own, so no table carries over to the next test. The display log is
 * shared, so the check that counts its lines first filters them by that folder's path.
 */
#include "display/DeviceMatrixSelector.h"
#include "display/MatrixXMLParser.h"

#include "app/Customization.h"
#include "settings/DeviceProfileRecordManager.h"
#include "core/Logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString writeTable(const QTemporaryDir& dir, const QByteArray& xml) {
  const QString path = dir.filePath("displayTechTypes.xml");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(xml);
  // The QFile destructor closes the file on return, so the bytes are flushed before a parser opens
  // the path.
  return path;
}

// Gives an empty string when the log cannot be opened, so checks that look for a line then fail
// instead of passing unnoticed.
QString displayLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "DisplayLogger.txt")->filePath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const QByteArray kTable =
    "<?xml version=\"1.0\"?>\n<DisplayList>\n"
    "  <Display Key=\"PanelA\" Type=\"22\" Name=\"A\"/>\n"
    "  <Display Key=\"PanelB\" Type=\"3\" InternalKey=\"WAC1057\"/>\n"
    "  <Group><Display Key=\"iMac 4k\" Type=\"14\"/></Group>\n"
    "  <Display Key=\"NoType\" InternalKey=\"WAC1\"/>\n"
    "  <Display Key=\"PanelA\" Type=\"23\"/>\n"
    "</DisplayList>\n";
} // namespace

TEST(MatrixXMLParser, ReadsKeysTypesAndInternalKeys) {
  QTemporaryDir dir;
  MatrixXMLParser parser(writeTable(dir, kTable));
  // Five Display elements leave three entries: PanelA counts once, the one nested in Group counts
  // too, and NoType is dropped for want of a Type although it has an InternalKey.
  EXPECT_EQ(parser.table().size(), 3);
  // The later entry of an identifier wins.
  EXPECT_EQ(parser.technologyKey("PanelA", {}), "Generic Type 23");
  // The lookup ignores case, and an InternalKey beats both the entry's own Type 3 and the fallback
  // passed in.
  EXPECT_EQ(parser.technologyKey("panelb", "Generic Type 5"), "WAC1057");
  EXPECT_EQ(parser.technologyKey("iMac 4k", {}), "Generic Type 14");
  // Without an entry the fallback is returned, and Generic Type 9 when that is empty as well.
  EXPECT_EQ(parser.technologyKey("NoType", {}), "Generic Type 9");
  EXPECT_EQ(parser.technologyKey("Unknown", "Generic Type 5"), "Generic Type 5");
}

TEST(MatrixXMLParser, BrokenFileKeepsEarlierEntriesAndIsLogged) {
  QTemporaryDir dir;
  // The text stops inside P2's attributes, after P1 is complete.
  const QString path = writeTable(dir, "<DisplayList><Display Key=\"P1\" Type=\"2\"/><Display Key=\"P2\" Ty");
  MatrixXMLParser parser(path);
  EXPECT_EQ(parser.technologyKey("P1", {}), "Generic Type 2");
  QString error;
  // The constructor has already parsed once; parsing again makes the result and the error text
  // visible.
  EXPECT_FALSE(parser.parse(path, error));
  EXPECT_TRUE(error.startsWith("Error parsing xml: "));
  EXPECT_TRUE(displayLog().contains("Error parsing xml: "));
}

TEST(MatrixXMLParser, MissingFileLeavesTheTableEmptyAndIsNoError) {
  QTemporaryDir dir;
  const QString path = dir.filePath("absent.xml");
  MatrixXMLParser parser(path);
  EXPECT_TRUE(parser.table().isEmpty());
  EXPECT_EQ(parser.technologyKey("PanelA", {}), "Generic Type 9");
  const QStringList lines = displayLog().split('\n').filter(path);
  // One line exactly: the constructor reports the absent file once, and the lookup above adds
  // nothing.
  ASSERT_EQ(lines.size(), 1) << displayLog().toStdString();
  EXPECT_TRUE(lines.first().contains("  INFO  No display technology table at ")) << lines.first().toStdString();
}

TEST(MatrixXMLParser, ATableThatCannotBeReadIsAnError) {
  QTemporaryDir dir;
  // A folder where the file should be: there, but not readable as a file.
  const QString path = dir.filePath("displayTechTypes.xml");
  ASSERT_TRUE(QDir().mkpath(path));
  MatrixXMLParser parser(path);
  EXPECT_TRUE(parser.table().isEmpty());
  QString error;
  EXPECT_FALSE(parser.parse(path, error));
  EXPECT_EQ(error, "Failed to parse xml file " + path);
  const QStringList lines = displayLog().split('\n').filter("Failed to parse xml file " + path);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.first().contains("  ERROR  "));
}

// PanelB is in the table, so the stored Type 17 is ignored; Other is not, so 17 applies until it
// is cleared.
TEST(DeviceMatrixSelector, TableWinsOverTheStoredChoice) {
  QTemporaryDir dir;
  MatrixXMLParser parser(writeTable(dir, kTable));
  DeviceMatrixSelector selector(&parser, nullptr);
  DeviceProfileRecord record;
  record.calibrationMatrix = "Generic Type 17";
  EXPECT_EQ(selector.technologyKey(record, "PanelB"), "WAC1057");
  EXPECT_EQ(selector.technologyType(record, "Other"), "Generic Type 17");
  record.calibrationMatrix.clear();
  EXPECT_EQ(selector.technologyKey(record, "Other"), "Generic Type 9");
  RGPhosphorMatrixSelector phosphor(&parser, nullptr);
  EXPECT_EQ(phosphor.defaultTechnologyKey(), "Generic Type 18");
}
