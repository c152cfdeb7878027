// A display's QA trend: entries appended by the program's writer and read
// back, the file's declaration and format, and keys that cannot name a file.

#include "DisplayQATrendingFile.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(DisplayQATrendingFile, AppendedChecksReadBack) {
  const QString key = "HW-trend-1";
  QFile::remove(DisplayQATrendingFile::trendFilePath(key));
  EXPECT_TRUE(DisplayQATrendingFile::readTrend(key).isEmpty());
  ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, 0.5));
  ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, 1.236));

  const QByteArray bytes = bytesOf(DisplayQATrendingFile::trendFilePath(key));
  EXPECT_TRUE(bytes.startsWith("<?xml version='1.0' encoding='ISO-8859-1'?>")) << bytes.constData();
  QDomDocument document;
  ASSERT_TRUE(document.setContent(bytes));
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.tagName(), "Trending");
  QStringList values;
  for (QDomElement e = root.firstChildElement("Measurement"); !e.isNull(); e = e.nextSiblingElement("Measurement")) {
    values << e.attribute("AverageDeltaE");
    EXPECT_TRUE(QRegularExpression("^\\d{4} \\d\\d \\d\\d - \\d\\d:\\d\\d:\\d\\d$").match(e.attribute("MeasurementTime")).hasMatch());
  }
  // Both checks stay in the file, rounded to two decimals.
  EXPECT_EQ(values, (QStringList{"0.50", "1.24"}));
  const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key);
  ASSERT_FALSE(trend.isEmpty());
  EXPECT_DOUBLE_EQ(trend.last(), 1.24);
}

TEST(DisplayQATrendingFile, DamagedFilesAndForeignKeysAreRefused) {
  const QString key = "HW-damaged";
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, 2.0));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Trending><Measurement");
  }
  EXPECT_FALSE(DisplayQATrendingFile::appendMeasurement(key, 3.0));
  EXPECT_EQ(bytesOf(path), QByteArray("<Trending><Measurement"));
  for (const char* bad : {"", "../escape", "a/b", ".."})
    EXPECT_FALSE(DisplayQATrendingFile::appendMeasurement(QString::fromUtf8(bad), 1.0)) << bad;
}
