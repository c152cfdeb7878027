#include "widgets/TestChartWrapper.h"
#include "ExportedFunctions.h"

#include "charts/tests/ChartTestSupport.h"
#include "charts/ChartsRegistration.h"
#include "core/ColorValue.h"
#include "Binder.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/TestChartInfo.h"
#include "settings/MessagePresenter.h"
#include "workflow/WorkFlow.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <memory>

#include <gtest/gtest.h>

namespace {
// A linearisation result of the first `count` patches of the CMYK
// linearisation chart, read on the virtual press, in the workspace.
void writeLinearization(const QString& name, int count) {
  TestChartInfo lin;
  lin.colorSpace = 1;
  TestChartWrapper wrapper;
  ASSERT_EQ(wrapper.getLinearizationPatchSet(28, lin), 217);
  QList<KvCT::Patch> patches = lin.getCorePatches().mid(0, count);
  for (KvCT::Patch& patch : patches) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patch.targetColor(KvCT::KvCS_CMYK, target));
    const std::vector<double> cmyk = target->coordinates();
    const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
    std::vector<double> spectrum(36);
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), dots,
                                     int64_t(2), spectrum.data());
    KvCT::ColorValue* reading = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_Spectral);
    ASSERT_TRUE(reading->setCoordinates(spectrum));
    ASSERT_TRUE(patch.addMeasuredColor(eIlluminationMode(2), reading));
  }
  lin.setCorePatches(patches);
  const QString folder = WorkspaceUtilities::linearizationResultsPath(9);
  QDir().mkpath(folder);
  std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(folder + name + ".rxf", true, 3));
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->saveChart(lin));
}

// A record of the device colour space asking for the chart type.
void prepare(TestChartInfo& chart, int colorSpace, int chartType) {
  chart.colorSpace = colorSpace;
  chart.setTestChartType(chartType);
}

int channelsOfFirstTarget(TestChartInfo& chart) {
  if (chart.getCorePatches().isEmpty())
    return 0;
  KvCT::ColorValue* target = nullptr;
  return chart.getCorePatches().first().targetColor(target) && target ? int(target->coordinates().size()) : 0;
}
}  // namespace

TEST(PatchSetGeneration, EngineChartsBecomeTheCorePatches) {
  struct Case {
    int colorSpace, chartType, patchCount;
    int expected;  // -1: at most patchCount, more than 0
    int channels;
  };
  const Case cases[] = {
      {1, 8, 0, 1379, 4},  {1, 4, 0, 50, 4},    {0, 1, 0, 343, 3},  {0, 13, 200, -1, 3},
      {1, 14, 400, -1, 4}, {2, 15, 3000, -1, 5}, {5, 18, 3000, -1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartType);
    TestChartWrapper wrapper;
    TestChartInfo chart;
    prepare(chart, c.colorSpace, c.chartType);
    const int count = wrapper.generatePatchSet(c.chartType, 50, c.patchCount, chart);
    if (c.expected >= 0)
      EXPECT_EQ(count, c.expected);
    else
      EXPECT_TRUE(count > 0 && count <= c.patchCount) << count;
    EXPECT_EQ(chart.getNumberCorePatches(), count);
    EXPECT_EQ(chart.getNumberOfPatches(), count);
    EXPECT_EQ(chart.colorSpace, c.colorSpace);
    EXPECT_EQ(channelsOfFirstTarget(chart), c.channels);
    // Generation leaves the wrapper without a chart.
    EXPECT_FALSE(wrapper.hasGenerator());
  }
}

TEST(PatchSetGeneration, LinearChartTypesGiveTheLinearisationChart) {
  TestChartWrapper wrapper;
  TestChartInfo chart;
  prepare(chart, 1, 20);
  chart.setLinearMeasurements(QStringLiteral("Some result"));
  // The chart type argument and the linearisation setting do not matter.
  EXPECT_EQ(wrapper.generatePatchSet(8, 50, 0, chart), 8 * 28 - 7);
  chart.setNumLinearSteps(11);
  EXPECT_EQ(wrapper.getLinearizationPatchSet(11, chart), 8 * 11 - 7);
  EXPECT_EQ(chart.getNumberCorePatches(), 8 * 11 - 7);
  EXPECT_EQ(wrapper.getLinearizationPatchSet(1, chart), 0);
  EXPECT_TRUE(mainLogHas("Error generating linear test chart patches: "));
  EXPECT_EQ(chart.getNumberCorePatches(), 8 * 11 - 7);
}

TEST(PatchSetGeneration, FailuresLeaveTheRecord) {
  // The file layer shows its box through the workflow, as in the program.
  registerChartServices();
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  TestChartWrapper wrapper;
  TestChartInfo chart;
  prepare(chart, 1, 4);
  ASSERT_EQ(wrapper.generatePatchSet(4, 50, 0, chart), 50);
  // An ink limit the engine refuses stops before any chart is made.
  chart.setInkLimit(450);
  EXPECT_EQ(wrapper.generatePatchSet(8, 50, 0, chart), 0);
  EXPECT_TRUE(mainLogHas("Error creating ink limit while generating target patches: "));
  EXPECT_EQ(chart.getNumberCorePatches(), 50);
  chart.setInkLimit(300);
  // A linearisation result that is not there: the file layer's box, then
  // the log line.
  int boxes = 0;
  MessagePresenter::setPresenter([&](MessagePresenter::Kind, QWidget*, const QString&, const QString&) { ++boxes; });
  chart.setLinearMeasurements(QStringLiteral("No such result"));
  EXPECT_EQ(wrapper.generatePatchSet(14, 50, 400, chart), 0);
  EXPECT_TRUE(mainLogHas("TestChartWrapper::generatePatchSet(): CxF load() failed."));
  EXPECT_EQ(boxes, 1);
  MessagePresenter::setPresenter({});
  EXPECT_EQ(chart.getNumberCorePatches(), 50);
  // "None" and non-CMYK records take the standard path.
  chart.setLinearMeasurements(QStringLiteral("None"));
  EXPECT_EQ(wrapper.generatePatchSet(8, 50, 0, chart), 1379);
  TestChartInfo rgb;
  prepare(rgb, 0, 2);
  rgb.setLinearMeasurements(QStringLiteral("No such result"));
  EXPECT_EQ(wrapper.generatePatchSet(2, 50, 0, rgb), 729);
}

TEST(PatchSetGeneration, ALinearisationResultShapesTheVariableChart) {
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  writeLinearization("Full", 217);
  writeLinearization("Short", 28);
  TestChartWrapper wrapper;
  struct Case {
    const char* result;
    bool withLinearization;
  };
  QList<KvCT::Patch> plain;
  for (const char* result : {"None", "Full", "Short"}) {
    SCOPED_TRACE(result);
    TestChartInfo chart;
    prepare(chart, 1, 14);
    chart.setLinearMeasurements(QString::fromLatin1(result));
    const int count = wrapper.generatePatchSet(14, 50, 400, chart);
    ASSERT_GT(count, 0);
    ASSERT_LE(count, 400);
    if (plain.isEmpty()) {
      plain = chart.getCorePatches();
      continue;
    }
    // More than 7 patches an ink: the tones are respaced; 28 are not enough.
    bool differs = false;
    for (int i = 0; i < std::min(count, int(plain.size())) && !differs; ++i) {
      KvCT::ColorValue* a = nullptr;
      KvCT::ColorValue* b = nullptr;
      ASSERT_TRUE(plain[i].targetColor(KvCT::KvCS_CMYK, a));
      ASSERT_TRUE(chart.getCorePatches()[i].targetColor(KvCT::KvCS_CMYK, b));
      differs = a->coordinates() != b->coordinates();
    }
    EXPECT_EQ(differs, QByteArray(result) == "Full");
  }
  // A fixed chart type gets no colours on the linearised path.
  TestChartInfo fixed;
  prepare(fixed, 1, 8);
  fixed.setLinearMeasurements(QStringLiteral("Full"));
  EXPECT_EQ(wrapper.generatePatchSet(8, 50, 0, fixed), 0);
  EXPECT_TRUE(mainLogHas("Error generating target patches: 0"));
}

TEST(PatchSetGeneration, BlankPatchesFillTheGridColumnByColumn) {
  const QList<KvCT::Patch> rgb = TestChartWrapper::createBlankPatches(13, 2, 3);
  ASSERT_EQ(rgb.size(), 6);
  const QList<std::pair<int, int>> places{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
  for (int i = 0; i < rgb.size(); ++i) {
    EXPECT_EQ(rgb[i].location().page(), 1);
    EXPECT_EQ(std::make_pair(rgb[i].location().row(), rgb[i].location().column()), places[i]) << i;
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(rgb[i].targetColor(KvCT::KvCS_RGB, target));
    EXPECT_EQ(target->coordinates(), (std::vector<double>{255, 255, 255}));
  }
  const QList<KvCT::Patch> cmyk = TestChartWrapper::createBlankPatches(19, 1, 1);
  ASSERT_EQ(cmyk.size(), 1);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(cmyk[0].targetColor(KvCT::KvCS_CMYK, target));
  EXPECT_EQ(target->coordinates(), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_TRUE(TestChartWrapper::createBlankPatches(4, 0, 5).isEmpty());
}
