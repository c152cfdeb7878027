// The CGATS writers: every written file is read back by LittleCMS (as an
// independent check of the format) and by this program's own reader.

#include "app/ProgramRegistration.h"
#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSWrapper.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "core/ColorEngine.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementRegistration.h"
#include "core/PrinterQAInfo.h"
#include "printing/PrintingRegistration.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 2;
constexpr int kColumns = 3;

// The values lie between 0.08 + 0.8 * 0.05 = 0.12 and 0.08 + 0.8 * 0.95 = 0.84, and i shifts the
// curve so that patches differ. The result depends on i alone, so tests call it again for the
// expected values. The 36 bands go from 380 to 730 nm in steps of 10, which puts 500 nm at index
// (500 - 380) / 10 = 12.
std::vector<double> spectrumOf(int i) {
  std::vector<double> values;
  for (int band = 0; band < 36; ++band) values.push_back(0.08 + 0.8 * (0.5 + 0.45 * std::cos(0.17 * band + i)));
  return values;
}

// Six CMYK patches on two rows of three, each measured under M1 as a
// spectrum; the first carries a name with a blank.
TestChartInfo measuredChart() {
  // Rows and columns count from 0 here, while the readers count from 1. Tests that compare places
  // have to allow for that.
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setNumberPatchRows(kRows);
  chart.setNumberPatchColumns(kColumns);
  chart.setNumberPatchPages(1);
  chart.setCalibrationStandard(1, WorkflowKind::MeasureReferenceChart);
  chart.setMeasurementDeviceSerialNumber(4711);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < kRows * kColumns; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    KvCT::PatchLocation location;
    location.setPage(0);
    location.setRow(i / kColumns);
    location.setColumn(i % kColumns);
    // The other patches stay unnamed, which leaves it to the writers to name them by their
    // location codes.
    if (i == 0) location.setSampleName(QStringLiteral("Paper white"));
    patch.setLocation(location);
    // Cyan rises from 0 to 62.5 and magenta falls from 100 to 50 over the six patches, so a row
    // written out of order shows up in either ink.
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{12.5 * i, 100.0 - 10 * i, 3.25, 0.0}));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, &patch);
    measured->addColorValue(new KvCT::SpectralColorValue(spectrumOf(i), eDeviceCalibrationStandard(1)));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  return chart;
}

// The chart of measuredChart() with every patch a four-ink black whose
// reading of M1 is the colour value made for its index.
TestChartInfo darkChart(const std::function<KvCT::ColorValue*(int)>& reading) {
  // Builds new patches and does not change the old ones, so that no spectrum from measuredChart()
  // is left beside the given reading. Index and location, with the name of the first patch, are
  // carried over. The function is called once for each patch and has to return a new object each
  // time.
  TestChartInfo chart = measuredChart();
  QList<KvCT::Patch> dark = chart.getCorePatches();
  for (int i = 0; i < dark.size(); ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.setLocation(dark.at(i).location());
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{100.0, 100.0, 100.0, 100.0}));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, &patch);
    measured->addColorValue(reading(i));
    patch.addMeasuredColor(measured);
    dark[i] = patch;
  }
  chart.setCorePatches(dark);
  return chart;
}

// The L*a*b* that a writer is expected to derive from the spectrum, with illuminant 1 and observer
// 0. Other settings here would make the comparisons with the written columns fail.
KvCT::LabColorValue labOf(int i) {
  KvCT::SpectralColorValue spectral(spectrumOf(i), eDeviceCalibrationStandard(1));
  KvCT::LabColorValue lab;
  EXPECT_TRUE(spectral.convertTo(lab, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  return lab;
}

// A file that cannot be opened looks like an empty one, so a check that some text is absent needs
// another check beside it that the file was written.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// LittleCMS's view of a written file.
class LcmsTable {
 public:
  // LittleCMS takes a narrow path, so the name is encoded the way QFile does it. A file it cannot
  // parse gives a null handle, and loaded() has to be asked before the other methods.
  explicit LcmsTable(const QString& path) : handle_(cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData())) {}
  ~LcmsTable() {
    if (handle_) cmsIT8Free(handle_);
  }
  bool loaded() const { return handle_ != nullptr; }
  int sets() const { return int(cmsIT8GetPropertyDbl(handle_, "NUMBER_OF_SETS")); }
  int fields() const { return int(cmsIT8GetPropertyDbl(handle_, "NUMBER_OF_FIELDS")); }
  bool hasField(const char* name) const { return cmsIT8FindDataFormat(handle_, name) >= 0; }
  // The field has to exist: for an unknown name the column found is negative. Tests ask hasField
  // first or name a column their dialect writes.
  double value(int row, const char* field) const {
    return cmsIT8GetDataRowColDbl(handle_, row, cmsIT8FindDataFormat(handle_, field));
  }
  QString text(int row, const char* field) const {
    return QString::fromUtf8(cmsIT8GetDataRowCol(handle_, row, cmsIT8FindDataFormat(handle_, field)));
  }
  QString property(const char* key) const { return QString::fromUtf8(cmsIT8GetProperty(handle_, key)); }

 private:
  // Freed once, in the destructor, so a table is used as a local object and not copied.
  cmsHANDLE handle_;
};

class CGATSWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  std::unique_ptr<CGATSFile> writer(CGATSOptionsInfo& options, const QString& target) {
    return std::unique_ptr<CGATSFile>(CGATSFile::saveFile(target, options));
  }
  // The file read back with this program's reader.
  int readBack(const QString& file, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches) {
    // Options left as constructed, not those of the writer, so the reader has to recognise the
    // dialect from the file itself. A result of -1 means that no reader took it.
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(file, options));
    return reader ? reader->loadPatches(file, header, patches, &SelectMeasurementConditionDialog::askForCgatsLoad) : -1;
  }
  QTemporaryDir dir_;
};

// What a dialect is expected to write for one condition. The field count includes the six columns
// for id, name and the four inks.
struct DialectCase {
  int dialect;
  bool spectrum;
  bool xyz;
  bool lab;
  int fields;
};

class CGATSWriterDialectTest : public CGATSWriterTest, public ::testing::WithParamInterface<DialectCase> {};

TEST_P(CGATSWriterDialectTest, WritesEveryPatchOfTheConditionAsBothReadersSeeIt) {
  const DialectCase c = GetParam();
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = c.dialect;
  options.selectedMeasurementCondition = 1;
  // The custom dialect writes what its caller chose.
  if (c.dialect == 2) {
    // By default the spectrum is on and L*a*b* off. Turned round, the custom dialect gives six
    // columns and three for L*a*b*, the nine its case expects.
    options.writeSpectrum = false;
    options.writeLab = true;
  }
  TestChartInfo chart = measuredChart();
  const QString given = path(QStringLiteral("scan.txt"));
  auto file = writer(options, given);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->saveForCondition(given, chart, 1));
  const QString written = path(QStringLiteral("scan_M1.txt"));
  ASSERT_TRUE(QFileInfo::exists(written));
  // The condition goes into the file name, so nothing may be left under the name that was given,
  // not even an empty file from a trial opening.
  EXPECT_FALSE(QFileInfo::exists(given));

  LcmsTable table(written);
  ASSERT_TRUE(table.loaded());
  EXPECT_EQ(table.sets(), kRows * kColumns);
  EXPECT_EQ(table.fields(), c.fields);
  // The descriptor is the given name without its suffix and without the _M1 that was added to it.
  EXPECT_EQ(table.property("DESCRIPTOR"), QStringLiteral("scan"));
  EXPECT_EQ(table.property("DEVCALSTD"), QStringLiteral("KvGA"));
  EXPECT_EQ(table.hasField("SPECTRAL_NM380"), c.spectrum);
  EXPECT_EQ(table.hasField("XYZ_X"), c.xyz);
  EXPECT_EQ(table.hasField("LAB_L"), c.lab);
  // Blanks in a name would split the field on reading.
  EXPECT_EQ(table.text(0, "SAMPLE_NAME"), QStringLiteral("Paper_white"));
  // Patch 5 lies in row 5 / 3 = 1 and column 5 % 3 = 2, counted from 0, which is the letter B and
  // the number 3.
  EXPECT_EQ(table.text(5, "SAMPLE_NAME"), QStringLiteral("B3"));
  for (int i = 0; i < kRows * kColumns; ++i) {
    EXPECT_EQ(int(table.value(i, "SAMPLE_ID")), i + 1);
    // Inks are written with two decimals, so a value may be off by half of the last one, 0.005.
    // Spectra have four decimals, hence the 5e-5 further down.
    EXPECT_NEAR(table.value(i, "CMYK_C"), 12.5 * i, 0.005);
    EXPECT_NEAR(table.value(i, "CMYK_Y"), 3.25, 0.005);
    if (c.spectrum) EXPECT_NEAR(table.value(i, "SPECTRAL_NM500"), spectrumOf(i)[12], 5e-5);
    if (c.lab) EXPECT_NEAR(table.value(i, "LAB_B"), labOf(i).coordinates()[2], 0.005);
  }

  CGATSHeaderInfo header;
  QList<KvCT::Patch> patches;
  // The second reading goes through the program's own reader, which must also find the condition
  // and keep the values under M1.
  ASSERT_EQ(readBack(written, header, patches), 0);
  EXPECT_EQ(header.measurementCondition, 1);
  ASSERT_EQ(patches.size(), kRows * kColumns);
  for (int i = 0; i < patches.size(); ++i) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches.at(i).targetColor(target));
    EXPECT_NEAR(target->coordinates()[1], 100.0 - 10 * i, 0.005);
    KvCT::MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(patches.at(i).measuredColor(eIlluminationM1, measured));
    KvCT::ColorValue* value = nullptr;
    if (c.spectrum) {
      ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Spectral, value));
      for (size_t band = 0; band < 36; ++band) EXPECT_NEAR(value->coordinates()[band], spectrumOf(i)[band], 5e-5);
    }
    if (c.lab) {
      ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, value));
      for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(value->coordinates()[k], labOf(i).coordinates()[k], 0.005);
    }
  }
}

// The field counts are sums: 6 + 36 bands = 42, 6 + 3 XYZ + 3 L*a*b* = 12, and 6 + 3 = 9. The last
// case is the custom dialect, whose columns come from the options set in the test.
INSTANTIATE_TEST_SUITE_P(OwnDialects, CGATSWriterDialectTest,
                         ::testing::Values(DialectCase{0, true, false, false, 42},
                                           DialectCase{1, false, true, true, 12},
                                           DialectCase{7, false, false, true, 9},
                                           DialectCase{2, false, false, true, 9}));

// Conditions 0 to 3 add _M0 to _M3 before the last suffix; -1 and 7 add nothing. A name without a
// suffix is completed with .txt only when no condition is added, so "/x/c" becomes "/x/c.txt" but
// "/x/chart" becomes "/x/chart_M3.txt".
TEST_F(CGATSWriterTest, OutputNamesCarryTheConditionBeforeTheSuffix) {
  const struct {
    const char* given;
    int condition;
    const char* written;
  } cases[] = {{"/x/chart.txt", 2, "/x/chart_M2.txt"},
               {"/x/chart.txt", 0, "/x/chart_M0.txt"},
               {"/x/chart", 3, "/x/chart_M3.txt"},
               {"/x/chart.cgats", 1, "/x/chart_M1.cgats"},
               // A condition without a suffix writes the chart's own name.
               {"/x/my.chart.txt", -1, "/x/my.chart.txt"},
               {"/x/c.txt", 7, "/x/c.txt"},
               {"/x/c", -1, "/x/c.txt"}};
  for (const auto& c : cases)
    EXPECT_EQ(CGATSFile::outputPath(QLatin1String(c.given), c.condition), QLatin1String(c.written)) << c.given;
}

TEST_F(CGATSWriterTest, TargetsAloneWithLocaleFreeNumbersAndCommaOnlyWhenAsked) {
  TestChartInfo chart = measuredChart();
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 2;
  // With XYZ as the only measurement and a comma for the decimal point, the numbers must follow
  // this option and not the locale of the machine.
  options.usePeriodSeparator = false;
  options.writeSpectrum = false;
  options.writeXYZ = true;
  options.use0_1Scale = false;
  std::unique_ptr<CGATSFile> custom(CGATSFile::createForDialect(options));
  const QString base = path(QStringLiteral("comma.txt"));
  ASSERT_TRUE(custom->saveForCondition(base, chart, 1));
  const QByteArray comma = contentOf(path(QStringLiteral("comma_M1.txt")));
  // Cyan of the second patch, 12.5, padded with blanks to eight characters. The check after it
  // looks for the yellow 3.25, which would appear with a period if one column ignored the option.
  EXPECT_TRUE(comma.contains("\t   12,50\t")) << comma.constData();
  EXPECT_FALSE(comma.contains("  3.25"));
  // Our reader takes the comma as a decimal point.
  CGATSHeaderInfo header;
  QList<KvCT::Patch> patches;
  ASSERT_EQ(readBack(path(QStringLiteral("comma_M1.txt")), header, patches), 0);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(patches.at(1).targetColor(target));
  EXPECT_DOUBLE_EQ(target->coordinates()[0], 12.5);

  // A whole-chart save of the custom dialect keeps the columns its options
  // chose, of the chart's first condition when none was chosen.
  const QString chosen = path(QStringLiteral("chosen.txt"));
  // Unlike saveForCondition, save writes to exactly the path given, without a condition in the
  // name.
  ASSERT_TRUE(custom->save(chosen, chart));
  LcmsTable table(chosen);
  ASSERT_TRUE(table.loaded());
  // Id, name, four inks and three XYZ columns, the same choice as in the save for M1 above.
  EXPECT_EQ(table.fields(), 9);
  EXPECT_TRUE(table.hasField("XYZ_X"));
  EXPECT_TRUE(contentOf(chosen).contains("MEASUREMENT_SOURCE"));

  // The program's own dialect saves the targets alone: no measurement
  // columns and no measurement source.
  options.selectedCGATSVersion = 0;
  std::unique_ptr<CGATSFile> own(CGATSFile::createForDialect(options));
  const QString targets = path(QStringLiteral("targets.txt"));
  ASSERT_TRUE(own->save(targets, chart));
  LcmsTable plain(targets);
  ASSERT_TRUE(plain.loaded());
  // Only id, name and the four inks. The options still ask for XYZ, but this dialect does not
  // follow them in a save of the targets.
  EXPECT_EQ(plain.fields(), 6);
  EXPECT_FALSE(plain.hasField("XYZ_X"));
  EXPECT_FALSE(contentOf(targets).contains("MEASUREMENT_SOURCE"));
}

// A dark chart: every band below 2 % reflectance, so that its values
// written in percent cannot be told from fractions by looking at them.
TEST_F(CGATSWriterTest, TheSpectralScaleIsStatedSoADarkChartReadsBackOnEitherScale) {
  for (const bool fractions : {true, false}) {
    SCOPED_TRACE(fractions ? "0 to 1" : "0 to 100");
    TestChartInfo chart = darkChart([](int i) {
      std::vector<double> spectrum = spectrumOf(i);
      // The brightest possible band, 0.84, becomes 0.0168, or 1.68 in percent. A reader that
      // judged the scale by the size of the numbers could take that for a bright fraction.
      for (double& band : spectrum) band *= 0.02;
      return new KvCT::SpectralColorValue(spectrum, eDeviceCalibrationStandard(1));
    });
    // The custom dialect writes the scale its caller chose.
    CGATSOptionsInfo options;
    options.selectedCGATSVersion = 2;
    options.writeSpectrum = true;
    options.use0_1Scale = fractions;
    const QString base = path(fractions ? QStringLiteral("dark1.txt") : QStringLiteral("dark100.txt"));
    std::unique_ptr<CGATSFile> own(CGATSFile::createForDialect(options));
    ASSERT_TRUE(own->saveForCondition(base, chart, 1));
    const QString written = path(fractions ? QStringLiteral("dark1_M1.txt") : QStringLiteral("dark100_M1.txt"));
    LcmsTable table(written);
    ASSERT_TRUE(table.loaded());
    // This keyword carries the scale, and the reader needs it to divide by 100 in one case and not
    // in the other.
    EXPECT_EQ(table.property("SPECTRAL_NORM"), fractions ? QStringLiteral("1") : QStringLiteral("100"));

    CGATSHeaderInfo header;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(readBack(written, header, patches), 0);
    ASSERT_EQ(patches.size(), kRows * kColumns);
    for (int i = 0; i < patches.size(); ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      ASSERT_TRUE(patches.at(i).measuredColor(eIlluminationM1, measured));
      KvCT::ColorValue* value = nullptr;
      ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Spectral, value));
      for (size_t band = 0; band < 36; ++band)
        EXPECT_NEAR(value->coordinates()[band], 0.02 * spectrumOf(i)[band], 6e-5);
    }
  }
}

// The densities are written in the standard the options name.
TEST_F(CGATSWriterTest, DensitiesAreWrittenInTheStandardTheOptionsName) {
  TestChartInfo chart = measuredChart();
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 2;
  options.writeDensity = true;
  struct Case {
    QString type;
    QStringList fields;
  };
  // The standard decides the columns as well as the header: Type 1 has a single density, Status E
  // has one visual and three colour densities.
  const Case cases[] = {{QStringLiteral("Type 1"), {"D_TYPE_1"}},
                        {QStringLiteral("Status E"), {"D_VIS", "D_RED", "D_GREEN", "D_BLUE"}}};
  for (const Case& c : cases) {
    // One options object serves both cases and only the standard changes, so a difference between
    // the files comes from this field.
    options.densityType = c.type;
    std::unique_ptr<CGATSFile> custom(CGATSFile::createForDialect(options));
    const QString file = path(c.type + QStringLiteral(".txt"));
    ASSERT_TRUE(custom->save(file, chart)) << c.type.toStdString();
    const QString text = QString::fromUtf8(contentOf(file));
    EXPECT_TRUE(text.contains(QStringLiteral("DENSITY_FILTER_STANDARD\t\"%1\"").arg(c.type))) << text.toStdString();
    LcmsTable table(file);
    ASSERT_TRUE(table.loaded());
    for (const QString& field : c.fields) EXPECT_TRUE(table.hasField(field.toLatin1().constData())) << field.toStdString();
  }
}

TEST_F(CGATSWriterTest, AFailedSaveLeavesTheEarlierFileAndTheChart) {
  const QString given = path(QStringLiteral("keep.txt"));
  const QString written = path(QStringLiteral("keep_M1.txt"));
  {
    // Stands where the writer will put the chart for M1, so that a failed save has something to
    // spoil.
    QFile earlier(written);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier content\n");
  }
  CGATSOptionsInfo options;
  options.selectedMeasurementCondition = 1;
  // Probing the target does not empty it.
  auto file = writer(options, given);
  ASSERT_TRUE(file);
  // Making the writer tests whether the target can be written, and that alone must not truncate
  // it.
  EXPECT_EQ(contentOf(written), QByteArray("earlier content\n"));

  // A patch without a spectrum stops the spectral writer half way.
  TestChartInfo chart = measuredChart();
  QList<KvCT::Patch> patches = chart.getCorePatches();
  KvCT::Patch bare;
  bare.setLocation(patches[3].location());
  bare.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{1, 2, 3, 4}));
  // The fourth of six patches loses its reading, so good rows come before it. The save can fail
  // after it has begun, and the earlier file must still be whole.
  patches[3] = bare;
  chart.setCorePatches(patches);
  EXPECT_FALSE(file->saveForCondition(given, chart, 1));
  EXPECT_EQ(contentOf(written), QByteArray("earlier content\n"));
  EXPECT_EQ(chart.getCorePatches().size(), kRows * kColumns);

  // No patches: nothing is touched.
  TestChartInfo empty;
  // An empty chart is refused as well, and must not replace the earlier file with a header that
  // has no rows.
  EXPECT_FALSE(file->saveForCondition(given, empty, 1));
  EXPECT_EQ(contentOf(written), QByteArray("earlier content\n"));
}

TEST_F(CGATSWriterTest, UnwritableFolderAndReadOnlyDialectsGiveNoFile) {
  CGATSOptionsInfo options;
  options.selectedMeasurementCondition = 0;
  // A folder that does not exist is noticed when the writer is made, before a chart is involved.
  EXPECT_EQ(CGATSFile::saveFile(path(QStringLiteral("missing/scan.txt")), options), nullptr);

  TestChartInfo chart = measuredChart();
  for (int dialect : {5, 6}) {
    CGATSOptionsInfo reference;
    reference.selectedCGATSVersion = dialect;
    // Dialects 5 and 6 do give an object here, but both ways of saving return false and leave no
    // file behind.
    std::unique_ptr<CGATSFile> file(CGATSFile::createForDialect(reference));
    ASSERT_TRUE(file);
    const QString target = path(QStringLiteral("ref%1.txt").arg(dialect));
    EXPECT_FALSE(file->save(target, chart));
    EXPECT_FALSE(file->saveForCondition(target, chart, 0));
    EXPECT_FALSE(QFileInfo::exists(target));
  }
}

TEST_F(CGATSWriterTest, RowsPastTheAlphabetReadBackAsTheirRows) {
  // Thirty rows of one column take the row letters past Z. Cyan holds the row number, so a patch
  // can still be told by its ink.
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setNumberPatchColumns(1);
  chart.setNumberPatchRows(30);
  QList<KvCT::Patch> patches;
  for (int row = 0; row < 30; ++row) {
    KvCT::Patch patch;
    KvCT::PatchLocation location;
    location.setPage(0);
    location.setRow(row);
    location.setColumn(0);
    patch.setLocation(location);
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{double(row), 0, 0, 0}));
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> file(CGATSFile::createForDialect(options));
  const QString target = path(QStringLiteral("tall.txt"));
  ASSERT_TRUE(file->save(target, chart));
  const QByteArray text = contentOf(target);
  // Row 25 counted from 0 is the 26th and still has one letter; the next row continues with AA.
  EXPECT_TRUE(text.contains("\n26\tZ1\t")) << text.constData();
  EXPECT_TRUE(text.contains("\n27\tAA1\t"));
  CGATSHeaderInfo header;
  QList<KvCT::Patch> read;
  ASSERT_EQ(readBack(target, header, read), 0);
  ASSERT_EQ(read.size(), 30);
  // The reader counts from 1, so the patch at list index 26 comes back in row 27, the AA of the
  // written name.
  EXPECT_EQ(read.at(26).location().row(), 27);
  EXPECT_EQ(read.at(29).location().row(), 30);
}

class CGATSGravenorWriterTest : public CGATSWriterTest, public ::testing::WithParamInterface<int> {};

TEST_P(CGATSGravenorWriterTest, WritesTheConditionInTheEarlierDialectBothReadersRead) {
  const int dialect = GetParam();
  // Of the two dialects run here, 3 writes the spectrum and 4 writes L*a*b*; the expectations
  // below turn on this flag.
  const bool spectral = dialect == 3;
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = dialect;
  options.selectedMeasurementCondition = 1;
  TestChartInfo chart = measuredChart();
  const QString given = path(QStringLiteral("earlier.txt"));
  auto file = writer(options, given);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->saveForCondition(given, chart, 1));
  const QString written = path(QStringLiteral("earlier_M1.txt"));

  LcmsTable table(written);
  ASSERT_TRUE(table.loaded());
  EXPECT_EQ(table.sets(), kRows * kColumns);
  // Six columns for id, name and inks, with 36 bands or with three L*a*b* values.
  EXPECT_EQ(table.fields(), spectral ? 42 : 9);
  EXPECT_EQ(table.hasField("nm380"), spectral);
  EXPECT_EQ(table.hasField("LAB_L"), !spectral);
  // This keyword holds the number of rows, 2, and not the number of columns.
  EXPECT_EQ(int(table.property("LGOROWLENGTH").toDouble()), kRows);
  for (int i = 0; i < kRows * kColumns; ++i) {
    EXPECT_EQ(int(table.value(i, "SampleID")), i + 1);
    EXPECT_NEAR(table.value(i, "CMYK_M"), 100.0 - 10 * i, 0.005);
    if (spectral) EXPECT_NEAR(table.value(i, "nm730"), spectrumOf(i)[35], 5e-5);
    else EXPECT_NEAR(table.value(i, "LAB_L"), labOf(i).coordinates()[0], 0.005);
  }
  // The column letter comes first, then the row counted from 1.
  EXPECT_EQ(table.text(5, "SAMPLE_NAME"), QStringLiteral("C2"));

  CGATSOptionsInfo detected;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(written, detected));
  ASSERT_TRUE(reader);
  // Both dialects are recognised as 3, because detection tells the family of the file and not
  // which measurement columns it has.
  EXPECT_EQ(detected.selectedCGATSVersion, 3);
  CGATSHeaderInfo header;
  QList<KvCT::Patch> patches;
  ASSERT_EQ(reader->loadPatches(written, header, patches, &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  ASSERT_EQ(patches.size(), kRows * kColumns);
  // The code C2 is turned back the right way round: row 2, column 3, both counted from 1.
  EXPECT_EQ(patches.at(5).location().row(), 2);
  EXPECT_EQ(patches.at(5).location().column(), 3);
  KvCT::MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(patches.at(2).measuredColor(eIlluminationM1, measured));
  KvCT::ColorValue* value = nullptr;
  ASSERT_TRUE(measured->colorValue(spectral ? KvCT::KvCS_Spectral : KvCT::KvCS_Lab, value));
  EXPECT_NEAR(value->coordinates()[0], spectral ? spectrumOf(2)[0] : labOf(2).coordinates()[0], 0.005);
}

INSTANTIATE_TEST_SUITE_P(EarlierDialects, CGATSGravenorWriterTest, ::testing::Values(3, 4));

TEST_F(CGATSWriterTest, EarlierDialectTargetsNeedAWorkflowAndBlocksOfColumnsCarryTheirNumber) {
  registerMeasurementPages();
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  // The refusal below depends on there being no workflow at all, so a workflow left by an earlier
  // test has to be noticed here.
  WorkFlow::withCurrent([](WorkFlow* current) { ASSERT_EQ(current, nullptr); });
  TestChartInfo chart = measuredChart();
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 3;
  std::unique_ptr<CGATSFile> file(CGATSFile::createForDialect(options));
  const QString targets = path(QStringLiteral("targets.txt"));
  // A save of the targets alone needs a workflow to lay out the chart, and is refused without one.
  // The save for a condition further down works with the same writer.
  EXPECT_FALSE(file->save(targets, chart));
  EXPECT_FALSE(QFileInfo::exists(targets));

  // Column 27 of a wide page is in the second block of 26.
  TestChartInfo wide;
  wide.colorSpace = 1;
  wide.setNumberPatchRows(5);
  wide.setNumberPatchColumns(30);
  KvCT::Patch patch;
  KvCT::PatchLocation location;
  location.setPage(0);
  location.setRow(4);
  // Counted from 0: 27 / 26 = 1 is the second block, written as 2, and 27 % 26 = 1 is the letter
  // B. Row 4 becomes 5, which together makes 2B5.
  location.setColumn(27);
  patch.setLocation(location);
  patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{1, 2, 3, 4}));
  auto* measured = new KvCT::MeasuredColorValue(eIlluminationM0, &patch);
  measured->addColorValue(new KvCT::SpectralColorValue(spectrumOf(0), eDeviceCalibrationStandard(1)));
  patch.addMeasuredColor(measured);
  wide.setCorePatches({patch});
  ASSERT_TRUE(file->saveForCondition(path(QStringLiteral("wide.txt")), wide, 0));
  EXPECT_TRUE(contentOf(path(QStringLiteral("wide_M0.txt"))).contains("\n1\t2B5\t")) << contentOf(path(QStringLiteral("wide_M0.txt"))).constData();
}

}  // namespace

namespace {

// n CMYK patches whose cyan and magenta tell their position in the chart.
TestChartInfo numberedChart(int n) {
  // The position is split into two whole numbers below 100: patch 1234 has cyan 34 and magenta 12.
  // Whole numbers pass through the two decimals of the file unchanged.
  TestChartInfo chart;
  chart.colorSpace = 1;
  QList<KvCT::Patch> patches;
  for (int i = 0; i < n; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{double(i % 100), double(i / 100), 0, 0}));
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  return chart;
}

// The reverse of numberedChart: 34 + 100 * 12 = 1234. A patch without a target gives -1, which no
// chart position can match.
int positionOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target) return -1;
  return int(std::lround(target->coordinates()[0] + 100 * target->coordinates()[1]));
}

}  // namespace

TEST_F(CGATSWriterTest, PrintQAWedgesWriteTheirPatchesInMeasuringOrder) {
  // The writer reads the selected wedge as the program has it read.
  registerPrintingServices();
  TestChartInfo shared;
  PrinterQAInfo qa;
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  // The writer finds the model through this global instance. The model is a local object here, so
  // the instance is set back to null at the end of the test.
  ReferenceQASettingsModel::setInstance(&model);
  // Wedges 11, 12 and 14 are reordered by a table, and a list of another length is refused, as
  // with 55 or 1000 patches. Wedge 15 takes different lengths but leaves placeholders out: 1679
  // patches give 1674 sets and 1520 give 1519.
  const struct {
    int wedge;
    int patches;
    bool written;
    int sets;
  } cases[] = {{-1, 54, true, 54},    {11, 54, true, 54},   {12, 54, true, 54},      {12, 55, false, 0},
               {14, 1674, true, 1674}, {14, 1000, false, 0}, {15, 1679, true, 1674},
               {15, 1520, true, 1519}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wedge " << c.wedge << ", " << c.patches << " patches");
    // The model holds a pointer to qa, so changing the field here selects the wedge for the next
    // save.
    qa.controlWedgeType = c.wedge;
    TestChartInfo chart = numberedChart(c.patches);
    CGATSOptionsInfo options;
    options.selectedCGATSVersion = 0;
    std::unique_ptr<CGATSFile> writer(CGATSFile::createForDialect(options));
    const QString file = path(QStringLiteral("wedge.txt"));
    // Each case uses the same name, so the file of the case before has to go, or a refused save
    // would seem to have written one.
    QFile::remove(file);
    ASSERT_EQ(writer->save(file, chart), c.written);
    // The tables are made for the wedge's own length: nothing is written
    // for a longer or shorter list.
    if (!c.written) {
      EXPECT_FALSE(QFile::exists(file));
      continue;
    }
    CGATSHeaderInfo header;
    QList<KvCT::Patch> read;
    ASSERT_EQ(readBack(file, header, read), 0);
    ASSERT_EQ(read.size(), c.sets);
    // The chart positions in the order the file should have them. The model's tables count from 1
    // and the list from 0, hence the subtraction of 1 and the addition of 1 for the placeholders.
    QList<int> expected;
    for (int i = 0; i < c.patches; ++i) {
      int index = i;
      if (c.wedge == 11 || c.wedge == 12) index = ReferenceQASettingsModel::getWedgePatchIndex(i) - 1;
      if (c.wedge == 14) index = ReferenceQASettingsModel::getChartPatchIndex(i) - 1;
      if (c.wedge == 15 && ReferenceQASettingsModel::paperPatchPositions().contains(index + 1)) continue;
      expected << index;
    }
    QList<int> positions;
    for (const KvCT::Patch& patch : read) positions << positionOf(patch);
    EXPECT_EQ(positions, expected);
    // Sample ids run on over the skipped placeholders.
    EXPECT_EQ(read.last().location().sampleId(), c.sets);
    LcmsTable lcms(file);
    ASSERT_TRUE(lcms.loaded());
    EXPECT_EQ(lcms.sets(), c.sets);
  }
  ReferenceQASettingsModel::setInstance(nullptr);
}

TEST_F(CGATSWriterTest, EarlierDialectTargetsAreLaidOutByTheWorkflowsMeasurementModel) {
  // The writer lays the chart out as the program has it laid out.
  registerMeasurementPages();
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  // The writer reaches the chart's layout through the current workflow and its measurement model,
  // so the workflow has to exist before the save.
  WorkFlow* workflow = WorkFlow::createInstance(WorkflowKind::MeasureReferenceChart);
  ASSERT_NE(workflow, nullptr);
  MeasurementModel* model = workflow->measurementModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->testChartInfo(), nullptr);
  // A handheld chart of two rows of three whose patches have no places yet.
  TestChartInfo& chart = *model->testChartInfo();
  chart.colorSpace = 1;
  chart.setMeasurementDevice(3);
  chart.setNumberPatchRows(2);
  chart.setNumberPatchColumns(3);
  TestChartInfo unplaced = numberedChart(6);
  chart.setCorePatches(unplaced.getCorePatches());
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 3;
  std::unique_ptr<CGATSFile> file(CGATSFile::createForDialect(options));
  const QString targets = path(QStringLiteral("laid-out.txt"));
  ASSERT_TRUE(file->save(targets, chart));
  // Strips of three: the second patch starts the second row.
  const KvCT::PatchLocation& second = chart.getCorePatches().at(1).location();
  EXPECT_EQ(second.page(), 1);
  EXPECT_EQ(second.row(), 1);
  EXPECT_EQ(second.column(), 0);
  const QByteArray text = contentOf(targets);
  EXPECT_TRUE(text.contains("KEYWORD\t\"SAMPLE_NAME\"\n")) << text.constData();
  EXPECT_TRUE(text.contains("\n2\tA2\t")) << text.constData();
  EXPECT_TRUE(text.contains("\n3\tB1\t")) << text.constData();
  WorkFlow::createInstance(WorkflowKind::Unknown);
  // Leaves the workflow type Unknown for whatever runs next; the fixture sets its own type again
  // before each test.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

// A chart read from a file without sample names is laid out from A1; saved
// through the patch-set editor's export, each patch is named by the place
// it was laid out at, the first A1, and reads back at that place.
TEST_F(CGATSWriterTest, AChartReadWithoutNamesIsSavedWithTheNamesOfItsLayout) {
  const QString source = path(QStringLiteral("unnamed.txt"));
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Blanks separate the fields here and there is no SAMPLE_NAME column, so the places can only
    // come from the layout the loader makes.
    file.write("CGATS.17\nORIGINATOR \"Tester\"\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n"
               "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K\nEND_DATA_FORMAT\nNUMBER_OF_SETS 4\nBEGIN_DATA\n"
               "1 0 0 0 0\n2 100 0 0 0\n3 0 100 0 0\n4 0 0 100 0\nEND_DATA\n");
  }
  CGATSWrapper wrapper;
  TestChartInfo chart;
  // No function to ask for a measurement condition is given, as the file has device values alone.
  ASSERT_EQ(wrapper.load(source, chart, WorkflowModel::session(), {}), 0);
  const QList<KvCT::Patch> laidOut = chart.getCorePatches();
  ASSERT_EQ(laidOut.size(), 4);
  const QString saved = path(QStringLiteral("saved.txt"));
  // The export is expected to succeed although the function for the custom options returns false.
  ASSERT_TRUE(wrapper.exportWithOptions(saved, chart, WorkflowModel::session(), QStringLiteral("CGATS (*.txt)"),
                                        [](TestChartInfo&, CGATSOptionsInfo&) { return false; }));
  const QByteArray text = contentOf(saved);
  EXPECT_TRUE(text.contains("\n1\tA1\t")) << text.constData();
  for (const KvCT::Patch& patch : laidOut) {
    const KvCT::PatchLocation& at = patch.location();
    // The loaded layout counts from 1, so row 1 gives A, and row 2 with column 1 gives B1. One
    // letter is enough for a chart of four patches.
    const QByteArray name = QByteArray(1, char('A' + at.row() - 1)) + QByteArray::number(at.column());
    EXPECT_TRUE(text.contains("\n" + QByteArray::number(at.sampleId()) + "\t" + name + "\t")) << name.constData();
  }
  CGATSHeaderInfo header;
  QList<KvCT::Patch> read;
  ASSERT_EQ(readBack(saved, header, read), 0);
  ASSERT_EQ(read.size(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.at(i).location().row(), laidOut.at(i).location().row());
    EXPECT_EQ(read.at(i).location().column(), laidOut.at(i).location().column());
  }
}

// Both dialects' writers name a chart laid out from row 1 and column 1, as
// the readers lay files out, as they name the same chart counted from 0.
TEST_F(CGATSWriterTest, LocationCodesStartAtA1WhicheverRowAndColumnTheChartCountsFrom) {
  // Saves the same chart with its places counted from the origin given, and returns the second
  // field of each data line, the sample name.
  const auto names = [this](int dialect, int origin) {
    TestChartInfo chart = measuredChart();
    QList<KvCT::Patch> patches = chart.getCorePatches();
    for (KvCT::Patch& patch : patches) {
      patch.location().setRow(patch.location().row() + origin);
      patch.location().setColumn(patch.location().column() + origin);
    }
    chart.setCorePatches(patches);
    CGATSOptionsInfo options;
    options.selectedCGATSVersion = dialect;
    const QString given = path(QStringLiteral("origin%1.txt").arg(origin));
    std::unique_ptr<CGATSFile> file(CGATSFile::saveFile(given, options));
    EXPECT_TRUE(file && file->saveForCondition(given, chart, 1));
    QStringList written;
    const QList<QByteArray> lines = contentOf(CGATSFile::outputPath(given, 1)).split('\n');
    // If BEGIN_DATA is missing, indexOf gives -1 and the loop starts at 0, which its condition i >
    // 0 rejects. The list is then empty, and the size check below reports it.
    for (int i = lines.indexOf("BEGIN_DATA") + 1; i > 0 && i < lines.size() && lines.at(i) != "END_DATA"; ++i)
      written.append(QString::fromUtf8(lines.at(i).split('\t').value(1)));
    return written;
  };
  for (int dialect : {0, 3}) {
    SCOPED_TRACE(dialect);
    const QStringList fromZero = names(dialect, 0);
    ASSERT_EQ(fromZero.size(), kRows * kColumns);
    // The second patch is used because the first has a name of its own. It lies in the first row
    // and second column: A2 with the row letter first, B1 with the column letter first.
    EXPECT_EQ(fromZero.at(1), dialect == 0 ? QStringLiteral("A2") : QStringLiteral("B1"));
    EXPECT_EQ(names(dialect, 1), fromZero);
  }
}

// Three patches of which the middle one (or the first) has no reading of the
// condition: every dialect refuses the chart and writes no file, where a row
// of device values alone under a format naming XYZ and L*a*b* would shift
// every later value for other readers. Read whole, every dialect writes the
// three rows, as the program's reader reads them back.
TEST_F(CGATSWriterTest, EveryDialectRefusesAChartWithAPatchUnreadAndWritesEveryRowOfAWholeOne) {
  // Takes the first row of measuredChart(). The argument is the index of the patch to leave
  // unread, and -1 leaves all three read. The unread patch keeps its target, so the device values
  // alone could still be written.
  const auto threePatches = [](int unread) {
    TestChartInfo chart = measuredChart();
    QList<KvCT::Patch> patches = chart.getCorePatches().mid(0, 3);
    if (unread >= 0) patches[unread].clearMeasurements();
    chart.setCorePatches(patches);
    return chart;
  };
  for (int dialect : {0, 1, 2, 3, 4, 7}) {
    for (int unread : {1, 0, -1}) {
      SCOPED_TRACE(QStringLiteral("dialect %1, patch %2 unread").arg(dialect).arg(unread).toStdString());
      CGATSOptionsInfo options;
      options.selectedCGATSVersion = dialect;
      options.selectedMeasurementCondition = 1;
      if (dialect == 2) {
        options.writeSpectrum = false;
        options.writeXYZ = options.writeLab = true;
      }
      TestChartInfo chart = threePatches(unread);
      const QString given = path(QStringLiteral("three-%1.txt").arg(dialect));
      const QString written = CGATSFile::outputPath(given, 1);
      // Without this a file from before could be taken for one that the refused save wrote.
      QFile::remove(written);
      std::unique_ptr<CGATSFile> file(CGATSFile::saveFile(given, options));
      ASSERT_TRUE(file);
      if (unread >= 0) {
        EXPECT_FALSE(file->saveForCondition(given, chart, 1));
        EXPECT_FALSE(QFileInfo::exists(written));
        // Looks for the name in the whole folder and not just at the target, so a partial file
        // left under a longer name is found too.
        EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).filter(QStringLiteral("three")).isEmpty());
        continue;
      }
      ASSERT_TRUE(file->saveForCondition(given, chart, 1));
      CGATSHeaderInfo header;
      QList<KvCT::Patch> patches;
      ASSERT_EQ(readBack(written, header, patches), 0);
      EXPECT_EQ(patches.size(), 3);
      LcmsTable table(written);
      ASSERT_TRUE(table.loaded());
      EXPECT_EQ(table.sets(), 3);
      // The next dialect expects no file with "three" in its name, so this one is cleared away.
      QFile::remove(written);
    }
  }
}

// The XYZ values are written with their scale stated in a keyword of the
// file's own, declared so that LittleCMS reads it; a dark chart then reads
// back on either scale, which its values alone could not tell.
TEST_F(CGATSWriterTest, TheXyzScaleIsStatedSoADarkChartReadsBackOnEitherScale) {
  for (const bool fractions : {true, false}) {
    SCOPED_TRACE(fractions ? "0 to 1" : "0 to 100");
    TestChartInfo chart = darkChart([](int i) {
      // L* runs from 4 to 9 over the six patches. In percent the Y values are about 0.44 to 1.0,
      // small enough to be mistaken for fractions.
      return new KvCT::LabColorValue(4.0 + i, 1.5, -2.0, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
    });
    CGATSOptionsInfo options;
    options.selectedCGATSVersion = 2;
    options.writeSpectrum = false;
    options.writeXYZ = true;
    options.writeLab = false;
    options.use0_1Scale = fractions;
    const QString base = path(fractions ? QStringLiteral("xyz1.txt") : QStringLiteral("xyz100.txt"));
    std::unique_ptr<CGATSFile> own(CGATSFile::createForDialect(options));
    ASSERT_TRUE(own->saveForCondition(base, chart, 1));
    const QString written = CGATSFile::outputPath(base, 1);
    LcmsTable table(written);
    ASSERT_TRUE(table.loaded());
    EXPECT_EQ(table.property("XYZ_NORM"), fractions ? QStringLiteral("1") : QStringLiteral("100"));
    EXPECT_EQ(table.sets(), kRows * kColumns);
    // The values on the scale named: Y of L* 4 is 0.0044 of the white's.
    for (int i = 0; i < kRows * kColumns; ++i) {
      // The CIE formula has a straight part up to L* 8 and a cube above it. L* 4 gives 4 / 903.3 =
      // 0.0044, while the last patch, L* 9, gives (25 / 116)^3 = 0.0100.
      const double L = 4.0 + i, y = L > 8 ? std::pow((L + 16) / 116, 3) : L / 903.3;
      // The tolerance grows by the same factor of 100 as the values.
      EXPECT_NEAR(table.value(i, "XYZ_Y"), fractions ? y : 100 * y, fractions ? 2e-5 : 2e-3) << i;
    }

    CGATSHeaderInfo header;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(readBack(written, header, patches), 0);
    ASSERT_EQ(patches.size(), kRows * kColumns);
    for (int i = 0; i < patches.size(); ++i) {
      SCOPED_TRACE(i);
      KvCT::MeasuredColorValue* measured = nullptr;
      ASSERT_TRUE(patches.at(i).measuredColor(eIlluminationM1, measured));
      KvCT::ColorValue* lab = nullptr;
      ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
      // A wrong scale would move the result far beyond this tolerance, which only covers the
      // rounding of the written XYZ.
      EXPECT_NEAR(lab->coordinates()[0], 4.0 + i, 0.05);
    }
  }
}

// A chart the program laid out counts from row and column 0, but its first
// row and column may hold no patch of the list written (a wedge in the
// chart's middle): its places are named by the chart's layout, B2 for row 1
// and column 1, not shifted to A1 by a guess.
TEST_F(CGATSWriterTest, LocationsAreNamedByTheChartsLayoutWhereItsFirstRowAndColumnAreEmpty) {
  TestChartInfo chart = measuredChart();
  chart.setNumberPatchRows(3);
  chart.setNumberPatchColumns(4);
  // Four patches from the middle of the list, put on new places below. Row 0 and column 0 of the 3
  // by 4 chart remain empty.
  QList<KvCT::Patch> patches = chart.getCorePatches().mid(1, 4);
  // Row and column, counted from 0. The second place, {1, 2}, is B3 in dialect 0 and C2 in dialect
  // 3.
  const int places[4][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
  for (int i = 0; i < 4; ++i) {
    // A name would be written in place of the location code, so it is cleared.
    patches[i].location().setSampleName(QString());
    patches[i].location().setRow(places[i][0]);
    patches[i].location().setColumn(places[i][1]);
  }
  chart.setCorePatches(patches);
  for (int dialect : {0, 3}) {
    SCOPED_TRACE(dialect);
    CGATSOptionsInfo options;
    options.selectedCGATSVersion = dialect;
    const QString given = path(QStringLiteral("inner%1.txt").arg(dialect));
    std::unique_ptr<CGATSFile> file(CGATSFile::saveFile(given, options));
    ASSERT_TRUE(file && file->saveForCondition(given, chart, 1));
    const QByteArray text = contentOf(CGATSFile::outputPath(given, 1));
    // The own dialect names the row by its letter, the earlier one the
    // column.
    for (const char* name : dialect == 0 ? std::vector<const char*>{"B2", "B3", "C2", "C3"}
                                         : std::vector<const char*>{"B2", "C2", "B3", "C3"})
      EXPECT_TRUE(text.contains(QByteArray("\t") + name + "\t")) << name << "\n" << text.constData();
    // A writer that took the smallest row and column in the list as its origin would name the
    // first patch A1.
    EXPECT_FALSE(text.contains("\tA1\t")) << text.constData();
  }
}
