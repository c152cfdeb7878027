#include "TabDelimitedFileDialog.h"

#include "CGATSFile.h"
#include "TestChartInfo.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TabDelimitedFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString write(const QByteArray& bytes, const QString& name = QStringLiteral("tdt.txt")) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

// n CMYK lines, each with L*a*b* when withLab.
QByteArray tabDelimitedLines(int n, bool withLab, const char* end = "\n") {
  QByteArray out;
  for (int i = 0; i < n; ++i) {
    out += QByteArray::number(i) + "\t0\t0\t0\t";
    if (withLab) out += "50\t1\t-1\t";
    out += end;
  }
  return out;
}

TEST_F(TabDelimitedFileDialogTest, LayoutByItemCount) {
  struct Case {
    int extra;
    bool lab;
    bool spectrum;
  } cases[] = {{0, false, false}, {3, true, false}, {36, false, true}, {39, true, true}};
  for (const Case& c : cases) {
    QByteArray line = "10 20 30 40";
    for (int i = 0; i < c.extra; ++i) line += " 0.5";
    const QString path = write(line + "\n" + line + "\n");
    TestChartInfo chart;
    chart.colorSpace = 1;
    TabDelimitedInfo info;
    TabDelimitedFileDialog dialog(&chart, &info);
    ASSERT_EQ(dialog.readTabDelimitedData(path, &chart, false), 0) << c.extra;
    EXPECT_EQ(dialog.options().writeLab, c.lab);
    EXPECT_EQ(dialog.options().writeSpectrum, c.spectrum);
    const QList<KvCT::Patch> patches = chart.getPatches(QStringLiteral("Core"));
    ASSERT_EQ(patches.size(), 2);
    EXPECT_EQ(patches.at(0).measuredColorCount() > 0, c.lab || c.spectrum);
  }
}

TEST_F(TabDelimitedFileDialogTest, PatchesLaidOutOnOnePageInRows) {
  for (const auto& [count, rows, columns] : {std::tuple{16, 4, 4}, std::tuple{10, 3, 4}}) {
    TestChartInfo chart;
    chart.colorSpace = 1;
    TabDelimitedInfo info;
    TabDelimitedFileDialog dialog(&chart, &info);
    ASSERT_EQ(dialog.readTabDelimitedData(write(tabDelimitedLines(count, true)), &chart, false), 0);
    EXPECT_EQ(chart.getNumberPatchRows(), rows);
    EXPECT_EQ(chart.getNumberPatchColumns(), columns);
    EXPECT_EQ(chart.getNumberPatchPages(), 1);
    const QList<KvCT::Patch> patches = chart.getPatches(QStringLiteral("Core"));
    EXPECT_EQ(patches.last().location().row(), (count - 1) / columns);
    EXPECT_EQ(patches.last().location().column(), (count - 1) % columns);
  }
}

TEST_F(TabDelimitedFileDialogTest, CarriageReturnFileIsConvertedOnce) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  TabDelimitedInfo info;
  TabDelimitedFileDialog dialog(&chart, &info);
  const QString path = write(tabDelimitedLines(5, false, "\r"), QStringLiteral("cr.txt"));
  // The converted copy has this name in the reader's private folder.
  const QString copy = CGATSFile::copyWithUnixLineEnds(path);
  ASSERT_FALSE(copy.isEmpty());
  ASSERT_TRUE(QFile::remove(copy));
  EXPECT_EQ(dialog.readTabDelimitedData(path, &chart, false), 0);
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core")).size(), 5);
  EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(TabDelimitedFileDialogTest, RefusalsKeepThePatchesReadBefore) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  TabDelimitedInfo info;
  TabDelimitedFileDialog dialog(&chart, &info);
  EXPECT_EQ(dialog.readTabDelimitedData(dir_.filePath(QStringLiteral("absent.txt")), &chart, false), 2);
  EXPECT_EQ(dialog.readTabDelimitedData(write("1 2 3 4 5\n"), &chart, false), 2);
  EXPECT_EQ(dialog.readTabDelimitedData(write(tabDelimitedLines(3, false) + "\n" + tabDelimitedLines(2, false)), &chart,
                                        false),
            2);
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core")).size(), 3);
  // Items that are no numbers read as 0.
  ASSERT_EQ(dialog.readTabDelimitedData(write("x 20 30 40\n"), &chart, false), 0);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(chart.getPatches(QStringLiteral("Core")).first().targetColor(target));
  EXPECT_EQ(target->coordinates().at(0), 0.0);
}

TEST_F(TabDelimitedFileDialogTest, AsksForTheConditionWhenTold) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  TabDelimitedInfo info;
  TabDelimitedFileDialog dialog(&chart, &info);
  QTimer::singleShot(0, [] {
    if (auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget())) asked->accept();
  });
  ASSERT_EQ(dialog.readTabDelimitedData(write(tabDelimitedLines(2, true)), &chart, true), 0);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 0);
}

}  // namespace
