#pragma once
// A printer chart read off the virtual press, as the program's measurement
// does it: the chart model's pages printed through the chart printer onto
// the press, then read row by row by the simulated "Za Dav 3" under M0, M1
// and M2 into the chart's patches at the places the layout gave. Used by the
// measurement loop and by the pages that show the readings.

#include "../../app/tests/MainFrameTestPages.h"
#include "../../engine/tests/EngineTestSupport.h"
#include "../../instruments/tests/ConversationSupport.h"

#include "Binder.h"
#include "CxfWrapper.h"
#include "MainFrame.h"
#include "MeasurementModel.h"
#include "ModelFactory.h"
#include "DeviceCenter.h"
#include "DeviceColorValues.h"
#include "LabColorValue.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "MessagePresenter.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartPrint.h"
#include "TestChartWrapper.h"
#include "TestSupport.h"
#include "ZaDavDeviceController.h"

#include <QColor>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pressloop {

using Inks = std::array<double, 4>;

// The press's L*a*b* (D50, 2°) of coverage in percent under the condition.
inline cmsCIELab pressLab(const Inks& percent, int condition) {
  const double dots[4] = {percent[0] / 100, percent[1] / 100, percent[2] / 100, percent[3] / 100};
  double lab[3] = {0, 0, 0};
  instrtest::kvCall<void(const double*, int64_t, double*)>("KvSimulatorPrintLab", dots, int64_t(condition), lab);
  return {lab[0], lab[1], lab[2]};
}

inline Inks inksOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  Inks inks{};
  if (!patch.targetColor(KvCT::KvCS_CMYK, target) || !target) return inks;
  const std::vector<double>& c = target->coordinates();
  for (size_t i = 0; i < 4 && i < c.size(); ++i) inks[i] = c[i];
  return inks;
}

// The patch's reading under the condition in the program's default L*a*b*.
inline bool readingLab(const KvCT::Patch& patch, int condition, cmsCIELab& out) {
  KvCT::MeasuredColorValue* reading = nullptr;
  KvCT::LabColorValue lab;
  if (!patch.measuredColor(eIlluminationMode(condition), reading) || !reading || !reading->convertToDefaultLab(lab))
    return false;
  const std::vector<double>& v = lab.coordinates();
  out = {v[0], v[1], v[2]};
  return true;
}

// The engine, the instrument simulator without noise and an empty press,
// the chart printer printing into a PDF of the folder, and message boxes
// noted instead of shown.
class PressSetUp {
 public:
  void setUp(const QString& folderName) {
    enginetest::useBuiltEngine();
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes.push_back(title + QStringLiteral("|") + text);
    });
    ::setenv("VDT_PRESSEL_LIBRARY", VDT_FRAMEWORKS_DIR "/libPressel.so", 1);
    vdt::binder::pressel().reset();
    folder = vdt::test::makeTempFolder(folderName);
    ::setenv("VDT_PRESSEL_OUTPUT", QFile::encodeName(folder + "/printed.pdf").constData(), 1);
    instrtest::kvCall<void(double)>("KvSimulatorSetNoise", 0.0);
    instrtest::kvCall<void()>("KvSimulatorClearPages");
    enginetest::installTechnologyTable();
  }
  void tearDown() {
    ::unsetenv("VDT_PRESSEL_OUTPUT");
    instrtest::kvCall<void()>("KvSimulatorClearPages");
    MessagePresenter::setPresenter(nullptr);
    instrtest::detachAndSettle();
  }
  static void pump() { instrtest::runUntilIdle(); }

  std::vector<QString> boxes;
  QString folder;
};

// Printer profiling entered through the program's main frame over a chart
// wrapper, on the press set up above.
class PressFrameTest : public ::testing::Test {
 protected:
  explicit PressFrameTest(const char* folderName) : folderName_(folderName) {}
  void SetUp() override {
    press.setUp(QString::fromLatin1(folderName_));
    world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    frame = world.makeFrame();
    frame->startWorkflow(6, 1);
    measurement = gMeasurementModel;
    chartModel = frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel"));
  }
  void TearDown() override {
    frame.reset();
    press.tearDown();
  }

  PressSetUp press;
  TestChartWrapper wrapper;
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  MeasurementModel* measurement = nullptr;
  TestChartModel* chartModel = nullptr;

 private:
  const char* folderName_;
};

// What reading a printed chart gave.
struct PressReading {
  int pages = 0;
  int rowsRead = 0;
  int filled = 0;      // readings that found their patch
  int paperCells = 0;  // cells the layout leaves empty
  double paperWorst = 0;  // CIEDE2000 of the bare paper cells against the press (M2)
};

// Prints the laid-out chart of the chart model onto the press and reads
// it whole, row by row, into the chart's "Core" patches.
// beforeReading runs once the pages are on the press.
inline void printAndReadOnPress(PressSetUp& press, TestChartModel& chartModel, TestChartWrapper& wrapper,
                                TestChartInfo& chart, PressReading& out,
                                const std::function<void()>& beforeReading = {}) {
  out.pages = chart.getNumberOfPages();
  ASSERT_GE(out.pages, 1);

  // Printed as TIFF pages onto the press.
  const QString folder = press.folder;
  QDir().mkpath(folder + "/pages");
  ASSERT_EQ(chartModel.saveTestChartImages(folder + "/pages/" + chart.getTitle() + ".tif", 0), out.pages);
  QStringList files;
  for (const QString& name : QDir(folder + "/pages").entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name))
    files << folder + "/pages/" + name;
  ASSERT_EQ(files.size(), out.pages);
  TestChartPrint().printTestChart(files, 1, wrapper.getPaperOrientation(), QString());
  ASSERT_TRUE(press.boxes.empty()) << press.boxes.front().toStdString();
  PressSetUp::pump();
  ASSERT_EQ(instrtest::kvCall<int64_t()>("KvSimulatorPageCount"), out.pages);

  // The places the layout gave, by page, row and column.
  QList<KvCT::Patch>& core = chart.getCorePatches();
  std::map<std::tuple<int, int, int>, int> places;
  std::map<std::pair<int, int>, int> rowLengths;  // patches per row
  for (int i = 0; i < core.size(); ++i) {
    const KvCT::PatchLocation& at = core[i].location();
    ASSERT_TRUE(places.emplace(std::make_tuple(at.page(), at.row(), at.column()), i).second) << i;
    ++rowLengths[{at.page(), at.row()}];
  }

  // Read row by row under M0, M1 and M2 in one pass.
  if (beforeReading) beforeReading();
  instrtest::attach("Za Dav 3");
  instrtest::kvCall<void(const char*, bool)>("KvSimulatorSetCalibrated", "Za Dav 3", true);
  auto controller = std::make_unique<KorvelDevice::ZaDav3DeviceController>();
  controller->registerObservers();
  PressSetUp::pump();
  convtest::PlainRecorder listener;
  controller->addListener(&listener);
  controller->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
  PressSetUp::pump();
  // A row is read whole: cells the layout leaves empty are bare paper.
  int currentPage = 0;
  listener.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
    for (const KorvelDevice::Measurement& reading : set) {
      const KorvelDevice::MeasurementRep& first = reading.representationAtIndex(0);
      const auto place = places.find(
          std::make_tuple(currentPage, first.intAttributeForKey("Row"), first.intAttributeForKey("Column")));
      KvCT::MeasuredColor measured;
      ASSERT_TRUE(measured.setMeasuredColorValues(reading));
      if (place == places.end()) {
        KvCT::Patch empty;
        ASSERT_TRUE(empty.setMeasuredColor(measured));
        cmsCIELab read{};
        ASSERT_TRUE(readingLab(empty, 2, read));
        const cmsCIELab bare = pressLab({0, 0, 0, 0}, 2);
        out.paperWorst = std::max(out.paperWorst, cmsCIE2000DeltaE(&read, &bare, 1, 1, 1));
        ++out.paperCells;
        continue;
      }
      ASSERT_TRUE(core[place->second].setMeasuredColor(measured));
      ++out.filled;
    }
  };
  for (const auto& row : rowLengths) {
    currentPage = row.first.first;
    controller->setPatchesPerLine(chart.getNumberPatchColumns());
    PressSetUp::pump();
    instrtest::kvCall<void(int64_t, int64_t, int64_t)>("KvSimulatorSetHandheldPosition",
                                                       int64_t(row.first.first - 1), int64_t(row.first.second), 0);
    instrtest::kvCall<void(const char*)>("KvSimulatorTriggerReading", "Za Dav 3");
    PressSetUp::pump();
    ++out.rowsRead;
  }
  listener.onReading = nullptr;
  controller->removeListener(&listener);
  controller.reset();
  ASSERT_TRUE(listener.errors.empty()) << listener.errors.front() << " after " << out.filled << " readings";
}

}  // namespace pressloop
