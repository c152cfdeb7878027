/*
 * Drives the import and export of tab-delimited patch files through a temporary folder, and checks
 * the tables of chart image formats. Import tests write bytes, call readTabDelimitedData and
 * inspect the chart's patches; export tests build a chart with fillChart, write it and compare the
 * text. Where a call may open a modal dialog, a zero timer is queued first, because the call
 * blocks until something closes the dialog. An import returns 0 when it finishes and 2 for the
 * refusals tried here.
 */
#include "widgets/TabDelimitedFileDialog.h"

#include "formats/cgats/CGATSFile.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QCheckBox>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TabDelimitedFileDialogTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the test body be skipped, so no test runs without a usable
  // folder.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Calls without a name overwrite the same tdt.txt, so a path from an earlier call then holds the
  // new bytes. The QFile closes on return, which flushes the data before the reader opens it.
  QString write(const QByteArray& bytes, const QString& name = QStringLiteral("tdt.txt")) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Each test gets its own fixture object and so its own folder, deleted with its contents when
  // the fixture goes.
  QTemporaryDir dir_;
};

// n CMYK lines, each with L*a*b* when withLab.
QByteArray tabDelimitedLines(int n, bool withLab, const char* end = "\n") {
  QByteArray out;
  for (int i = 0; i < n; ++i) {
    // The first ink is the line's index, which keeps the patches distinct. Every item, the last
    // included, is followed by a tab, so the reader has to cope with a tab before the line end.
    out += QByteArray::number(i) + "\t0\t0\t0\t";
    if (withLab) out += "50\t1\t-1\t";
    out += end;
  }
  return out;
}

TEST_F(TabDelimitedFileDialogTest, LayoutByItemCount) {
  // The number of items on a line decides its layout: 4 inks alone, 4 + 3 = 7 with L*a*b*, 4 + 36
  // = 40 with a spectrum, and 4 + 3 + 36 = 43 with both.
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
    const QList<KvCT::Patch> patches = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
    ASSERT_EQ(patches.size(), 2);
    // Ink alone must leave a patch unmeasured; either kind of reading makes it measured.
    EXPECT_EQ(patches.at(0).measuredColorCount() > 0, c.lab || c.spectrum);
  }
}

TEST_F(TabDelimitedFileDialogTest, PatchesLaidOutOnOnePageInRows) {
  // Ten patches do not fill their grid: with 4 columns they need 3 rows, and the last one, index
  // 9, lies at row 9 / 4 = 2, column 9 % 4 = 1, both counted from 0.
  for (const auto& [count, rows, columns] : {std::tuple{16, 4, 4}, std::tuple{10, 3, 4}}) {
    TestChartInfo chart;
    chart.colorSpace = 1;
    TabDelimitedInfo info;
    TabDelimitedFileDialog dialog(&chart, &info);
    ASSERT_EQ(dialog.readTabDelimitedData(write(tabDelimitedLines(count, true)), &chart, false), 0);
    EXPECT_EQ(chart.getNumberPatchRows(), rows);
    EXPECT_EQ(chart.getNumberPatchColumns(), columns);
    EXPECT_EQ(chart.getNumberPatchPages(), 1);
    const QList<KvCT::Patch> patches = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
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
  // The call above was needed to learn the copy's path, but it also made the file. It is removed
  // so that a copy found after the import could come from the import alone.
  ASSERT_TRUE(QFile::remove(copy));
  EXPECT_EQ(dialog.readTabDelimitedData(path, &chart, false), 0);
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 5);
  // The import must clear away its converted copy once the lines are read.
  EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(TabDelimitedFileDialogTest, RefusalsKeepThePatchesReadBefore) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  TabDelimitedInfo info;
  TabDelimitedFileDialog dialog(&chart, &info);
  EXPECT_EQ(dialog.readTabDelimitedData(dir_.filePath(QStringLiteral("absent.txt")), &chart, false), 2);
  // Five items match none of the 4, 7, 40 or 43 item layouts.
  EXPECT_EQ(dialog.readTabDelimitedData(write("1 2 3 4 5\n"), &chart, false), 2);
  // The added line feed makes a blank line after three good ones. The import stops there with 2,
  // yet the three patches already read stay in the chart and the two after the gap are not
  // reached.
  EXPECT_EQ(dialog.readTabDelimitedData(write(tabDelimitedLines(3, false) + "\n" + tabDelimitedLines(2, false)), &chart,
                                        false),
            2);
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 3);
  // Items that are no numbers read as 0.
  ASSERT_EQ(dialog.readTabDelimitedData(write("x 20 30 40\n"), &chart, false), 0);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).first().targetColor(target));
  EXPECT_EQ(target->coordinates().at(0), 0.0);
}

TEST_F(TabDelimitedFileDialogTest, AsksForTheConditionWhenTold) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  TabDelimitedInfo info;
  TabDelimitedFileDialog dialog(&chart, &info);
  // Queued before the read, since the read blocks inside the condition dialog. Accepting it
  // untouched leaves its starting choice, condition 0.
  QTimer::singleShot(0, [] {
    if (auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget())) asked->accept();
  });
  ASSERT_EQ(dialog.readTabDelimitedData(write(tabDelimitedLines(2, true)), &chart, true), 0);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 0);
}

}  // namespace

namespace {

TEST(ChartImageFormats, FiltersByColorSpace) {
  const QMap<int, QString> filters = TabDelimitedInfo::chartImageFilterMap();
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0], QStringLiteral("TIFF Files (*.tif)"));
  EXPECT_EQ(filters[1], QStringLiteral("Adobe PDF Files (*.pdf)"));
  EXPECT_EQ(filters[2], QStringLiteral("EPS Files (*.eps)"));
  // The lists are compared in order, so the first filter matters as well as the set: colour spaces
  // 0 and 1 start with TIFF and include PDF, 2, 3 and 5 put EPS before TIFF, and 6 and the unknown
  // -1 leave EPS alone.
  const struct {
    int colorSpace;
    QStringList expected;
  } cases[] = {{0, {filters[0], filters[1], filters[2]}},
               {1, {filters[0], filters[1], filters[2]}},
               {2, {filters[2], filters[0]}},
               {3, {filters[2], filters[0]}},
               {5, {filters[2], filters[0]}},
               {6, {filters[2]}},
               {-1, {filters[2]}}};
  for (const auto& c : cases) EXPECT_EQ(TabDelimitedInfo::getChartImageFilters(c.colorSpace), c.expected) << c.colorSpace;
}

TEST(ChartImageFormats, SuffixAndEngineCodes) {
  // The suffix match is case-sensitive: a.eps gives 2, but a.EPS falls back to 0, the TIFF code,
  // as do an unknown suffix and a missing one.
  const struct {
    const char* name;
    int format;
  } names[] = {{"a.tif", 0}, {"a.pdf", 1}, {"a.eps", 2}, {"a.EPS", 0}, {"a.Pdf", 0}, {"a.png", 0}, {"a", 0}};
  for (const auto& c : names) EXPECT_EQ(TabDelimitedInfo::chartImageFormatForFileName(c.name), c.format) << c.name;
  EXPECT_EQ(TabDelimitedInfo::chartImageExtensions.value(1), QStringLiteral("pdf"));
  // Codes 0 to 2 map to themselves in both directions; anything outside that range becomes -1.
  for (const auto& [code, engine] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-2, -1}, {-1, -1}}) {
    EXPECT_EQ(TabDelimitedInfo::toEngineImageFormat(code), engine) << code;
    EXPECT_EQ(TabDelimitedInfo::fromEngineImageFormat(code), engine) << code;
  }
}

// A CMYK chart of count patches, each with L*a*b* and a 36-value spectrum
// under M1.
void fillChart(TestChartInfo& chart, int count, bool withLab, bool withSpectrum) {
  chart.colorSpace = 1;
  // Must match the illumination mode the readings below are stored under, so that the chart's
  // selected condition has data.
  chart.setSelectedMeasurementCondition(1);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    // The values are picked to show rounding on export: 0.126 becomes 0.13 at two decimals, and
    // below, 50.004 becomes 50.00 and a spectral 0.00004 becomes 0.0000 at four.
    KvCT::ColorValue* ink = KvCT::deviceColorValueForChannels({double(i) + 0.126, 20, 30.5, 100});
    patch.setTargetColor(ink);
    // The ink is freed right after it is set, so the patch must not depend on this pointer. The
    // measured colours below are handed over without being freed here.
    delete ink;
    if (withLab)
      patch.addMeasuredColor(eIlluminationMode(1), new KvCT::LabColorValue(50.004 + i, -1.5, 2.25, KvCT::KvIlluminantType(1),
                                                                          KvCT::KvObserverType(0)));
    if (withSpectrum) {
      std::vector<double> values;
      for (int k = 0; k < 36; ++k) values.push_back(0.01 * k + 0.00004);
      patch.addMeasuredColor(eIlluminationMode(1), new KvCT::SpectralColorValue(values, kCalibrationStandardKvGA));
    }
    patches.append(patch);
  }
  chart.setCorePatches(patches);
}

TEST_F(TabDelimitedFileDialogTest, WriterFormatsLocaleFreeAndRoundTrips) {
  const QLocale saved;
  // German writes a decimal comma, so a writer that followed the default locale would give 1,13
  // and fail the pattern below.
  QLocale::setDefault(QLocale(QLocale::German));
  TestChartInfo chart;
  fillChart(chart, 3, true, true);
  TabDelimitedInfo info;
  info.colorSpaceIndex = 1;
  TabDelimitedFileDialog dialog(&chart, &info);
  // With both readings present the writer has something to ask, and accepting keeps L*a*b* and
  // spectrum switched on.
  QTimer::singleShot(0, [] {
    if (auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget())) asked->accept();
  });
  const QString path = dir_.filePath(QStringLiteral("out.txt"));
  ASSERT_TRUE(dialog.writeTabDelimitedFile(path));
  QLocale::setDefault(saved);
  EXPECT_TRUE(dialog.options().writeLab);
  EXPECT_TRUE(dialog.options().writeSpectrum);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  // Three lines, each ended by a line feed, split into four parts with an empty last one.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines.at(3).isEmpty());
  // Ink and L*a*b* 8 wide with two decimals, spectra 10 wide with four.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^    1.13\t   20.00\t   30.50\t  100.00\t([ \\d-]{5}\\.\\d\\d\t){3}"
                                                "    0.0000\t    0.0100\t"))
                  .match(QString::fromLatin1(lines.at(1)))
                  .hasMatch())
      << lines.at(1).constData();
  // The last of the 36 values is 0.01 * 35 + 0.00004 = 0.35004, written as 0.3500.
  EXPECT_TRUE(lines.at(1).endsWith("    0.3500\t"));
  // One tab follows each value, so the count is 43 and not 42.
  EXPECT_EQ(lines.at(1).count('\t'), 4 + 3 + 36);

  TestChartInfo back;
  back.colorSpace = 1;
  TabDelimitedFileDialog reader(&back, &info);
  // The trailing line feed leaves no blank line to stop the import.
  ASSERT_EQ(reader.readTabDelimitedData(path, &back, false), 0);
  ASSERT_EQ(back.getCorePatches().size(), 3);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(back.getCorePatches().at(2).targetColor(target));
  // The file carries two decimals, so 2.126 comes back as 2.13: the round trip keeps the written
  // value, not the original one.
  EXPECT_DOUBLE_EQ(target->coordinates().at(0), 2.13);
}

TEST_F(TabDelimitedFileDialogTest, WriterAsksOnlyWhenThereIsAChoice) {
  TestChartInfo chart;
  // Without L*a*b* and spectra the inks are all there is to write, which leaves nothing to choose.
  fillChart(chart, 2, false, false);
  TabDelimitedInfo info;
  info.colorSpaceIndex = 1;
  TabDelimitedFileDialog dialog(&chart, &info);
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      asked = true;
      box->reject();
    }
  });
  const QString path = dir_.filePath(QStringLiteral("ink.txt"));
  ASSERT_TRUE(dialog.writeTabDelimitedFile(path));
  // If no dialog ran an event loop, the timer is still pending. Running it here makes the check
  // below meaningful and lets the lambda use its reference while asked is still alive.
  QCoreApplication::processEvents();
  EXPECT_FALSE(asked);
  EXPECT_FALSE(dialog._LabCheckBox->isEnabled());
  EXPECT_FALSE(dialog._inkColorsCheckBox->isEnabled());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("    0.13\t   20.00\t   30.50\t  100.00\t\n    1.13\t   20.00\t   30.50\t  100.00\t\n"));
}

TEST_F(TabDelimitedFileDialogTest, WriterCancelAndFailures) {
  TestChartInfo chart;
  fillChart(chart, 2, true, false);
  TabDelimitedInfo info;
  info.colorSpaceIndex = 1;
  {
    TabDelimitedFileDialog dialog(&chart, &info);
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
    });
    const QString path = dir_.filePath(QStringLiteral("cancel.txt"));
    // Cancelling counts as success, so a caller cannot tell from the result that no file was
    // written.
    EXPECT_TRUE(dialog.writeTabDelimitedFile(path));
    EXPECT_FALSE(QFile::exists(path));
  }
  {
    // Spectra asked for where there are none: the lines before stay.
    TabDelimitedFileDialog dialog(&chart, &info);
    // setChecked signals a change and stays silent when the state is the same. Going through false
    // makes sure that the switch to true is a real change, whatever the box started with.
    dialog._spectrumCheckBox->setChecked(false);
    dialog._spectrumCheckBox->setChecked(true);
    QString text;
    QTextStream stream(&text);
    EXPECT_FALSE(dialog.writeTabDelimitedData(stream));
    // The very first patch already lacks a spectrum, so there are no earlier lines to keep.
    EXPECT_TRUE(text.isEmpty());
  }
  {
    // A chart without patches is a failure and not an empty export. The file path tried below also
    // lies in a folder that does not exist.
    TestChartInfo empty;
    empty.colorSpace = 1;
    TabDelimitedFileDialog dialog(&empty, &info);
    QString text;
    QTextStream stream(&text);
    EXPECT_FALSE(dialog.writeTabDelimitedData(stream));
    EXPECT_FALSE(dialog.writeTabDelimitedFile(dir_.filePath(QStringLiteral("no/such/folder/x.txt"))));
  }
}

}  // namespace
