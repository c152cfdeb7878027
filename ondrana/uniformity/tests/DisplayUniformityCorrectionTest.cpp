// The hardware uniformity correction: the run's primaries and every cell's
// white reading handed to the selected display's controller in row order,
// each failing step with its display-log line, and a whole correction on
// the virtual "Calibrating Panel" through the real monitor-calibration
// library that switches its zone scaling on and flattens its corners.
#include "uniformity/DisplayUniformityPageModel.h"
#include "display/DisplayControllers.h"
#include "ExportedFunctions.h"

#include "app/tests/MainFrameTestPages.h"
#include "display/BaseDisplayController.h"
#include "core/ColorValue.h"
#include "app/Customization.h"
#include "Binder.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceIdentifiers.h"
#include "displayhardware/DisplayController.h"
#include "display/DisplayMeasurementModel.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayUniformityInfo.h"
#include "workflow/tests/LogLines.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/XYZColorValue.h"

#include "uniformity/tests/UniformityPanelSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace uniformitycorrectiontest {

// Makes a patch as a finished run leaves it, with a target and a reading. Both vectors hold three
// numbers: R, G, B up to 255, and X, Y, Z.
KvCT::Patch patchOf(const std::vector<double>& rgb, const std::vector<double>& xyz) {
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::RgbColorValue(rgb));
  patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(xyz));
  return patch;
}

// What the controller was handed, and what it answers.
class RecordingController : public BaseDisplayController {
 public:
  RecordingController() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "NoSuchInstrument") {}
  bool attachObservers() override { return true; }
  void startCalibration() override {}
  bool setUniformityPrimaryMeasurements(const QVector<_KvColor*>& targets,
                                        const QVector<_KvColor*>& measurements) override {
    // Noted before the answer is given, so a refused step still appears in the list.
    calls << "primaries";
    primaries = {int(targets.size()), int(measurements.size())};
    return acceptPrimaries;
  }
  bool setUniformityGridMeasurements(int rows, int columns, const QVector<_KvColor*>& targets,
                                     const QVector<_KvColor*>& measurements) override {
    calls << QString("grid %1x%2").arg(rows).arg(columns);
    gridYs.clear();
    // Stops at the shorter list, so lists of unequal length show up in gridCounts and not as a
    // read past the end.
    for (int i = 0; i < targets.size() && i < measurements.size(); ++i) {
      double xyz[3] = {};
      int64_t err = 0;
      // The measurement is an opaque handle, so its coordinates are fetched through the bound
      // library. Y alone is kept, because measuredRun() marks each cell by its Y.
      vdt::binder::vantor().call(VDT_FN(KvColorGetCoordinates), reinterpret_cast<int64_t>(measurements[i]), xyz, &err);
      gridYs.push_back(xyz[1]);
    }
    gridCounts = {int(targets.size()), int(measurements.size())};
    return acceptGrid;
  }
  bool applyUniformityCorrection() override {
    calls << "apply";
    return canApply;
  }
  bool setCurrentDisplay(int& status) override {
    connections << "select";
    // The 3 has to match the number in brackets in the log line that the refused selection is
    // expected to write.
    status = canSelect ? 0 : 3;
    return canSelect;
  }
  bool closeCurrentDisplay() override {
    connections << "close";
    return true;
  }
  bool canSelect = true;
  // Kept apart from calls, so selecting and closing can be checked without mixing them into the
  // correction's own steps.
  QStringList connections;
  bool acceptPrimaries = true;
  bool acceptGrid = true;
  bool canApply = true;
  QStringList calls;
  // The -1 tells a step that was not reached from one that was handed empty lists.
  std::pair<int, int> primaries{-1, -1};
  std::pair<int, int> gridCounts{-1, -1};
  std::vector<double> gridYs;
};

// The program's frame over the test's records: its display measurement
// model is the one the correction binds.
class UniformityCorrection : public ::testing::Test {
 public:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    // A presenter that does nothing keeps message boxes from opening and holding up the run;
    // TearDown() takes it away again.
    MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
    frame = world.makeFrame();
    DisplayInfo display;
    display.name = QStringLiteral("Test Panel");
    display.displayIndex = 0;
    DisplaySelector::instance()->setDisplays({display});
    DisplayProfileOptionsInfo::instance()->displayIndex = 0;
    // Comes last because the creator is called with a DisplayInfo, so the display has to be listed
    // by then.
    useController(true);
  }
  void TearDown() override {
    // The creator's lambda holds this fixture's address, so it is removed before the fixture goes;
    // a later rebuild would otherwise call into a destroyed object.
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays(savedDisplays);
    frame.reset();
    MessagePresenter::setPresenter({});
  }
  void useController(bool present) {
    // Cleared first, so the pointer does not go on naming a controller that the rebuild replaces.
    // With present false it stays null, which the tests use as the sign that there is none.
    controller = nullptr;
    DisplayControllers::setCreator(
        [this, present](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* {
          if (!present)
            return nullptr;
          controller = new RecordingController;
          return controller;
        });
    DisplayControllers::rebuild(nullptr);
  }
  // A run's red, green, blue and white, and a measured grid of the kind.
  void measuredRun(int gridKind, int mode) {
    // The three primaries add up to the white: 41 + 36 + 18 = 95, 21 + 72 + 7 = 100 and 2 + 12 +
    // 95 = 109, so the run describes a display whose colours add.
    world.displayMeasurement.currentPatchList = {
        patchOf({255, 0, 0}, {41, 21, 2}), patchOf({0, 255, 0}, {36, 72, 12}), patchOf({0, 0, 255}, {18, 7, 95}),
        patchOf({255, 255, 255}, {95, 100, 109})};
    // The kind comes before the patches, as it decides how many cells are made.
    info().setGridKind(gridKind);
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(info().createUniformityPatches(mode));
    // All patches of a cell get the same reading, with Y = 100 - cell: cell 0 reads 100, cell 8
    // reads 92 and cell 24 reads 76. A value seen at the controller thus names the cell it came
    // from.
    for (int cell = 0; cell < info().measurements.size(); ++cell)
      for (auto it = info().measurements[cell].begin(); it != info().measurements[cell].end(); ++it)
        it->addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(std::vector<double>{95.0, 100.0 - cell, 109.0}));
  }
  DisplayUniformityInfo& info() { return world.displayUniformity; }
  // The uniformity pages' model, as the frame made it over the run's
  // measurement model.
  DisplayUniformityPageModel& framesModel() { return *frame->displayModelFactory()->uniformityPageModel(); }

  // Runs the correction; the signals' values, the cursor at the signal and
  // after, the display log's new lines.
  struct Outcome {
    bool result = false;
    QList<bool> signalled;
    // Stays false if the signal does not come, so expecting true also proves that it was sent.
    bool waitCursorAtSignal = false;
    bool cursorAfter = true;
    QString log;
  };
  Outcome correct(DisplayUniformityPageModel& model) {
    Outcome out;
    // The log file outlives a single correction, so its length beforehand marks where this one's
    // lines begin.
    const int from = logFileText("DisplayLogger.txt").size();
    const QMetaObject::Connection heard =
        QObject::connect(&model, &DisplayUniformityPageModel::sgUniformityComplete, [&](bool ok) {
          out.signalled << ok;
          // overrideCursor() is null when no override is set, so it is tested before its shape is
          // read.
          out.waitCursorAtSignal = QApplication::overrideCursor() &&
                                   QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
    out.result = model.applyUniformityCorrection();
    // The model lives on after this call while the lambda writes to a local, so the connection
    // must not outlast the function.
    QObject::disconnect(heard);
    // Read after the correction has returned: the wait cursor has to be there at the signal and
    // gone by now.
    out.cursorAfter = QApplication::overrideCursor() != nullptr;
    out.log = logFileText("DisplayLogger.txt").mid(from);
    return out;
  }

  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  RecordingController* controller = nullptr;
  QList<DisplayInfo> savedDisplays = DisplaySelector::instance()->displays();
};

}  // namespace uniformitycorrectiontest

using namespace uniformitycorrectiontest;

TEST_F(UniformityCorrection, EveryCellsWhiteGoesToTheControllerRowByRow) {
  // Grid kind 0 stands for 3 x 3 cells and kind 1 for 5 x 5. Running 3 x 3 in both modes shows
  // that a cell hands over one white whichever mode laid out its patches.
  const struct {
    int gridKind;
    int mode;
    int cells;
  } cases[] = {{0, 0, 9}, {0, 1, 9}, {1, 1, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    SCOPED_TRACE(c.mode);
    // A new controller for each case, so the lists it records start empty.
    useController(true);
    measuredRun(c.gridKind, c.mode);
    DisplayUniformityPageModel& model = framesModel();
    const Outcome out = correct(model);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.signalled, QList<bool>{true});
    EXPECT_TRUE(out.waitCursorAtSignal);
    EXPECT_FALSE(out.cursorAfter);
    ASSERT_NE(controller, nullptr);
    const int side = c.gridKind == 1 ? 5 : 3;
    EXPECT_EQ(controller->calls, (QStringList{"primaries", QString("grid %1x%1").arg(side), "apply"}));
    EXPECT_EQ(controller->connections, (QStringList{"select", "close"})) << "selected for it, let go after";
    // Four targets and four readings: the red, green, blue and white of the run.
    EXPECT_EQ(controller->primaries, std::make_pair(4, 4));
    // One white per cell, in the list's order (cell i reads 100 - i).
    EXPECT_EQ(controller->gridCounts, std::make_pair(c.cells, c.cells));
    // An ASSERT, because the loop below indexes the list by cell.
    ASSERT_EQ(int(controller->gridYs.size()), c.cells);
    // The values fall by one per cell, so they prove the order as well as the count: in the 3 x 3
    // grid the second row begins with cell 3 and must read 97.
    for (int i = 0; i < c.cells; ++i)
      EXPECT_DOUBLE_EQ(controller->gridYs[size_t(i)], 100.0 - i);
    // The correction must read its primaries from the frame's own measurement model, which is
    // where the run's patches were put.
    EXPECT_EQ(model.measurementModel(), frame->pages().displayMeasurementModel.data());
  }
}

// Each case takes a complete run and spoils one thing. The lines are the log texts expected, in
// order, and the calls show how far the controller got: a fault in the primaries leaves the list
// empty, a fault in the grid leaves "primaries" alone.
TEST_F(UniformityCorrection, EachFailingStepEndsWithItsLinesAndFalse) {
  const struct {
    const char* why;
    std::function<void(UniformityCorrection&)> spoil;
    QStringList lines;
    QStringList calls;
  } cases[] = {
      {"no controller", [](UniformityCorrection& t) { t.useController(false); },
       {"No display controller for uniformity correction."}, {}},
      {"no run patches", [](UniformityCorrection& t) { t.world.displayMeasurement.currentPatchList.clear(); },
       {"Could not get primary measurements for uniformity correction."}, {}},
      {"a run patch unmeasured",
       [](UniformityCorrection& t) { t.world.displayMeasurement.currentPatchList[1].clearMeasurements(); },
       {"Could not get primary measurements for uniformity correction."}, {}},
      {"the display cannot be selected", [](UniformityCorrection& t) { t.controller->canSelect = false; },
       {"The display could not be selected for uniformity correction (3)."}, {}},
      {"primaries refused", [](UniformityCorrection& t) { t.controller->acceptPrimaries = false; },
       {"setUniformityPrimaryMeasurements() failed."}, {"primaries"}},
      {"no grid chosen", [](UniformityCorrection& t) { t.info().reset(); },
       {"gridSize failed.", "Could not get grid measurements for uniformity correction."}, {"primaries"}},
      {"a cell without target",
       [](UniformityCorrection& t) {
         // Cell 4 is the middle of the 3 x 3 grid. Its white is replaced by a patch that keeps the
         // reading of Y = 100 - 4 = 96 but has no target, so the target is the one thing wrong.
         KvCT::Patch& white = t.info().measurements[4][0];
         KvCT::Patch bare;
         bare.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(std::vector<double>{95.0, 96.0, 109.0}));
         white = bare;
       },
       {"Get uniformity grid target color failed.", "Could not get grid measurements for uniformity correction."},
       {"primaries"}},
      {"a cell without reading", [](UniformityCorrection& t) { t.info().measurements[8][0].clearMeasurements(); },
       {"Get uniformity grid measurement color failed.",
        "Could not get grid measurements for uniformity correction."},
       {"primaries"}},
      {"a list shorter than the grid", [](UniformityCorrection& t) { t.info().measurements.removeLast(); },
       {"Uniformity grid measurements: expected 9 cells, got 8.",
        "Could not get grid measurements for uniformity correction."},
       {"primaries"}},
      {"grid refused", [](UniformityCorrection& t) { t.controller->acceptGrid = false; },
       {"setUniformityGridMeasurements() failed."}, {"primaries", "grid 3x3"}},
      {"cannot apply", [](UniformityCorrection& t) { t.controller->canApply = false; },
       {"applyUniformityCorrection() failed."}, {"primaries", "grid 3x3", "apply"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    useController(true);
    // The run is made whole before it is spoiled, so a failure has a single cause.
    measuredRun(0, 1);
    // Several of the spoilers reach through this pointer.
    ASSERT_NE(controller, nullptr);
    // The first case ends up with a null controller, which is why the checks on its recorded lists
    // are conditional further down.
    c.spoil(*this);
    DisplayUniformityPageModel& model = framesModel();
    const Outcome out = correct(model);
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.signalled, QList<bool>{false});
    EXPECT_TRUE(out.waitCursorAtSignal);
    EXPECT_FALSE(out.cursorAfter) << "the cursor comes back on every path";
    // Each search starts where the last line was found, so two expected lines must also stand in
    // that order, such as "gridSize failed." ahead of the line about the grid measurements.
    int at = 0;
    for (const QString& line : c.lines) {
      const int found = out.log.indexOf(line, at);
      EXPECT_GE(found, 0) << line.toStdString() << "\n" << out.log.toStdString();
      // A line that is not found gives -1; the maximum keeps the start position valid for the next
      // search.
      at = std::max(at, found);
    }
    EXPECT_TRUE(out.log.contains("ERROR")) << out.log.toStdString();
    if (controller) {
      EXPECT_EQ(controller->calls, c.calls);
      // Let go on every path on which it was selected.
      EXPECT_EQ(controller->connections,
                controller->canSelect ? QStringList({"select", "close"}) : QStringList({"select"}));
    }
  }
}

TEST_F(UniformityCorrection, GridSizeOfTheChosenGrid) {
  // Built straight over the settings, without the frame: the grid size needs nothing else.
  DisplayUniformityPageModel model(&info());
  int rows = 0, columns = 0;
  // After a reset no grid is chosen, and the model has to say so by returning false.
  info().reset();
  EXPECT_FALSE(model.gridSize(rows, columns));
  info().setGridKind(1);
  ASSERT_TRUE(model.gridSize(rows, columns));
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(columns, 5);
  // The same model object is asked again after the kind has changed, so a size remembered from the
  // first answer would fail here.
  info().setGridKind(0);
  ASSERT_TRUE(model.gridSize(rows, columns));
  EXPECT_EQ(rows, 3);
}

// The hardware-calibrated panel with corners 12 % darker: the run's
// primaries and the grid's whites read by the simulated colorimeter, the
// correction computed by the monitor-calibration library and stored in the
// monitor, whose corners then read within 2 % of its centre.
TEST_F(UniformityCorrection, CalibratingPanelEndsWithZoneScalingOnAndFlatCorners) {
  qputenv("VDT_TEMPERON_LIBRARY", QByteArray(TEMPERON_LIBRARY));
  vdt::binder::temperon().reset();
  ASSERT_TRUE(uniformitypanel::attachPanel("Calibrating Panel", 0.73, 0.0));
  // Serial and maker are asked of the attached panel, so the display options describe the monitor
  // the library really sees.
  VmIdentityInfo identity{};
  ASSERT_EQ(VmIdentity(0, &identity), VM_OK);
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  options->displayText1 = QString::fromUtf8(identity.serial);
  options->displayText2 = QString::fromUtf8(identity.maker);

  // The program's creator table, filled as a configuration with hardware
  // calibration fills it.
  DisplayInfo calibrating;
  calibrating.name = QStringLiteral("Calibrating Panel");
  calibrating.displayIndex = 0;
  calibrating.serialNumber = options->displaySerialNumber();
  DisplaySelector::instance()->setDisplays({calibrating});
  // Takes the place of the fixture's creator, so a real DisplayController does the work here. It
  // answers by display name and returns null for any other display.
  DisplayControllers::setCreator([](const DisplayInfo& display, QWidget*, const std::string& device)
                                                 -> BaseDisplayController* {
    return display.name == QLatin1String("Calibrating Panel")
               ? new DisplayController(DisplayProfileOptionsInfo::instance(), device)
               : nullptr;
  });
  // From here on the fixture's controller pointer names the replaced recorder and must not be
  // used; hardware takes its place.
  DisplayControllers::rebuild(nullptr);
  // The cast gives null if the program holds some other kind of controller, and the assertion then
  // ends the test.
  auto* hardware = dynamic_cast<DisplayController*>(DisplayControllers::forWindow(nullptr));
  ASSERT_NE(hardware, nullptr);
  int status = -1;
  ASSERT_TRUE(hardware->setCurrentDisplay(status));

  uniformitypanel::PanelReader panel;
  ASSERT_TRUE(panel.ready());
  auto read = [&](const QColor& colour, const QPoint& at) { return panel.read(colour, at); };
  // Has to agree with grid kind 0 set below, or the centres worked out here would not be those of
  // the measured cells.
  const int n = 3;
  auto centreOf = [&](int cell) { return panel.cellCentre(n, cell); };

  // The run's patches at the centre, then the grid's white cell by cell.
  QList<KvCT::Patch> run;
  // The order is that of measuredRun(): red, green, blue, white. All four are read at cell 4, the
  // centre, where the panel is not darkened.
  for (const QColor& c : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255)})
    run << patchOf({double(c.red()), double(c.green()), double(c.blue())}, read(c, centreOf(4)));
  world.displayMeasurement.currentPatchList = run;
  info().setGridKind(0);
  ASSERT_TRUE(info().createUniformityPatches(0));
  // Each white is read at the place of its own cell, so the darker corners get into the
  // measurements the correction works from.
  for (int cell = 0; cell < n * n; ++cell)
    info().measurements[cell][0].addMeasuredColor(eIlluminationEmissive,
                                                  new KvCT::XYZColorValue(read(Qt::white, centreOf(cell))));
  const double centreBefore = read(Qt::white, centreOf(4))[1];
  const double cornerBefore = read(Qt::white, centreOf(0))[1];
  // Makes sure there is something to correct. Corners 12 % darker read about 0.88 of the centre,
  // below the limit of 0.9, so the flatness found later cannot have been there from the start.
  ASSERT_LT(cornerBefore, centreBefore * 0.9);

  // The test patches let the display go after their last patch.
  ASSERT_TRUE(hardware->closeCurrentDisplay());

  DisplayUniformityPageModel& model = framesModel();
  const Outcome out = correct(model);
  // An ASSERT, since the panel's state says nothing about the correction if it did not succeed.
  ASSERT_TRUE(out.result) << out.log.toStdString();
  EXPECT_TRUE(out.log.contains("Uniformity correction succeeded."));
  uint16_t scale[3 * VM_ZONE_COUNT] = {};
  int32_t on = 0;
  ASSERT_EQ(VmGetZoneScaling(0, scale, 3 * VM_ZONE_COUNT, &on), VM_OK);
  // The switch is checked apart from the readings: the monitor has to report its zone scaling as
  // on.
  EXPECT_EQ(on, 1);
  // Read anew, because the correction may change the centre as well, and the corners are held
  // against this value and not the earlier one. With a centre of 88 a corner has to lie between
  // 86.24 and 89.76.
  const double centre = read(Qt::white, centreOf(4))[1];
  // The four corners of a 3 x 3 grid numbered from 0.
  for (int corner : {0, 2, 6, 8}) {
    const double y = read(Qt::white, centreOf(corner))[1];
    EXPECT_LT(std::abs(y - centre) / centre, 0.02) << corner << ": " << y << " against " << centre;
  }
  panel.hide();
  EXPECT_TRUE(hardware->closeCurrentDisplay());
}
