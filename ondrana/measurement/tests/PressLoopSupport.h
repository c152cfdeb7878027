#pragma once
// The printer measurement's road without hardware: printer profiling entered
// as the program enters it, the simulated instruments with no noise, the
// virtual press printing into a PDF, and the press's own colours to compare
// readings with. Shared by the end-to-end measurement tests.

#include "../../app/tests/MainFrameTestPages.h"
#include "../../engine/tests/EngineTestSupport.h"
#include "../../instruments/tests/ConversationSupport.h"

#include "Binder.h"
#include "CxfWrapper.h"
#include "DeviceCenter.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MessagePresenter.h"
#include "ModelFactory.h"
#include "DeviceColorValues.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartPrint.h"
#include "TestChartWrapper.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QString>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <memory>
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

class PressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes.push_back(title + QStringLiteral("|") + text);
    });
    ::setenv("VDT_PRESSEL_LIBRARY", VDT_FRAMEWORKS_DIR "/libPressel.so", 1);
    vdt::binder::pressel().reset();
    folder = vdt::test::makeTempFolder(QStringLiteral("pressloop"));
    ::setenv("VDT_PRESSEL_OUTPUT", QFile::encodeName(folder + "/printed.pdf").constData(), 1);
    instrtest::kvCall<void(double)>("KvSimulatorSetNoise", 0.0);
    instrtest::kvCall<void()>("KvSimulatorClearPages");
    enginetest::installTechnologyTable();
    // The frame's models over a chart wrapper, as the program makes them.
    world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    frame = world.makeFrame();
    frame->startWorkflow(6, 1);
    measurement = gMeasurementModel;
    chartModel = frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel"));
  }
  void TearDown() override {
    frame.reset();
    ::unsetenv("VDT_PRESSEL_OUTPUT");
    instrtest::kvCall<void()>("KvSimulatorClearPages");
    MessagePresenter::setPresenter(nullptr);
    instrtest::detachAndSettle();
  }
  static void pump() { instrtest::runUntilIdle(); }
  // The chart's pages saved as TIFF pages and printed onto the press.
  void printPages(int pages, const QString& title) {
    QDir().mkpath(folder + "/pages");
    ASSERT_EQ(chartModel->saveTestChartImages(folder + "/pages/" + title + ".tif", 0), pages);
    QStringList files;
    for (const QString& name : QDir(folder + "/pages").entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name))
      files << folder + "/pages/" + name;
    ASSERT_EQ(files.size(), pages);
    TestChartPrint().printTestChart(files, 1, wrapper.getPaperOrientation(), QString());
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    pump();
    ASSERT_EQ(instrtest::kvCall<int64_t()>("KvSimulatorPageCount"), pages);
  }

  std::vector<QString> boxes;
  TestChartWrapper wrapper;
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  MeasurementModel* measurement = nullptr;
  TestChartModel* chartModel = nullptr;
  QString folder;
};

}  // namespace pressloop
