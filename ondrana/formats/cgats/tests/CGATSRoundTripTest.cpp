// A page printed on the simulator is read by the simulated "Za Dav 3"
// through its controller in M0, M1 and M2; the chart is saved in this
// program's and the earlier product's dialects and by the wrapper's custom
// export, read back by the program's own reader and by LittleCMS.

#include "formats/cgats/CGATSDialogRunner.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "formats/cgats/CGATSFile.h"
#include "widgets/CGATSOptionsDialog.h"
#include "formats/cgats/CGATSWrapper.h"
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "instruments/tests/SimulatedPageScan.h"
#include "core/TestChartInfo.h"
#include "core/SpectralColorValue.h"
#include "workflow/WorkflowModel.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <lcms2.h>

#include <memory>

namespace {

constexpr int kRows = 2;
constexpr int kColumns = 12;
constexpr int kPatches = kRows * kColumns;
constexpr int kPasses = 3;

// The dialogs of loads and exports: the earlier product's files name no
// calibration standard, and declare KvGA without converting; the custom
// export takes the dialog's choices with L*a*b* and XYZ added.
struct RoundTripRunner : CGATSDialogRunner {
  int declared = 0;
  int run(QDialog& dialog) override {
    if (auto* declare = qobject_cast<ImportDeclareAndConvertDialog*>(&dialog)) {
      ++declared;
      declare->selectDeclared(1);
      return QDialog::Accepted;
    }
    return QDialog::Accepted;
  }
};

const KvCT::ColorValue* valueOf(const KvCT::Patch& patch, int condition, KvCT::KvColorSpace space) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(eIlluminationMode(condition), measured) || !measured->colorValue(space, value))
    return nullptr;
  return value;
}

// The patch's L*a*b* under the condition: the stored value, else that of
// its spectrum.
bool labOf(const KvCT::Patch& patch, int condition, KvCT::LabColorValue& lab) {
  if (const KvCT::ColorValue* stored = valueOf(patch, condition, KvCT::KvCS_Lab)) {
    const std::vector<double>& c = stored->coordinates();
    lab = KvCT::LabColorValue(c[0], c[1], c[2], 1, 0);
    return true;
  }
  const KvCT::ColorValue* value = valueOf(patch, condition, KvCT::KvCS_Spectral);
  KvCT::SpectralColorValue* spectral = nullptr;
  return value && const_cast<KvCT::ColorValue*>(value)->toSpectral(spectral) && spectral->convertTo(lab, 1, 0);
}

class CGATSRoundTrip : public simscan::SimulatedPage {
 protected:
  CGATSRoundTrip() : SimulatedPage(kRows, kColumns) {}
  void SetUp() override {
    simscan::SimulatedPage::SetUp();
    ASSERT_TRUE(dir_.isValid());
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
    CGATSDialogRunner::setCurrent(&runner_);
  }
  void TearDown() override {
    CGATSDialogRunner::setCurrent(nullptr);
    simscan::SimulatedPage::TearDown();
  }

  // Three passes of the handheld over the page, averaged, as the chart of
  // the page: rows and columns counted from 0, no sample names, so that the
  // writers give location codes.
  TestChartInfo measuredChart() {
    convtest::PlainRecorder page;
    auto controller = startHandheld(page);
    QList<KvCT::Patch> averaged = scanPage(*controller, page);
    KvCT::PatchVec vec(averaged);
    QString report;
    for (int pass = 1; pass < kPasses; ++pass)
      EXPECT_TRUE(vec.sumMeasurements(scanPage(*controller, page), report)) << report.toStdString();
    EXPECT_TRUE(vec.divideMeasurements(kPasses));
    EXPECT_TRUE(vec.declareCalibration(kCalibrationStandardKvGA));
    EXPECT_TRUE(page.errors.empty());
    controller->removeListener(&page);
    controller.reset();
    for (int i = 0; i < averaged.size(); ++i) {
      KvCT::PatchLocation location;
      location.setPage(1);
      location.setRow(i / kColumns);
      location.setColumn(i % kColumns);
      averaged[i].setLocation(location);
    }
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setNumberPatchRows(kRows);
    chart.setNumberPatchColumns(kColumns);
    chart.setNumberPatchPages(1);
    chart.setMeasurementDevice(0);
    chart.setCalibrationStandard(1, WorkflowKind::MeasureReferenceChart);
    chart.setCorePatches(averaged);
    return chart;
  }

  // The file read back by the program: targets exact, spectra within the
  // four decimals written, L*a*b* near the print.
  void expectReadBack(const QString& file, const TestChartInfo& written, int condition, bool spectrum, bool lab) {
    SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(file, options));
    ASSERT_TRUE(reader);
    TestChartInfo chart;
    CGATSHeaderInfo header;
    ASSERT_EQ(reader->loadChart(file, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad, &header), 0);
    const int readCondition = condition < 0 ? 0 : condition;
    if (condition >= 0) EXPECT_EQ(header.measurementCondition, condition);
    const QList<KvCT::Patch> read = chart.getAllPatches();
    const QList<KvCT::Patch> original = written.getAllPatches();
    ASSERT_EQ(read.size(), kPatches);
    EXPECT_EQ(chart.getNumberPatchRows() * chart.getNumberPatchColumns(), kPatches);
    for (int i = 0; i < kPatches; ++i) {
      SCOPED_TRACE(i);
      KvCT::ColorValue* target = nullptr;
      KvCT::ColorValue* originalTarget = nullptr;
      ASSERT_TRUE(read[i].targetColor(target) && original[i].targetColor(originalTarget));
      // Exact to the two decimals written (the inks hold no more).
      ASSERT_EQ(target->coordinates().size(), originalTarget->coordinates().size());
      for (size_t c = 0; c < target->coordinates().size(); ++c)
        EXPECT_NEAR(target->coordinates()[c], originalTarget->coordinates()[c], 1e-9);
      if (spectrum) {
        const KvCT::ColorValue* back = valueOf(read[i], readCondition, KvCT::KvCS_Spectral);
        const KvCT::ColorValue* measured = valueOf(original[i], readCondition, KvCT::KvCS_Spectral);
        ASSERT_TRUE(back && measured);
        ASSERT_EQ(back->coordinates().size(), measured->coordinates().size());
        for (size_t band = 0; band < back->coordinates().size(); ++band)
          EXPECT_NEAR(back->coordinates()[band], measured->coordinates()[band], 5e-5 + 1e-12) << "band " << band;
      }
      if (spectrum || lab) {
        KvCT::LabColorValue back;
        ASSERT_TRUE(labOf(read[i], readCondition, back));
        const std::array<double, 3> print = simscan::printLab(inks_[size_t(i)], readCondition);
        EXPECT_LE(back.deltaE(eDeltaE2000, KvCT::LabColorValue(print[0], print[1], print[2], 1, 0)), 0.5);
      }
    }
  }

  // LittleCMS reads the same counts and values.
  void expectLcmsReads(const QString& file, const TestChartInfo& readChart, const char* field, int condition,
                       int component) {
    SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(file).constData());
    ASSERT_NE(it8, nullptr);
    EXPECT_EQ(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), kPatches);
    const int column = cmsIT8FindDataFormat(it8, field);
    EXPECT_GE(column, 0) << field;
    const QList<KvCT::Patch> read = readChart.getAllPatches();
    for (int i = 0; i < kPatches && column >= 0; ++i) {
      const double lcms = cmsIT8GetDataRowColDbl(it8, i, column);
      double own = 0;
      if (condition < 0) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(read[i].targetColor(target));
        own = target->coordinates()[size_t(component)];
      } else {
        const KvCT::ColorValue* value = valueOf(read[i], condition, component >= 100 ? KvCT::KvCS_Spectral
                                                                                      : KvCT::KvCS_Lab);
        ASSERT_NE(value, nullptr);
        own = value->coordinates()[size_t(component % 100)];
      }
      EXPECT_NEAR(lcms, own, 1e-9) << field << " row " << i;
    }
    cmsIT8Free(it8);
  }

  TestChartInfo loaded(const QString& file) {
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(file, options));
    TestChartInfo chart;
    if (reader) EXPECT_EQ(reader->loadChart(file, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
    return chart;
  }

  QTemporaryDir dir_;
  RoundTripRunner runner_;
};

}  // namespace

TEST_F(CGATSRoundTrip, HandheldMeasurementsSavedPerConditionReadBackInEveryDialect) {
  const TestChartInfo chart = measuredChart();
  ASSERT_EQ(chart.getAllPatches().size(), kPatches);
  const struct {
    int dialect;
    bool spectrum;
    bool lab;
    const char* lcmsField;  // with its component: 100 + band for spectra
    int component;
  } dialects[] = {{0, true, false, "SPECTRAL_NM500", 112},
                  {1, false, true, "LAB_L", 0},
                  {3, true, false, "nm500", 112},
                  {4, false, true, "LAB_B", 2},
                  {7, false, true, "LAB_A", 1}};
  for (const auto& d : dialects) {
    SCOPED_TRACE(testing::Message() << "dialect " << d.dialect);
    // The Japan Color dialect is saved for M0 alone.
    const QList<int> conditions = d.dialect == 7 ? QList<int>{0} : QList<int>{0, 1, 2};
    const QString given = dir_.filePath(QStringLiteral("d%1/scan.txt").arg(d.dialect));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(given).absolutePath()));
    for (int condition : conditions) {
      CGATSOptionsInfo options;
      options.selectedCGATSVersion = d.dialect;
      options.selectedMeasurementCondition = condition;
      TestChartInfo saved(chart);
      std::unique_ptr<CGATSFile> writer(CGATSFile::saveFile(given, options));
      ASSERT_TRUE(writer);
      ASSERT_TRUE(writer->saveForCondition(given, saved, condition));
      const QString file = CGATSFile::outputPath(given, condition);
      EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("scan_M%1.txt").arg(condition));
      expectReadBack(file, chart, condition, d.spectrum, d.lab);
      expectLcmsReads(file, loaded(file), d.lcmsField, condition, d.component);
    }
  }
  // The earlier product's files name no calibration standard: each of the
  // two loads of each of their six files asked once.
  EXPECT_EQ(runner_.declared, 2 * (3 + 3));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CGATSRoundTrip, CustomExportOfTheMeasuredChartReadsBackItsTargetsAndReadings) {
  TestChartInfo chart = measuredChart();
  CGATSWrapper wrapper;
  const QString file = dir_.filePath(QStringLiteral("custom.txt"));
  ASSERT_TRUE(wrapper.exportWithOptions(file, chart, WorkflowSession{}, QStringLiteral("Ondrana CGATS Custom (*.txt)"), &CGATSOptionsDialog::chooseCustomOptions));
  // The dialog's measurement columns as it offers them ("Save all available
  // data sets": the chart's first condition, M0).
  expectReadBack(file, chart, 0, true, true);
  expectLcmsReads(file, loaded(file), "CMYK_M", -1, 1);
  TestChartInfo viaWrapper;
  EXPECT_EQ(wrapper.load(file, viaWrapper, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_EQ(viaWrapper.getAllPatches().size(), kPatches);
}
