#pragma once
// What the printed-chart runs share: the press's colours of a patch's inks,
// a patch's reading, and the set-up of a run in printer profiling entered
// by the frame, with the chart printed on the virtual press.
#include "build/PrinterProfileBuild.h"
#include "ExportedFunctions.h"
#include "app/tests/MainFrameTestPages.h"
#include "engine/tests/EngineTestSupport.h"
#include "instruments/tests/ConversationSupport.h"
#include "widgets/tests/ChartPrintTestSupport.h"
#include "measurement/tests/PressColorSupport.h"

#include "Binder.h"
#include "widgets/ConfirmationMessage.h"
#include "build/CreateProfileThread.h"
#include "core/ProfileSettingsInfo.h"
#include "core/LightingInfo.h"
#include "formats/cxf3/CxfWrapper.h"
#include "instruments/DeviceCenter.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "app/MainFrame.h"
#include "measurement/MeasurementWidgetForm.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "app/ModelFactory.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "widgets/TestChartPrint.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "settings/WorkspaceUtilities.h"
#include "instruments/ZaDavDeviceController.h"
#include "core/SpectralColorValue.h"
#include "engine/VantorSDKWrapper.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "core/MeasuredColor.h"
#include "workflow/WorkflowModel.h"
#include "instruments/MeasurementColorValues.h"

#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QString>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <random>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <random>
#include <vector>

namespace pressloop {

// The correlated colour temperature of a light's spectrum.
inline int temperatureOf(const KvCT::SpectralColorValue& light) {
  KvCT::SpectralColorValue spectrum(light);
  spectrum.setDisplayMethod(KvCT::SpectralColorValue::kDisplayEmissive);
  KvCT::XYZColorValue xyz;
  KvCT::YxyColorValue yxy;
  if (!spectrum.convertEmissiveTo(xyz) || !xyz.convertTo(yxy)) return 0;
  return VantorSDKWrapper::correlatedColorTemperature(yxy.x(), yxy.y());
}

// What reading a printed chart gave.
struct PressReading {
  int pages = 0;
  int rowsRead = 0;
  int filled = 0;         // readings that found their patch
  int paperCells = 0;     // cells the layout leaves empty
  double paperWorst = 0;  // CIEDE2000 of the bare paper cells against the press (M2)
};

// How an output CMYK profile predicts the press (M2) on 1000 seeded random
// inks within the total ink limit, absolute colorimetric: the mean and the
// largest CIEDE2000. False when LittleCMS cannot open or use the profile.
inline bool predictionAgainstPress(const QString& profilePath, double limit, double& mean, double& largest) {
  mean = largest = 0;
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
  if (!profile) return false;
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  const bool output = cmsGetDeviceClass(profile) == cmsSigOutputClass && cmsGetColorSpace(profile) == cmsSigCmykData;
  if (toLab) {
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> coverage(0.0, 100.0);
    double sum = 0;
    int tried = 0;
    while (tried < 1000) {
      Inks inks{coverage(random), coverage(random), coverage(random), coverage(random)};
      if (inks[0] + inks[1] + inks[2] + inks[3] > limit) continue;
      cmsCIELab predicted{};
      cmsDoTransform(toLab, inks.data(), &predicted, 1);
      const cmsCIELab printed = pressLab(inks, 2);
      const double difference = cmsCIE2000DeltaE(&predicted, &printed, 1, 1, 1);
      sum += difference;
      largest = std::max(largest, difference);
      ++tried;
    }
    mean = sum / tried;
    cmsDeleteTransform(toLab);
  }
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
  return toLab && output;
}

// The printer profile built from the chart's M2 readings by the profiling
// thread predicts the press through LittleCMS (absolute colorimetric) on
// 1,000 seeded CMYK within the ink limit: mean within 0.5, max within 2.0.
// A chart made within a lower ink limit is profiled with that limit, as a
// user sets it (0 keeps the settings' default); worstAllowed bounds the
// largest difference.
inline void expectProfilePredictsPress(TestChartInfo& chart, const QString& profilePath, double inkLimit = 0,
                                       double worstAllowed = 2.0) {
  ProfileSettingsInfo settings;
  settings.setDefaults(true);
  settings.setDeviceColorSpace(1);
  if (inkLimit > 0) settings.setTotalInkLimit(inkLimit);
  LightingInfo lighting{int32_t(1)};
  chart.setSelectedMeasurementCondition(2);
  CreateProfileThread thread(WorkflowKind::PrinterProfilePro);
  QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
  thread.startPrinterCreation(chart, settings, lighting, profilePath, WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
  ASSERT_TRUE(finished.count() == 1 || finished.wait(120000));
  ASSERT_TRUE(thread.wait(60000));
  ASSERT_EQ(finished.count(), 1);
  ASSERT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toInt();

  const double limit = settings.totalInkLimit();
  double mean = 0, largest = 0;
  ASSERT_TRUE(predictionAgainstPress(profilePath, limit, mean, largest));
  std::cout << "profile against the press on 1000 inks within " << limit << "%: mean " << mean << ", max "
            << largest << " CIEDE2000" << std::endl;
  EXPECT_LE(mean, 0.5);
  EXPECT_LE(largest, worstAllowed);
}

// A finished build of `name` (".icc" added) installed by the profile model:
// copies in the hot folder and the user's profile folder, equal, the
// temporary file gone, and the profile predicting the press within the ink
// limit at mean 0.5 and max 2.0.
inline void expectInstalledAndPredictingPress(const QString& hotFolder, const QString& name,
                                              const QString& temporary, double inkLimit) {
  const QString inHot = hotFolder + "/" + name + ".icc";
  const QString inUser = WorkspaceUtilities::colorSyncProfilesPath(1) + name + ".icc";
  EXPECT_TRUE(QFileInfo::exists(inHot));
  EXPECT_TRUE(QFileInfo::exists(inUser));
  EXPECT_FALSE(QFileInfo::exists(temporary));
  EXPECT_EQ(vdt::test::readFile(inHot), vdt::test::readFile(inUser));
  double mean = 0, largest = 0;
  ASSERT_TRUE(predictionAgainstPress(inHot, inkLimit, mean, largest));
  std::cout << name.toStdString() << " against the press on 1000 inks within " << inkLimit << "%: mean " << mean
            << ", max " << largest << " CIEDE2000" << std::endl;
  EXPECT_LE(mean, 0.5);
  EXPECT_LE(largest, 2.0);
}

// The printer profiling kind entered by the frame over a chart wrapper, the
// simulated instruments and the virtual press printing into a PDF, noise 0.
class PressLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useSimulatedPress();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes.push_back(title + QStringLiteral("|") + text);
    });
    // The program's own dialogs (the scanning table's light-box note) are
    // recorded and closed without an answer.
    MessagePresenter::setDialogRunner([this](QDialog& dialog) {
      dialogs.push_back(dialog.windowTitle());
      return int(QDialog::Rejected);
    });
    // The notes that close a build or a measurement, answered OK.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      notes.push_back(box.text());
      return int(QMessageBox::Ok);
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("pressloop"));
    // The print dialog is confirmed with "Print to PDF" into the folder.
    printIntoPdf = std::make_unique<chartprinttest::PrintIntoPdf>(folder + "/printed.pdf");
    enginetest::installTechnologyTable();
    // The frame's models over a chart wrapper, as the program makes them.
    world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    frame = world.makeFrame();
    frame->startWorkflow(workflowKind(), 1);
    measurement = gMeasurementModel;
    chartModel = frame->pages().testChartModel.data();
  }
  // The runs' scripted answers and confirmations end with them.
  void TearDown() override {
    ConfirmationMessage::setRunner({});
    MessagePresenter::setAsker({});
    frame.reset();
    printIntoPdf.reset();
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    MessagePresenter::setPresenter(nullptr);
    MessagePresenter::setDialogRunner(nullptr);
    instrtest::detachAndSettle();
  }
  static void pump() { instrtest::runUntilIdle(); }
  // The printer profiling kind the frame enters.
  virtual WorkflowKind workflowKind() const { return WorkflowKind::PrinterProfilePro; }
  // The engine's 917-patch CMYK set (type 7) made by the chart model for
  // the instrument and laid out by the measurement model; the number of
  // pages, 0 when the set was not made. beforeLayout changes the chart's
  // settings (its patch size, say) once the instrument is chosen.
  int makeChart(const QString& title, int device, const std::function<void(TestChartInfo&)>& beforeLayout = {}) {
    return makeChartOfType(title, device, 7, 0, 917, beforeLayout);
  }
  // The engine's set of `type` with `requested` patches (0: the type's
  // own count), which must give `expected` patches, made and laid out as
  // makeChart does.
  int makeChartOfType(const QString& title, int device, int type, int requested, int expected,
                      const std::function<void(TestChartInfo&)>& beforeLayout = {}) {
    TestChartInfo& chart = *measurement->testChartInfo();
    chart.colorSpace = 1;
    chart.setTitle(title);
    chart.setTestChartType(type);
    chartModel->setMeasurementDevice(device);
    if (beforeLayout) beforeLayout(chart);
    if (chart.measurementDeviceCode() != device || wrapper.generatePatchSet(type, 50, requested, chart) != expected ||
        chartModel->createTestChart(0) != expected)
      return 0;
    measurement->regenerateTestChart();
    measurement->updatePatchLayout();
    return chart.getNumberOfPages();
  }
  // The chart's pages saved as TIFF files and printed by the chart printer
  // onto the press, where the instruments find them.
  void printPages(const QString& title, int pages) {
    QDir().mkpath(folder + "/pages");
    ASSERT_EQ(chartModel->saveTestChartImages(folder + "/pages/" + title + ".tif", 0), pages);
    QStringList files;
    for (const QString& name : QDir(folder + "/pages").entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name))
      files << folder + "/pages/" + name;
    ASSERT_EQ(files.size(), pages);
    TestChartPrint().printTestChart(files, 1, wrapper.getPaperOrientation(), QString());
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    pump();
    ASSERT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), pages);
  }

  // Prints the laid-out chart onto the press and reads it whole, row by row,
  // with the simulated "Za Dav 3" under M0, M1 and M2 in one pass into the
  // chart's "Core" patches at the places the layout gave. beforeReading runs
  // once the pages are on the press.
  void printAndRead(TestChartInfo& chart, PressReading& out, const std::function<void()>& beforeReading = {}) {
    out.pages = chart.getNumberOfPages();
    ASSERT_GE(out.pages, 1);
    printPages(chart.getTitle(), out.pages);
    if (HasFatalFailure()) return;
    readPrinted(chart, out, beforeReading);
  }

  // Reads the chart's pages already on the press as printAndRead does.
  void readPrinted(TestChartInfo& chart, PressReading& out, const std::function<void()>& beforeReading = {}) {
    out.pages = chart.getNumberOfPages();
    // The places the layout gave, by page, row and column.
    QList<KvCT::Patch>& core = chart.getCorePatches();
    std::map<std::tuple<int, int, int>, int> places;
    std::map<std::pair<int, int>, int> rowLengths;  // patches per row
    for (int i = 0; i < core.size(); ++i) {
      const KvCT::PatchLocation& at = core[i].location();
      ASSERT_TRUE(places.emplace(std::make_tuple(at.page(), at.row(), at.column()), i).second) << i;
      ++rowLengths[{at.page(), at.row()}];
    }

    if (beforeReading) beforeReading();
    readRows(places, rowLengths, chart.getNumberPatchColumns(),
             [&](int index, const KvCT::MeasuredColor& measured) {
               ASSERT_TRUE(core[index].setMeasuredColor(measured));
               ++out.filled;
             },
             [&](const KvCT::MeasuredColor& measured) {
               KvCT::Patch empty;
               ASSERT_TRUE(empty.setMeasuredColor(measured));
               cmsCIELab read{};
               ASSERT_TRUE(readingLab(empty, 2, read));
               const cmsCIELab bare = pressLab({0, 0, 0, 0}, 2);
               out.paperWorst = std::max(out.paperWorst, cmsCIE2000DeltaE(&read, &bare, 1, 1, 1));
               ++out.paperCells;
             });
    out.rowsRead = int(rowLengths.size());
  }

  // Reads the printed pages row by row with the simulated "Za Dav 3" under
  // M0, M1 and M2 in one pass: each reading at a place of `places` (page,
  // row, column) goes to onPatch with the place's index, the others (cells
  // the layout leaves empty: bare paper) to onPaper. A row is read whole.
  void readRows(const std::map<std::tuple<int, int, int>, int>& places,
                const std::map<std::pair<int, int>, int>& rowLengths, int columns,
                const std::function<void(int, const KvCT::MeasuredColor&)>& onPatch,
                const std::function<void(const KvCT::MeasuredColor&)>& onPaper) {
    instrtest::attach("Za Dav 3");
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav 3", true);
    auto controller = std::make_unique<KorvelDevice::ZaDav3DeviceController>();
    controller->registerObservers();
    pump();
    convtest::PlainRecorder listener;
    controller->addListener(&listener);
    controller->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
    pump();
    int currentPage = 0;
    int readings = 0;
    listener.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
      for (const KorvelDevice::Measurement& reading : set) {
        const KorvelDevice::MeasurementRep& first = reading.representationAtIndex(0);
        const auto place = places.find(
            std::make_tuple(currentPage, first.intAttributeForKey("Row"), first.intAttributeForKey("Column")));
        KvCT::MeasuredColor measured;
        ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(measured, reading));
        ++readings;
        if (place == places.end())
          onPaper(measured);
        else
          onPatch(place->second, measured);
      }
    };
    for (const auto& row : rowLengths) {
      currentPage = row.first.first;
      controller->setPatchesPerLine(columns);
      pump();
      instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition),
                        int64_t(row.first.first - 1), int64_t(row.first.second), 0);
      instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
      pump();
    }
    listener.onReading = nullptr;
    controller->removeListener(&listener);
    controller.reset();
    ASSERT_TRUE(listener.errors.empty()) << listener.errors.front() << " after " << readings << " readings";
  }

  // The instrument put on the desk, the main window shown and its
  // measurement step pressed, as the user reaches it; the page host's
  // current view once it is visible, else null.
  template <class View>
  View* openMeasurementStep(const char* instrument, MeasurementWidgetForm*& form) {
    instrtest::attach(instrument);
    pump();
    frame->resize(1400, 1000);
    frame->show();
    if (!QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::Measurement))) return nullptr;
    pump();
    form = frame->pages().measurementWidgetForm.data();
    View* view = form ? dynamic_cast<View*>(form->currentView()) : nullptr;
    if (!view || !vdt::test::runEventsUntil([view] { return view->isVisible(); }, 5000)) return nullptr;
    return view;
  }

  // Every sheet on the press through the chart reader's measurement page
  // (reached by openMeasurementStep), single scan, as the page asks for
  // them; true once every "Core" patch of the chart holds an M2 reading.
  template <class View>
  bool readSheetsThroughChartReader(View& view, TestChartInfo& chart) {
    auto& ui = view.form();
    ui.singleScan->click();
    const int64_t sheets = instrtest::kvCall(VDT_FN(KvSimulatorPageCount));
    for (int64_t sheet = 0; sheet < sheets; ++sheet) {
      if (!vdt::test::runEventsUntil([&] { return ui.measureButton->isEnabled(); }, 20000)) return false;
      ui.measureButton->click();
      pump();
      instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), sheet);
      pump();
    }
    return vdt::test::runEventsUntil([&] { return chart.hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()); }, 20000);
  }

  // The engine's 917-patch chart made for `device` as `title`, printed onto
  // the press and read sheet by sheet through the chart reader's page
  // (View, reached with `instrument` put on the desk): every "Core" patch
  // read, none farther than 0.5 CIEDE2000 from the press; the sheets.
  template <class View>
  void printAndReadThroughChartReader(const QString& title, int device, const char* instrument, int& pages) {
    TestChartInfo& chart = *measurement->testChartInfo();
    pages = makeChart(title, device);
    ASSERT_GE(pages, 1);
    ASSERT_NO_FATAL_FAILURE(printPages(title, pages));
    MeasurementWidgetForm* form = nullptr;
    auto* reader = openMeasurementStep<View>(instrument, form);
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(readSheetsThroughChartReader(*reader, chart)) << reader->form()._messageLabel->text().toStdString();
    const QList<KvCT::Patch>& core = chart.getCorePatches();
    ASSERT_EQ(core.size(), 917);
    int read = 0;
    for (const KvCT::Patch& patch : core) read += patch.measuredColors().count() > 0 ? 1 : 0;
    EXPECT_EQ(read, 917);
    double worstReading = 0;
    ASSERT_TRUE(worstAgainstPress(core, worstReading));
    EXPECT_LE(worstReading, 0.5);
    std::cout << "917 patches on " << pages << " sheets read by the chart reader against the press: max "
              << worstReading << " CIEDE2000" << std::endl;
  }

  std::vector<QString> boxes;
  // The titles of the program's own dialogs run while the frame is up.
  std::vector<QString> dialogs;
  std::vector<QString> notes;
  TestChartWrapper wrapper;
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  MeasurementModel* measurement = nullptr;
  TestChartModel* chartModel = nullptr;
  QString folder;
  std::unique_ptr<chartprinttest::PrintIntoPdf> printIntoPdf;
};

}  // namespace pressloop
