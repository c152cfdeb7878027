/*
 * Log writers in Utilities are run against real files, and the whole text of each file is
 * compared, so separators, line ends and rounding all count. Patches and measured colours come
 * from the patchdata builders. Where the header depends on the workflow, its type is set before
 * the write. Tests that expect a file first create the Logger folder, since the writers do nothing
 * without it. The first test therefore needs a log folder in which no Logger folder has been made
 * yet.
 */
#include "core/FolderUtils.h"
#include "settings/tests/PatchDataSupport.h"
#include "TestSupport.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {
QString loggerFolder() { return FolderUtils::instance()->logFolder() + QStringLiteral("Logger/"); }

// ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
void makeLoggerFolder() { ASSERT_TRUE(QDir().mkpath(loggerFolder())); }

// A spectrum whose cells show the number format: 36 values, the first three
// chosen, the rest 0.5.
std::vector<double> formatSpectrum() {
  std::vector<double> s(36, 0.5);
  // Twelve decimals show the rounding to six significant digits, 0.000123457, while 1e-05 below
  // shows the switch to exponent form.
  s[0] = 0.000123456789;
  s[1] = 0.1;
  s[2] = 1e-05;
  return s;
}

// The cells expected for formatSpectrum(). A comma follows the last value too, so a log line ends
// in a comma before its line break.
QByteArray spectrumCells() {
  QByteArray cells = "0.000123457,0.1,1e-05,";
  // Starts at 3 because the first three cells are written out above; 33 more make 36.
  for (int i = 3; i < 36; ++i)
    cells += "0.5,";
  return cells;
}

// Six significant digits turn 95.1234567 into 95.1235. 1234567 has seven digits before the point,
// so it becomes 1.23457e+06.
const double kLab[] = {95.1234567, -0.5, 1234567};
const QByteArray kLabCells = "95.1235,-0.5,1.23457e+06,";
} // namespace

TEST(MeasurementLog, NothingWrittenWithoutTheLoggerFolder) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // The name goes in as a bare file name and comes back as the full path, even when no file is
  // written.
  QString name = QStringLiteral("BacklightReflectiveSpot.csv");
  Utilities::writeMeasurementLog({patchdata::cmykPatch(0, 0, 0, 100)}, name, true);
  EXPECT_EQ(name, loggerFolder() + QStringLiteral("BacklightReflectiveSpot.csv"));
  EXPECT_FALSE(QFile::exists(name));
  EXPECT_FALSE(QDir(loggerFolder()).exists());
  // The other two writers must not create the folder either.
  Utilities::writeLightBoxLog({0.1}, {patchdata::measuredColor(formatSpectrum(), kLab)});
  Utilities::writeRowLog(QStringLiteral("Scan"), 1, {});
  EXPECT_FALSE(QDir(loggerFolder()).exists());
}

TEST(MeasurementLog, CmykTargetsWithSpectra) {
  makeLoggerFolder();
  // The user's locale writes decimal commas; the log does not.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // Four patches that differ in what they carry: a target with a spectrum, a target with L*a*b*
  // alone, nothing at all, and a target without a measurement.
  QList<KvCT::Patch> patches;
  patches << patchdata::cmykPatch(0, 0, 0, 100);
  patchdata::addMeasurement(patches.last(), formatSpectrum());
  patches << patchdata::cmykPatch(12.3456789, 50, 0.5, 0);
  const double lab[] = {50, 0, 0};
  patchdata::addMeasurement(patches.last(), {}, lab);  // no spectral part
  patches << KvCT::Patch();                             // no target: no line
  patches << patchdata::cmykPatch(1, 2, 3, 4);          // nothing measured
  QString name = QStringLiteral("Cmyk.csv");
  Utilities::writeMeasurementLog(patches, name, true);
  // Each target value has its own comma. A measurement adds one more, even when it has no
  // spectrum, which is why the second line ends in two commas and the last in one.
  EXPECT_EQ(vdt::test::readFile(name), "C,M,Y,K,Spectrals\n"
                                       "0,0,0,100,," + spectrumCells() + "\n"
                                       "12.3457,50,0.5,0,,\n"
                                       "1,2,3,4,\n");
  // Without spectra only the targets; a second write replaces the first.
  const QString path = name;
  // The first call replaced the name with the full path, so the bare name is set again.
  name = QStringLiteral("Cmyk.csv");
  Utilities::writeMeasurementLog(patches, name, false);
  EXPECT_EQ(name, path);
  EXPECT_EQ(vdt::test::readFile(name), "C,M,Y,K,Spectrals\n0,0,0,100,\n12.3457,50,0.5,0,\n1,2,3,4,\n");
  // The default locale belongs to the whole process, so it is put back for tests that run later.
  QLocale::setDefault(QLocale::c());
}

TEST(MeasurementLog, RgbHeaderForOtherCharts) {
  makeLoggerFolder();
  // The same workflow kind with 0 instead of 1 gives the RGB header.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
  QString name = QStringLiteral("Rgb.csv");
  Utilities::writeMeasurementLog({patchdata::rgbPatch(255, 128, 0.25)}, name, false);
  EXPECT_EQ(vdt::test::readFile(name), "R,G,B,Spectrals\n255,128,0.25,\n");
}

TEST(MeasurementLog, SingleMeasurement) {
  makeLoggerFolder();
  Utilities::writeSingleMeasurementLog(QStringLiteral("Ambient"), patchdata::measuredColor(formatSpectrum(), kLab));
  // Row and position stay empty here, which gives the two leading commas. The writer adds the
  // folder and the .csv ending to the name itself.
  EXPECT_EQ(vdt::test::readFile(loggerFolder() + QStringLiteral("Ambient.csv")),
            "row,position,L,a,b,spectrals\n,," + kLabCells + spectrumCells() + "\n");
  // A value without its L*a*b* part leaves its cells out.
  Utilities::writeSingleMeasurementLog(QStringLiteral("Ambient"), patchdata::measuredColor(formatSpectrum()));
  // The spectrum was passed but is missing from the line as well: without L*a*b* no measured cells
  // are written. The file holds one line, so the second write replaced the first.
  EXPECT_EQ(vdt::test::readFile(loggerFolder() + QStringLiteral("Ambient.csv")), "row,position,L,a,b,spectrals\n,,\n");
}

TEST(MeasurementLog, LightBoxPositions) {
  makeLoggerFolder();
  const QString path = loggerFolder() + QStringLiteral("LightBoxMeasurementsWithPositions.csv");
  const std::vector<KvCT::MeasuredColor> four(4, patchdata::measuredColor(formatSpectrum(), kLab));
  // Three positions for four measurements cannot be paired, so the header is written alone.
  Utilities::writeLightBoxLog({0.0, 0.02, 0.04}, four);
  EXPECT_EQ(vdt::test::readFile(path), "row,position,L,a,b,spectrals\n");
  // Positions go in as metres and come out as millimetres, 0.0205 as 20.5. Rows count from 1.
  Utilities::writeLightBoxLog({0.0, 0.0205}, {four[0], four[1]});
  EXPECT_EQ(vdt::test::readFile(path), "row,position,L,a,b,spectrals\n"
                                       "1,0," + kLabCells + spectrumCells() + "\n"
                                       "2,20.5," + kLabCells + spectrumCells() + "\n");
}

TEST(MeasurementLog, RowLogsAppend) {
  makeLoggerFolder();
  const std::vector<KvCT::MeasuredColor> two(2, patchdata::measuredColor(formatSpectrum(), kLab));
  // The row number becomes part of the file name, here Tarvo_Row_3.csv.
  Utilities::writeRowLog(QStringLiteral("Tarvo"), 3, two);
  Utilities::writeRowLog(QStringLiteral("Tarvo"), 3, {two[0]});
  const QByteArray line = kLabCells + spectrumCells() + "\n";
  // Each call adds a block of its own: two line breaks, the header, then lines with an empty first
  // cell. The column count starts again at 1 in the second block.
  EXPECT_EQ(vdt::test::readFile(loggerFolder() + QStringLiteral("Tarvo_Row_3.csv")),
            "\n\n,column,L,a,b,spectrals\n,1," + line + ",2," + line + "\n\n,column,L,a,b,spectrals\n,1," + line);
}
