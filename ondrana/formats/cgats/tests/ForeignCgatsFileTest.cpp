// CGATS files that other programs write, read through the readers the pages
// use: spectra in SPEC_ fields with their norm, fields the reader does not
// know, reference sheets of targets the program does not list, and sample
// names that are no row letters. The fixtures stand in tests/data.

#include "formats/cgats/CGATSDialogRunner.h"
#include "formats/cgats/CGATSFile.h"
#include "formats/cxf3/tests/SpectralSheets.h"
#include "core/ColorValueHelpers.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Product.h"
#include "core/TestChartInfo.h"
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "workflow/WorkflowModel.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

QString fixture(const char* name) { return QStringLiteral(CGATS_FOREIGN_DATA "/") + QLatin1String(name); }

QByteArray fixtureText(const char* name) {
  QFile file(fixture(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The numbers of a fixture's data line for a sample id, as written.
std::vector<double> dataLine(const QByteArray& text, const QByteArray& sampleId) {
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> parts = line.simplified().split(' ');
    if (parts.size() < 2 || parts.first() != sampleId) continue;
    std::vector<double> numbers;
    for (int i = 1; i < parts.size(); ++i) numbers.push_back(parts.at(i).toDouble());
    return numbers;
  }
  return {};
}

std::vector<double> valuesOf(const KvCT::Patch& patch, KvCT::KvColorSpace space) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!findMeasuredColorValueOfTypes(const_cast<KvCT::Patch*>(&patch), {space}, measured) || !measured->colorValue(space, value)) return {};
  return value->coordinates();
}

// A sheet of the header lines, the data format's fields (parted by blanks)
// and the data lines.
QByteArray sheetOf(const QByteArray& head, const QByteArray& fields, const QList<QByteArray>& rows) {
  QByteArray text = head + "\nNUMBER_OF_FIELDS " + QByteArray::number(int(fields.split(' ').size())) +
                    "\nBEGIN_DATA_FORMAT\n" + fields + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " +
                    QByteArray::number(int(rows.size())) + "\nBEGIN_DATA\n";
  for (const QByteArray& row : rows) text += row + "\n";
  return text + "END_DATA\n";
}

int logCount(const QString& text) {
  QFile file(Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"))->filePath());
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return QString::fromUtf8(file.readAll()).count(text);
}

// The load's questions answered as a user would: M0 for a file that names
// no condition, and KvGA declared for a file that names no calibration
// standard, nothing converted.
struct AnsweringLoads : CGATSDialogRunner {
  int run(QDialog& dialog) override {
    if (auto* declare = qobject_cast<ImportDeclareAndConvertDialog*>(&dialog)) declare->selectDeclared(1);
    return QDialog::Accepted;
  }
};

class ForeignCgats : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
    CGATSDialogRunner::setCurrent(&runner_);
  }
  void TearDown() override { CGATSDialogRunner::setCurrent(nullptr); }
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }
  std::unique_ptr<CGATSFile> reader(const QString& path) {
    CGATSOptionsInfo options;
    return std::unique_ptr<CGATSFile>(CGATSFile::openFile(path, options));
  }
  int loadPatches(const QString& path, QList<KvCT::Patch>& patches, CGATSHeaderInfo* header = nullptr) {
    std::unique_ptr<CGATSFile> file = reader(path);
    CGATSHeaderInfo local;
    return file ? file->loadPatches(path, header ? *header : local, patches,
                                    &SelectMeasurementConditionDialog::askForCgatsLoad)
                : -1;
  }
  int loadChart(const QString& path, TestChartInfo& chart, std::unique_ptr<CGATSFile>& file) {
    file = reader(path);
    CGATSHeaderInfo header;
    return file ? file->load(path, chart, header, WorkflowModel::session(),
                             &SelectMeasurementConditionDialog::askForCgatsLoad)
                : -1;
  }

  AnsweringLoads runner_;
  QTemporaryDir dir_;
};

}  // namespace

// Paper and three tints in SPEC_380 ... SPEC_730, in percent with the norm
// 100: every band is read as a fraction at its own wavelength, beside the
// device values and L*a*b* of the same line.
TEST_F(ForeignCgats, SpectraOfSpecFieldsAreReadAsFractionsAtTheirWavelengths) {
  const QByteArray text = fixtureText("spectral-tints.ti3");
  QList<KvCT::Patch> patches;
  CGATSHeaderInfo header;
  ASSERT_EQ(loadPatches(fixture("spectral-tints.ti3"), patches, &header), 0);
  EXPECT_TRUE(header.hasSpectral);
  EXPECT_TRUE(header.hasFullSpectralRange);
  ASSERT_EQ(patches.size(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const std::vector<double> line = dataLine(text, QByteArray::number(i + 1));
    ASSERT_EQ(line.size(), 43u);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches.at(i).targetColor(target));
    EXPECT_EQ(target->coordinates(), std::vector<double>(line.begin(), line.begin() + 4));
    EXPECT_EQ(valuesOf(patches.at(i), KvCT::KvCS_Lab), std::vector<double>(line.begin() + 4, line.begin() + 7));
    const std::vector<double> spectrum = valuesOf(patches.at(i), KvCT::KvCS_Spectral);
    ASSERT_EQ(spectrum.size(), 36u);
    for (int band = 0; band < 36; ++band)
      EXPECT_NEAR(spectrum[size_t(band)], line[size_t(7 + band)] / 100, 1e-12) << 380 + 10 * band << " nm";
  }
  // Spot checks against the file: the paper at 380 and 550 nm, the cyan
  // tint at 680 nm.
  EXPECT_NEAR(valuesOf(patches.at(0), KvCT::KvCS_Spectral).at(0), 0.45, 1e-12);
  EXPECT_NEAR(valuesOf(patches.at(0), KvCT::KvCS_Spectral).at(17), 0.879, 1e-12);
  EXPECT_NEAR(valuesOf(patches.at(1), KvCT::KvCS_Spectral).at(30), 0.343, 1e-12);
}

// The norm decides the scale where the file gives one. Without one, the
// reader keeps to its rule for every CGATS spectrum: fractions, unless a
// value above 2 shows the file to be in percent; values just above 1 (a
// fluorescent paper) stay fractions. A norm that is no positive number
// refuses the file.
TEST_F(ForeignCgats, TheSpectralNormDecidesTheScale) {
  // One patch: 36 bands, all at the level given, 430 nm at its own value.
  const auto spectralFile = [](const QByteArray& sheet, const QByteArray& normLine, double level, double at430) {
    QByteArray text = sheet + "\n" + normLine + "\nNUMBER_OF_FIELDS 37\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int nm = 380; nm <= 730; nm += 10) text += " SPEC_" + QByteArray::number(nm);
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1";
    for (int nm = 380; nm <= 730; nm += 10) text += " " + QByteArray::number(nm == 430 ? at430 : level);
    return text + "\nEND_DATA\n";
  };
  struct Case {
    const char* name;
    QByteArray sheet;  // the first line: the sheet type
    QByteArray norm;   // the SPECTRAL_NORM line, or empty for none
    double level, at430;
    int result;
    double readLevel, read430;
    const char* logged;  // the scale the log names, for a file that gives none
  };
  const Case cases[] = {
      {"norm 100", "CTI3", "SPECTRAL_NORM \"100.000000\"", 87.5, 94.2, 0, 0.875, 0.942, nullptr},
      {"norm 1, a fluorescent paper above 1", "CTI3", "SPECTRAL_NORM \"1.0\"", 0.875, 1.06, 0, 0.875, 1.06, nullptr},
      {"norm 50, unquoted", "CTI3", "SPECTRAL_NORM 50", 43.75, 47.1, 0, 0.875, 0.942, nullptr},
      {"no norm, percent", "CGATS.17", "", 87.5, 94.2, 0, 0.875, 0.942, "in percent (0 to 100)"},
      {"no norm, a fluorescent paper above 1", "CGATS.17", "", 0.875, 1.06, 0, 0.875, 1.06, "as fractions (0 to 1)"},
      // A measurement sheet of that type is in percent, however dark.
      {"no norm, a dark chart of a sheet in percent", "CTI3", "", 1.5, 1.9, 0, 0.015, 0.019, nullptr},
      {"no norm, a sheet in percent", "CTI3", "", 87.5, 94.2, 0, 0.875, 0.942, nullptr},
      {"norm 0", "CTI3", "SPECTRAL_NORM \"0\"", 87.5, 94.2, 2, 0, 0, nullptr},
      {"norm that is no number", "CTI3", "SPECTRAL_NORM \"percent\"", 87.5, 94.2, 2, 0, 0, nullptr},
  };
  const QString guessed = QStringLiteral("gives no SPECTRAL_NORM; its spectral values were read ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = logCount(guessed);
    const int beforeThis = c.logged ? logCount(guessed + QLatin1String(c.logged)) : 0;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(loadPatches(write(QStringLiteral("norm.txt"), spectralFile(c.sheet, c.norm, c.level, c.at430)), patches),
              c.result);
    EXPECT_EQ(logCount(guessed) - before, c.logged ? 1 : 0);
    if (c.logged) EXPECT_EQ(logCount(guessed + QLatin1String(c.logged)) - beforeThis, 1);
    if (c.result != 0) {
      EXPECT_TRUE(patches.isEmpty());
      continue;
    }
    ASSERT_EQ(patches.size(), 1);
    const std::vector<double> spectrum = valuesOf(patches.at(0), KvCT::KvCS_Spectral);
    ASSERT_EQ(spectrum.size(), 36u);
    EXPECT_NEAR(spectrum[0], c.readLevel, 1e-12);
    EXPECT_NEAR(spectrum[5], c.read430, 1e-12);
    EXPECT_NEAR(spectrum[35], c.readLevel, 1e-12);
  }
}

// A field the reader does not know is skipped, named once in the log
// however many lines the file has, as long as the fields it reads are all
// there; the header's count stays that of its own format.
TEST_F(ForeignCgats, AFieldTheReaderDoesNotKnowIsSkippedAndLoggedOnce) {
  QByteArray text = fixtureText("spectral-tints.ti3");
  text.replace("NUMBER_OF_FIELDS 44", "NUMBER_OF_FIELDS 45");
  text.replace("LAB_B SPEC_380", "LAB_B MEAN_DEVIATION SPEC_380");
  for (const char* lab : {"-4.83 ", "-27.65 ", "-7.15 ", "44.96 "})
    text.replace(QByteArray(lab), QByteArray(lab) + "0.25 ");
  const QString path = write(QStringLiteral("extra-field.txt"), text);
  const int before = logCount(QStringLiteral("MEAN_DEVIATION"));
  QList<KvCT::Patch> patches;
  ASSERT_EQ(loadPatches(path, patches), 0);
  ASSERT_EQ(patches.size(), 4);
  EXPECT_EQ(valuesOf(patches.at(2), KvCT::KvCS_Lab), (std::vector<double>{70.40, 30.72, -7.15}));
  EXPECT_NEAR(valuesOf(patches.at(2), KvCT::KvCS_Spectral).at(0), 0.32, 1e-12);
  EXPECT_EQ(logCount(QStringLiteral("MEAN_DEVIATION")), before + 1);

  // A count that is neither the format's nor what the reader reads still
  // refuses the file.
  text.replace("NUMBER_OF_FIELDS 45", "NUMBER_OF_FIELDS 46");
  patches.clear();
  EXPECT_EQ(loadPatches(write(QStringLiteral("bad-count.txt"), text), patches), 2);
  EXPECT_TRUE(patches.isEmpty());
}

// A 24-patch reference sheet (SAMPLE_ID and L*a*b*) of a target the program
// does not list is read by its fields and its sample names; the reader
// still names the target, so that a page that cannot use it says why.
TEST_F(ForeignCgats, AReferenceSheetOfAnUnlistedTargetIsReadByItsFieldsAndNames) {
  const QByteArray text = fixtureText("checker24-reference.txt");
  std::unique_ptr<CGATSFile> file = reader(fixture("checker24-reference.txt"));
  ASSERT_TRUE(file);
  QList<KvCT::Patch> patches;
  ASSERT_EQ(file->loadReference(fixture("checker24-reference.txt"), patches), 0);
  EXPECT_EQ(file->targetKind(), -1);
  EXPECT_EQ(file->unknownTargetType(), QStringLiteral("Pocket checker 24, batch 2611"));
  ASSERT_EQ(patches.size(), 24);
  for (int i = 0; i < 24; ++i) {
    const QString name = QString(QChar('A' + i / 6)) + QString::number(i % 6 + 1);
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(patches.at(i).location().sampleName(), name);
    EXPECT_EQ(valuesOf(patches.at(i), KvCT::KvCS_Lab), dataLine(text, name.toLatin1()));
  }

  // Laid out as a chart, the names give four rows of six.
  TestChartInfo chart;
  ASSERT_EQ(loadChart(fixture("checker24-reference.txt"), chart, file), 0);
  EXPECT_EQ(chart.getNumberPatchRows(), 4);
  EXPECT_EQ(chart.getNumberPatchColumns(), 6);
  const QList<KvCT::Patch> laid = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(laid.size(), 24);
  EXPECT_EQ(laid.at(23).location().sampleName(), QStringLiteral("D6"));
  EXPECT_EQ(laid.at(23).location().row(), 4);
  EXPECT_EQ(laid.at(23).location().column(), 6);
  EXPECT_EQ(laid.at(7).location().row(), 2);
  EXPECT_EQ(laid.at(7).location().column(), 2);
  EXPECT_EQ(valuesOf(laid.at(7), KvCT::KvCS_Lab), dataLine(text, "B2"));
}

// A sheet of XYZ alone, as such references come too: each patch also holds
// its L*a*b* (D50, 2 degrees), so that the pages that judge by L*a*b* can use
// it.
TEST_F(ForeignCgats, AnXyzReferenceSheetGainsItsLab) {
  const QByteArray text =
      "IT8.7/2\nDESCRIPTOR\t\"Grey card 2\"\nNUMBER_OF_FIELDS\t4\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tXYZ_X\tXYZ_Y\tXYZ_Z\n"
      "END_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\nA1\t96.42\t100.00\t82.49\nA2\t17.76\t18.42\t15.19\nEND_DATA\n";
  const QString path = write(QStringLiteral("xyz.txt"), text);
  std::unique_ptr<CGATSFile> file = reader(path);
  ASSERT_TRUE(file);
  QList<KvCT::Patch> patches;
  ASSERT_EQ(file->loadReference(path, patches), 0);
  ASSERT_EQ(patches.size(), 2);
  const std::vector<double> white = valuesOf(patches.at(0), KvCT::KvCS_Lab);
  ASSERT_EQ(white.size(), 3u);
  EXPECT_NEAR(white[0], 100, 0.05);
  EXPECT_NEAR(white[1], 0, 0.05);
  EXPECT_NEAR(white[2], 0, 0.05);
  const std::vector<double> grey = valuesOf(patches.at(1), KvCT::KvCS_Lab);
  ASSERT_EQ(grey.size(), 3u);
  EXPECT_NEAR(grey[0], 50, 0.05);
  EXPECT_NEAR(valuesOf(patches.at(1), KvCT::KvCS_XYZ).at(1), 0.1842, 1e-12);
}

// Names such as SAT1, WBP1 and NEU8 are no row letters: the 50 patches of a
// passport-style reference are laid out in file order and keep their names,
// instead of 15,616 rows of 8 columns. Names of the row-and-column form
// across the file still give the layout, and a SAMPLE_LOC field beside the
// names gives it where present.
TEST_F(ForeignCgats, NamesThatAreNoRowLettersKeepTheFileOrder) {
  const QByteArray text = fixtureText("passport50-reference.txt");
  TestChartInfo chart;
  std::unique_ptr<CGATSFile> file;
  ASSERT_EQ(loadChart(fixture("passport50-reference.txt"), chart, file), 0);
  EXPECT_EQ(chart.getNumberPatchRows(), 8);
  EXPECT_EQ(chart.getNumberPatchColumns(), 8);
  EXPECT_EQ(chart.getNumberPatchPages(), 1);
  const QList<KvCT::Patch> patches = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(patches.size(), 50);
  for (int i = 0; i < 50; ++i) {
    const KvCT::PatchLocation& location = patches.at(i).location();
    SCOPED_TRACE(location.sampleName().toStdString());
    EXPECT_EQ(location.sampleId(), i + 1);
    EXPECT_EQ(location.row(), i % 8 + 1);
    EXPECT_EQ(location.column(), i / 8 + 1);
    EXPECT_EQ(location.page(), 1);
    const std::vector<double> line = dataLine(text, QByteArray::number(i + 1));
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(valuesOf(patches.at(i), KvCT::KvCS_Lab), std::vector<double>(line.begin() + 1, line.end()));
  }
  EXPECT_EQ(patches.at(31).location().sampleName(), QStringLiteral("NEU8"));
  EXPECT_EQ(patches.at(32).location().sampleName(), QStringLiteral("SAT1"));
  EXPECT_EQ(patches.at(48).location().sampleName(), QStringLiteral("WBP1"));

  // Words before a number are no row letters either, however long.
  const QByteArray words =
      "CGATS.17\nNUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS\t3\nBEGIN_DATA\n1\tPaperwhite1\t95\t0\t-2\n2\tHighlightsAndShadows2\t50\t0\t0\n"
      "3\tBlack3\t10\t0\t0\nEND_DATA\n";
  TestChartInfo worded;
  ASSERT_EQ(loadChart(write(QStringLiteral("words.txt"), words), worded, file), 0);
  const QList<KvCT::Patch> named = worded.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(named.size(), 3);
  EXPECT_EQ(named.at(1).location().sampleName(), QStringLiteral("HighlightsAndShadows2"));
  EXPECT_EQ(named.at(1).location().row(), 2);
  EXPECT_EQ(named.at(1).location().column(), 1);

  // The same patches with a SAMPLE_LOC of five rows of ten: laid out by it,
  // the names kept.
  QByteArray located = text;
  located.replace("NUMBER_OF_FIELDS\t5", "NUMBER_OF_FIELDS\t6");
  located.replace("SAMPLE_NAME\tLAB_L", "SAMPLE_NAME\tSAMPLE_LOC\tLAB_L");
  QList<QByteArray> lines = located.split('\n');
  for (QByteArray& line : lines) {
    QList<QByteArray> parts = line.split('\t');
    bool isData = false;
    const int id = parts.first().toInt(&isData);
    if (!isData || parts.size() != 5) continue;
    parts.insert(2, QByteArray(1, char('A' + (id - 1) / 10)) + QByteArray::number((id - 1) % 10 + 1));
    line = parts.join('\t');
  }
  TestChartInfo byLocation;
  ASSERT_EQ(loadChart(write(QStringLiteral("located.txt"), lines.join('\n')), byLocation, file), 0);
  EXPECT_EQ(byLocation.getNumberPatchRows(), 5);
  EXPECT_EQ(byLocation.getNumberPatchColumns(), 10);
  const QList<KvCT::Patch> placed = byLocation.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(placed.size(), 50);
  EXPECT_EQ(placed.at(32).location().sampleName(), QStringLiteral("SAT1"));
  EXPECT_EQ(placed.at(32).location().row(), 4);
  EXPECT_EQ(placed.at(32).location().column(), 3);
}

// The field names of a data format may stand on several lines; every one
// of them is read, wherever it stands.
TEST_F(ForeignCgats, ADataFormatOverSeveralLinesReadsEveryField) {
  const QByteArray text =
      "CGATS.17\nORIGINATOR \"Tester\"\nNUMBER_OF_FIELDS 9\nBEGIN_DATA_FORMAT\n"
      "SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS 3\nBEGIN_DATA\n"
      "1 A1 0 0 0 0 95.5 0.5 -2\n2 A2 100 0 0 0 55 -37 -50\n3 A3 0 100 0 0 48 74 -3\nEND_DATA\n";
  const QString path = write(QStringLiteral("two-lines.txt"), text);
  const int skipped = logCount(QStringLiteral("CGATS fields this program does not read, skipped: LAB_L"));
  QList<KvCT::Patch> patches;
  CGATSHeaderInfo header;
  ASSERT_EQ(loadPatches(path, patches, &header), 0);
  EXPECT_TRUE(header.hasLab);
  EXPECT_TRUE(header.hasDeviceValues);
  const std::vector<double> labs[] = {{95.5, 0.5, -2}, {55, -37, -50}, {48, 74, -3}};
  ASSERT_EQ(patches.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(valuesOf(patches.at(i), KvCT::KvCS_Lab), labs[i]);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches.at(i).targetColor(target));
    EXPECT_EQ(target->coordinates().size(), 4u);
  }
  EXPECT_EQ(logCount(QStringLiteral("CGATS fields this program does not read, skipped: LAB_L")), skipped);
  // The chart the pages load holds the measurements too.
  TestChartInfo chart;
  std::unique_ptr<CGATSFile> file;
  ASSERT_EQ(loadChart(path, chart, file), 0);
  ASSERT_EQ(chart.getCorePatches().size(), 3);
  EXPECT_EQ(chart.getCorePatches().at(2).measuredColorCount(), 1);
}

// Spectra at 20 nm from 380 to 780 nm beside CMYK and L*a*b*: read, and
// brought onto 380 to 730 nm by 10 nm by linear interpolation. Bands that
// form no even grid over 400 to 700 nm leave the spectra out, said in the
// log, and the rest of each line read.
TEST_F(ForeignCgats, SpectraOnAnotherGridAreInterpolatedOrLeftOut) {
  // A spectrum that rises by 1 % per 10 nm from 10 % at 380 nm.
  const auto percentAt = [](int nm) { return 10 + (nm - 380) / 10.0; };
  const auto sheet = [&](const std::vector<int>& bands) {
    QByteArray text = "CTI3\nNUMBER_OF_FIELDS " + QByteArray::number(8 + int(bands.size())) +
                      "\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B";
    for (int nm : bands) text += " SPEC_" + QByteArray::number(nm);
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n";
    for (int id = 1; id <= 2; ++id) {
      text += QByteArray::number(id) + " " + QByteArray::number(id * 10) + " 20 30 40 50.5 1.5 -2.5";
      for (int nm : bands) text += " " + QByteArray::number(percentAt(nm) * id);
      text += "\n";
    }
    return text + "END_DATA\n";
  };
  std::vector<int> twenty, uneven, five;
  for (int nm = 380; nm <= 780; nm += 20) twenty.push_back(nm);
  for (int nm : {380, 400, 450, 500, 600, 700, 780}) uneven.push_back(nm);
  // Every band of 400 to 700 nm among others: its bands at 390 and 710 to
  // 730 nm are read too, not only those of 400 to 700 nm.
  for (int nm = 385; nm <= 730; nm += 5) five.push_back(nm);
  const QString leftOut = QStringLiteral("lie on no grid that gives 400 to 700 nm; its spectra are not read");
  struct Case {
    const char* name;
    std::vector<int> bands;
    bool spectra;
  } const cases[] = {{"20 nm from 380 to 780 nm", twenty, true},
                     {"5 nm from 385 to 730 nm", five, true},
                     {"uneven bands", uneven, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = logCount(leftOut);
    const QString path = write(QStringLiteral("bands.ti3"), sheet(c.bands));
    QList<KvCT::Patch> patches;
    ASSERT_EQ(loadPatches(path, patches), 0);
    EXPECT_EQ(logCount(leftOut) - before, c.spectra ? 0 : 1);
    ASSERT_EQ(patches.size(), 2);
    for (int id = 1; id <= 2; ++id) {
      const KvCT::Patch& patch = patches.at(id - 1);
      KvCT::ColorValue* target = nullptr;
      ASSERT_TRUE(patch.targetColor(target));
      EXPECT_EQ(target->coordinates(), (std::vector<double>{id * 10.0, 20, 30, 40}));
      EXPECT_EQ(valuesOf(patch, KvCT::KvCS_Lab), (std::vector<double>{50.5, 1.5, -2.5}));
      const std::vector<double> spectrum = valuesOf(patch, KvCT::KvCS_Spectral);
      if (!c.spectra) {
        EXPECT_TRUE(spectrum.empty());
        continue;
      }
      ASSERT_EQ(spectrum.size(), 36u);
      // Below the sheet's first band the reading nearest is held.
      for (int band = 0; band < 36; ++band)
        EXPECT_NEAR(spectrum[size_t(band)], percentAt(std::max(380 + 10 * band, c.bands.front())) * id / 100, 1e-12)
            << 380 + 10 * band << " nm";
    }
    // And as the pages load it.
    TestChartInfo chart;
    std::unique_ptr<CGATSFile> file;
    ASSERT_EQ(loadChart(path, chart, file), 0);
    EXPECT_EQ(chart.getCorePatches().size(), 2);
  }
}

// Calibration curves and a single spectrum are CGATS sheets without patch
// measurements: refused, the log saying so with the sheet type.
TEST_F(ForeignCgats, SheetsWithoutPatchMeasurementsAreRefused) {
  QByteArray spectrum = "SPECT\n\nDESCRIPTOR \"Illuminant\"\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\n"
                        "NUMBER_OF_FIELDS 36\nBEGIN_DATA_FORMAT\n";
  for (int nm = 380; nm <= 730; nm += 10) spectrum += "SPEC_" + QByteArray::number(nm) + " ";
  spectrum += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n";
  for (int nm = 380; nm <= 730; nm += 10) spectrum += QByteArray::number(50 + (nm - 380) / 10) + " ";
  spectrum += "\nEND_DATA\n";
  QByteArray curves = "CAL\n\nDESCRIPTOR \"Device calibration curves\"\nKEYWORD \"DEVICE_CLASS\"\n"
                      "DEVICE_CLASS \"DISPLAY\"\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nRGB_I RGB_R RGB_G RGB_B\n"
                      "END_DATA_FORMAT\nNUMBER_OF_SETS 4\nBEGIN_DATA\n";
  for (int i = 0; i < 4; ++i) {
    const QByteArray v = QByteArray::number(i / 3.0);
    curves += v + " " + v + " " + v + " " + v + "\n";
  }
  curves += "END_DATA\n";
  struct Case {
    const char* type;
    QByteArray text;
  } const cases[] = {{"CAL", curves},
                     {"SPECT", spectrum},
                     // Display corrections: the spectral samples of a display,
                     // and a matrix of three rows.
                     {"CCSS", QByteArray(spectrum).replace("SPECT\n", "CCSS\n")},
                     {"CCMX", "CCMX\n\nDESCRIPTOR \"Correction\"\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\n"
                              "XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n1.02 0.01 0\n"
                              "0.02 0.99 0\n0 0.01 1.05\nEND_DATA\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const QString message = QStringLiteral("The CGATS file holds no patch measurements: its sheet type %1 holds")
                                .arg(QLatin1String(c.type));
    const int before = logCount(message);
    const QString path = write(QStringLiteral("no-patches.txt"), c.text);
    TestChartInfo chart;
    chart.setDefaultName(QStringLiteral("kept"));
    std::unique_ptr<CGATSFile> file;
    EXPECT_EQ(loadChart(path, chart, file), 2);
    EXPECT_TRUE(chart.getCorePatches().isEmpty());
    QList<KvCT::Patch> patches;
    EXPECT_EQ(loadPatches(path, patches), 2);
    EXPECT_TRUE(patches.isEmpty());
    EXPECT_EQ(logCount(message) - before, 2);
  }
}

// Three-colour chart files written before the engine named their channels
// CMY_: cyan, magenta and yellow in CMYK_ fields without black still read,
// as CMYK without black, at the places their page-prefixed codes give.
TEST_F(ForeignCgats, EarlierThreeColourChartFilesReadAsCmykWithoutBlack) {
  const QByteArray text = "CGATS.17\nORIGINATOR \"Vantor\"\nKV_ROWS 2\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n"
                          "SAMPLE_ID SAMPLE_LOC CMYK_C CMYK_M CMYK_Y\nEND_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n"
                          "1 1:A1 10.0000 20.0000 30.0000\n2 1:B1 40.0000 50.0000 60.0000\n"
                          "3 1:A2 70.0000 80.0000 90.0000\nEND_DATA\n";
  QList<KvCT::Patch> patches;
  CGATSHeaderInfo header;
  ASSERT_EQ(loadPatches(write(QStringLiteral("cmy.txt"), text), patches, &header), 0);
  EXPECT_EQ(header.deviceColorSpace, 1);
  ASSERT_EQ(patches.size(), 3);
  const int places[3][2] = {{1, 1}, {2, 1}, {1, 2}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches.at(i).targetColor(target));
    EXPECT_EQ(target->coordinates(), (std::vector<double>{30.0 * i + 10, 30.0 * i + 20, 30.0 * i + 30, 0}));
    EXPECT_EQ(patches.at(i).location().page(), 1);
    EXPECT_EQ(patches.at(i).location().row(), places[i][0]);
    EXPECT_EQ(patches.at(i).location().column(), places[i][1]);
  }
}

namespace {

// The L*a*b* each patch's reading holds.
std::vector<std::vector<double>> labsOf(const QList<KvCT::Patch>& patches) {
  std::vector<std::vector<double>> labs;
  for (const KvCT::Patch& patch : patches) labs.push_back(valuesOf(patch, KvCT::KvCS_Lab));
  return labs;
}

}  // namespace

// The XYZ scale comes from what the file says: the measurement sheets of
// that type and the IT8 sheets are in percent, and a file may name its
// scale; beside spectra it is the scale that agrees with them. Where the
// file says nothing the values decide, and the log says which scale was
// taken. A dark chart in percent (values below 2) is no longer read as
// fractions, nor a sheet of fractions with a value above 1 as percent; the
// chart load agrees with the patch load.
TEST_F(ForeignCgats, TheXyzScaleIsTheOneTheFileGives) {
  // Two patches: the X, Y and Z given, with the spectrum of a flat grey of
  // Y's reflectance when asked for.
  const auto sheet = [](const QByteArray& head, const std::vector<std::array<double, 3>>& xyz, double spectralLevel) {
    QByteArray text = head + "\nNUMBER_OF_FIELDS " + QByteArray::number(spectralLevel > 0 ? 40 : 4) +
                      "\nBEGIN_DATA_FORMAT\nSAMPLE_ID XYZ_X XYZ_Y XYZ_Z";
    if (spectralLevel > 0)
      for (int nm = 380; nm <= 730; nm += 10) text += " SPECTRAL_NM" + QByteArray::number(nm);
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(int(xyz.size())) + "\nBEGIN_DATA\n";
    for (size_t i = 0; i < xyz.size(); ++i) {
      text += QByteArray::number(int(i) + 1);
      for (double v : xyz[i]) text += " " + QByteArray::number(v, 'f', 5);
      // Each spectrum a flat grey of the patch's Y, on the 0 to 1 scale.
      if (spectralLevel > 0)
        for (int nm = 380; nm <= 730; nm += 10) text += " " + QByteArray::number(xyz[i][1] / spectralLevel, 'f', 6);
      text += "\n";
    }
    return text + "END_DATA\n";
  };
  // A four-ink black and a dark blue on the 0 to 100 scale; white paper and
  // a fluorescent white on the 0 to 1 scale.
  const std::vector<std::array<double, 3>> dark{{0.4282, 0.4455, 0.3673}, {0.52, 0.48, 1.35}};
  const std::vector<std::array<double, 3>> white{{0.9642, 1.0, 0.8249}, {0.93, 0.95, 1.21}};
  struct Case {
    const char* name;
    QByteArray text;
    double readY;          // the first patch's Y as read, 0 to 1
    const char* logged;    // the end of the log line of a guessed scale, or none
  };
  const Case cases[] = {
      {"a measurement sheet in percent, dark", sheet("CTI3", dark, 0), 0.004455, nullptr},
      {"an IT8 sheet in percent, dark", sheet("IT8.7/4\nORIGINATOR \"Press\"", dark, 0), 0.004455, nullptr},
      {"a file naming percent", sheet("CGATS.17\nKEYWORD \"XYZ_NORM\"\nXYZ_NORM 100", dark, 0), 0.004455, nullptr},
      {"a file naming fractions, a value above 2",
       sheet("CGATS.17\nKEYWORD \"XYZ_NORM\"\nXYZ_NORM \"1\"", {{0.9, 1.0, 2.4}}, 0), 1.0, nullptr},
      {"fractions, one value above 1, nothing said", sheet("CGATS.17", white, 0), 1.0,
       "read as fractions (0 to 1), as their values show."},
      {"percent, nothing said", sheet("CGATS.17", {{96.42, 100, 82.49}}, 0), 1.0,
       "read in percent (0 to 100), as their values show."},
      {"percent beside spectra, dark, nothing said", sheet("CGATS.17", dark, 100), 0.004455,
       "read in percent (0 to 100), as its spectra show."},
      {"fractions beside spectra, nothing said", sheet("CGATS.17", white, 1), 1.0,
       "read as fractions (0 to 1), as its spectra show."},
      // A Y above 1 would be lighter than the perfect white: percent.
      {"percent between 1 and 2, nothing said", sheet("CGATS.17", {{1.2, 1.25, 1.05}, {1.5, 1.6, 1.9}}, 0), 0.0125,
       "read in percent (0 to 100), as their values show."},
      {"a target sheet in percent, dark", sheet("CTI1", dark, 0), 0.004455, nullptr},
      {"a chart sheet in percent, dark", sheet("CTI2", dark, 0), 0.004455, nullptr},
      // Another program's sheet follows CGATS.17: 0 to 100.
      {"another program's sheet, dark", sheet("CGATS.17\nORIGINATOR \"A sheet writer\"", dark, 0), 0.004455,
       nullptr},
      // A sheet of this suite's earlier versions keeps the guess.
      {"an earlier sheet of ours, fractions",
       sheet("CGATS.17\nORIGINATOR\t\"Ondrana - Korvel, Inc.\"", white, 0), 1.0,
       "read as fractions (0 to 1), as their values show."},
  };
  const QString guessed = QStringLiteral("gives no XYZ_NORM; its XYZ values were ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(QStringLiteral("xyz-scale.txt"), c.text);
    const int before = logCount(guessed);
    const int beforeThis = c.logged ? logCount(guessed + QLatin1String(c.logged)) : 0;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(loadPatches(path, patches), 0);
    ASSERT_FALSE(patches.isEmpty());
    EXPECT_NEAR(valuesOf(patches.at(0), KvCT::KvCS_XYZ).at(1), c.readY, 1e-9);
    EXPECT_EQ(logCount(guessed) - before, c.logged ? 1 : 0);
    if (c.logged) EXPECT_EQ(logCount(guessed + QLatin1String(c.logged)) - beforeThis, 1);
    // The chart the pages load reads the same.
    TestChartInfo chart;
    std::unique_ptr<CGATSFile> file;
    ASSERT_EQ(loadChart(path, chart, file), 0);
    ASSERT_EQ(chart.getCorePatches().size(), patches.size());
    EXPECT_NEAR(valuesOf(chart.getCorePatches().at(0), KvCT::KvCS_XYZ).at(1), c.readY, 1e-9);
    const std::vector<std::vector<double>> chartLabs = labsOf(chart.getCorePatches()),
                                           listLabs = labsOf(patches);
    for (size_t i = 0; i < listLabs.size(); ++i) EXPECT_NEAR(chartLabs.at(i).at(0), listLabs.at(i).at(0), 0.01) << i;
  }
}

// Grey sheets of black ink (GRAY_K) and of white (GRAY_W, in percent), sheets
// of six inks named by their letters, and a GRAY sheet in percent as its
// colour representation says: each patch with the device values the
// program holds (CMYK of black alone, RGB of equal channels from 0 to 255,
// CMYK with two extra inks).
TEST_F(ForeignCgats, GreyAndLetteredInkSheetsLoadWithTheirDeviceValues) {
  const auto sheet = sheetOf;
  struct Case {
    const char* name;
    QByteArray text;
    int colorSpace;
    std::vector<std::vector<double>> device;
  };
  const Case cases[] = {
      {"black ink", sheet("CTI3\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"K_LAB\"", "SAMPLE_ID GRAY_K LAB_L LAB_A LAB_B",
                          {"1 0 95 0 -2", "2 40 60 0 0", "3 100 12 0 1"}),
       1, {{0, 0, 0, 0}, {0, 0, 0, 40}, {0, 0, 0, 100}}},
      {"white", sheet("CTI3\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"W_XYZ\"", "SAMPLE_ID GRAY_W XYZ_X XYZ_Y XYZ_Z",
                      {"1 100 95.05 100 108.9", "2 20 2.9 3.1 3.3"}),
       0, {{255, 255, 255}, {51, 51, 51}}},
      {"six lettered inks",
       sheet("CTI3\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"CMYKOG_LAB\"",
             "SAMPLE_ID CMYKOG_C CMYKOG_M CMYKOG_Y CMYKOG_K CMYKOG_O CMYKOG_G LAB_L LAB_A LAB_B",
             {"1 0 0 0 0 0 0 95 0 -2", "2 10 20 30 40 50 60 30 5 5"}),
       3, {{0, 0, 0, 0, 0, 0}, {10, 20, 30, 40, 50, 60}}},
      {"grey in percent", sheet("CGATS.17\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"GRAY_LAB\"", "SAMPLE_ID GRAY LAB_L LAB_A LAB_B",
                                {"1 100 95 0 -2", "2 50 50 0 0"}),
       0, {{255, 255, 255}, {127.5, 127.5, 127.5}}},
      // A grey whose representation names black ink is black ink; one of
      // white stays additive.
      {"grey of black ink", sheet("CTI3\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"K_LAB\"", "SAMPLE_ID GRAY LAB_L LAB_A LAB_B",
                                  {"1 0 95 0 -2", "2 40 60 0 0", "3 100 12 0 1"}),
       1, {{0, 0, 0, 0}, {0, 0, 0, 40}, {0, 0, 0, 100}}},
      {"grey of white", sheet("CTI3\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"W_LAB\"", "SAMPLE_ID GRAY LAB_L LAB_A LAB_B",
                              {"1 100 95 0 -2", "2 20 30 0 0"}),
       0, {{255, 255, 255}, {51, 51, 51}}},
      // The engine's own grey charts stay on 0 to 255.
      {"grey of 0 to 255", sheet("CGATS.17", "SAMPLE_ID GRAY", {"1 255", "2 51"}), 0, {{255, 255, 255}, {51, 51, 51}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(QStringLiteral("device.txt"), c.text);
    QList<KvCT::Patch> patches;
    CGATSHeaderInfo header;
    ASSERT_EQ(loadPatches(path, patches, &header), 0);
    EXPECT_EQ(header.deviceColorSpace, c.colorSpace);
    ASSERT_EQ(patches.size(), int(c.device.size()));
    for (int i = 0; i < patches.size(); ++i) {
      KvCT::ColorValue* target = nullptr;
      ASSERT_TRUE(patches.at(i).targetColor(target)) << i;
      ASSERT_EQ(target->coordinates().size(), c.device[size_t(i)].size()) << i;
      for (size_t k = 0; k < target->coordinates().size(); ++k)
        EXPECT_NEAR(target->coordinates()[k], c.device[size_t(i)][k], 1e-9) << i << " " << k;
    }
    TestChartInfo chart;
    std::unique_ptr<CGATSFile> file;
    ASSERT_EQ(loadChart(path, chart, file), 0);
    EXPECT_EQ(chart.colorSpace, c.colorSpace);
    EXPECT_EQ(chart.getCorePatches().size(), patches.size());
  }
}

// Ink values (CMYK, CMY, lettered and numbered inks, a grey of black ink) lie
// from 0 to 100 in every sheet, whatever its type: one past that by more
// than rounding refuses the sheet in both loads, the field and the value
// named in the log; one past it by rounding alone is read at the range's
// end. No CGATS keyword gives inks another scale. NaN and infinity are no
// device value either.
TEST_F(ForeignCgats, DeviceValuesOutsideTheirRangeRefuseTheSheet) {
  const QByteArray plain = "CGATS.17", measurement = "CTI3";
  const QByteArray cmyk = "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B";
  const QByteArray lettered = "SAMPLE_ID CMYKOG_C CMYKOG_M CMYKOG_Y CMYKOG_K CMYKOG_O CMYKOG_G LAB_L LAB_A LAB_B";
  const QByteArray sevenLettered =
      "SAMPLE_ID CMYKOGV_C CMYKOGV_M CMYKOGV_Y CMYKOGV_K CMYKOGV_O CMYKOGV_G CMYKOGV_V LAB_L LAB_A LAB_B";
  const QByteArray numbered = "SAMPLE_ID 7CLR_1 7CLR_2 7CLR_3 7CLR_4 7CLR_5 7CLR_6 7CLR_7 LAB_L LAB_A LAB_B";
  const QByteArray blackInk = "CTI3\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"K_LAB\"";
  struct Case {
    const char* name;
    QByteArray text;
    // The device values of the last patch as held; empty when refused.
    std::vector<double> device;
    // What the log says of the refusal.
    const char* logged;
  };
  const Case cases[] = {
      {"full CMYK", sheetOf(plain, cmyk, {"1 0 0 0 0 95 0 -2", "2 100 100 100 100 5 0 0"}), {100, 100, 100, 100},
       nullptr},
      {"CMYK of a measurement sheet", sheetOf(measurement, cmyk, {"1 100 40 0 0 50 -20 -40"}), {100, 40, 0, 0},
       nullptr},
      {"CMYK past 100 by rounding", sheetOf(plain, cmyk, {"1 100.0005 50 0 -0.0004 50 -20 -40"}), {100, 50, 0, 0},
       nullptr},
      {"CMYK of 100.4", sheetOf(plain, cmyk, {"1 0 0 0 0 95 0 -2", "2 100.4 0 0 0 50 -20 -40"}), {},
       "The device value 100.4 of CMYK_C lies outside 0 to 100;"},
      {"CMYK of 250", sheetOf(plain, cmyk, {"1 0 0 0 0 95 0 -2", "2 0 250 0 0 50 20 0"}), {},
       "The device value 250 of CMYK_M lies outside 0 to 100;"},
      {"CMYK of 250 in a measurement sheet", sheetOf(measurement, cmyk, {"1 0 0 250 0 90 0 80"}), {},
       "The device value 250 of CMYK_Y lies outside 0 to 100;"},
      {"CMYK of -3", sheetOf(plain, cmyk, {"1 0 0 0 -3 95 0 -2"}), {},
       "The device value -3 of CMYK_K lies outside 0 to 100;"},
      {"CMYK of 1e30", sheetOf(plain, cmyk, {"1 1e30 0 0 0 95 0 -2"}), {},
       "The device value 1e+30 of CMYK_C lies outside 0 to 100;"},
      {"CMYK of nan", sheetOf(plain, cmyk, {"1 0 0 0 nan 95 0 -2"}), {}, "\"CMYK_K\" holds \"nan\""},
      {"CMYK of inf", sheetOf(plain, cmyk, {"1 inf 0 0 0 95 0 -2"}), {}, "\"CMYK_C\" holds \"inf\""},
      {"CMY of 101", sheetOf(plain, "SAMPLE_ID CMY_C CMY_M CMY_Y LAB_L LAB_A LAB_B", {"1 0 101 0 50 60 0"}), {},
       "The device value 101 of CMY_M lies outside 0 to 100;"},
      {"six lettered inks", sheetOf(measurement, lettered, {"1 10 20 30 40 50 100 30 5 5"}),
       {10, 20, 30, 40, 50, 100}, nullptr},
      {"the sixth lettered ink at 101", sheetOf(measurement, lettered, {"1 10 20 30 40 50 101 30 5 5"}), {},
       "The device value 101 of CMYKOG_G lies outside 0 to 100;"},
      {"the seventh lettered ink at 101", sheetOf(measurement, sevenLettered, {"1 0 0 0 0 0 0 101 40 0 0"}), {},
       "The device value 101 of CMYKOGV_V lies outside 0 to 100;"},
      {"the seventh numbered ink at 101", sheetOf(plain, numbered, {"1 0 0 0 0 0 0 101 40 0 0"}), {},
       "The device value 101 of 7CLR_7 lies outside 0 to 100;"},
      {"black ink of 120", sheetOf(blackInk, "SAMPLE_ID GRAY_K LAB_L LAB_A LAB_B", {"1 0 95 0 -2", "2 120 5 0 0"}), {},
       "The device value 120 of GRAY_K lies outside 0 to 100;"},
      {"a grey of black ink of 120", sheetOf(blackInk, "SAMPLE_ID GRAY LAB_L LAB_A LAB_B", {"1 120 5 0 0"}), {},
       "The device value 120 of GRAY lies outside 0 to 100;"},
      {"white of 120",
       sheetOf("CTI3\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"W_LAB\"", "SAMPLE_ID GRAY_W LAB_L LAB_A LAB_B",
               {"1 120 95 0 -2"}),
       {}, "The device value 120 of GRAY_W lies outside 0 to 100 read in percent;"},
      // RGB past 100 by rounding alone stays in percent.
      {"RGB in percent past 100 by rounding",
       sheetOf(measurement, "SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B", {"1 100.0005 50 0 50 0 0"}),
       {255, 127.5, 0}, nullptr},
      {"RGB of 300", sheetOf(plain, "SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B", {"1 0 300 0 50 0 0"}), {},
       "The device value 300 of RGB_G lies outside 0 to 255;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(QStringLiteral("inks.txt"), c.text);
    const QString logged = c.logged ? QLatin1String(c.logged) : QString();
    const int before = c.logged ? logCount(logged) : 0;
    QList<KvCT::Patch> patches;
    const int result = c.device.empty() ? 2 : 0;
    const int listed = loadPatches(path, patches);
    EXPECT_EQ(listed, result);
    TestChartInfo chart;
    std::unique_ptr<CGATSFile> file;
    const int charted = loadChart(path, chart, file);
    EXPECT_EQ(charted, result);
    if (c.logged) EXPECT_EQ(logCount(logged) - before, 2);
    if (listed != result || charted != result) continue;
    if (result != 0) {
      EXPECT_TRUE(chart.getCorePatches().isEmpty());
      continue;
    }
    for (const QList<KvCT::Patch>& read : {patches, chart.getCorePatches()}) {
      ASSERT_FALSE(read.isEmpty());
      KvCT::ColorValue* target = nullptr;
      ASSERT_TRUE(read.last().targetColor(target));
      ASSERT_EQ(target->coordinates().size(), c.device.size());
      for (size_t k = 0; k < c.device.size(); ++k) EXPECT_NEAR(target->coordinates()[k], c.device[k], 1e-9) << k;
    }
  }
}

// A file of two pages laid out by its locations ("A1" starting each): the
// chart holds two pages, each patch on its own.
TEST_F(ForeignCgats, AFileOfSeveralPagesByItsLocationsGivesThosePages) {
  QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS 6\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y "
                    "CMYK_K\nEND_DATA_FORMAT\nNUMBER_OF_SETS 7\nBEGIN_DATA\n";
  const char* names[] = {"A1", "A2", "B1", "B2", "A1", "A2", "B1"};
  for (int i = 0; i < 7; ++i) text += QByteArray::number(i + 1) + " " + names[i] + " " + QByteArray::number(10 * i) + " 0 0 0\n";
  text += "END_DATA\n";
  TestChartInfo chart;
  std::unique_ptr<CGATSFile> file;
  ASSERT_EQ(loadChart(write(QStringLiteral("pages.txt"), text), chart, file), 0);
  EXPECT_EQ(chart.getNumberPatchPages(), 2);
  EXPECT_EQ(chart.getNumberPatchRows(), 2);
  EXPECT_EQ(chart.getNumberPatchColumns(), 2);
  const QList<KvCT::Patch> patches = chart.getCorePatches();
  ASSERT_EQ(patches.size(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(patches.at(i).location().page(), i < 4 ? 1 : 2) << i;
  EXPECT_EQ(patches.at(6).location().row(), 2);
  EXPECT_EQ(patches.at(6).location().column(), 1);
}


// A sheet at 20 nm reads within a few hundredths of a CIEDE2000 unit of the
// same reflectances at 10 nm: the readings between its bands come from the
// CIE's interpolation for reflectance, not from straight lines.
TEST_F(ForeignCgats, TwentyNanometreSpectraKeepTheColoursOfTenNanometreOnes) {
  using namespace spectralsheets;
  const std::vector<std::vector<double>> spectra = tenNanometreReflectances();
  ASSERT_EQ(spectra.size(), 8u + 54u);
  QList<KvCT::Patch> ten, twenty;
  ASSERT_EQ(loadPatches(write(QStringLiteral("ten.ti3"), spectralSheet(spectra, 10)), ten), 0);
  ASSERT_EQ(loadPatches(write(QStringLiteral("twenty.ti3"), spectralSheet(spectra, 20)), twenty), 0);
  ASSERT_EQ(ten.size(), int(spectra.size()));
  ASSERT_EQ(twenty.size(), ten.size());
  std::vector<std::vector<double>> exact, read;
  for (int i = 0; i < ten.size(); ++i) {
    exact.push_back(firstSpectrum(ten.at(i)));
    read.push_back(firstSpectrum(twenty.at(i)));
    ASSERT_EQ(read.back().size(), 36u);
  }
  const Differences d = colourDifferences(exact, read);
  ASSERT_GE(d.mean, 0);
  EXPECT_LT(d.mean, 0.05);
  EXPECT_LT(d.max, 0.15);
  std::cout << "20 nm sheet against 10 nm: mean " << d.mean << ", max " << d.max << " CIEDE2000\n";
}

// RGB of a sheet whose type or colour representation says percent: read in
// percent while every value is at most 100; a value above 100 anywhere puts
// the whole sheet on 0 to 255, read as written. The log says which scale was
// taken. A value that would lie outside 0 to 255 refuses the sheet.
TEST_F(ForeignCgats, RgbIsReadOnTheScaleItsValuesShow) {
  const auto sheet = [](const QByteArray& head, const QList<QByteArray>& rows) {
    QByteArray text = head + "\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\n"
                             "END_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(int(rows.size())) + "\nBEGIN_DATA\n";
    for (const QByteArray& row : rows) text += row + "\n";
    return text + "END_DATA\n";
  };
  struct Case {
    const char* name;
    QByteArray text;
    int result;
    std::vector<std::vector<double>> device;
    const char* logged;
  };
  const QByteArray measurement = "CTI3";
  const QByteArray represented = "CGATS.17\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"RGB_LAB\"";
  const Case cases[] = {
      {"a measurement sheet in percent", sheet(measurement, {"1 100 50 0 50 0 0", "2 20 40 60 40 0 0"}), 0,
       {{255, 127.5, 0}, {51, 102, 153}}, "read in percent (0 to 100), as its sheet type says."},
      // Its last line shows 0 to 255: the first is read so too.
      {"a measurement sheet on 0 to 255", sheet(measurement, {"1 100 50 0 50 0 0", "2 221.96 40 60 40 0 0"}), 0,
       {{100, 50, 0}, {221.96, 40, 60}}, "read on 0 to 255 as written, as values above 100 show."},
      {"a represented sheet on 0 to 255", sheet(represented, {"1 128 128 128 50 0 0"}), 0, {{128, 128, 128}},
       "read on 0 to 255 as written, as values above 100 show."},
      {"a plain sheet on 0 to 255", sheet("CGATS.17", {"1 255 128 0 50 0 0"}), 0, {{255, 128, 0}}, nullptr},
      {"a value above 255", sheet("CGATS.17", {"1 255 128 0 50 0 0", "2 300 0 0 40 0 0"}), 2, {}, nullptr},
      {"a value below 0", sheet(measurement, {"1 -5 50 0 50 0 0"}), 2, {}, nullptr},
  };
  const QString scale = QStringLiteral("The CGATS file's RGB values were ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(QStringLiteral("rgb.txt"), c.text);
    const int before = logCount(scale);
    const int beforeThis = c.logged ? logCount(scale + QLatin1String(c.logged)) : 0;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(loadPatches(path, patches), c.result);
    TestChartInfo chart;
    std::unique_ptr<CGATSFile> file;
    EXPECT_EQ(loadChart(path, chart, file), c.result);
    if (c.result != 0) continue;
    EXPECT_EQ(logCount(scale) - before, c.logged ? 2 : 0);
    if (c.logged) EXPECT_EQ(logCount(scale + QLatin1String(c.logged)) - beforeThis, 2);
    for (const QList<KvCT::Patch>& read : {patches, chart.getCorePatches()}) {
      ASSERT_EQ(read.size(), int(c.device.size()));
      for (int i = 0; i < read.size(); ++i) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(read.at(i).targetColor(target)) << i;
        ASSERT_EQ(target->coordinates().size(), 3u) << i;
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(target->coordinates()[k], c.device[size_t(i)][k], 1e-9) << i;
      }
    }
  }
}

// A dark chart whose spectra and XYZ name no scale and lie at or below 2
// without L*a*b*: as fractions its patches would be lighter than the perfect
// white, so spectra and XYZ are read in percent, by both loads alike.
TEST_F(ForeignCgats, DarkSpectraWithoutLabAreNeverLighterThanWhite) {
  QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS 40\nBEGIN_DATA_FORMAT\nSAMPLE_ID XYZ_X XYZ_Y XYZ_Z";
  for (int nm = 380; nm <= 730; nm += 10) text += " SPECTRAL_NM" + QByteArray::number(nm);
  text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n";
  const double levels[] = {1.2, 1.5, 1.8};
  for (int i = 0; i < 3; ++i) {
    const double r = levels[i];
    text += QByteArray::number(i + 1) + " " + QByteArray::number(0.9642 * r, 'f', 5) + " " + QByteArray::number(r) +
            " " + QByteArray::number(0.8249 * r, 'f', 5);
    for (int nm = 380; nm <= 730; nm += 10) text += " " + QByteArray::number(r);
    text += "\n";
  }
  text += "END_DATA\n";
  const QString path = write(QStringLiteral("dark-no-lab.txt"), text);
  QList<KvCT::Patch> patches;
  ASSERT_EQ(loadPatches(path, patches), 0);
  TestChartInfo chart;
  std::unique_ptr<CGATSFile> file;
  ASSERT_EQ(loadChart(path, chart, file), 0);
  for (const QList<KvCT::Patch>& read : {patches, chart.getCorePatches()}) {
    ASSERT_EQ(read.size(), 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(valuesOf(read.at(i), KvCT::KvCS_Spectral).at(10), levels[i] / 100, 1e-12);
      EXPECT_NEAR(valuesOf(read.at(i), KvCT::KvCS_XYZ).at(1), levels[i] / 100, 1e-12);
      EXPECT_LT(valuesOf(read.at(i), KvCT::KvCS_Lab).at(0), 20);
    }
  }
}

// A dark chart whose spectra, XYZ and L*a*b* name no scale (every band at
// or below 2): its spectra and XYZ are read on the scale that agrees with
// the file's own L*a*b*, by the chart load and the patch load alike.
TEST_F(ForeignCgats, DarkSpectraTakeTheScaleTheirLabShows) {
  // Two flat greys of 0.6 and 1.2 percent: L* 5.42 and 10.55.
  QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS 43\nBEGIN_DATA_FORMAT\nSAMPLE_ID XYZ_X XYZ_Y XYZ_Z LAB_L LAB_A LAB_B";
  for (int nm = 380; nm <= 730; nm += 10) text += " SPECTRAL_NM" + QByteArray::number(nm);
  text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n";
  const double levels[] = {0.6, 1.2}, lightness[] = {5.42, 10.55};
  for (int i = 0; i < 2; ++i) {
    const double r = levels[i];
    text += QByteArray::number(i + 1) + " " + QByteArray::number(0.9642 * r, 'f', 5) + " " + QByteArray::number(r) +
            " " + QByteArray::number(0.8249 * r, 'f', 5) + " " + QByteArray::number(lightness[i]) + " 0 0";
    for (int nm = 380; nm <= 730; nm += 10) text += " " + QByteArray::number(r);
    text += "\n";
  }
  text += "END_DATA\n";
  const QString path = write(QStringLiteral("dark.txt"), text);
  const int before = logCount(QStringLiteral("its spectral values were read in percent (0 to 100), as its L*a*b* values show."));
  QList<KvCT::Patch> patches;
  ASSERT_EQ(loadPatches(path, patches), 0);
  EXPECT_EQ(logCount(QStringLiteral("its spectral values were read in percent (0 to 100), as its L*a*b* values show.")) -
                before,
            1);
  TestChartInfo chart;
  std::unique_ptr<CGATSFile> file;
  ASSERT_EQ(loadChart(path, chart, file), 0);
  for (const QList<KvCT::Patch>& read : {patches, chart.getCorePatches()}) {
    ASSERT_EQ(read.size(), 2);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const std::vector<double> spectrum = valuesOf(read.at(i), KvCT::KvCS_Spectral);
      ASSERT_EQ(spectrum.size(), 36u);
      EXPECT_NEAR(spectrum[10], levels[i] / 100, 1e-12);
      EXPECT_NEAR(valuesOf(read.at(i), KvCT::KvCS_XYZ).at(1), levels[i] / 100, 1e-12);
      EXPECT_NEAR(valuesOf(read.at(i), KvCT::KvCS_Lab).at(0), lightness[i], 0.05);
      // The spectrum's own colour is the file's.
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      KvCT::SpectralColorValue* spectral = nullptr;
      ASSERT_TRUE(findMeasuredColorValueOfTypes(const_cast<KvCT::Patch*>(&read.at(i)), {KvCT::KvCS_Spectral}, measured));
      ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Spectral, value) && value->toSpectral(spectral));
      KvCT::LabColorValue lab;
      ASSERT_TRUE(spectral->convertTo(lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
      EXPECT_NEAR(lab.coordinates().at(0), lightness[i], 0.05);
    }
  }
}

// Spectral bands on no grid of the program's (410 to 720, 400 to 690, 740 to
// 780 nm): the spectra are left out. A sheet that holds another colour of
// the patch is read by it; one that holds none has no reading of any patch,
// and is refused with the bands named rather than loaded as a chart of
// targets. A load of the targets alone (a patch set) still takes them.
TEST_F(ForeignCgats, SpectraOnNoGridLeaveTheOtherColourOrRefuseTheSheet) {
  const auto sheet = [](int first, int last, const QByteArray& colour, const QByteArray& values) {
    QByteArray fields = "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K" + colour;
    for (int nm = first; nm <= last; nm += 10) fields += " SPEC_" + QByteArray::number(nm);
    QList<QByteArray> rows;
    for (int id = 1; id <= 2; ++id) {
      QByteArray row = QByteArray::number(id) + " " + QByteArray::number(id * 10) + " 20 30 40" + values;
      for (int nm = first; nm <= last; nm += 10) row += " " + QByteArray::number(10 + id + (nm - 380) / 10);
      rows << row;
    }
    return sheetOf("CTI3", fields, rows);
  };
  struct Case {
    int first, last;
    QByteArray colour, values;
    KvCT::KvColorSpace read;  // the space each patch is read in; Unknown: refused
  } const cases[] = {
      {410, 720, " LAB_L LAB_A LAB_B", " 50.5 1.5 -2.5", KvCT::KvCS_Lab},
      {400, 690, " XYZ_X XYZ_Y XYZ_Z", " 20 21 22", KvCT::KvCS_XYZ},
      {740, 780, " LAB_L LAB_A LAB_B", " 50.5 1.5 -2.5", KvCT::KvCS_Lab},
      {410, 720, "", "", KvCT::KvCS_None},
      {400, 690, "", "", KvCT::KvCS_None},
      {740, 780, "", "", KvCT::KvCS_None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 to %2 nm%3").arg(c.first).arg(c.last).arg(QString::fromLatin1(c.colour)).toStdString());
    const QString refusal = QStringLiteral("The CGATS file holds no patch measurements: its spectral fields (%1 bands "
                                           "from %2 to %3 nm) lie on no grid that gives 400 to 700 nm, and it holds "
                                           "no other colour of its patches.")
                                .arg((c.last - c.first) / 10 + 1)
                                .arg(c.first)
                                .arg(c.last);
    const int before = logCount(refusal);
    const QString path = write(QStringLiteral("nogrid.ti3"), sheet(c.first, c.last, c.colour, c.values));
    const bool refused = c.read == KvCT::KvCS_None;
    QList<KvCT::Patch> patches;
    EXPECT_EQ(loadPatches(path, patches), refused ? 2 : 0);
    TestChartInfo chart;
    std::unique_ptr<CGATSFile> file;
    EXPECT_EQ(loadChart(path, chart, file), refused ? 2 : 0);
    EXPECT_EQ(logCount(refusal) - before, refused ? 2 : 0);
    if (refused) {
      EXPECT_TRUE(patches.isEmpty());
      EXPECT_TRUE(chart.getCorePatches().isEmpty());
      // A patch set wants the targets alone: they are read, without a
      // reading.
      TestChartInfo targets;
      std::unique_ptr<CGATSFile> forTargets = reader(path);
      ASSERT_NE(forTargets, nullptr);
      forTargets->setTargetsOnly(true);
      CGATSHeaderInfo header;
      EXPECT_EQ(forTargets->load(path, targets, header, WorkflowModel::session(),
                                 &SelectMeasurementConditionDialog::askForCgatsLoad),
                0);
      ASSERT_EQ(targets.getCorePatches().size(), 2);
      EXPECT_EQ(targets.getCorePatches().first().measuredColorCount(), 0);
      continue;
    }
    for (const QList<KvCT::Patch>& read : {patches, chart.getCorePatches()}) {
      ASSERT_EQ(read.size(), 2);
      for (const KvCT::Patch& patch : read) {
        EXPECT_FALSE(valuesOf(patch, c.read).empty());
        EXPECT_TRUE(valuesOf(patch, KvCT::KvCS_Spectral).empty());
      }
    }
  }
}
